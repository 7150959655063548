/*
 * Runs the operator's side of saving a competition to one archive file and of bringing it back,
 * with the packing, unpacking and file replacement left to the functions it calls. An export
 * settles the name, brings the files on disk up to date and then packs them. An import checks and
 * stages everything first, gathers the files to delete, and hands both lists to one joint step
 * that works with a journal. At a later start that same journal is used to finish or undo a
 * restore that was cut short, and only then are leftover working files removed.
 */
#include "exchange/archive_commands.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <system_error>

#include "data/competition_files.h"
#include "data/meet_info.h"
#include "data/settings_file.h"
#include "data/text_helpers.h"
#include "exchange/archive.h"
#include "platform/files/data_path.h"
#include "platform/text/cp1252_literal.h"
#include "reports/notes.h"

namespace fs = std::filesystem;

namespace tw {

namespace {

std::string Describe(const FileResult& result) { return FailureText(result); }

// Clears the in-progress flag however the command ends.
struct InProgress {
    // Each hook is optional, so it is tested before the call; an empty std::function would throw
    // std::bad_function_call.
    explicit InProgress(const ArchiveHooks& hooks) : hooks_(hooks) {
        if (hooks_.setArchiveInProgress) hooks_.setArchiveInProgress(true);
    }
    ~InProgress() {
        if (hooks_.setArchiveInProgress) hooks_.setArchiveInProgress(false);
    }
    // Held by reference, so the hooks must outlive this object. A local object in the command
    // meets that, as the caller's hooks last for the whole call.
    const ArchiveHooks& hooks_;
};

}  // namespace

// Asks for a name, makes sure the notes file exists, saves the competition, then packs the folder.
// The save has to come before the packing because WriteArchiveFile reads the files from disk, not
// the data in memory. Cancelled means that the operator gave no name; Failed follows a message
// here, except when the save hook returns false, which ends the command without one from this
// function.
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
    // The comparison is between shown forms, since the answer is in the operator's code page and
    // the name on disk is UTF-8. Comparing the answer with the name itself would report a change
    // for an accented name that was kept as typed.
    if (const std::string shown = ShownPath(name, codePage); shown != *answer) {
        ui.Message(MessageKind::Information, Bilingual(*answer + " is not a good windows name" +
                                                       "\r" + "We will use " + shown + " instead"));
    }

    const fs::path notes = DataPath(dataFolder, kNotesFileName);
    // The notes are one of the fixed files of the index. Creating them empty when absent keeps the
    // archive from listing them as missing, with size -1.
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
        // The count is of files already read, so with 12 files the calls run from 0 of 12 to 11 of
        // 12 and never reach 12 of 12.
        if (hooks.progress) hooks.progress(static_cast<int>(read), static_cast<int>(count));
    };
    const FileResult written = WriteArchiveFile(dataFolder, name, reading);
    // Sent after success and failure alike, because the reading calls stop one short of the total
    // and would leave the bar part filled.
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
    // The archive is already written here, so the answer changes only whether the folder opens,
    // not the outcome.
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
    std::vector<std::string> lines;
    lines.reserve(files.size());
    for (const PassedOverFile& file : files) {
        std::string line = "\"" + file.name + "\": ";
        switch (file.reason) {
            case PassOverReason::NamesAFolder: line += "names a folder or a drive"; break;
            case PassOverReason::NotRestored: line += "not a file of a competition"; break;
            case PassOverReason::CannotBeWritten:
                // This is the one reason that carries a system text, so the detail is added here
                // only.
                line += "cannot be written (" + file.detail + ")";
                break;
        }
        lines.push_back(std::move(line));
    }
    return ListedLines(lines);
}

// Compares the last part of the path without regard to case, so "haveltidewell.ini" matches
// "HavelTidewell.Ini". The four-iterator std::equal also returns false for names of different
// length. The cast to unsigned char is required, as std::tolower is undefined for negative values
// other than EOF.
bool SameFileName(const fs::path& path, std::string_view name) {
    const std::string file = path.filename().string();
    return std::equal(file.begin(), file.end(), name.begin(), name.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                  std::tolower(static_cast<unsigned char>(b)); });
}

// A file of the archive without which the restored files are no competition: when it cannot be
// written, nothing is restored.
const PassedOverFile* NeededAndNotStaged(const std::vector<PassedOverFile>& passedOver,
                                         const fs::path& dataFolder) {
    for (const PassedOverFile& file : passedOver) {
        // Only a target directly in the data folder counts, so a file of the same name in a
        // subfolder does not stop the import. The paths are compared as written, so dataFolder
        // must be spelled as it is in the targets.
        if (file.reason != PassOverReason::CannotBeWritten || file.target.parent_path() != dataFolder)
            continue;
        if (SameFileName(file.target, kMeetInfoFile) || SameFileName(file.target, kSettingsFileName))
            return &file;
    }
    // A non-null result points into the vector passed in and is good only while that vector is
    // unchanged.
    return nullptr;
}

// The old versions that are not back in place, each under the name that holds it.
std::string NotPutBackList(const std::vector<NotPutBack>& files) {
    std::vector<std::string> lines;
    lines.reserve(files.size());
    for (const NotPutBack& file : files) {
        lines.push_back(file.kept.empty()
                            ? ShownPath(file.file) + " (the archive's version could not be removed)"
                            : ShownPath(file.file) + " (its old version is kept as " +
                                  ShownPath(file.kept.filename()) + ")");
    }
    return ListedLines(lines);
}

// The import and the recovery at start both take the path from here; if they differed, an
// interrupted restore would not be found.
fs::path JournalOf(const fs::path& dataFolder) {
    return dataFolder / std::string(kRestoreJournalName);
}

}  // namespace

// Returns true only once the staged files are in place and the chosen ones deleted; every refusal,
// cancel or failure returns false. Up to the call of PutInPlaceTogether the existing files are
// only read or listed, apart from what exportCurrent does.
bool ImportCompetitionArchive(const fs::path& dataFolder, const fs::path& archive,
                              const ImportChoices& choices, Ui& ui,
                              const std::function<void()>& exportCurrent,
                              const std::function<void(const std::string&)>& status,
                              const RunAside& runAside) {
    if (!IsFile(archive)) {
        ui.Message(MessageKind::Warning,
                   "Could not interpret international characters in the file name.\r"
                   "Please rename the file with non accented characters and try again");
        return false;
    }
    // Everything that can be checked is, before anything of the folder changes: the archive
    // whole, and each of its files written beside its target. That work runs beside the window.
    ArchiveReading reading;
    std::vector<StagedFile> staged;
    // Captures by reference and fills `reading` and `staged`, which are used straight afterwards,
    // so runAside must not return before the check has ended. The status callback is called from
    // wherever runAside runs it.
    const auto check = [&] {
        reading = ReadCompetitionArchive(archive, dataFolder);
        if (reading.refusal) return;
        staged = StageRestoredFiles(reading, [&](const std::string& name) {
            if (status) status("Restoring: " + name);
        });
    };
    if (runAside) {
        runAside(check);
    } else {
        check();
    }
    if (reading.refusal) {
        ui.Message(MessageKind::Error, *reading.refusal);
        return false;
    }
    if (const PassedOverFile* needed = NeededAndNotStaged(reading.passedOver, dataFolder)) {
        ui.Message(MessageKind::Error,
                   Bilingual("The competition cannot be restored: " + ShownPath(needed->target) +
                             " cannot be written (" + needed->detail +
                             ").\rNothing was changed."));
        return false;
    }
    if (!reading.passedOver.empty()) {
        if (ui.Ask(Bilingual("These files of the archive will not be restored:" +
                             PassedOverList(reading.passedOver) +
                             "\rPress OK to restore the others"),
                   Buttons::OkCancel, MessageKind::Warning) != Answer::Ok) {
            return false;
        }
    }
    // Comes after staging, so even an export that overwrites the chosen archive cannot alter what
    // is restored, and before any replacement, so it packs the old competition. It returns
    // nothing, and the import goes on whatever its result.
    if (choices.exportCurrent && exportCurrent) exportCurrent();
    // The files the import deletes go together with the files it puts in place, so that a
    // failure brings them back. A file whose archived version could not be written stays as it is.
    std::set<fs::path> notStaged;
    for (const PassedOverFile& file : reading.passedOver) {
        // Without this set, a practice file whose archived version could not be written would be
        // deleted with nothing to take its place.
        if (!file.target.empty()) notStaged.insert(file.target);
    }
    std::vector<fs::path> removed;
    // Only collects paths, in spite of the status text; the deletion is left to
    // PutInPlaceTogether.
    auto toDelete = [&](std::string_view folder, std::string_view extension, bool keepCurrent) {
        for (fs::path& path : MatchingFilesToDelete(dataFolder, folder, extension, keepCurrent)) {
            if (notStaged.contains(path)) continue;
            if (status) status("Deleting File: " + path.filename().string());
            removed.push_back(std::move(path));
        }
    };
    if (choices.deleteSafetyBackups) {
        toDelete("", ".twshavel", true);
        toDelete("", ".ini", true);
    }
    if (choices.deleteCoachCards) toDelete(kCoachCardSheetsFolder, ".xlsx", true);
    // Practice files are cleared whatever the choices, so that those of the old competition do not
    // mix with the archive's. One that the archive replaces is not left out, so its path can be in
    // both lists.
    toDelete(kPracticeFolder, ".pra", false);
    ui.Message(MessageKind::Information, RestartAfterImport());
    if (TogetherResult written = PutInPlaceTogether(staged, removed, JournalOf(dataFolder));
        !written) {
        // An empty list means that the rollback was complete; otherwise each entry names a file
        // still without its old version.
        if (written.notPutBack.empty()) {
            ui.Message(MessageKind::Error,
                       Bilingual("The competition could not be restored; no file of it was "
                                 "replaced or deleted.\r" + Describe(written)));
        } else {
            ui.Message(MessageKind::Error,
                       Bilingual("The competition could not be restored.\r" + Describe(written) +
                                 "\rThese files could not be given back their old version; the "
                                 "next start tries again:" + NotPutBackList(written.notPutBack)));
        }
        return false;
    }
    if (status) status("Done");
    return true;
}

std::optional<Bilingual> FinishInterruptedRestore(const fs::path& dataFolder) {
    const Recovery recovery = FinishOrPutBack(JournalOf(dataFolder));
    std::optional<Bilingual> told;
    switch (recovery.outcome) {
        // Nothing to tell, but the cleanup below still runs: a run that died while unpacking or
        // staging had not yet reached the step that is given the journal.
        case Recovery::Outcome::NoJournal: break;
        case Recovery::Outcome::Finished:
            told = Bilingual(
                "The last restore of a competition archive was interrupted. It has now been "
                "completed: the competition is the archive's.");
            break;
        case Recovery::Outcome::PutBack:
            told = Bilingual(
                "The last restore of a competition archive was interrupted. It has been undone: "
                "the competition is the one before the restore." +
                (recovery.failed.error != 0 ? "\r" + Describe(recovery.failed) : std::string()));
            break;
        case Recovery::Outcome::Unfinished:
            told = Bilingual(
                "The last restore of a competition archive was interrupted and could not be "
                "completed or undone; the competition may be partly restored." +
                (recovery.failed.error != 0 ? "\r" + Describe(recovery.failed) : std::string()) +
                (recovery.notPutBack.empty()
                     ? std::string()
                     : "\rThese files could not be given back their old version:" +
                           NotPutBackList(recovery.notPutBack)) +
                "\rThe next start tries again.");
            // What the journal names stays until then.
            return told;
    }
    // Reached for every outcome but Unfinished, whose early return keeps the files that the next
    // attempt needs.
    RemoveRestoreLeftovers(dataFolder);
    return told;
}

}  // namespace tw
