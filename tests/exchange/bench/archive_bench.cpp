// Exporting and importing a competition archive whose data folder holds 300 coach-card workbooks
// (30 MB), beside the least the same work costs on the disk: reading every file and writing the
// same bytes back, each flushed to the disk once.
#include <benchmark/benchmark.h>

#include <random>

#include "exchange/archive.h"
#include "platform/files/temp_folder.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

// A workbook-like file: zip entries of XML, which compress about as real workbooks do.
std::string Workbook(unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes;
    bytes.reserve(100000);
    while (bytes.size() < 100000) {
        if (random() % 4 == 0) {
            for (int i = 0; i < 64; ++i) bytes.push_back(static_cast<char>(random() & 0xFF));
        } else {
            bytes += "<c r=\"B" + std::to_string(random() % 30) + "\" t=\"s\"><v>" +
                     std::to_string(random() % 1000) + "</v></c>";
        }
    }
    return bytes;
}

struct Folder {
    TempFolder data;
    TempFolder restored;
    Folder() {
        fs::create_directories(data.Path() / "Coach Card" / "Sheets");
        for (int i = 0; i < 300; ++i) {
            WriteBytes(data.Path() / "Coach Card" / "Sheets" / ("card " + std::to_string(i) + ".xlsx"),
                       Workbook(static_cast<unsigned>(i)));
        }
        WriteBytes(data.Path() / "MeetInfo.twshavel", std::string(200000, 'm'));
        WriteBytes(data.Path() / "HavelTidewell.Ini", std::string(50000, 'i'));
    }
};

Folder& TheFolder() {
    static Folder folder;
    return folder;
}

void BM_ExportArchive(benchmark::State& state) {
    Folder& folder = TheFolder();
    for (auto _ : state) {
        if (!WriteArchiveFile(folder.data.Path(), "bench")) state.SkipWithError("not written");
    }
}
BENCHMARK(BM_ExportArchive)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportArchive(benchmark::State& state) {
    Folder& folder = TheFolder();
    WriteArchiveFile(folder.data.Path(), "bench");
    const fs::path archive = folder.data.Path() / "Exports" / "Backups" / "bench.bak";
    for (auto _ : state) {
        ArchiveReading reading = ReadCompetitionArchive(archive, folder.restored.Path());
        if (reading.refusal) state.SkipWithError("not read");
        std::vector<StagedFile> staged = StageRestoredFiles(reading);
        if (!PutInPlaceTogether(staged)) state.SkipWithError("not restored");
    }
}
BENCHMARK(BM_ImportArchive)->Unit(benchmark::kMillisecond)->Iterations(3);

// The restore alone, the archive already unpacked: every file written beside its target and
// put in place together.
void BM_RestoreUnpackedFiles(benchmark::State& state) {
    Folder& folder = TheFolder();
    WriteArchiveFile(folder.data.Path(), "bench");
    const fs::path archive = folder.data.Path() / "Exports" / "Backups" / "bench.bak";
    for (auto _ : state) {
        state.PauseTiming();
        ArchiveReading reading = ReadCompetitionArchive(archive, folder.restored.Path());
        state.ResumeTiming();
        std::vector<StagedFile> staged = StageRestoredFiles(reading);
        if (!PutInPlaceTogether(staged)) state.SkipWithError("not restored");
    }
}
BENCHMARK(BM_RestoreUnpackedFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

// The baseline: the same files read and written back, each flushed to the disk once.
void BM_CopyFilesWithOneFlushEach(benchmark::State& state) {
    Folder& folder = TheFolder();
    for (auto _ : state) {
        for (const auto& entry : fs::recursive_directory_iterator(folder.data.Path())) {
            if (!entry.is_regular_file() || entry.path().parent_path().filename() == "Backups")
                continue;
            StagedFile copy(folder.restored.Path() / entry.path().filename(), ReadBytes(entry.path()));
            if (!copy.PutInPlace()) state.SkipWithError("copy");
        }
    }
}
BENCHMARK(BM_CopyFilesWithOneFlushEach)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tw
