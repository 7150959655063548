/*
 * Drives the scoreboard controller window and the free-text content editor from the main window's
 * menu, as a user would, and compares what they leave behind. Each test chooses its setup (an
 * event, the generation switch, a setting), opens a window, clicks widgets by object name, then
 * checks "Main.txt", the preview, the message boxes or the template files. The generation switch
 * decides whether a page reaches "Main.txt" or stops at the preview or a message. The two windows
 * meet in that file and in the template list, which both show.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "data/text_helpers.h"
#include "devices/grown_event.h"
#include "devices/scoreboard_standings.h"
#include "devices/ui/free_text_form.h"
#include "devices/ui/scb_controller.h"
#include "platform/files/file_read.h"
#include "platform/text/text_file.h"
#include "support/demo_scoring_page.h"
#include "support/layout_check.h"

namespace tw {
namespace {

// The windows are reached through their menu actions and then looked up as children of the main
// window, so the actions' object names and that parentage must hold. Page() comes first in the
// openers, which lets a test begin with Controller() or Editor() and no other setup.
class ScoreboardWindows : public test::DemoScoringPage {
protected:
    QAction* Command(const char* name) { return window->findChild<QAction*>(name); }
    TScbController& Controller() {
        Page();
        Command("ShowControllerWindow1")->trigger();
        return *window->findChild<TScbController*>();
    }
    TFreeTextForm& Editor() {
        Page();
        Command("OpentheFreeTextEditor1")->trigger();
        return *window->findChild<TFreeTextForm*>();
    }
    template <typename Widget = QPushButton>
    Widget* Find(QWidget& parent, const char* name) {
        auto* found = parent.findChild<Widget*>(name);
        // EXPECT is used because the fatal ASSERT macros can't stand in a function that returns a
        // value. The streamed name tells which widget was not found.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void Click(QWidget& parent, const char* name) { Find(parent, name)->click(); }
    // "(missing)" keeps an absent file apart from an empty one, which gives "". The tests with the
    // generation off depend on that difference.
    std::string MainTxt() {
        auto bytes = ReadFileBytes(folder.Path() / "Main.txt");
        return bytes ? *bytes : "(missing)";
    }
    QString Preview(TScbController& controller) {
        return Find<QPlainTextEdit>(controller, "MainMemoSCB")->toPlainText();
    }
    void SwitchGenerationOn() {
        Page();
        Command("TurnOnMainTXT")->trigger();
        // A fatal failure here ends just this helper; the calling test carries on after it.
        ASSERT_TRUE(Command("TurnOnMainTXT")->isChecked());
    }
    QTableWidget& Grid(TFreeTextForm& editor) { return *Find<QTableWidget>(editor, "GridScb"); }
    QTableWidget& Templates(TFreeTextForm& editor) {
        return *Find<QTableWidget>(editor, "GridTemplates");
    }
};

std::string MainTxtOf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    for (int k = 16; k <= 20; ++k) text += "          \r\n";
    return text;
}

// The start list of the event chosen on the Scoring page, twenty rows over four ticks of the
// rotation: rows 1-10, 11-20, and round again without an empty page.
TEST_F(ScoreboardWindows, TheStartListOfTheScoringPagesEventRotatesInMainTxt) {
    const int line = test::GrowSolo2022(competition, 20);
    Page();
    Choose(line);
    SwitchGenerationOn();
    TScbController& controller = Controller();
    EXPECT_EQ(Find<QGroupBox>(controller, "PreviewBox")->styleSheet().contains("green"), true);
    Click(controller, "ButtonStartList");

    // The expected name and title come from the same competition and session as the window's. Row
    // 1's name is used for all twenty rows, so the comparison holds only while the grown entries
    // share one name.
    StringGrid standings(ScoreboardCol::Count, 1);
    RebuildStandings(competition, Page().Session(), standings);
    const std::string name = ClubDisplayName(1, standings.Cell(ScoreboardCol::Name, 1));
    const std::string title = Page().Session().eventTitle;
    // Three blank-looking lines, the title and the heading, then ten rows, make the fifteen lines
    // MainTxtOf needs. Numbers are padded to two places: 1 gives "1 " and 11 gives "11", each
    // followed by a space and the name.
    auto slice = [&](int first) {
        std::vector<std::string> lines{" ", " ", " ", title, "START LIST"};
        for (int k = first; k < first + 10; ++k)
            lines.push_back(PadRight(std::to_string(k), 2) + " " + name);
        return MainTxtOf(lines);
    };
    auto* rotation = controller.findChild<QTimer*>("FiveSeconds");
    ASSERT_NE(rotation, nullptr);
    EXPECT_TRUE(rotation->isActive());
    // The tick is called directly, so the test waits for no real time. Each pass compares first
    // and ticks afterwards: 1, 11, 1, 11, and the fourth tick leaves rows 1-10 in the file again,
    // which the check of slice(1) further down relies on.
    for (int first : {1, 11, 1, 11}) {
        EXPECT_EQ(MainTxt(), slice(first)) << first;
        controller.FiveSecondsTimer();
    }
    EXPECT_TRUE(Preview(controller).contains("START LIST"));
    // A page asked for away from the Scoring page changes nothing.
    window->SetNotebookPage(Page::Events);
    Click(controller, "ButtonRanking");
    EXPECT_EQ(MainTxt(), slice(1));
    EXPECT_FALSE(rotation->isActive());
    EXPECT_TRUE(ui.Faults().empty());
}

// With the generation off the preview follows the pages and "Main.txt" stays as the window's
// first showing made it, empty; the folder of the file is offered only once it exists.
TEST_F(ScoreboardWindows, WithGenerationOffOnlyThePreviewChanges) {
    Page();
    Choose(4);
    // Asked for before the controller has been opened, while there is no file yet: a message
    // appears and the shell gets no request.
    Command("Openfilelocationofmain1")->trigger();
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text,
              "Sorry, the file has never been created or has been moved.\rPlease turn ON "
              "main.txt generation to create the file");
    EXPECT_TRUE(shell.Requests().empty());

    TScbController& controller = Controller();
    EXPECT_EQ(Find<QGroupBox>(controller, "PreviewBox")->styleSheet().contains("red"), true);
    EXPECT_EQ(MainTxt(), "");
    Click(controller, "ButtonOfficials");
    Click(controller, "ButtonRanking");
    EXPECT_TRUE(Preview(controller).contains("UNOFFICIAL RESULTS"));
    Find<QAbstractButton>(controller, "OfficialResults")->click();
    // The line break in front matters: "UNOFFICIAL RESULTS" also contains "OFFICIAL RESULTS", so
    // without it the check would pass on the unofficial heading too.
    EXPECT_TRUE(Preview(controller).contains("\nOFFICIAL RESULTS"));
    EXPECT_EQ(MainTxt(), "");

    // The same command as before now succeeds, since opening the controller made the file. The
    // shell is handed the folder, not the file itself.
    Command("Openfilelocationofmain1")->trigger();
    ASSERT_EQ(shell.Requests().size(), 1u);
    EXPECT_EQ(shell.Requests()[0].target, folder.Path().string());
    EXPECT_TRUE(ui.Faults().empty());
}

// A page file that cannot be written: the standard error box, and the preview shows the page.
TEST_F(ScoreboardWindows, APageFileThatCannotBeWrittenIsReported) {
    Page();
    Choose(4);
    SwitchGenerationOn();
    // A directory under the file's name makes the write fail without touching permissions. It is
    // in place before the controller opens, so the window meets it from its first showing.
    std::filesystem::create_directory(folder.Path() / "Main.txt");
    TScbController& controller = Controller();
    Click(controller, "ButtonStartList");
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].kind, MessageKind::Error);
    EXPECT_TRUE(Preview(controller).contains("START LIST"));
    // A template chosen whose file has gone.
    std::filesystem::create_directory(folder.Path() / "Templates");
    ASSERT_TRUE(WriteFileAtomic(TemplatePath(folder.Path(), "Gone"), ""));
    // The list is refreshed while the file exists and the file is removed afterwards, so the combo
    // box still offers "Gone" when Send looks for it. It is the sole template, and the test needs
    // no selection step.
    controller.RefreshTemplateList();
    std::filesystem::remove(TemplatePath(folder.Path(), "Gone"));
    Click(controller, "ButtonSend");
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[1].text,
              "Could not find file:\r" + TemplatePath(folder.Path(), "Gone").string());
}

// The clock's line 1, stopped after 65.37 s, and the hidden synchro deductions kept in the
// settings.
TEST_F(ScoreboardWindows, TheClockAndTheStoredSetting) {
    Page();
    Choose(4);
    SwitchGenerationOn();
    TScbController& controller = Controller();
    double now = 1000;
    // The clock reads this function instead of the real time. It captures the local variable by
    // reference, so adding to now moves the clock on at once.
    controller.timeOfDay = [&now] { return now; };
    Click(controller, "ButtonPresent");
    EXPECT_TRUE(Find(controller, "SynStartStop")->isVisible());
    Click(controller, "SynStartStop");
    EXPECT_EQ(Find(controller, "SynStartStop")->text(), "Stop Clock");
    now += 65.37;
    Click(controller, "SynStartStop");
    // 65.37 s is one minute and 5.37 s; the tenths are cut, not rounded, which gives 1:05.3 and
    // not 1:05.4. The fourteen characters compared are the twelve of the text plus CR LF.
    EXPECT_EQ(MainTxt().substr(0, 14), "TIME: 1:05.3\r\n");
    Click(controller, "ButtonRanking");
    EXPECT_FALSE(Find(controller, "SynStartStop")->isVisible());

    // The starting value is read first, so the check is that the click flips the setting,
    // whichever way it stood.
    const bool stored = competition.main.Settings.NoDeductions;
    Find<QAbstractButton>(controller, "NoDeductions")->click();
    EXPECT_EQ(competition.main.Settings.NoDeductions, !stored);
}

// Typing fills the current cell and moves on, wrapping at the end of the grid, and Center spreads
// the blanks of a row. The widget counts rows and columns from 0 while Content() counts from 1, so
// grid cell (11, 39) is Cell(12, 40).
TEST_F(ScoreboardWindows, TypingInTheContentEditor) {
    TFreeTextForm& editor = Editor();
    QTableWidget& grid = Grid(editor);
    grid.setFocus();
    // Two characters before the key comes up: the cell keeps the second.
    QTest::keyPress(&grid, Qt::Key_A, Qt::NoModifier);
    QTest::keyPress(&grid, Qt::Key_B, Qt::NoModifier);
    // The cursor moves on at the release, not at the press. Had it moved when A went down, the "b"
    // would stand in the second cell.
    QTest::keyRelease(&grid, Qt::Key_B, Qt::NoModifier);
    EXPECT_EQ(editor.Content().Cell(1, 1), "b");
    EXPECT_EQ(grid.item(0, 0)->text(), "b");
    EXPECT_EQ(grid.currentColumn(), 1);
    // From the last cell round to the first.
    grid.setCurrentCell(11, 39);
    QTest::keyClick(&grid, Qt::Key_Z);
    EXPECT_EQ(editor.Content().Cell(12, 40), "z");
    EXPECT_EQ(std::pair(grid.currentRow(), grid.currentColumn()), std::pair(0, 0));

    grid.setCurrentCell(1, 3);
    QTest::keyClicks(&grid, "WELCOME");
    Click(editor, "ButtonCenter");
    // Seven letters in forty columns leave 33 blanks: 16 go to the left and the odd one to the
    // right, so the W lands in grid column 16. RowText gives blanks where the grid's items are
    // empty.
    EXPECT_EQ(editor.Content().RowText(2), std::string(16, ' ') + "WELCOME" + std::string(17, ' '));
    EXPECT_EQ(grid.item(1, 39)->text(), "");
    EXPECT_EQ(grid.item(1, 16)->text(), "W");
}

// Follows one template through New, a refused overwrite and Delete, with the controller's combo
// box checked alongside. Names and answers are queued before the click, because the prompt is
// answered while the click is still running.
TEST_F(ScoreboardWindows, TemplatesOfTheContentEditor) {
    TFreeTextForm& editor = Editor();
    QTableWidget& templates = Templates(editor);
    EXPECT_EQ(templates.item(0, 1)->text(), "None Found");

    ui.QueueInput("Break");
    Click(editor, "ButtonAdd");
    EXPECT_EQ(templates.item(0, 1)->text(), "Break");
    EXPECT_EQ(*ReadFileBytes(TemplatePath(folder.Path(), "Break")),
              TemplateFileText(ScoreboardContent::Rows{}));
    // New on an existing name asks, and No keeps the file.
    ASSERT_TRUE(WriteFileAtomic(TemplatePath(folder.Path(), "Break"), "kept"));
    ui.QueueInput("Break");
    ui.QueueAnswer(Answer::No);
    Click(editor, "ButtonAdd");
    EXPECT_EQ(ui.Messages().back().text, "File already exists, overwrite");
    EXPECT_EQ(*ReadFileBytes(TemplatePath(folder.Path(), "Break")), "kept");
    // The controller lists what the editor keeps.
    TScbController& controller = Controller();
    EXPECT_EQ(Find<QComboBox>(controller, "ScbTemplates")->currentText(), "Break");

    // Deleting the only template leaves "None Found".
    Click(editor, "ButtonDelete");
    EXPECT_EQ(templates.rowCount(), 1);
    EXPECT_EQ(templates.item(0, 1)->text(), "None Found");
    EXPECT_FALSE(std::filesystem::exists(TemplatePath(folder.Path(), "Break")));
    // The controller is already open and its list follows the delete without a refresh from the
    // test. "None Found" is a row of the editor's table; the combo box is simply empty.
    EXPECT_EQ(Find<QComboBox>(controller, "ScbTemplates")->count(), 0);
    EXPECT_TRUE(ui.Faults().empty());
}

// A template named with accents: made through New, listed as typed in both windows, kept on
// disk under its UTF-8 name, and deleted; a delete that cannot be done says so.
TEST_F(ScoreboardWindows, AnAccentedTemplateIsMadeAndDeleted) {
    TFreeTextForm& editor = Editor();
    QTableWidget& templates = Templates(editor);
    const std::filesystem::path kept = folder.Path() / "Templates";
    // The typed name is in a single-byte encoding, where E9 is é, while the file name on disk is
    // UTF-8. A hex escape takes in every hex digit after it, so a name with a letter from a to f
    // right after the accent would need a split literal.
    ui.QueueInput("C\xE9r\xE9monie");
    Click(editor, "ButtonAdd");
    EXPECT_EQ(templates.item(0, 1)->text(), QStringLiteral("Cérémonie"));
    EXPECT_TRUE(std::filesystem::exists(kept / "Cérémonie.txt"));
    EXPECT_EQ(Find<QComboBox>(Controller(), "ScbTemplates")->currentText(),
              QStringLiteral("Cérémonie"));
    Click(editor, "ButtonDelete");
    EXPECT_EQ(templates.item(0, 1)->text(), "None Found");
    EXPECT_FALSE(std::filesystem::exists(kept / "Cérémonie.txt"));
    // Questions are recorded among the messages too, so this also shows that Delete does not ask
    // first.
    EXPECT_TRUE(ui.Messages().empty());

    ui.QueueInput("F\xEAte");
    Click(editor, "ButtonAdd");
    // Removed behind the editor's back: the list still shows the name, and Delete runs into the
    // system's "no such file" error, whose text ends the message.
    std::filesystem::remove(kept / "Fête.txt");
    Click(editor, "ButtonDelete");
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(ui.Messages()[0].text, "Cannot delete \"" + ShownPath(kept / "Fête.txt") +
                                         "\". No such file or directory");
    EXPECT_TRUE(ui.Faults().empty());
}

// Send needs the generation on; what it sent comes back with Get.
TEST_F(ScoreboardWindows, SendAndGetOfTheContentEditor) {
    TFreeTextForm& editor = Editor();
    QTableWidget& grid = Grid(editor);
    grid.setCurrentCell(0, 0);
    QTest::keyClicks(&grid, "HALF TIME");
    grid.setCurrentCell(11, 30);
    QTest::keyClicks(&grid, "END");
    Click(editor, "ButtonSend");
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, "Turn ON Main.txt generation. It is off.");
    // The controller is not opened in this test, so nothing has created the file, and the refused
    // Send does not create it either.
    EXPECT_EQ(MainTxt(), "(missing)");

    SwitchGenerationOn();
    Click(editor, "ButtonSend");
    const ScoreboardContent::Rows sent = editor.Content().RowTexts();
    // The content starts on the file's fourth line, index 3, and each row is filled with blanks to
    // forty columns: 9 letters and 31 blanks.
    EXPECT_EQ(SplitTextLines(MainTxt())[3], "HALF TIME" + std::string(31, ' '));
    Click(editor, "ButtonClear");
    // Clear blanks the text in "Main.txt" at once, without a Send, but leaves the editor's rows
    // alone.
    EXPECT_EQ(SplitTextLines(MainTxt())[3], std::string(40, ' '));
    grid.setCurrentCell(0, 0);
    QTest::keyClicks(&grid, "xx");
    Click(editor, "ButtonSend");
    grid.setCurrentCell(0, 0);
    QTest::keyClicks(&grid, "yy");
    Click(editor, "ButtonGet");
    // The "xx" typed after Clear replaced just the first two letters of "HALF TIME", and that row
    // was sent. The "yy" typed later was not sent, so Get puts the sent row back over it.
    EXPECT_EQ(editor.Content().RowText(1), "xxLF TIME" + std::string(31, ' '));
    EXPECT_EQ(editor.Content().RowText(12), sent[11]);
    EXPECT_EQ(ui.Messages().size(), 1u);
}

// With the extended character set the rows are typed as lines of a plain text.
TEST_F(ScoreboardWindows, TheOtherLanguageRowsAreLinesOfText) {
    // Set before the editor opens, so that it comes up with the text box in place of the grid.
    competition.main.Settings.OtherLanguage = true;
    TFreeTextForm& editor = Editor();
    EXPECT_FALSE(Grid(editor).isVisible());
    auto* memo = Find<QPlainTextEdit>(editor, "MemoOtherLanguage");
    ASSERT_TRUE(memo->isVisible());
    memo->setPlainText("FIRST\nSECOND");
    SwitchGenerationOn();
    Click(editor, "ButtonSend");
    const std::vector<std::string> lines = SplitTextLines(MainTxt());
    EXPECT_EQ(lines[3], "FIRST" + std::string(35, ' '));
    EXPECT_EQ(lines[4], "SECOND" + std::string(34, ' '));
    // A row with no line of text is sent as forty blanks, so nothing of an earlier page stays on
    // it.
    EXPECT_EQ(lines[5], std::string(40, ' '));
    memo->clear();
    Click(editor, "ButtonGet");
    EXPECT_TRUE(memo->toPlainText().startsWith("FIRST"));
}

// Both windows, in English and in French: nothing cut off or overlapping.
TEST_F(ScoreboardWindows, ScreenshotsInBothLanguages) {
    Page();
    Choose(4);
    for (int language : {0, 1}) {
        competition.main.Settings.Language = language;
        // The setting alone is not enough here: the windows take the new language from this call,
        // which on the second pass also reaches the ones left open by the first.
        window->RetranslateWindows();
        TScbController& controller = Controller();
        Click(controller, "ButtonPresent");
        // Lets pending events, such as layout changes, run before the widgets are measured.
        QTest::qWait(0);
        ExpectNothingCutOff(controller);
        const QString suffix = language == 0 ? QStringLiteral("en") : QStringLiteral("fr");
        EXPECT_TRUE(controller.grab().save("/tmp/scb_controller_" + suffix + ".png"));
        TFreeTextForm& editor = Editor();
        // Texts differ in length between the languages, so the window is fitted to its current
        // size hint before the check.
        editor.resize(editor.sizeHint());
        Grid(editor).setCurrentCell(0, 0);
        QTest::keyClicks(&Grid(editor), "WELCOME");
        ExpectNothingCutOff(editor);
        EXPECT_TRUE(editor.grab().save("/tmp/scb_content_editor_" + suffix + ".png"));
    }
}

}  // namespace
}  // namespace tw
