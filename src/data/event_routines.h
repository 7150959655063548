#pragma once

#include <string_view>

#include "data/competition.h"

namespace tw {

// Fills GridResults with the entries of one event, in the order of GridTeamComposition: every
// entry of age group `group` (with `mergedGroups`, of any group scored together with it), event
// type `eventType` and round type `roundType`, codes compared as stored. A disqualified entry
// ("DSQ") shows totals of "0.0000": it placed nowhere, whatever its scores were.
void LoadEventRoutines(MainFormStore& store, std::string_view group, std::string_view eventType,
                       std::string_view roundType, bool mergedGroups);

}  // namespace tw
