#include "exchange/archive.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>

#include "data/competition.h"
#include "data/meet_info.h"
#include "data/settings_file.h"
#include "data/text_helpers.h"
#include "platform/dcl/dcl.h"
#include "platform/files/data_path.h"
#include "platform/files/file_read.h"
#include "platform/ini/ini_file.h"
#include "platform/text/blanks.h"
#include "platform/text/codepage.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"

namespace fs = std::filesystem;

namespace tw {

namespace {

constexpr std::size_t kHeaderSize = 10;
// More files than any data folder holds: an index that says more is not one of ours.
constexpr long long kMostFiles = 100000;
// The unpacked container may be this large at most (a compressed stream can say far more).
constexpr std::size_t kLargestContainer = std::size_t{4} << 30;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Lower(x) == Lower(y);
           });
}

bool EndsWithNoCase(std::string_view name, std::string_view end) {
    return name.size() > end.size() && SameName(name.substr(name.size() - end.size()), end);
}

const char* SectionName(ArchiveSection section) {
    switch (section) {
        case ArchiveSection::General: return "General";
        case ArchiveSection::Practice: return "Practice";
        case ArchiveSection::CoachCard: return "CoachCard";
    }
    return "";
}

std::string_view SectionFolder(ArchiveSection section) {
    switch (section) {
        case ArchiveSection::General: return "";
        case ArchiveSection::Practice: return kPracticeFolder;
        case ArchiveSection::CoachCard: return kCoachCardSheetsFolder;
    }
    return "";
}

// The regular files of a data-folder sub-path whose names end in `extension`, in name order.
std::vector<fs::path> MatchingFiles(const fs::path& dataFolder, std::string_view folder,
                                    std::string_view extension) {
    std::vector<fs::path> found;
    std::error_code error;
    const fs::path where = folder.empty() ? dataFolder : DataPath(dataFolder, folder);
    for (fs::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (EndsWithNoCase(name, extension) && IsFile(it->path())) found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string Size(const ArchivedFile& file) {
    return file.bytes ? std::to_string(file.bytes->size()) : "-1";
}

// A whole number in decimal digits, an optional "-" before them, nothing else.
std::optional<long long> StrictInteger(std::string_view text) {
    text = TrimView(text);
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

const Bilingual& NotAnArchive() {
    static const Bilingual text{"Not a Competition Export File",
                                "Ceci n`est pas un fichier d`exportation de compétition"_w};
    return text;
}

Bilingual Refused(std::string_view why) {
    return {std::string(NotAnArchive().english) + "\r" + std::string(why),
            std::string(NotAnArchive().french) + "\r" + std::string(why)};
}

// A name restored into its folder: one plain file name, never a drive or folder part.
bool RestorableName(std::string_view name) {
    return IsSafeName(name) && name.find(':') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

}  // namespace

std::int64_t ArchiveFileSize(const fs::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in || !IsFile(path)) return -1;
    return static_cast<std::int64_t>(in.tellg());
}

std::vector<ArchivedFile> ReadArchiveFiles(const fs::path& dataFolder,
                                           const ArchiveProgress& progress) {
    // The files are listed first, so that the progress knows how many there are.
    std::vector<std::pair<ArchivedFile, std::optional<fs::path>>> listed;
    for (std::string_view name : kArchiveFixedFiles) {
        std::optional<fs::path> path = FindExisting(dataFolder, name);
        if (path && !IsFile(*path)) path.reset();
        listed.emplace_back(ArchivedFile{ArchiveSection::General, std::string(name), std::nullopt},
                            std::move(path));
    }
    for (auto [section, extension] : {std::pair{ArchiveSection::Practice, ".pra"},
                                      std::pair{ArchiveSection::CoachCard, ".xlsx"}}) {
        for (const fs::path& path : MatchingFiles(dataFolder, SectionFolder(section), extension))
            // The index holds names in windows-1252, as every archive of this format does.
            listed.emplace_back(ArchivedFile{section, ShownPath(path.filename()), std::nullopt},
                                path);
    }
    std::vector<ArchivedFile> files;
    files.reserve(listed.size());
    for (auto& [file, path] : listed) {
        if (progress) progress(files.size(), listed.size(), file.name);
        if (path) file.bytes = ReadFileBytes(*path);
        files.push_back(std::move(file));
    }
    return files;
}

std::string ArchiveIndexText(const std::vector<ArchivedFile>& files) {
    IniFile index;
    index.WriteString("General", "Version", kProgramVersion);
    index.WriteInteger("General", "Count", static_cast<int>(kArchiveFixedFiles.size()));
    int n = 0;
    for (const ArchivedFile& file : files) {
        if (file.section != ArchiveSection::General) continue;
        const std::string key = "File" + std::to_string(++n);
        index.WriteString("General", key, file.name);
        index.WriteString("General", key + "Alias", file.name);
        index.WriteString("General", key + "size", Size(file));
    }
    for (ArchiveSection section : {ArchiveSection::Practice, ArchiveSection::CoachCard}) {
        int k = 0;
        for (const ArchivedFile& file : files) {
            if (file.section != section) continue;
            const std::string key = "File" + std::to_string(++k);
            index.WriteString(SectionName(section), key + "Alias", file.name);
            index.WriteString(SectionName(section), key, file.name);
            index.WriteString(SectionName(section), key + "size", Size(file));
        }
        index.WriteInteger(SectionName(section), "Count", k);
    }
    return JoinTextLines(index.Lines());
}

std::string ArchiveHeader(std::size_t indexLength) {
    std::string header(kHeaderSize, ' ');
    header[0] = '\0';
    const std::string digits = std::to_string(indexLength);
    header.replace(1, digits.size(), digits);
    return header;
}

std::string ArchiveContainer(const std::vector<ArchivedFile>& files) {
    const std::string index = ArchiveIndexText(files);
    std::size_t size = kHeaderSize + index.size();
    for (const ArchivedFile& file : files) size += file.bytes ? file.bytes->size() : 0;
    std::string container;
    container.reserve(size);
    container += ArchiveHeader(index.size());
    container += index;
    for (ArchiveSection section :
         {ArchiveSection::General, ArchiveSection::Practice, ArchiveSection::CoachCard}) {
        for (const ArchivedFile& file : files) {
            if (file.section == section && file.bytes) container += *file.bytes;
        }
    }
    return container;
}

std::string FitArchiveName(const fs::path& dataFolder, std::string name) {
    const std::size_t folderLength = (dataFolder.string() + std::string(kBackupsFolder)).size();
    if (folderLength + name.size() > 250 && folderLength < 255) {
        // The name is UTF-8: it is cut where a character starts.
        std::size_t cut = std::min(name.size(), 255 - folderLength);
        while (cut > 0 && cut < name.size() &&
               (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return name;
}

fs::path ArchivePath(const fs::path& dataFolder, std::string_view name) {
    return DataPath(dataFolder, kBackupsFolder) / (std::string(name) + ".bak");
}

FileResult WriteArchiveFile(const fs::path& dataFolder, std::string_view name,
                            const ArchiveProgress& progress) {
    const fs::path target = ArchivePath(dataFolder, name);
    if (!EnsureFolder(dataFolder, kBackupsFolder)) return {EACCES, target.parent_path()};
    return WriteFileAtomic(
        target, dcl::ImplodeBytes(ArchiveContainer(ReadArchiveFiles(dataFolder, progress))));
}

ArchiveReading ReadArchiveBytes(std::string_view archive, const fs::path& dataFolder) {
    ArchiveReading reading;
    dcl::Exploded container = dcl::ExplodeBytes(archive, kLargestContainer);
    if (container.result != dcl::DclResult::Ok) {
        reading.refusal = Refused(dcl::DescribeResult(container.result));
        return reading;
    }
    const std::string& bytes = container.bytes;
    if (bytes.size() < kHeaderSize) {
        reading.refusal = NotAnArchive();
        return reading;
    }
    const std::optional<long long> length =
        StrictInteger(std::string_view(bytes).substr(1, kHeaderSize - 1));
    if (!length || *length < 0 || static_cast<std::size_t>(*length) > bytes.size() - kHeaderSize) {
        reading.refusal = NotAnArchive();
        return reading;
    }
    const std::string_view indexBytes =
        std::string_view(bytes).substr(kHeaderSize, static_cast<std::size_t>(*length));
    const IniFile index = IniFile::FromLines(SplitTextLines(indexBytes));
    std::size_t offset = kHeaderSize + static_cast<std::size_t>(*length);

    for (ArchiveSection section :
         {ArchiveSection::General, ArchiveSection::Practice, ArchiveSection::CoachCard}) {
        const char* name = SectionName(section);
        const std::optional<long long> count =
            StrictInteger(index.ReadString(name, "Count", section == ArchiveSection::General ? "" : "0"));
        if (!count || *count < 0 || *count > kMostFiles) {
            reading.refusal = Refused(std::string("[") + name + "] Count");
            return reading;
        }
        const fs::path folder = section == ArchiveSection::General
                                    ? dataFolder
                                    : DataPath(dataFolder, SectionFolder(section));
        for (long long n = 1; n <= *count; ++n) {
            const std::string key = "File" + std::to_string(n);
            const std::string fileName = index.ReadString(name, key + "Alias", "");
            const std::optional<long long> size = StrictInteger(index.ReadString(name, key + "size", "0"));
            if (!size || *size < -1) {
                reading.refusal = Refused(std::string("[") + name + "] " + key + "size");
                return reading;
            }
            const std::size_t taken = *size > 0 ? static_cast<std::size_t>(*size) : 0;
            if (taken > bytes.size() - offset) {
                reading.refusal = Refused("The archive ends before the end of " + fileName + ".");
                return reading;
            }
            const std::string_view fileBytes = std::string_view(bytes).substr(offset, taken);
            offset += taken;
            std::optional<fs::path> target;
            // Names in the index are windows-1252; the disk holds them in UTF-8.
            if (RestorableName(fileName))
                target = JoinSafeName(folder, ToUtf8(fileName, CodePage::Windows1252));
            if (!target) {
                reading.passedOver.push_back(fileName);
                continue;
            }
            reading.files.push_back({*target, fileName, std::string(fileBytes)});
        }
    }
    return reading;
}

ArchiveReading ReadCompetitionArchive(const fs::path& archive, const fs::path& dataFolder) {
    int error = 0;
    const std::optional<std::string> bytes = ReadFileBytes(archive, &error);
    if (!bytes) {
        ArchiveReading reading;
        reading.refusal = Bilingual("Could not read the file\r" + ShownPath(archive) + "\r" +
                                    std::generic_category().message(error));
        return reading;
    }
    return ReadArchiveBytes(*bytes, dataFolder);
}

FileResult PutRestoredFiles(const std::vector<RestoredFile>& files) {
    std::vector<std::pair<fs::path, std::string>> writes;
    writes.reserve(files.size());
    for (const RestoredFile& file : files) {
        std::error_code error;
        fs::create_directories(file.target.parent_path(), error);
        // A name met twice in one archive: the later bytes win, as they would file by file.
        auto same = std::find_if(writes.begin(), writes.end(),
                                 [&](const auto& w) { return w.first == file.target; });
        if (same != writes.end()) {
            same->second = file.bytes;
        } else {
            writes.emplace_back(file.target, file.bytes);
        }
    }
    return WriteFilesTogether(writes);
}

namespace {

int DeleteFiles(const fs::path& dataFolder, std::string_view folder, std::string_view extension,
                bool keepCurrent, const std::function<void(const std::string&)>& deleting) {
    int failed = 0;
    for (const fs::path& path : MatchingFiles(dataFolder, folder, extension)) {
        const std::string name = path.filename().string();
        if (keepCurrent && (SameName(name, kMeetInfoFile) || SameName(name, kSettingsFileName))) {
            continue;
        }
        if (deleting) deleting(name);
        std::error_code error;
        if (!fs::remove(path, error) || error) ++failed;
    }
    return failed;
}

}  // namespace

int DeleteMatchingFiles(const fs::path& dataFolder, std::string_view folder,
                        std::string_view extension,
                        const std::function<void(const std::string&)>& deleting) {
    return DeleteFiles(dataFolder, folder, extension, false, deleting);
}

int DeleteMatchingFilesKeepCurrent(const fs::path& dataFolder, std::string_view folder,
                                   std::string_view extension,
                                   const std::function<void(const std::string&)>& deleting) {
    return DeleteFiles(dataFolder, folder, extension, true, deleting);
}

}  // namespace tw
