#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cardeditor/card_workbook.h"
#include "platform/dialogs/ui.h"
#include "platform/shell/shell.h"

// The editor's card file commands as its main window runs them: each asks and tells the coach
// through `ui` and hands back the card to show, or nothing when the card in the window stays
// as it is. The window then refreshes its statistics, event flags and row checks.

namespace tw::cardeditor {

// "Load a Coach Card" with a chosen file (also a dropped workbook and a start-up argument):
// asks before replacing a card of that name in the Sheets folder, reads the card whole and
// keeps a copy of it there. A card that cannot be read comes back with the reason, which the
// caller shows in its own words; nothing at all when the coach declined.
struct CardLoad {
    std::optional<CoachCard> card;
    std::string error;
};
CardLoad LoadCoachCard(const std::filesystem::path& path,
                       const std::filesystem::path& programFolder, const Edition& edition,
                       const CoachCard& current, Ui& ui);

// "Save Coach Card" / "Generate Coach Card" to the path the save dialog gave (a path longer
// than the limit is cut, with a message). The file saved; nothing when the save failed, which
// the coach has been told. `cellWritten` follows the element cells as they are written.
std::optional<std::filesystem::path> SaveCoachCard(const CoachCard& card, const Edition& edition,
                                                   const std::filesystem::path& chosen, Ui& ui,
                                                   const CellWritten& cellWritten = {});

// Edition 2: the card of a coach-card text file. `clipboard` receives the pieces read.
std::optional<CoachCard> ImportCoachCardFile(const std::filesystem::path& path,
                                             const CoachCard& current, Ui& ui,
                                             std::string& clipboard);

// Files dropped on the main window: the first card file among them is loaded or imported.
std::optional<CoachCard> DropCoachCards(const std::vector<std::filesystem::path>& files,
                                        const std::filesystem::path& programFolder,
                                        const Edition& edition, const CoachCard& current, Ui& ui,
                                        std::string& clipboard);

// Edition 2's "Generate a Judge Slip": the slip written to the program's "Judge Slips" folder
// of the user's own cache and opened on the desktop for printing; where nothing opens it, the
// window's notice names it.
void GenerateJudgeSlip(const CoachCard& card, const Edition& edition, Shell& shell, Ui& ui);

}  // namespace tw::cardeditor
