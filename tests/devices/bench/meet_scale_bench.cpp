// Whole-meet work that runs over every event or every competitor, at a quarter of a large meet,
// the meet itself (3,000 competing swimmers of 150 clubs, 81 events) and four times it: each should grow
// with the meet, not with its square. Beside each, the least the job must read: every
// competitor's club once, every entry row once, the one event's entries once.
//
// Run from a Release build: build/release/tests/devices/meet_scale_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "data/bench/generated_competition.h"
#include "data/competitor_views.h"
#include "data/event_routines.h"
#include "data/settings_file.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "devices/grown_event.h"
#include "devices/standings_feeds.h"
#include "platform/dialogs/scripted_ui.h"
#include "scoring/event_grids.h"
#include "scoring/scoring_setup.h"

namespace tw {
namespace {

using test::Size;

// 3,000 competing swimmers of 150 clubs, drawn from 12,000 members of 600 clubs, 3,000 entries.
// (The generator's "partClubs" bounds the participating clubs' list; the swimmers' clubs come
// from the master list.)
constexpr Size kMeet{600, 12000, 1200, 600, 150, 3000, 300, 60, 3000};
constexpr int kFirstTimetableRow = 2;  // below the heading and the add line
constexpr int kQuarter = 0;  // the sizes are a quarter, the meet and four times it
constexpr Size SizeOf(int scale) {
    return scale == kQuarter ? Size{150, 3000, 300, 150, 37, 750, 75, 15, 750}
                             : test::Times(kMeet, scale);
}

// The generated meet opened as the program opens it, its grown event set up on the Scoring page.
struct Meet {
    explicit Meet(int scale) : generated(SizeOf(scale)) {
        competition.main.DataFolder = generated.Folder();
        if (!generated.Error().empty()) error = generated.Error();
        if (LoadCompetition(competition, ui, 1920).outcome != LoadOutcome::Loaded)
            error = "the generated meet did not open";
        SpreadOverEighty();
        const int line = test::GrowSolo2022(competition, 120);
        BuildScoringEventList(competition);
        SetupScoringEvent(session, competition, line, {ui, ClockTime{}}, {});
        test::FallingTotals(competition);
    }

    // The demo's nine events copied into further age groups until the timetable holds 81, the
    // entries dealt out over the copies.
    void SpreadOverEighty() {
        MainFormStore& store = competition.main;
        StringGrid& timetable = store.GridTimeTable;
        StringGrid& entries = store.GridTeamComposition;
        int highest = 0;
        for (int row = kFirstTimetableRow; row < timetable.RowCount(); ++row)
            highest = std::max(highest, StrToIntDef(timetable.Cell(TimeTableCol::Group, row), 0));
        const int events = timetable.RowCount() - kFirstTimetableRow;
        int copies = 1;
        while (copies * events < 80 && (copies + 1) * highest <= AgeGroupTableType::kCount) ++copies;
        for (int copy = 1; copy < copies; ++copy)
            for (int row = kFirstTimetableRow; row < kFirstTimetableRow + events; ++row) {
                std::vector<std::string> cells = timetable.Row(row);
                const int group = StrToIntDef(cells[TimeTableCol::Group], 0);
                if (group < 1) continue;
                store.AgeGroupTable[group + copy * highest] = store.AgeGroupTable[group];
                cells[TimeTableCol::Group] = std::to_string(group + copy * highest);
                timetable.SetRow(timetable.RowCount(), std::move(cells));
            }
        for (int entry = 1; entry < entries.RowCount(); ++entry) {
            const int group = StrToIntDef(entries.Cell(EntryCol::Group, entry), 0);
            const int copy = entry % copies;
            if (group >= 1 && copy > 0)
                entries.SetCell(EntryCol::Group, entry, std::to_string(group + copy * highest));
        }
    }

    test::GeneratedCompetition generated;
    Competition competition;
    ScriptedUi ui;
    ScoringSession session;
    ResultsFeeds feeds;
    std::string error;
};

Meet& MeetOf(int scale) {
    static std::map<int, std::unique_ptr<Meet>> made;
    auto& meet = made[scale];
    if (!meet) meet = std::make_unique<Meet>(scale);
    return *meet;
}

Meet* Ready(benchmark::State& state) {
    Meet& meet = MeetOf(static_cast<int>(state.range(0)));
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
