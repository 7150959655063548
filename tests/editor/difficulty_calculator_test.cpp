/*
 * Checks the loading of the rule files into chart grids, the difficulty worked out from declared
 * codes, and the text that describes an element. Most tests load the small fixture charts into a
 * DifficultyCharts or let ElementDescription load them on first need, then compare grids,
 * breakdowns and totals with exact strings. The charts object carries state between calls: it
 * remembers that loading was done, so a second load neither reads nor reports again, and a
 * calculation leaves its list of declared movements there. Tests of damaged or missing files build
 * a temporary data folder instead of touching the fixtures.
 */
#include "editor/difficulty_calculator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

// A data folder whose "Coach Card" folder holds the small rule files of the tests.
const fs::path kFixtureData = fs::path(TIDEWELL_FIXTURES) / "rules";
// Built from kFixtureData, so it must stay below it: constants in one source file are initialised
// in the order they are defined.
const fs::path kFixtureRules = kFixtureData / "Coach Card";

// Turns a grid into plain rows so that one comparison covers row count, row width and text;
// trailing empty cells count too.
Rows RowsOf(const StringGrid& grid) {
    Rows rows;
    for (int r = 0; r < grid.RowCount(); ++r) rows.push_back(grid.Row(r));
    return rows;
}

// The loader returns a message only when it has something to tell, so EXPECT_FALSE means a load
// without complaint. Callers get their own charts object, which they may change.
DifficultyCharts LoadedFixture() {
    DifficultyCharts charts;
    EXPECT_FALSE(LoadDifficultyCharts(charts, kFixtureData));
    return charts;
}

// A data folder of its own, with the rule files named in `files` copied from the fixtures into
// its coach-card folder, named `folderName`.
struct DataFolder {
    // Owns the folder on disk, so the DataFolder must stay alive as long as a test loads from its
    // path.
    TempFolder temp;
    fs::path rules;

    explicit DataFolder(const std::vector<std::string>& files,
                        const std::string& folderName = "Coach Card") {
        rules = temp.Path() / folderName;
        fs::create_directory(rules);
        // Throws if a named fixture does not exist, so a misspelt name stops the test rather than
        // passing for a deliberately missing file.
        for (const std::string& file : files) fs::copy_file(kFixtureRules / file, rules / file);
    }
    const fs::path& Path() const { return temp.Path(); }
};

TEST(DifficultyCharts, TheLoaderFillsTheHiddenGrids) {
    const DifficultyCharts charts = LoadedFixture();

    EXPECT_TRUE(charts.DifficultyChartsLoaded);
    // A category whose DD is 0 ("x" in the file) leaves its cell empty.
    EXPECT_EQ(RowsOf(charts.GridMovement), (Rows{{"Thrust (T)", "T1 0.300", "T5a 1.200", ""},
                                                 {"Connection (C)", "C2a+ 0.600", "C2c+ 0.450", ""},
                                                 {"Airborne (A)", "A3 0.800", "T1 0.100", ""},
                                                 {"Twirl (TR)", "TR2 0.250", "", ""}}));
    EXPECT_EQ(RowsOf(charts.GridBonus),
              (Rows{{"Pattern change (4P)", "4PC 0.100", ""}, {"Rhythm (R)", "R1 0.200", ""}}));
    // The element grids are ten columns wide and five rows deep whatever the file fills; the
    // helper pads expected rows to that width, and unused rows are ten empty cells.
    const std::vector<std::string> empty(10);
    auto row = [](std::vector<std::string> cells) {
        cells.resize(10);
        return cells;
    };
    EXPECT_EQ(RowsOf(charts.GridSolo),
              (Rows{row({"Ballet leg (TRE1)", "1a 0.800", "1b 1.100"}),
                    row({"Rocket split (TRE2)", "2a 1.300"}), empty, empty, empty}));
    EXPECT_EQ(RowsOf(charts.GridTeam),
              (Rows{row({"Team ballet leg (TRE1)", "1a 0.950"}), empty, empty, empty, empty}));
}

// The second folder holds no rule files. Loading from it gives no message and keeps the four
// movement rows, which shows that the loaded flag, not the path, decides whether files are read.
TEST(DifficultyCharts, ChartsAreReadOnceARun) {
    DifficultyCharts charts = LoadedFixture();
    DataFolder other(std::vector<std::string>{});
    EXPECT_FALSE(LoadDifficultyCharts(charts, other.Path()));
    EXPECT_EQ(charts.GridMovement.RowCount(), 4);
}

// The folder is in capitals, one file in lower case and one with a capital extension, so on a
// case-sensitive file system an exact name lookup would miss them.
TEST(DifficultyCharts, RuleFileNamesMatchWhateverTheirCase) {
    TempFolder temp;
    const fs::path rules = temp.Path() / "COACH CARD";
    fs::create_directory(rules);
    fs::copy_file(kFixtureRules / "Difficulty_Chart2024.xml", rules / "difficulty_chart2024.xml");
    fs::copy_file(kFixtureRules / "Acrobatics2024.xml", rules / "Acrobatics2024.xml");
    fs::copy_file(kFixtureRules / "Movements2024.xml", rules / "MOVEMENTS2024.XML");
    DifficultyCharts charts;
    EXPECT_FALSE(LoadDifficultyCharts(charts, temp.Path()));
    EXPECT_EQ(charts.GridMovement.RowCount(), 4);
    EXPECT_EQ(charts.tables.PairAcrobaticTable.movements.size(), 2u);
}

// One missing file discards the hybrid values and bonuses even though the chart file is there.
// With all the files this declaration would give 0.50 + 1.200 + 0.600 + 0.100 = 2.400; here only
// the base 0.50 is left.
TEST(DifficultyCharts, AMissingFileIsToldOnceAndEveryHybridIsWorthItsBaseMark) {
    DataFolder data({"Difficulty_Chart2024.xml", "Acrobatics2024.xml"});
    DifficultyCharts charts;
    const std::optional<Bilingual> message = LoadDifficultyCharts(charts, data.Path());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->english,
              "Could not find file Movements2024.xml\rPlease reinstall the software.");
    EXPECT_EQ(message->french, message->english);
    EXPECT_FALSE(LoadDifficultyCharts(charts, data.Path()));

    const DifficultyResult result = CalculateDifficulty(charts, "HYBRID", "T5a C2a+", "4PC");
    EXPECT_EQ(result.breakdown, "0.50");
    EXPECT_EQ(result.dd, "0.500");
    EXPECT_EQ(charts.GridSolo.RowCount(), 5);
}

TEST(DifficultyCharts, AChartCutShortIsToldOnceAndWhatWasReadCounts) {
    DataFolder data({"Acrobatics2024.xml", "Movements2024.xml"});
    // The chart ends inside the second hybrid family.
    const std::string chart = ReadBytes(kFixtureRules / "Difficulty_Chart2024.xml");
    // Keeps the text before the first "C2c+", so the thrust family is complete and the connection
    // family is left open. The fixture must contain that code, or the whole chart would be written
    // and no warning would come.
    WriteBytes(data.rules / "Difficulty_Chart2024.xml", chart.substr(0, chart.find("C2c+")));
    DifficultyCharts charts;

    const std::optional<Bilingual> warning = LoadDifficultyCharts(charts, data.Path());
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->english,
              "The rule files could not be read in full:"
              "\rDifficulty_Chart2024.xml: it ends in the middle of an entry."
              "\rDifficulties are computed from what was read.");
    EXPECT_FALSE(LoadDifficultyCharts(charts, data.Path()));

    // 0.50 + 1.200 for T5a. C2a+ adds nothing although it is declared, because its family was
    // never finished. The bonuses were not reached either, hence the empty grid below.
    EXPECT_EQ(CalculateDifficulty(charts, "HYBRID", "T5a C2a+", "").dd, "1.700");
    EXPECT_EQ(charts.GridBonus.RowCount(), 0);
}

// One declaration and its expected result. The breakdown lists the base mark and the movements but
// not the bonuses, so its figures can add up to less than dd.
struct CalculationCase {
    const char* component;
    const char* difficulty;
    const char* bonus;
    std::string breakdown;
    std::string dd;
    std::string message;
};

TEST(DifficultyCharts, TheCalculator) {
    DifficultyCharts charts = LoadedFixture();
    // Only HYBRID and ReqHY earn the 0.50 base here; ChoHY and TRE give 0.000. An unknown code in
    // a known family shows as 0.000 (T9), one of no family is left out (Z9). Bonuses go straight
    // into the total: R1, 4PC*0.5 and the unknown 4PX make 0.50 + 0.200 + 0.050 = 0.750. Five
    // codes of a family pass and a sixth is reported; three uses of one code pass and a fourth is
    // reported, even at a fraction. The limits only produce messages: the excess codes still count
    // in dd.
    const std::vector<CalculationCase> cases{
        {"HYBRID", "", "", "0.50", "0.500", ""},
        {"ChoHY", "T5a", "4PC", "", "0.000", ""},
        {"TRE", "T5a", "", "", "0.000", ""},
        {"HYBRID", "T5a C2c+ C2a+*0.5", "", "0.50 1.200 0.450 0.300", "2.450", ""},
        {"ReqHY", "T5a*0.3", "", "0.50 0.360", "0.860", ""},
        {" HYBRID ", "  T5a  T1  ", "", "0.50 1.200 0.300 0.100", "2.100", ""},
        // A code present in two families counts in each; a two-letter family code is left out
        // of the category's code but for its last letter.
        {"HYBRID", "T1 TR2", "", "0.50 0.300 0.100 0.250", "1.150", ""},
        {"HYBRID", "T9 Z9", "", "0.50 0.000", "0.500", ""},
        {"HYBRID", "", "4PC", "0.50", "0.600", ""},
        {"HYBRID", "", "R1 4PC*0.5 4PX", "0.50", "0.750", ""},
        {"HYBRID", "T1 T5a T9 T1 T5a", "", "0.50 0.300 0.100 1.200 0.000 0.300 0.100 1.200",
         "3.700", ""},
        {"HYBRID", "T1 T1 T5a T5a T9 T9*0.5", "",
         "0.50 0.300 0.100 0.300 0.100 1.200 1.200 0.000 0.000", "3.700",
         "Exceeded declarations \r Exceeds declarations (T)"},
        {"HYBRID", "T1 T1 T1 T1 T5a T9", "",
         "0.50 0.300 0.100 0.300 0.100 0.300 0.100 0.300 0.100 1.200 0.000", "3.300",
         "Exceeded declarations \r Exceeds declarations (T)\r Exceeds techniques (T1)"},
        {"HYBRID", "C2a+ C2a+ C2a+", "", "0.50 0.600 0.600 0.600", "2.300", ""},
        {"HYBRID", "C2a+ C2a+ C2a+ C2a+*0.5", "", "0.50 0.600 0.600 0.600 0.300", "2.600",
         "\r Exceeds techniques (C2a+)"},
    };
    // The cases share one charts object, so a calculation must start its counts afresh: the four
    // T1 of one case must not bring a message into the next.
    for (const CalculationCase& c : cases) {
        const DifficultyResult result =
            CalculateDifficulty(charts, c.component, c.difficulty, c.bonus);
        const std::string name = std::string(c.component) + " / " + c.difficulty + " / " + c.bonus;
        EXPECT_EQ(result.breakdown, c.breakdown) << name;
        EXPECT_EQ(result.dd, c.dd) << name;
        EXPECT_EQ(result.limitMessage, c.message) << name;
    }
}

// The rows are sorted by code, not in the order declared, with the fraction as typed or "1" where
// none was given. T1 appears once although two families hold it.
TEST(DifficultyCharts, TheWorkGridListsTheDeclaredMovementsByCode) {
    DifficultyCharts charts = LoadedFixture();
    CalculateDifficulty(charts, "HYBRID", "T5a C2a+*0.5 T1", "");
    EXPECT_EQ(RowsOf(charts.GridDDElements), (Rows{{"C2a+", "0.5"}, {"T1", "1"}, {"T5a", "1"}}));
}

// A malformed fraction is neither skipped nor read as far as its digits go: the exception leaves
// the calculation without a result.
TEST(DifficultyCharts, AFractionThatIsNotANumberEndsTheCommand) {
    DifficultyCharts charts = LoadedFixture();
    EXPECT_THROW(CalculateDifficulty(charts, "HYBRID", "T5a*0.5x", ""), ConvertError);
}

struct DescriptionCase {
    const char* part;
    const char* declared;
    const char* eventType;
    std::string description;
};

// The charts start empty, and ElementDescription loads them from the folder it is given. The event
// type picks the wording: TRE1a is a duet ballet leg for type 2, a team one for 14, and refused
// for 5. An acrobatic code is split at hyphens and slashes and its known parts are joined, so an
// unknown part drops out ("B-Zz" gives "Balance").
TEST(DifficultyCharts, ElementDescriptions) {
    DifficultyCharts charts;
    ScriptedUi ui;
    const std::vector<DescriptionCase> cases{
        {"TRANS-SuConn", "", "1", "Transition : Surface Connection"},
        {"ReqHY", "T5a", "1", "Required Hybrid"},
        {"ChoHY", "T5a", "1", "Choreography Hybrid"},
        {"HYBRID", "T5a", "1", "---"},
        {"TRE", "TRE1b", "1", "Ballet leg, double"},
        {"TRE", "TRE2a", "6", "Rocket split"},
        {"TRE", "TRE1a", "2", "Duet ballet leg"},
        {"TRE", "TRE1a", "12", "Mixed duet ballet leg"},
        {"TRE", "TRE1a", "14", "Team ballet leg"},
        {"TRE", "TRE1a", "0", "Ballet leg, single"},
        {"TRE", "TRE9a", "1", "-- not found --"},
        {"TRE", "TRE1a", "5", "-- not valid for Trio --"},
        {"ACRO-A", "A-Sq-pk", "5", "-- not valid for Trio --"},
        {"ACRO", "P2", "2", "Pair throw"},
        {"ACRO-A", "A-Sq-pk/tk- 1S ", "3", "Airborne - Squat - Pike - Tuck - Somersault"},
        {"ACRO-B", "B-Zz", "3", "Balance"},
        {"ACRO-A", "Zz", "3", ""},
    };
    for (const DescriptionCase& c : cases)
        EXPECT_EQ(ElementDescription(charts, kFixtureData, ui, c.part, c.declared, c.eventType),
                  c.description)
            << c.part << " " << c.declared << " " << c.eventType;
    EXPECT_TRUE(ui.Messages().empty());
}

// The order of the calls matters: the hybrid comes first, to show that it does not start the
// loader. The TRE call then loads and tells of the missing file, and the ACRO call finds loading
// already done and stays silent. TRE1a is not found although the chart file that describes it is
// present.
TEST(DifficultyCharts, ElementDescriptionsTellOnceWhatTheLoaderFound) {
    DataFolder data({"Difficulty_Chart2024.xml", "Movements2024.xml"});
    DifficultyCharts charts;
    ScriptedUi ui;
    EXPECT_EQ(ElementDescription(charts, data.Path(), ui, "HYBRID", "T5a", "1"), "---");
    EXPECT_TRUE(ui.Messages().empty());  // hybrids need no chart
    EXPECT_EQ(ElementDescription(charts, data.Path(), ui, "TRE", "TRE1a", "1"), "-- not found --");
    EXPECT_EQ(ElementDescription(charts, data.Path(), ui, "ACRO", "P1", "1"), "");
    // Stops the test here if the count is wrong, since the next check reads the first message.
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text,
              "Could not find file Acrobatics2024.xml\rPlease reinstall the software.");
}

TEST(DifficultyCharts, TheDemoCompetitionHasWorkingRuleFiles) {
    DifficultyCharts charts;
    ScriptedUi ui;
    EXPECT_FALSE(LoadDifficultyCharts(charts, TIDEWELL_DEMO));
    // The demo charts have values of their own: the breakdown adds up to 2.250, and the bonus
    // brings it to 2.450. The fixture reaches the same total for these movements without a bonus,
    // so the breakdown is what tells the two apart.
    const DifficultyResult result =
        CalculateDifficulty(charts, "HYBRID", "T5a C2c+ C2a+*0.5", "4PC");
    EXPECT_EQ(result.breakdown, "0.50 1.100 0.400 0.250");
    EXPECT_EQ(result.dd, "2.450");
    EXPECT_EQ(ElementDescription(charts, TIDEWELL_DEMO, ui, "TRE", "TRE1a", "1"),
              "Ballet leg, single leg raised to vertical");
}

}  // namespace
}  // namespace tw
