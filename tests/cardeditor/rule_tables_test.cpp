/*
 * Checks loading the complete set of rule files of an edition from a folder, and what the loaded
 * rules then compute. Most tests write synthetic files to a temporary folder, change the chart or
 * the movements, call LoadCardRules and look at three things together: whether it loaded, the
 * message, and the tables. A missing file or one too large for the edition refuses the load and
 * leaves the tables empty, while a file cut short loads with a warning. DDs from CheckElementRow
 * serve to compare two readings of the same rules.
 */
#include "cardeditor/rule_tables.h"

#include <gtest/gtest.h>

#include "cardeditor/rules_engine.h"
#include "cardeditor/synthetic_rules.h"
#include "data/text_helpers.h"
#include "platform/files/temp_folder.h"

namespace tw::cardeditor {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// The DDs the rules give a few elements of both kinds of tables, to compare two readings.
std::string SomeDDs(const CardRules& rules) {
    // The DDs are joined into one string, with a blank after each so that neighbouring numbers
    // cannot run together. The elements draw on the hybrid, required element and acrobatic rules,
    // so a difference in one of these readings can show up.
    std::string dds;
    for (const ElementFields& element :
         std::vector<ElementFields>{{"HYBRID", "", "T1 T2 TR2 F1", "4PC"},
                                    {"TRE", "", "TRE1a"},
                                    {"ACRO", "ACRO-A", "A-Sq-pk"}})
        dds += CheckElementRow(rules, 1, element, CheckMode::Editor).editorDD + " ";
    return dds;
}

TEST(RuleTables, BothEditionsLoadTheirOwnFiles) {
    // Pointers rather than copies, because the test also checks that the loaded rules point to the
    // very edition that was asked for.
    for (const Edition* edition : {&kEdition3, &kEdition2}) {
        TempFolder folder;
        WriteRuleFiles(folder.Path(), *edition, ChartLines(*edition));
        const CardRulesLoad load = LoadCardRules(folder.Path(), *edition);
        EXPECT_TRUE(load.loaded) << edition->version;
        EXPECT_FALSE(load.message) << edition->version;
        EXPECT_EQ(load.rules.edition, edition);
        // The rules read back from disk must give the same DDs as the synthetic rules of that
        // edition.
        EXPECT_EQ(SomeDDs(load.rules), SomeDDs(SyntheticRules(*edition)));
        // Edition 2 names no country; the movements of the direction and the support change
        // places.
        EXPECT_EQ(load.rules.tables.versions.chartCountry, edition->Earlier() ? "" : "TST");
        EXPECT_EQ(load.rules.tables.Movements(1, kSupport).code, edition->Earlier() ? "DI" : "SU");
        EXPECT_EQ(load.rules.tables.Movements(1, kDirection).code,
                  edition->Earlier() ? "SU" : "DI");
    }

    // The editions name their files differently, so a folder written for edition 3 lacks the chart
    // of edition 2. The load stops with the missing file message and fills no table.
    TempFolder folder;
    WriteRuleFiles(folder.Path(), kEdition3, ChartLines(kEdition3));
    const CardRulesLoad other = LoadCardRules(folder.Path(), kEdition2);
    EXPECT_FALSE(other.loaded);
    EXPECT_EQ(other.message,
              "Could not find file Difficulty_Chart.xml\rPlease reinstall the software.");
    EXPECT_TRUE(other.rules.tables.HybridTable.empty());
}

TEST(RuleTables, Edition2RepairsTheTypographyOfEveryLine) {
    RuleTables tables;
    // The last argument selects the edition's format, and with it the repair of typographic
    // characters: byte 92 becomes a backquote, B2 the digit 2, and BB two greater-than signs. The
    // code is split into two literals because a hex escape takes in as many hex digits as follow;
    // written together, the 1 would become part of the escape.
    ReadRuleLines(RuleFile::DifficultyChart, "chart",
                  {kDeclaration, "<HYBRIDS>", "<FAMILY>Rock\x92s \xB2 \xBB</FAMILY>",
                   "<CATEGORYCODE>\x91"
                   "1</CATEGORYCODE>",
                   "</CATEGORY>", "</HYBRID>"},
                  tables, kEdition2.ruleFormat);
    ASSERT_EQ(tables.HybridTable.size(), 1u);
    EXPECT_EQ(tables.HybridTable[0].family, "Rock`s 2 >>");
    EXPECT_EQ(tables.HybridTable[0].categories.at(0).categoryCode, "`1");
    // Text without such characters comes back unchanged.
    EXPECT_EQ(NormalizeTypography("plain"), "plain");
}

// A chart whose hybrid section holds `families` families of `levels` levels each.
Lines ChartOf(int families, int levels) {
    // Lines added once per family. With one level a family takes 5 lines, so ChartOf(21, 1) has
    // 107 lines: 2 to open the chart and 21 times 5.
    Lines family{"<FAMILY>F</FAMILY>", "<CODE>F</CODE>"};
    for (int i = 0; i < levels; ++i) family = family + Lines{"<DD>0.1</DD>", "</CATEGORY>"};
    Lines chart{kDeclaration, "<HYBRIDS>"};
    for (int i = 0; i < families; ++i) chart = chart + family + Lines{"</HYBRID>"};
    return chart;
}

// Loading a whole edition is stricter than ReadRuleLines, which keeps the rows that fit. Here one
// row too many refuses the load. The limits belong to the edition, 20 for edition 2 and 50 for
// edition 3, and the cases stand right at the limit and one above it.
TEST(RuleTables, AFileTheTablesHaveNoRoomForIsRefused) {
    struct RoomCase {
        const Edition* edition;
        int families, levels;
        // A null pointer also stands for the expected success, so `loaded`, the message and the
        // table sizes are all derived from this field.
        const char* message;  // nothing: it fits
    };
    const std::vector<RoomCase> cases{
        {&kEdition2, 20, 20, nullptr},
        {&kEdition2, 21, 1,
         "Difficulty_Chart.xml holds more than 20 families in one section: this version of the "
         "program has no room for them.\rThe rule files were not read. Please install the rule "
         "files made for version 2.0.1."},
        {&kEdition2, 1, 21,
         "Difficulty_Chart.xml holds more than 20 levels in one family: this version of the "
         "program has no room for them.\rThe rule files were not read. Please install the rule "
         "files made for version 2.0.1."},
        {&kEdition3, 50, 50, nullptr},
        {&kEdition3, 51, 1,
         "Difficulty_Chart2024.xml holds more than 50 families in one section: this version of "
         "the program has no room for them.\rThe rule files were not read. Please install the "
         "rule files made for version 3.0.5."},
    };
    for (const RoomCase& c : cases) {
        TempFolder folder;
        WriteRuleFiles(folder.Path(), *c.edition, ChartOf(c.families, c.levels));
        const CardRulesLoad load = LoadCardRules(folder.Path(), *c.edition);
        const std::string name = std::to_string(c.families) + "x" + std::to_string(c.levels);
        EXPECT_EQ(load.loaded, c.message == nullptr) << name;
        // A load without a message and a case without one both become empty text, so one
        // comparison covers both outcomes.
        EXPECT_EQ(load.message.value_or(""), c.message ? c.message : "") << name;
        // Refused whole: nothing of any file is kept.
        EXPECT_EQ(load.rules.tables.HybridTable.size(), c.message ? 0u : size_t(c.families))
            << name;
        // The acrobatics file is the usual one with two groups; that it is gone too shows that one
        // oversized file discards the others.
        EXPECT_EQ(load.rules.tables.AcrobaticGroupTable.size(), c.message ? 0u : 2u) << name;
    }

    // The other tables refuse the same way.
    TempFolder folder;
    // Writes a valid set first, so that the movements file replaced below is the only reason for a
    // refusal.
    WriteRuleFiles(folder.Path(), kEdition3, ChartLines(kEdition3));
    Lines movements{kDeclaration, "<ACRO-PAIRS>"};
    // Running up to and including the limit gives 201 movements, one too many. The call is
    // qualified because Movement is also the name of a type in this namespace.
    for (int i = 0; i <= kMaxMovements; ++i)
        movements = movements + testing::Movement("P", "Pair", "0.1");
    // Fatal, because a failed write would leave the test checking the wrong movements file.
    ASSERT_TRUE(WriteTextLines(folder.Path() / "Movements2024.xml", movements));
    EXPECT_TRUE(
        LoadCardRules(folder.Path(), kEdition3)
            .message->starts_with("Movements2024.xml holds more than 200 movements in one list:"));
}

TEST(RuleTables, LowerCaseTagsAndASectionInTwoPartsGiveTheSameRules) {
    const std::string expected = SomeDDs(SyntheticRules(kEdition3));
    Lines lower;
    for (const std::string& line : ChartLines(kEdition3)) {
        // Tags in lower case, values as they were.
        const size_t close = line.find('>');
        // The last "</" in the line starts the closing tag. In "<DD>0.1</DD>" `close` is 3 and
        // `open` is 7, so positions 4 to 6, the value, are left alone.
        const size_t open = line.rfind("</");
        std::string changed = line;
        // On a line with only a closing tag `open` is 0 and lies before `close`; the first
        // condition then covers the tag. The cast to unsigned char is needed because tolower is
        // undefined for negative values, which bytes above 127 can be.
        for (size_t i = 0; i < changed.size(); ++i)
            if (i <= close || (open != std::string::npos && i >= open && open > close))
                changed[i] =
                    static_cast<char>(std::tolower(static_cast<unsigned char>(changed[i])));
        lower.push_back(changed);
    }
    // The extra pair of tags goes in after a </HYBRID> only while the copy has fewer than 60
    // lines, with inserted lines counted.
    Lines split;
    for (const std::string& line : ChartLines(kEdition3)) {
        split.push_back(line);
        // The hybrid section closed after its first family and opened again.
        if (line == "</HYBRID>" && split.size() < 60)
            split = split + Lines{"</HYBRIDS>", "<HYBRIDS>"};
    }
    // Both variants must load without a message, so neither the case of the tags nor a reopened
    // section counts as a problem.
    for (const Lines* chart : {&lower, &split}) {
        TempFolder folder;
        WriteRuleFiles(folder.Path(), kEdition3, *chart);
        const CardRulesLoad load = LoadCardRules(folder.Path(), kEdition3);
        EXPECT_TRUE(load.loaded);
        EXPECT_FALSE(load.message);
        EXPECT_EQ(SomeDDs(load.rules), expected);
    }
}

TEST(RuleTables, AFileCutShortKeepsWhatWasReadAndSaysSo) {
    Lines chart = ChartLines(kEdition3);
    // The chart must hold this line exactly as written: the erase below steps three lines on from
    // it, which needs a line that was found.
    const auto secondFamily = std::find(chart.begin(), chart.end(), "<FAMILY>Spin</FAMILY>");
    chart.erase(secondFamily + 3, chart.end());  // in the middle of Spin's first level

    TempFolder folder;
    WriteRuleFiles(folder.Path(), kEdition3, chart);
    const CardRulesLoad load = LoadCardRules(folder.Path(), kEdition3);
    // A cut file is still usable, so the load succeeds and the message is only a warning, unlike
    // the refusal of a file that is too large.
    EXPECT_TRUE(load.loaded);
    EXPECT_EQ(load.message,
              "The rule files could not be read in full:\rDifficulty_Chart2024.xml: it ends in the "
              "middle of an entry.\rDifficulties are computed from what was read.");
    EXPECT_EQ(load.rules.tables.HybridTable.size(), 1u);  // Thrust, whose family was closed
    // The shortened tables still serve to compute a row, and the DD comes back as text with three
    // decimals.
    EXPECT_EQ(CheckElementRow(load.rules, 5, {"HYBRID", "", "T1 S1"}, CheckMode::Editor).editorDD,
              "0.800");
}

TEST(RuleTables, LookupGridsShowEachLevelWithADD) {
    const CardRules rules = SyntheticRules(kEdition3);
    StringGrid grid;
    // One column for the family and one for each level of the longest family; with two levels at
    // most that makes three columns, as in the expected row.
    FillLookupGrid(grid, rules.tables.BonusTable, 2, 1 + MostCategories(rules.tables.BonusTable));
    EXPECT_EQ(grid.Row(0), (std::vector<std::string>{"Pattern (4P)", "C 0.100", ""}));
    // Cell takes the column first and then the row: both cells are in row 1, the second family.
    EXPECT_EQ(grid.Cell(0, 1) + "|" + grid.Cell(1, 1), "Rhythm (R)|1 0.200");
}

}  // namespace
}  // namespace tw::cardeditor
