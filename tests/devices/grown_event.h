#pragma once

#include <string>

#include "data/competition.h"
#include "data/grid_layouts.h"

namespace tw::test {

// The demo's 2022 technical solo of group 1 grown to `count` entries: copies of its first
// entry, coach card and all, each with its own start order. Returns the event's line in the
// Scoring page's list.
inline int GrowSolo2022(Competition& competition, int count) {
    StringGrid& entries = competition.main.GridTeamComposition;
    StringGrid& sheets = competition.main.GridTeamSheets;
    int first = 0;
    for (int row = 1; row < entries.RowCount() && !first; ++row)
        if (entries.Cell(EntryCol::Group, row) == "1" && entries.Cell(EntryCol::Event, row) == "1")
            first = row;
    for (int row = entries.RowCount() - 1; row >= 1; --row)
        if (row != first && entries.Cell(EntryCol::Group, row) == "1" &&
            entries.Cell(EntryCol::Event, row) == "1") {
            entries.DeleteRow(row);
            sheets.DeleteRow(row);
            if (row < first) --first;
        }
    for (int k = 1; k <= count; ++k) {
        const int row = k == 1 ? first : entries.RowCount();
        if (k > 1) {
            entries.InsertRow(row);
            entries.SetRow(row, entries.Row(first));
            sheets.InsertRow(row);
            sheets.SetRow(row, sheets.Row(first));
        }
        entries.SetCell(EntryCol::Order, row, std::to_string(k));
    }
    return 5;
}

// Routine totals that fall with the start order, the first entry best, as the scoring of the
// event would leave them.
inline void FallingTotals(Competition& competition) {
    StringGrid& entries = competition.main.GridTeamComposition;
    for (int row = 1; row < entries.RowCount(); ++row)
        if (entries.Cell(EntryCol::Group, row) == "1" &&
            entries.Cell(EntryCol::Event, row) == "1") {
            const std::string total =
                std::to_string(300 - std::stoi(entries.Cell(EntryCol::Order, row))) + ".0000";
            entries.SetCell(EntryCol::Score, row, total);
            entries.SetCell(EntryCol::ChampionshipTotal, row, total);
        }
}

}  // namespace tw::test
