// The whole competition's files at a quarter of a meet, the meet and four times it, each job
// beside the least the same work costs on this disk, both in the same run:
// - archive_export: "Export Entire Competition" of a data folder of the meet's size (its
//   competition files, a practice file for each event, a coach-card workbook for every fourth
//   entry), against zip (deflate, as the archive compresses too) of the same files and a flush
//   of the zip file;
// - archive_import: "Import Entire Competition" of that archive, restore included, against
//   unzipping the same files, flushed as the import flushes them: the file system once, then
//   each folder once;
// - load_save: opening and saving the 20,000-member competition (and a quarter and four times
//   it), against a plain durable copy of its files: every file the opening reads read, and every
//   file the save writes written to a temporary file beside it, flushed and renamed over it,
//   then the folder flushed once, as the save flushes them.
//
// Run from a Release build: build/release/tests/exchange/whole_meet_files_bench

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/bench/generated_competition.h"
#include "data/competition.h"
#include "data/master_lists.h"
#include "data/meet_info.h"
#include "data/settings_file.h"
#include "exchange/archive.h"
#include "exchange/archive_commands.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::Size;

// A fraction of a size in quarters: 1 is a quarter, 4 the size itself, 16 four times it.
constexpr Size Quarters(Size s, int q) {
    return {s.clubs * q / 4,       s.swimmers * q / 4,   s.coaches * q / 4,
            s.judges * q / 4,      s.partClubs * q / 4,  s.partSwimmers * q / 4,
            s.partCoaches * q / 4, s.partJudges * q / 4, s.entries * q / 4};
}

// The full meet: 3,000 competing swimmers of 150 clubs drawn from 12,000 members of 600 clubs,
// 3,000 entries over 80 events.
constexpr Size kMeet{600, 12000, 1200, 600, 150, 3000, 300, 60, 3000};
constexpr int kEvents = 80;

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The CPU time of every thread of the process, in milliseconds.
double ProcessCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// "cpu_ms": the CPU time of every thread for each run of the job, beside its wall time: what
// is work, and what is waiting for the disk.
class CpuCount {
public:
    void Start() { start_ = ProcessCpuMs(); }
    void Stop() { total_ += ProcessCpuMs() - start_; }
    void Report(benchmark::State& state) const {
        state.counters["cpu_ms"] = benchmark::Counter(total_, benchmark::Counter::kAvgIterations);
    }

private:
    double start_ = 0;
    double total_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Plain C file calls for the baselines: no project code.

std::optional<std::string> ReadWhole(const char* path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::string bytes;
    if (fstat(fd, &info) == 0) bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    close(fd);
    if (got != bytes.size()) return std::nullopt;
    return bytes;
}

// Writes `bytes` into `path`, replacing what it held, and flushes it when `flush`.
bool WriteWhole(const char* path, const char* bytes, std::size_t size, bool flush = true) {
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t put = 0;
    while (put < size) {
        const ssize_t n = write(fd, bytes + put, size - put);
        if (n <= 0) break;
        put += static_cast<std::size_t>(n);
    }
    const bool whole = put == size && (!flush || fsync(fd) == 0);
    return close(fd) == 0 && whole;
}

bool FlushPath(const char* path, int flags) {
    const int fd = open(path, flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool flushed = fsync(fd) == 0;
    close(fd);
    return flushed;
}

// ---------------------------------------------------------------------------------------------
// The data folder of a meet: the generated competition, the demo's country names and notes, a
// practice file for each event and a coach-card workbook for every fourth entry (the demo's
// workbooks under names of their own).

// Built by appending, as a practice file's lines are.
std::string PracticeFile(int event, int entries) {
    std::string text = "[Judges]\r\n";
    for (int panel = 1; panel <= 4; ++panel)
        for (int judge = 1; judge <= 5; ++judge) {
            std::string key = "P";
            key += std::to_string(panel);
            key += 'J';
            key += std::to_string(judge);
            text.append(key).append("name=");
            text.append(test::PersonName(event * 20 + panel * 5 + judge)).append("\r\n");
            text.append(key).append("prov=QC\r\n");
        }
    text.append("[Scores]\r\nCount=").append(std::to_string(entries + 1)).append("\r\n");
    for (int row = 1; row <= entries; ++row) {
        text.append("Team").append(std::to_string(row)).append("=");
        for (int judge = 1; judge <= 5; ++judge) {
            text += ';';
            text.append(std::to_string(60 + (row * 7 + judge * 3) % 40)).append(".");
            text.append(std::to_string((row + judge) % 10));
        }
        text += ";\r\n";
    }
    return text;
}

struct ArchiveFolder {
    explicit ArchiveFolder(int quarters) : generated(Quarters(kMeet, quarters)) {
        error = generated.Error();
        const fs::path& data = generated.Folder();
        fs::copy_file(fs::path(TIDEWELL_DEMO) / "CountryNames.TWS", data / "CountryNames.TWS");
        fs::copy_file(fs::path(TIDEWELL_DEMO) / std::string(kNotesFileName),
                      data / std::string(kNotesFileName));
        const int entries = Quarters(kMeet, quarters).entries;
        fs::create_directories(data / "Exports" / "Practice");
        for (int event = 1; event <= kEvents; ++event)
            WriteBytes(data / "Exports" / "Practice" / ("Event " + std::to_string(event) + ".pra"),
                       PracticeFile(event, entries / kEvents));
        const fs::path sheets = fs::path(TIDEWELL_DEMO) / "Coach Card" / "Sheets";
        std::vector<std::string> workbooks;
        for (const auto& entry : fs::directory_iterator(sheets))
            workbooks.push_back(ReadBytes(entry.path()));
        fs::create_directories(data / "Coach Card" / "Sheets");
        for (int n = 0; n < entries / 4; ++n)
            WriteBytes(data / "Coach Card" / "Sheets" /
                           ("Event " + std::to_string(1 + n % kEvents) + " - " +
                            test::PersonName(n) + ".xlsx"),
                       workbooks[static_cast<std::size_t>(n) % workbooks.size()]);
        // The same files as the archive takes, by their paths in the data folder.
        for (const ArchivedFile& file : ReadArchiveFiles(data)) {
            if (!file.bytes) continue;
            bytes += file.bytes->size();
            ++count;
        }
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            const fs::path relative = fs::relative(entry.path(), data);
            std::string name = relative.filename().string();
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const fs::path folder = relative.parent_path();
            const bool fixed =
                folder.empty() && std::ranges::any_of(kArchiveFixedFiles, [&](auto f) {
                    return std::ranges::equal(name, f, [](char a, char b) {
                        return a == std::tolower(static_cast<unsigned char>(b));
                    });
                });
            if (entry.is_regular_file() &&
                (fixed || (folder == "Exports/Practice" && name.ends_with(".pra")) ||
                 (folder == "Coach Card/Sheets" && name.ends_with(".xlsx"))))
                zipped.push_back(relative.string());
        }
        if (zipped.size() != count) error = "the zip would not hold the archive's files";
        for (const std::string& name : zipped)
            fs::create_directories((unzipped.Path() / name).parent_path());
        archive = ArchivePath(data, "bench");
        if (!WriteArchiveFile(data, "bench")) error = "the archive was not written";
        zipFile = (zipFolder.Path() / "bench.zip").string();
    }

    void Describe(benchmark::State& state) const {
        state.counters["files"] = static_cast<double>(count);
        state.counters["MB"] = static_cast<double>(bytes) / (1 << 20);
    }

    test::GeneratedCompetition generated;
    std::vector<std::string> zipped;  // relative to the data folder
    std::size_t count = 0;
    std::size_t bytes = 0;
    fs::path archive;
    TempFolder restored;  // the import's data folder
    TempFolder unzipped;  // the baseline's
    TempFolder zipFolder;
    std::string zipFile;
    std::string error;
};

ArchiveFolder* ReadyFolder(benchmark::State& state) {
    ArchiveFolder& folder = test::MadeOnce(static_cast<int>(state.range(0)), [](int quarters) {
        return std::make_unique<ArchiveFolder>(quarters);
    });
    if (!folder.error.empty()) {
        state.SkipWithError(folder.error.c_str());
        return nullptr;
    }
    folder.Describe(state);
    return &folder;
}

// The data folder zipped with deflate at zip's own level, and the zip file flushed.
bool ZipFolder(const ArchiveFolder& folder) {
    int error = 0;
    zip_t* zip = zip_open(folder.zipFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) return false;
    const fs::path& data = folder.generated.Folder();
    for (const std::string& name : folder.zipped) {
        zip_source_t* source = zip_source_file(zip, (data / name).c_str(), 0, -1);
        const zip_int64_t index =
            source ? zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            zip_discard(zip);
            return false;
        }
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6);
    }
    return zip_close(zip) == 0 && FlushPath(folder.zipFile.c_str(), O_RDONLY);
}

// Every file of the zip unpacked into the baseline's folder; then the file system flushed once
// and each folder once, as the import does.
bool Unzip(const ArchiveFolder& folder) {
    int error = 0;
    zip_t* zip = zip_open(folder.zipFile.c_str(), ZIP_RDONLY, &error);
    if (!zip) return false;
    bool whole = true;
    std::string bytes;
    std::vector<fs::path> folders;
    const zip_int64_t entries = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; whole && i < entries; ++i) {
        zip_stat_t info;
        zip_file_t* file = nullptr;
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &info) != 0 ||
            !(file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0))) {
            whole = false;
            break;
        }
        bytes.resize(info.size);
        whole = zip_fread(file, bytes.data(), info.size) == static_cast<zip_int64_t>(info.size);
        zip_fclose(file);
        const fs::path target = folder.unzipped.Path() / info.name;
        whole = whole && WriteWhole(target.c_str(), bytes.data(), bytes.size(), false);
        if (std::ranges::find(folders, target.parent_path()) == folders.end())
            folders.push_back(target.parent_path());
    }
    zip_discard(zip);
    const int root = open(folder.unzipped.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    whole = whole && root >= 0 && syncfs(root) == 0;
    if (root >= 0) close(root);
    for (const fs::path& written : folders)
        whole = whole && FlushPath(written.c_str(), O_RDONLY | O_DIRECTORY);
    return whole && entries == static_cast<zip_int64_t>(folder.count);
}

// Runs `run` once an iteration, its processor time counted; a run that answers false ends the
// case with `failure`.
template <typename Run>
void TimeRuns(benchmark::State& state, const char* failure, Run run) {
    CpuCount cpu;
    for (auto _ : state) {
        cpu.Start();
        const bool done = run();
        cpu.Stop();
        if (!done) {
            state.SkipWithError(failure);
            break;
        }
    }
    cpu.Report(state);
}

void ArchiveExportProgram(benchmark::State& state) {
    ArchiveFolder* folder = ReadyFolder(state);
    if (!folder) return;
    TimeRuns(state, "the archive was not written", [&] {
        return static_cast<bool>(WriteArchiveFile(folder->generated.Folder(), "bench"));
    });
    state.counters["archive_MB"] = static_cast<double>(fs::file_size(folder->archive)) / (1 << 20);
}

void ArchiveExportBaseline(benchmark::State& state) {
    ArchiveFolder* folder = ReadyFolder(state);
    if (!folder) return;
    TimeRuns(state, "the zip was not written", [&] { return ZipFolder(*folder); });
    state.counters["archive_MB"] = static_cast<double>(fs::file_size(folder->zipFile)) / (1 << 20);
}

// The import as the record editor runs it, into a data folder of its own; the archive's
// unpacking and the restore of its files are also timed apart.
void ArchiveImportProgram(benchmark::State& state) {
    ArchiveFolder* folder = ReadyFolder(state);
    if (!folder) return;
    double unpacking = 0;
    double restoring = 0;
    CpuCount cpu;
    for (auto _ : state) {
        ScriptedUi ui;
        cpu.Start();
        const auto start = std::chrono::steady_clock::now();
        std::optional<std::chrono::steady_clock::time_point> unpacked;
        const bool restored = ImportCompetitionArchive(
            folder->restored.Path(), folder->archive, {}, ui, {}, [&](const std::string& status) {
                if (!unpacked && status.starts_with("Restoring: "))
                    unpacked = std::chrono::steady_clock::now();
            });
        const auto end = std::chrono::steady_clock::now();
        cpu.Stop();
        if (!restored || !unpacked || ui.Messages().size() != 1) {
            state.SkipWithError("the archive was not restored");
            break;
        }
        unpacking += Milliseconds(*unpacked - start);
        restoring += Milliseconds(end - *unpacked);
    }
    cpu.Report(state);
    state.counters["unpack_ms"] = benchmark::Counter(unpacking, benchmark::Counter::kAvgIterations);
    state.counters["restore_ms"] =
        benchmark::Counter(restoring, benchmark::Counter::kAvgIterations);
}

void ArchiveImportBaseline(benchmark::State& state) {
    ArchiveFolder* folder = ReadyFolder(state);
    if (!folder) return;
    if (!ZipFolder(*folder)) {
        state.SkipWithError("the zip was not written");
        return;
    }
    TimeRuns(state, "the zip was not unpacked", [&] { return Unzip(*folder); });
}

// ---------------------------------------------------------------------------------------------
// Opening and saving the competition.

const test::GeneratedCompetition* ReadyCompetition(benchmark::State& state) {
    const int quarters = static_cast<int>(state.range(0));
    const test::GeneratedCompetition& generated = test::MadeOnce(quarters, [](int q) {
        return std::make_unique<test::GeneratedCompetition>(Quarters(test::kLarge, q));
    });
    if (!generated.Error().empty()) {
        state.SkipWithError(generated.Error().c_str());
        return nullptr;
    }
    const Size size = Quarters(test::kLarge, quarters);
    state.counters["members"] = size.Members();
    state.counters["participants"] = size.Participants();
    state.counters["entries"] = size.entries;
    return &generated;
}

void LoadSaveProgram(benchmark::State& state) {
    const test::GeneratedCompetition* generated = ReadyCompetition(state);
    if (!generated) return;
    const int participants = Quarters(test::kLarge, static_cast<int>(state.range(0))).partSwimmers;
    double loading = 0;
    double saving = 0;
    CpuCount cpu;
    for (auto _ : state) {
        auto competition = std::make_unique<Competition>();
        competition->main.DataFolder = generated->Folder();
        ScriptedUi ui;
        cpu.Start();
        const auto start = std::chrono::steady_clock::now();
        const bool opened = LoadCompetition(*competition, ui, 1920).outcome == LoadOutcome::Loaded;
        const auto loaded = std::chrono::steady_clock::now();
        const bool saved = SaveCompetition(*competition, ui, true);
        loading += Milliseconds(loaded - start);
        saving += Milliseconds(std::chrono::steady_clock::now() - loaded);
        cpu.Stop();
        // The heading and the add line come before the competitors.
        const bool whole = competition->main.GridCompetitors.RowCount() == participants + 2;
        // Closing the competition is no part of opening and saving it.
        state.PauseTiming();
        competition.reset();
        state.ResumeTiming();
        if (!opened || !saved || !whole || !ui.Messages().empty()) {
            state.SkipWithError("the competition did not open and save whole");
            break;
        }
    }
    cpu.Report(state);
    state.counters["load_ms"] = benchmark::Counter(loading, benchmark::Counter::kAvgIterations);
    state.counters["save_ms"] = benchmark::Counter(saving, benchmark::Counter::kAvgIterations);
}

// Every competition file read, as the opening reads them; then each file the save writes written
// to a temporary file beside it, flushed and renamed over it, and the folder flushed once, as
// the save flushes them. "load_ms" and "save_ms" time the two halves.
void LoadSaveBaseline(benchmark::State& state) {
    const test::GeneratedCompetition* generated = ReadyCompetition(state);
    if (!generated) return;
    const std::string folder = generated->Folder().string();
    constexpr std::string_view kSaved[] = {kClubListFile,  kSwimmerListFile, kCoachListFile,
                                           kJudgeListFile, kMeetInfoFile,    kSettingsFileName};
    double loading = 0;
    double saving = 0;
    TimeRuns(state, "a file could not be copied", [&] {
        const auto start = std::chrono::steady_clock::now();
        std::map<std::string_view, std::string> read;
        for (std::string_view file : test::kFiles) {
            std::optional<std::string> bytes = ReadWhole((folder + "/" + std::string(file)).c_str());
            if (!bytes) return false;
            read[file] = std::move(*bytes);
        }
        const auto loaded = std::chrono::steady_clock::now();
        for (std::string_view file : kSaved) {
            const std::string path = folder + "/" + std::string(file);
            const std::string temporary = path + ".tmp";
            const std::string& bytes = read[file];
            if (!WriteWhole(temporary.c_str(), bytes.data(), bytes.size()) ||
                std::rename(temporary.c_str(), path.c_str()) != 0)
                return false;
        }
        const bool flushed = FlushPath(folder.c_str(), O_RDONLY | O_DIRECTORY);
        loading += Milliseconds(loaded - start);
        saving += Milliseconds(std::chrono::steady_clock::now() - loaded);
        return flushed;
    });
    state.counters["load_ms"] = benchmark::Counter(loading, benchmark::Counter::kAvgIterations);
    state.counters["save_ms"] = benchmark::Counter(saving, benchmark::Counter::kAvgIterations);
}

// Each job's program and baseline one after the other at each size, so that both meet the
// disk in the same state.
[[maybe_unused]] const bool registered = [] {
    // The heaps grown as the meet manager's main() has them grown.
    mallopt(M_TOP_PAD, 16 << 20);
    mallopt(M_MXFAST, 0);
    const std::pair<const char*, void (*)(benchmark::State&)> kJobs[] = {
        {"archive_export/program", ArchiveExportProgram},
        {"archive_export/baseline", ArchiveExportBaseline},
        {"archive_import/program", ArchiveImportProgram},
        {"archive_import/baseline", ArchiveImportBaseline},
        {"load_save/program", LoadSaveProgram},
        {"load_save/baseline", LoadSaveBaseline}};
    for (std::size_t job = 0; job < std::size(kJobs); job += 2)
        for (int quarters : {1, 4, 16})
            for (std::size_t run = job; run < job + 2; ++run)
                benchmark::RegisterBenchmark(kJobs[run].first, kJobs[run].second)
                    ->Arg(quarters)
                    ->UseRealTime()
                    ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
}  // namespace tw
