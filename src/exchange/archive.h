#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dialogs/ui.h"
#include "platform/files/atomic_write.h"
#include "platform/text/codepage.h"

// The competition archive: the competition's files packed into one container (a 10-byte header,
// an ini index of the files and their sizes, then their bytes one after the other), compressed
// as one implode stream into "\Exports\Backups\" + name + ".bak".

namespace tw {

inline constexpr std::string_view kBackupsFolder = "\\Exports\\Backups\\";
inline constexpr std::string_view kPracticeFolder = "\\Exports\\Practice\\";
inline constexpr std::string_view kCoachCardSheetsFolder = "\\Coach Card\\Sheets\\";
inline constexpr std::string_view kNotesFileName = "HavelTidewellNotes.txt";

// The fixed files of the data folder, as the index names them.
inline constexpr std::array<std::string_view, 10> kArchiveFixedFiles = {
    "clubs.tws",         "countrynames.tws",       "swimmers.tws",  "coaches.tws",
    "meetinfo.twshavel", "HavelTidewell.Ini",      "HavelTidewellNotes.txt",
    "clubcodes.tws",     "figures.tws",            "judges.tws"};

// The index's sections, in the order their files follow the index.
enum class ArchiveSection { General, Practice, CoachCard };

// One file of an archive: the name the index gives it and its bytes (none: the file was missing
// or could not be read, its size -1).
struct ArchivedFile {
    ArchiveSection section = ArchiveSection::General;
    std::string name;
    std::optional<std::string> bytes;
};

// The size of a file in bytes; -1 when it cannot be opened.
std::int64_t ArchiveFileSize(const std::filesystem::path& path);

// Told before each file is read: how many were read, how many there are, the file's name.
using ArchiveProgress =
    std::function<void(std::size_t read, std::size_t count, const std::string& name)>;

// Every file an archive of the data folder holds, read now: the ten fixed files, then each
// practice file ("*.pra") and each coach-card workbook ("*.xlsx"), in name order.
// A file that is there but could not be read (an I/O error) has no bytes either; `unreadable`,
// when given, then names the first such file and the reason.
std::vector<ArchivedFile> ReadArchiveFiles(const std::filesystem::path& dataFolder,
                                           const ArchiveProgress& progress = {},
                                           FileResult* unreadable = nullptr);

// The index text of those files, and the container's 10-byte header for an index of that length.
std::string ArchiveIndexText(const std::vector<ArchivedFile>& files);
std::string ArchiveHeader(std::size_t indexLength);
// Header, index and bytes, uncompressed.
std::string ArchiveContainer(const std::vector<ArchivedFile>& files);

// The name of the archive file for the name the operator gave: cut at its end when the path of
// the archive would pass 250 characters, so that it is 255 characters long.
std::string FitArchiveName(const std::filesystem::path& dataFolder, std::string name);
// The archive's name on disk (without ".bak") for a name the operator typed, a text of
// `codePage`: SafeFileName's characters made "_", then named as every export names its files
// (DiskFileName: UTF-8, no control character, room for ".bak" within the file system's 255
// bytes), then FitArchiveName. A name it gives, shown (ShownPath) and typed again, gives itself.
std::string ArchiveName(const std::filesystem::path& dataFolder, std::string_view typed,
                        CodePage codePage);
std::filesystem::path ArchivePath(const std::filesystem::path& dataFolder, std::string_view name);

// Packs the data folder's files into the archive `name` + ".bak", written aside and then renamed
// over an older one. On failure nothing of the new archive is left and the result names the file.
FileResult WriteArchiveFile(const std::filesystem::path& dataFolder, std::string_view name,
                            const ArchiveProgress& progress = {});

// What an archive may unpack to: more than any competition's files come to (its lists and
// settings, a practice file for each event and a coach-card workbook for each routine), far less
// than a crafted stream can claim. An archive whose index says more is refused before its files
// are unpacked.
inline constexpr std::uint64_t kLargestArchiveContent = std::uint64_t{512} << 20;  // 512 MB
inline constexpr long long kMostArchivedFiles = 5000;  // in each of its sections
inline constexpr std::size_t kLargestArchiveIndex = std::size_t{16} << 20;

// The working file into which an import unpacks an archive's files, in "\Exports\Backups\".
inline constexpr std::string_view kUnpackedArchiveName = "backup.tmp";

// One file of an archive to restore: where it goes, and where its bytes are in the unpacked data.
struct RestoredFile {
    ArchiveSection section = ArchiveSection::General;
    std::filesystem::path target;
    std::string name;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

// A file of an archive that is not restored, and why.
enum class PassOverReason {
    NamesAFolder,     // its name holds a drive or folder part
    NotRestored,      // not one of the files its section restores
    CannotBeWritten,  // a folder is in its place, or its file could not be created
};
struct PassedOverFile {
    std::string name;
    PassOverReason reason = PassOverReason::NotRestored;
    std::string detail;  // the system's reason, when there is one
    std::filesystem::path target;  // the file it would have replaced, when it names one
};

// The working file of an unpacked archive, removed when it goes. While it is in use a lock is
// held on it, so that a later run removes only a working file that a run which died left.
class UnpackedArchive {
public:
    UnpackedArchive() = default;
    explicit UnpackedArchive(std::filesystem::path path);
    UnpackedArchive(UnpackedArchive&& other) noexcept
        : path_(std::exchange(other.path_, {})), lock_(std::exchange(other.lock_, -1)) {}
    UnpackedArchive& operator=(UnpackedArchive&& other) noexcept;
    ~UnpackedArchive() { Remove(); }
    const std::filesystem::path& Path() const { return path_; }
    void Remove();

private:
    std::filesystem::path path_;
    int lock_ = -1;
};

// The journal of a restore under way, in the data folder: what lets the next start finish or
// undo a restore that a crash interrupted.
inline constexpr std::string_view kRestoreJournalName = "restore.journal";

// Removes what a restore or write that died left in the data folder: temporary files of
// processes no longer running and an unpacked archive that no run is using.
void RemoveRestoreLeftovers(const std::filesystem::path& dataFolder);

// An archive checked whole before anything of the data folder changes: the files to put in
// place (their bytes unpacked into a working file), the files passed over, or why it is refused.
struct ArchiveReading {
    std::optional<Bilingual> refusal;
    std::vector<RestoredFile> files;
    std::vector<PassedOverFile> passedOver;
    UnpackedArchive unpacked;

    // The bytes of one of `files`; nothing when the working file cannot be read.
    std::optional<std::string> Bytes(const RestoredFile& file) const;
};

// Unpacks the archive into the working file of `dataFolder` (only as far as its index reaches,
// and refused when that is past the bound) and checks every file it names against its target.
ArchiveReading ReadCompetitionArchive(const std::filesystem::path& archive,
                                      const std::filesystem::path& dataFolder);
// The same from the archive's bytes.
ArchiveReading ReadArchiveBytes(std::string_view archive, const std::filesystem::path& dataFolder);

// Writes each file of the reading beside its target, not yet in place; a file that cannot be
// written there goes to `reading.passedOver` and is left as it is. `restoring` hears each name.
// The working file goes once they are all written.
std::vector<StagedFile> StageRestoredFiles(
    ArchiveReading& reading, const std::function<void(const std::string&)>& restoring = {});

// The files of `folder` (a data-folder sub-path) whose names end in `extension` (".pra"),
// whatever the case; `keepCurrent` leaves out the current meet-info and settings files.
std::vector<std::filesystem::path> MatchingFilesToDelete(const std::filesystem::path& dataFolder,
                                                         std::string_view folder,
                                                         std::string_view extension,
                                                         bool keepCurrent);

// Deletes the files of `folder` (a data-folder sub-path) whose names end in `extension` (".pra"),
// whatever the case; `keepCurrent` keeps the current meet-info and settings files. `deleting`
// hears each name before it goes. The number of files that could not be deleted.
int DeleteMatchingFiles(const std::filesystem::path& dataFolder, std::string_view folder,
                        std::string_view extension,
                        const std::function<void(const std::string&)>& deleting = {});
int DeleteMatchingFilesKeepCurrent(const std::filesystem::path& dataFolder,
                                   std::string_view folder, std::string_view extension,
                                   const std::function<void(const std::string&)>& deleting = {});

}  // namespace tw
