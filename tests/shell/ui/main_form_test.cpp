/*
 * Checks the frame around the pages: menus, tool and page buttons, languages, keys, sizes and what
 * is handed to the desktop. The window is built at the first call of Window(), so a test can
 * change the settings before it exists; once it stands, a changed language or rule set reaches it
 * through RetranslateWindows or ApplyStoreToFrame. Commands and widgets are found by their object
 * names. Results are read from the Competition, from the messages in ScriptedUi and from the
 * requests RecordingShell keeps instead of starting anything. No competition is loaded, and the
 * data folder starts empty.
 */
#include "shell/ui/main_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <vector>

#include "data/settings_file.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/codepage.h"
#include "platform/text/ui/qt_text.h"
#include "shell/menu_items.h"
#include "shell/ui/list_grid.h"

namespace tw {
namespace {

// The program's texts are Windows-1252 bytes, so names and captions are converted before they are
// compared with what Qt holds.
QString Text(std::string_view bytes) { return ToQString(bytes, CodePage::Windows1252); }

class MainFormTest : public testing::Test {
protected:
    MainFormTest() { competition.main.DataFolder = folder.Path(); }

    // The helpers below all come through here, so the first of them to be called builds the window
    // with the settings as they are at that moment. Later calls return the same window.
    TMainForm& Window() {
        if (!window) {
            window = std::make_unique<TMainForm>(competition, ui, shell);
            window->ApplyStoreToFrame();  // as the start-up does once the competition is open
            window->show();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        return *window;
    }
    QAction* Command(std::string_view name) { return Window().Command(name); }
    QToolButton* Button(std::string_view name) {
        return Window().findChild<QToolButton*>(Text(name));
    }
    QString PageTitle() { return Window().findChild<QLabel*>("CPage")->text(); }
    // Returns the names of all pressed buttons, so comparing it with a list of one also proves
    // that no other button is down.
    std::vector<QString> PressedPageButtons() {
        std::vector<QString> pressed;
        for (const PageButton& button : PageButtons())
            if (Button(button.name)->isChecked()) pressed.push_back(Text(button.name));
        return pressed;
    }
    // A page grid as the pages will show it, filling its page.
    TempFolder folder;
    // The window is declared last and so destroyed first, while the competition, dialogs and shell
    // it was built on still exist.
    Competition competition;
    ScriptedUi ui;
    RecordingShell shell;
    std::unique_ptr<TMainForm> window;
};

TEST_F(MainFormTest, StartsOnTheEventsPageWithOnlyTheWorkingCommandsEnabled) {
    EXPECT_EQ(Window().NotebookPage(), Page::Events);
    // The page comes with the window's first showing, and the window has its designed client
    // area below the menu bar.
    EXPECT_NE(Window().findChild<QWidget*>("GridEvents"), nullptr);
    // The menu bar's height depends on the platform's style, so it is asked for and not written
    // down: with a bar of 22 pixels the window is 1021 by 607.
    EXPECT_EQ(Window().size(), QSize(1021, 585 + Window().menuBar()->height()));
    EXPECT_EQ(PressedPageButtons(), std::vector<QString>{"MenuMainEvents"});
    EXPECT_EQ(PageTitle(), "Events");
    for (const char* name :
         {"Save1", "Closewithoutsaving1", "Exit1", "CheckList1", "ExitSave1", "OpenImportFolder1",
          "EditCustomReportlandscape1", "TableofContents1", "ButtonSave", "ButtonCondensed",
          "ImportOpen1", "Internet1", "ButtonPrint", "CompetitionSetup1", "EditMasterFiguresList1",
          "EditCountryCodes1", "EditClubCodes1", "About1", "ButtonNotes"})
        EXPECT_TRUE(Command(name)->isEnabled()) << name;
    // Their parts come later: nothing pretends to work.
    for (const char* name : {"NewCompetition1", "ImportCoachesfromtheClipboardExcel1",
                             "ButtonImport", "ButtonExport",
                             "ImportScoresfromExcel1", "ClientConsoles1", "SendWelcomeMessage1"})
        EXPECT_FALSE(Command(name)->isEnabled()) << name;
    // These are hidden, not greyed, so the check is on visibility.
    for (const char* name : {"Scoring1", "VelmarKeypads1", "ScoringMenu", "BuildDictionary1",
                             "ExportallResultsXML1", "ImportTeamEntriesfromtheClipboard1"})
        EXPECT_FALSE(Command(name)->isVisible()) << name;
    EXPECT_EQ(Command("Save1")->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(Window().findChild<QLabel*>("StatusVersion")->text(), "Version 6.7.11");
    EXPECT_TRUE(Window().TimerBackup().isActive());
    // Fifteen minutes in the timer's milliseconds, 900,000.
    EXPECT_EQ(Window().TimerBackup().interval(), 15 * 60 * 1000);
}

TEST_F(MainFormTest, EachLeftButtonOpensItsPage) {
    int printed = 0;
    // Import and Export are disabled while nothing is wired to them, as the test above shows for a
    // fresh window. Giving them empty actions lets each page's own setting decide, which is what
    // the loop checks. Print gets a counter to show that its button reaches the action.
    Window().WireCommand("ButtonPrint", [&] { ++printed; });
    Window().WireCommand("ButtonImport", [] {});
    Window().WireCommand("ButtonExport", [] {});
    // Listed in the order of the page numbers, like PageButtons() and Pages(), since one index is
    // used for all of them.
    const char* titles[Page::Count] = {"Check List", "Timetable", "Competitors", "Officials",
                                       "Events",     "Reports",   "Settings",    "Scoring"};
    for (int page = 0; page < Page::Count; ++page) {
        SCOPED_TRACE(page);
        // Both belong to the event being scored; any change of page puts them out again.
        Command("ExportthisEvent1")->setEnabled(true);
        Command("ScoringMenu")->setVisible(true);
        const PageButton& choice = PageButtons()[page];
        QTest::mouseClick(Button(choice.name), Qt::LeftButton);
        EXPECT_EQ(Window().NotebookPage(), page);
        EXPECT_EQ(PressedPageButtons(), std::vector<QString>{Text(choice.name)});
        EXPECT_EQ(PageTitle(), titles[page]);
        EXPECT_EQ(Window().HelpContext(), Pages()[page].helpContext);
        EXPECT_EQ(Command("ButtonExport")->isEnabled(), Pages()[page].exportOn);
        EXPECT_EQ(Command("ButtonImport")->isEnabled(), Pages()[page].importOn);
        EXPECT_EQ(Command("ButtonPrint")->isEnabled(), Pages()[page].printOn);
        EXPECT_TRUE(Command("ButtonSave")->isEnabled());
        EXPECT_FALSE(Command("ExportthisEvent1")->isEnabled());
        EXPECT_FALSE(Command("ScoringMenu")->isVisible());
        // The Scoring page is the one that takes the strip's room; the left column stays on every
        // page.
        EXPECT_EQ(Window().findChild<QWidget*>("TopStrip")->isVisible(), page != Page::Scoring);
        EXPECT_TRUE(Window().findChild<QWidget*>("LeftColumn")->isVisible());
        if (Pages()[page].printOn) QTest::mouseClick(Button("ButtonPrint"), Qt::LeftButton);
    }
    // Six of the eight pages print, and the button is clicked once on each of them.
    EXPECT_EQ(printed, 6);
}

TEST_F(MainFormTest, MainMenuItemsOpenTheirPageAndPressItsButton) {
    for (int page = 0; page < Page::Count; ++page) {
        SCOPED_TRACE(page);
        // The first items of the main menu follow the order of the pages, so an item's place is
        // also its page number.
        const MenuItem& item = FindMenuItem(kMainMenuName)->items[page];
        Command(item.name)->trigger();
        EXPECT_EQ(Window().NotebookPage(), page);
        EXPECT_EQ(PressedPageButtons(), std::vector<QString>{Text(PageButtons()[page].name)});
    }
}

TEST_F(MainFormTest, ExitSaveClosesTheWindowFromTheMenuAndFromItsButton) {
    Command("ExitSave1")->trigger();
    EXPECT_FALSE(Window().isVisible());
    // Closing hides the window without deleting it, so the same one can be shown again to try the
    // second way out.
    Window().show();
    QTest::mouseClick(Button("MenuMainExit"), Qt::LeftButton);
    EXPECT_FALSE(Window().isVisible());
    // The close was the button's only effect: the page and its pressed button stay.
    EXPECT_EQ(PressedPageButtons(), std::vector<QString>{"MenuMainEvents"});
}

TEST_F(MainFormTest, TheFrenchInterfaceShowsFrenchEverywhere) {
    competition.main.Settings.Language = 1;
    // No window exists yet. The loop below builds it with its first Command(), and the dialogs
    // take over its language then, as the check after the loops shows.
    EXPECT_EQ(ui.Language(), 0);
    ForEachMenuItem(MenuBar(), [&](const MenuItem& item) {
        EXPECT_EQ(Command(item.name)->text(), Text(item.caption.french)) << item.name;
    });
    for (const PageButton& button : PageButtons())
        EXPECT_EQ(Button(button.name)->text(), Text(button.caption.french));
    for (const ToolButtonInfo& button : ToolButtons())
        EXPECT_EQ(Button(button.name)->toolTip(), Text(button.hint.french));
    EXPECT_EQ(ui.Language(), 1);
    Window().MainMenuClick(Page::CheckList);
    EXPECT_EQ(PageTitle(), QString::fromUtf8("Liste de vérification"));
    EXPECT_EQ(Button("MenuMainCheckList")->text(), QString::fromUtf8("Vérification"));
    EXPECT_EQ(Command("ExitSave1")->text(), "Sortir/Sauvegarder");
    EXPECT_EQ(Button("MenuMainExit")->text(), "Sortir");

    // A language without texts leaves whatever is shown, titles included.
    competition.main.Settings.Language = 2;
    Window().RetranslateWindows();
    // The page does change to Settings, but there is no text for its title in this language, so
    // the Check List title stays.
    Window().MainMenuClick(Page::Settings);
    EXPECT_EQ(PageTitle(), QString::fromUtf8("Liste de vérification"));
    EXPECT_EQ(Command("Save1")->text(), "&Sauvegarder");

    competition.main.Settings.Language = 0;
    Window().RetranslateWindows();
    // The title follows the page now open, although the page was changed while another language
    // was set: retranslating looks up the current page again.
    EXPECT_EQ(PageTitle(), "Settings");
    EXPECT_EQ(Command("Judges1")->text(), "Officials");
    EXPECT_EQ(Button("MenuMainCompetitors")->text(), "Competitors");
}

// Two Internet commands read otherwise once the program runs than the design names them.
TEST_F(MainFormTest, TheInternetMenuNamesTheAnnouncerScriptsAndTheFiguresListInBothLanguages) {
    struct Case {
        int language;
        const char* announcer;
        const char* figures;
    };
    // The letter "c" is written as \x63 because a hex escape takes in all the hex digits that
    // follow it: "\xE9c" would be read as one larger number. Escapes are used since these captions
    // are compared as Windows-1252 bytes.
    for (const Case& c :
         {Case{0, "Download Announcer Scripts", "Download Figures List"},
          Case{1, "T\xE9l\xE9\x63harger les sc\xE9narios de l`annonceur ",
               "T\xE9l\xE9\x63harger la liste des Figures"}}) {
        competition.main.Settings.Language = c.language;
        Window().RetranslateWindows();
        EXPECT_EQ(Command("DownloadAnnouncerScript1")->text(), Text(c.announcer));
        EXPECT_EQ(Command("DownloadFiguresList1")->text(), Text(c.figures));
    }
}

TEST_F(MainFormTest, SaveWritesTheCompetitionAndStartsTheBackupCountAgain) {
    // Stopped by hand, so that finding it active after the save proves the save started it.
    Window().TimerBackup().stop();
    Window().move(40, 30);
    QTest::keyClick(&Window(), Qt::Key_F2);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / kSettingsFileName));
    EXPECT_TRUE(Window().TimerBackup().isActive());
    // Compared with the window's real position and not with 40, because the desktop may place the
    // window elsewhere.
    EXPECT_EQ(competition.main.Settings.FormLeft, Window().x());
    EXPECT_TRUE(ui.Messages().empty());

    // A save that fails says so and leaves the backup count stopped.
    competition.main.DataFolder = folder.Path() / "gone";
    QTest::mouseClick(Button("ButtonSave"), Qt::LeftButton);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].kind, MessageKind::Error);
    // The save before this one left the timer running, so it is the failed save that stopped it. A
    // save has to succeed for the count to start again.
    EXPECT_FALSE(Window().TimerBackup().isActive());
}

TEST_F(MainFormTest, CloseWithoutSavingEndsTheProgramWritingNothing) {
    // The window only asks for the end of the program by a signal, so the spy counts the requests
    // and the test runs on.
    QSignalSpy ended(&Window(), &TMainForm::ProgramEndRequested);
    Command("Closewithoutsaving1")->trigger();
    EXPECT_EQ(ended.count(), 1);
    // Even the settings file is absent, so the command left out the whole save.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(MainFormTest, ReportAndHelpCommandsGoThroughTheShell) {
    using Kind = ShellRequest::Kind;
    const std::filesystem::path& data = folder.Path();
    // Names in small letters, unlike the "Exports" and "ReportPortrait.txt" the reports are
    // written under. The expected requests carry the names as they stand on disk, so the commands
    // have to find them whatever their case.
    std::filesystem::create_directories(data / "exports");
    WriteBytes(data / "exports" / "reportportrait.txt", "Results\r\n");

    Command("OpenImportFolder1")->trigger();
    Command("OpenExportFolder1")->trigger();
    Command("EditCustomReportportrait1")->trigger();
    Command("EditCustomReportlandscape1")->trigger();  // no landscape report yet
    Command("TableofContents1")->trigger();
    Command("ebook1")->trigger();
    // The same commands once more in French: the help files then end in "f", and the missing
    // landscape report is announced in French.
    competition.main.Settings.Language = 1;
    Window().RetranslateWindows();
    Command("EditCustomReportlandscape1")->trigger();
    Command("TableofContents1")->trigger();
    Command("ebook1")->trigger();

    // Nine commands make seven requests, in the order they were given; the two for the missing
    // landscape report end in messages. Programs are started with the data folder as their working
    // folder.
    const std::vector<ShellRequest> expected = {
        {Kind::OpenFolder, (data / "Imports").string()},
        {Kind::OpenFolder, (data / "exports").string()},
        {Kind::OpenDocument, (data / "exports" / "reportportrait.txt").string()},
        {Kind::OpenDocument, (data / "ZorTidewell.chm").string()},
        {Kind::StartProgram, (data / "ZorTidewell_Help.exe").string(), {}, data},
        {Kind::OpenDocument, (data / "ZorTidewellf.chm").string()},
        {Kind::StartProgram, (data / "ZorTidewell_Helpf.exe").string(), {}, data},
    };
    EXPECT_EQ(shell.Requests(), expected);
    // The data folder had no Imports folder: it is made, so that the desktop can show it.
    EXPECT_TRUE(std::filesystem::is_directory(data / "Imports"));
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[0].text, "Nothing to edit. Preview a report first");
    EXPECT_EQ(ui.Messages()[1].text, "Rien \xE0 afficher. Visualiser en premier un rapport");
}

// Enter on the Officials page opens the official; Enter in the dialog confirms it as the key
// goes down, and the key coming up in the window opens nothing again.
TEST_F(MainFormTest, EnterOpensOnceAndConfirmsOnce) {
    Window().MainMenuClick(Page::Judges);
    auto* view = Window().findChild<StringGridView*>("GridJudges");
    ASSERT_NE(view, nullptr);
    int opened = 0;
    // Replaces the page's own way of opening an official with a count and a small dialog. The page
    // has to be open first, since its grid is created with it.
    Window().RegisterPageGrid(PageGrid::Judges, view, [&] {
        ++opened;
        QDialog dialog(&Window());
        auto* ok = new QPushButton("OK", &dialog);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        // Queued before exec() blocks, and run inside the dialog's loop. Only the press is sent:
        // the dialog is gone before the key comes up, so the release goes to the window.
        QTimer::singleShot(0, &dialog, [&] { QTest::keyPress(&dialog, Qt::Key_Return); });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    });
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(opened, 1);
    QTest::keyRelease(view, Qt::Key_Return);  // the key that confirmed the dialog
    EXPECT_EQ(opened, 1);
    // A second round shows that the stray release left nothing behind: the next Enter opens the
    // official again, and once only.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(opened, 2);
    QTest::keyRelease(view, Qt::Key_Return);
    EXPECT_EQ(opened, 2);
}

TEST_F(MainFormTest, KeysOpenTheRowOfThePageGrid) {
    StringGrid& tasks = competition.main.GridCheckList;
    // Five rows are the headings, the add line and three tasks, which gives the row numbers
    // checked below.
    tasks.SetRowCount(5);
    int opened = 0;
    // The Check List page's own grid, opening rows into a count instead of its task editor.
    Window().MainMenuClick(Page::CheckList);
    auto* view = Window().findChild<StringGridView*>("GridCheckList");
    // The rows were set directly in the store, so the model is told to take in the new count
    // before a row is selected by index.
    view->GridModel()->GridChanged();
    Window().RegisterPageGrid(PageGrid::CheckList, view, [&] { ++opened; });
    int searched = 0;
    Window().SetSearchSwimmers([&] { ++searched; });

    QTest::keyClick(view, Qt::Key_Insert);  // the add line
    // The tag holds the grid row to open, and row 1 is the add line.
    EXPECT_EQ(tasks.Tag(), 1);
    EXPECT_EQ(opened, 1);

    view->setFocus();
    // Model row 2 is grid row 3, because the model leaves out the headings; the tag below is
    // therefore 3.
    view->setCurrentIndex(view->model()->index(2, 1));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(tasks.Tag(), 3);
    EXPECT_EQ(opened, 2);

    // Enter elsewhere on the page stores the row but opens nothing.
    tasks.SetTag(0);
    // The tag was put back to 0, so the 3 found below must come from this key. The focus is on a
    // button, and the row is still the grid's current one. Key_Enter is the keypad's key and is
    // handled like Key_Return.
    Button("ButtonSave")->setFocus();
    QTest::keyClick(Button("ButtonSave"), Qt::Key_Enter);
    EXPECT_EQ(tasks.Tag(), 3);
    EXPECT_EQ(opened, 2);

    // While an archive is written Enter does nothing; Insert has no add line on Events.
    tasks.SetTag(0);
    // The mark is taken off again before the page changes, so that Insert on Events is tested on
    // its own and not blocked by the archive.
    Window().SetArchiveBeingWritten(true);
    QTest::keyClick(view, Qt::Key_Return);
    Window().SetArchiveBeingWritten(false);
    Window().MainMenuClick(Page::Events);
    QTest::keyClick(&Window(), Qt::Key_Insert);
    EXPECT_EQ(tasks.Tag(), 0);
    EXPECT_EQ(opened, 2);

    // The search key works from the Events page too, not only from the list of swimmers.
    QTest::keyClick(&Window(), Qt::Key_F3);
    EXPECT_EQ(searched, 1);
}

TEST_F(MainFormTest, ResizingGivesTheSpareWidthToTheStretchedColumns) {
    Window().MainMenuClick(Page::TimeTable);
    auto* view = Window().findChild<StringGridView*>("GridTimeTable");
    ASSERT_NE(view, nullptr);
    StringGridModel& model = *view->GridModel();
    // With all widths at 0 except the first two, the other columns take exactly 50 + 70 = 120
    // pixels, the figure used below.
    for (int col = 0; col < model.columnCount(); ++col) model.SetColWidth(col, 0);
    model.SetColWidth(0, 50);
    model.SetColWidth(1, 70);

    for (int width : {1200, 900}) {
        SCOPED_TRACE(width);
        Window().resize(width, 650);
        QCoreApplication::processEvents();
        // Columns 3 and 4 share what the others leave, less 40 pixels. A viewport of 1000 gives
        // (1000 - 120 - 40) / 2 = 420 for each.
        const int expected = (view->viewport()->width() - 120 - 40) / 2;
        EXPECT_GT(expected, 100);
        EXPECT_EQ(model.ColWidth(3), expected);
        EXPECT_EQ(model.ColWidth(4), expected);
        EXPECT_EQ(view->columnWidth(3), expected);
    }

    // Other columns wider than the grid leave the stretched ones what their texts need: the
    // grid scrolls rather than cut them.
    model.SetColWidth(0, 3000);
    model.Grid().SetCell(3, 0, "Age Group");
    // Leaving the page and coming back has the widths worked out again, now that the first column
    // is too wide.
    Window().MainMenuClick(Page::Events);
    Window().MainMenuClick(Page::TimeTable);
    // Makes sure there is a text to measure; otherwise the next check could pass with 0 on both
    // sides.
    EXPECT_GT(ColumnTextWidth(*view, 3), 0);
    EXPECT_EQ(model.ColWidth(3), ColumnTextWidth(*view, 3));
    EXPECT_EQ(model.ColWidth(4), ColumnTextWidth(*view, 4));
}

TEST_F(MainFormTest, TheTopStripShowsTheFlagOfTheRuleSet) {
    // Holds the flags seen so far. Each new one is compared with all of them, so two rule sets
    // sharing a flag would fail.
    std::vector<QImage> flags;
    for (int rules : {0, 1, 2, 3, 4}) {
        competition.main.Settings.ScoringRules = rules;
        Window().ApplyStoreToFrame();
        const QPixmap shown = Window().findChild<QLabel*>("CountryFlags")->pixmap();
        SCOPED_TRACE(rules);
        if (rules == 4) {
            EXPECT_TRUE(shown.isNull());  // a rule set the program does not know has no flag
            continue;
        }
        ASSERT_FALSE(shown.isNull());
        // Measured in the window's units and not in image pixels: on a screen with a ratio of 2,
        // an image 54 pixels high takes 27.
        EXPECT_LE(shown.deviceIndependentSize().height(), 27);  // within the strip
        for (const QImage& other : flags) EXPECT_NE(shown.toImage(), other);
        flags.push_back(shown.toImage());
    }
}

TEST_F(MainFormTest, TheWindowIsNeverSmallerThan840By600) {
    EXPECT_EQ(Window().minimumSize(), QSize(840, 600));
    // A size below the minimum is raised by Qt to the minimum in both directions, so 700 by 500
    // becomes 840 by 600.
    Window().resize(700, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(Window().size(), QSize(840, 600));
}

TEST_F(MainFormTest, TheCondensedToggleIsThePrintersLineHeightSetting) {
    // Set before the window is built, so the button starts pressed. The click then writes straight
    // to the setting, with no save in between.
    competition.main.Settings.LineHeight = true;
    EXPECT_TRUE(Command("ButtonCondensed")->isChecked());
    QTest::mouseClick(Button("ButtonCondensed"), Qt::LeftButton);
    EXPECT_FALSE(competition.main.Settings.LineHeight);
}

// What a recorder sees on a 1366 x 768 laptop, in both languages: nothing cut off or
// overlapping. The pictures are kept in /tmp for a look by eye.
TEST_F(MainFormTest, TheFrameFitsALaptopScreenInBothLanguages) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        competition.main.Settings.Language = language;
        // On the second pass the window already stands in English, so it has to be told of the new
        // language.
        Window().RetranslateWindows();
        Window().MainMenuClick(Page::CheckList);
        for (QSize size : {QSize(1366, 768), Window().minimumSize()}) {
            Window().resize(size);
            QCoreApplication::processEvents();
            for (const PageButton& choice : PageButtons()) {
                QToolButton* button = Button(choice.name);
                // sizeHint is the room the button asks for with its text and font. A wider hint
                // than the real width means a cut caption, and the message prints the measurements
                // needed to see why.
                EXPECT_LE(button->sizeHint().width(), button->width())
                    << choice.name << " " << button->font().pointSizeF() << " "
                    << button->fontMetrics().horizontalAdvance(button->text()) << " col "
                    << Window().findChild<QWidget*>("LeftColumn")->font().pointSizeF();
            }
            // Starts empty, which intersects nothing, so the first widget passes; the second is
            // then compared with the area of the first.
            QRect used;
            for (const char* name : {"ButtonNotes", "CPage"}) {
                auto* widget = Window().findChild<QWidget*>(name);
                // The widgets may have different parents, so their corners are mapped to the
                // window before the areas are compared.
                const QRect area(widget->mapTo(&Window(), QPoint()), widget->size());
                EXPECT_FALSE(area.intersects(used)) << name;
                EXPECT_GE(widget->width(), widget->sizeHint().width()) << name;
                used = area;
            }
        }
        Window().resize(1366, 768);
        QCoreApplication::processEvents();
        const QString file = QString("/tmp/tidewell_main_form_%1.png").arg(language ? "fr" : "en");
        EXPECT_TRUE(Window().grab().save(file));
    }
}

TEST_F(MainFormTest, TheNotesButtonAndAboutOpenTheirWindows) {
    for (auto [command, window] :
         {std::pair{"ButtonNotes", "NotesManager"}, std::pair{"About1", "HelpWindow"}}) {
        QAction* action = Command(command);
        bool shown = false;
        // Queued before trigger(), which returns only when the opened window closes. The step runs
        // in that window's event loop, finds it by name among the visible top-level windows and
        // closes it. `shown` is taken by reference, so the check after trigger() sees the result.
        QTimer::singleShot(0, [&shown, window] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->isVisible() && top->objectName() == window) {
                    shown = true;
                    top->close();
                }
            }
        });
        action->trigger();
        EXPECT_TRUE(shown) << window;
    }
}

}  // namespace
}  // namespace tw
