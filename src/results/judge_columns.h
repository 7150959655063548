#pragma once

#include <string>
#include <string_view>

#include "scoring/scoring_session.h"

// A routine's stored marks as the results print them: one panel's judges side by side, one
// judge's mark alone, and a penalty. A score string is framed by ";", one field per judge, each
// field "^"-separated sub-fields; a technical routine's elements share one string, each element
// a group of its judges and the alternate.

namespace tw {

// The judges 1 to J of `panel` (1 to 7), each mark cut or padded to `width`: an empty mark
// "0.0", a judge beyond the panel's own count "-.-". With `technicalElements`, panels 4 to 7
// are the second to fifth element groups of the string.
std::string JudgeMarkColumns(std::string_view scores, const CurrentPanelLayout& layout, int width,
                             int subField, int panel, bool technicalElements);

// The mark of judge `judge` (1 to J) as stored, an empty one "0.0"; empty outside 1 to J.
std::string JudgeMark(std::string_view scores, int judge, const CurrentPanelLayout& layout,
                      int subField, int panel, bool technicalElements);

// A penalty without its minus sign, right-aligned in `width`; a zero penalty prints blanks.
std::string PenaltyColumn(std::string_view penalty, int width);

}  // namespace tw
