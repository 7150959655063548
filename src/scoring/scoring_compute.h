#pragma once

#include <functional>

#include "platform/dialogs/ui.h"
#include "platform/grid/string_grid.h"
#include "scoring/scoring_session.h"

// The score of one entry from the marks stored in its row of the entries grid, under the
// classic panels or the 3-panel system. Both write the entry's panel values, score and
// championship total into the entries grid (GridTeamComposition) and into the scoring grid.
//
// Zero marks are missing marks: unless every mark of a group is zero, or scores are being
// imported, the operator is asked whether to put the mean of the other judges in their place.
// On Yes the entry panel's boxes of those judges get the mean and `storeAgain` runs: the page's
// commit without moving on, which packs the boxes into the stored marks. The session's hold is
// up from the question to the end of the computation, so that commit's own computation does
// nothing and this one scores the entry.
//
// Every cell is read before anything is asked or written: a mark that is no number or lies
// outside 0 to 10, or a penalty or carried score that is no number, ends the computation with
// ConvertError and leaves every cell as it was.

namespace tw {

// What a computation leaves the scoring page to do.
struct ScoreOutcome {
    // A missing-mark question was answered: the page holds "OK (enter)" a moment longer, so
    // that the key that answered does not commit.
    bool questionAnswered = false;
};

// Classic panels (figures, and routines under neither newer system): the panel value of each
// panel; with four panels, one per figure, weighted by the figures' difficulties. Does nothing
// while the commits are held.
ScoreOutcome ComputeFiguresScore(ScoringSession& session, StringGrid& entries, int row, Ui& ui,
                                 const std::function<void()>& storeAgain = {});

// 3-panel system: each panel's value weighted by the event's percentages; a technical routine
// has two panels and five elements weighted by their difficulties. Does nothing while the
// commits are held.
ScoreOutcome ComputeRoutineScore(ScoringSession& session, StringGrid& entries, int row, Ui& ui,
                                 const std::function<void()>& storeAgain = {});

}  // namespace tw
