/*
 * Drives the add, modify and delete flows for clubs, swimmers and coaches over the prepared
 * competition, with record pages and message boxes scripted. A test selects a club and, where
 * needed, a member, queues the answers and then calls the flow; the flows work on the current
 * selection, so that order matters. Afterwards it compares shown lists, master lists, participant
 * lists and the team entry, since a name is held in several of them at once. The last test also
 * saves and reloads after each flow and compares the written files with stored ones.
 */
#include "entries/membership_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/master_lists.h"
#include "data/meet_info.h"
#include "data/member_grids.h"
#include "entries/membership_fixture.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"
#include "support/expected_files.h"

namespace tw {
namespace {

using test::Column;
using test::FillCompetition;
using test::ScriptedDialogs;

// Returns 0, the heading row, when no row matches, so tests compare with 0 for absence. The name
// and club columns, given by number, hold for swimmer and coach grids alike. The group is compared
// in a swimmer column, so leave it out for coaches; left out for swimmers, the first namesake in
// the club is returned.
int RowOf(const StringGrid& grid, const std::string& name, const std::string& club,
          const std::string& group = {}) {
    for (int row = 1; row < grid.RowCount(); ++row)
        if (grid.Cell(2, row) == name && grid.Cell(0, row) == club &&
            (group.empty() || grid.Cell(SwimmerCol::Level, row) == group))
            return row;
    return 0;
}

// Ignores what the page was filled with and answers with fixed fields. They are captured by copy,
// because the answer runs later, when the flow opens the page.
ScriptedDialogs::ClubAnswer Club(std::string code, std::string name, std::string region,
                                 bool active) {
    return [=](ClubFields) { return ClubFields{code, name, region, active}; };
}

// Starts from the page as the flow filled it, so fields the change leaves alone go back as they
// came. Expectations inside the change check what the flow put on the page.
ScriptedDialogs::MemberAnswer Typed(std::function<void(SwimmerFields&)> change) {
    return [change](SwimmerFields fields) -> std::optional<SwimmerFields> {
        change(fields);
        return fields;
    };
}

class MembershipRecordsTest : public testing::Test {
protected:
    MembershipRecordsTest() {
        FillCompetition(competition);
        registry.FormShow();
    }

    MembershipFormStore& Members() { return competition.members; }
    const std::string& Entry(int col) { return competition.main.GridTeamComposition.Cell(col, 1); }
    void SelectClub(int row) { registry.GridClubsSelectCell(row); }
    // The row is looked up under the registry's current club, so the club must be selected first;
    // a name that is not shown gives row 0.
    void SelectSwimmer(const std::string& name, const std::string& group) {
        Members().GridSwimmers.SetCurrentRow(
            RowOf(Members().GridSwimmers, name, registry.CurrentClub(), group));
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const MessageBox& box : ui.Messages()) texts.push_back(box.text);
        return texts;
    }

    // The registry is constructed from the competition and the ui, so both have to be declared
    // before it.
    Competition competition;
    ScriptedUi ui;
    MembershipRegistry registry{competition, ui};
    ScriptedDialogs dialogs;
};

TEST_F(MembershipRecordsTest, AddingAClubWithAndWithoutTheParticipationBox) {
    // The spaces around the name are dropped: " CYAN " is stored as "CYAN".
    dialogs.QueueClub(Club("CY", " CYAN ", "BC", false));
    ClubsAddClick(registry, dialogs);
    // A new club's page opens with the participation box ticked; the answer unticked it.
    EXPECT_EQ(dialogs.shownClubs.back().active, true);
    EXPECT_EQ(Column(Members().GridClubs, ClubCol::Name),
              (std::vector<std::string>{"AQUA", "BLUE", "CYAN"}));
    EXPECT_EQ(Members().GridClubs.Cell(ClubCol::Participating, 3), "0");
    EXPECT_EQ(Members().GridPartClubs.RowCount(), 2);
    EXPECT_EQ(registry.CurrentClub(), "CYAN");

    dialogs.QueueClub(Club("AA", "ABLE", "", true));
    ClubsAddClick(registry, dialogs);
    // The shown list is sorted, so ABLE goes in front of AQUA to row 1, and an empty region is
    // accepted. The participant list is not sorted here: ABLE stands behind AQUA on row 2.
    EXPECT_EQ(Members().GridClubs.Row(1), (std::vector<std::string>{"AA", "1", "ABLE", ""}));
    EXPECT_EQ(Members().GridPartClubs.Cell(ClubCol::Name, 2), "ABLE");
    EXPECT_EQ(registry.CurrentClub(), "ABLE");
}

TEST_F(MembershipRecordsTest, RefusedAndCancelledClubsChangeNothing) {
    const std::vector<std::string> before = Column(Members().GridAllClubs, ClubCol::Name);
    // Of the five calls below four are refused: a name of blanks and a taken name when adding, a
    // taken name when modifying and, in French, an empty name. The cancelled one shows nothing, so
    // four texts are expected.
    dialogs.QueueClub(Club("", "  ", "", true));
    ClubsAddClick(registry, dialogs);
    dialogs.QueueClub(Club("X", "BLUE", "", true));
    ClubsAddClick(registry, dialogs);
    ClubsAddClick(registry, dialogs);  // cancelled
    SelectClub(1);
    dialogs.QueueClub(Club("AQ", "BLUE", "ON", true));
    ClubsModifyClick(registry, dialogs);
    competition.main.Settings.Language = 1;
    ui.SetLanguage(1);
    dialogs.QueueClub(Club("AQ", "", "ON", true));
    ClubsModifyClick(registry, dialogs);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Blanks not permitted", "Already exists",
                                                 "Already exists", "Espace vide non permis"}));
    EXPECT_EQ(Column(Members().GridAllClubs, ClubCol::Name), before);
    EXPECT_EQ(Members().GridAllSwimmers.Cell(SwimmerCol::Club, 1), "AQUA");
}

TEST_F(MembershipRecordsTest, RenamingAClubCarriesItsMembersAndEntriesAlong) {
    SelectClub(1);
    EXPECT_EQ(dialogs.shownClubs.size(), 0u);
    dialogs.QueueClub(Club("AQX", "AQUALINA", "ON", true));
    ClubsModifyClick(registry, dialogs);
    EXPECT_EQ(dialogs.shownClubs[0].name, "AQUA");
    EXPECT_EQ(registry.CurrentClub(), "AQUALINA");
    EXPECT_EQ(Members().GridPartClubs.Row(1),
              (std::vector<std::string>{"AQX", "1", "AQUALINA", "ON"}));
    // AQUA has five swimmers, but " JO " is not listed. That the other four still show under the
    // new name means their master rows were renamed with the club.
    EXPECT_EQ(Column(Members().GridSwimmers, SwimmerCol::Name).size(), 4u);
    EXPECT_EQ(Column(Members().GridCoaches, CoachCol::Name).size(), 2u);
    EXPECT_EQ(Members().GridPartSwimmers.Cell(SwimmerCol::Club, 1), "AQUALINA");
    EXPECT_EQ(Entry(5), "AQUALINA");

    // Keeping the name and changing code and region is no clash with itself.
    dialogs.QueueClub(Club("AQY", "AQUALINA", "QC", false));
    ClubsModifyClick(registry, dialogs);
    // Nor does unticking the box on the page ask about registered swimmers, as a click in the club
    // list does.
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(Members().GridClubs.Row(1), (std::vector<std::string>{"AQY", "0", "AQUALINA", "QC"}));
    EXPECT_EQ(Members().GridPartClubs.RowCount(), 1);
}

TEST_F(MembershipRecordsTest, DeletingAClubWithdrawsItsMembersForGood) {
    SelectClub(1);
    // The first try is cancelled, so the heading and both clubs remain.
    ui.QueueAnswer(Answer::Cancel);
    ClubsDeleteClick(registry);
    EXPECT_EQ(Members().GridAllClubs.RowCount(), 3);

    SelectClub(2);
    registry.GridClubsMouseDown(2, ClubCol::Participating);  // BLUE in, then deleted
    // BLUE's list is sorted by name, so row 1 is BROWN, Dee. With her the participant grid holds
    // the heading and three swimmers.
    registry.GridSwimmersMouseDown(1, SwimmerCol::Participating);
    ASSERT_EQ(Members().GridPartSwimmers.RowCount(), 4);
    ui.QueueAnswer(Answer::Ok);
    ClubsDeleteClick(registry);
    EXPECT_EQ(ui.Messages().back().text, "Press OK to delete club BLUE");
    EXPECT_EQ(Column(Members().GridAllClubs, ClubCol::Name), (std::vector<std::string>{"AQUA"}));
    EXPECT_EQ(Members().GridPartClubs.RowCount(), 2);
    EXPECT_EQ(registry.CurrentClub(), "AQUA");
    // The members stay listed, out of the competition, and showing the lists again leaves
    // them out.
    EXPECT_EQ(RowOf(Members().GridPartSwimmers, "BROWN, Dee", "BLUE"), 0);
    const int brown = RowOf(Members().GridAllSwimmers, "BROWN, Dee", "BLUE");
    ASSERT_NE(brown, 0);
    // Showing marks the master lists from the participants, so a participant row left behind would
    // turn the "0" back into "1". The row number found before is used again, which relies on
    // showing not to reorder the master list.
    registry.FormShow();
    EXPECT_EQ(Members().GridAllSwimmers.Cell(SwimmerCol::Participating, brown), "0");
    EXPECT_EQ(Members().GridAllCoaches.Cell(CoachCol::Participating,
                                            RowOf(Members().GridAllCoaches, "COACH, Ann", "BLUE")),
              "0");
    // AQUA's participants are untouched.
    EXPECT_NE(RowOf(Members().GridPartSwimmers, "SMITH, Anna", "AQUA", "13-15"), 0);
}

TEST_F(MembershipRecordsTest, AddingASwimmerStoresHerUnderTheClub) {
    SelectClub(1);
    // The page counts age groups from 0 while the fixture fills the table from index 1, so group 0
    // is AgeGroupTable[1].
    dialogs.QueueMember(Typed([](SwimmerFields& f) {
        f.lastName = "NEW";
        f.firstName = "NORA";
        f.group = 0;  // 12U
        f.events[1] = true;
    }));
    SwimmerAddClick(registry, dialogs);
    EXPECT_EQ(dialogs.shownMembers[0].clubText, "AQUA");
    // The two name fields are joined with a comma, and the first name typed as "NORA" is stored as
    // "Nora".
    const int row = RowOf(Members().GridSwimmers, "NEW, Nora", "AQUA", "12U");
    ASSERT_NE(row, 0);
    EXPECT_EQ(Members().GridSwimmers.Cell(SwimmerCol::Participating, row), "1");
    EXPECT_NE(RowOf(Members().GridPartSwimmers, "NEW, Nora", "AQUA", "12U"), 0);
}

TEST_F(MembershipRecordsTest, RenamingASwimmerReachesParticipantsAndEntries) {
    SelectClub(1);
    SelectSwimmer("SMITH, Anna", "13-15");
    dialogs.QueueMember(Typed([](SwimmerFields& f) {
        // Runs while the page is open: it must have been filled from the selected swimmer.
        EXPECT_EQ(f.lastName, "SMITH");
        f.lastName = "SMYTHE";
    }));
    SwimmerModifyClick(registry, dialogs);
    // Entries hold names as text, so the rename has to replace one name inside the list and leave
    // its neighbour alone.
    EXPECT_EQ(Entry(9), ";SMYTHE, Anna;JONES, Cara;");
    const int part = RowOf(Members().GridPartSwimmers, "SMYTHE, Anna", "AQUA", "13-15");
    ASSERT_NE(part, 0);
    // The solo entry set by the fixture must survive the rename.
    EXPECT_EQ(Members().GridPartSwimmers.Cell(SwimmerCol::FirstEntryFlag + 1, part), "1");
    EXPECT_EQ(Members().GridSwimmers.Cell(SwimmerCol::Name, Members().GridSwimmers.CurrentRow()),
              "SMYTHE, Anna");
    // The namesakes keep their names.
    EXPECT_NE(RowOf(Members().GridAllSwimmers, "SMITH, Anna", "AQUA", "12U"), 0);
    EXPECT_NE(RowOf(Members().GridAllSwimmers, "SMITH, Anna", "BLUE", "13-15"), 0);

    // A name taken in the club and group is refused.
    SelectSwimmer("JONES, Cara", "13-15");
    // SMYTHE, Anna now exists in AQUA's 13-15, which is JONES, Cara's group too, so this answer
    // clashes.
    dialogs.QueueMember(Typed([](SwimmerFields& f) {
        f.lastName = "SMYTHE";
        f.firstName = "Anna";
    }));
    SwimmerModifyClick(registry, dialogs);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Already exists"}));
    EXPECT_EQ(Entry(9), ";SMYTHE, Anna;JONES, Cara;");
}

TEST_F(MembershipRecordsTest, DeletingOneOfTwoNamesakesLeavesTheOther) {
    SelectClub(2);
    SelectSwimmer("SMITH, Anna", "13-15");
    // The click also brings her into the competition, so the deletion has a participant row to
    // remove and the warning about events is due.
    registry.GridSwimmersMouseDown(Members().GridSwimmers.CurrentRow(), 10);  // entered in solo
    ui.QueueAnswer(Answer::Ok);
    SwimmerDeleteClick(registry);
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           "This swimmer appears to be registered for events\rIf a draw has "
                           "already been performed,\rYou will have to remove this swimmer manually",
                           "Press OK to delete swimmer SMITH, Anna"}));
    EXPECT_EQ(RowOf(Members().GridAllSwimmers, "SMITH, Anna", "BLUE"), 0);
    EXPECT_EQ(RowOf(Members().GridPartSwimmers, "SMITH, Anna", "BLUE"), 0);
    EXPECT_NE(RowOf(Members().GridAllSwimmers, "SMITH, Anna", "AQUA", "13-15"), 0);
    EXPECT_NE(RowOf(Members().GridPartSwimmers, "SMITH, Anna", "AQUA", "13-15"), 0);
    EXPECT_NE(RowOf(Members().GridAllSwimmers, "SMITH, Anna", "AQUA", "12U"), 0);
    // She was row 2 of BLUE's list; BROWN, Dee on row 1 is left and becomes the selection.
    EXPECT_EQ(Members().GridSwimmers.CurrentRow(), 1);
    // The entries keep the name.
    EXPECT_EQ(Entry(9), ";SMITH, Anna;JONES, Cara;");
}

TEST_F(MembershipRecordsTest, CoachesAreAddedChangedAndDeletedByNameAndClub) {
    SelectClub(1);
    dialogs.QueueMember(Typed([](SwimmerFields& f) {
        EXPECT_EQ(f.clubText, "AQUA");
        f.lastName = "NEWTON";
        f.firstName = "IDA";
        // Coaches share the swimmers' page fields: number carries the level and nccp the
        // certification, as the checks after the flow show.
        f.number = "L3";
        f.nccp = "123";
    }));
    CoachAddClick(registry, dialogs);
    const int added = RowOf(Members().GridAllCoaches, "NEWTON, Ida", "AQUA");
    ASSERT_NE(added, 0);
    EXPECT_EQ(Members().GridAllCoaches.Cell(CoachCol::Level, added), "L3");
    EXPECT_EQ(Members().GridAllCoaches.Cell(CoachCol::Certification, added), "123");
    EXPECT_NE(RowOf(Members().GridPartCoaches, "NEWTON, Ida", "AQUA"), 0);
    EXPECT_EQ(Column(Members().GridCoaches, CoachCol::Name),
              (std::vector<std::string>{"COACH, Ann", "NEWTON, Ida", "TRAINER, Bo"}));

    // Renamed: the club's entries follow.
    Members().GridCoaches.SetCurrentRow(1);
    dialogs.QueueMember(Typed([](SwimmerFields& f) {
        EXPECT_EQ(f.lastName, "COACH");
        EXPECT_EQ(f.firstName, "Ann");
        f.lastName = "COACHE";
    }));
    CoachModifyClick(registry, dialogs);
    EXPECT_EQ(Entry(10), ";COACHE, Ann;");
    EXPECT_NE(RowOf(Members().GridPartCoaches, "COACHE, Ann", "AQUA"), 0);
    EXPECT_NE(RowOf(Members().GridAllCoaches, "COACH, Ann", "BLUE"), 0);
    EXPECT_EQ(dialogs.coachPages, (std::vector<bool>{true, false}));

    // Moving a coach to a club with a coach of the same name is refused, name changed or not.
    SelectClub(2);
    Members().GridCoaches.SetCurrentRow(1);  // COACH, Ann of BLUE
    // The clash is judged on the new club and the new name together: COACHE, Ann is free in BLUE
    // but taken in AQUA. The second try is the mirror image, with COACH, Ann taken in BLUE.
    dialogs.QueueMember(Typed([](SwimmerFields& f) {
        f.clubText = "AQUA";
        f.lastName = "COACHE";
    }));
    CoachModifyClick(registry, dialogs);
    SelectClub(1);
    Members().GridCoaches.SetCurrentRow(1);  // COACHE, Ann of AQUA
    dialogs.QueueMember(Typed([](SwimmerFields& f) {
        f.clubText = "BLUE";
        f.lastName = "COACH";
    }));
    CoachModifyClick(registry, dialogs);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Already exists", "Already exists"}));

    // Deleting one of the namesakes.
    SelectClub(2);
    // BLUE has a single coach, so selecting the club is enough to make that coach current.
    ui.QueueAnswer(Answer::Ok);
    CoachDeleteClick(registry);
    EXPECT_EQ(Shown().back(), "Press OK to delete Coach COACH, Ann");
    EXPECT_EQ(RowOf(Members().GridAllCoaches, "COACH, Ann", "BLUE"), 0);
    EXPECT_NE(RowOf(Members().GridAllCoaches, "COACHE, Ann", "AQUA"), 0);
}

TEST_F(MembershipRecordsTest, BlankCoachNamesAreRefusedAndNothingChanges) {
    SelectClub(1);
    const int coaches = Members().GridAllCoaches.RowCount();
    // The first name stays empty, and half a name is refused like a blank one.
    dialogs.QueueMember(Typed([](SwimmerFields& f) { f.lastName = "ONLYLAST"; }));
    CoachAddClick(registry, dialogs);
    CoachAddClick(registry, dialogs);  // cancelled
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Blanks not permitted"}));
    EXPECT_EQ(Members().GridAllCoaches.RowCount(), coaches);
    // Nothing is selected in an empty list: the buttons do nothing.
    Competition empty;
    // This registry shares the ui, so the count of 1 below is the earlier refusal, and none of the
    // six buttons added a message.
    MembershipRegistry emptyRegistry(empty, ui);
    emptyRegistry.FormShow();
    ClubsModifyClick(emptyRegistry, dialogs);
    ClubsDeleteClick(emptyRegistry);
    SwimmerModifyClick(emptyRegistry, dialogs);
    SwimmerDeleteClick(emptyRegistry);
    CoachModifyClick(emptyRegistry, dialogs);
    CoachDeleteClick(emptyRegistry);
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_TRUE(ui.Faults().empty());
}

// After each flow the member lists and participants, saved and opened again, are what the
// window left; the files of the last flow are the expected ones byte for byte.
TEST_F(MembershipRecordsTest, FlowsSurviveASaveAndAnOpening) {
    TempFolder folder;
    // The copy of main made below hands the same folder to the loading side.
    competition.main.DataFolder = folder.Path();
    // A list line holds a name as its two fields: a name without its comma is not read back as
    // it was written.
    DeleteGridRow(Members().GridAllSwimmers, RowOf(Members().GridAllSwimmers, " JO ", "AQUA"));
    // The flows run one after another on the same competition, each starting from what the one
    // before left, so changing their order or content changes the expected files. CYAN sorts
    // behind BLUE, which therefore stays on row 2.
    const std::vector<std::pair<const char*, std::function<void()>>> flows = {
        {"club added",
         [&] {
             dialogs.QueueClub(Club("CY", "CYAN", "BC", true));
             ClubsAddClick(registry, dialogs);
         }},
        {"event cell",
         [&] {
             SelectClub(2);
             registry.GridSwimmersMouseDown(1, SwimmerCol::FirstEntryFlag);
         }},
        {"swimmer renamed",
         [&] {
             SelectClub(1);
             SelectSwimmer("JONES, Cara", "13-15");
             dialogs.QueueMember(Typed([](SwimmerFields& f) { f.firstName = "CARLA"; }));
             SwimmerModifyClick(registry, dialogs);
         }},
        {"coach added",
         [&] {
             // No club is selected here, because AQUA is still current from the flow before.
             dialogs.QueueMember(Typed([](SwimmerFields& f) {
                 f.lastName = "NEWTON";
                 f.firstName = "Ida";
             }));
             CoachAddClick(registry, dialogs);
         }},
        {"club deleted",
         [&] {
             SelectClub(2);
             ui.QueueAnswer(Answer::Ok);
             ClubsDeleteClick(registry);
         }},
    };
    // The master lists keep who the members are; who takes part and where is the participants'.
    const std::vector<std::pair<StringGrid MembershipFormStore::*, int>> lists = {
        {&MembershipFormStore::GridAllClubs, ClubCol::Count},
        {&MembershipFormStore::GridPartClubs, ClubCol::Count},
        {&MembershipFormStore::GridAllSwimmers, SwimmerCol::FirstEntryFlag},
        {&MembershipFormStore::GridPartSwimmers, SwimmerCol::Count},
        {&MembershipFormStore::GridAllCoaches, CoachCol::Count},
        {&MembershipFormStore::GridPartCoaches, CoachCol::Certification}};
    for (const auto& [what, flow] : flows) {
        flow();
        ASSERT_TRUE(SaveMeetData(competition, ui)) << what;
        Competition opened;
        // The second competition takes tables, settings and folder from the first, but not the
        // member lists, which have to come from the files.
        opened.main = competition.main;
        LoadClubLists(opened, ui);
        LoadSwimmerList(opened, ui);
        LoadCoachList(opened, ui);
        LoadMeetInfo(opened, ui);
        // Both sides are shown before comparing, since showing writes the participants' marks into
        // the master lists; marking one side alone could make them differ.
        MembershipRegistry(opened, ui).FormShow();
        registry.FormShow();
        // Columns from the given bound on are not compared: for the master swimmers that leaves
        // out the event cells, for the participating coaches the certification onward.
        for (const auto& [list, cols] : lists) {
            const StringGrid& saved = competition.members.*list;
            const StringGrid& read = opened.members.*list;
            // The row counts must agree before cells are read, or the loop could run past the end
            // of the shorter grid.
            ASSERT_EQ(read.RowCount(), saved.RowCount()) << what;
            for (int row = 1; row < saved.RowCount(); ++row)
                for (int col = 0; col < cols; ++col)
                    EXPECT_EQ(read.Cell(col, row), saved.Cell(col, row))
                        << what << ", row " << row << ", column " << col;
        }
    }
    // Each pass saved into the same folder, so these files carry the changes of all five flows.
    for (const char* file : {"clubs.tws", "swimmers.tws", "coaches.tws"}) {
        const std::filesystem::path golden =
            std::filesystem::path(TIDEWELL_GOLDEN) / "entries" / file;
        const std::string written = ReadBytes(folder.Path() / file);
        // A missing expected file is made from this run, and the run fails until it is read.
        if (!std::filesystem::exists(golden)) {
            std::filesystem::copy_file(folder.Path() / file, golden);
            // This failure does not stop the test, so the loop goes on and can write the other
            // expected files in the same run.
            ADD_FAILURE() << golden << " written: check it";
        }
        EXPECT_EQ(FirstDifference(written, ReadBytes(golden)), "") << file;
        EXPECT_EQ(written, ReadBytes(golden)) << file;
    }
    EXPECT_TRUE(ui.Faults().empty());
}

}  // namespace
}  // namespace tw
