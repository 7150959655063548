/*
 * Derives what the competitors page shows from GridCompetitors: the group tabs, the list of clubs,
 * the team preview and the finance and medals grids. Those two grids copy the competitors row for
 * row, so sorting ends by rebuilding the one on show and leaves the other as it was. Data flows
 * one way except for the fee flags, which are worked out from the event entries and written back
 * to the competitors and the matching participants before the finance grid is filled.
 */
#include "data/competitor_views.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "data/grid_sort.h"
#include "data/medals.h"
#include "data/member_grids.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/text/cp1252_literal.h"

namespace tw {
namespace {

constexpr int kEventColWidth = 46;
constexpr int kPreviewRowHeight = 16;
constexpr int kFinanceModeTab = 1;
constexpr int kMedalsModeTab = 2;
constexpr size_t kFeeFlagCount = 2 * kFeeCount;  // the due flags, then the paid flags

// The event types whose entries owe entry fees 1 to 8, in fee order.
constexpr std::array<int, kEntryFeeCount> kEntryFeeEventTypes{0, 1, 2, 3, 4, 5, 11, 12};

// Tab strip height and view tab width by the most age-group tabs they suit.
struct TabSizes {
    // The limit is inclusive and counts the "All" tab too.
    size_t maxTabs;
    int stripHeight;
    int modeTabsWidth;
};
// Kept in rising order of maxTabs, because the first row that fits is taken. Seven groups in use
// make 8 tabs with "All", so the second row applies: height 46, width 114. The last row accepts
// any count, so a search always finds one.
constexpr std::array<TabSizes, 3> kTabSizes{{{7, 22, 120}, {15, 46, 114}, {SIZE_MAX, 110, 108}}};

// Relies on the entry columns standing side by side in event type order; ShowTeamPreview subtracts
// the same offset to get the type back.
int EventCol(int eventType) { return SwimmerCol::FirstEntryFlag + eventType; }

bool IsEventCol(int col) {
    return col >= SwimmerCol::FirstEntryFlag && col < EventCol(kEventTypeCount);
}

bool ByNation(const MainFormStore& store) { return store.Settings.CountryMode == 1; }

// Up to `count` bytes of `text` from `from`; nothing past its end.
std::string_view Slice(std::string_view text, size_t from, size_t count) {
    // substr throws when its start lies past the end, so the start is held to the size, which
    // gives an empty view instead.
    return text.substr(std::min(from, text.size()), count);
}

// Returns a function that makes the sort text of a row, or nothing for a column that has no order.
// The function refers to the grid, so it must not outlive it.
std::optional<std::function<std::string(int)>> CompetitorSortKey(const StringGrid& grid,
                                                                 int column) {
    using namespace SwimmerCol;
    // The column list is moved into the returned function, since the parameter ends with this
    // call; the grid is held by reference.
    auto joined = [&grid](std::vector<int> cols) {
        return [&grid, cols = std::move(cols)](int row) {
            std::string key;
            for (int col : cols) key += grid.Cell(col, row);
            return key;
        };
    };
    // Order 0 is by name alone and order 2 by club then name, whatever the columns show.
    if (column == 0) return joined({Name});
    // Tested before the range 1 to 5 below, which would otherwise take column 2 and sort by that
    // column alone.
    if (column == 2) return joined({Club, Name});
    if (column == Level) return joined({Level, Club, Name});
    if (column >= 1 && column <= 5) return joined({column});
    if (IsEventCol(column)) {
        // The leading "1" or "9" groups the swimmers entered in the event apart from the others;
        // within each group the level and then the name decide.
        return [&grid, column](int row) {
            return (grid.Cell(column, row) == "1" ? "1" : "9") + grid.Cell(Level, row) +
                   grid.Cell(Name, row);
        };
    }
    return std::nullopt;
}

// The finance and medals grids are rebuilt only while their tab is on show; under any other tab
// nothing is done.
void RefreshShownView(Competition& competition) {
    const int modeTab = competition.main.CompetitorPage.modeTab;
    if (modeTab == kFinanceModeTab) BuildFinanceView(competition);
    if (modeTab == kMedalsModeTab) BuildMedalsView(competition);
}

// The number of the first age group in use with this reporting name; 0 when none.
int GroupOfLevel(const AgeGroupTableType& groups, std::string_view level) {
    // Groups are numbered from 1, which leaves 0 free to mean none. If two groups in use share a
    // name, the lower number wins.
    for (int number = 1; number <= AgeGroupTableType::kCount; ++number)
        if (groups[number].inUse && groups[number].alternateName == level) return number;
    return 0;
}

bool IsScheduled(const StringGrid& timeTable, const std::string& group, const std::string& event,
                 const std::string& round) {
    for (int row = 1; row < timeTable.RowCount(); ++row) {
        if (timeTable.Cell(TimeTableCol::Group, row) == group &&
            timeTable.Cell(TimeTableCol::Event, row) == event &&
            timeTable.Cell(TimeTableCol::Type, row) == round)
            return true;
    }
    return false;
}

// Lists are ";"-framed, so a whole item is the name between two ";": "Li, Na" is not in
// ";Li, Nan;".
bool ListHolds(std::string_view list, std::string_view name) {
    return list.find(";" + std::string(name) + ";") != std::string_view::npos;
}

using PreviewRows = std::vector<std::vector<std::string>>;

// Adds a row for each name of a list, marked with its kind. ";Li; Nan;" loses its first character,
// then gives "Li" and "Nan"; empty items are passed over.
void AddMembers(PreviewRows& rows, std::string_view kind, std::string_view list) {
    std::string_view rest = Slice(list, 1, std::string_view::npos);  // after the opening ";"
    while (!rest.empty()) {
        // Without a further ";" the item runs to the end of the text. The step past it then starts
        // beyond the end, which Slice turns into an empty rest, and the loop stops.
        const size_t end = std::min(rest.find(';'), rest.size());
        std::string member = Trim(rest.substr(0, end));
        if (!member.empty()) rows.push_back({std::string(kind), std::move(member)});
        rest = Slice(rest, end + 1, std::string_view::npos);
    }
}

}  // namespace

void BuildCompetitorGroupTabs(Competition& competition) {
    MainFormStore& store = competition.main;
    CompetitorPageView& view = store.CompetitorPage;
    view.groupTabs = {store.Settings.Language == kFrench ? "Tous" : "All"};
    for (const AgeGroups& group : store.AgeGroupTable)
        if (group.inUse) view.groupTabs.push_back(group.alternateName);
    // The table may now have fewer groups in use than when the tab was chosen; an index beyond the
    // list falls back to "All".
    if (view.groupTab < 0 || view.groupTab >= static_cast<int>(view.groupTabs.size()))
        view.groupTab = 0;
    for (int eventType = 0; eventType < kEventTypeCount; ++eventType)
        view.eventColWidths[eventType] = store.EventTable[eventType].inUse ? kEventColWidth : 0;
    // The result can be used without checking for the end, because the last row of kTabSizes
    // accepts any count.
    const TabSizes& sizes = *std::ranges::find_if(
        kTabSizes, [&](const TabSizes& s) { return view.groupTabs.size() <= s.maxTabs; });
    view.groupTabsHeight = sizes.stripHeight;
    view.modeTabsWidth = sizes.modeTabsWidth;
}

void RefreshCompetitorViews(Competition& competition) {
    BuildCompetitorGroupTabs(competition);
    RefreshShownView(competition);
}

// Copies the columns before the events and leaves the event cells of each row empty. The counting
// comes last, once the grid has its size and headings.
void BuildMedalsView(Competition& competition) {
    MainFormStore& store = competition.main;
    const StringGrid& competitors = store.GridCompetitors;
    StringGrid& medals = store.GridCompetitorsMedals;
    medals.SetColCount(MedalsCol::Count);
    medals.SetRowCount(competitors.RowCount());
    for (int row = 0; row < competitors.RowCount(); ++row) {
        std::vector<std::string> cells(MedalsCol::Count);
        for (int col = 0; col < MedalsCol::FirstEvent; ++col)
            cells[col] = competitors.Cell(col, row);
        medals.SetRow(row, std::move(cells));
    }
    // Event headings are copied to the same column number, so both grids must keep their event
    // columns at the same positions.
    for (int col = MedalsCol::FirstEvent; col < competitors.ColCount(); ++col)
        medals.SetCell(col, 0, competitors.Cell(col, 0));
    medals.SetCell(MedalsCol::Total, 0, "Total");
    CountMedalsAndPoints(competition);
}

// The chosen column is remembered even when it has no sort key; the rows then keep their order,
// but the preview and the view on show are still refreshed.
void SortCompetitors(Competition& competition, int column) {
    MainFormStore& store = competition.main;
    StringGrid& grid = store.GridCompetitors;
    store.CompetitorOrder = column;
    // The rows above the first competitor are all fixed only when a competitor row follows them;
    // otherwise just the first row is.
    grid.SetFixedRows(grid.RowCount() <= kFirstCompetitorRow ? 1 : kFirstCompetitorRow);
    if (const auto key = CompetitorSortKey(grid, column))
        SortGridRowsByKey(grid, kFirstCompetitorRow, *key);
    // The cursor's row may hold another competitor after sorting, so the preview is worked out
    // again. The view on show copies rows by number and must follow the new order too.
    ShowTeamPreview(competition, grid.CurrentRow(), grid.CurrentCol());
    RefreshShownView(competition);
}

struct CompetitorNameIndex {
    // The competitor grid's stamp when the index was made; a different stamp there means the rows
    // below can no longer be relied on.
    std::uint64_t stamp = 0;
    std::unordered_map<std::string, int> firstRow;
};

// Finds a competitor by name through an index kept in the store and made again only when the
// grid's stamp has changed. Returns 0 when there is no match. The index holds trimmed names but
// `name` is looked up as given, so callers pass it trimmed and in the same case.
int CompetitorRow(MainFormStore& store, std::string_view name) {
    const StringGrid& competitors = store.GridCompetitors;
    if (!store.CompetitorNames || store.CompetitorNames->stamp != competitors.Stamp()) {
        auto index = std::make_shared<CompetitorNameIndex>();
        index->stamp = competitors.Stamp();
        // try_emplace leaves an existing entry alone, so a name that occurs twice leads to its
        // first row.
        for (int row = kFirstCompetitorRow; row < competitors.RowCount(); ++row)
            index->firstRow.try_emplace(std::string(TrimView(competitors.Cell(SwimmerCol::Name, row))),
                                        row);
        store.CompetitorNames = std::move(index);
    }
    const auto found = store.CompetitorNames->firstRow.find(std::string(name));
    return found == store.CompetitorNames->firstRow.end() ? 0 : found->second;
}

// Lists each club once, or each nation when swimmers are entered by nation; the two columns then
// swap roles as key and other.
void BuildClubList(Competition& competition) {
    MainFormStore& store = competition.main;
    const StringGrid& competitors = store.GridCompetitors;
    StringGrid& clubs = store.GridClubList;
    const bool byNation = ByNation(store);
    const int keyCol = byNation ? SwimmerCol::Country : SwimmerCol::Club;
    const int otherCol = byNation ? SwimmerCol::Club : SwimmerCol::Country;
    clubs.SetRowCount(1);
    clubs.SetRow(0, {});
    // Each club once, told apart by its key trimmed and in capitals; the heading row's empty key
    // keeps competitors without one out.
    std::unordered_set<std::string> listed{std::string()};
    for (int row = kFirstCompetitorRow; row < competitors.RowCount(); ++row) {
        const std::string& key = competitors.Cell(keyCol, row);
        // " abc" and "ABC" count as one club. The first one met supplies both the spelling kept
        // and the text of the other column.
        if (listed.insert(UpperCase1252(Trim(key))).second)
            clubs.SetRow(clubs.RowCount(), {key, competitors.Cell(otherCol, row)});
    }
    // The items below are read from row 1, so the empty heading row must still be in row 0 after
    // sorting.
    SortGridRows(clubs, ClubListCol::Key, 0);

    ClubListView& view = store.ClubList;
    view.items.clear();
    for (int row = 1; row < clubs.RowCount(); ++row) {
        view.items.push_back({byNation ? UpperCase1252(clubs.Cell(ClubListCol::Other, row))
                                       : clubs.Cell(ClubListCol::Key, row),
                              true});
    }
    // Lines are 17 high. Ten clubs need 170: with a notebook height of 400 the room is 368, so the
    // box gets 216 and its list 174. With a height of 200 the room of 168 is less than 190, so the
    // box takes 168 and the list 126.
    const int listHeight = 17 * (clubs.RowCount() - 1);
    const int room = view.notebookHeight - 32;
    view.boxHeight = room < listHeight + 20 ? room : listHeight + 46;
    view.checkListHeight = view.boxHeight - 42;
}

// Tab 0, or an index outside the tabs, lets every level through; otherwise the level must equal
// the tab's text exactly.
bool GroupTabShows(const CompetitorPageView& view, std::string_view level) {
    if (view.groupTab <= 0 || view.groupTab >= static_cast<int>(view.groupTabs.size())) return true;
    return level == view.groupTabs[static_cast<size_t>(view.groupTab)];
}

void SetClubNationCaption(Competition& competition) {
    MainFormStore& store = competition.main;
    const bool byNation = ByNation(store);
    // The caption follows the report language setting, unlike the tabs and finance headings, which
    // follow the interface language.
    store.ClubList.caption =
        TranslateLabel(store.Settings.OutputFormat, byNation ? "Nation" : "Club");
    store.CompetitorPage.clubColWidth = byNation ? 60 : 130;
}

void BuildFinanceView(Competition& competition) {
    MainFormStore& store = competition.main;
    const StringGrid& competitors = store.GridCompetitors;
    StringGrid& finance = store.GridCompetitorsFinance;
    finance.SetRowCount(competitors.RowCount());
    // Must come before the copying, which takes the flags from the competitor rows.
    UpdateFeeFlags(competition);
    for (int row = 0; row < competitors.RowCount(); ++row) {
        const std::vector<std::string>& competitor = competitors.Row(row);
        const std::string& flags = competitor[SwimmerCol::FeeFlags];
        // The row must reach at least to the Due column. The three cells added after the copied
        // ones are the due flags, the paid flags and both together.
        std::vector<std::string> cells(competitor.begin(), competitor.begin() + FinanceCol::Due);
        cells.emplace_back(Slice(flags, 0, kFeeCount));
        cells.emplace_back(Slice(flags, kFeeCount, kFeeCount));
        cells.push_back(flags);
        finance.SetRow(row, std::move(cells));
    }
    const bool french = store.Settings.Language == kFrench;
    // Set after the loop, because the heading row was copied like the others and holds pieces of
    // its flags cell here.
    finance.SetCell(FinanceCol::Due, 0, std::string(french ? "Dû"_w : "Due"));
    finance.SetCell(FinanceCol::Paid, 0, std::string(french ? "Payé"_w : "Paid"));
    finance.SetCell(FinanceCol::Balance, 0, french ? "Solde" : "Balance");
}

// Makes the flags of one row: the entry fees' due flags come from the event columns, all later
// flags from what is stored. Entries in event types 0 and 11 alone begin the text with "10000010",
// since type 11 is seventh in fee order.
std::string FeeFlagsOf(const StringGrid& grid, int row) {
    std::string flags;
    for (int eventType : kEntryFeeEventTypes)
        flags += grid.Cell(EventCol(eventType), row) == "1" ? '1' : '0';
    std::string stored = grid.Cell(SwimmerCol::FeeFlags, row);
    // A blank cell counts as nothing due or paid, so that the text still gets its full length.
    if (Trim(stored).empty()) stored.assign(kFeeFlagCount, '0');
    // Skips the stored due flags of the entry fees, which were just worked out afresh; the other
    // due flags and all paid flags are kept.
    flags += Slice(stored, kEntryFeeCount, kFeeFlagCount - kEntryFeeCount);
    return flags;
}

// Brings the flags of each competitor up to date and copies them to the participant with the same
// name, club and level, if one is found.
void UpdateFeeFlags(Competition& competition) {
    StringGrid& grid = competition.main.GridCompetitors;
    StringGrid& part = competition.members.GridPartSwimmers;
    const SwimmerFinder participants(part);
    for (int row = kFirstCompetitorRow; row < grid.RowCount(); ++row) {
        std::string flags = FeeFlagsOf(grid, row);
        const int partRow =
            participants.Find(grid.Cell(SwimmerCol::Name, row), grid.Cell(SwimmerCol::Club, row),
                              grid.Cell(SwimmerCol::Level, row));
        // Has to come before the next line, which moves the text away.
        if (partRow > 0) part.SetCell(SwimmerCol::FeeFlags, partRow, flags);
        grid.SetCell(SwimmerCol::FeeFlags, row, std::move(flags));
    }
}

void ShowTeamPreview(Competition& competition, int row, int column) {
    MainFormStore& store = competition.main;
    const StringGrid& competitors = store.GridCompetitors;
    CompetitorPageView& view = store.CompetitorPage;
    // A figures entry is the swimmer alone: there is no team to show.
    view.teamPreviewShown =
        IsEventCol(column) && column != EventCol(0) && competitors.Cell(column, row) == "1";
    // The preview grid keeps its old rows while hidden; they are replaced the next time a team is
    // shown.
    if (!view.teamPreviewShown) return;

    // Entries hold group and event as text, so both numbers are turned into text to compare. A
    // level that no group in use bears gives "0".
    const std::string group =
        std::to_string(GroupOfLevel(store.AgeGroupTable, competitors.Cell(SwimmerCol::Level, row)));
    const std::string event = std::to_string(column - SwimmerCol::FirstEntryFlag);
    const std::string& name = competitors.Cell(SwimmerCol::Name, row);
    StringGrid& entries = store.GridTeamComposition;
    PreviewRows rows;
    // An entry is shown when its group and event match, its round is in the timetable and the
    // swimmer is in it, as a reserve or not. A swimmer in several scheduled rounds gets a block of
    // rows for each.
    for (int entry = 1; entry < entries.RowCount(); ++entry) {
        if (entries.Cell(EntryCol::Group, entry) != group ||
            entries.Cell(EntryCol::Event, entry) != event ||
            !IsScheduled(store.GridTimeTable, group, event, entries.Cell(EntryCol::Round, entry)))
            continue;
        const std::string& swimmers = entries.Cell(EntryCol::Swimmers, entry);
        const std::string& reserves = entries.Cell(EntryCol::Reserves, entry);
        if (!ListHolds(swimmers, name) && !ListHolds(reserves, name)) continue;
        rows.push_back(
            {"T", TeamDisplayName(entries, entry, false, competition.members.GridAllClubs)});
        AddMembers(rows, "S", swimmers);
        AddMembers(rows, "R", reserves);
        AddMembers(rows, "C", entries.Cell(EntryCol::Coaches, entry));
    }

    StringGrid& preview = store.GridTeamPreview;
    // Going down to no rows first drops the old text, so that the one row left when no team is
    // found is blank.
    preview.SetRowCount(0);
    preview.SetRowCount(std::max<int>(static_cast<int>(rows.size()), 1));
    for (size_t r = 0; r < rows.size(); ++r)
        preview.SetRow(static_cast<int>(r), std::move(rows[r]));
    // At least one row is there, so the height never falls below 16; a team of eight with one
    // coach takes 10 rows, thus 160.
    view.teamPreviewHeight = kPreviewRowHeight * preview.RowCount();
}

void PrepareTeamInstances(Competition& competition) {
    MainFormStore& store = competition.main;
    store.TeamInstancesEnabled = true;
    // With the setting at its default of 1, a number of 0 becomes 1 and higher numbers stay as
    // they are.
    if (store.TeamInstances < store.Settings.Instances) store.TeamInstances = 1;
}

}  // namespace tw
