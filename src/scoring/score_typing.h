#pragma once

#include <array>
#include <string>
#include <string_view>

// Operators type marks and times without separators; these turn what was typed into the texts
// the score strings and time columns hold. None of them fails: text they cannot shape comes
// back as it is.

namespace tw {

// A mark typed in the speed entry grid: "75" is 7.5, "7" is 7.0, "10" is 10.0.
std::string NormaliseTypedScore(std::string_view typed);
// A score as the grids keep it: four decimals, "12.3400".
std::string FourDecimals(long double value);
// A walk-on or deck time, "m:ss" or "mm:ss": "130" is 1:30, "45" is 0:45.
std::string NormaliseTime(std::string_view typed);
// A routine time in minutes, seconds and tenths or hundredths: "3456" is 3:45.6.
std::string NormaliseRoutineTime(std::string_view typed);

// Whether a time as the shaping above leaves it is one: minutes, ":" and two digits of seconds
// below 60, or seconds alone, each maybe followed by "." and up to two digits; no time at all
// (an empty text) passes too.
bool IsTimeText(std::string_view time);

// The walk-on, deck and pool times of an entry panel as the entry stores them, trimmed and
// shaped; `invalidBox` (1 to 3) is the first box whose time is none, `message` says so.
struct TypedTimes {
    std::array<std::string, 3> stored;
    int invalidBox = 0;
    std::string message;
};
TypedTimes CheckTypedTimes(const std::array<std::string, 3>& typed);

}  // namespace tw
