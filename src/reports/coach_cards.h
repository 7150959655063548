#pragma once

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "reports/event_choice.h"
#include "reports/report_forms.h"

// The coach cards on file as list reports: for each routine its swimmers, the elements its coach
// declared with their difficulty, and the declared total. Every element line is 102 characters
// (bytes) wide with the difficulty right-aligned at its end.

namespace tw {

// The routines of the clubs ticked in the club list, club by club, each club from a new page,
// by event type and age group; entries in member-list order, walked without reordering the
// grids, so the scoring grid's rows keep pointing at their entries. Empties both column headings.
void BuildCoachCardsByClub(ReportForms& forms, const Competition& competition);

// The routines of the event the operator picks, in start order, under the event's title and
// date. False when the operator cancels or the event is not in the timetable (said in a box).
bool BuildCoachCardsForEvent(ReportForms& forms, Competition& competition, Ui& ui,
                             const EventPicker& pick);

}  // namespace tw
