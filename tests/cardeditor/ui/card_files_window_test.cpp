// The main window's card file commands: a card from the meet manager, a drop, a save, edition 2's
// import and judge slip.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <cstdlib>

#include "cardeditor/card_workbook.h"
#include "cardeditor/edition2/edition2.h"
#include "cardeditor/rules_engine.h"
#include "cardeditor/synthetic_rules.h"
#include "cardeditor/ui/main_form.h"
#include "cardeditor/ui/small_forms.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/text_file.h"
#include "support/card_editor_start_up.h"
#include "support/environment_variable.h"

namespace tw::cardeditor {
namespace {

namespace fs = std::filesystem;
using namespace testing;

// A team tech card: its first TRE1a at the team's 0.950, the second at a DD the rules refuse.
CoachCard TeamCard() {
    // The two DDs add up to 2.050, the total the drop test expects, and TRE1a is worth 0.950 in
    // the team list. The TC column is left out of both rows, so a mark seen later was set by the
    // window.
    CoachCard card;
    card.federation = "Dauphins";
    card.event = 9;
    card.finals = true;
    card.competitors = "Ann;Bea";
    card.elements.SetRow(1, {"0:00-0:10", "TRE", "1", "", "TRE1a", "", "0.950"});
    card.elements.SetRow(2, {"0:11-0:20", "TRE", "2", "", "TRE1a", "", "1.100"});
    return card;
}

// Reads the first menu of the menu bar, which must exist. Separators become a dash, so a
// comparison also covers grouping and order.
QStringList MenuItems(TMainForm& window) {
    QStringList items;
    for (QAction* action : window.menuBar()->actions().front()->menu()->actions())
        items << (action->isSeparator() ? "-" : action->text());
    return items;
}

TEST(CardFilesWindow, ACardFromTheMeetManagerOpensAndSavesAgain) {
    TempFolder folder;
    // The rule files have to be in the folder before the window starts up, because the check of
    // the opened card needs their tables.
    WriteRuleFiles(folder.Path(), kEdition3);
    const fs::path card = folder.Path() / "Team.xlsx";
    // A false result means the card was saved; the same holds for the other saves in these tests.
    ASSERT_FALSE(SaveCoachCardSheet(TeamCard(), kEdition3, card));
    ScriptedUi ui;
    RecordingShell shell;
    // The second argument is the card to open at start; the other tests pass NEW to begin without
    // one.
    TMainForm window(kEdition3, card.string(), ui, folder.Path());
    // The recording shell is set before start-up, so requests are recorded for the checks below.
    window.UseShell(shell);
    StartUp(window);

    ASSERT_TRUE(window.StartUpDone());
    EXPECT_EQ(MenuItems(window), QStringList({"Load a Coach Card", "Save Coach Card",
                                              "Clear Coach Card (New)", "Generate Coach Card",
                                              "Open Coach Card Folder", "-", "Check For Updates"}));
    EXPECT_EQ(window.findChild<QLineEdit*>("EditFederation")->text(), "Dauphins");
    EXPECT_TRUE(window.findChild<QRadioButton*>("GroupTeamTech")->isChecked());
    EXPECT_EQ(window.GridElements().Cell(kColTC, 1), "");
    EXPECT_EQ(window.GridElements().Cell(kColTC, 2), "1");
    // Opening a card from elsewhere also places a copy under the same name in the sheets folder.
    EXPECT_TRUE(fs::exists(SheetsFolder(folder.Path()) / "Team.xlsx"));

    // Generate: the card as the window holds it, then its folder on the desktop.
    window.findChild<QLineEdit*>("EditTheme")->setText("Waves");
    // The theme was changed in its edit box alone, so reading Waves back shows that saving takes
    // the current fields and not the card as it was loaded.
    const fs::path saved = SheetsFolder(folder.Path()) / "Saved.xlsx";
    window.SaveCardTo(saved, true);
    // The progress notice ran through the cells and is gone again.
    EXPECT_EQ(window.ReportCreation().Position(), TFormReportCreation::kSteps);
    EXPECT_FALSE(window.ReportCreation().isVisible());
    const LoadedCard back = ReadCoachCardSheet(saved, kEdition3, CoachCard{});
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.card.theme, "Waves");
    // The comparison stops at the DD column because the window has marked row 2 in TC, while a
    // fresh TeamCard has no mark there.
    for (int col = kColTime; col <= kColDD; ++col)
        EXPECT_EQ(back.card.elements.Cell(col, 2), TeamCard().elements.Cell(col, 2));
    // The count covers the whole test, so it also shows that opening the card at start asked the
    // shell for nothing. It is asserted first because the next line indexes the list.
    ASSERT_EQ(shell.Requests().size(), 1u);
    EXPECT_EQ(shell.Requests()[0].target, SheetsFolder(folder.Path()).string());
    EXPECT_TRUE(ui.Faults().empty());
}

TEST(CardFilesWindow, ADroppedCardIsCheckedWholeAndABadOneChangesNothing) {
    TempFolder folder;
    WriteRuleFiles(folder.Path(), kEdition3);
    ScriptedUi ui;
    TMainForm window(kEdition3, "NEW", ui, folder.Path());
    StartUp(window);
    const fs::path card = folder.Path() / "Team.xlsx";
    ASSERT_FALSE(SaveCoachCardSheet(TeamCard(), kEdition3, card));
    ASSERT_TRUE(WriteTextLines(folder.Path() / "notes.txt", {"x"}));

    // A lone file that is no card is ignored without a message.
    window.DropFiles({folder.Path() / "notes.txt"});
    EXPECT_TRUE(ui.Messages().empty());
    // With several files the window warns and then still loads the card, which comes first in this
    // list. The second message therefore belongs to the card's own check.
    window.DropFiles({card, folder.Path() / "notes.txt"});
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[0].text, kOneFileAtATime);
    EXPECT_EQ(ui.Messages()[1].text, std::string(kCardErrorsMessage));
    EXPECT_EQ(window.GridElements().Cell(kColTC, 2), "1");
    // 0.950+1.100: a row the rules refuse still counts in the total.
    EXPECT_EQ(window.findChild<QLineEdit*>("DD_Tot")->text(), "2.050");

    // A card whose DD is no number: a message, and the card in the window stays.
    CoachCard bad = TeamCard();
    // The federation differs from the one in the window, so a load that stopped halfway would show
    // up in that field.
    bad.federation = "Other";
    bad.elements.SetCell(kColDD, 1, "0,9x");
    // Saving does not check the DD text, which is why such a file can be made here; the fault
    // appears when the card is read and checked.
    ASSERT_FALSE(SaveCoachCardSheet(bad, kEdition3, folder.Path() / "Bad.xlsx"));
    window.DropFiles({folder.Path() / "Bad.xlsx"});
    ASSERT_EQ(ui.Messages().size(), 3u);
    EXPECT_EQ(ui.Messages()[2].kind, MessageKind::Error);
    EXPECT_EQ(window.findChild<QLineEdit*>("EditFederation")->text(), "Dauphins");
    // The refused card must leave no copy in the sheets folder either.
    EXPECT_FALSE(fs::exists(SheetsFolder(folder.Path()) / "Bad.xlsx"));
}

TEST(CardFilesWindow, EditionTwoImportsCardTextAndMakesJudgeSlips) {
    TempFolder folder;
    WriteRuleFiles(folder.Path(), kEdition2);
    ScriptedUi ui;
    RecordingShell shell;
    TMainForm window(kEdition2, "NEW", ui, folder.Path());
    window.UseShell(shell);
    StartUp(window);
    EXPECT_TRUE(MenuItems(window).contains("Generate a Judge Slip"));

    const fs::path text = folder.Path() / "routine.COACHCARD";
    // The adjacent raw strings join into a single line. Its element object has no key and the
    // outer brace is not closed, so a strict JSON parser would refuse text that this import has to
    // accept.
    ASSERT_TRUE(WriteTextLines(
        text, {R"({"organization":{"name":"Club Nord"},"phaseRsc":"WDUETFREE",)"
               R"({"timeIn":"00:05","timeOut":"00:30","elementType":{"code":"HYBRID"},)"
               R"("numMovements":{"code":"2"},"timeUnderwater":{"code":"U1"},)"
               R"("movements":[{"code":"F1"}],"baseMarkTotal":0,"movementsTotal":0.1,)"
               R"("bonusTotal":0},)"}));
    // Import works through the same drop as a workbook. The phase code selects the duet free
    // button, and the age group becomes Senior although the text gives none.
    window.DropFiles({text});
    EXPECT_EQ(window.findChild<QLineEdit*>("EditFederation")->text(), "Club Nord");
    EXPECT_EQ(window.findChild<QLineEdit*>("EditAgeGroup")->text(), "Senior");
    EXPECT_TRUE(window.findChild<QRadioButton*>("GroupDuetFree")->isChecked());
    // The times lose their leading zero, and the movement count and underwater code share one
    // cell. The DD is 0+0.1+0=0.100, which is also what the chart gives for F1, so TC stays blank.
    EXPECT_EQ(
        window.GridElements().Row(1),
        (std::vector<std::string>{"0:05-0:30", "HYBRID", "1", "2 U1", "F1", "", "0.100", ""}));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("{\"organization\""));

    // The slip goes to the user's own cache folder; where no program opens it, the status line
    // says where it is.
    const test::ScopedEnvironmentVariable cacheHome("XDG_CACHE_HOME",
                                                    (folder.Path() / "cache").string());
    auto* slipButton = window.findChild<QAbstractButton*>("ButtonJudgeSlip");
    // Stops here if the button was not found, since the click needs a valid pointer.
    ASSERT_NE(slipButton, nullptr);
    QTest::mouseClick(slipButton, Qt::LeftButton);
    ASSERT_EQ(shell.Requests().size(), 1u);
    EXPECT_EQ(shell.Requests()[0].kind, ShellRequest::Kind::OpenDocument);
    // The path is kept because the status line after the second click must name the same file.
    const fs::path slip = shell.Requests()[0].target;
    EXPECT_EQ(slip.parent_path(), folder.Path() / "cache" / "Pellan" / "Judge Slips");
    EXPECT_TRUE(fs::exists(slip));
    EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty());
    // From here the shell reports failure for documents but still records the request, so the
    // count rises to two and the saved path moves to the status line.
    shell.FailDocuments();
    QTest::mouseClick(slipButton, Qt::LeftButton);
    ASSERT_EQ(shell.Requests().size(), 2u);
    EXPECT_EQ(window.statusBar()->currentMessage(),
              QStringLiteral("Saved: ") + QString::fromStdString(slip.string()));
}

}  // namespace
}  // namespace tw::cardeditor
