#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tw {

// Thrown by the conversions when a cell does not hold what the command
// expects. Window handlers run inside the command boundary (platform/dialogs),
// which shows the message in the standard error box and ends the command.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Numbers. "." is always the decimal separator, whatever the C and C++ locales
// say: the program window sets the user's locale, and none of these read it.

// Leading blanks, an optional sign, then decimal digits or "$" and hex digits.
int StrToInt(std::string_view text);
int StrToIntDef(std::string_view text, int defaultValue);

// Blanks around; an optional sign, digits with at most one ".", and an
// optional exponent ("1e3", "-2.5E-2"). A "," is never a decimal separator.
long double StrToFloat(std::string_view text);
long double StrToFloatDef(std::string_view text, long double defaultValue);

// Fifteen significant digits without trailing zeros; the exponent form
// ("1E15", "1.5E-5") when the fixed form would need more than fifteen digits
// before the point or would begin "0.0000". "NAN", "INF" and "-INF" as such.
std::string FloatToStr(long double value);

// Pattern of "0" (digit always shown) and "#" (digit shown when significant)
// placeholders with at most one ".". The value is first taken to eighteen
// significant digits, then rounded half away from zero: 0.35L gives "0.4" with
// "0.0", while a double 0.35 lies further below and gives "0.3". "#"
// placeholders alone show nothing for a value rounding to zero ("####.##"
// gives ""); the point is shown only with digits after it. A value that rounds
// to zero has no sign.
std::string FormatFloat(std::string_view pattern, long double value);

// Toward zero, and to the nearest with halves to the even neighbour
// (Round(2.5) == 2, Round(3.5) == 4). A value outside the 64-bit range, or not
// a number, throws ConvertError "Invalid floating point operation".
long long Trunc(long double value);
long long Round(long double value);

// Dates are "dd/mm/yyyy" on screen and "yyyy-mm-dd" in files.
using Date = std::chrono::year_month_day;

std::string FormatDateDisplay(Date date);
std::string FormatDateFile(Date date);
// Screen form, blanks around allowed and day and month of one or two digits
// ("1/2/2024"); a four-digit year. Days that the month lacks are refused.
std::optional<Date> ParseDateDisplay(std::string_view text);
// Exactly "yyyy-mm-dd".
std::optional<Date> ParseDateFile(std::string_view text);
// The screen form, or ConvertError "'text' is not a valid date".
Date StrToDate(std::string_view text);
// The local calendar date.
Date Today();

}  // namespace tw
