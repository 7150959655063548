/*
 * Checks how a numeric panel code is decoded into panels, judges and an added panel number, and
 * how codes map to the choices offered to the operator. One table drives the decoding tests, and
 * the choice texts are then parsed by position to confirm that they agree with their codes. The
 * last tests cover the number of figures and the layout derived from a choice text.
 */
#include "data/panel_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace tw {
namespace {

constexpr int kNoChoice = -1;

// choice is what PanelChoiceToCode must turn back into this code; shownChoice is what
// PanelCodeToChoice gives for it. They part for codes without an item: code 0 shows choice 16, but
// choice 16 yields code 21.
struct CodeCase {
    int code;
    int judges;
    int panels;
    int added;
    int choice;  // kNoChoice: no item of its own
    int shownChoice;
};

// The whole code table, as the record editor, the scoring engine and the reports read it.
constexpr CodeCase kCodes[] = {
    {0, 7, 2, 0, kNoChoice, 16},
    {1, 5, 2, 0, kNoChoice, 14},
    {2, 4, 2, 0, kNoChoice, 13},
    {3, 3, 2, 0, kNoChoice, 12},
    {4, 7, 4, 0, 4, 4},
    {5, 5, 4, 0, 2, 2},
    {6, 4, 4, 0, 1, 1},
    {7, 3, 4, 0, 0, 0},
    {8, 5, 1, 0, 11, 11},
    {9, 6, 4, 0, 3, 3},
    {10, 6, 2, 0, kNoChoice, 15},
    {11, 5, 3, 0, 8, 8},
    {12, 3, 3, 0, 6, 6},
    {13, 4, 3, 0, 7, 7},
    {14, 2, 3, 0, 5, 5},
    {15, 6, 3, 0, 9, 9},
    {16, 7, 3, 0, 10, 10},
    {17, 3, 2, 1, 12, 12},
    {18, 3, 2, 2, 13, 13},
    {19, 3, 2, 3, 14, 14},
    {20, 4, 2, 1, 15, 15},
    {21, 4, 2, 2, 16, 16},
    {22, 4, 2, 3, 17, 17},
    {23, 5, 2, 1, 18, 18},
    {24, 5, 2, 2, 19, 19},
    {25, 5, 2, 3, 20, 20},
    // Codes that name no system.
    {26, 5, 2, 0, kNoChoice, 0},
    {-1, 5, 2, 0, kNoChoice, 0},
    {1000, 5, 2, 0, kNoChoice, 0},
};

TEST(PanelCodes, DecodesEveryCode) {
    for (const CodeCase& c : kCodes) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        EXPECT_EQ(JudgesPerPanel(c.code), c.judges);
        EXPECT_EQ(PanelCount(c.code), c.panels);
        EXPECT_EQ(PanelOfSystem(c.code), c.added);
        EXPECT_EQ(PanelCodeToChoice(c.code), c.shownChoice);
        // The way back holds only for codes with an item of their own, so the others skip it.
        if (c.choice != kNoChoice) {
            EXPECT_EQ(PanelChoiceToCode(c.choice), c.code);
        }
    }
}

// The table's choices run from 0 to 20, so 21 is the first one past the end.
TEST(PanelCodes, ChoicesOutsideTheListGiveCodeZero) {
    EXPECT_EQ(PanelChoiceToCode(21), 0);
    EXPECT_EQ(PanelChoiceToCode(-1), 0);
}

// The texts the operator picks from must describe the systems their codes decode to.
TEST(PanelCodes, ChoiceTextsMatchTheirSystems) {
    for (int choice = 0; choice < static_cast<int>(kPanelChoiceTexts.size()); ++choice) {
        std::string_view text = kPanelChoiceTexts[static_cast<size_t>(choice)];
        SCOPED_TRACE(std::string(text));
        const int code = PanelChoiceToCode(choice);
        EXPECT_EQ(PanelCodeToChoice(code), choice);
        // The texts have a fixed form with single digits: in "2 x 4 + 3" character 0 is the panel
        // count and character 4 the judges.
        EXPECT_EQ(text[0] - '0', PanelCount(code));
        EXPECT_EQ(text[4] - '0', JudgesPerPanel(code));
        const int added = PanelOfSystem(code);
        // Without an added panel this looks for " + 0", which must be absent.
        EXPECT_EQ(text.find(" + " + std::to_string(added)) != std::string_view::npos, added > 0);
    }
}

// Codes 0 and 1 give one and two figures; the others tried, even -1, give four.
TEST(PanelCodes, FigureCount) {
    struct Case {
        int code, figures;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 4}, Case{-1, 4}, Case{7, 4}})
        EXPECT_EQ(FigureCount(c.code), c.figures) << "code " << c.code;
}

// Only the leading "N x M" counts: "2 x 4 + 3" shows the first two panels with four judges, and
// the "+ 3" opens no further panel.
TEST(PanelCodes, ApplyPanelChoice) {
    struct Case {
        std::string_view text;
        std::array<bool, 4> shown;
        int judges;
    };
    const Case cases[] = {
        {"1 x 5 (World Trophy)", {true, false, false, false}, 5},
        {"2 x 4 + 3 (2022-2025)", {true, true, false, false}, 4},
        {"3 x 2 (3-Panel)", {true, true, true, false}, 2},
        {"4 x 7 (figures)", {true, true, true, true}, 7},
    };
    for (const Case& c : cases) {
        const PanelChoiceLayout layout = ApplyPanelChoice(c.text);
        EXPECT_EQ(layout.panelShown, c.shown) << c.text;
        EXPECT_EQ(layout.judgesPerPanel, c.judges) << c.text;
    }
}

}  // namespace
}  // namespace tw
