#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/ui.h"
#include "platform/files/atomic_write.h"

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
std::vector<ArchivedFile> ReadArchiveFiles(const std::filesystem::path& dataFolder,
                                           const ArchiveProgress& progress = {});

// The index text of those files, and the container's 10-byte header for an index of that length.
std::string ArchiveIndexText(const std::vector<ArchivedFile>& files);
std::string ArchiveHeader(std::size_t indexLength);
// Header, index and bytes, uncompressed.
std::string ArchiveContainer(const std::vector<ArchivedFile>& files);

// The name of the archive file for the name the operator gave: cut at its end when the path of
// the archive would pass 250 characters, so that it is 255 characters long.
std::string FitArchiveName(const std::filesystem::path& dataFolder, std::string name);
std::filesystem::path ArchivePath(const std::filesystem::path& dataFolder, std::string_view name);

// Packs the data folder's files into the archive `name` + ".bak", written aside and then renamed
// over an older one. On failure nothing of the new archive is left and the result names the file.
FileResult WriteArchiveFile(const std::filesystem::path& dataFolder, std::string_view name,
                            const ArchiveProgress& progress = {});

// An archive read and checked whole before anything of the data folder changes: the files to
// put in place, or why it is refused.
struct RestoredFile {
    std::filesystem::path target;
    std::string name;
    std::string bytes;
};
struct ArchiveReading {
    std::optional<Bilingual> refusal;
    std::vector<RestoredFile> files;
    // Names that would reach outside their folder; their bytes are passed over.
    std::vector<std::string> passedOver;
};
ArchiveReading ReadCompetitionArchive(const std::filesystem::path& archive,
                                      const std::filesystem::path& dataFolder);
// The same from the archive's bytes.
ArchiveReading ReadArchiveBytes(std::string_view archive, const std::filesystem::path& dataFolder);

// Puts every restored file in place, all together or none of them.
FileResult PutRestoredFiles(const std::vector<RestoredFile>& files);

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
