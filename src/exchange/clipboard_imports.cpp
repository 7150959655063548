/*
 * Turns rows pasted from a spreadsheet into changes to the grids of a competition. The text is
 * split into lines and each line into fields by position; clubs, countries and age groups are then
 * matched against lists already loaded, so that loose spellings end up as the stored ones.
 * Registrations, officials and coaches are appended to several grids that hold the same people,
 * while event entries only set a flag on swimmers already there, who must therefore be registered
 * first. The grids are changed in place, line by line, with no step that undoes them.
 */
#include "exchange/clipboard_imports.h"

#include <set>
#include <tuple>
#include <unordered_map>

#include "data/competitor_views.h"
#include "data/grid_sort.h"
#include "data/member_grids.h"
#include "data/text_helpers.h"

namespace tw {

namespace {

// A new last row of the grid holding `cells` in their columns, every other cell empty.
void AppendRow(StringGrid& grid, const std::vector<std::pair<int, std::string>>& cells) {
    // A row holds its cells up to the last one given: the empty ones beyond cost nothing.
    std::vector<std::string> row;
    // The pairs may come in any column order, because the row only ever grows: columns 5 and then
    // 2 give six cells, with 0, 1, 3 and 4 empty. A column given twice keeps its last text.
    for (const auto& [col, text] : cells) {
        if (col >= static_cast<int>(row.size())) row.resize(static_cast<size_t>(col) + 1);
        row[static_cast<size_t>(col)] = text;
    }
    // The index one past the last row makes this an append. AddEntryRow and
    // ImportRegistrationLines count on it when they work out where their new row went.
    grid.SetRow(grid.RowCount(), std::move(row));
}

// The length is tested first because substr would quietly return a shorter piece for a short name.
bool BeginsWithIgnoringCase(std::string_view text, std::string_view prefix, size_t length) {
    if (text.size() < length) return false;
    return SameUpperCase1252(text.substr(0, length), prefix);
}

// Expects a trimmed, upper-case letter. Anything not listed passes through unchanged, so a code
// that is already a digit, or an empty field, stays as pasted.
std::string GenderCode(std::string_view letter) {
    if (letter == "F") return "0";
    if (letter == "M") return "1";
    if (letter == "G") return "2";
    if (letter == "O") return "3";
    return std::string(letter);
}

// "LAST, First" from pasted names: the last name upper-cased, the first name capitalised.
std::string PastedName(std::string_view first, std::string_view last, bool otherLanguage) {
    return Trim(UpperCase1252(last)) + ", " +
           ProperCaseName(Trim(UpperCase1252(first)), otherLanguage);
}

// The club lookups of one import: a club text is matched once however many lines carry it.
class ClubMatches {
public:
    // Only a reference to the club grid is kept, so the grid must outlive this object. A text
    // already answered is not looked up again, even if clubs are added during the import.
    explicit ClubMatches(const StringGrid& allClubs) : allClubs_(allClubs) {}
    const std::string& operator()(const std::string& text) {
        // try_emplace puts an empty string in first and reports whether the text was new; only
        // then is the grid searched. The returned reference stays valid as the map grows, since
        // rehashing an unordered_map does not move its elements.
        auto [found, added] = matched_.try_emplace(text);
        if (added) found->second = MatchClubName(allClubs_, text);
        return found->second;
    }

private:
    const StringGrid& allClubs_;
    std::unordered_map<std::string, std::string> matched_;
};

// The timetable's events by group, event type and round type.
using EventKey = std::tuple<std::string, std::string, std::string>;
// Row 0 is passed over as the heading. Events repeated in the timetable collapse into one key,
// which is enough because callers only ask whether an event exists.
std::set<EventKey> TimetableEvents(const StringGrid& timeTable) {
    std::set<EventKey> events;
    for (int row = 1; row < timeTable.RowCount(); ++row)
        events.emplace(timeTable.Cell(TimeTableCol::Group, row),
                       timeTable.Cell(TimeTableCol::Event, row),
                       timeTable.Cell(TimeTableCol::Type, row));
    return events;
}

// The first row of the records whose membership number is `number`; -1 when none.
int FindMember(const StringGrid& grid, int firstRecord, std::string_view number) {
    // Only the cell is trimmed here, so the number must arrive trimmed. The comparison is exact,
    // and the first of several records with the same number wins.
    for (int row = firstRecord; row < grid.RowCount(); ++row)
        if (TrimView(grid.Cell(SwimmerCol::Number, row)) == number) return row;
    return -1;
}

}  // namespace

// Blank lines are kept as empty strings, which matters to ImportEventEntryLines as it skips its
// headings by position: "a", CR LF, CR LF, "b" gives "a", "" and "b".
std::vector<std::string> PastedLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            // A moved-from string has no guaranteed content, so it is emptied before the next line
            // is collected.
            line.clear();
            // Steps over the LF of a CR LF pair, which would otherwise count as a second break and
            // add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c != '\0') {
            line += c;
        }
    }
    // Keeps a last line that has no line break; text that ends in a break gets no extra empty
    // line.
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

std::string PastedField(std::string_view line, int n) {
    // Drops one field and its TAB per turn, n - 1 times. For field 2 of "A", "B", "C" the first
    // turn leaves "B", "C", and the return cuts at the next TAB. Without a further TAB, substr
    // takes the whole rest. The field is not trimmed.
    for (int field = 1; field < n; ++field) {
        const size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return {};
        line.remove_prefix(tab + 1);
    }
    return std::string(line.substr(0, line.find('\t')));
}

bool IsRecordLine(std::string_view line) {
    return !TrimView(line).empty() && UpperCase1252(line).find("LAST NAME") == std::string::npos;
}

std::string MatchClubName(const StringGrid& allClubs, std::string_view text) {
    const std::string trimmed = Trim(text);
    // An empty text would be the beginning of every name and so pick the first club.
    if (!text.empty()) {
        for (int row = 1; row < allClubs.RowCount(); ++row) {
            const std::string& name = allClubs.Cell(ClubCol::Name, row);
            // The first match in grid order wins, so a short text such as "SWIM" takes whichever
            // club beginning with it is listed first.
            if (BeginsWithIgnoringCase(name, trimmed, text.size())) return UpperCase1252(name);
        }
    }
    return UpperCase1252(trimmed);
}

// Unlike a club, the item comes back in its stored letter case. Callers keep its first three
// characters as the country, and an unmatched text is cut the same way.
std::string MatchCountryItem(const std::vector<std::string>& countryItems, std::string_view text) {
    const std::string trimmed = Trim(text);
    if (!text.empty())
        for (const std::string& item : countryItems)
            if (BeginsWithIgnoringCase(item, trimmed, text.size())) return item;
    return trimmed;
}

std::string MatchAgeGroupName(const AgeGroupTableType& groups, std::string_view text) {
    const std::string trimmed = Trim(text);
    for (const AgeGroups& group : groups)
        if (SameUpperCase1252(group.name, trimmed)) return group.name;
    return trimmed;
}

// Entries and the timetable refer to an age group by this number, while swimmer and coach records
// hold the name. Slots are counted from 1, which leaves "0" free to mean no group.
std::string AgeGroupNumberByName(const AgeGroupTableType& groups, std::string_view name) {
    for (int n = 1; n <= kAgeGroupCount; ++n)
        if (SameUpperCase1252(groups[n].name, name)) return std::to_string(n);
    return "0";
}

void AddEntryRow(MainFormStore& store, std::string_view members, std::string_view groupNumber,
                 std::string_view eventType, std::string_view roundType, std::string_view club) {
    StringGrid& entries = store.GridTeamComposition;
    // Read before the append, this count is both the index of the new row and its order number:
    // with 5 rows present, the entry goes to row 5 with order "5".
    const int row = entries.RowCount();
    std::vector<std::pair<int, std::string>> cells{
        {EntryCol::Group, std::string(groupNumber)},
        {EntryCol::Event, std::string(eventType)},
        {EntryCol::Round, std::string(roundType)},
        {EntryCol::Order, std::to_string(row)},
        {EntryCol::Club, std::string(club)},
        {EntryCol::Instance, "0"},
        {EntryCol::Swimmers, ";" + std::string(members) + ";"},
        {EntryCol::Status, "OK"},
        {EntryCol::Virtual, "0"}};
    // Fills every column from PreSwimmer through Visitor, so a column added between those two also
    // starts at "0".
    for (int col = EntryCol::PreSwimmer; col <= EntryCol::Visitor; ++col)
        cells.emplace_back(col, "0");
    AppendRow(entries, cells);
    std::vector<std::pair<int, std::string>> sheet;
    // Copies the leading columns back out of the entry just stored, so the entry must be appended
    // first. The coach card then identifies the same entry and holds nothing beyond the club
    // column.
    for (int col = 0; col <= EntryCol::Club; ++col) sheet.emplace_back(col, entries.Cell(col, row));
    AppendRow(store.GridTeamSheets, sheet);
}

// Rows are only appended: a swimmer already in the grids is neither looked up nor replaced.
PasteCounts ImportRegistrationLines(Competition& competition, std::string_view pasted,
                                    const std::vector<std::string>& countryItems,
                                    bool autoRegister) {
    MainFormStore& store = competition.main;
    MembershipFormStore& members = competition.members;
    ClubMatches clubOf(members.GridAllClubs);
    const std::set<EventKey> events = TimetableEvents(store.GridTimeTable);
    // Enters the swimmer in at most one of the given rounds, the first that the timetable holds
    // for the group and event type. With {"2", "3"}, a timetable holding both gives an entry in
    // "2" alone; one holding neither gives none, and 0 is added to the count.
    auto enter = [&](const std::string& name, const std::string& group, const char* eventType,
                     std::initializer_list<const char*> rounds, const std::string& club) {
        for (const char* round : rounds) {
            if (events.contains({group, eventType, round})) {
                AddEntryRow(store, name, group, eventType, round, club);
                return 1;
            }
        }
        return 0;
    };
    PasteCounts counts;
    for (const std::string& line : PastedLines(pasted)) {
        if (!IsRecordLine(line)) continue;
        auto field = [&line](int n) { return PastedField(line, n); };
        const std::string number = Trim(UpperCase1252(field(1)));
        const std::string name = PastedName(field(2), field(3), store.Settings.OtherLanguage);
        const std::string gender = GenderCode(Trim(UpperCase1252(field(4))));
        const std::string club = clubOf(field(5));
        const std::string nation =
            MatchCountryItem(countryItems, UpperCase1252(field(6))).substr(0, 3);
        std::string birth = UpperCase1252(field(7));
        // Spreadsheets mark a cell kept as text with a leading apostrophe, which is no part of the
        // date.
        if (!birth.empty() && birth.front() == '\'') birth.erase(0, 1);
        const std::string group = MatchAgeGroupName(store.AgeGroupTable, field(8));
        const std::string groupNumber = AgeGroupNumberByName(store.AgeGroupTable, group);

        std::vector<std::pair<int, std::string>> cells{
            {SwimmerCol::Club, club},
            {SwimmerCol::Participating, "1"},
            {SwimmerCol::Name, name},
            {SwimmerCol::Number, number},
            {SwimmerCol::BirthDate, birth},
            {SwimmerCol::Level, group},
            {SwimmerCol::Country, nation},
            {SwimmerCol::Gender, gender},
            {SwimmerCol::FeeFlags, std::string(20, '0')}};
        // One field per event type, from field 9 on: type 0 is read from field 9 and type 9 from
        // field 18. Blank or "0" means not entered.
        for (int type = 0; type < kEventTypeCount; ++type) {
            const std::string text = Trim(UpperCase1252(field(9 + type)));
            const bool entered = !text.empty() && text != "0";
            cells.emplace_back(SwimmerCol::FirstEntryFlag + type, entered ? "1" : "");
            // The flag is stored before this test, so it records the pasted choice even when no
            // entry is made or the timetable lacks the event.
            if (!autoRegister || !entered) continue;
            if (type == 0) {
                counts.entries += enter(name, groupNumber, "0", {"6"}, club);
            } else if (type == 1 || type == 9) {
                const char* eventType = type == 1 ? "1" : "9";
                // The letters may stand together: "TF" makes up to two entries, one in round "2"
                // or "3" and one in "4" or "5". A text with neither letter, such as "1", tries "0"
                // and then "1".
                const bool technical = text.find('T') != std::string::npos;
                const bool free = text.find('F') != std::string::npos;
                if (technical)
                    counts.entries += enter(name, groupNumber, eventType, {"2", "3"}, club);
                if (free) counts.entries += enter(name, groupNumber, eventType, {"4", "5"}, club);
                if (!technical && !free)
                    counts.entries += enter(name, groupNumber, eventType, {"0", "1"}, club);
            }
        }
        // The row has to be in the grid before its fees can be worked out, since FeeFlagsOf reads
        // it there; until then its flags are twenty zeros.
        AppendRow(store.GridCompetitors, cells);
        const int added = store.GridCompetitors.RowCount() - 1;
        // The fees of the swimmer's entries are due at once, not only once the competition has
        // been opened again.
        const std::string flags = FeeFlagsOf(store.GridCompetitors, added);
        store.GridCompetitors.SetCell(SwimmerCol::FeeFlags, added, flags);
        // Carries the computed flags into the cells as well, so that the two member grids appended
        // next agree with the Swimmers page.
        for (auto& [col, text] : cells)
            if (col == SwimmerCol::FeeFlags) text = flags;
        AppendRow(members.GridAllSwimmers, cells);
        AppendRow(members.GridPartSwimmers, cells);
        AddClubIfMissing(members, club, "");
        ++counts.records;
    }
    return counts;
}

EventEntriesResult ImportEventEntryLines(Competition& competition, std::string_view pasted,
                                         int column) {
    EventEntriesResult result;
    const std::vector<std::string> lines = PastedLines(pasted);
    struct Target {
        StringGrid& grid;
        int firstRecord;
        const char* letter;
    };
    // The record rows start at 2 in GridCompetitors but at 1 in the member grids. The letter tells
    // in a message which grid lacked the number.
    Target targets[] = {{competition.members.GridAllSwimmers, 1, "A"},
                        {competition.members.GridPartSwimmers, 1, "B"},
                        {competition.main.GridCompetitors, 2, "C"}};
    // The index starts past the two heading lines; fewer than three lines flag nobody.
    for (size_t i = 2; i < lines.size(); ++i) {
        const std::string first = Trim(PastedField(lines[i], 1));
        if (first.empty() || first.front() < '0' || first.front() > '9') continue;
        const std::string number = Trim(UpperCase1252(PastedField(lines[i], 7)));
        bool flagged = false;
        // The grids are searched independently: a number missing from one gives a message there
        // and is still flagged in the others.
        for (Target& target : targets) {
            // A blank number is no swimmer's: it would flag whichever record has none.
            const int row =
                number.empty() ? -1 : FindMember(target.grid, target.firstRecord, number);
            if (row < 0) {
                result.messages.push_back(std::string(target.letter) +
                                          ": Could not find swimmer with id\r" + number);
                continue;
            }
            target.grid.SetCell(column, row, "1");
            flagged = true;
        }
        // Counts lines, not cells: a number found in two of the three grids adds one here and one
        // message.
        if (flagged) ++result.flagged;
    }
    return result;
}

// Uses the same line test as ReplaceOfficials and ReplaceCoaches, so it gives the number they
// would return without touching a grid.
int CountRecordLines(std::string_view pasted) {
    int count = 0;
    for (const std::string& line : PastedLines(pasted))
        if (IsRecordLine(line)) ++count;
    return count;
}

// The lists are emptied before the first line is read, so a text without records leaves no
// officials; CountRecordLines can tell beforehand.
int ReplaceOfficials(Competition& competition, std::string_view pasted) {
    StringGrid& all = competition.members.GridAllJudges;
    StringGrid& page = competition.main.GridJudges;
    StringGrid& part = competition.members.GridPartJudges;
    const std::vector<std::string> allHeading = all.Row(0), partHeading = part.Row(0);
    all.SetRowCount(1);
    // This grid keeps two rows above its records; min prevents a shorter grid from being grown.
    page.SetRowCount(std::min(page.RowCount(), 2));
    part.SetRowCount(1);
    int count = 0;
    for (const std::string& line : PastedLines(pasted)) {
        if (!IsRecordLine(line)) continue;
        const std::vector<std::pair<int, std::string>> cells{
            {JudgeCol::OnEvent, "0"},
            {JudgeCol::Participating, "1"},
            {JudgeCol::Name, PastedName(PastedField(line, 1), PastedField(line, 2),
                                        competition.main.Settings.OtherLanguage)},
            {JudgeCol::Nation, UpperCase1252(PastedField(line, 3))}};
        for (StringGrid* grid : {&all, &page, &part}) AppendRow(*grid, cells);
        ++count;
    }
    all.SetRow(0, allHeading);
    part.SetRow(0, partHeading);
    // Only the page is put in its chosen order; the other two lists stay in the order pasted.
    SortGridRows(page, competition.main.JudgeSortColumn, 0);
    return count;
}

int ReplaceCoaches(Competition& competition, std::string_view pasted,
                   const std::vector<std::string>& countryItems) {
    MembershipFormStore& members = competition.members;
    StringGrid& all = members.GridAllCoaches;
    StringGrid& part = members.GridPartCoaches;
    all.SetRowCount(1);
    all.SetCell(CoachCol::Participating, 0, "0");
    const std::vector<std::string> partHeading = part.Row(0);
    part.SetRowCount(1);
    // The old row serves only for its width: row 0 becomes the same number of empty cells.
    part.SetRow(0, std::vector<std::string>(partHeading.size()));
    // GridCoaches is not emptied. Coaches already there stay listed but no longer take part, and
    // the pasted ones are added below them with "1".
    for (int row = 0; row < members.GridCoaches.RowCount(); ++row)
        members.GridCoaches.SetCell(CoachCol::Participating, row, "0");
    ClubMatches clubOf(members.GridAllClubs);
    int count = 0;
    for (const std::string& line : PastedLines(pasted)) {
        if (!IsRecordLine(line)) continue;
        auto field = [&line](int n) { return PastedField(line, n); };
        // The pasted order is first name, last name, club, country, certification, age group. The
        // club text is upper-cased before the lookup, so spellings differing only in case share
        // one cached match.
        const std::vector<std::pair<int, std::string>> cells{
            {CoachCol::Club, clubOf(UpperCase1252(field(3)))},
            {CoachCol::Participating, "1"},
            {CoachCol::Name,
             PastedName(field(1), field(2), competition.main.Settings.OtherLanguage)},
            {CoachCol::Level, MatchAgeGroupName(competition.main.AgeGroupTable, field(6))},
            {CoachCol::Country,
             MatchCountryItem(countryItems, UpperCase1252(field(4))).substr(0, 3)},
            {CoachCol::Certification, UpperCase1252(field(5))}};
        for (StringGrid* grid : {&all, &members.GridCoaches, &part}) AppendRow(*grid, cells);
        ++count;
    }
    return count;
}

}  // namespace tw
