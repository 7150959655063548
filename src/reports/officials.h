#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/competition.h"
#include "editor/record_editor.h"
#include "platform/dialogs/ui.h"
#include "reports/report_forms.h"
#include "reports/event_choice.h"
#include "reports/report_helpers.h"

// The officials of an event as the start lists, the results and the officials reports print
// them, and the three officials reports.

namespace tw {

// The officials block of timetable row `row` (from its officials text, "^"-separated names in
// the record editor's fixed order), laid out for `panels` panels of `judgesPerPanel` judges:
// the officials, then the figures and judges of each figure panel (`figures`), or the panels'
// titles, judges, alternates, difficulty controllers and, `withMonitors`, the technical
// monitors; a line of one blank last. Missing names are blank, extra ones ignored. A panel
// weight that is not a whole number throws ConvertError.
std::vector<std::string> OfficialsBlockLines(const MainFormStore& store, int row, int panels,
                                             int judgesPerPanel, bool figures, bool withMonitors);

// The block's lines added to `lines`.
void AddOfficialsBlock(std::vector<std::string>& lines, const MainFormStore& store, int row,
                       int panels, int judgesPerPanel, bool figures, bool withMonitors);

// The judges taking part, numbered.
void BuildOfficialsCompetitionReport(ReportForms& forms, const MainFormStore& store);
// The jury of appeal, then every event with its officials, each event on one page.
void BuildOfficialsAllEventsReport(ReportForms& forms, const MainFormStore& store);
// The officials of the event the operator picks; false when he cancels or no event matches.
bool BuildOfficialsEventReport(ReportForms& forms, const MainFormStore& store, Ui& ui,
                               const EventPicker& pick);

}  // namespace tw
