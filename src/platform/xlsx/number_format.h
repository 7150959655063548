#pragma once

#include <string>
#include <string_view>

namespace tw {

// A number as a cell with the given number format shows it: "General" (or an empty format) in
// its shortest form with up to fifteen significant digits ("7.5", "10"); formats of "0", "#",
// ".", "," and "%" ("0.000", "#,##0.00", "0%") with their decimals, thousands and per cent.
// Any other format (dates, scientific, sections with text) shows the shortest form.
std::string ShownNumber(double value, std::string_view format);

}  // namespace tw
