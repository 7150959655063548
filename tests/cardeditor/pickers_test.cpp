/*
 * Pins down what the element editor's pick lists offer, when a choice is refused and how a choice
 * changes the row being edited. Lists come back as plain data, rows plus the index of the selected
 * one. The part, required element and bonus lists begin with a clear row that has an empty code,
 * so index 0 also stands for a code that is not offered. Refusals and warnings are optional texts,
 * present only when a choice does not apply. Many questions are put to both edition 2 and edition
 * 3 because their answers differ.
 */
#include "cardeditor/pickers.h"

#include <gtest/gtest.h>

#include "cardeditor/synthetic_rules.h"

namespace tw::cardeditor {
namespace {

using testing::SyntheticRules;

// Every code is followed by a comma, so the clear row shows up as a leading comma and a list that
// holds nothing else reads ",".
std::string Codes(const PickerList& list) {
    std::string codes;
    for (const PickerRow& row : list.rows) codes += row.code + ",";
    return codes;
}

TEST(Pickers, ThePartListOffersWhatTheEventAllows) {
    EXPECT_EQ(Codes(PartList(kEdition3, EventKindOf(4, kEdition3), "")),
              ",TRE,ACRO,HYBRID,TRANS,TRANS-SuConn,ReqHY,ChoHY,");
    EXPECT_EQ(Codes(PartList(kEdition3, EventKindOf(10, kEdition3), "")), ",ACRO,HYBRID,TRANS,ChoHY,");
    EXPECT_EQ(Codes(PartList(kEdition2, EventKindOf(4, kEdition2), "")), ",TRE,ACRO,HYBRID,TRANS,");
    // The index counts the clear row: ACRO is 1 and HYBRID is 2. TRE is not offered for event 10,
    // so the clear row is selected.
    EXPECT_EQ(PartList(kEdition3, EventKindOf(10, kEdition3), "HYBRID").selected, 2);
    EXPECT_EQ(PartList(kEdition3, EventKindOf(10, kEdition3), "TRE").selected, 0);
}

TEST(Pickers, ARequiredElementIsOfferedOnlyOnTheRowThatDeclaresIt) {
    const CardRules rules = SyntheticRules(kEdition3);
    StringGrid grid(kCardColumns, kCardRows + 1);
    grid.SetCell(kColPart, 3, "TRE");
    grid.SetCell(kColDeclared, 3, "TRE1b");
    // Both calls see the same grid, in which row 3 declares TRE1b. Asked for row 5 the list holds
    // only the clear row; asked for row 3 it offers both figures, the declared one selected at
    // index 2.
    const PickerList elsewhere = RequiredElementList(rules, 1, grid, 5, "");
    EXPECT_EQ(Codes(elsewhere), ",");
    const PickerList own = RequiredElementList(rules, 1, grid, 3, "TRE1b");
    EXPECT_EQ(own.caption, "Required Elements : Solo");
    EXPECT_EQ(Codes(own), ",TRE1a,TRE1b,");
    EXPECT_EQ(own.selected, 2);
    EXPECT_EQ(RequiredElementList(rules, 4, grid, 3, "").caption,
              "Required Elements : Mixed Duet");
}

TEST(Pickers, ChoicesChangeTheEditorRowAsThePartRequires) {
    struct Case {
        std::string before, part;
        bool pair;
        std::string expected;  // base mark|declared|bonus|dd
    };
    // Choosing HYBRID again changes nothing. A pair acrobatic loses only its base mark, a
    // choreography hybrid loses everything and gets the fixed difficulty 1.000, and an empty part
    // clears the row.
    for (const Case& c : std::vector<Case>{{"TRANS", "TRANS", false, "|||"},
                                           {"HYBRID", "HYBRID", false, "B| T1|4PC|0.800"},
                                           {"ACRO", "ACRO", true, "| T1|4PC|0.800"},
                                           {"HYBRID", "ChoHY", false, "|||1.000"},
                                           {"HYBRID", "", false, "|||"}}) {
        EditorRow editor{.startTime = "",
                         .endTime = "",
                         .part = c.part,
                         .baseMark = "B",
                         .declared = " T1",
                         .bonus = "4PC",
                         .dd = "0.800"};
        // The transition starts without a declaration or difficulty but with a base mark and a
        // bonus. Those two must go even though the part is the same before and after.
        if (c.part == "TRANS") editor.declared = editor.dd = "";
        AfterPartChosen(editor, c.before, kEdition3, c.pair);
        EXPECT_EQ(editor.baseMark + "|" + editor.declared + "|" + editor.bonus + "|" + editor.dd,
                  c.expected)
            << c.before << " -> " << c.part;
    }
    // Each level is added with a blank before it, the first one too, which is why declarations
    // begin with a blank. A share is written only when not all swimmers take part: LessThanHalf
    // adds *0.3.
    EXPECT_EQ(AddHybridLevel(AddHybridLevel("", "T1", SwimmerFactor::All), "S1",
                             SwimmerFactor::LessThanHalf),
              " T1 S1*0.3");
}

TEST(Pickers, RefusalsNameWhatDoesNotApply) {
    EXPECT_EQ(BaseMarkRefusal("HYBRID", false), "The Base Mark for all Hybrids is 0.50");
    EXPECT_EQ(BaseMarkRefusal("TRE", false), "Sorry, Base Marks only apply to Acrobatics");
    EXPECT_EQ(BaseMarkRefusal("ACRO", true), "The Base Mark for all types of Pair Acrobatics is 0.10");
    EXPECT_FALSE(BaseMarkRefusal("ACRO", false));
    EXPECT_EQ(DifficultyRefusal(kEdition3, "ChoHY", 10),
              "Sorry, Difficulties do not apply to Choreography Hybrids");
    EXPECT_EQ(DifficultyRefusal(kEdition3, "TRE", 12),
              "Sorry, Difficulties do not apply to Acrobatic or Combo events");
    EXPECT_EQ(BonusRefusal(kEdition3, "HYBRID", 5),
              "Sorry, Bonuses only apply to Team Free, Team Tech and Combo");
    EXPECT_FALSE(BonusRefusal(kEdition3, "ReqHY", 12));
    // The same hybrid in event 5 is refused a bonus by edition 3, which goes by the event. Edition
    // 2 allows it and, as the next check shows, refuses by the part.
    EXPECT_FALSE(BonusRefusal(kEdition2, "HYBRID", 5));
    EXPECT_EQ(BonusRefusal(kEdition2, "TRE", 10), "Sorry, Bonuses only apply to Hybrids");
}

TEST(Pickers, BonusListsSelectTheBonusDeclaredWithItsShare) {
    const CardRules rules = SyntheticRules(kEdition2);
    const std::vector<PickerList> solo = BonusLists(rules, EventKindOf(5, kEdition2), "R1*0.3");
    ASSERT_EQ(solo.size(), 1u);  // the second family is never offered, the synthetic chart has two
    EXPECT_EQ(Codes(solo[0]), ",4PC,");
    std::vector<PickerList> lists = solo;
    lists[0].selected = 1;
    lists[0].factor = SwimmerFactor::Half;
    // Index 1 is the row after the clear row, so 4PC is chosen, and Half appends *0.5.
    EXPECT_EQ(ChosenBonuses(kEdition2, lists), "4PC*0.5");

    const std::vector<PickerList> third = BonusLists(SyntheticRules(kEdition3), {}, "");
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(Codes(third[0]), ",");  // no fifth family: the clear row alone
}

TEST(Pickers, AGroupShortOfItsRequirementsIsWarnedAbout) {
    const CardRules rules = SyntheticRules(kEdition3);
    AcroBuilder builder(rules);
    // The code names no position, which group A requires. Adding -pk below is enough to silence
    // the warning.
    builder.Prepare("A-Sq-Fw", "ACRO-A", false);
    EXPECT_EQ(GroupRequirementWarning("ACRO-A", builder),
              "GROUP A must have: CONSTRUCTION + DIRECTION + POS 1.\rNot respecting the "
              "requirements will result in a Base Mark");
    builder.Prepare("A-Sq-Fw-pk", "ACRO-A", false);
    EXPECT_FALSE(GroupRequirementWarning("ACRO-A", builder));
    // A code that leaves a kind out still restores every movement it names.
    EXPECT_EQ(builder.combo(kSupport).selected, 0);
    EXPECT_EQ(builder.combo(kPositions).Chosen(), "pk");
    EXPECT_EQ(builder.DDText(), "1.150");
}

TEST(Pickers, PairAcrobaticsAreSortedAndFoundByTheirBeginning) {
    const CardRules rules = SyntheticRules(kEdition3);
    const AcrobaticList pairs = PairAcrobaticList(rules, "P2");
    ASSERT_EQ(pairs.rows.size(), 2u);
    EXPECT_EQ(pairs.rows[1].code + " " + pairs.rows[1].dd, "P2 0.60");
    EXPECT_EQ(pairs.selected, 1);
    // Blanks around the search text are ignored. An empty text finds nothing, although it is
    // formally the beginning of every code.
    EXPECT_EQ(FindAcrobaticByPrefix(pairs, " P2 "), 1);
    EXPECT_FALSE(FindAcrobaticByPrefix(pairs, ""));
    EXPECT_FALSE(FindAcrobaticByPrefix(pairs, "Q"));

    // Edition 2 lists them by their number in the chart too, the selection kept.
    AcrobaticList numbered{.rows = {{"", "10", "A", "", ""}, {"", "9", "B", "", ""}}, .selected = 0};
    // Numbers are compared by value: 9 comes before 10, where a comparison as text would put 10
    // first. The selection follows its row, so it moves from 0 to 1 together with A.
    SortAcrobatics(numbered, AcrobaticOrder::Number);
    EXPECT_EQ(numbered.rows[0].code + numbered.rows[1].code, "BA");
    EXPECT_EQ(numbered.selected, 1);
    // In number order the search looks at the number column, so "1" finds the row numbered 10.
    EXPECT_EQ(FindAcrobaticByPrefix(numbered, "1", AcrobaticOrder::Number), 1);
    EXPECT_EQ(PairAcrobaticList(SyntheticRules(kEdition2), "").rows[1].no, "2");
}

TEST(Pickers, LongDescriptionsBreakAtABlank) {
    const std::string text = std::string(80, 'a') + " " + std::string(30, 'b') + "  ";
    // The text has 80 letters, a blank, 30 letters and two blanks. A width of 85 would cut into
    // the second word, so the break moves back to the blank at 80; that blank and the trailing
    // ones are dropped.
    const std::vector<std::string> lines = DescriptionLines(text, 85);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(80, 'a'));
    EXPECT_EQ(lines[1], std::string(30, 'b'));
    // Without a blank to break at, the line is cut at exactly the width.
    EXPECT_EQ(DescriptionLines(std::string(100, 'c'), 90).front().size(), 90u);
}

}  // namespace
}  // namespace tw::cardeditor
