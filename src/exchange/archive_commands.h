#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dialogs/ui.h"
#include "platform/shell/shell.h"
#include "platform/text/codepage.h"

// The archive's commands as the main window runs them: the name question, the save and the
// archive written, and the import that checks an archive whole before it deletes or replaces
// anything.

namespace tw {

// What the main window lends the archive commands.
struct ArchiveHooks {
    // Saves the competition (the backup timer stays stopped); false when it failed, its error
    // box shown.
    std::function<bool()> saveCompetition{};
    std::function<void(const std::string&)> status{};
    // The status line's progress bar; a maximum of 0 hides it.
    std::function<void(int position, int maximum)> progress{};
    std::function<void()> restartBackupTimer{};
    // Set while the name is asked and the archive written: the window's Enter key then opens
    // no record.
    std::function<void(bool)> setArchiveInProgress{};
};

enum class ArchiveOutcome { Written, Cancelled, Failed };

// Asks for the archive's name (proposing the safe form of `defaultName`), saves the competition
// and writes the archive into "\Exports\Backups\"; then offers to open that folder. The name
// is a text of `codePage`, the competition's.
ArchiveOutcome WriteCompetitionArchive(const std::filesystem::path& dataFolder,
                                       std::string_view defaultName, CodePage codePage, Ui& ui,
                                       Shell& shell, const ArchiveHooks& hooks);

// The import's choices on the record editor's import page.
struct ImportChoices {
    bool exportCurrent = false;
    bool deleteSafetyBackups = false;
    bool deleteCoachCards = false;
};

// Runs a piece of work and returns when it has ended: at once, or beside the window
// (RunBesideTheWindow), so that the window keeps painting. The work shows nothing itself.
using RunAside = std::function<void(const std::function<void()>& work)>;

// Reads and checks `archive` (through `runAside`, when given), then (each only once it is known to be sound) exports the current
// competition when asked (`exportCurrent`, whose name question may be cancelled), deletes what
// the choices say and the practice files, and puts every file of the archive in place. True when
// the files were restored: the program must then end without saving. The files go in place
// together, with a journal in the data folder that lets the next start finish or undo a restore
// that a crash interrupted; the meet-info and settings files are restored or nothing is.
bool ImportCompetitionArchive(const std::filesystem::path& dataFolder,
                              const std::filesystem::path& archive, const ImportChoices& choices,
                              Ui& ui, const std::function<void()>& exportCurrent,
                              const std::function<void(const std::string&)>& status,
                              const RunAside& runAside = {});

// At start, before the competition is read: finishes or undoes a restore that was interrupted
// and removes what a run that died left behind. What the recorder must be told, if anything.
std::optional<Bilingual> FinishInterruptedRestore(const std::filesystem::path& dataFolder);

// The import's announcement before the program ends.
Bilingual RestartAfterImport();

}  // namespace tw
