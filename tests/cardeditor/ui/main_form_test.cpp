/*
 * Checks how the main window starts, what it restores and what it stores when it closes. Each test
 * fills a temporary folder with rule files and, where needed, the settings file of an earlier run,
 * then builds the window and runs its start-up to the end. The argument decides what is loaded:
 * none brings back the last card, NEW starts an empty one, and a path names a card file. Closing
 * the window writes the card to the settings file, which some tests load again to see what was
 * kept.
 */
#include "cardeditor/ui/main_form.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include "cardeditor/card_editing.h"
#include "cardeditor/card_workbook.h"
#include "cardeditor/edition2/edition2.h"
#include "cardeditor/editor_settings.h"
#include "cardeditor/synthetic_rules.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/ini/ini_file.h"
#include "platform/text/text_file.h"
#include "platform/text/ui/qt_text.h"
#include "support/card_editor_start_up.h"
#include "support/layout_check.h"

namespace tw::cardeditor {
namespace {

using namespace testing;

// Searches nested children too, so a label counts wherever it sits inside the status bar.
QStringList StatusTexts(TMainForm& window) {
    QStringList texts;
    for (QLabel* label : window.statusBar()->findChildren<QLabel*>()) texts << label->text();
    return texts;
}

TEST(CardEditorStartUp, ReadsTheRuleFilesOfItsEdition) {
    TempFolder folder;
    // The files of edition 2 have no year in their names, while those of edition 3 end in 2024.
    ASSERT_TRUE(WriteTextLines(folder.Path() / "Difficulty_Chart.xml", ChartLines(kEdition2)));
    ASSERT_TRUE(WriteTextLines(folder.Path() / "Acrobatics.xml", AcrobaticsLines()));
    ASSERT_TRUE(WriteTextLines(folder.Path() / "Movements.xml", MovementsLines()));
    ScriptedUi ui;
    TMainForm window(kEdition2, "NEW", ui, folder.Path());
    StartUp(window);

    EXPECT_TRUE(window.StartUpDone());
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_TRUE(StatusTexts(window).contains("Version: 2.0.1"));
    EXPECT_EQ(window.Rules().tables.HybridTable.size(), 5u);
    // Compares addresses, so the rules have to refer to the edition object that was passed in and
    // not to a copy.
    EXPECT_EQ(window.Rules().edition, &kEdition2);
}

TEST(CardEditorStartUp, AMissingRuleFileEndsTheStartUpWithItsName) {
    TempFolder folder;
    // Only the chart is written, so two files are absent. Start-up stops at the first of them,
    // which is why a single message is expected.
    ASSERT_TRUE(WriteTextLines(folder.Path() / "Difficulty_Chart2024.xml", ChartLines(kEdition3)));
    ScriptedUi ui;
    TMainForm window(kEdition3, std::nullopt, ui, folder.Path());
    StartUp(window);

    EXPECT_FALSE(window.StartUpDone());
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text,
              "Could not find file Acrobatics2024.xml\rPlease reinstall the software.");
    EXPECT_FALSE(StatusTexts(window).contains("Version: 3.0.5"));
    // The chart itself could be read, but nothing of an incomplete set of rules is kept.
    EXPECT_TRUE(window.Rules().tables.HybridTable.empty());
}

// The card of the last run: a team tech whose first row's DD, written with a decimal comma, is
// not what the rules give, and a 25th row in use.
void WriteLastCard(const std::filesystem::path& folder) {
    // In these keys Row is the grid column and Col the card row: Row6Col2 is column 6, the DD, of
    // card row 2. The file names no competition, so that field has to fall back to its default
    // text.
    ASSERT_TRUE(WriteTextLines(
        folder / "Settings2024.ini",
        {"[Form]", "Left=30", "Top=40", "[Settings]", "Federation=Dauphins", "Phase=1", "Event=9",
         "Competitors=Ann, Bea", "[Elements]", "Row0Col1=0:00-0:10", "Row1Col1=TRE",
         "Row4Col1=TRE1a", "Row6Col1=1,100", "Row0Col2=0:11-0:20", "Row1Col2=TRE", "Row4Col2=TRE1a",
         "Row6Col2=0,95", "Row1Col25=TRANS"}));
}

// The default "?" tells a key that is absent from one stored with an empty value, which reads as
// "".
std::string Element(const IniFile& ini, int col, int row) {
    return ini.ReadString("Elements", ElementKey(col, row), "?");
}

TEST(CardEditorStartUp, WithoutAnArgumentTheLastCardComesBackCheckedAndIsStoredAtClose) {
    TempFolder folder;
    WriteRuleFiles(folder.Path(), kEdition3);
    WriteLastCard(folder.Path());
    ScriptedUi ui;
    TMainForm window(kEdition3, std::nullopt, ui, folder.Path());
    StartUp(window);

    EXPECT_TRUE(window.StartUpDone());
    const StringGrid& grid = window.GridElements();
    // The decimal comma is read and shown as a point with three decimals: 1,100 becomes 1.100 and
    // 0,95 becomes 0.950.
    EXPECT_EQ(grid.Cell(kColDD, 1), "1.100");
    EXPECT_EQ(grid.Cell(kColTC, 1), "1");  // a team's TRE1a is worth 0.950
    EXPECT_EQ(grid.Cell(kColDD, 2), "0.950");
    EXPECT_EQ(grid.Cell(kColTC, 2), "");
    EXPECT_EQ(window.CurrentEvent(), 9);
    // The stored numbers select radio buttons: event 9 is the technical team and phase 1 the
    // final.
    EXPECT_TRUE(window.findChild<QRadioButton*>("GroupTeamTech")->isChecked());
    EXPECT_TRUE(window.findChild<QRadioButton*>("GroupFinal")->isChecked());
    EXPECT_EQ(window.findChild<QLineEdit*>("EditCompetition")->text(),
              "Replace this with the competition name");
    EXPECT_EQ(window.findChild<QLabel*>("NameCount")->text(), "32");
    // 1.100 + 0.950: a DD that disagrees with the rules is marked in TC but still counted as it
    // was stored.
    EXPECT_EQ(window.findChild<QLineEdit*>("DD_Tot")->text(), "2.050");
    EXPECT_TRUE(ui.Messages().empty());

    // Insert would push row 25 off the card: it is refused, and nothing moves.
    QTest::mouseClick(window.findChild<QPushButton*>("ButtonInsert"), Qt::LeftButton);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, kCardFullMessage);
    EXPECT_EQ(grid.Cell(kColPart, 1), "TRE");
    EXPECT_EQ(grid.Cell(kColPart, 25), "TRANS");

    // The row operations carry a row with its TC mark and keep the editor row on it.
    auto click = [&](const char* name) {
        QTest::mouseClick(window.findChild<QPushButton*>(name), Qt::LeftButton);
    };
    click("ButtonMoveDown");
    EXPECT_EQ(window.CurrentRow(), 2);
    // Joins two texts, the DD "1.100" and the TC mark "1", so one comparison shows that both
    // moved.
    EXPECT_EQ(grid.Cell(kColDD, 2) + grid.Cell(kColTC, 2), "1.1001");
    EXPECT_EQ(window.findChild<QLineEdit*>("EditStartTime")->text(), "0:00");
    // Removes the current row 2 and pulls the rows below it up by one, so TRANS goes from row 25
    // to 24. The 0.950 row, moved to row 1 by the swap, is now the first element and the whole
    // total.
    click("ButtonClear");
    EXPECT_EQ(grid.Cell(kColPart, 2), "");
    EXPECT_EQ(grid.Cell(kColPart, 24), "TRANS");
    EXPECT_EQ(grid.Cell(kColElement, 1), "1");
    EXPECT_EQ(window.findChild<QLineEdit*>("DD_Tot")->text(), "0.950");
    // TRANS is pushed back from row 24 to 25, and the message count stays at the one from the
    // first refusal.
    click("ButtonInsert");  // row 25 is free now
    EXPECT_EQ(grid.Cell(kColPart, 25), "TRANS");
    EXPECT_EQ(ui.Messages().size(), 1u);

    // The theme is changed without applying anything, so closing alone has to store it.
    window.findChild<QLineEdit*>("EditTheme")->setText("Waves");
    window.close();
    IniFile ini;
    ASSERT_TRUE(ini.Load(folder.Path() / "Settings2024.ini"));
    EXPECT_EQ(ini.ReadString("Settings", "Theme", ""), "Waves");
    EXPECT_EQ(ini.ReadInteger("Settings", "Event", 0), 9);
    EXPECT_EQ(ini.ReadInteger("Settings", "Phase", 0), 1);
    EXPECT_EQ(Element(ini, kColDD, 1), "0.950");
    EXPECT_EQ(Element(ini, kColPart, 25), "TRANS");
    EXPECT_EQ(Element(ini, kColBonus, 7), "");  // empty cells are written too
    // The TC mark is not stored; it is worked out afresh when the card is loaded.
    EXPECT_FALSE(ini.ValueExists("Elements", ElementKey(kColTC, 1)));
}

// A card the meet manager asked for that cannot be read must not cost the coach the card of the
// last run, nor leave a window that takes no other card: the last card comes back, ready.
TEST(CardEditorStartUp, ACardThatFailedToLoadLeavesTheLastCardToWorkOn) {
    TempFolder folder;
    WriteRuleFiles(folder.Path(), kEdition3);
    WriteLastCard(folder.Path());
    // No Sheets folder is created, so this card cannot be opened.
    const std::string card = (folder.Path() / "Sheets" / "Solo.xlsx").string();
    ScriptedUi ui;
    TMainForm window(kEdition3, card, ui, folder.Path());
    StartUp(window);

    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, "Failed to load Coach Card\r" + card);
    EXPECT_TRUE(window.StartUpDone());
    EXPECT_EQ(window.findChild<QLineEdit*>("EditFederation")->text(), "Dauphins");
    // The restored card goes through the same check as in a normal start, so its first row is
    // marked again.
    EXPECT_EQ(window.GridElements().Cell(kColTC, 1), "1");
    EXPECT_EQ(window.findChild<QLineEdit*>("DD_Tot")->text(), "2.050");

    // Another card dropped on the window now loads.
    CoachCard other;
    other.federation = "Otters";
    other.event = 9;
    const std::filesystem::path good = folder.Path() / "Other.xlsx";
    // The save returns an error value that is false on success. It has to succeed, or the drop
    // would have no card to load.
    ASSERT_FALSE(SaveCoachCardSheet(other, kEdition3, good));
    window.DropFiles({good});
    EXPECT_EQ(window.findChild<QLineEdit*>("EditFederation")->text(), "Otters");
    window.close();
    IniFile ini;
    ASSERT_TRUE(ini.Load(folder.Path() / "Settings2024.ini"));
    // A dropped card takes the place of the last one, so it is what the next start would bring
    // back.
    EXPECT_EQ(ini.ReadString("Settings", "Federation", ""), "Otters");
}

TEST(CardEditorStartUp, ACardThatFailedToLoadKeepsTheLastCardStored) {
    TempFolder folder;
    WriteRuleFiles(folder.Path(), kEdition3);
    WriteLastCard(folder.Path());
    ScriptedUi ui;
    TMainForm window(kEdition3, (folder.Path() / "Missing.xlsx").string(), ui, folder.Path());
    StartUp(window);
    // Closing straight after the failed load must write the restored card. Storing an empty one
    // would wipe out the last run's work.
    window.close();
    IniFile ini;
    ASSERT_TRUE(ini.Load(folder.Path() / "Settings2024.ini"));
    EXPECT_EQ(ini.ReadString("Settings", "Federation", ""), "Dauphins");
    // The settings held 0,95, so this also shows that the file was written again, in the normal
    // form.
    EXPECT_EQ(Element(ini, kColDD, 2), "0.950");
    EXPECT_EQ(Element(ini, kColPart, 25), "TRANS");
}

TEST(CardEditorStartUp, NewStartsAnEmptyCardAtTheFirstSecond) {
    TempFolder folder;
    WriteRuleFiles(folder.Path(), kEdition3);
    // The last card is there on purpose: NEW has to ignore it.
    WriteLastCard(folder.Path());
    ScriptedUi ui;
    TMainForm window(kEdition3, "NEW", ui, folder.Path());
    StartUp(window);

    EXPECT_EQ(window.findChild<QLineEdit*>("EditFederation")->text(), "");
    EXPECT_EQ(window.GridElements().Cell(kColPart, 1), "");
    // 0 is the event of a new card on which none has been chosen yet.
    EXPECT_EQ(window.CurrentEvent(), 0);
    EXPECT_EQ(window.findChild<QLineEdit*>("EditStartTime")->text(), "0:00");
    EXPECT_EQ(window.findChild<QLineEdit*>("EditEndTime")->text(), "0:01");
    // At the size it opens with, nothing of the window is cut off.
    ExpectNothingCutOff(window);
    EXPECT_TRUE(window.grab().save("/tmp/pellan2024_new_card.png"));
}

}  // namespace
}  // namespace tw::cardeditor
