#pragma once

#include <string>
#include <string_view>

#include "data/competition.h"
#include "platform/grid/string_grid.h"
#include "scoring/scoring_session.h"

// The standings table the pool scoreboard's pages are composed from: one row per entry of the
// event being scored, in entry order, rebuilt afresh each time a page asks for it so that it
// never depends on what the feed pass left in the same grid.

namespace tw {

// Columns of the table (the feed's column numbers, where the two share a column).
namespace ScoreboardCol {
enum : int {
    Placing = 0,  // the pages overwrite it with their own ranks
    Name,
    Nation,
    Code,
    Order,
    Marks,  // panels 1 and 2, five characters a judge
    Result1,
    Result2,
    Result3,
    Routine,
    CarryOver,
    Final,
    Members,   // "##" and the stored member list without its first character
    AllMarks,  // Marks, and for three panels the 25 marks of panel 3
    Team80,
    DeclaredDD = 21,  // 2022 events: the declared difficulty total, "0.000"
    Count
};
}  // namespace ScoreboardCol

// The judge's field of a stored mark list before the next ";" (empty when none is left); the
// text moves past it.
std::string_view NextJudgeField(std::string_view& text);
// The marks of the first `judges` judges of a stored panel (";m;m;..."), each its first value,
// or "0.0" when blank, five characters wide.
std::string JudgeMarks(std::string_view panel, int judges);
// Panel 3 as stored, in five groups of five marks that each skip one field first.
std::string Panel3Marks(std::string_view panel3);

// The two names of a duet as a scoreboard line shows them: the stored list split at its first
// ";", each shortened to surname and initial (not in Chinese), two blanks apart.
std::string DuetScoreboardName(std::string_view members, bool chinese, bool otherLanguage);

// Empties `standings` to its heading row and fills a row for every entry of the event being
// scored (session.layout.eventRow) that is neither scratched nor a pre-swimmer, in entry order;
// sets the session's three-panel and 2022 flags from the event. No event: an empty table.
void RebuildStandings(Competition& competition, ScoringSession& session, StringGrid& standings);

}  // namespace tw
