// One polling read of the viewer (the workbook read whole, the active row picked out) on a
// figures scoring workbook of 200 swimmers, filled for five judges, beside the least the same
// work costs: reading the file's bytes. It runs on the window thread every two seconds; the
// goal is 50 ms.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "platform/files/temp_folder.h"
#include "platform/xlsx/workbook.h"
#include "viewer/figure_scores.h"

namespace fs = std::filesystem;

namespace tw::viewer {
namespace {

constexpr int kSwimmers = 200;

// The figures scoring workbook as the meet manager lays it out, every mark filled.
fs::path MakeWorkbook(const fs::path& folder) {
    Workbook book;
    Worksheet& sheet = book.ActiveSheet();
    sheet.SetValue(1, 1, "Ballet Leg 1.6");
    sheet.SetValue(2, 1, "No.");
    for (int j = 1; j <= 5; ++j) sheet.SetValue(2, j + 1, "Judge " + std::to_string(j));
    sheet.SetValue(2, 7, "Penalty");
    for (int s = 1; s <= kSwimmers; ++s) {
        sheet.SetValue(s + 2, 1, std::to_string(s));
        for (int j = 1; j <= 5; ++j) sheet.SetNumber(s + 2, j + 1, 5 + (s + j) % 50 / 10.0);
        sheet.SetNumber(s + 2, 7, s % 3);
    }
    sheet.SetNumberFormat({3, 2, kSwimmers + 2, 6}, "0.0");
    sheet.SetHorizontalAlignment(CellRange::Parse("A2:Z" + std::to_string(kSwimmers + 2)),
                                 HAlign::Centre);
    const fs::path file = folder / "Manual Scoring Figures.xlsx";
    if (!book.SaveAs(file)) std::abort();
    return file;
}

void BM_PollingRead(benchmark::State& state) {
    TempFolder folder;
    const fs::path file = MakeWorkbook(folder.Path());
    for (auto _ : state) {
        const FollowedWorkbook book = ReadScoresWorkbook(file);
        benchmark::DoNotOptimize(ReadSwimmerScores(book.sheet, FindPenaltyColumn(book.sheet)));
    }
}
BENCHMARK(BM_PollingRead)->Unit(benchmark::kMillisecond);

void BM_ReadFileBytes(benchmark::State& state) {
    TempFolder folder;
    const fs::path file = MakeWorkbook(folder.Path());
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw::viewer
