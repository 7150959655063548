/*
 * Runs menu commands that act on a whole competition and checks what they leave behind: files in a
 * temporary data folder, changed settings, messages and folder requests. The fixture joins a real
 * main window and the command object to a scripted user interface and a recording shell, and its
 * hooks answer from plain fields that a test sets. A test prepares store, files and scripted
 * answers first, then triggers an action by name, since the command asks its questions while the
 * trigger is still running. Pages that open meanwhile are operated by the first callback given to
 * OnDialog, and the second callback starts the command. PDF results are read back with external
 * command-line tools.
 */
#include "exchange/ui/exchange_commands.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <map>
#include <memory>

#include "data/grid_layouts.h"
#include "data/notebook_pages.h"
#include "editor/record_editor.h"
#include "editor/ui/editor_form.h"
#include "exchange/archive.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/file_read.h"
#include "platform/files/temp_folder.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/shell/recording_shell.h"
#include "reports/report_export.h"
#include "shell/ui/main_form.h"
#include "support/on_dialog.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

// Declaration order matters here. Members are destroyed in reverse, so the commands go before the
// window they refer to, and both go before the store, the scripted interface, the shell and the
// folders. The hooks capture this, which is why the command object must not outlive the fixture.
class ExchangeCommandsTest : public testing::Test {
protected:
    ExchangeCommandsTest() {
        // Set before the window and the commands exist, so that what they write lands in the
        // temporary folder and is removed from the path of any real competition data.
        competition.main.DataFolder = data.Path();
        window = std::make_unique<TMainForm>(competition, ui, shell);
        window->ApplyStoreToFrame();
        ExchangeFrame hooks;
        // The comma expression counts the call and then yields true, so a save is reported as
        // successful without writing a file. Tests read the count to learn whether a command saved
        // first.
        hooks.saveCompetition = [this](bool) { return ++saves, true; };
        hooks.startBackupTimer = [] {};
        hooks.setArchiveInProgress = [](bool) {};
        hooks.endWithoutSaving = [this] { ended = true; };
        // There is no scoring page in these tests; the commands that need one have their own
        // fixture.
        hooks.scoringPage = [] { return nullptr; };
        hooks.showPage = [](int) {};
        hooks.storeChanged = [] {};
        // An empty datesGiven plays the operator cancelling: the hook returns false and leaves
        // details untouched. Otherwise the prepared details replace the whole structure and the
        // hook returns true.
        hooks.askCompetitionDates = [this](CompetitionDetails& details) {
            if (!datesGiven) return false;
            details = *datesGiven;
            return true;
        };
        hooks.chooseFolder = [this](const QString&) { return chosenFolder; };
        // The box is looked up in the window at the moment of the call, so a click made by a test
        // between two commands takes effect. A missing box counts as not ticked.
        hooks.printCombined = [this] {
            const auto* box = window->findChild<QAbstractButton*>("PrintCombined");
            return box && box->isChecked();
        };
        // Fixed time, so that stamped file names can be written out in the tests. In std::tm years
        // count from 1900 and months from 0, which makes 124, 4, 1, 14 and 30 the moment
        // 2024-05-01 14:30.
        hooks.clock = [] {
            std::tm time{};
            time.tm_year = 124;
            time.tm_mon = 4;
            time.tm_mday = 1;
            time.tm_hour = 14;
            time.tm_min = 30;
            return time;
        };
        // Comes last because it takes the finished window by reference and the hooks by move; a
        // hook assigned to the local structure after this line would not reach the commands.
        commands = std::make_unique<ExchangeCommands>(*window, competition, ui, std::move(hooks));
    }

    TempFolder data;
    TempFolder elsewhere;
    Competition competition;
    ScriptedUi ui;
    RecordingShell shell;
    std::unique_ptr<TMainForm> window;
    std::unique_ptr<ExchangeCommands> commands;
    int saves = 0;
    bool ended = false;
    // Empty stands for a cancelled folder choice.
    std::optional<fs::path> chosenFolder;
    // Stays set once given, so later runs of the command in the same test receive the same details
    // again.
    std::optional<CompetitionDetails> datesGiven;
};

// Full restore: an archive is made from one folder and imported into another that already holds a
// competition, after which the program must be told to end without saving. Saving at that point
// would write the old competition in memory over the restored files.
TEST_F(ExchangeCommandsTest, ImportPageRestoresTheArchiveChosenAndEndsTheProgram) {
    WriteBytes(elsewhere.Path() / "MeetInfo.twshavel", "archived meet");
    WriteBytes(elsewhere.Path() / "HavelTidewell.Ini", "[General]\r\n");
    // The archive is made by the program's own writer, and the name given becomes the file name:
    // "Spring" gives Exports/Backups/Spring.bak below the source folder.
    ASSERT_TRUE(WriteArchiveFile(elsewhere.Path(), "Spring"));
    const fs::path archive = elsewhere.Path() / "Exports" / "Backups" / "Spring.bak";
    // Spelled in lower case, unlike the archived MeetInfo.twshavel, to test how the restore treats
    // a name that differs only in case.
    WriteBytes(data.Path() / "meetinfo.twshavel", "current meet");
    WriteBytes(data.Path() / "Velmar.ini", "port");
    QAction* item = window->Command("ImportEntireCompetitionOpen1");
    ASSERT_TRUE(item->isEnabled());
    OnDialog<TEditorForm>(
        [&](TEditorForm& editor) {
            editor.findChild<QLineEdit*>("ImportFile")
                ->setText(QString::fromStdString(archive.string()));
            auto* list = editor.findChild<QListWidget*>("ImportCheckList");
            // Sets all three boxes explicitly, so the outcome does not hang on how the page
            // starts: item 1 is ticked, items 0 and 2 are not.
            for (int i = 0; i < 3; ++i) list->item(i)->setCheckState(i == 1 ? Qt::Checked : Qt::Unchecked);
            editor.findChild<QPushButton*>("ButtonOK")->click();
        },
        [&] { item->trigger(); });
    EXPECT_TRUE(ended);
    // The archived content must arrive under the spelling already on disk. On a case-sensitive
    // file system a restore under the archive's own spelling would leave two files, the old one
    // still holding "current meet", and the next check would find the second.
    EXPECT_EQ(ReadBytes(data.Path() / "meetinfo.twshavel"), "archived meet");
    EXPECT_FALSE(fs::exists(data.Path() / "MeetInfo.twshavel"));
    EXPECT_FALSE(fs::exists(data.Path() / "Velmar.ini"));  // "Delete Safety Backups" ticked
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, RestartAfterImport().english);
}

// The file must be recognised as foreign before anything is exported or deleted. All three boxes
// are ticked to make this strict: a command that carried out the ticked steps first would change
// the folder.
TEST_F(ExchangeCommandsTest, ImportOfAForeignFileChangesNothingAndKeepsRunning) {
    // Starts with the signature of a ZIP file but has no archive behind it, so a look at the first
    // four bytes alone is not enough to accept it.
    WriteBytes(elsewhere.Path() / "foreign.bak", "PK\x03\x04 not ours");
    WriteBytes(data.Path() / "MeetInfo.twshavel", "current meet");
    WriteBytes(data.Path() / "meetinfo 2024-05-01-14-00.twshavel", "copy");
    OnDialog<TEditorForm>(
        [&](TEditorForm& editor) {
            editor.findChild<QLineEdit*>("ImportFile")
                ->setText(QString::fromStdString((elsewhere.Path() / "foreign.bak").string()));
            auto* list = editor.findChild<QListWidget*>("ImportCheckList");
            // The page starts with nothing to export or delete.
            for (int i = 0; i < 3; ++i) EXPECT_EQ(list->item(i)->checkState(), Qt::Unchecked);
            for (int i = 0; i < 3; ++i) list->item(i)->setCheckState(Qt::Checked);
            editor.findChild<QPushButton*>("ButtonOK")->click();
        },
        [&] { window->Command("ImportEntireCompetitionOpen1")->trigger(); });
    EXPECT_FALSE(ended);
    // Comparing the whole set of names catches both directions: a deleted backup copy and an extra
    // file left by a half-finished import or export.
    EXPECT_EQ(Entries(data.Path()), (std::set<std::string>{"MeetInfo.twshavel",
                                                           "meetinfo 2024-05-01-14-00.twshavel"}));
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_TRUE(ui.Messages()[0].text.starts_with("Not a Competition Export File"));
}

// Two runs of the same command, first with both source files present and then with the ini file
// gone. The first must be silent, the second must give one warning.
TEST_F(ExchangeCommandsTest, SafetyBackupSaysWhenACopyCouldNotBeMade) {
    WriteBytes(data.Path() / "MeetInfo.twshavel", "meet");
    WriteBytes(data.Path() / "HavelTidewell.Ini", "ini");
    window->Command("SafetyBackup1")->trigger();
    // The competition is saved once as part of the command, so the copy is taken from saved data.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(ui.Messages().empty());
    // The stamp comes from the fixed clock, to the minute: 14:30 gives "14-30". As the clock
    // stands still, the second run works with the same stamp.
    EXPECT_TRUE(fs::exists(data.Path() / "meetinfo 2024-05-01-14-30.twshavel"));
    fs::remove(data.Path() / "HavelTidewell.Ini");
    window->Command("SafetyBackup1")->trigger();
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].kind, MessageKind::Warning);
}

// Without a file manager to show the folder, the status line says which file was written.
TEST_F(ExchangeCommandsTest, AnExportNamesItsFileOnTheStatusLineWhenNoFileManagerShowsIt) {
    StringGrid& timetable = competition.main.GridTimeTable;
    // Timetable entries start at row 2, so three rows hold one entry. Events and team entries, in
    // their own grids, start at row 1.
    timetable.SetRowCount(3);
    for (const int col :
         {TimeTableCol::Group, TimeTableCol::Event, TimeTableCol::Type, TimeTableCol::Panels})
        timetable.SetCell(col, 2, "1");
    // From here on the shell refuses to open folders, which leads the export to its fallback on
    // the status line.
    shell.FailFolders();
    // Language 0 expects the English prefix and 1 the French one. The setting changes between two
    // triggers with the window left open, so the command has to read it anew on each run.
    for (const auto& [language, shown] : {std::pair{0, "Saved: "}, {1, "Enregistr\u00e9 : "}}) {
        competition.main.Settings.Language = language;
        window->Command("ExportTimetableandJudgestoXML1")->trigger();
        // The full path is compared, not just the file name, because the operator has nothing else
        // to find the file by.
        EXPECT_EQ(window->statusBar()->currentMessage(),
                  QString::fromUtf8(shown) +
                      QString::fromStdString((data.Path() / "TimeTable-Judges.xml").string()));
    }
    EXPECT_TRUE(ui.Messages().empty());
}

// One good export followed by one that fails. The bytes of the first are kept in xml and serve as
// the yardstick for the second, which must leave the file exactly as it was.
TEST_F(ExchangeCommandsTest, TimetableXmlIsWrittenIntoTheDataFolderWhichIsThenShown) {
    StringGrid& timetable = competition.main.GridTimeTable;
    timetable.SetRowCount(3);
    for (const int col :
         {TimeTableCol::Group, TimeTableCol::Event, TimeTableCol::Type, TimeTableCol::Panels})
        timetable.SetCell(col, 2, "1");
    window->Command("ExportTimetableandJudgestoXML1")->trigger();
    const std::optional<std::string> xml = ReadFileBytes(data.Path() / "TimeTable-Judges.xml");
    ASSERT_TRUE(xml);
    EXPECT_NE(xml->find("\t\t<Event ShortName=\"?S\""), std::string::npos);
    EXPECT_TRUE(ui.Messages().empty());
    // A single request, for the data folder itself: this document goes there and not below Exports
    // as the result files do.
    ASSERT_EQ(shell.Requests().size(), 1u);
    EXPECT_EQ(shell.Requests()[0].kind, ShellRequest::Kind::OpenFolder);
    EXPECT_EQ(shell.Requests()[0].target, data.Path().string());

    // A cell that is not a number: the standard error, the document as it was, no folder.
    timetable.SetCell(TimeTableCol::Panels, 2, "five");
    window->Command("ExportTimetableandJudgestoXML1")->trigger();
    EXPECT_EQ(ReadFileBytes(data.Path() / "TimeTable-Judges.xml"), xml);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(shell.Requests().size(), 1u);
}

// Three triggers of one checkable item: switching on with the choice cancelled, switching on with
// a folder, and switching off. The item must show the real state after each, although a checkable
// action flips its own tick when triggered.
TEST_F(ExchangeCommandsTest, AutoExportStaysOffWhenTheFolderChoiceIsCancelled) {
    QAction* item = window->Command("AutoExportThisEvent1");
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_TRUE(ui.Messages()[0].text.starts_with("Please choose a destination folder"));
    // From now on the folder hook returns a folder, so the next trigger can succeed.
    chosenFolder = elsewhere.Path();
    item->trigger();
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(commands->AutoExportFolder(), chosenFolder);
    item->trigger();  // off without a question
    EXPECT_FALSE(item->isChecked());
    // Each attempt to switch on shows one message and switching off shows none: 1 + 1 + 0 = 2.
    EXPECT_EQ(ui.Messages().size(), 2u);
}

// Three runs of the command, each getting one step further before something is cancelled. The five
// timetable rows and the practice file are markers: they must survive the first two runs and be
// gone after the third.
TEST_F(ExchangeCommandsTest, EachCancelOfNewCompetitionDeletesNothing) {
    competition.main.GridTimeTable.SetRowCount(5);
    fs::create_directories(data.Path() / "Exports" / "Practice");
    WriteBytes(data.Path() / "Exports" / "Practice" / "Solo.pra", "practice");
    const std::string title = competition.main.Settings.Title1;
    // On the dates page: nothing changes.
    window->Command("NewCompetition1")->trigger();
    // datesGiven is still empty, so the dates hook reported a cancel and the old title must stand.
    EXPECT_EQ(competition.main.Settings.Title1, title);
    // On the choices page: the new titles stay, nothing is emptied or deleted.
    datesGiven = CompetitionDetails{"2024-07-01", "2024-07-04", "Summer", "Meet", "Pool", "Town"};
    OnDialog<TEditorForm>(
        [](TEditorForm& editor) { editor.findChild<QPushButton*>("ButtonCancel")->click(); },
        [&] { window->Command("NewCompetition1")->trigger(); });
    // The details are stored as soon as the dates page is accepted, and a cancel on the following
    // page does not roll them back. That is why title and start date are new here while the grid
    // still has its 5 rows.
    EXPECT_EQ(competition.main.Settings.Title1, "Summer");
    EXPECT_EQ(competition.main.Settings.Start, "2024-07-01");
    EXPECT_EQ(competition.main.GridTimeTable.RowCount(), 5);
    EXPECT_TRUE(fs::exists(data.Path() / "Exports" / "Practice" / "Solo.pra"));
    // The archive's name question cancelled: the command goes on without it.
    ui.QueueInput(std::nullopt);
    // Both replies are queued before the trigger: the empty input cancels the name question, and
    // No answers the question that needs a button.
    ui.QueueAnswer(Answer::No);
    OnDialog<TEditorForm>(
        [](TEditorForm& editor) { editor.findChild<QPushButton*>("ButtonOK")->click(); },
        [&] { window->Command("NewCompetition1")->trigger(); });
    ASSERT_EQ(ui.Inputs().size(), 1u);
    // The proposed name joins the two titles with an underscore: "Summer" and "Meet" give
    // "Summer_Meet".
    EXPECT_EQ(ui.Inputs()[0].text, "Summer_Meet");
    // OK on the choices page had already confirmed the new competition, so the cancelled name
    // costs just the archive. Emptying takes the timetable from 5 rows to 2, the rows above the
    // first entry.
    EXPECT_EQ(competition.main.GridTimeTable.RowCount(), 2);
    EXPECT_FALSE(fs::exists(data.Path() / "Exports" / "Practice" / "Solo.pra"));
    EXPECT_TRUE(ui.Faults().empty());
}

// Two 2022 events at the same time with one entry each, the second of a federation group.
void TwoEventsAtNine(Competition& competition) {
    // The tables are filled from index 1, and the grid cells refer to them by that index written
    // as text: a group cell of "2" means AgeGroupTable[2], "Aqua Senior".
    MainFormStore& store = competition.main;
    store.Settings.Title1 = "Spring";
    store.Settings.Title2 = "Open";
    store.AgeGroupTable[1] = {.name = "G1", .alternateName = "Junior", .inUse = true};
    store.AgeGroupTable[2] = {.name = "G2", .alternateName = "Aqua Senior", .inUse = true};
    store.EventTable[1].names = {"Solo", "Solo"};
    store.PhaseTable[1].names = {"Final", "Finale"};
    StringGrid& timetable = store.GridTimeTable;
    // Four rows hold the entries in rows 2 and 3, whereas the three rows of the other grids hold
    // theirs in rows 1 and 2.
    timetable.SetRowCount(4);
    store.GridEvents.SetColCount(EventsCol::Count);
    store.GridEvents.SetRowCount(3);
    store.GridTeamComposition.SetRowCount(3);
    store.GridTeamSheets.SetRowCount(3);
    // The loop counts timetable rows, and row - 1 gives both the group and the row in the events
    // and entries grids. Timetable row 3 thus belongs to group "2" and to row 2 of the other two.
    for (int row = 2; row <= 3; ++row) {
        const std::string group = std::to_string(row - 1);
        for (const auto& [col, value] :
             std::initializer_list<std::pair<int, std::string>>{
                 {TimeTableCol::Day, "2024-05-18"}, {TimeTableCol::Start, "09:00"},
                 {TimeTableCol::Group, group}, {TimeTableCol::Event, "1"},
                 {TimeTableCol::Type, "1"}, {TimeTableCol::Panels, "11"},
                 {TimeTableCol::AwardSystem2022, "1"}, {TimeTableCol::Tech1, "2"}})
            timetable.SetCell(col, row, value);
        // Group, event and type repeat the timetable's values, which ties a line of the events
        // grid to its timetable line. Day and start are equal for both events, as combined slips
        // need.
        store.GridEvents.SetCell(EventsCol::Group, row - 1, group);
        store.GridEvents.SetCell(EventsCol::Event, row - 1, "1");
        store.GridEvents.SetCell(EventsCol::Type, row - 1, "1");
        StringGrid& entries = store.GridTeamComposition;
        for (const auto& [col, value] : std::initializer_list<std::pair<int, std::string>>{
                 {EntryCol::Group, group}, {EntryCol::Event, "1"}, {EntryCol::Round, "1"},
                 {EntryCol::Order, "1"}, {EntryCol::Club, "NOR-Club " + group},
                 {EntryCol::Swimmers, ";LAST, First;"}, {EntryCol::Score, "70.0000"}})
            entries.SetCell(col, row - 1, value);
    }
}

TEST_F(ExchangeCommandsTest, TheEventsPageJudgeSlipsListMakesTheSlipsOfTheChosenEvent) {
    TwoEventsAtNine(competition);
    window->show();
    window->MainMenuClick(Page::Events);
    // Row 1 is the Junior event. The slips are made for the current row, so it must be set before
    // the list is used.
    competition.main.GridEvents.SetCurrentRow(1);
    auto* slips = window->findChild<QListWidget*>("ReportListJudgeSlips");
    ASSERT_TRUE(slips);
    // The signal is emitted directly instead of sending mouse events, which keeps the test
    // independent of where the item is drawn.
    emit slips->itemDoubleClicked(slips->item(0));
    const fs::path folder = data.Path() / "Exports" / "Judge Slips";
    // The name is put together from the timetable line and the tables: day, start with the colon
    // turned into a dash, kind of slip, then group, event and phase. The group appears under its
    // alternate name, "Junior" and not "G1".
    EXPECT_TRUE(fs::exists(folder / "2024-05-18 09-00 Elements-Junior Solo Final.xls"));
    ASSERT_EQ(shell.Requests().size(), 1u);
    EXPECT_EQ(shell.Requests()[0].target, folder.string());

    // "Print Combined" makes one workbook of both events, whichever menu item runs.
    window->findChild<QAbstractButton*>("PrintCombined")->click();
    // Item 6 makes the whole set, so one double click must yield the six workbooks named below.
    // With the box ticked their names carry "Combined" in place of group, event and phase.
    slips->setCurrentRow(6);
    emit slips->itemDoubleClicked(slips->item(6));
    for (const char* name : {"Elements", "Impression", "STC", "DTC", "CoachCard", "DTC Explanation"})
        EXPECT_TRUE(fs::exists(folder / ("2024-05-18 09-00 Combined " + std::string(name) + ".xls")))
            << name;
    EXPECT_EQ(shell.Requests().size(), 2u) << "only the last kind opens the folder";
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(ExchangeCommandsTest, ResultsWorkbooksAndResultsXmlAreWrittenFromTheExportMenu) {
    TwoEventsAtNine(competition);
    window->Command("ExportallClubNationRoutineResultsExcel1")->trigger();
    const fs::path xls = data.Path() / "Exports" / "xls";
    // Titles "Spring" and "Open" are joined as "Spring_Open" and followed by the kind of result.
    EXPECT_TRUE(fs::exists(xls / "Spring_Open-routine results clubs.xls"));
    ASSERT_EQ(shell.Requests().size(), 1u);
    EXPECT_EQ(shell.Requests()[0].target, xls.string());

    window->Command("ExportallResultsXML1")->trigger();
    const std::optional<std::string> xml =
        ReadFileBytes(data.Path() / "Exports" / "XML" / "Spring_Open.xml");
    ASSERT_TRUE(xml);
    EXPECT_NE(xml->find("AgeGroup=\"Aqua Senior\""), std::string::npos);
    // The first message of the test: the workbook export succeeded silently. Its count is 1
    // although two events exist, since the Junior group is not part of this document.
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, "1 Senior events exported");
    EXPECT_EQ(shell.Requests().back().target, (data.Path() / "Exports" / "XML").string());

    // A score that is no number: the standard error, the document as it was.
    competition.main.GridTeamComposition.SetCell(EntryCol::Score, 2, "7O");
    window->Command("ExportallResultsXML1")->trigger();
    EXPECT_EQ(ReadFileBytes(data.Path() / "Exports" / "XML" / "Spring_Open.xml"), xml);
    EXPECT_EQ(ui.Messages().size(), 2u);
}

// Builds the booklet twice from the same reports, first with the files as proposed and then with
// none ticked. The second run has to leave the first booklet in place.
TEST_F(ExchangeCommandsTest, TheBookletMergesTheTickedReportsBehindANewCoverSheet) {
    competition.main.Settings.Title1 = "Spring";
    competition.main.Settings.Title2 = "Open";
    competition.main.Settings.Start = "2024-05-18";
    competition.main.Settings.End = "2024-05-19";
    PageDocument report;
    report.pages.resize(2);
    // Written in the opposite order to the one expected on the page, so the check of the list
    // shows that it is sorted and does not follow creation order.
    ASSERT_TRUE(WriteReportFiles(report, "Start List 12-15 Solo", OutputFormat::Pdf, data.Path()));
    ASSERT_TRUE(WriteReportFiles(report, "Club List", OutputFormat::Pdf, data.Path()));
    const fs::path booklet = data.Path() / "Results" / "Booklet" / "Spring_Open.pdf";

    ui.QueueInput(std::nullopt);  // a cancelled title question keeps the default title
    std::vector<std::string> proposed;
    OnDialog<TEditorForm>(
        [&](TEditorForm& editor) {
            // The proposals are copied while the page is open, since its widgets cannot be relied
            // on after OK closes it.
            auto* files = editor.findChild<StringGridView*>("VideoGrid");
            for (int row = 0; row < files->model()->rowCount(); ++row)
                proposed.push_back(
                    files->model()->index(row, BookletCol::File).data().toString().toStdString());
            editor.grab().save("/tmp/i33-booklet-page.png");
            editor.findChild<QPushButton*>("ButtonOK")->click();
        },
        [&] { window->Command("BuildResultsBooklet1")->trigger(); });
    // The cover sheet heads the list although the test wrote none; the reports follow by name.
    EXPECT_EQ(proposed, (std::vector<std::string>{"Cover Sheet.pdf", "Club List.pdf",
                                                  "Start List 12-15 Solo.pdf"}));
    ASSERT_TRUE(fs::exists(booklet));
    EXPECT_EQ(saves, 1);
    ASSERT_FALSE(shell.Requests().empty());
    EXPECT_EQ(shell.Requests().back().target, booklet.parent_path().string());
    // Extracts the text of page 1 alone, and the final dash sends it to standard output. The path
    // is quoted for the shell.
    FILE* text = popen(("pdftotext -f 1 -l 1 '" + booklet.string() + "' -").c_str(), "r");
    char buffer[4096] = {};
    // One byte less than the buffer is read, so the zeroed array stays terminated; up to 4095
    // bytes are plenty for a cover.
    const size_t n = fread(buffer, 1, sizeof buffer - 1, text);
    pclose(text);
    const std::string cover(buffer, n);
    EXPECT_NE(cover.find("Results Booklet"), std::string::npos) << cover;
    EXPECT_NE(cover.find("2024-05-18"), std::string::npos) << cover;

    // Everything unticked: nothing is written and the operator is told.
    const auto before = fs::last_write_time(booklet);
    ui.QueueInput("Final Results");
    OnDialog<TEditorForm>(
        [&](TEditorForm& editor) {
            auto* files = editor.findChild<StringGridView*>("VideoGrid");
            // A press in the Include column flips the tick of that row. The rows start ticked, so
            // one press on each leaves nothing to merge.
            for (int row = 0; row < files->model()->rowCount(); ++row)
                emit files->pressed(files->model()->index(row, BookletCol::Include));
            editor.findChild<QPushButton*>("ButtonOK")->click();
        },
        [&] { window->Command("BuildResultsBooklet1")->trigger(); });
    // An unchanged write time shows that the booklet was not even rewritten with the same content.
    EXPECT_EQ(fs::last_write_time(booklet), before);
    ASSERT_FALSE(ui.Messages().empty());
    EXPECT_EQ(ui.Messages().back().text, "Sorry, no files to process");
}

// What an independent PDF reader makes of `pdf`: `command` runs with the file's name after it
// and then `after`.
std::string PdfToolOutput(const std::string& command, const fs::path& pdf,
                          const std::string& after = {}) {
    // Error output is merged into the result, so a failing tool explains itself in the test's
    // message. With "pdftotext -f 1 -l 1" and "-" the command becomes pdftotext -f 1 -l 1 '<pdf>'
    // - 2>&1. The single quotes also keep the backtick of d`hiver from starting a command
    // substitution, and the path itself must contain no single quote.
    FILE* out = popen((command + " '" + pdf.string() + "' " + after + " 2>&1").c_str(), "r");
    std::string text;
    char buffer[4096];
    // Appends exactly the n bytes read, as fread adds no terminator, and stops at the first read
    // that returns 0.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
    pclose(out);
    return text;
}

TEST_F(ExchangeCommandsTest, AnAccentedTitleBuildsTheBookletUnderItsUtf8Name) {
    competition.main.Settings.Title1 = "Spring";
    // The store keeps text in a single-byte code page where \xE9 is é. File names and PDF text are
    // expected in UTF-8, where the same letter takes two bytes, so this title shows up any place
    // that skips the conversion.
    competition.main.Settings.Title2 = "Comp\xE9tition d`hiver";
    competition.main.Settings.OutputFormat = 1;  // French
    PageDocument report;
    report.pages.resize(1);
    // A batch PDF of a French event, named as the batch names it.
    ASSERT_TRUE(WriteReportFiles(report, "Summary Age_Group_12_and_Under_\xC9quipe_Finales",
                                 OutputFormat::Pdf, data.Path()));
    // Spaces turn into underscores, while the accent and the backtick stay.
    const fs::path booklet = data.Path() / "Results" / "Booklet" / "Spring_Compétition_d`hiver.pdf";

    ui.QueueInput("Livret des r\xE9sultats");
    std::vector<QString> proposed;
    OnDialog<TEditorForm>(
        [&](TEditorForm& editor) {
            auto* files = editor.findChild<StringGridView*>("VideoGrid");
            for (int row = 0; row < files->model()->rowCount(); ++row)
                proposed.push_back(files->model()->index(row, BookletCol::File).data().toString());
            editor.findChild<QPushButton*>("ButtonOK")->click();
        },
        [&] { window->Command("BuildResultsBooklet1")->trigger(); });
    // The streamed part runs only if the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front().text;
    EXPECT_EQ(proposed, (std::vector<QString>{
                            QStringLiteral("Cover Sheet.pdf"),
                            QStringLiteral("Summary Age_Group_12_and_Under_Équipe_Finales.pdf")}));
    ASSERT_TRUE(fs::exists(booklet));
    const std::string cover = PdfToolOutput("pdftotext -f 1 -l 1", booklet, "-");
    EXPECT_NE(cover.find("Livret des résultats"), std::string::npos) << cover;
    EXPECT_NE(cover.find("Compétition d`hiver"), std::string::npos) << cover;
    // The document title in the PDF's properties joins the two titles with a space, unlike the
    // underscore of the file name.
    const std::string info =
        PdfToolOutput("pdfinfo", data.Path() / "Exports" / "pdf" / "Cover Sheet.pdf");
    EXPECT_NE(info.find("Spring Compétition d`hiver"), std::string::npos) << info;
    // The outline has an entry for the merged report, named after its file without the extension.
    const std::string outline = PdfToolOutput("qpdf --json --json-key=outlines", booklet);
    EXPECT_NE(outline.find("Summary Age_Group_12_and_Under_Équipe_Finales"), std::string::npos)
        << outline;
}

// Round trip through the file system: archive, find the archive by listing the folder as the file
// choice does, change the data, restore. A name written in the wrong encoding would break the
// listing or the way back from the listed name.
TEST_F(ExchangeCommandsTest, AnArchiveOfAnAccentedTitleIsListedByTheImportChoiceAndRestores) {
    competition.main.Settings.Title1 = "Comp\xE9tition";
    competition.main.Settings.Title2 = "d`hiver";
    WriteBytes(data.Path() / "MeetInfo.twshavel", "archived meet");
    ui.QueueInput("Comp\xE9tition_d`hiver");  // the name proposed, taken
    ui.QueueAnswer(Answer::No);
    window->Command("ExportEntireCompetitionSave1")->trigger();
    ASSERT_EQ(ui.Inputs().size(), 1u);
    EXPECT_EQ(ui.Inputs()[0].text, "Comp\xE9tition_d`hiver");

    // The import page's file choice lists "*.bak" of the backups folder: the archive is there
    // under its own name, and the name it lists leads to it.
    const QDir backups(QString::fromStdString((data.Path() / "Exports" / "Backups").string()));
    // Qt decodes the directory entries itself, so this is an independent view of the name on disk.
    const QStringList listed = backups.entryList({QStringLiteral("*.bak")}, QDir::Files);
    ASSERT_EQ(listed, QStringList{QStringLiteral("Compétition_d`hiver.bak")});
    const QString chosen = backups.filePath(listed.front());
    ASSERT_TRUE(QFileInfo(chosen).isFile());

    // Overwritten after archiving; otherwise the final check would pass even if the import
    // restored nothing.
    WriteBytes(data.Path() / "MeetInfo.twshavel", "current meet");
    OnDialog<TEditorForm>(
        [&](TEditorForm& editor) {
            editor.findChild<QLineEdit*>("ImportFile")->setText(chosen);
            editor.findChild<QPushButton*>("ButtonOK")->click();
        },
        [&] { window->Command("ImportEntireCompetitionOpen1")->trigger(); });
    EXPECT_TRUE(ended);
    EXPECT_EQ(ReadBytes(data.Path() / "MeetInfo.twshavel"), "archived meet");
}

}  // namespace
}  // namespace tw
