#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "reports/event_choice.h"

// The announcer's workbook of one routine event: a copy of the ready-made workbook of the
// event's scoring system with the event, the welcome lines, the panels, the judges, the other
// officials and the jury written in.

namespace tw {

// The ready-made workbooks, in the data folder.
inline constexpr std::string_view kAnnouncerSheet2022 = "Announcer_Sheet60.xls";
inline constexpr std::string_view kAnnouncerSheet3Panel = "Announcer_Sheet_3Panel40.xls";

// A text for the cell at row `row`, column `col` (both from 1, as R1C1 names them), UTF-8.
struct SheetCell {
    int row = 0;
    int col = 0;
    std::string text;

    bool operator==(const SheetCell&) const = default;
};

// What the welcome lines say of the time of day: by the hour formed by the first two
// characters of the start time; a blank start counts as "00:00".
enum class DayPart { Morning, Afternoon, Evening, Unknown };
DayPart EventDayPart(std::string_view start);

struct AnnouncerSheet {
    std::vector<SheetCell> cells;  // in the order they are written
    // The judges the workbook has no row for (five a panel, three synchronization judges).
    std::vector<std::string> leftOff;
};

// The cells of the routine event of timetable row `row`, titled `title` (in the competition's
// code page).
AnnouncerSheet AnnouncerSheetCells(const MainFormStore& store, int row, std::string_view title);

// What the command needs of the windows.
struct AnnouncerHost {
    // The download wizard in its announcer-sheet mode, modal.
    std::function<void()> download;
    // The filled workbook, opened in the program the desktop gives .xls files.
    std::function<void(const std::filesystem::path&)> open;
};

// The command: the event the operator picks, its template (downloaded when missing and he
// wants it), the filled workbook written as "\Exports\xls\" + title + ".xls" in the data folder
// and opened. True when the workbook was written.
bool BuildAnnouncerScript(Competition& competition, Ui& ui, const EventPicker& pick,
                          const AnnouncerHost& host);

}  // namespace tw
