/*
 * Runs small synthetic rule sets through the checks for one card row and for a whole grid, and
 * pins the DD, message, validity and explanation that come out. The expected DDs are sums of the
 * round values in the synthetic tables, so changing a value there shifts results here.
 * Table-driven cases cover the limits of editions 3 and 2 in editor mode; separate tests cover row
 * mode, where a stored DD is compared with the calculated one, numbers that cannot be read, and
 * the marks written into a grid.
 */
#include "cardeditor/rules_engine.h"

#include <gtest/gtest.h>

#include "cardeditor/edition2/edition2.h"
#include "cardeditor/synthetic_rules.h"
#include "platform/convert/convert.h"

namespace tw::cardeditor {
namespace {

using testing::SyntheticRules;

// The tags are passed to the engine as plain ints, so the numbers matter and not just the names.
// They decide which required-element list is searched and whether an acrobatic counts as a pair:
// P2 is looked up among the pairs for kWomenDuetFree.
enum EventTag : int {
    kNoEvent = 0,
    kWomenSoloTech = 1,
    kMixedDuetTech = 4,
    kWomenSoloFree = 5,
    kWomenDuetFree = 7,
    kTeamTech = 9,
    kAcrobatic = 11,
    kCombo = 12,
};

// The element's fields are, in order, part, acrobatic group, declaration, bonus and stored DD;
// fields left off the end of an initializer stay empty. An empty dd means the editor row shows no
// value, which differs from a shown 0.000.
struct RuleCase {
    const char* name;
    int event;
    ElementFields element;
    const char* dd;       // as the editor row shows it
    const char* message;  // the rule message, empty when the limits hold
};

// Validity is not listed per case: it is expected to be true exactly when the message is empty. So
// in editor mode an unknown code such as TRE9z, which yields a blank DD, still counts as valid.
// The EXPECT checks let the remaining cases run after a failure, and the name tells which one
// failed.
void ExpectCases(const Edition& edition, const std::vector<RuleCase>& cases) {
    const CardRules rules = SyntheticRules(edition);
    for (const RuleCase& c : cases) {
        const ElementCheck check = CheckElementRow(rules, c.event, c.element, CheckMode::Editor);
        EXPECT_EQ(check.editorDD, c.dd) << c.name;
        EXPECT_EQ(check.message, c.message) << c.name;
        EXPECT_EQ(check.valid, std::string(c.message).empty()) << c.name;
    }
}

// Hybrids start from 0.5: T1 T2 gives 0.5+0.3+0.5=1.300, and T1*0.3 gives 0.5+0.09=0.590. ChoHY
// stays at 1.000 whatever it declares. Limits add up fractions, with five declarations per family
// and three per movement still allowed: T5*0.5 T6*0.5 after four full ones makes 5.0 and passes,
// while a sixth at 0.3 makes 5.3 and fails. Going over a limit adds a message but takes nothing
// off the DD. Built acrobatics add each part to the group's base mark: 0.8+0.2+0.1+0.1+0.15=1.350.
TEST(RulesEngine, Edition3ValuesAndLimits) {
    ExpectCases(
        kEdition3,
        {
            // Required elements, by the kind of the event's name.
            {"TRE of a solo", kWomenSoloTech, {"TRE", "", "TRE1b"}, "1.100", ""},
            {"TRE of a team", kTeamTech, {"TRE", "", "TRE1a"}, "0.950", ""},
            {"TRE of a mixed duet, not a duet", kMixedDuetTech, {"TRE", "", "TRE1a"}, "0.900", ""},
            {"TRE of a duet", kWomenDuetFree, {"TRE", "", "TRE1a"}, "0.850", ""},
            {"TRE of an acrobatic routine takes the solo ones",
             kAcrobatic,
             {"TRE", "", "TRE1a"},
             "0.800",
             ""},
            {"TRE of a combo takes the solo ones", kCombo, {"TRE", "", "TRE1b"}, "1.100", ""},
            {"TRE not in the chart", kWomenSoloTech, {"TRE", "", "TRE9z"}, "", ""},
            {"TRE declaring nothing", kWomenSoloTech, {"TRE", "", ""}, "", ""},
            // Acrobatics: pairs in duet events, else catalogue or builder over the group's base
            // mark.
            {"pair acrobatic", kWomenDuetFree, {"ACRO", "ACRO-A", "P2"}, "0.700", ""},
            {"pair acrobatic not in the list", kWomenDuetFree, {"ACRO", "", "P9"}, "0.100", ""},
            {"catalogued acrobatic", kWomenSoloFree, {"ACRO", "ACRO-A", "A-Sq"}, "1.900", ""},
            {"built acrobatic", kWomenSoloFree, {"ACRO", "ACRO-A", "A-Sq-Ft-pk/tk2"}, "1.350", ""},
            {"acrobatic declaring nothing", kWomenSoloFree, {"ACRO", "ACRO-A", ""}, "0.800", ""},
            {"no acrobatic group of that code", kWomenSoloFree, {"ACRO", "ACRO-Z", "A-Sq"}, "", ""},
            {"no event checked", kNoEvent, {"ACRO", "ACRO-B", "B-Th"}, "0.900", ""},
            // Hybrids.
            {"choreography hybrid", kWomenSoloFree, {"ChoHY", "", "T1 T2", "4PC"}, "1.000", ""},
            {"required hybrid declaring nothing", kWomenSoloFree, {"ReqHY"}, "0.500", ""},
            {"hybrid", kWomenSoloFree, {"HYBRID", "", "T1 T2"}, "1.300", ""},
            {"a code at a fraction", kWomenSoloFree, {"HYBRID", "", "T1*0.3"}, "0.590", ""},
            {"a two-letter family looks the code up from its second letter",
             kWomenSoloFree,
             {"HYBRID", "", "TR2"},
             "0.850",
             ""},
            {"a code in no family", kWomenSoloFree, {"ReqHY", "", "Q7"}, "0.500", ""},
            {"two blanks in a row declare nothing more",
             kWomenSoloFree,
             {"HYBRID", "", "T1  T2"},
             "1.300",
             ""},
            {"five declarations of a family",
             kWomenSoloFree,
             {"HYBRID", "", "T1 T2 T3 T4 T5"},
             "1.600",
             ""},
            {"six declarations of a family",
             kWomenSoloFree,
             {"HYBRID", "", "T1 T2 T3 T4 T5 T6"},
             "1.700",
             "Exceeded declarations \r Exceeds declarations (T)"},
            {"fractions up to five",
             kWomenSoloFree,
             {"HYBRID", "", "T1 T2 T3 T4 T5*0.5 T6*0.5"},
             "1.600",
             ""},
            {"fractions over five",
             kWomenSoloFree,
             {"ReqHY", "", "T1 T2 T3 T4 T5 T6*0.3"},
             "1.630",
             "Exceeded declarations \r Exceeds declarations (T)"},
            {"a movement three times", kWomenSoloFree, {"HYBRID", "", "T1 T1 T1"}, "1.400", ""},
            {"a movement three and a half times",
             kWomenSoloFree,
             {"HYBRID", "", "T1 T1 T1 T1*0.5"},
             "1.550",
             "\r Exceeds techniques (T1)"},
            {"both limits",
             kWomenSoloFree,
             {"HYBRID", "", "S1 T1 T1 T1 T1 T2 T3"},
             "2.500",
             "Exceeded declarations \r Exceeds declarations (T)\r Exceeds techniques (T1)"},
            {"bonus", kWomenSoloFree, {"HYBRID", "", "", "4PC R1"}, "0.800", ""},
            {"bonus at a fraction", kWomenSoloFree, {"ReqHY", "", "", "4PC*0.5"}, "0.550", ""},
            {"bonus of DD 0", kWomenSoloFree, {"HYBRID", "", "", "4PX"}, "0.500", ""},
            // Elements without rules.
            {"transition", kWomenSoloFree, {"TRANS", "", "T1", "", "1.5"}, "", ""},
            {"empty part", kWomenSoloFree, {"", "ACRO-A", "A-Sq"}, "", ""},
        });
}

// Here a limit also lowers the DD. A family may hold two declarations; beyond that the cheapest
// are removed until it fits, so F1 F2 F3 gives 0.6-0.1=0.500. T1 T1 T1 T1*0.5 counts 3.5 and loses
// 0.15 and then 0.3, leaving 0.600. Thrusts and rotations also have a limit of four entries
// however small their fractions: five thrusts at 0.3 count 1.5 but still lose the cheapest,
// 0.42-0.03=0.390. The two messages differ, and the leading space of the second belongs to its
// text.
TEST(RulesEngine, Edition2ValuesAndLimits) {
    ExpectCases(
        kEdition2,
        {
            {"TRE of a mixed team", kTeamTech, {"TRE", "", "TRE1a"}, "0.950", ""},
            {"pair acrobatic without the pair base mark",
             kWomenDuetFree,
             {"ACRO", "", "P2"},
             "0.600",
             ""},
            {"catalogued acrobatic without the group's base mark",
             kWomenSoloFree,
             {"ACRO", "ACRO-A", "A-Sq"},
             "1.100",
             ""},
            {"built acrobatic: the group first, the direction before the support",
             kWomenSoloFree,
             {"ACRO", "ACRO-A", "A1-Sq-Fw-Ft-pk"},
             "0.500",
             ""},
            {"hybrid without the base mark", kWomenSoloFree, {"HYBRID", "", "F1 F2"}, "0.300", ""},
            {"required and choreography hybrids are unknown",
             kWomenSoloFree,
             {"ReqHY", "", "F1"},
             "",
             ""},
            {"choreography hybrid", kWomenSoloFree, {"ChoHY", "", "F1"}, "", ""},
            {"a two-letter family", kWomenSoloFree, {"HYBRID", "", "AW1"}, "0.400", ""},
            {"three of a family: the cheapest is taken out",
             kWomenSoloFree,
             {"HYBRID", "", "F1 F2 F3"},
             "0.500",
             "Exceeded movements (F)"},
            {"two families over",
             kWomenSoloFree,
             {"HYBRID", "", "F1 C1 F2 F3 C1 C1"},
             "1.000",
             "Exceeded movements (F)(C)"},
            {"fractions written in brackets",
             kWomenSoloFree,
             {"HYBRID", "", "T1*(0.5) T2*(0.5) T3*(0.5) T4*(0.5) T1*(0.5)"},
             "0.650",
             "Exceeded movements (T)"},
            {"five thrusts within two declarations",
             kWomenSoloFree,
             {"HYBRID", "", "T1*0.3 T2*0.3 T3*0.3 T4*0.3 T1*0.3"},
             "0.390",
             " Exceeded 4 movements (T)"},
            {"five rotations within two declarations",
             kWomenSoloFree,
             {"HYBRID", "", "R1*0.3 R1*0.3 R1*0.3 R1*0.3 R1*0.3"},
             "0.480",
             " Exceeded 4 movements (R)"},
            {"airwork over the limit, then five thrusts",
             kWomenSoloFree,
             {"HYBRID", "", "AW1 AW1 AW1 T1*0.3 T2*0.3 T3*0.3 T4*0.3 T1*0.3"},
             "1.190",
             "Exceeded movements (AW) Exceeded 4 movements (T)"},
            {"a thrust level above 4 is no limited thrust",
             kWomenSoloFree,
             {"HYBRID", "", "T5 T5 T5"},
             "1.800",
             ""},
            {"no technique limit",
             kWomenSoloFree,
             {"HYBRID", "", "T1 T1 T1"},
             "0.600",
             "Exceeded movements (T)"},
            // The half declaration goes first, then one full one: two remain.
            {"mixed fractions over the limit",
             kWomenSoloFree,
             {"HYBRID", "", "T1 T1 T1 T1*0.5"},
             "0.600",
             "Exceeded movements (T)"},
            {"bonus in brackets", kWomenSoloFree, {"HYBRID", "", "", "4PC*(0.5)"}, "0.050", ""},
        });
}

// The explanation holds formatted text, so these checks fix the number of decimals and the way
// terms are joined as well as the values.
TEST(RulesEngine, TheEditorRowGetsTheExplanation) {
    const CardRules rules = SyntheticRules(kEdition3);
    // The return type is deduced as a value, so the explanation is copied out of the temporary
    // ElementCheck and outlives it.
    auto explain = [&](int event, ElementFields element) {
        return CheckElementRow(rules, event, element, CheckMode::Editor).explanation;
    };
    // Joins the rows into one string so that a single comparison covers their number, order, codes
    // and descriptions, and a failure prints all of them.
    auto rows = [](const DDExplanation& e) {
        std::string text;
        for (const DDExplanation::Row& row : e.rows)
            text += "[" + row.code + "|" + row.description + "]";
        return text;
    };

    // The DD is 0.5+0.3+0.25+0.1=1.150. Q7 is in no family, so it adds no term to the difficulty,
    // yet it keeps its row with an empty description.
    DDExplanation hybrid = explain(kWomenSoloFree, {"HYBRID", "", "T1 T2*0.5 Q7", "4PC 4PX"});
    EXPECT_EQ(hybrid.baseMark, "0.50");
    EXPECT_EQ(hybrid.difficulty, "0.300+0.500*0.5");
    EXPECT_EQ(hybrid.bonus, "0.100");  // a bonus of DD 0 is not shown
    EXPECT_EQ(hybrid.dd, "1.150");
    EXPECT_EQ(rows(hybrid), "[T1|Thrust T1][T2*0.5|Thrust T2][Q7|]");

    // A-Sq-pk is not in the catalogue, so it is built from its movements. The leading A names the
    // group and gets no row of its own.
    DDExplanation built = explain(kWomenSoloFree, {"ACRO", "ACRO-A", "A-Sq-pk"});
    EXPECT_EQ(built.baseMark, "0.800");
    EXPECT_EQ(built.difficulty, "0.200+0.100");
    EXPECT_EQ(rows(built), "[Sq|DD: 0.200  \rSquat][pk|DD: 0.100  \rPike]");

    // The base mark of a pair is written with two decimals, that of an acrobatic group with three.
    DDExplanation pair = explain(kWomenDuetFree, {"ACRO", "", "P1"});
    EXPECT_EQ(pair.baseMark + " " + pair.difficulty + " " + pair.dd, "0.10 0.400 0.500");
    EXPECT_EQ(rows(pair), "[P1|Pair lift]");

    DDExplanation tre = explain(kWomenSoloTech, {"TRE", "", "TRE1a"});
    EXPECT_EQ(tre.difficulty, "0.800");

    // For this part the difficulty repeats the stored DD as it was typed, 2.5, while the DD stays
    // at the fixed 1.000.
    DDExplanation choreography = explain(kWomenSoloFree, {"ChoHY", "", "", "", "2.5"});
    EXPECT_EQ(choreography.difficulty + " " + choreography.dd, "2.5 1.000");

    DDExplanation nothing = explain(kWomenSoloFree, {"TRANS"});
    EXPECT_EQ(nothing.dd, "");
    EXPECT_TRUE(nothing.rows.empty());

    const CardRules earlier = SyntheticRules(kEdition2);
    // The declaration taken out for the limit stays visible: all three terms are listed, then the
    // cheapest is subtracted at the end.
    DDExplanation reduced =
        CheckElementRow(earlier, kWomenSoloFree, {"HYBRID", "", "F1 F2 F3"}, CheckMode::Editor)
            .explanation;
    EXPECT_EQ(reduced.baseMark + " " + reduced.difficulty, "0.50 0.100+0.200+0.300-0.100");
    // Edition 2 shows one sum, 0.05+0.2=0.250, where edition 3 lists the terms. The base mark is
    // displayed although this edition does not add it to the DD.
    DDExplanation acrobatic =
        CheckElementRow(earlier, kWomenSoloFree, {"ACRO", "ACRO-A", "A1-Sq"}, CheckMode::Editor)
            .explanation;
    EXPECT_EQ(acrobatic.baseMark + " " + acrobatic.difficulty, "0.800 0.250");
    EXPECT_EQ(rows(acrobatic), "[A1|DD: 0.050  \rAirborne one][Sq|DD: 0.200  \rSquat]");
}

// In row mode validity rests on the stored DD as well as on the limits. T1 T2 comes to 1.300, the
// value the stored texts are held against.
TEST(RulesEngine, ARowIsValidWhenItsStoredDDIsTheDDTheRulesGive) {
    const CardRules rules = SyntheticRules(kEdition3);
    struct StoredCase {
        const char* stored;
        bool valid;
    };
    // The comparison is numeric, not textual: a missing zero, surrounding blanks or a difference
    // in the eighth decimal do not matter, but 0.01 does.
    for (const StoredCase& c : std::vector<StoredCase>{{"1.3", true},
                                                       {"1.30000001", true},
                                                       {" 1.300 ", true},
                                                       {"1.31", false},
                                                       {"", false}}) {
        const ElementCheck check = CheckElementRow(
            rules, kWomenSoloFree, {"HYBRID", "", "T1 T2", "", c.stored}, CheckMode::Row);
        EXPECT_EQ(check.valid, c.valid) << c.stored;
        EXPECT_EQ(check.editorDD, "") << "row mode leaves the editor row alone";
    }
    // A blank DD stands for 0.000.
    EXPECT_TRUE(CheckElementRow(rules, kWomenSoloFree, {"TRANS"}, CheckMode::Row).valid);
    // A row over a limit is invalid whatever its DD.
    EXPECT_FALSE(CheckElementRow(rules, kWomenSoloFree,
                                 {"HYBRID", "", "T1 T2 T3 T4 T5 T6", "", "1.7"}, CheckMode::Row)
                     .valid);
}

// Text that cannot be read as a number is not taken as zero; the exception reaches the caller, who
// must be ready for it. This holds for a fraction in a declaration and for a stored DD, where a
// decimal comma is refused.
TEST(RulesEngine, ANumberThatIsNotOneEndsTheCheck) {
    const CardRules rules = SyntheticRules(kEdition3);
    EXPECT_THROW(
        CheckElementRow(rules, kWomenSoloFree, {"HYBRID", "", "T1*0.5x"}, CheckMode::Editor),
        ConvertError);
    EXPECT_THROW(
        CheckElementRow(rules, kWomenSoloFree, {"HYBRID", "", "T1", "", "1,3"}, CheckMode::Row),
        ConvertError);
    // Brackets are accepted in this edition, but what they enclose must still be a number.
    EXPECT_THROW(CheckElementRow(SyntheticRules(kEdition2), kWomenSoloFree,
                                 {"HYBRID", "", "T1*(half)"}, CheckMode::Editor),
                 ConvertError);
}

// Row 0 is not a card row, hence the extra row in the grid and the first element in row 1.
TEST(RulesEngine, CheckAllRowsMarksOnlyTheRowsTheRulesDoNotConfirm) {
    const CardRules rules = SyntheticRules(kEdition3);
    StringGrid grid(kCardColumns, kCardRows + 1);
    // This row is correct but arrives with a 1 in its last column, so the test also shows that an
    // old mark is cleared.
    grid.SetRow(1, {"0:00-0:10", "HYBRID", "1", "", "T1 T2", "", "1.300", "1"});
    grid.SetRow(2, {"", "TRE", "2", "", "TRE1a", "", "0.900"});   // the chart says 0.800
    grid.SetRow(3, {"", "ACRO", "3", "ACRO-A", "A-Sq", "", ""});  // no DD: not checked
    // The DD matches, 0.5+1.2=1.700, so the mark on this row can come from nothing but the limit
    // of five declarations.
    grid.SetRow(4, {"", "HYBRID", "4", "", "T1 T2 T3 T4 T5 T6", "", "1.700"});

    const CardCheck card = CheckAllRows(rules, kWomenSoloTech, grid);

    std::string marks;
    // Row 5 was never filled and has to stay unmarked too.
    for (int row = 1; row <= 5; ++row) marks += "[" + grid.Cell(kColTC, row) + "]";
    EXPECT_EQ(marks, "[][1][][1][]");
    EXPECT_TRUE(card.errors);
    // One message for two marked rows: a DD that differs sets the mark and the error flag but adds
    // no text here.
    EXPECT_EQ(card.ruleMessages,
              std::vector<std::string>{"Exceeded declarations \r Exceeds declarations (T)"});

    // Row 2 still carries its mark from the first run, so a false result shows that errors come
    // from the fresh check and not from marks already in the grid.
    grid.SetCell(kColDD, 2, "0.800");
    grid.SetRow(4, {});
    EXPECT_FALSE(CheckAllRows(rules, kWomenSoloTech, grid).errors);
}

}  // namespace
}  // namespace tw::cardeditor
