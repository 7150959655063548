#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/competition.h"
#include "editor/record_editor.h"
#include "platform/dialogs/ui.h"
#include "reports/report_helpers.h"
#include "scoring/panel2022.h"

// How a report about one event learns which: it asks through the record editor's event picker,
// then takes the event's timetable row.

namespace tw {

// Shows the event picker with the options it offers; nothing when the operator cancels.
using EventPicker = std::function<std::optional<EventChoice>(const EventPickerSetup&)>;

// The last timetable row (from row 2) whose group, event and round cells equal the texts.
std::optional<int> FindEventRow(const StringGrid& timetable, std::string_view group,
                                std::string_view event, std::string_view round);

// The same with the event and round as codes.
std::optional<int> FindEventRow(const StringGrid& timetable, std::string_view group, int event,
                                int round);

// The name reports give an age group (its number as stored): the reporting name, else its name.
std::string AgeGroupReportName(const MainFormStore& store, std::string_view groupNumber);

// The timetable row of the operator's choice; when none matches, "Could not find event" is
// shown and there is nothing.
std::optional<int> ChosenEventRow(const StringGrid& timetable, const EventChoice& choice, Ui& ui);

// "Could not find event", by the interface language.
void ShowEventNotFound(Ui& ui);

// The choice as the report helpers take it: the codes with their names in the interface
// language.
PickedEvent PickedEventOf(const MainFormStore& store, const EventChoice& choice);

// "This is a merged event. For the full start list, open " and the name of the age group
// `mergeGroup` (its number as stored).
void ShowMergedEventNotice(Ui& ui, const MainFormStore& store, std::string_view mergeGroup);

// The coach-card elements an event expects, from its timetable row: the numbers of required
// elements, hybrids and acrobatics, and whether surface connections count (a mixed duet).
JudgeGridPanel EventElementLayout(const StringGrid& timetable, int row);

}  // namespace tw
