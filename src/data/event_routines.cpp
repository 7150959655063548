/*
 * Finds the entries of an event in the grid of all entries and, from them, fills the results grid
 * or counts who will swim. EventEntryRows and CountEventEntries use indexes cached on the stores;
 * LoadEventRoutines copies the rows EventEntryRows gives. An index carries the stamp of the grid
 * it was built from and is reused while the stamps agree; otherwise the next call scans the grid
 * and replaces it. The caches are filled through const references, so even these reading calls may
 * write to a store.
 */
#include "data/event_routines.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"

namespace tw {

// The entry rows of each age group, event and round, in grid order, for the grid text of one
// stamp. Whole-meet commands read every event in turn: with the index each reads its own
// entries instead of the whole grid.
struct EntryRowIndex {
    std::uint64_t stamp = 0;
    // A group code with "*" in it would match the "*1*3*" lists otherwise than by its code.
    bool starredGroup = false;
    // Row numbers under a key ascend, because the grid is scanned from top to bottom;
    // EventEntryRows relies on it when it skips sorting.
    std::unordered_map<std::string, std::vector<int>> rows;
    // The figures entries (event "0") of each age group, of every round.
    std::unordered_map<std::string, std::vector<int>> figuresRows;

    // The separator keeps the parts apart. Without it group "1" with event "12" and group "11"
    // with event "2" would both start "112" and share one list.
    static std::string Key(std::string_view group, std::string_view event, std::string_view round) {
        std::string key;
        key.reserve(group.size() + event.size() + round.size() + 2);
        key.append(group).append(1, '\x1f').append(event).append(1, '\x1f').append(round);
        return key;
    }
};

// The swimmers of the master list who swim figures and take part (a name of three characters or
// more, the first-entry flag and the participating flag set), by level in capitals, for the grid
// text of one stamp: how many, and how many rows carry each name.
struct FiguresSwimmerIndex {
    std::uint64_t stamp = 0;
    // The count is the sum of the numbers in rowsNamed, so taking a name's rows off it can never
    // go below zero as long as each name is taken once.
    struct Level {
        int count = 0;
        std::unordered_map<std::string, int> rowsNamed;
    };
    std::unordered_map<std::string, Level> levels;
};

namespace {

// The reference points into the store's cached index. A later call after a grid change replaces
// that index, so do not hold the reference across one.
const EntryRowIndex& EntryRowsOf(const MainFormStore& store) {
    const StringGrid& entries = store.GridTeamComposition;
    if (store.EntryRows && store.EntryRows->stamp == entries.Stamp()) return *store.EntryRows;
    auto index = std::make_shared<EntryRowIndex>();
    index->stamp = entries.Stamp();
    for (int entry = 1; entry < entries.RowCount(); ++entry) {
        const std::string& group = entries.Cell(EntryCol::Group, entry);
        if (group.find('*') != std::string::npos) index->starredGroup = true;
        index->rows[EntryRowIndex::Key(group, entries.Cell(EntryCol::Event, entry),
                                       entries.Cell(EntryCol::Round, entry))]
            .push_back(entry);
        if (entries.Cell(EntryCol::Event, entry) == "0") index->figuresRows[group].push_back(entry);
    }
    store.EntryRows = std::move(index);
    return *store.EntryRows;
}

const FiguresSwimmerIndex& FiguresSwimmersOf(const MembershipFormStore& members) {
    const StringGrid& swimmers = members.GridAllSwimmers;
    if (members.FiguresSwimmers && members.FiguresSwimmers->stamp == swimmers.Stamp())
        return *members.FiguresSwimmers;
    auto index = std::make_shared<FiguresSwimmerIndex>();
    index->stamp = swimmers.Stamp();
    for (int row = 1; row < swimmers.RowCount(); ++row) {
        const std::string& name = swimmers.Cell(SwimmerCol::Name, row);
        if (Trim(name).size() <= 2 || swimmers.Cell(SwimmerCol::FirstEntryFlag, row) != "1" ||
            swimmers.Cell(SwimmerCol::Participating, row) != "1")
            continue;
        FiguresSwimmerIndex::Level& level =
            index->levels[UpperCase1252(swimmers.Cell(SwimmerCol::Level, row))];
        ++level.count;
        // The name is kept as written, untrimmed and in its own case; a name in an entry's swimmer
        // list must match it exactly to be found.
        ++level.rowsNamed[name];
    }
    members.FiguresSwimmers = std::move(index);
    return *members.FiguresSwimmers;
}

}  // namespace

std::vector<int> EventEntryRows(const MainFormStore& store, std::string_view groups,
                                std::string_view eventType, std::string_view roundType) {
    const EntryRowIndex& index = EntryRowsOf(store);
    const StringGrid& entries = store.GridTeamComposition;
    std::vector<int> rows;
    // Splitting the list would miss such a group: code "1*3" is found whole in "*1*3*", but the
    // split yields just "1" and "3". So the whole grid is compared instead, slower but with the
    // framed match intact.
    if (index.starredGroup) {
        for (int entry = 1; entry < entries.RowCount(); ++entry)
            if (groups.find("*" + entries.Cell(EntryCol::Group, entry) + "*") !=
                    std::string_view::npos &&
                entries.Cell(EntryCol::Event, entry) == eventType &&
                entries.Cell(EntryCol::Round, entry) == roundType)
                rows.push_back(entry);
        return rows;
    }
    // Each code between two stars, once.
    std::unordered_set<std::string_view> listed;
    // Neighbouring codes share a star, so each step starts at the star that ended the last.
    // "*1*3*" gives "1", then "3", and stops at the final star, which has no partner.
    for (size_t star = groups.find('*'), next; star != std::string_view::npos; star = next) {
        next = groups.find('*', star + 1);
        if (next == std::string_view::npos) break;
        const std::string_view code = groups.substr(star + 1, next - star - 1);
        // A code listed twice, as in "*1*1*", would otherwise add its rows twice.
        if (!listed.insert(code).second) continue;
        const auto found = index.rows.find(EntryRowIndex::Key(code, eventType, roundType));
        if (found != index.rows.end())
            rows.insert(rows.end(), found->second.begin(), found->second.end());
    }
    // Rows of one code are already in order; those of several codes were appended group by group
    // and must be merged into grid order.
    if (listed.size() > 1) std::sort(rows.begin(), rows.end());
    return rows;
}

void LoadEventRoutines(MainFormStore& store, std::string_view group, std::string_view eventType,
                       std::string_view roundType, bool mergedGroups) {
    const StringGrid& entries = store.GridTeamComposition;
    StringGrid& results = store.GridResults;
    // Drops the rows of the event loaded before and keeps the heading row; the loop then appends
    // below it.
    results.SetRowCount(1);
    results.SetColCount(ResultsCol::Count);
    const std::string groups = mergedGroups ? MergedGroupList(store, group, eventType, roundType)
                                            : "*" + std::string(group) + "*";
    for (const int entry : EventEntryRows(store, groups, eventType, roundType)) {
        const int row = results.RowCount();
        std::vector<std::string> cells = entries.Row(entry);
        // Must come before the source row is set, since an entry row may be shorter than the
        // results columns. Entry columns keep their positions, so EntryCol still addresses them.
        cells.resize(ResultsCol::Count);
        cells[ResultsCol::SourceRow] = std::to_string(entry);
        // Only the copy is changed; the entry's own totals stay in GridTeamComposition.
        if (cells[EntryCol::Status] == "DSQ") {
            cells[EntryCol::Score] = "0.0000";
            cells[EntryCol::ChampionshipTotal] = "0.0000";
        }
        results.SetRow(row, std::move(cells));
    }
}

int CountEventEntries(const Competition& competition, std::string_view group,
                      std::string_view eventType, std::string_view roundType) {
    const MainFormStore& store = competition.main;
    const StringGrid& entries = store.GridTeamComposition;
    // A disqualified entry is not among these, so it still counts.
    auto notSwimming = [&](int entry) {
        const std::string& status = entries.Cell(EntryCol::Status, entry);
        return status == "SCR" || status == "PRE";
    };
    const EntryRowIndex& index = EntryRowsOf(store);
    // The group's own entries: its code matched as written, stars and all.
    if (StrToInt(eventType) != 0) {
        const auto own = index.rows.find(EntryRowIndex::Key(group, eventType, roundType));
        if (own == index.rows.end()) return 0;
        return static_cast<int>(std::ranges::count_if(own->second, std::not_fn(notSwimming)));
    }
    const int number = StrToInt(group);
    if (!AgeGroupTableType::Contains(number)) return 0;
    const FiguresSwimmerIndex& swimmers = FiguresSwimmersOf(competition.members);
    // The swimmers' level is compared with the group's alternate name, both in capitals, while the
    // figures entries below are found by the group code.
    const auto level =
        swimmers.levels.find(UpperCase1252(store.AgeGroupTable[number].alternateName));
    if (level == swimmers.levels.end()) return 0;
    static const std::vector<int> kNone;
    const auto own = index.figuresRows.find(std::string(group));
    const std::vector<int>& rows = own == index.figuresRows.end() ? kNone : own->second;
    // Less the swimmers of the group's scratched and pre-swimmer figures entries.
    std::unordered_set<std::string_view> leftOut;
    // Names are collected in a set, so a swimmer in two scratched entries is taken off once. A
    // name is read only up to a ';', so "A;B;" gives two names.
    for (const int entry : rows) {
        if (!notSwimming(entry)) continue;
        std::string_view list = entries.Cell(EntryCol::Swimmers, entry);
        for (size_t start = 0, end; (end = list.find(';', start)) != std::string_view::npos;
             start = end + 1)
            leftOut.insert(list.substr(start, end - start));
    }
    // With 12 rows at the level, a left-out name on two rows and another on one give 12 - 2 - 1 =
    // 9. Names not found at this level take nothing off.
    int count = level->second.count;
    for (const std::string_view name : leftOut)
        if (const auto named = level->second.rowsNamed.find(std::string(name));
            named != level->second.rowsNamed.end())
            count -= named->second;
    return count;
}

std::string TimetableElementPart(std::string_view cell, int part) {
    const size_t caret = cell.find('^');
    if (part == 1) {
        if (caret == std::string_view::npos) return "0.0";
        const std::string_view value = cell.substr(0, caret);
        // NAN as the default tells "no number" from a real zero: "0^Boost" gives "0", "x^Boost"
        // gives "0.0".
        return std::isnan(StrToFloatDef(value, NAN)) ? "0.0" : std::string(value);
    }
    // The split is at the first caret, so later ones belong to the name: "1.6^A^B" gives "A^B".
    if (part == 2) return caret == std::string_view::npos ? "" : Trim(cell.substr(caret + 1));
    return "";
}

}  // namespace tw
