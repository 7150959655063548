#pragma once

#include <string>
#include <string_view>

#include "data/competition.h"
#include "scoring/panel2022.h"
#include "scoring/practice_scores.h"

// Practice marks of a 2022 event: before the event is judged for real, five practice judges may
// mark some entries. Their marks are only collected: one text a judge, the judge-grid column's
// cells joined by "^" and closed by ";". The practice window binds these to its own judge grid
// (the judge-grid key machine types into it) and its practice file.

namespace tw {

inline constexpr int kPracticeJudges = PracticeScores::kJudges;

// The practice judge grid of entry `entry`: 7 columns (PART, DD, judges 1 to 5), labels and DDs
// as the event's judge grid has them, judges' cells empty. `layout` is the event's panel.
void BuildPracticeJudgeGrid(StringGrid& grid, const JudgeGridPanel& layout,
                            const Competition& competition, int entry, std::string_view eventType);

// "0.00^" for each element and impression row, "0^" for each synchronization row.
std::string DefaultPracticeString(int elements);
// Judge `judge`'s column as a practice string; blank cells are zeros.
std::string PracticeString(const StringGrid& grid, int judge, int elements);
// A practice string into judge `judge`'s column; a string shorter than the grid leaves zeros.
void ShowPracticeString(StringGrid& grid, int judge, std::string_view practice, int elements);

// The selected practice row's five judges' strings into the practice judge grid, whose rows are
// `practice.markRows2022` marks and three counts.
void ShowPracticeRow2022(const PracticeScores& practice, StringGrid& judgeGrid);
// OK on the 2022 page: blank marks and counts of the judge grid become zeros and a mark left at
// its whole points ("7") gets its decimals ("7.00"); each judge's column is stored as a practice
// string into the selected row and, with `advance`, the next entry that has not scratched is
// selected (after the last entry, the first).
void StorePracticeRow2022(PracticeScores& practice, StringGrid& judgeGrid, bool advance);

}  // namespace tw
