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
#include "reports/report_fixture.h"
#include "support/expected_files.h"

// The recorder sheet and the summary results of classic and 3-panel routine events, compared
// with their expected files, and the cases that decide their ranks, inclusion and columns.

namespace tw {
namespace {

namespace fs = std::filesystem;

std::string Shown(const ReportLayout& layout) {
    std::vector<std::string> text{layout.title.caption, layout.compDates.caption,
                                  layout.headingEnglish.caption, layout.headingFrench.caption,
                                  "----"};
    text.insert(text.end(), layout.lines.begin(), layout.lines.end());
    return JoinTextLines(text);
}

void ExpectGolden(const ReportLayout& layout, const std::string& file) {
    SCOPED_TRACE(file);
    const fs::path expectedPath = fs::path(TIDEWELL_GOLDEN) / "results" / file;
    const std::string actual = Shown(layout);
    if (!fs::exists(expectedPath)) {
        fs::create_directories(expectedPath.parent_path());
        WriteBytes(expectedPath, actual);
        ADD_FAILURE() << "no expected file: written " << expectedPath << ", check it";
        return;
    }
    const std::string expected = ReadBytes(expectedPath);
    EXPECT_EQ(actual, expected) << FirstDifference(actual, expected);
}

struct Entry {
    std::string club;
    std::string swimmers;
    std::string score;
    std::string status = "OK";
    int flag = -1;  // an entry column set to "1"
};

// A routine as the scoring page stores it: panels of five judges with their marks.
void AddEntry(Competition& competition, std::string group, std::string event, std::string round,
              int order, const Entry& e) {
    std::vector<std::string> row(EntryCol::Count);
    row[EntryCol::Group] = std::move(group);
    row[EntryCol::Event] = std::move(event);
    row[EntryCol::Round] = std::move(round);
    row[EntryCol::Order] = std::to_string(order);
    row[EntryCol::Club] = e.club;
    row[EntryCol::Swimmers] = ";" + e.swimmers + ";";
    row[EntryCol::Coaches] = ";Coach, Kim;";
    row[EntryCol::Reserves] = ";";
    row[EntryCol::Status] = e.status;
    row[EntryCol::Panel1Marks] = ";7.5;7.6;7.4;7.5;7.7;";
    row[EntryCol::Panel2Marks] = ";7.0;7.1;7.2;7.0;6.9;";
    row[EntryCol::Penalty1] = "-0.5";
    row[EntryCol::Score] = e.score;
    if (e.flag >= 0) row[static_cast<size_t>(e.flag)] = "1";
    StringGrid& entries = competition.main.GridTeamComposition;
    entries.SetRow(entries.RowCount(), row);
}

// The fixture's three events become a classic solo (after an earlier row of the same event
// that a later one overrides), a 3-panel free team and a 3-panel technical team.
void FillResults(Competition& competition, const fs::path& data) {
    FillReportFixture(competition, data);
    MainFormStore& store = competition.main;
    store.Settings.ReportShowVisitors = true;
    StringGrid& t = store.GridTimeTable;
    auto event = [&](int row, std::string group, std::string type, std::string round,
                     std::string panels, std::string threePanel, std::string textOption) {
        std::vector<std::string> cells(TimeTableCol::Count);
        for (int col = 0; col < TimeTableCol::Count; ++col)
            cells[static_cast<size_t>(col)] =
                std::string(kTimeTableKeys[static_cast<size_t>(col)].missing);
        cells[TimeTableCol::Code] = "E" + std::to_string(row);
        cells[TimeTableCol::Day] = "2024-03-07";
        cells[TimeTableCol::Start] = "09:00";
        cells[TimeTableCol::Group] = std::move(group);
        cells[TimeTableCol::Event] = std::move(type);
        cells[TimeTableCol::Type] = std::move(round);
        cells[TimeTableCol::Panels] = std::move(panels);
        cells[TimeTableCol::PanelSystem3] = std::move(threePanel);
        cells[TimeTableCol::TextOption] = std::move(textOption);
        t.SetRow(row, cells);
    };
    event(2, "2", "1", "5", "11", "1", "2");
    event(3, "2", "1", "5", "5", "0", "0");
    event(4, "5", "3", "5", "11", "1", "2");
    event(5, "5", "3", "2", "11", "1", "3");
    t.SetCell(TimeTableCol::Element1, 5, "1.6^Boost");
    t.SetCell(TimeTableCol::Element2, 5, "2.5^Hybrid");

    store.GridTeamComposition.SetRowCount(1);
    int order = 0;
    for (const Entry& e : std::vector<Entry>{
             {"Aqua Club", "Smith, Ann", "70.5000"},
             {"Dolphins", std::string("Roy, Zoé"_w), "80.0000", "OK", EntryCol::Visitor},
             {"Seals", "Li, Mei", "75.0000"},
             {"Aqua Club", "Brown, Eve", "75.0000"},
             {"Seals", "Chen, Ho", "0.0000", "SCR"},
             {"Aqua Club", "Pre, Sam", "60.0000", "PRE"}})
        AddEntry(competition, "2", "1", "5", ++order, e);
    order = 0;
    for (const char* round : {"5", "2"}) {
        AddEntry(competition, "5", "3", round, 1,
                 {"Aqua Club", "Smith, Ann;Brown, Eve;Li, Mei", "81.2500"});
        AddEntry(competition, "5", "3", round, 2,
                 {"Seals", "Li, Mei;Chen, Ho", "79.0000", "OK", EntryCol::Late});
    }
    for (CheckItem& club : store.ClubList.items) club.ticked = true;
    if (store.ClubList.items.empty())
        for (const char* club : {"Aqua Club", "Dolphins", "Seals"})
            store.ClubList.items.push_back({club, true});
}

EventPicker Picks(std::string group, int event, int round) {
    return [=](const EventPickerSetup&) -> std::optional<EventChoice> {
        EventChoice choice;
        choice.group = group;
        choice.event = event;
        choice.round = round;
        return choice;
    };
}

constexpr int kRecorderSheet = 3;
constexpr int kDetailed = 7;
constexpr int kDetailedCoaches = 8;
constexpr int kChampionship = 9;
constexpr int kSummary = 10;
constexpr int kVerification = 11;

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

// The events' report list runs the results through the builder the program hands the engine.
TEST(ResultsReport, TheReportListRunsTheSummary) {
    struct Host : ReportHost {
        std::vector<std::string> previewed;
        void Preview(const ReportLayout& layout, CodePage) override {
            previewed.push_back(layout.title.caption);
        }
        void SetClipboard(std::string_view) override {}
        void Progress(int, int) override {}
        void Notice(std::string_view) override {}
        std::string PrintedAt() override { return "2024-03-07 10:00"; }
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
    engine.RunSelectedReport(choice);
    EXPECT_EQ(host.previewed, std::vector<std::string>{"12 and Under Women Solo Free Final"});
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_FALSE(engine.Forms().portrait.lines.empty());
}

}  // namespace
}  // namespace tw
