/*
 * Packs a competition's files into one compressed archive and unpacks such an archive again. The
 * uncompressed form is a short header giving the index's length, an ini-style index of names and
 * sizes, then the files' bytes end to end; offsets are not stored, so index and data must keep the
 * same order. WriteArchiveFile reads, joins, compresses and writes. For a restore, both readers
 * feed the exploded stream to an Unpacker, which checks the index before writing data to a locked
 * working file; StageRestoredFiles then copies each file beside its target and removes the working
 * file. The rest deletes files by extension.
 */
#include "exchange/archive.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

#include "data/competition.h"
#include "data/competition_files.h"
#include "data/meet_info.h"
#include "data/settings_file.h"
#include "data/text_helpers.h"
#include "platform/dcl/dcl.h"
#include "platform/files/atomic_write.h"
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

// One zero byte, then the index length in decimal, padded with spaces; nine digits are the most
// that fit.
constexpr std::size_t kHeaderSize = 10;

// Only the 26 ASCII letters fold, whatever the locale; accented letters and UTF-8 bytes must match
// exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Lower(x) == Lower(y);
           });
}

bool EndsWithNoCase(std::string_view name, std::string_view end) {
    // The name must be longer than the ending, so a file called just ".pra" does not match.
    return name.size() > end.size() && SameName(name.substr(name.size() - end.size()), end);
}

// These become the headings of the index. IndexSections compares against the same names in lower
// case, so a new section has to be added there as well.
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
    // A folder that cannot be opened gives an empty list, not an error.
    for (fs::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (EndsWithNoCase(name, extension) && IsFile(it->path())) found.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the order of the files in an archive
    // repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

std::string Size(const ArchivedFile& file) {
    // "-1" marks a file without bytes, which keeps it apart from an empty file's "0".
    return file.bytes ? std::to_string(file.bytes->size()) : "-1";
}

// A whole number in decimal digits, an optional "-" before them, nothing else.
std::optional<long long> StrictInteger(std::string_view text) {
    text = TrimView(text);
    long long value = 0;
    // from_chars stops at the first character it cannot use, so the end is compared too: "12x" is
    // refused, not read as 12. A number too big for long long is refused as well.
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
    // The reason follows on a line of its own, in the same words in both languages.
    return {std::string(NotAnArchive().english) + "\r" + std::string(why),
            std::string(NotAnArchive().french) + "\r" + std::string(why)};
}

// A name restored into its folder: one plain file name, never a drive or folder part.
bool RestorableName(std::string_view name) {
    // Two dots anywhere turn a name down, so "a..pra" is refused along with "..".
    return IsSafeName(name) && name.find(':') == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

}  // namespace

std::int64_t ArchiveFileSize(const fs::path& path) {
    // Opened at the end, so the position is the size. IsFile is asked as well because a folder can
    // be opened this way on Linux.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in || !IsFile(path)) return -1;
    return static_cast<std::int64_t>(in.tellg());
}

std::vector<ArchivedFile> ReadArchiveFiles(const fs::path& dataFolder,
                                           const ArchiveProgress& progress,
                                           FileResult* unreadable) {
    // The files are listed first, so that the progress knows how many there are.
    std::vector<std::pair<ArchivedFile, std::optional<fs::path>>> listed;
    // Each fixed file is listed even when absent, without bytes, so the General section has the
    // same entries in each archive.
    for (std::string_view name : kArchiveFixedFiles) {
        std::optional<fs::path> path = FindExisting(dataFolder, name);
        // A folder bearing a fixed file's name is treated as absent.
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
        // Called before the read, with the number of files already done: 0 for the first.
        if (progress) progress(files.size(), listed.size(), file.name);
        // A FileResult tests true while it holds no error, so only the first failure is recorded.
        // Reading goes on after it; the caller decides whether the result is usable.
        if (int error = 0; path && !(file.bytes = ReadFileBytes(*path, &error)) && unreadable &&
                           *unreadable)
            *unreadable = {error, *path};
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
    // Numbering restarts in each section, and an empty section still gets a Count of 0. PlanIndex
    // finds data by adding up sizes in this order, so ArchiveContainer has to write the sections
    // and files in the same order.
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
    // An index of 1234 bytes gives the zero byte, "1234" and five spaces.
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
            // A file without bytes adds nothing, just as its size of -1 counts for nothing when
            // read.
            if (file.section == section && file.bytes) container += *file.bytes;
        }
    }
    return container;
}

std::string FitArchiveName(const fs::path& dataFolder, std::string name) {
    const std::size_t folderLength = (dataFolder.string() + std::string(kBackupsFolder)).size();
    // With a folder part of 240 bytes and a name of 30, 270 passes the limit and the name is cut
    // to 255 - 240 = 15. When the folder alone takes 255 or more, no room is left and the name
    // stays whole.
    if (folderLength + name.size() > 250 && folderLength < 255) {
        // The name is UTF-8: it is cut where a character starts.
        std::size_t cut = std::min(name.size(), 255 - folderLength);
        // Bytes of the form 10xxxxxx continue a UTF-8 character; stepping back over them keeps the
        // cut from splitting one.
        while (cut > 0 && cut < name.size() &&
               (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return name;
}

std::string ArchiveName(const fs::path& dataFolder, std::string_view typed, CodePage codePage) {
    constexpr std::string_view kExtension = ".bak";
    std::string name = DiskFileName(SafeFileName(typed, codePage), kExtension, codePage,
                                    ReservedCharacters::AsCleaned);
    // The extension is put on while the name is made fit for the disk and then taken off, because
    // ArchivePath adds it again.
    name.resize(name.size() - kExtension.size());
    return FitArchiveName(dataFolder, std::move(name));
}

fs::path ArchivePath(const fs::path& dataFolder, std::string_view name) {
    // Appended as text, since replace_extension would turn "v1.2" into "v1.bak".
    return DataPath(dataFolder, kBackupsFolder) / (std::string(name) + ".bak");
}

FileResult WriteArchiveFile(const fs::path& dataFolder, std::string_view name,
                            const ArchiveProgress& progress) {
    const fs::path target = ArchivePath(dataFolder, name);
    if (!EnsureFolder(dataFolder, kBackupsFolder)) return {EACCES, target.parent_path()};
    // A file of the competition that is there but cannot be read would be missing from the
    // archive: no archive is better than one that lacks it unsaid.
    FileResult unreadable;
    const std::vector<ArchivedFile> files = ReadArchiveFiles(dataFolder, progress, &unreadable);
    // Nothing has been written to the target yet, so an earlier archive of this name is left as it
    // was.
    if (!unreadable) return unreadable;
    return WriteFileAtomic(target, dcl::ImplodeBytes(ArchiveContainer(files)));
}

UnpackedArchive::UnpackedArchive(fs::path path) : path_(std::move(path)) {
    // The lock goes with the descriptor, however the run ends.
    lock_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // RemoveRestoreLeftovers tries for the same lock and leaves the file alone when it cannot get
    // it.
    if (lock_ >= 0) ::flock(lock_, LOCK_EX | LOCK_NB);
}

UnpackedArchive& UnpackedArchive::operator=(UnpackedArchive&& other) noexcept {
    if (this != &other) {
        // The file and lock held so far go first. The exchanges then leave `other` with no path
        // and no descriptor, so its own Remove does nothing; without the self check an object
        // would delete its own file.
        Remove();
        path_ = std::exchange(other.path_, {});
        lock_ = std::exchange(other.lock_, -1);
    }
    return *this;
}

void UnpackedArchive::Remove() {
    if (!path_.empty()) {
        std::error_code error;
        // The file goes before its lock is let go, so no other run finds it unlocked in between. A
        // second call does nothing.
        fs::remove(path_, error);
        path_.clear();
    }
    if (lock_ >= 0) ::close(std::exchange(lock_, -1));
}

void RemoveRestoreLeftovers(const fs::path& dataFolder) {
    RemoveStrayTemporaries(dataFolder);
    const fs::path unpacked = DataPath(dataFolder, kBackupsFolder) / std::string(kUnpackedArchiveName);
    // Opened without O_CREAT: no leftover file means nothing to do.
    const int fd = ::open(unpacked.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    // A run that is unpacking an archive holds the lock.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        std::error_code error;
        fs::remove(unpacked, error);
    }
    ::close(fd);
}

std::optional<std::string> ArchiveReading::Bytes(const RestoredFile& file) const {
    // Works only until `unpacked` is removed, since the bytes stay in the working file until asked
    // for.
    std::string bytes(static_cast<std::size_t>(file.size), '\0');
    // An empty file needs no read, so it succeeds without the working file.
    if (bytes.empty()) return bytes;
    std::ifstream in(unpacked.Path(), std::ios::binary);
    in.seekg(static_cast<std::streamoff>(file.offset));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A short read gives nothing at all, never a partly filled file.
    if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) return std::nullopt;
    return bytes;
}

namespace {

std::string Megabytes(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// Whether a section restores a file of that name: the fixed files into the data folder, practice
// files and coach-card workbooks into their folders.
bool RestoredInSection(ArchiveSection section, std::string_view name) {
    switch (section) {
        case ArchiveSection::General:
            // The data folder takes only the fixed names, so an index cannot place other files
            // there.
            return std::ranges::any_of(kArchiveFixedFiles,
                                       [&](std::string_view fixed) { return SameName(name, fixed); });
        case ArchiveSection::Practice: return EndsWithNoCase(name, ".pra");
        case ArchiveSection::CoachCard: return EndsWithNoCase(name, ".xlsx");
    }
    return false;
}

std::string FoldedName(std::string name) {
    for (char& c : name) c = Lower(c);
    return name;
}

// The lines of the index's three sections, each from its first heading as the ini file reads it;
// the lines of any other section are left out, so that an index of many sections costs no more
// to read than its length.
std::vector<std::string> IndexSections(std::string_view indexBytes) {
    std::vector<std::string> kept;
    std::set<std::string> seen;
    bool keeping = false;
    for (std::string& line : SplitTextLines(indexBytes)) {
        if (const std::optional<std::string_view> section = IniSectionName(line)) {
            const std::string name = FoldedName(std::string(*section));
            // A repeated heading fails the insert and turns `keeping` off, so a second [General]
            // is dropped with its lines. Lines ahead of the first heading go too.
            keeping = (name == "general" || name == "practice" || name == "coachcard") &&
                      seen.insert(name).second;
        }
        if (keeping) kept.push_back(std::move(line));
    }
    return kept;
}

// The entries of a folder, listed once, found whatever the case of their names as FindExisting
// finds them: an exact match first, else the smallest of those that differ only in case.
class FolderNames {
public:
    explicit FolderNames(fs::path folder) : folder_(std::move(folder)) {
        std::error_code error;
        for (fs::directory_iterator it(folder_, error), end; !error && it != end;
             it.increment(error)) {
            std::string name = it->path().filename().string();
            std::string folded = Folded(name);
            auto [at, added] = folded_.emplace(std::move(folded), name);
            // With "a.PRA" and "A.pra" on disk, a lookup of "a.pra" gets "A.pra", since capitals
            // sort first, whatever order the folder was read in.
            if (!added && name < at->second) at->second = name;
            exact_.insert(std::move(name));
        }
    }
    fs::path Join(const std::string& name) const {
        if (exact_.contains(name)) return folder_ / name;
        const auto at = folded_.find(Folded(name));
        // With no match the name is used as given, which makes a new file.
        return folder_ / (at != folded_.end() ? at->second : name);
    }

private:
    static std::string Folded(std::string name) { return FoldedName(std::move(name)); }
    fs::path folder_;
    std::set<std::string> exact_;
    std::map<std::string, std::string> folded_;
};

// The index: the files to restore with the place of their bytes after the index, the files
// passed over, and how many bytes of data it says follow. A refusal when it cannot be one.
struct IndexPlan {
    std::optional<Bilingual> refusal;
    std::vector<RestoredFile> files;
    std::vector<PassedOverFile> passedOver;
    std::uint64_t dataSize = 0;
    // Each file's name and where its bytes end, to say which one an archive cut short cuts.
    std::vector<std::pair<std::uint64_t, std::string>> ends;
};

IndexPlan PlanIndex(std::string_view indexBytes, const fs::path& dataFolder) {
    IndexPlan plan;
    const IniFile index = IniFile::FromLines(IndexSections(indexBytes));
    // A name met twice in one archive: the later bytes win, as they would file by file.
    std::map<std::string, std::size_t> placed;
    for (ArchiveSection section :
         {ArchiveSection::General, ArchiveSection::Practice, ArchiveSection::CoachCard}) {
        const char* sectionName = SectionName(section);
        // A missing General Count reads as "" and is refused; the other sections default to "0"
        // and may be absent.
        const std::optional<long long> count = StrictInteger(
            index.ReadString(sectionName, "Count", section == ArchiveSection::General ? "" : "0"));
        if (!count || *count < 0) {
            plan.refusal = Refused(std::string("[") + sectionName + "] Count");
            return plan;
        }
        // Checked ahead of the loop, so a huge count costs nothing.
        if (*count > kMostArchivedFiles) {
            plan.refusal = Refused("It names " + std::to_string(*count) + " files in [" +
                                   sectionName + "], more than a competition holds (" +
                                   std::to_string(kMostArchivedFiles) + ").");
            return plan;
        }
        // Listing the folder once a section saves a directory walk for each file.
        const FolderNames folder(section == ArchiveSection::General
                                     ? dataFolder
                                     : DataPath(dataFolder, SectionFolder(section)));
        for (long long n = 1; n <= *count; ++n) {
            const std::string key = "File" + std::to_string(n);
            const std::string fileName = index.ReadString(sectionName, key + "Alias", "");
            const std::optional<long long> size =
                StrictInteger(index.ReadString(sectionName, key + "size", "0"));
            // -1 is the writer's mark for a file it did not have; anything lower is refused.
            if (!size || *size < -1) {
                plan.refusal = Refused(std::string("[") + sectionName + "] " + key + "size");
                return plan;
            }
            const std::uint64_t taken = *size > 0 ? static_cast<std::uint64_t>(*size) : 0;
            // Compared by subtraction so the sum cannot overflow; dataSize never passes the limit,
            // so the difference is never negative.
            if (taken > kLargestArchiveContent - plan.dataSize) {
                plan.refusal = Refused("Its files come to more than " +
                                       Megabytes(kLargestArchiveContent) +
                                       ", more than a competition holds.");
                return plan;
            }
            const std::uint64_t offset = plan.dataSize;
            // Counted before the checks below, because a file passed over still has its bytes in
            // the archive. Sizes 100, -1, 50 give offsets 0, 100, 100 and a total of 150.
            plan.dataSize += taken;
            plan.ends.emplace_back(plan.dataSize, fileName);
            if (!RestorableName(fileName)) {
                plan.passedOver.push_back({fileName, PassOverReason::NamesAFolder, "", {}});
                continue;
            }
            if (!RestoredInSection(section, fileName)) {
                plan.passedOver.push_back({fileName, PassOverReason::NotRestored, "", {}});
                continue;
            }
            // Names in the index are windows-1252; the disk holds them in UTF-8. A name that
            // windows-1252 cannot hold (a Chinese event's) stands in the index as on the disk.
            const fs::path target = folder.Join(DiskNameOfShown(fileName, CodePage::Windows1252));
            if (Exists(target) && !IsFile(target)) {
                std::error_code error;
                plan.passedOver.push_back({fileName, PassOverReason::CannotBeWritten,
                                           fs::is_directory(target, error)
                                               ? "a folder is in its place"
                                               : "something other than a file is in its place",
                                           target});
                continue;
            }
            RestoredFile file{section, target, fileName, offset, taken};
            // The data folder's names are case-blind: "dup.pra" and "DUP.PRA" are one file.
            if (auto [same, added] = placed.emplace(FoldedName(target.string()), plan.files.size());
                !added) {
                // The later entry takes over the earlier one's slot, so the positions stored in
                // `placed` stay valid.
                plan.files[same->second] = std::move(file);
            } else {
                plan.files.push_back(std::move(file));
            }
        }
    }
    return plan;
}

// Takes the exploded container as it comes: the header and the index are kept, the index read
// as soon as it is whole, and only the data it names is written to the working file; the stream
// is stopped there, or as soon as the archive is known to be refused.
class Unpacker {
public:
    Unpacker(const fs::path& dataFolder, fs::path working)
        : dataFolder_(dataFolder), working_(std::move(working)) {}
    Unpacker(const Unpacker&) = delete;
    Unpacker& operator=(const Unpacker&) = delete;
    ~Unpacker() { CloseWorking(); }

    // Receives the exploded output piece by piece, and a piece may end anywhere; false stops the
    // stream. Bytes fill the header first, then the index, then go to the working file, and one
    // piece may span all three.
    bool Write(const char* bytes, std::size_t size) {
        while (size > 0) {
            if (!indexRead_) {
                // With 4 bytes held, 6 are still wanted for the header; once it gives a length of
                // 300, the target is 310.
                const std::size_t wanted = (head_.size() < kHeaderSize ? kHeaderSize
                                                                        : kHeaderSize + indexLength_) -
                                           head_.size();
                const std::size_t taken = std::min(size, wanted);
                head_.append(bytes, taken);
                bytes += taken;
                size -= taken;
                if (head_.size() == kHeaderSize && !ReadHeader()) return false;
                // Tested right after the header too, so an index length of 0 goes to ReadIndex at
                // once instead of waiting for bytes.
                if (head_.size() == kHeaderSize + indexLength_ && !ReadIndex()) return false;
            } else {
                // Takes no more than the index promised; anything after that is ignored.
                const std::size_t taken = static_cast<std::size_t>(
                    std::min<std::uint64_t>(size, plan_.dataSize - written_));
                if (const int error = WriteAllBytes(out_, std::string_view(bytes, taken)); error) {
                    refusal_ = CannotWrite(error);
                    return false;
                }
                written_ += taken;
                bytes += taken;
                size -= taken;
                if (written_ == plan_.dataSize) return Finish();
            }
        }
        return true;
    }

    // After the stream: the reading, or why it is refused.
    ArchiveReading Result(dcl::DclResult result) {
        ArchiveReading reading;
        if (!complete_) CloseWorking();
        reading.unpacked = std::move(unpacked_);
        // Success and a stated refusal are tested ahead of the stream's result, because stopping
        // the stream on purpose may itself make that result something other than Ok.
        if (complete_) {
            reading.files = std::move(plan_.files);
            reading.passedOver = std::move(plan_.passedOver);
        } else if (refusal_) {
            reading.refusal = std::move(refusal_);
        } else if (result != dcl::DclResult::Ok) {
            reading.refusal = Refused(dcl::DescribeResult(result));
        } else if (!indexRead_) {
            reading.refusal = NotAnArchive();
        } else {
            // Ends grow in archive order, so the first one beyond `written_` belongs to the file
            // that was cut: ends 100 and 150 with 120 written name the second.
            auto cut = std::ranges::find_if(plan_.ends,
                                            [&](const auto& end) { return end.first > written_; });
            reading.refusal = Refused("The archive ends before the end of " +
                                      (cut != plan_.ends.end() ? cut->second : "its files") + ".");
        }
        if (reading.refusal) reading.unpacked.Remove();
        return reading;
    }

private:
    bool ReadHeader() {
        // StrictInteger trims the padding; the first byte is not examined.
        const std::optional<long long> length =
            StrictInteger(std::string_view(head_).substr(1, kHeaderSize - 1));
        if (!length || *length < 0) {
            refusal_ = NotAnArchive();
            return false;
        }
        // Bounds what `head_` may grow to before the index has been judged.
        if (static_cast<std::size_t>(*length) > kLargestArchiveIndex) {
            refusal_ = Refused("Its index is larger than any competition's.");
            return false;
        }
        indexLength_ = static_cast<std::size_t>(*length);
        return true;
    }

    bool ReadIndex() {
        // The plan comes before the folder and working file are made, so a refused index writes
        // nothing.
        plan_ = PlanIndex(std::string_view(head_).substr(kHeaderSize), dataFolder_);
        indexRead_ = true;
        if (plan_.refusal) {
            refusal_ = std::move(plan_.refusal);
            return false;
        }
        if (!EnsureFolder(dataFolder_, kBackupsFolder)) {
            refusal_ = Bilingual("Could not write the file\r" + working_.string());
            return false;
        }
        unpacked_ = UnpackedArchive(working_);
        // A second descriptor, for writing. The lock belongs to the one in `unpacked_`, so closing
        // this one leaves the lock held.
        out_ = open(working_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (out_ < 0) {
            refusal_ = CannotWrite(errno);
            return false;
        }
        // With no data to come, Write might not be called again, so the work is finished here.
        return plan_.dataSize > 0 || Finish();
    }

    // Everything the index names is unpacked: the rest of the stream is not needed.
    bool Finish() {
        // Finish returns false on success as well, since that is how the stream is stopped;
        // `complete_` tells the two apart.
        if (const int error = CloseWorking(); error) {
            refusal_ = CannotWrite(error);
        } else {
            complete_ = true;
        }
        return false;
    }

    // Closes the working file: 0, or the error of a close that failed (the last bytes may then
    // not have reached it).
    int CloseWorking() {
        if (out_ < 0) return 0;
        const int error = close(out_) == 0 ? 0 : errno;
        // Resetting the descriptor lets Finish, Result and the destructor all call this without
        // closing twice.
        out_ = -1;
        return error;
    }

    Bilingual CannotWrite(int error) const {
        return Bilingual("Could not write the file\r" + FailureText({error, working_}));
    }

    // A reference: the caller's path has to outlive the Unpacker.
    const fs::path& dataFolder_;
    fs::path working_;
    std::string head_;
    std::size_t indexLength_ = 0;
    bool indexRead_ = false;
    IndexPlan plan_;
    UnpackedArchive unpacked_;
    int out_ = -1;  // the working file while it is written
    std::uint64_t written_ = 0;
    bool complete_ = false;
    std::optional<Bilingual> refusal_;
};

ArchiveReading Unpack(const dcl::ReadBlock& read, const fs::path& dataFolder) {
    Unpacker unpacker(dataFolder,
                      DataPath(dataFolder, kBackupsFolder) / std::string(kUnpackedArchiveName));
    // Result may be asked only after Explode returns, when no more bytes can arrive.
    const dcl::DclResult result = dcl::Explode(
        read, [&](const char* bytes, std::size_t size) { return unpacker.Write(bytes, size); });
    return unpacker.Result(result);
}

}  // namespace

ArchiveReading ReadArchiveBytes(std::string_view archive, const fs::path& dataFolder) {
    std::size_t offset = 0;
    return Unpack(
        [&](char* buffer, std::size_t size) -> std::ptrdiff_t {
            // At the end of the text n is 0, which tells the exploder there is no more.
            const std::size_t n = std::min(size, archive.size() - offset);
            std::copy_n(archive.data() + offset, n, buffer);
            offset += n;
            return static_cast<std::ptrdiff_t>(n);
        },
        dataFolder);
}

ArchiveReading ReadCompetitionArchive(const fs::path& archive, const fs::path& dataFolder) {
    std::ifstream in(archive, std::ios::binary);
    if (!in || !IsFile(archive)) {
        // A folder may open without an error, so errno can be 0 here; EIO then stands in.
        const int error = errno;
        ArchiveReading reading;
        reading.refusal = Bilingual("Could not read the file\r" + ShownPath(archive) + "\r" +
                                    std::generic_category().message(error != 0 ? error : EIO));
        return reading;
    }
    return Unpack(
        [&](char* buffer, std::size_t size) -> std::ptrdiff_t {
            in.read(buffer, static_cast<std::streamsize>(size));
            // Only a failed read is an error; reaching the end gives a short count and then 0.
            if (in.bad()) return -1;
            return static_cast<std::ptrdiff_t>(in.gcount());
        },
        dataFolder);
}

std::vector<StagedFile> StageRestoredFiles(ArchiveReading& reading,
                                           const std::function<void(const std::string&)>& restoring) {
    std::vector<StagedFile> staged;
    staged.reserve(reading.files.size());
    // Becomes `files`, so that staged[i] and files[i] speak of the same file after failures are
    // left out.
    std::vector<RestoredFile> kept;
    for (RestoredFile& file : reading.files) {
        if (restoring) restoring(file.name);
        const std::optional<std::string> bytes = reading.Bytes(file);
        // One file's failure is noted in `passedOver` and the rest go on.
        if (!bytes) {
            reading.passedOver.push_back({file.name, PassOverReason::CannotBeWritten,
                                          "its bytes could not be read back", file.target});
            continue;
        }
        std::error_code error;
        // The error is not looked at: a folder that could not be made shows up when the staged
        // file fails to be written.
        fs::create_directories(file.target.parent_path(), error);
        StagedFile next(file.target, *bytes, true, StagedFile::Flush::CacheOnly);
        if (!next.Written()) {
            reading.passedOver.push_back({file.name, PassOverReason::CannotBeWritten,
                                          std::generic_category().message(next.Written().error),
                                          file.target});
            continue;
        }
        staged.push_back(std::move(next));
        kept.push_back(std::move(file));
    }
    reading.files = std::move(kept);
    // Every byte needed is beside its target now.
    reading.unpacked.Remove();
    return staged;
}

namespace {

int DeleteFiles(const fs::path& dataFolder, std::string_view folder, std::string_view extension,
                bool keepCurrent, const std::function<void(const std::string&)>& deleting) {
    int failed = 0;
    // The list is complete before the first deletion, so the folder is not walked while it
    // changes.
    for (const fs::path& path : MatchingFilesToDelete(dataFolder, folder, extension, keepCurrent)) {
        if (deleting) deleting(path.filename().string());
        std::error_code error;
        // remove also returns false when the file is already gone, and that counts as a failure
        // here.
        if (!fs::remove(path, error) || error) ++failed;
    }
    return failed;
}

}  // namespace

std::vector<fs::path> MatchingFilesToDelete(const fs::path& dataFolder, std::string_view folder,
                                            std::string_view extension, bool keepCurrent) {
    std::vector<fs::path> found;
    for (fs::path& path : MatchingFiles(dataFolder, folder, extension)) {
        const std::string name = path.filename().string();
        // These two names are compared without regard to ASCII case and survive whatever folder is
        // given.
        if (keepCurrent && (SameName(name, kMeetInfoFile) || SameName(name, kSettingsFileName)))
            continue;
        found.push_back(std::move(path));
    }
    return found;
}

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
