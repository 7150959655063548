/*
 * Drives two report prints through the real main window and checks the text files and PDFs they
 * leave behind. The test loads a copy of the demo folder, sets language and format in the
 * competition's settings, and chooses one timetable row to report on. Each print click opens modal
 * windows, so a repeating timer answers them while the click is still in progress. The timer
 * callback takes the chosen row and counts the previews; the file checks run after each click
 * returns.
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
#include "data/panel_codes.h"
#include "data/report_labels.h"
#include "data/settings_file.h"
#include "editor/ui/editor_form.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/text_file.h"
#include "reports/report_export.h"
#include "shell/main_frame.h"
#include "shell/ui/main_form.h"
#include "support/pdf_text.h"
#include "support/pick_event.h"

// A recorder working in French prints the judges' evaluation and score distribution of a demo
// routine from the Reports page: the reports keep their English labels and French panel
// captions, the report language is given back afterwards, the preview opens and the PDF holds.

namespace tw {
namespace {

namespace fs = std::filesystem;

TEST(JudgeAnalysisWindow, BothAnalysesFromTheReportsPageInFrench) {
    TempFolder folder;
    fs::copy(TIDEWELL_DEMO, folder.Path(), fs::copy_options::recursive);
    Competition competition;
    competition.main.DataFolder = folder.Path();
    ScriptedUi ui;
    ASSERT_EQ(LoadCompetition(competition, ui, 1920).outcome, LoadOutcome::Loaded);
    CompetitionSettings& settings = competition.main.Settings;
    settings.Language = kFrench;
    settings.OutputFormat = ReportLanguage::French;
    settings.Format = OutputFormat::Pdf;
    const StringGrid& timeTable = competition.main.GridTimeTable;
    int row = 0;
    // Takes the first row that fits, since a nonzero row ends the loop: if rows 2 and 3 fail and 4
    // fits, row becomes 4 and 5 is not read. Zero can mean no match because the search begins at
    // 2. The panel cell is parsed only for rows that pass the other two tests.
    for (int r = 2; r < timeTable.RowCount() && row == 0; ++r)
        if (timeTable.Cell(TimeTableCol::Event, r) != "0" &&
            timeTable.Cell(TimeTableCol::AwardSystem2022, r) != "1" &&
            PanelCount(std::stoi(timeTable.Cell(TimeTableCol::Panels, r))) <= 3)
            row = r;
    ASSERT_GT(row, 0);
    const int panels = PanelCount(std::stoi(timeTable.Cell(TimeTableCol::Panels, row)));
    const std::string caption =
        "    " + PanelLongCaption(panels, timeTable.Cell(TimeTableCol::TextOption, row), kFrench);

    RecordingShell shell;
    TMainForm window(competition, ui, shell);
    window.ApplyStoreToFrame();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    int previews = 0;
    QTimer answer;
    answer.setInterval(50);
    // A modal window keeps the print click waiting in a nested event loop, where this timer still
    // fires. Each tick answers the one active modal window, so the editor and the preview are
    // handled on separate ticks.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        if (auto* editor = qobject_cast<TEditorForm*>(modal)) {
            test::PickEventOfRow(*editor, competition, row);
            editor->accept();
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
    struct Item {
        int row;
        const char* kept;  // the custom report file that holds the report's lines
        const char* label;
    };
    for (const Item& item : {Item{19, "ReportLandscape.txt", "Score Pl Draw Entry Name"},
                             Item{20, "ReportPortrait.txt", "    Scale   Scores Used"}}) {
        SCOPED_TRACE(item.row);
        window.findChild<QListWidget*>("ReportList2")->setCurrentRow(item.row);
        QTest::mouseClick(window.findChild<QToolButton*>("ButtonPrint"), Qt::LeftButton);
        EXPECT_EQ(settings.OutputFormat, ReportLanguage::French);
        const std::optional<std::vector<std::string>> lines =
            ReadTextLines(folder.Path() / "Exports" / item.kept);
        // Ends the test if the file could not be read, before the optional is dereferenced below.
        ASSERT_TRUE(lines.has_value());
        std::string text;
        for (const std::string& line : *lines) text += line + "\n";
        EXPECT_NE(text.find(item.label), std::string::npos);
        // The added line break ties the match to the end of a line, so a caption with more text
        // after it fails.
        EXPECT_NE(text.find(caption + "\n"), std::string::npos) << caption;
    }
    answer.stop();

    EXPECT_EQ(previews, 2);
    // The streamed front() is evaluated only when the check fails, and then there is at least one
    // message.
    EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front().text;
    int pdfs = 0;
    for (const auto& file : fs::recursive_directory_iterator(folder.Path() / "Exports"))
        if (file.path().extension() == ".pdf") {
            ++pdfs;
            // Standard error is merged into the output, so the phrase is found on either stream.
            EXPECT_NE(test::Output("qpdf --check '" + file.path().string() + "' 2>&1")
                          .find("No syntax or stream encoding errors"),
                      std::string::npos);
        }
    EXPECT_EQ(pdfs, 2);
}

}  // namespace
}  // namespace tw
