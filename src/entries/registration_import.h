#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "entries/registration_file.h"
#include "platform/dialogs/ui.h"

// The import of a staged registration into the competition: its routines checked against the
// competition's set-up (the operator may stop there, with nothing changed), its clubs, swimmers
// and coaches merged into the member lists, figures swimmers given their routine's age group, one
// entry for every routine not yet entered, and the member lists and meet-info file saved.

namespace tw {

// The event type a routine's discipline names (its text in capitals), -1 when none.
int DisciplineEventType(std::string_view discipline);

// How a staged routine fits the competition's set-up.
struct RoutineEvent {
    int group = 0;   // age-group slot whose reporting name is the routine's, 0 when none
    int type = -1;   // event type, -1 when the discipline names none
    int round = -1;  // round type of a timetable event that suits it, -1 when none
    bool technical = false;
    bool free = false;

    bool Resolved() const { return group > 0 && type >= 0 && round >= 0; }
};
RoutineEvent ResolveRoutine(const MainFormStore& store, std::string_view discipline,
                            std::string_view ageGroup);

// Imports the staging. The questions come first; any Cancel, or Yes to stopping, ends the import
// with nothing changed. Then `clearRegistrations`, when given, empties the competition's
// registrations before anything is added. Routines that cannot be resolved are not entered; the
// closing message lists them. False when the import stopped at a question or the save failed.
bool ImportEntries(Competition& competition, const RegistrationStaging& staging, Ui& ui,
                   const std::function<void(Competition&)>& clearRegistrations);

}  // namespace tw
