/*
 * Checks the officials, coaches and registration workbooks from the grids to the saved file. A
 * test fills the fixture's competition, and Saved writes the built workbook under the temporary
 * folder, then returns openpyxl's view of it as a set of text facts. A cell's fact gives its row,
 * column, type and value, so tests look for the expected ones and use LastRow to show that no row
 * follows. The last test calls SaveExportWorkbook directly, since Saved expects a save without
 * error.
 */
#include "exchange/participant_workbooks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/files/temp_folder.h"
#include "support/reader_script.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

using testing::IsSupersetOf;

class ParticipantWorkbooks : public testing::Test {
protected:
    ParticipantWorkbooks() {
        // GridCompetitors starts with two rows and the other grids with one, so the tests put the
        // first swimmer in row 2 but the first judge or coach in row 1.
        competition.main.GridCompetitors = StringGrid(SwimmerCol::Count, 2);
        competition.main.GridTeamComposition = StringGrid(EntryCol::Count, 1);
        competition.members.GridAllJudges = StringGrid(JudgeCol::Count, 1);
        competition.members.GridAllCoaches = StringGrid(CoachCol::Count, 1);
    }
    // What openpyxl reads in the saved workbook.
    std::set<std::string> Saved(const Workbook& book, std::string_view sheet) {
        const SavedWorkbook saved = SaveExportWorkbook(data.Path(), book, sheet);
        // The text after << is evaluated only when the check fails, so an empty error is not
        // dereferenced after a good save.
        EXPECT_FALSE(saved.error) << *saved.error;
        EXPECT_EQ(saved.file, data.Path() / "Exports" / "XLS" / (std::string(sheet) + ".xlsx"));
        return ReaderFacts(XlsxTool(), saved.file);
    }
    // The highest row holding a value.
    static int LastRow(const std::set<std::string>& facts) {
        int last = 0;
        // "cell 14 1 text A12" loses its first five characters, and stoi reads 14 and stops at the
        // blank. Facts of other kinds, such as "sheet 0 ...", are passed over, and 0 comes back
        // when no cell holds a value.
        for (const std::string& fact : facts)
            if (fact.starts_with("cell ")) last = std::max(last, std::stoi(fact.substr(5)));
        return last;
    }
    void AddEntry(const char* event, const char* round, const char* swimmers) {
        StringGrid& entries = competition.main.GridTeamComposition;
        const int row = entries.RowCount();
        entries.SetCell(EntryCol::Event, row, event);
        entries.SetCell(EntryCol::Round, row, round);
        entries.SetCell(EntryCol::Swimmers, row, swimmers);
    }

    TempFolder data;
    Competition competition;
};

TEST_F(ParticipantWorkbooks, OfficialsShowTakingPartInNameOrder) {
    StringGrid& judges = competition.members.GridAllJudges;
    judges.SetRow(1, {"", "1", "ROE, Ann", "FRA"});
    judges.SetRow(2, {"", "0", "AWAY, Al", "USA"});
    judges.SetRow(3, {"", "1", "DOE, Jane", "CAN"});
    const std::set<std::string> facts = Saved(OfficialsWorkbook(competition), "Officials");
    EXPECT_THAT(
        facts,
        IsSupersetOf({"sheet 0 Officials active=1 cell=A1", "cell 3 1 text Competition Name Line 1",
                      "cell 6 1 text City, Province", "cell 7 3 text Club/Country/Region",
                      "cell 8 1 text Jane", "cell 8 2 text DOE", "cell 8 3 text CAN",
                      "cell 9 1 text Ann", "cell 9 2 text ROE"}));
    EXPECT_EQ(LastRow(facts), 9);
    // The grid itself is sorted, not a copy: AWAY, entered in row 2, now stands in row 1, although
    // the "0" keeps that name out of the workbook.
    EXPECT_EQ(judges.Cell(JudgeCol::Name, 1), "AWAY, Al");
}

TEST_F(ParticipantWorkbooks, NoOfficialGivesTheHeadingRowOnly) {
    const std::set<std::string> facts = Saved(OfficialsWorkbook(competition), "Officials");
    EXPECT_THAT(facts, IsSupersetOf({"cell 7 1 text First Name"}));
    EXPECT_EQ(LastRow(facts), 7);
}

TEST_F(ParticipantWorkbooks, CoachesKeepTheBlankAfterTheComma) {
    competition.members.GridAllCoaches.SetRow(
        1, {"NORTH CLUB", "1", "DOE, Jane", "", "", "", "13-15", "CAN", "", "", "", "", "", "", "",
            "", "0042"});
    const std::set<std::string> facts = Saved(CoachesWorkbook(competition), "Coaches");
    EXPECT_THAT(facts,
                IsSupersetOf({"cell 7 5 text Ref #", "cell 8 1 text  Jane", "cell 8 2 text DOE",
                              "cell 8 3 text NORTH CLUB", "cell 8 4 text CAN", "cell 8 5 text 0042",
                              "cell 8 6 text 13-15"}));
}

TEST_F(ParticipantWorkbooks, RegistrationShowsSoloRoundsAndEntryFlags) {
    StringGrid& swimmers = competition.main.GridCompetitors;
    swimmers.SetCell(SwimmerCol::FirstEntryFlag + 1, 0, "Solo");
    std::vector<std::string> row(SwimmerCol::Count);
    row[SwimmerCol::Club] = "NORTH CLUB";
    row[SwimmerCol::Name] = "DOE, Jane";
    row[SwimmerCol::Number] = "A12";
    row[SwimmerCol::BirthDate] = "2014-12-25";
    row[SwimmerCol::Level] = "12-U";
    row[SwimmerCol::Country] = "CAN";
    row[SwimmerCol::Gender] = "0";
    // The flag at offset n lands in sheet column 9 + n: offset 0 in column 9, Solo in 10 and
    // offset 9 in 18. A "0" flag leaves no number in its cell.
    row[SwimmerCol::FirstEntryFlag] = "1";
    row[SwimmerCol::FirstEntryFlag + 1] = "1";
    row[SwimmerCol::FirstEntryFlag + 2] = "0";
    swimmers.SetRow(2, row);
    // The vector is reused, so Ann carries the Solo flag as well. Having no solo entry, she keeps
    // the plain number 1, while Jane's solo entries in rounds 3 and 4 turn her cell into "TF".
    row[SwimmerCol::Name] = "ROE, Ann";
    row[SwimmerCol::FirstEntryFlag + 9] = "1";
    swimmers.SetRow(3, row);
    AddEntry("1", "3", ";DOE, Jane;");           // technical final
    AddEntry("2", "4", ";ROE, Ann;DOE, Jane;");  // a duet is no solo
    AddEntry("1", "4", ";DOE, Jane;");           // free preliminaries
    AddEntry("1", "2", ";DOE, Jane;");           // a second technical round adds nothing
    const std::set<std::string> facts = Saved(RegistrationWorkbook(competition), "Registration");
    EXPECT_THAT(facts,
                IsSupersetOf({"cell 13 1 text Memb #", "cell 13 10 text Solo", "cell 14 1 text A12",
                              "cell 14 2 text  JANE", "cell 14 3 text DOE", "cell 14 4 text F",
                              "cell 14 7 text 2014-12-25", "cell 14 9 number 1",
                              "cell 14 10 text TF", "cell 15 10 number 1", "cell 15 18 number 1"}));
    EXPECT_EQ(facts.count("cell 14 11 number 0"), 0u);
    EXPECT_EQ(LastRow(facts), 15);
}

TEST_F(ParticipantWorkbooks, RegistrationWithoutSwimmersHoldsItsFrameAndHeadingsOnly) {
    const std::set<std::string> facts = Saved(RegistrationWorkbook(competition), "Registration");
    EXPECT_THAT(facts, IsSupersetOf({"cell 12 1 text Age Group (must match the setup)",
                                     "cell 13 8 text Age Group"}));
    EXPECT_EQ(LastRow(facts), 13);
}

TEST_F(ParticipantWorkbooks, AWorkbookNotWrittenIsNamed) {
    // A plain file named Exports blocks the folder of that name, so the save has to fail and
    // report it.
    WriteBytes(data.Path() / "Exports", "a file where the folder goes");
    const SavedWorkbook saved =
        SaveExportWorkbook(data.Path(), CoachesWorkbook(competition), "Coaches");
    ASSERT_TRUE(saved.error);
    EXPECT_THAT(*saved.error, testing::HasSubstr("Coaches.xlsx"));
}

}  // namespace
}  // namespace tw
