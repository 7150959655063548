/*
 * Checks how rule files turn into rule tables and how problems with them are reported. Input comes
 * either from fixture files on disk or from lines built in memory, and goes through ReadRuleFile
 * or ReadRuleLines into a RuleTables that the caller owns. The Show overloads then flatten
 * families and movements into short strings, so that a test compares whole tables as text, order
 * included. The later tests turn to the report flags, the bilingual warning built from several
 * reports, and the message that names a missing file.
 */
#include "cardeditor/rule_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cardeditor/synthetic_rules.h"
#include "platform/convert/convert.h"
#include "platform/files/temp_folder.h"
#include "platform/text/cp1252_literal.h"

namespace tw::cardeditor {
namespace {

namespace fs = std::filesystem;

// Wrapping the macro in fs::path first makes the slashes join path parts; a bare string literal
// has no such operator.
const fs::path kCoachCard = fs::path(TIDEWELL_FIXTURES) / "rules" / "Coach Card";
using testing::kDeclaration;
using testing::Lines;
using testing::operator+;

// A rule file: the declaration line, then `body`.
Lines File(Lines body) {
    // The reader skips the first line of a file whatever it holds, so without this line the first
    // tag of `body` would be lost. `body` is a copy, so the caller's lines stay as they were.
    body.insert(body.begin(), kDeclaration);
    return body;
}

// A family as one line of text: "Thrust (T): T1/T1/Thrust, ankle level=0.3 ...".
std::string Show(const Hybrids& family) {
    // Empty fields stay visible as nothing between the slashes: a category with only a DD of 0.35
    // shows as "//=0.35", and a family without name and code as " ():".
    std::string text = family.family + " (" + family.code + "):";
    for (const HybridCategory& c : family.categories)
        text += " " + c.categoryDesc + "/" + c.categoryCode + "/" + c.description + "=" +
                FloatToStr(c.dd);
    return text;
}

// One string per family, in table order, so a mismatch points to the family that differs.
std::vector<std::string> Show(const std::vector<Hybrids>& families) {
    std::vector<std::string> shown;
    for (const Hybrids& family : families) shown.push_back(Show(family));
    return shown;
}

// A movement without a picture leaves nothing between the second slash and the equals sign, as in
// "Sq/Squat/=0.2".
std::string Show(const Movement& m) {
    return m.movementCode + "/" + m.description + "/" + m.image + "=" + FloatToStr(m.dd);
}

// The heading comes first even when the kind has no movements, so the result holds at least one
// string and movement n stands at index n + 1.
std::vector<std::string> Show(const ElementsCategory& kind) {
    std::vector<std::string> shown{kind.family + " (" + kind.code + ")"};
    for (const Movement& m : kind.movements) shown.push_back(Show(m));
    return shown;
}

// Reads one fixture into new tables and expects a report without problems. The checks are EXPECT
// rather than ASSERT because a fatal assertion can only be used in a function that returns void;
// the tables are therefore returned even after a failure.
RuleTables ReadFixture(RuleFile file, std::string_view name) {
    RuleTables tables;
    const RuleFileReport report = ReadRuleFile(file, kCoachCard / name, tables);
    EXPECT_TRUE(report.Clean()) << name;
    EXPECT_EQ(report.fileName, name);
    return tables;
}

// Reads one chart with several sections and compares each table checked here in file order. Codes
// need not be unique across families: T1 stands under Thrust with 0.3 and under Airborne with 0.1,
// and both are kept.
TEST(RuleFiles, TheDifficultyChartFillsItsSectionsAndVersion) {
    const RuleTables tables = ReadFixture(RuleFile::DifficultyChart, "Difficulty_Chart2024.xml");

    EXPECT_EQ(tables.versions.chartDate, "2024-03-01");
    EXPECT_EQ(tables.versions.chartCountry, "TST");
    EXPECT_EQ(Show(tables.BaseMarkTable),
              std::vector<std::string>{"Hybrid (HYB): Base/B/Hybrid base mark=0.5"});
    // The first two parts of a category come from different fields and may differ, as in "TR2/R2".
    // A value of 0 is a category like the others and keeps its place, as T9 does.
    EXPECT_EQ(Show(tables.HybridTable),
              (std::vector<std::string>{
                  "Thrust (T): T1/T1/Thrust, ankle level=0.3 T5a/T5a/Thrust, full extension=1.2 "
                  "T9/T9/Thrust, withdrawn=0",
                  "Connection (C): C2a+/C2a+/Connection, fast=0.6 C2c+/C2c+/Connection, slow=0.45",
                  "Airborne (A): A3/A3/Airborne, high=0.8 T1/T1/Airborne thrust=0.1",
                  "Twirl (TR): TR2/R2/Twirl, double=0.25"}));
    EXPECT_EQ(Show(tables.BonusTable),
              (std::vector<std::string>{
                  "Pattern change (4P): 4PC/C/Change of pattern=0.1 4PX/X/No value=0",
                  "Rhythm (R): R1/1/Rhythm accent=0.2"}));
    // The index picks the kind of required element. Index 3 is the one that
    // <REQUIRED_ELEMENTS_TEAM> fills, as an overflow case further down shows. The same code, TRE1,
    // can stand in several kinds without mixing them.
    EXPECT_EQ(Show(tables.RequiredElementTable[0]),
              (std::vector<std::string>{
                  "Ballet leg (TRE1): 1a/a/Ballet leg, single=0.8 1b/b/Ballet leg, double=1.1",
                  "Rocket split (TRE2): 2a/a/Rocket split=1.3"}));
    EXPECT_EQ(Show(tables.RequiredElementTable[2]),
              std::vector<std::string>{"Mixed ballet leg (TRE1): 1a/a/Mixed duet ballet leg=0.9"});
    EXPECT_EQ(Show(tables.RequiredElementTable[3]),
              std::vector<std::string>{"Team ballet leg (TRE1): 1a/a/Team ballet leg=0.95"});
    // The largest number of categories in one family: Thrust has 3, Connection and Airborne 2
    // each, Twirl 1.
    EXPECT_EQ(MostCategories(tables.HybridTable), 3);
}

// A value that an entry leaves out is taken over from the entry before it. This differs from the
// families of the chart, whose name is cleared once the family is stored.
TEST(RuleFiles, AcrobaticGroupsKeepValuesAnEntryLeavesOut) {
    const RuleTables tables = ReadFixture(RuleFile::Acrobatics, "Acrobatics2024.xml");

    EXPECT_EQ(tables.versions.acrobaticsDate, "2024-03-02");
    // Fatal on purpose: the lines below index the table, which would be out of bounds with fewer
    // groups.
    ASSERT_EQ(tables.AcrobaticGroupTable.size(), 2u);
    const Acrobatics& airborne = tables.AcrobaticGroupTable[0];
    EXPECT_EQ(airborne.family + "|" + airborne.familyCode + "|" + airborne.description + "|" +
                  FloatToStr(airborne.baseMark),
              "Airborne|ACRO-A|Airborne acrobatics|0.8");
    ASSERT_EQ(airborne.acrobatics.size(), 2u);
    // The second acrobatic has no picture of its own, and FAMILYCODE is not taken for CODE.
    EXPECT_EQ(airborne.acrobatics[1].no + "|" + airborne.acrobatics[1].code + "|" +
                  airborne.acrobatics[1].image + "|" + FloatToStr(airborne.acrobatics[1].dd),
              "2|A-Sq-tk|a1.png|1.1");
    const Acrobatics& balance = tables.AcrobaticGroupTable[1];
    EXPECT_EQ(balance.description, "Airborne acrobatics");  // none of its own
    // A base mark of its own replaces the one carried over from the first group, 0.8.
    EXPECT_EQ(FloatToStr(balance.baseMark), "0.6");
    ASSERT_EQ(balance.acrobatics.size(), 1u);
    EXPECT_EQ(balance.acrobatics[0].code, "B-Bs");
}

// The first argument of Movements picks the group, counted from 1: <ACRO-A> fills 1 and <ACRO-C>
// fills 3, as the bad files below show. Movements read for positions or bonus are stored a second
// time in a twin kind, which has its own code.
TEST(RuleFiles, MovementsFillEachKindAndTheTwinsOfPositionsAndBonus) {
    const RuleTables tables = ReadFixture(RuleFile::Movements, "Movements2024.xml");

    EXPECT_EQ(tables.versions.movementsDate, "2024-03-03");
    EXPECT_EQ(
        Show(tables.Movements(1, kConstruction)),
        (std::vector<std::string>{"Construction (CO)", "Sq/Squat/=0.2", "Bs/Back stand/=0.3"}));
    // The code read is "POS " with its blank; no kind of the groups keeps pictures.
    EXPECT_EQ(Show(tables.Movements(1, kPositions)),
              (std::vector<std::string>{"Positions (POS 1)", "pk/Pike/=0.1", "tk/Tuck/=0.05"}));
    // The twin holds the same movements in the same order but has no family name, so its heading
    // starts with the blank that Show puts before the bracket.
    EXPECT_EQ(Show(tables.Movements(1, kPositionsSecond)),
              (std::vector<std::string>{" (POS 2)", "pk/Pike/=0.1", "tk/Tuck/=0.05"}));
    EXPECT_EQ(Show(tables.Movements(1, kBonusSecond)),
              (std::vector<std::string>{" (BON2)", "Tw/Twist/=0.2"}));
    // <ROTATION_BASE> is not taken for <ROTATION>.
    EXPECT_EQ(Show(tables.Movements(1, kRotationBase)),
              (std::vector<std::string>{"Rotation base (RB)", "1/Half rotation/=0.15"}));
    EXPECT_EQ(Show(tables.Movements(1, kRotation)),
              (std::vector<std::string>{"Rotation (ROT)", "1S/Somersault/=0.4"}));
    EXPECT_EQ(Show(tables.Movements(2, kGroupSubgroup)),
              (std::vector<std::string>{"Group (GS)", "B/Balance/=0.4"}));
    // A kind without movements still has its code, and Show gives the heading alone.
    EXPECT_EQ(Show(tables.Movements(3, kPositions)), (std::vector<std::string>{" (1)"}));
    // Pair acrobatics keep pictures; one without its own takes the one before.
    EXPECT_EQ(Show(tables.PairAcrobaticTable),
              (std::vector<std::string>{"Pair acrobatics ()", "P1/Pair lift/p1.png=0.4",
                                        "P2/Pair throw/p1.png=0.6"}));
}

// One hybrid family of category T1, written the way `lines` say.
struct LineCase {
    // Printed when a case fails, to tell which one it was.
    const char* name;
    Lines lines;
    // The expected hybrid table as Show gives it, one string per family; an empty list means that
    // no family was stored.
    std::vector<std::string> hybrids;
};

// Tags with a value only fill the entry being built; a closing tag stores it. </CATEGORY> adds a
// category to the current family, and </HYBRID> puts that family into the hybrid table, even when
// nothing was filled in. So "<HYBRIDS>", "</HYBRID>" alone gives one family shown as " ():", while
// a family followed only by </HYBRIDS> gives none.
TEST(RuleFiles, LineRules) {
    const std::vector<LineCase> cases{
        {"lower-case tags",
         File({"<hybrids>", "<family>Thrust</family>", "<code>T</code>",
               "<categorycode>T1</categorycode>", "<dd>0.35</dd>", "</category>", "</hybrid>"}),
         {"Thrust (T): /T1/=0.35"}},
        {"blanks and tabs around an element",
         File({"<HYBRIDS>", "  <FAMILY>Thrust</FAMILY>  ", "\t<CODE>T</CODE>\t",
               " \t <DD>0.35</DD> \t ", "  </CATEGORY>", "</HYBRID>"}),
         {"Thrust (T): //=0.35"}},
        {"values keep their case and their entities",
         File({"<HYBRIDS>", "<FAMILY>Thrust</FAMILY>", "<CODE>t</CODE>",
               "<DESCRIPTION>Thrust &amp; Roll</DESCRIPTION>", "</CATEGORY>", "</HYBRID>"}),
         {"Thrust (t): //Thrust &amp; Roll=0"}},
        {"a DD that is not a number, a comma one, and none at all count as 0",
         File({"<HYBRIDS>", "<FAMILY>Thrust</FAMILY>", "<DD>x</DD>", "</CATEGORY>", "<DD>0,35</DD>",
               "</CATEGORY>", "</CATEGORY>", "</HYBRID>"}),
         {"Thrust (): //=0 //=0 //=0"}},
        {"CATEGORYCODE is not taken for CODE",
         File({"<HYBRIDS>", "<CODE>T</CODE>", "<CATEGORYCODE>T1</CATEGORYCODE>", "</CATEGORY>",
               "</HYBRID>"}),
         {" (T): /T1/=0"}},
        {"the first line is never read",
         {"<HYBRIDS>", "<DD>1</DD>", "</CATEGORY>", "</HYBRID>"},
         {" ():"}},
        {"the section's closing tag does not close a family",
         File({"<HYBRIDS>", "<FAMILY>Thrust</FAMILY>", "</CATEGORY>", "</HYBRIDS>"}),
         {}},
        {"closing tags act wherever they stand",
         File({"<HYBRIDS>", "<FAMILY>Thrust</FAMILY>", "<DD>1</DD>", "</CATEGORY></HYBRID>"}),
         {"Thrust (): //=1"}},
        {"a family's name is cleared once it is stored",
         File({"<HYBRIDS>", "<FAMILY>Thrust</FAMILY>", "</HYBRID>", "</HYBRID>"}),
         {"Thrust ():", " ():"}},
        {"categories outside a section are dropped",
         File({"<DD>1</DD>", "</CATEGORY>", "<HYBRIDS>", "</HYBRID>"}),
         {" ():"}},
        {"the closing tag of a family decides its table",
         File({"<BONUSES>", "<FAMILY>Thrust</FAMILY>", "</HYBRID>"}),
         {"Thrust ():"}},
    };
    for (const LineCase& c : cases) {
        // New tables for each case, because reading adds to what the tables already hold.
        RuleTables tables;
        ReadRuleLines(RuleFile::DifficultyChart, "chart", c.lines, tables);
        // Only the hybrid table is compared. That is enough for the family opened under <BONUSES>
        // too, since its </HYBRID> sends it here.
        EXPECT_EQ(Show(tables.HybridTable), c.hybrids) << c.name;
    }
}

// Opening a section again appends to its table. If it started over, "Two" would replace "One"; the
// hybrid section in between shows that the place in the table outlasts a change of section.
TEST(RuleFiles, FamiliesOfASecondSectionContinueAfterTheFirst) {
    RuleTables tables;
    ReadRuleLines(RuleFile::DifficultyChart, "chart",
                  File({"<BASE_MARKS>", "<FAMILY>One</FAMILY>", "</BASE_MARK>", "</BASE_MARKS>",
                        "<HYBRIDS>", "</HYBRID>", "</HYBRIDS>", "<BASE_MARKS>",
                        "<FAMILY>Two</FAMILY>", "</BASE_MARK>", "</BASE_MARKS>"}),
                  tables);
    EXPECT_EQ(Show(tables.BaseMarkTable), (std::vector<std::string>{"One ():", "Two ():"}));
}

// `count` copies of `entry`.
Lines Repeat(int count, const Lines& entry) {
    // The copies follow each other whole, so an entry that ends with its closing tag gives `count`
    // complete entries.
    Lines lines;
    for (int i = 0; i < count; ++i) lines.insert(lines.end(), entry.begin(), entry.end());
    return lines;
}

// One faulty file, the flags its report should carry, and a look at what reached the tables.
struct BadCase {
    const char* name;
    RuleFile file;
    Lines lines;
    // The expected flags of the report. `unreadable` has no field here because these lines come
    // from memory and the loop expects it to be false throughout.
    bool noData, cutShort, tooManyRows;
    // A function, since the cases look at different tables; it gives text so that counts, codes
    // and whole movements compare the same way.
    std::function<std::string(const RuleTables&)> kept;  // what was read all the same
    std::string expectedKept;
};

// A problem is flagged without discarding the rows already stored. The overflow cases write one
// row more than the limit and expect exactly the limit to remain: 51 families leave 50.
TEST(RuleFiles, BadFilesAreReportedAndKeepWhatWasReadWithinTheTables) {
    // A complete family with one category. Adding it to a file leaves nothing pending, so a cut in
    // a case comes only from the lines put after it.
    const Lines family = {"<FAMILY>F</FAMILY>", "<CATEGORYCODE>c</CATEGORYCODE>", "<DD>0.5</DD>",
                          "</CATEGORY>", "</HYBRID>"};
    const Lines movement = {"<MOVEMENTCODE>m</MOVEMENTCODE>", "<DD>0.1</DD>", "</MOVEMENT>"};
    auto hybrids = [](const RuleTables& t) { return std::to_string(t.HybridTable.size()); };
    // at(0) throws if no family was stored, which fails the test instead of reading past the end.
    auto categories = [](const RuleTables& t) {
        return std::to_string(t.HybridTable.at(0).categories.size());
    };
    auto none = [](const RuleTables&) { return std::string(); };
    // A file counts as cut short when an entry was begun and not stored: family G below has a
    // closed category but no </HYBRID>, so only F is counted. A section left open is not a cut,
    // which is why the overflow cases end without </HYBRIDS> and still expect false.
    const std::vector<BadCase> cases{
        {"no lines at all", RuleFile::DifficultyChart, {}, true, false, false, none, ""},
        {"only the declaration", RuleFile::Movements, File({}), true, false, false, none, ""},
        {"unknown tags only", RuleFile::DifficultyChart,
         File({"<HYBRIDZ>", "<FAMILYNAME>F</FAMILYNAME>", "<WEIGHT>1</WEIGHT>"}), true, false,
         false, none, ""},
        {"cut inside a family", RuleFile::DifficultyChart,
         File(Lines{"<HYBRIDS>"} + family +
              Lines{"<FAMILY>G</FAMILY>", "<DD>0.2</DD>", "</CATEGORY>"}),
         false, true, false, hybrids, "1"},
        {"cut inside a category", RuleFile::DifficultyChart,
         File(Lines{"<HYBRIDS>"} + family + Lines{"<DD>0.2</DD>"}), false, true, false, hybrids,
         "1"},
        {"cut inside an acrobatic group", RuleFile::Acrobatics,
         File({"<FAMILYCODE>ACRO-A</FAMILYCODE>", "</GROUP>", "<CODE>A-1</CODE>", "</ACROBATIC>"}),
         false, true, false,
         [](const RuleTables& t) { return t.AcrobaticGroupTable.at(0).familyCode; }, "ACRO-A"},
        {"cut inside a movement", RuleFile::Movements,
         File(Lines{"<ACRO-A>", "<CONSTRUCTION>"} + movement +
              Lines{"<MOVEMENTCODE>n</MOVEMENTCODE>"}),
         false, true, false,
         [](const RuleTables& t) { return Show(t.Movements(1, kConstruction)).back(); }, "m//=0.1"},
        {"more families than the hybrid table holds", RuleFile::DifficultyChart,
         File(Lines{"<HYBRIDS>"} + Repeat(kMaxFamilies + 1, family)), false, false, true, hybrids,
         "50"},
        {"more categories than a family holds", RuleFile::DifficultyChart,
         File(Lines{"<HYBRIDS>"} + Repeat(kMaxCategories + 1, {"<DD>1</DD>", "</CATEGORY>"}) +
              Lines{"</HYBRID>"}),
         false, false, true, categories, "50"},
        {"more required elements than a kind holds", RuleFile::DifficultyChart,
         File(Lines{"<REQUIRED_ELEMENTS_TEAM>"} + Repeat(kMaxRequiredElements + 1, {"</ELEMENT>"})),
         false, false, true,
         [](const RuleTables& t) { return std::to_string(t.RequiredElementTable[3].size()); }, "5"},
        {"more acrobatic groups than the table holds", RuleFile::Acrobatics,
         File(Repeat(kAcrobaticGroups + 1, {"<BASEMARK>1</BASEMARK>", "</GROUP>"})), false, false,
         true, [](const RuleTables& t) { return std::to_string(t.AcrobaticGroupTable.size()); },
         "4"},
        {"more acrobatics than a group holds", RuleFile::Acrobatics,
         File(Repeat(kMaxAcrobatics + 1, {"<CODE>a</CODE>", "</ACROBATIC>"}) + Lines{"</GROUP>"}),
         false, false, true,
         [](const RuleTables& t) {
             return std::to_string(t.AcrobaticGroupTable.at(0).acrobatics.size());
         },
         "200"},
        {"more movements than a kind holds, twins included", RuleFile::Movements,
         File(Lines{"<ACRO-C>", "<POSITIONS>"} + Repeat(kMaxMovements + 1, movement)), false, false,
         true,
         [](const RuleTables& t) {
             // The limit holds for the twin as well: 201 movements are offered and each of the two
             // lists keeps 200.
             return std::to_string(t.Movements(3, kPositions).movements.size()) + " " +
                    std::to_string(t.Movements(3, kPositionsSecond).movements.size());
         },
         "200 200"},
        {"more pair acrobatics than the table holds", RuleFile::Movements,
         File(Lines{"<ACRO-PAIRS>"} + Repeat(kMaxMovements + 1, movement)), false, false, true,
         [](const RuleTables& t) { return std::to_string(t.PairAcrobaticTable.movements.size()); },
         "200"},
    };
    for (const BadCase& c : cases) {
        RuleTables tables;
        // The name only labels the report here; the lines are passed in directly.
        const RuleFileReport report = ReadRuleLines(c.file, "rules.xml", c.lines, tables);
        EXPECT_EQ(report.noData, c.noData) << c.name;
        EXPECT_EQ(report.cutShort, c.cutShort) << c.name;
        EXPECT_EQ(report.tooManyRows, c.tooManyRows) << c.name;
        // An empty list of lines is a file without data, not one that could not be read.
        EXPECT_FALSE(report.unreadable) << c.name;
        EXPECT_EQ(c.kept(tables), c.expectedKept) << c.name;
    }
}

TEST(RuleFiles, AFileThatCannotBeReadIsReported) {
    TempFolder folder;
    RuleTables tables;
    // The temporary folder is new and holds no such file. The report carries the bare file name
    // without the folder, as the warning needs it.
    const RuleFileReport report =
        ReadRuleFile(RuleFile::Movements, folder.Path() / "Movements2024.xml", tables);
    EXPECT_TRUE(report.unreadable);
    EXPECT_EQ(report.fileName, "Movements2024.xml");
}

// Reports are merged into one message with a line per faulty file, in the order given. Files
// without a flag are passed over, and no flagged file means no message.
TEST(RuleFiles, OneWarningNamesEveryFileAndWhatWasWrong) {
    EXPECT_FALSE(RuleFilesWarning({{.fileName = "Difficulty_Chart2024.xml"}}));

    // The first file has two problems, to check that they are joined on one line; the second has
    // none and must not appear.
    const std::optional<Bilingual> warning = RuleFilesWarning({
        {.fileName = "Difficulty_Chart2024.xml", .cutShort = true, .tooManyRows = true},
        {.fileName = "Acrobatics2024.xml"},
        {.fileName = "Movements2024.xml", .noData = true},
    });
    ASSERT_TRUE(warning);
    // Lines are parted by "\r". The problems of one file are joined with ", " and closed with a
    // single full stop.
    EXPECT_EQ(warning->english,
              "The rule files could not be read in full:"
              "\rDifficulty_Chart2024.xml: it ends in the middle of an entry, it holds more rows "
              "than the tables have room for; the extra rows are left out."
              "\rMovements2024.xml: it holds no rule data."
              "\rDifficulties are computed from what was read.");
    // The suffix on the last piece applies to the whole joined literal, so the accents in the
    // earlier pieces are converted too. Apostrophes are written as backquotes.
    EXPECT_EQ(warning->french,
              "Les fichiers de règles n`ont pas pu être lus en entier :"
              "\rDifficulty_Chart2024.xml : il se termine au milieu d`une entrée, il contient plus "
              "de lignes que les tables ne peuvent en recevoir ; les lignes en trop sont laissées "
              "de côté."
              "\rMovements2024.xml : il ne contient aucune donnée de règles."
              "\rLes difficultés sont calculées à partir de ce qui a été lu."_w);
}

// Files are looked for in the order of kRuleFiles2024, and only the first one missing is named.
// Each step adds one file, so the message moves on to the next until none is left.
TEST(RuleFiles, TheFirstMissingFileIsNamedAndNamesMatchWhateverTheirCase) {
    TempFolder folder;
    // The declaration alone is enough, because this check looks at which files exist and not at
    // what they hold.
    WriteBytes(folder.Path() / "difficulty_chart2024.XML", kDeclaration);
    // Movements2024.xml is missing as well at this point, but the message names only the earlier
    // file.
    EXPECT_EQ(MissingRuleFileMessage(folder.Path(), kRuleFiles2024)->english,
              "Could not find file Acrobatics2024.xml\rPlease reinstall the software.");

    WriteBytes(folder.Path() / "ACROBATICS2024.xml", kDeclaration);
    const std::optional<Bilingual> missing = MissingRuleFileMessage(folder.Path(), kRuleFiles2024);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->english,
              "Could not find file Movements2024.xml\rPlease reinstall the software.");
    // This message has the same text in both languages.
    EXPECT_EQ(missing->french, missing->english);

    WriteBytes(folder.Path() / "Movements2024.xml", kDeclaration);
    EXPECT_FALSE(MissingRuleFileMessage(folder.Path(), kRuleFiles2024));
}

}  // namespace
}  // namespace tw::cardeditor
