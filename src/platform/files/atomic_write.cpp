#include "platform/files/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <string>
#include <utility>

#include "platform/files/file_call_hook.h"
#include "platform/files/file_read.h"
#include "platform/files/temporary_name.h"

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

constexpr int kNameAttempts = 100;

// Creates a new file next to `target`. O_EXCL makes the name ours alone. Mode 0666 lets the
// umask decide, as for any new file.
int CreateTemporary(const fs::path& target, fs::path& temporary) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary = TemporaryName(target);
        const int fd = Open(temporary, O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

int WriteAll(int fd, std::string_view bytes) {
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
        target, modeOf, [&](int fd) { return WriteAll(fd, bytes); }, temporary, toDisk);
}

// What link() answers on a file system that keeps no hard links (FAT, some network shares).
bool NoHardLinks(int error) {
    return error == EPERM || error == EXDEV || error == EMLINK || error == ENOSYS ||
           error == EOPNOTSUPP;
}

// A second name for `path`, a temporary one beside it, holding its bytes: the same file
// where hard links exist, otherwise a copy on the disk.
int SecondName(const fs::path& path, fs::path& temporary) {
    int error = EEXIST;
    for (int attempt = 0; attempt < kNameAttempts && error == EEXIST; ++attempt) {
        temporary = TemporaryName(path);
        error = Link(path, temporary) == 0 ? 0 : LastError();
    }
    if (!NoHardLinks(error)) return error;
    const std::optional<std::string> bytes = ReadFileBytes(path, &error);
    return bytes ? WriteTemporary(path, path, *bytes, temporary) : error;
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

fs::path TemporaryName(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    return target.parent_path() / (std::string(kTemporaryPrefix) + std::to_string(getpid()) + "-" +
                                   std::to_string(counter++) + std::string(kTemporarySuffix));
}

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

namespace {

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

FileResult PutInPlaceTogether(std::vector<StagedFile>& files, const std::vector<fs::path>& removed) {
    const auto discardAll = [&files] {
        for (StagedFile& file : files) file.Discard();
    };
    for (StagedFile& file : files) {
        if (!file.written_) {
            const FileResult failed = file.written_;
            discardAll();
            return failed;
        }
    }
    std::vector<fs::path> targets;
    for (const StagedFile& file : files) targets.push_back(file.path_);
    if (const int error = SyncFileSystemsOf(FoldersOf(targets)); error != 0) {
        discardAll();
        return {error, targets.empty() ? fs::path() : targets.front()};
    }

    // What was done, in order: a file moved aside (`kept` its second name), or a new version put
    // in place (`kept` the old one's second name, empty when there was none).
    struct Done {
        fs::path path;
        fs::path kept;
    };
    std::vector<Done> done;
    const auto undo = [&] {
        for (auto step = done.rbegin(); step != done.rend(); ++step) {
            if (step->kept.empty()) {
                Remove(step->path);
            } else if (Rename(step->kept, step->path) != 0) {
                Discard(step->kept);
            }
        }
        discardAll();
    };
    for (const fs::path& path : removed) {
        const fs::path aside = TemporaryName(path);
        if (Rename(path, aside) != 0) {
            const int error = LastError();
            undo();
            return {error, path};
        }
        done.push_back({path, aside});
    }
    for (StagedFile& file : files) {
        fs::path previous;
        struct stat current {};
        int error = 0;
        if (Status(file.path_, current) == 0) {
            if (S_ISREG(current.st_mode)) error = SecondName(file.path_, previous);
        } else if (errno != ENOENT) {
            error = LastError();
        }
        if (error == 0 && Rename(file.temporary_, file.path_) != 0) {
            error = LastError();
            if (!previous.empty()) Discard(previous);
        }
        if (error != 0) {
            undo();
            return {error, file.path_};
        }
        file.temporary_.clear();
        done.push_back({file.path_, std::move(previous)});
    }
    for (const Done& step : done) {
        if (!step.kept.empty()) Remove(step.kept);
    }
    targets.insert(targets.end(), removed.begin(), removed.end());
    for (const fs::path& folder : FoldersOf(targets)) SyncFolderOf(folder / ".");
    return {};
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
