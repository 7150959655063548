// Whole-meet work that runs over every event or every competitor, at a quarter of a large meet,
// the meet itself (3,000 competing swimmers of 150 clubs, 81 events, every entry scored) and four
// times it: each should grow with the meet, not with its square. Beside each, the least the job
// must read: every competitor's club once, every entry row once, the one event's entries once.
//
// Run from a Release build: build/release/tests/devices/meet_scale_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "data/competitor_views.h"
#include "data/event_routines.h"
#include "data/settings_file.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "data/bench/generated_meet.h"
#include "devices/grown_event.h"
#include "devices/standings_feeds.h"
#include "platform/dialogs/scripted_ui.h"
#include "scoring/event_grids.h"
#include "scoring/scoring_setup.h"

namespace tw {
namespace {

using test::kFirstTimetableRow;
using test::kQuarter;

// The generated meet, its grown event set up on the Scoring page.
struct Meet : test::GeneratedMeet {
    explicit Meet(int scale) : GeneratedMeet(scale) {
        const int line = test::GrowSolo2022(competition, 120);
        BuildScoringEventList(competition);
        SetupScoringEvent(session, competition, line, {ui, ClockTime{}}, {});
        test::FallingTotals(competition);
    }

    ScoringSession session;
    ResultsFeeds feeds;
};

Meet* Ready(benchmark::State& state) {
    Meet& meet = test::MadeOnce(static_cast<int>(state.range(0)),
                                [](int scale) { return std::make_unique<Meet>(scale); });
    if (!meet.error.empty()) {
        state.SkipWithError(meet.error.c_str());
        return nullptr;
    }
    state.counters["competitors"] = meet.competition.main.GridCompetitors.RowCount();
    state.counters["entries"] = meet.competition.main.GridTeamComposition.RowCount() - 1;
    return &meet;
}

void Sizes(benchmark::internal::Benchmark* bench) {
    bench->Arg(kQuarter)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
}

// The club list the Reports, Swimmers and Events pages build when entered.
void BM_ClubList(benchmark::State& state) {
    Meet* meet = Ready(state);
    if (!meet) return;
    for (auto _ : state) BuildClubList(meet->competition);
    state.counters["clubs"] = meet->competition.main.GridClubList.RowCount() - 1;
}
BENCHMARK(BM_ClubList)->Apply(Sizes);

void BM_ClubListBaseline(benchmark::State& state) {
    Meet* meet = Ready(state);
    if (!meet) return;
    const StringGrid& competitors = meet->competition.main.GridCompetitors;
    for (auto _ : state)
        for (int row = 0; row < competitors.RowCount(); ++row)
            benchmark::DoNotOptimize(UpperCase1252(Trim(competitors.Cell(SwimmerCol::Club, row))));
}
BENCHMARK(BM_ClubListBaseline)->Apply(Sizes);

// Every event of the timetable read in turn, as the whole-meet exports and batch reports do.
void BM_EveryEventRead(benchmark::State& state) {
    Meet* meet = Ready(state);
    if (!meet) return;
    MainFormStore& store = meet->competition.main;
    const StringGrid& timetable = store.GridTimeTable;
    for (auto _ : state)
        for (int row = kFirstTimetableRow; row < timetable.RowCount(); ++row)
            LoadEventRoutines(store, timetable.Cell(TimeTableCol::Group, row),
                              timetable.Cell(TimeTableCol::Event, row),
                              timetable.Cell(TimeTableCol::Type, row), true);
    state.counters["events"] = timetable.RowCount() - kFirstTimetableRow;
}
BENCHMARK(BM_EveryEventRead)->Apply(Sizes);

void BM_EveryEventReadBaseline(benchmark::State& state) {
    Meet* meet = Ready(state);
    if (!meet) return;
    const StringGrid& entries = meet->competition.main.GridTeamComposition;
    StringGrid copy;
    for (auto _ : state) {
        copy.SetRowCount(1);
        for (int row = 1; row < entries.RowCount(); ++row) copy.SetRow(row, entries.Row(row));
    }
}
BENCHMARK(BM_EveryEventReadBaseline)->Apply(Sizes);

// One standings-feed pass of the grown 120-entry event, without its writes: the same event
// costs the same in a small meet and in a large one.
void BM_FeedFilesMade(benchmark::State& state) {
    Meet* meet = Ready(state);
    if (!meet) return;
    for (auto _ : state) {
        FeedResult made;
        benchmark::DoNotOptimize(
            meet->feeds.MakeFeedFiles(meet->competition, meet->session, {}, made));
    }
}
BENCHMARK(BM_FeedFilesMade)->Apply(Sizes);

}  // namespace
}  // namespace tw
