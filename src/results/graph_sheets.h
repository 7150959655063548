#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "platform/shell/shell.h"
#include "platform/xls/xls_model.h"
#include "reports/event_choice.h"
#include "reports/rotation_sheet.h"

// The figure graph sheets: the paper on which the judges of each figure station write their
// marks, one worksheet a station, its swimmers in the order they reach it, 20 to a page.

namespace tw {

enum class GraphLayout { Portrait, Landscape };

// What the sheets print, found before they are laid out.
struct GraphSheetsInput {
    GraphLayout layout = GraphLayout::Portrait;
    std::string competition;  // the first 30 characters of the first title line, " ", the second
    std::string day;          // as stored
    std::string eventTitle;
    std::array<std::string, 4> figureNames{};
    bool a4 = false;
    // Each station's labels in the order they are written (pre-swimmers first on the first
    // page); a station left out has no worksheet.
    struct Station {
        int figure = 1;
        std::vector<std::string> labels;
    };
    std::vector<Station> stations;
    std::string fileName;  // the event's title, "-middle" or "-outside", made safe, ".xls"
};

// The label of an entry of the sorted entries: its order, "A" after a late one, "SCR-" in front
// of a scratched one; row 0 (past the last entry) gives an empty label.
std::string GraphEntryLabel(const StringGrid& results, int row);

// One worksheet a station, "Figure 1" to "Figure 4".
std::vector<XlsSheetModel> BuildGraphSheets(const GraphSheetsInput& input);

// Asks for the age group, finds its figures event (the last timetable row), says when the
// event is merged into another group and confirms the stations in the rotation window (reset
// only when the number of swimmers changed since its last use). Nothing when the operator
// cancels or the event is not found.
std::optional<GraphSheetsInput> ReadGraphSheetsEvent(GraphLayout layout, Competition& competition,
                                                     Ui& ui, const EventPicker& pickEvent,
                                                     const RotationWindow& showRotation,
                                                     RotationRanges& ranges);

// The command: asks for the age group, finds its figures event (the last timetable row), says
// when the event is merged into another group, confirms the stations in the rotation window
// (reset only when the number of swimmers changed since its last use), writes the workbook
// into "\Exports\xls\" and opens that folder. False when the operator cancels or the event is
// not found, nothing written. A failed save is said; the file that was there stays.
bool ExportFigureGraphSheets(GraphLayout layout, Competition& competition, Ui& ui, Shell& shell,
                             const EventPicker& pickEvent, const RotationWindow& showRotation,
                             RotationRanges& ranges);

inline bool ExportFigureGraphSheetsPortrait(Competition& competition, Ui& ui, Shell& shell,
                                            const EventPicker& pickEvent,
                                            const RotationWindow& showRotation,
                                            RotationRanges& ranges) {
    return ExportFigureGraphSheets(GraphLayout::Portrait, competition, ui, shell, pickEvent,
                                   showRotation, ranges);
}

inline bool ExportFigureGraphSheetsLandscape(Competition& competition, Ui& ui, Shell& shell,
                                             const EventPicker& pickEvent,
                                             const RotationWindow& showRotation,
                                             RotationRanges& ranges) {
    return ExportFigureGraphSheets(GraphLayout::Landscape, competition, ui, shell, pickEvent,
                                   showRotation, ranges);
}

// Writes `sheets` as one workbook at `path`, aside first and then renamed into place, so that a
// failed save leaves the previous file as it was; says so when it fails.
bool SaveWorkbook(const std::vector<XlsSheetModel>& sheets, const std::filesystem::path& path,
                  CodePage codePage, Ui& ui);

}  // namespace tw
