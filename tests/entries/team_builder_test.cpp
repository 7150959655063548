/*
 * Checks the team builder, which lists the entries of one event in start order and writes each
 * edit straight back to the stored grids. A test adds entries, opens the event, acts as a user
 * would and then looks at both the list shown and the stored cells. Keep marks the state to
 * compare with, and Changes gives the cells that differ from it as grid, column and row, so the
 * place of Keep decides whether the writes made by opening count. A row's place in the list and
 * its stored row are separate numbers, joined by the list's SourceRow column.
 */
#include "entries/team_builder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "entries/cuts.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"
#include "team_fixture.h"

namespace tw {
namespace {

TEST_F(TeamBuilderTest, AnEventWithNoEntriesShowsOnlyItsHeadingAndTheBoxesDoNothing) {
    AddEntry("PINES", ";A, A;B, B;", "OK", "6");  // another age group
    OpenDuet();
    Keep();
    // Row 0 is the heading, so a count of 1 is a list without entries.
    EXPECT_EQ(builder.GridCompetingTeams.RowCount(), 1);
    EXPECT_EQ(builder.GridCompetingTeams.Cell(Col::Number, 0), "#");
    EXPECT_FALSE(builder.Status().shown);
    // There is no entry to act on: the three commands together give a single message and write no
    // cell.
    builder.BoxClick(Col::PreSwimmer, true);
    builder.ScratchClick(true);
    builder.MoveEntryToPosition(1);
    EXPECT_TRUE(Changes().empty());
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, "Select a swimmer/team first");
    EXPECT_EQ(builder.Caption(), "Team Builder - Age Group 12 and Under Women Duet Finals");
}

// Opening stores every entry: its number, and the columns of the list in theirs.
TEST_F(TeamBuilderTest, OpeningNumbersTheEntriesAndStoresEachInTheMappedCellsOnly) {
    AddEntry("PINES", ";A, A;B, B;");
    AddEntry("BAY", ";C, C;D, D;");
    // The stored numbers put BAY, with 3, before PINES, with 7. Opening sorts by them and then
    // closes the gaps, so they become 1 and 2.
    competition.main.GridTeamComposition.SetCell(EntryCol::Order, 1, "7");
    competition.main.GridTeamComposition.SetCell(EntryCol::Order, 2, "3");
    // Taken before opening, so that the numbers written by opening itself are among the changes.
    Keep();
    OpenDuet();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 BAY", "2 PINES"}));
    const std::set<Change> expected = {{"entries", EntryCol::Order, 1},
                                       {"entries", EntryCol::Order, 2},
                                       {"sheets", EntryCol::Order, 1},
                                       {"sheets", EntryCol::Order, 2}};
    EXPECT_EQ(Changes(), expected);
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Order, 1), "2");

    // Every column of the list goes to its own entry column.
    StringGrid& list = builder.GridCompetingTeams;
    // PINES stands in list row 2 but in stored row 1, so mixing up the two kinds of row would show
    // in the expected changes.
    const int row = RowOf("PINES");
    Keep();
    const std::pair<int, int> mapped[] = {{Col::Status, EntryCol::Status},
                                          {Col::Club, EntryCol::Club},
                                          {Col::Instance, EntryCol::Instance},
                                          {Col::Swimmers, EntryCol::Swimmers},
                                          {Col::Coaches, EntryCol::Coaches},
                                          {Col::Reserves, EntryCol::Reserves},
                                          {Col::PreSwimmer, EntryCol::PreSwimmer},
                                          {Col::Exhibition, EntryCol::Exhibition},
                                          {Col::Late, EntryCol::Late},
                                          {Col::Visitor, EntryCol::Visitor},
                                          {Col::ReportingName, EntryCol::ReportingName},
                                          {Col::Group, EntryCol::Group},
                                          {Col::Virtual, EntryCol::Virtual},
                                          {Col::CoachCardFile, EntryCol::CoachCardFile}};
    std::set<Change> changed;
    for (const auto& [listCol, entryCol] : mapped) {
        // The value carries its list column, so two columns stored in each other's place would be
        // noticed and not just a missing write.
        list.SetCell(listCol, row, "x" + std::to_string(listCol));
        changed.insert({"entries", entryCol, 1});
        // The team sheets repeat the entry columns only as far as Instance; the later ones exist
        // in the entries alone.
        if (entryCol <= EntryCol::Instance) changed.insert({"sheets", entryCol, 1});
    }
    builder.StoreEntry(row, false);
    EXPECT_EQ(Changes(), changed);
    for (const auto& [listCol, entryCol] : mapped)
        EXPECT_EQ(competition.main.GridTeamComposition.Cell(entryCol, 1),
                  "x" + std::to_string(listCol));
}

TEST_F(TeamBuilderTest, LateEntriesShareTheNumberBeforeThemAndPreSwimmersCountUpToMinusOne) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> entries;  // status, late flag
        std::vector<std::string> shown;
    };
    // In the first case the fourth entry has number 4, both late ones share it as 4A, and the next
    // goes on with 5. In the second the late entry has no numbered one before it and shows 0A,
    // while the scratched entry still takes number 1.
    const Case cases[] = {
        {{{"OK", "0"},
          {"OK", "0"},
          {"OK", "0"},
          {"OK", "0"},
          {"OK", "1"},
          {"OK", "1"},
          {"OK", "0"}},
         {"1 E1", "2 E2", "3 E3", "4 E4", "4A E5", "4A E6", "5 E7"}},
        {{{"PRE", "0"}, {"PRE", "0"}, {"OK", "1"}, {"SCR", "0"}},
         {"P1 E1", "P2 E2", "0A E3", "1 E4"}},
    };
    for (const Case& test : cases) {
        // A row count of 1 drops the entries of the case before and keeps the heading. Both grids
        // are cut together because an entry has the same row number in each.
        competition.main.GridTeamComposition.SetRowCount(1);
        competition.main.GridTeamSheets.SetRowCount(1);
        int n = 0;
        for (const auto& [status, late] : test.entries) {
            const int row = AddEntry("E" + std::to_string(++n), ";A, A;B, B;", status);
            competition.main.GridTeamComposition.SetCell(EntryCol::Late, row, late);
        }
        OpenDuet();
        EXPECT_EQ(Shown(), test.shown);
    }
    // These are the rows of the last case: with two pre-swimmers the numbers start at -2, so that
    // sorting puts them before number 1 and the last one is always -1.
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Order, 1), "-2");
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Order, 2), "-1");
}

TEST_F(TeamBuilderTest, PreSwimmerBoxMakesTheLastPreSwimmerAndUntickingMakesNumberOne) {
    for (const char* club : {"A", "B", "C", "D", "E"}) AddEntry(club, ";X, X;Y, Y;");
    OpenDuet();
    builder.SelectEntry(5);
    // E leaves place 5 for the front, the others keep their numbers and the selection follows it
    // to list row 1. Its stored row stays 5, which is where the number and the status are looked
    // up.
    builder.BoxClick(Col::PreSwimmer, true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"P1 E", "1 A", "2 B", "3 C", "4 D"}));
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Order, 5), "-1");
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Status, 5), "PRE");
    EXPECT_EQ(builder.SelectedEntry(), 1);
    // Unticking does not bring back the old place: E becomes number 1 and the other four each move
    // up by one number.
    builder.BoxClick(Col::PreSwimmer, false);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 E", "2 A", "3 B", "4 C", "5 D"}));
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Status, 5), "OK");
}

TEST_F(TeamBuilderTest, ALateEntryOnTheLastRowIsOfferedARandomPositionOnlyAfterTwoOthers) {
    AddEntry("A", ";X, X;Y, Y;");
    AddEntry("B", ";X, X;Y, Y;");
    OpenDuet();
    builder.SelectEntry(2);
    // With a single other entry there is nothing to draw, so no question comes up and B simply
    // shares the number of A.
    builder.BoxClick(Col::Late, true);
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 A", "1A B"}));

    AddEntry("C", ";X, X;Y, Y;");
    AddEntry("D", ";X, X;Y, Y;");
    // Puts B back to an ordinary second entry in the stored cells. This has to come before
    // opening, which reads the flag and the number from there.
    competition.main.GridTeamComposition.SetCell(EntryCol::Late, 2, "0");
    competition.main.GridTeamComposition.SetCell(EntryCol::Order, 2, "2");
    OpenDuet();
    builder.SelectEntry(4);
    ui.QueueAnswer(Answer::Yes);
    // The draw is fixed at 1, and drawnFrom shows that it was made among 4. D therefore lands
    // behind number 1 and, being late, shares it as 1A, while B and C close up as 2 and 3.
    drawn = 1;
    builder.BoxClick(Col::Late, true);
    EXPECT_EQ(drawnFrom, 4);
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[1].text, "New position : 1A");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 A", "1A D", "2 B", "3 C"}));
    EXPECT_EQ(builder.SelectedEntry(), 2);
    EXPECT_TRUE(ui.Faults().empty());
}

TEST_F(TeamBuilderTest, MovesExchangeTwoEntriesWithinTheirStatus) {
    // Builds the entries A to F afresh in stored rows 1 to 6, so list rows and stored rows agree.
    // The scratched rows are marked before opening, since the list takes its status from the
    // stored cells.
    auto six = [&](std::initializer_list<int> scratched) {
        competition.main.GridTeamComposition.SetRowCount(1);
        competition.main.GridTeamSheets.SetRowCount(1);
        for (const char* club : {"A", "B", "C", "D", "E", "F"}) AddEntry(club, ";X, X;Y, Y;");
        for (int row : scratched)
            competition.main.GridTeamComposition.SetCell(EntryCol::Status, row, "SCR");
        OpenDuet();
    };
    // C and E are scratched with D between them, so none of the three moves below finds a
    // scratched partner in a direction that is allowed.
    six({3, 5});
    Keep();
    builder.SelectEntry(3);
    builder.MoveUp();
    builder.MoveDown();  // D below is not scratched
    builder.SelectEntry(5);
    builder.MoveUp();  // a scratched entry never moves up
    EXPECT_TRUE(Changes().empty());
    // Now C and D are both scratched and next to each other, so moving C down exchanges them and
    // the selection goes along to row 4.
    six({3, 4});
    builder.SelectEntry(3);
    builder.MoveDown();
    EXPECT_EQ(builder.SelectedEntry(), 4);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 A", "2 B", "3 D", "4 C", "5 E", "6 F"}));

    struct Case {
        int from;
        int position;
        // A null message marks the case in which the move is carried out.
        const char* message;
        std::vector<std::string> shown;
    };
    const std::vector<std::string> same = {"1 A", "2 B", "3 C", "4 D", "5 E", "6 F"};
    // Moving F to place 2 is an exchange and not an insertion: B goes to place 6 and the entries
    // between them stay. The places 0 and 7 lie just outside the range of 1 to 6.
    const Case cases[] = {
        {6, 2, nullptr, {"1 A", "2 F", "3 C", "4 D", "5 E", "6 B"}},
        {2, 2, "Already there!", same},
        {2, 0, "Invalid position!", same},
        {2, 7, "Invalid position!", same},
    };
    for (const Case& test : cases) {
        six({});
        // The messages pile up over the cases, so the new one is counted from here.
        const size_t messages = ui.Messages().size();
        Keep();
        builder.SelectEntry(test.from);
        builder.MoveEntryToPosition(test.position);
        EXPECT_EQ(Shown(), test.shown) << test.position;
        if (test.message) {
            ASSERT_EQ(ui.Messages().size(), messages + 1);
            EXPECT_EQ(ui.Messages().back().text, test.message);
            EXPECT_TRUE(Changes().empty());
        } else {
            // Only the two entries' start numbers change where they are stored.
            const std::set<Change> expected = {{"entries", EntryCol::Order, 2},
                                               {"entries", EntryCol::Order, 6},
                                               {"sheets", EntryCol::Order, 2},
                                               {"sheets", EntryCol::Order, 6}};
            EXPECT_EQ(Changes(), expected);
            EXPECT_EQ(builder.SelectedEntry(), 2);
        }
    }
}

TEST_F(TeamBuilderTest, AMergedEventListsBothGroupsAndStoresEachWithItsOwnGroup) {
    // The last argument joins the event of group 6 to that of group 5, so opening group 5 lists A
    // and B but not C of group 7.
    AddEvent("6", kDuet, kFinal, "5");
    AddEntry("A", ";X, X;Y, Y;", "OK", "5");
    AddEntry("B", ";X, X;Y, Y;", "OK", "6");
    AddEntry("C", ";X, X;Y, Y;", "OK", "7");
    OpenDuet();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 A", "2 B"}));
    // Storing must not write the opened group into an entry from the joined one: B keeps its 6. C
    // is not listed, so it takes no part in the numbering and still has its 3.
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Group, 2), "6");
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Order, 2), "2");
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Order, 3), "3");
}

TEST_F(TeamBuilderTest, CandidatesAreTheClubsEnteredSwimmersNotYetInTheEntry) {
    // Each swimmer that should be left out fails on a single point, such as club, age group or
    // entry flags. SOLO differs from ADAMS just in the third flag, so that is the one that admits
    // a swimmer to the duet.
    AddSwimmer("PINES", "ADAMS, Ann", "Age Group 12 and Under", "011");
    AddSwimmer("PINES", "BAKER, Bea", "Age Group 12 and Under", "011");
    AddSwimmer("PINES", "OLDER, Ola", "Age Group 13 - 15", "011");
    AddSwimmer("PINES", " NO ", "Age Group 12 and Under", "011");       // name too short
    AddSwimmer("PINES", "SOLO, Sol", "Age Group 12 and Under", "010");  // not in the duet
    AddSwimmer("PINES", "AWAY, Ava", "Age Group 12 and Under", "011", "0");
    AddSwimmer("BAY", "OTHER, Oda", "Age Group 12 and Under", "011");
    AddCoach("PINES", "COACH, Carol");
    AddCoach("PINES", "ZED, Zoe");
    // A list of names starts and ends with a semicolon, so this entry has no swimmers yet.
    AddEntry("PINES", ";;");
    competition.main.GridTeamComposition.SetCell(EntryCol::Reserves, 1, ";BAKER, Bea;");
    OpenDuet();
    auto names = [](const StringGrid& grid) {
        std::vector<std::string> names;
        for (int row = 1; row < grid.RowCount(); ++row) names.push_back(grid.Cell(2, row));
        return names;
    };
    EXPECT_EQ(names(builder.GridTeamSwimmers), (std::vector<std::string>{"ADAMS, Ann"}));
    // Carol is missing here because the entry already has her as its coach, as the last coach list
    // in this test shows.
    EXPECT_EQ(names(builder.GridTeamCoaches), (std::vector<std::string>{"ZED, Zoe"}));
    // This lifts the limit to the age group and nothing else: OLDER joins, while the swimmers left
    // out for another reason stay out.
    builder.SetAllPartSwimmers(true);
    EXPECT_EQ(names(builder.GridTeamSwimmers),
              (std::vector<std::string>{"ADAMS, Ann", "OLDER, Ola"}));
    EXPECT_EQ(builder.ReserveCount(), "1 Reserves");

    // Add All, then the reserve goes back to the swimmers, and then away.
    Keep();
    builder.AddAll();
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Swimmers, 1),
              ";ADAMS, Ann;OLDER, Ola;");
    // Adding both candidates writes one cell. The two swimmers fill the duet, which is why the
    // mark turns to a check.
    EXPECT_EQ(Changes(), (std::set<Change>{{"entries", EntryCol::Swimmers, 1}}));
    EXPECT_EQ(builder.SwimmerCount(), "2 Swimmers");
    EXPECT_EQ(builder.EntryCellLook(builder.GridCompetingTeams, Col::Status, 1).mark,
              CellMark::Check);
    builder.SelectMember(3);  // swimmers by name, then the reserve, then the coach
    ASSERT_EQ(builder.GridTeam.Cell(TeamGridCol::Name, 3), "BAKER, Bea");
    // The former reserve is put at the end of the stored list, not in her place by name, and the
    // emptied reserve list keeps one semicolon.
    builder.AlternateBoxClick(false);
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Swimmers, 1),
              ";ADAMS, Ann;OLDER, Ola;BAKER, Bea;");
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Reserves, 1), ";");
    // A duet of three keeps all three and shows the warning mark.
    EXPECT_EQ(builder.EntryCellLook(builder.GridCompetingTeams, Col::Status, 1).mark,
              CellMark::Warning);
    // With all three swimmers in the entry the candidate grid has just its heading left, so row 1
    // does not exist when it is chosen.
    builder.GridTeamSwimmers.SetCurrentRow(1);
    EXPECT_EQ(builder.GridTeamSwimmers.RowCount(), 1);
    // The team grid sorts the swimmers by name, so BAKER is member 2 although she is the third
    // name in the stored list.
    builder.SelectMember(2);
    builder.RemoveMember();
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Swimmers, 1),
              ";ADAMS, Ann;OLDER, Ola;");
    // The coach to add is the current row of the candidate grid, so it has to be set before the
    // call.
    builder.GridTeamCoaches.SetCurrentRow(1);
    builder.AddCoach();
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Coaches, 1),
              ";COACH, Carol;ZED, Zoe;");
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(TeamBuilderTest, TheLastReserveRemovedLeavesAnEmptyList) {
    AddEntry("PINES", "LONE, Lara");  // a list without its framing
    competition.main.GridTeamComposition.SetCell(EntryCol::Reserves, 1, ";SPARE, Sue;");
    OpenDuet();
    ASSERT_EQ(builder.GridTeam.Cell(TeamGridCol::Name, 1), "LONE, Lara");
    // Reserves come after the swimmers in the team grid, so with one swimmer the reserve is member
    // 2.
    builder.SelectMember(2);
    ASSERT_EQ(builder.GridTeam.Cell(TeamGridCol::Name, 2), "SPARE, Sue");
    Keep();
    builder.RemoveMember();
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Reserves, 1), ";");
    // Removing the reserve stores the swimmers again as well, and they are now written with a
    // semicolon at each end.
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Swimmers, 1), ";LONE, Lara;");
}

TEST_F(TeamBuilderTest, AddingAnEntryAppendsItAndDeletingSelectsTheNewLastRow) {
    AddEntry("PINES", ";A, A;B, B;");
    OpenDuet();
    // The result is optional because some events offer no clubs at all, as the figures test below
    // shows.
    const std::optional<StringGrid> clubs = builder.ClubsForNewEntry();
    ASSERT_TRUE(clubs);
    EXPECT_EQ(clubs->Cell(1, 1), "BAY");
    Keep();
    builder.AddEntry("PINES");
    const StringGrid& entries = competition.main.GridTeamComposition;
    ASSERT_EQ(entries.RowCount(), 3);
    EXPECT_EQ(competition.main.GridTeamSheets.RowCount(), 3);
    // The first "2" is the start number after the one existing entry. The second is the instance,
    // since PINES already has an entry in this event. The three name lists start out empty but
    // framed, and the status is OK.
    EXPECT_EQ(entries.Row(2),
              (std::vector<std::string>{"5",  kDuet, kFinal, "2", "",  "PINES", "2", "", "",  ";;",
                                        ";;", ";;",  "OK",   "0", "0", "0",     "0", "", "",  "",
                                        "",   "",    "",     "",  "",  "",      "",  "", "",  "",
                                        "",   "",    "",     "",  "",  "",      "",  "", "0", ""}));
    EXPECT_EQ(builder.SelectedEntry(), 2);
    EXPECT_EQ(builder.GridCompetingTeams.Cell(Col::SourceRow, 2), "2");

    // The new entry is the selected one and also the last, so deleting it has to move the
    // selection back to row 1. After the second deletion just the heading is left and the
    // selection is 0.
    builder.DeleteEntry();
    EXPECT_EQ(entries.RowCount(), 2);
    EXPECT_EQ(competition.main.GridTeamSheets.RowCount(), 2);
    EXPECT_EQ(builder.SelectedEntry(), 1);
    builder.DeleteEntry();
    EXPECT_EQ(entries.RowCount(), 1);
    EXPECT_EQ(builder.GridCompetingTeams.RowCount(), 1);
    EXPECT_EQ(builder.SelectedEntry(), 0);
}

// Deleting a figures entry takes the swimmer out of figures in her club and age group only.
TEST_F(TeamBuilderTest, DeletingAFiguresEntryWithdrawsThatSwimmerOnly) {
    // The same name is used three times: the second swimmer differs from the first in the club
    // alone, the third in the age group alone. A search that skipped either would clear the wrong
    // flag.
    AddSwimmer("PINES", "SAME, Sam", "Age Group 12 and Under", "1");
    AddSwimmer("BAY", "SAME, Sam", "Age Group 12 and Under", "1");
    AddSwimmer("PINES", "SAME, Sam", "Age Group 13 - 15", "1");
    for (const char* club : {"PINES", "BAY"})
        AddEntry(club, ";SAME, Sam;", "OK", "5", kFigures, kFiguresRound);
    builder.Open("5", kFigures, kFiguresRound, false, true);
    ASSERT_EQ(Shown(), (std::vector<std::string>{"1 PINES", "2 BAY"}));
    // One heading and two entries: opening the figures event added none for the swimmers found in
    // the members' grid.
    EXPECT_EQ(competition.main.GridTeamComposition.RowCount(), 3);
    EXPECT_FALSE(builder.ClubsForNewEntry());
    EXPECT_EQ(ui.Messages().back().text,
              "Add a swimmer to Figures from the Competitors or Who`s Here");
    builder.SelectEntry(1);
    builder.DeleteEntry();
    const StringGrid& all = competition.members.GridAllSwimmers;
    EXPECT_EQ(all.Cell(SwimmerCol::FirstEntryFlag, 1), "0");
    EXPECT_EQ(all.Cell(SwimmerCol::FirstEntryFlag, 2), "1");
    EXPECT_EQ(all.Cell(SwimmerCol::FirstEntryFlag, 3), "1");
    // The grid of participating swimmers has its own copy of the flag, which has to be cleared
    // together with the one in the full list.
    EXPECT_EQ(competition.members.GridPartSwimmers.Cell(SwimmerCol::FirstEntryFlag, 1), "0");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 BAY"}));
    EXPECT_EQ(competition.main.GridTeamComposition.RowCount(), 2);
}

TEST_F(TeamBuilderTest, TheAlphabeticalViewChangesNothing) {
    AddEntry("PINES", ";B, B;");
    AddEntry("BAY", ";A, A;");
    AddEntry("CEDAR", ";C, C;");
    OpenDuet();
    // A copy and not a reference, because it has to keep the list as it was before the view was
    // switched.
    const StringGrid list = builder.GridCompetingTeams;
    Keep();
    builder.ToggleAlphabetical();
    EXPECT_EQ(builder.NewGrid.Cell(Col::Club, 1), "BAY");
    EXPECT_EQ(builder.NewGrid.Cell(Col::Club, 3), "PINES");
    // Here a row number means a place in the alphabetical grid, where row 2 is CEDAR and not BAY.
    // An edit that went through would hit the wrong entry, so each of these commands has to do
    // nothing.
    builder.SelectEntry(2);
    builder.MoveUp();
    builder.MoveEntryToPosition(3);
    builder.BoxClick(Col::PreSwimmer, true);
    builder.ScratchClick(true);
    builder.DeleteEntry();
    builder.AddEntry("BAY");
    builder.SetTeamName("X");
    EXPECT_TRUE(Changes().empty());
    builder.ToggleAlphabetical();
    EXPECT_FALSE(builder.Alphabetical());
    for (int row = 0; row < list.RowCount(); ++row)
        EXPECT_EQ(builder.GridCompetingTeams.Row(row), list.Row(row));
}

TEST_F(TeamBuilderTest, StatusScratchDisqualificationAndInstancesAreStoredAtOnce) {
    AddEntry("PINES", ";A, A;");
    AddEntry("PINES", ";B, B;");
    // PINES now has two entries in the event, with instances 1 and 2, and for that reason the
    // choice of instance is offered.
    competition.main.GridTeamComposition.SetCell(EntryCol::Instance, 2, "2");
    OpenDuet();
    builder.SelectEntry(1);
    EXPECT_TRUE(builder.Status().instanceVisible);
    Keep();
    // The change is written to the entries alone, since the status lies beyond the columns that
    // the team sheets share.
    builder.ScratchClick(true);
    EXPECT_EQ(Changes(), (std::set<Change>{{"entries", EntryCol::Status, 1}}));
    EXPECT_FALSE(builder.Status().preSwimmerEnabled);
    EXPECT_TRUE(builder.EntryCellLook(builder.GridCompetingTeams, Col::Club, 1).struck);
    // The status is one cell, so a disqualification replaces the scratch and does not stand beside
    // it.
    builder.DSQClick(true);
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Status, 1), "DSQ");
    Keep();
    // Giving the first entry instance 2 also changes the one that had it, so the club does not end
    // up with two entries under the same instance. Both are stored in both grids.
    builder.Team_InstancesChange(2);
    EXPECT_EQ(Changes(), (std::set<Change>{{"entries", EntryCol::Instance, 1},
                                           {"entries", EntryCol::Instance, 2},
                                           {"sheets", EntryCol::Instance, 1},
                                           {"sheets", EntryCol::Instance, 2}}));
    Keep();
    builder.BoxClick(Col::Exhibition, true);
    EXPECT_EQ(Changes(), (std::set<Change>{{"entries", EntryCol::Exhibition, 1}}));
    builder.SetTeamName("PINES A");
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::ReportingName, 1), "PINES A");
}

// Cells from a meet-info file that cannot be right end the command before anything is written.
TEST_F(TeamBuilderTest, ARowReferenceOrNumberThatIsWrongEndsTheCommand) {
    AddEntry("PINES", ";A, A;");
    AddEntry("BAY", ";B, B;");
    OpenDuet();
    Keep();
    // Just two entries are stored, so row 9 does not exist and the store has to throw instead of
    // writing. The word "one" below fails earlier, when the cell is turned into a number.
    builder.GridCompetingTeams.SetCell(Col::SourceRow, 1, "9");
    EXPECT_THROW(builder.StoreEntry(1, false), ConvertError);
    builder.GridCompetingTeams.SetCell(Col::SourceRow, 1, "one");
    EXPECT_THROW(builder.StoreEntry(1, false), ConvertError);
    EXPECT_TRUE(Changes().empty());
    // This time the wrong value is in the stored grid and not in the list, so the error already
    // comes while the event is being opened.
    competition.main.GridTeamComposition.SetCell(EntryCol::Instance, 1, "x");
    EXPECT_THROW(OpenDuet(), ConvertError);
}

// Tied entries keep their order in the cuts: a pre-swimmer, whom the list leaves out, moves no one.
TEST_F(TeamBuilderTest, APreSwimmerDoesNotChangeWhichOfTwoTiedEntriesAdvances) {
    StringGrid& timeTable = competition.main.GridTimeTable;
    timeTable.SetRowCount(3);
    timeTable.SetCell(TimeTableCol::Group, 2, "5");
    timeTable.SetCell(TimeTableCol::Event, 2, kDuet);
    timeTable.SetCell(TimeTableCol::Type, 2, kFinal);
    StringGrid& entries = competition.main.GridTeamComposition;
    // AddEntry gives the row it has filled, so each score goes to the entry just added. PINES and
    // BAY tie at 80, and PINES was stored first.
    entries.SetCell(EntryCol::Score, AddEntry("PINES", ";A, A;"), "80.0000");
    entries.SetCell(EntryCol::Score, AddEntry("BAY", ";B, B;"), "80.0000");
    entries.SetCell(EntryCol::Score, AddEntry("CEDAR", ";P, P;", "PRE"), "50.0000");
    EventChoice choice;
    choice.group = "5";
    choice.event = 2;
    choice.round = 1;
    FormCuts cuts;
    // PrepareCuts fills the form from the stored entries, so it has to succeed before a cut can be
    // applied.
    ASSERT_TRUE(builder.PrepareCuts(choice, cuts));
    // One place for two tied entries: PINES, stored first, is marked "Q" and BAY gets "N".
    cuts.ApplyCut(1);
    ASSERT_EQ(cuts.TheCutGrid.RowCount(), 3);  // the pre-swimmer is not listed
    EXPECT_EQ(cuts.TheCutGrid.Cell(CutCol::ClubName, 1), "PINES");
    EXPECT_EQ(cuts.TheCutGrid.Cell(CutCol::Mark, 1), "Q");
    EXPECT_EQ(cuts.TheCutGrid.Cell(CutCol::Mark, 2), "N");
    EXPECT_TRUE(ui.Faults().empty());
}

}  // namespace
}  // namespace tw
