#pragma once

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "reports/event_choice.h"
#include "reports/report_forms.h"

// The award reports of one age group, built into the portrait layout: the aggregate ranks its
// swimmers by their weighted places in its solo, duet and team events (and figures), the figure
// rankings place its figures swimmers overall and figure by figure.

namespace tw {

// Asks for the age group alone. A swimmer's total weighs her places 4 (figures, when
// `withFigures`), 3 (solo), 2 (duet) and 1 (team), a missing place -1000; the lowest total
// first, only totals above 0 listed. False when the operator cancels. A place that is no whole
// number throws ConvertError.
bool BuildAggregateCombinedReport(ReportForms& forms, Competition& competition, Ui& ui,
                                  const EventPicker& pickEvent, bool withFigures);

// Asks for the age group alone (and, for a group merged with others for figures, whether the
// report combines them). The swimmers entered in figures from the clubs ticked on the Reports
// page, ranked by their figures total with their place in each figure; a swimmer whose figures
// entry cannot be found is said and left unranked. False when the operator cancels. A degree of
// difficulty, figure score or total that is no number throws ConvertError.
bool BuildFigureRankings(ReportForms& forms, Competition& competition, Ui& ui,
                         const EventPicker& pickEvent);

}  // namespace tw
