#include "data/event_routines.h"

#include <cmath>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"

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

int CountEventEntries(const Competition& competition, std::string_view group,
                      std::string_view eventType, std::string_view roundType) {
    const StringGrid& entries = competition.main.GridTeamComposition;
    auto notSwimming = [&](int entry) {
        const std::string& status = entries.Cell(EntryCol::Status, entry);
        return status == "SCR" || status == "PRE";
    };
    int count = 0;
    if (StrToInt(eventType) != 0) {
        for (int entry = 1; entry < entries.RowCount(); ++entry)
            if (entries.Cell(EntryCol::Group, entry) == group &&
                entries.Cell(EntryCol::Event, entry) == eventType &&
                entries.Cell(EntryCol::Round, entry) == roundType && !notSwimming(entry))
                ++count;
        return count;
    }
    const int number = StrToInt(group);
    const AgeGroupTableType& groups = competition.main.AgeGroupTable;
    if (!AgeGroupTableType::Contains(number)) return 0;
    const std::string level = UpperCase1252(groups[number].alternateName);
    // The swimmers of the group's scratched and pre-swimmer figures entries.
    std::unordered_set<std::string> leftOut;
    for (int entry = 1; entry < entries.RowCount(); ++entry) {
        if (entries.Cell(EntryCol::Group, entry) != group ||
            entries.Cell(EntryCol::Event, entry) != "0" || !notSwimming(entry))
            continue;
        std::string_view list = entries.Cell(EntryCol::Swimmers, entry);
        for (size_t start = 0, end; (end = list.find(';', start)) != std::string_view::npos;
             start = end + 1)
            leftOut.emplace(list.substr(start, end - start));
    }
    const StringGrid& swimmers = competition.members.GridAllSwimmers;
    for (int row = 1; row < swimmers.RowCount(); ++row) {
        const std::string& name = swimmers.Cell(SwimmerCol::Name, row);
        if (Trim(name).size() > 2 &&
            UpperCase1252(swimmers.Cell(SwimmerCol::Level, row)) == level &&
            swimmers.Cell(SwimmerCol::FirstEntryFlag, row) == "1" &&
            swimmers.Cell(SwimmerCol::Participating, row) == "1" && !leftOut.contains(name))
            ++count;
    }
    return count;
}

std::string TimetableElementPart(std::string_view cell, int part) {
    const size_t caret = cell.find('^');
    if (part == 1) {
        if (caret == std::string_view::npos) return "0.0";
        const std::string_view value = cell.substr(0, caret);
        return std::isnan(StrToFloatDef(value, NAN)) ? "0.0" : std::string(value);
    }
    if (part == 2) return caret == std::string_view::npos ? "" : Trim(cell.substr(caret + 1));
    return "";
}

}  // namespace tw
