/*
 * Drives the announcer screen, the practice window and the speed entry dialog through their real
 * widgets, and compares what they show or store with the session's grids and the files on disk.
 * Tests on the page choose an event first, because the grids, the title and the panel layout are
 * read from the session afterwards. The practice window, and the speed entry dialog when it is run
 * modally, go through OnDialog: the first callable works in the dialog and closes it at the end,
 * the second one opens it. Widgets are looked up by object name, so a renamed widget breaks these
 * tests at run time, not at compile time.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "data/settings_file.h"
#include "data/text_helpers.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/file_read.h"
#include "platform/files/temp_folder.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/ui/qt_text.h"
#include "scoring/practice_export.h"
#include "scoring/ui/announcer_window.h"
#include "scoring/ui/judge_grid_panel.h"
#include "scoring/ui/practice_window.h"
#include "scoring/ui/scoring_page.h"
#include "scoring/ui/speed_entry_dialog.h"
#include "shell/ui/main_form.h"
#include "support/demo_events.h"
#include "support/demo_scoring_page.h"
#include "support/on_dialog.h"

namespace tw {
namespace {

using test::kFiguresTwelveAndUnder;
using test::kJuniorTechnicalSolo;

// The demo competition in a folder of its own, on the Scoring page of the main window.
class ScoringWindowsTest : public test::DemoScoringPage {
protected:
    // Page() runs before each test body, so the tests and the helpers below can use the inherited
    // page pointer straight away.
    ScoringWindowsTest() { Page(); }

    // Gives null when no button has that object name, and the callers click the result unchecked,
    // so the name has to match exactly.
    QPushButton* Button(const char* name) {
        return page->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // The operator selects a row of the scoring grid.
    void Select(int row) {
        // Rows are counted as in the session's StringGrid, where row 0 is the heading. The view's
        // model starts with the first entry, hence the subtraction: Select(2) makes model row 1
        // current.
        auto* view = page->findChild<QTableView*>(QStringLiteral("ScoringGrid"));
        view->setCurrentIndex(view->model()->index(row - 1, 1));
    }
};

// Every shown caption of the announcer screen lies whole inside its box.
void ExpectEveryCaptionFits(AnnouncerWindow& screen) {
    // Hidden and empty labels are passed over, since an event may leave some of them unused. The
    // others are measured with their own font, so the check holds at whatever size the screen has
    // chosen.
    for (QLabel* label : screen.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        const QFontMetrics metrics(label->font());
        const QRect room = label->contentsRect();
        // The indent is taken off on both sides: a box 200 pixels wide with an indent of 10 leaves
        // 180 for the text.
        EXPECT_LE(metrics.horizontalAdvance(label->text()), room.width() - 2 * label->indent())
            << label->objectName().toStdString();
        EXPECT_LE(metrics.height(), room.height()) << label->objectName().toStdString();
        // A label's geometry is in its parent's coordinates, so it is compared with a rectangle of
        // the screen's size that starts at the origin.
        EXPECT_TRUE(QRect(QPoint(), screen.size()).contains(label->geometry()))
            << label->objectName().toStdString();
    }
}

// Opens the screen on a selected row, compares its labels with the session's grid, resizes it,
// freezes and releases it, and closes it with the button that opened it. The selected row is the
// entry that comes next; the row above it is the current one, whose order and total are shown.
TEST_F(ScoringWindowsTest, TheAnnouncerScreenShowsTheCurrentAndNextEntriesAtAnySize) {
    // The first routine of the demo judged by three panels with three entries or more.
    auto* list = page->findChild<QComboBox*>(QStringLiteral("ScoreEventList"));
    // A reference, not a copy: it shows the new rows after each Choose in the loop below.
    const StringGrid& grid = page->Session().ScoringGrid;
    for (int line = 1; line < list->count(); ++line) {
        Choose(line);
        if (page->Session().layout.threePanel && grid.RowCount() >= 4) break;
    }
    // Four rows are the heading and three entries. If the loop ran to its end without a match, the
    // last event is still chosen, and this stops the test when that event is too short.
    ASSERT_GE(grid.RowCount(), 4);
    // With row 3 selected, the current entry is row 2. Selecting row 1 would put the heading row
    // in the place of the current entry.
    page->Session().ScoringGrid.SetCurrentRow(3);
    QTest::mouseClick(Button("AnnouncerWindow"), Qt::LeftButton);
    AnnouncerWindow& screen = page->Announcer();
    ASSERT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.windowTitle(), "Announcer Screen");

    const int judges = page->Session().layout.judgesPerPanel;
    // Cuts the part up to the first semicolon and the last character from a name cell: "AQUA;Ann,
    // A;" becomes "Ann, A". The labels are compared by their ending, so what they put before the
    // names is left open.
    auto members = [&](int row) {
        std::string cell = grid.Cell(ScoringCol::Name, row);
        cell = cell.substr(cell.find(';') + 1);
        return ToQString(cell.substr(0, cell.size() - 1));
    };
    const int selected = grid.CurrentRow();
    EXPECT_EQ(screen.Label(AnnouncerLabel::Swimmerorder)->text(),
              ToQString(grid.Cell(ScoringCol::Order, selected - 1)));
    EXPECT_TRUE(screen.Label(AnnouncerLabel::SwimmerName)->text().endsWith(members(selected - 1)));
    EXPECT_TRUE(screen.Label(AnnouncerLabel::NextSwimmerName)->text().endsWith(members(selected)));
    // The column of the routine total depends on the number of judges in a panel, so it is
    // computed from the layout of the chosen event.
    EXPECT_EQ(screen.Label(AnnouncerLabel::RoutineTotal)->text(),
              ToQString(grid.Cell(ScoringCol::Routine(judges), selected - 1)));
    EXPECT_TRUE(screen.Label(AnnouncerLabel::TechnicalTotal)->isVisible());

    for (const auto& [width, height] : {std::pair{1920, 1080}, {1024, 768}}) {
        screen.resize(width, height);
        // Lets the pending resize and layout events run; measured at once, the labels could still
        // have their old geometry.
        QApplication::processEvents();
        ExpectEveryCaptionFits(screen);
        const QString file = QStringLiteral("/tmp/announcer_%1x%2.png").arg(width).arg(height);
        EXPECT_TRUE(screen.grab().save(file));
    }

    // While the display is frozen a new selection changes nothing; the release shows it.
    const QString shown = screen.Label(AnnouncerLabel::Swimmerorder)->text();
    // The button is a toggle: this click freezes the screen and the next click on it releases it.
    QTest::mouseClick(Button("FreezeOutput"), Qt::LeftButton);
    Select(selected + 1);
    EXPECT_EQ(screen.Label(AnnouncerLabel::Swimmerorder)->text(), shown);
    QTest::mouseClick(Button("FreezeOutput"), Qt::LeftButton);
    // No row is selected after the release, so the screen must catch up by itself. Row selected +
    // 1 is now next, which makes row selected the current entry.
    EXPECT_EQ(screen.Label(AnnouncerLabel::Swimmerorder)->text(),
              ToQString(grid.Cell(ScoringCol::Order, selected)));

    QTest::mouseClick(Button("AnnouncerWindow"), Qt::LeftButton);
    EXPECT_FALSE(screen.isVisible());
}

// Takes one mark and one judge's name through the whole round: typed in the window, saved to the
// file, read again when the event is set up, and exported to a workbook.
TEST_F(ScoringWindowsTest, PracticeMarksAreTypedSavedReadBackAndExported) {
    Choose(kFiguresTwelveAndUnder);
    // The path is built from the event's title, so it can be computed only after the event is
    // chosen.
    const std::filesystem::path file =
        PracticeFilePath(folder.Path(), page->Session().eventTitle, CodePage::Windows1252);
    OnDialog<PracticeWindow>(
        [&](PracticeWindow& practice) {
            auto* judges = practice.findChild<QTableWidget*>(QStringLiteral("PracticeJudges1"));
            // The name holds a comma, so the reading back further down also shows that a comma
            // inside a name survives the file.
            judges->item(0, 1)->setText(QStringLiteral("Lee, Ann"));
            // No point is typed: the box turns "75" into "7.5" itself.
            QTest::keyClicks(practice.Box(1, 1), QStringLiteral("75"));
            EXPECT_EQ(practice.Box(1, 1)->text(), "7.5");  // the focus stays
            QTest::keyClick(practice.Box(1, 1), Qt::Key_Return);
            // Return stores the marks of the row in the grid and moves on to row 2. Only the first
            // three characters are compared, because the cell goes on after the mark.
            EXPECT_EQ(practice.Practice().grid.Cell(PracticeScores::JudgeCol(1), 1).substr(0, 3),
                      "7.5");
            EXPECT_EQ(practice.Practice().grid.CurrentRow(), 2);
            practice.grab().save(QStringLiteral("/tmp/practice_window.png"));
            QTest::mouseClick(practice.findChild<QPushButton*>(QStringLiteral("ButtonSaveClose")),
                              Qt::LeftButton);
        },
        [&] { QTest::mouseClick(Button("ScoringEnterPractice"), Qt::LeftButton); });
    ASSERT_TRUE(std::filesystem::exists(file));

    // Set up again, the event reads its practice file.
    Choose(0);
    Choose(kFiguresTwelveAndUnder);
    // The window has not been opened again at this point: the practice data is already there once
    // the event is set up.
    PracticeWindow& practice = page->Practice();
    EXPECT_EQ(practice.Practice().judges[0][0].name, "Lee, Ann");
    EXPECT_EQ(practice.Practice().grid.Cell(PracticeScores::JudgeCol(1), 1).substr(0, 3), "7.5");

    OnDialog<PracticeWindow>(
        [&](PracticeWindow& window) {
            // The export is triggered while the window is open and does not need a save first. The
            // second action closes the window, which lets OnDialog return.
            window.findChild<QAction*>(QStringLiteral("ExportPracticeScores"))->trigger();
            window.findChild<QAction*>(QStringLiteral("CloseWithoutSaving"))->trigger();
        },
        [&] { QTest::mouseClick(Button("ScoringEnterPractice"), Qt::LeftButton); });
    const std::filesystem::path workbook =
        PracticeExportPath(folder.Path(), practice.Practice().title, CodePage::Windows1252);
    EXPECT_TRUE(std::filesystem::exists(workbook));
    // Checked with ASSERT because back() on an empty list is undefined.
    ASSERT_FALSE(shell.Requests().empty());
    // The last request to the shell names the folder of the workbook, not the workbook itself.
    EXPECT_EQ(shell.Requests().back().target, workbook.parent_path().string());
}

// A practice mark is whole however the operator reaches its box and whatever point is typed:
// after a click, "7" "5" is 7.5; 7, comma, 5 is 7.5.
TEST_F(ScoringWindowsTest, APracticeMarkTypedAfterAClickOrWithACommaIsWhole) {
    Choose(kFiguresTwelveAndUnder);
    struct Case {
        int judge;
        const char* keys;
        bool click;
    };
    // One judge for each way in: focus alone with a comma, a click without a point, and a click
    // with a comma. Focus alone without a point is covered by the test above.
    const Case cases[] = {{1, "7,5", false}, {2, "75", true}, {3, "7,5", true}};
    OnDialog<PracticeWindow>(
        [&](PracticeWindow& practice) {
            // Keyboard focus takes effect only in an active window, so the test waits for that
            // before it sets the focus or types.
            QApplication::setActiveWindow(&practice);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&practice));
            for (const Case& c : cases) {
                QLineEdit* box = practice.Box(1, c.judge);
                if (c.click)
                    QTest::mouseClick(box, Qt::LeftButton);
                else
                    box->setFocus();
                QTest::keyClicks(box, QString::fromLatin1(c.keys));
                EXPECT_EQ(box->text().toStdString(), "7.5") << c.judge << " " << c.keys;
            }
            // One Return in the last box has to store the marks of the three judges together.
            QTest::keyClick(practice.Box(1, cases[2].judge), Qt::Key_Return);
            // Four characters are compared so that the separator is included: "7.5^" shows that
            // the mark ends there, while "7.5" alone would also match "7.55".
            for (const Case& c : cases)
                EXPECT_EQ(practice.Practice()
                              .grid.Cell(PracticeScores::JudgeCol(c.judge), 1)
                              .substr(0, 4),
                          "7.5^")
                    << c.judge;
            practice.findChild<QAction*>(QStringLiteral("CloseWithoutSaving"))->trigger();
        },
        [&] { QTest::mouseClick(Button("ScoringEnterPractice"), Qt::LeftButton); });
}

// The practice window of a 2022 event: its judge grid takes two keystrokes a mark, OK stores
// each judge's column as one string and moves on, and the file holds the strings.
TEST_F(ScoringWindowsTest, PracticeMarksOfA2022EventAreTypedInTheJudgeGridAndSaved) {
    Choose(kFiguresTwelveAndUnder);  // a classic event first: its figures are no 2022 panels
    Choose(kJuniorTechnicalSolo);
    ASSERT_TRUE(page->Session().layout.system2022);
    const int n = page->Session().panel2022.elements.ElementCount;
    // Three element marks are typed below, so the routine needs at least three elements.
    ASSERT_GE(n, 3);
    const std::filesystem::path file =
        PracticeFilePath(folder.Path(), page->Session().eventTitle, CodePage::Windows1252);
    OnDialog<PracticeWindow>(
        [&](PracticeWindow& practice) {
            auto* grid = practice.findChild<QTableView*>(QStringLiteral("PracticeJudgeGrid"));
            ASSERT_NE(grid, nullptr);
            ASSERT_TRUE(grid->isVisible());
            // The rows follow from the number of elements: with n = 5 there are 8 rows of marks,
            // and the view's model has 11.
            EXPECT_EQ(practice.Practice().markRows2022, n + 3);
            EXPECT_EQ(grid->model()->rowCount(), n + 6);
            EXPECT_EQ(grid->model()->columnCount(), 7);
            // The practice judges of elements, impression and synchronization; no fourth list.
            const char* const lists[] = {"Elem", "A/I", "STC"};
            // The fourth table has to exist as well, because its visibility is read; it must just
            // be hidden. The headings are compared only up to the third, as the array has three
            // entries.
            for (int p = 1; p <= 4; ++p) {
                auto* judges =
                    practice.findChild<QTableWidget*>(QStringLiteral("PracticeJudges%1").arg(p));
                EXPECT_EQ(judges->isVisible(), p <= 3) << p;
                if (p <= 3) {
                    EXPECT_EQ(judges->horizontalHeaderItem(0)->text().toStdString(), lists[p - 1]);
                }
            }
            // Judge 1's first two elements: 7.50, then 8 and "+" for 8.75; the third left at
            // its whole points, 6.
            grid->setFocus();
            // The grid goes to the next row by itself once a mark has its two keystrokes, so the
            // five keys fill three rows without an arrow key or Return.
            QTest::keyClicks(grid, QStringLiteral("758+6"));
            EXPECT_EQ(grid->model()->index(1, 2).data().toString(), "8.75");
            const QImage shot = practice.grab().toImage();
            EXPECT_TRUE(shot.save(QStringLiteral("/tmp/practice2022.png")));
            // The whole grid lies inside the window.
            const QRect shown(grid->mapTo(&practice, QPoint(0, 0)), grid->size());
            EXPECT_TRUE(practice.rect().contains(shown));
            // The "6" is still waiting for a second keystroke here. Return accepts it as 6.00,
            // stores the columns and moves on to row 2.
            QTest::keyClick(grid, Qt::Key_Return);
            EXPECT_EQ(practice.Practice().grid.CurrentRow(), 2);
            QTest::mouseClick(practice.findChild<QPushButton*>(QStringLiteral("ButtonSaveClose")),
                              Qt::LeftButton);
        },
        [&] { QTest::mouseClick(Button("ScoringEnterPractice"), Qt::LeftButton); });

    // A judge's string has n + 3 marks, three bare zeros and a closing semicolon. With n = 5 an
    // untouched judge gives eight times "0.00^" and then "0^0^0;".
    const std::string untouched = RepeatString("0.00^", n + 3) + "0^0^0;";
    // The three typed marks replace three of the n + 3 zeros, so n zeros follow them. The strings
    // of four judges without marks complete the row.
    const std::string expected = "Team1=;7.50^8.75^6.00^" + RepeatString("0.00^", n) + "0^0^0;" +
                                 untouched + untouched + untouched + untouched;
    const std::optional<std::string> text = ReadFileBytes(file);
    ASSERT_TRUE(text);
    // The line is searched for inside the text, so other lines may stand around it. The bytes are
    // read unconverted, hence the explicit carriage return.
    EXPECT_NE(text->find(expected + "\r\n"), std::string::npos) << *text;
}

// The announcer screen follows the 2022 panel and shows the entry's declared and actual
// difficulty.
TEST_F(ScoringWindowsTest, TheAnnouncerScreenShowsA2022EntryWithItsDifficulty) {
    Choose(kJuniorTechnicalSolo);
    const StringGrid& grid = page->Session().ScoringGrid;
    // The first entry's card declares 1.100, 1.200, 2.150, 1.000 and 0.900; its second element
    // was credited 0.650.
    const int entry = std::stoi(grid.Cell(ScoringCol::EntryRow, 1));
    competition.main.GridTeamComposition.SetCell(EntryCol::Panel4Marks, entry,
                                                 ";1.100^0.650^2.150^1.000^0.900^;");
    QTest::mouseClick(Button("AnnouncerWindow"), Qt::LeftButton);
    // Row 2 becomes the next entry, which makes row 1, whose marks were just set, the current one.
    Select(2);
    AnnouncerWindow& screen = page->Announcer();
    EXPECT_EQ(screen.Label(AnnouncerLabel::Swimmerorder)->text(),
              ToQString(grid.Cell(ScoringCol::Order, 1)));
    EXPECT_EQ(screen.Label(AnnouncerLabel::ArtisticTitle)->text(), "Declared Difficulty/Actual");
    // Declared: 1.100 + 1.200 + 2.150 + 1.000 + 0.900 = 6.35. Actual: the second element counts
    // 0.650 instead of 1.200, which gives 5.80.
    EXPECT_EQ(screen.Label(AnnouncerLabel::ArtisticTotal)->text(), "6.35/5.80");
}

// Under the 2022 system the verdicts stand at the left of the judge grid, the buttons at the
// panel's right edge, and the panel ends just under the judge grid; at any window size.
TEST_F(ScoringWindowsTest, The2022PanelIsLaidOutFromTheBaseFont) {
    Choose(kJuniorTechnicalSolo);
    auto* panel = page->findChild<JudgeGridPanelView*>(QStringLiteral("ScoringPanelBottom2022"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
        window->resize(size);
        QApplication::processEvents();
        auto* judges = panel->findChild<QWidget*>(QStringLiteral("JudgeGrid"));
        auto* verdicts = panel->findChild<QWidget*>(QStringLiteral("BMScoringGrid"));
        auto* ok = panel->findChild<QWidget*>(QStringLiteral("ButtonOK2022"));
        auto* pool = panel->findChild<QWidget*>(QStringLiteral("JDTime32022"));
        ASSERT_TRUE(judges && verdicts && ok && pool);
        // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the edge: at
        // x 0 and width 100 it returns 99, and the neighbour starts at 100.
        EXPECT_EQ(verdicts->geometry().right() + 1, judges->x());
        EXPECT_EQ(judges->y(), verdicts->y());
        EXPECT_EQ(panel->width() - (ok->geometry().right() + 1), 24);
        EXPECT_GT(pool->x(), judges->geometry().right());
        EXPECT_EQ(panel->height(), judges->height() + 8);
        // The heading row and every entry row of the judge grid are in sight.
        auto* view = qobject_cast<QTableView*>(judges);
        const int rows = view->model()->rowCount();
        // The top of the last row plus its height is its lower edge. Within the viewport's height,
        // no scrolling is needed to see it.
        EXPECT_LE(view->rowViewportPosition(rows - 1) + view->rowHeight(rows - 1),
                  view->viewport()->height());
    }
}

// The practice judges' grid is read beside the page's judge grid: the same font, rows as high,
// columns as wide and the grid as high, 16 pixels in, its page 8 pixels higher than the grid;
// it follows when the main window's size changes the base font.
TEST_F(ScoringWindowsTest, ThePracticeJudgeGridIsSizedAsThePagesJudgeGrid) {
    Choose(kJuniorTechnicalSolo);
    auto* judges = page->findChild<QTableView*>(QStringLiteral("JudgeGrid"));
    ASSERT_NE(judges, nullptr);
    OnDialog<PracticeWindow>(
        [&](PracticeWindow& practice) {
            auto* grid = practice.findChild<QTableView*>(QStringLiteral("PracticeJudgeGrid"));
            auto* page2022 = practice.findChild<QWidget*>(QStringLiteral("PracticePage2022"));
            ASSERT_TRUE(grid && page2022);
            // Starts at 0 so that the first size passes the comparison below; the second size must
            // then give a different font size, or the test would not show that the grid follows.
            int pointSize = 0;
            for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
                // The main window is resized while the practice window is open, so an open window
                // has to adapt too.
                window->resize(size);
                QApplication::processEvents();
                SCOPED_TRACE(size.width());
                EXPECT_NE(judges->font().pointSize(), pointSize) << "the base font changed";
                pointSize = judges->font().pointSize();
                EXPECT_EQ(grid->font(), judges->font());
                EXPECT_EQ(grid->rowHeight(1), judges->rowHeight(1));
                EXPECT_EQ(grid->horizontalHeader()->height(), judges->horizontalHeader()->height());
                for (int col = 0; col < judges->model()->columnCount(); ++col)
                    EXPECT_EQ(grid->columnWidth(col), judges->columnWidth(col)) << col;
                EXPECT_EQ(grid->height(), judges->height());
                EXPECT_EQ(grid->x(), 16);
                EXPECT_EQ(page2022->height(), grid->height() + 8);
                const int rows = grid->model()->rowCount();
                EXPECT_LE(grid->rowViewportPosition(rows - 1) + grid->rowHeight(rows - 1),
                          grid->viewport()->height());
            }
            practice.reject();
        },
        [&] { QTest::mouseClick(Button("ScoringEnterPractice"), Qt::LeftButton); });
}

// Works on a dialog that is shown but not run modally, so the test keeps control between the keys.
// A mark is normalised when its row is left, and Down on the last row goes back to the first.
TEST_F(ScoringWindowsTest, SpeedEntryNormalisesEachRowItLeavesAndGoesRound) {
    std::vector<SpeedEntryRow> rows = {{"1", "AQUA;Ann, A;", "7.0"}, {"0", "LAVAL;Cat, C;", "6.5"}};
    SpeedEntryDialog dialog(0, "Panel 1 - Jd 3", rows, 0, page);
    dialog.show();
    auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("SpeedGrid"));
    // An order of "0" is shown as "PRE".
    EXPECT_EQ(grid->item(1, 0)->text(), "PRE");
    grid->item(0, 2)->setText(QStringLiteral("85"));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->item(0, 2)->text(), "8.5");
    EXPECT_EQ(grid->currentRow(), 1);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 0);
    // The current row is 0 here, so no key leaves row 1 after this change. Its mark must still
    // come out normalised, and as "10.0", not "1.0".
    grid->item(1, 2)->setText(QStringLiteral("10"));
    dialog.reject();
    // The marks can be read after a rejected dialog too; whether to use them is decided by
    // result().
    EXPECT_EQ(dialog.Marks(), (std::vector<std::string>{"8.5", "10.0"}));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// Marks typed, then Tab to OK and Enter, as in any dialog: the grid's own keys do as before.
TEST_F(ScoringWindowsTest, SpeedEntryIsAcceptedByKeys) {
    const std::vector<SpeedEntryRow> rows = {{"1", "AQUA;Ann, A;", "7.0"},
                                             {"2", "LAVAL;Cat, C;", "6.5"}};
    // The first key opens the cell's editor, which takes the rest.
    const auto type = [](const QString& keys) {
        // The focus widget is asked for anew at each key, because the first key moves the focus
        // from the grid to the editor.
        for (const QChar key : keys) QTest::keyClicks(QApplication::focusWidget(), key);
    };
    // Tab is tried from both states: with the second mark's editor still open, and after Return
    // has closed it.
    for (const bool typing : {true, false}) {
        SCOPED_TRACE(typing ? "Tab in the mark being typed" : "Tab in the grid");
        SpeedEntryDialog speed(0, "Panel 1 - Jd 3", rows, 0, page);
        // Neither Accepted nor Rejected, so a run in which exec() did not return a result is told
        // apart.
        int result = -1;
        OnDialog<SpeedEntryDialog>(
            [&](SpeedEntryDialog& dialog) {
                auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("SpeedGrid"));
                // A tool window counts as active with its parent: wait for the keys to come.
                dialog.activateWindow();
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return QGuiApplication::focusWindow() == dialog.windowHandle(); }));
                EXPECT_EQ(QApplication::focusWidget(), grid);
                type(QStringLiteral("85"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // ends the edit
                // The Return that ends an edit must not reach the OK button and close the dialog.
                EXPECT_TRUE(dialog.isVisible());
                QTest::keyClick(grid, Qt::Key_Down);
                type(QStringLiteral("90"));
                if (!typing) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                EXPECT_EQ(QApplication::focusWidget(),
                          dialog.findChild<QPushButton*>(QStringLiteral("OK")));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                EXPECT_EQ(QApplication::focusWidget(),
                          dialog.findChild<QPushButton*>(QStringLiteral("Cancel")));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                // If Return on OK did not close the dialog, it is rejected here: exec() then
                // returns and the test fails on the result instead of hanging.
                if (dialog.isVisible()) dialog.reject();
            },
            [&] { result = speed.exec(); });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(speed.Marks(), (std::vector<std::string>{"8.5", "9.0"}));
    }
}

}  // namespace
}  // namespace tw
