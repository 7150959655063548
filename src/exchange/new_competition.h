#pragma once

#include <array>

#include "data/competition.h"

// What "New Competition" and "Delete Data" empty in the competition's grids, as the operator
// chose on the record editor's new-competition page.

namespace tw {

// The page's items, in its order.
namespace NewCompItem {
enum : int {
    ExportCurrent = 0,
    DeleteSafetyBackups,
    DeleteSwimmers,
    DeleteCoaches,
    DeleteJudges,
    DeleteClubs,
    DeleteFigureAssignments,
    DeleteCoachCards,
    Count
};
}  // namespace NewCompItem
using NewCompChoices = std::array<bool, NewCompItem::Count>;

// The ticks each command starts with.
NewCompChoices NewCompetitionTicks(int scoringRules);
NewCompChoices DeleteDataTicks();

// Empties every registration: swimmers, coaches, entries and teams; clubs and judges stay.
void ClearRegistrations(Competition& competition);

// The grids a new competition empties (the timetable, entries and participation always, the
// master lists and figure assignments as chosen); the check list's tasks are filled again
// from the new start date.
void ClearForNewCompetition(Competition& competition, const NewCompChoices& choices);

// The grids "Delete Data" empties as chosen; the timetable and check list stay.
void ClearForDeleteData(Competition& competition, const NewCompChoices& choices);

}  // namespace tw
