#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/ui.h"
#include "platform/shell/shell.h"

namespace tw {

// The two buttons of the team builder that start a coach-card editor, told apart by their tag.
inline constexpr int kOldStyleCardEditor = 1;
inline constexpr int kCardEditor2024 = 2;

// The data folder's "Coach Card" folder: the editors' own folder, their working folder.
std::filesystem::path CoachCardFolder(const std::filesystem::path& dataFolder);
// Its "Sheets" folder, where every assigned coach card lives under its own file name.
std::filesystem::path CoachCardSheets(const std::filesystem::path& dataFolder);

// Where the coach-card editors may be installed: the "Coach Card" folder first, then the folder
// of the running program.
struct CardEditorFolders {
    std::filesystem::path coachCard;
    std::filesystem::path program;
};

// The editor program file of button `tag`: "Pellan" for the old style ("Pellan2024x" instead
// when `otherLanguage` is on and that edition is installed), "Pellan2024" for any other tag.
std::string CardEditorProgram(int tag, bool otherLanguage, const CardEditorFolders& folders);
// The program file `name` in the first folder that holds it; nothing when neither does.
std::optional<std::filesystem::path> FindCardEditor(std::string_view name,
                                                    const CardEditorFolders& folders);

// The coach card of that name in the Sheets folder, when it is there. A name that is not a
// plain file name (a folder, "..") names no card: a card never lies outside the Sheets folder.
std::optional<std::filesystem::path> AssignedCoachCard(const std::filesystem::path& sheets,
                                                       std::string_view cardName);

// Starts `program` and goes on at once; when the desktop could not start it, says so, naming
// the program. Whether it started.
bool LaunchApp(Shell& shell, Ui& ui, const std::filesystem::path& program,
               const std::vector<std::string>& arguments,
               const std::filesystem::path& workingFolder);

// Opens the entry's coach card `cardName` in the editor of button `tag`, or, when the entry
// has no card or its file is gone and the operator agrees, starts that editor on a new card.
// The card path reaches the editor as one argument, blanks and all.
void EditCoachCard(Shell& shell, Ui& ui, const std::filesystem::path& dataFolder,
                   const std::filesystem::path& programFolder, int tag, bool otherLanguage,
                   std::string_view cardName);

}  // namespace tw
