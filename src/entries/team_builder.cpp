/*
 * Keeps the start list of one event: it lists the competition's entries for that event, lets them
 * be reordered, marked, added and deleted, and edits the members of the selected one. Opening
 * comes first, since it fixes the event, fills and sorts the list and numbers it. A listed row
 * carries the number of the stored row it came from, and edits go back through that link to the
 * entries and the team sheets, two grids kept row for row. After an edit the entry is shown again,
 * which reloads its members and the candidates still free to join. Two flags hold edits back: one
 * while the boxes are being set, one during alphabetical view.
 */
#include "entries/team_builder.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/member_grids.h"
#include "data/name_tables.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/text/cp1252_literal.h"
#include "reports/event_choice.h"
#include "reports/report_helpers.h"

namespace tw {

namespace {

namespace Col = CompetingTeamsCol;

constexpr std::string_view kOk = "OK", kScratched = "SCR", kDisqualified = "DSQ";
// The kind decides which of the entry's three lists a member is stored in. The key beside it goes
// in the first column of GridTeam for sorting. The two must change together, as in
// AlternateBoxClick.
constexpr std::string_view kSwimmerKind = "S", kReserveKind = "R", kCoachKind = "C";
constexpr std::string_view kSwimmerKey = "1", kReserveKey = "2", kCoachKey = "3";
// Names are kept in one cell, each closed by a semicolon and the whole opened by one, as in
// ";Ann;Bea;".
constexpr std::string_view kEmptyList = ";;";
constexpr int kTeamGridCols = 3;
constexpr int kElementRows = TeamSheetCol::kElements + 1;

// The blue part is in the high byte and the red part in the low one, so 0x0000FF is red and
// 0xFFFF80 is light cyan.
constexpr Colour kPink{0xFF99FF};
constexpr Colour kLightCyan{0xFFFF80};
constexpr Colour kWhite{0xFFFFFF};
constexpr Colour kSilver{0xC0C0C0};
constexpr Colour kGreen{0x008000};
constexpr Colour kDisqualifiedRed{0x0000FF};
constexpr GridColours kColours{};

// The GridCompetingTeams column each entry column is stored from, in the order they are written.
struct StoredColumn {
    int entryCol;
    int listCol;
};
// Read in both directions: ListEntry copies entry to list and StoreEntry copies list to entry, so
// a pair added here is both loaded and saved. Group is handled apart in both methods, and the row
// link and swimmer count exist in the list alone.
constexpr StoredColumn kStoredColumns[] = {
    {EntryCol::Order, Col::Number},
    {EntryCol::Status, Col::Status},
    {EntryCol::Club, Col::Club},
    {EntryCol::Instance, Col::Instance},
    {EntryCol::Swimmers, Col::Swimmers},
    {EntryCol::Coaches, Col::Coaches},
    {EntryCol::Reserves, Col::Reserves},
    {EntryCol::PreSwimmer, Col::PreSwimmer},
    {EntryCol::Exhibition, Col::Exhibition},
    {EntryCol::Late, Col::Late},
    {EntryCol::Visitor, Col::Visitor},
    {EntryCol::ReportingName, Col::ReportingName},
    {EntryCol::Virtual, Col::Virtual},
    {EntryCol::CoachCardFile, Col::CoachCardFile},
};

// Gives 0 when only the heading is left, so a test for at least 1 means there is data.
int LastRow(const StringGrid& grid) { return grid.RowCount() - 1; }

// Empties a grid to its heading row.
void ClearToHeading(StringGrid& grid) {
    // Row 1 is brought back only to be blanked and is then dropped. The headings in row 0 are not
    // touched, so LayoutGrids need not run again after a refill.
    grid.SetRowCount(1);
    grid.SetRowCount(2);
    grid.SetRow(1, {});
    grid.SetRowCount(1);
}

// Drops the first and last characters without looking at them: ";Ann;Bea;" gives "Ann;Bea". Text
// shorter than two characters gives an empty result, which also keeps the subtraction from
// wrapping round.
std::string Unframed(std::string_view list) {
    if (list.size() < 2) return {};
    return std::string(list.substr(1, list.size() - 2));
}

// An empty cell counts as on. New entries must therefore have their flags written as "0", which
// AddEntry and FillTeamBuilder both do.
bool IsOn(std::string_view flag) { return flag != "0"; }

}  // namespace

// The size is text because it is compared directly with the swimmer count cell. "0" means that no
// size is expected, and EntryCellLook then shows no warning for it.
std::string ExpectedTeamSize(std::string_view eventType) {
    if (eventType == "0" || eventType == "1") return "1";
    if (eventType == "2") return "2";
    if (eventType == "3") return "8";
    if (eventType == "4") return "10";
    if (eventType == "5") return "3";
    return "0";
}

TeamBuilder::TeamBuilder(Competition& competition, Ui& ui)
    : GridCompetingTeams(Col::Count, 1),
      NewGrid(Col::Count, 1),
      GridTeam(kTeamGridCols, 1),
      GridTeamSwimmers(SwimmerCol::Count, 1),
      GridTeamCoaches(CoachCol::Count, 1),
      GridElements(8, kElementRows),
      competition_(competition),
      ui_(ui) {
    const auto seed = std::chrono::system_clock::now().time_since_epoch().count();
    // The lambda owns its engine, which moves on with each draw, hence mutable. It gives 0 to
    // count - 1. A count of 0 or less is answered with 0, because the distribution needs a lower
    // bound no greater than its upper one.
    random_ = [engine = std::mt19937(static_cast<std::mt19937::result_type>(seed))](
                  int count) mutable {
        return count <= 0 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(engine);
    };
}

// ---- Opening ----

void TeamBuilder::Open(std::string_view group, std::string_view eventType, std::string_view round,
                       bool use2022, bool figures) {
    // The last three values only hold the place: the mixed duet flag is set on the next line, the
    // expected size by FillTeamBuilder, and the declared parts below when the timetable has the
    // event.
    event_ = {std::string(group), std::string(eventType), std::string(round), figures, use2022,
              false, "0", {}};
    event_.mixedDuet = IsMixedDuetEvent(eventType);
    const StringGrid& timetable = store().GridTimeTable;
    if (const std::optional<int> row = FindEventRow(timetable, group, eventType, round)) {
        // A blank or unreadable count is taken as 0 instead of stopping the opening.
        auto count = [&](int col) { return StrToIntDef(Trim(timetable.Cell(col, *row)), 0); };
        event_.declaredParts = {count(TimeTableCol::Tech1), count(TimeTableCol::Tech2),
                                count(TimeTableCol::Tech3)};
    }
    alphabetical_ = false;
    FillTeamBuilder();
    ClearToHeading(GridTeam);
    ClearToHeading(GridTeamSwimmers);
    ClearToHeading(GridTeamCoaches);
    LayoutGrids();
    // The sort has to come before RenumberStartOrder, which deals out numbers in row order and
    // takes the pre-swimmers to be in the first rows.
    SortCompetingTeams(GridCompetingTeams);
    if (LastRow(GridCompetingTeams) >= 1) {
        GridCompetingTeams.SetCurrentRow(1);
        ShowEntryStatus(1);
    } else {
        ShowEntryStatus(0);
    }
    // With no entry selected this passes 0, which empties the member and candidate grids and still
    // sets the two count texts.
    ShowEntryMembers(SelectedEntry());
    RenumberStartOrder();
    if (SelectedEntry() > 0) ShowEntryStatus(SelectedEntry());  // with its number renumbered
}

// Appends one stored entry to the list and changes nothing in the competition. The order is that
// of the calls, so the caller sorts afterwards.
void TeamBuilder::ListEntry(int sourceRow) {
    const StringGrid& entries = store().GridTeamComposition;
    const int row = GridCompetingTeams.RowCount();
    GridCompetingTeams.SetRowCount(row + 1);
    GridCompetingTeams.SetRow(row, {});
    for (const StoredColumn& column : kStoredColumns)
        GridCompetingTeams.SetCell(column.listCol, row, entries.Cell(column.entryCol, sourceRow));
    // The group is the entry's own and not the event's, because merged age groups put entries of
    // several groups in one list.
    GridCompetingTeams.SetCell(Col::Group, row, entries.Cell(EntryCol::Group, sourceRow));
    // This is the link that EntryRow follows. It goes stale as soon as an earlier row of the
    // entries is deleted, so a deletion has to be followed by a refill or a correction.
    GridCompetingTeams.SetCell(Col::SourceRow, row, std::to_string(sourceRow));
    GridCompetingTeams.SetCell(
        Col::SwimmerCount, row,
        std::to_string(CountListItems(entries.Cell(EntryCol::Swimmers, sourceRow))));
}

// Lists the event's entries. For figures it also brings the entries into line with the member
// list: swimmers who no longer belong are removed or scratched, and those newly flagged are
// entered. The rows come out unsorted, and Open and DeleteEntry both sort and renumber afterwards.
void TeamBuilder::FillTeamBuilder() {
    MainFormStore& main = store();
    StringGrid& entries = main.GridTeamComposition;
    StringGrid& sheets = main.GridTeamSheets;
    event_.ExpectedTeamSize = ExpectedTeamSize(event_.eventType);
    // The tag is 1 while the list is being filled, and both ways out of the method put it back to
    // 0.
    GridCompetingTeams.SetTag(1);
    ClearToHeading(GridCompetingTeams);
    const std::string merged = MergedGroupList(main, event_.group, event_.eventType, event_.round);
    auto inMerged = [&](std::string_view group) {
        // The asterisks on both sides make this a match of whole numbers: "*2*" is not found in
        // "*12*", where a bare "2" would be.
        return merged.find("*" + std::string(group) + "*") != std::string::npos;
    };
    auto ofEvent = [&](int row) {
        return entries.Cell(EntryCol::Event, row) == event_.eventType &&
               entries.Cell(EntryCol::Round, row) == event_.round &&
               inMerged(entries.Cell(EntryCol::Group, row));
    };
    if (!event_.figures) {
        for (int row = 1; row < entries.RowCount(); ++row)
            if (ofEvent(row)) ListEntry(row);
        GridCompetingTeams.SetTag(0);
        return;
    }

    // The age group a swimmer's level names, when it names one.
    auto levelGroup = [&](std::string_view level) -> std::string {
        for (int number = 1; number <= kAgeGroupCount; ++number)
            if (SameUpperCase1252(main.AgeGroupTable[number].alternateName, level))
                return std::to_string(number);
        return {};
    };
    const StringGrid& swimmers = competition_.members.GridAllSwimmers;
    // The search goes on past a swimmer of the right name but the wrong level, since a namesake
    // further down may be the one in this age group. The whole list is compared, so it must hold
    // exactly one name.
    auto belongs = [&](std::string_view list) {
        for (int row = 1; row < swimmers.RowCount(); ++row) {
            if (";" + swimmers.Cell(SwimmerCol::Name, row) + ";" != list) continue;
            const std::string group = levelGroup(swimmers.Cell(SwimmerCol::Level, row));
            if (!group.empty() && inMerged(group)) return true;
        }
        return false;
    };
    std::vector<int> removed;
    for (int row = 1; row < entries.RowCount(); ++row) {
        if (!ofEvent(row)) continue;
        const std::string& list = entries.Cell(EntryCol::Swimmers, row);
        // A scratched entry is kept without a question. This is also what stops the placeholder
        // made below from being asked about at the next fill.
        if (!belongs(list) && entries.Cell(EntryCol::Status, row) != kScratched) {
            const Answer answer = ui_.Ask(
                "Swimmer : " + Trim(Unframed(list)) +
                    "\rhas been removed from figures in this age group.\rShe was in position : " +
                    entries.Cell(EntryCol::Order, row) +
                    "\r\rPress OK to delete this swimmer and re-order the start list without "
                    "her.\rThis is recommended if you have not distributed the start list.\r\r"
                    "Press NO to keep this placeholder in the list and change their status to "
                    "SCRATCH.",
                Buttons::OkCancel);
            if (answer == Answer::Ok) {
                // The row is only noted here. Deleting it now would shift the rows this loop has
                // still to visit.
                removed.push_back(row);
                continue;
            }
            // Any answer but OK keeps the row and its place in the order, with the swimmer and
            // club replaced.
            entries.SetCell(EntryCol::Status, row, std::string(kScratched));
            entries.SetCell(EntryCol::Swimmers, row, ";PLACEHOLDER,Placeholder;");
            entries.SetCell(EntryCol::Club, row, "None");
        }
        ListEntry(row);
        const int listed = LastRow(GridCompetingTeams);
        // ListEntry wrote the row as it is now, but the noted rows are deleted after the loop.
        // With row 3 removed, the entry in row 5 will be in row 4, so 5 - 1 is stored as its link.
        GridCompetingTeams.SetCell(Col::SourceRow, listed,
                                   std::to_string(row - static_cast<int>(removed.size())));
    }
    // Deletes from the bottom up, so that the row numbers still waiting stay right. Both grids
    // lose the same row, which keeps each team sheet beside its entry.
    for (size_t at = removed.size(); at-- > 0;) {
        DeleteGridRow(entries, removed[at]);
        DeleteGridRow(sheets, removed[at]);
    }
    const int figuresFlag = SwimmerCol::FirstEntryFlag;
    // The second pass enters swimmers who are flagged for figures and participating, whose level
    // is in the merged groups and who have no entry yet. Names of two characters or fewer are
    // passed over.
    for (int row = 1; row < swimmers.RowCount(); ++row) {
        const std::string& name = swimmers.Cell(SwimmerCol::Name, row);
        if (Trim(name).size() <= 2 || swimmers.Cell(figuresFlag, row) != "1" ||
            swimmers.Cell(SwimmerCol::Participating, row) != "1")
            continue;
        const std::string group = levelGroup(swimmers.Cell(SwimmerCol::Level, row));
        if (group.empty() || !inMerged(group)) continue;
        const std::string list = ";" + name + ";";
        bool entered = false;
        // The whole list is compared, so only an entry that holds this one swimmer counts as hers.
        for (int entry = 1; entry < entries.RowCount() && !entered; ++entry)
            entered = ofEvent(entry) && entries.Cell(EntryCol::Swimmers, entry) == list;
        if (entered) continue;
        // She goes after everyone listed so far. The number is provisional, as the callers
        // renumber once the list is sorted.
        const int order = LastRow(GridCompetingTeams) + 1;
        const int target = entries.RowCount();
        entries.SetRowCount(target + 1);
        entries.SetRow(target, {});
        entries.SetCell(EntryCol::Group, target, group);
        entries.SetCell(EntryCol::Event, target, event_.eventType);
        entries.SetCell(EntryCol::Round, target, event_.round);
        entries.SetCell(EntryCol::Order, target, std::to_string(order));
        entries.SetCell(EntryCol::Status, target, std::string(kOk));
        entries.SetCell(EntryCol::Club, target, swimmers.Cell(SwimmerCol::Club, row));
        // The instance must not be blank: ShowEntryStatus shows nothing and DeleteEntry does
        // nothing for an entry without one.
        entries.SetCell(EntryCol::Instance, target, "0");
        entries.SetCell(EntryCol::Swimmers, target, list);
        entries.SetCell(EntryCol::Coaches, target, std::string(kEmptyList));
        entries.SetCell(EntryCol::Reserves, target, std::string(kEmptyList));
        // Written out because IsOn would read blank flags as ticked.
        for (int col : {EntryCol::PreSwimmer, EntryCol::Exhibition, EntryCol::Late,
                        EntryCol::Visitor, EntryCol::Virtual})
            entries.SetCell(col, target, "0");
        // The sheet is appended at the same moment as the entry, so that the row numbers of the
        // two grids keep agreeing. Its leading columns repeat those of the entry.
        const int sheet = sheets.RowCount();
        sheets.SetRowCount(sheet + 1);
        sheets.SetRow(sheet, {});
        for (int col = 0; col <= EntryCol::Club; ++col)
            sheets.SetCell(col, sheet, entries.Cell(col, target));
        ListEntry(target);
    }
    GridCompetingTeams.SetTag(0);
}

// A number outside the table, or text that is not a number, gives an empty name.
std::string TeamBuilder::GroupName(std::string_view groupNumber) const {
    const int number = StrToIntDef(groupNumber, 0);
    return AgeGroupTableType::Contains(number) ? store().AgeGroupTable[number].alternateName
                                               : std::string();
}

std::string TeamBuilder::EventTitle() const {
    // A language other than French falls back to English, so the index into the name table is one
    // of these two.
    const int language = Language() == kFrench ? kFrench : kEnglish;
    const std::string eventName = EventTypeName(store(), language, event_.eventType);
    std::string title = GroupName(event_.group) + " " + eventName;
    const int round = StrToIntDef(event_.round, -1);
    // An unreadable round became -1 above, and the range test keeps it and other wrong numbers out
    // of the phase table.
    if (round >= 0 && round < kPhaseCount) {
        const std::string& roundName =
            store().PhaseTable[static_cast<size_t>(round)].names[static_cast<size_t>(language)];
        // A round named like its event is left out, so the title does not say the same word twice.
        if (roundName != eventName) title += " " + roundName;
    }
    return title;
}

std::string TeamBuilder::Caption() const {
    return ui_.Pick({"Team Builder", "Travail d`équipe"_w}) + " - " + EventTitle();
}

// ---- The entry list ----

int TeamBuilder::SelectedEntry() const {
    const int row = GridCompetingTeams.CurrentRow();
    return row >= 1 && row <= LastRow(GridCompetingTeams) ? row : 0;
}

void TeamBuilder::SelectEntry(int row) {
    if (row < 1 || row > LastRow(GridCompetingTeams)) return;
    GridCompetingTeams.SetCurrentRow(row);
    ShowEntryStatus(row);
}

// Turns a listed row into its row in the competition. The result 0 means an entry not stored yet,
// which callers must not write to, as row 0 is the heading. The link has to be valid in both grids
// because both are written at the same row. Otherwise ConvertError ends the command.
int TeamBuilder::EntryRow(int row) const {
    if (row < 1 || row > LastRow(GridCompetingTeams))
        throw ConvertError("No swimmer or team is selected");
    const std::string& cell = GridCompetingTeams.Cell(Col::SourceRow, row);
    const int target = StrToInt(cell);
    if (target < 0 || target >= store().GridTeamComposition.RowCount() ||
        target >= store().GridTeamSheets.RowCount())
        throw ConvertError("'" + cell + "' is not a row of the entries");
    return target;
}

// Writes a listed row back to the competition, appending it when it has no stored row yet. With
// rebuildLists set, the three name lists are made anew from GridTeam, which must then hold this
// entry's members. Without it, the lists already in the listed row are stored.
void TeamBuilder::StoreEntry(int row, bool rebuildLists) {
    MainFormStore& main = store();
    StringGrid& entries = main.GridTeamComposition;
    StringGrid& sheets = main.GridTeamSheets;
    int target = EntryRow(row);
    if (target == 0) {
        // Both grids grow together. The new row is taken from the entries and used for the sheets
        // as well, so they must have had the same number of rows.
        entries.SetRowCount(entries.RowCount() + 1);
        sheets.SetRowCount(sheets.RowCount() + 1);
        target = LastRow(entries);
        entries.SetRow(target, {});
        sheets.SetRow(LastRow(sheets), {});
    }
    entries.SetCell(EntryCol::Group, target, GridCompetingTeams.Cell(Col::Group, row));
    entries.SetCell(EntryCol::Event, target, event_.eventType);
    entries.SetCell(EntryCol::Round, target, event_.round);
    for (const StoredColumn& column : kStoredColumns)
        entries.SetCell(column.entryCol, target, GridCompetingTeams.Cell(column.listCol, row));
    // Puts the real row in place of "0", so that storing the entry again updates it and does not
    // append a second one.
    GridCompetingTeams.SetCell(Col::SourceRow, row, std::to_string(target));
    for (int col = 0; col <= EntryCol::Instance; ++col)
        sheets.SetCell(col, target, entries.Cell(col, target));
    if (!rebuildLists) return;
    // Takes the names in the order GridTeam has them, so its sort decides the stored order.
    // Members Ann and Bea give ";Ann;Bea;".
    auto collect = [&](std::string_view kind) {
        std::string list = ";";
        for (int member = 1; member < GridTeam.RowCount(); ++member)
            if (GridTeam.Cell(TeamGridCol::Kind, member) == kind)
                list += GridTeam.Cell(TeamGridCol::Name, member) + ";";
        return list;
    };
    const std::string coaches = collect(kCoachKind);
    const std::string reserves = collect(kReserveKind);
    const std::string swimmers = collect(kSwimmerKind);
    GridCompetingTeams.SetCell(Col::Coaches, row, coaches);
    entries.SetCell(EntryCol::Coaches, target, coaches);
    GridCompetingTeams.SetCell(Col::Reserves, row, reserves);
    entries.SetCell(EntryCol::Reserves, target, reserves);
    GridCompetingTeams.SetCell(Col::Swimmers, row, swimmers);
    entries.SetCell(EntryCol::Swimmers, target, swimmers);
}

// Goes by the status and not by the pre-swimmer box, as the numbering and the moves do.
int TeamBuilder::PreSwimmerCount() const {
    int count = 0;
    for (int row = 1; row <= LastRow(GridCompetingTeams); ++row)
        if (GridCompetingTeams.Cell(Col::Status, row) == kPreDrawnStatus) ++count;
    return count;
}

// Numbers the pre-swimmers up to -1 and the rest from 1, storing every row on the way. Two
// pre-swimmers and three others get -2, -1, 1, 2, 3. Scratched and disqualified entries are
// counted too and keep their places.
void TeamBuilder::RenumberStartOrder() {
    const int preSwimmers = PreSwimmerCount();
    int number = -preSwimmers;
    for (int row = 1; row <= LastRow(GridCompetingTeams); ++row) {
        if (GridCompetingTeams.Cell(Col::Status, row) != kPreDrawnStatus) continue;
        GridCompetingTeams.SetCell(Col::Number, row, std::to_string(number++));
        StoreEntry(row, false);
    }
    // Late entries share the number of the entry before them.
    int counter = 0;
    // Starts right below the pre-swimmers, so they must already be in the first rows. If the
    // second of three entries here is late, the numbers are 1, 1, 2, and the late one is drawn as
    // "1A".
    for (int row = preSwimmers + 1; row <= LastRow(GridCompetingTeams); ++row) {
        if (GridCompetingTeams.Cell(Col::Late, row) != "1") ++counter;
        GridCompetingTeams.SetCell(Col::Number, row, std::to_string(counter));
        StoreEntry(row, false);
    }
    SortCompetingTeams(GridCompetingTeams);
}

// One more than the highest instance the club has in this list, or 1 for a club not in it. Gaps
// are not filled: instances 1 and 3 give 4.
int TeamBuilder::NextInstanceNumber(std::string_view club) const {
    int highest = 0;
    for (int row = 1; row <= LastRow(GridCompetingTeams); ++row)
        if (GridCompetingTeams.Cell(Col::Club, row) == club)
            highest = std::max(highest, StrToInt(GridCompetingTeams.Cell(Col::Instance, row)));
    return highest + 1;
}

void TeamBuilder::ShowEntryStatus(int row) {
    // Filling the boxes may set off their click handlers, and these do nothing while this flag is
    // set. Without it, showing an entry could change it.
    busy_ = true;
    status_ = {};
    if (row < 1 || row > LastRow(GridCompetingTeams) ||
        GridCompetingTeams.Cell(Col::Instance, row).empty())
        return;  // the boxes stay busy until an entry is shown again
    StringGrid& list = GridCompetingTeams;
    status_.shown = true;
    // The group name is part of the label because merged age groups can put several groups in one
    // list.
    status_.instanceLabel = ui_.Pick({"Team Instance (", "Exemple d`équipe ("_w}) +
                            GroupName(list.Cell(Col::Group, row)) + ")";
    status_.teamName = list.Cell(Col::ReportingName, row);
    status_.coachCard = list.Cell(Col::CoachCardFile, row);
    status_.preSwimmer = IsOn(list.Cell(Col::PreSwimmer, row));
    status_.exhibition = IsOn(list.Cell(Col::Exhibition, row));
    status_.late = IsOn(list.Cell(Col::Late, row));
    status_.visitor = IsOn(list.Cell(Col::Visitor, row));
    status_.virtualEntry = IsOn(list.Cell(Col::Virtual, row));
    status_.instance = StrToInt(list.Cell(Col::Instance, row));
    // The next number less one is the club's highest instance. With just one instance there is
    // nothing to exchange, so the control is hidden.
    status_.instanceMax = NextInstanceNumber(list.Cell(Col::Club, row)) - 1;
    status_.instanceVisible = status_.instanceMax > 1;
    // A pre-swimmer can be neither scratched nor disqualified. The status is put right before the
    // boxes below read it, so they come out unticked. The change is made in the list, and reaches
    // the competition when the row is next stored.
    if (status_.preSwimmer) {
        status_.scratchEnabled = status_.disqualifiedEnabled = false;
        const std::string& state = list.Cell(Col::Status, row);
        if (state == kScratched || state == kDisqualified) list.SetCell(Col::Status, row, "OK");
    }
    status_.scratch = list.Cell(Col::Status, row) == kScratched;
    status_.disqualified = list.Cell(Col::Status, row) == kDisqualified;
    if (status_.scratch) {
        status_.preSwimmer = false;
        status_.preSwimmerEnabled = false;
        if (list.Cell(Col::PreSwimmer, row) != "0") list.SetCell(Col::PreSwimmer, row, "0");
    }
    // The coach card is only shown: a row reference that is wrong leaves it empty.
    const int source = StrToIntDef(list.Cell(Col::SourceRow, row), 0);
    const StringGrid& sheets = store().GridTeamSheets;
    for (int element = 1; element <= TeamSheetCol::kElements; ++element)
        for (int field = 0; field < TeamSheetCol::kFieldsPerElement; ++field)
            GridElements.SetCell(
                field, element,
                source > 0 && source < sheets.RowCount()
                    ? sheets.Cell(TeamSheetCol::ElementField(element, field), source)
                    : std::string());
    ShowEntryMembers(row);
    busy_ = false;
    status_.rankText = list.Cell(Col::Number, row);
}

// Handles the five flag boxes. Pre-swimmer and late change the order, so they sort, renumber and
// store the whole list; the other three write just their own cell.
void TeamBuilder::BoxClick(int column, bool checked) {
    const int row = SelectedEntry();
    if (busy_ || alphabetical_ || row == 0) return;
    StringGrid& list = GridCompetingTeams;
    list.SetCell(column, row, checked ? "1" : "0");
    // Copied before the sort, because the link stays with the entry while its row may change. It
    // is used at the end to find the entry again.
    const std::string entry = list.Cell(Col::SourceRow, row);
    if (column == Col::PreSwimmer) {
        if (list.Cell(Col::Status, row) != kScratched) {
            // Pre-swimmers have negative numbers and ordinary entries are counted from 1, so 0
            // lies between the two groups. That suits an entry changing sides in either direction.
            list.SetCell(Col::Number, row, "0");
            list.SetCell(Col::Status, row, std::string(checked ? kPreDrawnStatus : kOk));
        }
        SortCompetingTeams(list);
        RenumberStartOrder();
    } else if (column == Col::Late) {
        // Counts the entries that are not pre-swimmers, this one included. A random place is
        // offered only to an entry at the bottom of a list with at least three of them.
        const int others = LastRow(list) - PreSwimmerCount();
        if (checked && row == LastRow(list) && others > 2 &&
            ui_.Ask({"Would you like to assign a random start position for this swimmer/team?\r"
                     "Press No to leave them at the bottom.",
                     "Voulez-vous assigner une position aléatoire cet nageuse/équipe?\rAppuyez "
                     "sur Non pour les laisser au fond."_w},
                    Buttons::YesNo) == Answer::Yes) {
            // With five entries the draw gives 0 to 4. If n is 2, numbers 3 and 4 become 4 and 5
            // and the late entry takes 3. The renumbering then lets it share the number before it,
            // so it ends as "2A", as announced. A draw of 0 puts it first, as "0A".
            const int n = random_(others);
            ui_.Message(MessageKind::Information,
                        {"New position : " + std::to_string(n) + "A",
                         "Nouveau position : " + std::to_string(n) + "A"});
            for (int other = 1; other <= LastRow(list); ++other) {
                // Pre-swimmers stay out of this, since they are numbered separately.
                if (other == row || list.Cell(Col::Status, other) == kPreDrawnStatus) continue;
                const int number = StrToInt(list.Cell(Col::Number, other));
                if (number >= n + 1) list.SetCell(Col::Number, other, std::to_string(number + 1));
            }
            list.SetCell(Col::Number, row, std::to_string(n + 1));
        }
        SortCompetingTeams(list);
        RenumberStartOrder();
    } else {
        // These flags have no effect on the order, so the single stored cell is enough.
        const int entryCol = column == Col::Exhibition ? EntryCol::Exhibition
                             : column == Col::Visitor  ? EntryCol::Visitor
                                                       : EntryCol::Virtual;
        store().GridTeamComposition.SetCell(entryCol, EntryRow(row), checked ? "1" : "0");
    }
    // The changed entry stays selected wherever the renumbering put it.
    for (int other = 1; other <= LastRow(list); ++other)
        if (list.Cell(Col::SourceRow, other) == entry) list.SetCurrentRow(other);
    ShowEntryStatus(SelectedEntry());
}

// The entry keeps its place and number, so the start order of the others does not move. Scratched
// and disqualified share one status cell: ticking one replaces the other, and unticking either
// gives "OK".
void TeamBuilder::ScratchClick(bool checked) {
    const int row = SelectedEntry();
    if (row == 0) return;
    status_.preSwimmerEnabled = !checked;
    if (busy_ || alphabetical_) return;
    GridCompetingTeams.SetCell(Col::Status, row, std::string(checked ? kScratched : kOk));
    StoreEntry(row, false);
    ShowEntryStatus(row);
}

void TeamBuilder::DSQClick(bool checked) {
    const int row = SelectedEntry();
    if (row == 0) return;
    status_.preSwimmerEnabled = !checked;
    if (busy_ || alphabetical_) return;
    GridCompetingTeams.SetCell(Col::Status, row, std::string(checked ? kDisqualified : kOk));
    StoreEntry(row, false);
    ShowEntryStatus(row);
}

// Exchanges instance numbers within a club, so that no two of its entries end up with the same
// one. With entries 1, 2 and 3, changing the first to 3 gives its 1 to the entry that had 3.
void TeamBuilder::Team_InstancesChange(int value) {
    const int row = SelectedEntry();
    if (busy_ || alphabetical_ || row == 0) return;
    StringGrid& list = GridCompetingTeams;
    try {
        // Club and previous number are copied, as the cells are overwritten while the loop still
        // compares with them.
        const std::string club = list.Cell(Col::Club, row);
        const std::string previous = list.Cell(Col::Instance, row);
        const std::string wanted = std::to_string(value);
        for (int other = 1; other <= LastRow(list); ++other) {
            if (list.Cell(Col::Club, other) != club || list.Cell(Col::Instance, other) != wanted)
                continue;
            list.SetCell(Col::Instance, other, previous);
            StoreEntry(other, false);
        }
        list.SetCell(Col::Instance, row, wanted);
        StoreEntry(row, false);
        status_.instance = value;  // what is shown is what was just stored
    } catch (const ConvertError&) {
        // A wrong row reference leaves the instances as far as they got.
    }
}

// Swaps everything except column 0, which holds the start number, so the numbers stay with the
// rows while the entries change places. The stored-row link travels with its entry, and
// RenumberStartOrder then saves each one under its new number.
void TeamBuilder::ExchangeEntries(int a, int b) {
    for (int col = 1; col < Col::Count; ++col) {
        std::string kept = GridCompetingTeams.Cell(col, a);
        GridCompetingTeams.SetCell(col, a, GridCompetingTeams.Cell(col, b));
        GridCompetingTeams.SetCell(col, b, std::move(kept));
    }
}

// The swap itself touches only the list, so the renumbering here is also what saves it. Selection
// goes by the target row, and the swap has already put the moved entry there.
void TeamBuilder::AfterMove(int target) {
    RenumberStartOrder();
    GridCompetingTeams.SetCurrentRow(target);
    ShowEntryStatus(target);
}

void TeamBuilder::MoveUp() {
    const int row = SelectedEntry();
    if (alphabetical_ || row <= 1) return;
    const std::string& status = GridCompetingTeams.Cell(Col::Status, row);
    // A pre-swimmer may always move up, since the rows above it are pre-swimmers too. An ordinary
    // entry may not climb into that block. Scratched and disqualified entries cannot be moved up
    // themselves.
    const bool moves =
        status == kPreDrawnStatus || (status == kOk && GridCompetingTeams.Cell(Col::Status, row - 1) != kPreDrawnStatus);
    if (!moves) return;
    ExchangeEntries(row, row - 1);
    AfterMove(row - 1);
}

void TeamBuilder::MoveDown() {
    const int row = SelectedEntry();
    if (alphabetical_ || row == 0 || row >= LastRow(GridCompetingTeams)) return;
    // Both rows must have the same status, which keeps the last pre-swimmer from sinking below the
    // ordinary entries.
    if (GridCompetingTeams.Cell(Col::Status, row) != GridCompetingTeams.Cell(Col::Status, row + 1))
        return;
    ExchangeEntries(row, row + 1);
    AfterMove(row + 1);
}

// The entry changes places with the one at the target; those between them stay put. Positions
// count rows after the pre-swimmers, so with two of them position 3 is row 5. A late entry takes
// up a position of its own even though it shares a start number.
void TeamBuilder::MoveEntryToPosition(int position) {
    if (alphabetical_) return;
    const int row = SelectedEntry();
    if (row == 0) {
        ui_.Message(MessageKind::Information, {"Select a swimmer/team first",
                                               "Sélectionnez une nageuse/équipe en premier"_w});
        return;
    }
    if (GridCompetingTeams.Cell(Col::Status, row) == kPreDrawnStatus) return;
    const int target = position + PreSwimmerCount();
    if (target == row) {
        ui_.Message(MessageKind::Information, {"Already there!", "Déjà au bon endroit!"_w});
        return;
    }
    // A position below 1 would reach the heading row or a pre-swimmer.
    if (position < 1 || target > LastRow(GridCompetingTeams)) {
        ui_.Message(MessageKind::Information, {"Invalid position!", "Position non valide!"});
        return;
    }
    ExchangeEntries(row, target);
    AfterMove(target);
}

// Text with anything but digits is ignored without a message, so a sign or a half-typed value
// moves nothing and the conversion gets digits only.
void TeamBuilder::SwimmerRankEntered(std::string_view text) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty() ||
        !std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return;
    MoveEntryToPosition(StrToInt(trimmed));
}

// Gives 1 up to the number of entries that are not pre-swimmers, which are the positions
// MoveEntryToPosition accepts.
std::vector<int> TeamBuilder::MovePositions() const {
    std::vector<int> positions;
    for (int row = 1; row <= LastRow(GridCompetingTeams); ++row)
        if (GridCompetingTeams.Cell(Col::Status, row) != kPreDrawnStatus)
            positions.push_back(static_cast<int>(positions.size()) + 1);
    return positions;
}

void TeamBuilder::ToggleAlphabetical() {
    if (alphabetical_) {
        alphabetical_ = false;
        return;
    }
    // The sorting is done on a copy, so the draw order is never disturbed and going back takes
    // only the flag. While it is set, commands such as MoveUp and DeleteEntry do nothing.
    NewGrid = GridCompetingTeams;
    SortGridRows(NewGrid, Col::Swimmers, 0);
    // The club sort runs last and so has the final say. Swimmers stay in order within a club as
    // long as equal rows keep their order.
    SortGridRows(NewGrid, Col::Club, 0);
    alphabetical_ = true;
    ui_.Message(MessageKind::Information,
                {"Press this button again to revert back to the draw order\rAll page "
                 "functionality has been disabled",
                 "Appuyez ce bouton de nouveau afin de revenir à l`ordre du tirage au sort\rLes "
                 "fonctionnalités de toutes les pages hors d`état"_w});
}

// ---- Composition ----

void TeamBuilder::ShowEntryMembers(int row) {
    ClearToHeading(GridTeam);
    const StringGrid& list = GridCompetingTeams;
    if (row < 1 || row > LastRow(list)) {
        ClearToHeading(GridTeamSwimmers);
        ClearToHeading(GridTeamCoaches);
        UpdateMemberCounts();
        return;
    }
    // StoreEntry changes the list of swimmers but not their count, so the count is renewed here.
    // The size warning in EntryCellLook depends on it.
    GridCompetingTeams.SetCell(Col::SwimmerCount, row,
                               std::to_string(CountListItems(list.Cell(Col::Swimmers, row))));
    const std::pair<int, std::pair<std::string_view, std::string_view>> kinds[] = {
        {Col::Swimmers, {kSwimmerKey, kSwimmerKind}},
        {Col::Reserves, {kReserveKey, kReserveKind}},
        {Col::Coaches, {kCoachKey, kCoachKind}}};
    for (const auto& [col, kind] : kinds)
        for (const std::string& name : ListItems(list.Cell(col, row))) {
            const int member = GridTeam.RowCount();
            GridTeam.SetRowCount(member + 1);
            GridTeam.SetRow(member, {std::string(kind.first), std::string(kind.second), name});
        }
    SortTeamGridByClubAndName(GridTeam);
    const std::string club = list.Cell(Col::Club, row);
    // The candidate fills leave out names found in GridTeam, so they must wait until it is
    // complete.
    FillCandidateSwimmers(club);
    FillCandidateCoaches(club);
    UpdateMemberCounts();
}

// Reserves count as swimmers here, so nobody can be both in one entry. Coaches are checked
// separately, and a name may stand on both sides.
bool TeamBuilder::SameNameAmongSwimmers(std::string_view name) const {
    for (int member = 1; member < GridTeam.RowCount(); ++member)
        if (GridTeam.Cell(TeamGridCol::Kind, member) != kCoachKind &&
            GridTeam.Cell(TeamGridCol::Name, member) == name)
            return true;
    return false;
}

bool TeamBuilder::SameNameAmongCoaches(std::string_view name) const {
    for (int member = 1; member < GridTeam.RowCount(); ++member)
        if (GridTeam.Cell(TeamGridCol::Kind, member) == kCoachKind &&
            GridTeam.Cell(TeamGridCol::Name, member) == name)
            return true;
    return false;
}

void TeamBuilder::FillCandidateSwimmers(std::string_view club) {
    // Read before the grid is emptied. It is a position and not a name, so after a candidate has
    // joined, the next one comes under the selection and can be added at once.
    const int remembered = GridTeamSwimmers.CurrentRow();
    ClearToHeading(GridTeamSwimmers);
    const StringGrid& swimmers = competition_.members.GridAllSwimmers;
    // The entry flags lie side by side in event type order, so type 2 is read two columns after
    // the first flag.
    const int eventCol = SwimmerCol::FirstEntryFlag + StrToInt(event_.eventType);
    const std::string groupName = GroupName(event_.group);
    for (int row = 1; row < swimmers.RowCount(); ++row) {
        const std::string& name = swimmers.Cell(SwimmerCol::Name, row);
        if (Trim(name).size() <= 2 || swimmers.Cell(SwimmerCol::Club, row) != club ||
            swimmers.Cell(eventCol, row) != "1" ||
            swimmers.Cell(SwimmerCol::Participating, row) != "1")
            continue;
        // Normally only swimmers whose level is the event's own age group are offered. The
        // all-participants option drops this test and keeps the others.
        if (!allPartSwimmers_ &&
            !SameUpperCase1252(swimmers.Cell(SwimmerCol::Level, row), groupName))
            continue;
        if (SameNameAmongSwimmers(name)) continue;
        const int candidate = GridTeamSwimmers.RowCount();
        GridTeamSwimmers.SetRowCount(candidate + 1);
        GridTeamSwimmers.SetRow(candidate, swimmers.Row(row));
    }
    SortGridRows(GridTeamSwimmers, SwimmerCol::Name, 0);
    // With the fifth row remembered and four candidates left, the fourth is selected. An empty
    // grid still gives 1, which keeps the bounds of the clamp in order but is no candidate, so the
    // add commands check the row again.
    GridTeamSwimmers.SetCurrentRow(
        std::clamp(remembered, 1, std::max(1, LastRow(GridTeamSwimmers))));
}

// Coaches are offered by club and participation alone. Neither level nor event is looked at, and
// the selection starts at the top each time.
void TeamBuilder::FillCandidateCoaches(std::string_view club) {
    ClearToHeading(GridTeamCoaches);
    const StringGrid& coaches = competition_.members.GridAllCoaches;
    for (int row = 1; row < coaches.RowCount(); ++row) {
        const std::string& name = coaches.Cell(CoachCol::Name, row);
        if (Trim(name).size() <= 2 || coaches.Cell(CoachCol::Club, row) != club ||
            coaches.Cell(CoachCol::Participating, row) != "1" || SameNameAmongCoaches(name))
            continue;
        const int candidate = GridTeamCoaches.RowCount();
        GridTeamCoaches.SetRowCount(candidate + 1);
        GridTeamCoaches.SetRow(candidate, coaches.Row(row));
    }
    SortGridRows(GridTeamCoaches, CoachCol::Name, 0);
    GridTeamCoaches.SetCurrentRow(1);
}

// Each comparison adds 1 or 0. Coaches are in the same grid but are not counted.
void TeamBuilder::UpdateMemberCounts() {
    int swimmers = 0, reserves = 0;
    for (int member = 1; member < GridTeam.RowCount(); ++member) {
        const std::string& kind = GridTeam.Cell(TeamGridCol::Kind, member);
        swimmers += kind == kSwimmerKind;
        reserves += kind == kReserveKind;
    }
    swimmerCount_ = std::to_string(swimmers) + ui_.Pick({" Swimmers", " Nageuses"});
    reserveCount_ = std::to_string(reserves) + ui_.Pick({" Reserves", " Réserves"_w});
}

// Adds the member to GridTeam, stores the lists made from it, then shows the entry afresh, which
// sorts the member in and takes the name off the candidates.
void TeamBuilder::AddMember(std::string_view sortKey, std::string_view kind,
                            std::string_view name) {
    const int row = SelectedEntry();
    EntryRow(row);  // no entry, or one whose row reference is wrong, ends the command here
    const int member = GridTeam.RowCount();
    GridTeam.SetRowCount(member + 1);
    GridTeam.SetRow(member, {std::string(sortKey), std::string(kind), std::string(name)});
    StoreEntry(row, true);
    ShowEntryMembers(row);
}

void TeamBuilder::AddSelectedSwimmer() {
    const int candidate = GridTeamSwimmers.CurrentRow();
    if (candidate < 1 || candidate > LastRow(GridTeamSwimmers)) return;
    // The name is a view into the candidate grid. AddMember copies it into GridTeam before that
    // grid is refilled.
    AddMember(kSwimmerKey, kSwimmerKind, GridTeamSwimmers.Cell(SwimmerCol::Name, candidate));
}

void TeamBuilder::AddSwimmer() {
    const int candidate = GridTeamSwimmers.CurrentRow();
    if (alphabetical_ || candidate < 1 || candidate > LastRow(GridTeamSwimmers)) return;
    if (SameNameAmongSwimmers(GridTeamSwimmers.Cell(SwimmerCol::Name, candidate))) {
        ui_.Message(MessageKind::Information, {"Already exists", "Existe déjà"_w});
        return;
    }
    AddSelectedSwimmer();
}

void TeamBuilder::AddAll() {
    if (alphabetical_) return;
    // Each addition refills the candidates without the one just added, so the loop works through a
    // shrinking grid until it is empty.
    while (LastRow(GridTeamSwimmers) >= 1) {
        const int before = LastRow(GridTeamSwimmers);
        if (GridTeamSwimmers.CurrentRow() < 1 || GridTeamSwimmers.CurrentRow() > before)
            GridTeamSwimmers.SetCurrentRow(1);
        AddSelectedSwimmer();
        if (LastRow(GridTeamSwimmers) >= before) break;  // a candidate that cannot join
    }
}

void TeamBuilder::AddCoach() {
    const int candidate = GridTeamCoaches.CurrentRow();
    if (alphabetical_ || candidate < 1 || candidate > LastRow(GridTeamCoaches)) return;
    // The name is copied, since adding the coach refills the grid it comes from.
    const std::string name = GridTeamCoaches.Cell(CoachCol::Name, candidate);
    if (SameNameAmongCoaches(name)) {
        ui_.Message(MessageKind::Information, {"Already exists", "Existe déjà"_w});
        return;
    }
    AddMember(kCoachKey, kCoachKind, name);
}

void TeamBuilder::RemoveMember() {
    const int member = GridTeam.CurrentRow();
    if (alphabetical_ || member < 1 || member > LastRow(GridTeam)) return;
    const int row = SelectedEntry();
    // Checked before the member is taken out, so a wrong row link ends the command with GridTeam
    // still as it was.
    EntryRow(row);
    DeleteGridRowByKey(GridTeam, TeamGridCol::Name, GridTeam.Cell(TeamGridCol::Name, member));
    StoreEntry(row, true);
    ShowEntryMembers(row);
}

void TeamBuilder::SelectMember(int row) {
    if (row < 1 || row > LastRow(GridTeam)) return;
    GridTeam.SetCurrentRow(row);
}

bool TeamBuilder::SelectedMemberIsReserve() const {
    return GridTeam.Cell(TeamGridCol::Kind, GridTeam.CurrentRow()) == kReserveKind;
}

// Switches the selected member between swimmer and reserve. StoreEntry sorts the members into
// their lists by kind, so rebuilding is enough to move the name from one list to the other.
void TeamBuilder::AlternateBoxClick(bool checked) {
    if (busy_ || alphabetical_) return;
    const int row = SelectedEntry();
    EntryRow(row);
    if (LastRow(GridTeam) < 1) return;
    int member = GridTeam.CurrentRow();
    if (member < 1 || member > LastRow(GridTeam)) member = 1;
    // This column holds the sort key in GridTeam and no club.
    GridTeam.SetCell(TeamGridCol::Club, member, std::string(checked ? kReserveKey : kSwimmerKey));
    GridTeam.SetCell(TeamGridCol::Kind, member, std::string(checked ? kReserveKind : kSwimmerKind));
    StoreEntry(row, true);
    ShowEntryMembers(row);
}

void TeamBuilder::SetAllPartSwimmers(bool checked) {
    allPartSwimmers_ = checked;
    const int row = SelectedEntry();
    if (row == 0) return;
    // Kept by name and copied, because switching the option changes which rows are there. If the
    // swimmer is no longer offered, the first row stays selected.
    const std::string remembered =
        GridTeamSwimmers.Cell(SwimmerCol::Name, GridTeamSwimmers.CurrentRow());
    FillCandidateSwimmers(GridCompetingTeams.Cell(Col::Club, row));
    GridTeamSwimmers.SetCurrentRow(1);
    SelectRowByKey(GridTeamSwimmers, SwimmerCol::Name, remembered);
}

// Selects the first name that begins with the text, with case taken into account. Without a match
// the selection stays where it was. The name is read from the swimmer grid's column whichever grid
// is passed.
void TeamBuilder::Search(StringGrid& candidates, std::string_view text) {
    const std::string wanted = Trim(text);
    if (wanted.empty()) return;
    for (int row = 1; row < candidates.RowCount(); ++row)
        if (candidates.Cell(SwimmerCol::Name, row).starts_with(wanted)) {
            candidates.SetCurrentRow(row);
            return;
        }
}

void TeamBuilder::SetTeamName(std::string_view name) {
    const int row = SelectedEntry();
    if (alphabetical_ || row == 0) return;
    // Resolved before anything is changed, so a wrong link leaves the list and the shown name as
    // they were.
    const int target = EntryRow(row);
    GridCompetingTeams.SetCell(Col::ReportingName, row, std::string(name));
    status_.teamName = name;  // what is shown is what was just stored
    if (target > 0)
        store().GridTeamComposition.SetCell(EntryCol::ReportingName, target, std::string(name));
}

// ---- Adding and deleting entries ----

std::optional<StringGrid> TeamBuilder::ClubsForNewEntry() {
    if (alphabetical_) return std::nullopt;
    if (event_.figures) {
        ui_.Message(MessageKind::Information,
                    {"Add a swimmer to Figures from the Competitors or Who`s Here",
                     "Ajouter une nageuse aux figures à partir de la liste des compétitrices ou "
                     "des présences"_w});
        return std::nullopt;
    }
    const StringGrid& clubs = competition_.members.GridPartClubs;
    StringGrid list(2, 1);
    for (int row = 1; row < clubs.RowCount(); ++row) {
        const std::string& name = clubs.Cell(ClubCol::Name, row);
        if (Trim(name).empty()) continue;
        const int at = list.RowCount();
        list.SetRowCount(at + 1);
        list.SetRow(at, {name, name});
    }
    SortGridRows(list, store().Settings.CountryMode == 0 ? 1 : 0, 0);
    return list;
}

void TeamBuilder::AddEntry(std::string_view club) {
    if (alphabetical_ || event_.figures) return;
    StringGrid& list = GridCompetingTeams;
    const int row = list.RowCount();
    const std::string instance = std::to_string(NextInstanceNumber(club));
    list.SetRowCount(row + 1);
    // The values follow the list's column order. The stored-row link starts as "0", which makes
    // StoreEntry append the entry and fill in its real row.
    list.SetRow(row, {std::to_string(row), std::string(kOk), std::string(club), instance,
                      std::string(kEmptyList), std::string(kEmptyList), std::string(kEmptyList),
                      "0", "0", "0", "0", "0", "0", "", event_.group, "0", ""});
    list.SetCurrentRow(row);
    // The lists must not be rebuilt here: GridTeam still holds the members of the entry shown
    // before, and they would be stored with the new one.
    StoreEntry(row, false);
    ShowEntryStatus(row);
}

// Removes the selected entry from the competition, and for figures also withdraws the swimmer's
// flag. If the flag stayed set, the refill below would enter her again at once.
void TeamBuilder::DeleteEntry() {
    const int row = SelectedEntry();
    if (alphabetical_ || row == 0 || GridCompetingTeams.Cell(Col::Instance, row).empty()) return;
    const int target = EntryRow(row);
    if (event_.figures) {
        // Only this swimmer's figures entry is withdrawn: a namesake of another club or age group
        // keeps hers.
        const std::string name = Unframed(GridCompetingTeams.Cell(Col::Swimmers, row));
        const std::string& club = GridCompetingTeams.Cell(Col::Club, row);
        const std::string level = GroupName(GridCompetingTeams.Cell(Col::Group, row));
        const int figuresFlag = SwimmerCol::FirstEntryFlag;
        // Clears the flag of the first swimmer who fits on name, club, level and flag, once in
        // each grid. The member lists are compared without regard to case from row 1, the
        // competitors grid exactly and from row 2.
        auto withdraw = [&](StringGrid& grid, bool exactLevel, int firstRow) {
            for (int swimmer = firstRow; swimmer < grid.RowCount(); ++swimmer) {
                const std::string& own = grid.Cell(SwimmerCol::Level, swimmer);
                if (grid.Cell(SwimmerCol::Name, swimmer) == name &&
                    grid.Cell(SwimmerCol::Club, swimmer) == club &&
                    (exactLevel ? own == level : SameUpperCase1252(own, level)) &&
                    grid.Cell(figuresFlag, swimmer) == "1") {
                    grid.SetCell(figuresFlag, swimmer, "0");
                    return;
                }
            }
        };
        withdraw(competition_.members.GridAllSwimmers, false, 1);
        withdraw(competition_.members.GridPartSwimmers, false, 1);
        withdraw(store().GridCompetitors, true, 2);
    }
    // Row 0 is the heading and must stay. The entry and its team sheet go together, so the rows
    // below remain matched.
    if (target > 0) {
        DeleteGridRow(store().GridTeamComposition, target);
        DeleteGridRow(store().GridTeamSheets, target);
    }
    // Every stored row below the deleted one has moved up, so the links in the list are out of
    // date. Filling it again renews them, and the renumbering closes the gap in the start order.
    FillTeamBuilder();
    SortCompetingTeams(GridCompetingTeams);
    RenumberStartOrder();
    const int last = LastRow(GridCompetingTeams);
    // The same row now holds the entry that followed. If the last one was deleted, the new last
    // one is selected.
    GridCompetingTeams.SetCurrentRow(std::min(row, std::max(last, 1)));
    if (last >= 1)
        ShowEntryStatus(SelectedEntry());
    else {
        // ShowEntryStatus returns early for row 0, before it gets to the members, so they have to
        // be emptied separately.
        ShowEntryStatus(0);
        ShowEntryMembers(0);
    }
}

// ---- Drawing ----

bool TeamBuilder::EventColumnInUse(int eventType) const {
    return eventType >= 0 && eventType < kEventTypeCount &&
           store().EventTable[static_cast<size_t>(eventType)].inUse;
}

namespace {

TeamCellLook HeadingLook(const StringGrid& grid, int col) {
    return {grid.Cell(col, 0), kColours.heading, kColours.headingText};
}

}  // namespace

TeamCellLook TeamBuilder::EntryCellLook(const StringGrid& list, int col, int row) const {
    if (row == 0) {
        TeamCellLook look = HeadingLook(list, col);
        look.bold = col == Col::Club;
        return look;
    }
    // The list is told apart by its address: the alphabetical copy has a white ground, the draw
    // list the usual cell colour.
    TeamCellLook look{{}, &list == &NewGrid ? kWhite : kColours.cell};
    const std::string& status = list.Cell(Col::Status, row);
    if (status == kPreDrawnStatus) {
        look.background = kGreen;
        look.textColour = kWhite;
    }
    look.struck = status == kScratched;
    if (status == kDisqualified) look.textColour = kDisqualifiedRed;
    const std::string& swimmers = list.Cell(Col::Swimmers, row);
    switch (col) {
        case Col::Number:
            // Pre-swimmers are drawn by their row, as P1 and P2, and not by their stored numbers
            // -2 and -1. A late entry gets an "A" after the number it shares.
            look.text = status == kPreDrawnStatus ? "P" + std::to_string(row)
                                       : list.Cell(Col::Number, row) +
                                             (list.Cell(Col::Late, row) == "1" ? "A" : "");
            break;
        case Col::Status:
            // Both sides are text, so "2" is compared with "2". An entry with too many swimmers is
            // warned about just like one with too few.
            look.mark = event_.ExpectedTeamSize != "0" &&
                                event_.ExpectedTeamSize != list.Cell(Col::SwimmerCount, row)
                            ? CellMark::Warning
                            : CellMark::Check;
            look.text = status;
            break;
        case Col::Club: {
            const std::string& club = list.Cell(Col::Club, row);
            // For small entries the swimmers are shown with the club, which is cut to ten
            // characters: "Riverside Aquatics" with Ann gives "Riverside - Ann". Larger teams show
            // the full club name alone.
            const bool named =
                IsIndividualEvent(event_.eventType) ||
                ((event_.eventType == "2" || event_.eventType == "12") && swimmers != kEmptyList);
            look.text = named ? Trim(club.substr(0, 10)) + " - " + Unframed(swimmers) : club;
            break;
        }
        case Col::Swimmers:
            look.text = Unframed(swimmers);
            break;
        case Col::CoachCardFile:
            look.mark =
                list.Cell(Col::CoachCardFile, row).empty() ? CellMark::Warning : CellMark::Check;
            break;
        default:
            look.text = list.Cell(col, row);
    }
    return look;
}

TeamCellLook TeamBuilder::MemberCellLook(int col, int row) const {
    if (row == 0) return HeadingLook(GridTeam, col);
    const std::string& kind = GridTeam.Cell(TeamGridCol::Kind, row);
    // Reserves have no colour of their own and fall through to the ordinary cell colour.
    const Colour background = kind == kSwimmerKind ? kPink
                              : kind == kCoachKind ? kLightCyan
                                                   : kColours.cell;
    return {GridTeam.Cell(col, row), background};
}

TeamCellLook TeamBuilder::SwimmerCellLook(int col, int row) const {
    const StringGrid& grid = GridTeamSwimmers;
    const int first = SwimmerCol::FirstEntryFlag;
    const bool eventCol = col >= first && col < first + kEventTypeCount;
    // Tested before the heading row, so a column for an event type not in use is hidden from top
    // to bottom.
    if (eventCol && !EventColumnInUse(col - first)) {
        TeamCellLook look{{}, kSilver};
        look.hidden = true;
        return look;
    }
    if (row == 0) return HeadingLook(grid, col);
    TeamCellLook look{{}, kPink};
    const std::string& cell = grid.Cell(col, row);
    if (col == SwimmerCol::Participating) {
        look.mark = cell == "1" ? CellMark::Check : CellMark::None;
    } else if (col == SwimmerCol::Name) {
        look.text = WithoutCommas(cell);
    } else if (col == SwimmerCol::Level) {
        look.text = AbbreviateGroupName(cell);
    } else if (col == SwimmerCol::Gender) {
        look.text = GenderLetter(cell);
        look.background = GenderRowColour(cell, kColours);
    } else if (eventCol) {
        look.background = kColours.cell;
        // A tick marks entry in the event being edited, the other mark entry in a different event.
        // A swimmer not entered leaves the cell empty.
        if (cell == "1")
            look.mark = col - first == StrToIntDef(event_.eventType, -1) ? CellMark::Check
                                                                         : CellMark::Other;
    } else {
        look.text = cell;
    }
    return look;
}

TeamCellLook TeamBuilder::CoachCellLook(int col, int row) const {
    const StringGrid& grid = GridTeamCoaches;
    if (row == 0) return HeadingLook(grid, col);
    TeamCellLook look{{}, kLightCyan};
    const std::string& cell = grid.Cell(col, row);
    if (col == CoachCol::Participating)
        look.mark = cell == "1" ? CellMark::Check : CellMark::None;
    else if (col == CoachCol::Name)
        look.text = WithoutCommas(cell);
    else
        look.text = cell;
    return look;
}

int TeamBuilder::EntryPanelWidth() const {
    // Figures is tested first, so it decides the width even when use2022 is set as well.
    return event_.figures ? 491 : event_.use2022 ? 311 : 291;
}

// Columns not named here keep width 0. The club column is still 0 when the others are subtracted,
// so it gets exactly what is left, but at least 40: a width of 311 with use2022 and no figures
// leaves 311 - 24 - 48 - 20 = 219.
std::vector<int> TeamBuilder::EntryColWidths(int listWidth) const {
    std::vector<int> widths(Col::Count, 0);
    widths[Col::Number] = 24;
    widths[Col::Status] = 48;
    if (event_.figures) widths[Col::Swimmers] = 200;
    if (event_.use2022) widths[Col::CoachCardFile] = 20;
    int rest = listWidth;
    for (int width : widths) rest -= width;
    widths[Col::Club] = std::max(rest, 40);
    return widths;
}

std::vector<int> TeamBuilder::SwimmerColWidths() const {
    std::vector<int> widths(SwimmerCol::Count, 0);
    widths[SwimmerCol::Participating] = 16;
    widths[SwimmerCol::Name] = 150;
    widths[SwimmerCol::Level] = 120;
    widths[SwimmerCol::Gender] = 20;
    for (int type = 0; type < kEventTypeCount; ++type)
        if (EventColumnInUse(type))
            widths[static_cast<size_t>(SwimmerCol::FirstEntryFlag + type)] = 16;
    return widths;
}

std::vector<int> TeamBuilder::CoachColWidths() const {
    std::vector<int> widths(CoachCol::Count, 0);
    widths[CoachCol::Participating] = 16;
    widths[CoachCol::Name] = 150;
    widths[CoachCol::Level] = 70;
    return widths;
}

// Writes to row 0 only, so it can run whether or not the grids hold data. The texts depend on the
// language and on the event's figures and use2022 settings, so event_ must be set first.
void TeamBuilder::LayoutGrids() {
    const int language = Language() == kFrench ? kFrench : kEnglish;
    auto pick = [&](const Bilingual& text) { return ui_.Pick(text); };
    const std::string name = pick({"Name", "Nom"});
    for (StringGrid* list : {&GridCompetingTeams, &NewGrid}) {
        list->SetCell(Col::Number, 0, "#");
        list->SetCell(Col::Status, 0, "");
        list->SetCell(Col::Instance, 0, "");
        // In figures the swimmers have a column of their own and this one shows the team. In other
        // events it is the main name column.
        list->SetCell(Col::Club, 0, event_.figures ? pick({"Team", "Équipe"_w}) : name);
        list->SetCell(Col::Swimmers, 0, pick({"Swimmer", "Nageuses"}));
        list->SetCell(Col::CoachCardFile, 0, event_.use2022 ? "CC" : "");
    }
    GridTeam.SetCell(TeamGridCol::Name, 0, name);
    GridTeamSwimmers.SetCell(0, 0, "#");
    GridTeamSwimmers.SetCell(SwimmerCol::Name, 0, name);
    GridTeamSwimmers.SetCell(SwimmerCol::Number, 0, "Rimsa / Ref#");
    GridTeamSwimmers.SetCell(SwimmerCol::Level, 0, pick({"Level", "Niveau"}));
    for (int type = 0; type < kEventTypeCount; ++type)
        GridTeamSwimmers.SetCell(
            SwimmerCol::FirstEntryFlag + type, 0,
            EventTypeName(store(), language, std::to_string(type)).substr(0, 2));
    GridTeamCoaches.SetCell(0, 0, "#");
    GridTeamCoaches.SetCell(CoachCol::Name, 0, name);
    GridTeamCoaches.SetCell(CoachCol::Level, 0, pick({"Level", "Niveau"}));
}

}  // namespace tw
