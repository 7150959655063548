// Writes a results-size workbook, 5,000 rows of a dozen columns with looks on every cell, in
// each format: what a results or judge workbook of a large championship costs to make and save.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/files/temp_folder.h"
#include "platform/xls/xls_writer.h"
#include "platform/xlsx/workbook.h"

namespace tw {
namespace {

constexpr int kRows = 5000;
constexpr int kScores = 8;

// The row number makes each name distinct, while the clubs repeat after 97 rows: row 100 gives
// "Swimmer 100 of Club 3".
std::string Name(int row) {
    return "Swimmer " + std::to_string(row) + " of Club " + std::to_string(row % 97);
}

void Xls(benchmark::State& state) {
    // The folder and the formats are made before the loop, so their cost is not in the measured
    // time.
    TempFolder folder;
    XlsFormat text;
    text.SetBorder(XlsBorder::Thin);
    // Each format starts as a copy of the one before: total therefore has the thin border, the
    // centring and "0.00" as well as its own bold and fill.
    XlsFormat score = text;
    score.numFormat = "0.00";
    score.alignH = XlsAlignH::Centre;
    XlsFormat total = score;
    total.font.bold = true;
    total.fill = XlsColor::Grey25;
    std::size_t bytes = 0;
    for (auto _ : state) {
        XlsWriter book;
        XlsSheet& sheet = book.AddSheet("Routine Results clubs");
        sheet.SetCol(0, 1, 30);
        for (int row = 0; row < kRows; ++row) {
            sheet.WriteNum(row, 0, row + 1, score);
            sheet.WriteStr(row, 1, Name(row), text);
            sheet.WriteStr(row, 2, "Club " + std::to_string(row % 97), text);
            // The remainder is taken in whole numbers before the division, so scores run from 5.0
            // to 9.9: row 47 with k 5 gives 52 % 50 = 2, hence 5.2.
            for (int k = 0; k < kScores; ++k)
                sheet.WriteNum(row, 3 + k, 5 + (row + k) % 50 / 10.0, score);
            const std::string r = std::to_string(row + 1);
            // The scores fill columns 3 to 10, which are D to K, and the total follows in L; row 0
            // gets =SUM(D1:K1).
            sheet.WriteFormula(row, 3 + kScores, "=SUM(D" + r + ":K" + r + ")", total);
        }
        const FileResult saved = book.Save(folder.Path() / "results.xls");
        if (!saved) state.SkipWithError("save failed");
        bytes = std::filesystem::file_size(folder.Path() / "results.xls");
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void Xlsx(benchmark::State& state) {
    TempFolder folder;
    std::size_t bytes = 0;
    for (auto _ : state) {
        Workbook book;
        Worksheet& sheet = book.ActiveSheet();
        sheet.SetName("Summary");
        // Rows and columns count from 1 in this writer, so the scores start at column 4, again D.
        for (int row = 1; row <= kRows; ++row) {
            sheet.SetValue(row, 1, std::to_string(row));
            sheet.SetValue(row, 2, Name(row));
            sheet.SetValue(row, 3, "Club " + std::to_string(row % 97));
            for (int k = 0; k < kScores; ++k) {
                sheet.SetNumber(row, 4 + k, 5 + (row + k) % 50 / 10.0);
            }
            // The total is a ready value here, passed as text, where Xls stores a formula; the two
            // timings do not cover quite the same work.
            sheet.SetValue(row, 4 + kScores, std::to_string(row * 3.25));
        }
        const std::string last = std::to_string(kRows);
        sheet.SetNumberFormat(CellRange::Parse("D1:L" + last), "0.00");
        sheet.SetHorizontalAlignment(CellRange::Parse("A1:L" + last), HAlign::Centre);
        // The four edges draw only the outline of the range; the two inside items add the lines
        // between cells.
        for (BorderItem item :
             {BorderItem::EdgeLeft, BorderItem::EdgeTop, BorderItem::EdgeBottom,
              BorderItem::EdgeRight, BorderItem::InsideVertical, BorderItem::InsideHorizontal}) {
            sheet.SetBorder(CellRange::Parse("A1:L" + last), item, BorderWeight::Thin);
        }
        // The fit measures values as they are shown, so it has to follow the values and the number
        // format.
        sheet.AutoFit(CellRange::Parse("A1:L" + last));
        const FileResult saved = book.SaveAs(folder.Path() / "results.xlsx");
        if (!saved) state.SkipWithError("save failed");
        bytes = std::filesystem::file_size(folder.Path() / "results.xlsx");
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// Real time counts the waiting on the disk during a save, which processor time would leave out.
BENCHMARK(Xls)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Xlsx)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tw
