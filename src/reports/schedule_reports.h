#pragma once

#include "data/competition.h"
#include "reports/list_reports.h"
#include "reports/report_forms.h"

// The competition's schedule and its age groups: the timetable (with the time each event will
// take, when asked), the detailed timetable of the organisers in landscape and the list of the
// age groups of the age-group mode. A group, event, round or panel cell that is not a number,
// or a duration cell that is not a whole number, throws ConvertError; the lines built so far
// stay in the layout.

namespace tw {

// "1h 07 mins": the whole minutes that `entries` routines of `secondsEach` take, truncated.
std::string EventDurationText(int secondsEach, int entries);

void BuildTimetableReport(ReportForms& forms, const Competition& competition, bool withDurations,
                          const ReportProgress& progress);
void BuildDetailedTimetableReport(ReportForms& forms, const Competition& competition);
void BuildAgeGroupsReport(ReportForms& forms, const Competition& competition);

}  // namespace tw
