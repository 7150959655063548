// Commits an entry of a 600-entry event in a competition of 20,000 members as "OK (enter)" does:
// the marks stored, the entry scored, the event ranked and the meet-info file written through
// the backed-up atomic write. Beside it, the baseline: the same file written alone through the
// same write. A commit should cost little more than that write.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "data/bench/generated_competition.h"
#include "data/grid_layouts.h"
#include "data/meet_info.h"
#include "data/settings_file.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/atomic_write.h"
#include "platform/files/file_read.h"
#include "scoring/entry_panel.h"
#include "scoring/event_grids.h"
#include "scoring/scoring_session.h"
#include "scoring/scoring_setup.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::GeneratedCompetition;
using test::kLarge;

// The demo's solo under classic panels: four panels of three judges.
constexpr int kSoloLine = 3;
constexpr std::string_view kSoloGroup = "5";
constexpr std::string_view kSoloEvent = "1";
constexpr std::string_view kSoloRound = "1";

// Every entry of the large competition swims the solo, each with its own start order.
void EveryEntryInTheSolo(Competition& competition) {
    StringGrid& entries = competition.main.GridTeamComposition;
    StringGrid& sheets = competition.main.GridTeamSheets;
    int solo = 1;
    while (!(entries.Cell(EntryCol::Group, solo) == kSoloGroup &&
             entries.Cell(EntryCol::Event, solo) == kSoloEvent &&
             entries.Cell(EntryCol::Round, solo) == kSoloRound))
        ++solo;
    const test::Row model = entries.Row(solo);
    for (int row = 1; row < entries.RowCount(); ++row) {
        test::Row entry = model;
        entry[EntryCol::Order] = std::to_string(row);
        for (int col : {EntryCol::Club, EntryCol::Swimmers, EntryCol::Coaches})
            entry[col] = entries.Cell(col, row);
        for (int col = EntryCol::Group; col <= EntryCol::Instance; ++col)
            sheets.SetCell(col, row, entry[col]);
        entries.SetRow(row, std::move(entry));
    }
}

const GeneratedCompetition& Generated() {
    static const GeneratedCompetition generated(kLarge, EveryEntryInTheSolo);
    return generated;
}

fs::path MeetInfoPath() { return Generated().Folder() / kMeetInfoFile; }
fs::path BackupPath() { return Generated().Folder() / "MeetInfo.backup"; }

void WriteMeetInfoAlone(benchmark::State& state) {
    if (!Generated().Error().empty()) state.SkipWithError(Generated().Error().c_str());
    const std::optional<std::string> bytes = ReadFileBytes(MeetInfoPath());
    if (!bytes) state.SkipWithError("the meet-info file could not be read");
    for (auto _ : state) {
        if (!WriteFileAtomicWithBackup(MeetInfoPath(), BackupPath(), *bytes)) {
            state.SkipWithError("the meet-info file could not be written");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes ? bytes->size() : 0);
}

void CommitRankAndWrite(benchmark::State& state) {
    if (!Generated().Error().empty()) state.SkipWithError(Generated().Error().c_str());
    Competition competition;
    competition.main.DataFolder = Generated().Folder();
    ScriptedUi ui;
    LoadCompetition(competition, ui, 1920);
    BuildScoringEventList(competition);
    ScoringSession session;
    if (SetupScoringEvent(session, competition, kSoloLine, {ui, ClockTime{}}, {}) !=
            SetupResult::Ready ||
        session.ScoringGrid.RowCount() != kLarge.entries + 1)
        state.SkipWithError(("the 600-entry event was not set up: " +
                             std::to_string(session.ScoringGrid.RowCount() - 1) + " entries")
                                .c_str());
    int typed = 0;
    for (auto _ : state) {
        // Marks that differ from entry to entry, so that the ranks move.
        const std::string mark = "6." + std::to_string(typed++ % 10);
        for (int panel = 1; panel <= 4; ++panel)
            for (int judge = 1; judge <= 3; ++judge)
                session.classicPanel.Mark({panel, judge}) = mark;
        const CommitResult result = CommitRow(session, competition, true, {ui, ClockTime{}});
        if (!result.stored || !SaveMeetInfo(competition, ui)) {
            state.SkipWithError("the commit was not stored and written");
            break;
        }
    }
    if (!ui.Messages().empty()) state.SkipWithError(ui.Messages().front().text.c_str());
    state.counters["entries"] = session.ScoringGrid.RowCount() - 1;
}

// Writing waits for the disk, so the wall clock is what counts.
BENCHMARK(WriteMeetInfoAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CommitRankAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tw
