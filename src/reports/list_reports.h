#pragma once

#include <functional>

#include "data/competition.h"
#include "reports/report_forms.h"

// Short list reports of the organising side, each written into the portrait layout from one
// grid or table: the check list, the figures of each age group, the clubs (or nations), with
// or without the number of their swimmers, and the events with the number of their entries.

namespace tw {

// Steps the status line's progress bar: position and maximum.
using ReportProgress = std::function<void(int position, int maximum)>;

void BuildCheckListReport(ReportForms& forms, const Competition& competition,
                          const ReportProgress& progress);
void BuildFiguresByAgeGroupReport(ReportForms& forms, Competition& competition);
void BuildClubListReport(ReportForms& forms, const Competition& competition, bool withCounts);
void BuildEventCountReport(ReportForms& forms, const Competition& competition,
                           const ReportProgress& progress);

}  // namespace tw
