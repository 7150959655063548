#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tw::xls {

// A formula in A1 notation ("=IF(C40>$J$6,"-",TEXT(J8,"0"))", the "=" optional) compiled to
// the tokens a BIFF8 FORMULA record stores, in reverse Polish order. It knows the operators,
// literals, cell and area references of one sheet, defined names, and the worksheet functions
// listed in the .cpp. `nameIndex` gives the 1-based NAME record number of a name the formula
// uses (the writer adds the record). Anything else throws XlsError naming the formula and
// what could not be compiled.
std::string CompileFormula(std::string_view utf8,
                           const std::function<int(std::u16string_view)>& nameIndex);

}  // namespace tw::xls
