#include "results/results_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/notebook_pages.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"
#include "reports/report_engine.h"
#include "results/results_fixture.h"
#include "support/recording_report_host.h"

// The recorder sheet and the summary results of classic and 3-panel routine events, compared
// with their expected files, and the cases that decide their ranks, inclusion and columns.

namespace tw {
namespace {

TEST(ResultsReport, RecorderSheetsAndSummariesMatchTheExpectedFiles) {
    struct Case {
        std::string group;
        int event;
        int round;
        int item;
        int language;
        const char* file;
    };
    const Case cases[] = {
        {"2", 1, 5, kRecorderSheet, 0, "recorder_classic_solo.txt"},
        {"2", 1, 5, kSummary, 0, "summary_classic_solo.txt"},
        {"2", 1, 5, kSummary, 2, "summary_classic_solo_both.txt"},
        {"5", 3, 5, kRecorderSheet, 0, "recorder_three_panel_free.txt"},
        {"5", 3, 5, kSummary, 1, "summary_three_panel_free_fr.txt"},
        {"5", 3, 2, kRecorderSheet, 0, "recorder_three_panel_technical.txt"},
        {"2", 1, 5, kDetailed, 0, "detailed_classic_solo.txt"},
        {"2", 1, 5, kVerification, 0, "verification_classic_solo.txt"},
        {"5", 3, 5, kDetailed, 0, "detailed_three_panel_free.txt"},
        {"5", 3, 2, kDetailedCoaches, 2, "detailed_three_panel_technical_both.txt"},
    };
    for (const Case& c : cases) {
        TempFolder data;
        Competition competition;
        FillResults(competition, data.Path());
        competition.main.Settings.OutputFormat = c.language;
        competition.main.Settings.Language = c.language == 1 ? 1 : 0;
        competition.main.Settings.ReportShowPointsBehind = true;
        ScriptedUi ui;
        ReportForms forms;
        ASSERT_TRUE(BuildResultsReport(forms, competition, ui, Picks(c.group, c.event, c.round),
                                       *ResultsKindOfItem(c.item)));
        ExpectGolden(forms.portrait, c.file);
        EXPECT_TRUE(ui.Messages().empty());
        EXPECT_TRUE(ui.Faults().empty());
    }
}

// The rank column of a summary: ties repeat the first rank, a visitor takes no place from the
// routine after it, a scratched routine shows none.
TEST(ResultsReport, RanksTiesAndVisitors) {
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::vector<std::string> ranks;  // the rank column, by score
    };
    const Case cases[] = {
        {"ties",
         {{"Seals", "A, A", "80.0000"},
          {"Seals", "B, B", "80.0000"},
          {"Seals", "C, C", "80.0000"},
          {"Seals", "D, D", "70.0000"}},
         {"1.   ", "1.   ", "1.   ", "4.   "}},
        {"visitor second",
         {{"Seals", "A, A", "90.0000"},
          {"Seals", "B, B", "85.0000", "OK", EntryCol::Visitor},
          {"Seals", "C, C", "80.0000"},
          {"Seals", "D, D", "70.0000"}},
         {"1.   ", "2.   ", "2.   ", "3.   "}},
        {"scratched",
         {{"Seals", "A, A", "90.0000"}, {"Seals", "B, B", "0.0000", "SCR"}},
         {"1.   ", "     "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        Competition competition;
        FillResults(competition, data.Path());
        competition.main.GridTeamComposition.SetRowCount(1);
        int order = 0;
        for (const Entry& e : c.entries) AddEntry(competition, "2", "1", "5", ++order, e);
        ScriptedUi ui;
        ReportForms forms;
        ASSERT_TRUE(BuildResultsReport(forms, competition, ui, Picks("2", 1, 5),
                                       *ResultsKindOfItem(kSummary)));
        std::vector<std::string> ranks;
        for (const std::string& line : forms.portrait.lines)
            if (line.find('(') == 10) ranks.push_back(line.substr(5, 5));
        EXPECT_EQ(ranks, c.ranks);
    }
}

// Only the clubs ticked print; a club the list lacks is asked about, and "Yes" prints it.
TEST(ResultsReport, TheClubListChoosesTheRoutines) {
    TempFolder data;
    Competition competition;
    FillResults(competition, data.Path());
    MainFormStore& store = competition.main;
    for (CheckItem& club : store.ClubList.items) club.ticked = club.text == "Seals";
    AddEntry(competition, "2", "1", "5", 7, {"Otters", "Otter, Ola", "50.0000"});
    AddEntry(competition, "2", "1", "5", 8, {"Newts", "Newt, Nia", "40.0000"});
    ScriptedUi ui;
    ui.QueueAnswer(Answer::Yes);
    ui.QueueAnswer(Answer::No);
    ReportForms forms;
    ASSERT_TRUE(
        BuildResultsReport(forms, competition, ui, Picks("2", 1, 5), *ResultsKindOfItem(kSummary)));
    std::vector<std::string> clubs;
    for (const std::string& line : forms.portrait.lines)
        if (line.find('(') == 10) clubs.push_back(Trim(line.substr(16, 40)));
    EXPECT_EQ(clubs, (std::vector<std::string>{"Seals", "Otters", "Seals"}));
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[0].text,
              "Could not find club: Otters\rWould you like to include this team in the results? "
              "Normally YES.");
    EXPECT_TRUE(ui.Faults().empty());
}

// Nothing is printed when the operator cancels, when the event has no timetable row or when
// the event a championship carries its points over from is not in the timetable.
TEST(ResultsReport, EndsWithoutLinesWhenThereIsNothingToPrint) {
    TempFolder data;
    Competition competition;
    FillResults(competition, data.Path());
    competition.main.GridTimeTable.SetCell(TimeTableCol::CarryOverCode, 5, "ZZ");
    struct Case {
        EventPicker pick;
        int item;
        std::vector<std::string> messages;
    };
    const EventPicker cancel = [](const EventPickerSetup&) -> std::optional<EventChoice> {
        return std::nullopt;
    };
    const Case cases[] = {{cancel, kRecorderSheet, {}},
                          {Picks("2", 2, 6), kRecorderSheet, {"Could not find event"}},
                          {Picks("5", 3, 2),
                           kChampionship,
                           {"Could not find event code\rZZ\rto carry over points."}}};
    for (const Case& c : cases) {
        ScriptedUi ui;
        ReportForms forms;
        EXPECT_FALSE(
            BuildResultsReport(forms, competition, ui, c.pick, *ResultsKindOfItem(c.item)));
        EXPECT_TRUE(forms.portrait.lines.empty());
        std::vector<std::string> messages;
        for (const auto& message : ui.Messages()) messages.push_back(message.text);
        EXPECT_EQ(messages, c.messages);
    }
}

// The championship reports of every event leave out, untold, an event that carries nothing
// over; the one that carries its points over is printed.
TEST(ResultsReport, TheChampionshipBatchSkipsEventsThatCarryNothing) {
    TempFolder data;
    Competition competition;
    FillResults(competition, data.Path());
    const ResultsFlags flags = BatchResultsFlags(BatchResults::Championship);
    EventChoice choice = *Picks("5", 3, 2)({});
    ScriptedUi ui;
    ReportForms forms;
    competition.main.GridTimeTable.SetCell(TimeTableCol::CarryOverCode, 5, "");
    EXPECT_FALSE(BuildResultsReport(forms, competition, ui, {}, flags, &choice));
    EXPECT_TRUE(forms.portrait.lines.empty());
    EXPECT_TRUE(ui.Messages().empty());
    competition.main.GridTimeTable.SetCell(TimeTableCol::CarryOverCode, 5, "ZZ");
    EXPECT_FALSE(BuildResultsReport(forms, competition, ui, {}, flags, &choice));
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, "Could not find event code\rZZ\rto carry over points.");
}

// The events' report list runs the results through the builder the program hands the engine.
TEST(ResultsReport, TheReportListRunsTheSummary) {
    struct Host : RecordingReportHost {
        std::optional<EventChoice> PickEvent(const EventPickerSetup& setup) override {
            return Picks("2", 1, 5)(setup);
        }
    } host;
    TempFolder data;
    Competition competition;
    FillResults(competition, data.Path());
    ScriptedUi ui;
    ReportEngine engine(competition, ui, host);
    engine.SetResultsBuilder([&](ReportForms& forms, Ui& shown, const EventPicker& pick, int item) {
        return BuildResultsReport(forms, competition, shown, pick, *ResultsKindOfItem(item));
    });
    ReportChoice choice;
    choice.page = Page::Events;
    choice.eventsItem = kSummary;
    // The event lists are those of the timetable as it stands, merged groups included: the
    // combined report is offered, and No keeps to this event.
    ui.QueueAnswer(Answer::No);
    engine.RunSelectedReport(choice);
    EXPECT_EQ(host.previewed, std::vector<std::string>{"12 and Under Women Solo Free Final"});
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_TRUE(ui.Messages()[0].text.starts_with("This is a merged event."));
    EXPECT_FALSE(engine.Forms().portrait.lines.empty());
}

}  // namespace
}  // namespace tw
