#pragma once

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "reports/event_choice.h"
#include "reports/report_forms.h"

// The final order of one routine event, to be read out by the announcer, posted on the results
// board and used at the awards ceremony: a line per entry with its place, marker, start order,
// name and score, then its swimmers and coaches, each entry kept on one page. The championship
// variant adds the points carried over from the figures or an earlier routine and places the
// entries by the total.

namespace tw {

// Asks for the event, the options and how many entries to list, and writes the portrait layout.
// False, with nothing written, when the operator cancels, chooses figures or the event has no
// timetable row; true otherwise, also when no entry qualified. `onePerClub`, when given,
// learns whether one result per club was asked for.
bool BuildAnnouncerResults(ReportForms& forms, Competition& competition, Ui& ui,
                           const EventPicker& pickEvent, bool championship,
                           bool* onePerClub = nullptr);

}  // namespace tw
