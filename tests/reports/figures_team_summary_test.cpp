/*
 * Builds the figures team summary of one age group and checks its lines, messages and failures.
 * FillFiguresResults adds swimmers, results, ticked clubs and a figures list to the fixture
 * competition, RunSummary builds the report with a scripted choice of group, and the tests read
 * what is left in a Summary. One test compares both modes with a golden file, the other works
 * through places and edge cases. The runs of a test share one Competition, so a change to its
 * ticks or age group table carries over to the runs after it.
 */
#include "reports/figures_team_summary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"
#include "reports/report_fixture.h"
#include "reports/report_pages.h"
#include "support/golden_text.h"

// The figures team summary of 12 and Under on the fixture competition, given figures results:
// shared places, scratched, unscored and unplaced swimmers, a figure missing from the list.

namespace tw {
namespace {

namespace fs = std::filesystem;

// Appends to grids that FillReportFixture has filled, so it has to run after it. The group "2"
// written into each result is the one RunSummary picks by default.
void FillFiguresResults(Competition& competition) {
    MainFormStore& store = competition.main;
    StringGrid& swimmers = store.GridCompetitors;
    auto swimmer = [&](const char* club, const char* name) {
        std::vector<std::string> row(SwimmerCol::Count);
        row[SwimmerCol::Club] = club;
        row[SwimmerCol::Name] = name;
        swimmers.SetRow(swimmers.RowCount(), row);
    };
    swimmer("Aqua Club", "Ho, Jo");   // total 0.0: no place
    swimmer("Aqua Club", "Kay, Di");  // scratched
    swimmer("Dolphins", "Ng, Al");    // no figures entry
    swimmer("Sharks", "Tan, Bo");     // club not ticked
    // Covers all rows from 2 on, not just the four added above, so the fixture's own swimmers join
    // the same age group.
    for (int row = 2; row < swimmers.RowCount(); ++row) {
        swimmers.SetCell(SwimmerCol::Level, row, "12 and Under");
        swimmers.SetCell(SwimmerCol::FirstEntryFlag, row, "1");
    }
    StringGrid& entries = store.GridTeamComposition;
    // Points go into consecutive columns from Panel1Points in the order given; an empty list, as
    // for Kay, leaves those columns blank.
    auto result = [&](const std::string& name, const char* status, const char* rank,
                      const char* total, std::vector<const char*> figures) {
        std::vector<std::string> row(EntryCol::Count);
        row[EntryCol::Group] = "2";
        row[EntryCol::Event] = "0";
        row[EntryCol::Round] = "6";
        row[EntryCol::Swimmers] = ";" + name + ";";
        row[EntryCol::Status] = status;
        row[EntryCol::Rank] = rank;
        row[EntryCol::Score] = total;
        for (size_t k = 0; k < figures.size(); ++k)
            row[EntryCol::Panel1Points + static_cast<int>(k)] = figures[k];
        entries.SetRow(entries.RowCount(), row);
    };
    // Smith and Brown have stored ranks 1 and 2 but equal totals: 40 + 38 + 36 + 36 and 38 + 40 +
    // 36 + 36 both make 150. The value 1.0 expected for Aqua Club needs a shared first place, as
    // the stored ranks would average 1.5.
    result("Smith, Ann", "OK", "1", "150.0000", {"40.0", "38.0", "36.0", "36.0"});
    result("Brown, Eve", "OK", "2", "150.0000", {"38.0", "40.0", "36.0", "36.0"});
    result(std::string("Roy, Zoé"_w), "OK", "3", "140.0000", {"36.0", "36.0", "34.0", "34.0"});
    result("Li, Mei", "OK", "4", "130.0000", {"30.0", "30.0", "35.0", "35.0"});
    result("Ho, Jo", "OK", "", "0.0000", {"0.0", "0.0", "0.0", "0.0"});
    result("Kay, Di", "SCR", "", "", {});
    result("Tan, Bo", "OK", "5", "120.0000", {"30.0", "30.0", "30.0", "30.0"});
    store.ClubList.items = {
        {"Aqua Club", true}, {"Dolphins", true}, {"Seals", true}, {"Sharks", false}};

    // The figures list holds three of the group's four figures.
    StringGrid& list = store.EditFile;
    // Cuts the list to row 0 first, so no earlier row can supply the fourth figure.
    list.SetRowCount(1);
    list.SetRow(1, {"101", "1.6", "Ballet Leg"});
    list.SetRow(2, {"301", "1.7", "Dolphin"});
    list.SetRow(3, {"355", "2.0", "Somersub"});
    store.FiguresState = FiguresListState::Unchanged;
}

struct Summary {
    bool built = false;
    ReportForms forms;
    ScriptedUi ui;
};

// The callback stands in for the event picker: a group is returned as the user's choice, nullopt
// as a cancelled dialog. Results go into the caller's Summary, where built stays false if the
// builder throws.
void RunSummary(Summary& summary, Competition& competition, TeamSummaryMode mode,
                std::optional<std::string> group = "2") {
    SetupReportPage(summary.forms, competition, LayoutKind::Portrait, 0);
    summary.built = BuildFiguresTeamSummary(
        summary.forms, competition, summary.ui,
        [&](const EventPickerSetup& setup) -> std::optional<EventChoice> {
            EXPECT_FALSE(setup.eventAndRound);  // the age group alone is asked for
            if (!group) return std::nullopt;
            EventChoice choice;
            choice.group = *group;
            return choice;
        },
        mode);
}

TEST(FiguresTeamSummary, MatchesTheExpectedFile) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    FillFiguresResults(competition);
    Summary byRank;
    RunSummary(byRank, competition, TeamSummaryMode::Rank);
    ASSERT_TRUE(byRank.built);
    EXPECT_EQ(byRank.forms.portrait.title.caption, "Figures Team Summary (rank) - 12 and Under");
    // The swimmer without figures results is named, and counted.
    ASSERT_EQ(byRank.ui.Messages().size(), 1u);
    // Ho and Kay are not named: a total of 0.0 and a scratched entry still count as entries found.
    EXPECT_EQ(byRank.ui.Messages()[0].text, "Could not find scores for\nNg, Al");
    Summary byScore;
    RunSummary(byScore, competition, TeamSummaryMode::Score);
    ASSERT_TRUE(byScore.built);

    // One golden file holds both modes, the rank lines first, so the order of this sum matters.
    ExpectGoldenText(
        JoinTextLines(byRank.forms.portrait.lines) + JoinTextLines(byScore.forms.portrait.lines),
        fs::path(TIDEWELL_GOLDEN) / "reports" / "figures_team_summary.txt");
}

TEST(FiguresTeamSummary, TeamsPlacesAndEdges) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    FillFiguresResults(competition);
    Summary summary;
    RunSummary(summary, competition, TeamSummaryMode::Rank);
    const std::vector<std::string>& lines = summary.forms.portrait.lines;
    // Eight lines come before the teams, then one for each of the three ticked clubs; Sharks gets
    // none.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[4], "Figure 4     ???   " + PadRight("Kip", 30) + "   1.8");
    EXPECT_EQ(lines[5].substr(19), PadLeft("Total: ", 30) + "   7.1");
    // Aqua: Smith and Brown share 1st (Ho unplaced, Kay scratched); the Dolphins: Roy 3rd and
    // Ng, unscored, 5th; Li Mei alone 4th.
    struct Case {
        // The value is the mean place of the counted swimmers: Aqua Club (1 + 1) / 2 = 1.0,
        // Dolphins (3 + 5) / 2 = 4.0, Seals 4 / 1 = 4.0.
        size_t line;
        std::string value, count, team;
    } cases[] = {
        {8, "1.0", "2", "Aqua Club"},
        {9, "4.0", "2", "Dolphins"},
        {10, "4.0", "1", "Seals"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team);
        // The compared columns add up to 60: 2 + 8 + 4 + 7 + 1 + 38.
        EXPECT_EQ(lines[c.line].substr(0, 60), "  " + PadRight(c.value, 8) + "    " +
                                                   PadRight(c.count, 7) + " " +
                                                   PadRight(c.team, 40).substr(0, 38));
    }

    // Cancelled: nothing built.
    Summary cancelled;
    RunSummary(cancelled, competition, TeamSummaryMode::Rank, std::nullopt);
    EXPECT_FALSE(cancelled.built);
    EXPECT_TRUE(cancelled.forms.portrait.lines.empty());

    // Nobody ticked: the figures block and the teams' heading alone.
    for (CheckItem& item : competition.main.ClubList.items) item.ticked = false;
    Summary empty;
    RunSummary(empty, competition, TeamSummaryMode::Score);
    EXPECT_EQ(empty.forms.portrait.lines.size(), 8u);

    // A degree of difficulty that is no number ends the command.
    competition.main.AgeGroupTable[2].figures[0].degreeOfDifficulty = "1,6x";
    // All clubs are still unticked here, so the conversion has to fail even with no team to list.
    // Entry 2 of the table belongs to the group "2" that RunSummary picks.
    Summary bad;
    EXPECT_THROW(RunSummary(bad, competition, TeamSummaryMode::Score), ConvertError);
}

}  // namespace
}  // namespace tw
