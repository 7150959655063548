/*
 * Builds the spreadsheet an event's marks are written into outside the program, and saves it in
 * the export folder. ExportManualScoringSheet ties the steps together: it hands
 * SaveSpreadsheetExport a file name and a function that builds the workbook. That function runs
 * inside the save's try block, so a refused cell and a failed write end in the same kind of
 * message. The layout depends on the event's kind: a title row, a heading row, then one row per
 * entry, with columns for the marks.
 */
#include "exchange/scoring_workbooks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "data/text_helpers.h"
#include "platform/files/data_path.h"

namespace fs = std::filesystem;

namespace tw {

namespace {


// The manual workbook's variant follows the kind, with the 2022 layout for any event scored under
// that system that is neither classic nor a technical routine.
enum class ManualVariant { Classic, TechnicalRoutine, System2022, SingleJudge };

// The kinds are tested before the system2022 flag, which would otherwise take technical routines
// too. None and ThreePanel without the flag fall through to the one-column sheet.
ManualVariant VariantOf(const ManualSheetEvent& event) {
    if (event.kind == ScoringSheetKind::Classic) return ManualVariant::Classic;
    if (event.kind == ScoringSheetKind::TechnicalRoutine) return ManualVariant::TechnicalRoutine;
    if (event.system2022) return ManualVariant::System2022;
    return ManualVariant::SingleJudge;
}

}  // namespace

std::string EventSheetName(std::string_view eventText) {
    std::string name(eventText.substr(0, 30));
    // The spreadsheet refuses these in a sheet's name, which the file name keeps.
    std::replace(name.begin(), name.end(), '[', '_');
    std::replace(name.begin(), name.end(), ']', '_');
    return name.empty() ? std::string("Sheet1") : name;
}

std::string ManualSheetEntryLabel(const StringGrid& grid, int row, int statusCol) {
    std::string label = grid.Cell(1, row);
    if (label.find('-') != std::string::npos) label = "PRE" + label;
    if (grid.Cell(statusCol, row).find("SCR") != std::string::npos) label = "SCR-" + label;
    return label;
}

// Letters count in base 26 without a zero, so 1 is taken off before each division and remainder.
// Column 28: 27 % 26 is 1, giving 'B', then 27 / 26 leaves 1, giving 'A' in front, so "AB". A
// column below 1 is read as 1.
std::string ExcelCellName(int col, int row) {
    std::string letters;
    for (int rest = std::max(col, 1); rest > 0; rest = (rest - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (rest - 1) % 26));
    return letters + std::to_string(row);
}

void SetRangeBorders(Worksheet& sheet, const CellRange& range) {
    for (BorderItem item :
         {BorderItem::InsideHorizontal, BorderItem::InsideVertical, BorderItem::EdgeBottom,
          BorderItem::EdgeTop, BorderItem::EdgeLeft, BorderItem::EdgeRight})
        sheet.SetBorder(range, item, BorderWeight::Thin);
}

Workbook BuildManualScoringSheet(const ManualSheetEvent& event) {
    static const StringGrid kNoEntries;
    const StringGrid& grid = event.scoringGrid ? *event.scoringGrid : kNoEntries;
    const std::string eventText = SafeFileName(event.listedText, event.codePage);
    const ManualVariant variant = VariantOf(event);
    const int judges = std::max(event.judgesPerPanel, 0);
    const int elements = std::max(event.elementCount, 0);

    Workbook book(event.codePage);
    Worksheet& sheet = book.ActiveSheet();
    sheet.SetName(EventSheetName(eventText));

    // Headings from column B, and the number format of each run of data columns.
    std::vector<std::string> headings;
    std::vector<std::pair<int, std::string>> formats;  // last column of the run, its format
    switch (variant) {
        case ManualVariant::Classic:
            sheet.SetValue(1, 1, "Replace this line with the Figure Name and DD");
            for (int j = 1; j <= judges; ++j) headings.push_back("Judge " + std::to_string(j));
            headings.push_back("Penalty");
            // Column A holds the entry's number, so judge j stands in column j + 1. With 5 judges,
            // columns 2 to 6 take one decimal and the penalty in column 7 takes two.
            formats = {{judges + 1, "0.0"}, {judges + 2, "0.00"}};
            break;
        case ManualVariant::TechnicalRoutine:
            for (int s = 1; s <= 5; ++s) headings.push_back("Score " + std::to_string(s));
            formats = {{6, "0.0"}};
            break;
        case ManualVariant::System2022:
            for (int e = 1; e <= elements; ++e) headings.push_back("Ele " + std::to_string(e));
            for (const char* heading : {"C/M", "Perf", "Trans", "Small", "Obvious", "Major"})
                headings.push_back(heading);
            // With 5 elements, columns 2 to 9 hold the elements, C/M, Perf and Trans with two
            // decimals, and columns 10 to 12 hold Small, Obvious and Major as whole numbers.
            formats = {{elements + 4, "0.00"}, {elements + 7, "0"}};
            break;
        case ManualVariant::SingleJudge:
            headings.push_back("Judge ?");
            formats = {{2, "0.0"}};
            break;
    }
    if (variant != ManualVariant::Classic)
        sheet.SetValue(1, 1, event.listedText + " Judge Name, # and Position");
    const int lastCol = static_cast<int>(headings.size()) + 1;
    sheet.SetValue(2, 1, "No.");
    for (int col = 2; col <= lastCol; ++col)
        sheet.SetValue(2, col, headings[static_cast<size_t>(col - 2)]);

    // Grid row 0 is the heading, so entry 1 lands on sheet row 3, below the title and heading
    // rows. A grid with no rows at all counts as no entries.
    const int entries = std::max(grid.RowCount() - 1, 0);
    const int lastRow = entries + 2;
    for (int entry = 1; entry <= entries; ++entry) {
        const int row = entry + 2;
        sheet.SetValue(row, 1, ManualSheetEntryLabel(grid, entry, event.statusCol));
        if (grid.Cell(event.statusCol, entry).find("SCR") != std::string::npos)
            sheet.SetInteriorColor({row, 1, row, lastCol}, kRed);
    }
    // Without entries lastRow is 2, and a range starting at row 3 would end above its start.
    if (entries > 0) {
        int firstCol = 2;
        for (const auto& [last, format] : formats) {
            // A run can be empty: with no judges the first one ends at column 1, before column 2,
            // and is passed over.
            if (last >= firstCol) sheet.SetNumberFormat({3, firstCol, lastRow, last}, format);
            firstCol = last + 1;
        }
    }

    sheet.SetFontSize({1, 1, 1, 1}, 12);
    sheet.SetBold({1, 1, 1, 1}, true);
    // The alignment reaches to column Z, while the borders below stop at the last headed column.
    const CellRange table = CellRange::Parse("A2:Z" + std::to_string(lastRow));
    sheet.SetVerticalAlignment(table, VAlign::Centre);
    sheet.SetHorizontalAlignment(table, HAlign::Centre);
    sheet.SetColumnWidth(1, lastCol, 12);
    SetRangeBorders(sheet, CellRange::Parse("A2:" + ExcelCellName(lastCol, lastRow)));
    return book;
}

std::string ManualScoringFileName(std::string_view listedText, CodePage codePage) {
    return DiskFileName("Manual Scoring " + SafeFileName(listedText, codePage), ".xlsx", codePage,
                        ReservedCharacters::AsCleaned);
}

SavedWorkbook SaveSpreadsheetExport(const fs::path& dataFolder, std::string_view fileName,
                                    const std::function<Workbook()>& build, CodePage codePage) {
    SavedWorkbook saved;
    saved.codePage = codePage;
    const fs::path folder = DataPath(dataFolder, kSpreadsheetExportFolder);
    saved.file = JoinSafeName(folder, fileName).value_or(folder / fileName);
    const std::string failed =
        "The workbook could not be written:\r" + ShownPath(saved.file, codePage) + "\r";
    if (!EnsureFolder(dataFolder, kSpreadsheetExportFolder)) {
        saved.error = failed + std::strerror(ENOENT);
        return saved;
    }
    try {
        // An error code of 0 would make strerror describe success, so EIO stands in.
        if (const FileResult result = build().SaveAs(saved.file); !result)
            saved.error = failed + std::strerror(result.error != 0 ? result.error : EIO);
    } catch (const WorkbookError& e) {
        saved.error = failed + e.what();
    }
    return saved;
}

SavedWorkbook ExportManualScoringSheet(const fs::path& dataFolder, const ManualSheetEvent& event) {
    return SaveSpreadsheetExport(
        dataFolder, ManualScoringFileName(event.listedText, event.codePage),
        [&] { return BuildManualScoringSheet(event); }, event.codePage);
}

std::string ManualScoringSavedText(const SavedWorkbook& saved, ScoringSheetKind kind) {
    const bool classic = kind == ScoringSheetKind::Classic;
    return "The file\r" + ShownPath(saved.file.filename(), saved.codePage) +
           "\rHas been saved!\r\r" +
           (classic
                ? "Give one copy to each scoring table.\rInclude the Figure Name and DD on row #1"
                : "Give one copy to each judge.\rInclude the judge info on row #1");
}

}  // namespace tw
