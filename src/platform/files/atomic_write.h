#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tw {

// What a file operation came to: success, or the file it could not write and the system's
// error number, taken from the call that failed before any later call could change errno.
struct FileResult {
    int error = 0;
    std::filesystem::path file;

    explicit operator bool() const { return error == 0; }
    // The system's words for the error ("No space left on device"); an error taken from no
    // call reads as an input/output error.
    std::string Reason() const;
};

// Writes every byte of `bytes` to `fd` through the calls the atomic writes make (which the
// file-call hook sees), going on after a short write: 0, or the errno of the write that failed.
// A library that makes a file through a callback gives its bytes here, inside
// WriteFileAtomicFrom, so that a full disk ends the file instead of cutting it short.
int WriteAllBytes(int fd, std::string_view bytes);

// Replaces the file at `path` with `bytes` so that a crash or a full disk never leaves half a
// file: the bytes go to a temporary file in the same folder, reach the disk, and are renamed
// over the target. On failure the old file is untouched and no temporary file is left behind.
// An existing file keeps its permissions.
FileResult WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// The same for a file too large to hold in memory: `write` puts the bytes into the temporary
// file's descriptor as it makes them and answers 0, or an errno value when it could not.
FileResult WriteFileAtomicFrom(const std::filesystem::path& path,
                               const std::function<int(int fd)>& write);

// The same, keeping the version it replaces as `backup` (in the same folder), in an order that
// leaves a complete file under each name at every instant: the bytes reach the disk in a
// temporary file first; then the current file becomes `backup` without leaving `path` (a hard
// link, or a copy written like WriteFileAtomic where the file system has no hard links); last
// the temporary file is renamed over `path`. So `path` holds the old or the new bytes, and
// `backup` the old backup or the old bytes. Without a current file the old backup stays: it is
// then the only copy left. On failure the backup may already hold the old bytes.
FileResult WriteFileAtomicWithBackup(const std::filesystem::path& path,
                                     const std::filesystem::path& backup, std::string_view bytes);

// A new version of a file, written beside it and flushed to the disk but not yet in place: the
// first half of the atomic writes above, which may run on any thread while the caller does other
// work (the file itself is untouched until PutInPlace). A save of several files writes each of
// them this way at once and then puts them in place one after another, so that their waits for
// the disk overlap while the files still change one by one in their order. The temporary file is
// removed when the object goes without having been put in place.
class StagedFile {
public:
    // `ToDisk` waits until the new version is on the disk. `CacheOnly` leaves that to the system:
    // for files the program makes again at every turn (the live feeds), whose readers must never
    // see half a file but which need not outlive a power cut.
    enum class Flush { ToDisk, CacheOnly };

    StagedFile() = default;
    // Writes `bytes` beside `path`. With `keepMode` the new file takes the permissions of the
    // current one, as the atomic writes give it; without, those of any new file (for a file that
    // will be moved away before this one takes its name).
    StagedFile(std::filesystem::path path, std::string_view bytes, bool keepMode = true,
               Flush flush = Flush::ToDisk);
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;
    ~StagedFile() { Discard(); }

    // The outcome of the writing. On failure nothing was left beside the file.
    const FileResult& Written() const { return written_; }

    // Renames the new version over the file, as WriteFileAtomic. The rename survives a power cut
    // once SyncFolderOf has run for the file: a save of several files in one folder runs it once,
    // after the last of them.
    FileResult PutInPlace();
    // The same, keeping the version it replaces as `backup`, as WriteFileAtomicWithBackup.
    FileResult PutInPlace(const std::filesystem::path& backup);
    // Removes the new version unless it is in place.
    void Discard();

    const std::filesystem::path& Path() const { return path_; }

private:
    friend struct PutTogether;

    std::filesystem::path path_;
    std::filesystem::path temporary_;  // the new version until it is in place or removed
    FileResult written_;
};

// Makes the renames in the folder of `file` survive a power cut.
void SyncFolderOf(const std::filesystem::path& file);

// A file whose old version could not be put back after a failed replacement of files together:
// the file, and the second name that still holds its old version.
struct NotPutBack {
    std::filesystem::path file;
    std::filesystem::path kept;
};

// What became of files put in place together: on failure, the file that could not be written or
// moved, and the files that still hold their new version because their old one could not be put
// back (that one is then left under its second name, never removed).
struct TogetherResult : FileResult {
    std::vector<NotPutBack> notPutBack;
};

// Puts several staged files in place and removes the files `removed`, all together or none of
// it: the new versions (which may have been staged `CacheOnly`) reach the disk first, with one
// flush of each file system they are on; then the removed files are moved aside, and each new
// version is renamed over its file while the old one keeps a second name. When a step fails,
// everything done is undone: the files replaced get their old version back (or go, when there
// was none) and the removed ones come back. Last the folders are flushed, once each. On failure
// the result names the file that could not be written or moved, and no staged file is left.
//
// With a `journal`, the work also survives a crash: before the first rename a journal naming
// each file, its staged new version and the second name of its old one reaches the disk there,
// and it goes once everything is done or undone; FinishOrPutBack then completes or undoes an
// interrupted run. A journal that cannot be written ends the work before anything changed. When
// an old version cannot be put back, the journal stays, so that the next FinishOrPutBack tries
// again.
TogetherResult PutInPlaceTogether(std::vector<StagedFile>& files,
                                  const std::vector<std::filesystem::path>& removed = {},
                                  const std::filesystem::path& journal = {});

// What FinishOrPutBack found and did.
struct Recovery {
    enum class Outcome {
        NoJournal,  // nothing was interrupted
        Finished,   // every new version was there: the work was completed
        PutBack,    // some new version was lost: every old version is back
        Unfinished, // the journal cannot be read, or a file could not be moved: the journal stays
    };
    Outcome outcome = Outcome::NoJournal;
    // Unfinished, or Finished after a failure: why, and which file.
    FileResult failed;
    std::vector<NotPutBack> notPutBack;
};

// Completes or undoes the work a crash interrupted, as the `journal` of PutInPlaceTogether tells
// it: when every staged new version is still there (staged or in place), they are all put in
// place and the removed files go; otherwise every old version is put back and the new versions
// go. The journal and the temporary names it names are removed once that is done.
Recovery FinishOrPutBack(const std::filesystem::path& journal);

// A name for a temporary file in `folder`, ".tidewell-<pid>-<n>.tmp": short whatever the name
// of the file it stands for, and telling which process made it. Nothing is created.
std::filesystem::path TemporaryName(const std::filesystem::path& folder);

// Removes the temporary files named as TemporaryName names them, in `folder` and the folders
// below it, whose process is no longer running: what a run that died left behind. Those of a
// running program are left alone.
void RemoveStrayTemporaries(const std::filesystem::path& folder);

// Replaces several files that only make sense together (a set of rule files) so that they
// hold either all their new bytes or all their old ones: every new version reaches the disk
// beside its file first, then each is renamed over its file; when a rename fails, the files
// already replaced get their old version back (or go, when there was none). On failure the
// result names the file that could not be written. As PutInPlaceTogether, it flushes each
// file system once before the renames and each folder once after them.
FileResult WriteFilesTogether(
    const std::vector<std::pair<std::filesystem::path, std::string>>& files);

}  // namespace tw
