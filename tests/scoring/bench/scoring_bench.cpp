// Computes and ranks a whole event of 100 entries, as committing every row of it would.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "scoring/ranking.h"
#include "scoring/scored_event.h"
#include "scoring/scoring_compute.h"

namespace tw {
namespace {

using test::Packed;
using test::PackedElements;
using test::ScoredEvent;

// Rows in the scoring grid run from 1 to this count, while the marks are generated from entry
// numbers starting at 0.
constexpr int kEntries = 100;

// Marks that differ from entry to entry and from judge to judge, with no zero among them.
std::vector<std::string> Marks(int entry, int group, int judges) {
    std::vector<std::string> marks;
    for (int judge = 0; judge < judges; ++judge) {
        // The remainder keeps tenths within 50 to 99, so marks run from 5.0 to 9.9. Entry 3, group
        // 2, judge 4 gives 50 + 43 = 93, written "9.3". The pattern repeats after 50 entries.
        const int tenths = 50 + (entry * 7 + group * 5 + judge * 3) % 50;
        marks.push_back(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
    }
    return marks;
}

enum class System { Classic, ThreePanelFree, ThreePanelTechnical };

ScoredEvent EventOf(System system) {
    constexpr int judges = 5;
    ScoredEvent event =
        system == System::Classic
            ? ScoredEvent::Classic(4, judges)
            : ScoredEvent::ThreePanel(judges, system == System::ThreePanelTechnical);
    event.session.figureDifficulties = {1.6L, 1.8L, 2.0L, 2.2L};
    event.session.settings.elementFactors = {1.2L, 1.4L, 1.6L, 1.8L, 2.0L};
    event.session.layout.carryOverPercent = 50;
    for (int entry = 0; entry < kEntries; ++entry) {
        std::vector<std::string> scores;
        for (int panel = 0; panel < 4; ++panel)
            scores.push_back(Packed(Marks(entry, panel, judges), "0.0"));
        if (system == System::ThreePanelTechnical) {
            std::vector<std::vector<std::string>> elements;
            // Groups 4 to 8 follow the panels' 0 to 3, so no element repeats a panel's row of
            // marks.
            for (int element = 0; element < 5; ++element)
                elements.push_back(Marks(entry, 4 + element, judges));
            // Replaces the plain marks made above for the third panel with the five elements'
            // marks.
            scores[2] = PackedElements(elements);
        }
        const int row = event.AddEntry(scores);
        // Carried points cycle through 30 values, 40.1234 to 69.1234, so entries 0 and 50, whose
        // marks are equal, still differ here.
        event.session.ScoringGrid.SetCell(ScoringCol::CarriedPoints, row,
                                          std::to_string(40 + entry % 30) + ".1234");
    }
    return event;
}

void ComputeAndRank(benchmark::State& state, System system) {
    // Built before the timed loop, so generating marks is not measured; each pass scores the same
    // event again.
    ScoredEvent event = EventOf(system);
    for (auto _ : state) {
        for (int row = 1; row <= kEntries; ++row) {
            if (system == System::Classic) {
                ComputeFiguresScore(event.session, event.entries, row, event.ui);
            } else {
                ComputeRoutineScore(event.session, event.entries, row, event.ui);
            }
        }
        // Ranks once per pass, after every row has its new score.
        RankScoringEvent(event.session, event.entries);
        benchmark::DoNotOptimize(event.entries);
    }
    // Any message fails the benchmark, since the timing would then include more than scoring and
    // ranking.
    if (!event.ui.Messages().empty()) state.SkipWithError("a question or message was shown");
}

BENCHMARK_CAPTURE(ComputeAndRank, classic_4x5_figures, System::Classic);
BENCHMARK_CAPTURE(ComputeAndRank, three_panel_free_3x5, System::ThreePanelFree);
BENCHMARK_CAPTURE(ComputeAndRank, three_panel_technical_2x5_5_elements,
                  System::ThreePanelTechnical);

}  // namespace
}  // namespace tw
