#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/check_list_tasks.h"
#include "data/competition.h"
#include "platform/convert/convert.h"

// The Check List page as data: the days-remaining text of the top strip, the marks of the
// calendar, how each task cell is drawn, and what the task editor reads and changes.

namespace tw {

// The days-remaining text for the competition's dates at `now`. Nothing when a date does not
// convert or the interface language has no text: the strip then keeps what it shows.
std::optional<std::string> DaysRemainingText(const CompetitionSettings& settings, LocalTime now);

// The calendar's three groups of marked days, in their order.
enum class CalendarGroup : int { CompletedTasks = 0, CompetitionDates, ToDoTasks };

// Captions of marked days are cut to this many bytes.
inline constexpr size_t kCalendarCaptionLength = 40;

struct CalendarMark {
    CalendarGroup group;
    std::string caption;

    bool operator==(const CalendarMark&) const = default;
};

// What MarkCalendarDates puts on the calendar: each task of kind 1 or 2 on its date, and every
// day of the competition, from the start date to the end date.
struct CalendarMarks {
    struct Task {
        Date day;
        bool completed;
        std::string caption;
    };
    std::vector<Task> tasks;
    Date firstCompetitionDay;
    Date lastCompetitionDay;  // before the first day when the dates are the wrong way round
    std::string competitionCaption;

    // The marks of one day in group order, the tasks in list order.
    std::vector<CalendarMark> On(Date day) const;
};

// The marks for the store's tasks and dates; dates that do not convert count as `now`'s day.
CalendarMarks CalendarMarksFor(const MainFormStore& store, LocalTime now);

// How a cell of GridCheckList is drawn; row 0 is the heading, whose date is bold.
struct TaskCellLook {
    bool highlighted = false;  // the competition's own start and end rows
    bool bold = false;
    bool struckOut = false;
    bool showsText = false;
    std::optional<bool> checked;  // column 0 of a task shows a check picture instead of text
};

TaskCellLook CheckListCellLook(const StringGrid& grid, int col, int row);

}  // namespace tw
