// The last steps of the meet: the results, and the competition archived and restored into a
// second, empty data folder.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "e2e/meet_plan.h"
#include "e2e/whole_meet.h"
#include "exchange/archive.h"
#include "exchange/archive_commands.h"
#include "platform/grid/ui/string_grid_view.h"
#include "reports/report_export.h"
#include "reports/report_lists.h"
#include "shell/main_frame.h"
#include "support/expected_files.h"

namespace tw::e2e {

namespace {

const ScheduledEvent& Scheduled(const std::string& code) {
    for (const ScheduledEvent& event : kTimetable)
        if (code == event.code) return event;
    throw std::out_of_range(code);
}

// The event picker of the record editor answered as the recorder chooses the event: its group,
// event and round.
void PickEvent(QWidget& picker, const ScheduledEvent& event) {
    for (auto [combo, text] : {std::pair{"EventGroup", event.group},
                               {"EventEvent", event.event},
                               {"EventType", event.round}}) {
        auto* box = Child<QComboBox>(picker, combo);
        ASSERT_NE(box, nullptr);
        const int at = box->findText(text);
        ASSERT_GE(at, 0) << combo << ": " << text;
        box->setCurrentIndex(at);
    }
}

// The reports of the Reports page beside each event's results: the event each is printed for,
// the questions it asks and what it tells.
struct OtherResults {
    const char* report;
    const char* code;
    std::vector<Answer> answers = {};
    std::vector<std::string> told = {};
    // A workbook instead of a preview.
    bool previewed = true;
};
const char* const kCombine =
    "This is a merged event.\rWould you like to generate a combined report?\rPress NO if you want "
    "the results for this event only.";

const OtherResults kOtherResults[] = {
    {"Results : Detailed with Coach", "3", {Answer::No}, {kCombine}},
    {"Results : Judges Scores (verification)", "5"},
    {"Results : Announcer/Posting/Awards",
     "3",
     {Answer::Yes, Answer::No},
     {"Show results for all swimmers?", kCombine}},
    {"Figure Rankings", "1"},
    {"Judge Evaluation", "5"},
    {"Judge Score Distribution", "5"},
    {"Judge Raw Data", "3", {}, {}, false},
    {"Aggregate-Combined Report (Solo, Duet, Team)", "3"},
    {"Aggregate-Combined Report (with figures)", "1"},
    // The final carries over part of the preliminary's scores: its championship results.
    {"Results : Summary (Aggregate/Championship)", "6"},
    {"Results : Announcer/Posting/Awards (Aggregate/Championship)",
     "6",
     {Answer::Yes},
     {"Show results for all swimmers?"}},
};

// Whether another group's event is scored with this one: its results ask whether to combine.
bool Merged(const ScheduledEvent& event) {
    for (const ScheduledEvent& other : kTimetable)
        if (other.mergedWith && std::string(other.mergedWith) == event.group &&
            std::string(other.event) == event.event && std::string(other.round) == event.round)
            return true;
    return false;
}

}  // namespace

// A report of the Reports page's Events tab as the recorder prints it: the report selected, the
// print button pressed, the event chosen in the picker (`choose` ticks what else it offers), the
// preview closed (unless the report is a workbook); the recorder is told `told`. The report goes to
// the output chosen on the page, a PDF under Exports.
void WholeMeet::PrintEventReport(const char* report, const char* code,
                                 const std::function<void(QWidget&)>& choose,
                                 const std::vector<std::string>& told, bool previewed) {
    QTest::mouseClick(PageButton(Page::Reports), Qt::LeftButton);
    ASSERT_EQ(Window().NotebookPage(), Page::Reports);
    auto* tabs = Child<QTabWidget>(Window(), "ReportTabbedPage");
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                      tabs->tabBar()->tabRect(ReportTab::Events).center());
    auto* reports = Child<QListWidget>(Window(), "ReportList2");
    const QList<QListWidgetItem*> found = reports->findItems(report, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << report;
    reports->scrollToItem(found[0]);
    QTest::mouseClick(reports->viewport(), Qt::LeftButton, {},
                      reports->visualItemRect(found[0]).center());
    ASSERT_EQ(reports->currentItem(), found[0]);
    bool picked = false, shown = false;
    WhenModal("EditorForm", [&](QWidget& picker) {
        picked = true;
        PickEvent(picker, Scheduled(code));
        if (choose) choose(picker);
        if (previewed) {
            WhenModal("RepPreview", [&](QWidget& preview) {
                shown = true;
                Click(preview, "CloseButton");
            });
        }
        Click(picker, "ButtonOK");
    });
    QTest::mouseClick(Child<QToolButton>(Window(), "ButtonPrint"), Qt::LeftButton);
    EXPECT_TRUE(picked) << report << " of " << code;
    EXPECT_EQ(shown, previewed) << report << " of " << code;
    EXPECT_EQ(Told(), told) << report << " of " << code;
}

// The results of every kind, as the recorder makes them after the last event: from the Reports
// page each event's detailed results (with their workbook and, "Auto generate XML summary
// results" ticked, their XML files) and summary, the other results reports, the judge analyses
// and the awards; then from the Competition menu every event's results as PDF documents and the
// results workbooks.
void WholeMeet::Results() {
    QTest::mouseClick(PageButton(Page::Reports), Qt::LeftButton);
    auto* formats = Child<QWidget>(Window(), "OutputFormats");
    ASSERT_NE(formats, nullptr);
    for (QRadioButton* format : formats->findChildren<QRadioButton*>())
        if (format->text() == "PDF") QTest::mouseClick(format, Qt::LeftButton, {}, {8, 8});
    ASSERT_EQ(competition->main.Settings.Format, OutputFormat::Pdf);
    auto* xml = Child<QCheckBox>(Window(), "AutoGenXML");
    ASSERT_NE(xml, nullptr);
    if (!xml->isChecked()) Click(Window(), "AutoGenXML");
    ASSERT_TRUE(xml->isChecked());
    const size_t opened = shell.Requests().size();
    const std::string done = "Done !\rWould you like to open the containing folder?";
    for (const ScheduledEvent& event : kTimetable) {
        SCOPED_TRACE(event.code);
        auto withWorkbook = [](QWidget& picker) {
            auto* workbook = Child<QCheckBox>(picker, "GenerateXLS");
            ASSERT_TRUE(workbook && workbook->isVisible());
            if (!workbook->isChecked()) Click(picker, "GenerateXLS");
        };
        // A merged event's detailed results combine its groups, its summary is its own.
        const bool merged = Merged(event);
        if (merged) ui->QueueAnswer(Answer::Yes);
        ui->QueueAnswer(Answer::No);
        std::vector<std::string> detailed{done};
        if (merged) detailed.insert(detailed.begin(), kCombine);
        ASSERT_NO_FATAL_FAILURE(
            PrintEventReport("Results : Detailed", event.code, withWorkbook, detailed));
        if (merged) ui->QueueAnswer(Answer::No);
        ASSERT_NO_FATAL_FAILURE(PrintEventReport(
            "Results : Summary", event.code, {},
            merged ? std::vector<std::string>{kCombine} : std::vector<std::string>{}));
    }
    for (const OtherResults& other : kOtherResults) {
        SCOPED_TRACE(other.report);
        for (Answer answer : other.answers) ui->QueueAnswer(answer);
        ASSERT_NO_FATAL_FAILURE(
            PrintEventReport(other.report, other.code, {}, other.told, other.previewed));
    }
    // The documents of every event; the merged event's are its own.
    for (const char* documents : {"SummaryResults1", "DetailedResults1"}) {
        ui->QueueAnswer(Answer::No);
        Window().Command(documents)->trigger();
        EXPECT_EQ(Told(), std::vector<std::string>{kCombine}) << documents;
    }
    // The championship reports: the final's, the one event that carries points over.
    Window().Command("ChampionshipReports1")->trigger();
    ExpectNothingTold();
    for (const char* workbook :
         {"ExportallIndividualRoutineResultsExcel1", "ExportallIndividualOverallResultsExcel1",
          "ExportallClubNationRoutineResultsExcel1", "ExportallClubNationOverallResultsExcel1"})
        Window().Command(workbook)->trigger();
    for (const std::string& text : Told()) ADD_FAILURE() << "told: " << text;
    EXPECT_GT(shell.Requests().size(), opened);
}

// The judge slips of every kind for the event `code`: its row selected on the Events page, then
// "ALL Judge Slips" double clicked. They are written as workbooks into "Exports/Judge Slips".
void WholeMeet::JudgeSlips(const char* code, const std::vector<std::string>& told) {
    // The slips explain the declared elements from the difficulty rules that the installation
    // puts in the data folder's "Coach Card" folder; a folder made by first use has none yet.
    const fs::path rules = competition->main.DataFolder / "Coach Card";
    fs::create_directories(rules);
    for (const auto& file : fs::directory_iterator(TIDEWELL_CARD_RULES))
        fs::copy_file(file.path(), rules / file.path().filename(),
                      fs::copy_options::overwrite_existing);
    QTest::mouseClick(PageButton(Page::Events), Qt::LeftButton);
    ASSERT_EQ(Window().NotebookPage(), Page::Events);
    const ScheduledEvent& event = Scheduled(code);
    auto* view = Child<StringGridView>(Window(), "GridEvents");
    ASSERT_NE(view, nullptr);
    // The Events page lists the timetable's events from its row 1.
    const StringGrid& timetable = competition->main.GridTimeTable;
    int row = 0;
    for (int r = 2; r < timetable.RowCount() && row == 0; ++r)
        if (timetable.Cell(TimeTableCol::Code, r) == event.code) row = r - 1;
    ASSERT_GT(row, 0) << code << " is not on the Events page";
    const StringGrid& events = competition->main.GridEvents;
    const QModelIndex cell =
        view->GridModel()->index(view->GridModel()->ModelRow(row), EventsCol::Event);
    view->scrollTo(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    ASSERT_EQ(events.CurrentRow(), row);
    auto* slips = Child<QListWidget>(Window(), "ReportListJudgeSlips");
    const QList<QListWidgetItem*> all = slips->findItems("ALL Judge Slips", Qt::MatchExactly);
    ASSERT_EQ(all.size(), 1);
    const QPoint at = slips->visualItemRect(all[0]).center();
    QTest::mouseClick(slips->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(slips->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(Told(), told);
}

// "Build Results Booklet" of the Competition menu: the booklet's title typed, the exported
// reports taken in the order the record editor offers them, merged into one PDF.
void WholeMeet::ResultsBooklet() {
    ui->QueueInput("Results");
    bool ordered = false;
    WhenModal("EditorForm", [&](QWidget& editor) {
        ordered = true;
        Click(editor, "ButtonOK");
    });
    const size_t opened = shell.Requests().size();
    Window().Command("BuildResultsBooklet1")->trigger();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(ui->Unused(), 0u);
    ExpectNothingTold();
    ASSERT_EQ(shell.Requests().size(), opened + 1);
    EXPECT_EQ(shell.Requests().back().kind, ShellRequest::Kind::OpenFolder);
}

// The start lists of every event printed again, the results, the judge slips of the 2022 solo
// and team, and the results booklet, which binds them all; then what they exported into the data
// folder: each file written, in its stable form, the data folder named {DATA}.
void WholeMeet::ExportResults(std::map<std::string, std::string>& exported) {
    const fs::path data = competition->main.DataFolder;
    const fs::file_time_type start = fs::file_time_type::clock::now();
    // A merged event's entries are on the start list of the event it swims in.
    for (const ScheduledEvent& event : kTimetable) {
        if (event.mergedWith) continue;
        ASSERT_NO_FATAL_FAILURE(StartList(event.code, std::string(event.event) == "Figures"
                                                          ? "Start List - Draw"
                                                          : "Start List - Draw with Coaches"));
    }
    ASSERT_NO_FATAL_FAILURE(Results());
    ASSERT_NO_FATAL_FAILURE(JudgeSlips("3"));
    ASSERT_NO_FATAL_FAILURE(JudgeSlips("8"));
    ASSERT_NO_FATAL_FAILURE(ResultsBooklet());
    for (auto& [name, bytes] : StableSnapshot(data)) {
        // The booklet saves the competition, which is not an export.
        if (fs::path(name).parent_path().empty()) continue;
        // A stable form names its file or, for a report or workbook, the file with ".txt" for
        // its extension.
        fs::path file = data / name;
        for (const char* extension : {".pdf", ".xlsx", ".xls"})
            if (!fs::exists(file)) file = fs::path(data / name).replace_extension(extension);
        ASSERT_TRUE(fs::exists(file)) << name;
        if (fs::last_write_time(file) < start) continue;
        std::string text = bytes;
        for (size_t at = text.find(data.string()); at != std::string::npos;
             at = text.find(data.string(), at))
            text.replace(at, data.string().size(), "{DATA}");
        exported[name] = text;
    }
    EXPECT_FALSE(exported.empty());
}

// "Export Entire Competition (Save)" of the Competition menu: the archive's name typed over the
// proposed one, and the folder it went to left closed.
fs::path WholeMeet::ArchiveCompetition(const std::string& name) {
    ui->QueueInput(name);
    ui->QueueAnswer(Answer::No);
    const size_t opened = shell.Requests().size();
    Window().Command("ExportEntireCompetitionSave1")->trigger();
    const fs::path archive = folder.Path() / "Exports" / "Backups" / (name + ".bak");
    const std::vector<std::string> told = Told();
    EXPECT_EQ(told.size(), 1u);
    if (!told.empty()) {
        EXPECT_EQ(told[0], "Done ! Export is complete.\rThe file is\r" + archive.string() + "\r" +
                               "Would you like to open the containing folder?");
    }
    EXPECT_EQ(ui->Unused(), 0u);
    EXPECT_EQ(shell.Requests().size(), opened) << "the folder was opened";
    ExpectNothingTold();
    return archive;
}

// A program started on an empty folder takes the first use's dates and leaves the setup for
// later; "Import Entire Competition (Open)" then puts the archive's files in place and ends the
// program without saving, and the program started again opens the restored competition.
void WholeMeet::RestoreIntoAnEmptyFolder(const fs::path& archive, const fs::path& empty) {
    ASSERT_TRUE(Window().close());
    ExpectNothingTold();
    meetManager.reset();
    competition = std::make_unique<Competition>();
    ui = std::make_unique<ScriptedUi>();
    heard = 0;

    WhenModal("CompetitionDates", [&](QWidget& dialog) { Click(dialog, "ButtonOK"); });
    ASSERT_EQ(Start(empty), MeetManager::StartOutcome::Running);
    bool setUpLater = false;
    WhenModal("SetupForm", [&](QWidget& setup) {
        setUpLater = true;
        Click(setup, "ButtonCancel");
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return setUpLater && !QApplication::activeModalWidget(); },
                                kDialogDeadlineMs));
    ExpectNothingTold();

    QSignalSpy ended(&Window(), &TMainForm::ProgramEndRequested);
    bool chosen = false;
    WhenModal("EditorForm", [&](QWidget& editor) {
        chosen = true;
        TypeInto(editor, "ImportFile", archive.string().c_str());
        Click(editor, "ButtonOK");
    });
    Window().Command("ImportEntireCompetitionOpen1")->trigger();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(Told(), std::vector<std::string>{RestartAfterImport().english});
    ExpectNothingTold();
    ASSERT_EQ(ended.count(), 1);
    meetManager.reset();

    competition = std::make_unique<Competition>();
    ui = std::make_unique<ScriptedUi>();
    heard = 0;
    ASSERT_EQ(Start(empty), MeetManager::StartOutcome::Running);
    EXPECT_EQ(Window().NotebookPage(), Page::CheckList);
    ExpectNothingTold();
}

// Closed as the recorder closes it, the restored competition is saved file for file as the
// first folder saved it, whatever the case of the names; its exports are made again by hand.
void WholeMeet::ExpectRestoredAsSaved(const fs::path& restored) {
    ASSERT_TRUE(Window().close());
    ExpectNothingTold();
    meetManager.reset();
    auto folded = [](const fs::path& data) {
        Snapshot files;
        for (auto& [name, bytes] : TakeSnapshot(data)) {
            std::string lower = name;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::string text = bytes;
            const std::string path = data.string();
            for (size_t at = text.find(path); at != std::string::npos; at = text.find(path, at))
                text.replace(at, path.size(), "{DATA}");
            files[lower] = text;
        }
        return files;
    };
    // The competition is the fixed files the archive holds and the copies its saves keep; the
    // feeds, the devices' settings and the exports are not archived (the restored one's exports
    // were compared when it made them).
    auto competitionFile = [](const std::string& name) {
        return name.ends_with(".backup") ||
               std::ranges::any_of(kArchiveFixedFiles, [&](std::string_view fixed) {
                   return std::ranges::equal(name, fixed, [](char a, char b) {
                       return a == std::tolower(static_cast<unsigned char>(b));
                   });
               });
    };
    const Snapshot first = folded(folder.Path()), second = folded(restored);
    for (const auto& [name, bytes] : first) {
        if (!competitionFile(name)) continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(second.contains(name)) << "not restored";
        EXPECT_EQ(FirstDifference(second.at(name), bytes), "");
    }
    // A fixed file of the competition that the first folder lacked comes back as an empty file,
    // which reads as no file does.
    for (const auto& [name, bytes] : second)
        if (competitionFile(name) && !first.contains(name)) {
            EXPECT_TRUE(bytes.empty()) << name << " restored besides";
        }
}

}  // namespace tw::e2e
