/*
 * Runs the detailed results from end to end on a copy of the demo meet and reads back the files
 * written under Exports. Each test loads the copy into a store, builds the main window on it and
 * starts the command through the window. Two tests print from the Reports page, where modal
 * windows block the click, so a timer started beforehand answers them; the third triggers the
 * batch command directly. The PDF checks call the programs qpdf and pdftotext, which must be
 * installed.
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
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/settings_file.h"
#include "data/text_helpers.h"
#include "editor/ui/editor_form.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/blanks.h"
#include "platform/text/codepage.h"
#include "platform/text/text_file.h"
#include "reports/report_export.h"
#include "shell/main_frame.h"
#include "shell/ui/main_form.h"
#include "support/pdf_text.h"
#include "support/pick_event.h"

// A recorder prints the detailed results of the demo meet's scored solo from the Reports page:
// the event picker is answered, the preview opens, and the exported PDF is sound and holds the
// report's lines.

namespace tw {
namespace {

namespace fs = std::filesystem;

using test::Output;
using test::Squeezed;

TEST(ResultsWindow, TheDemoDetailedResultsPreviewAndExport) {
    TempFolder folder;
    // The tests write reports below the data folder, so they work on a copy and leave the demo as
    // it is.
    fs::copy(TIDEWELL_DEMO, folder.Path(), fs::copy_options::recursive);
    Competition competition;
    competition.main.DataFolder = folder.Path();
    ScriptedUi ui;
    ASSERT_EQ(LoadCompetition(competition, ui, 1920).outcome, LoadOutcome::Loaded);
    competition.main.Settings.Format = OutputFormat::Pdf;
    for (CheckItem& club : competition.main.ClubList.items) club.ticked = true;
    // The classic solo of the demo's first age group has scored routines.
    const StringGrid& timeTable = competition.main.GridTimeTable;
    // 0 means that no row was found. The loop begins at row 2 and its condition ends it at the
    // first match.
    int row = 0;
    for (int r = 2; r < timeTable.RowCount() && row == 0; ++r)
        if (timeTable.Cell(TimeTableCol::Event, r) == "1" &&
            timeTable.Cell(TimeTableCol::PanelSystem3, r) != "1" &&
            timeTable.Cell(TimeTableCol::AwardSystem2022, r) != "1")
            row = r;
    ASSERT_NE(row, 0);

    RecordingShell shell;
    TMainForm window(competition, ui, shell);
    window.ApplyStoreToFrame();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    bool picked = false;
    bool previewed = false;
    QTimer answer;
    // Printing opens two modal windows one after the other, so the timer keeps asking every 50 ms
    // instead of firing once.
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        // The event picker has to be recognised before the general QDialog branch, which would
        // cancel it and end the report.
        if (auto* editor = qobject_cast<TEditorForm*>(modal)) {
            test::PickEventOfRow(*editor, competition, row);
            picked = true;
            editor->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            // Whatever other dialog comes up is taken for the preview and closed; the export is
            // checked through its files further down.
            previewed = true;
            dialog->reject();
        }
    });
    answer.start();

    const PageButton& reports = PageButtons()[Page::Reports];
    QTest::mouseClick(window.findChild<QToolButton*>(QString::fromUtf8(reports.name)),
                      Qt::LeftButton);
    window.findChild<QTabWidget*>("ReportTabbedPage")->setCurrentIndex(1);
    auto* list = window.findChild<QListWidget*>("ReportList2");
    list->setCurrentRow(7);
    // Guards the bare index 7: if the list is reordered, the test stops here and does not print
    // another report.
    ASSERT_EQ(list->currentItem()->text(), "Results : Detailed");
    // Returns only after the timer has answered the picker and closed the preview, so the files
    // can be checked straight away.
    QTest::mouseClick(window.findChild<QToolButton*>("ButtonPrint"), Qt::LeftButton);
    answer.stop();

    EXPECT_TRUE(picked);
    EXPECT_TRUE(previewed);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front().text;
    // The lines the report printed, as the command keeps them for the custom reports.
    const std::vector<std::string> lines =
        SplitTextLines(ReadBytes(folder.Path() / "Exports" / "ReportPortrait.txt"));
    ASSERT_FALSE(lines.empty());

    std::vector<fs::path> pdfs;
    for (const auto& file : fs::directory_iterator(folder.Path() / "Exports" / "pdf"))
        pdfs.push_back(file.path());
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_TRUE(pdfs[0].filename().string().starts_with("Detailed")) << pdfs[0];
    // The path is quoted because report names may contain blanks, and the error stream is joined
    // in so that all of qpdf's output is searched.
    EXPECT_NE(Output("qpdf --check '" + pdfs[0].string() + "' 2>&1")
                  .find("No syntax or stream encoding errors"),
              std::string::npos);
    const std::string text = Squeezed(Output("pdftotext -layout '" + pdfs[0].string() + "' -"));
    int routineLines = 0;
    for (const std::string& line : lines) {
        // A blank line would prove nothing, as an empty text is found in every string.
        if (TrimView(line).empty()) continue;
        // The report's lines are in Windows-1252 and pdftotext gives UTF-8, so they are converted
        // before both sides are squeezed and compared.
        EXPECT_NE(text.find(Squeezed(ToUtf8(line, CodePage::Windows1252))), std::string::npos)
            << line;
        // Counts the lines whose first bracket is their 11th character, index 10; at least two
        // must be there.
        if (line.find('(') == 10) ++routineLines;
    }
    EXPECT_GE(routineLines, 2);
}

// "Results : Detailed" of a 3-panel routine with the workbook box ticked and "Auto generate XML
// summary results" on: the workbook and the two XML files are written, and Yes to "Done !"
// shows the workbooks' folder.
TEST(ResultsWindow, TheDetailedResultsWriteTheWorkbookAndTheXmlFiles) {
    TempFolder folder;
    fs::copy(TIDEWELL_DEMO, folder.Path(), fs::copy_options::recursive);
    Competition competition;
    competition.main.DataFolder = folder.Path();
    ScriptedUi ui;
    ASSERT_EQ(LoadCompetition(competition, ui, 1920).outcome, LoadOutcome::Loaded);
    competition.main.Settings.Format = OutputFormat::Pdf;
    for (CheckItem& club : competition.main.ClubList.items) club.ticked = true;
    const StringGrid& timeTable = competition.main.GridTimeTable;
    int row = 0;
    for (int r = 2; r < timeTable.RowCount() && row == 0; ++r)
        if (timeTable.Cell(TimeTableCol::Event, r) != "0" &&
            timeTable.Cell(TimeTableCol::PanelSystem3, r) == "1")
            row = r;
    ASSERT_NE(row, 0);

    RecordingShell shell;
    TMainForm window(competition, ui, shell);
    window.ApplyStoreToFrame();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        if (auto* editor = qobject_cast<TEditorForm*>(modal)) {
            // The event is picked before the workbook box is looked at, so the box is judged for
            // the chosen 3-panel event.
            test::PickEventOfRow(*editor, competition, row);
            auto* workbook = editor->findChild<QCheckBox*>("GenerateXLS");
            EXPECT_TRUE(workbook->isVisible());
            workbook->setChecked(true);
            editor->accept();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        }
    });
    answer.start();

    const PageButton& reports = PageButtons()[Page::Reports];
    QTest::mouseClick(window.findChild<QToolButton*>(QString::fromUtf8(reports.name)),
                      Qt::LeftButton);
    auto* xml = window.findChild<QCheckBox*>("AutoGenXML");
    // A click toggles the box, so it is clicked only if the loaded settings have it off.
    if (!xml->isChecked()) QTest::mouseClick(xml, Qt::LeftButton);
    window.findChild<QTabWidget*>("ReportTabbedPage")->setCurrentIndex(1);
    auto* list = window.findChild<QListWidget*>("ReportList2");
    list->setCurrentRow(7);
    ASSERT_EQ(list->currentItem()->text(), "Results : Detailed");
    // Queued before the click, because the question is asked while the click is still being
    // handled.
    ui.QueueAnswer(Answer::Yes);
    QTest::mouseClick(window.findChild<QToolButton*>("ButtonPrint"), Qt::LeftButton);
    answer.stop();

    EXPECT_TRUE(ui.Faults().empty()) << ui.Faults().front();
    std::vector<std::string> written;
    for (const char* sub : {"XLS", "XML"})
        for (const auto& file : fs::directory_iterator(folder.Path() / "Exports" / sub))
            written.push_back(std::string(sub) + "/" + file.path().filename().string());
    // A directory is listed in no fixed order. Sorted, "XLS/" comes before "XML/", and of two
    // names with the same stem "-FINA.xml" comes before ".xml", since the hyphen sorts before the
    // dot.
    std::sort(written.begin(), written.end());
    ASSERT_EQ(written.size(), 3u);
    EXPECT_TRUE(written[0].starts_with("XLS/Detailed")) << written[0];
    EXPECT_TRUE(written[1].ends_with("-FINA.xml")) << written[1];
    EXPECT_TRUE(written[2].ends_with(".xml")) << written[2];
    ASSERT_FALSE(shell.Requests().empty());
    EXPECT_EQ(shell.Requests().back().kind, ShellRequest::Kind::OpenFolder);
    // Only the last request counts, and it must name the workbooks' folder, not the one with the
    // XML files.
    EXPECT_TRUE(shell.Requests().back().target.ends_with("XLS")) << shell.Requests().back().target;
}

// "Generate PDF Documents" - "Detailed Results" writes one file for each event of the demo meet
// that is not merged into another, with the results builder of the program, and shows the
// folder.
TEST(ResultsWindow, TheDemoDetailedResultsInOneBatch) {
    TempFolder folder;
    fs::copy(TIDEWELL_DEMO, folder.Path(), fs::copy_options::recursive);
    Competition competition;
    competition.main.DataFolder = folder.Path();
    ScriptedUi ui;
    ASSERT_EQ(LoadCompetition(competition, ui, 1920).outcome, LoadOutcome::Loaded);
    const StringGrid& timeTable = competition.main.GridTimeTable;
    // A merge group of "0" marks an event that is not merged into another; each of these should
    // give one file.
    size_t events = 0;
    for (int r = 2; r < timeTable.RowCount(); ++r)
        if (Trim(timeTable.Cell(TimeTableCol::MergeGroup, r)) == "0") ++events;
    ASSERT_GT(events, 0u);

    RecordingShell shell;
    TMainForm window(competition, ui, shell);
    window.ApplyStoreToFrame();
    // The command is triggered without showing the window, and no timer is needed as the batch
    // opens no preview.
    window.Command("DetailedResults1")->trigger();

    const fs::path pdf = folder.Path() / "Exports" / "pdf";
    std::vector<fs::path> files;
    for (const auto& file : fs::directory_iterator(pdf)) files.push_back(file.path());
    EXPECT_EQ(files.size(), events);
    for (const fs::path& file : files) {
        EXPECT_TRUE(file.filename().string().starts_with("Detailed ")) << file;
        EXPECT_NE(Output("qpdf --check '" + file.string() + "' 2>&1")
                      .find("No syntax or stream encoding errors"),
                  std::string::npos)
            << file;
    }
    // Other messages are allowed here; only one saying that a report could not be generated fails
    // the test.
    for (const MessageBox& box : ui.Messages())
        EXPECT_EQ(box.text.find("Could not generate report"), std::string::npos) << box.text;
    // The folder is shown once for the whole batch, however many files were written.
    EXPECT_EQ(shell.Requests(),
              (std::vector<ShellRequest>{{ShellRequest::Kind::OpenFolder, pdf.string()}}));
}

}  // namespace
}  // namespace tw
