/*
 * Tests two settings windows that write straight into the shared store. The first picks the
 * heading style, the footer and the pictures; the second ticks the reports that get a signature
 * line. The tests click the widgets found by object name, then check the store, the other widgets
 * and the window's Changed flag.
 */
#include "reports/ui/report_settings_windows.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include "data/settings_file.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "reports/tiny_bmp.h"

namespace tw {
namespace {

TEST(HeadingsWindow, StylesFooterAndPictures) {
    TempFolder folder;
    WriteBytes(folder.Path() / "logo.bmp", TinyBmp());
    MainFormStore store;
    store.DataFolder = folder.Path();
    store.Settings.ReportStyle = 1;
    store.ReportImages[4] = (folder.Path() / "logo.bmp").string();
    ReportForms forms;
    // Cleared first, so that the true seen after Open must have been set by the window.
    forms.logosPending = false;
    ScriptedUi ui;
    THeadingsForm window(store, forms, ui);
    window.Open();
    EXPECT_TRUE(forms.logosPending);
    EXPECT_FALSE(window.Changed());
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("PageControl"));
    // Tabs count from 0, so style 1 opens the second tab.
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Option #2"));
    EXPECT_FALSE(window.findChild<QLabel*>(QStringLiteral("Image4"))->pixmap().isNull());
    EXPECT_TRUE(window.findChild<QLabel*>(QStringLiteral("Image5"))->pixmap().isNull());

    auto box = [&](int style) {
        return window.findChild<QCheckBox*>(QStringLiteral("Style%1").arg(style));
    };
    EXPECT_TRUE(box(1)->isChecked());
    // The style boxes exclude each other: ticking one unticks the rest, and unticking the current
    // one falls back to style 2, so the store is left with a valid style.
    box(0)->click();
    EXPECT_EQ(store.Settings.ReportStyle, 0);
    EXPECT_FALSE(box(1)->isChecked());
    box(0)->click();  // unchecked: logos with the banner
    EXPECT_EQ(store.Settings.ReportStyle, 2);
    EXPECT_TRUE(box(2)->isChecked());
    EXPECT_FALSE(box(0)->isChecked());

    auto* footer = window.findChild<QCheckBox*>(QStringLiteral("StyleFooter"));
    footer->click();
    EXPECT_TRUE(store.Settings.ReportStyleFooter);

    // Hands over the path directly, as if a file had been picked. The file must be a real bitmap,
    // or the label's pixmap would stay null.
    window.PictureChosen(6, (folder.Path() / "logo.bmp").string());
    EXPECT_FALSE(window.findChild<QLabel*>(QStringLiteral("Image6"))->pixmap().isNull());
    EXPECT_TRUE(window.Changed());

    window.Translate(1);
    EXPECT_EQ(box(0)->text(), QStringLiteral("Utiliser cette option pour mes rapports"));
}

TEST(SignatureWindow, TicksAreKeptUnderTheEnglishNames) {
    MainFormStore store;
    for (std::string_view report : kListReports) store.SignatureList.push_back({std::string(report)});
    for (std::string_view report : kEventReports) store.SignatureList2.push_back({std::string(report)});
    // Ticked before the window opens, to show that Open loads the stored ticks.
    store.SignatureList[2].ticked = true;
    TSignatureListForm window(store);
    window.Translate(1);
    window.Open(1);
    auto* events = window.findChild<QListWidget*>(QStringLiteral("ReportList2"));
    auto* general = window.findChild<QListWidget*>(QStringLiteral("ReportList"));
    EXPECT_EQ(general->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(events->item(3)->text(), QStringLiteral("Liste pour le compilateur"));
    events->item(3)->setCheckState(Qt::Checked);
    EXPECT_TRUE(window.Changed());
    // List rows and store entries share their index. Ticking row 3 under its French text therefore
    // marks entry 3, whose stored name stays "Recorder Sheet".
    EXPECT_TRUE(store.SignatureList2[3].ticked);
    EXPECT_EQ(store.SignatureList2[3].report, "Recorder Sheet");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Signatures sur les rapports"));
}

}  // namespace
}  // namespace tw
