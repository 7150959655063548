/*
 * Drives the editor dialog the way an operator does, with key presses, clicks and drops on its
 * real widgets, and checks what comes back: the competition's grids, the values returned, the
 * messages shown and the files saved. Each page is opened by one of the editor's own calls, which
 * blocks until the dialog closes, so OnEditor queues the test's steps first and they run while
 * that call waits. The fixture gives every test a fresh competition, message recorder, shell
 * recorder and data folder, which the steps and the later checks share. Steps must close the
 * dialog themselves, or the call that opened it does not return. Widgets are looked up by object
 * name, so renaming one in the form breaks the tests that use it.
 */
#include "editor/ui/editor_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <tuple>

#include "data/dictionary.h"
#include "data/member_grids.h"
#include "data/name_tables.h"
#include "data/settings_file.h"
#include "data/ui/window_texts.h"
#include "editor/difficulty_calculator.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/text_file.h"
#include "support/layout_check.h"

namespace tw {
namespace {

// A competition of two age groups, a participating club with one swimmer and one official, in a
// data folder of its own; the editor works for a main window as the program's does.
class EditorFormTest : public testing::Test {
protected:
    // Sets up the data before the editor is created and the language applied. Many checks below
    // depend on positions that follow from these values, so a change here moves the list indexes
    // the tests pick.
    EditorFormTest() {
        MainFormStore& store = competition.main;
        store.DataFolder = folder.Path();
        // The country list shown by the swimmer page follows these lines without the one starting
        // with a semicolon: " - " is at index 0, CAN at 1 and FRA at 2, which is why choosing
        // index 2 later stores "FRA".
        store.CountryListPath = folder.Path() / "CountryNames.TWS";
        WriteTextLines(store.CountryListPath, {"; Only to be modified by trained personel.", " - ",
                                               "CAN - Canada", "FRA - France"});
        FillNameTables(store, true, 5);
        // With just two groups in use, the group lists have two entries: index 0 is group 3,
        // "Youth", and index 1 is group 7, "Senior". What gets stored in the timetable is the
        // group's number, not its index.
        for (int group : {3, 7}) store.AgeGroupTable[group].inUse = true;
        store.AgeGroupTable[3].alternateName = "Youth";
        store.AgeGroupTable[7].alternateName = "Senior";
        for (int type : {0, 1, 2, 3}) store.EventTable[static_cast<size_t>(type)].inUse = true;
        // These two days bound what the event page accepts, and the first is also the day a new
        // event starts with. The text of the out-of-range message quotes both.
        store.Settings.Start = "2031-04-17";
        store.Settings.End = "2031-04-20";
        // A full birth date is expected while this is false, so "20110304" is taken as 2011-03-04.
        // The birth box test turns it on to cover the year alone.
        store.Settings.ReportBirthYear = false;
        ApplyLanguage(competition);
        competition.members.GridPartClubs.SetRow(1, {"DAU", "1", "DAUPHINS", "QC"});
        competition.members.GridAllClubs.SetRow(1, {"DAU", "1", "DAUPHINS", "QC"});
        competition.members.GridAllJudges.SetRow(1, {"0", "1", "TREMBLAY, Marie", "QC"});
        // This grid is filled from row 0, where the three before it are filled from row 1.
        competition.members.GridPartJudges.SetRow(0, {"0", "1", "TREMBLAY, Marie", "QC"});
        // The tests of officials find TREMBLAY, Marie in main.GridJudges, which no other line here
        // fills, so this has to come after the members' grids are set.
        BuildJudgesGrid(competition);
        main.resize(1024, 700);
        editor = new TEditorForm(competition, ui, shell, main);
        // Registered before Apply so that the first application of texts already covers the
        // editor. The name given here is the prefix of its keys in a dictionary file, as in
        // "EditorForm.LabelTask".
        texts.Add(*editor, "EditorForm", &TEditorForm::TranslateCaptions);
        texts.Apply(folder.Path(), store.Settings.Language);
    }

    // The interface language changed, as the main window applies it.
    void SetLanguage(int language) {
        // The setting is written before ApplyLanguage, which receives nothing but the competition
        // and so has to find the new language there. Applying the texts again afterwards also
        // takes in a dictionary written to the folder since the fixture was built.
        competition.main.Settings.Language = language;
        ApplyLanguage(competition);
        texts.Apply(folder.Path(), language);
    }

    // Runs `fill` on the editor once `open` shows it; `fill` closes it.
    void OnEditor(const std::function<void(TEditorForm&)>& fill,
                  const std::function<void()>& open) {
        // Set inside the timer's callback, so it tells afterwards whether the steps ran at all.
        bool seen = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            // An ASSERT in these callbacks leaves the lambda alone, not the test: the code after
            // OnEditor still runs. This one makes sure that the modal window about to receive
            // input is the editor and not a message box.
            ASSERT_EQ(QApplication::activeModalWidget(), editor);
            // Keyboard focus belongs to the active window. Without the wait, checks of
            // QApplication::focusWidget() and keys sent to it would depend on how quickly the
            // window system reacts.
            editor->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
            seen = true;
            fill(*editor);
        });
        // A timer of zero length fires as soon as an event loop runs. None runs here until open()
        // starts the dialog's own modal loop, so the steps begin with the dialog on screen.
        // Started after open(), the timer would come too late, since open() returns when the
        // dialog has closed.
        timer.start(0);
        open();
        // Should open() return without having run an event loop, the timer is still pending;
        // stopping it keeps the steps from running on a dialog that is not shown.
        timer.stop();
        // Without this, a call that returned early would pass the test with none of the
        // expectations in its steps evaluated.
        EXPECT_TRUE(seen) << "the editor was not shown";
    }
    // Searches all descendants of the editor, hidden pages included, so it also works once the
    // dialog is closed. It uses EXPECT because ASSERT cannot stand in a function that returns a
    // value; the name in the message tells which lookup failed.
    template <typename Widget>
    Widget* Find(const char* name) {
        auto* widget = editor->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Replaces the content of a box by real key events. Selecting everything first makes the first
    // key overwrite what was there, and keys, unlike setText, pass through the box's validation
    // and the handlers of edited text. That is how "0930" can end up as "09:30".
    void Type(const char* name, const QString& text) {
        QLineEdit* edit = Find<QLineEdit>(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Gives a file of the data folder as one string for searching. A file that cannot be read
    // gives an empty string, so a search in it fails as an ordinary expectation instead of
    // stopping the test.
    std::string File(const char* name) {
        const auto lines = ReadTextLines(folder.Path() / name);
        std::string all;
        for (const std::string& line : lines.value_or(std::vector<std::string>{}))
            all += line + "\n";
        return all;
    }

    // Members are destroyed in reverse order, so the competition, the message recorder and the
    // shell recorder, all handed to the editor by the constructor, outlive the main window. The
    // texts come after the window because they are initialised with it.
    TempFolder folder;
    Competition competition;
    ScriptedUi ui;
    RecordingShell shell;
    QMainWindow main;
    WindowTexts texts{main};
    TEditorForm* editor = nullptr;
};

// The dictionary's captions outlast each showing and each change of language.
TEST_F(EditorFormTest, TheDictionarysCaptionsStayOverThePagesOwn) {
    // Written once the fixture has already applied its texts, so the captions take effect with the
    // next SetLanguage and not before.
    WriteTextLines(folder.Path() / "ZorTidewell.dic",
                   {"[English_Caption]", "EditorForm.LabelTask=Job", "[French_Caption]",
                    "EditorForm.LabelTask=Travail"});
    SetLanguage(kEnglish);
    for (const auto& [language, caption] : {std::pair{kEnglish, "Job"}, {kFrench, "Travail"}}) {
        SetLanguage(language);
        // The second showing is the one that matters: captions put on the page once would be lost
        // there if opening the page set its own texts again.
        for (int showing = 0; showing < 2; ++showing)
            OnEditor(
                [&](TEditorForm& dialog) {
                    EXPECT_EQ(Find<QLabel>("LabelTask")->text(), caption);
                    dialog.reject();
                },
                [&] {
                    editor->EditTask({0, "2031-04-01", "Book the pool"}, true);
                });
    }
}

// Adds two events in a row. The first is refused, corrected and stored in row 2; the second starts
// as a copy of it, becomes a routine and goes to row 3. Opening row 1 is how the page is asked for
// a new event here, which is also why Delete is disabled.
TEST_F(EditorFormTest, ATimetableEventTypedIsStoredAndSaved) {
    OnEditor(
        [&](TEditorForm& dialog) {
            EXPECT_FALSE(Find<QCheckBox>("DeleteBox")->isEnabled());
            Type("TimeTableEventCode", "E1");
            Type("TimeTableTime", "0930");
            // Group index 1 is stored as "7", event index 0 is figures, and type index 6 is stored
            // as "6".
            Find<QComboBox>("TimeTableGroup")->setCurrentIndex(1);
            Find<QComboBox>("TimeTableEvent")->setCurrentIndex(0);
            Find<QComboBox>("TimeTableType")->setCurrentIndex(6);
            // Figures show their count and hide the routine's times.
            EXPECT_TRUE(Find<QGroupBox>("TimeTableFiguresCount")->isVisible());
            EXPECT_FALSE(Find<QGroupBox>("WalkOnTimeBox")->isVisible());
            Find<QComboBox>("TimeTablePanels")->setCurrentIndex(8);  // a 3-panel choice
            QTest::mouseClick(Find<QPushButton>("ButtonOK"), Qt::LeftButton);
            // Refused, with every reason in one box; the event stays open for correction.
            ASSERT_EQ(ui.Messages().size(), 1u);
            EXPECT_NE(ui.Messages()[0].text.find("(figures) choice of panels"), std::string::npos);
            EXPECT_NE(ui.Messages()[0].text.find("You are NOT using the 3-panel option"),
                      std::string::npos);
            EXPECT_TRUE(dialog.isVisible());
            // The position in the panel list is not what is stored: position 0 of the list for
            // figures is written to the table as "7", as the check after the dialog shows.
            Find<QComboBox>("TimeTablePanels")->setCurrentIndex(0);
            // isHidden tells whether the box itself was hidden, while isVisible would also depend
            // on every widget around it.
            EXPECT_FALSE(Find<QSpinBox>("TimeTablePanel4")->isHidden());
            QTest::mouseClick(Find<QPushButton>("ButtonOK"), Qt::LeftButton);
        },
        [&] { EXPECT_TRUE(editor->EditTimetableEvent(1)); });
    const StringGrid& table = competition.main.GridTimeTable;
    // Two rows stood before, so the refused attempt added nothing and the accepted one added row
    // 2.
    ASSERT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.Cell(TimeTableCol::Code, 2), "E1");
    // The steps did not touch the day: this is the competition's first day, given to a new event
    // by default.
    EXPECT_EQ(table.Cell(TimeTableCol::Day, 2), "2031-04-17");
    EXPECT_EQ(table.Cell(TimeTableCol::Start, 2), "09:30");
    EXPECT_EQ(table.Cell(TimeTableCol::Group, 2), "7");
    EXPECT_EQ(table.Cell(TimeTableCol::Type, 2), "6");
    EXPECT_EQ(table.Cell(TimeTableCol::Panels, 2), "7");

    // A routine after it: "Help with Factors" fills the 2022 page for a youth duet final.
    OnEditor(
        [&](TEditorForm& dialog) {
            EXPECT_EQ(Find<QLineEdit>("TimeTableEventCode")->text(), "E1");  // a copy of the last
            Type("TimeTableEventCode", "E2");
            Find<QComboBox>("TimeTableGroup")->setCurrentIndex(0);
            Find<QComboBox>("TimeTableEvent")->setCurrentIndex(2);
            Find<QComboBox>("TimeTableType")->setCurrentIndex(5);
            EXPECT_TRUE(Find<QGroupBox>("CarryOverBox")->isVisible());
            // The suggested values depend on the group, event and type, so those three are chosen
            // before the button is pressed.
            QTest::mouseClick(Find<QPushButton>("ButtonFactors"), Qt::LeftButton);
            EXPECT_EQ(Find<QLineEdit>("TimeTableFactor3")->text(), "1.3");
            EXPECT_EQ(Find<QSpinBox>("TimeTableCarryOverPercent")->value(), 140);
            EXPECT_TRUE(Find<QCheckBox>("TimeTableUseFigures")->isChecked());
            Find<QCheckBox>("TimeTableUse2022")->setChecked(true);
            Find<QComboBox>("TimeTablePanels")->setCurrentIndex(12);
            // Each of the two characters that the name does not take is replaced by one underscore
            // as it is typed, and the spaces stay: "Duet: A/B" becomes "Duet_ A_B".
            Type("TimeTableReportingName", "Duet: A/B");
            EXPECT_EQ(Find<QLineEdit>("TimeTableReportingName")->text(), "Duet_ A_B");
            dialog.accept();
        },
        [&] { EXPECT_TRUE(editor->EditTimetableEvent(1)); });
    // The table is checked above; saving and reading the file back shows that the values also
    // reach the disk.
    ASSERT_TRUE(SaveCompetition(competition, ui, false));
    const std::string ini = File("HavelTidewell.Ini");
    // The number at the end of a key is the row of the table. The second event is in row 3, hence
    // "Code3". The whole file is printed if the key is missing.
    EXPECT_NE(ini.find("Code3=E2"), std::string::npos) << ini;
    EXPECT_NE(ini.find("ReportingName3=Duet_ A_B"), std::string::npos);
    EXPECT_NE(ini.find("3AwardSystem3=1"), std::string::npos);
    EXPECT_NE(ini.find("Factor3-3=1.3"), std::string::npos);
    EXPECT_NE(ini.find("CarryOverPercent3=140"), std::string::npos);
}

// The event's day is chosen on the calendar among the competition's days; a row whose day is
// no date keeps it until the operator chooses one.
TEST_F(EditorFormTest, AnEventsDayIsAChosenDayOfTheCompetition) {
    const std::string outside =
        "The event's day must be a day of the competition, from 2031-04-17 to 2031-04-20.";
    OnEditor(
        [&](TEditorForm& dialog) {
            // Everything but the day is given a valid value, so that the day is the sole reason
            // for refusal and the message can be compared whole.
            Find<QComboBox>("TimeTableGroup")->setCurrentIndex(1);
            Find<QComboBox>("TimeTableEvent")->setCurrentIndex(0);
            Find<QComboBox>("TimeTableType")->setCurrentIndex(6);
            Find<QComboBox>("TimeTablePanels")->setCurrentIndex(0);
            auto* day = Find<QDateEdit>("TimeTableDate");
            day->setFocus();
            // Keys that do not make a day of the competition leave the box at its first day.
            QTest::keyClicks(day, "2030-13-45");
            EXPECT_EQ(day->date(), QDate(2031, 4, 17));
            // The box itself takes a day after the end of the competition; it is the OK button
            // that compares the day with the range. That is why the dialog stays open with one
            // message.
            day->setDate(QDate(2031, 5, 1));
            QTest::mouseClick(Find<QPushButton>("ButtonOK"), Qt::LeftButton);
            EXPECT_TRUE(dialog.isVisible());
            ASSERT_EQ(ui.Messages().size(), 1u);
            EXPECT_EQ(ui.Messages()[0].text, outside);
            day->setDate(QDate(2031, 4, 19));
            QTest::mouseClick(Find<QPushButton>("ButtonOK"), Qt::LeftButton);
        },
        [&] { EXPECT_TRUE(editor->EditTimetableEvent(1)); });
    StringGrid& table = competition.main.GridTimeTable;
    ASSERT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.Cell(TimeTableCol::Day, 2), "2031-04-19");

    // Put straight into the table, since the date box could not produce it. The row is then opened
    // as an existing event, row 2, and not as a new one.
    table.SetCell(TimeTableCol::Day, 2, "Saturday");
    OnEditor(
        [&](TEditorForm& dialog) {
            QTest::mouseClick(Find<QPushButton>("ButtonOK"), Qt::LeftButton);
            EXPECT_TRUE(dialog.isVisible());
            // Messages add up over the whole test: the first is the earlier refusal, so this one
            // is at index 1.
            ASSERT_EQ(ui.Messages().size(), 2u);
            EXPECT_EQ(ui.Messages()[1].text,
                      "The event's day \"Saturday\" is not a date: choose it on the calendar.");
            // Choosing a date is what replaces the unreadable day. Confirming without it was
            // refused, so the date that the box happens to show is not taken silently.
            Find<QDateEdit>("TimeTableDate")->setDate(QDate(2031, 4, 18));
            QTest::mouseClick(Find<QPushButton>("ButtonOK"), Qt::LeftButton);
            EXPECT_FALSE(dialog.isVisible());
        },
        [&] { EXPECT_TRUE(editor->EditTimetableEvent(2)); });
    EXPECT_EQ(table.Cell(TimeTableCol::Day, 2), "2031-04-18");
}

// Ticking Delete has to go before the checks of the fields; otherwise a damaged row could not be
// removed without repairing it first.
TEST_F(EditorFormTest, AnEventWithInvalidFieldsCanStillBeDeleted) {
    StringGrid& table = competition.main.GridTimeTable;
    // All columns start as "0", which makes the event figures. The panel choice and the element
    // set below do not fit such a row, so confirming it without Delete is meant to fail.
    table.SetRow(2, std::vector<std::string>(TimeTableCol::Count, "0"));
    table.SetCell(TimeTableCol::Group, 2, "3");
    table.SetCell(TimeTableCol::Panels, 2, "0");  // a routine choice
    table.SetCell(TimeTableCol::Element1, 2, "^");
    OnEditor(
        [&](TEditorForm& dialog) {
            Find<QCheckBox>("DeleteBox")->setChecked(true);
            QTest::keyClick(&dialog, Qt::Key_Return);
        },
        [&] { EXPECT_TRUE(editor->EditTimetableEvent(2)); });
    // The row is gone, and no message was shown about its fields on the way.
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_TRUE(ui.Messages().empty());
}

// Follows a new swimmer from the keys through the grid to the saved file, with the changes each
// box makes to what is typed: capitals for the last name, a capital first letter for the first
// name, and hyphens in the date.
TEST_F(EditorFormTest, ASwimmerTypedIsStoredAndSaved) {
    StringGrid& competitors = competition.main.GridCompetitors;
    OnEditor(
        [&](TEditorForm& dialog) {
            // No club is passed to the call, yet one is selected: the one participating club of
            // the fixture.
            EXPECT_EQ(Find<QComboBox>("Club_Letters")->currentText(), "DAUPHINS");
            Type("Last_Name", "smith");
            Type("First_Name", "anna");
            EXPECT_EQ(Find<QLineEdit>("Last_Name")->text(), "SMITH");
            // The accent goes into the box that has the focus, so this click has to come before
            // the birth date is typed. It turns "Anna" into "Anna" followed by an e with an acute
            // accent.
            QTest::mouseClick(Find<QToolButton>("Accent4"), Qt::LeftButton);  // into First_Name
            Type("BDate", "20110304");
            Find<QComboBox>("SwimmerGroup")->setCurrentIndex(0);
            Find<QComboBox>("Country_Code")->setCurrentIndex(2);
            Find<QListWidget>("ParticipatingEvents")->item(2)->setCheckState(Qt::Checked);
            // Radio buttons are found in the order in which they were created; the third, at index
            // 2, is stored as "2".
            editor->findChild<QGroupBox*>("Swimmer_Gender")
                ->findChildren<QRadioButton*>()[2]
                ->setChecked(true);
            // A copy pasted back restores every check and the sex.
            QTest::mouseClick(Find<QPushButton>("ParticipantCopy"), Qt::LeftButton);
            // Unticking between the copy and the paste gives the check below its meaning: left
            // ticked, the event would pass whether or not the paste did anything.
            Find<QListWidget>("ParticipatingEvents")->item(2)->setCheckState(Qt::Unchecked);
            QTest::mouseClick(Find<QPushButton>("ParticipantPaste"), Qt::LeftButton);
            EXPECT_EQ(Find<QListWidget>("ParticipatingEvents")->item(2)->checkState(), Qt::Checked);
            QTest::mouseClick(Find<QPushButton>("ButtonOK"), Qt::LeftButton);
            EXPECT_FALSE(dialog.isVisible());
        },
        [&] {
            // Row 0 asks for a new swimmer, and the empty name leaves the choice of club to the
            // page.
            EXPECT_EQ(editor->EditSwimmer(competitors, 0, ""), TEditorForm::SwimmerOutcome::Stored);
        });
    // Names are kept as "LAST, First", with the accented letter as the single byte E9 in Latin-1.
    // The level searched for is the group's name, "Youth", not its number 3.
    const int row = FindSwimmerRow(competitors, "SMITH, Anna\xE9", "DAUPHINS", "Youth");
    // A result of 0 or less means that no swimmer matched. The last row is printed because that is
    // where a swimmer stored under another name, club or level would most likely show.
    ASSERT_GT(row, 0) << competitors.Cell(SwimmerCol::Name, competitors.RowCount() - 1) << "|"
                      << competitors.Cell(SwimmerCol::Club, competitors.RowCount() - 1) << "|"
                      << competitors.Cell(SwimmerCol::Level, competitors.RowCount() - 1);
    EXPECT_EQ(competitors.Cell(SwimmerCol::BirthDate, row), "2011-03-04");
    EXPECT_EQ(competitors.Cell(SwimmerCol::Country, row), "FRA");
    EXPECT_EQ(competitors.Cell(SwimmerCol::Gender, row), "2");
    ASSERT_TRUE(SaveCompetition(competition, ui, false));
    EXPECT_NE(File("MeetInfo.twshavel").find("SMITH, Anna\xE9"), std::string::npos);
}

// A click anywhere in the empty birth box, then the digits: they go in, year or full date.
TEST_F(EditorFormTest, TheBirthBoxTakesTypingAfterAClick) {
    StringGrid& competitors = competition.main.GridCompetitors;
    // One round takes a year alone and one a full date. The first tuple is spelled out so that the
    // braces of the second take its type.
    for (const auto& [yearOnly, typed, stored] :
         {std::tuple{true, "2011", "2011"}, {false, "20110304", "2011-03-04"}}) {
        // Changed before the page is opened, because each round opens the page anew under its own
        // setting.
        competition.main.Settings.ReportBirthYear = yearOnly;
        OnEditor(
            [&](TEditorForm& dialog) {
                Type("Last_Name", "roy");
                Type("First_Name", "eve");
                auto* birth = Find<QLineEdit>("BDate");
                // Clicks four pixels inside the right border, far from where the text begins. The
                // digits must still fill the box from its start, giving "2011" or, with the
                // hyphens put in, "2011-03-04".
                QTest::mouseClick(birth, Qt::LeftButton, {},
                                  QPoint(birth->width() - 4, birth->height() / 2));
                QTest::keyClicks(birth, typed);
                EXPECT_EQ(birth->text(), stored) << typed;
                // Rejected so that the first round stores no swimmer who would be there in the
                // second.
                dialog.reject();
            },
            [&] { editor->EditSwimmer(competitors, 0, "DAUPHINS"); });
    }
}

// Changes an existing official and then adds a club, checking the grids after each and the two
// saved files at the end.
TEST_F(EditorFormTest, AnOfficialAndAClubTypedAreStoredAndSaved) {
    OnEditor(
        [&](TEditorForm& dialog) {
            EXPECT_EQ(Find<QLineEdit>("JudgeLast_Name")->text(), "TREMBLAY");
            Type("JudgeFirst_Name", "MARIE-EVE");
            Type("Judge_ClubCountry", "on");
            dialog.accept();
        },
        [&] { EXPECT_TRUE(editor->EditOfficial(2)); });
    const StringGrid& all = competition.members.GridAllJudges;
    // The first name keeps one capital, so "MARIE-EVE" is held as "Marie-eve". The saved file has
    // the name in capitals, as the check near the end shows.
    EXPECT_EQ(all.Cell(JudgeCol::Name, 1), "TREMBLAY, Marie-eve");
    EXPECT_EQ(all.Cell(JudgeCol::Nation, 1), "ON");

    OnEditor(
        [&](TEditorForm& dialog) {
            EXPECT_FALSE(Find<QCheckBox>("DeleteBox")->isEnabled());
            EXPECT_TRUE(Find<QLineEdit>("ClubProvince")->isVisible());
            Type("ClubCountryName", "Marlins");
            Type("ClubProvince", "ns");
            // The tick makes the new club a participating one, so it appears in GridPartClubs, in
            // row 2 after DAUPHINS.
            Find<QCheckBox>("ClubCountryActive")->setChecked(true);
            dialog.accept();
        },
        [&] { EXPECT_TRUE(editor->EditClub(0)); });
    EXPECT_EQ(competition.members.GridPartClubs.Cell(ClubCol::Name, 2), "MARLINS");
    ASSERT_TRUE(SaveCompetition(competition, ui, false));
    EXPECT_NE(File("judges.tws").find("MARIE-EVE"), std::string::npos);
    EXPECT_NE(File("clubs.tws").find("MARLINS"), std::string::npos);
}

// The officials of an event picked from everyone, reordered, and the jury typed into; Enter in a
// jury cell confirms, and the list copied pastes into another event.
TEST_F(EditorFormTest, TheOfficialsOfAnEventArePickedOrderedAndCopied) {
    // Row 0 is for headings, so four rows make three places. SetRow with a single value names the
    // place and leaves its official and nation empty.
    StringGrid judges(kEventOfficialCols, 4);
    judges.SetRow(1, {"Referee"});
    judges.SetRow(2, {"J1"});
    judges.SetRow(3, {"J2"});
    StringGrid jury(kEventOfficialCols, 2);
    jury.SetRow(1, {"Chair"});
    StringGrid& all = competition.main.GridJudges;
    // Lengthens the competition's own list, as `all` is a reference. ROY comes last and TREMBLAY
    // is before him; in the view, which leaves out the heading row, they are rows 1 and 0.
    all.SetRowCount(all.RowCount() + 1);
    all.SetRow(all.RowCount() - 1, {"0", "1", "ROY, Luc", "ON"});
    OnEditor(
        [&](TEditorForm& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Event 3 officials");
            // The same box serves the other pages as "Delete"; here it is renamed and acts at once
            // when clicked.
            auto* box = Find<QCheckBox>("DeleteBox");
            EXPECT_EQ(box->text(), "Clear");
            EXPECT_TRUE(box->isEnabled());
            auto* everyone = Find<StringGridView>("GridJudges");
            auto* event = Find<StringGridView>("JudgeGrid");
            // A double click on an official puts him in the selected place, the next one
            // selected; the Copy button does the same.
            const QRect roy = everyone->visualRect(everyone->model()->index(1, 2));
            // An item view accepts a double click on the item that was pressed last, so a plain
            // click goes first. Mouse events go to the viewport because that is the widget that
            // holds the cells.
            QTest::mouseClick(everyone->viewport(), Qt::LeftButton, {}, roy.center());
            QTest::mouseDClick(everyone->viewport(), Qt::LeftButton, {}, roy.center());
            EXPECT_EQ(event->currentIndex().row(), 1);
            // ROY is now the referee and the second place is selected, so the Copy button puts
            // TREMBLAY there, as J1.
            everyone->setCurrentIndex(everyone->model()->index(0, 2));
            QTest::mouseClick(Find<QPushButton>("CopyButton"), Qt::LeftButton);
            event->setCurrentIndex(event->model()->index(1, 1));
            // Moves the selected official up one place. The officials change places but the names
            // of the places do not: TREMBLAY becomes referee and ROY becomes J1. The selection
            // follows the official moved.
            QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
            EXPECT_EQ(event->currentIndex().row(), 0);
            EXPECT_TRUE(Find<QPushButton>("DeleteButton2")->isEnabled());
            // Copied after the reordering, so what the next event receives is the final order.
            QTest::mouseClick(Find<QPushButton>("JudgesCopy"), Qt::LeftButton);
            auto* juryView = Find<StringGridView>("JuryGrid");
            juryView->setCurrentIndex(juryView->model()->index(0, 1));
            // TREMBLAY is still the current row among all officials, so it is TREMBLAY who becomes
            // the chair, with nation QC until "NB" is typed over it.
            QTest::mouseClick(Find<QPushButton>("CopyJury"), Qt::LeftButton);
            juryView->edit(juryView->model()->index(0, 2));
            // Once the cell is being edited, the focus is in a small editor of its own, so the
            // keys are sent to whichever widget has the focus.
            QTest::keyClicks(QApplication::focusWidget(), "NB");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();  // the cell is stored once the key is done
            EXPECT_FALSE(dialog.isVisible());
        },
        [&] { EXPECT_TRUE(editor->EditEventOfficials("Event 3 officials", judges, jury, all)); });
    EXPECT_EQ(judges.Row(1), (std::vector<std::string>{"Referee", "TREMBLAY, Marie", "QC"}));
    EXPECT_EQ(judges.Row(2), (std::vector<std::string>{"J1", "ROY, Luc", "ON"}));
    // The third place was not filled and comes back empty rather than with a leftover name.
    EXPECT_EQ(judges.Cell(1, 3), "");
    EXPECT_EQ(jury.Row(1), (std::vector<std::string>{"Chair", "TREMBLAY, Marie", "NB"}));

    // Another event takes the copied list; Clear empties it, and Cancel keeps the caller's.
    StringGrid next(kEventOfficialCols, 3);
    // This event has two places against the three copied. The paste fills those that exist and
    // keeps the caller's names for them.
    next.SetRow(1, {"Referee"});
    next.SetRow(2, {"J1"});
    OnEditor(
        [&](TEditorForm& dialog) {
            QTest::mouseClick(Find<QPushButton>("JudgesPaste"), Qt::LeftButton);
            EXPECT_EQ(Find<StringGridView>("JudgeGrid")->model()->index(1, 1).data().toString(),
                      "ROY, Luc");
            dialog.accept();
        },
        [&] { EXPECT_TRUE(editor->EditEventOfficials("Event 4", next, jury, all)); });
    EXPECT_EQ(next.Row(2), (std::vector<std::string>{"J1", "ROY, Luc", "ON"}));
    OnEditor(
        [&](TEditorForm& dialog) {
            QTest::mouseClick(Find<QCheckBox>("DeleteBox"), Qt::LeftButton);
            // The click empties the list and the box unticks itself, so it is ready to be used
            // again and leaves no deletion pending.
            EXPECT_FALSE(Find<QCheckBox>("DeleteBox")->isChecked());
            EXPECT_EQ(Find<StringGridView>("JudgeGrid")->model()->index(0, 1).data().toString(),
                      "");
            dialog.reject();
        },
        [&] { EXPECT_FALSE(editor->EditEventOfficials("Event 4", next, jury, all)); });
    // The list was cleared on the page alone; since the page was cancelled, the caller's grid
    // still has the names from before.
    EXPECT_EQ(next.Cell(1, 1), "TREMBLAY, Marie");

    // Any other page has its Delete box back, unticked.
    OnEditor(
        [&](TEditorForm& dialog) {
            EXPECT_EQ(Find<QCheckBox>("DeleteBox")->text(), "Delete");
            dialog.reject();
        },
        [&] { editor->EditOfficial(1); });
}

// Enter after a click on Copy confirms the officials as they are; it copies nobody again.
TEST_F(EditorFormTest, EnterAfterCopyConfirmsTheOfficials) {
    // If Enter pressed the focused Copy button again, TREMBLAY would also land in J1, because the
    // selection moves on after each copy. The empty J1 at the end rules that out.
    StringGrid judges(kEventOfficialCols, 3);
    judges.SetRow(1, {"Referee"});
    judges.SetRow(2, {"J1"});
    StringGrid jury(kEventOfficialCols, 2);
    OnEditor(
        [&](TEditorForm& dialog) {
            auto* everyone = Find<StringGridView>("GridJudges");
            everyone->setCurrentIndex(everyone->model()->index(0, 2));
            Find<StringGridView>("JudgeGrid")
                ->setCurrentIndex(Find<StringGridView>("JudgeGrid")->model()->index(0, 1));
            QTest::mouseClick(Find<QPushButton>("CopyButton"), Qt::LeftButton);
            // Confirms the starting point: were the focus elsewhere, Enter would not reach the
            // button and the test would prove nothing.
            ASSERT_EQ(QApplication::focusWidget(), Find<QPushButton>("CopyButton"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_FALSE(dialog.isVisible());
        },
        [&] {
            EXPECT_TRUE(
                editor->EditEventOfficials("Officials", judges, jury, competition.main.GridJudges));
        });
    EXPECT_EQ(judges.Row(1), (std::vector<std::string>{"Referee", "TREMBLAY, Marie", "QC"}));
    EXPECT_EQ(judges.Row(2), (std::vector<std::string>{"J1", "", ""}));
}

// A club found by its first letters, the arrows moving on from there; a double click chooses it.
TEST_F(EditorFormTest, AClubIsLookedUpByItsFirstLetters) {
    // Rows in the view are one less than in the grid: MARSOUINS is row 2 in the view and row 3 in
    // the grid, and LookupClub returns the grid's row.
    StringGrid clubs(LookupCol::Count, 4);
    clubs.SetRow(1, {"CAN", "DAUPHINS"});
    clubs.SetRow(2, {"CAN", "MARLINS"});
    clubs.SetRow(3, {"CAN", "MARSOUINS"});
    OnEditor(
        [&](TEditorForm&) {
            auto* list = Find<StringGridView>("FullClubList");
            EXPECT_TRUE(list->isColumnHidden(LookupCol::Country));
            EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>("SearchTeam"));
            // Lower case is enough, as the box turns it into capitals. Two clubs begin with "MAR"
            // and the first of them is selected.
            QTest::keyClicks(Find<QLineEdit>("SearchTeam"), "mar");
            EXPECT_EQ(list->currentIndex().row(), 1);
            QTest::keyClick(Find<QLineEdit>("SearchTeam"), Qt::Key_Down);
            EXPECT_EQ(list->currentIndex().row(), 2);
            // The letters stay in the box, selected, while the arrow moves through the list, so
            // the next key typed starts a new search.
            EXPECT_EQ(Find<QLineEdit>("SearchTeam")->selectedText(), "MAR");
            const QRect at = list->visualRect(list->model()->index(2, LookupCol::Name));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at.center());
        },
        [&] { EXPECT_EQ(editor->LookupClub(clubs, false), 3); });

    // A search that found nothing says so and gives nothing back.
    StringGrid none(LookupCol::Count, 2);
    OnEditor(
        [&](TEditorForm& dialog) {
            EXPECT_EQ(Find<StringGridView>("FullClubList")->model()->index(0, 1).data(),
                      "none found");
            // Opening the page again starts with an empty box instead of the letters of the last
            // search.
            EXPECT_EQ(Find<QLineEdit>("SearchTeam")->text(), "");
            dialog.accept();
        },
        [&] { EXPECT_EQ(editor->LookupClub(none, false), std::nullopt); });
}

// An archive dropped from the desktop names the file to import; several at once are refused.
TEST_F(EditorFormTest, AnArchiveIsDroppedOnTheImportPage) {
    const auto archive = folder.Path() / "meet.bak";
    // The file has to exist: a dropped name without a file behind it is ignored, as the step with
    // "gone.bak" shows.
    WriteTextLines(archive, {"x"});
    // Nothing to delete here, from the first showing on.
    OnEditor(
        [&](TEditorForm& dialog) {
            EXPECT_FALSE(Find<QCheckBox>("DeleteBox")->isEnabled());
            dialog.reject();
        },
        [&] { editor->AskImportOptions(); });
    // Imitates the two stages of a drag: the drop is sent only if the page accepted the files on
    // entering, as a real drag would do. It returns whether they were accepted on entering, which
    // says nothing about what the drop then did.
    auto drop = [&](std::vector<std::filesystem::path> files) {
        auto* mime = new QMimeData;
        QList<QUrl> urls;
        for (const auto& file : files)
            urls.append(QUrl::fromLocalFile(QString::fromStdString(file.string())));
        mime->setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(editor, &enter);
        if (enter.isAccepted()) {
            QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, mime, Qt::LeftButton, {});
            QApplication::sendEvent(editor, &dropped);
        }
        // The events refer to the data without owning it, so it is freed here, after both have
        // been delivered.
        delete mime;
        return enter.isAccepted();
    };
    // Another page takes no files.
    OnEditor(
        [&](TEditorForm& dialog) {
            EXPECT_FALSE(drop({archive}));
            dialog.reject();
        },
        [&] { editor->EditOfficial(1); });
    std::optional<TEditorForm::ImportOptions> chosen;
    OnEditor(
        [&](TEditorForm& dialog) {
            // Two files are still accepted on entering; the refusal comes with the drop, as a
            // message, and the box stays empty.
            EXPECT_TRUE(drop({archive, archive}));
            ASSERT_EQ(ui.Messages().size(), 1u);
            EXPECT_EQ(ui.Messages()[0].text, "One file at a time please.");
            EXPECT_EQ(Find<QLineEdit>("ImportFile")->text(), "");
            drop({folder.Path() / "gone.bak"});
            EXPECT_EQ(Find<QLineEdit>("ImportFile")->text(), "");
            drop({archive});
            EXPECT_EQ(Find<QLineEdit>("ImportFile")->text().toStdString(), archive.string());
            dialog.accept();
        },
        [&] { chosen = editor->AskImportOptions(); });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->file, archive);
    // Options that were not ticked come back as false.
    EXPECT_EQ(chosen->options, (std::array<bool, 3>{false, false, false}));
}

// A page opens centred on the main window, wherever the one before was moved or fitted to.
TEST_F(EditorFormTest, EachPageOpensCentredOnTheMainWindow) {
    // The main window is shown in this test because its place on the screen matters. The centre is
    // taken after it is shown.
    main.setGeometry(60, 40, 700, 500);
    main.show();
    const QPoint centre = main.geometry().center();
    OnEditor(
        [&](TEditorForm& dialog) {
            // Moves the dialog to the corner so that the next page cannot be centred just by
            // staying where it was. The next page also has another size, so its own size has to be
            // used for centring.
            dialog.move(0, 0);
            dialog.reject();
        },
        [&] { editor->EditTimetableEvent(1); });
    OnEditor(
        [&](TEditorForm& dialog) {
            // A few pixels are allowed, since halving odd widths and heights rounds.
            EXPECT_LE((dialog.geometry().center() - centre).manhattanLength(), 4)
                << dialog.geometry().center().x() << "," << dialog.geometry().center().y();
            dialog.reject();
        },
        [&] { editor->AskImportOptions(); });
}

// A competitor's fees: clicks turn the flags that may turn, and OK gives them back.
TEST_F(EditorFormTest, FeesArePaidByAClickOnTheirFlag) {
    StringGrid fees(FeeCol::Count, kFeeRows);
    // Row 0 is left for headings. Every fee starts as due, "1", and not paid, "0".
    for (int row = 1; row < kFeeRows; ++row)
        fees.SetRow(row, {"", "Fee " + std::to_string(row), "25.00", "1", "0"});
    OnEditor(
        [&](TEditorForm& dialog) {
            auto* grid = Find<StringGridView>("Fees1");
            // The page shows its own wording, "Fee #1", while the caller's "Fee 1" comes back
            // unchanged at the end.
            EXPECT_EQ(grid->model()->index(0, FeeCol::Label).data().toString(), "Fee #1");
            // Takes the row as the grid numbers it and subtracts one for the view, which does not
            // count the headings.
            auto click = [&](int row, int col) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(row - 1, col)).center());
            };
            click(1, FeeCol::Paid);
            click(1, FeeCol::Due);  // follows from the entries
            // This fee's flag can be turned by hand, so it goes from "1" to "0", while the same
            // click on the first fee leaves its "1" alone.
            click(9, FeeCol::Due);
            EXPECT_EQ(grid->model()->index(0, FeeCol::Paid).data(Qt::CheckStateRole), Qt::Checked);
            dialog.accept();
        },
        [&] { EXPECT_TRUE(editor->EditFees(fees)); });
    EXPECT_EQ(fees.Row(1), (std::vector<std::string>{"", "Fee 1", "25.00", "1", "1"}));
    EXPECT_EQ(fees.Cell(FeeCol::Due, 9), "0");
}

// Several scores of one swimmer: one has to be chosen, Escape closes nothing, and the choice
// counts however the page closes.
TEST_F(EditorFormTest, OneOfSeveralScoresIsChosen) {
    const std::vector<std::string> scores{"Figures 1: 71.2000", "Figures 2: 73.4500"};
    OnEditor(
        [&](TEditorForm& dialog) {
            EXPECT_EQ(Find<QLabel>("SelectSwimmer")->text(), "SMITH, Anna");
            // A score must be chosen, so Cancel is disabled and Escape, which normally rejects a
            // dialog, is ignored. Calling reject() directly still closes the page, and the second
            // score, index 1, is returned.
            EXPECT_FALSE(Find<QPushButton>("ButtonCancel")->isEnabled());
            auto radios = Find<QGroupBox>("SelectScores")->findChildren<QRadioButton*>();
            ASSERT_EQ(radios.size(), 2);
            EXPECT_TRUE(radios[0]->isChecked());
            radios[1]->setChecked(true);
            QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_TRUE(dialog.isVisible());
            dialog.reject();
        },
        [&] { EXPECT_EQ(editor->ChooseScores("SMITH, Anna", "DAUPHINS", scores), 1); });
    // The button is shared with the other pages, so it has to be enabled again once this page
    // closes.
    EXPECT_TRUE(Find<QPushButton>("ButtonCancel")->isEnabled());
    // The next swimmer's list replaces this one's.
    OnEditor(
        [&](TEditorForm& dialog) {
            // Buttons of the earlier list that still belonged to the box would be counted here
            // too, so the old ones must be gone and not merely hidden.
            EXPECT_EQ(Find<QGroupBox>("SelectScores")->findChildren<QRadioButton*>().size(), 1);
            dialog.accept();
        },
        [&] { EXPECT_EQ(editor->ChooseScores("ROY, Eve", "DAUPHINS", {"Routine: 80.1"}), 0); });
}

// A report's event with the options that report offers; the next report offers its own.
TEST_F(EditorFormTest, AReportsEventIsPickedWithItsOptions) {
    EventPickerSetup results;
    // Giving an option a value is what makes the page offer it, and the value is its first state.
    // IncludeJudges is given none, so it stays hidden and comes back as false.
    results.options[ReportOption::GenerateXLS] = false;
    results.options[ReportOption::PrintCondensed] = true;
    std::optional<EventChoice> choice;
    OnEditor(
        [&](TEditorForm& dialog) {
            EXPECT_EQ(Find<QComboBox>("EventGroup")->currentText(), "Youth");
            EXPECT_TRUE(Find<QCheckBox>("GenerateXLS")->isVisible());
            EXPECT_TRUE(Find<QCheckBox>("PrintCondensed")->isChecked());
            EXPECT_FALSE(Find<QCheckBox>("IncludeJudges")->isVisible());
            Find<QComboBox>("EventGroup")->setCurrentIndex(1);
            Find<QComboBox>("EventEvent")->setCurrentIndex(2);
            Find<QComboBox>("EventType")->setCurrentIndex(1);
            Find<QCheckBox>("GenerateXLS")->setChecked(true);
            dialog.accept();
        },
        [&] { choice = editor->SelectEvent(results); });
    ASSERT_TRUE(choice);
    // The group is returned as its number in text, "7" for index 1, while the event and the round
    // are returned as list indexes.
    EXPECT_EQ(choice->group, "7");
    EXPECT_EQ(choice->event, 2);
    EXPECT_EQ(choice->round, 1);
    EXPECT_TRUE(choice->options[ReportOption::GenerateXLS]);
    EXPECT_TRUE(choice->options[ReportOption::PrintCondensed]);
    EXPECT_FALSE(choice->options[ReportOption::IncludeJudges]);

    // An age group alone: the last one chosen is offered again.
    EventPickerSetup groupOnly;
    groupOnly.eventAndRound = false;
    OnEditor(
        [&](TEditorForm& dialog) {
            // The page remembers "Senior" from the choice confirmed before, where the very first
            // showing began with "Youth".
            EXPECT_EQ(Find<QComboBox>("EventGroup")->currentText(), "Senior");
            EXPECT_FALSE(Find<QGroupBox>("LabelEventEvent")->isVisible());
            EXPECT_FALSE(Find<QCheckBox>("GenerateXLS")->isVisible());
            dialog.reject();
        },
        [&] { EXPECT_FALSE(editor->SelectEvent(groupOnly)); });
}

// The booklet's files: included or left out at a click on their flag, put in order with the
// arrows; the folder they were found in opens from its link.
TEST_F(EditorFormTest, TheBookletsFilesAreChosenAndOrdered) {
    StringGrid files(BookletCol::Count, 4);
    // Row 0 belongs to the caller and must come back untouched, whatever the page shows as its
    // headings.
    files.SetRow(0, {"", "caller's heading", ""});
    files.SetRow(1, {"1", "Results.pdf", "2031-04-18 10:00"});
    files.SetRow(2, {"1", "Medals.pdf", "2031-04-18 11:00"});
    files.SetRow(3, {"0", "Draft.pdf", "2031-04-17 09:00"});
    const auto pdf = folder.Path() / "Exports" / "pdf";
    OnEditor(
        [&](TEditorForm& dialog) {
            auto* grid = Find<StringGridView>("VideoGrid");
            // Turns the flag of Draft.pdf, row 2 in the view, from "0" to "1".
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(2, 0)).center());
            grid->setCurrentIndex(grid->model()->index(0, 1));
            // Each click moves Results.pdf down one place, with the selection following it. Two
            // clicks bring it to the end, and the third must change nothing: the order is then
            // Medals, Draft, Results.
            QTest::mouseClick(Find<QToolButton>("SpeedButton6"), Qt::LeftButton);
            QTest::mouseClick(Find<QToolButton>("SpeedButton6"), Qt::LeftButton);
            QTest::mouseClick(Find<QToolButton>("SpeedButton6"), Qt::LeftButton);  // the last
            // Sends the label's signal directly, because clicking the link would need its exact
            // place within the text.
            emit Find<QLabel>("BookletFolder")->linkActivated("folder");
            dialog.accept();
        },
        [&] { EXPECT_TRUE(editor->EditBooklet(pdf, files)); });
    EXPECT_EQ(files.Row(0)[1], "caller's heading");
    EXPECT_EQ(files.Row(1), (std::vector<std::string>{"1", "Medals.pdf", "2031-04-18 11:00"}));
    EXPECT_EQ(files.Row(2), (std::vector<std::string>{"1", "Draft.pdf", "2031-04-17 09:00"}));
    EXPECT_EQ(files.Row(3), (std::vector<std::string>{"1", "Results.pdf", "2031-04-18 10:00"}));
    ASSERT_EQ(shell.Requests().size(), 1u);
    EXPECT_EQ(shell.Requests()[0].kind, ShellRequest::Kind::OpenFolder);
}

// A figure's name takes the degree and half signs where the caret is; the code does not.
TEST_F(EditorFormTest, AFiguresNameTakesItsSigns) {
    std::optional<TEditorForm::FigureFields> figure;
    OnEditor(
        [&](TEditorForm& dialog) {
            EXPECT_FALSE(Find<QCheckBox>("DeleteBox")->isEnabled());
            EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>("EditCode"));
            QTest::keyClicks(Find<QLineEdit>("EditCode"), "360");
            // The focus is in the code box, which does not take the signs, so the code must still
            // read "360".
            QTest::mouseClick(Find<QToolButton>("Accent_2a"), Qt::LeftButton);
            EXPECT_EQ(Find<QLineEdit>("EditCode")->text(), "360");
            // The space at the end is kept, so the signs inserted next follow it: "Spin 360 " and
            // then degree and half.
            Type("EditDescription", "Spin 360 ");
            QTest::mouseClick(Find<QToolButton>("Accent_2a"), Qt::LeftButton);
            QTest::mouseClick(Find<QToolButton>("Accent_2b"), Qt::LeftButton);
            // The decimal point is put in by the box, so "21" becomes "2.1" in place of the "1.0"
            // it started with.
            Type("EditDD", "21");
            dialog.accept();
        },
        [&] {
            figure = editor->EditFigure({"", "1.0", ""});
        });
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->code, "360");
    EXPECT_EQ(figure->dd, "2.1");
    // The two signs come back as single Latin-1 bytes, B0 for degree and BD for one half.
    EXPECT_EQ(figure->description, "Spin 360 \xB0\xBD");
}

// What a new competition clears: the caller's checks shown, the operator's given back.
TEST_F(EditorFormTest, ANewCompetitionsOptionsAreTheOperatorsChecks) {
    std::optional<TEditorForm::NewCompetitionOptions> chosen;
    OnEditor(
        [&](TEditorForm& dialog) {
            auto* list = Find<QListWidget>("NewCompCheckList");
            ASSERT_EQ(list->count(), 8);
            EXPECT_EQ(list->item(7)->checkState(), Qt::Checked);
            // One check is removed and one added, so the result can equal neither the caller's
            // values nor their opposite: positions 0 and 2 change and the other six stay.
            list->item(0)->setCheckState(Qt::Unchecked);
            list->item(2)->setCheckState(Qt::Checked);
            dialog.accept();
        },
        [&] {
            chosen = editor->AskNewCompetitionOptions(
                {true, true, false, false, false, false, false, true});
        });
    EXPECT_EQ(chosen, (TEditorForm::NewCompetitionOptions{false, true, true, false, false, false,
                                                          false, true}));
}

// The scoring page's correction of a hybrid's DD, on the demo's rule files: the DD follows each
// key, and a movement declared too often is said at once.
TEST_F(EditorFormTest, TheBaseMarkPageCalculatesTheDDAsTheOperatorTypes) {
    // The data folder of the fixture has no rule files, so these are copied before anything loads
    // them.
    std::filesystem::copy(std::filesystem::path(TIDEWELL_DEMO) / "Coach Card",
                          folder.Path() / "Coach Card");
    DifficultyCharts expected;
    ASSERT_FALSE(LoadDifficultyCharts(expected, folder.Path()));
    // The expected result comes from the same calculator, so the test checks that the page passes
    // its fields on and shows the answer; it does not check the arithmetic itself.
    const DifficultyResult typed =
        tw::CalculateDifficulty(expected, "HYBRID", "T5a C2c+ C2a+*0.5", "4PC");
    // The page opens showing "0.500". Were the expected value the same, a page that did not
    // recalculate would pass.
    ASSERT_NE(typed.dd, "0.500");  // the demo's movements and bonus count
    std::optional<std::string> dd;
    OnEditor(
        [&](TEditorForm& dialog) {
            EXPECT_FALSE(Find<QWidget>("EditorFormDeletePanel")->isVisible());
            EXPECT_EQ(Find<QLabel>("EditBMDDResults")->text(), "0.500");
            Type("EditBMDifficulty", "T5a C2c+ C2a+*0.5");
            Type("EditBMBonus", "4pc");
            EXPECT_EQ(Find<QLineEdit>("EditBMBonus")->text(), "4PC");
            EXPECT_EQ(Find<QLineEdit>("EditBMDD")->text().toStdString(), typed.breakdown);
            EXPECT_EQ(Find<QLabel>("EditBMDDResults")->text().toStdString(), typed.dd);
            // The codes were incomplete at many of the keys on the way, and none of those states
            // may bring up a message.
            EXPECT_TRUE(ui.Messages().empty());
            // A fourth T5a is one technique too many: said at the key that made it.
            QTest::keyClicks(Find<QLineEdit>("EditBMDifficulty"), " T5a T5a T5a");
            ASSERT_FALSE(ui.Messages().empty());
            EXPECT_NE(ui.Messages().back().text.find("Exceeds techniques (T5a)"),
                      std::string::npos);
            Type("EditBMDifficulty", "T5a C2c+ C2a+*0.5");
            QTest::keyClick(&dialog, Qt::Key_Return);
        },
        [&] { dd = editor->EditBaseMark("HYBRID", "0.5", "", ""); });
    EXPECT_EQ(dd, typed.dd);
    // The dialog is closed, so isVisible would be false whatever the state of the panel;
    // isVisibleTo asks whether it would appear with the editor. This page hid it, and the others
    // need it back.
    EXPECT_TRUE(Find<QWidget>("EditorFormDeletePanel")->isVisibleTo(editor));
}

// Each page the program opens, in both languages; the pictures are kept in /tmp for a look.
// The event page on a 1366 x 768 screen: its designed height, which leaves room for the title
// bar and the task bar, and a width well inside the screen, whatever event it shows and whatever
// it showed before; a scoring system ticked while it is open squeezes nothing.
TEST_F(EditorFormTest, TheEventPageFitsASmallScreenWhateverTheEvent) {
    // The order moves between small and large contents and back, so a size left over from the
    // event before would be noticed.
    const struct {
        const char* name;
        int event;
        bool use3Panels;
        bool use2022;
    } events[] = {
        {"figures", 0, false, false}, {"3panel", 2, true, false}, {"2022", 2, false, true},
        {"3panel", 2, true, false},   {"both", 1, true, true},    {"figures", 0, false, false},
    };
    for (int language : {kEnglish, kFrench}) {
        SetLanguage(language);
        for (const auto& event : events) {
            SCOPED_TRACE(testing::Message() << "language " << language << " " << event.name);
            OnEditor(
                [&](TEditorForm& dialog) {
                    // Taken before the event and the systems are changed, to show below that these
                    // changes do not resize the page.
                    const QSize opened = dialog.size();
                    Find<QComboBox>("TimeTableEvent")->setCurrentIndex(event.event);
                    Find<QCheckBox>("TimeTableUse3Panels")->setChecked(event.use3Panels);
                    Find<QCheckBox>("TimeTableUse2022")->setChecked(event.use2022);
                    // Layout changes are posted as events, so they have to be processed before
                    // anything is measured.
                    QCoreApplication::processEvents();
                    ExpectNothingCutOff(dialog);
                    EXPECT_EQ(dialog.size(), opened);
                    EXPECT_LE(dialog.width(), 1366 - 100);
                    EXPECT_LE(dialog.height(), 654 + 10);
                    // Figures: no routine box, nor its help, stands in the middle column.
                    EXPECT_EQ(Find<QPushButton>("ButtonCarryOverhelp")->isVisible(),
                              event.event != 0);
                    // The picture's name joins the event and the language, as in
                    // tidewell_event_figures_fr.png. An event that appears twice in the table
                    // overwrites its own picture.
                    EXPECT_TRUE(dialog.grab().save(QStringLiteral("/tmp/tidewell_event_%1_%2.png")
                                                       .arg(QString::fromLatin1(event.name))
                                                       .arg(language == kFrench ? "fr" : "en")));
                    dialog.reject();
                },
                [&] { editor->EditTimetableEvent(1); });
        }
    }
}

TEST_F(EditorFormTest, EachPageShowsEverythingInBothLanguages) {
    // Pairs each page with a call that opens it with typical content. Grids made inside these
    // calls live long enough because the editor's call does not return until the page is closed.
    const struct {
        int page;
        std::function<void()> open;
    } pages[] = {
        {EditorPage::CheckList,
         [&] {
             editor->EditTask({0, "2031-04-01", "Book the pool"}, true);
         }},
        {EditorPage::Timetable, [&] { editor->EditTimetableEvent(1); }},
        {EditorPage::Fees,
         [&] {
             StringGrid fees(FeeCol::Count, kFeeRows);
             for (int row = 1; row < kFeeRows; ++row)
                 fees.SetRow(row, {"", "Registration", "125.00", "1", row % 2 ? "1" : "0"});
             editor->EditFees(fees);
         }},
        {EditorPage::DiveList,
         [&] {
             editor->ChooseScores("SMITH, Anna", "DAUPHINS",
                                  {"Figures 1: 71.2000", "Figures 2: 73.4500"});
         }},
        {EditorPage::EventType,
         [&] {
             EventPickerSetup all;
             // Every option is given a value, even though it is false, so the page offers all of
             // them and is measured at its fullest.
             all.options.fill(false);
             editor->SelectEvent(all);
         }},
        {EditorPage::Booklet,
         [&] {
             StringGrid files(BookletCol::Count, 3);
             files.SetRow(1, {"1", "Results Senior Team Final.pdf", "2031-04-18 10:00"});
             files.SetRow(2, {"0", "Medals.pdf", "2031-04-18 11:00"});
             editor->EditBooklet(folder.Path() / "Exports" / "pdf", files);
         }},
        {EditorPage::NewComp,
         [&] {
             editor->AskNewCompetitionOptions(
                 {true, true, false, false, false, false, false, false});
         }},
        {EditorPage::DDEditor,
         [&] {
             editor->EditFigure({"101", "1.6", "Ballet Leg Single"});
         }},
        {EditorPage::Apps,
         [&] {
             editor->EditApp({"/usr/bin/stopwatch", "Stopwatch"});
         }},
        {EditorPage::Participant,
         [&] { editor->EditSwimmer(competition.main.GridCompetitors, 0, ""); }},
        {EditorPage::JudgesPage, [&] { editor->EditOfficial(1); }},
        {EditorPage::JudgeList,
         [&] {
             StringGrid judges(kEventOfficialCols, 3), jury(kEventOfficialCols, 3);
             judges.SetRow(1, {"Referee", "TREMBLAY, Marie", "QC"});
             judges.SetRow(2, {"Asst. Referee", "", ""});
             jury.SetRow(1, {"Chair"});
             editor->EditEventOfficials("Officials", judges, jury, competition.main.GridJudges);
         }},
        {EditorPage::ClubLookup,
         [&] {
             StringGrid clubs(LookupCol::Count, 3);
             clubs.SetRow(1, {"CAN", "DAUPHINS"});
             clubs.SetRow(2, {"FRA", "MARLINS"});
             editor->LookupClub(clubs, false);
         }},
        {EditorPage::EditList, [&] { editor->EditClub(0); }},
        {EditorPage::ImportMeet, [&] { editor->AskImportOptions(); }},
        {EditorPage::BaseMarkEditor,
         [&] { editor->EditBaseMark("HYBRID", "0.5", "T5a C2c+", ""); }},
    };
    for (int language : {kEnglish, kFrench}) {
        SetLanguage(language);
        for (const auto& [page, open] : pages) {
            // Names the language and the page in any failure, since the same expectations run for
            // each combination.
            SCOPED_TRACE(testing::Message() << "language " << language << " page " << page);
            OnEditor(
                [&](TEditorForm& dialog) {
                    // The 3-panel and routine parts of the event page at their fullest.
                    if (page == EditorPage::Timetable) {
                        // Done before the events are processed, so that the measurements include
                        // the parts this makes visible.
                        Find<QComboBox>("TimeTableEvent")->setCurrentIndex(2);
                        Find<QCheckBox>("TimeTableUse3Panels")->setChecked(true);
                    }
                    QCoreApplication::processEvents();
                    ExpectNothingCutOff(*editor);
                    // Every position reads whole.
                    if (page == EditorPage::JudgeList) {
                        auto* judges = Find<StringGridView>("JudgeGrid");
                        for (int row = 0; row < judges->model()->rowCount(); ++row) {
                            const QString position =
                                judges->model()->index(row, 0).data().toString();
                            // The text's width plus 14 pixels of room for the cell's margins must
                            // fit the column, or the name of the position would be shortened.
                            EXPECT_LE(judges->fontMetrics().horizontalAdvance(position) + 14,
                                      judges->columnWidth(0))
                                << position.toStdString();
                        }
                    }
                    // Its designed size or what it needs, whatever page was shown before.
                    const EditorPageInfo& info = EditorPages()[static_cast<size_t>(page)];
                    // expandedTo takes the larger value in each direction. A page designed as 600
                    // x 400 whose content needs 640 x 380 must measure 640 x 410, the ten being
                    // added to the designed height.
                    EXPECT_EQ(dialog.size(),
                              dialog.minimumSize().expandedTo(QSize(info.width, info.height + 10)));
                    const QString file = QStringLiteral("/tmp/tidewell_editor_%1_%2.png")
                                             .arg(page)
                                             .arg(language == kFrench ? "fr" : "en");
                    EXPECT_TRUE(dialog.grab().save(file));
                    dialog.reject();
                },
                open);
        }
    }
}

}  // namespace
}  // namespace tw
