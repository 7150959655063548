#include "devices/standings_feeds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>

#include "data/grid_layouts.h"
#include "data/settings_file.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/text/text_file.h"
#include "scoring/entry_panel.h"
#include "scoring/event_grids.h"
#include "scoring/scoring2022.h"
#include "scoring/scoring_setup.h"
#include "support/expected_files.h"

namespace tw {
namespace {

using namespace std::chrono;

// 2 May 2026, 14:03:07: every file of a pass carries the time it was written.
const ClockTime kNow = ClockTime(local_days(year(2026) / 5 / 2)) + hours(14) + minutes(3) +
                       seconds(7);

class DemoFeeds : public testing::Test {
public:
    DemoFeeds() {
        std::filesystem::copy(TIDEWELL_DEMO, folder.Path(),
                              std::filesystem::copy_options::recursive);
        competition.main.DataFolder = folder.Path();
        LoadCompetition(competition, ui, 1920);
        lines = BuildScoringEventList(competition);
    }
    // The event of line `line` chosen on the Scoring page.
    SetupResult Setup(int line) {
        lines = BuildScoringEventList(competition);
        session.eventTitle = lines[static_cast<size_t>(line)];
        return SetupScoringEvent(session, competition, line, {ui, kNow}, {});
    }
    StringGrid& TimeTable() { return competition.main.GridTimeTable; }
    StringGrid& Entries() { return competition.main.GridTeamComposition; }
    int EntryOf(int row) { return EntryRowOf(session.ScoringGrid, row, Entries()); }
    FeedResult Pass(bool finished = false) {
        return feeds.WriteResultsFeeds(competition, session, {finished, false, false, kNow});
    }
    std::string File(std::string_view name) {
        return ReadBytes(folder.Path() / std::string(name));
    }
    // The selected entry scored with every mark `mark` (and its alternates), then the commit.
    void Score(const std::string& mark) {
        // The last entry ends the event, even one whose panels would go round again.
        const bool advance = session.ScoringGrid.CurrentRow() < session.ScoringGrid.RowCount() - 1;
        if (session.panelKind == EntryPanelKind::System2022) {
            JudgeGridPanel& panel = session.panel2022;
            const int n = panel.elements.ElementCount;
            for (int row = 1; row <= n + 6; ++row)
                for (int judge = 2; judge <= panel.judges + 1; ++judge)
                    panel.JudgeGrid.SetCell(judge, row, row > n + 3 ? "0" : mark);
            ASSERT_TRUE(StoreEntryScores2022(session, competition, advance, {ui, kNow}).stored);
            return;
        }
        ScoreEntryPanel& panel = session.ThreePanelOrClassicPanel();
        for (int row = 1; row <= ScoreEntryPanel::kRows; ++row)
            for (int slot = 1; slot <= 8; ++slot)
                if (panel.Shown({row, slot})) panel.Mark({row, slot}) = mark;
        ASSERT_TRUE(CommitRow(session, competition, advance, {ui, kNow}).stored);
    }

    // The five files of a pass against the expected ones of `stage` (TIDEWELL_UPDATE_GOLDEN
    // writes them instead, to be read over before they are kept).
    void ExpectGolden(const std::string& stage) {
        const std::filesystem::path expected = std::filesystem::path(TIDEWELL_GOLDEN) / stage;
        for (std::string_view name : kFeedFiles) {
            const std::filesystem::path file = expected / std::string(name);
            if (std::getenv("TIDEWELL_UPDATE_GOLDEN")) {
                std::filesystem::create_directories(expected);
                std::ofstream(file, std::ios::binary) << File(name);
                continue;
            }
            const std::string actual = File(name);
            const std::string wanted = ReadBytes(file);
            EXPECT_EQ(actual, wanted) << stage << "/" << name << ": "
                                      << FirstDifference(actual, wanted);
        }
    }

    TempFolder folder;
    std::vector<std::string> lines;
    Competition competition;
    ScriptedUi ui;
    ScoringSession session;
    ResultsFeeds feeds;
};

// The demo's events scored from the first entry to the last: the files before the first
// commit, after it and at the final write.
struct GoldenEvent {
    const char* name;
    int line;
    std::function<void(DemoFeeds&)> prepare;
};

class GoldenFeeds : public DemoFeeds, public testing::WithParamInterface<GoldenEvent> {};

TEST_P(GoldenFeeds, EachPassWritesTheExpectedFiles) {
    const GoldenEvent& event = GetParam();
    if (event.prepare) event.prepare(*this);
    ASSERT_EQ(Setup(event.line), SetupResult::Ready);
    ASSERT_EQ(Pass().outcome, FeedOutcome::Written);
    ExpectGolden(std::string(event.name) + "/first");
    const std::array<const char*, 5> marks{"7.5", "8.0", "7.5", "6.5", "8.5"};
    size_t scored = 0;
    Score(marks[scored++]);
    ASSERT_EQ(Pass().outcome, FeedOutcome::Written);
    ExpectGolden(std::string(event.name) + "/middle");
    while (!session.eventAtEnd && scored < 40) Score(marks[scored++ % marks.size()]);
    ASSERT_TRUE(session.eventAtEnd);
    ASSERT_EQ(Pass(true).outcome, FeedOutcome::Written);
    ExpectGolden(std::string(event.name) + "/final");
}

// The solos of groups 5 and 6 swum together, with an exhibition, a scratched and a
// pre-swimming solo and one inserted after another.
void MergeSolos(DemoFeeds& t) {
    t.TimeTable().SetCell(TimeTableCol::MergeGroup, 4, "6");
    StringGrid& entries = t.Entries();
    std::vector<int> solos;
    for (int row = 1; row < entries.RowCount(); ++row)
        if (entries.Cell(EntryCol::Event, row) == "1" && entries.Cell(EntryCol::Group, row) != "1")
            solos.push_back(row);
    ASSERT_EQ(solos.size(), 7u);
    entries.SetCell(EntryCol::Exhibition, solos[0], "1");
    entries.SetCell(EntryCol::Status, solos[1], "SCR");
    entries.SetCell(EntryCol::Status, solos[2], "PRE");
    entries.SetCell(EntryCol::Late, solos[3], "1");
}

INSTANTIATE_TEST_SUITE_P(
    DemoEvents, GoldenFeeds,
    testing::Values(GoldenEvent{"classic", 3, {}}, GoldenEvent{"three_panel", 4, {}},
                    GoldenEvent{"technical", 8, {}}, GoldenEvent{"system2022", 5, {}},
                    GoldenEvent{"merged", 4, MergeSolos}),
    [](const testing::TestParamInfo<GoldenEvent>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw
