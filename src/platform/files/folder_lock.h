#pragma once

#include <filesystem>
#include <string>

namespace tw {

// A lock on a folder, held by one process for as long as it keeps this object: a lock on the
// file `lockFile`, which every process that opens that file sees, in whatever desktop session
// and, where the file system passes locks on, on whatever computer. The holder writes its
// computer's name and its process id into the file, so that a process refused can say who holds
// the folder, and removes the file when it lets go. A lock file that no process holds (left by a
// program that died) is taken over.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& lockFile);
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // Whether this process holds the lock. False when another holds it, and also when the lock
    // file could not be opened at all (`Error` then holds why; no one holds it then).
    bool Held() const { return fd_ >= 0; }
    // Another process holds the lock: its computer's name and process id as it wrote them (empty
    // and 0 while it has not written them yet).
    bool HeldByAnother() const { return heldByAnother_; }
    const std::string& HolderHost() const { return holderHost_; }
    long HolderProcess() const { return holderProcess_; }
    int Error() const { return error_; }

private:
    void Release();

    std::filesystem::path file_;
    int fd_ = -1;
    bool heldByAnother_ = false;
    std::string holderHost_;
    long holderProcess_ = 0;
    int error_ = 0;
};

}  // namespace tw
