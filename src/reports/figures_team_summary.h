#pragma once

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "reports/event_choice.h"
#include "reports/report_forms.h"

// How the clubs (or nations) of one age group did in the figures competition.

namespace tw {

enum class TeamSummaryMode { Rank = 1, Score = 2 };

// The figures team summary in the portrait layout for the age group picked (the picker offers
// the age group alone): the group's four figures with their codes and degrees of difficulty,
// then each ticked club's swimmer count and average place (best first) or average points
// (highest first), overall and figure by figure. A swimmer without figures results is named in
// a message and counted with zero points. False when the operator cancels.
bool BuildFiguresTeamSummary(ReportForms& forms, Competition& competition, Ui& ui,
                             const EventPicker& pickEvent, TeamSummaryMode mode);

}  // namespace tw
