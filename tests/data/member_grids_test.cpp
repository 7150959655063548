/*
 * Checks that joining, leaving, merging and rebuilding keep the membership grids and the main
 * page's grids in step for clubs, swimmers, coaches and judges. Rows are loaded into StringGrid
 * objects, the function under test changes them, and the grids are read back as plain rows to
 * compare. Row 0 is treated specially throughout: GridOf and RowsOf work from row 1, while
 * GridFrom and AllRows include row 0. Table-driven tests build a fresh grid or store for each
 * case, so no state carries over. Within a participation test the calls depend on their order,
 * since a later step starts from the grids the earlier one left.
 */
#include "data/member_grids.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/grid_rows.h"
#include "platform/text/cp1252_literal.h"

namespace tw {
namespace {

using test::GridOf;
using test::Rows;
using test::RowsOf;

// One level as the federation's list writes it and as the membership window shows it.
const std::string kListLevel{"DÉBUTANT"_w};
// The two spellings differ in the case of an accented letter too, so a comparison that folds only
// ASCII letters would not treat them as equal.
const std::string kShownLevel{"Débutant"_w};

// A grid holding exactly `rows`, row 0 included.
StringGrid GridFrom(const Rows& rows) {
    // The width comes from the first row, so `rows` must not be empty. The grid starts with no
    // rows, which lets the first SetRow below fill row 0 instead of leaving a blank heading row
    // above the data.
    StringGrid grid(static_cast<int>(rows.front().size()), 0);
    for (const auto& row : rows) grid.SetRow(grid.RowCount(), row);
    return grid;
}

// Includes row 0, unlike RowsOf, so a test can see when the heading row itself was deleted,
// emptied or left alone.
Rows AllRows(const StringGrid& grid) {
    Rows rows;
    for (int r = 0; r < grid.RowCount(); ++r) rows.push_back(grid.Row(r));
    return rows;
}

// Writes one row past the end, which grows the grid by one, and returns the index of the new row.
// On a membership grid that holds only its row 0 the first appended row is therefore row 1.
int Append(StringGrid& grid, std::vector<std::string> row) {
    grid.SetRow(grid.RowCount(), std::move(row));
    return grid.RowCount() - 1;
}

// A whole swimmer row whose other cells name their column, so that a copy shows every cell.
std::vector<std::string> Swimmer(const std::string& name, const std::string& club,
                                 const std::string& level) {
    std::vector<std::string> row(SwimmerCol::Count);
    // Filler such as "c3" in column 3 is unique to its column, so a cell that was skipped or
    // copied into the wrong column shows up in a comparison.
    for (int col = 0; col < SwimmerCol::Count; ++col) row[col] = "c" + std::to_string(col);
    row[SwimmerCol::Club] = club;
    row[SwimmerCol::Participating] = "0";
    row[SwimmerCol::Name] = name;
    row[SwimmerCol::Level] = level;
    // Starts the swimmer as not entered in the first event; the filler text would otherwise stand
    // where the figures tests expect "0" or "1".
    row[SwimmerCol::FirstEntryFlag] = "0";
    return row;
}

// One deletion: `rows` and `expected` both describe the whole grid from row 0, and `remove` wraps
// the call so that deletion by index and deletion by key share one table.
struct DeleteCase {
    const char* what;
    Rows rows;
    std::function<void(StringGrid&)> remove;
    Rows expected;
};

TEST(MemberGrids, DeletingRowsMovesLaterRowsUpAndKeepsOneRow) {
    // Deleting row 2 of h, a, b, c moves c from row 3 to row 2. A grid never drops below one row:
    // deleting its only row blanks the cells and keeps the width. An index equal to the row count
    // changes nothing. Deletion by key looks at row 0 as well and removes one match only, so k, a,
    // k becomes a, k; case and trailing blanks count, so "K" and "k " survive a search for "k".
    const DeleteCase cases[] = {
        {"a middle row",
         {{"h", "0"}, {"a", "1"}, {"b", "2"}, {"c", "3"}},
         [](StringGrid& g) { DeleteGridRow(g, 2); },
         {{"h", "0"}, {"a", "1"}, {"c", "3"}}},
        {"the last row",
         {{"h", "0"}, {"a", "1"}, {"b", "2"}},
         [](StringGrid& g) { DeleteGridRow(g, 2); },
         {{"h", "0"}, {"a", "1"}}},
        {"the only row is emptied, not removed",
         {{"a", "1"}},
         [](StringGrid& g) { DeleteGridRow(g, 0); },
         {{"", ""}}},
        {"a row outside the grid",
         {{"h", "0"}, {"a", "1"}},
         [](StringGrid& g) { DeleteGridRow(g, 2); },
         {{"h", "0"}, {"a", "1"}}},
        {"by key: the first match, row 0 included",
         {{"k", "0"}, {"a", "1"}, {"k", "2"}},
         [](StringGrid& g) { DeleteGridRowByKey(g, 0, "k"); },
         {{"a", "1"}, {"k", "2"}}},
        {"by key in a grid of one row",
         {{"k", "0"}},
         [](StringGrid& g) { DeleteGridRowByKey(g, 0, "k"); },
         {{"", ""}}},
        {"by key: only the exact text matches",
         {{"h", "0"}, {"K", "1"}, {"k ", "2"}},
         [](StringGrid& g) { DeleteGridRowByKey(g, 0, "k"); },
         {{"h", "0"}, {"K", "1"}, {"k ", "2"}}},
    };
    for (const auto& c : cases) {
        StringGrid grid = GridFrom(c.rows);
        c.remove(grid);
        EXPECT_EQ(AllRows(grid), c.expected) << c.what;
    }
}

// Row 0 is given matching text on purpose, first for the selection and then for the swimmer
// search, to show that neither returns the heading row.
TEST(MemberGrids, SelectingAndFindingStartBelowRowZero) {
    StringGrid grid = GridOf({0, 2, 6}, {{"LAVAL", "Roy, Eve", "Novice"},
                                         {"LAVAL", "Roy, Eve", "Junior"},
                                         {"AQUA", "Roy, Eve", "Junior"},
                                         {"LAVAL", "Roy, Eve", "Junior"}});
    // Arguments are column, then row: this puts the key in the name column of the heading row, yet
    // the selection below must land on row 1.
    grid.SetCell(2, 0, "Roy, Eve");

    SelectRowByKey(grid, 2, "Roy, Eve");
    EXPECT_EQ(grid.CurrentRow(), 1);
    SelectRowByKey(grid, 0, "AQUA");
    EXPECT_EQ(grid.CurrentRow(), 3);
    // A key that is not found leaves the selection where it was, here on row 3 from the previous
    // call.
    SelectRowByKey(grid, 0, "Nobody");
    EXPECT_EQ(grid.CurrentRow(), 3);

    grid.SetCell(0, 0, "LAVAL");
    grid.SetCell(6, 0, "Junior");
    // Built after the heading cells are set, so the finder and FindSwimmerRow look at the same
    // contents and must give the same answers.
    const SwimmerFinder finder(grid);
    const struct {
        const char* club;
        const char* level;
        int row;
    } finds[] = {{"LAVAL", "Junior", 2}, {"AQUA", "Junior", 3}, {"LAVAL", "novice", 0}};
    // LAVAL/Junior stands in rows 0, 2 and 4, and the answer is 2, the first match below the
    // heading. Row 0 can never be a real match, which frees 0 to mean "not found"; "novice" gives
    // 0 because this search respects the case of the level.
    for (const auto& f : finds) {
        EXPECT_EQ(FindSwimmerRow(grid, "Roy, Eve", f.club, f.level), f.row) << f.club << f.level;
        EXPECT_EQ(finder.Find("Roy, Eve", f.club, f.level), f.row) << f.club << f.level;
    }
}

// Gives each test its own competition, as the framework constructs a new fixture object per test.
class Participation : public ::testing::Test {
protected:
    Competition competition;
    // An alias into `competition`, not a copy, so changes made through either name are seen by
    // both. It must stay declared after `competition`, because members are initialised in
    // declaration order.
    MembershipFormStore& members = competition.members;
};

TEST_F(Participation, ClubIsListedOnceAndRemovedWhenLeaving) {
    members.GridClubs = GridOf({0, 1, 2, 3}, {{"LAV", "0", "LAVAL", "QC"}});
    members.GridAllClubs =
        GridOf({0, 1, 2, 3}, {{"AQ", "0", "AQUA", "ON"}, {"LAV", "0", "LAVAL", "QC"}});
    const std::vector<int> cols{0, 1, 2, 3};

    SetClubParticipation(members, "1", 1);
    // Joining a second time must find the participant row added by the first call and not add
    // another.
    SetClubParticipation(members, "1", 1);
    // The new participant row gets the code, flag and name, but its fourth cell stays empty
    // although the list row holds "QC".
    EXPECT_EQ(RowsOf(members.GridPartClubs, cols), (Rows{{"LAV", "1", "LAVAL", ""}}));
    EXPECT_EQ(members.GridClubs.Cell(ClubCol::Participating, 1), "1");
    // The master is matched by club and not by row number: the club is in row 1 of GridClubs but
    // row 2 of GridAllClubs, and only the latter row is marked.
    EXPECT_EQ(RowsOf(members.GridAllClubs, {1}), (Rows{{"0"}, {"1"}}));

    SetClubParticipation(members, "0", 1);
    EXPECT_EQ(members.GridPartClubs.RowCount(), 1);
    EXPECT_EQ(members.GridClubs.Cell(ClubCol::Participating, 1), "0");
    EXPECT_EQ(RowsOf(members.GridAllClubs, {1}), (Rows{{"0"}, {"0"}}));
}

// A swimmer's club takes part, whether the lists know it or not; a blank club is no club.
TEST_F(Participation, AClubMissingIsAddedAndAClubKnownTakesPart) {
    members.GridAllClubs = GridOf({0, 1, 2, 3}, {{"LAV", "0", "LAVAL", "QC"}});
    // Blanks around the name are trimmed before the search, so this finds the existing LAVAL row
    // and marks it instead of adding a second club.
    AddClubIfMissing(members, " LAVAL ", "");
    AddClubIfMissing(members, "AQUA", "");
    AddClubIfMissing(members, "  ", "");
    const std::vector<int> cols{0, 1, 2, 3};
    EXPECT_EQ(RowsOf(members.GridAllClubs, cols),
              (Rows{{"LAV", "1", "LAVAL", "QC"}, {"", "1", "AQUA", ""}}));
    // The participant row for LAVAL has an empty code although the master row has "LAV"; the code
    // is not looked up from the master.
    EXPECT_EQ(RowsOf(members.GridPartClubs, cols),
              (Rows{{"", "1", "LAVAL", ""}, {"", "1", "AQUA", ""}}));
}

// With the same club listed twice among the participants, joining rewrites the last of its rows
// and leaving deletes the first. The fourth cells "x" and "y" tell the rows apart: "y" gets the
// code "LAV" and keeps its own fourth cell, then "x" is the row that goes.
TEST_F(Participation, ClubTakesItsLastRowAndLeavesByItsFirst) {
    members.GridClubs = GridOf({0, 1, 2}, {{"LAV", "0", "LAVAL"}});
    members.GridPartClubs =
        GridOf({0, 1, 2, 3}, {{"OLD", "1", "LAVAL", "x"}, {"OLD", "1", "LAVAL", "y"}});
    const std::vector<int> cols{0, 1, 2, 3};

    SetClubParticipation(members, "1", 1);
    EXPECT_EQ(RowsOf(members.GridPartClubs, cols),
              (Rows{{"OLD", "1", "LAVAL", "x"}, {"LAV", "1", "LAVAL", "y"}}));
    SetClubParticipation(members, "0", 1);
    EXPECT_EQ(RowsOf(members.GridPartClubs, cols), (Rows{{"LAV", "1", "LAVAL", "y"}}));
}

TEST_F(Participation, SwimmerRoundTripCopiesTheRowAndMarksTheMasterIgnoringCase) {
    Append(members.GridAllSwimmers, Swimmer("Roy, Eve", "LAVAL", kListLevel));
    Append(members.GridSwimmers, Swimmer("Roy, Eve", "LAVAL", kShownLevel));
    StringGrid& shown = members.GridSwimmers;

    SetSwimmerParticipation(competition, shown, "1", 1);
    EXPECT_EQ(shown.Cell(SwimmerCol::Participating, 1), "1");
    ASSERT_EQ(members.GridPartSwimmers.RowCount(), 2);
    // Compares whole rows, so the flag must already be set in the shown row's copy and every
    // filler cell must have been carried over.
    EXPECT_EQ(members.GridPartSwimmers.Row(1), shown.Row(1));
    // The master spells the level "DÉBUTANT" and the shown row "Débutant"; the master row is still
    // found, so this match ignores case, accented letters included.
    EXPECT_EQ(members.GridAllSwimmers.Cell(SwimmerCol::Participating, 1), "1");

    SetSwimmerParticipation(competition, shown, "0", 1);
    EXPECT_EQ(shown.Cell(SwimmerCol::Participating, 1), "0");
    EXPECT_EQ(members.GridPartSwimmers.RowCount(), 1);
    EXPECT_EQ(members.GridAllSwimmers.Cell(SwimmerCol::Participating, 1), "0");
}

TEST_F(Participation, SwimmerAlreadyTakingPartIsOverwrittenNotAddedAgain) {
    auto listed = Swimmer("Roy, Eve", "LAVAL", "Novice");
    listed[SwimmerCol::Number] = "stale";
    Append(members.GridPartSwimmers, listed);
    Append(members.GridSwimmers, Swimmer("Roy, Eve", "LAVAL", "Novice"));

    SetSwimmerParticipation(competition, members.GridSwimmers, "1", 1);
    ASSERT_EQ(members.GridPartSwimmers.RowCount(), 2);
    // "c3" is the filler of the Number column in the list's row, which proves that the old
    // participant row was overwritten and "stale" did not survive.
    EXPECT_EQ(members.GridPartSwimmers.Cell(SwimmerCol::Number, 1), "c3");
}

// The list stores "Bishop, Karen" for the participant typed "Bishop,Karen": ticking the list's
// row finds her row, and unticking it removes her, instead of adding or leaving a second one.
TEST_F(Participation, ASwimmerListedUnderAnotherSpellingIsFoundByTheListsName) {
    Append(members.GridPartSwimmers, Swimmer("Bishop,Karen", "LAVAL", "Novice"));
    Append(members.GridSwimmers, Swimmer("Bishop, Karen", "LAVAL", "Novice"));
    SetSwimmerParticipation(competition, members.GridSwimmers, "1", 1);
    ASSERT_EQ(members.GridPartSwimmers.RowCount(), 2);
    EXPECT_EQ(members.GridPartSwimmers.Cell(SwimmerCol::Name, 1), "Bishop, Karen");
    SetSwimmerParticipation(competition, members.GridSwimmers, "0", 1);
    EXPECT_EQ(members.GridPartSwimmers.RowCount(), 1);
}

// The level is part of what identifies a participant: unticking the Novice row clears that row's
// own flag but must leave the Junior entry of the same name and club untouched.
TEST_F(Participation, SwimmerOfAnotherLevelIsNotRemoved) {
    Append(members.GridPartSwimmers, Swimmer("Roy, Eve", "LAVAL", "Junior"));
    Append(members.GridSwimmers, Swimmer("Roy, Eve", "LAVAL", "Novice"));
    const Rows before = AllRows(members.GridPartSwimmers);

    SetSwimmerParticipation(competition, members.GridSwimmers, "0", 1);
    EXPECT_EQ(AllRows(members.GridPartSwimmers), before);
    EXPECT_EQ(members.GridSwimmers.Cell(SwimmerCol::Participating, 1), "0");
}

// One way of joining or leaving, with the figures entry expected afterwards in the participant row
// and in the grid where the change was made.
struct FiguresCase {
    const char* what;
    const char* flag;
    bool manualFigures;
    bool figuresInUse;
    bool fromMembership;  // GridSwimmers, else the Swimmers page's GridCompetitors
    const char* figuresBefore;
    const char* partFigures;  // nullptr: the swimmer is no participant
    const char* gridFigures;
};

TEST_F(Participation, FiguresEntryFollowsParticipationUnlessChosenByHand) {
    // Joining sets the figures entry only if it is not chosen by hand and the figures event is in
    // use. The participant row then gets "1" whichever grid was used, but the source cell follows
    // only in the membership list. The page grid keeps its own cell both ways: "0" stays "0" on
    // joining and "1" stays "1" on leaving.
    const FiguresCase cases[] = {
        {"entered automatically", "1", false, true, true, "0", "1", "1"},
        {"page grid keeps its cell", "1", false, true, false, "0", "1", "0"},
        {"chosen by hand", "1", true, true, false, "0", "0", "0"},
        {"figures not held", "1", false, false, true, "0", "0", "0"},
        {"leaving the membership list", "0", false, true, true, "1", nullptr, "0"},
        {"leaving from the page grid", "0", false, true, false, "1", nullptr, "1"},
    };
    for (const auto& c : cases) {
        Competition fresh;
        fresh.main.Settings.ManualFigures = c.manualFigures;
        // Entry 0 of the event table is the figures event, the one that belongs to FirstEntryFlag.
        fresh.main.EventTable[0].inUse = c.figuresInUse;
        // Both branches are lvalues, so this binds to the real grid in the store; a copy would
        // hide whatever the call writes back.
        StringGrid& grid =
            c.fromMembership ? fresh.members.GridSwimmers : fresh.main.GridCompetitors;
        auto swimmer = Swimmer("Roy, Eve", "LAVAL", "Novice");
        swimmer[SwimmerCol::FirstEntryFlag] = c.figuresBefore;
        // The returned index is used instead of a fixed 1, so the test does not rely on how many
        // rows either grid starts with.
        const int row = Append(grid, swimmer);
        // A swimmer can only leave after taking part, so the leaving cases need a participant row
        // first. The std::string makes this compare text; two const char pointers would compare
        // addresses.
        if (c.flag == std::string("0")) Append(fresh.members.GridPartSwimmers, swimmer);

        SetSwimmerParticipation(fresh, grid, c.flag, row);
        const StringGrid& part = fresh.members.GridPartSwimmers;
        // 0 means that no participant matches, which is what the cases with a null `partFigures`
        // expect.
        const int partRow = FindSwimmerRow(part, "Roy, Eve", "LAVAL", "Novice");
        if (c.partFigures)
            EXPECT_EQ(part.Cell(SwimmerCol::FirstEntryFlag, partRow), c.partFigures) << c.what;
        else
            EXPECT_EQ(partRow, 0) << c.what;
        EXPECT_EQ(grid.Cell(SwimmerCol::FirstEntryFlag, row), c.gridFigures) << c.what;
    }
}

TEST_F(Participation, CoachTakesTheShownCellsAndKeepsItsCertification) {
    // Columns 15 and 16 are the last shown cell and the certification. The GridCoaches rows below
    // stop at column 15, so the certification cannot come from them.
    const std::vector<int> cols{0, 1, 2, 3, 15, 16};
    members.GridAllCoaches = GridOf(cols, {{"LAVAL", "0", "Roy, Eve", "M1", "x", "NCCP-9"},
                                           {"LAVAL", "0", "Abe, Jo", "M2", "y", "NCCP-8"}});
    members.GridPartCoaches = GridOf(cols, {{"LAVAL", "1", "Roy, Eve", "old", "old", "NCCP-1"}});
    members.GridCoaches.SetRow(
        1, {"LAVAL", "0", "Roy, Eve", "M1", "", "", "", "", "", "", "", "", "", "", "", "x"});
    members.GridCoaches.SetRow(
        2, {"LAVAL", "0", "Abe, Jo", "M2", "", "", "", "", "", "", "", "", "", "", "", "y"});

    SetCoachParticipation(members, "1", 1);
    SetCoachParticipation(members, "1", 2);
    // The coach who already took part gets "M1" and "x" from the shown row but keeps "NCCP-1", not
    // the master's "NCCP-9". The newly added coach gets an empty certification, not the master's
    // "NCCP-8".
    EXPECT_EQ(RowsOf(members.GridPartCoaches, cols),
              (Rows{{"LAVAL", "1", "Roy, Eve", "M1", "x", "NCCP-1"},
                    {"LAVAL", "1", "Abe, Jo", "M2", "y", ""}}));
    EXPECT_EQ(RowsOf(members.GridAllCoaches, {1}), (Rows{{"1"}, {"1"}}));

    SetCoachParticipation(members, "0", 1);
    EXPECT_EQ(RowsOf(members.GridPartCoaches, {2}), (Rows{{"Abe, Jo"}}));
    EXPECT_EQ(RowsOf(members.GridAllCoaches, {1}), (Rows{{"0"}, {"1"}}));
    EXPECT_EQ(members.GridCoaches.Cell(CoachCol::Participating, 1), "0");
}

// One judge joining or leaving, with the whole participants grid before and after, since here row
// 0 can hold a judge.
struct JudgeCase {
    const char* what;
    Rows part;  // from row 0
    const char* flag;
    Rows expectedPart;
};

TEST_F(Participation, JudgeIsFoundFromRowZeroOfTheParticipants) {
    const std::vector<std::string> empty{"", "", "", ""};
    // A participant with the same name is found even when the region differs: the "FRA" row is
    // rewritten as "CAN" and no second row appears. A judge in row 0 is found as well, and as that
    // is the only row, leaving blanks it instead of removing it.
    const JudgeCase cases[] = {
        {"joining: added below the empty row 0",
         {empty},
         "1",
         {empty, {"0", "1", "Roy, Eve", "CAN"}}},
        {"joining again: the row is rewritten",
         {empty, {"0", "1", "Roy, Eve", "FRA"}},
         "1",
         {empty, {"0", "1", "Roy, Eve", "CAN"}}},
        {"leaving: removed",
         {empty, {"0", "1", "Roy, Eve", "CAN"}, {"0", "1", "Abe, Jo", "USA"}},
         "0",
         {empty, {"0", "1", "Abe, Jo", "USA"}}},
        {"leaving while in row 0", {{"0", "1", "Roy, Eve", "CAN"}}, "0", {empty}},
    };
    for (const auto& c : cases) {
        Competition fresh;
        // The judge sits in row 2 because row 1 of this grid is the line for adding a new one. The
        // flag starts empty, so both "0" and "1" must really be written.
        fresh.main.GridJudges.SetRow(2, {"0", "", "Roy, Eve", "CAN"});
        fresh.members.GridAllJudges = GridOf({0, 1, 2, 3}, {{"0", "", "Roy, Eve", "CAN"}});
        fresh.members.GridPartJudges = GridFrom(c.part);

        SetJudgeParticipation(fresh, c.flag, 2);
        EXPECT_EQ(AllRows(fresh.members.GridPartJudges), c.expectedPart) << c.what;
        EXPECT_EQ(fresh.main.GridJudges.Cell(JudgeCol::Participating, 2), c.flag) << c.what;
        EXPECT_EQ(fresh.members.GridAllJudges.Cell(JudgeCol::Participating, 1), c.flag) << c.what;
    }
}

// Holds the merge function together with pointers to the two grids it works on, so one loop can
// serve swimmers, coaches and judges.
struct MergeCase {
    const char* what;
    void (*merge)(MembershipFormStore&, bool otherLanguage);
    StringGrid MembershipFormStore::*master;
    StringGrid MembershipFormStore::*part;
    // The grid columns that the cells of `masterRows`, `partRows` and `expected` stand for, in the
    // same order.
    std::vector<int> columns;
    Rows masterRows;
    Rows partRows;
    Rows expected;
};

TEST(MemberGrids, MergesMarkKnownParticipantsAndAddTheOthers) {
    // A known member keeps the master's own details: "M1" stays, not "P1". Swimmers also bring
    // columns 9, 23 and 24 across, coaches and judges only the flag. A participant with no match
    // is added whole, so Abe at Senior becomes a new row beside Abe at Junior. Abe listed twice
    // ends as one row holding the last entry, "0". For judges the region decides only between
    // namesakes; a lone "Roy, Eve" from CAN is marked by a participant from FRA.
    const MergeCase cases[] = {
        {"swimmers: entries and fees go to the master row, level case aside",
         MergeParticipatingSwimmers,
         &MembershipFormStore::GridAllSwimmers,
         &MembershipFormStore::GridPartSwimmers,
         {0, 1, 2, 3, 6, 9, 23, 24},
         {{"LAVAL", "0", "Roy, Eve", "M1", kListLevel, "0", "0", ""},
          {"AQUA", "0", "Abe, Jo", "M2", "Junior", "0", "0", ""}},
         {{"LAVAL", "1", "Roy, Eve", "P1", kShownLevel, "1", "1", "1100"},
          {"AQUA", "1", "Abe, Jo", "P2", "Senior", "1", "0", "1000"}},
         {{"LAVAL", "1", "Roy, Eve", "M1", kListLevel, "1", "1", "1100"},
          {"AQUA", "0", "Abe, Jo", "M2", "Junior", "0", "0", ""},
          {"AQUA", "1", "Abe, Jo", "P2", "Senior", "1", "0", "1000"}}},
        {"coaches: only the flag",
         MergeParticipatingCoaches,
         &MembershipFormStore::GridAllCoaches,
         &MembershipFormStore::GridPartCoaches,
         {0, 1, 2, 3, 16},
         {{"LAVAL", "0", "Roy, Eve", "M1", ""}},
         {{"LAVAL", "1", "Roy, Eve", "P1", "N1"}, {"AQUA", "1", "Roy, Eve", "P2", "N2"}},
         {{"LAVAL", "1", "Roy, Eve", "M1", ""}, {"AQUA", "1", "Roy, Eve", "P2", "N2"}}},
        {"repeated members: the first master row is marked, a missing one is added once",
         MergeParticipatingSwimmers,
         &MembershipFormStore::GridAllSwimmers,
         &MembershipFormStore::GridPartSwimmers,
         {0, 1, 2, 6, 9},
         {{"LAVAL", "0", "Roy, Eve", "Junior", "0"}, {"LAVAL", "0", "Roy, Eve", "JUNIOR", "0"}},
         {{"LAVAL", "1", "Roy, Eve", "junior", "1"},
          {"AQUA", "1", "Abe, Jo", "Senior", "1"},
          {"AQUA", "1", "Abe, Jo", "Senior", "0"}},
         {{"LAVAL", "1", "Roy, Eve", "Junior", "1"},
          {"LAVAL", "0", "Roy, Eve", "JUNIOR", "0"},
          {"AQUA", "1", "Abe, Jo", "Senior", "0"}}},
        {"judges: a lone name whatever its region",
         MergeParticipatingJudges,
         &MembershipFormStore::GridAllJudges,
         &MembershipFormStore::GridPartJudges,
         {0, 1, 2, 3},
         {{"0", "0", "Roy, Eve", "CAN"}},
         {{"0", "1", "Roy, Eve", "FRA"}, {"0", "1", "Abe, Jo", "USA"}},
         {{"0", "1", "Roy, Eve", "CAN"}, {"0", "1", "Abe, Jo", "USA"}}},
        {"judges: namesakes by their region",
         MergeParticipatingJudges,
         &MembershipFormStore::GridAllJudges,
         &MembershipFormStore::GridPartJudges,
         {0, 1, 2, 3},
         {{"0", "0", "Roy, Eve", "CAN"}, {"0", "0", "Roy, Eve", "FRA"}},
         {{"0", "1", "Roy, Eve", "FRA"}},
         {{"0", "0", "Roy, Eve", "CAN"}, {"0", "1", "Roy, Eve", "FRA"}}},
        {"names as the list stores them: found there, or added as the list gives them back",
         MergeParticipatingJudges,
         &MembershipFormStore::GridAllJudges,
         &MembershipFormStore::GridPartJudges,
         {0, 1, 2, 3},
         {{"0", "0", "Bishop, Karen", "CAN"}},
         {{"0", "1", "Bishop,Karen", "CAN"}, {"0", "1", "Lee,  ANN MARIE", "USA"}},
         {{"0", "1", "Bishop, Karen", "CAN"}, {"0", "1", "Lee, Ann Marie", "USA"}}},
    };
    for (const auto& c : cases) {
        MembershipFormStore members;
        // The member pointers pick the grids inside this case's own store, which the merge then
        // changes in place.
        members.*c.master = GridOf(c.columns, c.masterRows);
        members.*c.part = GridOf(c.columns, c.partRows);
        c.merge(members, false);
        EXPECT_EQ(RowsOf(members.*c.master, c.columns), c.expected) << c.what;
    }
}

TEST(MemberGrids, CompetitorsAreTheParticipantsBelowTheAddLine) {
    Competition competition;
    competition.main.CompetitorOrder = 7;  // a column that gives no order
    StringGrid& competitors = competition.main.GridCompetitors;
    competitors.SetCell(SwimmerCol::Name, 0, "Name");
    competitors.SetCell(SwimmerCol::Name, 1, "<<new>>");
    // Leaves old rows 2 to 5, one more than three participants need, so the rebuild must also drop
    // row 5 and end with five rows.
    for (int row = 2; row < 6; ++row) competitors.SetCell(SwimmerCol::Name, row, "stale");
    StringGrid& part = competition.members.GridPartSwimmers;
    Append(part, Swimmer("Roy, Eve", "LAVAL", "Novice"));
    Append(part, Swimmer("Abe, Jo", "AQUA", "Junior"));
    // The same swimmer taking part twice, each row with entries of its own.
    Append(part, Swimmer("Abe, Jo", "AQUA", "Junior"));
    // Swimmer 1 is entered in the second event only, and its stored fees have a 1 at the eleventh
    // place, beyond the part that follows the entries.
    part.SetCell(SwimmerCol::FirstEntryFlag + 1, 1, "1");
    part.SetCell(SwimmerCol::FeeFlags, 1, "00000000001000000000");
    part.SetCell(SwimmerCol::FeeFlags, 2, "");
    part.SetCell(SwimmerCol::FirstEntryFlag, 3, "1");
    part.SetCell(SwimmerCol::FeeFlags, 3, "");

    BuildCompetitorsGrid(competition);
    ASSERT_EQ(competitors.RowCount(), 5);
    EXPECT_EQ(competitors.Cell(SwimmerCol::Name, 0), "Name");
    EXPECT_EQ(competitors.Cell(SwimmerCol::Name, 1), "<<new>>");
    // Participant row 1 lands in competitor row 2, after the heading and the add line, hence the
    // offset of one. The fee flags are left to the checks below, as the rebuild computes them.
    for (int row = 2; row < 5; ++row)
        for (int col = 0; col < SwimmerCol::FeeFlags; ++col)
            EXPECT_EQ(competitors.Cell(col, row), part.Cell(col, row - 1));
    // The fee flags follow each row's entries (the first eight), the later ones kept as stored.
    const std::string kFees[] = {"01000000001000000000", "00000000000000000000",
                                 "10000000000000000000"};
    // Swimmer 1 gets "01000000" from its entries and keeps the later 1. An empty string is filled
    // up to 20 flags, and filler text in an entry cell counts as not entered. Rows 2 and 3 are the
    // same swimmer, yet each keeps its own result. The flags are written back to the participants
    // as well as to the competitors.
    for (int row = 1; row < 4; ++row) {
        EXPECT_EQ(part.Cell(SwimmerCol::FeeFlags, row), kFees[row - 1]) << row;
        EXPECT_EQ(competitors.Cell(SwimmerCol::FeeFlags, row + 1), kFees[row - 1]) << row;
    }
}

struct JudgesGridCase {
    const char* what;
    bool participantsOnly;
    int language;
    Rows expected;  // from row 1
};

TEST(MemberGrids, JudgesGridListsNamedOfficialsSortedBelowTheAddLine) {
    // Participants are merged in before listing: Zed is "0" in the master but appears with "1",
    // and New is known only as a participant. "Li" and " Ng " are left out although flagged as
    // taking part. The apostrophe sorts before the letters, so "'t Hooft" comes first and not
    // under T.
    const JudgesGridCase cases[] = {
        {"everyone, English",
         false,
         kEnglish,
         {{"", "", "<<new>>", ""},
          {"0", "0", "'t Hooft, Lies", "NED"},
          {"0", "0", "Abe, Jo", "USA"},
          {"0", "1", "New, Kim", "FRA"},
          {"0", "1", "Zed, Al", "CAN"}}},
        {"participants only, French",
         true,
         kFrench,
         {{"", "", "<<nouveau>>", ""},
          {"0", "1", "New, Kim", "FRA"},
          {"0", "1", "Zed, Al", "CAN"}}},
    };
    const std::vector<int> cols{0, 1, 2, 3};
    for (const auto& c : cases) {
        Competition competition;
        competition.main.PartJudges = c.participantsOnly;
        competition.main.Settings.Language = c.language;
        // Old rows, one of them in the place of the add line, must all be replaced; none of their
        // text may show in the result.
        competition.main.GridJudges =
            GridOf(cols, {{"1", "1", "stale", "X"}, {"0", "0", "Old, One", "X"}});
        competition.members.GridAllJudges = GridOf(cols, {{"0", "0", "Zed, Al", "CAN"},
                                                          {"0", "1", "Li", "CHN"},
                                                          {"0", "1", " Ng ", "SGP"},
                                                          {"0", "0", "Abe, Jo", "USA"},
                                                          {"0", "0", "'t Hooft, Lies", "NED"}});
        // GridFrom is used so that the blank row 0 is written out; it must not turn up as an
        // official in the list.
        competition.members.GridPartJudges = GridFrom(
            {{"", "", "", ""}, {"0", "1", "New, Kim", "FRA"}, {"0", "1", "Zed, Al", "CAN"}});

        BuildJudgesGrid(competition);
        EXPECT_EQ(RowsOf(competition.main.GridJudges, cols), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace tw
