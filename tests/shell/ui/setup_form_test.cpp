/*
 * Drives the setup dialog, the hints dialog and the country, club and figures list editors through
 * real Qt widgets found by object name, then checks the Competition they wrote to and the files on
 * disk. Fixture tests share a store in a temp folder, and their main window is built on first use,
 * so a test may change the store before that. Modal dialogs take two callbacks in OnDialog: one
 * opens the dialog and the other works in it and has to close it. ScriptedUi records messages and
 * answers text prompts from a queue, so the tests count its messages to tell a refusal from an
 * acceptance. Where files matter, a test writes exact bytes, runs an editor and compares the bytes
 * again.
 */
#include "shell/ui/setup_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "data/dictionary.h"
#include "data/figures_list.h"
#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/settings_file.h"
#include "editor/ui/editor_form.h"
#include "editor/ui/form_hints.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/shell/recording_shell.h"
#include "shell/figure_sets.h"
#include "shell/ui/main_form.h"
#include "shell/ui/modify_figures.h"
#include "shell/ui/modify_lists.h"
#include "support/expected_files.h"
#include "support/layout_check.h"
#include "support/on_dialog.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Searches the whole tree under the window by object name and type, so asking for a plain QWidget
// finds a control of whatever class. A name that is absent, or belongs to another type, is
// reported as a failure with that name.
template <typename Widget>
Widget* Child(QWidget& window, const char* name) {
    auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void Click(QWidget& window, const char* button) {
    QTest::mouseClick(Child<QPushButton>(window, button), Qt::LeftButton);
}

// A competition under the World Aquatics groups, two of them in use and renamed, in a data
// folder of its own; the dialogs work for its main window as in the program.
class SetupFormTest : public testing::Test {
protected:
    // The group table is addressed from 1 while list rows start at 0, so groups 3 and 7 are rows 2
    // and 6 in the dialogs below.
    SetupFormTest() {
        MainFormStore& store = competition.main;
        store.DataFolder = folder.Path();
        store.FiguresListPath = folder.Path() / "figures.tws";
        FillNameTables(store, true, 5);
        // Each group starts with its alternate name equal to its own name, so after the next two
        // lines only groups 3 and 7 differ. This has to follow FillNameTables, which supplies the
        // names.
        for (AgeGroups& group : store.AgeGroupTable) group.alternateName = group.name;
        store.AgeGroupTable[3].alternateName = "Youth";
        store.AgeGroupTable[7].alternateName = "Senior";
        for (int group : {3, 7}) store.AgeGroupTable[group].inUse = true;
        store.FeeTable[1].amount = 25;
        ApplyLanguage(competition);
    }

    // The store is applied to the frame only when the window is built. A test that changes the
    // language after that has to call RetranslateWindows itself.
    TMainForm& Window() {
        if (!window) {
            window = std::make_unique<TMainForm>(competition, ui, shell);
            window->ApplyStoreToFrame();
        }
        return *window;
    }

    // The setup dialog shown, `fill` run on it; `fill` closes it.
    void OnSetup(const std::function<void(TSetupForm&)>& fill) {
        OnDialog<TSetupForm>(fill, [this] { Window().SetupForm().Open(); });
    }

    TempFolder folder;
    Competition competition;
    ScriptedUi ui;
    RecordingShell shell;
    // Declared last, so it is destroyed first, while the competition, ui and shell it was built
    // with still exist.
    std::unique_ptr<TMainForm> window;
};

// OK is clicked three times: the first is refused for the margin, the second for Fee4, the third
// is accepted. Fee1 to Fee3 are readable at the second click and still may not reach the store, so
// the whole form has to be checked before any of it is applied.
TEST_F(SetupFormTest, FeesAreReadWithACommaOrAPointAndABadOneChangesNothing) {
    OnSetup([&](TSetupForm& setup) {
        Child<QTabWidget>(setup, "PageControl1")->setCurrentIndex(5);
        // The system's separator of the test run is the point.
        EXPECT_EQ(Child<QLineEdit>(setup, "Fee1")->text(), "25.00");
        EXPECT_FALSE(Child<QWidget>(setup, "FeeAuto8")->isEnabled());
        EXPECT_TRUE(Child<QWidget>(setup, "FeeAuto9")->isEnabled());
        // A valid change made ahead of both refusals. The store must still hold 3 after them and
        // take 1 only with the accepted OK.
        Child<QComboBox>(setup, "Scoring_Rules")->setCurrentIndex(1);
        // Letters leave the margin's box blank: refused on its own tab, not stored empty.
        auto* top = Child<QLineEdit>(setup, "PrinterTop");
        // The letters go in as key events, which an input validator can turn away; setText() would
        // bypass one.
        top->clear();
        top->setFocus();
        QTest::keyClicks(top, "ab");
        auto* tabs = Child<QTabWidget>(setup, "PageControl1");
        // Leaves the margin's tab, so that the later check for tab 4 shows that the refusal itself
        // brought the operator back there.
        tabs->setCurrentIndex(0);
        Click(setup, "ButtonOK");
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.Messages()[0].text, "The top printer margin must be a number from 0 to 2.0.");
        EXPECT_EQ(tabs->currentIndex(), 4);
        EXPECT_TRUE(setup.isVisible());
        top->setText("1");
        // Only the first pair names its type; the braced ones after it take the type from it.
        for (auto [fee, typed] :
             {std::pair{"Fee1", "$5,00"}, {"Fee2", "5.00"}, {"Fee3", "5,5"}, {"Fee4", "abc"}})
            Child<QLineEdit>(setup, fee)->setText(typed);
        Click(setup, "ButtonOK");
        // Refused, naming the fee, on the fees tab; the dialog stays open, nothing is applied.
        ASSERT_EQ(ui.Messages().size(), 2u);
        EXPECT_EQ(ui.Messages()[1].text,
                  "Fee #4 (" + competition.main.FeeTable[4].name + "): \"abc\" is not an amount.");
        EXPECT_EQ(tabs->currentIndex(), 5);
        EXPECT_TRUE(setup.isVisible());
        // Fee1 already reads "$5,00" in the dialog, yet the store keeps the 25 set by the fixture.
        EXPECT_EQ(competition.main.FeeTable[1].amount, 25);
        EXPECT_EQ(competition.main.Settings.ScoringRules, 3);
        Child<QLineEdit>(setup, "Fee4")->setText("$12,50");
        Click(setup, "ButtonOK");
        EXPECT_FALSE(setup.isVisible());
    });
    const FeeTableType& fees = competition.main.FeeTable;
    // A leading dollar sign is dropped and a comma counts as the decimal separator: "$5,00" and
    // "5.00" both give 5, "5,5" gives 5.5 and "$12,50" gives 12.5. These values are exact in
    // binary, so they can be compared for equality.
    EXPECT_EQ(fees[1].amount, 5);
    EXPECT_EQ(fees[2].amount, 5);
    EXPECT_EQ(fees[3].amount, 5.5L);
    EXPECT_EQ(fees[4].amount, 12.5L);
    EXPECT_EQ(competition.main.Settings.ScoringRules, 1);
    // Margins are kept as text: the top one is stored just as it was entered, and the bottom one,
    // not touched here, is still "0.5".
    EXPECT_EQ(competition.main.Settings.PrinterTop, "1");
    EXPECT_EQ(competition.main.Settings.PrinterBottom, "0.5");
}

TEST_F(SetupFormTest, EveryPageShowsItsControlsWhole) {
    for (int language : {kEnglish, kFrench}) {
        competition.main.Settings.Language = language;
        // The language is applied to the competition first, then to the windows. In the second
        // round the main window already exists with English texts, so it needs RetranslateWindows
        // to show the French ones.
        ApplyLanguage(competition);
        Window().RetranslateWindows();
        OnSetup([&](TSetupForm& setup) {
            auto* pages = Child<QTabWidget>(setup, "PageControl1");
            for (int page = 0; page < pages->count(); ++page) {
                SCOPED_TRACE(testing::Message() << "language " << language << " page " << page);
                // A tab widget shows only its current page, so each page is brought to the front
                // before its controls are checked.
                pages->setCurrentIndex(page);
                ExpectNothingCutOff(setup);
            }
            setup.reject();
        });
    }
}

TEST_F(SetupFormTest, EveryHintsPageShowsItsControlsWhole) {
    for (int page : {HintPage::Routines, HintPage::Youth, HintPage::TwelveUnder,
                     HintPage::UsaIntermediate, HintPage::UsaMastersA, HintPage::UsaMastersB,
                     HintPage::UsaMastersC, HintPage::LearnToTrain, HintPage::SelectFigure,
                     HintPage::SelectJudge, HintPage::SelectFiguresJudge, HintPage::UsaCollegiateC,
                     HintPage::FiguresCount, HintPage::ScoringPreferences, HintPage::Factors}) {
        OnDialog<TFormHints>(
            [&](TFormHints& hints) {
                SCOPED_TRACE(testing::Message() << "page " << page);
                ExpectNothingCutOff(hints);
                hints.reject();
            },
            [&] { Window().Hints().ShowPage(page, "Helpful Hints"); });
    }
    // Each page keeps its choice; the first option at the start.
    EXPECT_EQ(Window().Hints().Choice(HintPage::TwelveUnder), 0);
    // 2 differs from the starting value, so reading it back shows that it was kept. The last check
    // asks another page, whose choice must still be 0.
    Window().Hints().SetChoice(HintPage::TwelveUnder, 2);
    EXPECT_EQ(Window().Hints().Choice(HintPage::TwelveUnder), 2);
    EXPECT_EQ(Window().Hints().Choice(HintPage::ScoringPreferences, 1), 0);
}

TEST_F(SetupFormTest, AGroupIsNotRenamedToAnotherGroupsNameInAnotherCase) {
    // Answers are used in the order queued: the first rename gets "SENIOR", which differs from
    // group 7's "Senior" only in case, and the second gets a free name.
    ui.QueueInput("SENIOR");
    ui.QueueInput("Youth Provincial");
    OnSetup([&](TSetupForm& setup) {
        auto* groups = Child<QListWidget>(setup, "ParticipatingGroups");
        EXPECT_EQ(groups->item(2)->text(), "Youth");
        EXPECT_EQ(groups->item(2)->checkState(), Qt::Checked);
        groups->setCurrentRow(2);
        Click(setup, "RenameGroup");
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.Messages()[0].text, "Age group already exists.");
        EXPECT_EQ(groups->item(2)->text(), "Youth");
        Click(setup, "RenameGroup");
        EXPECT_EQ(groups->item(2)->text(), "Youth Provincial");
        // The second prompt still offers "Youth": the refused name was not kept anywhere in
        // between.
        EXPECT_EQ(ui.Inputs()[1].text, "Youth");
        Click(setup, "ButtonOK");
    });
    EXPECT_EQ(competition.main.AgeGroupTable[3].alternateName, "Youth Provincial");
    EXPECT_EQ(competition.main.AgeGroupTable[7].alternateName, "Senior");
    // Both queued answers were used, so the prompt really appeared twice.
    EXPECT_EQ(ui.Unused(), 0u);
}

// Figures set on this page go straight into the store, not at OK: the dialog is rejected at the
// end and the Youth figures are still there. Likewise, Cancel in the hints dialog does not stop
// the fill, as the checked option alone decides the set.
TEST_F(SetupFormTest, TheFiguresOfABuiltInSetComeFromTheOptionCheckedHoweverTheChoiceCloses) {
    // Set before OnSetup builds the window, so the dialog opens in this mode.
    competition.main.Settings.OtherLanguage = true;
    OnSetup([&](TSetupForm& setup) {
        Child<QTabWidget>(setup, "PageControl1")->setCurrentIndex(6);
        auto* list = Child<StringGridView>(setup, "GridFiguresList");
        // Only the groups in use are listed; the first is chosen.
        EXPECT_TRUE(list->isRowHidden(0));
        EXPECT_FALSE(list->isRowHidden(2));
        // Row 2 is group 3, Youth, so the clicks below fill AgeGroupTable[3].
        EXPECT_EQ(list->currentIndex().row(), 2);
        OnDialog<TFormHints>(
            [&](TFormHints& hints) {
                EXPECT_EQ(hints.windowTitle(), "Select the Figures");
                auto* choice = Child<QRadioButton>(hints, "Choice5");
                // On the caption's first line, where the operator reads "Section B".
                QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(40, 8));
                Click(hints, "ButtonCancel");
            },
            [&] { Click(setup, "ButtonFINA"); });
        // In the extended character set mode the names are shown without their signs.
        const QAbstractItemModel* figures = Child<StringGridView>(setup, "GridFigures")->model();
        EXPECT_EQ(figures->index(3, SetupFigureCol::Name).data().toString(),
                  "Albatross Spin Up 360");
        EXPECT_EQ(figures->index(3, SetupFigureCol::Code).data().toString(), "240i");
        // The Delete key clears the selected figure and goes on to the next, from the last to
        // the first.
        auto* grid = Child<StringGridView>(setup, "GridFigures");
        // Row 3 has to be the last row for this check: after the delete the selection wraps to row
        // 0 instead of moving to row 4.
        grid->setCurrentIndex(figures->index(3, 0));
        QTest::keyClick(grid, Qt::Key_Delete);
        EXPECT_EQ(grid->currentIndex().row(), 0);
        // The store is already cleared while the dialog is still open. Figures are addressed from
        // 0, unlike groups, so grid row 3 is figures[3].
        EXPECT_EQ(competition.main.AgeGroupTable[3].figures[3].code, "");
        EXPECT_EQ(competition.main.AgeGroupTable[3].figures[3].degreeOfDifficulty, "");
        // Senior swims no figures of the built-in sets.
        list->setCurrentIndex(list->model()->index(6, 1));
        Click(setup, "ButtonFINA");
        ASSERT_EQ(ui.Messages().size(), 1u);
        setup.reject();
    });
    const AgeGroups& youth = competition.main.AgeGroupTable[3];
    EXPECT_EQ(youth.figures[0].code, "356f");
    EXPECT_EQ(youth.figures[2].text, "Venus");
    EXPECT_EQ(youth.figures[2].degreeOfDifficulty, "3.0");
    EXPECT_EQ(competition.main.AgeGroupTable[7].figures[0].code, "");
}

TEST_F(SetupFormTest, TheTimetablePagesHelpAndFactorButtonsShowTheirHints) {
    OnDialog<TEditorForm>(
        [&](TEditorForm& editor) {
            auto* factor = Child<QLineEdit>(editor, "TimeTableFactor1");
            const QString before = factor->text();
            // Three dialogs of the same class, told apart by the page in front: isVisible() is
            // true only for a page that is really shown, not for those behind it. Each one opens
            // on top of the timetable editor, which stays open throughout.
            for (auto [button, page] : {std::pair{"ButtonHelpRoutines", "NoteBook_Routines"},
                                        {"ButtonHelpL2T", "NotebookLTD"},
                                        {"ButtonFactors", "NoteBookFactors"}}) {
                OnDialog<TFormHints>(
                    [&](TFormHints& hints) {
                        EXPECT_EQ(hints.windowTitle(), "Helpful Hints");
                        EXPECT_TRUE(Child<QWidget>(hints, page)->isVisible()) << page;
                        Click(hints, "ButtonCancel");
                    },
                    [&] { QTest::mouseClick(Child<QPushButton>(editor, button), Qt::LeftButton); });
            }
            // Cancelled, the factor table leaves the factors alone.
            EXPECT_EQ(factor->text(), before);
            editor.reject();
        },
        [&] { Window().Editor().EditTimetableEvent(1); });
}

// Works on a complete settings file instead of the fixture's store, so that everything the setup
// dialog can write is compared. Two passes must leave the saved bytes alone: a mode change that is
// cancelled, and an OK with nothing changed.
TEST(SetupFormFile, AModeChangeCancelledLeavesTheSettingsFileAsItWas) {
    TempFolder folder;
    const fs::path fixtures = TIDEWELL_FIXTURES;
    const fs::path settings = folder.Path() / "HavelTidewell.Ini";
    WriteBytes(settings,
               WithDataFolder(ReadBytes(fixtures / "settings" / "complete.ini"), folder.Path()));
    fs::copy_file(fixtures / "figures" / "figures.tws", folder.Path() / "figures.tws");
    Competition competition;
    competition.main.DataFolder = folder.Path();
    ScriptedUi ui;
    RecordingShell shell;
    ASSERT_EQ(LoadCompetition(competition, ui, 1920).outcome, LoadOutcome::Loaded);
    // The first save gives the baseline. Comparing with the program's own output, and not with the
    // fixture file, leaves out differences that come merely from loading and saving.
    ASSERT_TRUE(SaveCompetition(competition, ui, true));
    const std::string saved = ReadBytes(settings);

    TMainForm window(competition, ui, shell);
    window.ApplyStoreToFrame();
    OnDialog<TSetupForm>(
        [&](TSetupForm& setup) {
            Child<QTabWidget>(setup, "PageControl1")->setCurrentIndex(1);
            auto* mode = Child<QComboBox>(setup, "AgeGroup_Mode");
            mode->setFocus();
            // A key press raises the combo box's signals for a choice by the user, which
            // setCurrentIndex() does not. One step down reaches index 6.
            QTest::keyClick(mode, Qt::Key_Down);
            ASSERT_EQ(mode->currentIndex(), 6);
            // The new mode's groups are listed at once, none in use.
            auto* groups = Child<QListWidget>(setup, "ParticipatingGroups");
            for (int i = 0; i < groups->count(); ++i)
                EXPECT_EQ(groups->item(i)->checkState(), Qt::Unchecked) << i;
            Click(setup, "ButtonCancel");
        },
        [&] { window.SetupForm().Open(); });
    ASSERT_TRUE(SaveCompetition(competition, ui, true));
    EXPECT_EQ(FirstDifference(ReadBytes(settings), saved), "");

    // Applied as shown, every page gives back what it showed.
    OnDialog<TSetupForm>([](TSetupForm& setup) { Click(setup, "ButtonOK"); },
                         [&] { window.SetupForm().Open(); });
    // Catches a page that reads a value back differently from how it showed it, such as a number
    // reformatted on the way through the dialog.
    ASSERT_TRUE(SaveCompetition(competition, ui, true));
    EXPECT_EQ(FirstDifference(ReadBytes(settings), saved), "");
    EXPECT_TRUE(ui.Messages().empty());
}

// ---- List editors ----

TEST_F(SetupFormTest, TheCountryListEditorRoundTripsItsFileAndAddsThroughTheRecordEditor) {
    // The comment line, the line with only a dash and the CRLF endings are part of the check:
    // opening the list and clicking OK must give all of them back byte for byte.
    const std::string countries =
        "; Only to be modified by trained personel.\r\n - \r\nCAN - Canada\r\nFRA - France\r\n";
    WriteBytes(folder.Path() / "CountryNames.TWS", countries);
    OnDialog<TModifyLists>(
        [](TModifyLists& lists) {
            // Every heading reads whole.
            auto* view = lists.findChild<StringGridView*>();
            ASSERT_NE(view, nullptr);
            for (int col = 0; col < view->model()->columnCount(); ++col) {
                const QString heading =
                    view->model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
                // A hidden column has width 0 and would fail the comparison below, though nobody
                // sees its heading.
                if (view->isColumnHidden(col)) continue;
                EXPECT_LE(view->horizontalHeader()->fontMetrics().horizontalAdvance(heading),
                          view->columnWidth(col))
                    << heading.toStdString();
            }
            Click(lists, "ButtonOK");
        },
        [&] { Window().ListEditor().EditList(EditedListKind::Countries); });
    EXPECT_EQ(ReadBytes(folder.Path() / "CountryNames.TWS"), countries);

    OnDialog<TModifyLists>(
        [&](TModifyLists& lists) {
            OnDialog<TEditorForm>(
                [](TEditorForm& editor) {
                    // The record editor is the same form that edits timetable events. For a
                    // country it shows the code box and keeps the province box hidden.
                    EXPECT_TRUE(Child<QLineEdit>(editor, "ClubCountryCode")->isVisible());
                    EXPECT_FALSE(Child<QLineEdit>(editor, "ClubProvince")->isVisible());
                    Child<QLineEdit>(editor, "ClubCountryCode")->setText("BRA");
                    QTest::keyClicks(Child<QLineEdit>(editor, "ClubCountryName"), "Brasil");
                    Click(editor, "ButtonOK");
                },
                [&] { Click(lists, "ButtonAdd"); });
            // Closing the list window is enough to save; ButtonOK is not clicked in this pass.
            lists.close();
        },
        [&] { Window().ListEditor().EditList(EditedListKind::Countries); });
    // The new record is put in its place by order, BRA ahead of CAN, and not at the end. The
    // comment line and the dash line stay on top.
    EXPECT_EQ(ReadBytes(folder.Path() / "CountryNames.TWS"),
              "; Only to be modified by trained personel.\r\n - \r\nBRA - Brasil\r\n"
              "CAN - Canada\r\nFRA - France\r\n");
}

TEST_F(SetupFormTest, TheClubListEditorRoundTripsItsFileAndReloadsTheMasterList) {
    // The file's first line is a date. With today's date in it, the bytes match even if saving
    // writes a new one.
    const Date today = Today();
    const std::string clubs =
        ClubListDate(today) + "\r\nAQS\tAQUA STARS\tON\t\r\nDAU\tDAUPHINS\tQC\t\r\n";
    WriteBytes(folder.Path() / "clubs.tws", clubs);
    OnDialog<TModifyLists>(
        [](TModifyLists& lists) {
            // The codes are kept, not shown.
            auto* grid = Child<StringGridView>(lists, "EditFile");
            // Either way of keeping the column out of sight is accepted.
            EXPECT_TRUE(grid->isColumnHidden(0) || grid->columnWidth(0) == 0);
            Click(lists, "ButtonOK");
        },
        [&] { Window().ListEditor().EditList(EditedListKind::Clubs); });
    EXPECT_EQ(ReadBytes(folder.Path() / "clubs.tws"), clubs);
    // The editor's OK also refreshes the list in memory, with no reload by the test. The grid has
    // three rows for two clubs, and DAU, the second club in the file, is in row 2.
    const StringGrid& master = competition.members.GridAllClubs;
    ASSERT_EQ(master.RowCount(), 3);
    EXPECT_EQ(master.Cell(ClubCol::Name, 2), "DAUPHINS");
    EXPECT_EQ(master.Cell(ClubCol::Code, 2), "DAU");
}

// A list file that is there but cannot be read (here a folder in its place) is not opened: the
// editor would show the default record and write it over the file on closing.
TEST_F(SetupFormTest, AListFileThatCannotBeReadIsNotOpenedNorReplaced) {
    for (auto [kind, name] : {std::pair{EditedListKind::Countries, "CountryNames.TWS"},
                              std::pair{EditedListKind::Clubs, "clubs.tws"}}) {
        // Messages pile up over both rounds, so each round counts from where it began.
        const size_t shown = ui.Messages().size();
        fs::create_directory(folder.Path() / name);
        // EditList returns false without showing a dialog, so it is called directly and not
        // through OnDialog.
        EXPECT_FALSE(Window().ListEditor().EditList(kind)) << name;
        ASSERT_EQ(ui.Messages().size(), shown + 1) << name;
        // rfind() from position 0 can match only at the start, so this tests the prefix; the rest
        // of the text is left open.
        EXPECT_EQ(ui.Messages().back().text.rfind("Unable to read ", 0), 0u)
            << ui.Messages().back().text;
        EXPECT_TRUE(fs::is_directory(folder.Path() / name)) << name;
        fs::remove(folder.Path() / name);
    }
}

// A file that is no figures list cannot become the list in use: a save of the list would
// overwrite it.
TEST_F(SetupFormTest, AFileThatIsNoFiguresListIsRefusedAsTheListInUse) {
    const std::string clubs = "2026-3-1\r\nDAU\tDAUPHINS\tQC\t\r\n";
    WriteBytes(folder.Path() / "clubs.tws", clubs);
    // A copy, not a reference: the path has to be the one from before the dialog when it is
    // compared at the end.
    const fs::path inUse = competition.main.FiguresListPath;
    OnSetup([&](TSetupForm& setup) {
        Child<QLineEdit>(setup, "DDListInUse")
            ->setText(QString::fromStdString((folder.Path() / "clubs.tws").string()));
        Click(setup, "ButtonOK");
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.Messages()[0].text, "The file \"" + (folder.Path() / "clubs.tws").string() +
                                             "\" is not a figures list and was not used.");
        // The refusal leaves the dialog open for another path, so the test has to close it itself.
        EXPECT_TRUE(setup.isVisible());
        setup.reject();
    });
    EXPECT_EQ(competition.main.FiguresListPath, inUse);
    EXPECT_EQ(ReadBytes(folder.Path() / "clubs.tws"), clubs);
}

TEST_F(SetupFormTest, TheFiguresListEditorRoundTripsItsFileAndKeepsEditsMadeBeforeACancel) {
    const fs::path file = competition.main.FiguresListPath;
    const std::string figures =
        "Zor Tidewell Figures List\r\n101\tBallet Leg Single\t1.6\r\n301\tBarracuda\t1.8\r\n";
    WriteBytes(file, figures);
    // Fills in only the code and the description. The degree of difficulty stays as the record
    // editor presents it, which is where the 1.0 of "Tower" comes from further down.
    auto add = [&](TModifyFigures& editor, const char* code, const char* description) {
        OnDialog<TEditorForm>(
            [&](TEditorForm& record) {
                Child<QLineEdit>(record, "EditCode")->setText(code);
                Child<QLineEdit>(record, "EditDescription")->setText(description);
                Click(record, "ButtonOK");
            },
            [&] { Click(editor, "ButtonAdd"); });
    };
    // A figure added and deleted again: the list is written as it was read.
    OnDialog<TModifyFigures>(
        [&](TModifyFigures& editor) {
            add(editor, "420", "Walkover Back");
            // The store's grid has 4 rows for three figures, while the view numbers the same
            // figures 0 to 2. So the new figure is row 2 there, and it must be the current row for
            // the Delete key to remove it and not one of the others.
            EXPECT_EQ(competition.main.EditFile.RowCount(), 4);
            auto* grid = Child<StringGridView>(editor, "EditFile");
            grid->setFocus();
            EXPECT_EQ(grid->currentIndex().row(), 2);
            QTest::keyClick(grid, Qt::Key_Delete);
            Click(editor, "ButtonOK");
        },
        [&] { Window().FigureEditor().EditList(); });
    EXPECT_EQ(ReadBytes(file), figures);

    // Picking a figure, the operator adds one and then cancels: the figure stays in the list.
    std::optional<FigureRecord> picked = FigureRecord{};
    OnDialog<TModifyFigures>(
        [&](TModifyFigures& editor) {
            add(editor, "348", "Tower");
            Click(editor, "ButtonCancel");
        },
        [&] { picked = Window().FigureEditor().PickFigure(); });
    EXPECT_FALSE(picked);
    // An added figure is written even though the pick was cancelled; Cancel gives up the choice,
    // not the edit.
    EXPECT_EQ(ReadBytes(file), figures + "348\tTower\t1.0\r\n");

    // A double click on a figure of a group picks it from the list, found by its description.
    OnSetup([&](TSetupForm& setup) {
        Child<QTabWidget>(setup, "PageControl1")->setCurrentIndex(6);
        auto* grid = Child<StringGridView>(setup, "GridFigures");
        // Taken after the tab switch, when the grid is on show and its cells have their positions.
        const QRect cell = grid->visualRect(grid->model()->index(1, SetupFigureCol::Name));
        OnDialog<TModifyFigures>(
            [&](TModifyFigures& picker) {
                // Part of a word in lower case is enough to find "Tower", which is in the list
                // only because of the step before.
                QTest::keyClicks(Child<QLineEdit>(picker, "SearchEdit"), "tow");
                Click(picker, "ButtonOK");
            },
            [&] {
                // An item view accepts a double click only on the cell that was pressed last, so a
                // single click goes first. Both go to the viewport, which is where item views
                // receive mouse events.
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            });
        setup.reject();
    });
    // Grid row 1 is figures[1] of group 3, the group chosen when the dialog opens. The pick
    // remains although the setup dialog was rejected.
    const GroupFigure& second = competition.main.AgeGroupTable[3].figures[1];
    EXPECT_EQ(second.code, "348");
    EXPECT_EQ(second.degreeOfDifficulty, "1.0");
    EXPECT_EQ(second.text, "Tower");
}

}  // namespace
}  // namespace tw
