#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "platform/files/atomic_write.h"

namespace tw {

// Files written one after another as WriteFileAtomic writes each, with the waits for the disk
// overlapping the caller's work: each file is written beside its place and flushed on a thread
// of its own, up to `atOnce` of them at a time, while the caller makes the next; each is then
// renamed over its file in the order the files were given (so a later file of the same name
// wins), and each folder is flushed once, by Finish. The outcome of every file is told to
// `written`, on the calling thread and in the files' order. Leaving without Finish removes what
// was not yet put in place.
class OrderedWrites {
public:
    OrderedWrites(size_t atOnce, std::function<void(const FileResult&)> written);
    ~OrderedWrites();
    OrderedWrites(const OrderedWrites&) = delete;
    OrderedWrites& operator=(const OrderedWrites&) = delete;

    void Write(std::filesystem::path path, std::string bytes);
    // A file that could not even be made, told in its turn.
    void Failed(FileResult failed);
    // Waits until every file given is in place or has failed.
    void Finish();

private:
    struct Pending {
        std::future<StagedFile> staged;  // none for a file that failed before
        FileResult failed;
    };
    void PutOldestInPlace();
    void SyncFolders();

    size_t atOnce_;
    std::function<void(const FileResult&)> written_;
    std::deque<Pending> pending_;
    // A file put in place in each folder not yet flushed.
    std::vector<std::filesystem::path> placed_;
};

}  // namespace tw
