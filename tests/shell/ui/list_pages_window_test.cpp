/*
 * Drives the main window's list pages with mouse and key events, then checks the result in the
 * competition's grids, in the views and in the files a save writes. Each test works on its own
 * copy of the demo folder, loaded into a Competition that the window edits in place, so a test
 * reads results straight from the grids it holds references to. The record editor is modal:
 * whatever opens it does not return until it closes, so the steps that fill it are put on a timer
 * beforehand. ScriptedUi gathers the messages and gives the queued answers. Saved files are
 * compared with expected ones once the temporary path is replaced by a marker.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "data/grid_layouts.h"
#include "data/settings_file.h"
#include "editor/ui/editor_form.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"
#include "shell/list_pages.h"
#include "shell/ui/main_form.h"
#include "support/expected_files.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// The demo competition opened in the main window, as the program opens it.
class ListPagesTest : public testing::Test {
protected:
    // The order matters: LoadCompetition is given no path, so the data folder is set in the store
    // first, and the window is built on a competition that is already loaded. The test writes only
    // to the copy, so the demo itself stays as it is from one test to the next.
    ListPagesTest() {
        fs::copy(TIDEWELL_DEMO, folder.Path(), fs::copy_options::recursive);
        competition.main.DataFolder = folder.Path();
        LoadCompetition(competition, ui, 1920);
        window = std::make_unique<TMainForm>(competition, ui, shell);
        window->SetDialogFolders();
        window->ApplyStoreToFrame();
        window->resize(1366, 768);
        window->show();
        // Key presses and focus need an active window, so the tests wait for it here. It is an
        // EXPECT because an ASSERT returns from its function, which a constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Looks a widget up by type and object name anywhere under the window. A missing one is
    // recorded as a failure with its name, and null goes back to the caller.
    template <typename Widget>
    Widget* Find(const char* name) {
        auto* widget = window->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Runs `fill` on the record editor once `open` shows it; `fill` closes it.
    void OnEditor(const std::function<void(TEditorForm&)>& fill,
                  const std::function<void()>& open) {
        // Set inside the timer's step and checked at the end, so a gesture that opens nothing
        // fails the test instead of passing with `fill` never run.
        bool seen = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            // Runs inside the editor's own event loop, while `open` is still waiting. The ASSERT
            // leaves only this lambda; `seen` then stays false and the last check fails as well.
            auto* editor = qobject_cast<TEditorForm*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            seen = true;
            fill(*editor);
        });
        // Started before `open`, since `open` blocks once the editor is up. A timer of 0 ms fires
        // as soon as an event loop runs, and the first to run is normally the editor's.
        timer.start(0);
        open();
        // When no editor came up the timer may still be waiting; it is stopped before the locals
        // its step refers to go away.
        timer.stop();
        EXPECT_TRUE(seen) << "the editor was not shown";
    }
    template <typename Widget>
    Widget* InEditor(const char* name) {
        // Starts from the window's own editor, so a `fill` step can reach the fields without using
        // its TEditorForm argument.
        auto* widget = window->Editor().findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Double-clicks grid row `row` (the grid's own numbering) of the view.
    void DoubleClickRow(StringGridView* view, int row, int col) {
        // The grid counts its heading row and the model does not, so the two number rows
        // differently and ModelRow translates. The distance is not the same in every view: the
        // fees view also leaves out the add line.
        const QModelIndex index = view->GridModel()->index(view->GridModel()->ModelRow(row), col);
        // visualRect gives viewport coordinates, so a row out of sight has to be scrolled in
        // before its centre can be clicked.
        view->scrollTo(index);
        const QPoint at = view->visualRect(index).center();
        // As with a real mouse, a single click reaches the cell before the double-click does.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    // Replaces the field's text by typing over the selection. Sending keys instead of calling
    // setText lets the field's own handling of input run: "1145" typed into the timetable's time
    // ends up as "11:45" in the grid.
    void Type(const char* name, const QString& text) {
        QLineEdit* edit = InEditor<QLineEdit>(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void PressOK() { QTest::mouseClick(InEditor<QPushButton>("ButtonOK"), Qt::LeftButton); }
    // The tick alone does not end the dialog; the tests press OK after it to carry the deletion
    // out.
    void TickDelete() { InEditor<QCheckBox>("DeleteBox")->setChecked(true); }
    // The first row from row 2 whose cell in `col` is `text`; 0 when none.
    static int RowOf(const StringGrid& grid, int col, const std::string& text) {
        // Row 0 holds the headings and row 1 the add line, so a record is never found at either
        // and 0 is free to mean "not found". This is why callers check for a row greater than 1.
        for (int row = 2; row < grid.RowCount(); ++row)
            if (grid.Cell(col, row) == text) return row;
        return 0;
    }
    // The saved file as the expected one names the data folder.
    std::string Saved(const char* name) {
        std::string text = ReadBytes(folder.Path() / name);
        const std::string path = folder.Path().string();
        // The temporary folder's name changes from run to run, so each occurrence is replaced:
        // "<folder>/Exports" is compared as "{DATA}/Exports". Searching again from the same
        // position ends because the marker does not contain the path.
        for (size_t at = text.find(path); at != std::string::npos; at = text.find(path, at))
            text.replace(at, path.size(), "{DATA}");
        return text;
    }
    // Compares a saved file with the expected one; TIDEWELL_UPDATE_GOLDEN writes it instead.
    void ExpectSaved(const char* name, const char* expected) {
        const fs::path golden = fs::path(TIDEWELL_GOLDEN) / expected;
        // In update mode the expected file is written first and read back just below, so the
        // comparison then passes by construction. Such a run records results and does not test
        // them.
        if (std::getenv("TIDEWELL_UPDATE_GOLDEN")) WriteBytes(golden, Saved(name));
        const std::string wanted = ReadBytes(golden);
        EXPECT_EQ(Saved(name), wanted) << name << ": " << FirstDifference(Saved(name), wanted);
    }
    // Each coach-card row still belongs to the entry beside it: the identity it repeats. The
    // rank is left out: scoring ranks the entries, not their coach cards.
    void ExpectEntriesAligned() {
        const StringGrid& entries = competition.main.GridTeamComposition;
        const StringGrid& sheets = competition.main.GridTeamSheets;
        // Entries and coach cards are matched by row number alone, so the counts must agree before
        // the loop reads both at the same row. An ASSERT here ends this helper, not the test that
        // called it.
        ASSERT_EQ(sheets.RowCount(), entries.RowCount());
        for (int row = 1; row < entries.RowCount(); ++row)
            for (int col = 0; col <= EntryCol::Instance; ++col) {
                if (col == EntryCol::Rank) continue;
                ASSERT_EQ(sheets.Cell(col, row), entries.Cell(col, row)) << row << ", " << col;
            }
    }

    // A picture of the page for a reader to look at, when TIDEWELL_SCREENSHOTS names a folder.
    void Grab(const char* name) {
        if (const char* shots = std::getenv("TIDEWELL_SCREENSHOTS")) {
            // Lets pending layout and painting finish, so the picture shows the page as it has
            // settled.
            QCoreApplication::processEvents();
            window->grab().save(QString::fromLocal8Bit(shots) + "/" + name + ".png");
        }
    }

    // Members are destroyed in reverse order: the window goes first, while the competition, the
    // dialogs and the shell it was built on still exist, and the folder goes last. Keep `window`
    // below them.
    TempFolder folder;
    Competition competition;
    ScriptedUi ui;
    RecordingShell shell;
    std::unique_ptr<TMainForm> window;
};

// Every event, swimmer and official of the demo shows in full on a laptop's screen and in the
// window at its smallest: each text a cell draws fits its column, and on the laptop each grid
// shows all its columns (the smallest window scrolls instead).
TEST_F(ListPagesTest, TheDemoCompetitionFillsTheFourPagesReadably) {
    const MainFormStore& store = competition.main;
    struct Shown {
        int page;
        const char* grid;
        const char* shot;
        // Gives what the cell at a column and a grid row draws: its text, whether it is bold or
        // centred, and its indent. The test measures from this and not from the stored cell, whose
        // text may differ.
        std::function<ListCellLook(int, int)> look;
        int mode = 0;  // the Swimmers page's view
    };
    const Shown pages[] = {
        {Page::TimeTable, "GridTimeTable", "timetable",
         [&](int col, int row) { return TimetableCellLook(store, col, row); }},
        {Page::Events, "GridEvents", "events",
         [&](int col, int row) { return EventsCellLook(store, col, row); }},
        {Page::Competitors, "GridCompetitors", "swimmers",
         [&](int col, int row) { return CompetitorCellLook(store, col, row); }},
        {Page::Competitors, "GridCompetitorsFinance", "fees",
         [&](int col, int row) { return FinanceCellLook(store, col, row); }, 1},
        {Page::Competitors, "GridCompetitorsMedals", "medals",
         [&](int col, int row) { return MedalsCellLook(store, col, row); }, 2},
        {Page::Judges, "GridJudgeEvents", "officials",
         [&](int col, int row) { return JudgeEventsCellLook(store, col, row); }},
        {Page::Judges, "GridJudges", "officials",
         [&](int col, int row) { return JudgesCellLook(store, col, row); }},
    };
    // Seven grids at two sizes make 14 passes; the trace names the grid and the width of the one
    // that fails.
    for (const QSize size : {QSize(1366, 768), window->minimumSize()})
    for (const Shown& shown : pages) {
        SCOPED_TRACE(testing::Message() << shown.grid << " at " << size.width());
        window->resize(size);
        window->MainMenuClick(shown.page);
        // Set even when the mode is 0, because the tab keeps its last choice: the second size
        // would otherwise begin the swimmers' list on the medals view left by the first.
        if (shown.page == Page::Competitors)
            Find<QTabBar>("CompetitorModeTabs")->setCurrentIndex(shown.mode);
        // Layout follows the resize and the page change through events, so they are handled before
        // any width is measured.
        QCoreApplication::processEvents();
        auto* view = Find<StringGridView>(shown.grid);
        ASSERT_NE(view, nullptr);
        StringGridModel* model = view->GridModel();
        // Guards against an empty grid, where the loops below would find nothing to measure and
        // pass.
        EXPECT_GT(model->rowCount(), 3);
        QFont bold = view->font();
        bold.setBold(true);
        int shownWidth = 0;
        for (int col = 0; col < model->columnCount(); ++col) {
            if (view->isColumnHidden(col)) continue;
            shownWidth += view->columnWidth(col);
            for (int row = 0; row < model->rowCount(); ++row) {
                // The look functions take grid rows, so the model row is turned back with GridRow,
                // the reverse of ModelRow.
                const ListCellLook look = shown.look(col, model->GridRow(row));
                if (look.text.empty() || look.fromPreviousCol) continue;
                // Bold text is wider, so each cell is measured in the font it is drawn with. A
                // text of 60 pixels with an indent of 4 needs 64; centred, it needs 62.
                const int needed = QFontMetrics(look.bold ? bold : view->font())
                                       .horizontalAdvance(QString::fromLatin1(look.text.c_str())) +
                                   (look.centred ? 2 : look.indent);
                EXPECT_LE(needed, view->columnWidth(col)) << look.text << " in column " << col;
            }
        }
        if (size.width() == 1366) {
            // Compared with the viewport and not the view, so the room taken by a scroll bar or a
            // frame does not count as space for columns.
            EXPECT_LE(shownWidth, view->viewport()->width());
            Grab(shown.shot);
        }
    }
    // Scrolled sideways in the smallest window, the fees and medals views keep the names in sight,
    // row for row.
    window->resize(window->minimumSize());
    window->MainMenuClick(Page::Competitors);
    for (auto [mode, name] :
         {std::pair{1, "GridCompetitorsFinance"}, std::pair{2, "GridCompetitorsMedals"}}) {
        SCOPED_TRACE(name);
        Find<QTabBar>("CompetitorModeTabs")->setCurrentIndex(mode);
        QCoreApplication::processEvents();
        auto* view = Find<StringGridView>(name);
        // The medals columns have to overflow at this width, or the scrolling below would prove
        // nothing. The fees columns may or may not overflow, so the check on the fixed table below
        // allows for both.
        if (mode == 2) {
            ASSERT_GT(view->horizontalScrollBar()->maximum(), 0);
        }
        // Both bars go to their far ends, where the names would be out of sight without the second
        // table and where a difference in row position would show.
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        // The names are held by a second table laid with the view, named after it with "Fixed"
        // added, such as "GridCompetitorsFinanceFixed". It is visible only when there is something
        // to scroll.
        auto* fixed = Find<QTableView>((std::string(name) + "Fixed").c_str());
        EXPECT_EQ(fixed->isVisible(), view->horizontalScrollBar()->maximum() > 0);
        EXPECT_FALSE(fixed->isColumnHidden(SwimmerCol::Name));
        // Equal widths make the fixed name column cover the one beneath it exactly, and the equal
        // scroll values checked below keep each name beside its own figures.
        EXPECT_EQ(fixed->columnWidth(SwimmerCol::Name), view->columnWidth(SwimmerCol::Name));
        EXPECT_TRUE(fixed->isColumnHidden(8));
        EXPECT_EQ(fixed->verticalScrollBar()->value(), view->verticalScrollBar()->value());
        Grab(mode == 1 ? "fees-scrolled" : "medals-scrolled");
    }
    window->resize(1366, 768);
    Find<QTabBar>("CompetitorModeTabs")->setCurrentIndex(0);
    // The swimmers' fees and medals.
    window->MainMenuClick(Page::Competitors);
    auto* modes = Find<QTabBar>("CompetitorModeTabs");
    modes->setCurrentIndex(1);
    auto* fees = Find<StringGridView>("GridCompetitorsFinance");
    EXPECT_TRUE(fees->isVisible());
    // The heading row and the add line are both left out of this view: a grid of 30 rows shows 28.
    // The swimmers' own list leaves out only the headings.
    EXPECT_EQ(fees->GridModel()->rowCount(), competition.main.GridCompetitors.RowCount() - 2);
    Grab("fees");
    modes->setCurrentIndex(2);
    EXPECT_TRUE(Find<StringGridView>("GridCompetitorsMedals")->isVisible());
    Grab("medals");
    modes->setCurrentIndex(0);
}

// The language dictionary's captions and hints reach the four pages as each is first built.
TEST_F(ListPagesTest, EachPageTakesTheDictionarysTexts) {
    // Written after the window is open, so these texts can come in only through
    // RetranslateWindows. Sections separate languages and kinds of text, keys join the form's name
    // with the widget's, and a hint is shown as the tooltip.
    WriteBytes(folder.Path() / "ZorTidewell.dic",
               "[English_Caption]\r\n"
               "MainForm.OpenandScore=Start list\r\n"
               "MainForm.SearchButton=Find\r\n"
               "MainForm.LabelSearchJudge=Look for\r\n"
               "[English_Hint]\r\n"
               "MainForm.TimeTableGroupTabs=Pick a day\r\n");
    window->RetranslateWindows();
    window->MainMenuClick(Page::TimeTable);
    EXPECT_EQ(Find<QTabBar>("TimeTableGroupTabs")->toolTip(), "Pick a day");
    window->MainMenuClick(Page::Events);
    EXPECT_EQ(Find<QPushButton>("OpenandScore")->text(), "Start list");
    window->MainMenuClick(Page::Competitors);
    EXPECT_EQ(Find<QPushButton>("SearchButton")->text(), "Find");
    window->MainMenuClick(Page::Judges);
    EXPECT_EQ(Find<QLabel>("LabelSearchJudge")->text(), "Look for");
}

// Follows event 10 through adding, changing, hiding by day and deleting, then adds event 11 before
// the save. The expected file therefore holds 11 and no trace of 10.
TEST_F(ListPagesTest, EventsAreAddedChangedAndDeletedOnTheTimetable) {
    window->MainMenuClick(Page::TimeTable);
    auto* view = Find<StringGridView>("GridTimeTable");
    // A reference to the live store, so its row count and cells change as soon as the editor
    // confirms.
    const StringGrid& table = competition.main.GridTimeTable;
    const int events = table.RowCount();
    // Insert opens the add line: the new event starts as a copy of the last one edited.
    OnEditor(
        [&](TEditorForm&) {
            Type("TimeTableEventCode", "10");
            // The second day, on purpose: the new event must not add to the count of the first
            // day's events further down.
            InEditor<QDateEdit>("TimeTableDate")->setDate(QDate(2027, 1, 31));
            Type("TimeTableTime", "1145");
            InEditor<QComboBox>("TimeTableGroup")->setCurrentIndex(0);
            InEditor<QComboBox>("TimeTablePanels")->setCurrentIndex(11);  // one panel of five
            InEditor<QComboBox>("TimeTableEvent")->setCurrentIndex(2);
            InEditor<QComboBox>("TimeTableType")->setCurrentIndex(1);
            PressOK();
        },
        [&] { QTest::keyClick(window.get(), Qt::Key_Insert); });
    ASSERT_EQ(table.RowCount(), events + 1);
    int row = RowOf(table, TimeTableCol::Code, "10");
    ASSERT_GT(row, 1);
    EXPECT_EQ(table.Cell(TimeTableCol::Start, row), "11:45");
    // The table now has `events` + 1 rows and the model leaves out the headings, which brings it
    // back to `events`: with 20 rows before, the table has 21 and the view 20.
    EXPECT_EQ(view->GridModel()->rowCount(), events);  // the add line and every event

    OnEditor(
        [&](TEditorForm&) {
            EXPECT_EQ(InEditor<QLineEdit>("TimeTableEventCode")->text(), "10");
            Type("TimeTableTime", "1150");
            PressOK();
        },
        [&] { DoubleClickRow(view, row, TimeTableCol::Code); });
    // Looked up by its code again, since a new starting time may move the event to another row.
    row = RowOf(table, TimeTableCol::Code, "10");
    EXPECT_EQ(table.Cell(TimeTableCol::Start, row), "11:50");

    // A day tab hides the other days' events and keeps the add line.
    auto* tabs = Find<QTabBar>("TimeTableGroupTabs");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(1), "2027-01-30 (Saturday)");
    tabs->setCurrentIndex(1);
    int shown = 0;
    // A tab hides rows in the view and leaves the model whole, so rowCount would not change; each
    // row still visible adds 1.
    for (int r = 0; r < view->GridModel()->rowCount(); ++r) shown += !view->isRowHidden(r);
    EXPECT_EQ(shown, 1 + 2);  // the two figures events of the first day
    // Event 10 is not on the day just shown, so its row must be visible again before it can be
    // double-clicked.
    tabs->setCurrentIndex(0);

    OnEditor(
        [&](TEditorForm&) {
            TickDelete();
            PressOK();
        },
        [&] { DoubleClickRow(view, row, TimeTableCol::Code); });
    EXPECT_EQ(table.RowCount(), events);
    EXPECT_EQ(RowOf(table, TimeTableCol::Code, "10"), 0);

    OnEditor(
        [&](TEditorForm&) {
            // Only the code and the time are typed. The other fields keep what the editor starts
            // them with, and the expected file pins those values too.
            Type("TimeTableEventCode", "11");
            Type("TimeTableTime", "1200");
            PressOK();
        },
        [&] { QTest::keyClick(window.get(), Qt::Key_Insert); });
    // An ASSERT, since comparing files makes no sense after a failed save.
    ASSERT_TRUE(window->SaveCompetition(false, false));
    ExpectSaved("HavelTidewell.Ini", "shell/list_pages/events.ini");
}

// A double-click in the Events page's report list runs that report, as the print button does.
TEST_F(ListPagesTest, TheEventsPageRunsTheReportDoubleClickedInItsList) {
    window->MainMenuClick(Page::Events);
    auto* reports = Find<QListWidget>("ReportList2A");
    // Emitting the signal does not move the selection as a mouse would, so the row is made current
    // by hand first.
    reports->setCurrentRow(2);
    // The announcer script asks for its event first; cancelled, it ends with nothing said.
    OnEditor([](TEditorForm& editor) { editor.reject(); },
             [&] { emit reports->itemDoubleClicked(reports->item(2)); });
    EXPECT_TRUE(ui.Messages().empty());
}

// A cell that is no number ends the command with the error box; the pages stay usable.
TEST_F(ListPagesTest, AMalformedEventIsReportedNotOpened) {
    StringGrid& table = competition.main.GridTimeTable;
    table.SetCell(TimeTableCol::Event, 3, "solo");
    // Taken after the bad value went in, so the later comparison shows that the failed command
    // changed nothing else in the row.
    const std::vector<std::string> before = table.Row(3);
    window->MainMenuClick(Page::TimeTable);
    DoubleClickRow(Find<StringGridView>("GridTimeTable"), 3, TimeTableCol::Code);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // the editor did not open
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(table.Row(3), before);
    window->MainMenuClick(Page::Events);
    window->MainMenuClick(Page::Judges);
    // One message from the double-click and one from each of the two pages opened since: 1 + 1 + 1
    // = 3.
    EXPECT_EQ(ui.Messages().size(), 3u);  // each event list that could not be built says so
    EXPECT_EQ(window->NotebookPage(), Page::Judges);
}

// Adds a swimmer, takes another out of an event, searches, and deletes the first again. The
// alignment of entries and coach cards is checked at the start, after the entry is dropped and
// after the deletion, because one row removed from only one of the grids would shift all the rows
// below it.
TEST_F(ListPagesTest, SwimmersAreAddedChangedAndDeletedWithTheirEntries) {
    window->MainMenuClick(Page::Competitors);
    auto* view = Find<StringGridView>("GridCompetitors");
    StringGrid& swimmers = competition.main.GridCompetitors;
    const StringGrid& entries = competition.main.GridTeamComposition;
    ExpectEntriesAligned();
    const int listed = swimmers.RowCount();

    OnEditor(
        [&](TEditorForm&) {
            Type("Last_Name", "roy");
            Type("First_Name", "eve");
            InEditor<QComboBox>("Club_Letters")->setCurrentIndex(1);
            InEditor<QComboBox>("SwimmerGroup")->setCurrentIndex(1);
            // Enters her in an event, which the deletion below depends on: its message speaks of
            // her being registered.
            InEditor<QListWidget>("ParticipatingEvents")->item(1)->setCheckState(Qt::Checked);
            PressOK();
        },
        [&] { QTest::keyClick(window.get(), Qt::Key_Insert); });
    ASSERT_EQ(swimmers.RowCount(), listed + 1);
    // Typed as "roy" and "eve", stored as "ROY, Eve": the last name in capitals, a comma, and the
    // first name with a capital.
    const int added = RowOf(swimmers, SwimmerCol::Name, "ROY, Eve");
    ASSERT_GT(added, 1);
    // Twenty flags for ten fees: one set for the fees due and one for the fees paid.
    EXPECT_EQ(swimmers.Cell(SwimmerCol::FeeFlags, added).size(), 20u);

    // Unticking Figures drops the swimmer's figures entry with its coach-card row.
    const int doucet = RowOf(swimmers, SwimmerCol::Name, "DOUCET, Ava");
    ASSERT_GT(doucet, 1);
    const int before = entries.RowCount();
    OnEditor(
        [&](TEditorForm&) {
            InEditor<QListWidget>("ParticipatingEvents")->item(0)->setCheckState(Qt::Unchecked);
            PressOK();
        },
        [&] { DoubleClickRow(view, doucet, SwimmerCol::Club); });
    EXPECT_EQ(entries.RowCount(), before - 1);
    ExpectEntriesAligned();
    // The swimmers of an entry are kept between semicolons, so ";DOUCET, Ava;" matches an entry of
    // hers alone. Event "0" is Figures, the first item of the editor's list.
    for (int r = 1; r < entries.RowCount(); ++r)
        EXPECT_FALSE(entries.Cell(EntryCol::Event, r) == "0" &&
                     entries.Cell(EntryCol::Swimmers, r) == ";DOUCET, Ava;");
    // The swimmer's own row carries a flag for the event as well, and it must be cleared together
    // with the entry.
    EXPECT_EQ(
        swimmers.Cell(SwimmerCol::FirstEntryFlag, RowOf(swimmers, SwimmerCol::Name, "DOUCET, Ava")),
        "0");

    // The search finds the next swimmer by the capitals typed.
    auto* search = Find<QLineEdit>("SearchEdit");
    // The keys are typed in small letters and the field turns them into capitals, which matches
    // the way last names are stored. The current row moves as the text grows.
    QTest::keyClicks(search, "roy");
    EXPECT_EQ(search->text(), "ROY");
    EXPECT_EQ(swimmers.Cell(SwimmerCol::Name, swimmers.CurrentRow()), "ROY, Eve");

    OnEditor(
        [&](TEditorForm&) {
            TickDelete();
            PressOK();
        },
        [&] {
            DoubleClickRow(view, RowOf(swimmers, SwimmerCol::Name, "ROY, Eve"), SwimmerCol::Club);
        });
    EXPECT_EQ(RowOf(swimmers, SwimmerCol::Name, "ROY, Eve"), 0);
    EXPECT_EQ(swimmers.RowCount(), listed);
    ASSERT_FALSE(ui.Messages().empty());  // she was entered in an event
    EXPECT_NE(ui.Messages().back().text.find("registered for events"), std::string::npos);
    ExpectEntriesAligned();

    ASSERT_TRUE(window->SaveCompetition(false, false));
    ExpectSaved("MeetInfo.twshavel", "shell/list_pages/swimmers.twshavel");
}

// The fees view opens a swimmer's fees; a paid flag turned in the editor settles the balance.
TEST_F(ListPagesTest, ASwimmersFeesArePaidFromTheFeesView) {
    window->MainMenuClick(Page::Competitors);
    Find<QTabBar>("CompetitorModeTabs")->setCurrentIndex(1);
    auto* fees = Find<StringGridView>("GridCompetitorsFinance");
    const StringGrid& finance = competition.main.GridCompetitorsFinance;
    // The store keeps Windows-1252 text, where "é" is a single byte, while this source is UTF-8;
    // `_w` converts the name so that the comparison can match.
    const int row = RowOf(finance, SwimmerCol::Name, std::string("COMEAU, Noémie"_w));
    ASSERT_GT(row, 1);
    EXPECT_EQ(FinanceCellLook(competition.main, FinanceCol::Balance, row).checked, false);
    // A copy and not a reference, because it is compared with the grid after the editor has
    // written to it.
    const std::string due = finance.Cell(FinanceCol::Due, row);
    OnEditor(
        [&](TEditorForm& editor) {
            // The fees view edits the fees of a swimmer already listed, so deletion is not offered
            // from here.
            EXPECT_FALSE(InEditor<QCheckBox>("DeleteBox")->isEnabled());
            auto* grid = InEditor<StringGridView>("Fees1");
            // Pay every fee owed.
            for (int fee = 1; fee <= 10; ++fee) {
                // One character for each fee, counted from 0 while the grid's rows count from 1:
                // with "1010000000", fees 1 and 3 are clicked. A fee not owed is left alone, so
                // that paid can equal due at the end.
                if (due[static_cast<size_t>(fee - 1)] != '1') continue;
                const QModelIndex cell =
                    grid->GridModel()->index(grid->GridModel()->ModelRow(fee), FeeCol::Paid);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(cell).center());
            }
            editor.accept();
        },
        [&] { DoubleClickRow(fees, row, SwimmerCol::Name); });
    EXPECT_EQ(finance.Cell(FinanceCol::Paid, row), due);
    EXPECT_EQ(FinanceCellLook(competition.main, FinanceCol::Balance, row).text, "$0.00");
    // Both sets of flags stand in one cell, so with all dues paid the same ten characters appear
    // twice. The row number serves both grids, which list the swimmers in the same order.
    EXPECT_EQ(competition.main.GridCompetitors.Cell(SwimmerCol::FeeFlags, row), due + due);
}

TEST_F(ListPagesTest, OfficialsAreAddedRenamedSeatedAndDeleted) {
    window->MainMenuClick(Page::Judges);
    auto* judges = Find<StringGridView>("GridJudges");
    auto* events = Find<StringGridView>("GridJudgeEvents");
    const StringGrid& officials = competition.main.GridJudges;
    StringGrid& table = competition.main.GridTimeTable;

    // The page holds two grids; with the focus on this one, Insert adds an official.
    judges->setFocus();
    OnEditor(
        [&](TEditorForm&) {
            Type("JudgeLast_Name", "ROY");
            Type("JudgeFirst_Name", "eve");
            PressOK();
        },
        [&] { QTest::keyClick(window.get(), Qt::Key_Insert); });
    int row = RowOf(officials, JudgeCol::Name, "ROY, Eve");
    ASSERT_GT(row, 1);

    // Seated as the referee of the first routine, then renamed there too.
    const int routine = 3;  // GridJudgeEvents row of the first solo
    // The list of judged events has no add line and the timetable has one, so the same event
    // stands one row lower in the timetable: row 3 here is row 4 there.
    const std::string list = table.Cell(TimeTableCol::Judge, routine + 1);
    std::string seated = list;
    // Seats are separated by carets, with one in front, and this replaces the second seat. In
    // "^A^B^C^" the search from 1 finds the caret at 2, the seat starts at 3 and ends before the
    // caret at 4, so one character goes: "^A^ROY, Eve^C^". An empty seat has length 0 and the name
    // is simply inserted.
    seated.replace(seated.find('^', 1) + 1,
                   seated.find('^', seated.find('^', 1) + 1) - seated.find('^', 1) - 1, "ROY, Eve");
    table.SetCell(TimeTableCol::Judge, routine + 1, seated);
    OnEditor(
        [&](TEditorForm&) {
            Type("JudgeLast_Name", "ROYER");
            PressOK();
        },
        [&] { DoubleClickRow(judges, row, JudgeCol::Name); });
    row = RowOf(officials, JudgeCol::Name, "ROYER, Eve");
    ASSERT_GT(row, 1);
    // The carets on both sides make the whole seat match, not a part of a longer name.
    EXPECT_NE(table.Cell(TimeTableCol::Judge, routine + 1).find("^ROYER, Eve^"), std::string::npos);

    // The officials dialog shows the event's seats and stores them back as its list.
    OnEditor(
        [&](TEditorForm& editor) {
            EXPECT_TRUE(editor.windowTitle().startsWith("Officials List - "));
            PressOK();
        },
        [&] { DoubleClickRow(events, routine, JudgeEventsCol::Event); });
    // Nothing was changed in the dialog, so a seat lost while reading or writing the list would
    // show here.
    const std::string stored = table.Cell(TimeTableCol::Judge, routine + 1);
    EXPECT_TRUE(stored.starts_with("^"));
    EXPECT_NE(stored.find("^ROYER, Eve^"), std::string::npos);
    // Selecting the event marks who sits on it.
    EXPECT_EQ(officials.Cell(JudgeCol::OnEvent, RowOf(officials, JudgeCol::Name, "ROYER, Eve")),
              "1");

    OnEditor(
        [&](TEditorForm&) {
            TickDelete();
            PressOK();
        },
        [&] {
            DoubleClickRow(judges, RowOf(officials, JudgeCol::Name, "ROYER, Eve"), JudgeCol::Name);
        });
    EXPECT_EQ(RowOf(officials, JudgeCol::Name, "ROYER, Eve"), 0);

    // Officials' names appear both in their own list and in the events' seats, so both saved files
    // are compared.
    ASSERT_TRUE(window->SaveCompetition(false, false));
    ExpectSaved("HavelTidewell.Ini", "shell/list_pages/officials.ini");
    ExpectSaved("MeetInfo.twshavel", "shell/list_pages/officials.twshavel");
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// The event reports as a recorder runs them on the demo: the announcer list from the Reports
// page, the rotation sheet from the Events page; each asks for its event in the record editor,
// previews and is written to the Exports folder.
TEST_F(ListPagesTest, TheAnnouncerListAndTheRotationSheetRunOnTheDemo) {
    const std::string group5 = competition.main.AgeGroupTable[5].alternateName;
    std::vector<std::string> seen;
    // Repeats, unlike the timer in OnEditor, because a single report opens several modal windows
    // one after another. Each branch logs the window it finds and closes it in the same step, so a
    // window appears once in `seen` and the log keeps their order.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Between two windows there is nothing to answer; the next tick looks again.
        if (!modal) return;
        if (auto* editor = qobject_cast<TEditorForm*>(modal)) {
            seen.push_back("editor");
            auto* group = editor->findChild<QComboBox*>(QStringLiteral("EventGroup"));
            // The group is chosen by its name from the age group table, so the test does not
            // depend on where the list places it.
            group->setCurrentIndex(group->findText(QString::fromLatin1(group5.c_str())));
            editor->findChild<QComboBox*>(QStringLiteral("EventEvent"))->setCurrentIndex(1);
            editor->findChild<QComboBox*>(QStringLiteral("EventType"))->setCurrentIndex(1);
            PressOK();
        } else if (modal->objectName() == QStringLiteral("RotationForm")) {
            seen.push_back("rotation");
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("ButtonRotation")),
                              Qt::LeftButton);
        } else if (modal->objectName() == QStringLiteral("RepPreview")) {
            seen.push_back("preview");
            // The number is the length of the log so far: the first preview comes after one editor
            // and is saved as 2, the second comes fifth and is saved as 5.
            modal->grab().save(QStringLiteral("/tmp/tidewell_report_%1.png").arg(seen.size()));
            qobject_cast<QDialog*>(modal)->reject();
        }
    });
    answer.start(20);

    window->MainMenuClick(Page::Reports);
    Find<QTabWidget>("ReportTabbedPage")->setCurrentIndex(1);
    auto* events = Find<QListWidget>("ReportList2");
    events->setCurrentRow(12);
    // Queued before the run starts, because the question is asked while the signal below is still
    // being handled.
    ui.QueueAnswer(Answer::Yes);  // every swimmer
    // Returns only when the last window of the report is closed, so the log and the written file
    // can be checked at once.
    emit events->itemDoubleClicked(events->item(12));
    EXPECT_EQ(seen, (std::vector<std::string>{"editor", "preview"}));
    const fs::path kept = folder.Path() / "Exports/ReportPortrait.txt";
    EXPECT_NE(ReadBytes(kept).find("(1) "), std::string::npos);

    window->MainMenuClick(Page::Events);
    auto* eventReports = Find<QListWidget>("ReportList2A");
    eventReports->setCurrentRow(4);
    emit eventReports->itemDoubleClicked(eventReports->item(4));
    answer.stop();
    // The log is not cleared between the reports, so the first run's two windows lead the list.
    EXPECT_EQ(seen, (std::vector<std::string>{"editor", "preview", "editor", "rotation",
                                              "preview"}));
    // Both reports write to the same file. A heading found at position 0 shows that the rotation
    // sheet replaced the announcer's list and was not added after it.
    EXPECT_EQ(ReadBytes(kept).find("      FIGURES ROTATION SHEET\r\n"), 0u);
    EXPECT_TRUE(ui.Faults().empty());
    // Copies the PDFs out of the temporary folder for viewing. Overwriting is asked for because
    // copy_file otherwise fails on a name left by an earlier run.
    for (const auto& file : fs::recursive_directory_iterator(folder.Path() / "Exports"))
        if (file.path().extension() == ".pdf")
            fs::copy_file(file.path(), fs::path("/tmp") / file.path().filename(),
                          fs::copy_options::overwrite_existing);
}

// The coach cards of one event from the Events page, and of the ticked clubs from the Reports
// page: each previews its cards with their totals.
TEST_F(ListPagesTest, TheCoachCardsRunOnTheDemo) {
    const std::string group5 = competition.main.AgeGroupTable[5].alternateName;
    std::vector<std::string> seen;
    QTimer answer;
    // Answers the windows as the test above does, but without a rotation window: that name would
    // match no branch and stay open.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (auto* editor = qobject_cast<TEditorForm*>(modal)) {
            seen.push_back("editor");
            auto* group = editor->findChild<QComboBox*>(QStringLiteral("EventGroup"));
            group->setCurrentIndex(group->findText(QString::fromLatin1(group5.c_str())));
            editor->findChild<QComboBox*>(QStringLiteral("EventEvent"))->setCurrentIndex(1);
            editor->findChild<QComboBox*>(QStringLiteral("EventType"))->setCurrentIndex(1);
            PressOK();
        } else if (modal->objectName() == QStringLiteral("RepPreview")) {
            seen.push_back("preview");
            modal->grab().save(QStringLiteral("/tmp/tidewell_coach_cards_%1.png").arg(seen.size()));
            qobject_cast<QDialog*>(modal)->reject();
        }
    });
    answer.start(20);

    const fs::path kept = folder.Path() / "Exports/ReportPortrait.txt";
    window->MainMenuClick(Page::Events);
    auto* eventReports = Find<QListWidget>("ReportList2A");
    eventReports->setCurrentRow(11);
    emit eventReports->itemDoubleClicked(eventReports->item(11));
    EXPECT_EQ(seen, (std::vector<std::string>{"editor", "preview"}));
    // Kept as a copy, because the next report writes to the same file.
    const std::string forEvent = ReadBytes(kept);
    EXPECT_NE(forEvent.find("Total"), std::string::npos);

    window->MainMenuClick(Page::Reports);
    Find<QTabWidget>("ReportTabbedPage")->setCurrentIndex(0);
    auto* general = Find<QListWidget>("ReportList");
    general->setCurrentRow(15);
    emit general->itemDoubleClicked(general->item(15));
    answer.stop();
    // Only a preview was added: the clubs' cards are run without asking for an event.
    EXPECT_EQ(seen, (std::vector<std::string>{"editor", "preview", "preview"}));
    // Different text proves that the second report was really written; otherwise the first one's
    // file would still be there.
    EXPECT_NE(ReadBytes(kept), forEvent);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front().text;
    EXPECT_TRUE(ui.Faults().empty());
}

}  // namespace
}  // namespace tw
