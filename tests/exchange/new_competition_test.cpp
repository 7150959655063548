/*
 * Checks the commands that empty a competition for reuse: the ticks they start from and the grids
 * each one clears. Each clearing test starts from Filled, whose grids hold five rows of "1", runs
 * a command and then reads row counts and single cells. A count below five shows an emptied grid,
 * and a "0" in a grid that still has its rows shows a reset. The ticks from NewCompetitionTicks
 * feed ClearForNewCompetition, while ClearForDeleteData gets a choice set by hand.
 */
#include "exchange/new_competition.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// A competition with a few rows in every grid the commands touch.
Competition Filled() {
    Competition c;
    auto fill = [](StringGrid& grid, int rows) {
        // The width is raised to 40 when smaller and never cut, because the loop writes columns 0
        // to 39 and the tests read as far as column 24.
        grid.SetColCount(std::max(grid.ColCount(), 40));
        grid.SetRowCount(rows);
        for (int r = 0; r < rows; ++r)
            for (int col = 0; col < 40; ++col) grid.SetCell(col, r, "1");
    };
    for (StringGrid* grid : {&c.main.GridTimeTable, &c.main.GridTeamComposition,
                             &c.main.GridTeamSheets, &c.main.GridCompetitors,
                             &c.main.GridCompetitorsFinance, &c.main.GridCompetitorsMedals,
                             &c.main.GridJudges, &c.members.GridAllSwimmers,
                             &c.members.GridPartSwimmers, &c.members.GridSwimmers,
                             &c.members.GridAllCoaches, &c.members.GridPartCoaches,
                             &c.members.GridCoaches, &c.members.GridAllJudges,
                             &c.members.GridPartJudges, &c.members.GridAllClubs,
                             &c.members.GridPartClubs}) {
        fill(*grid, 5);
    }
    c.main.AgeGroupTable[3].figures[0] = {"Ballet Leg", "1.6", "101"};
    return c;
}

TEST(NewCompetitionTest, TicksFollowTheRulesAndTheCommand) {
    // The arguments 0 and 3 differ only in the third and fourth choice, both ticked for 0. The
    // effect shows further down: GridAllSwimmers and GridAllCoaches drop to one row for 0 and keep
    // five for 3.
    EXPECT_EQ(NewCompetitionTicks(0),
              (NewCompChoices{true, true, true, true, false, false, true, false}));
    EXPECT_EQ(NewCompetitionTicks(3),
              (NewCompChoices{true, true, false, false, false, false, true, false}));
    EXPECT_EQ(DeleteDataTicks(),
              (NewCompChoices{false, false, true, true, true, true, true, false}));
}

TEST(NewCompetitionTest, ClearRegistrationsEmptiesEntriesSwimmersAndCoachesOnly) {
    Competition c = Filled();
    ClearRegistrations(c);
    EXPECT_EQ(c.main.GridTeamComposition.RowCount(), 1);
    EXPECT_EQ(c.main.GridTeamComposition.Cell(0, 0), "");
    EXPECT_EQ(c.members.GridAllSwimmers.RowCount(), 1);
    EXPECT_EQ(c.members.GridAllCoaches.RowCount(), 1);
    EXPECT_EQ(c.main.GridCompetitors.RowCount(), 2);
    EXPECT_EQ(c.main.GridCompetitors.Cell(0, 0), "1");  // the heading stays
    // Columns 1 and 23 turn to "0" while 24 keeps the filled "1", which fixes where the reset
    // range ends. Row 4 is the last of the five, so a loop that stops one row early fails here.
    EXPECT_EQ(c.members.GridSwimmers.Cell(1, 4), "0");
    EXPECT_EQ(c.members.GridSwimmers.Cell(23, 4), "0");
    EXPECT_EQ(c.members.GridSwimmers.Cell(24, 4), "1");
    EXPECT_EQ(c.members.GridAllClubs.RowCount(), 5);
    EXPECT_EQ(c.members.GridAllJudges.RowCount(), 5);
    EXPECT_EQ(c.main.GridTimeTable.RowCount(), 5);
}

TEST(NewCompetitionTest, NewCompetitionKeepsTheMasterListsItWasNotAskedToEmpty) {
    Competition c = Filled();
    ClearForNewCompetition(c, NewCompetitionTicks(3));
    EXPECT_EQ(c.main.GridTimeTable.RowCount(), 2);
    EXPECT_EQ(c.main.GridTeamComposition.RowCount(), 1);
    EXPECT_EQ(c.members.GridAllSwimmers.RowCount(), 5);  // kept, participation reset
    EXPECT_EQ(c.members.GridAllSwimmers.Cell(1, 3), "0");
    EXPECT_EQ(c.members.GridAllCoaches.RowCount(), 5);
    EXPECT_EQ(c.members.GridAllClubs.Cell(1, 2), "0");
    EXPECT_EQ(c.main.AgeGroupTable[3].figures[0].text, "");
    EXPECT_EQ(c.main.GridCheckList.RowCount(), 20);  // the default tasks again

    Competition national = Filled();
    ClearForNewCompetition(national, NewCompetitionTicks(0));
    EXPECT_EQ(national.members.GridAllSwimmers.RowCount(), 1);
    EXPECT_EQ(national.members.GridAllCoaches.RowCount(), 1);
}

TEST(NewCompetitionTest, DeleteDataKeepsTheTimetable) {
    Competition c = Filled();
    NewCompChoices only{};
    only[NewCompItem::DeleteSwimmers] = true;
    ClearForDeleteData(c, only);
    EXPECT_EQ(c.main.GridTimeTable.RowCount(), 5);
    EXPECT_EQ(c.main.GridTeamComposition.RowCount(), 1);  // through ClearRegistrations
    EXPECT_EQ(c.members.GridAllJudges.RowCount(), 5);
    EXPECT_EQ(c.main.AgeGroupTable[3].figures[0].text, "Ballet Leg");
}

}  // namespace
}  // namespace tw
