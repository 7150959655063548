/*
 * Times the detailed results report for a large team event and, separately, the judge-grid builds
 * that are part of its cost. Both benchmarks fill the same kind of meet before their timed loops,
 * so the setup is not measured. They cover the same event and round and report in milliseconds,
 * which lets the two times be subtracted.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "results/results_fixture.h"
#include "results/results_report.h"
#include "scoring/judge_grids.h"

// The detailed results of a 2022 team event of 100 routines, the whole build (picker, sort,
// ranks, page keeping, each routine's difficulty check and element table), beside the judge-grid
// builds alone that the difficulty check makes for each routine. The difference is what the
// report adds to the grids it cannot do without.

namespace tw {
namespace {

constexpr int kRoutines = 100;

struct Meet {
    TempFolder data;
    Competition competition;
    Meet() {
        FillResults(competition, data.Path());
        const StringGrid& entries = competition.main.GridTeamComposition;
        const int first = entries.RowCount() - 1;  // the fixture's last 2022 team routine
        // Adds 98 routines, orders 3 to 100, as copies of the fixture's last row. The index of
        // that row is taken before the loop, since the last row changes with every entry added.
        for (int order = 3; order <= kRoutines; ++order) {
            Entry entry{"Seals", "Smith, Ann;Brown, Eve;Li, Mei",
                        std::to_string(200 + order % 37) + ".1234"};
            const int at = AddEntry(competition, "5", "3", "1", order, entry);
            // The copy overwrites the whole row that AddEntry made, order and score included, so
            // both are written again afterwards. The scores repeat every 37 orders: 3, 40 and 77
            // all get 203.1234, which gives the ranking ties to handle.
            competition.main.GridTeamComposition.SetRow(at, entries.Row(first));
            competition.main.GridTeamComposition.SetCell(EntryCol::Order, at,
                                                         std::to_string(order));
            competition.main.GridTeamComposition.SetCell(EntryCol::Score, at, entry.score);
            // The sheets grid runs parallel to the entries, so a routine's sheet must stand in the
            // row of the same index.
            competition.main.GridTeamSheets.SetRow(at, competition.main.GridTeamSheets.Row(first));
        }
    }
};

void BM_Detailed2022Team(benchmark::State& state) {
    Meet meet;
    const EventPicker pick = Picks("5", 3, 1);
    for (auto _ : state) {
        // Dialogs and forms are made anew in each pass; otherwise the printed lines could pile up
        // and later passes would measure a different load.
        ScriptedUi ui;
        ReportForms forms;
        const bool built =
            BuildResultsReport(forms, meet.competition, ui, pick, *ResultsKindOfItem(kDetailed));
        benchmark::DoNotOptimize(built);
        benchmark::DoNotOptimize(forms.portrait.lines.data());
    }
}
BENCHMARK(BM_Detailed2022Team)->Unit(benchmark::kMillisecond);

void BM_JudgeGridsAlone(benchmark::State& state) {
    Meet meet;
    JudgeGridPanel layout;
    // One required element, one hybrid and one acrobatic make up the element count of 3, and the
    // numbers have to agree when one is changed.
    layout.elements.RequiredElementCount = 1;
    layout.elements.HybridCount = 1;
    layout.elements.AcrobaticCount = 1;
    layout.elements.ElementCount = 3;
    layout.elements.SyncJudgeCount = 3;
    layout.judges = 5;
    layout.elementJudges = 4;
    layout.impressionJudges = 5;
    const StringGrid& entries = meet.competition.main.GridTeamComposition;
    for (auto _ : state) {
        // Row 0 is the header. The other events in the fixture are skipped by event and round,
        // matching the team event that the report benchmark picks.
        for (int entry = 1; entry < entries.RowCount(); ++entry) {
            if (entries.Cell(EntryCol::Event, entry) != "3" ||
                entries.Cell(EntryCol::Round, entry) != "1")
                continue;
            JudgeGridTwin totals;
            JudgeGridTwin declared;
            benchmark::DoNotOptimize(
                BuildJudgeGrid3(totals, layout, meet.competition, entry, true));
            benchmark::DoNotOptimize(
                BuildJudgeGrid3(totals, layout, meet.competition, entry, false));
            BuildJudgeGrid(layout, meet.competition, entry, "3", false, FactorSuffix::Always);
            benchmark::DoNotOptimize(
                BuildJudgeGrid2(declared, layout, meet.competition, entry, true));
        }
    }
}
BENCHMARK(BM_JudgeGridsAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw

// This defines main, so it has to stand outside the namespaces.
BENCHMARK_MAIN();
