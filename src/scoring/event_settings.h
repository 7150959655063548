#pragma once


#include "platform/grid/string_grid.h"
#include "scoring/scoring_session.h"

namespace tw {

// Loads the weights and technical elements of timetable row `row` into `settings`. The weights
// are read for a 3-panel event only and stay 0 otherwise; `panels` is the event's panel count,
// which the 3-panel set-up has already made 2 for a technical routine. A weight that is not a
// whole number ends the load with ConvertError, the weights already reset to 0.
void LoadEventScoringSettings(EventScoringSettings& settings, JudgeCallButtons& buttons,
                              const StringGrid& timeTable, bool threePanel, int row, int panels);

}  // namespace tw
