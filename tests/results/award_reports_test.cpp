/*
 * Builds the aggregate award and the figure rankings from grids filled row by row, and compares
 * the printed lines with golden files. The fixture empties the grids that matter, then Swimmer and
 * Result append rows, and FillAggregate and FillFigures use them to set up one awkward case per
 * swimmer. A test picks one of the two fillings, calls the report with a scripted picker, and
 * reads the lines from the forms and the messages from the scripted dialogs. GoogleTest makes a
 * new fixture for each test, so a cell changed in one test does not reach the next.
 */
#include "results/award_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/report_labels.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/text/cp1252_literal.h"
#include "reports/report_fixture.h"
#include "results/results_fixture.h"

// The aggregate award and the figure rankings of "12 and Under" (group 2), whose swimmers have
// placed in figures, solo, duet and team.

namespace tw {
namespace {

struct AwardsTest : ::testing::Test {
    TempFolder data;
    Competition competition;
    ReportForms forms;
    ScriptedUi ui;

    AwardsTest() {
        FillReportFixture(competition, data.Path());
        MainFormStore& store = competition.main;
        // The shared fixture fills these grids first, so they are cut back only after it has run.
        // The entries and the figure list keep just row 0, and the first swimmer added goes to row
        // 2.
        store.GridCompetitors.SetRowCount(2);
        store.GridTeamComposition.SetRowCount(1);
        store.EditFile.SetRowCount(1);
        store.EditFile.SetRow(1, {"101", "1.6", "Ballet Leg"});
        store.EditFile.SetRow(2, {"301", "1.7", "Dolphin"});
        store.EditFile.SetRow(3, {"355", "2.0", "Somersub"});
        store.EditFile.SetRow(4, {"308", "1.8", "Kip"});
        store.FiguresState = FiguresListState::Unchanged;
        store.ClubList.items = {{"Aqua Club", true}, {"Seals", true}, {"Sharks", false}};
    }

    // Appends one swimmer. The country follows from the club, Seals being CHN and the others CAN,
    // which gives the ranking by nation two nations to show. With figures false the swimmer is not
    // entered in figures, so a missing score for her is no cause for a message.
    void Swimmer(const std::string& club, const std::string& name, const std::string& level,
                 bool figures = true) {
        StringGrid& swimmers = competition.main.GridCompetitors;
        std::vector<std::string> row(SwimmerCol::Count);
        row[SwimmerCol::Club] = club;
        row[SwimmerCol::Name] = name;
        row[SwimmerCol::Level] = level;
        row[SwimmerCol::Country] = club == "Seals" ? "CHN" : "CAN";
        row[SwimmerCol::FirstEntryFlag] = figures ? "1" : "0";
        swimmers.SetRow(swimmers.RowCount(), row);
    }

    // Appends one entry. Event "0", the figures, is stored under round 6 and the other events
    // under round 5, so figures tests pick event 0 with round 6. The score is stored as given and
    // is not summed from the figure points.
    void Result(const std::string& group, const std::string& event, const std::string& club,
                const std::string& members, const std::string& rank, const std::string& score,
                const std::vector<std::string>& figures = {}, const std::string& status = "OK") {
        std::vector<std::string> row(EntryCol::Count);
        row[EntryCol::Group] = group;
        row[EntryCol::Event] = event;
        row[EntryCol::Round] = event == "0" ? "6" : "5";
        row[EntryCol::Club] = club;
        // Every name gets a separator on both sides, the first and last included: "Ace, Amy;Zed,
        // Zo" is stored as ";Ace, Amy;Zed, Zo;". The names hold commas themselves, so a comma
        // could not part them.
        row[EntryCol::Swimmers] = ";" + members + ";";
        row[EntryCol::Status] = status;
        row[EntryCol::Rank] = rank;
        row[EntryCol::Score] = score;
        // The four panel columns must follow one another, as they are reached by counting on from
        // the first. Figures not given are filled with "0.0000".
        for (size_t n = 0; n < 4; ++n)
            row[EntryCol::Panel1Points + static_cast<int>(n)] =
                n < figures.size() ? figures[n] : "0.0000";
        StringGrid& entries = competition.main.GridTeamComposition;
        entries.SetRow(entries.RowCount(), row);
    }

    // The aggregate's swimmers: Ace 2nd in figures, 1st in solo, 3rd in duet, 1st in team (18,
    // or 10 without figures); Bee without a duet place (-1995); Cee without a figures place (6,
    // or 6 - 4000); Dee's solo not scored yet, so her place is missing.
    void FillAggregate() {
        for (const char* name : {"Ace, Amy", "Bee, Bo", "Cee, Cy", "Dee, Di"})
            Swimmer("Aqua Club", name, "12 and Under");
        Swimmer("Aqua Club", "Other, Oz", "Junior");
        // The totals fit weights of 4 for figures, 3 for solo, 2 for duet and 1 for team, with
        // -1000 standing in for a missing place. Ace has 2*4 + 1*3 + 3*2 + 1*1 = 18, and Bee
        // without figures has 3 - 2000 + 2 = -1995. Ace's first solo row, with place 4, must not
        // count: it would make her total without figures 19 instead of 10.
        Result("2", "0", "Aqua Club", "Ace, Amy", "2", "70.1234");
        Result("2", "1", "Aqua Club", "Ace, Amy", "4", "60.0000");  // an earlier round
        Result("2", "1", "Aqua Club", "Ace, Amy", "1", "80.5000");
        Result("2", "1", "Aqua Club", "Bee, Bo", "1", "79.0000");
        Result("2", "1", "Aqua Club", "Cee, Cy", "1", "78.5000");
        Result("2", "1", "Aqua Club", "Dee, Di", "2", "0.0000");
        Result("2", "2", "Aqua Club", "Ace, Amy;Zed, Zo", "3", "70.0000");
        Result("2", "2", "Aqua Club", "Cee, Cy;Dee, Di", "1", "75.0000");
        Result("2", "3", "Aqua Club", "Ace, Amy;Cee, Cy;Dee, Di", "1", "77.0000");
        Result("2", "3", "Aqua Club", "Bee, Bo", "2", "72.0000");
        Result("5", "1", "Aqua Club", "Other, Oz", "1", "70.0000");
        Result("5", "1", "Aqua Club", "Ace, Amy", "1", "70.0000");  // another group
    }

    // The figure rankings: Smith and Brown share the first place overall and in figure 2; Lee is
    // ranked with no score in figure 4; Kay is scratched; Ng has no figures entry; Sharks is not
    // ticked.
    void FillFigures() {
        Swimmer("Aqua Club", "Smith, Ann", "12 and Under");
        Swimmer("Aqua Club", "Brown, Eve", "12 and Under");
        Swimmer("Seals", "Lee, Ada", "12 and Under");
        Swimmer("Aqua Club", "Kay, Di", "12 and Under");
        Swimmer("Seals", "Ng, Al", "12 and Under");
        Swimmer("Aqua Club", "Ho, Jo", "12 and Under");
        Swimmer("Aqua Club", "Lone, Liv", "12 and Under", false);
        Swimmer("Sharks", "Tan, Bo", "12 and Under");
        Swimmer("Aqua Club", "Smith, Ann", "12 and Under");  // listed twice: one record
        Result("2", "0", "Aqua Club", "Smith, Ann", "1", "150.0000",
               {"40.0000", "38.0000", "36.0000", "36.0000"});
        Result("2", "0", "Aqua Club", "Brown, Eve", "2", "150.0000",
               {"38.0000", "38.0000", "37.0000", "37.0000"});
        Result("2", "0", "Seals", "Lee, Ada", "3", "140.0000",
               {"42.0000", "36.0000", "34.0000", "0.0000"});
        Result("2", "0", "Aqua Club", "Kay, Di", "", "0.0000", {}, "SCR");
        Result("2", "0", "Aqua Club", "Ho, Jo", "", "");  // not scored yet: no total
        Result("2", "0", "Sharks", "Tan, Bo", "4", "120.0000",
               {"30.0000", "30.0000", "30.0000", "30.0000"});
    }
};

TEST_F(AwardsTest, TheAggregateWeighsThePlacesAndListsTotalsAboveZero) {
    FillAggregate();
    struct Case {
        bool figures;
        int language;
        const char* golden;
    } cases[] = {
        {true, ReportLanguage::English, "aggregate_figures.txt"},
        {false, ReportLanguage::English, "aggregate.txt"},
        {false, ReportLanguage::EnglishAndFrench, "aggregate_both.txt"},
    };
    for (const Case& c : cases) {
        competition.main.Settings.OutputFormat = c.language;
        // Fresh forms for each case keep the lines of one report out of the next golden
        // comparison.
        ReportForms built;
        ASSERT_TRUE(
            BuildAggregateCombinedReport(built, competition, ui, Picks("2", 0, 6), c.figures));
        ExpectGolden(built.portrait, c.golden);
    }
    EXPECT_TRUE(ui.Messages().empty());

    // The totals: Ace 18 with figures and 10 without; Cee 6 only without; Bee and Dee never.
    ReportForms without;
    // The loop's last case leaves the output in both languages, and this build runs with that
    // setting. One heading line and two swimmers are expected, the lower total first.
    ASSERT_TRUE(BuildAggregateCombinedReport(without, competition, ui, Picks("2", 0, 6), false));
    ASSERT_EQ(without.portrait.lines.size(), 3u);
    EXPECT_TRUE(without.portrait.lines[1].starts_with("Cee, Cy"));
    // The total is read from column 87 to the end of the line, and Trim drops the padding. A
    // change of the column layout has to be followed here.
    EXPECT_EQ(Trim(without.portrait.lines[1].substr(87)), "6");
    EXPECT_TRUE(without.portrait.lines[2].starts_with("Ace, Amy"));
    EXPECT_EQ(Trim(without.portrait.lines[2].substr(87)), "10");
}

TEST_F(AwardsTest, TheAggregateEndsOnACancelOrAPlaceThatIsNoNumber) {
    FillAggregate();
    EXPECT_FALSE(BuildAggregateCombinedReport(
        forms, competition, ui,
        [](const EventPickerSetup& setup) -> std::optional<EventChoice> {
            EXPECT_FALSE(setup.eventAndRound);  // the age group alone is asked for
            return std::nullopt;
        },
        true));
    EXPECT_TRUE(forms.portrait.lines.empty());
    // Row 3 is Ace's solo with place 1, the third Result of FillAggregate; adding a row before it
    // would move the damage to another entry. A place with extra text must throw rather than be
    // read as 1 or taken for missing.
    competition.main.GridTeamComposition.SetCell(EntryCol::Rank, 3, "1 (2)");
    EXPECT_THROW(BuildAggregateCombinedReport(forms, competition, ui, Picks("2", 0, 6), true),
                 ConvertError);
}

TEST_F(AwardsTest, FigureRankingsPlaceEachFigureAndTheTotal) {
    FillFigures();
    ASSERT_TRUE(BuildFigureRankings(forms, competition, ui, Picks("2", 0, 6)));
    ExpectGolden(forms.portrait, "figure_rankings.txt");
    // Ng is entered in figures without an entry: she is told of, and nobody else.
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text,
              "Could not find scores for swimmer: Ng, Al from club Seals\rShe does not appear to "
              "be in the start list\rOpen the event from the Events section, then reopen the "
              "Scoring of the event.\rFor now, she will be assigned zeroes");

    // Two figures known to the list, by nation.
    competition.main.EditFile.SetRowCount(3);
    competition.main.Settings.CountryMode = 1;
    ReportForms two;
    ASSERT_TRUE(BuildFigureRankings(two, competition, ui, Picks("2", 0, 6)));
    ExpectGolden(two.portrait, "figure_rankings_two.txt");
}

TEST_F(AwardsTest, ACombinedFigureRankingNamesEachSwimmersGroup) {
    FillFigures();
    AgeGroupTableType& groups = competition.main.AgeGroupTable;
    // Both groups need the same figures to be ranked together. Young's 145 then falls between the
    // shared 150 of Smith and Brown and Lee's 140, so a merged ranking has to place her in the
    // middle and not at the end.
    groups[3].figures = groups[2].figures;
    Swimmer("Seals", "Young, Yu", "13-15");
    Result("3", "0", "Seals", "Young, Yu", "1", "145.0000",
           {"39.0000", "37.0000", "35.0000", "34.0000"});
    // Group 3 is merged into group 2 for figures.
    StringGrid& events = competition.main.GridEvents;
    // The merge is read from the Events page: row 1 is the figures event of group 2, and row 2 is
    // that of group 3, pointing to group 2.
    events.SetColCount(EventsCol::Count);
    events.SetRowCount(3);
    for (int row : {1, 2}) {
        events.SetCell(EventsCol::Group, row, row == 1 ? "2" : "3");
        events.SetCell(EventsCol::Event, row, "0");
        events.SetCell(EventsCol::Type, row, "6");
    }
    events.SetCell(EventsCol::MergeGroup, 2, "2");

    // The answer has to be queued before the build, because the question is asked while the report
    // is being built.
    ui.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(BuildFigureRankings(forms, competition, ui, Picks("2", 0, 6)));
    ExpectGolden(forms.portrait, "figure_rankings_combined.txt");
    ASSERT_EQ(ui.Messages().size(), 1u);  // the question; no swimmer is told of
    EXPECT_TRUE(ui.Messages()[0].text.starts_with("This is a merged event."));

    // "No" keeps the group's own swimmers.
    ui.QueueAnswer(Answer::No);
    ReportForms own;
    ASSERT_TRUE(BuildFigureRankings(own, competition, ui, Picks("2", 0, 6)));
    // Only the absence of the merged swimmer is checked, so this part does not depend on the
    // layout of the lines.
    for (const std::string& line : own.portrait.lines)
        EXPECT_EQ(line.find("Young"), std::string::npos);
}

}  // namespace
}  // namespace tw
