#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/settings_file.h"
#include "data/text_helpers.h"
#include "devices/scoreboard_standings.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "scoring/event_grids.h"
#include "scoring/scoring_setup.h"

namespace tw {
namespace {

using namespace std::chrono;

const ClockTime kNow = ClockTime(local_days(year(2026) / 5 / 2)) + hours(14);

constexpr int kThreePanelSolo = 4;  // the solos of group 6, three panels of three judges

// The demo competition with an event chosen on the Scoring page.
class DemoScoreboard : public testing::Test {
public:
    DemoScoreboard() {
        std::filesystem::copy(TIDEWELL_DEMO, folder.Path(),
                              std::filesystem::copy_options::recursive);
        competition.main.DataFolder = folder.Path();
        LoadCompetition(competition, ui, 1920);
    }
    SetupResult Setup(int line) {
        const std::vector<std::string> lines = BuildScoringEventList(competition);
        session.eventTitle = lines[static_cast<size_t>(line)];
        return SetupScoringEvent(session, competition, line, {ui, kNow}, {});
    }
    StringGrid& Entries() { return competition.main.GridTeamComposition; }
    // Entry rows of the solos of groups 5 and 6.
    std::vector<int> Solos() {
        std::vector<int> rows;
        for (int row = 1; row < Entries().RowCount(); ++row)
            if (Entries().Cell(EntryCol::Event, row) == "1" &&
                Entries().Cell(EntryCol::Group, row) != "1")
                rows.push_back(row);
        return rows;
    }
    // Column `col` of every standings row.
    std::vector<std::string> Column(int col) {
        std::vector<std::string> cells;
        for (int row = 1; row < standings.RowCount(); ++row)
            cells.push_back(standings.Cell(col, row));
        return cells;
    }

    TempFolder folder;
    Competition competition;
    ScriptedUi ui;
    ScoringSession session;
    StringGrid standings{1, 1};
};

// Groups 5 and 6 swum together: every solo of both, in entry order, but no scratched or
// pre-swimming one.
TEST_F(DemoScoreboard, AMergedEventListsBothGroupsWithoutScratchedOrPreSwimmers) {
    competition.main.GridTimeTable.SetCell(TimeTableCol::MergeGroup, 4, "6");
    const std::vector<int> solos = Solos();
    ASSERT_EQ(solos.size(), 7u);
    Entries().SetCell(EntryCol::Status, solos[1], "SCR");
    Entries().SetCell(EntryCol::Status, solos[2], "PRE");
    ASSERT_EQ(Setup(kThreePanelSolo), SetupResult::Ready);
    Entries().SetCell(EntryCol::Panel1Marks, solos[0], ";7.5^1;;8^2;");
    session.layout.threePanel = false;

    RebuildStandings(competition, session, standings);

    std::vector<std::string> orders;
    for (int k : {0, 3, 4, 5, 6})
        orders.push_back(PadLeft(Entries().Cell(EntryCol::Order, solos[k]), 3));
    EXPECT_EQ(Column(ScoreboardCol::Order), orders);
    EXPECT_TRUE(session.layout.threePanel);
    // Three judges a panel; an empty judge field counts as 0.0.
    EXPECT_EQ(standings.Cell(ScoreboardCol::Marks, 1).substr(0, 15), "  7.5  0.0    8");
    EXPECT_EQ(standings.Cell(ScoreboardCol::AllMarks, 1).size(), 6u * 5 + 25u * 5);
}

TEST(JudgeMarks, EachJudgeFiveCharactersWide) {
    struct Case {
        const char* panel;
        int judges;
        const char* marks;
    };
    for (const Case& c : std::vector<Case>{{";7.5;", 1, "  7.5"},
                                           {";;", 1, "  0.0"},
                                           {"", 2, "  0.0  0.0"},
                                           {";8.25^1.5;10;", 2, " 8.25   10"},
                                           {";123456;", 1, "12345"}})
        EXPECT_EQ(JudgeMarks(c.panel, c.judges), c.marks) << c.panel;
}

TEST(DuetScoreboardName, SurnamesAndInitialsTwoBlanksApart) {
    EXPECT_EQ(DuetScoreboardName(" ;SMITH, Anna;JONES, Beth; ", false, false),
              "A. SMITH  B. JONES");
    // In Chinese the names stay whole.
    EXPECT_EQ(DuetScoreboardName(";SMITH, Anna;JONES, Beth;", true, false),
              "Anna SMITH  Beth JONES");
    // A name without a comma is kept as it stands.
    EXPECT_EQ(DuetScoreboardName(";KIM;LEE;", false, false), "KIM  LEE");
}

}  // namespace
}  // namespace tw
