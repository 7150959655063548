/*
 * Runs one print from start to finish, with a repeating timer that answers the modal dialogs while
 * the click on ButtonPrint is still waiting for them. The timer picks the event and accepts the
 * editor form, and takes any other dialog for the preview and rejects it. What it sees goes into
 * local variables, which are checked together with the exported files once the click has returned.
 * Screenshots and copies of the exports are left in /tmp.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/settings_file.h"
#include "editor/ui/editor_form.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/shell/recording_shell.h"
#include "shell/main_frame.h"
#include "shell/ui/main_form.h"
#include "support/pick_event.h"

// A recorder prints the demo meet's start list with its judges and its workbook from the
// Reports page: the event picker offers the list's four boxes, the preview shows the list, and
// the PDF and the workbook are in the export folders.

namespace tw {
namespace {

namespace fs = std::filesystem;

TEST(StartListWindow, TheDemoStartListWithJudgesAndAWorkbook) {
    TempFolder folder;
    // Working on a copy keeps the exports out of the demo folder.
    fs::copy(TIDEWELL_DEMO, folder.Path(), fs::copy_options::recursive);
    Competition competition;
    competition.main.DataFolder = folder.Path();
    ScriptedUi ui;
    ASSERT_EQ(LoadCompetition(competition, ui, 1920).outcome, LoadOutcome::Loaded);
    const StringGrid& timeTable = competition.main.GridTimeTable;
    // Takes the first row with an event other than "0" and more than 20 characters in its Judge
    // cell; if there is none, row 2 is used.
    int row = 2;
    for (int r = 2; r < timeTable.RowCount(); ++r)
        if (timeTable.Cell(TimeTableCol::Event, r) != "0" &&
            timeTable.Cell(TimeTableCol::Judge, r).size() > 20) {
            row = r;
            break;
        }

    RecordingShell shell;
    TMainForm window(competition, ui, shell);
    window.ApplyStoreToFrame();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    std::vector<QString> boxesShown;
    bool previewed = false;
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        if (auto* editor = qobject_cast<TEditorForm*>(modal)) {
            test::PickEventOfRow(*editor, competition, row);
            // The names are collected in the order findChildren() returns them, and the final
            // comparison depends on that order. A second picker would add its boxes again and fail
            // it too.
            for (QCheckBox* box : editor->findChildren<QCheckBox*>())
                if (box->isVisible() && box->objectName() != "DeleteBox")
                    boxesShown.push_back(box->objectName());
            editor->findChild<QCheckBox*>("IncludeJudges")->setChecked(true);
            editor->findChild<QCheckBox*>("GenerateXLS")->setChecked(true);
            // Lets the form react to the ticks before it is captured.
            QCoreApplication::processEvents();
            EXPECT_TRUE(editor->grab().save("/tmp/tidewell_start_list_picker.png"));
            editor->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            // The editor form is a dialog as well, so this branch has to come second.
            previewed = true;
            EXPECT_TRUE(dialog->grab().save("/tmp/tidewell_start_list_preview.png"));
            dialog->reject();
        }
    });
    // Must run before the print click, which does not return until the dialogs are closed.
    answer.start();

    const PageButton& reports = PageButtons()[Page::Reports];
    QTest::mouseClick(window.findChild<QToolButton*>(QString::fromUtf8(reports.name)),
                      Qt::LeftButton);
    window.findChild<QTabWidget*>("ReportTabbedPage")->setCurrentIndex(1);
    window.findChild<QListWidget*>("ReportList2")->setCurrentRow(0);
    QTest::mouseClick(window.findChild<QToolButton*>("ButtonPrint"), Qt::LeftButton);
    answer.stop();

    EXPECT_EQ(boxesShown, (std::vector<QString>{"GenerateXLS", "IncludeJudges", "PrintCondensed",
                                                "PrintCombined"}));
    EXPECT_TRUE(previewed);
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front().text;
    std::vector<std::string> workbooks;
    const fs::path xls = folder.Path() / "Exports" / "XLS";
    // Iterating a folder that does not exist would throw; this way the count below fails instead.
    if (fs::is_directory(xls))
        for (const auto& file : fs::directory_iterator(xls))
            workbooks.push_back(file.path().filename().string());
    ASSERT_EQ(workbooks.size(), 1u);
    EXPECT_TRUE(workbooks[0].starts_with("Draw_")) << workbooks[0];
    fs::copy_file(xls / workbooks[0], "/tmp/tidewell_start_list.xlsx",
                  fs::copy_options::overwrite_existing);
    // With several PDFs, the last one visited is the copy that remains.
    for (const auto& file : fs::recursive_directory_iterator(folder.Path() / "Exports"))
        if (file.path().extension() == ".pdf")
            fs::copy_file(file.path(), "/tmp/tidewell_start_list.pdf",
                          fs::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace tw
