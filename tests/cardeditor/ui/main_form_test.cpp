#include "cardeditor/ui/main_form.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>

#include "cardeditor/edition2/edition2.h"
#include "cardeditor/synthetic_rules.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/text/ui/qt_text.h"

namespace tw::cardeditor {
namespace {

using namespace testing;

void WriteLines(const std::filesystem::path& path, const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    WriteBytes(path, text);
}

QStringList StatusTexts(TMainForm& window) {
    QStringList texts;
    for (QLabel* label : window.statusBar()->findChildren<QLabel*>()) texts << label->text();
    return texts;
}

// Shows the window and waits for its start-up, which runs once the window has appeared.
void StartUp(TMainForm& window) {
    QSignalSpy finished(&window, &TMainForm::StartUpFinished);
    window.show();
    ASSERT_TRUE(finished.wait(5000));
}

TEST(CardEditorStartUp, ReadsTheRuleFilesOfItsEdition) {
    TempFolder folder;
    WriteLines(folder.Path() / "Difficulty_Chart.xml", ChartLines(kEdition2));
    WriteLines(folder.Path() / "Acrobatics.xml", AcrobaticsLines());
    WriteLines(folder.Path() / "Movements.xml", MovementsLines());
    ScriptedUi ui;
    TMainForm window(kEdition2, "NEW", ui, folder.Path());
    StartUp(window);

    EXPECT_TRUE(window.StartUpDone());
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_TRUE(StatusTexts(window).contains("Version: 2.0.1"));
    EXPECT_EQ(window.Rules().tables.HybridTable.size(), 5u);
    EXPECT_EQ(window.Rules().edition, &kEdition2);
}

TEST(CardEditorStartUp, AMissingRuleFileEndsTheStartUpWithItsName) {
    TempFolder folder;
    WriteLines(folder.Path() / "Difficulty_Chart2024.xml", ChartLines(kEdition3));
    ScriptedUi ui;
    TMainForm window(kEdition3, std::nullopt, ui, folder.Path());
    StartUp(window);

    EXPECT_FALSE(window.StartUpDone());
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text,
              "Could not find file Acrobatics2024.xml\rPlease reinstall the software.");
    EXPECT_FALSE(StatusTexts(window).contains("Version: 3.0.5"));
    EXPECT_TRUE(window.Rules().tables.HybridTable.empty());
}

}  // namespace
}  // namespace tw::cardeditor
