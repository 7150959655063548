/*
 * Drives the real main window over a copy of the demo competition, while a timer plays the user
 * and answers the dialogs that open. Each print selects a report item and clicks the print button;
 * the timer's handler then picks the event, accepts the rotation window or closes the preview. The
 * handler and the test body share the event row and the counters, and these are checked together
 * with the exported files and the shell's requests.
 */
#include <gtest/gtest.h>

#include <QApplication>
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
#include "platform/text/text_file.h"
#include "reports/ui/rotation_form.h"
#include "shell/main_frame.h"
#include "shell/ui/main_form.h"
#include "support/pick_event.h"

// From the Reports page of the demo competition a recorder prints the aggregate awards and
// the figure rankings of the figures group, writes its figure graph sheets in both layouts
// through the rotation window, and the judges' raw data of a 2022 solo.

namespace tw {
namespace {

namespace fs = std::filesystem;

TEST(AwardReportsWindow, TheSixItemsRunFromTheReportsPage) {
    TempFolder folder;
    // The reports write under the data folder, so the test works on a copy and leaves the demo as
    // it was.
    fs::copy(TIDEWELL_DEMO, folder.Path(), fs::copy_options::recursive);
    Competition competition;
    competition.main.DataFolder = folder.Path();
    ScriptedUi ui;
    ASSERT_EQ(LoadCompetition(competition, ui, 1920).outcome, LoadOutcome::Loaded);
    CompetitionSettings& settings = competition.main.Settings;
    settings.Format = 0;  // previews only
    settings.ScoringRules = 0;
    const StringGrid& timeTable = competition.main.GridTimeTable;
    // The search starts at row 2, so 0 can mean not found. Only the first matching row of each
    // kind is kept.
    int figuresRow = 0;
    int row2022 = 0;
    for (int r = 2; r < timeTable.RowCount(); ++r) {
        if (!figuresRow && timeTable.Cell(TimeTableCol::Event, r) == "0") figuresRow = r;
        if (!row2022 && timeTable.Cell(TimeTableCol::AwardSystem2022, r) == "1") row2022 = r;
    }
    ASSERT_GT(figuresRow, 0);
    ASSERT_GT(row2022, 0);

    RecordingShell shell;
    TMainForm window(competition, ui, shell);
    window.ApplyStoreToFrame();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    int eventRow = figuresRow;
    int previews = 0;
    int rotations = 0;
    std::vector<bool> roundShown;
    QTimer answer;
    // A modal dialog runs its own event loop inside the click that opened it, so the test body
    // cannot answer it. The timer still fires in that loop; without it the first dialog would hold
    // the test up for good.
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        if (auto* editor = qobject_cast<TEditorForm*>(modal)) {
            // Visibility has to be read before accept(), since a closed dialog's children no
            // longer count as visible.
            roundShown.push_back(editor->findChild<QComboBox*>("EventEvent")->isVisible());
            test::PickEventOfRow(*editor, competition, eventRow);
            editor->accept();
        } else if (auto* rotation = qobject_cast<TRotationForm*>(modal)) {
            ++rotations;
            rotation->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            ++previews;
            dialog->reject();
        }
    });
    answer.start();

    const PageButton& reports = PageButtons()[Page::Reports];
    QTest::mouseClick(window.findChild<QToolButton*>(QString::fromUtf8(reports.name)),
                      Qt::LeftButton);
    window.findChild<QTabWidget*>("ReportTabbedPage")->setCurrentIndex(1);
    // The row is set before the click because the button is the same for each report. The checks
    // that follow a print rely on its dialogs having been answered within the click.
    auto print = [&](int item) {
        window.findChild<QListWidget*>("ReportList2")->setCurrentRow(item);
        QTest::mouseClick(window.findChild<QToolButton*>("ButtonPrint"), Qt::LeftButton);
    };
    for (int item : {14, 15, 16}) print(item);
    EXPECT_EQ(previews, 3);
    const std::optional<std::vector<std::string>> kept =
        ReadTextLines(folder.Path() / "Exports" / "ReportPortrait.txt");
    ASSERT_TRUE(kept.has_value());
    ASSERT_FALSE(kept->empty());
    // Searching backwards from position 0 can match only at the start, so this tests how the
    // second line begins.
    EXPECT_EQ(kept->at(1).rfind("Figure 1     ", 0), 0u);  // the figure rankings' first figure

    print(5);
    print(6);
    EXPECT_EQ(rotations, 2);
    const fs::path xls = folder.Path() / "Exports" / "xls";
    // Each match adds 1. Two files after two prints means the second layout did not overwrite the
    // first.
    size_t workbooks = 0;
    for (const auto& file : fs::directory_iterator(xls))
        workbooks += file.path().extension() == ".xls";
    EXPECT_EQ(workbooks, 2u);
    // The age group alone was asked for each award report and graph sheet.
    EXPECT_EQ(roundShown, std::vector<bool>(5, false));

    // The timer's handler holds eventRow by reference, so the next event dialog gets the 2022 row.
    eventRow = row2022;
    print(21);
    answer.stop();
    EXPECT_EQ(roundShown.size(), 6u);
    EXPECT_TRUE(roundShown.back());
    // Still 3, so the raw data report opened no preview.
    EXPECT_EQ(previews, 3);
    // Requests are compared in order: one for each graph sheet, then the raw data folder. The
    // three previewed reports asked the shell for nothing.
    EXPECT_EQ(shell.Requests(),
              (std::vector<ShellRequest>{{ShellRequest::Kind::OpenFolder, xls.string()},
                                         {ShellRequest::Kind::OpenFolder, xls.string()},
                                         {ShellRequest::Kind::OpenFolder,
                                          (folder.Path() / "Exports" / "Raw Data").string()}}));
    EXPECT_FALSE(fs::is_empty(folder.Path() / "Exports" / "Raw Data"));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front().text;
}

}  // namespace
}  // namespace tw
