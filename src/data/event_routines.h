#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"

namespace tw {

// Fills GridResults with the entries of one event, in the order of GridTeamComposition: every
// entry of age group `group` (with `mergedGroups`, of any group scored together with it), event
// type `eventType` and round type `roundType`, codes compared as stored. A disqualified entry
// ("DSQ") shows totals of "0.0000": it placed nowhere, whatever its scores were.
void LoadEventRoutines(MainFormStore& store, std::string_view group, std::string_view eventType,
                       std::string_view roundType, bool mergedGroups);

// The rows of GridTeamComposition of one event, in grid order: every entry whose age group stands
// framed in `groups` ("*1*3*", as MergedGroupList gives it), of event type `eventType` and round
// type `roundType`. The store keeps an index of the grid, built again after the grid changed, so
// that reading one event costs its own entries, not the whole grid.
std::vector<int> EventEntryRows(const MainFormStore& store, std::string_view groups,
                                std::string_view eventType, std::string_view roundType);

// The entries an event will score: those of the exact age group that are neither scratched
// nor pre-swimmers. A figures event ("0") counts instead the registered swimmers of the group's
// level who swim figures and take part, less those whose figures entry in the group is
// scratched or a pre-swimmer; the round does not count. A group or event code that is not a
// number throws ConvertError. Both counts go through indexes the stores keep, so that counting
// every event of a meet costs the meet's entries once, not once an event.
int CountEventEntries(const Competition& competition, std::string_view group,
                      std::string_view eventType, std::string_view roundType);

// An element cell holds a value and a name, "1.6^Boost". `part` 1 gives the value as written,
// "0.0" when that is blank or no number; `part` 2 the name, trimmed. A cell without "^" gives
// "0.0" and an empty name; any other `part` an empty text.
std::string TimetableElementPart(std::string_view cell, int part);

}  // namespace tw
