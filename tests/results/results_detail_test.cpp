#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "data/grid_layouts.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "results/judge_columns.h"
#include "results/results_fixture.h"
#include "results/results_report.h"

// The judges' columns, the figure stations, the element table of the 2022 system and the
// championship, each kind on the fixture's events compared with its expected file.

namespace tw {
namespace {

CurrentPanelLayout Judges(int judges, int panelJudges) {
    CurrentPanelLayout layout;
    layout.judgesPerPanel = judges;
    layout.judgeCounts.fill(judges);
    layout.judgeCounts[0] = panelJudges;
    return layout;
}

TEST(JudgeColumns, MarksStandInTheirColumns) {
    struct Case {
        const char* scores;
        int judges, panelJudges, panel;
        bool technical;
        std::string columns;
    };
    const Case cases[] = {
        // Beyond the panel's own judges the column reads "-.-".
        {";7.0;7.1;7.2;7.3;7.4;", 7, 5, 1, false, "7.0  7.1  7.2  7.3  7.4  -.-  -.-  "},
        // The first sub-field is the mark; an empty entry is "0.0".
        {";7.5^0^0^0^;;6.0;", 3, 3, 1, false, "7.5  0.0  6.0  "},
        // Fewer entries than judges: the missing judges read "0.0", never past the text.
        {";8.0;", 3, 3, 1, false, "8.0  0.0  0.0  "},
        {"", 2, 2, 1, false, "0.0  0.0  "},
        {";8.0", 2, 2, 1, false, "8.0  0.0  "},
        // Panel 4 of a technical routine is its second element: judges and alternate skipped.
        {";1;2;9;3;4;9;5;6;9;", 2, 2, 4, true, "3    4    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scores);
        const CurrentPanelLayout layout = Judges(c.judges, c.panelJudges);
        EXPECT_EQ(JudgeMarkColumns(c.scores, layout, 5, 0, c.panel, c.technical), c.columns);
    }
    const CurrentPanelLayout five = Judges(5, 3);
    EXPECT_EQ(JudgeMark(";7.0;;7.2;7.3;", 2, five, 0, 1, false), "0.0");
    EXPECT_EQ(JudgeMark(";7.0;;7.2;7.3;", 5, five, 0, 1, false), "0.0");
    EXPECT_EQ(JudgeMark(";7.0;;7.2;7.3;", 4, five, 0, 1, false), "7.3");
    EXPECT_EQ(JudgeMark(";7.0;", 6, five, 0, 1, false), "");
}

TEST(JudgeColumns, PenaltiesPrintWithoutTheirSign) {
    EXPECT_EQ(PenaltyColumn("-1.0", 5), "  1.0");
    EXPECT_EQ(PenaltyColumn("-0.5", 6), "   0.5");
    EXPECT_EQ(PenaltyColumn("0.00", 5), "     ");
    EXPECT_EQ(PenaltyColumn("0", 5), "     ");
    EXPECT_EQ(PenaltyColumn("0.000", 5), "0.000");
}

struct Kind {
    const char* file;
    int event;  // timetable row of ResultsEvent
    int item;
    int language = 0;
    std::vector<std::pair<int, std::string>> eventCells = {};  // changes to the event's row
};

// The event of a timetable row as the picker gives it.
EventPicker PickRow(const Competition& competition, int row) {
    const StringGrid& t = competition.main.GridTimeTable;
    return Picks(t.Cell(TimeTableCol::Group, row), std::stoi(t.Cell(TimeTableCol::Event, row)),
                 std::stoi(t.Cell(TimeTableCol::Type, row)));
}

TEST(ResultsKinds, EveryKindOfEverySystemMatchesItsExpectedFile) {
    using namespace ResultsEvent;
    const Kind kinds[] = {
        {"figures_detailed.txt", Figures, kDetailed},
        {"figures_summary.txt", Figures, kSummary},
        {"figures_recorder.txt", Figures, kRecorderSheet},
        {"figures_one_detailed.txt", Figures, kDetailed, 0, {{TimeTableCol::FiguresCount, "0"}}},
        {"figures_four_l2t_detailed.txt",
         Figures,
         kDetailed,
         0,
         {{TimeTableCol::FiguresCount, "2"},
          {TimeTableCol::Panels, "7"},
          {TimeTableCol::CustomFiguresTitles, "1"}}},
        {"solo2022_detailed.txt", Solo2022, kDetailed},
        {"solo2022_summary.txt", Solo2022, kSummary},
        {"solo2022_recorder.txt", Solo2022, kRecorderSheet},
        {"team2022_verification.txt", Team2022, kVerification},
        {"team2022_detailed_chinese.txt", Team2022, kDetailed, 3},
        {"championship_summary.txt", ThreePanelFree, kChampionship},
        {"championship_summary_both.txt", ThreePanelFree, kChampionship, 2},
        {"classic_solo_detailed_coaches.txt", ClassicSolo, kDetailedCoaches},
    };
    for (const Kind& k : kinds) {
        TempFolder data;
        Competition competition;
        FillResults(competition, data.Path());
        competition.main.Settings.OutputFormat = k.language;
        competition.main.Settings.ReportShowPointsBehind = true;
        for (const auto& [col, text] : k.eventCells)
            competition.main.GridTimeTable.SetCell(col, k.event, text);
        ScriptedUi ui;
        ReportForms forms;
        ASSERT_TRUE(BuildResultsReport(forms, competition, ui, PickRow(competition, k.event),
                                       *ResultsKindOfItem(k.item)))
            << k.file;
        ExpectGolden(forms.portrait, k.file);
        EXPECT_TRUE(ui.Messages().empty()) << k.file;
    }
}

// The detailed lines of the fixture's figures event under each figure count.
std::vector<std::string> FigureLines(const std::string& figuresCount, int item = kDetailed) {
    TempFolder data;
    Competition competition;
    FillResults(competition, data.Path());
    competition.main.GridTimeTable.SetCell(TimeTableCol::FiguresCount, ResultsEvent::Figures,
                                           figuresCount);
    ScriptedUi ui;
    ReportForms forms;
    EXPECT_TRUE(BuildResultsReport(forms, competition, ui,
                                   PickRow(competition, ResultsEvent::Figures),
                                   *ResultsKindOfItem(item)));
    std::vector<std::string> figures;
    for (const std::string& line : forms.portrait.lines)
        if (item == kRecorderSheet && line.find("___") != std::string::npos)
            figures.push_back("boxes");
        else if (const size_t at = line.find("Fig #"); at != std::string::npos)
            figures.push_back(line.substr(at, 6) +
                              (line.find("71.2000") != std::string::npos ||
                                       line.find("70.1000") != std::string::npos
                                   ? " total"
                                   : ""));
    return figures;
}

// Each swimmer prints the figure lines of the station that judged her; the routine total
// stands on the station's first line.
TEST(ResultsKinds, FigureStationsChooseTheLinesPrinted) {
    // Swimmer 1 was judged on panels 1 and 2, swimmer 2 on panels 3 and 4.
    EXPECT_EQ(FigureLines("1"),
              (std::vector<std::string>{"Fig #1 total", "Fig #2", "Fig #3 total", "Fig #4"}));
    // With one figure, panel 1 prints for marks on panel 1 alone (the first swimmer also has
    // marks on panel 2, so both lines print); the second swimmer prints stations 3 and 4.
    EXPECT_EQ(FigureLines("0"),
              (std::vector<std::string>{"Fig #2 total", "Fig #3 total", "Fig #4 total"}));
    EXPECT_EQ(FigureLines("2").size(), 8u);
    // The recorder sheet gives boxes for as many figures as a swimmer swims.
    EXPECT_EQ(FigureLines("1", kRecorderSheet).size(), 4u);
    EXPECT_EQ(FigureLines("2", kRecorderSheet).size(), 8u);
}

// Seven judges narrow the fixed runs: segment B is eight blanks and the judges J1 to J7 follow.
TEST(ResultsKinds, SevenJudgesNarrowTheHeading) {
    TempFolder data;
    Competition competition;
    FillResults(competition, data.Path());
    competition.main.GridTimeTable.SetCell(TimeTableCol::Panels, ResultsEvent::ClassicSolo, "4");
    ScriptedUi ui;
    ReportForms forms;
    ASSERT_TRUE(BuildResultsReport(forms, competition, ui,
                                   PickRow(competition, ResultsEvent::ClassicSolo),
                                   *ResultsKindOfItem(kDetailed)));
    EXPECT_EQ(forms.portrait.headingEnglish.caption,
              "Code Rank Draw Swimmer   " + std::string(8 - 4, ' ') +
                  "%   J1   J2   J3   J4   "
                  "J5   J6   J7   Avg.     Pen.    Total        Routine ");
}

// Learn-to-train judges of a figures event head their columns by what they judge.
TEST(ResultsKinds, LearnToTrainJudgesHeadTheirColumns) {
    for (const auto& [panels, judges] : std::vector<std::pair<std::string, std::string>>{
             {"7", "Ctrl Dsgn E/H  "}, {"6", "J1   J2   J3   J4   "}}) {
        TempFolder data;
        Competition competition;
        FillResults(competition, data.Path());
        StringGrid& t = competition.main.GridTimeTable;
        t.SetCell(TimeTableCol::Panels, ResultsEvent::Figures, panels);
        t.SetCell(TimeTableCol::CustomFiguresTitles, ResultsEvent::Figures, "1");
        ScriptedUi ui;
        ReportForms forms;
        ASSERT_TRUE(BuildResultsReport(forms, competition, ui,
                                       PickRow(competition, ResultsEvent::Figures),
                                       *ResultsKindOfItem(kDetailed)));
        EXPECT_NE(forms.portrait.headingEnglish.caption.find(judges), std::string::npos)
            << forms.portrait.headingEnglish.caption;
    }
}

// A coach card whose DD is no number: the routine is named, printed without its elements,
// and the report goes on.
TEST(ResultsKinds, AnUnreadableCoachCardIsSaidAndTheReportGoesOn) {
    TempFolder data;
    Competition competition;
    FillResults(competition, data.Path());
    const StringGrid& entries = competition.main.GridTeamComposition;
    for (int row = 1; row < entries.RowCount(); ++row)
        if (entries.Cell(EntryCol::Club, row) == "Seals" &&
            entries.Cell(EntryCol::Event, row) == "1" && entries.Cell(EntryCol::Group, row) == "5")
            competition.main.GridTeamSheets.SetCell(
                TeamSheetCol::ElementField(2, TeamSheetCol::Difficulty), row, "x.5");
    ScriptedUi ui;
    ReportForms forms;
    ASSERT_TRUE(BuildResultsReport(forms, competition, ui,
                                   PickRow(competition, ResultsEvent::Solo2022),
                                   *ResultsKindOfItem(kDetailed)));
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text,
              "Problem with routine ranked 2\rSeals\rPlease check the coach card for errors.");
    int totals = 0;
    for (const std::string& line : forms.portrait.lines)
        if (line.find("TOTAL DIFFICULTY") != std::string::npos) ++totals;
    EXPECT_EQ(totals, 1);
}

// Routines without points in both parts of a championship are left out, and the operator is
// told so; with "Show all" ticked they print.
TEST(ResultsKinds, AChampionshipLeavesOutRoutinesWithoutBothPoints) {
    for (const bool showAll : {false, true}) {
        TempFolder data;
        Competition competition;
        FillResults(competition, data.Path());
        AddEntry(
            competition, "5", "3", "5", 3,
            {"Dolphins",
             "Roy, Zoe",
             "0.0000",
             "OK",
             -1,
             {{EntryCol::CarriedPoints, "40.0000"}, {EntryCol::ChampionshipTotal, "40.0000"}}});
        ScriptedUi ui;
        ReportForms forms;
        const EventPicker pick = [&](const EventPickerSetup& setup) {
            EXPECT_TRUE(setup.options[ReportOption::ShowAllChamp].has_value());
            auto choice = PickRow(competition, ResultsEvent::ThreePanelFree)(setup);
            choice->options[ReportOption::ShowAllChamp] = showAll;
            return choice;
        };
        ASSERT_TRUE(
            BuildResultsReport(forms, competition, ui, pick, *ResultsKindOfItem(kChampionship)));
        bool printed = false;
        for (const std::string& line : forms.portrait.lines)
            printed = printed || line.find("Dolphins") != std::string::npos;
        EXPECT_EQ(printed, showAll);
        EXPECT_EQ(ui.Messages().size(), showAll ? 0u : 1u);
    }
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// Pre-swimmers asked for stand first, take no place ("0.") and leave the places to the others.
TEST(ResultsKinds, PreSwimmersStandFirstWithoutAPlace) {
    TempFolder data;
    Competition competition;
    FillResults(competition, data.Path());
    ScriptedUi ui;
    ReportForms forms;
    const EventPicker pick = [&](const EventPickerSetup& setup) {
        EXPECT_TRUE(setup.options[ReportOption::IncludePRE].has_value());
        auto choice = PickRow(competition, ResultsEvent::ClassicSolo)(setup);
        choice->options[ReportOption::IncludePRE] = true;
        return choice;
    };
    ASSERT_TRUE(BuildResultsReport(forms, competition, ui, pick, *ResultsKindOfItem(kDetailed)));
    std::vector<std::string> ranks;
    for (const std::string& line : forms.portrait.lines)
        if (line.find('(') == 10) ranks.push_back(line.substr(0, 15));
    ASSERT_GE(ranks.size(), 3u);
    // Moved to the top, a pre-swimmer's start order is cleared.
    EXPECT_EQ(ranks[0], "PRE  0.   ()   ");
    EXPECT_EQ(ranks[1], " [V] 1.   (2)  ");
    EXPECT_EQ(ranks[2], "     1.   (3)  ");
}

// A merged event: the verification lists every merged group without asking; the summary asks,
// and "No" keeps the event's own group.
TEST(ResultsKinds, AMergedEventIsCombinedOnRequest) {
    for (const auto& [item, answer, routines] :
         std::vector<std::tuple<int, Answer, size_t>>{{kVerification, Answer::Yes, 6},
                                                      {kSummary, Answer::Yes, 6},
                                                      {kSummary, Answer::No, 5}}) {
        TempFolder data;
        Competition competition;
        FillResults(competition, data.Path());
        AddEntry(competition, "3", "1", "5", 1, {"Seals", "Wu, Lan", "77.0000"});
        StringGrid& events = competition.main.GridEvents;
        events = StringGrid(EventsCol::Count, 3);
        for (const auto& [row, group, merge] :
             std::vector<std::tuple<int, const char*, const char*>>{{1, "2", "0"}, {2, "3", "2"}}) {
            events.SetCell(EventsCol::Group, row, group);
            events.SetCell(EventsCol::Event, row, "1");
            events.SetCell(EventsCol::Type, row, "5");
            events.SetCell(EventsCol::MergeGroup, row, merge);
        }
        ScriptedUi ui;
        ui.QueueAnswer(answer);
        ReportForms forms;
        ASSERT_TRUE(BuildResultsReport(forms, competition, ui,
                                       PickRow(competition, ResultsEvent::ClassicSolo),
                                       *ResultsKindOfItem(item)));
        size_t printed = 0;
        for (const std::string& line : forms.portrait.lines)
            if (line.size() > 16 && line.find_first_not_of(' ') == 16) ++printed;  // names
        EXPECT_EQ(ui.Messages().size(), item == kVerification ? 0u : 1u);
        EXPECT_EQ(printed, routines) << item;
    }
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// A carry-over percent, judge count or championship score that is no number ends the build with
// the conversion error, before anything is previewed.
TEST(ResultsKinds, CellsThatAreNoNumberEndTheBuild) {
    struct Case {
        int row, col;
        const char* text;
    };
    const Case cases[] = {
        {ResultsEvent::ThreePanelFree, TimeTableCol::CarryOverPercent, "half"},
        {ResultsEvent::ThreePanelFree, TimeTableCol::Panels, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TempFolder data;
        Competition competition;
        FillResults(competition, data.Path());
        competition.main.GridTimeTable.SetCell(c.col, c.row, c.text);
        ScriptedUi ui;
        ReportForms forms;
        EXPECT_THROW(BuildResultsReport(forms, competition, ui, PickRow(competition, c.row),
                                        *ResultsKindOfItem(kChampionship)),
                     ConvertError);
    }
    TempFolder data;
    Competition competition;
    FillResults(competition, data.Path());
    StringGrid& entries = competition.main.GridTeamComposition;
    for (int row = 1; row < entries.RowCount(); ++row)
        if (entries.Cell(EntryCol::CarriedPoints, row) == "41.0000")
            entries.SetCell(EntryCol::CarriedPoints, row, "4l.0");
    ScriptedUi ui;
    ReportForms forms;
    EXPECT_THROW(BuildResultsReport(forms, competition, ui,
                                    PickRow(competition, ResultsEvent::ThreePanelFree),
                                    *ResultsKindOfItem(kChampionship)),
                 ConvertError);
}

// Where each printed routine's lines end, as the builder hands the routines on.
class RoutineEnds : public ResultsFiles {
public:
    explicit RoutineEnds(const std::vector<std::string>& lines) : lines_(lines) {}
    void Routine(const ResultsPass&, const StringGrid&, const ResultsRoutine&) override {
        ends.push_back(lines_.size());
    }
    std::vector<size_t> ends;

private:
    const std::vector<std::string>& lines_;
};

// Every kind of every system, cut into pages of any length: no routine's lines (its main line
// to its last printed line) run over a page end unless they are longer than a page.
TEST(ResultsKinds, NoRoutineRunsOverAPageEnd) {
    using namespace ResultsEvent;
    const int kinds[] = {kRecorderSheet, kVerification, kDetailed, kDetailedCoaches, kSummary};
    for (int event : {ClassicSolo, ThreePanelFree, Technical, Figures, Solo2022, Team2022}) {
        for (int kind : kinds) {
            TempFolder data;
            Competition competition;
            FillResults(competition, data.Path());
            for (int perPage = 6; perPage <= 40; ++perPage) {
                SCOPED_TRACE("timetable row " + std::to_string(event) + ", report item " +
                             std::to_string(kind) + ", " + std::to_string(perPage) +
                             " lines a page");
                ScriptedUi ui;
                ReportForms forms;
                forms.linesPerPage.fill(perPage);
                const std::vector<std::string>& lines = forms.portrait.lines;
                RoutineEnds files(lines);
                ASSERT_TRUE(BuildResultsReport(forms, competition, ui, PickRow(competition, event),
                                               *ResultsKindOfItem(kind), nullptr, &files));
                ASSERT_FALSE(files.ends.empty());
                size_t start = 0;
                for (const size_t end : files.ends) {
                    auto printed = [&](size_t at) { return !TrimView(lines[at]).empty(); };
                    size_t first = start;
                    while (first < end && !printed(first)) ++first;
                    size_t last = end;
                    while (last > first && !printed(last - 1)) --last;
                    start = end;
                    if (last == first || last - first > static_cast<size_t>(perPage)) continue;
                    EXPECT_EQ(first / static_cast<size_t>(perPage),
                              (last - 1) / static_cast<size_t>(perPage))
                        << "\"" << lines[first] << "\" on line " << first << ", \""
                        << lines[last - 1] << "\" on line " << last - 1;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tw
