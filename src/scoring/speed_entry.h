#pragma once

#include <string>
#include <string_view>
#include <vector>

// The speed entry dialog lists every entry of the event with one judge's mark, so that the
// operator types or corrects that judge's marks for all entries in one column.

namespace tw {

// The order column: "PRE" for a pre-swimmer (order "0", or one with a "-"), else the order.
std::string SpeedEntryOrder(std::string_view order);

// The two lines of the name column: the display name, and the members without the closing
// ";"; a cell without ";" is one line.
std::vector<std::string> SpeedEntryNameLines(std::string_view name);

// Where the Down key goes from `row` (from 0) of `rows`: the next row, from the last back to
// the first.
int SpeedEntryRowBelow(int row, int rows);

}  // namespace tw
