#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "data/competition.h"
#include "exchange/scoring_workbooks.h"
#include "platform/xlsx/workbook.h"
#include "scoring/panel2022.h"

// The virtual scoresheet that the judges of a routine event share, and the start list a
// video-graphics operator reads, both for the event chosen on the Scoring page.

namespace tw {

struct VirtualSheetEvent {
    ScoringSheetKind kind = ScoringSheetKind::None;
    std::string listedText;  // the event's line in the event list
    int timeTableRow = 0;
    // The 2022 set-up's layout of the event: its element rows, judges and factors. Read only
    // when the event is scored under the 2022 system.
    const JudgeGridPanel* layout2022 = nullptr;
    bool system2022 = false;
    int language = 0;  // interface language of the panel names in the officials heading
};

// One sheet: the titles, the officials panel by panel, then a block of rows per entry in start
// order with an empty cell for each judge and each score line of the event's scoring system.
// Fills GridResults with the event's entries.
Workbook BuildVirtualScoresheet(Competition& competition, const VirtualSheetEvent& event);

// "Virtual Scoring " + the event's safe name + ".xlsx".
std::string VirtualScoresheetFileName(std::string_view listedText, CodePage codePage);

// Writes the virtual scoresheet into the data folder's "\Exports\XLS\", made when missing.
SavedWorkbook ExportVirtualScoresheet(Competition& competition, const VirtualSheetEvent& event);

// The confirmation of the first virtual scoresheet of a run.
std::string VirtualScoresheetSavedText(const SavedWorkbook& saved);

// "LAST, First" as " First LAST": the text after the first comma, a blank, the text before it.
// A text without a comma comes back with a blank after it.
std::string ReorderCommaName(std::string_view name);

// The event's start list as a plain table: order, club code and name, swimmers and two reserves,
// first names first. Fills GridResults with the event's entries.
Workbook BuildLiveStreamList(Competition& competition, int timeTableRow,
                             std::string_view listedText);

inline constexpr std::string_view kLiveStreamFileName = "LiveStream.xlsx";

// Writes "LiveStream.xlsx" into the data folder's "\Exports\XLS\", replacing the last one.
SavedWorkbook ExportLiveStreamList(Competition& competition, int timeTableRow,
                                   std::string_view listedText);

}  // namespace tw
