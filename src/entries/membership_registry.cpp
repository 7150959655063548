/*
 * Keeps the window's visible club, swimmer and coach lists in step with the competition's stored
 * lists, and answers clicks, filter boxes and searches on them. Clubs lead: rebuilding their list
 * makes the first club current, and the current club decides which members are copied into the
 * other two lists. Participation is derived from the participant lists, which are merged into the
 * master lists before the visible copies are made. Rebuilding resets the current row, so a caller
 * that wants to keep its place remembers a name beforehand and looks it up afterwards. Clicks
 * change rows in place and rebuild only where a filter or a new sort order requires it.
 */
#include "entries/membership_registry.h"

#include <optional>
#include <string>
#include <unordered_map>

#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/member_grids.h"
#include "data/text_helpers.h"

namespace tw {

namespace {

// Flags are text, and a blank cell equals neither value, so testing for "not on" and testing for
// "off" give different results on a blank.
constexpr std::string_view kFlagOn = "1";
constexpr std::string_view kFlagOff = "0";
// Every list keeps its flag and name in the same columns, members their club in column 0.
constexpr int kFlagCol = 1;
constexpr int kNameCol = 2;
constexpr int kClubCol = 0;
// Names shorter than this are remnants of the federation's lists, never a member.
constexpr size_t kShortestName = 3;

bool IsRecordRow(const StringGrid& grid, int row) { return row >= 1 && row < grid.RowCount(); }

// Row 1 becomes current and the heading fixed once the list has a record.
void ShowFirstRow(StringGrid& grid) {
    // An empty list makes its heading current, which IsRecordRow then rejects; that is how later
    // code recognises that nothing is selected.
    grid.SetCurrentRow(grid.RowCount() > 1 ? 1 : 0);
    grid.SetFixedRows(1);
    grid.SetTopRow(1);
}

// The visible list emptied down to its heading.
void EmptyList(StringGrid& grid, int cols) {
    // Keeps row 0, so the heading survives and copied records start at row 1.
    grid.SetColCount(cols);
    grid.SetRowCount(1);
}

// The members of `club` copied from the master list in its order.
void CopyClubMembers(const StringGrid& master, StringGrid& shown, int cols, std::string_view club,
                     bool participantsOnly) {
    EmptyList(shown, cols);
    for (int row = 1; row < master.RowCount(); ++row) {
        // The club must match exactly, so member rows have to spell it as the club list does.
        if (master.Cell(kClubCol, row) != club) continue;
        // Measured after trimming: a two-letter name padded with spaces is skipped, a three-letter
        // one is shown.
        if (Trim(master.Cell(kNameCol, row)).size() < kShortestName) continue;
        if (participantsOnly && master.Cell(kFlagCol, row) != kFlagOn) continue;
        shown.SetRow(shown.RowCount(), master.Row(row));
    }
}

// Makes current the first row named `name`, else row 1.
void SelectNameOrFirst(StringGrid& grid, const std::optional<std::string>& name) {
    // Row 1 is set first, so it remains the selection when there is no name or the name is no
    // longer listed.
    ShowFirstRow(grid);
    if (name) SelectRowByKey(grid, kNameCol, *name);
}

// Returns a copy, because callers rebuild the grid before they use the name.
std::optional<std::string> CurrentName(const StringGrid& grid) {
    if (!IsRecordRow(grid, grid.CurrentRow())) return std::nullopt;
    return grid.Cell(kNameCol, grid.CurrentRow());
}

}  // namespace

// Turns a column into an event type by its distance from the first entry column: FirstEntryFlag +
// 3 is type 3. Columns further left give a negative type, and the range is tested before the table
// is indexed.
bool EventColumnInUse(const MainFormStore& store, int col) {
    const int type = col - SwimmerCol::FirstEntryFlag;
    return type >= 0 && type < kEventTypeCount && store.EventTable[static_cast<size_t>(type)].inUse;
}

CellHint HintAt(const MainFormStore& store, MemberList list, int row, int col) {
    if (row == 0 && (col == kNameCol || col == SwimmerCol::Level))
        return {true, Caption{"click to change order", "clic pour changer l`ordre"}};
    if (row > 0 && col == kFlagCol)
        return {true, Caption{"click to include/exclude", "clic pour inclure/exclure"}};
    // Comes last and for swimmers only; a column whose event is not in use falls through to an
    // empty hint.
    if (row > 0 && list == MemberList::Swimmers && EventColumnInUse(store, col))
        return {true, Caption{"click to add/remove", "Clic pour ajouter/retirer"}};
    return {};
}

MembershipRegistry::MembershipRegistry(Competition& competition, Ui& ui)
    : competition_(competition), ui_(ui) {}

// Coaches leave the switch and share the final return, so the function has a result on each path.
StringGrid& MembershipRegistry::Grid(MemberList list) {
    MembershipFormStore& members = competition_.members;
    switch (list) {
        case MemberList::Clubs:
            return members.GridClubs;
        case MemberList::Swimmers:
            return members.GridSwimmers;
        case MemberList::Coaches:
            break;
    }
    return members.GridCoaches;
}

void MembershipRegistry::FormShow() { RebuildClubList(); }

// Works out participation afresh: the master flags are cleared, then set for the clubs in the
// participant list. A flag written to the master list alone is therefore lost here. Ends with the
// first club current and its members shown.
void MembershipRegistry::RebuildClubList() {
    MembershipFormStore& members = competition_.members;
    StringGrid& master = members.GridAllClubs;
    const StringGrid& part = members.GridPartClubs;
    for (int row = 1; row < master.RowCount(); ++row)
        master.SetCell(ClubCol::Participating, row, std::string(kFlagOff));
    // Each club's first row of the master list, read once.
    std::unordered_map<std::string, int> firstRow;
    // Walks upward so that the lowest row wins for a repeated name: with the same name on rows 7
    // and 3, 7 is stored first and then replaced by 3.
    for (int row = master.RowCount() - 1; row >= 1; --row)
        firstRow[master.Cell(ClubCol::Name, row)] = row;
    for (int row = 1; row < part.RowCount(); ++row) {
        const std::string& name = part.Cell(ClubCol::Name, row);
        // Offers the row just past the end for a club the master list lacks. With five rows the
        // first such club goes to row 5 and the next to row 6. The name enters the map as well, so
        // a repeated participant row finds the added one and does not append another.
        auto [at, missing] = firstRow.try_emplace(name, master.RowCount());
        if (missing)
            master.SetRow(at->second, {part.Cell(ClubCol::Code, row), std::string(kFlagOn), name,
                                       part.Cell(ClubCol::Region, row)});
        master.SetCell(ClubCol::Participating, at->second, std::string(kFlagOn));
    }
    // Must follow the loop above, because sorting moves rows and makes the row numbers in the map
    // wrong.
    SortGridRows(master, ClubCol::Name, 0);
    StringGrid& clubs = members.GridClubs;
    EmptyList(clubs, ClubCol::Count);
    for (int row = 1; row < master.RowCount(); ++row) {
        if (filters_.clubs && master.Cell(ClubCol::Participating, row) != kFlagOn) continue;
        std::vector<std::string> cells = master.Row(row);
        // Fits the copied row to the visible list's width, padding with blanks or dropping extra
        // cells.
        cells.resize(ClubCol::Count);
        clubs.SetRow(clubs.RowCount(), std::move(cells));
    }
    ShowFirstRow(clubs);
    ShowCurrentClubMembers();
}

void MembershipRegistry::ShowClubSwimmers(std::string_view club) {
    MembershipFormStore& members = competition_.members;
    // Merging comes before copying, so that participants missing from the master list are shown
    // too.
    MergeParticipatingSwimmers(members, competition_.main.Settings.OtherLanguage);
    StringGrid& shown = members.GridSwimmers;
    CopyClubMembers(members.GridAllSwimmers, shown, SwimmerCol::Count, club, filters_.swimmers);
    ShowFirstRow(shown);
    // The column not chosen for sorting breaks ties. Any chosen column other than Level means name
    // first, then Level.
    const int other = members.SwimmerSortColumn == SwimmerCol::Level ? kNameCol : SwimmerCol::Level;
    const int first = members.SwimmerSortColumn == SwimmerCol::Level ? SwimmerCol::Level : kNameCol;
    // The key is the two cells joined with nothing between them: sorting by Level, "10" and "Roy,
    // Ann" become "10Roy, Ann".
    SortGridRowsByKey(shown, 1,
                      [&](int row) { return shown.Cell(first, row) + shown.Cell(other, row); });
}

// Same path as for swimmers, but the order is by name whatever the swimmers' sort column is.
void MembershipRegistry::ShowClubCoaches(std::string_view club) {
    MembershipFormStore& members = competition_.members;
    MergeParticipatingCoaches(members, competition_.main.Settings.OtherLanguage);
    StringGrid& shown = members.GridCoaches;
    CopyClubMembers(members.GridAllCoaches, shown, CoachCol::Count, club, filters_.coaches);
    ShowFirstRow(shown);
    SortGridRows(shown, kNameCol, 0);
}

// Returns a copy that survives a rebuild of the list. With no clubs listed the current row is the
// heading, and its cell is what comes back.
std::string MembershipRegistry::CurrentClub() const {
    const StringGrid& clubs = competition_.members.GridClubs;
    return clubs.Cell(ClubCol::Name, clubs.CurrentRow());
}

void MembershipRegistry::ShowCurrentClubMembers() {
    const std::string club = CurrentClub();
    ShowClubSwimmers(club);
    ShowClubCoaches(club);
}

// Changes the club and refreshes both member lists in one step. A heading or out-of-range row is
// refused with false and leaves the selection alone.
bool MembershipRegistry::GridClubsSelectCell(int row) {
    StringGrid& clubs = competition_.members.GridClubs;
    if (!IsRecordRow(clubs, row)) return false;
    clubs.SetCurrentRow(row);
    ShowCurrentClubMembers();
    return true;
}

void MembershipRegistry::PartClubsClick(bool checked) {
    filters_.clubs = checked;
    StringGrid& clubs = competition_.members.GridClubs;
    // Remembered by name because filtering changes the row numbers. A club the filter now hides
    // gives way to row 1.
    const std::optional<std::string> club = CurrentName(clubs);
    RebuildClubList();
    SelectNameOrFirst(clubs, club);
    // Needed although the rebuild already showed members: those were the first club's, and the
    // selection may have moved since.
    ShowCurrentClubMembers();
}

void MembershipRegistry::PartSwimmersClick(bool checked) {
    filters_.swimmers = checked;
    StringGrid& swimmers = competition_.members.GridSwimmers;
    const std::optional<std::string> swimmer = CurrentName(swimmers);
    ShowClubSwimmers(CurrentClub());
    // Runs after the list is sorted, so the name is looked up where it finally stands.
    SelectNameOrFirst(swimmers, swimmer);
}

void MembershipRegistry::PartCoachesClick(bool checked) {
    filters_.coaches = checked;
    StringGrid& coaches = competition_.members.GridCoaches;
    const std::optional<std::string> coach = CurrentName(coaches);
    ShowClubCoaches(CurrentClub());
    SelectNameOrFirst(coaches, coach);
}

// Selects the first name that begins with the text, always searching from row 1 and respecting
// capitals. Without a match the selection stays. This method moves only the current row; it does
// not refresh the member lists for a club.
bool MembershipRegistry::SearchChange(MemberList list, std::string_view text) {
    const std::string sought = Trim(text);
    // An empty text is a prefix of each name and would otherwise jump to row 1.
    if (sought.empty()) return false;
    StringGrid& grid = Grid(list);
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (!grid.Cell(kNameCol, row).starts_with(sought)) continue;
        grid.SetCurrentRow(row);
        return true;
    }
    return false;
}

void MembershipRegistry::MakeCurrentClubTakePart() {
    MembershipFormStore& members = competition_.members;
    const int clubRow = members.GridClubs.CurrentRow();
    if (IsRecordRow(members.GridClubs, clubRow) &&
        members.GridClubs.Cell(ClubCol::Participating, clubRow) == kFlagOff)
        SetClubParticipation(members, kFlagOn, clubRow);
}

// Selects the clicked club and, in the flag column, switches its participation. Joining is
// immediate; leaving asks first if swimmers of the club take part.
void MembershipRegistry::GridClubsMouseDown(int row, int col) {
    MembershipFormStore& members = competition_.members;
    StringGrid& clubs = members.GridClubs;
    // Stored before the row check so that a press on the heading is remembered as 0, which
    // DoubleClickActs reads.
    clubs.SetTag(row);
    if (!IsRecordRow(clubs, row)) return;
    // Must come before the count below, which reads the visible swimmers and would otherwise count
    // those of the previously selected club.
    if (clubs.CurrentRow() != row) GridClubsSelectCell(row);
    if (col != ClubCol::Participating) return;
    if (clubs.Cell(ClubCol::Participating, row) == kFlagOff) {
        SetClubParticipation(members, kFlagOn, row);
        return;
    }
    StringGrid& swimmers = members.GridSwimmers;
    int registered = 0;
    for (int r = 1; r < swimmers.RowCount(); ++r)
        registered += swimmers.Cell(SwimmerCol::Participating, r) == kFlagOn;
    if (registered > 0) {
        const std::string_view text =
            competition_.main.Settings.CountryMode == 1
                ? "There are registered swimmers in this nation!\rPress OK to remove them from "
                  "the competition."
                : "There are registered swimmers in this club!\rPress OK to remove them from the "
                  "competition.";
        // A club whose swimmers stay keeps taking part: a club out of the competition with
        // swimmers in it would leave them without a club in the reports.
        if (ui_.Ask(text, Buttons::OkCancel, MessageKind::Warning) == Answer::Cancel) return;
        for (int r = 1; r < swimmers.RowCount(); ++r)
            if (swimmers.Cell(SwimmerCol::Participating, r) == kFlagOn)
                SetSwimmerParticipation(competition_, swimmers, kFlagOff, r);
    }
    SetClubParticipation(members, kFlagOff, row);
    // Refreshed before the club list, whose rebuild makes another club current and would change
    // what CurrentClub returns. With the filters off the rows stay where they are.
    if (registered > 0 && filters_.swimmers) ShowClubSwimmers(CurrentClub());
    if (filters_.clubs) RebuildClubList();
}

void MembershipRegistry::GridSwimmersMouseDown(int row, int col) {
    MembershipFormStore& members = competition_.members;
    StringGrid& swimmers = members.GridSwimmers;
    swimmers.SetTag(row);
    // A heading click chooses the sort column, which is kept with the member lists and so holds
    // for later showings as well.
    if (row == 0 && (col == kNameCol || col == SwimmerCol::Level)) {
        members.SwimmerSortColumn = col;
        ShowClubSwimmers(CurrentClub());
        return;
    }
    if (!IsRecordRow(swimmers, row)) return;
    if (col == SwimmerCol::Participating) {
        // A blank flag counts as not taking part, so a click on it brings the swimmer in.
        if (swimmers.Cell(SwimmerCol::Participating, row) == kFlagOn) {
            SetSwimmerParticipation(competition_, swimmers, kFlagOff, row);
            // Only a filtered list has to lose the row; otherwise the list is left alone and the
            // selection is not reset.
            if (filters_.swimmers) ShowClubSwimmers(CurrentClub());
        } else {
            SetSwimmerParticipation(competition_, swimmers, kFlagOn, row);
            MakeCurrentClubTakePart();
        }
        return;
    }
    if (EventColumnInUse(competition_.main, col)) ToggleEventEntry(row, col);
}

void MembershipRegistry::GridCoachesMouseDown(int row, int col) {
    MembershipFormStore& members = competition_.members;
    StringGrid& coaches = members.GridCoaches;
    coaches.SetTag(row);
    if (!IsRecordRow(coaches, row) || col != CoachCol::Participating) return;
    // Here a blank flag counts as taking part, unlike in the swimmer list, so a click on it takes
    // the coach out.
    if (coaches.Cell(CoachCol::Participating, row) != kFlagOff) {
        SetCoachParticipation(members, kFlagOff, row);
        if (filters_.coaches) ShowClubCoaches(CurrentClub());
    } else {
        SetCoachParticipation(members, kFlagOn, row);
        MakeCurrentClubTakePart();
    }
}

// Switches one event entry and writes the result to the visible, master and participant lists. It
// checks row and column itself. Adding or removing an entry both leave the swimmer taking part.
void MembershipRegistry::ToggleEventEntry(int row, int col) {
    MembershipFormStore& members = competition_.members;
    StringGrid& swimmers = members.GridSwimmers;
    if (!IsRecordRow(swimmers, row) || !EventColumnInUse(competition_.main, col)) return;
    // Decided before the swimmer joins: joining may enter her in the figures on its own, and
    // the click must not take that back.
    const std::string entered(swimmers.Cell(col, row) == kFlagOn ? kFlagOff : kFlagOn);
    if (swimmers.Cell(SwimmerCol::Participating, row) != kFlagOn) {
        SetSwimmerParticipation(competition_, swimmers, kFlagOn, row);
        MakeCurrentClubTakePart();
    }
    const std::string name = swimmers.Cell(SwimmerCol::Name, row);
    const std::string group = swimmers.Cell(SwimmerCol::Level, row);
    const std::string club = swimmers.Cell(SwimmerCol::Club, row);
    // Written after joining, so the click decides this cell whatever joining put there. A "0"
    // before the click ends as "1" even if joining had already set it.
    swimmers.SetCell(col, row, entered);
    StringGrid& master = members.GridAllSwimmers;
    // The master list is updated at the one row found, whereas the participant loop below
    // continues through repeated rows.
    if (const int found = FindSwimmerRow(master, name, club, group); found > 0) {
        master.SetCell(col, found, entered);
        master.SetCell(SwimmerCol::Participating, found, std::string(kFlagOn));
    }
    StringGrid& part = members.GridPartSwimmers;
    for (int r = 1; r < part.RowCount(); ++r) {
        if (part.Cell(SwimmerCol::Name, r) != name || part.Cell(SwimmerCol::Club, r) != club ||
            part.Cell(SwimmerCol::Level, r) != group)
            continue;
        part.SetCell(col, r, entered);
        part.SetCell(SwimmerCol::Participating, r, std::string(kFlagOn));
    }
}

bool MembershipRegistry::DoubleClickActs(MemberList list) const {
    const MembershipFormStore& members = competition_.members;
    // Chosen again here because Grid() returns a changeable list and cannot be called from a const
    // method.
    const StringGrid& grid = list == MemberList::Clubs      ? members.GridClubs
                             : list == MemberList::Swimmers ? members.GridSwimmers
                                                            : members.GridCoaches;
    // The tag is the row of the last mouse press, so a double click on the heading, row 0, does
    // nothing.
    return grid.Tag() > 0;
}

}  // namespace tw
