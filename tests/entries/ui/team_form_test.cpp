/*
 * Plays a recorder's work in the team builder against a copy of the demo competition, from
 * building and drawing entries to loading coach cards and advancing finalists. The fixture loads
 * the copy and shows the main window on its Events page; a test then finds an event's row and
 * double clicks it through OpenEvent. The callback runs inside the open builder and closes it,
 * often with further OnDialog calls for the windows the builder itself opens. Checks read the
 * builder's grids, the competition's grids, the saved files, and the messages and shell requests
 * that the scripted ui and recording shell collect. Answers to questions are queued before the
 * click that asks them.
 */
#include "entries/ui/team_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QHeaderView>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "cardeditor/card_workbook.h"
#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/notebook_pages.h"
#include "data/settings_file.h"
#include "editor/ui/editor_form.h"
#include "entries/ui/cuts_form.h"
#include "entries/ui/draw_form.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/text_file.h"
#include "platform/text/ui/qt_text.h"
#include "shell/ui/main_form.h"
#include "support/expected_files.h"
#include "support/on_dialog.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
namespace Col = CompetingTeamsCol;

// The demo competition in the main window; the team builder opens from its Events page.
class TeamFormTest : public testing::Test {
protected:
    TeamFormTest() {
        // Works on a copy in the temporary folder, subfolders included, so that a test may save
        // and import files without changing the demo data.
        fs::copy(TIDEWELL_DEMO, folder.Path(), fs::copy_options::recursive);
        competition.main.DataFolder = folder.Path();
        // Reads from DataFolder, so the folder has to be set first.
        LoadCompetition(competition, ui, 1920);
        window = std::make_unique<TMainForm>(competition, ui, shell);
        window->SetDialogFolders();
        window->ApplyStoreToFrame();
        window->resize(1366, 768);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // OpenEvent clicks on real rows of this page, so it has to be the visible one. The events
        // processed next settle its layout.
        window->MainMenuClick(Page::Events);
        QCoreApplication::processEvents();
    }

    // The Events page row of an event: age group, event type and round type codes.
    int EventRow(const char* group, const char* event, const char* round) const {
        // Starts at row 1 to skip the heading and compares the codes as text. EventRow("5", "2",
        // "1"), for example, finds the event that the builder titles "Age Group 12 and Under Women
        // Duet Finals". When nothing matches, a failure is recorded and 0, the heading's row, is
        // returned.
        const StringGrid& events = competition.main.GridEvents;
        for (int row = 1; row < events.RowCount(); ++row)
            if (events.Cell(EventsCol::Group, row) == group &&
                events.Cell(EventsCol::Event, row) == event &&
                events.Cell(EventsCol::Type, row) == round)
                return row;
        ADD_FAILURE() << "no event " << group << " " << event << " " << round;
        return 0;
    }
    // Opens the event with a double click on its Events page row; `fill` acts in the builder
    // and closes it.
    void OpenEvent(int row, const std::function<void(TTeamForm&)>& fill) {
        // A failed assertion leaves only this helper, so `fill` is not run but the rest of the
        // calling test is.
        auto* events = window->findChild<StringGridView*>(QStringLiteral("GridEvents"));
        ASSERT_NE(events, nullptr);
        const QModelIndex index =
            events->GridModel()->index(events->GridModel()->ModelRow(row), EventsCol::Event);
        // Scrolled to before the rectangle is asked for, so that the centre lies inside the
        // viewport and the clicks reach the row.
        events->scrollTo(index);
        const QPoint at = events->visualRect(index).center();
        OnDialog<TTeamForm>(fill, [&] {
            // The single click makes the row current before the double click opens it. Both are
            // sent from the opening argument of OnDialog, so `fill` is already waiting when the
            // builder appears.
            QTest::mouseClick(events->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(events->viewport(), Qt::LeftButton, {}, at);
        });
    }
    template <typename Widget>
    static Widget* In(QWidget& parent, const char* name) {
        // A widget that is missing or of another type is reported by name and still returned as
        // null.
        auto* widget = parent.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Chooses the source event of "Advance" in the record editor's event page: the age group
    // whose number is `group`, the event and round types by their codes.
    void ChooseSourceEvent(QWidget& editor, const std::string& group, int event, int round) {
        // The position of an item in this box is not the number of its age group. The texts of all
        // items are collected first, and each position is then translated to a group number until
        // one equals `group`; without a match the box keeps its choice.
        auto* groups = In<QComboBox>(editor, "EventGroup");
        std::vector<std::string> names;
        for (int item = 0; item < groups->count(); ++item)
            names.push_back(groups->itemText(item).toStdString());
        for (int item = 0; item < groups->count(); ++item)
            if (SelectedAgeGroupIndex(names, item, competition.main.AgeGroupTable, false) == group)
                groups->setCurrentIndex(item);
        // For these two boxes the code is itself the position of the item, so it is set directly.
        In<QComboBox>(editor, "EventEvent")->setCurrentIndex(event);
        In<QComboBox>(editor, "EventType")->setCurrentIndex(round);
    }
    // `gridRow` counts the heading as row 0 and is translated to the view's own row first. With
    // `twice` the double click follows on the same point, computed before the first click could
    // change the list.
    static void Click(StringGridView* view, int gridRow, int col, bool twice) {
        const QModelIndex index =
            view->GridModel()->index(view->GridModel()->ModelRow(gridRow), col);
        view->scrollTo(index);
        const QPoint at = view->visualRect(index).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        if (twice) QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }
    // Does nothing unless TIDEWELL_SCREENSHOTS names a folder. The result of saving is not
    // checked, so a picture that cannot be written does not fail a test.
    void Grab(QWidget& form, const std::string& name) {
        if (const char* shots = std::getenv("TIDEWELL_SCREENSHOTS")) {
            QCoreApplication::processEvents();
            form.grab().save(QString::fromLocal8Bit(shots) + "/" + QString::fromStdString(name) +
                             ".png");
        }
    }
    std::string Saved(const char* name) { return ReadBytes(folder.Path() / name); }
    // Runs `keys` in `window` and names every other window that came up meanwhile (each is
    // closed at once, so that nothing waits for an answer).
    static std::vector<std::string> WindowsOpenedBy(QWidget& window,
                                                    const std::function<void()>& keys) {
        std::vector<std::string> opened;
        QTimer watch;
        // An interval of 0 fires whenever the event loop has nothing else to do. That includes the
        // loop of a modal window opened by `keys`, so the window can be closed while `keys` is
        // still waiting for it.
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // The window under test is itself modal and must not be counted or closed.
            if (!modal || modal == &window) return;
            opened.push_back(modal->metaObject()->className());
            modal->close();
        });
        watch.start();
        keys();
        // Runs once more with the timer still active, to catch a window whose opening was only
        // queued by the keys.
        QCoreApplication::processEvents();
        watch.stop();
        return opened;
    }

    TempFolder folder;
    Competition competition;
    ScriptedUi ui;
    RecordingShell shell;
    // Destroyed before the members above, which it was built with and uses while it lives.
    std::unique_ptr<TMainForm> window;
};

// A recorder builds a new duet for a club, picks its swimmers and a reserve, moves it up and
// scratches another; the meet-info file saved afterwards holds exactly that.
TEST_F(TeamFormTest, ADuetIsBuiltFromTheClubsSwimmersAndSaved) {
    OpenEvent(EventRow("5", "2", "1"), [&](TTeamForm& form) {
        TeamBuilder& builder = form.Builder();
        EXPECT_EQ(form.windowTitle().toStdString(),
                  "Team Builder - Age Group 12 and Under Women Duet Finals");
        // Three rows are the heading and two entries, so the new duet will be row 3.
        ASSERT_EQ(builder.GridCompetingTeams.RowCount(), 3);
        OnDialog<TEditorForm>(
            [&](TEditorForm& editor) {
                auto* clubs = In<StringGridView>(editor, "FullClubList");
                // Row 0 is the heading, so 0 can stand for "not found", and the assertion below
                // stops before a wrong row is clicked.
                int marlow = 0;
                const StringGrid& list = clubs->GridModel()->Grid();
                for (int row = 1; row < list.RowCount(); ++row)
                    if (list.Cell(LookupCol::Name, row) == "MARLOW BAY SYNCHRO") marlow = row;
                ASSERT_GT(marlow, 0);
                // The double click both picks the club and closes the editor; there is no OK
                // button to press.
                Click(clubs, marlow, LookupCol::Name, true);
            },
            [&] { QTest::keyClick(&form, Qt::Key_Insert); });
        ASSERT_EQ(builder.GridCompetingTeams.RowCount(), 4);
        EXPECT_EQ(builder.SelectedEntry(), 3);
        // The new entry is the second of its club in this event, so it gets instance number 2.
        EXPECT_EQ(builder.GridCompetingTeams.Cell(Col::Instance, 3), "2");

        auto* candidates = In<StringGridView>(form, "GridTeamSwimmers");
        ASSERT_EQ(builder.GridTeamSwimmers.RowCount(), 3);
        // A chosen swimmer leaves this list and the next one moves up, so the same row 1 is
        // clicked twice. Three rows shrink to the heading alone.
        Click(candidates, 1, SwimmerCol::Name, true);  // ARSENEAU
        Click(candidates, 1, SwimmerCol::Name, true);  // MACLEOD
        EXPECT_EQ(builder.GridTeamSwimmers.RowCount(), 1);
        EXPECT_EQ(In<QLabel>(form, "Swimmer_Count")->text(), "2 Swimmers");

        auto* members = In<StringGridView>(form, "GridTeam");
        // The second swimmer is made current first, because the reserve box acts on the selected
        // member.
        Click(members, 2, TeamGridCol::Name, false);
        In<QCheckBox>(form, "AlternateBox")->click();
        EXPECT_EQ(In<QLabel>(form, "Reserve_Count")->text(), "1 Reserves");
        auto* coaches = In<StringGridView>(form, "GridTeamCoaches");
        Click(coaches, 1, CoachCol::Name, true);

        // The entry goes from row 3 to row 2 and the selection goes with it, so further actions
        // would still apply to the same duet.
        In<QPushButton>(form, "ButtonMoveUp")->click();
        EXPECT_EQ(builder.SelectedEntry(), 2);
        auto* list = In<StringGridView>(form, "GridCompetingTeams");
        // Selects another entry before scratching, as the box would otherwise act on the duet just
        // moved.
        Click(list, 1, Col::Club, false);
        In<QCheckBox>(form, "Scratch")->click();
        EXPECT_EQ(builder.GridCompetingTeams.Cell(Col::Status, 1), "SCR");
        Grab(form, "team_builder_duet");
        In<QPushButton>(form, "ButtonOK")->click();
    });
    ASSERT_TRUE(window->SaveCompetition(false, false));
    const fs::path golden = fs::path(TIDEWELL_GOLDEN) / "entries/team_builder.twshavel";
    // With TIDEWELL_UPDATE_GOLDEN set, the expected file is overwritten with this run's result
    // before it is read. The comparison below then holds by itself, so the new file has to be read
    // through by hand.
    if (std::getenv("TIDEWELL_UPDATE_GOLDEN")) WriteBytes(golden, Saved("MeetInfo.twshavel"));
    const std::string wanted = ReadBytes(golden);
    EXPECT_EQ(Saved("MeetInfo.twshavel"), wanted)
        << FirstDifference(Saved("MeetInfo.twshavel"), wanted);
    EXPECT_TRUE(ui.Faults().empty());
}

// The builder opens afresh each time: no search left typed, each list at its first column with
// "#" in sight, however the last opening left them.
TEST_F(TeamFormTest, EachOpeningStartsWithEmptySearchesAndListsAtTheirFirstColumn) {
    const char* const lists[] = {"GridCompetingTeams", "GridTeam", "GridTeamSwimmers",
                                 "GridTeamCoaches"};
    int scrolled = 0;
    OpenEvent(EventRow("5", "2", "1"), [&](TTeamForm& form) {
        QTest::keyClicks(In<QLineEdit>(form, "SearchSwimmer"), "MAC");
        QTest::keyClicks(In<QLineEdit>(form, "SearchCoach"), "B");
        // At the smallest size the columns are most likely to be wider than their lists, which is
        // what gives them something to scroll.
        form.resize(form.minimumSize());
        QCoreApplication::processEvents();
        for (const char* name : lists) {
            QScrollBar* sideways = In<StringGridView>(form, name)->horizontalScrollBar();
            sideways->setValue(sideways->maximum());
            // Adds 1 for each list that really moved. If none did, the second opening would prove
            // nothing, which the assertion after this block guards against.
            scrolled += sideways->value() > 0;
        }
        In<QPushButton>(form, "ButtonOK")->click();
    });
    ASSERT_GT(scrolled, 0) << "no list to scroll sideways";
    OpenEvent(EventRow("5", "2", "1"), [&](TTeamForm& form) {
        EXPECT_EQ(In<QLineEdit>(form, "SearchSwimmer")->text(), "");
        EXPECT_EQ(In<QLineEdit>(form, "SearchCoach")->text(), "");
        for (const char* name : lists) {
            SCOPED_TRACE(name);
            auto* view = In<StringGridView>(form, name);
            // The bar at 0 and the first section at x 0 together show that the list starts at its
            // left edge.
            EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
            EXPECT_EQ(view->horizontalHeader()->sectionViewportPosition(0), 0);
            if (std::string(name) != "GridTeam") {
                EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), "#");
            }
        }
        In<QPushButton>(form, "ButtonOK")->click();
    });
}

// Enter in the position box moves the entry and nothing else; Enter in the team name adds no
// entry; a typed team name is stored and shown as the box keeps it (capitals); a new instance
// number stays in its box as it is stored.
TEST_F(TeamFormTest, TypedBoxesStoreWhatIsTypedAndEnterPressesNoButton) {
    OpenEvent(EventRow("5", "2", "1"), [&](TTeamForm& form) {
        TeamBuilder& builder = form.Builder();
        // A reference to the builder's own grid, so every later read shows the state after the
        // latest action.
        const StringGrid& list = builder.GridCompetingTeams;
        ASSERT_EQ(list.RowCount(), 3);
        auto* entries = In<StringGridView>(form, "GridCompetingTeams");
        Click(entries, 1, Col::Club, false);
        // Copied, because the entry is about to change rows and this text is how it is recognised
        // afterwards.
        const std::string first = list.Cell(Col::Swimmers, 1);
        auto* position = In<QLineEdit>(form, "SwimmerRankEdit");
        QTest::mouseClick(position, Qt::LeftButton);
        // Selects the old number so that the typed 2 replaces it and is not added to it.
        position->selectAll();
        std::vector<std::string> opened = WindowsOpenedBy(form, [&] {
            QTest::keyClicks(position, "2");
            QTest::keyClick(position, Qt::Key_Return);
        });
        // Shows that Enter reached no button: one that adds an entry, for instance, would have
        // opened the club list.
        EXPECT_EQ(opened, std::vector<std::string>{});
        EXPECT_EQ(list.RowCount(), 3);
        EXPECT_EQ(list.Cell(Col::Swimmers, 2), first);
        EXPECT_EQ(builder.SelectedEntry(), 2);

        auto* name = In<QLineEdit>(form, "Team_Name");
        QTest::mouseClick(name, Qt::LeftButton);
        opened = WindowsOpenedBy(form, [&] {
            QTest::keyClick(name, Qt::Key_Return);
            QTest::keyClick(name, Qt::Key_Return);
        });
        EXPECT_EQ(opened, std::vector<std::string>{});
        EXPECT_EQ(list.RowCount(), 3);
        name->selectAll();
        QTest::keyClicks(name, "pines a");
        EXPECT_EQ(name->text().toStdString(), "PINES A");
        EXPECT_EQ(list.Cell(Col::ReportingName, 2), "PINES A");
        // SourceRow holds the entry's row in the competition's GridTeamComposition. It leads from
        // the builder's list to the stored entry, where the same name has to be found.
        const int entry = StrToInt(list.Cell(Col::SourceRow, 2));
        EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::ReportingName, entry),
                  "PINES A");
        // Typed in the middle, the letters stay where the cursor is.
        name->setCursorPosition(5);
        // The cursor stands after "PINES". If turning the text into capitals sent it to the end,
        // the x would still go in the right place, but the y would follow the A and give "PINESX
        // AY".
        QTest::keyClicks(name, "xy");
        EXPECT_EQ(name->text().toStdString(), "PINESXY A");
        EXPECT_EQ(list.Cell(Col::ReportingName, 2), "PINESXY A");

        // A second entry of the club makes the instance box appear; the new entry takes 1.
        const std::string club = list.Cell(Col::Club, 2);
        // The club is looked up by the name of the entry in row 2, so the new entry is sure to be
        // a second one of the same club.
        OnDialog<TEditorForm>(
            [&](TEditorForm& editor) {
                auto* clubs = In<StringGridView>(editor, "FullClubList");
                const StringGrid& names = clubs->GridModel()->Grid();
                for (int row = 1; row < names.RowCount(); ++row)
                    if (names.Cell(LookupCol::Name, row) == club)
                        Click(clubs, row, LookupCol::Name, true);
            },
            [&] { In<QPushButton>(form, "ButtonAddTeam")->click(); });
        ASSERT_EQ(list.RowCount(), 4);
        ASSERT_EQ(list.Cell(Col::Instance, 3), "2");
        auto* instance = In<QSpinBox>(form, "Team_Instances");
        ASSERT_TRUE(instance->isVisible());
        QTest::mouseClick(instance, Qt::LeftButton);
        // Ctrl+A marks the old value, so the typed 1 replaces it; otherwise the box would be asked
        // to take a number such as 21 or 12.
        QTest::keyClick(instance, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(instance, "1");
        EXPECT_EQ(instance->value(), 1);
        // The two entries exchange numbers: the new one goes from 2 to 1, and the other gets 2. No
        // two entries of the club keep the same number.
        EXPECT_EQ(list.Cell(Col::Instance, 3), "1");
        EXPECT_EQ(list.Cell(Col::Instance, 2), "2");
        In<QPushButton>(form, "ButtonOK")->click();
    });
    EXPECT_TRUE(ui.Faults().empty());
}

// The recorder starts the 2024 editor on a new card for an entry that has none; the card path
// of an entry that has one reaches the editor whole.
TEST_F(TeamFormTest, TheEditButtonStartsTheCoachCardEditor) {
    const fs::path editors = folder.Path() / "Coach Card";
    fs::create_directories(editors / "Sheets");
    // A few bytes are enough for both files, because the recording shell notes the request to
    // start a program and runs nothing.
    WriteBytes(editors / "Pellan2024", "editor");
    WriteBytes(editors / "Sheets" / "My Duet.xlsx", "card");
    OpenEvent(EventRow("5", "2", "1"), [&](TTeamForm& form) {
        TeamBuilder& builder = form.Builder();
        auto* list = In<StringGridView>(form, "GridCompetingTeams");
        Click(list, 1, Col::Club, false);
        // Writing the cell changes only the grid. ShowEntryStatus then brings the form in line
        // with it, so both calls are needed before the button is pressed.
        builder.GridCompetingTeams.SetCell(Col::CoachCardFile, 1, "");
        builder.ShowEntryStatus(1);
        // Queued before the click, since the question is asked and answered while the click is
        // being handled.
        ui.QueueAnswer(Answer::Yes);
        In<QPushButton>(form, "ButtonEditCoachCard2024")->click();
        ASSERT_EQ(shell.Requests().size(), 1u);
        // Without a card the editor is started with the single argument NEW.
        EXPECT_EQ(shell.Requests()[0], (ShellRequest{ShellRequest::Kind::StartProgram,
                                                     (editors / "Pellan2024").string(),
                                                     {"NEW"},
                                                     editors}));
        // The file name contains a space. The full path must still arrive as one argument and not
        // be split into two.
        builder.GridCompetingTeams.SetCell(Col::CoachCardFile, 1, "My Duet.xlsx");
        builder.ShowEntryStatus(1);
        In<QPushButton>(form, "ButtonEditCoachCard2024")->click();
        ASSERT_EQ(shell.Requests().size(), 2u);
        EXPECT_EQ(shell.Requests()[1].arguments,
                  std::vector<std::string>{(editors / "Sheets" / "My Duet.xlsx").string()});
        In<QPushButton>(form, "ButtonOK")->click();
    });
    EXPECT_TRUE(ui.Faults().empty());
}

// Sends a drag and a drop of local files straight to `target`, first the enter and then the drop,
// as a real drag would. sendEvent returns only after the event is handled, so the mime data on the
// stack outlives both uses.
void DropFiles(QWidget& target, const std::vector<fs::path>& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const fs::path& file : files) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(file)));
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
}

// The recorder loads a coach card from the open dialog, drops another on the window, opens
// the preview, the folder and the help, and clears the card again.
TEST_F(TeamFormTest, CoachCardsAreLoadedDroppedPreviewedAndCleared) {
    cardeditor::CoachCard card;
    card.federation = "MARLOW";
    card.event = 1;
    // Element rows are filled from 1 on.
    card.elements.SetRow(1, {"0:00-0:15", "TRE", "1", "", "TRE1a", "", "2.200"});
    card.elements.SetRow(2, {"0:16-0:30", "ACRO", "2", "ACRO-A", "Thr(2) B-Sq-fw", "", "3.050"});
    const fs::path downloads = folder.Path() / "Downloads";
    fs::create_directories(downloads);
    Workbook book = cardeditor::BuildCoachCardSheet(card, cardeditor::kEdition3);
    // The same card is saved under two names, so the loads can be told apart by file name while
    // their content stays equal.
    ASSERT_TRUE(book.SaveAs(downloads / "Solo One.xlsx"));
    ASSERT_TRUE(book.SaveAs(downloads / "Solo Two.xlsx"));
    // Becomes null if the widget is destroyed. After the builder has closed, this allows a check
    // that the preview still exists before asking whether it is visible.
    QPointer<QWidget> shownPreview;
    OpenEvent(EventRow("1", "1", "1"), [&](TTeamForm& form) {
        TeamBuilder& builder = form.Builder();
        Click(In<StringGridView>(form, "GridCompetingTeams"), 1, Col::Club, false);
        OnDialog<QFileDialog>(
            [&](QFileDialog& dialog) {
                dialog.selectFile(QString::fromStdString(downloads / "Solo One.xlsx"));
                // accept() is protected in QFileDialog, so it is called by name through the
                // meta-object system.
                QMetaObject::invokeMethod(&dialog, "accept");
            },
            [&] { In<QPushButton>(form, "ButtonLoad")->click(); });
        // The messages of one load serve as the measure for the second. Two loads and one refused
        // drop must give 2 * loaded + 1, so 3 if a load shows one message.
        const std::size_t loaded = ui.Messages().size();  // the PART counts of this event
        EXPECT_EQ(builder.GridCompetingTeams.Cell(Col::CoachCardFile, 1), "Solo One.xlsx");
        EXPECT_EQ(In<QLineEdit>(form, "CoachCardName")->text(), "Solo One.xlsx");
        // Loading copies the card from the downloads into the Sheets folder; the entry keeps only
        // the file name.
        EXPECT_TRUE(fs::exists(folder.Path() / "Coach Card" / "Sheets" / "Solo One.xlsx"));
        auto* preview = In<QWidget>(form, "CoachCardPreview");
        EXPECT_TRUE(preview->isVisible());
        Grab(*preview, "team_builder_card_preview");
        // Escape hides the preview without destroying it, so the same pointer can be asked again
        // after the next load.
        QTest::keyClick(preview, Qt::Key_Escape);
        EXPECT_FALSE(preview->isVisible());
        shownPreview = preview;

        Click(In<StringGridView>(form, "GridCompetingTeams"), 2, Col::Club, false);
        // Two files at once are refused as a whole: a message appears, and the entry does not take
        // the second card.
        DropFiles(form, {downloads / "Solo One.xlsx", downloads / "Solo Two.xlsx"});
        EXPECT_EQ(ui.Messages().back().text, "One file at a time please.");
        EXPECT_EQ(builder.GridCompetingTeams.Cell(Col::CoachCardFile, 2) == "Solo Two.xlsx",
                  false);
        DropFiles(form, {downloads / "Solo Two.xlsx"});
        EXPECT_EQ(builder.GridCompetingTeams.Cell(Col::CoachCardFile, 2), "Solo Two.xlsx");
        EXPECT_EQ(ui.Messages().size(), 2 * loaded + 1);
        EXPECT_TRUE(preview->isVisible());

        In<QPushButton>(form, "ButtonOpenFolder")->click();
        EXPECT_EQ(shell.Requests().back(),
                  (ShellRequest{ShellRequest::Kind::OpenFolder,
                                (folder.Path() / "Coach Card" / "Sheets").string()}));
        In<QPushButton>(form, "ButtonHelp")->click();
        EXPECT_EQ(ui.Messages().back().text,
                  "Coach Cards are in the \\Coach Card\\Sheets folder.\rDrag n drop a Coach Card "
                  "or Open one.");
        In<QPushButton>(form, "ButtonClear")->click();
        // Clearing empties both the entry's cell and the name box.
        EXPECT_EQ(builder.GridCompetingTeams.Cell(Col::CoachCardFile, 2), "");
        EXPECT_EQ(In<QLineEdit>(form, "CoachCardName")->text(), "");
        Grab(form, "team_builder_cards");
        // The preview can be brought up for an entry that has no card.
        In<QPushButton>(form, "ButtonShowCoachCard")->click();
        EXPECT_TRUE(preview->isVisible());
        In<QPushButton>(form, "ButtonOK")->click();
    });
    // The preview belongs to the team builder: it goes when the builder closes.
    ASSERT_NE(shownPreview, nullptr);
    EXPECT_FALSE(shownPreview->isVisible());
    EXPECT_TRUE(ui.Faults().empty());
}

// The recorder draws the duets One by One with one entry kept off the first position, accepts,
// saves the draw and restores it for the same event.
TEST_F(TeamFormTest, AnEventIsDrawnOneByOneAcceptedSavedAndRestored) {
    OpenEvent(EventRow("5", "2", "1"), [&](TTeamForm& form) {
        TeamBuilder& builder = form.Builder();
        ASSERT_GE(builder.GridCompetingTeams.RowCount(), 3);
        // The swimmers in drawn order, kept outside the dialog's callback because the builder's
        // list is compared with them after the draw window has closed and again after the restore.
        std::vector<std::string> drawn;
        OnDialog<TDrawForm>(
            [&](TDrawForm& draw) {
                EXPECT_EQ(draw.windowTitle(), "Perform the Draw, yes it is a performance.");
                auto* entries = In<StringGridView>(draw, "GridEntryList");
                // The double click marks entry 1 as one that must not be drawn first, and the list
                // then holds its number between asterisks.
                Click(entries, 1, Col::Club, true);
                // Remembered by its swimmers, since its row number means nothing once the order is
                // drawn.
                const std::string marked = draw.Draw().GridEntryList.Cell(Col::Swimmers, 1);
                EXPECT_EQ(draw.Draw().NotFirstList(), "*1*");
                // There is no order to accept before the draw has run.
                EXPECT_FALSE(In<QPushButton>(draw, "ButtonOK")->isEnabled());
                for (QRadioButton* radio : draw.findChildren<QRadioButton*>())
                    if (radio->text() == "One by One") radio->click();
                In<QPushButton>(draw, "ButtonRandomize")->click();
                // The draw goes on after the click returns, so the test keeps the event loop
                // running until it ends, for 5 seconds at most.
                EXPECT_TRUE(QTest::qWaitFor([&] { return !draw.Draw().Drawing(); }, 5000));
                QTest::qWait(20);
                const StringGrid& order = draw.Draw().GridDraw;
                // The outcome is random, so only what holds for every outcome is checked: the
                // marked entry is not first, the numbers run upward from 1, and one message is
                // shown for each placement.
                EXPECT_NE(order.Cell(Col::Swimmers, 1), marked);
                for (int row = 1; row < order.RowCount(); ++row) {
                    EXPECT_EQ(order.Cell(Col::Number, row), std::to_string(row));
                    drawn.push_back(order.Cell(Col::Swimmers, row));
                }
                const auto placements = std::count_if(
                    ui.Messages().begin(), ui.Messages().end(), [](const MessageBox& box) {
                        return box.text.find(" went to position: ") != std::string::npos;
                    });
                EXPECT_EQ(placements, order.RowCount() - 1);
                Grab(draw, "draw_window");
                In<QPushButton>(draw, "ButtonOK")->click();
            },
            [&] { In<QPushButton>(form, "ButtonRandomize")->click(); });
        // `drawn` starts at 0 and the grid's entries at row 1, so row 1 is compared with drawn[0].
        for (int row = 1; row < builder.GridCompetingTeams.RowCount(); ++row)
            EXPECT_EQ(builder.GridCompetingTeams.Cell(Col::Swimmers, row), drawn[row - 1]);

        const fs::path file =
            folder.Path() / "Exports" / "Draws" / "Age Group 12 and Under Women Duet Finals.drw";
        // Accepted without typing a name, so the file checked next has to come from the folder and
        // name the dialog suggests, which is the event's title.
        OnDialog<QFileDialog>([&](QFileDialog& dialog) { QMetaObject::invokeMethod(&dialog, "accept"); },
                              [&] { In<QPushButton>(form, "ButtonSaveDraw")->click(); });
        ASSERT_TRUE(fs::exists(file));
        // Moves an entry so that the order differs from the saved one; otherwise a restore that
        // did nothing would pass.
        In<QPushButton>(form, "ButtonMoveDown")->click();
        ui.QueueAnswer(Answer::Yes);
        OnDialog<QFileDialog>(
            [&](QFileDialog& dialog) {
                dialog.selectFile(QString::fromStdString(file));
                QMetaObject::invokeMethod(&dialog, "accept");
            },
            [&] { In<QPushButton>(form, "ButtonRestoreDraw")->click(); });
        for (int row = 1; row < builder.GridCompetingTeams.RowCount(); ++row)
            EXPECT_EQ(builder.GridCompetingTeams.Cell(Col::Swimmers, row), drawn[row - 1]);
        EXPECT_TRUE(ui.Messages().back().text.starts_with("Done\r"));
        In<QPushButton>(form, "ButtonOK")->click();
    });
    EXPECT_TRUE(ui.Faults().empty());
}

// The recorder advances the best of the demo's scored figures of age group 6 into its solo
// final, whose scored entries go after the recorder agrees.
TEST_F(TeamFormTest, FinalistsAdvanceFromAScoredPreliminary) {
    const StringGrid& entries = competition.main.GridTeamComposition;
    // This is the source of the finalists, the figures of the age group. The event opened below
    // has the same group but event 1 and round 1.
    const std::string group = "6", event = "0";
    const int round = 6;
    int listed = 0;
    OpenEvent(EventRow("6", "1", "1"), [&](TTeamForm& form) {
        OnDialog<TEditorForm>(
            [&](TEditorForm& editor) {
                ChooseSourceEvent(editor, group, std::stoi(event), round);
                // Queued before accept(), because the cuts window opens as a consequence of it and
                // waits in an event loop of its own. The timer fires in that loop and finds the
                // window as the active modal one.
                QTimer::singleShot(0, [&] {
                    auto* cuts = qobject_cast<TFormCuts*>(QApplication::activeModalWidget());
                    ASSERT_NE(cuts, nullptr);
                    const StringGrid& grid = cuts->Cuts().TheCutGrid;
                    // Leaves out the heading, so this is the number of entries offered for
                    // advancing.
                    listed = grid.RowCount() - 1;
                    EXPECT_FALSE(cuts->Cuts().Empty());
                    EXPECT_EQ(grid.Cell(CutCol::Rank, 1), "1");
                    EXPECT_EQ(grid.Cell(CutCol::Mark, 1), "Q");
                    Grab(*cuts, "cuts_window");
                    ui.QueueAnswer(Answer::Ok);  // the final's scores will go
                    In<QPushButton>(*cuts, "RepButton")->click();
                });
                editor.accept();
            },
            [&] { In<QPushButton>(form, "ButtonAdvance")->click(); });
        // Still 0 if the cuts window was never reached, so this also proves that the queued code
        // ran.
        ASSERT_GT(listed, 0);
        const StringGrid& list = form.Builder().GridCompetingTeams;
        // At most 13 go on: of 20 listed entries 13 advance, of 8 all 8.
        EXPECT_EQ(list.RowCount() - 1, std::min(listed, 13));
        for (int row = 1; row < list.RowCount(); ++row) {
            const int entry = StrToInt(list.Cell(Col::SourceRow, row));
            // Each finalist must be stored under the final's own event and round, not under those
            // of the figures, and must start without a score.
            EXPECT_EQ(entries.Cell(EntryCol::Event, entry), "1");
            EXPECT_EQ(entries.Cell(EntryCol::Round, entry), "1");
            EXPECT_EQ(entries.Cell(EntryCol::Score, entry), "");
        }
        EXPECT_EQ(list.Cell(Col::Status, 1), "OK");
        Grab(form, "team_builder_finalists");
        In<QPushButton>(form, "ButtonOK")->click();
    });
    EXPECT_TRUE(ui.Faults().empty());
}

// Enter in "How many advance?" marks the rows by the new number and nothing else: the final
// keeps its entries until Accept, and Cancel then leaves them as they were.
TEST_F(TeamFormTest, EnterInTheCutsNumberChangesNothingInTheCompetition) {
    const StringGrid& entries = competition.main.GridTeamComposition;
    // Flattens a grid into a list of row number and text, row by row, so that two snapshots are
    // equal only if every cell is.
    const auto cells = [](const StringGrid& grid) {
        std::vector<std::vector<std::string>> all;
        for (int row = 0; row < grid.RowCount(); ++row)
            for (int col = 0; col < grid.ColCount(); ++col)
                all.push_back({std::to_string(row), grid.Cell(col, row)});
        return all;
    };
    // A copy taken before anything is opened; `entries` itself goes on following the competition.
    const auto before = cells(entries);
    // Set at the end of the queued code. Without it the test would pass even if that code never
    // ran or stopped halfway.
    bool checked = false;
    OpenEvent(EventRow("6", "1", "1"), [&](TTeamForm& form) {
        OnDialog<TEditorForm>(
            [&](TEditorForm& editor) {
                ChooseSourceEvent(editor, "6", 0, 6);
                QTimer::singleShot(0, [&] {
                    auto* cuts = qobject_cast<TFormCuts*>(QApplication::activeModalWidget());
                    ASSERT_NE(cuts, nullptr);
                    auto* number = In<QSpinBox>(*cuts, "CutChoice");
                    QTest::mouseClick(number, Qt::LeftButton);
                    QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(number, "2");
                    // Enter is the key under test: it must apply the number without pressing a
                    // button of the window.
                    QTest::keyClick(number, Qt::Key_Return);
                    QCoreApplication::processEvents();
                    EXPECT_TRUE(cuts->isVisible());
                    // The cuts window is still the topmost modal one, so Enter neither closed it
                    // nor brought up a question over it.
                    EXPECT_EQ(QApplication::activeModalWidget(), cuts);
                    const StringGrid& grid = cuts->Cuts().TheCutGrid;
                    int qualified = 0;
                    // A match counts as 1, so the sum is the number of rows marked Q, which has to
                    // equal the 2 typed.
                    for (int row = 1; row < grid.RowCount(); ++row)
                        qualified += grid.Cell(CutCol::Mark, row) == "Q";
                    EXPECT_EQ(qualified, 2);
                    EXPECT_TRUE(cells(entries) == before);
                    checked = true;
                    // Clicked only while the window is up, so that the builder can still be closed
                    // in order if Enter has already closed the cuts.
                    if (cuts->isVisible()) In<QPushButton>(*cuts, "CloseButton")->click();
                });
                editor.accept();
            },
            [&] { In<QPushButton>(form, "ButtonAdvance")->click(); });
        In<QPushButton>(form, "ButtonOK")->click();
    });
    EXPECT_TRUE(checked);
    EXPECT_TRUE(cells(entries) == before);
    EXPECT_TRUE(ui.Faults().empty());
}

// Figures, a 2022 routine and a classic routine in both languages: every panel of the window
// lies whole inside it.
// The longest club name the club box takes (40 capitals), and a duet of two long names, show
// whole in the Teams list: the name column is as wide as the text drawn in it.
TEST_F(TeamFormTest, TheTeamsListShowsTheLongestNamesWhole) {
    struct Case {
        const char* name;
        const char* event;
        int col;
        std::string text;
    };
    // The parentheses matter: with braces this would be a text of two characters, the one with
    // code 40 and a W.
    const std::string longest(40, 'W');
    // Each case puts its text into a different column of the stored entry: the club for the team,
    // the swimmers for the duet. The swimmers' text has a semicolon before, between and after the
    // names.
    const Case cases[] = {{"team", "3", EntryCol::Club, longest},
                          {"duet", "2", EntryCol::Swimmers,
                           ";WOLLASTON-WHITWORTH, Wilhelmina;WADSWORTH-WORTHINGTON, Winifred;"}};
    StringGrid& entries = competition.main.GridTeamComposition;
    for (const Case& shown : cases) {
        SCOPED_TRACE(shown.name);
        int changed = 0;
        // Ends at the first entry of the event. 0 is the heading's row and so means that none was
        // found.
        for (int row = 1; row < entries.RowCount() && !changed; ++row)
            if (entries.Cell(EntryCol::Group, row) == "5" &&
                entries.Cell(EntryCol::Event, row) == shown.event &&
                entries.Cell(EntryCol::Round, row) == "1")
                changed = row;
        ASSERT_GT(changed, 0);
        // Written to the competition before the event is opened, because the builder takes its
        // list from there.
        entries.SetCell(shown.col, changed, shown.text);
        OpenEvent(EventRow("5", shown.event, "1"), [&](TTeamForm& form) {
            QCoreApplication::processEvents();
            auto* list = In<StringGridView>(form, "GridCompetingTeams");
            const StringGrid& teams = form.Builder().GridCompetingTeams;
            // Measures the text the builder draws in the Club column, not the raw cell, because
            // for a duet that column shows the swimmers.
            int widest = 0;
            for (int row = 1; row < teams.RowCount(); ++row)
                widest = std::max(widest,
                                  list->fontMetrics().horizontalAdvance(ToQString(
                                      form.Builder().EntryCellLook(teams, Col::Club, row).text)));
            // Confirms that the long text really reached the list; with short names only, the
            // width check below would pass without testing anything.
            EXPECT_GT(widest, 300);
            // The text is drawn 2 pixels in from either side of its cell.
            EXPECT_GE(list->columnWidth(Col::Club), widest + 4);
            Grab(form, std::string("long_names_") + shown.name);
            In<QPushButton>(form, "ButtonOK")->click();
        });
    }
}

TEST_F(TeamFormTest, EveryPanelShowsWholeForEachKindOfEventInBothLanguages) {
    struct Shown {
        const char* group;
        const char* event;
        const char* round;
        const char* name;
        // Whether the swimmers and composition panels are expected. Figures show only the list of
        // entries and its status.
        bool composing;
    };
    const Shown events[] = {{"5", "0", "6", "figures", false},
                            {"1", "1", "1", "2022", true},
                            {"5", "3", "1", "classic", true}};
    for (int language : {kEnglish, kFrench}) {
        competition.main.Settings.Language = language;
        // The ui has a language of its own beside the setting, so both are switched before the
        // builder is opened.
        ui.SetLanguage(language);
        for (const Shown& shown : events) {
            SCOPED_TRACE(shown.name);
            OpenEvent(EventRow(shown.group, shown.event, shown.round), [&](TTeamForm& form) {
                QCoreApplication::processEvents();
                EXPECT_GT(form.Builder().GridCompetingTeams.RowCount(), 1);
                const QRect inside = form.rect();
                for (const char* panel :
                     {"PanelTeams", "PanelTeamStatus", "PanelTeam", "PanelComposition"}) {
                    auto* widget = In<QWidget>(form, panel);
                    // For figures, "PanelTeams" and "PanelTeamStatus" begin with "PanelTeam"
                    // without being equal to it, so they are expected. "PanelTeam" itself and
                    // "PanelComposition" are not. For the other two events all four are.
                    const bool expected =
                        shown.composing || (std::string_view(panel).starts_with("PanelTeam") &&
                                            std::string_view(panel) != "PanelTeam");
                    EXPECT_EQ(widget->isVisible(), expected) << panel;
                    if (!widget->isVisible()) continue;
                    // A panel's position is relative to its parent, so it is translated to the
                    // form's coordinates before being compared with the form's area.
                    const QRect at(widget->mapTo(&form, QPoint(0, 0)), widget->size());
                    EXPECT_TRUE(inside.contains(at)) << panel;
                }
                // One tool tip stands for the language of the window: it shows that this opening
                // used the one just set.
                EXPECT_EQ(In<QPushButton>(form, "ButtonMoveDown")->toolTip().toStdString(),
                          language == kFrench ? "Déplacement vers le bas" : "Move down");
                Grab(form, std::string("team_builder_") + shown.name +
                               (language == kFrench ? "_fr" : "_en"));
                In<QPushButton>(form, "ButtonOK")->click();
            });
        }
    }
}

}  // namespace
}  // namespace tw
