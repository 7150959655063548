/*
 * Works the membership window with simulated mouse and keyboard input, then checks both the grids
 * of the competition and what the lists display. The fixture fills one in-memory competition and
 * builds the main window over it on first use, so a test can alter the grids before anything reads
 * them. Modal windows are handled by nested OnDialog calls: the last argument makes the click that
 * opens the window, and the callback before it acts inside and has to close it. Two tests build
 * the form directly instead, without the main window.
 */
#include "entries/ui/membership_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "data/grid_layouts.h"
#include "editor/ui/editor_form.h"
#include "entries/membership_fixture.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/shell/recording_shell.h"
#include "shell/ui/main_form.h"
#include "support/layout_check.h"
#include "support/on_dialog.h"

namespace tw {
namespace {

// The tests share this setup but no data: the test framework constructs a fresh fixture, and so a
// fresh folder and competition, for each of them.
class MembershipFormTest : public testing::Test {
protected:
    MembershipFormTest() {
        competition.main.DataFolder = folder.Path();
        test::FillCompetition(competition);
    }

    // Builds the main window on the first call and returns the same one afterwards. The grids are
    // applied to the frame only on that first call, so a test that empties or extends them for the
    // main window has to do so before calling this.
    TMainForm& Window() {
        if (!window) {
            window = std::make_unique<TMainForm>(competition, ui, shell);
            window->ApplyStoreToFrame();
            window->resize(1366, 768);
            window->show();
            // Waits until the window is active, since focus and key input depend on it. A timeout
            // is recorded as a failure, but the window is still returned.
            EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        return *window;
    }

    // A press on cell (`col`, grid row `row`) of a list, row 0 its heading.
    static void Press(StringGridView& view, int row, int col) {
        // The heading is a widget of its own and not a row of the model, so its click goes to the
        // header's viewport. The x is the middle of the section: one that starts at 40 and is 60
        // wide is pressed at 70.
        if (row == 0) {
            QHeaderView* heading = view.horizontalHeader();
            const int x = heading->sectionViewportPosition(col) + heading->sectionSize(col) / 2;
            QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, QPoint(x, 4));
            return;
        }
        // Grid rows count the heading and model rows do not, so grid row 2 is model row 1. Nothing
        // is scrolled here, so the cell has to be in view already.
        const QModelIndex index = view.model()->index(row - 1, col);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
    }

    template <typename Widget>
    static Widget* Child(QWidget& parent, const char* name) {
        // Searches the whole tree below `parent`. A missing name or a widget of another type gives
        // null, which is recorded as a failure with the name and still returned.
        auto* widget = parent.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    TempFolder folder;
    Competition competition;
    ScriptedUi ui;
    RecordingShell shell;
    // Declared last so that it is destroyed first, while the competition, ui and shell it was
    // built with still exist.
    std::unique_ptr<TMainForm> window;
};

TEST_F(MembershipFormTest, WhosHereTakesClubsSwimmersEventsAndNewMembersToTheSwimmersPage) {
    Window().MainMenuClick(Page::Competitors);
    auto* whosHere = Child<QPushButton>(Window(), "ButtonRegistration");
    ASSERT_TRUE(whosHere->isEnabled());
    OnDialog<TMembershipForm>(
        [&](TMembershipForm& form) {
            EXPECT_EQ(form.size(), QSize(1024, 600));
            StringGridView& clubs = form.View(MemberList::Clubs);
            StringGridView& swimmers = form.View(MemberList::Swimmers);
            Press(clubs, 2, ClubCol::Participating);  // BLUE takes part
            EXPECT_EQ(competition.members.GridPartClubs.Cell(ClubCol::Name, 2), "BLUE");
            // The press also made BLUE the current club, so the swimmers list now holds BLUE's
            // members. Model row 0 is the first swimmer, not the heading.
            EXPECT_EQ(swimmers.model()->index(0, SwimmerCol::Name).data().toString(), "BROWN, Dee");
            Press(swimmers, 1, SwimmerCol::Participating);
            Press(swimmers, 2, SwimmerCol::FirstEntryFlag + 1);  // SMITH, Anna of BLUE, solo
            // The grid keeps a ticked flag as the text "1".
            EXPECT_EQ(competition.members.GridSwimmers.Cell(SwimmerCol::FirstEntryFlag + 1, 2),
                      "1");
            // Row 0 is the heading, so this press chooses the sort column instead of changing a
            // swimmer.
            Press(swimmers, 0, SwimmerCol::Level);
            EXPECT_EQ(competition.members.SwimmerSortColumn, SwimmerCol::Level);

            // A new swimmer and a new coach through the record editor.
            OnDialog<TEditorForm>(
                [&](TEditorForm& editor) {
                    Child<QLineEdit>(editor, "Last_Name")->setText("NEW");
                    // Entered in capitals, yet the Swimmers page is expected to list "NEW, Nora":
                    // the first name is stored with only its first letter raised.
                    Child<QLineEdit>(editor, "First_Name")->setText("NORA");
                    Child<QComboBox>(editor, "SwimmerGroup")->setCurrentIndex(0);
                    QTest::mouseClick(Child<QPushButton>(editor, "ButtonOK"), Qt::LeftButton);
                },
                [&] {
                    QTest::mouseClick(Child<QAbstractButton>(form, "SwimmerAdd"), Qt::LeftButton);
                });
            OnDialog<TEditorForm>(
                [&](TEditorForm& editor) {
                    // For a coach the same editor page is relabelled and swaps the birth date box
                    // for the NCCP box. isVisible() can be asked here because the dialog is still
                    // open.
                    EXPECT_EQ(Child<QLabel>(editor, "LabelRimsa")->text(), "Level");
                    EXPECT_TRUE(Child<QLineEdit>(editor, "NCCPEdit")->isVisible());
                    EXPECT_FALSE(Child<QLineEdit>(editor, "BDate")->isVisible());
                    Child<QLineEdit>(editor, "Last_Name")->setText("NEWTON");
                    Child<QLineEdit>(editor, "First_Name")->setText("IDA");
                    Child<QLineEdit>(editor, "NCCPEdit")->setText("42");
                    QTest::mouseClick(Child<QPushButton>(editor, "ButtonOK"), Qt::LeftButton);
                },
                [&] {
                    QTest::mouseClick(Child<QAbstractButton>(form, "CoachAdd"), Qt::LeftButton);
                });
            // The model leaves out the heading, so 2 means that the new coach joined one already
            // listed.
            EXPECT_EQ(form.View(MemberList::Coaches).model()->rowCount(), 2);
            // A cancelled coach dialog gives the page its swimmer labels back too.
            OnDialog<TEditorForm>([&](TEditorForm& editor) { editor.reject(); },
                                  [&] {
                                      QTest::mouseClick(Child<QAbstractButton>(form, "CoachAdd"),
                                                        Qt::LeftButton);
                                  });
            // The main window's editor is examined after its dialog has closed, to see the state
            // the next user of the page would find.
            TEditorForm& editor = Window().Editor();
            EXPECT_EQ(Child<QLabel>(editor, "LabelRimsa")->text(), "Rimsa/ Ref #");
            // isHidden() is asked instead of isVisible(), because no child of a closed window is
            // visible. isHidden() tells whether the box itself was hidden, whatever its window
            // does.
            EXPECT_TRUE(Child<QLineEdit>(editor, "NCCPEdit")->isHidden());
            EXPECT_FALSE(Child<QLineEdit>(editor, "BDate")->isHidden());
            QTest::mouseClick(Child<QPushButton>(form, "ButtonOK"), Qt::LeftButton);
        },
        [&] { QTest::mouseClick(whosHere, Qt::LeftButton); });

    // The Swimmers page lists the participants of the window.
    std::vector<std::string> competitors;
    // Participants are read from row 2 on. The club is joined to the name because "SMITH, Anna"
    // occurs twice, once for AQUA and once for BLUE.
    const StringGrid& grid = competition.main.GridCompetitors;
    for (int row = 2; row < grid.RowCount(); ++row)
        competitors.push_back(grid.Cell(SwimmerCol::Name, row) + " " +
                              grid.Cell(SwimmerCol::Club, row));
    // Sorted so that the comparison does not depend on the order of the page; the test itself
    // changed the sort column to Level above.
    std::ranges::sort(competitors);
    EXPECT_EQ(competitors,
              (std::vector<std::string>{"BROWN, Dee BLUE", "JONES, Cara AQUA", "NEW, Nora BLUE",
                                        "SMITH, Anna AQUA", "SMITH, Anna BLUE"}));
    // The last row has to carry a name, so neither the accepted coach nor the cancelled one may
    // leave an empty row at the end.
    EXPECT_NE(competition.members.GridAllCoaches.Cell(
                  CoachCol::Name, competition.members.GridAllCoaches.RowCount() - 1),
              "");
    EXPECT_TRUE(ui.Faults().empty());
}

// Every row of `view`, as the operator sees it: the names in the order shown.
std::vector<std::string> Shown(StringGridView& view, int col) {
    // Lets pending layout work finish first, since the rectangles asked for below depend on it.
    QCoreApplication::processEvents();
    std::vector<std::string> names;
    for (int row = 0; row < view.model()->rowCount(); ++row) {
        const QModelIndex index = view.model()->index(row, col);
        // Each row is scrolled to before it is judged, so a row below the visible part counts as
        // shown too. The view is left scrolled to its last row.
        view.scrollTo(index);
        if (!view.isRowHidden(row) && view.visualRect(index).isValid())
            names.push_back(index.data().toString().toStdString());
    }
    return names;
}

// Reads column `col` of the current row, so it does not matter which cell of that row is the
// current one.
std::string Selected(StringGridView& view, int col) {
    return view.model()->index(view.currentIndex().row(), col).data().toString().toStdString();
}

// After Add every list shows every row, the new one selected: the first club of an empty list,
// a club among others, a second swimmer of a club.
TEST_F(MembershipFormTest, ListsShowEveryRowAfterAddWithTheNewOneSelected) {
    // One row is the heading alone, so both club lists start empty. This comes before the first
    // call of Window(), which applies the grids.
    competition.members.GridAllClubs.SetRowCount(1);
    competition.members.GridPartClubs.SetRowCount(1);
    Window().MainMenuClick(Page::Competitors);
    auto addClub = [&](TMembershipForm& form, const char* code, const char* name) {
        OnDialog<TEditorForm>(
            [&](TEditorForm& editor) {
                QTest::keyClicks(Child<QLineEdit>(editor, "ClubCountryCode"), code);
                QTest::keyClicks(Child<QLineEdit>(editor, "ClubCountryName"), name);
                QTest::mouseClick(Child<QPushButton>(editor, "ButtonOK"), Qt::LeftButton);
            },
            [&] { QTest::mouseClick(Child<QAbstractButton>(form, "ClubsAdd"), Qt::LeftButton); });
    };
    // The swimmer joins whichever club is selected in `form`, so the caller has to select or add
    // the club first.
    auto addSwimmer = [&](TMembershipForm& form, const char* last, const char* first) {
        OnDialog<TEditorForm>(
            [&](TEditorForm& editor) {
                QTest::keyClicks(Child<QLineEdit>(editor, "Last_Name"), last);
                QTest::keyClicks(Child<QLineEdit>(editor, "First_Name"), first);
                Child<QComboBox>(editor, "SwimmerGroup")->setCurrentIndex(0);
                QTest::mouseClick(Child<QPushButton>(editor, "ButtonOK"), Qt::LeftButton);
            },
            [&] { QTest::mouseClick(Child<QAbstractButton>(form, "SwimmerAdd"), Qt::LeftButton); });
    };
    OnDialog<TMembershipForm>(
        [&](TMembershipForm& form) {
            StringGridView& clubs = form.View(MemberList::Clubs);
            StringGridView& swimmers = form.View(MemberList::Swimmers);
            EXPECT_EQ(Shown(clubs, ClubCol::Name), std::vector<std::string>{});
            addClub(form, "TI", "TIDEMOOR");
            EXPECT_EQ(Shown(clubs, ClubCol::Name), std::vector<std::string>{"TIDEMOOR"});
            EXPECT_EQ(Selected(clubs, ClubCol::Name), "TIDEMOOR");
            addClub(form, "DAR", "DARTMOUTH DOLPHINS");
            // The second club sorts before the first and lands in row 0. A selection that stayed
            // on its row, or went to the last row, would show TIDEMOOR, so the next check proves
            // that it follows the new club.
            EXPECT_EQ(Shown(clubs, ClubCol::Name),
                      (std::vector<std::string>{"DARTMOUTH DOLPHINS", "TIDEMOOR"}));
            EXPECT_EQ(Selected(clubs, ClubCol::Name), "DARTMOUTH DOLPHINS");

            // DARTMOUTH DOLPHINS is still selected, so both swimmers go into its list. ASH is
            // added after PINE but sorts before it, which tests the selection in the same way as
            // the clubs did.
            addSwimmer(form, "PINE", "ANNA");
            EXPECT_EQ(Shown(swimmers, SwimmerCol::Name), std::vector<std::string>{"PINE, Anna"});
            addSwimmer(form, "ASH", "BEA");
            EXPECT_EQ(Shown(swimmers, SwimmerCol::Name),
                      (std::vector<std::string>{"ASH, Bea", "PINE, Anna"}));
            EXPECT_EQ(Selected(swimmers, SwimmerCol::Name), "ASH, Bea");
            QTest::mouseClick(Child<QPushButton>(form, "ButtonOK"), Qt::LeftButton);
        },
        [&] {
            QTest::mouseClick(Child<QPushButton>(Window(), "ButtonRegistration"), Qt::LeftButton);
        });
    EXPECT_TRUE(ui.Faults().empty());
}

// A club name wider than the club list: the list scrolls sideways to the name's end.
TEST_F(MembershipFormTest, ALongClubNameScrollsIntoSight) {
    const QString name = QStringLiteral("RAVENROCK ARTISTIC SWIMMING");
    test::Append(competition.members.GridPartClubs, {"RRAS", "1", name.toStdString(), "NB"});
    // The third argument supplies the record editor. This test opens none, so a request for one
    // throws and does not pass unnoticed.
    TMembershipForm form(competition, ui, []() -> TEditorForm& { throw std::logic_error("none"); });
    form.show();
    QCoreApplication::processEvents();
    StringGridView& clubs = form.View(MemberList::Clubs);
    // Stays invalid when no row has the name, and the assertion after the loop then ends the test
    // before the index is used.
    QModelIndex shown;
    for (int row = 0; row < clubs.model()->rowCount(); ++row)
        if (clubs.model()->index(row, ClubCol::Name).data().toString() == name)
            shown = clubs.model()->index(row, ClubCol::Name);
    ASSERT_TRUE(shown.isValid());
    QScrollBar* sideways = clubs.horizontalScrollBar();
    EXPECT_TRUE(sideways->isVisible());
    sideways->setValue(sideways->maximum());
    // Measured after scrolling fully to the right, when the cell may start left of the viewport.
    // With a left edge of -60 and a text 200 wide, the name ends at 144 including the 4 pixels of
    // margin, and the viewport must be at least that wide.
    EXPECT_LE(clubs.visualRect(shown).left() + clubs.fontMetrics().horizontalAdvance(name) + 4,
              clubs.viewport()->width());
}

TEST_F(MembershipFormTest, ThePanelsShowWholeInBothLanguagesAtEitherWidth) {
    // Switches on event types 0 to 7 and switches off the rest, so the number of event columns
    // does not depend on the fixture's data.
    for (int type = 0; type < kEventTypeCount; ++type)
        competition.main.EventTable[static_cast<size_t>(type)].inUse = type < 8;
    TMembershipForm form(competition, ui, []() -> TEditorForm& { throw std::logic_error("none"); });
    for (int language : {0, 1}) {
        competition.main.Settings.Language = language;
        // These are the two ends of the range the form accepts; the last lines of the test show
        // that narrower and wider requests are brought back to them.
        for (int width : {890, 1024}) {
            form.resize(width, 600);
            form.show();
            QCoreApplication::processEvents();
            EXPECT_EQ(form.width(), width);
            ExpectNothingCutOff(form);
            StringGridView& swimmers = form.View(MemberList::Swimmers);
            // Adds up the visible columns only, to compare the list's content with the room it
            // has.
            int shown = 0;
            for (int col = 0; col < SwimmerCol::Count; ++col)
                if (!swimmers.isColumnHidden(col)) shown += swimmers.columnWidth(col);
            // At the narrower width the eight events' headings and the levels leave the names
            // too little room: the list scrolls sideways rather than cut them.
            if (width == 1024) {
                EXPECT_LE(shown, swimmers.viewport()->width()) << width;
            } else if (shown > swimmers.viewport()->width()) {
                // A maximum above 0 means the bar has somewhere to scroll to. When the columns
                // happen to fit at 890, there is nothing to check.
                EXPECT_GT(swimmers.horizontalScrollBar()->maximum(), 0) << width;
            }
            EXPECT_EQ(form.windowTitle(), language == 0 ? "Who`s Here?" : "Présences");
            const QString file = QStringLiteral("/tmp/tidewell_membership_%1_%2.png")
                                     .arg(width)
                                     .arg(language == 0 ? "en" : "fr");
            EXPECT_TRUE(form.grab().save(file));
            // With the window still up, the next show() would change nothing, and the language is
            // switched between passes without telling the form.
            form.hide();
        }
    }
    // Keys move through the clubs, an empty one too, and list each club's members.
    test::Append(competition.members.GridPartClubs, {"CY", "1", "CYAN", ""});
    // The row for CYAN was added while the form was hidden, and this opening is what brings it
    // into the list.
    form.show();
    QCoreApplication::processEvents();
    StringGridView& clubs = form.View(MemberList::Clubs);
    clubs.setFocus();
    for (const char* club : {"BLUE", "CYAN"}) {
        QTest::keyClick(&clubs, Qt::Key_Down);
        EXPECT_EQ(form.Registry().CurrentClub(), club);
    }
    // CYAN has no members, so its list must be empty and not keep those of BLUE. Going back up to
    // BLUE brings its 2 swimmers again.
    EXPECT_EQ(form.View(MemberList::Swimmers).model()->rowCount(), 0);
    QTest::keyClick(&clubs, Qt::Key_Up);
    EXPECT_EQ(form.View(MemberList::Swimmers).model()->rowCount(), 2);
    form.hide();
    form.resize(700, 600);
    EXPECT_EQ(form.width(), 890);
    form.resize(1200, 600);
    EXPECT_EQ(form.width(), 1024);
}

}  // namespace
}  // namespace tw
