#pragma once

#include "platform/grid/string_grid.h"
#include "scoring/scoring_session.h"

namespace tw {

// Ranks the entries of the scoring grid by their scores, highest first, into the scoring grid's
// rank column and the entries' rank column. The order is that of the grids' own sort, which is
// not stable; down that order equal texts share a rank and the next text takes its place number
// (1, 1, 3), so "80.5" and "80.5000" rank apart; a visiting entry takes its place but no place from the
// entries below it; a pre-swimmer ranks "0". When the event carries a score over, the rank is
// written as the score's rank, "/" and the rank by championship total ("2/1"). A score that is
// no number ends the ranking with ConvertError before any rank is written.
void RankScoringEvent(ScoringSession& session, StringGrid& entries);

}  // namespace tw
