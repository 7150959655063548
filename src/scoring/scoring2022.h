#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/competition.h"
#include "data/name_tables.h"
#include "platform/dialogs/ui.h"
#include "scoring/entry_panel.h"
#include "scoring/judge_grids.h"
#include "scoring/scoring_compute.h"
#include "scoring/scoring_session.h"

// The 2022 scoring system: each routine's declared elements come from its coach card; panel 1
// marks every element, weighted by its difficulty (DD) and its kind's factor, panel 2 gives three
// impression marks and panel 3 counts synchronization errors. The judge grid of the entry panel
// holds one row per element, impression mark and error class; the entry's score strings hold the
// same marks judge by judge.

namespace tw {

// Trunc((x + 0.125) / 0.25) x 0.25, toward zero: 7.62 is 7.5, 7.63 is 7.75.
long double RoundToQuarter(long double x);
// The six factors of timetable row `row`; a cell that is no number gives 1.0.
std::array<long double, 6> LoadElementFactors(const StringGrid& timeTable, int row);

// "1" on the cells the operator may type in: DDs, each panel's judges and the alternate.
void FillJudgeGridMirror(JudgeGridPanel& panel);
// The coach-card window from the element grid the last build left: the declared elements (and a
// mixed duet's surface connections) and their DD total.
void ShowScoringCoachCard(JudgeGridPanel& panel, const StringGrid& entries, int entry);
// The same rows from any copy of a card (element e at row e, fields in the entry's order): the
// first `elementCount` elements, a mixed duet's surface connections, and the DD total.
StringGrid CoachCardView(const StringGrid& card, int elementCount, bool mixedDuet);

// The judges' means of one panel of a stored score string, into the judge columns of scoring
// row `row`: elements replace the cell, impression and synchronization add a line. False when a
// mark is no number; what was written stays.
bool ShowJudgeSummary2022(ScoringSession& session, int panel, int row, std::string_view scores);

// The average of one row of panel `panel` (1 elements, 2 impression, 3 synchronization) from
// its judges' marks: three judges' mean (elements) or sum (impression); four judges count their
// quarter-rounded mean in place of the highest and lowest; five drop those two.
long double PanelRowAverage2022(int panel, int judges, long double sum, long double highest,
                                long double lowest);
// The weighted score of judge-grid row `row` from its first `judges` marks, rounded to four
// decimals; `dd` the row's difficulty.
long double JudgeGridRowScore(const JudgeGridPanel& panel, int judges, int row,
                              std::string_view dd);

// Scores the entry of scoring row `row` from its stored strings and writes its panel results,
// routine total and final score. Zero marks of panels 1 and 2 are asked about as missing marks.
// Every cell is read before anything is written: one that is no number ends the computation
// with ConvertError. Nothing while the commits are held.
ScoreOutcome ComputeRoutineScore2022(ScoringSession& session, StringGrid& entries, int row, Ui& ui,
                                     const std::function<void()>& storeAgain);

// Loads scoring row `row` into the judge-grid panel; `cardDDsOnly` takes the DDs from the coach
// card. An entry with no element marks yet whose card's DDs changed takes the new ones. With
// `ui`, a card without DDs is said.
void ShowEntryScores2022(ScoringSession& session, Competition& competition, int row,
                         bool cardDDsOnly, Ui* ui);
// "OK (enter)": blank cells become zeros, the panel is packed into the entry's cells, the entry
// scored, the event ranked and, with `advance`, the next entry that has not scratched selected.
// A cell that holds no mark refuses the store (JudgeGridPanel::invalidCell); while the commits
// are held nothing is stored.
CommitResult StoreEntryScores2022(ScoringSession& session, Competition& competition, bool advance,
                                  const CommitContext& context);
// Blank cells as zeros and "00" counts as "0", as "OK (enter)" completes them.
void CompleteJudgeGrid(JudgeGridPanel& panel);

// A typed penalty: "0.5" is "-0.50", "-1" is "-1.00"; zero and text that is no number "0.00".
std::string NormalisePenalty2022(std::string_view typed);
// "All Zeroes": every judge's mark and count, penalty, time and verdict zeroed; not stored.
void ClearJudgeGridPanel(JudgeGridPanel& panel);
// A click on a verdict cell: none, P, F, R and round again.
void CycleVerdict(JudgeGridPanel& panel, int col, int row);
// A double click on element `row`'s base mark: it becomes the element's DD.
void TakeBaseMarkAsDD(JudgeGridPanel& panel, int row);
// What the difficulty calculator starts from for the hybrid of judge-grid row `row`: its part,
// and the base mark, difficulty and bonus of its coach-card row, the row-th of the card window
// that is no surface connection; none when the card has no such row.
struct HybridInputs {
    std::string part;
    std::string baseMark;
    std::string difficulty;
    std::string bonus;
};
std::optional<HybridInputs> HybridDifficultyInputs(const JudgeGridPanel& panel, int row);

// "See Base Marks": a line per base mark, the mark then the family.
std::string BaseMarkList(const StringGrid& baseMarks);

}  // namespace tw
