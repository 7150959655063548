/*
 * Fills a competition's check list with a built-in set of tasks and sorts such a list by date.
 * FillDefaultTasks reads the start date through ParseIsoDate, which falls back to the current
 * time, and counts each task's days from it. It writes the tasks in table order; putting them in
 * date order is a separate call to SortTasksByDate.
 */
#include "data/check_list_tasks.h"

#include <ctime>
#include <string>

#include "data/dictionary.h"
#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "platform/convert/convert.h"

namespace tw {

namespace {

using namespace std::chrono;

// A task of the built-in list: dated so many days from the competition's start, or, for the
// two competition rows, by the competition's own date texts.
struct DefaultTask {
    std::string_view kind;
    // Negative before the start, positive after it; the two competition rows do not use it.
    int daysFromStart;
    std::string_view text;
};

constexpr DefaultTask kDefaultTasks[] = {
    {TaskKind::BuiltIn, -365, "Get Sanction and Competition Dates"},
    {TaskKind::BuiltIn, -60, "Mail / Distribute Meet Package"},
    {TaskKind::BuiltIn, -183, "Budget developed"},
    {TaskKind::BuiltIn, -245, "Committees set up"},
    {TaskKind::BuiltIn, 7, "Signage packed and returned"},
    {TaskKind::BuiltIn, -14, "Get internet location for live results"},
    {TaskKind::BuiltIn, -7, "Publish Timetable to the Internet"},
    {TaskKind::BuiltIn, -90, "Detailed competition schedule submitted to governing body"},
    {TaskKind::BuiltIn, -90, "Info for Meet Package to your Federation"},
    {TaskKind::BuiltIn, 60, "Final report due"},
    {TaskKind::BuiltIn, -1, "Media Open House"},
    {TaskKind::BuiltIn, -1, "Coach`s meeting"},
    {TaskKind::BuiltIn, -183, "Facility and safety inspection"},
    {TaskKind::BuiltIn, -30, "Swimmers provincial registrations due"},
    {TaskKind::BuiltIn, -15, "Entries deadline"},
    {TaskKind::CompetitionStart, 0, "Start Competition"},
    {TaskKind::CompetitionEnd, 0, "End Competition"},
    {TaskKind::BuiltIn, 7, "Export Competition to governing body"},
};

// Up to `count` bytes from the 1-based `index`, as the stored task texts are cut; nothing past
// the end.
std::string_view Copy(std::string_view text, size_t index, size_t count) {
    // The index must be at least 1, since 0 would wrap round in the subtraction. In an
    // eight-character text, index 9 gives an empty view.
    return index > text.size() ? std::string_view() : text.substr(index - 1, count);
}

}  // namespace

LocalTime LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, hence the two additions.
    const Date date{year(local.tm_year + 1900), month(static_cast<unsigned>(local.tm_mon + 1)),
                    day(static_cast<unsigned>(local.tm_mday))};
    return local_days{date} + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
}

std::optional<local_days> ReadIsoDate(std::string_view text) {
    // A part that is no number reads as 0, which no date has.
    const int y = StrToIntDef(Copy(text, 1, 4), 0);
    const int m = StrToIntDef(Copy(text, 6, 2), 0);
    const int d = StrToIntDef(Copy(text, 9, 2), 0);
    // The ranges are checked before the casts to unsigned, so a negative number cannot turn into a
    // large one. The characters between the parts are not looked at, nor is anything after the
    // tenth.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    const Date date{year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d))};
    // Refuses days that their month lacks, such as 30 February, which pass the range check.
    if (!date.ok()) return std::nullopt;
    return local_days{date};
}

// A date that can be read gives its midnight, while the fallback keeps its time of day.
LocalTime ParseIsoDate(std::string_view text, LocalTime now) {
    const std::optional<local_days> date = ReadIsoDate(text);
    return date ? LocalTime(*date) : now;
}

void FillDefaultTasks(Competition& competition) {
    MainFormStore& store = competition.main;
    const CompetitionSettings& settings = store.Settings;
    // Cuts off the time of day that the fallback carries, so the offsets count from a whole day.
    // If the start cannot be read, they count from today.
    const local_days start = floor<days>(ParseIsoDate(settings.Start, LocalNow()));

    StringGrid& grid = store.GridCheckList;
    // The rows must exist before they are filled, so the grid is sized first for the rows above
    // the tasks and one for each task.
    grid.SetRowCount(kFirstTaskRow + static_cast<int>(std::size(kDefaultTasks)));
    grid.SetRow(1, {"0", "0000-00-00", std::string(kAddLinePlaceholder.In(settings.Language)),
                    std::string(TaskKind::AddLine)});
    int row = kFirstTaskRow;
    for (const DefaultTask& task : kDefaultTasks) {
        // The competition rows take the settings' texts unchanged; the others are worked out. With
        // a start of 2026-06-20, an offset of -14 gives 6 June.
        std::string date = task.kind == TaskKind::CompetitionStart ? settings.Start
                           : task.kind == TaskKind::CompetitionEnd
                               ? settings.End
                               : FormatDateFile(Date{start + days{task.daysFromStart}});
        grid.SetRow(row++, {"0", std::move(date), std::string(task.text), std::string(task.kind)});
    }
}

// Sorting begins at kFirstTaskRow, so the rows before it keep their places.
void SortTasksByDate(StringGrid& checkList) {
    SortGridRowsByKey(checkList, kFirstTaskRow,
                      [&checkList](int row) { return checkList.Cell(CheckListCol::Date, row); });
}

}  // namespace tw
