/*
 * Finds an installed editor program and the entry's card, then starts the one on the other.
 * EditCoachCard runs the whole path: it picks the program name, looks for it in both folders,
 * chooses a working folder, and then passes either the card's path or a request for a new card to
 * LaunchApp. Each obstacle is told to the operator and ends the path there.
 */
#include "entries/coach_card_editor.h"

#include <system_error>

namespace tw {

namespace fs = std::filesystem;

fs::path CoachCardFolder(const fs::path& dataFolder) { return dataFolder / "Coach Card"; }

fs::path CoachCardSheets(const fs::path& dataFolder) {
    return CoachCardFolder(dataFolder) / "Sheets";
}

std::optional<fs::path> FindCardEditor(std::string_view name, const CardEditorFolders& folders) {
    for (const fs::path& folder : {folders.coachCard, folders.program}) {
        // An empty folder joined with the name would give a relative path, looked up in the
        // current directory.
        if (folder.empty()) continue;
        std::error_code error;
        const fs::path program = folder / std::string(name);
        if (fs::is_regular_file(program, error)) return program;
    }
    return std::nullopt;
}

std::string CardEditorProgram(int tag, bool otherLanguage, const CardEditorFolders& folders) {
    if (tag != kOldStyleCardEditor) return "Pellan2024";
    // The installed copy is looked for here, so a missing one falls back to "Pellan"; the other
    // names are returned unchecked, and the caller's own search finds out whether they exist.
    if (otherLanguage && FindCardEditor("Pellan2024x", folders)) return "Pellan2024x";
    return "Pellan";
}

std::optional<fs::path> AssignedCoachCard(const fs::path& sheets, std::string_view cardName) {
    const fs::path name{std::string(cardName)};
    // "a/b" differs from its file name "b" and is refused, but "." and ".." equal their own file
    // names and need tests of their own.
    if (cardName.empty() || name != name.filename() || name == "." || name == "..")
        return std::nullopt;
    std::error_code error;
    const fs::path card = sheets / name;
    // With the error code, an unreadable path counts as no card instead of throwing.
    if (!fs::is_regular_file(card, error)) return std::nullopt;
    return card;
}

bool LaunchApp(Shell& shell, Ui& ui, const fs::path& program,
               const std::vector<std::string>& arguments, const fs::path& workingFolder) {
    if (shell.StartProgram(program, arguments, workingFolder)) return true;
    const std::string name = program.filename().string();
    ui.Message(MessageKind::Error, {"Could not start program : " + name,
                                    "Impossible de lancer le programme : " + name});
    return false;
}

void EditCoachCard(Shell& shell, Ui& ui, const fs::path& dataFolder, const fs::path& programFolder,
                   int tag, bool otherLanguage, std::string_view cardName) {
    const CardEditorFolders folders{CoachCardFolder(dataFolder), programFolder};
    const std::string name = CardEditorProgram(tag, otherLanguage, folders);
    const std::optional<fs::path> program = FindCardEditor(name, folders);
    if (!program) {
        const std::string missing = "Could not find program : " + name;
        ui.Message(MessageKind::Warning, {missing, missing});
        return;
    }
    // The editors read their rule files from the "Coach Card" folder; one installed beside the
    // running program still starts when the data folder has none.
    std::error_code error;
    const fs::path working =
        fs::is_directory(folders.coachCard, error) ? folders.coachCard : program->parent_path();
    if (const std::optional<fs::path> card =
            AssignedCoachCard(CoachCardSheets(dataFolder), cardName)) {
        // The result can be dropped, since LaunchApp has already reported a failed start.
        LaunchApp(shell, ui, *program, {card->string()}, working);
        return;
    }
    // An empty name, a refused name and a missing file all arrive here alike, as AssignedCoachCard
    // returns nothing for each.
    const std::string question = "Coach Card : " + std::string(cardName) +
                                 "\rDoes not exist. Would you like to create a new one?";
    if (ui.Ask({question, question}, Buttons::YesNo) != Answer::Yes) return;
    LaunchApp(shell, ui, *program, {"NEW"}, working);
}

}  // namespace tw
