#include "data/event_routines.h"

#include <string>
#include <utility>
#include <vector>

#include "data/grid_layouts.h"
#include "data/name_tables.h"

namespace tw {

void LoadEventRoutines(MainFormStore& store, std::string_view group, std::string_view eventType,
                       std::string_view roundType, bool mergedGroups) {
    const StringGrid& entries = store.GridTeamComposition;
    StringGrid& results = store.GridResults;
    results.SetRowCount(1);
    results.SetColCount(ResultsCol::Count);
    const std::string groups = mergedGroups ? MergedGroupList(store, group, eventType, roundType)
                                            : "*" + std::string(group) + "*";
    for (int entry = 1; entry < entries.RowCount(); ++entry) {
        if (groups.find("*" + entries.Cell(EntryCol::Group, entry) + "*") == std::string::npos ||
            entries.Cell(EntryCol::Event, entry) != eventType ||
            entries.Cell(EntryCol::Round, entry) != roundType)
            continue;
        const int row = results.RowCount();
        std::vector<std::string> cells = entries.Row(entry);
        cells.resize(ResultsCol::Count);
        cells[ResultsCol::SourceRow] = std::to_string(entry);
        if (cells[EntryCol::Status] == "DSQ") {
            cells[EntryCol::Score] = "0.0000";
            cells[EntryCol::ChampionshipTotal] = "0.0000";
        }
        results.SetRow(row, std::move(cells));
    }
}

}  // namespace tw
