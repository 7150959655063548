#pragma once

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "platform/shell/shell.h"
#include "reports/event_choice.h"
#include "reports/report_forms.h"
#include "reports/rotation_sheet.h"

// The items of the events' report list that this folder builds besides the results and the
// judges' analyses: the award reports and the figures and judges' workbooks.

namespace tw {

inline constexpr int kGraphSheetsPortraitItem = 5;
inline constexpr int kGraphSheetsLandscapeItem = 6;
inline constexpr int kAggregateItem = 14;
inline constexpr int kAggregateWithFiguresItem = 15;
inline constexpr int kFigureRankingsItem = 16;
inline constexpr int kJudgeRawDataItem = 21;

// What the workbooks need besides a report's own: the desktop that shows their folder, and the
// rotation window with the ranges it keeps between uses.
struct AwardWorkbooks {
    Shell& shell;
    RotationWindow showRotation;
    RotationRanges& rotation;
};

// Runs the item; true when the portrait layout holds a report to preview (never for a workbook).
bool RunAwardItem(int item, ReportForms& forms, Competition& competition, Ui& ui,
                  const EventPicker& pickEvent, const AwardWorkbooks& workbooks);

}  // namespace tw
