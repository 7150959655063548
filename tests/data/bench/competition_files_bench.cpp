// Opens and saves a large competition, beside the least a durable save of the same files costs:
// reading each file and writing it back through the atomic write. Opening and saving should
// stay within a few times that, and grow with the competition no faster than it does.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/bench/generated_competition.h"
#include "data/competition.h"
#include "data/settings_file.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/atomic_write.h"
#include "platform/text/text_file.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::GeneratedCompetition;
using test::kFiles;
using test::kLarge;
using test::Size;
using test::Times;

const GeneratedCompetition& CompetitionOf(int scale) {
    static std::map<int, std::unique_ptr<GeneratedCompetition>> made;
    auto& competition = made[scale];
    if (!competition) competition = std::make_unique<GeneratedCompetition>(Times(kLarge, scale));
    return *competition;
}

void Describe(benchmark::State& state, int scale) {
    const Size size = Times(kLarge, scale);
    state.counters["members"] = size.Members();
    state.counters["participants"] = size.Participants();
    state.counters["entries"] = size.entries;
}

void LoadAndSave(benchmark::State& state, int scale) {
    const GeneratedCompetition& generated = CompetitionOf(scale);
    if (!generated.Error().empty()) state.SkipWithError(generated.Error().c_str());
    const int participants = Times(kLarge, scale).partSwimmers;
    for (auto _ : state) {
        auto competition = std::make_unique<Competition>();
        competition->main.DataFolder = generated.Folder();
        ScriptedUi ui;
        const bool opened = LoadCompetition(*competition, ui, 1920).outcome == LoadOutcome::Loaded;
        const bool saved = SaveCompetition(*competition, ui, true);
        // The heading and the add line come before the competitors.
        const bool whole = competition->main.GridCompetitors.RowCount() == participants + 2;
        // Closing the competition is no part of opening and saving it.
        state.PauseTiming();
        competition.reset();
        state.ResumeTiming();
        if (!opened || !saved || !whole || !ui.Messages().empty()) {
            state.SkipWithError("the competition did not open and save whole");
            break;
        }
    }
    Describe(state, scale);
}

void ReadAndWriteBack(benchmark::State& state, int scale) {
    const GeneratedCompetition& generated = CompetitionOf(scale);
    if (!generated.Error().empty()) state.SkipWithError(generated.Error().c_str());
    for (auto _ : state) {
        for (std::string_view file : kFiles) {
            const fs::path path = generated.Folder() / file;
            const std::optional<std::string> bytes = ReadFileBytes(path);
            if (!bytes || !WriteFileAtomic(path, *bytes)) {
                state.SkipWithError("a file could not be written back");
                break;
            }
        }
    }
    Describe(state, scale);
}

// Saving waits for the disk, so the wall clock is what counts.
BENCHMARK_CAPTURE(ReadAndWriteBack, baseline_20000_members, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(LoadAndSave, members_20000, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ReadAndWriteBack, baseline_100000_members, 5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(LoadAndSave, members_100000, 5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tw
