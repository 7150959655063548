// The judge slips going out, beside the least the same work costs: the element slips and the
// coach cards of a 60-entry event beside a workbook of as many plain cells. (The whole meet's
// results going out are timed by whole_meet_out_bench.)
#include <benchmark/benchmark.h>

#include "data/grid_layouts.h"
#include "editor/record_editor.h"
#include "exchange/judge_slips.h"
#include "platform/files/temp_folder.h"
#include "platform/xls/xls_writer.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

// 50 events of 50 duets and one 2022 event of 60 entries with full coach cards.
struct Meet {
    // Declared before the competition, whose DataFolder points here, so the folder is removed
    // after the competition is destroyed.
    TempFolder data;
    Competition competition;
    // The timetable row of the 60-entry event, set by the constructor when it reaches event 50.
    int slipsRow = 0;
    Meet() {
        MainFormStore& store = competition.main;
        store.DataFolder = data.Path();
        store.AgeGroupTable[1] = {.name = "G1", .alternateName = "Junior", .inUse = true};
        store.EventTable[2].names = {"Duet", "Duo"};
        StringGrid& t = store.GridTimeTable;
        StringGrid& entries = store.GridTeamComposition;
        // The timetable starts with two rows and the entries with one, so the first event goes
        // into timetable row 2 and the first entry into entry row 1.
        t.SetRowCount(2);
        entries.SetRowCount(1);
        store.GridEvents.SetColCount(EventsCol::Count);
        store.GridCompetitors.SetRowCount(2);
        for (int event = 0; event <= 50; ++event) {
            const int row = t.RowCount();
            t.SetRowCount(row + 1);
            // The events grid runs one row behind the timetable: the event in timetable row 2 is
            // in events row 1, and the last one, in row 52, is in row 51.
            store.GridEvents.SetRowCount(row);
            // Thirteen rounds to a group keep the pair of group and round unique, which is what
            // ties an entry to its event: event 50 is round 11 of group 4.
            const std::string round = std::to_string(event % 13);
            const std::string group = std::to_string(event / 13 + 1);
            store.AgeGroupTable[event / 13 + 1] = {.name = "G" + group, .inUse = true};
            for (const auto& [col, value] : std::initializer_list<std::pair<int, std::string>>{
                     {TimeTableCol::Day, "2024-05-18"},
                     {TimeTableCol::Start, "09:00"},
                     {TimeTableCol::Group, group},
                     {TimeTableCol::Event, "2"},
                     {TimeTableCol::Type, round},
                     {TimeTableCol::AwardSystem2022, "1"},
                     {TimeTableCol::Tech1, "5"},
                     {TimeTableCol::Tech2, "3"},
                     {TimeTableCol::Tech3, "2"}})
                t.SetCell(col, row, value);
            store.GridEvents.SetCell(EventsCol::Group, row - 1, group);
            store.GridEvents.SetCell(EventsCol::Event, row - 1, "2");
            store.GridEvents.SetCell(EventsCol::Type, row - 1, round);
            const int count = event == 50 ? 60 : 50;
            if (event == 50) slipsRow = row;
            for (int i = 0; i < count; ++i) {
                // Entries and team sheets grow together, so row n of both belongs to the same
                // entry. The 2,500 duets of the first 50 events take rows 1 to 2500 and the large
                // event takes 2501 to 2560.
                const int n = entries.RowCount();
                entries.SetRowCount(n + 1);
                store.GridTeamSheets.SetRowCount(n + 1);
                const std::string id = std::to_string(n);
                // Scores fall from 90.1234 at order 1 to 51.1234 at order 40, then start again at
                // 90.1234, so the events hold ties. The row number in the club and swimmer names
                // keeps them distinct over the whole meet.
                for (const auto& [col, value] : std::initializer_list<std::pair<int, std::string>>{
                         {EntryCol::Group, group},
                         {EntryCol::Event, "2"},
                         {EntryCol::Round, round},
                         {EntryCol::Order, std::to_string(i + 1)},
                         {EntryCol::Club, "Club " + id},
                         {EntryCol::Swimmers, ";SWIMMER, One " + id + ";SWIMMER, Two " + id + ";"},
                         {EntryCol::Score, std::to_string(90 - i % 40) + ".1234"}})
                    entries.SetCell(col, n, value);
                // Ten elements of seven fields fill 70 cells for an entry, some with empty text;
                // the times run from "0:11" to "0:20".
                for (int e = 1; e <= 10; ++e) {
                    const std::array<std::string, 7> fields = {"0:" + std::to_string(10 + e),
                                                               e <= 5 ? "TRE" : "ChoHY",
                                                               std::to_string(e),
                                                               "",
                                                               "TRE" + std::to_string(e),
                                                               "",
                                                               "1.5"};
                    for (int f = 0; f < 7; ++f)
                        store.GridTeamSheets.SetCell(TeamSheetCol::ElementField(e, f), n,
                                                     fields[static_cast<size_t>(f)]);
                }
            }
        }
    }
};

// Built on the first call and shared by the benchmarks after that, so a change one of them made to
// the competition would be seen by the next.
Meet& TheMeet() {
    static Meet meet;
    return meet;
}

// A workbook of `cells` plain texts, saved: what writing that many cells costs at the least.
void PlainWorkbook(benchmark::State& state, int cells, const fs::path& file) {
    for (auto _ : state) {
        XlsWriter book;
        XlsSheet& sheet = book.AddSheet("Plain");
        // Seven cells to a row: cell 8 goes to row 1, column 1, and 2,700 cells end in row 385.
        for (int i = 0; i < cells; ++i) sheet.WriteStr(i / 7, i % 7, "Cell " + std::to_string(i));
        if (!book.Save(file)) state.SkipWithError("not saved");
    }
}

void BM_JudgeSlips60Entries(benchmark::State& state) {
    Meet& meet = TheMeet();
    // The slip kind comes from the Arg values of the registration below, one run for each.
    const int kind = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const JudgeSlips slips = BuildJudgeSlips(meet.competition, {kind, false, meet.slipsRow, 0},
                                                 [](auto, auto, auto) { return std::string(); });
        // The folder must exist before the save; after the first iteration this call finds it
        // there.
        fs::create_directories(slips.file.parent_path());
        if (!slips.book || !slips.book->Save(slips.file)) state.SkipWithError("not saved");
    }
}
BENCHMARK(BM_JudgeSlips60Entries)
    ->Arg(SlipKind::Elements)
    ->Arg(SlipKind::CoachCards)
    ->Unit(benchmark::kMillisecond);

// Element slips of 60 entries hold about 30 slips of 2 x 45 cells.
void BM_JudgeSlipsBaseline(benchmark::State& state) {
    // The argument calls TheMeet() before the timed loop starts, so building the meet is not
    // counted even when this benchmark runs alone.
    PlainWorkbook(state, 30 * 90, TheMeet().data.Path() / "plain-slips.xls");
}
BENCHMARK(BM_JudgeSlipsBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw
