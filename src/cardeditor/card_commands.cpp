/*
 * Runs the card file commands on top of the sheet and text readers and writers, telling the coach
 * through `ui` what went wrong. A drop chooses one file and goes on through the same load or
 * import as the other commands. The functions keep no state: the card in the window comes in as
 * `current`, and an empty result leaves it as it is.
 */
#include "cardeditor/card_commands.h"

#include "cardeditor/edition2/card_import.h"
#include "cardeditor/edition2/judge_slip.h"
#include "data/text_helpers.h"
#include "platform/files/file_read.h"
#include "platform/files/user_folders.h"

namespace tw::cardeditor {

namespace fs = std::filesystem;

CardLoad LoadCoachCard(const fs::path& path, const fs::path& programFolder, const Edition& edition,
                       const CoachCard& current, Ui& ui) {
    const fs::path sheets = SheetsFolder(programFolder);
    // The question comes before any reading, and only if the load would replace a card in the
    // Sheets folder. Declining returns neither card nor error, so the caller has nothing to
    // report.
    if (LoadReplacesSheetsCard(path, sheets) &&
        ui.Ask(ReplaceCardQuestion(path), Buttons::YesNo) != Answer::Yes)
        return {};
    LoadedCard loaded = ReadCoachCardSheet(path, edition, current);
    if (!loaded) return {std::nullopt, loaded.error};
    // Only a card that reads goes into the folder, so that a damaged file never replaces one.
    if (const std::optional<std::string> problem = CopyCardIntoSheets(path, sheets))
        ui.Message(MessageKind::Warning, *problem);
    return {std::move(loaded.card), {}};
}

std::optional<fs::path> SaveCoachCard(const CoachCard& card, const Edition& edition,
                                      const fs::path& chosen, Ui& ui,
                                      const CellWritten& cellWritten) {
    fs::path path = chosen;
    if (const std::optional<fs::path> cut = CutCardPath(chosen)) {
        // From here on the cut path is the one written and returned, so the caller learns the real
        // file name.
        path = *cut;
        ui.Message(MessageKind::Information, CardPathCutMessage(path));
    }
    if (const std::optional<std::string> problem =
            SaveCoachCardSheet(card, edition, path, cellWritten)) {
        ui.Message(MessageKind::Error, *problem);
        return std::nullopt;
    }
    return path;
}

std::optional<CoachCard> ImportCoachCardFile(const fs::path& path, const CoachCard& current, Ui& ui,
                                             std::string& clipboard) {
    const std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) {
        ui.Message(MessageKind::Error, "The Coach Card could not be read:\r" + path.string());
        return std::nullopt;
    }
    ImportedCard imported = ImportCoachCardText(*bytes, current);
    // Handed over before the result is checked, so the caller's text is replaced even when the
    // import fails.
    clipboard = imported.clipboardText;
    if (!imported) {
        ui.Message(MessageKind::Error, imported.error);
        return std::nullopt;
    }
    return std::move(imported.card);
}

std::optional<CoachCard> DropCoachCards(const std::vector<fs::path>& files,
                                        const fs::path& programFolder, const Edition& edition,
                                        const CoachCard& current, Ui& ui, std::string& clipboard) {
    const DroppedCard dropped = ChooseDroppedCard(files, edition);
    switch (dropped.kind) {
        case DroppedCard::Nothing:
            return std::nullopt;
        case DroppedCard::Workbook: {
            if (dropped.oneAtATime) ui.Message(MessageKind::Information, kOneFileAtATime);
            CardLoad load = LoadCoachCard(dropped.file, programFolder, edition, current, ui);
            // LoadCoachCard leaves its error to the caller, so it is shown here; the card returned
            // below is then empty.
            if (!load.error.empty()) ui.Message(MessageKind::Error, load.error);
            return std::move(load.card);
        }
        case DroppedCard::CardText:
            return ImportCoachCardFile(dropped.file, current, ui, clipboard);
    }
    return std::nullopt;
}

void GenerateJudgeSlip(const CoachCard& card, const Edition& edition, Shell& shell, Ui& ui) {
    // The slip is for printing only, but it is the user's: never in a folder others share.
    const PrivateFolder folder = UserCacheFolder(edition.program, "Judge Slips");
    // Without a usable folder nothing is written.
    if (!folder.error.empty()) {
        ui.Message(MessageKind::Error, "Unable to generate a Judge Slip\r" +
                                           ShownPath(folder.path) + "\r" + folder.error);
        return;
    }
    const SavedSlip slip = SaveJudgeSlip(card, edition, folder.path);
    if (!slip.error.empty()) {
        ui.Message(MessageKind::Error, slip.error);
        return;
    }
    // Reached only once the slip has been saved, so a failed slip is not opened.
    shell.ShowDocument(slip.file);
}

}  // namespace tw::cardeditor
