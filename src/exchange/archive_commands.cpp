#include "exchange/archive_commands.h"

#include <system_error>

#include "data/text_helpers.h"
#include "exchange/archive.h"
#include "platform/files/data_path.h"
#include "platform/text/cp1252_literal.h"
#include "reports/notes.h"

namespace fs = std::filesystem;

namespace tw {

namespace {

std::string Describe(const FileResult& result) {
    return ShownPath(result.file) + "\r" + std::generic_category().message(result.error);
}

// Clears the in-progress flag however the command ends.
struct InProgress {
    explicit InProgress(const ArchiveHooks& hooks) : hooks_(hooks) {
        if (hooks_.setArchiveInProgress) hooks_.setArchiveInProgress(true);
    }
    ~InProgress() {
        if (hooks_.setArchiveInProgress) hooks_.setArchiveInProgress(false);
    }
    const ArchiveHooks& hooks_;
};

}  // namespace

ArchiveOutcome WriteCompetitionArchive(const fs::path& dataFolder, std::string_view defaultName,
                                       CodePage codePage, Ui& ui, Shell& shell,
                                       const ArchiveHooks& hooks) {
    InProgress inProgress(hooks);
    // What is proposed is the name the archive will have, so that taking it changes nothing.
    const std::optional<std::string> answer = ui.InputText(
        {"Backup File Name", "Nom du fichier d`appoint"},
        {"Type in a file name or use this one", "Inscrivez un nom de fichier ou utiliser celui-ci"},
        ShownPath(ArchiveName(dataFolder, defaultName, codePage), codePage));
    if (!answer) return ArchiveOutcome::Cancelled;
    if (answer->empty()) return ArchiveOutcome::Cancelled;
    // The operator is told of every change to the answer, and shown the name written.
    const std::string name = ArchiveName(dataFolder, *answer, codePage);
    if (const std::string shown = ShownPath(name, codePage); shown != *answer) {
        ui.Message(MessageKind::Information, Bilingual(*answer + " is not a good windows name" +
                                                       "\r" + "We will use " + shown + " instead"));
    }

    const fs::path notes = DataPath(dataFolder, kNotesFileName);
    if (!IsFile(notes)) {
        if (FileResult written = WriteNotes(notes, ""); !written) {
            ui.Message(MessageKind::Error, Bilingual("Could not write the file\r" + Describe(written)));
            return ArchiveOutcome::Failed;
        }
    }
    if (hooks.saveCompetition && !hooks.saveCompetition()) {
        if (hooks.restartBackupTimer) hooks.restartBackupTimer();
        return ArchiveOutcome::Failed;
    }
    // The bar advances once for each file read into the archive, its name in the status line.
    const ArchiveProgress reading = [&hooks](std::size_t read, std::size_t count,
                                             const std::string& file) {
        if (hooks.status) hooks.status("Reading: " + file);
        if (hooks.progress) hooks.progress(static_cast<int>(read), static_cast<int>(count));
    };
    const FileResult written = WriteArchiveFile(dataFolder, name, reading);
    if (hooks.progress) hooks.progress(0, 0);
    if (!written) {
        ui.Message(MessageKind::Error,
                   Bilingual("The archive could not be written.\r" + Describe(written)));
        if (hooks.restartBackupTimer) hooks.restartBackupTimer();
        return ArchiveOutcome::Failed;
    }
    if (hooks.status) hooks.status("Done: ");
    const fs::path path = ArchivePath(dataFolder, name);
    const Bilingual done(
        "Done ! Export is complete.\rThe file is\r" + ShownPath(path, codePage) + "\r" +
            "Would you like to open the containing folder?",
        std::string("Fait! L`exportation est complétée.\rLe fichier est\r"_w) +
            ShownPath(path, codePage) + "\r" +
            std::string("Désirez-vous ouvrir le dossier qui contient ce fichier?"_w));
    if (ui.Ask(done, Buttons::YesNo) == Answer::Yes) shell.OpenFolder(path.parent_path());
    if (hooks.restartBackupTimer) hooks.restartBackupTimer();
    return ArchiveOutcome::Written;
}

Bilingual RestartAfterImport() {
    return {
        "Please restart the application when the import is complete\r"
        "The program will close automatically",
        "Redémarrez l`application lorsque l`importation sera complétée\r"
        "Le programme se terminera automatiquement"_w};
}

namespace {

// The files passed over, each with why, for the operator.
std::string PassedOverList(const std::vector<PassedOverFile>& files) {
    std::string list;
    for (const PassedOverFile& file : files) {
        list += "\r\"" + file.name + "\": ";
        switch (file.reason) {
            case PassOverReason::NamesAFolder: list += "names a folder or a drive"; break;
            case PassOverReason::NotRestored: list += "not a file of a competition"; break;
            case PassOverReason::CannotBeWritten:
                list += "cannot be written (" + file.detail + ")";
                break;
        }
    }
    return list;
}

}  // namespace

bool ImportCompetitionArchive(const fs::path& dataFolder, const fs::path& archive,
                              const ImportChoices& choices, Ui& ui,
                              const std::function<void()>& exportCurrent,
                              const std::function<void(const std::string&)>& status) {
    if (!IsFile(archive)) {
        ui.Message(MessageKind::Warning,
                   "Could not interpret international characters in the file name.\r"
                   "Please rename the file with non accented characters and try again");
        return false;
    }
    // Everything that can be checked is, before anything of the folder changes: the archive
    // whole, and each of its files written beside its target.
    ArchiveReading reading = ReadCompetitionArchive(archive, dataFolder);
    if (reading.refusal) {
        ui.Message(MessageKind::Error, *reading.refusal);
        return false;
    }
    std::vector<StagedFile> staged = StageRestoredFiles(reading, [&](const std::string& name) {
        if (status) status("Restoring: " + name);
    });
    if (!reading.passedOver.empty()) {
        if (ui.Ask(Bilingual("These files of the archive will not be restored:" +
                             PassedOverList(reading.passedOver) +
                             "\rPress OK to restore the others"),
                   Buttons::OkCancel, MessageKind::Warning) != Answer::Ok) {
            return false;
        }
    }
    if (choices.exportCurrent && exportCurrent) exportCurrent();
    // The files the import deletes go together with the files it puts in place, so that a
    // failure brings them back.
    std::vector<fs::path> removed;
    auto toDelete = [&](std::string_view folder, std::string_view extension, bool keepCurrent) {
        for (fs::path& path : MatchingFilesToDelete(dataFolder, folder, extension, keepCurrent)) {
            if (status) status("Deleting File: " + path.filename().string());
            removed.push_back(std::move(path));
        }
    };
    if (choices.deleteSafetyBackups) {
        toDelete("", ".twshavel", true);
        toDelete("", ".ini", true);
    }
    if (choices.deleteCoachCards) toDelete(kCoachCardSheetsFolder, ".xlsx", true);
    toDelete(kPracticeFolder, ".pra", false);
    ui.Message(MessageKind::Information, RestartAfterImport());
    if (FileResult written = PutInPlaceTogether(staged, removed); !written) {
        ui.Message(MessageKind::Error,
                   Bilingual("The competition could not be restored; no file of it was "
                             "replaced or deleted.\r" + Describe(written)));
        return false;
    }
    if (status) status("Done");
    return true;
}

}  // namespace tw
