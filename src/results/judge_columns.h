#pragma once

#include <string>
#include <string_view>

// The judges' marks and the penalties of a routine as the results reports print them: fixed
// columns, one per judge.

namespace tw {

// The marks of one panel from its score string (";"-framed, one entry per judge), each padded
// to `width`: `subField` of each judge's entry, "0.0" for an empty one or a judge the string
// lacks, "-.-" for a judge beyond `panelJudges`. With `technicalElements`, panels above 3 are
// the elements of a technical routine: each element's group of `judges` + 1 entries follows the
// one before in the string.
std::string JudgeMarkColumns(std::string_view scores, int judges, int width, int subField,
                             int panel, int panelJudges, bool technicalElements);

// A penalty without its sign, right-aligned in `width`; a zero penalty prints blanks.
std::string PenaltyColumn(std::string_view penalty, int width);

}  // namespace tw
