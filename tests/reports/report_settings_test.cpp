/*
 * Checks the settings behind report headings: the heading style boxes, the choice and preview of
 * pictures, and the signature ticks. A chosen picture is stored as a path in a numbered slot, and
 * reaches the printed layout when the page is set up while logosPending is raised. The signature
 * test goes further and runs reports through the engine, to see that the tick at a report's
 * position decides about its signature line.
 */
#include "reports/report_settings.h"

#include <gtest/gtest.h>

#include "data/settings_file.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "reports/report_engine.h"
#include "reports/report_fixture.h"
#include "reports/report_lists.h"
#include "reports/tiny_bmp.h"
#include "shell/main_frame.h"
#include "support/recording_report_host.h"

namespace tw {
namespace {

TEST(HeadingStyles, AClickOnAStyleBox) {
    struct Case {
        int box;
        bool checked;
        int style;
    } cases[] = {
        {2, true, 2}, {1, true, 1}, {0, true, 0},
        // Unchecking a logo style leaves no graphics; unchecking no graphics gives the banner.
        {2, false, 0}, {1, false, 0}, {0, false, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StyleAfterClick(c.box, c.checked), c.style) << c.box << " " << c.checked;
}

// Each test gets its own folder, competition and forms, with one file that is a real bitmap and
// one that only has the name of one.
class ReportImages : public ::testing::Test {
protected:
    void SetUp() override {
        FillReportFixture(competition, folder.Path());
        WriteBytes(folder.Path() / "logo.bmp", TinyBmp());
        WriteBytes(folder.Path() / "notes.bmp", "not a picture");
    }
    std::string File(const char* name) const { return (folder.Path() / name).string(); }

    TempFolder folder;
    Competition competition;
    ReportForms forms;
    ScriptedUi ui;
};

TEST_F(ReportImages, APictureChosenIsPrintedAtTheNextReport) {
    MainFormStore& store = competition.main;
    // Set up once with no picture chosen, to show that the logo found later comes from the choice
    // made in between.
    SetupReportPage(forms, competition, LayoutKind::Portrait, 1);
    EXPECT_FALSE(forms.portrait.leftLogo.bitmap);

    // The result has two levels: an empty outer value means the preview is to stay as it is, while
    // a set outer value with a null picture inside means it is to be emptied. That is why both are
    // tested.
    SlotPicture shown = ChooseReportImage(store, forms, 4, File("logo.bmp"), ui);
    ASSERT_TRUE(shown && *shown);
    EXPECT_EQ((*shown)->width, 2);
    EXPECT_EQ(store.ReportImages[4], File("logo.bmp"));
    forms.logosPending = true;  // the window was opened
    SetupReportPage(forms, competition, LayoutKind::Portrait, 1);
    EXPECT_TRUE(forms.portrait.leftLogo.bitmap);

    // The same file chosen again is read again: a picture changed on disk shows at once.
    const Bitmap* before = forms.portrait.leftLogo.bitmap.get();
    ChooseReportImage(store, forms, 4, File("logo.bmp"), ui);
    forms.logosPending = true;
    SetupReportPage(forms, competition, LayoutKind::Portrait, 1);
    // Only the addresses are compared; the earlier bitmap may be gone by now and must not be read
    // through this pointer.
    EXPECT_NE(forms.portrait.leftLogo.bitmap.get(), before);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(ReportImages, AFileThatIsNoBitmapOrACancelledDialog) {
    MainFormStore& store = competition.main;
    // The slot starts with a good picture, so the empty path below shows that a bad choice also
    // drops what was there before.
    store.ReportImages[1] = File("logo.bmp");
    SlotPicture shown = ChooseReportImage(store, forms, 1, File("notes.bmp"), ui);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(*shown);  // the preview is emptied
    EXPECT_EQ(store.ReportImages[1], "");
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, "error");

    // Cancelled, then "No": the slot keeps its picture and the preview stays.
    store.ReportImages[3] = File("logo.bmp");
    // A cancelled dialog, passed as nullopt, leads to a question, and its answer has to be queued
    // first.
    ui.QueueAnswer(Answer::No);
    EXPECT_FALSE(ChooseReportImage(store, forms, 3, std::nullopt, ui));
    EXPECT_EQ(store.ReportImages[3], File("logo.bmp"));
    EXPECT_EQ(ui.Messages().back().text, "Would you like to clear the image?");
    // "Yes" clears it.
    ui.QueueAnswer(Answer::Yes);
    shown = ChooseReportImage(store, forms, 3, std::nullopt, ui);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(*shown);
    EXPECT_EQ(store.ReportImages[3], "");
    EXPECT_TRUE(ui.Faults().empty());

    // Opening the window: a missing file empties the preview, an unreadable one leaves it.
    store.ReportImages[5] = File("missing.bmp");
    store.ReportImages[6] = File("notes.bmp");
    // Differs from choosing a file: notes.bmp emptied the preview when it was chosen above, but
    // here, when only shown, it leaves the preview alone.
    EXPECT_TRUE(SlotPreview(store, 5) && !*SlotPreview(store, 5));
    EXPECT_FALSE(SlotPreview(store, 6));
}

TEST(SignatureLists, TheReportsPageShowsTheInterfaceTextsAndTheDispatcherReadsThePosition) {
    EXPECT_EQ(SignatureItemTexts(ReportTab::Events, kFrench)[3], "Liste pour le compilateur");
    // One text for each report in the engine's tables, so a position on the page means the same
    // report to the dispatcher.
    EXPECT_EQ(SignatureItemTexts(ReportTab::General, 0).size(), kListReports.size());
    EXPECT_EQ(SignatureItemTexts(ReportTab::Events, 0).size(), kEventReports.size());

    TempFolder folder;
    Competition competition;
    FillReportFixture(competition, folder.Path());
    // The list needs its full length before position 11 can be ticked; all other positions stay
    // unticked.
    competition.main.SignatureList = {kListReports.size(), SignatureChoice{}};
    SignatureListOf(competition.main, ReportTab::General)[11].ticked = true;
    ScriptedUi ui;
    RecordingReportHost host;
    ReportEngine engine(competition, ui, host);
    ReportChoice choice;
    choice.page = Page::Reports;
    choice.items[ReportTab::General] = 11;
    engine.RunSelectedReport(choice);
    EXPECT_TRUE(engine.Forms().signatureLineWanted);
    // The same engine runs again with an unticked report: the flag must be set anew for each run,
    // not left over from the last one.
    choice.items[ReportTab::General] = 12;
    engine.RunSelectedReport(choice);
    EXPECT_FALSE(engine.Forms().signatureLineWanted);
}

}  // namespace
}  // namespace tw
