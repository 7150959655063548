#pragma once

// The whole meet the benchmarks time their work on: 3,000 competing swimmers of 150 clubs,
// drawn from 12,000 members of 600 clubs, 3,000 entries over 72 events; and a quarter of it and
// four times it. Needs TIDEWELL_DEMO.

#include <algorithm>
#include <string>
#include <vector>

#include "data/bench/generated_competition.h"
#include "data/competition.h"
#include "data/grid_layouts.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"

namespace tw::test {

// (The generator's "partClubs" bounds the participating clubs' list; the swimmers' clubs come
// from the master list.)
inline constexpr Size kMeet{600, 12000, 1200, 600, 150, 3000, 300, 60, 3000};

// The meet in quarters: 1 is a quarter of it, 4 the meet, 16 four times it.
constexpr Size MeetSize(int quarters) {
    return quarters == 1 ? Size{150, 3000, 300, 150, 37, 750, 75, 15, 750}
                         : Times(kMeet, quarters / 4);
}

inline constexpr int kFirstTimetableRow = 2;  // below the heading and the add line

// The demo's nine events copied into further age groups, towards 80 events as far as the age
// groups go (72), the entries dealt out over the copies.
inline void SpreadOverEighty(Competition& competition) {
    MainFormStore& store = competition.main;
    StringGrid& timetable = store.GridTimeTable;
    StringGrid& entries = store.GridTeamComposition;
    int highest = 0;
    for (int row = kFirstTimetableRow; row < timetable.RowCount(); ++row)
        highest = std::max(highest, StrToIntDef(timetable.Cell(TimeTableCol::Group, row), 0));
    const int events = timetable.RowCount() - kFirstTimetableRow;
    int copies = 1;
    while (copies * events < 80 && (copies + 1) * highest <= AgeGroupTableType::kCount) ++copies;
    for (int copy = 1; copy < copies; ++copy)
        for (int row = kFirstTimetableRow; row < kFirstTimetableRow + events; ++row) {
            std::vector<std::string> cells = timetable.Row(row);
            const int group = StrToIntDef(cells[TimeTableCol::Group], 0);
            if (group < 1) continue;
            store.AgeGroupTable[group + copy * highest] = store.AgeGroupTable[group];
            cells[TimeTableCol::Group] = std::to_string(group + copy * highest);
            timetable.SetRow(timetable.RowCount(), std::move(cells));
        }
    for (int entry = 1; entry < entries.RowCount(); ++entry) {
        const int group = StrToIntDef(entries.Cell(EntryCol::Group, entry), 0);
        const int copy = entry % copies;
        if (group >= 1 && copy > 0)
            entries.SetCell(EntryCol::Group, entry, std::to_string(group + copy * highest));
    }
}

}  // namespace tw::test
