#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"

// The events the timetable holds, as the scoring page lists them and as the Events and
// Officials pages show them: line k of the scoring page's event list, row k of GridEvents and
// of GridJudgeEvents and timetable row k + 1 are the same event.

namespace tw {

// Rebuilds GridEvents (each event and its entry count) and GridJudgeEvents (each event, its
// panel label and whether every judge seat it uses is filled) from the timetable, marks the
// judges of the first event, and gives the scoring page's event list: line 0 asks for an
// event, line k is titled by its reporting name or by its age group, event type and round.
std::vector<std::string> BuildScoringEventList(Competition& competition);

// The judges of the event of list line `line` get "1" in GridJudges col 0, every other "0".
void MarkEventJudges(MainFormStore& store, int line);

// The entries an event will score: those of exactly this age group that neither scratched nor
// swim as pre-swimmers; for figures, the registered swimmers of the group, entered or not,
// less those whose figures entry scratched or swims first.
int CountEventEntries(const Competition& competition, std::string_view group,
                      std::string_view eventType, std::string_view roundType);

}  // namespace tw
