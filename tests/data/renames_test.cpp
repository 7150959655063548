/*
 * Checks that renaming a club, member, judge or age group reaches the grids that refer to it by
 * name and leaves similar text alone. Each test fills the grids of a Competition, calls one rename
 * and compares whole columns, so unwanted changes show up as well. The grids differ in how they
 * match: some compare exactly, the competitors compare trimmed, and one list ignores the case of
 * plain letters. In the competitors and the timetable, row 1 is an add line that no rename may
 * touch.
 */
#include "data/renames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/grid_rows.h"

namespace tw {
namespace {

using test::ColumnOf;
using test::Rows;
using test::RowsOf;

// Writes `rows` into `col` of the grid from `firstRow` down.
void Fill(StringGrid& grid, int col, const std::vector<std::string>& rows, int firstRow = 1) {
    // Rows above firstRow stay free, normally just the heading row 0: three values from row 1 need
    // four rows. The call sets the row count of the whole grid, so columns filled one after
    // another should be equally long.
    grid.SetRowCount(firstRow + static_cast<int>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        grid.SetCell(col, firstRow + static_cast<int>(i), rows[i]);
}

// Holds the club "Sharks" in the places where a club name can stand, next to "Dolphins" and
// variants with blanks, so that both missed and excessive renames become visible.
class RenameClubTest : public testing::Test {
protected:
    RenameClubTest() {
        MembershipFormStore& m = competition.members;
        m.GridAllClubs.SetRowCount(3);
        m.GridAllClubs.SetRow(1, {"SHK", "1", "Sharks", "East"});
        m.GridAllClubs.SetRow(2, {"DOL", "0", "Dolphins", "West"});
        m.GridPartClubs.SetRowCount(2);
        m.GridPartClubs.SetRow(1, {"SHK", "1", "Sharks", "East"});
        // The trailing blank in "Sharks " makes it a different name here, because these grids are
        // compared exactly.
        for (StringGrid* grid : MemberGrids()) Fill(*grid, 0, {"Sharks", "Dolphins", "Sharks "});
        // Row 1 of the competitors is the add line; cells there are compared trimmed.
        Fill(competition.main.GridCompetitors, SwimmerCol::Club,
             {"Sharks", " Sharks ", "Dolphins"});
        Fill(competition.main.GridTeamComposition, EntryCol::Club,
             {"Sharks", "Sharks ", "Dolphins"});
        // The same text in a column that doesn't refer to a club; it must survive the rename.
        competition.main.GridTimeTable.SetCell(TimeTableCol::ReportingName, 2, "Sharks");
    }

    // These six grids keep the club in column 0, which lets the setup and State treat them alike.
    // The pointers lead into the fixture's own competition.
    std::vector<StringGrid*> MemberGrids() {
        MembershipFormStore& m = competition.members;
        return {&m.GridSwimmers, &m.GridAllSwimmers, &m.GridPartSwimmers,
                &m.GridCoaches,  &m.GridAllCoaches,  &m.GridPartCoaches};
    }

    // Every cell a club rename may touch, and one it may not.
    Rows State() {
        // The order is fixed, and a test indexes into it: 0 to 2 are club records, 3 to 8 the
        // member grids, 9 the competitors, 10 the team entries and 11 the timetable cell.
        Rows state = RowsOf(competition.members.GridAllClubs, {0, 1, 2, 3});
        for (const auto& row : RowsOf(competition.members.GridPartClubs, {0, 1, 2, 3}))
            state.push_back(row);
        for (StringGrid* grid : MemberGrids()) state.push_back(ColumnOf(*grid, 0));
        state.push_back(ColumnOf(competition.main.GridCompetitors, SwimmerCol::Club));
        state.push_back(ColumnOf(competition.main.GridTeamComposition, EntryCol::Club));
        state.push_back({competition.main.GridTimeTable.Cell(TimeTableCol::ReportingName, 2)});
        return state;
    }

    Competition competition;
};

TEST_F(RenameClubTest, RenamesEveryReferenceAndTheClubRecords) {
    // Name, code and region change together. In the competitors " Sharks " in row 2 is matched
    // despite its blanks, whereas "Sharks " in the team entries is not.
    RenameClub(competition, "Sharks", "Orcas", "ORC", "North");
    const Rows expected{
        {"ORC", "1", "Orcas", "North"},   {"DOL", "0", "Dolphins", "West"},
        {"ORC", "1", "Orcas", "East"},  // the participating list has no region to change
        {"Orcas", "Dolphins", "Sharks "}, {"Orcas", "Dolphins", "Sharks "},
        {"Orcas", "Dolphins", "Sharks "}, {"Orcas", "Dolphins", "Sharks "},
        {"Orcas", "Dolphins", "Sharks "}, {"Orcas", "Dolphins", "Sharks "},
        {"Sharks", "Orcas", "Dolphins"},               // the add line stays as it is
        {"Orcas", "Sharks ", "Dolphins"}, {"Sharks"},  // the timetable is not a club's reference
    };
    EXPECT_EQ(State(), expected);
}

TEST_F(RenameClubTest, OwnNameChangesNothingAndAnotherClubsNameMerges) {
    Rows expected = State();
    // Renaming a club to its own name still has this one effect: " Sharks " in row 2 of the
    // competitors loses its blanks.
    expected[9][1] = "Sharks";  // the competitors match trimmed and take the name as given
    RenameClub(competition, "Sharks", "Sharks", "SHK", "East");
    EXPECT_EQ(State(), expected);

    // After the first call both clubs are called "Dolphins" and can no longer be told apart, so
    // the second call renames both. The two records stay separate rows, each ending with code
    // "ORC".
    RenameClub(competition, "Sharks", "Dolphins", "DOL", "West");
    RenameClub(competition, "Dolphins", "Orcas", "ORC", "North");
    EXPECT_EQ(ColumnOf(competition.main.GridTeamComposition, EntryCol::Club),
              (std::vector<std::string>{"Orcas", "Sharks ", "Orcas"}));
    EXPECT_EQ(ColumnOf(competition.members.GridAllClubs, ClubCol::Code),
              (std::vector<std::string>{"ORC", "ORC"}));
}

// Names sit in a cell between semicolons, as in ";Lee, Ann;Roy, Eve;", and are matched with that
// frame, so "Ann" doesn't hit "Lee, Ann". The kind selects the columns: a swimmer is renamed among
// swimmers and reserves, a coach only among coaches.
TEST(RenameMemberInEntries, RenamesTheFramedNameInTheClubsEntriesOnly) {
    struct Case {
        const char* what;
        MemberKind kind;
        const char* club;
        const char* oldName;
        const char* newName;
        Rows expected;  // swimmers, coaches, reserves of the two entries
    };
    // Both clubs have a "Lee, Ann" as swimmer and as coach, so a rename that ignored the club or
    // the kind would alter a cell that must stay.
    const Rows start{{";Lee, Ann;Roy, Eve;", ";Lee, Ann;", ";Roy, Eve;Lee, Ann;"},
                     {";Lee, Ann;", ";Lee, Ann;", ""}};
    const Case cases[] = {
        {"swimmer",
         MemberKind::Swimmer,
         "Sharks",
         "Lee, Ann",
         "Lee-Roy, Ann",
         {{";Lee-Roy, Ann;Roy, Eve;", ";Lee, Ann;", ";Roy, Eve;Lee-Roy, Ann;"}, start[1]}},
        {"coach",
         MemberKind::Coach,
         "Sharks",
         "Lee, Ann",
         "Ray, Ann",
         {{";Lee, Ann;Roy, Eve;", ";Ray, Ann;", ";Roy, Eve;Lee, Ann;"}, start[1]}},
        {"other club",
         MemberKind::Swimmer,
         "Dolphins",
         "Lee, Ann",
         "Lee-Roy, Ann",
         {start[0], {";Lee-Roy, Ann;", ";Lee, Ann;", ""}}},
        {"part of a name", MemberKind::Swimmer, "Sharks", "Ann", "Anne", start},
        {"same name", MemberKind::Swimmer, "Sharks", "Lee, Ann", "Lee, Ann", start},
    };
    for (const Case& c : cases) {
        // Starts afresh for each case, as the rename changes the entries in place.
        Competition competition;
        StringGrid& entries = competition.main.GridTeamComposition;
        Fill(entries, EntryCol::Club, {"Sharks", "Dolphins"});
        // Team entries begin in row 1 with no add line, so row 1 is renamed too; start counts from
        // 0.
        for (int row = 1; row <= 2; ++row) {
            entries.SetCell(EntryCol::Swimmers, row, start[row - 1][0]);
            entries.SetCell(EntryCol::Coaches, row, start[row - 1][1]);
            entries.SetCell(EntryCol::Reserves, row, start[row - 1][2]);
        }
        RenameMemberInEntries(competition, c.kind, c.club, c.oldName, c.newName);
        EXPECT_EQ(RowsOf(entries, {EntryCol::Swimmers, EntryCol::Coaches, EntryCol::Reserves}),
                  c.expected)
            << c.what;
    }
}

// Judges are framed by carets, and the samples place "Smith" alone, first, last and in the middle.
// "^Smithson^" must not match, and an empty cell stays empty.
TEST(RenameJudgeInPanels, RenamesTheOfficialAtAnyPositionOfEveryEvent) {
    Competition competition;
    StringGrid& timeTable = competition.main.GridTimeTable;
    Fill(timeTable, TimeTableCol::Judge,
         {"^Smith^", "^Smith^Jones^", "^Jones^Brown^Smith^", "^Jones^Smith^Brown^", "^Smithson^",
          ""});
    // A rename to the same name must leave the column as it was.
    RenameJudgeInPanels(competition, "Smith", "Smith");
    EXPECT_EQ(ColumnOf(timeTable, TimeTableCol::Judge, 2),
              (std::vector<std::string>{"^Smith^Jones^", "^Jones^Brown^Smith^",
                                        "^Jones^Smith^Brown^", "^Smithson^", ""}));

    // The new name may hold a comma and a full stop, since only the caret separates names.
    RenameJudgeInPanels(competition, "Smith", "Smythe, J.");
    EXPECT_EQ(ColumnOf(timeTable, TimeTableCol::Judge),
              (std::vector<std::string>{"^Smith^",  // the add line
                                        "^Smythe, J.^Jones^", "^Jones^Brown^Smythe, J.^",
                                        "^Jones^Smythe, J.^Brown^", "^Smithson^", ""}));
}

TEST(RenameAgeGroup, MatchesTheMasterListWhateverTheCaseOfItsLetters) {
    Competition competition;
    MembershipFormStore& m = competition.members;
    // One sample for each way to differ: exact, plain letters in capitals, accented letter in
    // capitals too, trailing blank, and another name altogether.
    const std::vector<std::string> levels{"Junior \xE9lite", "JUNIOR \xE9lite", "JUNIOR \xC9LITE",
                                          "Junior \xE9lite ", "Senior"};
    Fill(m.GridSwimmers, SwimmerCol::Level, levels);
    Fill(m.GridPartSwimmers, SwimmerCol::Level, levels);
    Fill(m.GridAllSwimmers, SwimmerCol::Level, levels);
    // Here row 1 is the add line, row 2 matches once trimmed, and row 3 differs in case. Only row
    // 2 becomes "Elite", since trimming doesn't make the comparison ignore case.
    Fill(competition.main.GridCompetitors, SwimmerCol::Level,
         {"Junior \xE9lite", " Junior \xE9lite ", "JUNIOR \xE9lite"});
    competition.main.AgeGroupTable[3].alternateName = "Junior \xE9lite";

    RenameAgeGroup(competition, 3, "Junior \xE9lite", "Elite");
    const std::vector<std::string> exact{"Elite", "JUNIOR \xE9lite", "JUNIOR \xC9LITE",
                                         "Junior \xE9lite ", "Senior"};
    EXPECT_EQ(ColumnOf(m.GridSwimmers, SwimmerCol::Level), exact);
    EXPECT_EQ(ColumnOf(m.GridPartSwimmers, SwimmerCol::Level), exact);
    // Only a..z fold: an accented capital is another letter.
    EXPECT_EQ(ColumnOf(m.GridAllSwimmers, SwimmerCol::Level),
              (std::vector<std::string>{"Elite", "Elite", "JUNIOR \xC9LITE", "Junior \xE9lite ",
                                        "Senior"}));
    EXPECT_EQ(ColumnOf(competition.main.GridCompetitors, SwimmerCol::Level),
              (std::vector<std::string>{"Junior \xE9lite", "Elite", "JUNIOR \xE9lite"}));
    // The group number picks the one table slot to rename; its neighbour keeps its empty name.
    EXPECT_EQ(competition.main.AgeGroupTable[3].alternateName, "Elite");
    EXPECT_EQ(competition.main.AgeGroupTable[4].alternateName, "");

    RenameAgeGroup(competition, 51, "Senior", "Masters");  // no such group: the grids only
    EXPECT_EQ(m.GridSwimmers.Cell(SwimmerCol::Level, 5), "Masters");
}

}  // namespace
}  // namespace tw
