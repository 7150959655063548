/*
 * Lets the disk work of writing files overlap the caller's work while keeping the files' order.
 * Write queues a future that stages a file and Failed queues a ready outcome; both first settle
 * the oldest entry when the queue is full. PutOldestInPlace takes entries from the front, reports
 * each outcome and notes the folders that SyncFolders flushes at the end.
 */
#include "platform/files/ordered_writes.h"

#include <algorithm>
#include <utility>

namespace tw {

OrderedWrites::OrderedWrites(size_t atOnce, std::function<void(const FileResult&)> written)
    : atOnce_(std::max<size_t>(1, atOnce)), written_(std::move(written)) {}

OrderedWrites::~OrderedWrites() {
    // The files still staged are waited for and removed as their futures go.
    pending_.clear();
    SyncFolders();
}

void OrderedWrites::Write(std::filesystem::path path, std::string bytes) {
    if (pending_.size() >= atOnce_) PutOldestInPlace();
    // Without a thread to spare, the file is written on this one when it is waited for.
    pending_.push_back({std::async(std::launch::async | std::launch::deferred,
                                   [path = std::move(path), bytes = std::move(bytes)] {
                                       return StagedFile(path, bytes);
                                   }),
                        {}});
}

void OrderedWrites::Failed(FileResult failed) {
    if (pending_.size() >= atOnce_) PutOldestInPlace();
    pending_.push_back({{}, std::move(failed)});
}

void OrderedWrites::Finish() {
    while (!pending_.empty()) PutOldestInPlace();
    SyncFolders();
}

void OrderedWrites::PutOldestInPlace() {
    // The entry leaves the queue before anything that can throw, so it is not handled twice.
    Pending oldest = std::move(pending_.front());
    pending_.pop_front();
    FileResult result = std::move(oldest.failed);
    // An entry from Failed has no future, and its outcome is passed on unchanged.
    if (oldest.staged.valid()) {
        StagedFile staged = oldest.staged.get();
        result = staged.PutInPlace();
        if (result) {
            const std::filesystem::path folder = staged.Path().parent_path();
            if (std::none_of(placed_.begin(), placed_.end(), [&](const std::filesystem::path& p) {
                    return p.parent_path() == folder;
                }))
                placed_.push_back(staged.Path());
        }
    }
    written_(result);
}

void OrderedWrites::SyncFolders() {
    for (const std::filesystem::path& file : placed_) SyncFolderOf(file);
    // Emptied so that the destructor, running after Finish, flushes nothing again.
    placed_.clear();
}

}  // namespace tw
