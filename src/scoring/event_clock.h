#pragma once

#include "scoring/scoring_session.h"

namespace tw {

// Rewrites the session's event clock grid: how long the last swim took, the average time per
// swim since the second entry came up, and the time of day at which the event should end,
// counting the entries from the selected row of the scoring grid on that have not scratched.
// `language` 0 or 1 writes the headings in English or French; any other value keeps them.
void UpdateEventClock(ScoringSession& session, int language, ClockTime now);

}  // namespace tw
