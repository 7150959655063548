/*
 * Drives the small report windows the way an operator would and checks what they show and what
 * they write. Child widgets are found by object name, clicks are simulated, timers are fired by
 * hand, and saved notes are compared byte for byte. Each test builds its own window, so nothing
 * carries over between tests. Inside the notes test the order of steps matters, because each check
 * rests on the memo text and the files that the earlier steps left.
 */
#include "reports/ui/report_small_windows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/dialogs/scripted_ui.h"
#include "platform/files/file_read.h"
#include "platform/files/temp_folder.h"
#include "reports/notes.h"

namespace tw {
namespace {

TEST(NotesManager, LoadsConfirmsAndLeavesTheFileOnCancel) {
    TempFolder folder;
    MainFormStore store;
    store.DataFolder = folder.Path();
    store.NotesFilePath = folder.Path() / "HavelTidewellNotes.txt";
    ScriptedUi ui;
    TNotesManager window(store, ui);
    auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));

    // No notes file yet: an empty text; "OK" creates the file.
    window.Open();
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    memo->setPlainText(QStringLiteral("Pool opens at 7\nJudges' meeting 8:30"));
    window.Confirm();
    // Confirm writes Windows line ends and closes the last line too: the memo's single \n becomes
    // \r\n, and a second \r\n follows the last line. Loading takes that final line end off again,
    // or the memo would show an extra empty line further down.
    EXPECT_EQ(ReadFileBytes(store.NotesFilePath), "Pool opens at 7\r\nJudges' meeting 8:30\r\n");

    // Another file opened, then "Cancel": the notes file stays as it was, and shows again.
    WriteBytes(folder.Path() / "other.txt", "Other notes\r\n");
    window.Open();
    window.OpenFile(folder.Path() / "other.txt");
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Other notes"));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("ButtonCancel")),
                      Qt::LeftButton);
    EXPECT_EQ(ReadFileBytes(store.NotesFilePath), "Pool opens at 7\r\nJudges' meeting 8:30\r\n");
    window.Open();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Pool opens at 7\nJudges' meeting 8:30"));

    // A failed read gives one message and leaves the memo alone. The SaveAs below shows this: it
    // still writes the two lines that the last Open loaded.
    window.OpenFile(folder.Path() / "missing.txt");
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, "unable to read file");
    window.SaveAs(folder.Path() / "MyNotes.txt");
    EXPECT_EQ(ReadFileBytes(folder.Path() / "MyNotes.txt"),
              "Pool opens at 7\r\nJudges' meeting 8:30\r\n");

    window.Translate(1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Notes"));
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("ButtonCancel"))->text(),
              QStringLiteral("Cancellé"));
}

TEST(NotesManager, ButtonsPlacedByTheWindowsWidth) {
    struct Case {
        int width, button, ok, cancel;
    } cases[] = {{584, 75, 142, 359}, {400, 75, 80, 237}, {300, 75, 47, 170}};
    for (const Case& c : cases) {
        const NotesButtonLefts lefts = PlaceNotesButtons(c.width, c.button);
        EXPECT_EQ(lefts.ok, c.ok) << c.width;
        EXPECT_EQ(lefts.cancel, c.cancel) << c.width;
    }
}

TEST(ReportCreationNotice, HidesOnAClickAndByItsTimer) {
    TFormReportCreation notice;
    notice.ShowText(QStringLiteral("Check List"));
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.findChild<QLabel*>(QStringLiteral("ReportPrinting"))->text(),
              QStringLiteral("Check List"));
    QTest::mouseClick(&notice, Qt::LeftButton);
    EXPECT_FALSE(notice.isVisible());

    // A caller that hid the heading lets the notice close by itself; the heading comes back.
    notice.Heading().hide();
    notice.ShowText(QStringLiteral("Start lists"));
    notice.CloseLater();
    EXPECT_TRUE(notice.Timer().isActive());
    EXPECT_EQ(notice.Timer().interval(), 1000);
    // Firing the signal by hand spares the test the one-second wait. It does not stop the timer
    // itself, so the inactive timer below is the work of the notice's own handler.
    QMetaObject::invokeMethod(&notice.Timer(), "timeout");
    EXPECT_FALSE(notice.isVisible());
    EXPECT_FALSE(notice.Timer().isActive());
    // The notice is hidden by now, so isVisible() would be false for its heading in either case;
    // isHidden() tells whether the heading itself was hidden.
    EXPECT_FALSE(notice.Heading().isHidden());
}

TEST(ExportForm, FrenchKeepsTheEnglishFormats) {
    TExportForm form;
    form.Translate(1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Gestionnaire d`exportation"));
    EXPECT_EQ(form.Choice(), TExportForm::TidewellFile);
    // The options are addressed by their order among the form's children, so a radio button added
    // or moved in the form shifts these indexes. The size check stops the test before an index
    // could run past the list.
    const QList<QRadioButton*> options = form.findChildren<QRadioButton*>();
    ASSERT_EQ(options.size(), 4);
    EXPECT_EQ(options[0]->text(), QStringLiteral("Internet Page (*.html)"));
    options[1]->click();
    EXPECT_EQ(form.Choice(), TExportForm::Excel);
}

TEST(AboutBox, ShowsTheVersionAndScrollsTheCredits) {
    THelpWindow about;
    about.Translate(1);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Au sujet de"));
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("VLabel"))->text(),
              QStringLiteral("Version: 6.7.11"));
    about.show();
    auto* timer = about.findChild<QTimer*>(QStringLiteral("CreditTimer"));
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isActive());
    auto* credits = about.findChild<QLabel*>(QStringLiteral("Credits"));
    const QString before = credits->text();
    // A single tick must already change the text. The timer runs only while the box is shown,
    // hence the checks after show() and after hide().
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_NE(credits->text(), before);
    about.hide();
    EXPECT_FALSE(timer->isActive());
}

}  // namespace
}  // namespace tw
