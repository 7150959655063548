#pragma once

#include "data/competition.h"
#include "reports/report_forms.h"

// The reports of the Swimmers page: the competitors with a mark for each event type they are
// entered in, the medals of each swimmer and the medal table of the clubs or nations.

namespace tw {

// The competitors list is laid out in landscape when more than five event types are in use.
bool CompetitorsReportIsWide(const MainFormStore& store);

// Into the portrait layout, or the landscape one when wide: every competitor, or those of the
// clubs ticked on the Reports page, and with `shownRowsOnly` only those the Swimmers page's
// age-group tab shows.
void BuildCompetitorsReport(ReportForms& forms, const Competition& competition,
                            bool selectedClubsOnly, bool shownRowsOnly);
// The swimmers of `medals` (rows as GridCompetitorsMedals) that the age-group tab shows and
// that won points, in the grid's order. The club list is built afresh first.
void BuildMedalsReport(ReportForms& forms, Competition& competition, const StringGrid& medals);
// The medals of each club or nation (GridPointList).
void BuildTeamMedalsReport(ReportForms& forms, const Competition& competition);

}  // namespace tw
