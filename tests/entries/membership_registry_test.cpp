/*
 * Checks which clubs and members the registry lists, how it sorts, searches and filters them, and
 * what clicks on cells change. The competition is filled and the registry shown first; after that
 * a test calls the handlers directly with row and column, row 0 being the heading. A click on a
 * participation or event cell has to reach the shown grid, the master list and the participant
 * list, so tests read more than one of them. Answers to questions are queued in the scripted ui
 * before the click that asks.
 */
#include "entries/membership_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entries/membership_fixture.h"
#include "platform/dialogs/scripted_ui.h"

namespace tw {
namespace {

using test::Column;
using test::FillCompetition;

// The participant row of a swimmer, 0 when she takes no part.
int PartRow(const Competition& competition, const std::string& name, const std::string& club,
            const std::string& group) {
    // Club and group belong to the match, because SMITH, Anna occurs three times in the master
    // list.
    const StringGrid& part = competition.members.GridPartSwimmers;
    for (int row = 1; row < part.RowCount(); ++row)
        if (part.Cell(SwimmerCol::Name, row) == name && part.Cell(SwimmerCol::Club, row) == club &&
            part.Cell(SwimmerCol::Level, row) == group)
            return row;
    return 0;
}

// No club is compared, since the shown grid holds the current club's members. Without a group the
// first namesake from the top is returned; 0 means not shown.
int ShownRow(const StringGrid& grid, const std::string& name, const std::string& group = "") {
    for (int row = 1; row < grid.RowCount(); ++row)
        if (grid.Cell(SwimmerCol::Name, row) == name &&
            (group.empty() || grid.Cell(SwimmerCol::Level, row) == group))
            return row;
    return 0;
}

class MembershipRegistryTest : public testing::Test {
protected:
    MembershipRegistryTest() {
        FillCompetition(competition);
        registry.FormShow();
    }

    // The shown grids live in the competition, not in the registry, so a second registry over the
    // same competition changes what these return.
    const StringGrid& Clubs() const { return competition.members.GridClubs; }
    const StringGrid& Swimmers() const { return competition.members.GridSwimmers; }
    const StringGrid& Coaches() const { return competition.members.GridCoaches; }

    Competition competition;
    ScriptedUi ui;
    MembershipRegistry registry{competition, ui};
};

TEST_F(MembershipRegistryTest, AMasterListWithoutClubsShowsHeadingsOnly) {
    Competition empty;
    MembershipRegistry emptyRegistry(empty, ui);
    emptyRegistry.FormShow();
    EXPECT_EQ(empty.members.GridClubs.RowCount(), 1);
    EXPECT_EQ(empty.members.GridSwimmers.RowCount(), 1);
    EXPECT_EQ(empty.members.GridCoaches.RowCount(), 1);
    EXPECT_EQ(emptyRegistry.CurrentClub(), "");
}

TEST_F(MembershipRegistryTest, ShowingListsTheFirstClubsMembersWithParticipantsMarked) {
    EXPECT_EQ(Column(Clubs(), ClubCol::Name), (std::vector<std::string>{"AQUA", "BLUE"}));
    // The fixture's master rows say "0" for both clubs; AQUA's "1" comes from the participant grid
    // when the window is shown.
    EXPECT_EQ(Column(Clubs(), ClubCol::Participating), (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(registry.CurrentClub(), "AQUA");
    // By name, then age group; " JO " is too short a name to list.
    EXPECT_EQ(
        Column(Swimmers(), SwimmerCol::Name),
        (std::vector<std::string>{"JONES, Cara", "SMALL, Beth", "SMITH, Anna", "SMITH, Anna"}));
    EXPECT_EQ(Column(Swimmers(), SwimmerCol::Level),
              (std::vector<std::string>{"13-15", "12U", "12U", "13-15"}));
    EXPECT_EQ(Column(Swimmers(), SwimmerCol::Participating),
              (std::vector<std::string>{"1", "0", "0", "1"}));
    // The participant's entry reaches the master list.
    EXPECT_EQ(Swimmers().Cell(SwimmerCol::FirstEntryFlag + 1, 4), "1");
    EXPECT_EQ(Column(Coaches(), CoachCol::Name),
              (std::vector<std::string>{"COACH, Ann", "TRAINER, Bo"}));
    EXPECT_EQ(Column(Coaches(), CoachCol::Participating), (std::vector<std::string>{"1", "0"}));
    // The short name stays in the master list.
    EXPECT_EQ(competition.members.GridAllSwimmers.Cell(SwimmerCol::Name, 4), " JO ");
}

TEST_F(MembershipRegistryTest, AParticipantClubMissingFromTheMasterListIsAddedToIt) {
    test::Append(competition.members.GridPartClubs, {"CY", "1", "CYAN", "BC"});
    // The row was added straight to the grid after the window was shown, so the test has to ask
    // for the rebuild.
    registry.RebuildClubList();
    EXPECT_EQ(Column(Clubs(), ClubCol::Name), (std::vector<std::string>{"AQUA", "BLUE", "CYAN"}));
    // The whole participant row, its "1" included, lands behind the two master rows.
    EXPECT_EQ(competition.members.GridAllClubs.Row(3),
              (std::vector<std::string>{"CY", "1", "CYAN", "BC"}));
}

TEST_F(MembershipRegistryTest, HeadingClicksSortByLevelOrNameAndTheChoiceOutlivesTheWindow) {
    // Within a level the names still decide: SMALL and SMITH of 12U come first, then JONES and
    // SMITH of 13-15.
    registry.GridSwimmersMouseDown(0, SwimmerCol::Level);
    EXPECT_EQ(competition.members.SwimmerSortColumn, SwimmerCol::Level);
    EXPECT_EQ(
        Column(Swimmers(), SwimmerCol::Name),
        (std::vector<std::string>{"SMALL, Beth", "SMITH, Anna", "JONES, Cara", "SMITH, Anna"}));
    // The sort column is kept in the competition, so a new registry over it lists by level at
    // once.
    MembershipRegistry reopened(competition, ui);
    reopened.FormShow();
    EXPECT_EQ(Swimmers().Cell(SwimmerCol::Name, 1), "SMALL, Beth");

    registry.GridSwimmersMouseDown(0, SwimmerCol::Name);
    EXPECT_EQ(competition.members.SwimmerSortColumn, SwimmerCol::Name);
    EXPECT_EQ(Swimmers().Cell(SwimmerCol::Name, 1), "JONES, Cara");
    // Another heading does not sort.
    registry.GridSwimmersMouseDown(0, SwimmerCol::Gender);
    EXPECT_EQ(competition.members.SwimmerSortColumn, SwimmerCol::Name);
}

TEST_F(MembershipRegistryTest, SearchFindsTheFirstNameBeginningWithTheText) {
    struct Case {
        const char* text;
        bool found;
        int row;
    };
    // The cases run in order on one registry. "SM" meets SMALL, Beth on row 2 first, and "SMI" the
    // first SMITH on row 3; the misses after it return false and leave row 3 selected. Blank text
    // is a miss, and "sm" shows that case counts.
    for (const Case& c : {Case{"SM", true, 2}, Case{"SMI", true, 3}, Case{"  ", false, 3},
                          Case{"", false, 3}, Case{"ZED", false, 3}, Case{"sm", false, 3}}) {
        EXPECT_EQ(registry.SearchChange(MemberList::Swimmers, c.text), c.found) << c.text;
        EXPECT_EQ(Swimmers().CurrentRow(), c.row) << c.text;
    }
    EXPECT_TRUE(registry.SearchChange(MemberList::Clubs, "BL"));
    EXPECT_EQ(Clubs().CurrentRow(), 2);
}

TEST_F(MembershipRegistryTest, FiltersKeepTheSelectionByName) {
    competition.members.GridClubs.SetCurrentRow(2);
    registry.GridClubsSelectCell(2);
    registry.PartClubsClick(true);
    // BLUE takes no part: the first remaining club is current.
    EXPECT_EQ(Column(Clubs(), ClubCol::Name), (std::vector<std::string>{"AQUA"}));
    EXPECT_EQ(registry.CurrentClub(), "AQUA");
    // Lifting the filter does not go back to BLUE: the club current under the filter stays
    // current.
    registry.PartClubsClick(false);
    EXPECT_EQ(registry.CurrentClub(), "AQUA");

    // Under the filter her row changes from 4 to 2. Her 12U namesake takes no part and drops out,
    // so the name alone leads to the right row.
    competition.members.GridSwimmers.SetCurrentRow(4);  // SMITH, Anna 13-15, taking part
    registry.PartSwimmersClick(true);
    EXPECT_EQ(Column(Swimmers(), SwimmerCol::Name),
              (std::vector<std::string>{"JONES, Cara", "SMITH, Anna"}));
    EXPECT_EQ(Swimmers().CurrentRow(), 2);
    registry.PartCoachesClick(true);
    EXPECT_EQ(Column(Coaches(), CoachCol::Name), (std::vector<std::string>{"COACH, Ann"}));
}

TEST_F(MembershipRegistryTest, IncludingAClubAndItsMembers) {
    // The press itself makes BLUE current; nothing selects the club before it.
    registry.GridClubsMouseDown(2, ClubCol::Participating);
    EXPECT_EQ(registry.CurrentClub(), "BLUE");
    EXPECT_EQ(Clubs().Cell(ClubCol::Participating, 2), "1");
    EXPECT_EQ(competition.members.GridPartClubs.Cell(ClubCol::Name, 2), "BLUE");
    // A swimmer of a club taking no part brings the club in.
    registry.GridClubsMouseDown(2, ClubCol::Participating);
    // The second click took BLUE out again, so the heading and AQUA remain.
    EXPECT_EQ(competition.members.GridPartClubs.RowCount(), 2);
    registry.GridSwimmersMouseDown(1, SwimmerCol::Participating);
    EXPECT_EQ(Clubs().Cell(ClubCol::Participating, 2), "1");
    EXPECT_NE(PartRow(competition, "BROWN, Dee", "BLUE", "12U"), 0);
    EXPECT_EQ(Swimmers().Tag(), 1);
}

TEST_F(MembershipRegistryTest, ExcludingAClubWithParticipantsAsksFirst) {
    // Cancel: club and swimmers stay in.
    ui.QueueAnswer(Answer::Cancel);
    registry.GridClubsMouseDown(1, ClubCol::Participating);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text,
              "There are registered swimmers in this club!\rPress OK to remove them from the "
              "competition.");
    EXPECT_EQ(Clubs().Cell(ClubCol::Participating, 1), "1");
    EXPECT_EQ(competition.members.GridPartClubs.RowCount(), 2);
    EXPECT_NE(PartRow(competition, "SMITH, Anna", "AQUA", "13-15"), 0);

    // OK under the "Participating Clubs" filter: out go the swimmers and the club, and the
    // first remaining club is current.
    registry.PartClubsClick(true);
    // BLUE is put in so that one club is left under the filter once AQUA goes.
    test::Append(competition.members.GridPartClubs, {"BL", "1", "BLUE", "QC"});
    registry.RebuildClubList();
    // With this setting the question says "nation" instead of "club".
    competition.main.Settings.CountryMode = 1;
    ui.QueueAnswer(Answer::Ok);
    registry.GridClubsMouseDown(1, ClubCol::Participating);
    EXPECT_EQ(ui.Messages()[1].text,
              "There are registered swimmers in this nation!\rPress OK to remove them from the "
              "competition.");
    // The heading alone is left: both of AQUA's participants went out with the club.
    EXPECT_EQ(competition.members.GridPartSwimmers.RowCount(), 1);
    EXPECT_EQ(Column(Clubs(), ClubCol::Name), (std::vector<std::string>{"BLUE"}));
    EXPECT_EQ(registry.CurrentClub(), "BLUE");
    // Coaches are not touched.
    EXPECT_EQ(competition.members.GridPartCoaches.RowCount(), 2);
    EXPECT_TRUE(ui.Faults().empty());
}

TEST_F(MembershipRegistryTest, OddFlagsCountAsTakingPartForClubsAndCoachesButNotSwimmers) {
    // The "x" planted below is neither "0" nor "1". For clubs and coaches it reads as taking part,
    // so the click gives "0"; for swimmers it reads as not taking part, so the click gives "1" and
    // adds a participant row.
    StringGrid& clubs = competition.members.GridClubs;
    registry.GridClubsSelectCell(2);  // BLUE: no swimmer of hers takes part, so no question
    clubs.SetCell(ClubCol::Participating, 2, "x");
    registry.GridClubsMouseDown(2, ClubCol::Participating);
    EXPECT_EQ(clubs.Cell(ClubCol::Participating, 2), "0");

    // With AQUA selected again, row 2 is TRAINER, Bo among the coaches and SMALL, Beth among the
    // swimmers.
    registry.GridClubsSelectCell(1);
    competition.members.GridCoaches.SetCell(CoachCol::Participating, 2, "x");
    registry.GridCoachesMouseDown(2, CoachCol::Participating);
    EXPECT_EQ(Coaches().Cell(CoachCol::Participating, 2), "0");

    competition.members.GridSwimmers.SetCell(SwimmerCol::Participating, 2, "x");
    registry.GridSwimmersMouseDown(2, SwimmerCol::Participating);
    EXPECT_EQ(Swimmers().Cell(SwimmerCol::Participating, 2), "1");
    EXPECT_NE(PartRow(competition, "SMALL, Beth", "AQUA", "12U"), 0);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(MembershipRegistryTest, EventCellsEnterAndWithdrawWithMasterAndParticipantsAgreeing) {
    struct Case {
        const char* what;
        bool manualFigures;
        int event;
    };
    for (const Case& c : {Case{"solo, figures chosen by hand", true, 1},
                          Case{"figures, everyone swims them", false, 0},
                          Case{"figures, chosen by hand", true, 0}}) {
        // Each case needs its own competition, since the click leaves BROWN, Dee and BLUE taking
        // part.
        Competition fresh;
        FillCompetition(fresh);
        fresh.main.Settings.ManualFigures = c.manualFigures;
        MembershipRegistry shown(fresh, ui);
        shown.FormShow();
        shown.GridClubsSelectCell(2);  // BLUE takes no part, nor does BROWN, Dee
        const int col = SwimmerCol::FirstEntryFlag + c.event;
        StringGrid& swimmers = fresh.members.GridSwimmers;
        const int row = ShownRow(swimmers, "BROWN, Dee");
        // One click on a swimmer outside the competition brings her in, brings her club in and
        // enters the event. The cell must end as "1" in each case, also for figures that everyone
        // swims.
        shown.GridSwimmersMouseDown(row, col);
        const int part = PartRow(fresh, "BROWN, Dee", "BLUE", "12U");
        ASSERT_NE(part, 0) << c.what;
        EXPECT_EQ(swimmers.Cell(col, row), "1") << c.what;
        EXPECT_EQ(fresh.members.GridPartSwimmers.Cell(col, part), "1") << c.what;
        // BROWN, Dee is the seventh swimmer the fixture puts in the master list.
        EXPECT_EQ(fresh.members.GridAllSwimmers.Cell(col, 7), "1") << c.what;
        EXPECT_EQ(fresh.members.GridAllSwimmers.Cell(SwimmerCol::Participating, 7), "1");
        EXPECT_EQ(fresh.members.GridClubs.Cell(ClubCol::Participating, 2), "1") << c.what;

        shown.ToggleEventEntry(row, col);
        EXPECT_EQ(swimmers.Cell(col, row), "0") << c.what;
        // The participant row found before can be read again, because withdrawing from the event
        // leaves her in the competition.
        EXPECT_EQ(fresh.members.GridPartSwimmers.Cell(col, part), "0") << c.what;
        EXPECT_EQ(fresh.members.GridAllSwimmers.Cell(col, 7), "0") << c.what;
        EXPECT_EQ(swimmers.Cell(SwimmerCol::Participating, row), "1") << c.what;
    }
}

TEST_F(MembershipRegistryTest, AnEventTypeNotInUseHasNoColumnHintOrClick) {
    // The fixture puts event types 0 to 2 in use, so type 5 is not.
    const int unused = SwimmerCol::FirstEntryFlag + 5;
    EXPECT_FALSE(EventColumnInUse(competition.main, unused));
    EXPECT_FALSE(HintAt(competition.main, MemberList::Swimmers, 1, unused).hand);
    const int smallRow = ShownRow(Swimmers(), "SMALL, Beth");
    registry.GridSwimmersMouseDown(smallRow, unused);
    EXPECT_EQ(Swimmers().Cell(unused, smallRow), "0");
    // The click is ignored altogether: it does not bring SMALL, Beth in, as one on an event in use
    // would.
    EXPECT_EQ(PartRow(competition, "SMALL, Beth", "AQUA", "12U"), 0);

    const CellHint entry = HintAt(competition.main, MemberList::Swimmers, 1, 10);
    // A missing hint has to end the test here, as the next check dereferences it.
    ASSERT_TRUE(entry.hint);
    EXPECT_EQ(entry.hint->english, "click to add/remove");
    // The heading hint shows over the club and coach names too; only swimmers sort.
    EXPECT_EQ(HintAt(competition.main, MemberList::Coaches, 0, 2).hint->french,
              "clic pour changer l`ordre");
    EXPECT_FALSE(HintAt(competition.main, MemberList::Clubs, 1, 10).hand);
    EXPECT_FALSE(HintAt(competition.main, MemberList::Clubs, -1, -1).hand);
}

TEST_F(MembershipRegistryTest, PressesKeepTheirRowForTheDoubleClick) {
    // The last press decides: one off the cells or on the heading leaves the double click without
    // effect, one on a coach's row lets it act.
    registry.GridCoachesMouseDown(-1, -1);
    EXPECT_FALSE(registry.DoubleClickActs(MemberList::Coaches));
    registry.GridCoachesMouseDown(0, 2);
    EXPECT_FALSE(registry.DoubleClickActs(MemberList::Coaches));
    registry.GridCoachesMouseDown(2, 2);
    EXPECT_TRUE(registry.DoubleClickActs(MemberList::Coaches));
    // Pressing the name column leaves the participation mark alone.
    EXPECT_EQ(Coaches().Cell(CoachCol::Participating, 2), "0");
}

}  // namespace
}  // namespace tw
