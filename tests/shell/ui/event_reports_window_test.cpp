#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/settings_file.h"
#include "editor/ui/editor_form.h"
#include "platform/dialogs/ui.h"
#include "platform/files/temp_folder.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/text_file.h"
#include "reports/report_lists.h"
#include "reports/ui/rotation_form.h"
#include "shell/main_frame.h"
#include "shell/ui/main_form.h"
#include "support/pick_event.h"

// A recorder opens the demo meet, with its 12 and Under solo merged into the 13-15 one, and
// goes straight to the Reports page: every report of the events list comes out as it does once
// the Events page has been shown.

namespace tw {
namespace {

namespace fs = std::filesystem;

// Says yes to every question (the merged event's combined report, all swimmers listed), takes
// what an input box proposes, and keeps each box's text.
class YesUi : public Ui {
public:
    std::vector<std::string> texts;

protected:
    Answer ShowMessageBox(const MessageBox& box) override {
        texts.push_back(box.text);
        for (const Button& button : box.buttons)
            if (button.answer == Answer::Yes) return Answer::Yes;
        return box.buttons.back().answer;
    }
    std::optional<std::string> ShowInputBox(const InputBox& box) override {
        texts.push_back(box.prompt);
        return box.text;
    }
};

// What the Exports folder holds: each text file whole, any other file by its size.
std::map<std::string, std::string> Exported(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& file : fs::recursive_directory_iterator(folder)) {
        if (!file.is_regular_file()) continue;
        const std::string name = fs::relative(file.path(), folder).string();
        files[name] = file.path().extension() == ".txt"
                          ? ReadBytes(file.path())
                          : std::to_string(fs::file_size(file.path())) + " bytes";
    }
    return files;
}

TEST(EventReportsWindow, FromAFreshStartTheReportsAreThoseAfterTheEventsPage) {
    TempFolder folder;
    fs::copy(TIDEWELL_DEMO, folder.Path(), fs::copy_options::recursive);
    Competition competition;
    competition.main.DataFolder = folder.Path();
    YesUi ui;
    ASSERT_EQ(LoadCompetition(competition, ui, 1920).outcome, LoadOutcome::Loaded);
    competition.main.Settings.Format = 0;  // previews only
    // The 12 and Under solo is merged into the 13-15 one; one event of each kind besides.
    StringGrid& timeTable = competition.main.GridTimeTable;
    std::vector<int> rows;
    int merged = 0;
    int mergedFrom = 0;
    for (int r = 2; r < timeTable.RowCount(); ++r) {
        const std::string& group = timeTable.Cell(TimeTableCol::Group, r);
        const std::string& event = timeTable.Cell(TimeTableCol::Event, r);
        if (event == "1" && group == "5") {
            timeTable.SetCell(TimeTableCol::MergeGroup, r, "6");
            mergedFrom = r;
        }
        if (event == "1" && group == "6") merged = r;
        if ((event == "0" && group == "5") || (event == "3" && group == "5")) rows.push_back(r);
    }
    ASSERT_GT(merged, 0);
    ASSERT_GT(mergedFrom, 0);
    ASSERT_EQ(rows.size(), 2u);
    rows.insert(rows.begin(), merged);

    RecordingShell shell;
    TMainForm window(competition, ui, shell);
    // Started as the program starts an opened competition: on the Check List.
    window.ApplyStoreToFrame();
    window.MainMenuClick(Page::CheckList);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(window.NotebookPage(), Page::CheckList);
    ASSERT_EQ(competition.main.GridEvents.RowCount(), 1);  // no page has listed the events yet

    int eventRow = 0;
    std::vector<std::string> shown;  // the windows' texts of the report being made
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        if (auto* editor = qobject_cast<TEditorForm*>(modal)) {
            test::PickEventOfRow(*editor, competition, eventRow);
            editor->accept();
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog == nullptr) return;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisible()) shown.push_back(label->text().toStdString());
        if (qobject_cast<TRotationForm*>(dialog))
            dialog->accept();
        else
            dialog->reject();
    });
    answer.start();

    auto showPage = [&](int page) {
        QTest::mouseClick(
            window.findChild<QToolButton*>(QString::fromUtf8(PageButtons()[page].name)),
            Qt::LeftButton);
        ASSERT_EQ(window.NotebookPage(), page);
    };
    const fs::path exports = folder.Path() / "Exports";
    const int items = static_cast<int>(ReportListItems(ReportTab::Events).size());
    // Every report of the events list for each event, then the general list's officials and
    // coach cards of an event: boxes, windows and files.
    std::vector<std::pair<int, int>> reports;
    for (int item = 0; item < items; ++item) reports.emplace_back(ReportTab::Events, item);
    reports.emplace_back(ReportTab::General, 10);
    reports.emplace_back(ReportTab::General, 16);
    auto everyReport = [&] {
        std::vector<std::string> made;
        for (const int row : rows) {
            eventRow = row;
            for (const auto& [tab, item] : reports) {
                ui.texts.clear();
                shown.clear();
                fs::remove_all(exports);
                window.findChild<QTabWidget*>("ReportTabbedPage")->setCurrentIndex(tab);
                window.findChild<QListWidget*>(tab == ReportTab::Events ? "ReportList2"
                                                                        : "ReportList")
                    ->setCurrentRow(item);
                QTest::mouseClick(window.findChild<QToolButton*>("ButtonPrint"), Qt::LeftButton);
                std::string report = "row " + std::to_string(row) + " tab " +
                                     std::to_string(tab) + " item " + std::to_string(item) + "\n";
                for (const std::string& text : ui.texts) report += "box: " + text + "\n";
                for (const std::string& text : shown) report += "window: " + text + "\n";
                for (const auto& [name, content] : Exported(exports))
                    report += "file " + name + ":\n" + content;
                made.push_back(report);
            }
        }
        return made;
    };

    showPage(Page::Reports);
    // The page lists the events as the timetable holds them.
    EXPECT_EQ(competition.main.GridEvents.RowCount(), timeTable.RowCount() - 1);
    // Row k of the list is timetable row k + 1: the 12 and Under solo shows its merge.
    EXPECT_EQ(competition.main.GridEvents.Cell(EventsCol::MergeGroup, mergedFrom - 1), "6");
    const std::vector<std::string> fresh = everyReport();

    showPage(Page::Events);
    showPage(Page::Reports);
    const std::vector<std::string> afterEvents = everyReport();
    answer.stop();

    ASSERT_EQ(fresh.size(), afterEvents.size());
    for (size_t k = 0; k < fresh.size(); ++k) EXPECT_EQ(fresh[k], afterEvents[k]);
    // The merged solo's results were offered combined.
    int combined = 0;
    for (int item = 0; item < items; ++item)
        combined += afterEvents[static_cast<size_t>(item)].find("This is a merged event.") !=
                    std::string::npos;
    EXPECT_GT(combined, 0);
}

}  // namespace
}  // namespace tw
