/*
 * Follows a report from the choice on a page to its preview, export files and messages. The
 * planning tests call PlanReport or AskDoubleSpacing directly and look at titles, finish and
 * settings. The others fill or load a competition in a temporary folder, hand it to a ReportEngine
 * with a scripted Ui and a recording host, and read back what those two noted. The engine works on
 * the competition it was given, so a change between runs shows in the next one. Answers, inputs
 * and the host's picks must be set before RunSelectedReport, because they are used up during that
 * call.
 */
#include "reports/report_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/settings_file.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/text/cp1252_literal.h"
#include "reports/report_export.h"
#include "reports/report_fixture.h"
#include "reports/report_lists.h"
#include "scoring/event_grids.h"
#include "shell/main_frame.h"
#include "support/recording_report_host.h"

namespace tw {
namespace {

// A report whose builder comes later: the announcer script of the events list.
ReportChoice General(int item) {
    ReportChoice choice;
    choice.page = Page::Reports;
    choice.reportTab = 0;
    // There is one chosen item per tab, and reportTab says which of them counts. A test for
    // another tab has to set both reportTab and the entry with the same index.
    choice.items[0] = item;
    return choice;
}

TEST(ReportDispatcher, TitlesInEachLanguage) {
    struct Case {
        int language;
        int countryMode;
        int item;
        std::string title;
    } cases[] = {
        {0, 0, 11, "Clubs"},
        {1, 0, 11, "Clubs"},
        {2, 1, 11, "Nations-Pays"},
        {0, 0, 12, "Swimmers by Club"},
        {2, 0, 12, "Swimmers-Club Nageuses-club"},
        {2, 1, 12, "Swimmers-Nation Nageuses-pays"},
        {0, 0, 13, "Competitors by Event"},
        {2, 0, 13, std::string("Competitors-Event Compétitrices-épreuve"_w)},
    };
    // The language of these cases goes into OutputFormat, not Language: these titles follow the
    // output setting, with 2 giving both languages in one title. CountryMode 1 turns clubs into
    // nations, so item 11 changes from "Clubs" to "Nations-Pays".
    for (const Case& c : cases) {
        Competition competition;
        competition.main.Settings.OutputFormat = c.language;
        competition.main.Settings.CountryMode = c.countryMode;
        const ReportPlan plan = PlanReport(competition, General(c.item));
        EXPECT_EQ(plan.title, c.title) << c.language << " " << c.item;
        EXPECT_EQ(plan.finish, Finish::Portrait);
    }
    // The Other tab titles its reports with the item's text in the interface language.
    Competition competition;
    // Only the interface language is set here and OutputFormat keeps its default, so a French
    // title shows that this tab reads the other setting.
    competition.main.Settings.Language = kFrench;
    ReportChoice other;
    other.page = Page::Reports;
    other.reportTab = 2;
    other.items[2] = 2;
    EXPECT_EQ(PlanReport(competition, other).title, "Figures par groupes d`âges"_w);
}

TEST(ReportDispatcher, NamedReportsInTheInterfaceLanguage) {
    struct Case {
        int tab;
        int item;
        std::array<std::string, 3> names;  // English, French, both
    } cases[] = {
        {0, 5, {"Entry List", "Liste d`inscriptions", "Entry List - Liste d`inscriptions"}},
        {0, 7,
         {"Entry List - Alphabetical", std::string("Liste d`inscriptions - ordre alphabétique"_w),
          std::string("Entry List-Alphabetical Liste d`inscriptions-ordre alphabétique"_w)}},
        {1, 1,
         {"Start List - Draw - Coaches -",
          std::string("Liste de départ - Tirage au sort avec entraîneurs -"_w),
          std::string("Start List-Draw-Coaches Liste de départ - Tirage au sort avec entraîneurs -"_w)}},
        {1, 8,
         {"Detailed - Coaches -", std::string("Détaillés - entraîneurs -"_w),
          std::string("Detailed-Détaillés - Coaches-entraîneurs -"_w)}},
        {1, 13,
         {"Combined - Announcer -", std::string("Combinée - Annonceur -"_w),
          std::string("Combined-Combinée - Announcer-Annonceur -"_w)}},
        {0, 16, {"Coach Cards", "Coach Cards", "Coach Cards"}},
    };
    for (const Case& c : cases) {
        // The language number is also the index into names: 0 English, 1 French, 2 both. Six cases
        // in three languages make 18 plans, and each must finish as Named and carry its text in
        // reportName.
        for (int language = 0; language < 3; ++language) {
            Competition competition;
            competition.main.Settings.Language = language;
            ReportChoice choice = General(c.item);
            choice.reportTab = c.tab;
            // General has already put the item under tab 0. For a case on tab 1 the item must also
            // stand at index 1, since the plan reads the entry of the chosen tab.
            choice.items[static_cast<size_t>(c.tab)] = c.item;
            const ReportPlan plan = PlanReport(competition, choice);
            EXPECT_EQ(plan.finish, Finish::Named);
            EXPECT_EQ(plan.reportName, c.names[static_cast<size_t>(language)]) << c.item;
        }
    }
}

TEST(ReportDispatcher, WideListsAndOneClubTitles) {
    Competition competition;
    FillNameTables(competition.main, true, 0);
    // Types are first taken out of use, so the count below starts from zero whatever
    // FillNameTables has set.
    for (Events& type : competition.main.EventTable) type.inUse = false;
    for (int type = 0; type < 5; ++type) competition.main.EventTable[type].inUse = true;
    EXPECT_EQ(PlanReport(competition, General(2)).finish, Finish::Portrait);
    // This is the sixth type in use. Types 0 to 4 still fit a portrait page, and one more turns
    // the list to landscape, so the limit lies between five and six.
    competition.main.EventTable[5].inUse = true;
    const ReportPlan wide = PlanReport(competition, General(2));
    EXPECT_EQ(wide.finish, Finish::Landscape);
    EXPECT_EQ(wide.title, "Competitors");
    ReportChoice swimmers;
    swimmers.page = Page::Competitors;
    // The swimmers' page follows the same limit and is landscape because six types are still in
    // use at this point.
    EXPECT_EQ(PlanReport(competition, swimmers).finish, Finish::Landscape);
    swimmers.swimmersTab = 1;  // the fees: portrait whatever the event types
    EXPECT_EQ(PlanReport(competition, swimmers).finish, Finish::Portrait);

    ClubListView& clubs = competition.main.ClubList;
    // Each entry is a text and its tick. With exactly one ticked, the title takes that entry's
    // text, here "TOR-Toronto".
    clubs.items = {{"HAL-Halifax", false}, {"TOR-Toronto", true}, {"MTL-Montreal", false}};
    EXPECT_EQ(PlanReport(competition, General(1)).title, "Financial - TOR-Toronto");
    EXPECT_EQ(PlanReport(competition, General(3)).title, "Competitors - TOR-Toronto");
    EXPECT_EQ(PlanReport(competition, General(4)).title, "Coach Summary Sheet - TOR-Toronto");
    // Two clubs are ticked now. The financial title changes to "Selected Clubs", while the coach
    // summary sheet drops its ending altogether.
    clubs.items[0].ticked = true;
    EXPECT_EQ(PlanReport(competition, General(1)).title, "Financial - Selected Clubs");
    EXPECT_EQ(PlanReport(competition, General(4)).title, "Coach Summary Sheet");
}

TEST(ReportDispatcher, TheRecorderSheetIsOfferedDoubleSpacing) {
    ReportChoice recorder;
    recorder.page = Page::Reports;
    recorder.reportTab = 1;
    recorder.items[1] = 3;
    ReportChoice eventsPage;
    eventsPage.page = Page::Events;
    eventsPage.eventsItem = 3;
    // The recorder sheet can be reached from the Reports page (tab 1, item 3) and from the Events
    // page (item 3), and both ways must ask the same question. Settings and Ui are made anew each
    // time, so the answer to one cannot silence the other.
    for (const ReportChoice& choice : {recorder, eventsPage}) {
        CompetitionSettings settings;
        ScriptedUi ui;
        ui.QueueAnswer(Answer::Yes);
        // True means that this call switched double spacing on, so the caller has something to set
        // back afterwards. It is not simply the state of LineHeight: the second call returns false
        // though LineHeight is still true.
        EXPECT_TRUE(AskDoubleSpacing(choice, settings, ui));
        EXPECT_TRUE(settings.LineHeight);
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.Messages()[0].text, "Print double spaced?\rRecommended");
        // Already double spaced: nothing is asked, and nothing is to be undone.
        EXPECT_FALSE(AskDoubleSpacing(choice, settings, ui));
        EXPECT_EQ(ui.Messages().size(), 1u);
    }
    CompetitionSettings settings;
    ScriptedUi ui;
    ui.QueueAnswer(Answer::No);
    // A refusal leaves LineHeight as it was and returns false. It also uses up the one queued
    // answer, so none is left for the call with General(3).
    EXPECT_FALSE(AskDoubleSpacing(recorder, settings, ui));
    EXPECT_FALSE(settings.LineHeight);
    EXPECT_FALSE(AskDoubleSpacing(General(3), settings, ui));  // no other report asks
    EXPECT_TRUE(ui.Faults().empty());
}

TEST(ReportDispatcher, RunsPreviewsExportsAndKeepsTheLines) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    ScriptedUi ui;
    RecordingReportHost host;
    ReportEngine engine(competition, ui, host);

    // One run has several results: the preview, the title on the clipboard, the PDF named after
    // the title, and the two text files. The progress display must be hidden again at the end.
    engine.RunSelectedReport(General(12));
    ASSERT_EQ(host.previewed, std::vector<std::string>{"Swimmers by Club"});
    EXPECT_EQ(host.clipboard, "Swimmers by Club");
    EXPECT_FALSE(host.progressShown);
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "Exports/pdf/Swimmers by Club.pdf"));
    // The file holds the report's lines, each closed by CR LF. The club counts 2, 1 and 1 add up
    // to the total of 4. The landscape file is written too, but empty, as this report has no
    // landscape lines.
    EXPECT_EQ(ReadBytes(data.Path() / "Exports/ReportPortrait.txt"),
              "            2  1.  Aqua Club\r\n            1  2.  Dolphins\r\n"
              "            1  3.  Seals\r\n            4      Total\r\n");
    EXPECT_EQ(ReadBytes(data.Path() / "Exports/ReportLandscape.txt"), "");

    // The Settings page prints nothing but rewrites the two files empty.
    ReportChoice settings;
    settings.page = Page::Settings;
    engine.RunSelectedReport(settings);
    // The count is still 1, so the Settings page added no preview.
    EXPECT_EQ(host.previewed.size(), 1u);
    EXPECT_EQ(ReadBytes(data.Path() / "Exports/ReportPortrait.txt"), "");

    // The custom portrait report prints the last portrait report's lines again under the title
    // the operator gives.
    engine.RunSelectedReport(General(12));
    ReportChoice custom;
    custom.page = Page::Reports;
    custom.reportTab = 2;
    custom.items[2] = 7;
    // The input is the new title and the answer is for a question asked later in the same run.
    // Both are queued first because the run takes them while it is under way.
    ui.QueueInput("Clubs at the meet");
    ui.QueueAnswer(Answer::No);
    engine.RunSelectedReport(custom);
    // The title of the last portrait report is offered as the text to edit, and the preview then
    // carries what the operator typed.
    EXPECT_EQ(ui.Inputs().back().text, "Swimmers by Club");
    EXPECT_EQ(host.previewed.back(), "Clubs at the meet");
    // Three clubs and the total make four lines, the same as in the list that is printed again.
    EXPECT_EQ(host.lines.size(), 4u);
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "Exports/pdf/Clubs at the meet.pdf"));
    // In a Chinese competition the report's file keeps the Chinese characters of its title.
    competition.main.Settings.OtherLanguage = true;
    // The title is given as GBK bytes, while the file on disk must carry the same characters in
    // its Unicode name. The colon, which Windows does not allow in a file name, becomes a hyphen.
    ui.QueueInput("\xC8\xAB\xB9\xFA \xB5\xA5\xC8\xCB: 13-15");  // "全国 单人: 13-15"
    ui.QueueAnswer(Answer::No);
    engine.RunSelectedReport(custom);
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "Exports/pdf/全国 单人- 13-15.pdf"));
    EXPECT_TRUE(ui.Faults().empty());
}

// After the coaches list, "Save as Excel?" leads to the save dialog in the exports' backups, the
// text file, and the question whether to open its folder.
TEST(ReportDispatcher, TheCoachesListIsSavedAsText) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    StringGrid& coaches = competition.members.GridAllCoaches;
    std::vector<std::string> coach(CoachCol::Count);
    coach[CoachCol::Club] = "Aqua Club";
    coach[CoachCol::Participating] = "1";
    coach[CoachCol::Name] = "Lee, Kim";
    // The coach is appended at the first free row. With the participating column at "1", this is
    // the one numbered line in the saved text.
    coaches.SetRow(coaches.RowCount(), coach);
    ScriptedUi ui;
    RecordingReportHost host;
    ReportEngine engine(competition, ui, host);

    // No: nothing more. Cancel in the dialog: no file.
    ui.QueueAnswer(Answer::No);
    engine.RunSelectedReport(General(14));
    // The host has no savedAs yet, which acts as Cancel. One save request after two runs also
    // shows that the first run, answered No, never reached the dialog.
    ui.QueueAnswer(Answer::Yes);
    engine.RunSelectedReport(General(14));
    ASSERT_EQ(host.saveRequests.size(), 1u);
    // A copy is needed, because the third run adds another request and a growing vector may move
    // its elements, leaving a reference dangling.
    const SaveFileRequest request = host.saveRequests[0];
    EXPECT_EQ(request.name, "Coaches.xls");
    EXPECT_EQ(request.types.at(request.selectedType), "Microsoft Excel (*.xls)");
    // The folder must exist by the time the dialog is shown, even though nothing has been saved in
    // it yet.
    EXPECT_TRUE(std::filesystem::is_directory(request.folder));
    EXPECT_EQ(request.folder, data.Path() / "Exports" / "Backups" / "xls");

    host.savedAs = request.folder / "Coaches.xls";
    // Two answers for one run: the first accepts saving as Excel, the second opens the containing
    // folder.
    ui.QueueAnswer(Answer::Yes);
    ui.QueueAnswer(Answer::Yes);
    engine.RunSelectedReport(General(14));
    // In spite of the .xls name the content is plain text with tabs between the columns. Four
    // lines about the meet and a blank one come before the headings, and "Lee, Kim" loses its
    // comma.
    EXPECT_EQ(ReadBytes(*host.savedAs),
              "Spring Invitational\r\nHarbour Pool\r\nHarbour Aquatic Centre\r\nHalifax, NS\r\n"
              "\r\n#\tCoach\tClub\tLevel\t#\r\n1\tLee Kim\tAqua Club\t\t\r\n");
    // The runs ask one, one and two questions, so the last one is at index 3.
    ASSERT_EQ(ui.Messages().size(), 4u);
    EXPECT_EQ(ui.Messages()[3].text, "Done !\rWould you like to open the containing folder?");
    EXPECT_EQ(host.opened, std::vector<std::filesystem::path>{request.folder});
}

TEST(ReportDispatcher, TheSwimmersPagesFinanceTabPrintsTheFinancialReport) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    ScriptedUi ui;
    RecordingReportHost host;
    ReportEngine engine(competition, ui, host);
    ReportChoice finance;
    finance.page = Page::Competitors;
    // Tab 1 of the Competitors page prints fees instead of the swimmers' list, and the preview's
    // title names all clubs.
    finance.swimmersTab = 1;
    engine.RunSelectedReport(finance);
    ASSERT_EQ(host.previewed, std::vector<std::string>{"Financial : All Clubs"});
    // This has to be an ASSERT, since front() and back() on an empty vector are undefined.
    ASSERT_FALSE(host.lines.empty());
    EXPECT_EQ(host.lines.front().substr(0, 22), "Club         Aqua Club");
    EXPECT_EQ(host.lines.back().substr(0, 11), "Grand Total");
    EXPECT_TRUE(ui.Messages().empty());
}

TEST(ReportDispatcher, ABuilderErrorHidesTheProgressBar) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    // The text is no number, so the report of competitors by event fails while it is being built.
    // The exception must still reach the caller, with the progress display taken down on the way
    // and nothing previewed.
    competition.main.GridTimeTable.SetCell(TimeTableCol::Group, 2, "x");
    ScriptedUi ui;
    RecordingReportHost host;
    ReportEngine engine(competition, ui, host);
    EXPECT_THROW(engine.RunSelectedReport(General(13)), ConvertError);
    EXPECT_FALSE(host.progressShown);
    EXPECT_TRUE(host.previewed.empty());
}

// A file where a format's folder should be stops that format alone, and the message says why.
TEST(ReportDispatcher, AFileInPlaceOfTheExportFolderIsNamed) {
    struct Case {
        int format;
        const char* written;  // empty: refused
    } cases[] = {
        {OutputFormat::Pdf, ""},
        {OutputFormat::Html, "Exports/html/Clubs.html"},
        {OutputFormat::Jpeg, "Exports/jpeg/Clubs.jpeg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        TempFolder data;
        Competition competition;
        FillReportFixture(competition, data.Path());
        competition.main.Settings.Format = c.format;
        std::filesystem::create_directories(data.Path() / "Exports");
        // An empty file takes the name of the PDF folder. The Exports folder is made first so that
        // the file can be put inside it, and the folders of the other formats are left free.
        WriteBytes(data.Path() / "Exports/pdf", "");
        ScriptedUi ui;
        RecordingReportHost host;
        ReportEngine engine(competition, ui, host);
        engine.RunSelectedReport(General(11));
        // HTML and JPEG write to folders of their own, so for them the report must succeed without
        // a message; the rest of the loop is for PDF alone.
        if (*c.written) {
            EXPECT_TRUE(ui.Messages().empty());
            EXPECT_TRUE(std::filesystem::exists(data.Path() / c.written));
            continue;
        }
        ASSERT_EQ(ui.Messages().size(), 1u);
        const std::string& text = ui.Messages()[0].text;
        // Only part of the text is compared, because the full path includes the temporary folder,
        // which is not fixed.
        EXPECT_NE(text.find("Exports/pdf\". Not a directory"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// A host whose event picker answers with one event and whose rotation window is confirmed.
class PickingHost : public RecordingReportHost {
public:
    // Each call is noted before the answer is given, so a test can check what the picker was asked
    // to offer. While choice is unset the answer is an empty optional, the same as a cancelled
    // picker.
    std::optional<EventChoice> PickEvent(const EventPickerSetup& setup) override {
        setups.push_back(setup);
        return choice;
    }
    // Leaving ranges untouched stands for a window confirmed with its proposed values.
    void ShowRotation(RotationRanges& ranges) override { shownFor = ranges.swimmers; }

    std::optional<EventChoice> choice;
    std::vector<EventPickerSetup> setups;
    // The value -1 means that the window was never shown; 0 is a real result that a test expects.
    int shownFor = -1;
};

// The award reports preview under their builder's title; the workbooks end the command as
// their builder returns, with nothing previewed, exported or kept.
TEST(ReportDispatcher, AwardReportsAndWorkbooksGoToTheAwardsBuilder) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    ScriptedUi ui;
    RecordingReportHost host;
    ReportEngine engine(competition, ui, host);
    std::vector<std::pair<int, std::string>> asked;  // item, title when the builder starts
    // The builder notes the title it finds and then replaces it, so the test can tell the planned
    // title from the built one. Lines are set for each item, so a missing preview can come only
    // from the return value: true for 14 to 16 lets the report go on, false ends the command.
    engine.SetAwardsBuilder([&](ReportForms& forms, Ui&, const EventPicker&, int item) {
        asked.emplace_back(item, forms.portrait.title.caption);
        forms.portrait.title.caption = "Built " + std::to_string(item);
        forms.portrait.lines = {"a line"};
        return item >= 14 && item <= 16;
    });
    ReportChoice choice;
    choice.page = Page::Reports;
    choice.reportTab = ReportTab::Events;
    for (int item : {14, 15, 16, 5, 6, 21}) {
        choice.items[ReportTab::Events] = item;
        engine.RunSelectedReport(choice);
    }
    ReportChoice page;
    page.page = Page::Events;
    // Items 5 and 6 of the Events page must reach the builder with the same numbers and titles as
    // on the Reports page, which is why both pairs stand twice in the list below.
    for (int item : {5, 6}) {
        page.eventsItem = item;
        engine.RunSelectedReport(page);
    }
    EXPECT_EQ(asked, (std::vector<std::pair<int, std::string>>{
                         {14, "Aggregate-Combined Report (Solo, Duet, Team)"},
                         {15, "Aggregate-Combined Report (with figures)"},
                         {16, "Figure Rankings"},
                         {5, "Graph Sheets for Figures (portrait)"},
                         {6, "Graph Sheets for Figures (landscape)"},
                         {21, "Judge Raw Data"},
                         {5, "Graph Sheets for Figures (portrait)"},
                         {6, "Graph Sheets for Figures (landscape)"}}));
    EXPECT_EQ(host.previewed, (std::vector<std::string>{"Built 14", "Built 15", "Built 16"}));
    // The clipboard has the planned title of item 16, not "Built 16", so it is filled from the
    // title before the builder changes it. The later items return false and leave it alone.
    EXPECT_EQ(host.clipboard, "Figure Rankings");
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "Exports/pdf/Built 16.pdf"));
    EXPECT_TRUE(ui.Messages().empty());
}

TEST(ReportDispatcher, ScheduleSwimmersAndEventReportsRunFromTheirPages) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    MainFormStore& store = competition.main;
    for (int row = 2; row < store.GridTimeTable.RowCount(); ++row)
        store.GridTimeTable.SetCell(TimeTableCol::Panels, row, "12");
    store.ClubList.items = {{"Aqua Club", true}, {"Dolphins", true}, {"Seals", true}};
    ScriptedUi ui;
    PickingHost host;
    ReportEngine engine(competition, ui, host);

    ReportChoice timetable;
    timetable.page = Page::TimeTable;
    engine.RunSelectedReport(timetable);
    ReportChoice other;
    other.page = Page::Reports;
    other.reportTab = ReportTab::Other;
    // The previews expected below come in the order of the runs: the timetable page, then items 1,
    // 4 and 5 of this tab, which give "Age Groups" and twice "Timetable".
    for (int item : {1, 4, 5}) {
        other.items[ReportTab::Other] = item;
        engine.RunSelectedReport(other);
    }
    ReportChoice medals;
    medals.page = Page::Competitors;
    // This tab makes two reports in a single run, "Medals" and "Team Medals", so five runs give
    // six previews.
    medals.swimmersTab = 2;
    engine.RunSelectedReport(medals);
    EXPECT_EQ(host.previewed, (std::vector<std::string>{"Timetable", "Age Groups", "Timetable",
                                                        "Timetable", "Medals", "Team Medals"}));
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "Exports/pdf/Team Medals.pdf"));

    // The announcer's championship list, one result a club: its export name says both.
    EventChoice solo;
    solo.group = "2";
    solo.event = 1;
    solo.round = 5;
    // One result a club turns the list into a summary. The preview title does not show it, but the
    // file name gains "Summary - Announcer", with underscores for the spaces of the event part.
    solo.options[ReportOption::OnePerCountry] = true;
    host.choice = solo;
    ReportChoice announcer;
    announcer.page = Page::Reports;
    announcer.reportTab = ReportTab::Events;
    announcer.items[ReportTab::Events] = 12;
    ui.QueueAnswer(Answer::Yes);
    engine.RunSelectedReport(announcer);
    ASSERT_EQ(host.previewed.size(), 7u);
    EXPECT_EQ(host.previewed.back(), "Points - 12 and Under Women Solo Free Final");
    EXPECT_TRUE(
        std::filesystem::exists(data.Path() / "Exports/pdf/Points - Summary - Announcer - "
                                              "Points_-_12_and_Under_Women_Solo_Free_Final.pdf"));

    // The rotation sheet, from the Events page's list: the age group alone is asked.
    EventChoice figures;
    figures.group = "2";
    host.choice = figures;
    // The row is a figures event of group "2", with event "0" and round "6". It must be in the
    // timetable before the rotation sheet runs, and the pick above names only the group.
    store.GridTimeTable.SetRow(store.GridTimeTable.RowCount(),
                               {"F1", "2024-03-08", "08:00", "2", "0", "6", "", "0", "2", "", "",
                                "", "", "", "", "0", "0", "0", "0"});
    ReportChoice rotation;
    rotation.page = Page::Events;
    rotation.eventsItem = 4;
    engine.RunSelectedReport(rotation);
    // The last setup belongs to the rotation sheet; the flag shows that the picker offered no
    // event and round.
    EXPECT_FALSE(host.setups.back().eventAndRound);
    // Starting from -1, the value 0 shows that the window did open, with a count of no swimmers.
    EXPECT_EQ(host.shownFor, 0);
    EXPECT_EQ(host.previewed.back(), "12 and Under Figures");
    EXPECT_TRUE(ui.Faults().empty());
}

TEST(ReportDispatcher, EventReportsTakeTheMergedGroupsAsTheTimetableHoldsThemNow) {
    TempFolder folder;
    // The demo is copied so that loading and exporting work in the temporary folder and leave the
    // shared data unchanged.
    std::filesystem::copy(TIDEWELL_DEMO, folder.Path(), std::filesystem::copy_options::recursive);
    Competition competition;
    competition.main.DataFolder = folder.Path();
    ScriptedUi ui;
    ASSERT_EQ(LoadCompetition(competition, ui, 1920).outcome, LoadOutcome::Loaded);
    competition.main.Settings.Format = 0;
    BuildScoringEventList(competition);  // as the Events page leaves the lists
    StringGrid& timeTable = competition.main.GridTimeTable;
    // Zero stands for "not found", since the search starts at row 2. If several rows match, the
    // last one is kept.
    int solo12 = 0;
    for (int r = 2; r < timeTable.RowCount(); ++r)
        if (timeTable.Cell(TimeTableCol::Group, r) == "5" &&
            timeTable.Cell(TimeTableCol::Event, r) == "1")
            solo12 = r;
    ASSERT_GT(solo12, 0);

    PickingHost host;
    // The pick is the solo of group 6, the one that receives the merged group, and it stays the
    // same for the three runs.
    host.choice = EventChoice{"6", 1, 1, {}};
    ReportEngine engine(competition, ui, host);
    ReportChoice startList;
    startList.page = Page::Reports;
    startList.reportTab = ReportTab::Events;
    startList.items[ReportTab::Events] = 0;
    engine.RunSelectedReport(startList);
    // The lines are copied because the host's list is replaced by the next run.
    const std::vector<std::string> alone = host.lines;

    // The timetable editor merges the 12 and Under solo into the 13-15 one; no page is shown.
    timeTable.SetCell(TimeTableCol::MergeGroup, solo12, "6");
    // BuildScoringEventList is left out on purpose: the scoring lists still describe the time
    // before the merge, so a longer start list shows that the run takes the groups from the
    // timetable itself.
    engine.RunSelectedReport(startList);
    const std::vector<std::string> together = host.lines;
    EXPECT_GT(together.size(), alone.size());
    // After the lists are rebuilt the output must not change, which shows that the run before was
    // already complete.
    BuildScoringEventList(competition);
    engine.RunSelectedReport(startList);
    EXPECT_EQ(host.lines, together);
}

}  // namespace
}  // namespace tw
