#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "platform/files/atomic_write.h"
#include "platform/text/text_file.h"

// The TAB-separated files of the data folder (the meet-info file and the master lists): how
// their lines split into fields, how they are read, and how each save keeps the previous version
// of a file as its ".backup". A file that exists but could not be read is remembered, so that a
// save never writes over it or its backup: both are first set aside under names of their own.

namespace tw {

// A line of TAB-ended fields. Field k (from 1) is the text before the k-th TAB. Files from
// elsewhere may hold fewer TABs than a reader asks for; what follows the last TAB is then the
// line's rest.
class TabFields {
public:
    TabFields() = default;
    explicit TabFields(std::string_view line) { Split(line); }
    // Takes the fields of another line; reading a file line by line through one TabFields
    // reuses its memory.
    void Split(std::string_view line);

    int TabCount() const { return static_cast<int>(fields_.size()); }
    // Field k, or empty when the line has fewer TABs. Fields are views of the line.
    std::string_view Field(int k) const;
    // Field k, or the line's rest when it has fewer TABs.
    std::string_view FieldOrRest(int k) const;

private:
    std::vector<std::string_view> fields_;
    std::string_view rest_;
};

// The cores this process may run on (its affinity, which `taskset` or a container narrows), at
// least 1: more threads than these at once only wait for each other.
size_t UsableCores();

// Making the row of a line, or the line of a row, depends on that line or row alone, so files of
// thousands of lines are read and written in slices on several cores at once; what depends on the
// order (repeated lines, the rows of a grid, the lines of a file) is then done in one pass. The
// number of slices for `count` lines, one for every `perSlice`, at most one for each core the
// process may use: a shorter file is not worth a thread.
inline size_t SliceCount(size_t count, size_t perSlice) {
    return std::clamp<size_t>(count / perSlice, 1, UsableCores());
}

// The members of a master list in a slice: reading or writing their lines is a few milliseconds
// of work.
inline constexpr size_t kMembersPerSlice = 1024;

// The slices of one ForEachSlice: each is taken once, by the caller or by one of the threads the
// process keeps for such work, whichever comes first, so that no caller ever waits for a slice
// that no thread has begun.
class SliceRun {
public:
    SliceRun(size_t slices, std::function<void(size_t slice)> runSlice)
        : slices_(slices), runSlice_(std::move(runSlice)) {}

    // Runs the slices no one has taken yet, one after another, until none is left. A thread that
    // comes after the last one is taken does nothing, not even look at the work.
    void TakeSlices();
    // Waits until every slice has run, then passes on the first exception a slice threw.
    void Wait();

private:
    const size_t slices_;
    const std::function<void(size_t slice)> runSlice_;
    std::atomic<size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable finished_;
    size_t done_ = 0;
    std::exception_ptr error_;
};

// Hands `job` to one of the threads the process keeps for slices of work: at most one for each
// core it may use, started when first needed and kept, since starting a thread costs about as
// much as a slice of a few hundred lines. A job may wait in line; the caller of ForEachSlice
// never relies on it being run.
void RunOnWorkerThread(std::function<void()> job);

// Runs work(slice, first, last) for the `slices` slices of [0, count), the first taken on this
// thread, and waits for all of them; this thread takes every slice no other has taken. An
// exception thrown in a slice is passed on.
template <typename Work>
void ForEachSlice(size_t count, size_t slices, Work&& work) {
    const auto bounds = [&](size_t slice) { return count * slice / slices; };
    if (slices <= 1) {
        work(size_t{0}, size_t{0}, count);
        return;
    }
    const auto run = std::make_shared<SliceRun>(
        slices, [&work, &bounds](size_t slice) { work(slice, bounds(slice), bounds(slice + 1)); });
    for (size_t helper = 1; helper < slices; ++helper) RunOnWorkerThread([run] { run->TakeSlices(); });
    run->TakeSlices();
    run->Wait();
}

// ForEachSlice begun now and finished later, for work the caller can start before it is needed:
// the threads the process keeps for slices take the slices while the caller does other work, one
// core left to the caller; Finish() has the caller take the slices no thread has begun and waits
// for the rest. The work is cut in a slice for every `perSlice` of `count`, not one for each core,
// so that the caller shares what is left when it comes. No slice runs after Finish() returns or
// the object is gone.
class SlicesAhead {
public:
    using Work = std::function<void(size_t slice, size_t first, size_t last)>;
    SlicesAhead(size_t count, size_t perSlice, Work work);
    SlicesAhead(const SlicesAhead&) = delete;
    SlicesAhead& operator=(const SlicesAhead&) = delete;
    // Finishes the slices, dropping a slice's exception: the work they refer to is going too.
    ~SlicesAhead();

    size_t Count() const { return slices_; }
    // Runs the slices no thread has begun, waits for the others, then passes on the first
    // exception a slice threw. Called once.
    void Finish();

private:
    size_t slices_;
    Work work_;
    std::shared_ptr<SliceRun> run_;
};

// The gender code of a person's line. Files of older programs name the codes 0 and 1 by the
// words "English" and "French".
std::string GenderFromFile(std::string_view field);

// Adds a field to a line of TAB-ended fields: the field, then its TAB. A TAB or line break
// inside a field would shift the fields or lines of the whole file, so it is written as a blank.
void AppendTabField(std::string& line, std::string_view field);
// The same for several fields at once: the line grows once for all of them.
void AppendTabFields(std::string& line, std::span<const std::string_view> fields);

// The standard error box of a file operation, with the system's reason for `error` (errno).
void ShowFileError(Ui& ui, std::string_view what, const std::filesystem::path& path, int error);

// The file a write could not make and the system's reason, a line each: "<file>\r<reason>".
std::string FailureText(const FileResult& failed, CodePage codePage = CodePage::Windows1252);

// The message of a workbook that could not be saved. Where the system refused the file (no
// right to it, a lock), it is most likely open in the spreadsheet program, and the message says
// so; any other reason (a full disk, a failing drive) is said as it is. Both name the file.
Bilingual WorkbookNotSaved(const FileResult& failed, CodePage codePage = CodePage::Windows1252);

// A data-folder file as read.
struct DataFile {
    std::filesystem::path path;  // the file read: its ".backup" when the file itself was missing
    std::string text;

    // Its lines, as views of `text`.
    std::vector<std::string_view> Lines() const { return SplitTextLineViews(text); }
    // False when the last line has no line end.
    bool LastLineEnded() const { return text.empty() || text.ends_with('\n'); }
};

// Tells the operator that `read`, read for the data-folder file `fileName`, could not be read
// (at `line`, when above 0) and remembers `fileName` in store.UnreadableFiles.
void ReportUnreadable(MainFormStore& store, Ui& ui, std::string_view fileName,
                      const std::filesystem::path& read, int line = 0);

// The data-folder file `fileName`, found whatever the case of its name. When it is missing
// but its ".backup" is there (the file was removed, or a crash cut off a save of a program
// that renamed the file before writing the new one), the backup is read instead and the
// operator is told; the next save then writes the file again and leaves the backup as it is.
// Nothing when neither exists, or when the file could not be read (ReportUnreadable has then run).
std::optional<DataFile> ReadDataFile(MainFormStore& store, Ui& ui, std::string_view fileName);

// ReadDataFile in two steps, so that a file can be read ahead of its turn and told of in its
// turn: FindDataFile reads the folder's file, or its backup, and tells no one; TellDataFile then
// tells the operator and remembers what ReadDataFile would, from what was found.
struct DataFileFound {
    std::optional<DataFile> read;
    std::filesystem::path missing;     // when read from the backup: the file that was missing
    std::filesystem::path unreadable;  // the file or backup that was there but could not be read
};
DataFileFound FindDataFile(const std::filesystem::path& folder, std::string_view fileName);
void TellDataFile(MainFormStore& store, Ui& ui, std::string_view fileName,
                  const DataFileFound& found);

// Rewrites the data-folder file `fileName` with `text`, its lines each ended by CRLF, keeping
// the current file as the file's ".backup" (WriteFileAtomicWithBackup): at every instant the
// file holds its old or its new lines. Callers make the whole text in one string, as a list of
// thousands of lines would otherwise cost a string per line. Without a current file the old
// backup stays, as it is then the only copy left. A file remembered as unreadable and its backup
// are first renamed to "<name> (unreadable <date time>).<ext>" and
// "<name> (backup before <date time>).backup" and the operator is told. False after the error box
// with the system's message; the file is then as it was, and its backup may already hold it.
bool WriteWithBackup(MainFormStore& store, Ui& ui, std::string_view fileName,
                     std::string_view text);

// The files of one save, each changed as WriteWithBackup (or WriteFileAtomic) changes it, one after
// another in the order they were added; but each file's text is made as soon as it is added, and
// its new version written and flushed to the disk by one of the threads the process keeps for
// writing files, so that making the next texts and waiting for the disk overlap. The texts are made
// one after another on the calling thread (a long list's in slices on every core the process may
// use): a text that had to share the cores with the others' would reach the disk last, and the
// first long file to reach it is the one the save waits for. The files themselves change only in
// PutInPlace, on the calling thread. A save of one file has nothing to overlap: `onThisThread`
// makes and writes it in PutInPlace, sparing the thread and the waits to hand over to it.
class DataFolderSave {
public:
    explicit DataFolderSave(MainFormStore& store, bool onThisThread = false)
        : store_(store), onThisThread_(onThisThread) {}
    DataFolderSave(const DataFolderSave&) = delete;
    DataFolderSave& operator=(const DataFolderSave&) = delete;
    // Waits for the files still being written and removes every new version not put in place.
    ~DataFolderSave() = default;

    // The data-folder file `fileName`, kept with its ".backup". `makeText` runs before this
    // returns (with `onThisThread`, in PutInPlace): it may only read the competition, which
    // nothing changes until PutInPlace returns.
    void AddWithBackup(std::string_view fileName, std::function<std::string()> makeText);
    // The file at `path`, without a backup.
    void Add(std::filesystem::path path, std::function<std::string()> makeText);

    // Puts each file in place, in order, after setting a file remembered as unreadable aside.
    // False after the error box of the first file that could not be written, which names it, the
    // system's reason, the files saved before it and those not saved: that file and the ones
    // after it are then as they were, and no new version is left beside them. The `Ui` is
    // called only once every text is made.
    bool PutInPlace(Ui& ui);

private:
    struct Staged {
        std::string text;
        StagedFile file;
    };
    struct Staging;
    struct File {
        File() = default;
        File(File&&) = default;
        File& operator=(File&&) = default;
        // Waits for a new version being written and removes it; one not begun is not written.
        ~File();

        std::string fileName;  // a data-folder file kept with its backup; empty for `path` alone
        std::filesystem::path path;
        bool setAside = false;
        std::shared_ptr<Staging> staging;
        Staged staged;  // once `staging` has given it

        Staged& Ready();
    };

    void Add(File file, std::function<std::string()> makeText);
    // What a save stopped at file `failed` did: the files put in place and those left as they
    // were, to follow the error; nothing for a save of one file.
    std::string SavedAndNot(size_t failed) const;

    MainFormStore& store_;
    bool onThisThread_;
    std::vector<File> files_;
};

}  // namespace tw
