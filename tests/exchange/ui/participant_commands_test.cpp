/*
 * Triggers the main window's export, import, clipboard and download actions on a temporary copy of
 * the demo competition, then checks the grids, the files on disk and the messages shown. The
 * fixture passes the commands a set of hooks that answer from its fields, so a test sets the
 * chosen file, the clipboard text or the wizard first and triggers the action afterwards. Answers
 * to message boxes are queued beforehand too, in the order the boxes come up. The hooks also count
 * backups and refreshes, which shows whether a refused or cancelled command stopped before
 * touching the store.
 */
#include "exchange/ui/participant_commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "data/competitor_views.h"
#include "data/meet_info.h"
#include "data/member_grids.h"
#include "data/notebook_pages.h"
#include "data/settings_file.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/file_read.h"
#include "platform/files/temp_folder.h"
#include "platform/shell/recording_shell.h"
#include "reports/ui/report_small_windows.h"
#include "shell/ui/main_form.h"
#include "support/on_dialog.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

// The demo competition in the main window, with the participant commands wired to it.
class ParticipantCommandsTest : public testing::Test {
protected:
    // The order matters: the files are copied before the data folder is set and loaded, and the
    // grids are built from the loaded store before the window is created on it and filled.
    ParticipantCommandsTest() {
        fs::copy(TIDEWELL_DEMO, data.Path(), fs::copy_options::recursive);
        competition.main.DataFolder = data.Path();
        LoadCompetition(competition, loading, 1920);
        BuildCompetitorsGrid(competition);
        BuildJudgesGrid(competition);
        window = std::make_unique<TMainForm>(competition, ui, shell);
        window->ApplyStoreToFrame();
    }

    // The commands are created here and not in the constructor because a derived fixture sets
    // withWizard in its own constructor, which runs after this class's constructor but before
    // SetUp.
    void SetUp() override {
        ParticipantFrame hooks;
        // The comma operator counts the call and then returns true, so the backup is reported as
        // made.
        hooks.safetyBackup = [this] { return ++backups, true; };
        hooks.storeChanged = [this] { ++refreshes; };
        hooks.showPage = [this](int page) { window->MainMenuClick(page); };
        // An empty saveAs plays a user who cancels the file dialog. The proposal and filter index
        // are recorded either way, so an empty proposals list means that no file was asked for.
        hooks.chooseSaveFile = [this](const QString&, const fs::path& proposed, const QString&,
                                      int filterIndex) -> std::optional<fs::path> {
            proposals.push_back(proposed);
            filterIndexes.push_back(filterIndex);
            return saveAs ? std::optional<fs::path>(*saveAs) : std::nullopt;
        };
        hooks.chooseOpenFile = [this](const QString&, const fs::path&, const QString&) {
            return openFile;
        };
        hooks.clipboardText = [this] { return clipboard; };
        // A fixed day keeps results independent of the date on which the tests run.
        hooks.today = [] {
            return Date{std::chrono::year(2024), std::chrono::month(5), std::chrono::day(3)};
        };
        // Without a wizard the hook stays unset. With one, the lambda looks at the wizard field at
        // each call, so a test can change what the download does between two triggers; an empty
        // function plays a wizard closed without a download.
        if (withWizard)
            hooks.showDownloadWizard = [this](int mode) {
                modes.push_back(mode);
                if (wizard) wizard(mode);
            };
        commands =
            std::make_unique<ParticipantCommands>(*window, competition, ui, std::move(hooks));
    }

    // Runs the export button on `page` with the dialog's option `option`.
    void Export(int page, int option, bool membership = false) {
        // The page is opened first because the export dialog and its result depend on the page
        // showing. The first callback works the dialog that the second one opens.
        window->MainMenuClick(page);
        OnDialog<TExportForm>(
            [&](TExportForm& form) {
                form.findChild<QCheckBox*>("MembNumber")->setChecked(membership);
                // The option is a zero-based index into the radio buttons in the order
                // findChildren returns them, so 3 is the fourth button.
                form.findChildren<QRadioButton*>()[option]->setChecked(true);
                form.findChild<QPushButton*>("BitBtn1")->click();
            },
            [&] { window->Command("ButtonExport")->trigger(); });
    }

    // Members are destroyed in reverse order: the commands go before the window, and the window
    // before the shell, the UI and the competition it was built on. The folder goes last.
    TempFolder data;
    Competition competition;
    // Loading has a UI of its own, so that messages from it don't show up in the tests that expect
    // ui to hold none.
    ScriptedUi loading;
    ScriptedUi ui;
    RecordingShell shell;
    std::unique_ptr<TMainForm> window;
    std::unique_ptr<ParticipantCommands> commands;
    int backups = 0;
    int refreshes = 0;
    std::vector<fs::path> proposals;
    std::vector<int> filterIndexes;
    std::optional<fs::path> saveAs;
    std::optional<fs::path> openFile;
    std::optional<std::string> clipboard;
    bool withWizard = false;
    std::function<void(int mode)> wizard;
    std::vector<int> modes;
};

// The same with a download wizard, which the test plays.
class ParticipantDownloadsTest : public ParticipantCommandsTest {
protected:
    // Setting the flag this late is enough, since SetUp reads it after construction is complete.
    ParticipantDownloadsTest() { withWizard = true; }
};

// The dialog as each page opens it, in both languages; TIDEWELL_SCREENSHOTS keeps pictures.
TEST_F(ParticipantCommandsTest, ExportDialogShowsTheMembershipChoiceForTheSwimmersListOnly) {
    for (int language : {kEnglish, kFrench}) {
        // The language is changed in the store while the window exists; the dialog picks it up
        // because a new one is opened for each page.
        competition.main.Settings.Language = language;
        for (int page : {Page::CheckList, Page::TimeTable, Page::Competitors, Page::Judges}) {
            window->MainMenuClick(page);
            OnDialog<TExportForm>(
                [&](TExportForm& form) {
                    EXPECT_EQ(form.findChild<QCheckBox*>("MembNumber")->isVisible(),
                              page == Page::Competitors);
                    EXPECT_EQ(form.windowTitle(),
                              language == kFrench ? QString::fromUtf8("Gestionnaire d`exportation")
                                                  : QStringLiteral("Export Manager"));
                    // The fourth option is preselected on each of the four pages.
                    EXPECT_TRUE(form.findChildren<QRadioButton*>()[3]->isChecked());
                    if (const char* shots = std::getenv("TIDEWELL_SCREENSHOTS"))
                        form.grab().save(QString::fromLocal8Bit(shots) + "/export-" +
                                         QString::number(page) + "-" + QString::number(language) +
                                         ".png");
                    // Leaving through reject must neither ask for a file nor show a message, which
                    // is checked after the loops.
                    form.reject();
                },
                [&] { window->Command("ButtonExport")->trigger(); });
        }
    }
    EXPECT_TRUE(proposals.empty());
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(ParticipantCommandsTest, ATimetableListFileIsWrittenWhereChosenAndImportedBack) {
    // This name differs from the proposed one checked below, so the file can exist here only if
    // the user's choice was followed.
    saveAs = data.Path() / "Exports" / "mine.havel";
    ui.QueueAnswer(Answer::Yes);  // open the folder
    Export(Page::TimeTable, 3);
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_EQ(proposals[0],
              data.Path() / "Exports" / "Maritime_Winter_Invitational_2027-Timetable.havel");
    // Option 3 counts from zero, while the dialog's filter index that arrives for it is 4.
    EXPECT_EQ(filterIndexes[0], 4);
    ASSERT_TRUE(fs::exists(*saveAs));
    EXPECT_EQ(ui.Messages().back().text, "Done !\rWould you like to open the containing folder?");
    ASSERT_FALSE(shell.Requests().empty());
    EXPECT_EQ(shell.Requests().back(),
              (ShellRequest{ShellRequest::Kind::OpenFolder, saveAs->parent_path().string()}));

    // This has to be a copy: the live grid is cut to two rows next, so the rows found after the
    // import must have come from the file.
    const StringGrid exported = competition.main.GridTimeTable;
    competition.main.GridTimeTable.SetRowCount(2);
    openFile = saveAs;
    // The three answers are used in turn by the import: go ahead, clear the panels, leave the
    // days.
    ui.QueueAnswer(Answer::Ok);
    ui.QueueAnswer(Answer::Yes);  // clear the panels
    ui.QueueAnswer(Answer::No);   // keep the days
    window->Command("ButtonImport")->trigger();
    EXPECT_TRUE(ui.Faults().empty());
    const StringGrid& imported = competition.main.GridTimeTable;
    ASSERT_EQ(imported.RowCount(), exported.RowCount());
    // Clearing the panels empties the judges of the first event row, while its day still matches
    // the exported one.
    EXPECT_EQ(imported.Cell(TimeTableCol::Judge, 2), "");
    EXPECT_EQ(imported.Cell(TimeTableCol::Day, 2), exported.Cell(TimeTableCol::Day, 2));
    // The store is reported as changed once, by the import; the export before it reports nothing.
    EXPECT_EQ(refreshes, 1);
}

TEST_F(ParticipantCommandsTest, RefusedFormsAndFilesChangeNothing) {
    // The refusal comes before any file is asked for, so proposals stays empty.
    Export(Page::Judges, 0);
    EXPECT_EQ(ui.Messages().back().text, "Sorry, export option not available");
    EXPECT_TRUE(proposals.empty());

    // The window is still on the judges page after the export above, while the Output entry of
    // this file names the competitors.
    WriteBytes(data.Path() / "swimmers.havel", "[General]\r\nOutput=Competitors\r\n");
    openFile = data.Path() / "swimmers.havel";
    const StringGrid before = competition.main.GridCheckList;
    window->Command("ButtonImport")->trigger();
    EXPECT_EQ(ui.Messages().back().text, "invalid import file");
    EXPECT_EQ(competition.main.GridCheckList.RowCount(), before.RowCount());
    EXPECT_EQ(refreshes, 0);
}

// The master judge list as the next save writes it.
std::string SavedJudgeList(Competition& competition, const fs::path& folder) {
    // Saving gets its own UI so that its messages and answers don't mix with the test's. The
    // result is checked with EXPECT because ASSERT can't be used in a function that returns a
    // value.
    ScriptedUi saving;
    EXPECT_TRUE(SaveMeetData(competition, saving));
    return ReadBytes(folder / "judges.tws");
}

TEST_F(ParticipantCommandsTest, AnOfficialsListFileReplacesTheMasterListOnlyWithWhatItHolds) {
    // The comparison uses the saved file as well as the grid, since an import could leave the page
    // alone and still damage the master list behind it.
    const std::string before = SavedJudgeList(competition, data.Path());
    ASSERT_NE(before.find('\n'), std::string::npos);
    window->MainMenuClick(Page::Judges);
    const StringGrid officials = competition.main.GridJudges;
    const std::string heading = "[General]\r\nVersion=6.7.11\r\nOutput=Judges\r\n"
                                "Title1=Maritime\r\n";
    WriteBytes(data.Path() / "none.havel", heading + "[All]\r\nCount=0\r\n[Events]\r\n"
                                                    "Count=0\r\n");
    // The count promises two officials, but the first has an empty name and the second has no
    // entries at all, so nothing usable remains.
    WriteBytes(data.Path() / "unnamed.havel", heading + "[All]\r\nCount=2\r\nName1=\r\n"
                                                       "Club1=CAN\r\n");
    for (const char* file : {"none.havel", "unnamed.havel"}) {
        openFile = data.Path() / file;
        // This answer must still be unused after the import: the file is turned down before the
        // overwrite question is put.
        ui.QueueAnswer(Answer::Ok);  // would overwrite the master list
        window->Command("ButtonImport")->trigger();
        EXPECT_EQ(ui.Unused(), 1u) << file;
        ASSERT_FALSE(ui.Messages().empty());
        EXPECT_EQ(ui.Messages().back().text,
                  "The file holds no official: the officials are unchanged.");
        EXPECT_EQ(ui.Messages().back().kind, MessageKind::Warning);
        EXPECT_EQ(competition.main.GridJudges.RowCount(), officials.RowCount()) << file;
        EXPECT_EQ(SavedJudgeList(competition, data.Path()), before) << file;
        // Drops the leftover answer and the messages before the next file. Assigning to the same
        // object matters, because the window and the commands were given this one.
        ui = ScriptedUi();
    }
    EXPECT_EQ(refreshes, 0);

    WriteBytes(data.Path() / "one.havel",
               heading + "[All]\r\nCount=1\r\nName1=DOE, Jane\r\nClub1=CAN\r\n"
                         "Nation1=CAN\r\n");
    openFile = data.Path() / "one.havel";
    ui.QueueAnswer(Answer::Ok);
    window->Command("ButtonImport")->trigger();
    EXPECT_TRUE(ui.Faults().empty());
    EXPECT_EQ(ui.Unused(), 0u);
    // The imported official sits in row 2, the first row for officials, so one official makes
    // three rows.
    ASSERT_EQ(competition.main.GridJudges.RowCount(), 3);
    const StringGrid& page = competition.main.GridJudges;
    EXPECT_EQ(page.Cell(JudgeCol::Participating, 2), "1");
    EXPECT_EQ(page.Cell(JudgeCol::Name, 2), "DOE, Jane");
    EXPECT_EQ(page.Cell(JudgeCol::Nation, 2), "CAN");
    const std::string after = SavedJudgeList(competition, data.Path());
    EXPECT_NE(after, before);
    EXPECT_NE(after.find("DOE"), std::string::npos);
    // The heading line and the one official.
    EXPECT_EQ(std::ranges::count(after, '\n'), 2) << after;
}

TEST_F(ParticipantCommandsTest, TheSwimmersWorkbookGoesIntoTheSpreadsheetFolder) {
    // Option 1 writes a workbook under a fixed name in Exports/XLS, so neither page asks for a
    // file or shows a message.
    Export(Page::Competitors, 1);
    EXPECT_TRUE(fs::exists(data.Path() / "Exports" / "XLS" / "Competitors.xlsx"));
    EXPECT_TRUE(proposals.empty());
    Export(Page::Judges, 1);
    EXPECT_TRUE(fs::exists(data.Path() / "Exports" / "XLS" / "Officials.xlsx"));
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(ParticipantCommandsTest, RegistrationPasteAddsSwimmersAfterTheBackup) {
    const int before = competition.main.GridCompetitors.RowCount();
    // Cancelling the first question ends the command before the backup hook is called.
    ui.QueueAnswer(Answer::Cancel);
    window->Command("ImportEntriesfromtheClipboard1")->trigger();
    EXPECT_EQ(backups, 0);

    // The first line is a heading and the second one swimmer with eight tab-separated cells. The
    // grid must grow by exactly one row, so the heading is not taken for a swimmer.
    clipboard =
        "Memb #\tFirst Name\tLast Name\r\nz9\tnew\tswimmer\tf\tcedar\tcan\t'2014-12-25\t"
        "Junior\r\n";
    for (Answer answer : {Answer::Ok, Answer::Ok, Answer::No}) ui.QueueAnswer(answer);
    window->Command("ImportEntriesfromtheClipboard1")->trigger();
    EXPECT_TRUE(ui.Faults().empty());
    EXPECT_EQ(backups, 1);
    EXPECT_EQ(competition.main.GridCompetitors.RowCount(), before + 1);
    // The paste was started from another command, yet it ends on the competitors page.
    EXPECT_EQ(window->NotebookPage(), Page::Competitors);
}

TEST_F(ParticipantCommandsTest, APasteWithoutOfficialsLeavesThemAsTheyAre) {
    const StringGrid officials = competition.main.GridJudges;
    // A heading and a blank line hold no official, so the paste ends in a warning and the row
    // count stays.
    clipboard = "First Name\tLast Name\tRegion\r\n\r\n";
    ui.QueueAnswer(Answer::Ok);
    window->Command("ImportOfficialsfromtheClipboard1")->trigger();
    EXPECT_EQ(competition.main.GridJudges.RowCount(), officials.RowCount());
    EXPECT_EQ(ui.Messages().back().kind, MessageKind::Warning);

    // An empty optional means that the clipboard has no text, which is reported as a wrong format.
    clipboard.reset();
    ui.QueueAnswer(Answer::Ok);
    window->Command("ImportCoachesfromtheClipboardExcel1")->trigger();
    EXPECT_EQ(ui.Messages().back().text, "invalid format.");
}

TEST_F(ParticipantDownloadsTest, AFileLeftByAnEarlierDownloadIsNoDownload) {
    const fs::path sheet = data.Path() / "Announcer_Sheet60.xls";
    wizard = [&](int) { WriteBytes(sheet, "announcer sheet"); };
    window->Command("DownloadAnnouncerScript1")->trigger();
    EXPECT_TRUE(ui.Messages().empty());
    // The sheet from the first download is still in the folder now, so its mere existence must not
    // count as success.
    wizard = nullptr;  // closed without downloading
    window->Command("DownloadAnnouncerScript1")->trigger();
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, "Download was not successful");
    wizard = [&](int) { WriteBytes(sheet, "a newer announcer sheet"); };
    window->Command("DownloadAnnouncerScript1")->trigger();
    // The count stays at one: overwriting a file that was already there is a successful download.
    EXPECT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(modes, (std::vector<int>{2, 2, 2}));
}

TEST_F(ParticipantDownloadsTest, AFiguresListThatDidNotComeLeavesTheCurrentOneInPlace) {
    const fs::path list = competition.main.FiguresListPath;
    ASSERT_TRUE(fs::exists(list));
    const std::string current = ReadBytes(list);
    // No wizard function is set yet, so this plays a download that brings nothing. The list must
    // keep its content, and no figuresold.tws may remain.
    window->Command("DownloadFiguresList1")->trigger();
    EXPECT_EQ(ui.Messages().back().text, "Download was not successful");
    EXPECT_EQ(ReadBytes(list), current);
    EXPECT_FALSE(fs::exists(data.Path() / "figuresold.tws"));

    // While the wizard is open the list is where it was, so that a crash there leaves it.
    wizard = [&](int) {
        EXPECT_EQ(ReadBytes(list), current);
        EXPECT_FALSE(fs::exists(data.Path() / "figuresold.tws"));
        WriteBytes(list, "Zor Tidewell Figures List\r\n101\tBallet Leg\t1.6\r\n");
    };
    window->Command("DownloadFiguresList1")->trigger();
    // The single message is still the one from the failed attempt. The new list has also been
    // loaded, with its figure in row 1 below the heading.
    EXPECT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(competition.main.EditFile.Cell(FigureCol::Description, 1), "Ballet Leg");
}

TEST_F(ParticipantDownloadsTest, UsClubsAreMergedIntoTheMasterClubList) {
    const int before = competition.members.GridAllClubs.RowCount();
    wizard = [&](int) {
        // The short name and the full name are joined with a dash and put in capitals, so SDA and
        // San Diego Artistic are saved as "SDA - SAN DIEGO ARTISTIC", followed by the region CA.
        WriteBytes(data.Path() / "Clubs-USA.txt",
                   "Code\tShort\tName\r\nSD01\tSDA\tSan Diego Artistic\t\tCA\t\r\n");
    };
    window->Command("DownloadUSAClubs1")->trigger();
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, "Done\r0 clubs already in the list\r1 new clubs added");
    EXPECT_EQ(competition.members.GridAllClubs.RowCount(), before + 1);
    EXPECT_NE(ReadBytes(data.Path() / "clubs.tws").find("SD01\tSDA - SAN DIEGO ARTISTIC\tCA\t"),
              std::string::npos);
    EXPECT_EQ(modes, (std::vector<int>{9}));
}

}  // namespace
}  // namespace tw
