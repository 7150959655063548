/*
 * Checks three parts of the check list against tables of cases: the text that counts the days to
 * the competition, the marks in the calendar, and the look of the cells in the task grid. The
 * current time is passed in as a value, so the results do not depend on the day the tests run. The
 * calendar and cell tests share TaskGrid, which puts a heading row and the add line before the
 * tasks, so the first task is in row 2.
 */
#include "shell/check_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "platform/text/cp1252_literal.h"

namespace tw {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// CalendarMark and not in the unnamed one below. The group is printed as its number.
void PrintTo(const CalendarMark& mark, std::ostream* out) {
    *out << static_cast<int>(mark.group) << " \"" << mark.caption << "\"";
}

namespace {

using namespace std::chrono;

// A local time without a time zone, at midnight unless an hour is given, so the cases can name the
// exact minute at which the text changes.
LocalTime At(year_month_day day, hours hour = 0h, minutes minute = 0min) {
    return local_days{day} + hour + minute;
}

// The count is the number of whole days left to midnight of the start date, plus one: at noon on
// May 8 there is one whole day left, which gives 2, and at midnight on May 10 there is none, which
// gives 1. One minute later the competition is in progress, and it stays so until the end date is
// over.
TEST(CheckList, DaysRemainingFollowsTheClockAndTheLanguage) {
    const struct {
        const char* start;
        const char* end;
        int language;
        LocalTime now;
        std::optional<std::string_view> text;
    } cases[] = {
        {"2025-05-10", "2025-05-12", 0, At(2025y / May / 9, 12h), "1 Days until the competition!"},
        {"2025-05-10", "2025-05-12", 0, At(2025y / May / 8, 12h), "2 Days until the competition!"},
        {"2025-05-10", "2025-05-12", 0, At(2025y / May / 9), "2 Days until the competition!"},
        {"2025-05-10", "2025-05-12", 0, At(2025y / May / 10), "1 Days until the competition!"},
        {"2025-05-10", "2025-05-12", 0, At(2024y / May / 10), "366 Days until the competition!"},
        {"2025-05-10", "2025-05-12", 0, At(2025y / May / 10, 0h, 1min), "Competition in progress!"},
        {"2025-05-10", "2025-05-12", 0, At(2025y / May / 12, 23h, 59min),
         "Competition in progress!"},
        {"2025-05-10", "2025-05-12", 0, At(2025y / May / 13), "End of Competition"},
        {"2025-05-10", "2025-05-10", 0, At(2025y / May / 10, 18h), "Competition in progress!"},
        {"2025-05-10", "2025-05-12", 1, At(2025y / May / 8, 12h),
         "2 Jours avant la compétition!"_w},
        {"2025-05-10", "2025-05-12", 1, At(2025y / May / 11), "Compétition en cours!"_w},
        {"2025-05-10", "2025-05-12", 1, At(2026y / May / 11), "Fin de la compétition"_w},
        // The strip keeps its text for other languages and for dates that do not convert.
        {"2025-05-10", "2025-05-12", 2, At(2025y / May / 11), std::nullopt},
        {"2025-05-1x", "2025-05-12", 0, At(2025y / May / 11), std::nullopt},
        {"2025-05-10", "", 0, At(2025y / May / 11), std::nullopt},
    };
    for (const auto& c : cases) {
        CompetitionSettings settings;
        settings.Start = c.start;
        settings.End = c.end;
        settings.Language = c.language;
        const std::optional<std::string> text = DaysRemainingText(settings, c.now);
        // Both sides are optional: nullopt matches only when no text is returned, which is
        // different from an empty text.
        EXPECT_EQ(text, c.text) << c.start << " " << c.end;
    }
}

StringGrid TaskGrid(const std::vector<std::vector<std::string>>& tasks) {
    // Two rows from the start: row 0 for the heading and row 1 for the add line. The columns of a
    // row are state, date, text and kind.
    StringGrid grid(CheckListCol::Count, 2);
    grid.SetRow(1, {"0", "0000-00-00", "<<new>>", "5"});
    // Writing to the row just past the end appends it, so the tasks keep their order.
    for (const auto& task : tasks) grid.SetRow(grid.RowCount(), task);
    return grid;
}

// State "1" puts a task among the completed ones and "0" among those to do. The task of kind "3"
// gives no mark of its own, because the competition days are marked from the settings.
TEST(CheckList, TheCalendarMarksTasksByStateAndEveryCompetitionDay) {
    MainFormStore store;
    store.Settings.Start = "2025-05-10";
    store.Settings.End = "2025-05-12";
    store.GridCheckList = TaskGrid({
        {"1", "2025-05-02", "Committees set up", "1"},
        {"0", "2025-05-02", "Book the pool for the warm-up sessions of all groups", "2"},
        {"0", "2025-05-10", "Start Competition", "3"},
        {"0", "bad date", "Call the referee", "2"},
        {"1", "2025-05-11", "Hire the sound system", "2"},
    });
    const LocalTime now = At(2025y / April / 20, 9h);
    const CalendarMarks marks = CalendarMarksFor(store, now);

    using G = CalendarGroup;
    // The second caption is cut after 40 characters, in the middle of "of".
    EXPECT_EQ(
        marks.On(2025y / May / 2),
        (std::vector<CalendarMark>{{G::CompletedTasks, "Committees set up"},
                                   {G::ToDoTasks, "Book the pool for the warm-up sessions o"}}));
    // A task whose date does not convert is marked on the current day. The add line, whose date is
    // no calendar day either, gives no mark.
    EXPECT_EQ(marks.On(2025y / April / 20),
              (std::vector<CalendarMark>{{G::ToDoTasks, "Call the referee"}}));
    const CalendarMark competition{G::CompetitionDates, "2025-05-10 - 2025-05-12"};
    EXPECT_EQ(marks.On(2025y / May / 10), std::vector<CalendarMark>{competition});
    // On a shared day the task comes before the competition, and the comparison depends on that
    // order.
    EXPECT_EQ(
        marks.On(2025y / May / 11),
        (std::vector<CalendarMark>{{G::CompletedTasks, "Hire the sound system"}, competition}));
    EXPECT_EQ(marks.On(2025y / May / 12), std::vector<CalendarMark>{competition});
    EXPECT_TRUE(marks.On(2025y / May / 9).empty());
    EXPECT_TRUE(marks.On(2025y / May / 13).empty());

    // Dates the wrong way round mark no competition day.
    std::swap(store.Settings.Start, store.Settings.End);
    const CalendarMarks reversed = CalendarMarksFor(store, now);
    EXPECT_TRUE(reversed.On(2025y / May / 10).empty());
    EXPECT_EQ(reversed.On(2025y / May / 11),
              (std::vector<CalendarMark>{{G::CompletedTasks, "Hire the sound system"}}));
    EXPECT_TRUE(reversed.On(2025y / May / 12).empty());
}

// The kind decides the emphasis: "3" and "4" are highlighted, "2" is bold and "1" is plain. State
// "1" strikes out the date and the text. Column 0 shows a check in place of text.
TEST(CheckList, CellsShowStateKindAndCheckMarks) {
    const StringGrid grid = TaskGrid({
        {"0", "2025-05-02", "Built in, to do", "1"},
        {"1", "2025-05-02", "Built in, done", "1"},
        {"0", "2025-05-02", "Added, to do", "2"},
        {"1", "2025-05-02", "Added, done", "2"},
        {"0", "2025-05-10", "Start Competition", "3"},
        {"x", "2025-05-12", "End Competition", "4"},
    });
    const struct {
        int row;
        int col;
        bool highlighted, bold, struckOut, showsText;
        // Holds nullopt where a cell has no check at all, and false for an unchecked one. The
        // state "x" in row 7 counts as unchecked.
        std::optional<bool> checked;
    } cases[] = {
        {0, 0, false, false, false, false, std::nullopt},  // the heading: the date's is bold
        {0, 1, false, true, false, true, std::nullopt},
        {0, 2, false, false, false, true, std::nullopt},
        {1, 0, false, false, false, false, std::nullopt},  // the add line has no check
        {1, 2, false, false, false, true, std::nullopt},
        {2, 0, false, false, false, false, false},
        {2, 2, false, false, false, true, std::nullopt},
        {3, 0, false, false, false, false, true},
        {3, 1, false, false, true, true, std::nullopt},
        {3, 2, false, false, true, true, std::nullopt},
        {4, 1, false, true, false, true, std::nullopt},
        {4, 2, false, true, false, true, std::nullopt},
        {5, 1, false, false, true, true, std::nullopt},  // done: bold only where its text is
        {5, 2, false, true, true, true, std::nullopt},
        {6, 2, true, false, false, true, std::nullopt},
        {7, 0, true, false, false, false, false},
        {7, 3, true, false, false, false, std::nullopt},  // the kind is never drawn
    };
    for (const auto& c : cases) {
        // The function takes the column before the row, the reverse of the order in the cases.
        const TaskCellLook look = CheckListCellLook(grid, c.col, c.row);
        SCOPED_TRACE(testing::Message() << "row " << c.row << " col " << c.col);
        EXPECT_EQ(look.highlighted, c.highlighted);
        EXPECT_EQ(look.bold, c.bold);
        EXPECT_EQ(look.struckOut, c.struckOut);
        EXPECT_EQ(look.showsText, c.showsText);
        EXPECT_EQ(look.checked, c.checked);
    }
}

}  // namespace
}  // namespace tw
