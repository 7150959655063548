/*
 * Turns the check list grid and the competition's dates into display values: the countdown text,
 * the calendar's marks and the look of a task cell. CalendarMarksFor reads the store once into a
 * CalendarMarks, which On then answers from day by day without going back to the grid. The
 * functions take the store or grid as const, and the current time comes in as an argument where
 * one is needed.
 */
#include "shell/check_list.h"

#include "data/grid_layouts.h"
#include "data/text_pair.h"
#include "platform/text/cp1252_literal.h"

namespace tw {

namespace {

using namespace std::chrono;

const TextPair kInProgress{"Competition in progress!", "Compétition en cours!"_w};
const TextPair kEnded{"End of Competition", "Fin de la compétition"_w};
const TextPair kDaysUntil{" Days until the competition!", " Jours avant la compétition!"_w};

// floor goes to the earlier midnight even for times before 1970, where duration_cast would round
// towards zero and give the following day.
Date DayOf(LocalTime time) { return Date{floor<days>(time)}; }

std::string CaptionOf(std::string_view text) {
    return std::string(text.substr(0, kCalendarCaptionLength));
}

}  // namespace

std::optional<std::string> DaysRemainingText(const CompetitionSettings& settings, LocalTime now) {
    const int language = settings.Language;
    const std::optional<local_days> start = ReadIsoDate(settings.Start);
    const std::optional<local_days> end = ReadIsoDate(settings.End);
    if (!start || !end || (language != kEnglish && language != kFrench)) return std::nullopt;

    // The last day counts as under way until midnight, though the end date is its first moment.
    if (now > *start && (now < *end || settings.End == FormatDateFile(DayOf(now))))
        return std::string(kInProgress.In(language));
    // The order matters: during the last day *end is already before now, and only the return above
    // keeps that day from reading as ended.
    if (*end < now) return std::string(kEnded.In(language));
    // Started days count whole: at noon the day before, 1.5 days remain and 1 is shown.
    const auto remaining = duration_cast<days>(*start - now + days{1});
    return std::to_string(remaining.count()) + std::string(kDaysUntil.In(language));
}

std::vector<CalendarMark> CalendarMarks::On(Date day) const {
    std::vector<CalendarMark> marks;
    for (const Task& task : tasks)
        if (task.completed && task.day == day)
            marks.push_back({CalendarGroup::CompletedTasks, task.caption});
    // Both ends are included. When the last day lies before the first, no day passes the test and
    // the competition gets no mark.
    if (firstCompetitionDay <= day && day <= lastCompetitionDay)
        marks.push_back({CalendarGroup::CompetitionDates, competitionCaption});
    // A second pass over the same tasks puts the open ones behind the competition's mark, so the
    // group order comes out without sorting.
    for (const Task& task : tasks)
        if (!task.completed && task.day == day)
            marks.push_back({CalendarGroup::ToDoTasks, task.caption});
    return marks;
}

CalendarMarks CalendarMarksFor(const MainFormStore& store, LocalTime now) {
    CalendarMarks marks;
    const StringGrid& grid = store.GridCheckList;
    for (int row = kFirstTaskRow; row < grid.RowCount(); ++row) {
        const std::string& kind = grid.Cell(CheckListCol::Fixed, row);
        // Rows of another kind get no task mark; the competition's own days come from the settings
        // below.
        if (kind != TaskKind::BuiltIn && kind != TaskKind::Added) continue;
        marks.tasks.push_back({DayOf(ParseIsoDate(grid.Cell(CheckListCol::Date, row), now)),
                               grid.Cell(CheckListCol::Complete, row) == kTaskCompleted,
                               CaptionOf(grid.Cell(CheckListCol::Task, row))});
    }
    const CompetitionSettings& settings = store.Settings;
    marks.firstCompetitionDay = DayOf(ParseIsoDate(settings.Start, now));
    marks.lastCompetitionDay = DayOf(ParseIsoDate(settings.End, now));
    // The caption joins the stored texts, not the parsed days, so dates that do not convert still
    // appear as they were entered.
    marks.competitionCaption = CaptionOf(settings.Start + " - " + settings.End);
    return marks;
}

TaskCellLook CheckListCellLook(const StringGrid& grid, int col, int row) {
    const std::string& kind = grid.Cell(CheckListCol::Fixed, row);
    const bool completed = grid.Cell(CheckListCol::Complete, row) == kTaskCompleted;
    const bool added = kind == TaskKind::Added;
    TaskCellLook look;
    // The heading returns before the task rules, so it is never highlighted, struck out or given a
    // check picture.
    if (row == 0) {
        look.showsText = col == CheckListCol::Date || col == CheckListCol::Task;
        look.bold = col == CheckListCol::Date;
        return look;
    }
    look.highlighted = IsCompetitionDateTask(kind);
    switch (col) {
        case CheckListCol::Complete:
            // An empty value means no picture, while false means an unchecked one.
            if (row >= kFirstTaskRow) look.checked = completed;
            break;
        case CheckListCol::Date:
        case CheckListCol::Task:
            // A completed task added by the operator is struck out in both columns but stays bold
            // only in Task.
            look.showsText = true;
            look.struckOut = completed;
            // The operator's own tasks stand out, done or not, where their text is.
            look.bold = added && (!completed || col == CheckListCol::Task);
            break;
        default:
            break;
    }
    return look;
}

}  // namespace tw
