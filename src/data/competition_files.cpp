#include "data/competition_files.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <deque>
#include <span>
#include <system_error>

#include "data/text_helpers.h"
#include "platform/files/atomic_write.h"
#include "platform/files/data_path.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) { return "\"" + ShownPath(path) + "\""; }

// "yyyy-mm-dd hh-nn-ss" of the local time: sorts by date and is a valid file name everywhere.
std::string FileTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", &local);
    return text;
}

std::string BackupName(std::string_view fileName) {
    return fs::path(fileName).replace_extension(".backup").string();
}

// Renames `from` to `to` unless `to` exists: a file set aside is never written over.
bool RenameAside(Ui& ui, const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (Exists(to))
        ec = std::make_error_code(std::errc::file_exists);
    else
        fs::rename(from, to, ec);
    if (ec) ShowFileError(ui, "Cannot rename file", from, ec.value());
    return !ec;
}

// Moves an unreadable file and its backup out of the way of the save, and tells where.
bool SetAside(Ui& ui, const fs::path& folder, std::string_view fileName) {
    const fs::path path = DataPath(folder, fileName);
    const fs::path backup = DataPath(folder, BackupName(fileName));
    const std::string stem = fs::path(fileName).stem().string();
    const std::string stamp = FileTimeStamp();
    const std::string unreadableName =
        stem + " (unreadable " + stamp + ")" + fs::path(fileName).extension().string();
    const std::string backupName = stem + " (backup before " + stamp + ").backup";

    Bilingual told(
        "The file " + Quoted(path) + " could not be read when the competition was opened.",
        "Le fichier " + Quoted(path) +
            std::string(" n`a pas pu être lu à l`ouverture de la compétition."_w));
    bool keptAside = false;
    if (Exists(path)) {
        if (!RenameAside(ui, path, folder / unreadableName)) return false;
        told.english += " It is kept as \"" + unreadableName + "\".";
        told.french += std::string(" Il est conservé sous le nom \""_w) + unreadableName + "\".";
        keptAside = true;
    }
    if (Exists(backup)) {
        if (!RenameAside(ui, backup, folder / backupName)) return false;
        told.english += " Its backup is kept as \"" + backupName + "\".";
        told.french += std::string(" Sa copie de sauvegarde est conservée sous le nom \""_w) +
                       backupName + "\".";
        keptAside = true;
    }
    if (keptAside) ui.Message(MessageKind::Information, told);
    return true;
}

}  // namespace

size_t UsableCores() {
    cpu_set_t usable;
    CPU_ZERO(&usable);
    if (sched_getaffinity(0, sizeof usable, &usable) != 0)
        return std::max(1U, std::thread::hardware_concurrency());
    return static_cast<size_t>(std::max(1, CPU_COUNT(&usable)));
}

void SliceRun::TakeSlices() {
    for (size_t slice = next_.fetch_add(1); slice < slices_; slice = next_.fetch_add(1)) {
        std::exception_ptr error;
        try {
            runSlice_(slice);
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard lock(mutex_);
        if (error && !error_) error_ = error;
        if (++done_ == slices_) finished_.notify_all();
    }
}

void SliceRun::Wait() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return done_ == slices_; });
    if (error_) std::rethrow_exception(error_);
}

namespace {

// The threads that take slices of work, waiting for jobs between them. They end with the
// process: the last static object gone stops and joins them.
// A process forked from this one has none of them, and their lock and its waiters may stand
// there as they were at the fork: it hands them nothing, and each job is taken by its caller.
class WorkerThreads {
public:
    // `most()`: how many threads there may be at most.
    explicit WorkerThreads(size_t (*most)()) : most_(most) {
        pthread_atfork(nullptr, nullptr, [] { forked = true; });
    }

    ~WorkerThreads() {
        if (forked) {
            // The handles name threads of the parent: they are let go, not joined.
            static_cast<void>(new std::vector<std::thread>(std::move(threads_)));
            return;
        }
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    void Post(std::function<void()> job) {
        if (forked) return;
        {
            const std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            if (idle_ < jobs_.size() && threads_.size() < most_()) {
                try {
                    threads_.emplace_back([this] { Serve(); });
                } catch (const std::system_error&) {
                    // No thread to be had: the job is taken by its caller.
                }
            }
        }
        wake_.notify_one();
    }

private:
    void Serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            --idle_;
            if (jobs_.empty()) return;
            const std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    static inline std::atomic<bool> forked{false};  // in a child of fork
    size_t (*const most_)();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    size_t idle_ = 0;
    bool stopping_ = false;
};

// Hands `job`, which writes and flushes a file, to one of the threads the process keeps for
// that: they mostly wait for the disk, so a save's files are written all at once whatever the
// cores, on threads started when first needed and kept (as many as the files of a save). A job
// may wait in line.
void RunFileWrite(std::function<void()> job) {
    static WorkerThreads writers([]() -> size_t { return 6; });
    writers.Post(std::move(job));
}

}  // namespace

void RunOnWorkerThread(std::function<void()> job) {
    static WorkerThreads workers(UsableCores);
    workers.Post(std::move(job));
}

SlicesAhead::SlicesAhead(size_t count, size_t perSlice, Work work)
    : slices_(std::max<size_t>(count / std::max<size_t>(perSlice, 1), 1)), work_(std::move(work)) {
    run_ = std::make_shared<SliceRun>(slices_, [this, count](size_t slice) {
        work_(slice, count * slice / slices_, count * (slice + 1) / slices_);
    });
    const size_t helpers = std::min(UsableCores() - 1, slices_);
    for (size_t helper = 0; helper < helpers; ++helper)
        RunOnWorkerThread([run = run_] { run->TakeSlices(); });
}

SlicesAhead::~SlicesAhead() {
    if (!run_) return;
    try {
        Finish();
    } catch (...) {
    }
}

void SlicesAhead::Finish() {
    const std::shared_ptr<SliceRun> run = std::move(run_);
    run->TakeSlices();
    run->Wait();
}

void TabFields::Split(std::string_view line) {
    fields_.clear();
    // The rows of the meet-info file hold dozens of fields, most of them empty: a search for
    // each TAB costs more to start than to run. The line is looked over eight bytes at a time
    // instead, each TAB of a word found at once.
    constexpr std::uint64_t kLows = 0x7f7f7f7f7f7f7f7f;
    constexpr std::uint64_t kTabs = 0x0101010101010101 * '\t';
    const char* const text = line.data();
    size_t start = 0;
    const auto endField = [&](size_t tab) {
        fields_.emplace_back(text + start, tab - start);
        start = tab + 1;
    };
    size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= line.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, text + at, sizeof word);
        word ^= kTabs;  // a TAB is now a zero byte
        // The top bit of each zero byte, exactly: no byte's sum carries into the next.
        std::uint64_t tabs = ~(((word & kLows) + kLows) | word | kLows);
        if constexpr (std::endian::native == std::endian::big) tabs = __builtin_bswap64(tabs);
        for (; tabs != 0; tabs &= tabs - 1)
            endField(at + static_cast<size_t>(std::countr_zero(tabs)) / 8);
    }
    for (; at < line.size(); ++at)
        if (text[at] == '\t') endField(at);
    rest_ = line.substr(start);
}

std::string_view TabFields::Field(int k) const {
    return k >= 1 && k <= TabCount() ? fields_[static_cast<size_t>(k - 1)] : std::string_view();
}

std::string_view TabFields::FieldOrRest(int k) const {
    return k >= 1 && k <= TabCount() ? fields_[static_cast<size_t>(k - 1)] : rest_;
}

std::string GenderFromFile(std::string_view field) {
    if (field == "English") return "0";
    if (field == "French") return "1";
    return std::string(field);
}

namespace {

// Whether `text` holds exactly `tabs` TABs and no line break. It is looked over sixteen bytes at
// a time, in the processor's vector registers.
bool HoldsOnly(std::string_view text, size_t tabs) {
    using Bytes = unsigned char __attribute__((vector_size(16)));
    constexpr size_t kWidth = sizeof(Bytes);
    // Each byte of `counts` counts the TABs met at its place in the blocks, up to 255 blocks.
    constexpr size_t kBlocksCounted = 255;
    size_t found = 0;
    Bytes counts{};
    Bytes breaks{};
    // The sixteen counts are added eight pairs at a time, then the pairs' sums together.
    const auto addCounts = [&] {
        constexpr std::uint64_t kEvenBytes = 0x00ff00ff00ff00ff;
        std::uint64_t halves[2];
        std::memcpy(halves, &counts, sizeof halves);
        for (std::uint64_t half : halves) {
            const std::uint64_t pairs = (half & kEvenBytes) + ((half >> 8) & kEvenBytes);
            found += static_cast<size_t>((pairs * 0x0001000100010001) >> 48);
        }
        counts = Bytes{};
    };
    size_t at = 0;
    for (size_t blocks = 1; at + kWidth <= text.size(); at += kWidth, ++blocks) {
        Bytes block;
        std::memcpy(&block, text.data() + at, kWidth);
        // A comparison gives all ones (-1) where a byte matches.
        counts -= reinterpret_cast<Bytes>(block == '\t');
        breaks |= reinterpret_cast<Bytes>((block == '\r') | (block == '\n'));
        if (blocks % kBlocksCounted == 0) addCounts();
    }
    addCounts();
    std::uint64_t breakHalves[2];
    std::memcpy(breakHalves, &breaks, sizeof breakHalves);
    bool lineBreak = (breakHalves[0] | breakHalves[1]) != 0;
    for (; at < text.size(); ++at) {
        found += text[at] == '\t';
        lineBreak |= text[at] == '\r' || text[at] == '\n';
    }
    return found == tabs && !lineBreak;
}

// A TAB or line break of a field as written at `text`, a blank.
void BlankBreaks(std::span<char> text) {
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
}

}  // namespace

void AppendTabField(std::string& line, std::string_view field) {
    AppendTabFields(line, std::span(&field, 1));
}

void AppendTabFields(std::string& line, std::span<const std::string_view> fields) {
    const size_t start = line.size();
    size_t size = start;
    for (std::string_view field : fields) size += field.size() + 1;
    line.resize(size);
    size_t at = start;
    for (std::string_view field : fields) {
        if (!field.empty()) std::memcpy(line.data() + at, field.data(), field.size());
        at += field.size();
        line[at++] = '\t';
    }
    // The fields are looked over once, together: only when one of them holds a TAB or line
    // break is each gone over again.
    if (HoldsOnly(std::string_view(line).substr(start), fields.size())) return;
    at = start;
    for (std::string_view field : fields) {
        BlankBreaks(std::span(line).subspan(at, field.size()));
        at += field.size() + 1;
    }
}

void ShowFileError(Ui& ui, std::string_view what, const fs::path& path, int error) {
    ui.Message(MessageKind::Error, std::string(what) + " " + Quoted(path) + ". " +
                                       std::generic_category().message(error ? error : EIO));
}

std::string FailureText(const FileResult& failed, CodePage codePage) {
    return ShownPath(failed.file, codePage) + "\r" + failed.Reason();
}

Bilingual WorkbookNotSaved(const FileResult& failed, CodePage codePage) {
    const std::string file = FailureText(failed, codePage);
    switch (failed.error) {
        case EACCES:
        case EPERM:
        case EBUSY:
        case ETXTBSY:
        case EAGAIN:
            return {"Could not save the file.\rIt is probably open.\rClose it and try again\r" + file,
                    std::string("Impossible d`enregistrer le fichier.\rIl est probablement "
                                "ouvert.\rFermez-le et réessayez\r"_w) +
                        file};
        default:
            return {"Could not save the file\r" + file,
                    "Impossible d`enregistrer le fichier\r" + file};
    }
}

void ReportUnreadable(MainFormStore& store, Ui& ui, std::string_view fileName, const fs::path& read,
                      int line) {
    const std::string file = " " + Quoted(read);
    const std::string at = line > 0 ? std::to_string(line) + ")" : "";
    ui.Message(MessageKind::Error,
               {"unable to read file" + file + (line > 0 ? " (line " + at : ""),
                "Impossible de lire de fichier" + file + (line > 0 ? " (ligne " + at : "")});
    store.UnreadableFiles.emplace(fileName);
}

DataFileFound FindDataFile(const fs::path& folder, std::string_view fileName) {
    DataFileFound found;
    std::optional<fs::path> path = FindExisting(folder, fileName);
    if (!path) {
        path = FindExisting(folder, BackupName(fileName));
        if (!path) return found;
        found.missing = DataPath(folder, fileName);
    }
    std::optional<std::string> content = ReadFileBytes(*path);
    if (!content)
        found.unreadable = std::move(*path);
    else
        found.read = DataFile{std::move(*path), std::move(*content)};
    return found;
}

void TellDataFile(MainFormStore& store, Ui& ui, std::string_view fileName,
                  const DataFileFound& found) {
    if (!found.missing.empty()) {
        const fs::path& backup = found.read ? found.read->path : found.unreadable;
        const std::string missing = Quoted(found.missing);
        ui.Message(
            MessageKind::Warning,
            {"The file " + missing + " is missing. Its backup " + Quoted(backup) +
                 " is used in its place.",
             "Le fichier " + missing + std::string(" est introuvable. Sa copie de sauvegarde "_w) +
                 Quoted(backup) + std::string(" est utilisée à sa place."_w)});
    }
    if (!found.unreadable.empty()) ReportUnreadable(store, ui, fileName, found.unreadable);
}

std::optional<DataFile> ReadDataFile(MainFormStore& store, Ui& ui, std::string_view fileName) {
    DataFileFound found = FindDataFile(store.DataFolder, fileName);
    TellDataFile(store, ui, fileName, found);
    return std::move(found.read);
}

bool WriteWithBackup(MainFormStore& store, Ui& ui, std::string_view fileName,
                     std::string_view text) {
    DataFolderSave save(store, true);
    save.AddWithBackup(fileName, [text] { return std::string(text); });
    return save.PutInPlace(ui);
}

// The writing of a file's new version. It is handed to the threads the process keeps for writing
// files, not to a thread of its own: starting one costs about as much as writing a small file.
// Whoever comes to it first runs it, that thread or PutInPlace when it needs the file.
struct DataFolderSave::Staging {
    explicit Staging(std::packaged_task<Staged()> stage)
        : task(std::move(stage)), result(task.get_future()) {}

    // True for the one caller that is to run it.
    bool Take() { return !taken.test_and_set(); }

    std::packaged_task<Staged()> task;
    std::future<Staged> result;
    std::atomic_flag taken;
};

DataFolderSave::File::~File() {
    if (!staging || staging->Take()) return;
    try {
        // Its new version, once written, is removed here, before the save is over.
        const Staged dropped = staging->result.get();
    } catch (...) {
        // A file that could not be written leaves nothing to remove.
    }
}

DataFolderSave::Staged& DataFolderSave::File::Ready() {
    if (staging) {
        const std::shared_ptr<Staging> job = std::move(staging);
        if (job->Take()) job->task();
        staged = job->result.get();
    }
    return staged;
}

void DataFolderSave::AddWithBackup(std::string_view fileName,
                                   std::function<std::string()> makeText) {
    File file;
    file.fileName = fileName;
    file.path = DataPath(store_.DataFolder, fileName);
    file.setAside = store_.UnreadableFiles.contains(file.fileName);
    Add(std::move(file), std::move(makeText));
}

void DataFolderSave::Add(fs::path path, std::function<std::string()> makeText) {
    File file;
    file.path = std::move(path);
    Add(std::move(file), std::move(makeText));
}

void DataFolderSave::Add(File file, std::function<std::string()> makeText) {
    // A file about to be set aside lends the new one no permissions: it is no version of it.
    const auto stage = [path = file.path, keepMode = !file.setAside](std::string text) {
        Staged staged{std::move(text), {}};
        staged.file = StagedFile(path, staged.text, keepMode);
        return staged;
    };
    if (onThisThread_) {
        file.staging = std::make_shared<Staging>(std::packaged_task<Staged()>(
            [stage, makeText = std::move(makeText)] { return stage(makeText()); }));
    } else {
        file.staging = std::make_shared<Staging>(std::packaged_task<Staged()>(
            [stage, text = makeText()]() mutable { return stage(std::move(text)); }));
        RunFileWrite([job = file.staging] {
            if (job->Take()) job->task();
        });
    }
    files_.push_back(std::move(file));
}

std::string DataFolderSave::SavedAndNot(size_t failed) const {
    if (files_.size() < 2) return {};
    const auto names = [&](size_t from, size_t to) {
        std::string list;
        for (size_t n = from; n < to; ++n)
            list += (list.empty() ? "" : ", ") + Quoted(files_[n].path.filename());
        return list;
    };
    std::string told = "\r\r";
    if (failed > 0) told += "Saved: " + names(0, failed) + ".\r";
    return told + "Not saved, as they were before: " + names(failed, files_.size()) + ".";
}

bool DataFolderSave::PutInPlace(Ui& ui) {
    const fs::path& folder = store_.DataFolder;
    // A message box may run the window's events, which may change the competition: no text is
    // being made while one is open.
    if (std::ranges::any_of(files_, &File::setAside))
        for (File& file : files_) file.Ready();
    // The renames survive a power cut once their folder is flushed, which is done once after the
    // last of them, also when a later file fails. Here one file put in place for each folder:
    std::vector<fs::path> renamed;
    const auto syncFolders = [&] {
        for (const fs::path& file : renamed) SyncFolderOf(file);
    };
    // New versions written side by side need room for all of them at once; written one after
    // another, each needs room for itself alone, as the file before it, once in place and
    // flushed, gave back the room of its old backup. So when the disk is full the save goes on
    // one file at a time from the file that found it so.
    bool oneByOne = false;
    for (size_t index = 0; index < files_.size(); ++index) {
        File& file = files_[index];
        Staged& staged = file.Ready();
        if (file.setAside) {
            if (!SetAside(ui, folder, file.fileName)) {
                files_.clear();
                syncFolders();
                return false;
            }
            store_.UnreadableFiles.erase(file.fileName);
        }
        const int error = staged.file.Written().error;
        if (!oneByOne && (error == ENOSPC || error == EDQUOT)) {
            oneByOne = true;
            for (File& other : files_) other.Ready().file.Discard();
        }
        if (oneByOne) {
            syncFolders();
            staged.file = StagedFile(file.path, staged.text, !file.setAside);
        }
        const FileResult written =
            file.fileName.empty()
                ? staged.file.PutInPlace()
                : staged.file.PutInPlace(DataPath(folder, BackupName(file.fileName)));
        if (!written) {
            const std::string told = SavedAndNot(index);
            files_.clear();  // removes the new versions of the files after it
            syncFolders();
            ui.Message(MessageKind::Error, "Cannot create file " + Quoted(written.file) + ". " +
                                               written.Reason() + told);
            return false;
        }
        if (std::ranges::none_of(renamed, [&](const fs::path& other) {
                return other.parent_path() == file.path.parent_path();
            }))
            renamed.push_back(file.path);
    }
    files_.clear();
    syncFolders();
    return true;
}

}  // namespace tw
