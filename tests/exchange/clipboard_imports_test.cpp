/*
 * Pins down what pasted spreadsheet text becomes in the competition's grids: swimmers with their
 * event entries, event flags set by swimmer number, officials and coaches. Each fixture fills the
 * grids with a few known rows, a test imports tab-separated lines, and the expectations read the
 * rows back. One record reaches several grids at once, so the tests compare the main form's grids
 * with the membership lists. The expected row numbers depend on how many rows each grid starts
 * with, so a change to a fixture constructor shifts them.
 */
#include "exchange/clipboard_imports.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/competitor_views.h"

namespace tw {
namespace {

// A registration line: the eight swimmer fields, then the event fields given.
std::string Line(std::vector<std::string> fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) line += (i ? "\t" : "") + fields[i];
    return line;
}

// GridCompetitors and GridTimeTable begin with two rows and the other grids with a single heading
// row, so the first import lands at row 2 in the former and at row 1 in the swimmer lists. Writing
// at or past the last row extends a grid, which the constructor and AddEvent both rely on.
class Registration : public testing::Test {
protected:
    Registration() {
        MainFormStore& store = competition.main;
        store.GridCompetitors = StringGrid(SwimmerCol::Count, 2);
        store.GridTimeTable = StringGrid(TimeTableCol::Count, 2);
        store.GridTeamComposition = StringGrid(EntryCol::Count, 1);
        store.GridTeamSheets = StringGrid(TeamSheetCol::Count, 1);
        // The position in the table is the group number that timetable events carry: a swimmer of
        // level 12-U is entered in events of group 4, one of 13-15 in events of group 3.
        store.AgeGroupTable[3].name = "13-15";
        store.AgeGroupTable[4].name = "12-U";
        MembershipFormStore& members = competition.members;
        members.GridAllSwimmers = StringGrid(SwimmerCol::Count, 1);
        members.GridPartSwimmers = StringGrid(SwimmerCol::Count, 1);
        members.GridAllClubs = StringGrid(ClubCol::Count, 1);
        members.GridAllClubs.SetRow(1, {"NC", "0", "North Coast Swim Club", "BC"});
        members.GridPartClubs = StringGrid(ClubCol::Count, 1);
    }
    void AddEvent(const char* group, const char* event, const char* round) {
        StringGrid& timeTable = competition.main.GridTimeTable;
        // Taken once, before the first write: that write adds the row, and asking again would put
        // the next cell one row lower.
        const int row = timeTable.RowCount();
        timeTable.SetCell(TimeTableCol::Group, row, group);
        timeTable.SetCell(TimeTableCol::Event, row, event);
        timeTable.SetCell(TimeTableCol::Type, row, round);
    }
    // Counts imported swimmers from 1: the first is at row 2, after the two rows the grid starts
    // with.
    std::vector<std::string> Swimmer(int n) const {
        return competition.main.GridCompetitors.Row(1 + n);
    }
    // The group, event and round of each entry.
    std::vector<std::string> Entries() const {
        const StringGrid& entries = competition.main.GridTeamComposition;
        std::vector<std::string> out;
        for (int row = 1; row < entries.RowCount(); ++row)
            out.push_back(entries.Cell(EntryCol::Group, row) + "/" +
                          entries.Cell(EntryCol::Event, row) + "/" +
                          entries.Cell(EntryCol::Round, row) + " " +
                          entries.Cell(EntryCol::Swimmers, row));
        return out;
    }

    Competition competition;
    const std::vector<std::string> countries{"CAN - Canada", "FRA - France", "USA - United States"};
};

TEST_F(Registration, FieldsAreReadAsTheTemplateHoldsThem) {
    // The line ends are mixed on purpose: CR LF, an empty line, a bare LF and a closing CR. Of the
    // five lines, the heading and the empty one are no records, which leaves three.
    const std::string pasted =
        Line({"Memb #", "First Name", "Last Name", "Gender"}) + "\r\n" +
        Line({" a12 ", "jane marie", "doe", "f", "north", "can", "'2014-12-25", "12-u", "1", "0",
              "X"}) +
        "\r\n\r\n" +
        Line({"A13", "Ann", "Roe", "X", "Elsewhere Club", "xyz", "2013-01-01", "Open"}) + "\n" +
        Line({"A14", "Al", "Short"}) + "\r";
    const PasteCounts counts = ImportRegistrationLines(competition, pasted, countries, false);
    EXPECT_EQ(counts.records, 3);
    EXPECT_EQ(counts.entries, 0);
    const std::vector<std::string> jane = Swimmer(1);
    EXPECT_EQ(jane[SwimmerCol::Number], "A12");
    EXPECT_EQ(jane[SwimmerCol::Name], "DOE, Jane Marie");
    // A gender the import knows is stored as a code, f as 0, while Ann's X stays as it was pasted.
    EXPECT_EQ(jane[SwimmerCol::Gender], "0");
    // The start of a name is enough: "north" finds "North Coast Swim Club", which is then stored
    // in capitals.
    EXPECT_EQ(jane[SwimmerCol::Club], "NORTH COAST SWIM CLUB");
    EXPECT_EQ(jane[SwimmerCol::Country], "CAN");
    EXPECT_EQ(jane[SwimmerCol::BirthDate], "2014-12-25");
    // The level takes the age group table's spelling, so 12-u becomes 12-U. Ann's "Open" is not in
    // the table and is kept as typed.
    EXPECT_EQ(jane[SwimmerCol::Level], "12-U");
    EXPECT_EQ(jane[SwimmerCol::Participating], "1");
    // Her figures and duet fees are due at once, as the competition opened again would say.
    EXPECT_EQ(jane[SwimmerCol::FeeFlags], "10100000000000000000");
    // Worked on as a copy, so that computing the flags again leaves the imported competition as it
    // was for the expectations below.
    Competition reopened = competition;
    UpdateFeeFlags(reopened);
    EXPECT_EQ(reopened.main.GridCompetitors.Row(2), jane);
    // Fields after the eighth fill the entry flags in order: Jane's "1", "0" and "X" give 1, empty
    // and 1, so a zero means not entered and is not stored.
    EXPECT_EQ(jane[SwimmerCol::FirstEntryFlag], "1");
    EXPECT_EQ(jane[SwimmerCol::FirstEntryFlag + 1], "");
    EXPECT_EQ(jane[SwimmerCol::FirstEntryFlag + 2], "1");
    const std::vector<std::string> ann = Swimmer(2);
    EXPECT_EQ(ann[SwimmerCol::Gender], "X");
    EXPECT_EQ(ann[SwimmerCol::Club], "ELSEWHERE CLUB");
    EXPECT_EQ(ann[SwimmerCol::Country], "XYZ");
    EXPECT_EQ(ann[SwimmerCol::Level], "Open");
    // A short line's missing fields are empty: nothing repeats into the event columns.
    const std::vector<std::string> al = Swimmer(3);
    EXPECT_EQ(al[SwimmerCol::Name], "SHORT, Al");
    EXPECT_EQ(al[SwimmerCol::Level], "");
    for (int type = 0; type < kEventTypeCount; ++type)
        EXPECT_EQ(al[SwimmerCol::FirstEntryFlag + type], "") << type;
    // The same rows in the three swimmer lists; each club takes part, the new one added.
    EXPECT_EQ(competition.members.GridAllSwimmers.Row(1), jane);
    // The third swimmer is at row 3 here but at row 4 of GridCompetitors, which starts one row
    // longer.
    EXPECT_EQ(competition.members.GridPartSwimmers.Row(3), al);
    const StringGrid& clubs = competition.members.GridAllClubs;
    // The heading, the fixture's club and two added ones. The matched name in capitals gets row 2
    // for itself, and the mixed-case row 1 keeps its 0.
    ASSERT_EQ(clubs.RowCount(), 4);
    EXPECT_EQ(clubs.Row(2), (std::vector<std::string>{"", "1", "NORTH COAST SWIM CLUB", ""}));
    EXPECT_EQ(clubs.Cell(ClubCol::Name, 3), "ELSEWHERE CLUB");
    EXPECT_EQ(clubs.Cell(ClubCol::Participating, 1), "0");
    // The heading and the two clubs named. Al's empty club adds no row.
    EXPECT_EQ(competition.members.GridPartClubs.RowCount(), 3);
}

TEST_F(Registration, SolosAndFiguresAreEnteredInTheirTimetableEvents) {
    AddEvent("4", "1", "3");  // technical final
    AddEvent("4", "1", "4");  // free preliminaries
    AddEvent("4", "0", "6");  // figures
    AddEvent("3", "9", "0");
    // Al's x is the tenth event field, offset 9, and so means event 9. His "1" at offset 0 asks
    // for figures, but group 3 has no such event in the timetable, so it makes no entry.
    const std::string pasted = Line({"A1", "Jane", "Doe", "F", "", "", "", "12-U", "1", "tf"}) +
                               "\n" +
                               Line({"A2", "Al", "Roe", "M", "", "", "", "13-15", "1", "", "", "",
                                     "", "", "", "", "", "x"});
    const PasteCounts counts = ImportRegistrationLines(competition, pasted, countries, true);
    EXPECT_EQ(counts.entries, 4);
    // Jane's single "tf" enters her in both rows of event 1, rounds 3 and 4. Her figures come
    // first although the timetable lists them last: entries follow the event fields, not the
    // timetable's rows.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"4/0/6 ;DOE, Jane;", "4/1/3 ;DOE, Jane;",
                                                   "4/1/4 ;DOE, Jane;", "3/9/0 ;ROE, Al;"}));
    const StringGrid& entries = competition.main.GridTeamComposition;
    // Row 2 is the first entry of 4/1/3 and still has order 2, so the numbering does not start
    // again with a new event.
    EXPECT_EQ(entries.Cell(EntryCol::Order, 2), "2");
    EXPECT_EQ(entries.Cell(EntryCol::Status, 2), "OK");
    // The team sheets run row for row beside the entries and can be read with the same columns.
    EXPECT_EQ(competition.main.GridTeamSheets.RowCount(), entries.RowCount());
    EXPECT_EQ(competition.main.GridTeamSheets.Cell(EntryCol::Round, 3), "4");

    // Without automatic registration no entry is made; a second import adds the swimmers again.
    ImportRegistrationLines(competition, pasted, countries, false);
    // `entries` refers to the live grid, so this sees the second import: still the heading and
    // four entries. The swimmers went from four rows to six.
    EXPECT_EQ(entries.RowCount(), 5);
    EXPECT_EQ(competition.main.GridCompetitors.RowCount(), 6);
}

TEST(ClipboardLookups, MatchesAsTheListsHoldThem) {
    StringGrid clubs(ClubCol::Count, 1);
    clubs.SetRow(1, {"", "", "Aqua Stars - Ottawa", ""});
    clubs.SetRow(2, {"", "", "AQUA", ""});
    EXPECT_EQ(MatchClubName(clubs, "aqua s"), "AQUA STARS - OTTAWA");
    // The first row that begins with the text wins, even over the exact name in row 2.
    EXPECT_EQ(MatchClubName(clubs, "aqua"), "AQUA STARS - OTTAWA");
    EXPECT_EQ(MatchClubName(clubs, " nowhere "), "NOWHERE");
    // Empty text would begin every name, so it has to give no club rather than the first one.
    EXPECT_EQ(MatchClubName(clubs, ""), "");
    const std::vector<std::string> countries{"CAN - Canada", "FRA - France"};
    EXPECT_EQ(MatchCountryItem(countries, "FR"), "FRA - France");
    EXPECT_EQ(MatchCountryItem(countries, "can"), "CAN - Canada");
    // An unmatched country comes back as typed, unlike an unmatched club, which is put in
    // capitals.
    EXPECT_EQ(MatchCountryItem(countries, "Germany"), "Germany");
    AgeGroupTableType groups;
    groups[2].name = "Junior";
    groups[7].name = "junior";
    // Two groups differ only in case, and the lower number wins. A name not found gives group 0.
    EXPECT_EQ(MatchAgeGroupName(groups, " JUNIOR "), "Junior");
    EXPECT_EQ(AgeGroupNumberByName(groups, "JUNIOR"), "2");
    EXPECT_EQ(AgeGroupNumberByName(groups, "Senior"), "0");
}

TEST(ClipboardLines, BreaksNulsAndShortLinesAreReadSafely) {
    // The length is given because the text holds a NUL, where a plain literal would end. The NUL
    // is dropped, joining d and e, and CR LF counts as one break.
    EXPECT_EQ(PastedLines(std::string("a\r\nb\rc\nd\0e", 10)),
              (std::vector<std::string>{"a", "b", "c", "de"}));
    // Fields count from 1, and one past the end of the line is empty.
    EXPECT_EQ(PastedField("one\ttwo", 2), "two");
    EXPECT_EQ(PastedField("one\ttwo", 3), "");
    EXPECT_EQ(PastedField(std::string(100000, 'x'), 2), "");
    EXPECT_FALSE(IsRecordLine("Memb #\tFirst name\tLast Name"));
    EXPECT_FALSE(IsRecordLine(" \t "));
    // "First Name" alone still passes as a record; the headings refused in these tests all contain
    // "Last Name", in whatever case.
    EXPECT_TRUE(IsRecordLine("First Name"));
}

class EventEntries : public testing::Test {
protected:
    EventEntries() {
        for (StringGrid* grid :
             {&competition.members.GridAllSwimmers, &competition.members.GridPartSwimmers}) {
            *grid = StringGrid(SwimmerCol::Count, 1);
            Add(*grid);
        }
        competition.main.GridCompetitors = StringGrid(SwimmerCol::Count, 2);
        Add(competition.main.GridCompetitors);
    }
    // AB12 appears twice to show that only its first row is flagged, ab13 is in lower case to show
    // that it is not found, and the blank number must not match a blank pasted one.
    static void Add(StringGrid& grid) {
        for (const char* number : {"AB12", "ab13", "", "AB12"}) {
            const int row = grid.RowCount();
            grid.SetCell(SwimmerCol::Number, row, number);
        }
    }
    // Rows of the grid flagged in the duet column.
    static std::vector<int> Flagged(const StringGrid& grid) {
        std::vector<int> rows;
        // Starts at the heading row, so a flag set there by mistake would show too. Column 11 is
        // the one the test passes to the import.
        for (int row = 0; row < grid.RowCount(); ++row)
            if (grid.Cell(11, row) == "1") rows.push_back(row);
        return rows;
    }
    Competition competition;
};

TEST_F(EventEntries, NumbersFlagTheFirstRecordOfEachList) {
    // The swimmer number is the seventh field. The "Total" line has a valid one but does not begin
    // with a number, so it is passed over.
    const std::string pasted =
        "1\t\t\t\t\t\tab12\n"  // a record on line 1 is a heading line
        "Heading\n"
        "1\tDoe\t\t\t\t\tab12\r\n"  // lower case finds the number written in capitals
        "2\tRoe\t\t\t\t\tab13\r\n"  // and not one written in lower case
        "Total\t\t\t\t\t\tAB12\r\n"
        "3\tBlank\t\t\t\t\t \r\n";  // a blank number is no swimmer's
    const EventEntriesResult result = ImportEventEntryLines(competition, pasted, 11);
    // Counts pasted records, not cells: one swimmer flagged in three lists is 1.
    EXPECT_EQ(result.flagged, 1);
    EXPECT_EQ(Flagged(competition.members.GridAllSwimmers), (std::vector<int>{1}));
    EXPECT_EQ(Flagged(competition.members.GridPartSwimmers), (std::vector<int>{1}));
    EXPECT_EQ(Flagged(competition.main.GridCompetitors), (std::vector<int>{2}));
    // The pasted number is put in capitals before the search and quoted that way, which is why the
    // stored ab13 is missed. Each number not found is reported once for each list, record by
    // record.
    EXPECT_THAT(result.messages, testing::ElementsAre("A: Could not find swimmer with id\rAB13",
                                                      "B: Could not find swimmer with id\rAB13",
                                                      "C: Could not find swimmer with id\rAB13",
                                                      "A: Could not find swimmer with id\r",
                                                      "B: Could not find swimmer with id\r",
                                                      "C: Could not find swimmer with id\r"));
}

class OfficialsAndCoaches : public testing::Test {
protected:
    OfficialsAndCoaches() {
        competition.main.GridJudges = StringGrid(JudgeCol::Count, 0);
        competition.main.GridJudges.SetRow(0, {"", "", "Name", "Nation"});
        competition.main.GridJudges.SetRow(1, {"", "", "<<new>>", ""});
        competition.main.GridJudges.SetRow(2, {"1", "1", "OLD, One", "USA"});
        competition.members.GridAllJudges = competition.main.GridJudges;
        // Only the main page has the "<<new>>" row. It is removed before the next copy, so both
        // membership lists have their first judge at row 1 and the page has its first at row 2.
        competition.members.GridAllJudges.DeleteRow(1);
        competition.members.GridPartJudges = competition.members.GridAllJudges;
        MembershipFormStore& members = competition.members;
        members.GridAllClubs = StringGrid(ClubCol::Count, 1);
        members.GridAllClubs.SetRow(1, {"NC", "0", "North Coast", "BC"});
        members.GridAllCoaches = StringGrid(CoachCol::Count, 1);
        members.GridAllCoaches.SetRow(1, {"X", "1", "OLD, Coach"});
        members.GridPartCoaches = members.GridAllCoaches;
        members.GridCoaches = members.GridAllCoaches;
        competition.main.AgeGroupTable[5].name = "Junior";
    }
    Competition competition;
};

TEST_F(OfficialsAndCoaches, OfficialsAreReplacedInCapitalsWithTheirHeadings) {
    EXPECT_EQ(ReplaceOfficials(competition, "First Name\tLast Name\tRegion\njane\tdoe\tcan\n"), 1);
    // The second paste must push out the first one's DOE as well as the fixture's judge, leaving
    // only ROE and BEE.
    EXPECT_EQ(ReplaceOfficials(competition, "ann\troe\tfra\r\nal\tbee\t\r\n"), 2);
    const StringGrid& page = competition.main.GridJudges;
    ASSERT_EQ(page.RowCount(), 4);
    EXPECT_EQ(page.Row(0), (std::vector<std::string>{"", "", "Name", "Nation"}));
    EXPECT_EQ(page.Cell(JudgeCol::Name, 1), "<<new>>");
    // The page is sorted by name, so BEE precedes ROE, while the master list below keeps the
    // pasted order with ROE at row 1.
    EXPECT_EQ(page.Row(2), (std::vector<std::string>{"0", "1", "BEE, Al", ""}));
    EXPECT_EQ(page.Row(3), (std::vector<std::string>{"0", "1", "ROE, Ann", "FRA"}));
    const StringGrid& master = competition.members.GridAllJudges;
    ASSERT_EQ(master.RowCount(), 3);
    EXPECT_EQ(master.Cell(JudgeCol::Name, 0), "Name");
    EXPECT_EQ(master.Cell(JudgeCol::Name, 1), "ROE, Ann");
    EXPECT_EQ(competition.members.GridPartJudges.RowCount(), 3);
    EXPECT_EQ(CountRecordLines("\r\n \t \r\nLAST NAME\r\n"), 0);
}

TEST_F(OfficialsAndCoaches, CoachesAreReplacedWithTheirClubNationAndGroupMatched) {
    EXPECT_EQ(ReplaceCoaches(competition, "jane\tdoe\tnorth\tfr\t0042\tjunior\n",
                             {"CAN - Canada", "FRA - France"}),
              1);
    const MembershipFormStore& members = competition.members;
    ASSERT_EQ(members.GridAllCoaches.RowCount(), 2);
    const std::vector<std::string> coach = members.GridAllCoaches.Row(1);
    EXPECT_EQ(coach[CoachCol::Club], "NORTH COAST");
    EXPECT_EQ(coach[CoachCol::Participating], "1");
    EXPECT_EQ(coach[CoachCol::Name], "DOE, Jane");
    // "fr" finds "FRA - France" in the list, and only the code before the dash is stored.
    EXPECT_EQ(coach[CoachCol::Country], "FRA");
    EXPECT_EQ(coach[CoachCol::Level], "Junior");
    // Kept as text, so the leading zeros survive.
    EXPECT_EQ(coach[CoachCol::Certification], "0042");
    EXPECT_EQ(members.GridPartCoaches.Row(1), coach);
    // The visible list keeps its rows, none of them taking part, and shows the new coach.
    EXPECT_EQ(members.GridCoaches.RowCount(), 3);
    // The fixture set this row to 1, so the 0 comes from the import; in GridAllCoaches the new
    // coach has 1.
    EXPECT_EQ(members.GridCoaches.Cell(CoachCol::Participating, 1), "0");
}

}  // namespace
}  // namespace tw
