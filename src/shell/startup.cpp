/*
 * Settles which folder holds the competition and whether the program may work in it. The folder
 * comes from the registry or, failing that, is the current one; it is then tested for existence,
 * kind and writing, and a lock file inside it shows whether another copy is at work there. Both
 * checks return a message in two languages when the program must end, and nothing when it can go
 * on. FolderInUse needs the lock that LockDataFolder made for the same folder.
 */
#include "shell/startup.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include "platform/files/data_path.h"
#include "platform/text/codepage.h"
#include "platform/text/cp1252_literal.h"

namespace tw {

namespace {

namespace fs = std::filesystem;

// Blanks and control characters only, as trimming sees them.
bool IsBlank(std::string_view text) {
    // Taking the bytes as unsigned keeps accented letters, 0x80 and up, from counting as negative
    // and so as blank. An empty text is blank too.
    return std::ranges::all_of(text, [](unsigned char c) { return c <= ' '; });
}

// Only the last separator goes: a value ending in two keeps one.
fs::path WithoutTrailingSeparator(std::string folder) {
    // The size test leaves a lone "/" whole, while "/data/" becomes "/data".
    if (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return fs::path(std::move(folder));
}

// Whether a file can be made in `folder`: only trying tells, whatever the rights, the mount or
// the file system say. The trial file goes at once. 0, or the system's error.
int WriteTrial(const fs::path& folder) {
    const fs::path trial = folder / (".tidewell-write-trial-" + std::to_string(::getpid()));
    // O_EXCL refuses a name that is already taken, so the file removed below is one made here and
    // no existing file is opened.
    const int file = ::open(trial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // Read at once, before another call can change errno.
    if (file < 0) return errno;
    ::close(file);
    ::unlink(trial.c_str());
    return 0;
}

}  // namespace

fs::path ChooseDataFolder(const Registry& registry, const fs::path& currentFolder) {
    const std::string configured =
        registry.ReadString(RegistryRoot::LocalMachine, kInstallationKey, kDataFolderValue);
    // A configured folder is returned even if it is missing, so that DataFolderProblem can report
    // it instead of the program quietly opening another competition.
    if (!IsBlank(configured)) return WithoutTrailingSeparator(configured);

    const std::string localAppData =
        registry.ReadString(RegistryRoot::CurrentUser, kShellFoldersKey, kDataFolderValue);
    // An empty shell folder would put the virtual store at the root of the file system.
    if (!localAppData.empty()) {
        const fs::path virtualStore = DataPath(localAppData, kVirtualStoreFolder);
        std::error_code error;
        // With an error code the test gives false instead of throwing, and the choice falls
        // through to the current folder.
        if (fs::is_directory(virtualStore, error)) return virtualStore;
    }
    return currentFolder;
}

// The first failed test decides the message. The write trial comes last because it would fail on a
// missing folder or a plain file as well, with a less helpful reason.
std::optional<Bilingual> DataFolderProblem(const fs::path& folder) {
    // Messages are windows-1252 text; the folder's name is the file system's.
    const std::string name = "\"" + FromUtf8(folder.string(), CodePage::Windows1252) + "\"";
    auto told = [&](std::string_view english, std::string_view french) {
        return Bilingual("The data folder " + name + std::string(english),
                         std::string("Le dossier des données "_w) + name + std::string(french));
    };
    std::error_code error;
    if (!fs::exists(folder, error)) {
        return told(
            " does not exist.\r\rThe competition can be neither opened nor saved there: the "
            "program ends. Check that the drive that holds the folder is connected, then start "
            "the program again.",
            " n`existe pas.\r\rLa compétition ne peut y être ni ouverte ni sauvegardée : le "
            "programme se termine. Vérifiez que le disque qui contient le dossier est branché, "
            "puis relancez le programme."_w);
    }
    if (!fs::is_directory(folder, error)) {
        return told(
            " is a file, not a folder.\r\rThe competition can be neither opened nor saved there: "
            "the program ends.",
            " est un fichier, pas un dossier.\r\rLa compétition ne peut y être ni ouverte ni "
            "sauvegardée : le programme se termine."_w);
    }
    // Zero means the trial file could be made. Otherwise the error number becomes the reason in
    // both texts: EACCES, for one, adds "(Permission denied)."
    if (const int denied = WriteTrial(folder)) {
        const std::string reason = " (" + std::generic_category().message(denied) + ").";
        return told(
            " cannot be written to" + reason +
                "\r\rNothing typed into the competition could be saved: the program ends. Give "
                "your account the right to write to the folder, or copy the competition to a "
                "folder where it has that right, then start the program again.",
            std::string(" est protégé en écriture"_w) + reason +
                std::string("\r\rRien de ce qui serait saisi dans la compétition ne pourrait être "
                            "sauvegardé : le programme se termine. Donnez à votre compte le droit "
                            "d`écrire dans le dossier, ou copiez la compétition dans un dossier "
                            "où il a ce droit, puis relancez le programme."_w));
    }
    return std::nullopt;
}

FolderLock LockDataFolder(const fs::path& folder) {
    // Lying inside the folder, the lock file is the same one for copies started on different
    // computers.
    return FolderLock(folder / std::string(kFolderLockFile));
}

std::optional<Bilingual> FolderInUse(const fs::path& folder, const FolderLock& lock) {
    if (!lock.HeldByAnother()) return std::nullopt;
    const std::string name = "\"" + FromUtf8(folder.string(), CodePage::Windows1252) + "\"";
    const std::string host =
        "\"" + FromUtf8(lock.HolderHost(), CodePage::Windows1252) + "\"";
    // A process number is unique on one computer only, so the message gives it together with the
    // host.
    const std::string process = std::to_string(lock.HolderProcess());
    return Bilingual(
        "The data folder " + name + " is in use by the meet manager on the computer " + host +
            " (process " + process +
            ").\r\rTwo copies of the program on one folder would save over each other's "
            "changes: this one ends. Close the other one first, or work on another folder.",
        std::string("Le dossier des données "_w) + name +
            std::string(" est utilisé par le programme sur l`ordinateur "_w) + host +
            " (processus " + process +
            std::string(").\r\rDeux copies du programme sur un même dossier écraseraient "
                        "chacune les modifications de l`autre : celle-ci se termine. Fermez "
                        "d`abord l`autre, ou travaillez dans un autre dossier."_w));
}

}  // namespace tw
