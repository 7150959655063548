#pragma once

#include <optional>

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "reports/event_choice.h"
#include "reports/report_forms.h"

// The results of one event as the portrait report prints them: the recorder sheet, the
// judges' scores, the detailed and the summary results all come from one builder whose flags
// choose the kind.

namespace tw {

struct ResultsFlags {
    bool detailed = false;       // the judges' marks per panel
    bool recorderSheet = false;  // blank boxes to write the marks in
    bool clubFilter = false;     // only the clubs ticked in the club list
    bool batch = false;          // the picker's values come from the caller
    bool withCoaches = false;
    bool withRosters = false;
    bool byScore = false;        // ranked by score, else in start order
    bool championship = false;   // carried-over and championship totals
};

// The kind of results an item of the events' report list prints; nothing for another item.
std::optional<ResultsFlags> ResultsKindOfItem(int item);

// Fills the portrait layout with the results of the event the operator picks (`batch`: of
// `batchChoice`). False, nothing previewed, when he cancels, when the event has no timetable
// row, or when the event's scoring system is one this builder does not print yet. A start
// order or judge count that is not a number throws ConvertError.
bool BuildResultsReport(ReportForms& forms, Competition& competition, Ui& ui,
                        const EventPicker& pick, const ResultsFlags& flags,
                        const EventChoice* batchChoice = nullptr);

}  // namespace tw
