/*
 * Checks how a figures list travels from its text file into the EditFile grid and back, how a
 * figure's code is found from its description, and how base marks are read from an XML rule file.
 * The tests that touch files put bytes in a temporary data folder, run a loader on a Competition
 * pointing there, and compare cells, file bytes and FiguresState. That state steers both
 * directions: a list already loaded is not read again, and an Unchanged one is not written. The
 * last test reaches the same loaders through LoadCompetition.
 */
#include "data/figures_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/grid_rows.h"
#include "data/name_tables.h"
#include "data/settings_file.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::Rows;
using test::RowsOf;

// Fixtures are copied from here into a temporary folder before use, so a save under test cannot
// alter them.
const fs::path kFigureFixtures = fs::path(TIDEWELL_FIXTURES) / "figures";
// Expected rows follow this order, difficulty before description, whereas a line of the file has
// the description before the difficulty.
const std::vector<int> kFigureCols{FigureCol::Code, FigureCol::DD, FigureCol::Description};

// A data folder of its own whose figures list is "figures.tws".
struct DataFolder {
    TempFolder folder;
    Competition competition;

    // Points at the list without creating it, so a test that writes nothing to ListPath()
    // exercises the missing file.
    DataFolder() {
        competition.main.DataFolder = folder.Path();
        competition.main.FiguresListPath = folder.Path() / "figures.tws";
    }
    const fs::path& ListPath() const { return competition.main.FiguresListPath; }
    const StringGrid& EditFile() const { return competition.main.EditFile; }
    FiguresListState State() const { return competition.main.FiguresState; }
};

const Rows kFixtureRows{
    {"101", "1.6", "Ballet Leg"},
    {"140", "2.0", "Flamingo"},
    {"301", "1.9", "Barracuda"},
    {"315", "2.1", std::string("Seagull ½ Twist"_w)},
    {"355f", "2.2", std::string("Porpoise Spin 180°"_w)},
    {"437", "1.6", std::string("Océanette"_w)},
};

TEST(FiguresList, TheFileLoadsAndAChangedListSavesBackByteForByte) {
    DataFolder data;
    const std::string original = ReadBytes(kFigureFixtures / "figures.tws");
    WriteBytes(data.ListPath(), original);

    LoadFiguresList(data.competition);
    EXPECT_EQ(data.State(), FiguresListState::Unchanged);
    EXPECT_EQ(RowsOf(data.EditFile(), kFigureCols), kFixtureRows);

    // Marked by hand because an Unchanged list is not written: without this the original bytes
    // would simply stay in place and the comparison below would prove nothing.
    data.competition.main.FiguresState = FiguresListState::Changed;
    ASSERT_TRUE(SaveFiguresList(data.competition));
    EXPECT_EQ(ReadBytes(data.ListPath()), original);
}

TEST(FiguresList, OnlyAChangedListReachesTheFile) {
    DataFolder data;
    const std::string original = ReadBytes(kFigureFixtures / "figures.tws");
    WriteBytes(data.ListPath(), original);
    LoadFiguresList(data.competition);
    StringGrid& grid = data.competition.main.EditFile;
    // The texts fill the row from column 0: code, difficulty, description. Row 2 is the second
    // figure, since row 0 is the heading.
    grid.SetRow(2, {" 141 ", " 2.3", "Flamingo\tBent Knee "});

    // Having nothing to write counts as success, so a true result does not tell that the file was
    // touched.
    ASSERT_TRUE(SaveFiguresList(data.competition));
    EXPECT_EQ(ReadBytes(data.ListPath()), original) << "an unchanged list is not written";

    // A loaded list is held: the file is not read again.
    WriteBytes(data.ListPath(), "Zor Tidewell Figures List\r\n");
    LoadFiguresList(data.competition);
    // The blanks around 141 exist in the grid alone; reading the file again, now just a title,
    // would have wiped the row.
    EXPECT_EQ(grid.Cell(FigureCol::Code, 2), " 141 ");

    data.competition.main.FiguresState = FiguresListState::Changed;
    ASSERT_TRUE(SaveFiguresList(data.competition));
    // Index 2 is grid row 2, because the title takes index 0 as the heading takes row 0. Saving
    // trims the outer blanks and turns the inner TAB into a blank; left in, it would split the
    // description into two fields at the next load.
    EXPECT_EQ(SplitTextLines(ReadBytes(data.ListPath()))[2], "141\tFlamingo Bent Knee\t2.3");
}

TEST(FiguresList, AListThatCannotBeWrittenStaysChanged) {
    DataFolder data;
    // The folder "missing" is not created, so the write must fail.
    data.competition.main.FiguresListPath = data.folder.Path() / "missing" / "figures.tws";
    data.competition.main.FiguresState = FiguresListState::Changed;
    EXPECT_FALSE(SaveFiguresList(data.competition));
    // If the state fell back to Unchanged, the next save would skip the list and the edit would be
    // lost.
    EXPECT_EQ(data.State(), FiguresListState::Changed);
}

TEST(FiguresList, FileShapes) {
    const Rows ballet{{"101", "1.6", "Ballet Leg"}};
    // A list without figures still has one blank row below its heading.
    const Rows empty{{"", "", ""}};
    // Fields are cut off a line one TAB at a time, and a remainder without a TAB serves the fields
    // still to come. In "102\tEggbeater" the code takes 102; "Eggbeater" then fills the
    // description and the difficulty alike.
    const struct {
        const char* what;
        std::string content;
        Rows expected;
    } cases[] = {
        {"CRLF", "Title\r\n101\tBallet Leg\t1.6\r\n", ballet},
        {"no line end after the last line", "Title\r\n101\tBallet Leg\t1.6", ballet},
        {"LF line ends", "Title\n101\tBallet Leg\t1.6\n", ballet},
        {"blank lines are skipped", "Title\r\n\r\n \t \r\n101\tBallet Leg\t1.6\r\n\r\n", ballet},
        {"only the title", "Zor Tidewell Figures List\r\n", empty},
        {"an empty file", "", empty},
        {"a line without TABs gives its text to every field",
         "Title\r\n101\r\n",
         {{"101", "101", "101"}}},
        {"the last field is the rest of the line",
         "Title\r\n102\tEggbeater\r\n",
         {{"102", "Eggbeater", "Eggbeater"}}},
    };
    for (const auto& c : cases) {
        // A fresh competition per case, because a loaded list is held and a second load into the
        // same one would not read the new file.
        DataFolder data;
        WriteBytes(data.ListPath(), c.content);
        LoadFiguresList(data.competition);
        EXPECT_EQ(data.State(), FiguresListState::Unchanged) << c.what;
        EXPECT_EQ(RowsOf(data.EditFile(), kFigureCols), c.expected) << c.what;
    }
}

TEST(FiguresList, AMissingFileLeavesTheListEmptyAndNotLoaded) {
    DataFolder data;
    LoadFiguresList(data.competition);
    // This state is what tells a missing file from an empty one, which ends Unchanged with the
    // same blank row.
    EXPECT_EQ(data.State(), FiguresListState::NotLoaded);
    EXPECT_EQ(RowsOf(data.EditFile(), kFigureCols), (Rows{{"", "", ""}}));
}

TEST(FiguresList, FigureCodeByDescription) {
    Competition competition;
    // The grid is filled directly, without a file or a load. The blanks around "Ballet Leg" show
    // that the list's descriptions are trimmed for the comparison, while those of the text looked
    // up are not.
    competition.main.EditFile =
        test::GridOf(kFigureCols, {
                                      {"101", "1.6", " Ballet Leg "},
                                      {"140", "2.0", "Flamingo"},
                                      {"141", "2.0", "Flamingo"},
                                      {"437", "1.6", std::string("Océanette"_w)},
                                      {"441x", "2.5", "Saturn"},
                                  });
    // Matching ignores case, accented letters included, and takes whole descriptions. A figure in
    // the list is found with an empty difficulty; the difficulty decides where the built-in sets
    // disagree, so 2.5 gives 140e, 2.4 gives 140, and a value fitting neither gives no code.
    const struct {
        std::string description;
        std::string degreeOfDifficulty;
        std::string code;
    } cases[] = {
        {"ballet leg", "", "101"},
        {" ballet leg", "", ""},  // the text's own blanks count
        {"FLAMINGO", "", "140"},  // the first of two
        {std::string("OCÉANETTE"_w), "", "437"},
        {"Flamingo Twist", "", ""},
        {"", "", ""},
        {"   ", "", ""},
        {"heading", "", ""},  // row 0 is no figure
        // A figure the list does not hold has the code of the built-in one; the list comes first.
        {"Saturn", "2.5", "441x"},
        {"venus", "3.0", "352"},
        {std::string("Swanita Spinning 180°"_w), "1.9", "227d"},
        // Two built-in sets give one name two codes: the degree of difficulty tells them apart.
        {"Flamingo Bent Knee", "2.5", "140e"},
        {"Flamingo Bent Knee", "2.4", "140"},
        {"Flamingo Bent Knee", "", ""},
        {"Flamingo Bent Knee", "2.0", ""},
    };
    competition.main.EditFile.SetCell(FigureCol::Description, 0, "heading");
    for (const auto& c : cases)
        EXPECT_EQ(FigureCodeByDescription(competition, c.description, c.degreeOfDifficulty), c.code)
            << c.description;
}

// The value is what stands between the opening tag and its closing form, once blanks, TABs and a
// carriage return around the line are dropped. <BASEMARK> has 10 characters and its closing tag
// 11, so a line under 21 cannot hold both: "<BASEMARK>0.8" has 13 and gives an empty value.
TEST(FiguresList, ExtractTagValue) {
    const struct {
        std::string_view tag;
        std::string_view line;
        std::string value;
    } cases[] = {
        {"<BASEMARK>", "  <BASEMARK>0.8</BASEMARK>", "0.8"},
        {"<FAMILYCODE>", "\t<FAMILYCODE>BAL</FAMILYCODE> \r", "BAL"},
        {"<BASEMARK>", "<BASEMARK></BASEMARK>", ""},
        {"<BASEMARK>", "<BASEMARK>0.8", ""},  // too short for both tags
        {"<BASEMARK>", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ExtractTagValue(c.tag, c.line), c.value) << c.line;
}

const std::vector<int> kBaseMarkCols{BaseMarkCol::Family, BaseMarkCol::Mark};

// The base mark grid has no heading: its first record is in row 0, which RowsOf skips, so that row
// is put in front by hand. Row(0) brings the whole row, so the comparisons also rely on the grid
// having just these two columns.
Rows BaseMarks(const Competition& competition) {
    Rows rows{competition.main.GridBaseMarks.Row(0)};
    for (auto& row : RowsOf(competition.main.GridBaseMarks, kBaseMarkCols)) rows.push_back(row);
    return rows;
}

TEST(FiguresList, BaseMarksFollowTheDuetAndHybridOnes) {
    DataFolder data;
    // Folder and file are spelled here in another case than in the opening test below; the rule
    // file must be found under either spelling.
    fs::create_directory(data.folder.Path() / "coach card");
    WriteBytes(data.folder.Path() / "coach card" / "ACROBATICS2024.XML",
               ReadBytes(kFigureFixtures / "Acrobatics2024.xml"));

    const Rows expected{
        {"DUET", "0.10"}, {"HYBRID", "0.50"}, {"A", "0.8"}, {"BAL", "1.05"}, {"", "0.35"}};
    LoadAcrobaticBaseMarks(data.competition);
    EXPECT_EQ(BaseMarks(data.competition), expected);
    // A second load must replace the rows, not append the file's marks again.
    LoadAcrobaticBaseMarks(data.competition);
    EXPECT_EQ(BaseMarks(data.competition), expected) << "loaded again";
}

TEST(FiguresList, WithoutTheRuleFileOnlyTheDuetAndHybridMarksAreKnown) {
    DataFolder data;
    LoadAcrobaticBaseMarks(data.competition);
    EXPECT_EQ(BaseMarks(data.competition), (Rows{{"DUET", "0.10"}, {"HYBRID", "0.50"}}));
}

TEST(FiguresList, OpeningACompetitionGivesTheGroupsFiguresTheirCodes) {
    TempFolder folder;
    // A scratch store, filled just to learn the name of age group 1, which is the key its figures
    // are saved under in the settings file.
    MainFormStore names;
    FillNameTables(names, false, names.Settings.AgeGroupMode);
    WriteBytes(folder.Path() / "figures.tws", ReadBytes(kFigureFixtures / "figures.tws"));
    fs::create_directory(folder.Path() / "Coach Card");
    WriteBytes(folder.Path() / "Coach Card" / "Acrobatics2024.xml",
               ReadBytes(kFigureFixtures / "Acrobatics2024.xml"));
    // TABs separate the figures and ^ separates description from difficulty. "Flamingo ^2.0" has a
    // blank before the ^, which counts as part of the text, so no list entry matches and its code
    // is expected empty.
    WriteBytes(folder.Path() / "HavelTidewell.Ini",
               "[General]\r\nFirstUse=False\r\n[Groups-Figures]\r\n" + names.AgeGroupTable[1].name +
                   "=ballet leg^1.6\tFlamingo ^2.0\tBarracuda^1.9\tWhip^2.3\r\n");

    Competition competition;
    competition.main.DataFolder = folder.Path();
    ScriptedUi ui;
    LoadCompetition(competition, ui, 1920);

    std::vector<std::string> codes;
    for (const GroupFigure& figure : competition.main.AgeGroupTable[1].figures)
        codes.push_back(figure.code);
    // The whip is no figure of the list: its code is the built-in one.
    EXPECT_EQ(codes, (std::vector<std::string>{"101", "", "301", "356"}));
    // DUET and HYBRID plus the three marks of the fixture: opening a competition loads the base
    // marks too.
    EXPECT_EQ(competition.main.GridBaseMarks.RowCount(), 5);
}

}  // namespace
}  // namespace tw
