/*
 * Turns clicks in the member window into matching edits of three sets of lists: the master lists,
 * the participant lists and the visible lists that the registry rebuilds from them. A handler
 * copies the key cells of the current visible row, asks the operator, checks what was typed,
 * changes the stored rows and then has the registry rebuild what is shown. Row numbers of a
 * visible list hold only until that rebuild, so participation is set before it and a row is
 * selected after it. The registry takes club participation from the participant list and merges
 * participating members into the master lists, so both must be changed together. Cancelling a
 * dialog or a confirmation returns before a list has changed.
 */
#include "entries/membership_records.h"

#include <algorithm>
#include <string>

#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/member_grids.h"
#include "data/renames.h"
#include "data/text_helpers.h"
#include "platform/text/cp1252_literal.h"

namespace tw {

namespace {

// Flags live in the grids as text and are compared as whole cells, so a blank cell equals neither
// value.
constexpr std::string_view kSet = "1";
constexpr std::string_view kClear = "0";

std::string_view Flag(bool on) { return on ? kSet : kClear; }

// Row 0 is the heading, so a list holding nothing else has a row count of 1 and no row passes;
// handlers use this to ignore a click on an empty list.
bool IsDataRow(const StringGrid& grid, int row) { return row >= 1 && row < grid.RowCount(); }

// Returns void so that a handler can show the message and leave in one statement, before it has
// stored anything.
void BlanksNotPermitted(Ui& ui) {
    ui.Message(MessageKind::Information, {"Blanks not permitted", "Espace vide non permis"});
}

void AlreadyExists(Ui& ui) {
    ui.Message(MessageKind::Information, {"Already exists", "Existe déjà"_w});
}

bool Confirmed(Ui& ui, const Bilingual& question) {
    return ui.Ask(question, Buttons::OkCancel) != Answer::Cancel;
}

// The name is appended directly to both texts, so each must end with its own space.
Bilingual WithName(std::string_view english, std::string_view french, std::string_view name) {
    return {std::string(english) + std::string(name), std::string(french) + std::string(name)};
}

// Builds the "Last, First" form that serves as the name part of a member's key. The last name
// keeps its typed capitals and only the first name is recased: " ROY " and "ANN" give "ROY, "
// followed by the recased first name. Handlers use the result both to store the name and to find
// the row again, so the two must come from here.
std::string PersonName(const SwimmerFields& fields, bool otherLanguage) {
    return Trim(fields.lastName) + ", " + ProperCaseName(Trim(fields.firstName), otherLanguage);
}

// The club as the grids store it: SaveSwimmerRecord writes the club in capitals, and the
// participant rows must name the same club as the master rows.
std::string StoredClub(const SwimmerFields& fields, const CompetitionSettings& settings) {
    return UpperCase(Trim(fields.clubText), CompetitionCodePage(settings));
}

// Gives the index of the first match, or -1. Index 0 is a real item, so callers test for >= 0
// rather than for a nonzero result.
int FindItem(const std::vector<std::string>& items, auto matches) {
    const auto found = std::ranges::find_if(items, matches);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// After a deletion the row above the deleted one is current, when it was below the first.
void SelectAbove(StringGrid& grid, int deletedRow) {
    // Meant to run after the rebuild, which makes row 1 current. Deleting row 4 selects row 3,
    // while deleting row 1 keeps the rebuild's choice. The upper bound matters because the rebuilt
    // list can be shorter than the old row number suggests.
    if (deletedRow >= 2 && deletedRow - 1 < grid.RowCount()) grid.SetCurrentRow(deletedRow - 1);
}

// The first row of `grid` from row 1 with this name and club; 0 when none.
int FindCoachRow(const StringGrid& grid, std::string_view name, std::string_view club) {
    // Both cells must match exactly, including capitals; coaches of the same name in different
    // clubs are different records.
    for (int row = 1; row < grid.RowCount(); ++row)
        if (grid.Cell(CoachCol::Name, row) == name && grid.Cell(CoachCol::Club, row) == club)
            return row;
    // Row 0 is the heading and can never be a match, which leaves it free to mean "not found".
    return 0;
}

// What the coach page gives every coach grid.
void WriteCoach(StringGrid& grid, int row, const SwimmerFields& fields, const std::string& club,
                const std::string& name) {
    // Writes cell by cell into whichever list it is given, so a record changed through here stays
    // identical in the visible, master and participant lists. Columns not named here keep their
    // contents.
    grid.SetCell(CoachCol::Club, row, club);
    grid.SetCell(CoachCol::Participating, row, std::string(Flag(fields.active)));
    grid.SetCell(CoachCol::Name, row, name);
    grid.SetCell(CoachCol::Level, row, Trim(fields.number));
    grid.SetCell(CoachCol::BirthDate, row, fields.birth);
    // Only the first three characters are stored; OpenCoachEditor compares the same three to find
    // the list item again. A shorter or empty text is stored as it is.
    grid.SetCell(CoachCol::Country, row, fields.countryText.substr(0, 3));
    grid.SetCell(CoachCol::Certification, row, fields.nccp);
}

// The member on `row` takes part (the selected club with it) or leaves.
void CoachTakesPart(MembershipRegistry& registry, int row, bool active) {
    // `row` is a row of the visible coach list, so this must run before ShowClubCoaches rebuilds
    // that list.
    MembershipFormStore& members = registry.Store().members;
    SetCoachParticipation(members, Flag(active), row);
    // A coach who leaves does not take the club out, since others of the club may still take part.
    if (!active) return;
    StringGrid& clubs = members.GridClubs;
    // The row check guards against an empty club list, where the heading is current. A club
    // already flagged "1" is left alone.
    if (IsDataRow(clubs, clubs.CurrentRow()) &&
        clubs.Cell(ClubCol::Participating, clubs.CurrentRow()) == kClear)
        SetClubParticipation(members, kSet, clubs.CurrentRow());
}

// RebuildClubList has already shown the members of the row it made current. The member lists are
// therefore refreshed a second time only when the search moved to another row; without that
// refresh they would still show the first club's members.
void SelectClub(MembershipRegistry& registry, std::string_view name) {
    StringGrid& clubs = registry.Store().members.GridClubs;
    const int before = clubs.CurrentRow();
    SelectRowByKey(clubs, ClubCol::Name, name);
    if (clubs.CurrentRow() != before) registry.GridClubsSelectCell(clubs.CurrentRow());
}

}  // namespace

// A null `coaches` means a new coach, and `row` is then not read. Otherwise the fields are filled
// from that row, which the caller must have checked to be a record.
SwimmerFields OpenCoachEditor(const Competition& competition, std::string_view club,
                              const StringGrid* coaches, int row,
                              const std::vector<std::string>& countries) {
    const bool yearOnly = competition.main.Settings.ReportBirthYear;
    SwimmerFields fields;
    fields.yearOnly = yearOnly;
    fields.club = FillClubLetters(competition.members, coaches ? Trim(club) : std::string(club));
    // Preselects this country for a new coach; an existing coach's stored code replaces it below.
    std::string country = "CAN";
    if (coaches) {
        auto [lastName, firstName] = SplitStoredName(coaches->Cell(CoachCol::Name, row));
        fields.lastName = std::move(lastName);
        fields.firstName = std::move(firstName);
        fields.number = coaches->Cell(CoachCol::Level, row);
        const std::string& birth = coaches->Cell(CoachCol::BirthDate, row);
        // When only birth years are reported the page gets the first four characters of the stored
        // date, so a date that begins with 1985 is shown as "1985".
        fields.birth = yearOnly ? birth.substr(0, 4) : birth;
        fields.nccp = coaches->Cell(CoachCol::Certification, row);
        fields.active = coaches->Cell(CoachCol::Participating, row) == kSet;
        country = Trim(coaches->Cell(CoachCol::Country, row));
    } else {
        fields.birth = EmptyBirth(yearOnly);
        fields.active = true;
    }
    // Items and club are compared trimmed, since either may carry padding. If the club is not in
    // the list, an existing coach gets no selection, so that another club is not shown as his; a
    // new coach keeps the selection FillClubLetters made.
    const std::string clubName = Trim(club);
    if (const int found = FindItem(fields.club.items,
                                   [&](const std::string& item) { return Trim(item) == clubName; });
        found >= 0)
        fields.club.selected = found;
    else if (coaches)
        fields.club.selected = -1;
    // Keeps the text in step with the selection. With nothing selected the club's own name is
    // shown, so a club missing from the list is not lost when the page is accepted.
    fields.clubText = fields.club.selected >= 0
                          ? fields.club.items[static_cast<size_t>(fields.club.selected)]
                          : clubName;
    // Items are recognised by their first three characters, trimmed, so the stored code finds the
    // full item text.
    const int found = FindItem(countries, [&](const std::string& item) {
        return Trim(std::string_view(item).substr(0, 3)) == country;
    });
    // A code that is not in the list is kept as it stands for an existing coach, so saving the
    // page does not erase it; a new coach gets a blank country instead.
    fields.countryText = found >= 0 ? countries[static_cast<size_t>(found)]
                         : coaches  ? country
                                    : std::string();
    return fields;
}

// Stores a new club in the master list and, when it takes part, in the participant list too. The
// name is the key: it is trimmed before the checks and must not be blank or already present.
void ClubsAddClick(MembershipRegistry& registry, MemberDialogs& dialogs) {
    Ui& ui = registry.Messages();
    MembershipFormStore& members = registry.Store().members;
    const std::optional<ClubFields> typed = dialogs.EditClub({"", "", "", true});
    if (!typed) return;
    const std::string name = Trim(typed->name);
    if (name.empty()) return BlanksNotPermitted(ui);
    StringGrid& master = members.GridAllClubs;
    // The comparison is exact, so names that differ only in capitals count as two clubs. The
    // master list is searched because the visible one may be filtered down to participating clubs.
    for (int row = 1; row < master.RowCount(); ++row)
        if (master.Cell(ClubCol::Name, row) == name) return AlreadyExists(ui);
    // The cells must follow the column order code, participation, name, region, because SetRow
    // takes them by position.
    const std::vector<std::string> club{Trim(typed->code), std::string(Flag(typed->active)), name,
                                        Trim(typed->region)};
    master.SetRow(master.RowCount(), club);
    // RebuildClubList clears the master flags and sets them again from this list. Without a row
    // here the flag just stored as "1" would fall back to "0".
    if (typed->active) members.GridPartClubs.SetRow(members.GridPartClubs.RowCount(), club);
    SortGridRows(master, ClubCol::Name, 0);
    registry.RebuildClubList();
    SelectClub(registry, name);
}

// Changes the current club and carries a new name through the competition. The old name is copied
// before the dialog opens because the cells it comes from are rewritten later.
void ClubsModifyClick(MembershipRegistry& registry, MemberDialogs& dialogs) {
    Ui& ui = registry.Messages();
    Competition& competition = registry.Store();
    MembershipFormStore& members = competition.members;
    StringGrid& clubs = members.GridClubs;
    const int row = clubs.CurrentRow();
    if (!IsDataRow(clubs, row)) return;
    const std::string oldName = clubs.Cell(ClubCol::Name, row);
    const std::optional<ClubFields> typed =
        dialogs.EditClub({clubs.Cell(ClubCol::Code, row), oldName, clubs.Cell(ClubCol::Region, row),
                          clubs.Cell(ClubCol::Participating, row) == kSet});
    if (!typed) return;
    const std::string name = Trim(typed->name);
    if (name.empty()) return BlanksNotPermitted(ui);
    StringGrid& master = members.GridAllClubs;
    // An unchanged name skips the search, which would otherwise find the club itself and refuse a
    // change of code or region alone.
    if (name != oldName)
        for (int r = 1; r < master.RowCount(); ++r)
            if (master.Cell(ClubCol::Name, r) == name) return AlreadyExists(ui);
    // Done first, while `row` still points at this club under its old name; after the rebuild the
    // number may belong to another club.
    SetClubParticipation(members, Flag(typed->active), row);
    RenameClub(competition, oldName, name, Trim(typed->code), Trim(typed->region));
    SortGridRows(master, ClubCol::Name, 0);
    registry.RebuildClubList();
    SelectClub(registry, name);
}

// Removes a club and takes its members out of the competition, but leaves their rows in the master
// lists with the participation flag cleared.
void ClubsDeleteClick(MembershipRegistry& registry) {
    Ui& ui = registry.Messages();
    MembershipFormStore& members = registry.Store().members;
    StringGrid& clubs = members.GridClubs;
    const int row = clubs.CurrentRow();
    if (!IsDataRow(clubs, row)) return;
    const std::string name = clubs.Cell(ClubCol::Name, row);
    if (!Confirmed(
            ui, WithName("Press OK to delete club ", "Appuyer sur OK pour supprimer club ", name)))
        return;
    // Both rows must go: RebuildClubList adds a participating club that the master list lacks, so
    // a participant row left here would bring the club back.
    DeleteGridRowByKey(members.GridAllClubs, ClubCol::Name, name);
    DeleteGridRowByKey(members.GridPartClubs, ClubCol::Name, name);
    // Its members leave the competition as the participation box takes them out: a participant
    // row left behind would bring them back at the next showing.
    for (StringGrid* part : {&members.GridPartSwimmers, &members.GridPartCoaches})
        for (int r = part->RowCount() - 1; r >= 1; --r)
            if (part->Cell(0, r) == name) DeleteGridRow(*part, r);
    // Members hold their club in column 0 and their flag in column 1. The visible lists are
    // cleared along with the master lists so that they agree until the rebuild replaces them.
    for (StringGrid* grid : {&members.GridSwimmers, &members.GridAllSwimmers, &members.GridCoaches,
                             &members.GridAllCoaches})
        for (int r = 1; r < grid->RowCount(); ++r)
            if (grid->Cell(0, r) == name) grid->SetCell(1, r, std::string(kClear));
    registry.RebuildClubList();
    // Goes through the registry rather than SelectAbove so that the member lists follow the club.
    // Deleting row 5 selects row 4; after deleting row 1 the rebuild's own selection stands.
    if (row >= 2 && row - 1 < clubs.RowCount()) registry.GridClubsSelectCell(row - 1);
}

// Adds a swimmer through the shared save routine, passing no old key because there is no earlier
// record. The list is shown again for the club that was selected, so a swimmer typed into a
// different club does not appear in it.
void SwimmerAddClick(MembershipRegistry& registry, MemberDialogs& dialogs) {
    Competition& competition = registry.Store();
    const std::string club = registry.CurrentClub();
    const std::vector<std::string> countries = CountryItems(competition.main);
    const SwimmerFields filled = OpenSwimmerEditor(competition, club, nullptr, 0, countries);
    std::optional<SwimmerFields> typed = dialogs.EditSwimmer(filled);
    if (!typed) return;
    if (!SaveSwimmerRecord(competition, registry.Messages(), *typed, std::nullopt,
                           competition.members.GridSwimmers))
        return;
    registry.ShowClubSwimmers(club);
}

// Saves the edited record, then brings the participant rows, participation, club and entries into
// line with it. The order matters: the participant rows and entries are still found by the old
// key, and the visible row is used until the list is rebuilt.
void SwimmerModifyClick(MembershipRegistry& registry, MemberDialogs& dialogs) {
    Competition& competition = registry.Store();
    MembershipFormStore& members = competition.members;
    StringGrid& swimmers = members.GridSwimmers;
    const int row = swimmers.CurrentRow();
    if (!IsDataRow(swimmers, row)) return;
    const std::string club = registry.CurrentClub();
    // Copies of name, club and age group, taken before saving overwrites the row. The three
    // together identify a swimmer, so the same name in another group is another record.
    const SwimmerKey old{swimmers.Cell(SwimmerCol::Name, row), swimmers.Cell(SwimmerCol::Club, row),
                         swimmers.Cell(SwimmerCol::Level, row)};
    const std::vector<std::string> countries = CountryItems(competition.main);
    const SwimmerFields filled = OpenSwimmerEditor(competition, club, &swimmers, row, countries);
    std::optional<SwimmerFields> typed = dialogs.EditSwimmer(filled);
    if (!typed) return;
    if (!SaveSwimmerRecord(competition, registry.Messages(), *typed, old, swimmers)) return;
    const SwimmerFields& fields = *typed;
    const std::string name = PersonName(fields, competition.main.Settings.OtherLanguage);
    const std::vector<std::string> groups = AgeGroupItems(competition.main);
    // The page returns an index into the group list. An index outside it, such as -1, gives a
    // blank group instead of an out-of-range read.
    const std::string group = fields.group >= 0 && fields.group < static_cast<int>(groups.size())
                                  ? groups[static_cast<size_t>(fields.group)]
                                  : std::string();
    StringGrid& part = members.GridPartSwimmers;
    // Continues past the first match, so duplicate participant rows with the old key are updated
    // alike.
    for (int r = 1; r < part.RowCount(); ++r) {
        if (part.Cell(SwimmerCol::Name, r) != old.name ||
            part.Cell(SwimmerCol::Club, r) != old.club ||
            part.Cell(SwimmerCol::Level, r) != old.group)
            continue;
        part.SetCell(SwimmerCol::Club, r, StoredClub(fields, competition.main.Settings));
        part.SetCell(SwimmerCol::Participating, r, std::string(Flag(fields.active)));
        part.SetCell(SwimmerCol::Name, r, name);
        part.SetCell(SwimmerCol::Number, r, Trim(fields.number));
        part.SetCell(SwimmerCol::BirthDate, r, StoredBirth(fields));
        part.SetCell(SwimmerCol::Level, r, group);
        part.SetCell(SwimmerCol::Country, r, fields.countryText.substr(0, 3));
        part.SetCell(SwimmerCol::Gender, r, std::to_string(fields.sex));
        // The entry flags sit in consecutive columns in event-type order: type 2 goes to
        // FirstEntryFlag + 2.
        for (int type = 0; type < kEventTypeCount; ++type)
            part.SetCell(SwimmerCol::FirstEntryFlag + type, r,
                         std::string(Flag(fields.events[static_cast<size_t>(type)])));
    }
    SetSwimmerParticipation(competition, swimmers, Flag(fields.active), row);
    StringGrid& clubs = members.GridClubs;
    // A swimmer taking part brings the club in; one taken out leaves the club's participation
    // unchanged.
    if (fields.active && clubs.Cell(ClubCol::Participating, clubs.CurrentRow()) == kClear)
        SetClubParticipation(members, kSet, clubs.CurrentRow());
    RenameMemberInEntries(competition, MemberKind::Swimmer, old.club, old.name, name);
    registry.ShowClubSwimmers(club);
    // The rebuild has made row 1 current and may have moved the swimmer, so she is found again by
    // her new name.
    SelectRowByKey(swimmers, SwimmerCol::Name, name);
}

// Deletes the swimmer from the stored lists only; the visible list loses the row when it is
// rebuilt. Entries in a draw are not touched, which is why an entered swimmer brings a notice
// first.
void SwimmerDeleteClick(MembershipRegistry& registry) {
    Ui& ui = registry.Messages();
    MembershipFormStore& members = registry.Store().members;
    StringGrid& swimmers = members.GridSwimmers;
    const int row = swimmers.CurrentRow();
    if (!IsDataRow(swimmers, row)) return;
    const std::string name = swimmers.Cell(SwimmerCol::Name, row);
    const std::string club = swimmers.Cell(SwimmerCol::Club, row);
    const std::string group = swimmers.Cell(SwimmerCol::Level, row);
    bool entered = false;
    for (int type = 0; type < kEventTypeCount; ++type)
        entered = entered || swimmers.Cell(SwimmerCol::FirstEntryFlag + type, row) == kSet;
    // This is a notice, not a refusal: the confirmation still follows, and accepting it deletes
    // the swimmer.
    if (entered)
        ui.Message(MessageKind::Information,
                   Bilingual("This swimmer appears to be registered for events\rIf a draw has "
                             "already been performed,\rYou will have to remove this swimmer "
                             "manually"));
    if (!Confirmed(ui, WithName("Press OK to delete swimmer ",
                                "Appuyer sur OK pour supprimer nageur ", name)))
        return;
    // The participant row must go with the master row, since the next showing merges participants
    // back into the master list. A swimmer who is not taking part has no row there and is skipped.
    for (StringGrid* grid : {&members.GridAllSwimmers, &members.GridPartSwimmers})
        if (const int found = FindSwimmerRow(*grid, name, club, group); found > 0)
            DeleteGridRow(*grid, found);
    registry.ShowClubSwimmers(registry.CurrentClub());
    SelectAbove(swimmers, row);
}

// Adds a coach without the shared save routine, so the blank and duplicate checks are made here.
// First and last name are both required; the club may differ from the selected one.
void CoachAddClick(MembershipRegistry& registry, MemberDialogs& dialogs) {
    Ui& ui = registry.Messages();
    Competition& competition = registry.Store();
    MembershipFormStore& members = competition.members;
    const std::string selectedClub = registry.CurrentClub();
    const std::vector<std::string> countries = CountryItems(competition.main);
    const std::optional<SwimmerFields> typed =
        dialogs.EditCoach(OpenCoachEditor(competition, selectedClub, nullptr, 0, countries), true);
    if (!typed) return;
    if (Trim(typed->lastName).empty() || Trim(typed->firstName).empty())
        return BlanksNotPermitted(ui);
    const std::string name = PersonName(*typed, competition.main.Settings.OtherLanguage);
    const std::string club = Trim(typed->clubText);
    // Searches the master list, since a coach already stored may be hidden from the visible list
    // by its filter or belong to another club.
    if (FindCoachRow(members.GridAllCoaches, name, club) > 0) return AlreadyExists(ui);
    for (StringGrid* grid : {&members.GridAllCoaches, &members.GridCoaches}) {
        // Widens a narrower list so that the last coach columns exist before they are written; a
        // wider list keeps its width.
        grid->SetColCount(std::max(grid->ColCount(), int{CoachCol::Count}));
        // The row count is read once, as the argument, so each cell goes to the same new row even
        // as the list grows.
        WriteCoach(*grid, grid->RowCount(), *typed, club, name);
    }
    // The new coach was appended last, so the row is the count less one. This is why the visible
    // list received the coach too, although it is rebuilt on the next line.
    CoachTakesPart(registry, members.GridCoaches.RowCount() - 1, typed->active);
    registry.ShowClubCoaches(selectedClub);
    SelectRowByKey(members.GridCoaches, CoachCol::Name, name);
}

// Rewrites the coach in the visible, master and participant lists, then renames the entries. Old
// name and club are copies, because the cells they came from change in the middle of the loop.
void CoachModifyClick(MembershipRegistry& registry, MemberDialogs& dialogs) {
    Ui& ui = registry.Messages();
    Competition& competition = registry.Store();
    MembershipFormStore& members = competition.members;
    StringGrid& coaches = members.GridCoaches;
    const int row = coaches.CurrentRow();
    if (!IsDataRow(coaches, row)) return;
    const std::string oldName = coaches.Cell(CoachCol::Name, row);
    const std::string oldClub = coaches.Cell(CoachCol::Club, row);
    const std::vector<std::string> countries = CountryItems(competition.main);
    const std::optional<SwimmerFields> typed =
        dialogs.EditCoach(OpenCoachEditor(competition, oldClub, &coaches, row, countries), false);
    if (!typed) return;
    if (Trim(typed->lastName).empty() || Trim(typed->firstName).empty())
        return BlanksNotPermitted(ui);
    const std::string name = PersonName(*typed, competition.main.Settings.OtherLanguage);
    const std::string club = Trim(typed->clubText);
    // Another coach of that name in the club the coach moves to would share its key.
    if ((name != oldName || club != oldClub) && FindCoachRow(members.GridAllCoaches, name, club))
        return AlreadyExists(ui);
    // Unlike adding, this includes the participant list, whose row would otherwise keep the old
    // key and return the old record at the next showing.
    for (StringGrid* grid : {&members.GridAllCoaches, &coaches, &members.GridPartCoaches})
        for (int r = 1; r < grid->RowCount(); ++r)
            if (grid->Cell(CoachCol::Name, r) == oldName &&
                grid->Cell(CoachCol::Club, r) == oldClub)
                WriteCoach(*grid, r, *typed, club, name);
    // `row` is still valid here, since the coach was rewritten in place and the visible list is
    // not rebuilt until ShowClubCoaches.
    CoachTakesPart(registry, row, typed->active);
    RenameMemberInEntries(competition, MemberKind::Coach, oldClub, oldName, name);
    registry.ShowClubCoaches(registry.CurrentClub());
    SelectRowByKey(coaches, CoachCol::Name, name);
}

// Works as for swimmers, but a coach's key is name and club alone, and no notice about entries is
// given.
void CoachDeleteClick(MembershipRegistry& registry) {
    Ui& ui = registry.Messages();
    MembershipFormStore& members = registry.Store().members;
    StringGrid& coaches = members.GridCoaches;
    const int row = coaches.CurrentRow();
    if (!IsDataRow(coaches, row)) return;
    const std::string name = coaches.Cell(CoachCol::Name, row);
    const std::string club = coaches.Cell(CoachCol::Club, row);
    if (!Confirmed(ui, WithName("Press OK to delete Coach ",
                                "Appuyer sur OK pour supprimer entraîneur "_w, name)))
        return;
    for (StringGrid* grid : {&members.GridAllCoaches, &members.GridPartCoaches})
        if (const int found = FindCoachRow(*grid, name, club); found > 0)
            DeleteGridRow(*grid, found);
    registry.ShowClubCoaches(registry.CurrentClub());
    SelectAbove(coaches, row);
}

}  // namespace tw
