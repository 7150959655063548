// One standings-feed pass for a 120-entry event under the 2022 system, as the Scoring page runs
// it on the GUI thread after every commit: the table built and ranked (each entry's difficulty
// totals from its coach card), the five files made and each put in place through the atomic
// write, all five flushed at once. Beside it, the baseline: the same five files put in place
// alone the same way. A pass should stay well under 50 ms.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/settings_file.h"
#include "devices/grown_event.h"
#include "devices/standings_feeds.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "scoring/event_grids.h"
#include "scoring/scoring_setup.h"

namespace tw {
namespace {

struct GrownEvent {
    GrownEvent() {
        std::filesystem::copy(TIDEWELL_DEMO, folder.Path(),
                              std::filesystem::copy_options::recursive);
        competition.main.DataFolder = folder.Path();
        LoadCompetition(competition, ui, 1920);
        const int line = test::GrowSolo2022(competition, 120);
        BuildScoringEventList(competition);
        SetupScoringEvent(session, competition, line, {ui, ClockTime{}}, {});
        test::FallingTotals(competition);
        session.ScoringGrid.SetCurrentRow(60);
    }

    TempFolder folder;
    Competition competition;
    ScriptedUi ui;
    ScoringSession session;
    ResultsFeeds feeds;
};

void BM_FeedPass(benchmark::State& state) {
    GrownEvent event;
    for (auto _ : state) {
        const FeedResult result =
            event.feeds.WriteResultsFeeds(event.competition, event.session, {});
        if (result.outcome != FeedOutcome::Written) state.SkipWithError("the pass failed");
    }
}
BENCHMARK(BM_FeedPass)->Unit(benchmark::kMillisecond);

// The pass without its writes: the table and the five texts.
void BM_FeedFilesMade(benchmark::State& state) {
    GrownEvent event;
    for (auto _ : state) {
        FeedResult made;
        benchmark::DoNotOptimize(
            event.feeds.MakeFeedFiles(event.competition, event.session, {}, made));
    }
}
BENCHMARK(BM_FeedFilesMade)->Unit(benchmark::kMillisecond);

void BM_FiveFilesWrittenAlone(benchmark::State& state) {
    GrownEvent event;
    FeedResult made;
    const std::vector<FeedFile> files =
        event.feeds.MakeFeedFiles(event.competition, event.session, {}, made);
    for (auto _ : state) PutFeedFiles(event.folder.Path(), files);
}
BENCHMARK(BM_FiveFilesWrittenAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw
