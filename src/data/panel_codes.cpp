/*
 * Decodes panel-system codes by table lookup and converts between those codes and the record
 * editor's choices. Code lookups go through SystemOf, which accepts any integer, while the way
 * back searches the table by choice. The two directions are not exact inverses: a code that
 * borrows a choice comes back as the code that owns it.
 */
#include "data/panel_codes.h"

#include <algorithm>

namespace tw {

namespace {

struct PanelSystem {
    int judgesPerPanel;
    int panels;
    int addedJudges;
    int choice;   // the record editor's item for the code
    bool listed;  // false: the code has no item of its own and borrows `choice`
};

// Indexed by code.
constexpr std::array<PanelSystem, 26> kPanelSystems{{
    {7, 2, 0, 16, false},  // 0
    {5, 2, 0, 14, false},  // 1
    {4, 2, 0, 13, false},  // 2
    {3, 2, 0, 12, false},  // 3
    {7, 4, 0, 4, true},    // 4
    {5, 4, 0, 2, true},    // 5
    {4, 4, 0, 1, true},    // 6
    {3, 4, 0, 0, true},    // 7
    {5, 1, 0, 11, true},   // 8
    {6, 4, 0, 3, true},    // 9
    {6, 2, 0, 15, false},  // 10
    {5, 3, 0, 8, true},    // 11
    {3, 3, 0, 6, true},    // 12
    {4, 3, 0, 7, true},    // 13
    {2, 3, 0, 5, true},    // 14
    {6, 3, 0, 9, true},    // 15
    {7, 3, 0, 10, true},   // 16
    {3, 2, 1, 12, true},   // 17
    {3, 2, 2, 13, true},   // 18
    {3, 2, 3, 14, true},   // 19
    {4, 2, 1, 15, true},   // 20
    {4, 2, 2, 16, true},   // 21
    {4, 2, 3, 17, true},   // 22
    {5, 2, 1, 18, true},   // 23
    {5, 2, 2, 19, true},   // 24
    {5, 2, 3, 20, true},   // 25
}};

constexpr PanelSystem kUnknownSystem{5, 2, 0, 0, false};

const PanelSystem& SystemOf(int code) {
    return code >= 0 && code < static_cast<int>(kPanelSystems.size())
               ? kPanelSystems[static_cast<size_t>(code)]
               : kUnknownSystem;
}

// A position past the end, or a character that is not a digit, reads as 0.
int DigitAt(std::string_view text, size_t at) {
    return at < text.size() && text[at] >= '0' && text[at] <= '9' ? text[at] - '0' : 0;
}

}  // namespace

int JudgesPerPanel(int code) { return SystemOf(code).judgesPerPanel; }

int PanelCount(int code) { return SystemOf(code).panels; }

int PanelOfSystem(int code) { return SystemOf(code).addedJudges; }

// Code 0 gives 1 figure and code 1 gives 2; any other value, negative ones included, gives 4.
int FigureCount(int figuresCountCode) {
    return figuresCountCode == 0 ? 1 : figuresCountCode == 1 ? 2 : 4;
}

int PanelChoiceToCode(int choice) {
    // Testing `listed` passes over borrowed choices: codes 3 and 17 both hold choice 12, and the
    // search must return 17.
    auto system = std::ranges::find_if(
        kPanelSystems, [choice](const PanelSystem& s) { return s.listed && s.choice == choice; });
    return system == kPanelSystems.end() ? 0 : static_cast<int>(system - kPanelSystems.begin());
}

int PanelCodeToChoice(int code) { return SystemOf(code).choice; }

// Both counts are read at fixed places, characters 0 and 4, so each must stay a single digit in
// the texts.
PanelChoiceLayout ApplyPanelChoice(std::string_view choiceText) {
    const int panels = DigitAt(choiceText, 0);
    PanelChoiceLayout layout;
    // Panel 1 stays shown even when no count can be read; "3 x 4 (3-Panel)" shows indexes 0 to 2
    // and hides 3.
    for (size_t panel = 0; panel < layout.panelShown.size(); ++panel)
        layout.panelShown[panel] = panel == 0 || static_cast<int>(panel) < panels;
    layout.judgesPerPanel = DigitAt(choiceText, 4);
    return layout;
}

}  // namespace tw
