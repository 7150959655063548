#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/competition.h"
#include "editor/record_editor.h"
#include "platform/dialogs/ui.h"
#include "reports/report_forms.h"
#include "reports/report_helpers.h"

// The officials of an event as the start lists, the results and the officials reports print
// them, and the three officials reports.

namespace tw {

// The record editor's event picker: the operator's choice, or nothing when he cancels.
using EventPicker = std::function<std::optional<EventChoice>(const EventPickerSetup&)>;

// The officials block of timetable row `row` (from its officials text, "^"-separated names in
// the record editor's fixed order), laid out for `panels` panels of `judgesPerPanel` judges:
// the officials, then the figures and judges of each figure panel (`figures`), or the panels'
// titles, judges, alternates, difficulty controllers and, `withMonitors`, the technical
// monitors; a line of one blank last. Missing names are blank, extra ones ignored. A panel
// weight that is not a whole number throws ConvertError.
std::vector<std::string> OfficialsBlockLines(const MainFormStore& store, int row, int panels,
                                             int judgesPerPanel, bool figures, bool withMonitors);

// Counting: the lines the block takes, nothing added. Adding: the block's lines added to
// `lines`, and 0. Pages that keep a block whole count it first.
int AddOfficialsBlock(std::vector<std::string>& lines, const MainFormStore& store, int row,
                      int panels, int judgesPerPanel, bool figures, bool counting,
                      bool withMonitors);

// The judges taking part, numbered.
void BuildOfficialsCompetitionReport(ReportForms& forms, const MainFormStore& store);
// The jury of appeal, then every event with its officials, each event on one page.
void BuildOfficialsAllEventsReport(ReportForms& forms, const MainFormStore& store);
// The officials of the event the operator picks; false when he cancels or no event matches.
bool BuildOfficialsEventReport(ReportForms& forms, const MainFormStore& store, Ui& ui,
                               const EventPicker& pick);

// The timetable row (from row 2) of the last event of the age group, event and round codes;
// 0 when none is.
int FindEventRow(const StringGrid& timeTable, std::string_view group, int event, int round);

// The names of an event as the picker shows them, in the interface language.
PickedEvent PickedEventOf(const MainFormStore& store, std::string_view group, int event, int round);

}  // namespace tw
