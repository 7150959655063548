#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "data/competition.h"

// The organising tasks of GridCheckList and the dates they are read with. Opening a competition
// without tasks and starting a new one both fill the built-in list.

namespace tw {

// A local date and time of day, as the check list, its calendar and the days-remaining text
// compare them; its whole days are the local calendar dates.
using LocalTime = std::chrono::local_seconds;

LocalTime LocalNow();

// The day of a "yyyy-mm-dd" text, cut by position as the files were always read (year from
// characters 1 to 4, month from 6 and 7, day from 9 and 10); nothing when a part is no number
// or there is no such day.
std::optional<std::chrono::local_days> ReadIsoDate(std::string_view text);
// The same at midnight, or `now`, so that a bad date shows as today rather than stopping a page.
LocalTime ParseIsoDate(std::string_view text, LocalTime now);

// The add line and the built-in tasks, dated from the competition's start date, whatever the
// grid held before: 20 rows in all.
void FillDefaultTasks(Competition& competition);

// Orders the tasks by their date texts from row 2. The add line keeps row 1 whatever a task's
// date holds: an empty date would sort before its "0000-00-00".
void SortTasksByDate(StringGrid& checkList);

}  // namespace tw
