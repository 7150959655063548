/*
 * Applies a staged registration to a competition in memory and then saves it. Routines are first
 * checked against the age groups and the timetable, and the operator can stop the import there,
 * before anything has changed. Clubs, swimmers and coaches then go in; a row already listed is
 * marked as participating instead of being added twice. Routines come last, because a figures
 * routine adds no entry but writes its age group onto swimmer rows that must already exist. The
 * check and the import resolve a routine through the same function, so both judge it alike.
 */
#include "entries/registration_import.h"

#include <array>
#include <map>
#include <unordered_map>
#include <utility>

#include "data/grid_sort.h"
#include "data/master_lists.h"
#include "data/meet_info.h"
#include "data/member_grids.h"
#include "data/text_helpers.h"

namespace tw {
namespace {


constexpr std::string_view kFlagSet = "1";

// A registration's swimmers and coaches as the master lists name them.
std::string ComposedName(const StringGrid& people, int row, bool otherLanguage) {
    // Both parts are trimmed before the join, so " Last " and "First" are passed on as "Last,
    // First". The result is part of the key that finds a person again, so a different form here
    // would make a repeated import add everyone a second time.
    return MasterListName(Trim(people.Cell(RegPersonCol::LastName, row)) + ", " +
                              Trim(people.Cell(RegPersonCol::FirstName, row)),
                          otherLanguage);
}

// The first row of a grid, from row 1, for each key; kept as rows are added.
class RowIndex {
public:
    // Walks from the last row up, so that the lowest row is written last and wins: a key in rows 2
    // and 5 is kept as 2. Row 0 holds the headings and is left out, which frees 0 to mean "none"
    // in Find.
    RowIndex(const StringGrid& grid, std::function<std::string(int)> key) : key_(std::move(key)) {
        for (int row = grid.RowCount() - 1; row >= 1; --row) rows_[key_(row)] = row;
    }
    int Find(const std::string& key) const {
        const auto it = rows_.find(key);
        return it == rows_.end() ? 0 : it->second;
    }
    // Call this only once the row is in the grid, since the key is read from its cells. A key
    // already present keeps its earlier row, as emplace does not overwrite.
    void Added(int row) { rows_.emplace(key_(row), row); }

private:
    // The callers' functions hold a pointer to their grid, so the grid must outlive the index.
    // Keys are not recomputed: a cell that is part of a key must not change while the index is in
    // use.
    std::function<std::string(int)> key_;
    std::unordered_map<std::string, int> rows_;
};

int Append(StringGrid& grid, std::vector<std::string> cells) {
    // A grid without rows still gets row 1, so that row 0 stays free for the headings.
    const int row = std::max(grid.RowCount(), 1);
    grid.SetRow(row, std::move(cells));
    return row;
}

// The question of an unresolved routine; false when the operator stops the import.
struct Checks {
    // Numbers are kept between stars so that a search finds whole numbers only: after groups 3 and
    // 12 the text is "*3*12*", which holds "*12*" but not "*2*".
    std::string groupsReported = "*";
    std::string eventsReported = "*";
    // Cleared by each kind of problem, also when no question is asked for it, so that
    // ImportEntries can ask once more at the end.
    bool noErrors = true;
};

// False means only that the operator cancelled; a problem passed with OK is noted in the checks.
// Age group, discipline and event are tested one after the other, so one routine can raise several
// messages. An unknown age group is asked about for each routine, a group not in use once per
// group.
bool CheckRoutine(const MainFormStore& store, const StringGrid& routines, int row, Checks& checks,
                  Ui& ui) {
    const std::string& ageGroup = routines.Cell(RegRoutineCol::AgeGroup, row);
    const std::string& discipline = routines.Cell(RegRoutineCol::Discipline, row);
    const RoutineEvent event = ResolveRoutine(store, discipline, ageGroup);
    const auto ask = [&ui](const std::string& text) {
        return ui.Ask(text, Buttons::OkCancel, MessageKind::Warning) != Answer::Cancel;
    };
    if (event.group == 0) {
        checks.noErrors = false;
        const std::string text =
            Trim(ageGroup).empty()
                ? std::string(
                      "Some routine age groups are blank are could not be interpreeted "
                      "by the software.\rYou will have to fix these athlete age groups "
                      "yourself.")
                : "Could not find routine Age Group\r" + ageGroup +
                      "\rin the software.\rYou will have to fix these athlete age groups "
                      "yourself.";
        if (!ask(text)) return false;
    } else if (const std::string mark = "*" + std::to_string(event.group) + "*";
               !store.AgeGroupTable[event.group].inUse && !Contains(checks.groupsReported, mark)) {
        checks.noErrors = false;
        if (!ask(store.AgeGroupTable[event.group].name +
                 "\ris not a valid age group\r\rPlease select the age group from Competition "
                 "Setup\rand add the event to the timetable.\r\rWe suggest CLOSE WITHOUT SAVING, "
                 "FIX the PROBLEM and DOWNLOAD AGAIN."))
            return false;
        // Reached only when the operator goes on; later routines of the same group then pass
        // without a question.
        checks.groupsReported += std::to_string(event.group) + "*";
    }
    // This message offers no choice. The type -1 was also looked up in the timetable, so unless a
    // row there holds it, the round is missing too and the next block asks.
    if (event.type < 0) {
        checks.noErrors = false;
        ui.Message(MessageKind::Warning, "A: Could not find Discipline\r" + discipline);
    }
    if (event.round < 0) {
        checks.noErrors = false;
        // The question about a missing event comes for the first such routine only; later ones
        // just clear noErrors.
        if (!Contains(checks.eventsReported, "*-1*")) {
            checks.eventsReported += "-1*";
            const std::string text =
                Trim(ageGroup + discipline).empty()
                    ? std::string(
                          "Some routines have not been registered in age groups and "
                          "cannot be registered in the software.\r\rWe suggest reviewing "
                          "the list of swimmers above an contacting the club to remedy "
                          "the situation\rfinally, DOWNLOAD AGAIN.")
                    : "Could not find this Event in the timetable\r" + ageGroup + "\r" +
                          discipline +
                          "\r\rPlease add the event to the timetable.\r\rWe suggest CLOSE "
                          "WITHOUT SAVING, FIX the PROBLEM and DOWNLOAD AGAIN.";
            if (!ask(text)) return false;
        }
    }
    return true;
}

// Clubs are matched by exact trimmed name, in each grid separately, as a club may be in one and
// not in the other. A known club takes the registration's code and region. The grid is searched
// afresh for each staged club, so a name staged twice finds the row that the first one added.
void ImportClubs(MembershipFormStore& members, const StringGrid& clubs) {
    bool added = false;
    for (int row = 1; row < clubs.RowCount(); ++row) {
        const std::string name = Trim(clubs.Cell(RegClubCol::Name, row));
        // The empty row of a registration without clubs is no club.
        if (name.empty()) continue;
        const std::string id = Trim(clubs.Cell(RegClubCol::Id, row));
        const std::string province = Trim(clubs.Cell(RegClubCol::Province, row));
        for (StringGrid* grid : {&members.GridAllClubs, &members.GridPartClubs}) {
            int found = 0;
            for (int r = 1; r < grid->RowCount() && found == 0; ++r)
                if (grid->Cell(ClubCol::Name, r) == name) found = r;
            if (found > 0) {
                grid->SetCell(ClubCol::Participating, found, std::string(kFlagSet));
                grid->SetCell(ClubCol::Code, found, clubs.Cell(RegClubCol::Id, row));
                grid->SetCell(ClubCol::Region, found, clubs.Cell(RegClubCol::Province, row));
            } else {
                // The cells go in by position, so their order must stay that of the ClubCol
                // columns.
                Append(*grid, {id, std::string(kFlagSet), name, province});
                added = added || grid == &members.GridAllClubs;
            }
        }
    }
    // Sorting moves rows, so it waits until no found row number is in use. Only the list of all
    // clubs is sorted; the participating clubs keep the order in which they were added.
    if (added) SortGridRows(members.GridAllClubs, ClubCol::Name, 0);
}

// The first cells of a new swimmer or coach row, which both grids share.
std::vector<std::string> PersonCells(const StringGrid& people, int row, const std::string& club,
                                     const std::string& name, const std::string& level1,
                                     const std::string& level2) {
    // These are columns 0 to 8, given by position; the callers lengthen the row for their own
    // columns. A swimmer gets the same level in columns 5 and 6, and a figures routine later
    // replaces only the one in column 6.
    return {club,
            std::string(kFlagSet),
            name,
            Trim(people.Cell(RegPersonCol::MemberNumber, row)),
            Trim(people.Cell(RegPersonCol::BirthDate, row)),
            level1,
            level2,
            "CAN",
            "0"};
}

// The staged entry flags and the swimmer-grid columns they become.
constexpr std::array<std::pair<int, int>, 10> kEntryFlags = {{
    {RegPersonCol::Figures, SwimmerCol::FirstEntryFlag + 0},
    {RegPersonCol::WomenSolo, SwimmerCol::FirstEntryFlag + 1},
    {RegPersonCol::WomenDuet, SwimmerCol::FirstEntryFlag + 2},
    {RegPersonCol::Team, SwimmerCol::FirstEntryFlag + 3},
    {RegPersonCol::Combination, SwimmerCol::FirstEntryFlag + 4},
    {RegPersonCol::Trio, SwimmerCol::FirstEntryFlag + 5},
    {RegPersonCol::MenSolo, SwimmerCol::FirstEntryFlag + 9},
    {RegPersonCol::Highlight, SwimmerCol::FirstEntryFlag + 11},
    {RegPersonCol::MixedDuet, SwimmerCol::FirstEntryFlag + 12},
    {RegPersonCol::Acrobatic, SwimmerCol::FirstEntryFlag + 14},
}};

// Each grid is filled from the same staged rows but has its own index, because a swimmer's row
// number differs between them and she may be missing from just one.
void ImportSwimmers(Competition& competition, const StringGrid& people) {
    MembershipFormStore& members = competition.members;
    const MainFormStore& main = competition.main;
    // With automatic figures, each new swimmer is entered in figures whatever her staged flag
    // says. One already listed gets the entry only in the participating grid.
    const bool autoFigures = !main.Settings.ManualFigures && main.EventTable[0].inUse;
    const bool otherLanguage = main.Settings.OtherLanguage;
    for (StringGrid* grid : {&members.GridAllSwimmers, &members.GridPartSwimmers}) {
        const bool part = grid == &members.GridPartSwimmers;
        // Club, name and the level the list gives: a figures routine changes the competition
        // level (column 6) to its age group, and a second import must still find the swimmer.
        const auto key = [grid](int row) {
            // The tab keeps club and name from running together: "AB" with "C" and "A" with "BC"
            // give different keys. Only the level ignores case; club and name must match exactly.
            return grid->Cell(SwimmerCol::Club, row) + '\t' + grid->Cell(SwimmerCol::Name, row) +
                   '\t' + UpperCase1252(grid->Cell(SwimmerCol::ListLevel, row));
        };
        RowIndex index(*grid, key);
        for (int row = 1; row < people.RowCount(); ++row) {
            const std::string& role = people.Cell(RegPersonCol::Role, row);
            if (role != "0" && role != "1") continue;
            const std::string club = Trim(people.Cell(RegPersonCol::ClubName, row));
            const std::string name = ComposedName(people, row, otherLanguage);
            const std::string level = Trim(people.Cell(RegPersonCol::Level1, row));
            // Find gives 0 for no match, so the row number serves as the test. A swimmer already
            // listed keeps her other cells: the staged birth date, member number and event flags
            // are not copied over them.
            if (const int found = index.Find(club + '\t' + name + '\t' + UpperCase1252(level))) {
                grid->SetCell(SwimmerCol::Participating, found, std::string(kFlagSet));
                if (part && autoFigures)
                    grid->SetCell(SwimmerCol::FirstEntryFlag, found, std::string(kFlagSet));
                continue;
            }
            std::vector<std::string> cells = PersonCells(people, row, club, name, level, level);
            // Fills the event columns with "0" first, so those that kEntryFlags does not name,
            // such as offsets 6 to 8, are still written as not entered. The offsets are the event
            // types of DisciplineEventType: a trio is type 5 and sits at offset 5.
            cells.resize(SwimmerCol::FirstEntryFlag + kEventTypeCount, "0");
            for (const auto& [staged, col] : kEntryFlags)
                if (people.Cell(staged, row) == "1") cells[static_cast<size_t>(col)] = "1";
            if (autoFigures) cells[SwimmerCol::FirstEntryFlag] = "1";
            // Indexing the new row at once makes a swimmer staged twice match it the second time
            // instead of being appended again.
            index.Added(Append(*grid, std::move(cells)));
        }
    }
    // Runs when both grids are complete and before the routines, because AssignFiguresGroups also
    // writes into GridCompetitors.
    BuildCompetitorsGrid(competition);
}

// Works as ImportSwimmers does, but both levels are part of the key: a coach listed with levels
// "1" and "2" and now staged with "1" and "3" gets a second row. A coach who is found is only
// marked as participating; the certification is not updated.
void ImportCoaches(Competition& competition, const StringGrid& people) {
    MembershipFormStore& members = competition.members;
    const bool otherLanguage = competition.main.Settings.OtherLanguage;
    for (StringGrid* grid : {&members.GridAllCoaches, &members.GridPartCoaches}) {
        const auto key = [grid](int row) {
            return grid->Cell(CoachCol::Club, row) + '\t' + grid->Cell(CoachCol::Name, row) + '\t' +
                   UpperCase1252(grid->Cell(CoachCol::ListField5, row)) + '\t' +
                   UpperCase1252(grid->Cell(CoachCol::Level, row));
        };
        RowIndex index(*grid, key);
        for (int row = 1; row < people.RowCount(); ++row) {
            if (people.Cell(RegPersonCol::Role, row) != "2") continue;
            const std::string club = Trim(people.Cell(RegPersonCol::ClubName, row));
            const std::string name = ComposedName(people, row, otherLanguage);
            const std::string level1 = Trim(people.Cell(RegPersonCol::Level1, row));
            const std::string level2 = Trim(people.Cell(RegPersonCol::Level2, row));
            if (const int found = index.Find(club + '\t' + name + '\t' + UpperCase1252(level1) +
                                             '\t' + UpperCase1252(level2))) {
                grid->SetCell(CoachCol::Participating, found, std::string(kFlagSet));
                continue;
            }
            std::vector<std::string> cells = PersonCells(people, row, club, name, level1, level2);
            // Makes the certification the last cell; columns between it and the shared cells stay
            // empty.
            cells.resize(CoachCol::Certification + 1);
            cells[CoachCol::Certification] = people.Cell(RegPersonCol::Certification, row);
            index.Added(Append(*grid, std::move(cells)));
        }
    }
}

// The swimmers a figures routine lists, by club and name, and the routine's age group, which a
// later routine replaces.
using FiguresGroups = std::unordered_map<std::string, std::string>;

void ListFiguresSwimmers(const StringGrid& routines, int row, const std::string& club,
                         FiguresGroups& groups) {
    const std::string list = Trim(routines.Cell(RegRoutineCol::Swimmers, row));
    // Cuts the list at each semicolon and skips empty pieces, which the leading and the closing
    // semicolon produce. ";A, B;C, D;" has 11 characters: pieces start at 0, 1, 6 and 11, the
    // first and last are empty, and the next start, 12, ends the loop. Without a closing semicolon
    // the last piece runs to the end of the list.
    for (size_t start = 0; start <= list.size();) {
        const size_t end = std::min(list.find(';', start), list.size());
        if (const std::string name = Trim(std::string_view(list).substr(start, end - start));
            !name.empty())
            groups[club + '\t' + name] = routines.Cell(RegRoutineCol::AgeGroup, row);
        start = end + 1;
    }
}

// Each swimmer of a figures routine takes its age group in every swimmer grid: only in the
// routine's club, as a namesake of another club swims figures of her own.
void AssignFiguresGroups(Competition& competition, const FiguresGroups& groups) {
    if (groups.empty()) return;
    for (StringGrid* grid :
         {&competition.members.GridAllSwimmers, &competition.members.GridPartSwimmers,
          &competition.main.GridCompetitors}) {
        for (int r = 1; r < grid->RowCount(); ++r) {
            // The key must be built just as ListFiguresSwimmers builds it: club, tab, name.
            const auto found = groups.find(grid->Cell(SwimmerCol::Club, r) + '\t' +
                                           grid->Cell(SwimmerCol::Name, r));
            if (found != groups.end()) grid->SetCell(SwimmerCol::Level, r, found->second);
        }
    }
}

// Returns a line for each routine that could not be resolved. Of the others, a figures routine
// only collects its swimmers, and any other routine updates the entries with the same swimmers or
// adds a new one.
std::vector<std::string> ImportRoutines(Competition& competition,
                                        const RegistrationStaging& staging) {
    MainFormStore& main = competition.main;
    const StringGrid& routines = staging.routines;
    const StringGrid& clubs = staging.clubs;
    std::vector<std::string> notEntered;
    FiguresGroups figures;
    // The entries of each event type and round, so that each routine looks only at its event's.
    std::map<std::pair<std::string, std::string>, std::vector<int>> entriesOf;
    StringGrid& entries = main.GridTeamComposition;
    for (int row = 1; row < entries.RowCount(); ++row)
        entriesOf[{entries.Cell(EntryCol::Event, row), entries.Cell(EntryCol::Round, row)}]
            .push_back(row);
    for (int row = 1; row < routines.RowCount(); ++row) {
        const std::string& discipline = routines.Cell(RegRoutineCol::Discipline, row);
        const std::string& ageGroup = routines.Cell(RegRoutineCol::AgeGroup, row);
        const RoutineEvent event = ResolveRoutine(main, discipline, ageGroup);
        // A routine gets here unresolved when the operator chose to go on in spite of the check.
        // It is left out of the entries and named in the closing message.
        if (!event.Resolved()) {
            notEntered.push_back(Trim(discipline) + " / " + Trim(ageGroup) + " / " +
                                 routines.Cell(RegRoutineCol::Swimmers, row));
            continue;
        }
        // Stays "Not Found" when no staged club has the routine's club id. The search does not
        // stop at a match, so the last club with that id counts.
        std::string club = "Not Found";
        for (int c = 1; c < clubs.RowCount(); ++c)
            if (clubs.Cell(RegClubCol::Id, c) == routines.Cell(RegRoutineCol::ClubId, row))
                club = clubs.Cell(RegClubCol::Name, c);
        if (event.type == 0) {
            ListFiguresSwimmers(routines, row, club, figures);
            continue;
        }
        const std::string group = std::to_string(event.group);
        const std::string type = std::to_string(event.type);
        const std::string round = std::to_string(event.round);
        // The first routine of an event creates an empty list here. The reference lets the row
        // added below join the same list, so later routines of the file see it.
        std::vector<int>& eventRows = entriesOf[{type, round}];
        int count = 0;
        bool matched = false;
        for (const int entry : eventRows) {
            // The stars around both sides compare whole numbers, also in a cell that joins several
            // groups: "1*3" becomes "*1*3*" and holds "*3*", while "13" becomes "*13*" and does
            // not.
            if (!Contains("*" + entries.Cell(EntryCol::Group, entry) + "*", "*" + group + "*")) continue;
            // Counts the group's entries whether or not the swimmers match, because a new entry
            // takes the next order number: after two entries it gets 3.
            ++count;
            // The swimmers' list is compared as text, so a replaced swimmer or another sequence of
            // names makes a new entry. There is no early exit: each entry with the same list takes
            // the new coaches, alternates and team name.
            if (entries.Cell(EntryCol::Swimmers, entry) !=
                routines.Cell(RegRoutineCol::Swimmers, row))
                continue;
            matched = true;
            entries.SetCell(EntryCol::Coaches, entry, routines.Cell(RegRoutineCol::Coaches, row));
            entries.SetCell(EntryCol::Reserves, entry,
                            routines.Cell(RegRoutineCol::Alternates, row));
            entries.SetCell(EntryCol::ReportingName, entry,
                            routines.Cell(RegRoutineCol::TeamName, row));
        }
        if (matched) continue;
        std::vector<std::string> cells(EntryCol::Virtual + 1);
        cells[EntryCol::Group] = group;
        cells[EntryCol::Event] = type;
        cells[EntryCol::Round] = round;
        cells[EntryCol::Order] = std::to_string(count + 1);
        cells[EntryCol::Club] = club;
        cells[EntryCol::Instance] = "0";
        cells[EntryCol::Swimmers] = routines.Cell(RegRoutineCol::Swimmers, row);
        cells[EntryCol::Coaches] = routines.Cell(RegRoutineCol::Coaches, row);
        cells[EntryCol::Reserves] = routines.Cell(RegRoutineCol::Alternates, row);
        cells[EntryCol::Status] = "OK";
        // Sets a whole range of columns, so it depends on the order of EntryCol. The reporting
        // name and the last column are written after it.
        for (int col = EntryCol::PreSwimmer; col <= EntryCol::Visitor; ++col) cells[col] = "0";
        cells[EntryCol::ReportingName] = routines.Cell(RegRoutineCol::TeamName, row);
        cells[EntryCol::Virtual] = "0";
        // The team sheet takes the cells ahead of Instance. They must be copied before the next
        // line moves the row away.
        std::vector<std::string> sheet(cells.begin(), cells.begin() + EntryCol::Instance);
        const int added = Append(entries, std::move(cells));
        eventRows.push_back(added);
        // The sheet goes to the same row number as its entry, which keeps the two grids in step.
        main.GridTeamSheets.SetRow(added, std::move(sheet));
    }
    // Waits for the last routine, so that a swimmer listed by two figures routines gets the later
    // age group and the grids are walked only once.
    AssignFiguresGroups(competition, figures);
    return notEntered;
}

}  // namespace

// Gives -1 when no word is found. The words are in capitals and in windows-1252, where the
// accented E is the single byte C9, the form in which the staged text is held after folding.
int DisciplineEventType(std::string_view discipline) {
    const std::string upper = UpperCase1252(discipline);
    static constexpr std::pair<std::string_view, int> kWords[] = {
        {"FIGURES", 0},     {"SOLO", 1},       {"WOMEN SOLO", 1},  {"DUET", 2},
        {"WOMEN DUET", 2},  {"TEAM", 3},       {"COMB", 4},        {"TRIO", 5},
        {"MEN SOLO", 9},    {"HIGHLIGHT", 11}, {"MIXED DUET", 12}, {"ACROBATIC", 14},
        {"SOLO FEMME", 1},  {"DUO FEMME", 2},  {"\xC9QUIPE", 3},   {"COMB", 4},
        {"TRIO", 5},        {"SOLO HOMME", 9}, {"HIGHLIGHT", 11},  {"DUO MIXTE", 12},
        {"ACROBATIQUE", 14}};
    int type = -1;
    // The last word found wins, so the order of the table matters. "MIXED DUET" first gives 2 for
    // "DUET" and then 12, and "SOLO HOMME" gives 1 and then 9. A longer name must therefore stand
    // after the shorter one it contains.
    for (const auto& [word, code] : kWords) {
        if (!Contains(upper, word)) continue;
        // "WOMEN SOLO" holds "MEN SOLO" too.
        if (code == 9 && word == "MEN SOLO" && Contains(upper, "WOMEN SOLO")) continue;
        type = code;
    }
    return type;
}

// Finds the age group by the exact text of its alternate name, first slot first, and the type from
// the discipline's words. The round comes from the first timetable row with that group and type
// that suits the discipline. Whatever is not found keeps its starting value, which CheckRoutine
// tests for.
RoutineEvent ResolveRoutine(const MainFormStore& store, std::string_view discipline,
                            std::string_view ageGroup) {
    RoutineEvent event;
    for (int slot = 1; slot <= kAgeGroupCount && event.group == 0; ++slot)
        if (store.AgeGroupTable[slot].alternateName == ageGroup) event.group = slot;
    event.type = DisciplineEventType(discipline);
    const std::string upper = UpperCase1252(discipline);
    event.technical = Contains(upper, "TECHNICAL") || Contains(upper, "TECHNIQUE");
    // A free combination is type 4, where "free" belongs to the name; it must not limit the search
    // to the free rounds.
    event.free = (Contains(upper, "FREE") || Contains(upper, "LIBRE")) && event.type != 4;
    const std::string group = std::to_string(event.group);
    const std::string type = std::to_string(event.type);
    const StringGrid& timetable = store.GridTimeTable;
    for (int row = 1; row < timetable.RowCount() && event.round < 0; ++row) {
        if (timetable.Cell(TimeTableCol::Group, row) != group ||
            timetable.Cell(TimeTableCol::Event, row) != type)
            continue;
        const std::string& round = timetable.Cell(TimeTableCol::Type, row);
        const bool technicalRound = round == "2" || round == "3";
        const bool freeRound = round == "4" || round == "5";
        // A discipline that says neither technical nor free takes the first row of its event. With
        // rows of round 4 and then 2, "Women Solo" gets 4, while "Women Solo Technical" passes
        // over 4 and gets 2.
        const bool suits = (!event.technical && !event.free) ||
                           (event.technical && technicalRound) || (event.free && freeRound);
        if (suits) event.round = std::atoi(round.c_str());
    }
    return event;
}

// False means that the operator cancelled or that saving failed. A registration without routines
// goes straight to the import, with no question asked by the check.
bool ImportEntries(Competition& competition, const RegistrationStaging& staging, Ui& ui,
                   const std::function<void(Competition&)>& clearRegistrations) {
    if (staging.HasRoutines()) {
        Checks checks;
        for (int row = 1; row < staging.routines.RowCount(); ++row)
            if (!CheckRoutine(competition.main, staging.routines, row, checks, ui)) return false;
        // Here Yes cancels the import and No carries on, unlike the earlier questions, where OK
        // carries on.
        if (!checks.noErrors &&
            ui.Ask("Errors have been found !!!!!\rWould you like to cancel the import and fix the "
                   "problems?",
                   Buttons::YesNo, MessageKind::Warning) == Answer::Yes)
            return false;
    }
    // Clearing comes after the last question, so a cancelled import loses nothing, and before the
    // clubs, so it cannot remove what is being imported. The caller may pass no function, and then
    // existing registrations are kept and added to.
    if (clearRegistrations) clearRegistrations(competition);
    ImportClubs(competition.members, staging.clubs);
    ImportSwimmers(competition, staging.people);
    ImportCoaches(competition, staging.people);
    std::vector<std::string> notEntered;
    if (staging.HasRoutines()) notEntered = ImportRoutines(competition, staging);
    // The competition in memory is already changed at this point; a failed save does not take the
    // import back, it only leaves out the closing message.
    if (!SaveMeetData(competition, ui)) return false;
    std::string done =
        "Done.\r\rDouble check the Swimmers list to ensure all swimmers are in valid age groups\r"
        "Figures swimmers entered in Routines will be assigned their Figures Age Group.\r\r"
        "Please close this window";
    if (!notEntered.empty()) {
        done += "\r\rThese routines were not entered (age group, discipline or event not found):";
        for (const std::string& routine : notEntered) done += "\r" + routine;
    }
    ui.Message(MessageKind::Information, done);
    return true;
}

}  // namespace tw
