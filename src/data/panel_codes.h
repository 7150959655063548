#pragma once

#include <array>
#include <string_view>

// How an event's judges are organised. A timetable row stores a panel-system code (0..25) and,
// for figures, a figures-count code; the record editor offers the systems as 21 choices of
// "panels x judges". Callers convert the stored texts to integers first.

namespace tw {

// The record editor's choices, in list order: figures panels, 3-panel systems, the single panel,
// then the 2022 systems (two panels plus added judges). Each text starts "<panels> x <judges>".
inline constexpr std::array<std::string_view, 21> kPanelChoiceTexts{
    "4 x 3 (figures)",       "4 x 4 (figures)",       "4 x 5 (figures)",
    "4 x 6 (figures)",       "4 x 7 (figures)",       "3 x 2 (3-Panel)",
    "3 x 3 (3-Panel)",       "3 x 4 (3-Panel)",       "3 x 5 (3-Panel)",
    "3 x 6 (3-Panel)",       "3 x 7 (3-Panel)",       "1 x 5 (World Trophy)",
    "2 x 3 + 1 (2022-2025)", "2 x 3 + 2 (2022-2025)", "2 x 3 + 3 (2022-2025)",
    "2 x 4 + 1 (2022-2025)", "2 x 4 + 2 (2022-2025)", "2 x 4 + 3 (2022-2025)",
    "2 x 5 + 1 (2022-2025)", "2 x 5 + 2 (2022-2025)", "2 x 5 + 3 (2022-2025)",
};

// Codes outside 0..25 decode as two panels of 5 and show the first choice.
int JudgesPerPanel(int code);
int PanelCount(int code);
// The judges that a 2022 system adds to its two panels; 0 for other systems.
int PanelOfSystem(int code);
int FigureCount(int figuresCountCode);

// A choice outside the list gives code 0.
int PanelChoiceToCode(int choice);
// The two-panel codes 0..3 and 10 have no choice of their own and show a 2022 choice, so that
// saving such a row from the record editor stores a system the list offers.
int PanelCodeToChoice(int code);

// What the record editor's timetable page shows for a choice: panel 1 always, panels 2..4 as the
// system has them, each panel's judge count set to the system's judges per panel, which is also
// the most the operator may enter.
struct PanelChoiceLayout {
    std::array<bool, 4> panelShown{};
    int judgesPerPanel = 0;
};

// `choiceText` is one of kPanelChoiceTexts.
PanelChoiceLayout ApplyPanelChoice(std::string_view choiceText);

}  // namespace tw
