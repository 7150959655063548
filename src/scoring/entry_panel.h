#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "scoring/scoring_session.h"

// The entry panels under the scoring grid: loading an entry's stored marks into them, what a
// typed mark becomes, where the focus goes while marks are typed, and the commit that packs the
// panel into the entry's score strings, scores and ranks the event and moves on.

namespace tw {

// The items of a penalty box, " 0.0" (no penalty) first: with `fine` the quarter steps to -9.0
// of the classic panel's second box and the 3-panel technical box; otherwise the list of the
// others, in half steps beyond -2.0.
const std::vector<std::string>& PenaltyItems(bool fine);

// A typed mark as the box shows it once left: a comma is a point, "85" is 8.5, "10" is 10.0,
// and the number is written with one decimal. A mark is valid from 0 to 10; text that is no
// number stays as typed (after the shaping) and is invalid.
struct NormalisedMark {
    std::string text;
    bool valid = true;
};
NormalisedMark NormaliseScoreEdit(std::string_view typed);

// Whether what is typed in a box is a whole mark, after which the focus moves on: "8.5", "85",
// "10", "8,5"; not "8", "8.", "8,", "0.0". A comma is the decimal point, as the normalising
// reads it.
bool MarkComplete(std::string_view typed);

// The box after `from` once a whole mark is typed there, under the panel's entry order (judge
// by judge when `judgeByJudge`, else element by element); none keeps the focus where it is.
std::optional<BoxRef> NextClassicBox(const ScoringSession& session, BoxRef from, bool judgeByJudge);
std::optional<BoxRef> NextThreePanelBox(const ScoringSession& session, BoxRef from,
                                        bool judgeByJudge);
// "+" in a time box: walk-on, deck, pool, and round again.
BoxRef NextTimeBox(BoxRef from);

// The classic panel's boxes for an event of `panels` panels: with `reset` every shown box reads
// "0.0". Element by element or judge by judge, the tab order is the page's.
void ArrangeScoreEntryControls(ScoringSession& session, bool reset, int panels);
void ArrangeThreePanelEntryControls(ScoringSession& session);

// Loads scoring-grid row `row` into the classic or the 3-panel panel, with the team window's
// members; sets the box that takes the focus. Nothing while a commit moves the selection.
void ShowScoringRow(ScoringSession& session, StringGrid& entries, int row, bool judgeByJudge);
void ShowEntryScores(ScoringSession& session, StringGrid& entries, int row);
// The box that takes the typing when a row is shown or clicked again: box 1 of row 1, or under
// 3 and 4 classic panels entered element by element the first box of the panel last left.
BoxRef PanelFocusBox(const ScoringSession& session, bool judgeByJudge);
// The row shown in whichever panel the event has; with `ui` the loader may say what it found.
void ShowRow(ScoringSession& session, Competition& competition, int row, Ui* ui = nullptr);
// The team window's members and the panel's name for scoring row `row`.
void ShowTeamMembers(ScoringSession& session, int row);

// The classic panel's running totals from its shown boxes; true when a total of an entry
// already scored changed and is highlighted for a while.
bool UpdateRunningTotals(ScoreEntryPanel& panel);

// Copies one panel's marks (`scores`, a score string) into the judge columns of scoring-grid
// row `row`: slot 1 sets the cells, slots 2 to 7 add a line to them. With `skip`, `scores`
// holds a technical routine's element groups and slot s (3 to 7) reads the group s - 2.
// Returns what follows the slot's group, framed by ";" again.
std::string ShowPanelMarks(ScoringSession& session, int slot, int row, std::string_view scores,
                           bool skip);

// A row of the scoring grid was selected, by hand or by a commit: the event clock starts again
// when it is row 2, the second entry, and shows the time since.
void RowSelected(ScoringSession& session, int row, ClockTime now, int language);

struct CommitContext {
    Ui& ui;
    ClockTime now{};
    bool timerRunning = false;  // the scoring timer still runs from the previous commit
    bool frozen = false;        // "Edit Score / Freeze display" is down
    int language = 0;
    // Called once a commit's missing-mark question was answered: the page holds "OK (enter)"
    // for a moment, so that the key that answered does not commit as well.
    std::function<void()> questionAnswered{};
    // The store again of a computation that holds the commits while it asks about missing
    // marks: it passes the hold, and that computation scores the entry.
    bool storingAgain = false;
};

struct CommitResult {
    bool restartTimer = false;  // every commit that was not refused restarts the scoring timer
    bool stored = false;
    // A shown box whose mark is not valid: it takes the focus and nothing was stored.
    std::optional<BoxRef> invalidBox;
};

// The commit of the selected entry from the classic or the 3-panel panel: nothing while the
// commits are held; every shown mark is normalised; an invalid one refuses the commit. Otherwise
// the panel is packed into the entry's score strings, penalties (and times), the entry is scored,
// the event ranked, and with `advance` the selection moves to the next entry that has not
// scratched, unless the previous commit is less than the scoring timer ago. The row selected is
// then shown in the panel.
CommitResult CommitScoredRow(ScoringSession& session, Competition& competition, bool advance,
                             const CommitContext& context);
CommitResult StoreEntryScores(ScoringSession& session, Competition& competition, bool advance,
                              const CommitContext& context);
// The commit of the panel the event has.
CommitResult CommitRow(ScoringSession& session, Competition& competition, bool advance,
                       const CommitContext& context);

struct ScoreOutcome;
using Computation = ScoreOutcome (*)(ScoringSession&, StringGrid&, int, Ui&,
                                     const std::function<void()>&);
using Commit = CommitResult (*)(ScoringSession&, Competition&, bool, const CommitContext&);
// The end of every commit: the stored row scored by `compute`, the event ranked, and the
// selection moved on (`goRound`: from the last entry to the first) and shown. A missing mark
// answered with the mean stores the panel again with `commit`, which does not move on.
void ScoreRankAndMoveOn(ScoringSession& session, Competition& competition, bool advance,
                        bool goRound, const CommitContext& context, Computation compute,
                        Commit commit);
// Moves the selection after a commit and shows the row it lands on.
void MoveOn(ScoringSession& session, Competition& competition, bool advance, bool goRound,
            const CommitContext& context);

// The operator selected row `row` of the scoring grid: it is shown in the event's panel, with
// the box to take the focus set, and the event clock starts again on row 2. False, and nothing
// done, while a set-up fills the grid or a commit moves the selection.
bool SelectScoringRow(ScoringSession& session, Competition& competition, int row, ClockTime now,
                      Ui* ui);

// "Clear All Scores (this event)": the event clock cleared, then every entry selected in turn,
// zeroed and stored without moving on (under the 2022 system with its coach card's DDs again,
// whatever was typed over them); the event ranked, and row 1 selected and shown.
CommitResult ClearAllScores(ScoringSession& session, Competition& competition,
                            const CommitContext& context);

// "All Zeroes": every shown box "0.0", the penalties none and, on the 3-panel panel, the times
// "0:00". Nothing is stored until the next commit.
void ClearEntryPanel(ScoringSession& session);

// The judge's marks of one panel for the all-scores dialog: scoring-grid row by row from 1, the
// mark of `slot` (8 the alternate) in the panel's score string of each entry.
std::vector<std::string> JudgeMarks(const ScoringSession& session, const StringGrid& entries,
                                    int panel, int slot);
// Writes the marks the dialog gives back into the entries whose mark changed; true when any did.
bool StoreJudgeMarks(const ScoringSession& session, StringGrid& entries, int panel, int slot,
                     const std::vector<std::string>& marks);

}  // namespace tw
