#include "platform/files/atomic_write.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "platform/files/file_call_hook.h"
#include "platform/files/file_read.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

FileCallHook& Hook() {
    static FileCallHook hook;
    return hook;
}

// ---- The system calls, each shown to the hook first. A failure the hook asks for looks to the
// caller like one of the system's: -1 with the error in errno.

bool Refused(FileCall call) {
    const int error = Hook() ? Hook()(call) : 0;
    if (error != 0) errno = error;
    return error != 0;
}

int Open(const fs::path& path, int flags, mode_t mode = 0) {
    return Refused(FileCall::Open) ? -1 : open(path.c_str(), flags | O_CLOEXEC, mode);
}
ssize_t Read(int fd, char* buffer, size_t size) {
    return Refused(FileCall::Read) ? -1 : read(fd, buffer, size);
}
ssize_t Write(int fd, const char* bytes, size_t size) {
    return Refused(FileCall::Write) ? -1 : write(fd, bytes, size);
}
int Sync(int fd) { return Refused(FileCall::Sync) ? -1 : fsync(fd); }
// Everything written to the file system of `fd`.
int SyncFileSystem(int fd) { return Refused(FileCall::Sync) ? -1 : syncfs(fd); }
// The descriptor is released even when the hook fails the call, so that tests leak none.
int Close(int fd) {
    const bool refused = Refused(FileCall::Close);
    const int error = errno;
    if (close(fd) != 0) return -1;
    errno = error;
    return refused ? -1 : 0;
}
int Status(const fs::path& path, struct stat& status) {
    return Refused(FileCall::Status) ? -1 : stat(path.c_str(), &status);
}
int Chmod(int fd, mode_t mode) { return Refused(FileCall::Chmod) ? -1 : fchmod(fd, mode); }
int Link(const fs::path& from, const fs::path& to) {
    return Refused(FileCall::Link) ? -1 : link(from.c_str(), to.c_str());
}
int Rename(const fs::path& from, const fs::path& to) {
    return Refused(FileCall::Rename) ? -1 : rename(from.c_str(), to.c_str());
}
int Remove(const fs::path& path) { return Refused(FileCall::Remove) ? -1 : unlink(path.c_str()); }

// ---- The steps. Each returns 0 or the error number of the call that failed, read at once.

int LastError() { return errno != 0 ? errno : EIO; }

constexpr std::string_view kTemporaryPrefix = ".tidewell-";
constexpr std::string_view kTemporarySuffix = ".tmp";

fs::path FolderOf(const fs::path& file) { return file.parent_path(); }

constexpr int kNameAttempts = 100;

// Creates a new file next to `target`. O_EXCL makes the name ours alone. Mode 0666 lets the
// umask decide, as for any new file.
int CreateTemporary(const fs::path& target, fs::path& temporary) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary = TemporaryName(FolderOf(target));
        const int fd = Open(temporary, O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

int WriteAllBytes(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = Write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

std::string FileResult::Reason() const {
    return std::generic_category().message(error != 0 ? error : EIO);
}

namespace {

// A rewritten file keeps the permissions its owner gave it.
int KeepMode(int fd, const fs::path& original) {
    struct stat old {};
    if (Status(original, old) != 0) return errno == ENOENT ? 0 : LastError();
    return Chmod(fd, old.st_mode & 07777) == 0 ? 0 : LastError();
}

// Removes a temporary file after a failure, keeping the error that is being reported.
void Discard(const fs::path& temporary) {
    const int error = errno;
    Remove(temporary);
    errno = error;
}

// `bytes` in a new temporary file beside `target`, with the permissions of `modeOf` when it
// exists (an empty `modeOf`: those of any new file), flushed to the disk. Nothing is left behind
// on failure, and `temporary` is then empty.
int WriteTemporary(const fs::path& target, const fs::path& modeOf,
                   const std::function<int(int fd)>& write, fs::path& temporary,
                   bool toDisk = true) {
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) {
        temporary.clear();
        return LastError();
    }
    int error = modeOf.empty() ? 0 : KeepMode(fd, modeOf);
    if (error == 0) error = write(fd);
    if (error == 0 && toDisk && Sync(fd) != 0) error = LastError();
    if (Close(fd) != 0 && error == 0) error = LastError();
    if (error != 0) {
        Discard(temporary);
        temporary.clear();
    }
    return error;
}

int WriteTemporary(const fs::path& target, const fs::path& modeOf, std::string_view bytes,
                   fs::path& temporary, bool toDisk = true) {
    return WriteTemporary(
        target, modeOf, [&](int fd) { return WriteAllBytes(fd, bytes); }, temporary, toDisk);
}

// What link() answers on a file system that keeps no hard links (FAT, some network shares).
bool NoHardLinks(int error) {
    return error == EPERM || error == EXDEV || error == EMLINK || error == ENOSYS ||
           error == EOPNOTSUPP;
}

// `kept`, a new second name for `path`, holding its bytes: the same file where hard links exist,
// otherwise a copy, written aside and renamed, so that `kept` never names half a file.
int SecondNameAt(const fs::path& path, const fs::path& kept) {
    int error = Link(path, kept) == 0 ? 0 : LastError();
    if (!NoHardLinks(error)) return error;
    const std::optional<std::string> bytes = ReadFileBytes(path, &error);
    if (!bytes) return error;
    fs::path copy;
    if ((error = WriteTemporary(path, path, *bytes, copy)) != 0) return error;
    if (Rename(copy, kept) == 0) return 0;
    error = LastError();
    Discard(copy);
    return error;
}

// A second name for `path`, a temporary one beside it, holding its bytes.
int SecondName(const fs::path& path, fs::path& temporary) {
    int error = EEXIST;
    for (int attempt = 0; attempt < kNameAttempts && error == EEXIST; ++attempt) {
        temporary = TemporaryName(FolderOf(path));
        error = SecondNameAt(path, temporary);
    }
    return error;
}

// Makes the current file at `path`, when there is one, the new `backup`; `path` keeps it.
int KeepAsBackup(const fs::path& path, const fs::path& backup) {
    struct stat current {};
    if (Status(path, current) != 0) return errno == ENOENT ? 0 : LastError();
    // A folder in the way is no version of the file; the write over it fails on its own.
    if (!S_ISREG(current.st_mode)) return 0;
    fs::path temporary;
    if (const int error = SecondName(path, temporary); error != 0) return error;
    if (Rename(temporary, backup) == 0) return 0;
    const int error = LastError();
    Discard(temporary);
    return error;
}

}  // namespace

// The new file is in place by then, so a failure here is not a failed write.
void SyncFolderOf(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = Open(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    Sync(fd);
    Close(fd);
}

std::optional<std::string> ReadFileBytes(const fs::path& path, int* error) {
    const auto failed = [error](int reason) {
        if (error) *error = reason;
        return std::nullopt;
    };
    const int fd = Open(path, O_RDONLY);
    if (fd < 0) return failed(LastError());
    std::string content;
    // A competition file of megabytes is read into memory taken at once, not grown chunk by
    // chunk; the size is only a hint, the reading goes on to the end whatever it says.
    if (struct stat status{}; fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
        content.reserve(static_cast<size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t count = Read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            // A folder, an I/O error: what was read is not the file.
            const int reason = LastError();
            Close(fd);
            return failed(reason);
        }
        if (count == 0) break;
        content.append(buffer, static_cast<size_t>(count));
    }
    if (Close(fd) != 0) return failed(LastError());
    if (error) *error = 0;
    return content;
}

void SetFileCallHook(FileCallHook hook) { Hook() = std::move(hook); }

StagedFile::StagedFile(fs::path path, std::string_view bytes, bool keepMode, Flush flush)
    : path_(std::move(path)) {
    if (const int error = WriteTemporary(path_, keepMode ? path_ : fs::path(), bytes, temporary_,
                                         flush == Flush::ToDisk);
        error != 0)
        written_ = {error, path_};
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : path_(std::move(other.path_)),
      temporary_(std::exchange(other.temporary_, {})),
      written_(std::move(other.written_)) {}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
    if (this != &other) {
        Discard();
        path_ = std::move(other.path_);
        temporary_ = std::exchange(other.temporary_, {});
        written_ = std::move(other.written_);
    }
    return *this;
}

void StagedFile::Discard() {
    if (temporary_.empty()) return;
    tw::Discard(temporary_);
    temporary_.clear();
}

FileResult StagedFile::PutInPlace() {
    if (!written_) return written_;
    if (Rename(temporary_, path_) != 0) {
        const int error = LastError();
        Discard();
        return {error, path_};
    }
    temporary_.clear();
    return {};
}

FileResult StagedFile::PutInPlace(const fs::path& backup) {
    if (!written_) return written_;
    if (const int error = KeepAsBackup(path_, backup); error != 0) {
        Discard();
        return {error, backup};
    }
    return PutInPlace();
}

FileResult WriteFileAtomic(const fs::path& path, std::string_view bytes) {
    const FileResult result = StagedFile(path, bytes).PutInPlace();
    if (result) SyncFolderOf(path);
    return result;
}

FileResult WriteFileAtomicFrom(const fs::path& path, const std::function<int(int fd)>& write) {
    fs::path temporary;
    if (const int error = WriteTemporary(path, path, write, temporary); error != 0)
        return {error, path};
    if (Rename(temporary, path) != 0) {
        const int error = LastError();
        Discard(temporary);
        return {error, path};
    }
    SyncFolderOf(path);
    return {};
}

FileResult WriteFileAtomicWithBackup(const fs::path& path, const fs::path& backup,
                                     std::string_view bytes) {
    const FileResult result = StagedFile(path, bytes).PutInPlace(backup);
    if (result) SyncFolderOf(path);
    return result;
}

fs::path TemporaryName(const fs::path& folder) {
    static std::atomic<unsigned> counter{0};
    return folder / (std::string(kTemporaryPrefix) + std::to_string(getpid()) + "-" +
                     std::to_string(counter++) + std::string(kTemporarySuffix));
}

namespace {

// The process that made a temporary file, read from its name; nothing for any other name.
std::optional<pid_t> TemporaryOwner(std::string_view name) {
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return {};
    name.remove_prefix(kTemporaryPrefix.size());
    name.remove_suffix(kTemporarySuffix.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos) return {};
    pid_t pid = 0;
    unsigned n = 0;
    const auto [pidEnd, pidError] = std::from_chars(name.data(), name.data() + dash, pid);
    const auto [nEnd, nError] = std::from_chars(name.data() + dash + 1, name.data() + name.size(), n);
    if (pidError != std::errc() || pidEnd != name.data() + dash || nError != std::errc() ||
        nEnd != name.data() + name.size() || pid <= 0) {
        return {};
    }
    return pid;
}

bool Running(pid_t pid) { return pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH; }

// The folders below a data folder where its programs write: the exports' and the coach cards'
// folders and those inside them. Deeper folders are no place of theirs.
constexpr int kStrayDepth = 2;

}  // namespace

void RemoveStrayTemporaries(const fs::path& folder) {
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                             error),
         end;
         !error && it != end; it.increment(error)) {
        if (it.depth() >= kStrayDepth) it.disable_recursion_pending();
        const std::optional<pid_t> owner = TemporaryOwner(it->path().filename().string());
        std::error_code type;
        if (owner && !Running(*owner) && it->is_regular_file(type)) Remove(it->path());
    }
}

// ---- Files put in place together, and the journal that lets a later run finish or undo them.

namespace {

// One file of a set put in place together: a new version to put in place (`staged`), or a file
// that goes; `kept` the second name of its old version (empty: there was none).
struct TogetherEntry {
    fs::path target;
    fs::path staged;
    fs::path kept;
    bool Removed() const { return staged.empty(); }
};

constexpr std::string_view kJournalHeading = "Tidewell files put in place together 1";
constexpr std::string_view kJournalEnd = "end";

// A path as the journal holds it: inside the journal's folder relative to it, so that a folder
// moved or mounted elsewhere after a crash still finds its files; tabs, line ends and "%" escaped.
std::string JournalField(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_relative(folder);
    const std::string text =
        (!relative.empty() && *relative.begin() != "..") ? relative.string() : path.string();
    std::string field;
    for (char c : text) {
        if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
            constexpr char kHex[] = "0123456789ABCDEF";
            field += '%';
            field += kHex[(c >> 4) & 15];
            field += kHex[c & 15];
        } else {
            field += c;
        }
    }
    return field;
}

std::optional<fs::path> PathOfField(std::string_view field, const fs::path& folder) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '%') {
            text += field[i];
            continue;
        }
        unsigned value = 0;
        if (i + 2 >= field.size()) return std::nullopt;
        const auto [end, error] = std::from_chars(field.data() + i + 1, field.data() + i + 3, value, 16);
        if (error != std::errc() || end != field.data() + i + 3) return std::nullopt;
        text += static_cast<char>(value);
        i += 2;
    }
    if (text.empty()) return fs::path();
    return folder / text;
}

std::string JournalText(const std::vector<TogetherEntry>& entries, const fs::path& folder) {
    std::string text = std::string(kJournalHeading) + "\n";
    for (const TogetherEntry& entry : entries) {
        text += JournalField(entry.target, folder) + "\t" + JournalField(entry.staged, folder) +
                "\t" + JournalField(entry.kept, folder) + "\n";
    }
    return text + std::string(kJournalEnd) + "\n";
}

std::optional<std::vector<TogetherEntry>> ReadJournal(std::string_view text,
                                                      const fs::path& folder) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // cut short
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    if (lines.size() < 2 || lines.front() != kJournalHeading || lines.back() != kJournalEnd)
        return std::nullopt;
    std::vector<TogetherEntry> entries;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t first = line.find('\t');
        const std::size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
        if (second == std::string_view::npos) return std::nullopt;
        const auto target = PathOfField(line.substr(0, first), folder);
        const auto staged = PathOfField(line.substr(first + 1, second - first - 1), folder);
        const auto kept = PathOfField(line.substr(second + 1), folder);
        if (!target || !staged || !kept || target->empty() || (staged->empty() && kept->empty()))
            return std::nullopt;
        entries.push_back({*target, *staged, *kept});
    }
    return entries;
}

enum class Presence { Absent, Present, Unknown };

Presence PresenceOf(const fs::path& path) {
    struct stat status {};
    if (Status(path, status) == 0) return Presence::Present;
    return errno == ENOENT ? Presence::Absent : Presence::Unknown;
}

// A temporary name in the folder of `file` that no file holds now.
int FreshName(const fs::path& file, fs::path& name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = TemporaryName(FolderOf(file));
        const Presence presence = PresenceOf(name);
        if (presence == Presence::Absent) return 0;
        if (presence == Presence::Unknown) return LastError();
    }
    return EEXIST;
}

// Puts every old version back and removes the new ones, whatever point the work reached: each
// step is undone only where the files show it was done. An old version that cannot be put back
// stays under its second name and is named in the answer; it is never removed.
std::vector<NotPutBack> PutBack(const std::vector<TogetherEntry>& entries) {
    std::vector<NotPutBack> left;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (!entry->Removed()) {
            // A new version still staged never replaced its file, which holds its old version:
            // a second name of that is not needed.
            const bool stillStaged = Remove(entry->staged) == 0;
            const bool inPlace = !stillStaged && errno == ENOENT;
            if (entry->kept.empty()) {
                // No old version: the new one goes.
                if (inPlace && Remove(entry->target) != 0 && errno != ENOENT)
                    left.push_back({entry->target, {}});
                continue;
            }
            if (stillStaged) {
                Remove(entry->kept);
                continue;
            }
        }
        // Renaming a second name over the file it names changes nothing and leaves both: then
        // the old version is in place and the second name may go.
        if (Rename(entry->kept, entry->target) == 0) {
            if (PresenceOf(entry->kept) == Presence::Present) Remove(entry->kept);
        } else if (errno != ENOENT) {
            left.push_back({entry->target, entry->kept});
        }
    }
    return left;
}

// The folders of some files, each once.
std::vector<fs::path> FoldersOf(const std::vector<fs::path>& files) {
    std::vector<fs::path> folders;
    for (const fs::path& file : files) {
        fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    }
    return folders;
}

std::vector<fs::path> TargetsOf(const std::vector<TogetherEntry>& entries) {
    std::vector<fs::path> targets;
    for (const TogetherEntry& entry : entries) targets.push_back(entry.target);
    return targets;
}

// Once every file is in place: the renames reach the disk, the journal goes, and after it the
// old versions (a journal that stays keeps them, for the next run to finish with).
void Complete(const std::vector<TogetherEntry>& entries, const fs::path& journal) {
    for (const fs::path& folder : FoldersOf(TargetsOf(entries))) SyncFolderOf(folder / ".");
    if (!journal.empty()) {
        if (Remove(journal) != 0) return;
        SyncFolderOf(journal);
    }
    for (const TogetherEntry& entry : entries) {
        if (!entry.kept.empty()) Remove(entry.kept);
    }
}

// Makes every byte written into the file systems of `folders` reach the disk: one flush for each
// file system, however many files were written into it.
int SyncFileSystemsOf(const std::vector<fs::path>& folders) {
    std::vector<dev_t> flushed;
    for (const fs::path& folder : folders) {
        const int fd = Open(folder, O_RDONLY | O_DIRECTORY);
        if (fd < 0) return LastError();
        struct stat status {};
        int error = fstat(fd, &status) == 0 ? 0 : LastError();
        if (error == 0 &&
            std::find(flushed.begin(), flushed.end(), status.st_dev) == flushed.end()) {
            if (SyncFileSystem(fd) == 0) {
                flushed.push_back(status.st_dev);
            } else {
                error = LastError();
            }
        }
        if (Close(fd) != 0 && error == 0) error = LastError();
        if (error != 0) return error;
    }
    return 0;
}

}  // namespace

// The side of PutInPlaceTogether that reaches into the staged files.
struct PutTogether {
    static TogetherResult Run(std::vector<StagedFile>& files, const std::vector<fs::path>& removed,
                              const fs::path& journal) {
        const auto discardAll = [&files] {
            for (StagedFile& file : files) file.Discard();
        };
        const auto failed = [&](int error, const fs::path& file) {
            discardAll();
            TogetherResult result;
            result.error = error;
            result.file = file;
            return result;
        };
        for (StagedFile& file : files) {
            if (!file.written_) return failed(file.written_.error, file.written_.file);
        }
        std::vector<fs::path> targets;
        for (const StagedFile& file : files) targets.push_back(file.path_);
        if (const int error = SyncFileSystemsOf(FoldersOf(targets)); error != 0)
            return failed(error, targets.empty() ? fs::path() : targets.front());

        // Every name is chosen before anything moves, so that the journal can hold them all.
        std::vector<TogetherEntry> entries;
        const std::set<fs::path> removedOnes(removed.begin(), removed.end());
        for (const fs::path& path : removed) {
            TogetherEntry entry{path, {}, {}};
            if (const int error = FreshName(path, entry.kept); error != 0) return failed(error, path);
            entries.push_back(std::move(entry));
        }
        for (const StagedFile& file : files) {
            TogetherEntry entry{file.path_, file.temporary_, {}};
            struct stat current {};
            // A file that is also removed has its old version kept by the removal.
            if (removedOnes.contains(file.path_)) {
                entries.push_back(std::move(entry));
                continue;
            }
            if (Status(file.path_, current) == 0) {
                // A folder in the way is no version of the file; the rename over it fails.
                if (S_ISREG(current.st_mode)) {
                    if (const int error = FreshName(file.path_, entry.kept); error != 0)
                        return failed(error, file.path_);
                }
            } else if (errno != ENOENT) {
                return failed(LastError(), file.path_);
            }
            entries.push_back(std::move(entry));
        }
        if (!journal.empty()) {
            if (const FileResult written = WriteFileAtomic(journal, JournalText(entries, FolderOf(journal)));
                !written) {
                return failed(written.error, written.file);
            }
        }

        for (const TogetherEntry& entry : entries) {
            int error = 0;
            if (entry.Removed()) {
                if (Rename(entry.target, entry.kept) != 0) error = LastError();
            } else {
                if (!entry.kept.empty()) error = SecondNameAt(entry.target, entry.kept);
                if (error == 0 && Rename(entry.staged, entry.target) != 0) error = LastError();
            }
            if (error != 0) {
                std::vector<NotPutBack> left = PutBack(entries);
                if (!journal.empty() && left.empty() && Remove(journal) == 0) SyncFolderOf(journal);
                TogetherResult result = failed(error, entry.target);
                result.notPutBack = std::move(left);
                return result;
            }
        }
        for (StagedFile& file : files) file.temporary_.clear();
        Complete(entries, journal);
        return {};
    }
};

TogetherResult PutInPlaceTogether(std::vector<StagedFile>& files, const std::vector<fs::path>& removed,
                                  const fs::path& journal) {
    return PutTogether::Run(files, removed, journal);
}

Recovery FinishOrPutBack(const fs::path& journal) {
    Recovery recovery;
    int error = 0;
    const std::optional<std::string> text = ReadFileBytes(journal, &error);
    if (!text) {
        if (error != ENOENT) {
            recovery.outcome = Recovery::Outcome::Unfinished;
            recovery.failed = {error, journal};
        }
        return recovery;
    }
    const std::optional<std::vector<TogetherEntry>> entries = ReadJournal(*text, FolderOf(journal));
    if (!entries) {
        recovery.outcome = Recovery::Outcome::Unfinished;
        recovery.failed = {EBADMSG, journal};
        return recovery;
    }
    // Each new version is still staged, or in place: then its old version (if any) is under its
    // second name, and a file that had none is there.
    bool allThere = true;
    for (const TogetherEntry& entry : *entries) {
        if (entry.Removed()) continue;
        Presence there = PresenceOf(entry.staged);
        if (there == Presence::Absent) there = PresenceOf(entry.kept.empty() ? entry.target : entry.kept);
        if (there == Presence::Unknown) {
            recovery.outcome = Recovery::Outcome::Unfinished;
            recovery.failed = {LastError(), entry.target};
            return recovery;
        }
        allThere = allThere && there == Presence::Present;
    }
    if (allThere) {
        for (const TogetherEntry& entry : *entries) {
            int failure = 0;
            if (entry.Removed()) {
                // Moved aside already when its second name is there: the file of that name now
                // may be the new version of a file removed and restored.
                if (PresenceOf(entry.kept) == Presence::Absent &&
                    Rename(entry.target, entry.kept) != 0 && errno != ENOENT)
                    failure = LastError();
            } else if (PresenceOf(entry.staged) == Presence::Present) {
                if (!entry.kept.empty() && PresenceOf(entry.kept) == Presence::Absent) {
                    failure = SecondNameAt(entry.target, entry.kept);
                    if (failure == ENOENT) failure = 0;  // the old version is gone already
                }
                if (failure == 0 && Rename(entry.staged, entry.target) != 0) failure = LastError();
            }
            if (failure != 0) {
                recovery.failed = {failure, entry.target};
                break;
            }
        }
        if (recovery.failed.error == 0) {
            Complete(*entries, journal);
            recovery.outcome = Recovery::Outcome::Finished;
            return recovery;
        }
    }
    recovery.notPutBack = PutBack(*entries);
    if (recovery.notPutBack.empty() && Remove(journal) == 0) {
        SyncFolderOf(journal);
        recovery.outcome = Recovery::Outcome::PutBack;
    } else {
        recovery.outcome = Recovery::Outcome::Unfinished;
    }
    return recovery;
}

FileResult WriteFilesTogether(const std::vector<std::pair<fs::path, std::string>>& files) {
    std::vector<StagedFile> staged;
    staged.reserve(files.size());
    for (const auto& [path, bytes] : files) {
        // The bytes reach the disk together, before the first rename.
        staged.emplace_back(path, bytes, true, StagedFile::Flush::CacheOnly);
        if (!staged.back().Written()) return staged.back().Written();
    }
    return PutInPlaceTogether(staged);
}

}  // namespace tw
