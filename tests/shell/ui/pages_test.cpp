/*
 * Drives the check list, settings and reports pages of the main window by clicks and keys, then
 * compares the widgets with the competition's store beneath them. The fixture fills the store
 * first; Window() builds the window on first use, so a test may still change the store before
 * that. Find looks widgets up by object name in that one window. What the pages would open or
 * start arrives in the recording shell as a list of requests, in the order of the clicks. Most
 * tests therefore act on a widget and read the effect from the store, a label or that list.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>

#include "data/check_list_tasks.h"
#include "data/dictionary.h"
#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "editor/ui/editor_form.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"
#include "shell/ui/check_list_page.h"
#include "shell/ui/editor_buttons.h"
#include "shell/ui/main_form.h"
#include "shell/ui/setup_form.h"
#include "support/layout_check.h"
#include "support/on_dialog.h"

namespace tw {
namespace {

using Kind = ShellRequest::Kind;

// Long on purpose: setting the text of a QLineEdit leaves the cursor at its end, so the settings
// test can tell whether the page moved it back to the beginning.
constexpr const char* kLongSite =
    "www.example.org/meets/2031/spring-invitational/live-results/index.html";

// A meet in spring 2031 with its tasks, a few swimmers of three clubs and the operator's
// shortcuts: one program that is there, one never configured.
class PagesTest : public testing::Test {
protected:
    // The order matters: the dates go in before FillDefaultTasks, as the default tasks are
    // expected at dates relative to Start, such as the first one exactly a year earlier.
    PagesTest() {
        MainFormStore& store = competition.main;
        store.DataFolder = folder.Path();
        CompetitionSettings& settings = store.Settings;
        settings.Start = "2031-04-17";
        settings.End = "2031-04-20";
        settings.Title1 = "Spring Invitational 2031";
        settings.Title2 = "Invitation du printemps 2031";
        settings.Pool = "Olympic Pool";
        // The store keeps its text in Windows-1252, hence the literal's suffix; the check list
        // test expects the same name in the widget as proper Unicode.
        settings.Location = std::string("Montréal, QC"_w);
        settings.Timeout = 45;
        // Also the index of the output format's radio button: the reports test finds the third of
        // the five, index 2, checked.
        settings.Format = 2;
        FillDefaultTasks(competition);
        // Writing at RowCount() appends a row. Its cells follow the grid's columns: 0 is a mark,
        // then come the date, the task and Fixed, where tasks added in the editor get "2" as well.
        store.GridCheckList.SetRow(store.GridCheckList.RowCount(),
                                   {"1", "2031-04-01", "Hire the sound system", "2"});
        // The appended task stands last whatever its date, so the grid is put back in date order
        // here.
        SortGridRowsFromFixed(store.GridCheckList, CheckListCol::Date, 0);
        ApplyLanguage(competition);

        // These two lists count from 0 while the widgets count from 1, so Internet3 belongs to
        // WebSites[2] and Folder6 to FolderShortcuts[5]. The third site stays empty for a test to
        // type into.
        store.WebSites = {kLongSite, "https://www.worldaquatics.com", ""};
        store.FolderShortcuts = {"/home/recorder/Results", "", "", "", "", "/srv/exports"};
        program = folder.Path() / "stopwatch";
        // The file has to exist for AppLaunch1 to come up enabled; its content plays no part in
        // the checks.
        WriteBytes(program, "#!/bin/sh\n");
        // CustomApps is used from index 1, in step with the button names: entry 1 belongs to
        // AppLaunch1.
        store.CustomApps[1] = {program.string(), "Stopwatch"};
        // An empty path is what makes a program count as not configured: its button then shows a
        // text of the current language, not this stored caption.
        store.CustomApps[2] = {"", "Custom App"};

        StringGrid& swimmers = store.GridCompetitors;
        // Four swimmers of three clubs, out of order and with Dolphins twice, so that the reports
        // page has to merge and sort them to show three names.
        for (const char* club : {"Dolphins", "Aqua Stars", "Dolphins", "Marlins"}) {
            // Read once for each swimmer, so that the club and the name land in the same new row.
            const int row = swimmers.RowCount();
            swimmers.SetCell(SwimmerCol::Club, row, club);
            swimmers.SetCell(SwimmerCol::Name, row, "SWIMMER, Anna");
        }
    }

    // Builds and shows the window on the first call and returns the same one afterwards.
    // SwitchLanguage may run before that first call; the window is then built on a store already
    // in the new language.
    TMainForm& Window() {
        if (!window) {
            window = std::make_unique<TMainForm>(competition, ui, shell);
            window->ApplyStoreToFrame();  // as the start-up does once the competition is open
            window->resize(1366, 768);
            window->show();
            // EXPECT and not ASSERT, because ASSERT leaves by a plain return, which a function
            // with a result cannot do. The window must be active for the typed keys to reach its
            // fields.
            EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        return *window;
    }
    // Searches the whole widget tree for both the type and the object name, so a widget of that
    // name but another class is not found. The name is added to the failure's message, and the
    // caller then gets null.
    template <typename Widget>
    Widget* Find(const char* name) {
        auto* widget = Window().findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString DaysRemaining() { return Find<QLabel>("DaysRemaining")->text(); }
    // The setting comes first since ApplyLanguage takes only the competition and reads the
    // language from there; the widgets are retranslated last, once the store's texts are in place.
    void SwitchLanguage(int language) {
        competition.main.Settings.Language = language;
        ApplyLanguage(competition);
        Window().RetranslateWindows();
    }

    TempFolder folder;
    // Kept for comparison with the path in the configure dialog and in the recorded start request.
    std::filesystem::path program;
    Competition competition;
    ScriptedUi ui;
    RecordingShell shell;
    // Declared last and so destroyed first: the window was built on the competition, the scripted
    // dialogs and the shell above, which must outlive it.
    std::unique_ptr<TMainForm> window;
};

TEST_F(PagesTest, TheCheckListShowsTheTasksTheNamesAndTheDaysLeft) {
    Window().MainMenuClick(Page::CheckList);
    auto* grid = Find<StringGridView>("GridCheckList");
    // Store row 0 has no row in the model, so a model row is the store row less one: 21 store rows
    // give 20 here, model row 0 is the "<<new>>" line and the tasks begin at 1.
    ASSERT_EQ(grid->model()->rowCount(), 20);
    EXPECT_EQ(grid->model()->index(0, CheckListCol::Task).data().toString(), "<<new>>");
    EXPECT_EQ(grid->model()->index(1, CheckListCol::Task).data().toString(),
              "Get Sanction and Competition Dates");
    EXPECT_EQ(grid->model()->headerData(CheckListCol::Task, Qt::Horizontal).toString(), "Task");
    EXPECT_TRUE(grid->isColumnHidden(CheckListCol::Fixed));
    EXPECT_EQ(grid->viewport()->toolTip(), "double click to edit or press Enter");
    EXPECT_EQ(Find<QLineEdit>("CompNameEdit1")->text(), "Spring Invitational 2031");
    EXPECT_EQ(Find<QLineEdit>("CompNameLocation")->text(), QString::fromUtf8("Montréal, QC"));
    // The number of days depends on the day the test runs, so only the text behind it is compared.
    EXPECT_TRUE(DaysRemaining().endsWith(" Days until the competition!"))
        << DaysRemaining().toStdString();

    // The calendar opens on this month; the competition's days and the tasks carry captions.
    auto* calendar = Find<TaskCalendar>("CalendarEvent");
    EXPECT_EQ(calendar->monthShown(), QDate::currentDate().month());
    // The 19th lies inside the competition, from the 17th to the 20th, and is captioned with the
    // whole span, not with its own date.
    EXPECT_EQ(calendar->MarkCaptions(QDate(2031, 4, 19)), "2031-04-17 - 2031-04-20");
    EXPECT_EQ(calendar->MarkCaptions(QDate(2031, 4, 1)), "Hire the sound system");
    // Two tasks fall on the day before the start; their captions are joined by a line break.
    EXPECT_EQ(calendar->MarkCaptions(QDate(2031, 4, 16)), "Coach`s meeting\nMedia Open House");
    // Choosing a task shows its day.
    grid->setCurrentIndex(grid->model()->index(1, 1));
    // Model row 1 is the earliest task, dated one year before the start on 2031-04-17.
    EXPECT_EQ(calendar->selectedDate(), QDate(2030, 4, 17));

    // Each keystroke in a name field reaches the settings that the reports read.
    QLineEdit* pool = Find<QLineEdit>("CompNamePool");
    // The field still holds "Olympic Pool"; without clearing it the typed keys would be added to
    // that text.
    pool->clear();
    QTest::keyClicks(pool, "Centre aquatique");
    EXPECT_EQ(competition.main.Settings.Pool, "Centre aquatique");
    EXPECT_EQ(Find<QLineEdit>("CompNameEdit1")->maxLength(), 80);

    QTest::mouseClick(Find<QPushButton>("MyLocalDataButton"), Qt::LeftButton);
    // The whole list is compared, so this also shows that nothing done earlier on the page asked
    // the shell for anything.
    EXPECT_EQ(shell.Requests(),
              (std::vector<ShellRequest>{{Kind::OpenFolder, folder.Path().string()}}));
}

// The heading's texts start 2 pixels from their cell's corner, as those of the cells do, and
// the date's is bold: its ink is that of "Date" in bold, not in the plain font.
TEST_F(PagesTest, TheCheckListHeadingShowsItsDateBoldFromTheCellsCorner) {
    Window().MainMenuClick(Page::CheckList);
    QHeaderView* heading = Find<StringGridView>("GridCheckList")->horizontalHeader();
    const QImage drawn = heading->grab().toImage();
    // The dark pixels of a column's heading: the text, not the fill or the lines between.
    auto inkOf = [&](const QImage& image, int left, int width) {
        // A default QRect is null, and uniting it with another gives the other, so the first dark
        // pixel sets the box and later ones widen it.
        QRect box;
        int count = 0;
        // Only the columns from left up to left + width are scanned, over the full height. A grey
        // of 128 or more counts as background, which leaves out the faint edges of smoothed
        // letters.
        for (int y = 0; y < image.height(); ++y)
            for (int x = left; x < left + width; ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    box |= QRect(x, y, 1, 1);
                    ++count;
                }
        return std::pair{box, count};
    };
    // Measured in the viewport, as the grabbed picture is, so hidden or scrolled columns are
    // already allowed for.
    const int left = heading->sectionViewportPosition(CheckListCol::Date);
    const auto [box, count] = inkOf(drawn, left, heading->sectionSize(CheckListCol::Date));
    // With no ink the box would stay null and its left edge would mean nothing.
    ASSERT_GT(count, 0);
    EXPECT_GE(box.left() - left, 2);
    // One pixel of tolerance, as the stroke of a letter may begin slightly inside the letter's own
    // space.
    EXPECT_LE(box.left() - left, 3);

    // Draws the same word with the heading's own font, plain or bold, and counts its dark pixels.
    // Measuring on the spot avoids fixed numbers that would change with the fonts of each machine.
    auto inkOfText = [&](bool bold) {
        QImage text(drawn.size(), QImage::Format_RGB32);
        text.fill(Qt::white);
        QPainter painter(&text);
        QFont font = heading->font();
        font.setBold(bold);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // drawText at a point takes the baseline, so the ascent is added to bring the top of the
        // text 2 pixels below the edge: an ascent of 12 gives y = 14.
        painter.drawText(QPoint(2, 2 + QFontMetrics(font).ascent()), "Date");
        // Painting has to be finished before the image's pixels are read.
        painter.end();
        return inkOf(text, 0, text.width()).second;
    };
    // The limit lies halfway between the two weights: if plain gave 60 dark pixels and bold 90,
    // the heading would need more than 75.
    EXPECT_GT(count, (inkOfText(false) + inkOfText(true)) / 2);
}

TEST_F(PagesTest, TasksAreAddedAndEditedThroughTheTaskEditor) {
    Window().MainMenuClick(Page::CheckList);
    auto* grid = Find<StringGridView>("GridCheckList");
    // A reference to the live grid, so each later check sees what the editor has just written.
    StringGrid& tasks = competition.main.GridCheckList;

    // Insert opens the add line: a new task of the operator's, put in its place by date.
    OnDialog<TEditorForm>(
        [](TEditorForm& dialog) {
            ExpectEditorButtons(dialog);
            // A task that is not yet in the grid cannot be deleted; the box is enabled below for
            // an existing one.
            EXPECT_FALSE(dialog.findChild<QCheckBox*>("DeleteBox")->isEnabled());
            EXPECT_EQ(dialog.findChild<QDateEdit*>("CheckListDate")->date(), QDate::currentDate());
            dialog.findChild<QLineEdit*>("CheckListTask")->setText("Print the medal sheets");
            dialog.findChild<QDateEdit*>("CheckListDate")->setDate(QDate(2031, 4, 12));
            dialog.accept();
        },
        [&] { QTest::keyClick(grid, Qt::Key_Insert); });
    // The 21 rows of the fixture and the new one.
    ASSERT_EQ(tasks.RowCount(), 22);
    // 0 stands for "not found", which is unambiguous because the search begins at row 2, below the
    // "<<new>>" line in row 1.
    int added = 0;
    for (int row = 2; row < tasks.RowCount(); ++row)
        if (tasks.Cell(CheckListCol::Task, row) == "Print the medal sheets") added = row;
    ASSERT_GT(added, 0);
    EXPECT_EQ(tasks.Row(added),
              (std::vector<std::string>{"0", "2031-04-12", "Print the medal sheets", "2"}));
    // Dates written as year-month-day sort as text in the order of time, so comparing strings is
    // enough to show that the row before is earlier.
    EXPECT_LT(tasks.Cell(CheckListCol::Date, added - 1), "2031-04-12");
    EXPECT_EQ(Find<TaskCalendar>("CalendarEvent")->MarkCaptions(QDate(2031, 4, 12)),
              "Print the medal sheets");

    // A double-click on the start of the competition moves it, and the days left follow.
    int start = 0;
    // Fixed holds "3" for the start of the competition, so the row is found without relying on its
    // date or its wording.
    for (int row = 2; row < tasks.RowCount(); ++row)
        if (tasks.Cell(CheckListCol::Fixed, row) == "3") start = row;
    // The row must be scrolled into view first, or its rectangle would lie outside the viewport
    // and the clicks would miss it.
    grid->scrollTo(grid->model()->index(start - 1, 0));
    OnDialog<TEditorForm>(
        [](TEditorForm& dialog) {
            EXPECT_EQ(dialog.findChild<QLineEdit*>("CheckListTask")->text(), "Start Competition");
            EXPECT_TRUE(dialog.findChild<QCheckBox*>("DeleteBox")->isEnabled());
            dialog.findChild<QDateEdit*>("CheckListDate")->setDate(QDate(2020, 1, 6));
            dialog.accept();
        },
        [&] {
            const QPoint at = grid->visualRect(grid->model()->index(start - 1, 2)).center();
            // A double-click comes after the press of its first click, which chose the row.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        });
    // The tag is the store row the click chose. It keeps the old row although the task, now the
    // earliest, has moved up to row 2.
    EXPECT_EQ(tasks.Tag(), start);
    EXPECT_EQ(competition.main.Settings.Start, "2020-01-06");
    // A start in the past turns the countdown into this text, whatever the current day.
    EXPECT_EQ(DaysRemaining(), "Competition in progress!");
    EXPECT_EQ(tasks.Row(2),
              (std::vector<std::string>{"0", "2020-01-06", "Start Competition", "3"}));

    // Cancel changes nothing.
    tasks.SetTag(2);
    OnDialog<TEditorForm>([](TEditorForm& dialog) { dialog.reject(); },
                          [&] { Window().findChild<CheckListPage*>()->GridCheckListDblClick(); });
    EXPECT_EQ(tasks.Cell(CheckListCol::Date, 2), "2020-01-06");
}

TEST_F(PagesTest, TheSettingsPageTimesEventsAndStartsTheOperatorsShortcuts) {
    Window().MainMenuClick(Page::Settings);
    EXPECT_EQ(Find<QSpinBox>("Timeoutseconds")->value(), 45);
    EXPECT_EQ(Find<QLabel>("Timeoutresult")->text(), "0h:00m");
    Find<QSpinBox>("Timeoutrounds")->setValue(2);
    Find<QSpinBox>("Timeoutdivers")->setValue(100);
    // Seconds times rounds times divers: 45 x 2 x 100 = 9000 seconds, which is 2 hours 30 minutes.
    EXPECT_EQ(Find<QLabel>("Timeoutresult")->text(), "2h:30m");
    Find<QSpinBox>("Timeoutseconds")->setValue(30);
    EXPECT_EQ(competition.main.Settings.Timeout, 30);
    // 30 x 2 x 100 = 6000 seconds, which is 1 hour 40 minutes; changing any one of the boxes has
    // to renew the result.
    EXPECT_EQ(Find<QLabel>("Timeoutresult")->text(), "1h:40m");

    EXPECT_EQ(Find<QLineEdit>("Internet1")->text(), kLongSite);
    EXPECT_EQ(Find<QLineEdit>("Folder6")->text(), "/srv/exports");
    // A long address shows its beginning, where the operator recognises it.
    for (const char* shortcut : {"Internet1", "Folder1"})
        EXPECT_EQ(Find<QLineEdit>(shortcut)->cursorPosition(), 0) << shortcut;
    QTest::keyClicks(Find<QLineEdit>("Internet3"), "results.example.net");
    QTest::mouseClick(Find<QPushButton>("InternetGo3"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>("InternetGo2"), Qt::LeftButton);
    // Despite its name this button belongs to the sixth folder, whose request ends in an added
    // slash.
    QTest::mouseClick(Find<QPushButton>("Button3"), Qt::LeftButton);
    // The second folder is empty, and with the slash added its request becomes "/".
    QTest::mouseClick(Find<QPushButton>("FolderGo2"), Qt::LeftButton);

    // The program that is there shows its caption and icon; the other waits to be configured.
    QPushButton* launch1 = Find<QPushButton>("AppLaunch1");
    QPushButton* launch2 = Find<QPushButton>("AppLaunch2");
    EXPECT_TRUE(launch1->isEnabled());
    EXPECT_EQ(launch1->text(), "Stopwatch");
    EXPECT_FALSE(Find<QLabel>("AppImage1")->pixmap().isNull());
    EXPECT_FALSE(launch2->isEnabled());
    EXPECT_EQ(launch2->text(), "Your\nApplication");
    // Clicked before the program is configured anew, so the request below carries the fixture's
    // path.
    QTest::mouseClick(launch1, Qt::LeftButton);

    // Configured with a program that is not there, a button is disabled and keeps its caption.
    OnDialog<TEditorForm>(
        [&](TEditorForm& dialog) {
            ExpectEditorButtons(dialog);
            EXPECT_FALSE(dialog.findChild<QCheckBox*>("DeleteBox")->isEnabled());
            EXPECT_EQ(dialog.findChild<QLineEdit*>("FilePathEdit")->text(),
                      QString::fromStdString(program.string()));
            dialog.findChild<QLineEdit*>("FilePathEdit")->setText("/nowhere/timer");
            dialog.findChild<QLineEdit*>("FileNameEdit")->setText("Timer");
            dialog.accept();
        },
        [&] { QTest::mouseClick(Find<QPushButton>("AppConfigure1"), Qt::LeftButton); });
    EXPECT_EQ(competition.main.CustomApps[1].path, "/nowhere/timer");
    EXPECT_EQ(competition.main.CustomApps[1].caption, "Timer");
    EXPECT_FALSE(launch1->isEnabled());
    // The store already holds "Timer", but the button takes a new caption only along with a
    // program that exists.
    EXPECT_EQ(launch1->text(), "Stopwatch");

    // In the order of the clicks above. The start request also carries the data folder.
    const std::vector<ShellRequest> expected = {
        {Kind::OpenUrl, "http://results.example.net"},
        {Kind::OpenUrl, "https://www.worldaquatics.com"},
        {Kind::OpenFolder, "/srv/exports/"},
        {Kind::OpenFolder, "/"},
        {Kind::StartProgram, program.string(), {}, folder.Path()},
    };
    EXPECT_EQ(shell.Requests(), expected);
    EXPECT_EQ(competition.main.WebSites[2], "results.example.net");
}

TEST_F(PagesTest, SettingsCommandsWorkOnlyOnceTheirWindowsExist) {
    Window().MainMenuClick(Page::Settings);
    EXPECT_TRUE(Find<QPushButton>("ButtonSetup")->isEnabled());

    // The report settings windows come with the report engine, "Who's Here?" with the entries.
    for (auto [button, window] :
         {std::pair{"ConfigureHeadings", "HeadingsForm"}, std::pair{"SigList", "SignatureListForm"},
          std::pair{"ButtonRegistration", "MembershipForm"}}) {
        QString shown;
        // Queued before the click because the click does not return while the modal window is
        // open; the timer fires inside that window's event loop. If no window opens, the name
        // stays empty and the comparison fails.
        QTimer::singleShot(0, [&shown] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = modal->objectName();
                // Closing the window ends its event loop and lets the mouse click below return.
                modal->close();
            }
        });
        QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton);
        EXPECT_EQ(shown, window);
    }

    // The setup dialog may move the competition's dates: the days left are read again.
    OnDialog<TSetupForm>(
        [&](TSetupForm& setup) {
            // The date is changed in the store while the dialog is open and the dialog is then
            // cancelled: the days left must be renewed after a cancel too.
            competition.main.Settings.Start = "2020-01-01";
            setup.reject();
        },
        [&] { QTest::mouseClick(Find<QPushButton>("ButtonSetup"), Qt::LeftButton); });
    EXPECT_EQ(DaysRemaining(), "Competition in progress!");
}

TEST_F(PagesTest, TheReportsPageListsTheClubsForReportsOnSelectedClubs) {
    Window().MainMenuClick(Page::Reports);
    auto* lists = Find<QTabWidget>("ReportTabbedPage");
    auto* general = Find<QListWidget>("ReportList");
    auto* events = Find<QListWidget>("ReportList2");
    EXPECT_EQ(general->count(), 17);
    EXPECT_EQ(events->count(), 22);
    EXPECT_EQ(Find<QListWidget>("ReportList3")->count(), 9);
    EXPECT_EQ(general->item(12)->text(), "Teams/Nations with Participant Count");

    QGroupBox* box = Find<QGroupBox>("ClubListBox");
    auto* clubs = Find<QListWidget>("ClubCheckList");
    // Hidden until a report on selected clubs is chosen, though its list is already filled.
    EXPECT_FALSE(box->isVisible());
    ASSERT_EQ(clubs->count(), 3);
    EXPECT_EQ(clubs->item(0)->text(), "Aqua Stars");
    EXPECT_EQ(clubs->item(2)->text(), "Marlins");

    // Scrolls first, since an item's rectangle is relative to the viewport and a click outside it
    // would hit nothing.
    auto click = [](QListWidget* list, int row) {
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    };
    click(general, 1);  // Financial : Selected Clubs
    EXPECT_TRUE(box->isVisible());
    lists->setCurrentIndex(1);
    EXPECT_TRUE(box->isVisible());  // a new tab alone changes nothing
    click(events, 11);              // Results : Judges Scores (verification)
    EXPECT_FALSE(box->isVisible());
    click(events, 16);
    EXPECT_TRUE(box->isVisible());

    // The ticks are the store's, which the report engine reads.
    clubs->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(competition.main.ClubList.items[1].ticked);
    QTest::mouseClick(Find<QPushButton>("ClubsNone"), Qt::LeftButton);
    EXPECT_EQ(clubs->item(0)->checkState(), Qt::Unchecked);
    QTest::mouseClick(Find<QPushButton>("ClubsAll"), Qt::LeftButton);
    EXPECT_TRUE(competition.main.ClubList.items[1].ticked);
    EXPECT_EQ(clubs->item(2)->checkState(), Qt::Checked);

    // The output format and the XML box are settings of the competition.
    auto* formats = Find<QGroupBox>("OutputFormats");
    // The buttons come in the order they were added to the box, which here equals the values of
    // Format.
    const QList<QRadioButton*> choices = formats->findChildren<QRadioButton*>();
    ASSERT_EQ(choices.size(), 5);
    EXPECT_TRUE(choices[2]->isChecked());
    // A box reacts to a click on its mark or its text, not on the empty rest of its row.
    auto clickMark = [](QAbstractButton* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    };
    clickMark(choices[1]);
    EXPECT_EQ(competition.main.Settings.Format, 1);
    clickMark(Find<QCheckBox>("AutoGenXML"));
    EXPECT_TRUE(competition.main.Settings.XML);

    // A new data folder has no Exports folder yet: it is made for the operator.
    QTest::mouseClick(Find<QPushButton>("SpeedButtonOpenExport"), Qt::LeftButton);
    EXPECT_EQ(
        shell.Requests(),
        (std::vector<ShellRequest>{{Kind::OpenFolder, (folder.Path() / "Exports").string()}}));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "Exports"));
    EXPECT_TRUE(Window().Command("ButtonPrint")->isEnabled());
}

// The "Generate PDF Documents" submenu writes its files and shows the folder they are in, the
// operator's output format left as it was.
TEST_F(PagesTest, TheGeneratePdfSubmenuWritesOneFilePerClubAndShowsTheFolder) {
    const std::filesystem::path pdf = folder.Path() / "Exports" / "pdf";
    Window().Command("EntryLists1")->trigger();  // no event yet: nothing to write
    // The folder is made and shown even when there is nothing to put in it.
    EXPECT_EQ(shell.Requests(), (std::vector<ShellRequest>{{Kind::OpenFolder, pdf.string()}}));
    EXPECT_TRUE(std::filesystem::is_empty(pdf));

    Window().Command("CoachCardsOneperClub1")->trigger();
    for (const char* club : {"Aqua Stars", "Dolphins", "Marlins"})
        EXPECT_TRUE(std::filesystem::exists(pdf / (std::string("Coach Cards - ") + club + ".pdf")))
            << club;
    // One request for each of the two commands, not one for each file.
    EXPECT_EQ(shell.Requests().size(), 2u);
    EXPECT_EQ(competition.main.Settings.Format, 2);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(PagesTest, ThePagesSpeakFrench) {
    // Built in English first, so that the switch has to retranslate widgets that already exist.
    Window();
    SwitchLanguage(kFrench);
    Window().MainMenuClick(Page::CheckList);
    EXPECT_EQ(Find<StringGridView>("GridCheckList")->viewport()->toolTip(),
              "double clic pour modifier");
    EXPECT_EQ(Find<QPushButton>("MyLocalDataButton")->text(),
              QString::fromUtf8("Cliquer ici pour accéder à vos fichiers et rapports locaux"));
    EXPECT_EQ(Find<StringGridView>("GridCheckList")->model()->headerData(2, Qt::Horizontal),
              QString::fromUtf8("Tâche"));
    EXPECT_TRUE(DaysRemaining().endsWith(QString::fromUtf8(" Jours avant la compétition!")));

    Window().MainMenuClick(Page::Settings);
    EXPECT_EQ(Find<QPushButton>("ButtonSetup")->text(),
              QString::fromUtf8("Établir la compétition"));
    EXPECT_EQ(Find<QPushButton>("AppLaunch2")->text(), "Votre\napplication");
    // The operator's own caption is not translated, unlike the text of the button that waits to be
    // configured.
    EXPECT_EQ(Find<QPushButton>("AppLaunch1")->text(), "Stopwatch");
    EXPECT_EQ(Find<QPushButton>("FolderGo1")->text(), "Aller");

    Window().MainMenuClick(Page::Reports);
    EXPECT_EQ(Find<QListWidget>("ReportList")->item(5)->text(), "Liste d`inscriptions");
    EXPECT_EQ(Find<QListWidget>("ReportList3")->item(6)->text(),
              QString::fromUtf8("-- non utilisé --"));
    EXPECT_EQ(Find<QTabWidget>("ReportTabbedPage")->tabText(0), QString::fromUtf8("Général"));
    EXPECT_EQ(Find<QPushButton>("ClubsAll")->text(), "Tous");
    EXPECT_EQ(Find<QGroupBox>("OutputFormats")->findChildren<QRadioButton*>()[0]->text(), "Aucun");

    OnDialog<TEditorForm>(
        [](TEditorForm& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Éditer - nouvelles tâches"));
            EXPECT_EQ(dialog.findChild<QLabel*>("LabelTask")->text(), QString::fromUtf8("Tâches"));
            dialog.reject();
        },
        [&] {
            // Tag 1 is the "<<new>>" line, so the editor opens for a new task and shows the title
            // for it.
            competition.main.GridCheckList.SetTag(1);
            Window().findChild<CheckListPage*>()->GridCheckListDblClick();
        });

    // A language without texts keeps the French ones.
    SwitchLanguage(2);
    EXPECT_EQ(Find<QListWidget>("ReportList")->item(5)->text(), "Liste d`inscriptions");
    SwitchLanguage(kEnglish);
    EXPECT_EQ(Find<QListWidget>("ReportList")->item(5)->text(), "Entry List");
    EXPECT_EQ(Find<QPushButton>("AppLaunch2")->text(), "Your\nApplication");
}

// What a recorder sees on a 1366 x 768 laptop, in both languages. The pictures are kept in /tmp
// for a look by eye.
TEST_F(PagesTest, EachPageFitsALaptopScreenInBothLanguages) {
    for (int language : {kEnglish, kFrench}) {
        SwitchLanguage(language);
        for (int page : {Page::CheckList, Page::Settings, Page::Reports}) {
            SCOPED_TRACE(testing::Message() << "language " << language << " page " << page);
            Window().MainMenuClick(page);
            // A task of the competition's month, and a report on selected clubs.
            if (page == Page::CheckList) {
                auto* grid = Find<StringGridView>("GridCheckList");
                grid->setCurrentIndex(grid->model()->index(9, CheckListCol::Task));
            }
            if (page == Page::Reports) Find<QListWidget>("ReportList")->setCurrentRow(3);
            // Lets pending layout and paint events run, so that the sizes are measured after the
            // page has settled.
            QCoreApplication::processEvents();
            // A page's name is also the object name of its widget, which lets Find reach it.
            ExpectNothingCutOff(*Find<QWidget>(Pages()[page].name.data()));
            const QString file = QStringLiteral("/tmp/tidewell_page_%1_%2.png")
                                     .arg(QString::fromLatin1(Pages()[page].name.data()),
                                          language == kFrench ? "fr" : "en");
            EXPECT_TRUE(Window().grab().save(file));
        }
    }
}

}  // namespace
}  // namespace tw
