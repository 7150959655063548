#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/grid/string_grid.h"
#include "platform/xlsx/workbook.h"

namespace tw {

// The workbooks an event is scored through outside the program sit here.
inline constexpr std::string_view kSpreadsheetExportFolder = "\\Exports\\XLS\\";

// "A1" names of a cell: the column's letters, then the row in decimal (27, 3 gives "AA3").
std::string ExcelCellName(int col, int row);

// Thin lines around and between all the cells of the range.
void SetRangeBorders(Worksheet& sheet, const CellRange& range);

// How the chosen event's marks are laid out on paper, as its scoring set-up decides.
enum class ScoringSheetKind {
    None = 0,              // no set-up has run yet
    Classic = 1,           // a column per judge of a panel and a penalty column
    ThreePanel = 2,        // one score column
    TechnicalRoutine = 3,  // five element columns
    System2022 = 4,        // element, impression and synchronization-error columns
};

// What the manual scoring workbook is built from: the event as the Scoring page holds it.
struct ManualSheetEvent {
    ScoringSheetKind kind = ScoringSheetKind::None;
    std::string listedText;  // the event's line in the event list
    // Row 0 the heading, then the entries in scoring order: column 1 their order number, column
    // `statusCol` their status.
    const StringGrid* scoringGrid = nullptr;
    int statusCol = 0;
    int judgesPerPanel = 0;
    int elementCount = 0;  // declared elements of an event under the 2022 system
    bool system2022 = false;
    CodePage codePage = CodePage::Windows1252;  // the competition's, of its texts
};

// The worksheet name of an event text (already through SafeFileName): its first 30 characters.
std::string EventSheetName(std::string_view eventText);

// Column A of scoring-grid row `row`: its order, marked as a pre-swimmer's ("PRE-1") and then
// as scratched ("SCR-4", "SCR-PRE-1").
std::string ManualSheetEntryLabel(const StringGrid& grid, int row, int statusCol);

// One sheet listing the entries in start order with empty, formatted score columns.
Workbook BuildManualScoringSheet(const ManualSheetEvent& event);

// "Manual Scoring " + the event's safe name + ".xlsx".
std::string ManualScoringFileName(std::string_view listedText, CodePage codePage);

// A workbook written, or the message that says why it was not.
struct SavedWorkbook {
    std::filesystem::path file;
    std::optional<std::string> error;  // lines separated by "\r"
    CodePage codePage = CodePage::Windows1252;  // of the texts its name was made from
};

// Writes the workbook that `build` makes as `fileName` into the data folder's "\Exports\XLS\",
// made when missing, replacing a file of that name in one step. A cell the workbook refuses
// while it is built or saved is reported like a failed write, and nothing is written.
SavedWorkbook SaveSpreadsheetExport(const std::filesystem::path& dataFolder,
                                    std::string_view fileName,
                                    const std::function<Workbook()>& build, CodePage codePage);

// Writes the manual scoring workbook into the data folder's "\Exports\XLS\", made when missing,
// replacing the one of an earlier export of the event.
SavedWorkbook ExportManualScoringSheet(const std::filesystem::path& dataFolder,
                                       const ManualSheetEvent& event);

// The confirmation shown once the workbook is saved.
std::string ManualScoringSavedText(const SavedWorkbook& saved, ScoringSheetKind kind);

}  // namespace tw
