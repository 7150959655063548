#include "data/master_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/competition_files.h"
#include "data/grid_rows.h"
#include "data/meet_info.h"
#include "data/member_grids.h"
#include "data/settings_file.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/text/cp1252_literal.h"

namespace tw {
namespace {

using test::Rows;
using test::RowsOf;

// A data folder of its own and the competition that reads from it.
struct Lists {
    TempFolder folder;
    Competition competition;
    ScriptedUi ui;

    Lists() { competition.main.DataFolder = folder.Path(); }
    void Write(std::string_view file, std::string_view bytes) {
        WriteBytes(folder.Path() / file, bytes);
    }
    std::string Read(std::string_view file) const { return ReadBytes(folder.Path() / file); }
    MembershipFormStore& members() { return competition.members; }
};

using Loader = std::function<void(Lists&)>;

const Loader kClubs = [](Lists& l) { LoadClubLists(l.competition, l.ui); };
const Loader kSwimmers = [](Lists& l) { LoadSwimmerList(l.competition, l.ui); };
const Loader kCoaches = [](Lists& l) { LoadCoachList(l.competition, l.ui); };
const Loader kJudges = [](Lists& l) { LoadJudgeList(l.competition, l.ui, false); };
const Loader kJudgesWithRegion = [](Lists& l) { LoadJudgeList(l.competition, l.ui, true); };

TEST(MasterLists, EachLineFillsItsColumnsWhateverItsFieldCount) {
    using namespace std::string_literals;
    const std::vector<int> clubCols{ClubCol::Code, ClubCol::Participating, ClubCol::Name,
                                    ClubCol::Region};
    const std::vector<int> swimmerCols{0, 1, 2, 3, 4, 5, 6, 7, 8, SwimmerCol::FeeFlags};
    const std::vector<int> coachCols{0, 1, 2, 3, 4, 5, 6, 7, 8, 15, 16};
    const std::vector<int> judgeCols{0, 1, 2, 3};
    const struct {
        const char* what;
        std::string_view file;
        Loader load;
        StringGrid MembershipFormStore::*grid;
        std::vector<int> columns;
        std::string line;
        std::vector<std::string> expected;
    } cases[] = {
        {"a club",
         kClubListFile,
         kClubs,
         &MembershipFormStore::GridAllClubs,
         clubCols,
         "AQM\tAqua\tQC\t",
         {"AQM", "0", "Aqua", "QC"}},
        {"a club line without TAB gives itself to the last field",
         kClubListFile,
         kClubs,
         &MembershipFormStore::GridAllClubs,
         clubCols,
         "Aqua Laval",
         {"", "0", "", "Aqua Laval"}},
        {"a swimmer, accents and the bytes windows-1252 leaves open kept",
         kSwimmerListFile,
         kSwimmers,
         &MembershipFormStore::GridAllSwimmers,
         swimmerCols,
         std::string("Aqua Montréal\tBÉRUBÉ\tÉLODIE ANNE\t"_w) +
             "\x81\x8D\x90\x9D\xFF\t2012\tJr\tSr\tCAN\t0\tmore\t",
         {std::string("Aqua Montréal"_w), "0", std::string("BÉRUBÉ, Élodie Anne"_w),
          "\x81\x8D\x90\x9D\xFF", "2012", "Jr", "Sr", "CAN", "0", ""}},
        {"a level of N/A is the list's level",
         kSwimmerListFile,
         kSwimmers,
         &MembershipFormStore::GridAllSwimmers,
         swimmerCols,
         "Aqua\tRoy\tEVE\t12\t2012\t13-15\t N/A \tCAN\tFrench\t",
         {"Aqua", "0", "Roy, Eve", "12", "2012", "13-15", "13-15", "CAN", "1", ""}},
        {"a short swimmer line leaves the rest empty",
         kSwimmerListFile,
         kSwimmers,
         &MembershipFormStore::GridAllSwimmers,
         swimmerCols,
         "Aqua\tRoy\tEVE\t12",
         {"Aqua", "0", "Roy, Eve", "", "", "", "", "", "", ""}},
        {"a coach",
         kCoachListFile,
         kCoaches,
         &MembershipFormStore::GridAllCoaches,
         coachCols,
         "Aqua\tChen\tWEI\t5\t1975\tA\tL4\tCAN\tEnglish\tHead\tNCCP-1\t",
         {"Aqua", "0", "Chen, Wei", "5", "1975", "A", "L4", "CAN", "0", "Head", "NCCP-1"}},
        {"a short coach line gives its rest to the last field",
         kCoachListFile,
         kCoaches,
         &MembershipFormStore::GridAllCoaches,
         coachCols,
         "Aqua\tChen\tWEI\t5",
         {"Aqua", "0", "Chen, Wei", "", "", "", "", "", "", "", "5"}},
        {"a judge",
         kJudgeListFile,
         kJudges,
         &MembershipFormStore::GridAllJudges,
         judgeCols,
         "QC\tRoy\tEVE\t\t\t\t\tQC\t",
         {"0", "0", "Roy, Eve", "QC"}},
        {"a downloaded judge with the region in field 10",
         kJudgeListFile,
         kJudgesWithRegion,
         &MembershipFormStore::GridAllJudges,
         judgeCols,
         "CAN\tRoy\tEVE\t\t\t\t\t\t\tQC\tx\t",
         {"0", "0", "Roy, Eve", "QC"}},
    };
    for (const auto& c : cases) {
        Lists lists;
        lists.Write(c.file, "2031-05-14\r\n" + c.line + "\r\n");
        c.load(lists);
        EXPECT_EQ(RowsOf(lists.members().*c.grid, c.columns), Rows{c.expected}) << c.what;
        EXPECT_EQ(lists.competition.main.MemberListDate, "2031-05-14") << c.what;
        EXPECT_TRUE(lists.ui.Messages().empty()) << c.what;
    }
}

TEST(MasterLists, BlankLinesAreSkippedAndAMissingListLeavesTheHeadingRow) {
    Lists lists;
    lists.members().GridAllCoaches.SetRowCount(4);
    lists.Write(kJudgeListFile, "2031-05-14\r\n\r\n \t \r\nQC\tRoy\tEVE\t\r\n\n");
    kCoaches(lists);
    kJudges(lists);
    EXPECT_EQ(lists.members().GridAllCoaches.RowCount(), 1);
    EXPECT_EQ(RowsOf(lists.members().GridAllJudges, {JudgeCol::Name}), (Rows{{"Roy, Eve"}}));
    EXPECT_TRUE(lists.ui.Messages().empty());
}

TEST(MasterLists, RepeatedSwimmerLinesLoadOnceAndAreListedToTheOperator) {
    Lists lists;
    const std::string line = "Aqua\tRoy\tEVE\t12\t2012\tJr\tJr\tCAN\t0\t";
    const std::string other = "Aqua\tRoy\tEVE\t13\t2012\tJr\tJr\tCAN\t0\t";
    lists.Write(kSwimmerListFile,
                "2031-05-14\r\n" + line + "\r\n" + other + "\r\n" + line + "\r\n" + line + "\r\n");
    kSwimmers(lists);
    EXPECT_EQ(RowsOf(lists.members().GridAllSwimmers, {SwimmerCol::Number}),
              (Rows{{"12"}, {"13"}}));
    const auto& shown = lists.ui.Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text,
              "2 duplicates have been found and removed.\r"
              "If this message continues, please send a backup to support for a solution.\r"
              "Make sure all swimmer age groups are properly defined in your setup!\r\r"
              "The are probably in an age group that is not defined in Setup\r"
              "If you are opening an old competition, you can ignore this message.\r"
              "The solution is to delete the duplicate swimmer from the competition and add "
              "them again.");
    EXPECT_EQ(shown[1].text, "Duplicates\r\r" + line + "\r" + line);
}

// The opening's merge finds each participant under the list's names as they stand when it runs:
// those hashed as the list was read, past its blank and repeated lines, or the names changed since.
TEST(MasterLists, TheMergeFindsParticipantsUnderTheListsNamesAsTheyStand) {
    const std::string roy = "Aqua\tRoy\tEVE\t12\t2012\tJr\tJr\tCAN\t0\t\r\n";
    const std::string lee = "Aqua\tLee\tANN\t13\t2012\tJr\tJr\tCAN\t0\t\r\n";
    const struct {
        std::string participant;
        std::string renamed;  // the name given to the list's first row after the reading
        int row;              // where the participant is found
    } cases[] = {{"Lee, Ann", "", 2}, {"Roy, Eve", "", 1}, {"Roy, Eva", "Roy, Eva", 1}};
    for (const auto& c : cases) {
        Lists lists;
        lists.Write(kSwimmerListFile, "2031-05-14\r\n" + roy + "\r\n" + roy + lee);
        kSwimmers(lists);
        StringGrid& master = lists.members().GridAllSwimmers;
        if (!c.renamed.empty()) master.SetCell(SwimmerCol::Name, 1, c.renamed);
        StringGrid& part = lists.members().GridPartSwimmers;
        part.SetRowCount(2);
        part.SetCell(SwimmerCol::Club, 1, "Aqua");
        part.SetCell(SwimmerCol::Name, 1, c.participant);
        part.SetCell(SwimmerCol::Level, 1, "Jr");
        MergeParticipatingSwimmers(lists.members(), false);
        EXPECT_EQ(master.RowCount(), 3) << c.participant;
        EXPECT_EQ(master.Cell(SwimmerCol::Participating, c.row), "1") << c.participant;
        EXPECT_EQ(master.Cell(SwimmerCol::Participating, 3 - c.row), "0") << c.participant;
    }
}

// Long lists are read and written in slices on several threads; what depends on the order of the
// lines must come out as from one pass: the rows, which repeat counts as the duplicate, the file.
TEST(MasterLists, ALongListKeepsItsOrderAndFindsRepeatsAcrossItsWholeLength) {
    Lists lists;
    const auto member = [](int n) {
        return "Aqua\tROY\tEVE\t" + std::to_string(n) + "\t2012\tJr\tJr\tCAN\t0\t";
    };
    constexpr int kMembers = 9000;
    std::string file = "2031-05-14\r\n";
    std::string expected = file;
    for (int n = 0; n < kMembers; ++n) {
        file += member(n) + "\r\n";
        expected += member(n) + "\r\n";
        if (n == 4100) file += "\r\n";              // a blank line in the middle
        if (n == 8990) file += member(7) + "\r\n";  // a repeat far from its first line
    }
    file += member(8995) + "\r\n";
    lists.Write(kSwimmerListFile, file);

    kSwimmers(lists);
    const StringGrid& swimmers = lists.members().GridAllSwimmers;
    ASSERT_EQ(swimmers.RowCount(), kMembers + 1);
    for (int n = 0; n < kMembers; ++n)
        ASSERT_EQ(swimmers.Cell(SwimmerCol::Number, n + 1), std::to_string(n)) << "row " << n + 1;
    const auto& shown = lists.ui.Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, "Duplicates\r\r" + member(7) + "\r" + member(8995));

    // A member entered twice in the grid is written once, wherever the rows lie.
    lists.members().GridAllSwimmers.SetRow(kMembers + 1, swimmers.Row(3));
    EXPECT_EQ(SwimmerListText(lists.competition), expected);
    // Also when the first of the two is near the top of the list.
    lists.members().GridAllSwimmers.InsertRow(2);
    lists.members().GridAllSwimmers.SetRow(2, swimmers.Row(4));
    std::string reordered = "2031-05-14\r\n";
    for (int n : {0, 2, 1}) reordered += member(n) + "\r\n";
    for (int n = 3; n < kMembers; ++n) reordered += member(n) + "\r\n";
    EXPECT_EQ(SwimmerListText(lists.competition), reordered);
}

TEST(MasterLists, ClubsAreSortedByNameAndTakeTheCodeListedUnderTheirName) {
    Lists lists;
    lists.Write(kClubListFile,
                "2031-05-14\r\nX1\tSynchro Ottawa\tON\t\r\nX2\tAqua\tQC\t\r\nX3\tLaval\tQC\t\r\n");
    // The first code listed for a name counts; a name that ends the line loses its blanks.
    lists.Write(kClubCodesFile,
                "AQM\tAqua  \r\nSOT\tSynchro Ottawa \t\r\nLAV\tLaval  \r\nZZZ\tAqua\r\n");
    kClubs(lists);
    EXPECT_EQ(RowsOf(lists.members().GridAllClubs, {ClubCol::Code, ClubCol::Name}),
              (Rows{{"AQM", "Aqua"}, {"LAV", "Laval"}, {"X1", "Synchro Ottawa"}}));

    // Without clubs.tws the club codes are not read.
    Lists without;
    without.members().GridClubCodes.SetRowCount(3);
    without.Write(kClubCodesFile, "AQM\tAqua\r\n");
    kClubs(without);
    EXPECT_EQ(without.members().GridClubCodes.RowCount(), 3);
}

TEST(MasterLists, WrittenListsReadBackAsTheyWere) {
    Lists lists;
    Competition& competition = lists.competition;
    competition.main.MemberListDate = "2031-05-14";
    const std::string roy = "Roy, Eve";
    competition.members.GridAllJudges.SetRow(1, {"0", "1", roy, "QC"});
    competition.members.GridAllJudges.SetRow(2, {"0", "0", "Cher", "ON"});  // a name without comma
    lists.Write(kJudgeListFile, JudgeListText(competition));
    EXPECT_EQ(lists.Read(kJudgeListFile),
              "2031-05-14\r\nQC\tRoy\tEVE\t\t\t\t\tQC\t\r\nON\tCher\t\t\t\t\t\tON\t\r\n");
    kJudges(lists);
    EXPECT_EQ(RowsOf(competition.members.GridAllJudges, {JudgeCol::Name, JudgeCol::Nation}),
              (Rows{{roy, "QC"}, {"Cher, ", "ON"}}));

    // A TAB or line break in a cell cannot shift the fields or lines of the file.
    competition.members.GridAllClubs.SetRow(1, {"A\tQ", "1", "Aqua\r\nLaval", "QC"});
    EXPECT_EQ(ClubListText(competition), "2031-05-14\r\nA Q\tAqua  Laval\tQC\t\r\n");
    // Nor wherever it stands in a long cell, among accented letters; another control character
    // is no TAB or line break and stays.
    competition.members.GridAllClubs.SetRow(
        1, {"ABCDEF\x0bG\n", "1", "Aqua Montr\xE9" "al-Nord \xC9\xC9\xC9\tLaval", "Qu\xE9" "bec\r\n"});
    EXPECT_EQ(ClubListText(competition),
              "2031-05-14\r\nABCDEF\x0bG \tAqua Montr\xE9" "al-Nord \xC9\xC9\xC9 Laval\tQu\xE9" "bec  \t\r\n");

    // With the extended character set, double-byte given names keep their bytes.
    competition.main.Settings.OtherLanguage = true;
    const std::string gbkName = "\xD0\xA1, \xCD\xF5\xC3\xF7";
    competition.members.GridAllSwimmers.SetRow(1, {"Club", "1", gbkName});
    EXPECT_EQ(SwimmerListText(competition),
              "2031-05-14\r\nClub\t\xD0\xA1\t\xCD\xF5\xC3\xF7\t\t\t\t\t\t\t\r\n");
    EXPECT_TRUE(lists.ui.Messages().empty());
}

TEST(MasterLists, ALineWithoutATabIsKeptThroughASaveAndTheNextOpening) {
    const struct {
        const char* what;
        std::string_view file;
        Loader load;
        std::function<std::string(const Competition&)> text;
        StringGrid MembershipFormStore::*grid;
        std::vector<int> columns;
        std::vector<std::string> expected;
        std::string written;
    } cases[] = {
        {"a swimmer line is the club",
         kSwimmerListFile,
         kSwimmers,
         SwimmerListText,
         &MembershipFormStore::GridAllSwimmers,
         {SwimmerCol::Club, SwimmerCol::Name},
         {"Aqua Laval", ", "},
         "Aqua Laval\t" + std::string(8, '\t')},
        {"a judge line is the nation",
         kJudgeListFile,
         kJudges,
         JudgeListText,
         &MembershipFormStore::GridAllJudges,
         {JudgeCol::Name, JudgeCol::Nation},
         {", ", "Aqua Laval"},
         "Aqua Laval\t\t\t\t\t\t\tAqua Laval\t"},
        {"a coach line gives itself to the last field",
         kCoachListFile,
         kCoaches,
         CoachListText,
         &MembershipFormStore::GridAllCoaches,
         {CoachCol::Club, CoachCol::Certification},
         {"", "Aqua Laval"},
         std::string(10, '\t') + "Aqua Laval\t"},
        {"a club line gives itself to the last field",
         kClubListFile,
         kClubs,
         ClubListText,
         &MembershipFormStore::GridAllClubs,
         {ClubCol::Code, ClubCol::Name, ClubCol::Region},
         {"", "", "Aqua Laval"},
         "\t\tAqua Laval\t"},
    };
    for (const auto& c : cases) {
        Lists lists;
        lists.Write(c.file, "2031-05-14\r\nAqua Laval\r\n");
        c.load(lists);
        EXPECT_EQ(RowsOf(lists.members().*c.grid, c.columns), Rows{c.expected}) << c.what;
        lists.Write(c.file, c.text(lists.competition));
        EXPECT_EQ(lists.Read(c.file), "2031-05-14\r\n" + c.written + "\r\n") << c.what;
        c.load(lists);
        EXPECT_EQ(RowsOf(lists.members().*c.grid, c.columns), Rows{c.expected}) << c.what;
        EXPECT_TRUE(lists.ui.Messages().empty()) << c.what;
    }
}

TEST(MasterLists, NamesAreSplitAtTheCommaWhateverBlanksFollowIt) {
    const struct {
        std::string name;
        std::string fields;  // surname and given names as written
        std::string readBack;
    } cases[] = {
        {"Roy, Eve", "Roy\tEVE", "Roy, Eve"},
        {"Bishop,Karen", "Bishop\tKAREN", "Bishop, Karen"},
        {"Bishop,   Karen", "Bishop\tKAREN", "Bishop, Karen"},
        {"Li,", "Li\t", "Li, "},
        {"Cher", "Cher\t", "Cher, "},
        {",M, ", "\tM,", ", M,"},  // what a surname ",M" without given names reads as
        {"Roy\tLe, eve\tmarie", "Roy Le\tEVE MARIE", "Roy Le, Eve Marie"},
    };
    for (const auto& c : cases) {
        Lists lists;
        lists.competition.main.MemberListDate = "2031-05-14";
        lists.members().GridAllJudges.SetRow(1, {"0", "1", c.name, "QC"});
        lists.Write(kJudgeListFile, JudgeListText(lists.competition));
        EXPECT_EQ(lists.Read(kJudgeListFile),
                  "2031-05-14\r\nQC\t" + c.fields + "\t\t\t\t\tQC\t\r\n")
            << c.name;
        kJudges(lists);
        EXPECT_EQ(RowsOf(lists.members().GridAllJudges, {JudgeCol::Name}), (Rows{{c.readBack}}))
            << c.name;
        // What an opening looks for a participant under.
        EXPECT_EQ(MasterListName(c.name, false), c.readBack) << c.name;
    }
}

TEST(MasterLists, ASurnameWithACommaSavesTheSameBytesFromItsFirstSaveOn) {
    Lists lists;
    lists.Write(kJudgeListFile, "2031-05-14\r\nQC\t,M\t\t\t\t\t\tQC\t\r\n");
    std::vector<std::string> saved;
    for (int save = 0; save < 3; ++save) {
        kJudges(lists);
        lists.Write(kJudgeListFile, JudgeListText(lists.competition));
        saved.push_back(lists.Read(kJudgeListFile));
    }
    EXPECT_EQ(saved[1], saved[0]);
    EXPECT_EQ(saved[2], saved[0]);
    EXPECT_TRUE(lists.ui.Messages().empty());
}

TEST(MasterLists, AnOpeningAndASaveAreAFixedPointForNamesTheListSpellsOtherwise) {
    TempFolder folder;
    std::filesystem::copy(std::filesystem::path(TIDEWELL_FIXTURES) / "meet_info", folder.Path());
    WriteBytes(folder.Path() / kSettingsFileName, "[General]\r\nFirstUse=False\r\n");
    const std::filesystem::path meetInfo = folder.Path() / kMeetInfoFile;
    std::string text = ReadBytes(meetInfo);
    // A new judge, and a swimmer and a coach whom the lists hold as "Surname, Given".
    const std::string elodie("Bérubé, Élodie"_w), josee("Lavoie, Josée"_w);
    for (const auto& [typed, asTyped] :
         {std::pair<std::string, std::string>{"Roy, Eve\tQC", "Bishop,Karen\tQC"},
          {elodie, std::string("Bérubé,Élodie"_w)},
          {josee, std::string("Lavoie,Josée"_w)}})
        text.replace(text.find(typed), typed.size(), asTyped);
    WriteBytes(meetInfo, text);
    const std::string_view lists[] = {kSwimmerListFile, kCoachListFile, kJudgeListFile,
                                      kMeetInfoFile};

    std::vector<std::vector<std::string>> saved;
    for (int opening = 0; opening < 3; ++opening) {
        SCOPED_TRACE(opening);
        Competition competition;
        competition.main.DataFolder = folder.Path();
        ScriptedUi ui;
        LoadCompetition(competition, ui, 1920);
        // One member each, taking part: what the membership window and the Officials page show.
        const MembershipFormStore& members = competition.members;
        EXPECT_EQ(RowsOf(members.GridAllSwimmers, {SwimmerCol::Participating, SwimmerCol::Name}),
                  (Rows{{"1", elodie},
                        {"0", "Roy, Eve"},
                        {"0", "Smith, Ann Marie"},
                        {"1", "O'Neil, Liam"}}));
        EXPECT_EQ(RowsOf(members.GridAllCoaches, {CoachCol::Participating, CoachCol::Name}),
                  (Rows{{"1", josee}, {"0", "Chen, Wei"}}));
        EXPECT_EQ(RowsOf(members.GridAllJudges, {JudgeCol::Participating, JudgeCol::Name}),
                  (Rows{{"0", "Roy, Eve"}, {"1", "Tremblay, Marc"}, {"1", "Bishop, Karen"}}));
        ASSERT_TRUE(SaveCompetition(competition, ui, true));
        EXPECT_TRUE(ui.Messages().empty());
        std::vector<std::string> files;
        for (std::string_view file : lists) files.push_back(ReadBytes(folder.Path() / file));
        saved.push_back(files);
    }
    EXPECT_EQ(saved[0][2],
              "2031-05-14\r\nQC\tRoy\tEVE\t\t\t\t\tQC\t\r\nON\tTremblay\tMARC\t\t\t\t\tON\t\r\n"
              "QC\tBishop\tKAREN\t\t\t\t\tQC\t\r\n");
    EXPECT_EQ(saved[1], saved[0]);
    EXPECT_EQ(saved[2], saved[0]);
}

// The lists are read and written in slices on the threads the process keeps for them.
TEST(MasterLists, EverySliceRunsOnceWhoeverTakesItAndAFailingSliceIsPassedOn) {
    // Many callers at once, each from inside a slice of another, more than there are threads:
    // each caller's lines are all gone over, each once.
    const auto coveredOnce = [] {
        std::vector<std::atomic<int>> runs(1000);
        ForEachSlice(runs.size(), 7, [&](size_t, size_t first, size_t last) {
            for (size_t i = first; i < last; ++i) ++runs[i];
        });
        return std::ranges::all_of(runs, [](const std::atomic<int>& n) { return n == 1; });
    };
    std::atomic<int> covered = 0;
    ForEachSlice(16, 16, [&](size_t, size_t, size_t) { covered += coveredOnce() ? 1 : 0; });
    EXPECT_EQ(covered, 16);

    // The caller hears of a failure only once every slice has ended.
    std::atomic<int> ran = 0;
    EXPECT_THROW(ForEachSlice(8, 8,
                              [&](size_t slice, size_t, size_t) {
                                  ++ran;
                                  if (slice == 3) throw std::runtime_error("slice 3");
                              }),
                 std::runtime_error);
    EXPECT_EQ(ran, 8);

    // Slices begun ahead: every line once, whether the caller finishes them at once, later, or
    // not at all (they are finished as they go), and a failure passed on by Finish.
    for (const bool finish : {true, false}) {
        std::vector<std::atomic<int>> runs(10000);
        {
            SlicesAhead ahead(runs.size(), 512, [&](size_t, size_t first, size_t last) {
                for (size_t i = first; i < last; ++i) ++runs[i];
            });
            EXPECT_EQ(ahead.Count(), 19u);
            if (finish) ahead.Finish();
        }
        EXPECT_TRUE(std::ranges::all_of(runs, [](const std::atomic<int>& n) { return n == 1; }))
            << finish;
    }
    std::atomic<int> aheadRan = 0;
    SlicesAhead failing(8, 1, [&](size_t slice, size_t, size_t) {
        ++aheadRan;
        if (slice == 5) throw std::runtime_error("slice 5");
    });
    EXPECT_THROW(failing.Finish(), std::runtime_error);
    EXPECT_EQ(aheadRan, 8);
}

// The swimmer list read ahead of its turn, while the opening reads the rest: the operator hears of
// it, and the grid and the list's date take it, when it is finished, as if it were read then.
TEST(MasterLists, TheSwimmerListReadAheadComesInItsTurn) {
    const auto member = [](int n) {
        return "Aqua\tROY\tEVE\t" + std::to_string(n) + "\t2012\tJr\tJr\tCAN\t0\t\r\n";
    };
    std::string file = "2031-05-14\r\n";
    for (int n = 0; n < 5000; ++n) file += member(n) + (n == 2500 ? "\r\n" + member(7) : "");

    // What reading it in its turn gives.
    Lists inTurn;
    inTurn.Write(kSwimmerListFile, file);
    kSwimmers(inTurn);
    ASSERT_EQ(inTurn.members().GridAllSwimmers.RowCount(), 5001);
    ASSERT_EQ(inTurn.ui.Messages().size(), 2u);

    // Read ahead from the backup, while the club list is read and the grid changed: the club
    // list's message comes first, then the swimmer list's, as in turn.
    Lists ahead;
    ahead.Write("swimmers.backup", file);
    ahead.Write(kClubListFile, "2030-01-01\r\nAQM\tAqua\tQC\t\r\n");
    auto reading = std::make_unique<ListReadAhead>(ListReadAhead::Swimmers(ahead.competition));
    ahead.members().GridAllSwimmers.SetRowCount(3);
    LoadClubLists(ahead.competition, ahead.ui);
    ahead.ui.Message(MessageKind::Information, "the club list is read");
    EXPECT_EQ(ahead.competition.main.MemberListDate, "2030-01-01");
    ASSERT_EQ(ahead.ui.Messages().size(), 1u);
    reading->Finish(ahead.competition, ahead.ui);
    EXPECT_EQ(ahead.competition.main.MemberListDate, "2031-05-14");
    EXPECT_EQ(RowsOf(ahead.members().GridAllSwimmers, {SwimmerCol::Number, SwimmerCol::Name}),
              RowsOf(inTurn.members().GridAllSwimmers, {SwimmerCol::Number, SwimmerCol::Name}));
    const auto& shown = ahead.ui.Messages();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_NE(shown[1].text.find("is missing. Its backup"), std::string::npos) << shown[1].text;
    EXPECT_EQ(shown[2].text, inTurn.ui.Messages()[0].text);
    EXPECT_EQ(shown[3].text, inTurn.ui.Messages()[1].text);

    // A reading let go unfinished changes nothing and tells nothing.
    Lists dropped;
    dropped.Write(kSwimmerListFile, file);
    reading = std::make_unique<ListReadAhead>(ListReadAhead::Swimmers(dropped.competition));
    reading.reset();
    EXPECT_EQ(dropped.members().GridAllSwimmers.RowCount(), 1);
    EXPECT_TRUE(dropped.ui.Messages().empty());
}

}  // namespace
}  // namespace tw
