#include "scoring/ui/scoring_page.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/settings_file.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/ui/qt_text.h"
#include "scoring/entry_panel.h"
#include "scoring/scored_event.h"
#include "scoring/scoring_session.h"
#include "shell/ui/main_form.h"
#include "support/demo_events.h"
#include "support/demo_scoring_page.h"
#include "support/judges_marks.h"
#include "support/layout_check.h"
#include "support/on_dialog.h"

namespace tw {
namespace {

using test::Packed;
using test::PackedElements;
using test::Stored;
using test::Typed;

// The demo's events; the classic solo has two panels of three judges.
using test::kFiguresTwelveAndUnder;
using test::kJuniorTechnicalSolo;
using test::kSoloTwelveAndUnder;
using test::kTechnicalTeam;
using test::kThirteenToFifteenTeam;
using test::kThreePanelSolo;

// The demo competition in a folder of its own, on the Scoring page of the main window; the
// operator types into whichever box has the focus.
class ScoringPageTest : public test::DemoScoringPage {
protected:
    QLineEdit* Box(const char* name) {
        auto* box = Page().findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_NE(box, nullptr) << name;
        return box;
    }
    QString Focused() const {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
    // One mark typed key by key into the box that has the focus.
    void Type(const QString& mark) { QTest::keyClicks(QApplication::focusWidget(), mark); }
    void TypeAll(const std::vector<QString>& marks) {
        for (const QString& mark : marks) Type(mark);
    }
    void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // Enter once the scoring timer of the previous commit has run out.
    void Enter() {
        Page().findChild<QTimer*>(QStringLiteral("TimerScoring"))->stop();
        Key(Qt::Key_Return);
    }
    void Click(const char* box) { QTest::mouseClick(Box(box), Qt::LeftButton); }
    int SelectedRow() { return Page().Session().ScoringGrid.CurrentRow(); }
    std::string EntryCell(int col, int entry) {
        return competition.main.GridTeamComposition.Cell(col, entry);
    }
    // The entries of an event by their start order (GridTeamComposition rows).
    std::vector<int> EntriesOf(const char* group, const char* event, const char* round) {
        const StringGrid& entries = competition.main.GridTeamComposition;
        std::vector<int> rows;
        for (int row = 1; row < entries.RowCount(); ++row)
            if (entries.Cell(EntryCol::Group, row) == group &&
                entries.Cell(EntryCol::Event, row) == event &&
                entries.Cell(EntryCol::Round, row) == round)
                rows.push_back(row);
        return rows;
    }
    // The competition as the save left it on disk.
    Competition Saved() {
        EXPECT_TRUE(window->SaveCompetition(false, false));
        Competition saved;
        saved.main.DataFolder = folder.Path();
        ScriptedUi quiet;
        LoadCompetition(saved, quiet, 1920);
        return saved;
    }
};

// A figures event is judged figure by figure: each swimmer's marks of one figure, Enter, the
// next swimmer comes up on the same figure, and after the last one the first comes round again.
TEST_F(ScoringPageTest, AFiguresEventIsScoredFigureByFigureSkippingTheScratchedSwimmer) {
    const std::vector<int> entries = EntriesOf("5", "0", "6");
    ASSERT_EQ(entries.size(), 9u);
    competition.main.GridTeamComposition.SetCell(EntryCol::Status, entries[1], "SCR");
    Page();
    Choose(kFiguresTwelveAndUnder);
    ASSERT_TRUE(Box("Score11")->isVisible());
    EXPECT_FALSE(Box("Score11x3")->isVisible());
    EXPECT_EQ(Focused(), "Score11");

    auto tenthsOf = [](size_t i) { return 62 + 2 * static_cast<int>(i); };  // 6.2, 6.4, ...
    for (int figure = 1; figure <= 4; ++figure) {
        const QByteArray first = "Score" + QByteArray::number(figure) + "1";
        if (figure > 1) Click(first.constData());
        for (size_t i = 0; i < entries.size(); ++i) {
            if (i == 1) continue;  // scratched: never selected
            ASSERT_EQ(Page().Session().ScoringGrid.Cell(ScoringCol::EntryRow, SelectedRow()),
                      std::to_string(entries[i]));
            ASSERT_EQ(Focused(), QString::fromLatin1(first))
                << "figure " << figure << " entry " << i;
            const std::vector<QString> marks = Typed(tenthsOf(i));
            Type(marks[0]);
            // Two digits make a whole mark: the focus moves on, the mark reads 6.2 once left.
            EXPECT_EQ(Focused(), "Score" + QString::number(figure) + "2");
            Type(marks[1]);
            Type(marks[2]);
            EXPECT_EQ(Box(first.constData())->text().toStdString(), Stored(tenthsOf(i))[0]);
            Enter();
        }
        EXPECT_EQ(SelectedRow(), 1) << "the figure ends where the next begins";
    }

    Competition saved = Saved();
    const StringGrid& stored = saved.main.GridTeamComposition;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i == 1) continue;
        const int tenths = tenthsOf(i);
        const std::string packed = Packed(Stored(tenths), "0.0");
        for (int figure = 0; figure < 4; ++figure)
            EXPECT_EQ(stored.Cell(EntryCol::Panel1Marks + figure, entries[i]), packed);
        // The same mean on every figure is the score whatever the figures' difficulty.
        EXPECT_EQ(stored.Cell(EntryCol::Score, entries[i]), std::to_string(tenths) + ".0000");
        // The later the swimmer, the higher her marks; the scratched one ranks last.
        EXPECT_EQ(stored.Cell(EntryCol::Rank, entries[i]), std::to_string(i == 0 ? 8 : 9 - i));
    }
    EXPECT_EQ(stored.Cell(EntryCol::Panel1Marks, entries[1]), ";;");
    EXPECT_EQ(stored.Cell(EntryCol::Rank, entries[1]), "9");
    EXPECT_TRUE(ui.Messages().empty());
}

// A routine under classic panels: all four panels of one swimmer, with the alternate's box
// passed by Tab, a penalty, and a mark above 10 refused with the box on red.
TEST_F(ScoringPageTest, AClassicRoutineTakesEveryPanelOfASwimmerAndRefusesAMarkAbove10) {
    // The classic solo given the four panels of three that figures have.
    competition.main.GridTimeTable.SetCell(TimeTableCol::Panels, 4, "7");
    const std::vector<int> entries = EntriesOf("5", "1", "1");
    ASSERT_EQ(entries.size(), 3u);
    Page();
    Choose(kSoloTwelveAndUnder);
    const std::vector<int> tenths{70, 74, 68};
    for (size_t i = 0; i < entries.size(); ++i) {
        ASSERT_EQ(SelectedRow(), static_cast<int>(i) + 1);
        // The next swimmer comes up on the panel last typed into, the fourth.
        EXPECT_EQ(Focused(), i == 0 ? "Score11" : "Score41");
        if (i > 0) Click("Score11");
        if (i == 1) {
            const std::string before = EntryCell(EntryCol::Panel1Marks, entries[i]);
            Box("Score11")->setText("10.5");
            Enter();
            EXPECT_EQ(SelectedRow(), 2);
            EXPECT_EQ(Focused(), "Score11");
            EXPECT_EQ(Box("Score11")->text(), "10.5");
            EXPECT_EQ(Box("Score11")->styleSheet(), "background: red; color: white;");
            EXPECT_EQ(EntryCell(EntryCol::Panel1Marks, entries[i]), before)
                << "nothing is stored while a mark is refused";
            Box("Score11")->clear();
        }
        for (int panel = 1; panel <= 4; ++panel) {
            TypeAll(Typed(tenths[i]));
            EXPECT_EQ(Focused(), "Score" + QString::number(panel) + "8");
            if (panel < 4) Key(Qt::Key_Tab);
        }
        if (i == 0) {
            auto* penalty = Page().findChild<QComboBox*>(QStringLiteral("JDPenaltyBox1"));
            penalty->setCurrentIndex(penalty->findText(QStringLiteral("-0.5")));
            EXPECT_EQ(EntryCell(EntryCol::Penalty1, entries[i]), "-0.5");
            EXPECT_EQ(SelectedRow(), 1) << "a penalty is stored without moving on";
            Click("Score48");
        }
        Enter();
    }
    EXPECT_EQ(SelectedRow(), 1) << "four panels go round again, as a figures event does";

    Competition saved = Saved();
    const StringGrid& stored = saved.main.GridTeamComposition;
    const std::vector<std::string> scores{"69.5000", "74.0000", "68.0000"};
    const std::vector<std::string> ranks{"2", "1", "3"};
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(stored.Cell(EntryCol::Panel4Marks, entries[i]), Packed(Stored(tenths[i]), "0.0"));
        EXPECT_EQ(stored.Cell(EntryCol::Score, entries[i]), scores[i]);
        EXPECT_EQ(stored.Cell(EntryCol::Rank, entries[i]), ranks[i]);
    }
}

// A technical routine under three panels: across execution and impression, down the five
// elements judge by judge, then the walk-on, deck and pool times; a time that is none is refused
// until it is mended.
TEST_F(ScoringPageTest, ATechnicalRoutineRunsDownTheElementsAndTakesItsTimes) {
    const std::vector<int> entries = EntriesOf("5", "3", "1");
    ASSERT_EQ(entries.size(), 2u);
    Page();
    Choose(kTechnicalTeam);
    ASSERT_TRUE(Box("Score71x3")->isVisible());
    EXPECT_EQ(Page().findChild<QLabel*>("ScoreLabel3x3")->text(), "Thrust 1.7");
    const std::vector<std::array<int, 3>> tenths{{80, 75, 70}, {70, 70, 65}};
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(Focused(), "Score11x3");
        TypeAll(Typed(tenths[i][0]));
        EXPECT_EQ(Focused(), "Score21x3");
        TypeAll(Typed(tenths[i][1]));
        EXPECT_EQ(Focused(), "Score31x3");
        const std::vector<QString> element = Typed(tenths[i][2]);
        for (int judge = 0; judge < 3; ++judge)
            for (int row = 3; row <= 7; ++row) {
                EXPECT_EQ(Focused(), QStringLiteral("Score%1%2x3").arg(row).arg(judge + 1));
                Type(element[static_cast<size_t>(judge)]);
            }
        EXPECT_EQ(Focused(), "JDTime1x3");
        Type("30+");
        EXPECT_EQ(Focused(), "JDTime2x3");
        Type("15+");
        if (i == 0) {
            const std::string before = EntryCell(EntryCol::RoutineTime, entries[i]);
            const std::string marks = EntryCell(EntryCol::Panel1Marks, entries[i]);
            Type("7:67.7");
            Enter();
            ASSERT_FALSE(ui.Messages().empty());
            EXPECT_EQ(ui.Messages().back().text,
                      "The pool time \"7:67.7\" is not a time.\rType minutes and seconds, the "
                      "seconds from 00 to 59, then tenths: 2456 is 2:45.6.");
            EXPECT_EQ(Focused(), "JDTime3x3");
            EXPECT_EQ(Box("JDTime3x3")->text(), "7:67.7");
            EXPECT_EQ(SelectedRow(), 1);
            EXPECT_EQ(EntryCell(EntryCol::RoutineTime, entries[i]), before);
            EXPECT_EQ(EntryCell(EntryCol::Panel1Marks, entries[i]), marks);
            Box("JDTime3x3")->selectAll();
        }
        Type("3456");
        Enter();
    }
    // Picking a row in the grid brings its stored marks and times back into the panel.
    auto* grid = Page().findChild<StringGridView*>(QStringLiteral("ScoringGrid"));
    grid->setCurrentIndex(grid->model()->index(0, 1));
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(Box("Score11x3")->text(), "8.0");
    EXPECT_EQ(Box("Score73x3")->text(), "6.5");
    EXPECT_EQ(Box("JDTime3x3")->text(), "3:45.6");

    Competition saved = Saved();
    const StringGrid& stored = saved.main.GridTeamComposition;
    const std::vector<std::string> scores{"74.5000", "68.0000"};
    for (size_t i = 0; i < entries.size(); ++i) {
        const int entry = entries[i];
        EXPECT_EQ(stored.Cell(EntryCol::Panel1Marks, entry), Packed(Stored(tenths[i][0]), "0.0"));
        EXPECT_EQ(stored.Cell(EntryCol::Panel3Marks, entry),
                  PackedElements(std::vector(5, Stored(tenths[i][2]))));
        EXPECT_EQ(stored.Cell(EntryCol::Score, entry), scores[i]);
        EXPECT_EQ(stored.Cell(EntryCol::Rank, entry), std::to_string(i + 1));
        EXPECT_EQ(stored.Cell(EntryCol::WalkOnTime, entry), "0:30");
        EXPECT_EQ(stored.Cell(EntryCol::DeckTime, entry), "0:15");
        EXPECT_EQ(stored.Cell(EntryCol::RoutineTime, entry), "3:45.6");
    }
}

// A judge's marks of all entries are typed in one column on the classic page only: the 3-panel
// page's element boxes share one stored string, which that column cannot rebuild.
TEST_F(ScoringPageTest, ADoubleClickOnATechnicalElementLeavesTheStoredElementsAlone) {
    Page();
    Choose(kTechnicalTeam);  // the demo scored its first team
    const int entry = EntriesOf("5", "3", "1")[0];
    const std::string elements = EntryCell(EntryCol::Panel3Marks, entry);
    const std::string execution = EntryCell(EntryCol::Panel1Marks, entry);
    ASSERT_NE(elements.find("^;", elements.find("^;") + 2), std::string::npos);
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        opened = true;
        auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("SpeedGrid"));
        grid->item(0, 2)->setText(QStringLiteral("9.9"));
        dialog->accept();
    });
    QTest::mouseDClick(Box("Score31x3"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(EntryCell(EntryCol::Panel3Marks, entry), elements);
    EXPECT_EQ(EntryCell(EntryCol::Panel1Marks, entry), execution);
}

// The team and officials windows follow the entry and the event, and their buttons say what a
// click does next, whether the window was hidden by its button or by its own close box.
TEST_F(ScoringPageTest, TheSideWindowsShowTheTeamAndTheOfficials) {
    Page();
    Choose(kThirteenToFifteenTeam);
    auto* showTeam = Page().findChild<QPushButton*>(QStringLiteral("ScoringShowTeam"));
    auto* showOfficials = Page().findChild<QPushButton*>(QStringLiteral("ScoringShowOfficials"));
    ASSERT_TRUE(showTeam->isEnabled());
    EXPECT_EQ(showTeam->text(), "Show Team");
    QTest::mouseClick(showTeam, Qt::LeftButton);
    auto* team = Page().findChild<QWidget*>(QStringLiteral("ScoringTeam"));
    ASSERT_TRUE(team->isVisible());
    EXPECT_EQ(showTeam->text(), "Hide Team");
    const StringGrid& members = Page().Session().ScoringTeamGrid;
    ASSERT_EQ(members.RowCount(), 6);
    EXPECT_EQ(members.Row(1), (std::vector<std::string>{"S", "", "BOUDREAU, Sophie"}));
    EXPECT_EQ(members.Row(5), (std::vector<std::string>{"R", "", "[R] SAULNIER, Camille"}));
    team->close();
    EXPECT_EQ(showTeam->text(), "Show Team");

    QTest::mouseClick(showOfficials, Qt::LeftButton);
    EXPECT_EQ(showOfficials->text(), "Hide Officials");
    const StringGrid& officials = Page().Session().ScoringOfficialsGrid;
    EXPECT_EQ(officials.Row(1), (std::vector<std::string>{"Chief Recorder", "Fitzgerald, Joanne"}));
    EXPECT_EQ(officials.Row(7), (std::vector<std::string>{"Exec 1", "Hennigar, Paula"}));
    QTest::mouseClick(showOfficials, Qt::LeftButton);
    EXPECT_EQ(showOfficials->text(), "Show Officials");

    // A solo has no team to show.
    Choose(kSoloTwelveAndUnder);
    EXPECT_FALSE(showTeam->isEnabled());
    QApplication::processEvents();  // the layouts settle as the page is shown
    ExpectNothingCutOff(Page());
    // The smallest window the frame allows, laid out from a smaller font.
    window->resize(window->minimumSize());
    QApplication::processEvents();
    ExpectNothingCutOff(Page());
}

// "Clear All Scores (this event)" stores zeros for every entry after the operator confirms.
TEST_F(ScoringPageTest, ClearingAllScoresOfAnEventStoresZerosForEveryEntry) {
    Page();
    Choose(kTechnicalTeam);  // the demo scored its first team
    const std::vector<int> entries = EntriesOf("5", "3", "1");
    ASSERT_NE(EntryCell(EntryCol::Score, entries[0]), "0.0000");
    auto* view = Page().findChild<QTableView*>(QStringLiteral("ScoringGrid"));
    view->setCurrentIndex(view->model()->index(static_cast<int>(entries.size()) - 1, 1));
    ui.QueueAnswer(Answer::Ok);
    window->Command("ClearAllScoresthisevent1")->trigger();
    for (int entry : entries) {
        EXPECT_EQ(EntryCell(EntryCol::Score, entry), "0.0000");
        EXPECT_EQ(EntryCell(EntryCol::Panel1Marks, entry),
                  Packed(std::vector<std::string>(3, "0.0"), "0.0"));
        EXPECT_EQ(EntryCell(EntryCol::RoutineTime, entry), "0:00");
    }
    // The first entry comes up, in the grid and in the panel, ready for its marks.
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(view->currentIndex().row(), 0);
    const StringGrid& grid = Page().Session().ScoringGrid;
    EXPECT_EQ(
        Page().findChild<QLabel*>(QStringLiteral("WhichTeamx3"))->text(),
        ToQString(grid.Cell(ScoringCol::DisplayName(Page().Session().layout.judgesPerPanel), 1)));
}

// A click on an entry of the grid brings its marks up with the focus in the panel: what is
// typed next goes into its boxes.
TEST_F(ScoringPageTest, AClickOnARowPutsTheTypingIntoItsPanel) {
    Page();
    Choose(kSoloTwelveAndUnder);
    auto* view = Page().findChild<QTableView*>(QStringLiteral("ScoringGrid"));
    const QRect cell = view->visualRect(view->model()->index(1, 2));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(SelectedRow(), 2);
    EXPECT_EQ(Focused(), "Score11");
    Type("85");
    EXPECT_EQ(Box("Score11")->text(), "8.5");
    EXPECT_EQ(Focused(), "Score12");
}

// A click on the row already selected (as after a commit) takes the typing into its panel as a
// click on another row does: under four classic panels into the panel last left, under 3 panels
// into the first box, under the 2022 system into the judge grid.
TEST_F(ScoringPageTest, AClickOnTheSelectedRowPutsTheTypingIntoItsPanel) {
    struct Case {
        int line;
        const char* left;  // the box the operator was in before the click, if any
        const char* focused;
    };
    const std::array cases{Case{kSoloTwelveAndUnder, "Score31", "Score31"},
                           Case{kTechnicalTeam, "Score21x3", "Score11x3"},
                           Case{kJuniorTechnicalSolo, nullptr, "JudgeGrid"}};
    // The classic solo given the four panels of three that figures have.
    competition.main.GridTimeTable.SetCell(TimeTableCol::Panels, 4, "7");
    Page();
    auto* view = Page().findChild<QTableView*>(QStringLiteral("ScoringGrid"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focused);
        Choose(c.line);
        if (c.left) Click(c.left);
        const int row = SelectedRow();
        const QRect cell = view->visualRect(view->model()->index(row - 1, 2));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_EQ(SelectedRow(), row);
        EXPECT_EQ(Focused(), c.focused);
        if (!c.left) continue;
        Type("85");
        EXPECT_EQ(Box(c.focused)->text(), "8.5");
    }
}

// The all-scores dialog refuses a mark the boxes refuse, on red, with the cursor on it and
// nothing stored; once mended, OK stores the mark and scores the entry with it at once.
TEST_F(ScoringPageTest, TheAllScoresDialogRefusesAMarkAboveTenAndScoresTheMarkMended) {
    Page();
    Choose(kFiguresTwelveAndUnder);
    auto* view = Page().findChild<QTableView*>(QStringLiteral("ScoringGrid"));
    view->setCurrentIndex(view->model()->index(1, 1));
    const int entry =
        EntryRowOf(Page().Session().ScoringGrid, 3, competition.main.GridTeamComposition);
    const std::string before = EntryCell(EntryCol::Panel1Marks, entry);
    bool refused = false;
    OnDialog<QDialog>(
        [&](QDialog& dialog) {
            auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("SpeedGrid"));
            auto type = [&](const QString& keys) {
                for (QChar key : keys) QTest::keyClick(dialog.focusWidget(), key.toLatin1());
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
            };
            QTest::keyClick(grid, Qt::Key_Down);
            type(QStringLiteral("10.5"));
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
            refused = dialog.isVisible();
            EXPECT_EQ(grid->currentRow(), 2);
            EXPECT_EQ(grid->item(2, 2)->text(), "10.5");
            EXPECT_EQ(grid->item(2, 2)->background().color(), QColor(Qt::red));
            EXPECT_EQ(EntryCell(EntryCol::Panel1Marks, entry), before);
            type(QStringLiteral("1"));
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
        },
        [&] { QTest::mouseDClick(Box("Score12"), Qt::LeftButton); });
    EXPECT_TRUE(refused);
    EXPECT_EQ(JudgeMarks(Page().Session(), competition.main.GridTeamComposition, 1, 2)[2], "1.0");
    // The grid shows the mark and the entry's new score; the entry selected stays selected.
    const ScoringSession& session = Page().Session();
    const int judges = session.layout.judgesPerPanel;
    EXPECT_EQ(session.ScoringGrid.Cell(ScoringCol::FirstJudge + 1, 3).substr(0, 3), "1.0");
    EXPECT_NE(EntryCell(EntryCol::Score, entry), "0.0000");
    EXPECT_EQ(session.ScoringGrid.Cell(ScoringCol::Routine(judges), 3),
              EntryCell(EntryCol::Score, entry));
    EXPECT_EQ(SelectedRow(), 2);
}

// Speed Entry closed from the keyboard: Enter on its OK goes down in the dialog and comes up over
// the box behind it, which commits nothing for it.
TEST_F(ScoringPageTest, SpeedEntryClosedByEnterCommitsNothingOnThePageBehindIt) {
    Page();
    Choose(kSoloTwelveAndUnder);
    const int entry =
        EntryRowOf(Page().Session().ScoringGrid, 1, competition.main.GridTeamComposition);
    const std::string before = EntryCell(EntryCol::Panel1Marks, entry);
    Page().findChild<QTimer*>(QStringLiteral("TimerScoring"))->stop();
    OnDialog<QDialog>(
        [&](QDialog& dialog) {
            auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("OK"));
            ok->setFocus();
            QTest::keyPress(ok, Qt::Key_Return);
            if (dialog.isVisible()) dialog.reject();
        },
        [&] { QTest::mouseDClick(Box("Score12"), Qt::LeftButton); });
    // The main window takes the focus back to the box that had it.
    QTest::keyRelease(Box("Score12"), Qt::Key_Return);
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(EntryCell(EntryCol::Panel1Marks, entry), before);
}

// A column whose marks leave a judge out asks about the missing mark; the column typed next,
// however soon, scores the entry again with its marks: none stays stored unscored.
TEST_F(ScoringPageTest, TheAllScoresDialogScoresEachColumnRightAfterAMissingMarkQuestion) {
    Page();
    Choose(kThreePanelSolo);
    const int entry =
        EntryRowOf(Page().Session().ScoringGrid, 1, competition.main.GridTeamComposition);
    const auto column = [&](const char* box, const char* mark) {
        OnDialog<QDialog>(
            [&](QDialog& dialog) {
                auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("SpeedGrid"));
                grid->setCurrentCell(0, 2);
                grid->item(0, 2)->setText(QString::fromLatin1(mark));
                QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OK")),
                                  Qt::LeftButton);
            },
            [&] { QTest::mouseDClick(Box(box), Qt::LeftButton); });
    };
    column("Score31x3", "7.0");
    const std::string scored = EntryCell(EntryCol::Score, entry);
    ASSERT_TRUE(ui.Messages().empty());
    // The first judge's mark of the third panel taken back: asked about, it stays out.
    ui.QueueAnswer(Answer::No);
    column("Score31x3", "0.0");
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages().back().text.substr(0, 15), "We are missing ");
    EXPECT_NE(EntryCell(EntryCol::Score, entry), scored);
    // Typed again at once, the mark scores the entry as before.
    column("Score31x3", "7.0");
    EXPECT_EQ(JudgeMarks(Page().Session(), competition.main.GridTeamComposition, 3, 1)[0], "7.0");
    EXPECT_EQ(EntryCell(EntryCol::Score, entry), scored);
    EXPECT_TRUE(ui.Faults().empty());
}

// Judge by judge, the focus goes down the figures: each judge's marks of the four figures, then
// the next judge's.
TEST_F(ScoringPageTest, TheEntryOrderCanBeJudgeByJudge) {
    Page();
    Choose(kFiguresTwelveAndUnder);
    QTimer::singleShot(0, [] {
        auto* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QRadioButton*>(QStringLiteral("Choice37"))->setChecked(true);
        static_cast<QDialog*>(dialog)->accept();
    });
    window->Command("ChangeHowIEnterScoresManually1")->trigger();
    EXPECT_EQ(competition.main.Settings.ScoringMethodFigures, 1);
    EXPECT_EQ(competition.main.Settings.ScoringMethodRoutines, 0);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text,
              "Please re-open this event for scoring for your changes to take effect");

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Choose(kSoloTwelveAndUnder);
    Choose(kFiguresTwelveAndUnder);
    EXPECT_EQ(Focused(), "Score11");
    for (const char* next : {"Score21", "Score31", "Score41", "Score12"}) {
        Type("75");
        EXPECT_EQ(Focused(), next);
    }
}

// A mark kept at the question the event's first commit asks (No) leaves "OK (enter)" held only
// a moment: the swimmer's marks typed afterwards are stored and scored, and the next comes up.
TEST_F(ScoringPageTest, AMarkKeptWhenTheEventIsChosenLeavesOkWorking) {
    const std::vector<int> entries = EntriesOf("5", "1", "1");
    competition.main.GridTeamComposition.SetCell(
        EntryCol::Panel1Marks, entries[0],
        ";7.1^0.0^0.0^0.0^;0.0^0.0^0.0^0.0^;6.6^0.0^0.0^0.0^;0.0^0.0^0.0^0.0^;");
    // The classic solo given the four panels of three that figures have.
    competition.main.GridTimeTable.SetCell(TimeTableCol::Panels, 4, "7");
    ui.QueueAnswer(Answer::No);
    Page();
    Choose(kSoloTwelveAndUnder);
    ASSERT_EQ(ui.Messages().size(), 1u);
    auto* held = Page().findChild<QTimer*>(QStringLiteral("EnterButtonTimer"));
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !held->isActive(); }));
    EXPECT_EQ(Focused(), "Score11");
    for (int panel = 1; panel <= 4; ++panel) {
        TypeAll(Typed(70));
        if (panel < 4) Key(Qt::Key_Tab);
    }
    Enter();
    EXPECT_EQ(SelectedRow(), 2);
    EXPECT_EQ(EntryCell(EntryCol::Panel1Marks, entries[0]), Packed(Stored(70), "0.0"));
    EXPECT_EQ(EntryCell(EntryCol::Score, entries[0]), "70.0000");
}

// The key that chose an event is let go over the box that took the focus: that stores nothing.
// Enter typed there afterwards commits as ever.
TEST_F(ScoringPageTest, ChoosingAnEventWithEnterNeverCommits) {
    const std::vector<int> entries = EntriesOf("5", "1", "1");
    Page();
    Choose(kFiguresTwelveAndUnder);
    Choose(kSoloTwelveAndUnder);
    ASSERT_EQ(Focused(), "Score11");
    const std::string before = EntryCell(EntryCol::Panel1Marks, entries[0]);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(EntryCell(EntryCol::Panel1Marks, entries[0]), before);
    TypeAll(Typed(70));
    Enter();
    EXPECT_EQ(SelectedRow(), 2);
    EXPECT_EQ(EntryCell(EntryCol::Panel1Marks, entries[0]), Packed(Stored(70), "0.0"));
}

// An event chosen by keys in the event list (opened, Down, Return, the key let go over the box
// that took the focus) stores what a choice with the mouse stores, under every kind of panel:
// the Enter commits no entry.
TEST_F(ScoringPageTest, AnEventChosenByKeysInTheListStoresNothing) {
    auto* events = Page().findChild<QComboBox*>(QStringLiteral("ScoreEventList"));
    const int duet = events->findText(QStringLiteral("Age Group 12 and Under Women Duet Finals"));
    for (int line : {duet, kThreePanelSolo, kJuniorTechnicalSolo, kTechnicalTeam}) {
        SCOPED_TRACE(line);
        ASSERT_GT(line, kSoloTwelveAndUnder);
        // What a choice with the mouse leaves.
        Choose(line);
        const StringGrid before = competition.main.GridTeamComposition;
        Choose(kSoloTwelveAndUnder);
        QTest::mouseClick(events, Qt::LeftButton);
        events->showPopup();
        QAbstractItemView* list = events->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        list->setCurrentIndex(list->model()->index(kSoloTwelveAndUnder, 0));
        for (int down = kSoloTwelveAndUnder; down < line; ++down)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyPress(list, Qt::Key_Return);
        ASSERT_EQ(events->currentIndex(), line);
        // The key comes up wherever the choice put the focus, however long it was held.
        Page().findChild<QTimer*>(QStringLiteral("TimerScoring"))->stop();
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(SelectedRow(), 1);
        const StringGrid& after = competition.main.GridTeamComposition;
        for (int row = 1; row < after.RowCount(); ++row)
            for (int col : {EntryCol::Panel1Marks, EntryCol::Score})
                EXPECT_EQ(after.Cell(col, row), before.Cell(col, row)) << "entry " << row;
    }
}

// A comma typed as the decimal point is read as one on every entry panel: 7, comma, 5 is 7.5.
TEST_F(ScoringPageTest, ACommaIsReadAsTheDecimalPoint) {
    constexpr int kJuniorSolo2022 = 5;
    struct Case {
        int line;
        const char* box;   // where the mark goes; none for the 2022 judge grid
        const char* next;  // where the focus goes once the mark is whole
    };
    for (const Case& c : {Case{kSoloTwelveAndUnder, "Score11", "Score12"},
                          Case{kTechnicalTeam, "Score11x3", "Score12x3"},
                          Case{kJuniorSolo2022, nullptr, nullptr}}) {
        SCOPED_TRACE(c.line);
        Choose(c.line);
        if (!c.box) {
            auto* grid = Page().findChild<StringGridView*>(QStringLiteral("JudgeGrid"));
            QTest::keyClicks(grid, QStringLiteral("7,5"));
            EXPECT_EQ(grid->model()->index(0, 2).data().toString(), "7.50");
            continue;
        }
        ASSERT_EQ(Focused(), c.box);
        const QString stored = Box(c.next)->text();
        Type(QStringLiteral("7,5"));
        EXPECT_EQ(Focused(), c.next);
        EXPECT_EQ(Box(c.box)->text().toStdString(), "7.5");
        EXPECT_EQ(Box(c.next)->text(), stored) << "no part of the mark spills over";
    }
}

// The clock tells the last swim, the average and the estimated end as the event goes, not only
// once its last entry is in.
TEST_F(ScoringPageTest, TheEventClockFillsAfterEachCommit) {
    Page();
    Choose(kFiguresTwelveAndUnder);
    auto* clock = Page().findChild<QTableView*>(QStringLiteral("ScoringEventClockGrid"));
    auto shown = [&](int col) { return clock->model()->index(0, col).data().toString(); };
    const QRegularExpression minutes(QStringLiteral("^\\d\\d:\\d\\d$"));
    const QRegularExpression timeOfDay(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    for (int entry = 1; entry <= 4; ++entry) {
        TypeAll(Typed(70));
        Enter();
        ASSERT_EQ(SelectedRow(), entry + 1);
        if (entry < 2) continue;  // the clock starts when the second entry comes up
        EXPECT_TRUE(timeOfDay.match(shown(2)).hasMatch())
            << entry << ": " << shown(2).toStdString();
        EXPECT_TRUE(minutes.match(shown(1)).hasMatch()) << entry << ": " << shown(1).toStdString();
    }
}

// However the entry's name wraps under "OK (enter)", the panel keeps its height and its boxes
// stay where the operator clicks.
TEST_F(ScoringPageTest, TheEntryPanelKeepsItsPlaceWhateverTheNameShown) {
    Page();
    Choose(kSoloTwelveAndUnder);
    StringGrid& grid = Page().Session().ScoringGrid;
    const int judges = Page().Session().layout.judgesPerPanel;
    ASSERT_GE(grid.RowCount(), 4);
    grid.SetCell(ScoringCol::DisplayName(judges), 1, "A");
    grid.SetCell(ScoringCol::DisplayName(judges), 2,
                 "Club de nage synchronisee des Hautes-Laurentides et de la Rive-Nord");
    grid.SetCell(ScoringCol::DisplayName(judges), 3, "Laval Aquatique");
    auto* view = Page().findChild<StringGridView*>(QStringLiteral("ScoringGrid"));
    auto* panel = Page().findChild<QWidget*>(QStringLiteral("ScoringPanelBottom"));
    std::vector<QRect> places;
    for (int row = 1; row <= 3; ++row) {
        view->setCurrentIndex(view->model()->index(row - 1, 1));
        QApplication::processEvents();
        ASSERT_EQ(SelectedRow(), row);
        places.emplace_back(Box("Score41")->mapTo(window.get(), QPoint(0, 0)), panel->size());
    }
    EXPECT_EQ(places[1], places[0]);
    EXPECT_EQ(places[2], places[0]);
}

}  // namespace
}  // namespace tw
