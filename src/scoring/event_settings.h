#pragma once

#include <string>
#include <string_view>

#include "platform/grid/string_grid.h"
#include "scoring/scoring_session.h"

namespace tw {

// Loads the weights and technical elements of timetable row `row` into `settings`. The weights
// are read for a 3-panel event only and stay 0 otherwise; `panels` is the event's panel count,
// which the 3-panel set-up has already made 2 for a technical routine. A weight that is not a
// whole number ends the load with ConvertError, the weights already reset to 0.
void LoadEventScoringSettings(EventScoringSettings& settings, JudgeCallButtons& buttons,
                              const StringGrid& timeTable, bool threePanel, int row, int panels);

// An element cell holds a value and a name, "1.6^Boost". `part` 1 gives the value as written,
// "0.0" when that is blank or no number; `part` 2 the name, trimmed. A cell without "^" gives
// "0.0" and an empty name; any other `part` an empty text.
std::string TimetableElementPart(std::string_view cell, int part);

}  // namespace tw
