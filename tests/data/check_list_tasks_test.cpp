/*
 * Checks how the check list of a competition is dated and filled. One test reads date texts
 * against a fixed clock; the others set the start and end, run FillDefaultTasks and read
 * GridCheckList back, with its heading in row 0, the add line in row 1 and the tasks from row 2.
 */
#include "data/check_list_tasks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "platform/convert/convert.h"

namespace tw {
namespace {

using namespace std::chrono;

// The hour is not midnight, so falling back to this time cannot be mistaken for a date that was
// read, as those come back at 00:00.
const LocalTime kNow = local_days{2025y / March / 3} + 14h + 25min;

TEST(CheckListTasks, IsoDatesAreReadByPositionAndABadOneIsNow) {
    // A text with no valid date at its start gives the clock back: 2025 has no 29 February, and in
    // "2025-5-10" the two places of the month hold "5-".
    const struct {
        const char* text;
        LocalTime read;
    } cases[] = {
        {"2025-05-10", local_days{2025y / May / 10}},
        {"2024-02-29", local_days{2024y / February / 29}},
        {"2025-05-1", local_days{2025y / May / 1}},  // the day is what characters 9 and 10 hold
        {"2025-05-10 extra", local_days{2025y / May / 10}},
        {"2025-02-29", kNow},
        {"2025-13-01", kNow},
        {"2025-5-10", kNow},
        {"0000-00-00", kNow},
        {"someday", kNow},
        {"", kNow},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseIsoDate(c.text, kNow), c.read) << c.text;
}

std::vector<std::string> Row(const StringGrid& grid, int row) { return grid.Row(row); }

TEST(CheckListTasks, TheBuiltInTasksAreDatedFromTheStartAndReplaceTheList) {
    Competition competition;
    CompetitionSettings& settings = competition.main.Settings;
    settings.Start = "2025-05-10";
    settings.End = "2025-05-12";
    StringGrid& grid = competition.main.GridCheckList;
    grid.SetRowCount(30);
    // Row 25 lies past the twenty rows of the built-in list, so it would survive if the new rows
    // were only written over the old ones.
    grid.SetRow(25, {"1", "2020-01-01", "Old task", "2"});

    FillDefaultTasks(competition);

    ASSERT_EQ(grid.RowCount(), 20);
    // Starts at grid row 1, hence the row - 1 below. Offsets are in days from the start:
    // 2024-05-10 is 365 before it, 2025-03-11 is 60 before and 2025-07-09 is 60 after. The End
    // Competition row takes the end date instead.
    const std::vector<std::vector<std::string>> expected = {
        {"0", "0000-00-00", "<<new>>", "5"},
        {"0", "2024-05-10", "Get Sanction and Competition Dates", "1"},
        {"0", "2025-03-11", "Mail / Distribute Meet Package", "1"},
        {"0", "2024-11-08", "Budget developed", "1"},
        {"0", "2024-09-07", "Committees set up", "1"},
        {"0", "2025-05-17", "Signage packed and returned", "1"},
        {"0", "2025-04-26", "Get internet location for live results", "1"},
        {"0", "2025-05-03", "Publish Timetable to the Internet", "1"},
        {"0", "2025-02-09", "Detailed competition schedule submitted to governing body", "1"},
        {"0", "2025-02-09", "Info for Meet Package to your Federation", "1"},
        {"0", "2025-07-09", "Final report due", "1"},
        {"0", "2025-05-09", "Media Open House", "1"},
        {"0", "2025-05-09", "Coach`s meeting", "1"},
        {"0", "2024-11-08", "Facility and safety inspection", "1"},
        {"0", "2025-04-10", "Swimmers provincial registrations due", "1"},
        {"0", "2025-04-25", "Entries deadline", "1"},
        {"0", "2025-05-10", "Start Competition", "3"},
        {"0", "2025-05-12", "End Competition", "4"},
        {"0", "2025-05-17", "Export Competition to governing body", "1"},
    };
    for (int row = 1; row < grid.RowCount(); ++row)
        EXPECT_EQ(Row(grid, row), expected[static_cast<size_t>(row - 1)]) << "row " << row;
}

TEST(CheckListTasks, TheAddLineSpeaksTheInterfaceLanguageAndTheCompetitionRowsKeepTheirTexts) {
    Competition competition;
    CompetitionSettings& settings = competition.main.Settings;
    settings.Language = kFrench;
    settings.Start = "2025-05-10";
    settings.End = "soon";  // a text the operator typed: kept as it is
    FillDefaultTasks(competition);
    const StringGrid& grid = competition.main.GridCheckList;
    EXPECT_EQ(grid.Cell(CheckListCol::Task, 1), "<<nouveau>>");
    EXPECT_EQ(grid.Cell(CheckListCol::Date, 18), "soon");
    EXPECT_EQ(grid.Cell(CheckListCol::Task, 13), "Coach`s meeting");

    // A start that is no date dates the tasks from today.
    settings.Start = "later";
    // Fills the same competition again, so `grid` still refers to the list being checked.
    FillDefaultTasks(competition);
    const Date today = Today();
    // The offset is 365 days and not a calendar year: counted from 2024-05-10 it would give
    // 2023-05-11.
    EXPECT_EQ(grid.Cell(CheckListCol::Date, 2),
              FormatDateFile(Date{local_days{today} - days{365}}));
    // Only the reckoning falls back to today; the start's own row keeps the typed text, as the
    // end's row did above.
    EXPECT_EQ(grid.Cell(CheckListCol::Date, 17), "later");
}

}  // namespace
}  // namespace tw
