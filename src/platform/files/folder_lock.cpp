#include "platform/files/folder_lock.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string_view>
#include <utility>

namespace tw {
namespace {

// A lock of the open file itself rather than of the process: it is never let go by a close of
// another descriptor of the same file, and two opens of the file in one process exclude each
// other as two processes do.
bool LockWhole(int fd) {
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return fcntl(fd, F_OFD_SETLK, &whole) == 0;
}

std::string HostName() {
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

// "<computer>\n<process id>\n", the holder's words.
void ReadHolder(int fd, std::string& host, long& process) {
    char text[HOST_NAME_MAX + 32] = {};
    const ssize_t count = pread(fd, text, sizeof text - 1, 0);
    if (count <= 0) return;
    const std::string_view read(text, static_cast<size_t>(count));
    const size_t end = read.find('\n');
    if (end == std::string_view::npos) return;
    host = read.substr(0, end);
    const std::string_view rest = read.substr(end + 1);
    std::from_chars(rest.data(), rest.data() + rest.size(), process);
}

// Whether `fd` is still the file under `path`: a holder removes the file as it lets go, so a
// lock taken on the file opened just before is a lock on a file no one else will open.
bool StillNamed(int fd, const std::filesystem::path& path) {
    struct stat opened {}, named {};
    return fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

constexpr int kAttempts = 100;

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& lockFile) : file_(lockFile) {
    int fd = -1;
    for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
        fd = open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            error_ = errno;
            return;
        }
        if (!LockWhole(fd)) {
            error_ = errno;
            heldByAnother_ = error_ == EAGAIN || error_ == EACCES;
            if (heldByAnother_) ReadHolder(fd, holderHost_, holderProcess_);
            close(fd);
            return;
        }
        if (!StillNamed(fd, file_)) {
            close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        error_ = EAGAIN;
        return;
    }
    error_ = 0;
    fd_ = fd;
    // Who holds it is only told to others: a file that cannot take the words leaves the lock
    // held all the same.
    const std::string holder = HostName() + "\n" + std::to_string(getpid()) + "\n";
    if (ftruncate(fd_, 0) == 0) {
        [[maybe_unused]] const ssize_t written = pwrite(fd_, holder.data(), holder.size(), 0);
    }
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : file_(std::move(other.file_)),
      fd_(std::exchange(other.fd_, -1)),
      heldByAnother_(other.heldByAnother_),
      holderHost_(std::move(other.holderHost_)),
      holderProcess_(other.holderProcess_),
      error_(other.error_) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        file_ = std::move(other.file_);
        fd_ = std::exchange(other.fd_, -1);
        heldByAnother_ = other.heldByAnother_;
        holderHost_ = std::move(other.holderHost_);
        holderProcess_ = other.holderProcess_;
        error_ = other.error_;
    }
    return *this;
}

FolderLock::~FolderLock() { Release(); }

// The file goes while it is still locked: a process that opened it meanwhile finds, once it has
// the lock, that the name no longer leads to it, and opens the name again.
void FolderLock::Release() {
    if (fd_ < 0) return;
    unlink(file_.c_str());
    close(fd_);
    fd_ = -1;
}

}  // namespace tw
