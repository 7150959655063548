#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"

// The lists of the timetable's events that the Events, Officials and Scoring pages show: row k
// of GridEvents and of GridJudgeEvents, and line k of the scoring page's event chooser, are the
// event of timetable row k + 1.

namespace tw {

// "1" when every judge seat of the event of timetable row `row` that counts is filled: the
// referee of a routine and each panel's judges as the panel's judge count says.
bool EventJudgesComplete(const StringGrid& timeTable, int row);

// The panel label of timetable row `row`: the first 5 characters of its panel choice, 9 under
// the 2022 system ("4 x 5", "2 x 5 + 2").
std::string EventPanelLabel(const StringGrid& timeTable, int row);

// The title of timetable row `row` in the scoring page's event chooser.
std::string EventTitle(const MainFormStore& store, int row, int language);

// Rebuilds GridEvents and GridJudgeEvents from the timetable as it is now. A cell that is no
// number throws ConvertError; the events before it are rebuilt, the event and the merge columns
// of its own row too.
void BuildEventGrids(Competition& competition);

// BuildEventGrids, then marks the officials of the first event (MarkEventJudges with 1) and
// returns the event chooser's lines: line 0 asks for an event, line k is the title of timetable
// row k + 1. A cell that is no number throws ConvertError.
std::vector<std::string> BuildScoringEventList(Competition& competition);

// Marks in GridJudges col 0 ("1"/"0") the officials named in the officials list of the event
// of timetable row `index` + 1.
void MarkEventJudges(MainFormStore& store, int index);

}  // namespace tw
