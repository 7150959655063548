// The meet in French: the demo competition with the interface and reports in French, accented
// titles, club and event names ("Compétition", "Équipe", "Prélims"), a title and an age group
// holding "../" and a control byte, and a title of 240 characters. Every export of the menus, the report lists, the list pages
// and the Scoring page's event menu is made as the recorder makes it; each file it writes stays in
// its export folder under a valid UTF-8 name that the program's own file dialogs list, and opens in
// a reader independent of the program. The results booklet is bound from those files.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <set>
#include <sstream>

#include "data/grid_layouts.h"
#include "data/text_helpers.h"
#include "e2e/whole_meet.h"
#include "editor/ui/editor_form.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/ini/ini_file.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"
#include "platform/text/ui/qt_text.h"
#include "reports/report_lists.h"
#include "scoring/ui/practice_window.h"
#include "shell/main_frame.h"
#include "support/pdf_text.h"
#include "support/pick_event.h"
#include "support/typed_text.h"

namespace tw::e2e {
namespace {

// The meet's titles and two age groups' names as its settings file holds them (windows-1252):
// Title1 and the groups carry a path that climbs out of a folder and a BEL byte.
const std::string kTitle1 = std::string("Compétition d`hiver ../\a2027"_w);
// Title2 is as long as the title boxes take and more: 240 characters, over 255 bytes in UTF-8,
// so that every name made from it is cut to what the file system takes.
const std::string kTitle2 = [] {
    std::string title("Prélims et Finales de l`Été"_w);
    while (title.size() < 240) title += std::string(" Équipe Élite à Genève"_w);
    title.resize(240);
    return title;
}();
const std::string kGroup = std::string("Âge 13-15 ../\aÉlite"_w);
// The group of the 2022 solo, whose coach cards give the judge slips: a path separator too.
const std::string kJunior = std::string("Jünior/../\aÉlite"_w);
const std::string kClub = std::string("MARÉES DE MARLOW BAY"_w);
// What the PDFs' text shows of Title2, whose start a centred heading puts beside the page.
constexpr char kShownTitle[] = "Élite à Genève";

// Says yes (or OK) to every question and takes what every input box proposes, as a recorder
// who accepts the program's proposals does; what it was shown is kept.
class AgreeingUi : public ScriptedUi {
public:
    std::vector<std::string> shown;
    std::vector<std::string> fileErrors;

protected:
    Answer ShowMessageBox(const MessageBox& box) override {
        shown.push_back(box.text);
        // The error of a file that could not be written.
        if (box.kind == MessageKind::Error && box.text.starts_with("Cannot"))
            fileErrors.push_back(box.text);
        for (const Button& button : box.buttons)
            if (button.answer == Answer::Yes || button.answer == Answer::Ok) return button.answer;
        return box.buttons.empty() ? Answer::Ok : box.buttons.back().answer;
    }
    std::optional<std::string> ShowInputBox(const InputBox& box) override {
        shown.push_back(box.prompt);
        return box.text;
    }
};

// Where a name from competition data may go wrong on disk: a "." or ".." part, a byte that is
// no UTF-8, a control character. Empty when the name is sound.
std::string NameFault(const fs::path& relative) {
    for (const fs::path& part : relative) {
        const std::string name = part.string();
        if (name == "." || name == "..") return "a part \"" + name + "\"";
        const QString decoded = QString::fromUtf8(name);
        if (decoded.toUtf8().toStdString() != name) return "not UTF-8";
        for (const QChar c : decoded)
            if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
                return "control character " + std::to_string(c.unicode());
    }
    return {};
}

// Whether an open file dialog of the program lists `name` in the folder it shows. The dialog
// reads its folder beside the window: a name not listed is waited for until the deadline.
bool Lists(QFileDialog& dialog, const std::string& name) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    EXPECT_NE(model, nullptr);
    if (!model) return false;
    const QModelIndex root = model->index(dialog.directory().absolutePath());
    return QTest::qWaitFor(
        [&] {
            for (int row = 0; row < model->rowCount(root); ++row)
                if (model->fileName(model->index(row, 0, root)).toStdString() == name) return true;
            return false;
        },
        kDialogDeadlineMs);
}

// Whether the open dialog of the viewer's "Select File" lists `file` in its folder.
bool DialogLists(const fs::path& file) {
    QFileDialog dialog(nullptr, QStringLiteral("Select File"),
                       QString::fromStdString(file.parent_path().string()));
    dialog.show();
    const bool listed = Lists(dialog, file.filename().string());
    dialog.close();
    return listed;
}

// What the independent readers made of each file: "read", "text" (a PDF showing the title),
// "unread" (no reader of its kind) or "refused: why".
std::map<fs::path, std::set<std::string>> ReadersSay(const std::vector<fs::path>& files) {
    auto quoted = [](const std::string& text) {
        std::string out = "'";
        for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    };
    std::string command = "/usr/bin/python3 " +
                          quoted((fs::path(TIDEWELL_TESTS) / "e2e" / "read_exports.py").string()) +
                          " " + quoted(kShownTitle);
    for (const fs::path& file : files) command += " " + quoted(file.string());
    std::map<fs::path, std::set<std::string>> said;
    std::istringstream lines(test::Output(command + " 2>&1"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::string fact;
        size_t n = files.size();
        in >> fact >> n;
        if (n >= files.size()) {
            ADD_FAILURE() << "reader: " << line;
            continue;
        }
        if (fact == "refused") {
            std::string why;
            std::getline(in, why);
            fact += ":" + why;
        }
        said[files[n]].insert(fact);
    }
    return said;
}

class FrenchMeet : public WholeMeet {
protected:
    // The demo competition copied into the data folder, inside a folder of the test's own so that
    // a file escaping it would show; its interface and reports set to French, its titles, two of
    // its groups and one club renamed; the 13-15 team swims its preliminary.
    void SetUp() override {
        fs::copy(TIDEWELL_DEMO, data, fs::copy_options::recursive);
        IniFile ini;
        ASSERT_TRUE(ini.Load(data / "HavelTidewell.Ini"));
        ini.WriteString("General", "Title1", kTitle1);
        ini.WriteString("General", "Title2", kTitle2);
        ini.WriteInteger("General", "Language", kFrench);
        ini.WriteInteger("Printer", "OutputFormat", kFrench);
        ini.WriteString("Outputs", "XML", "On");
        ini.WriteString("Groups-Alternate", "Age Group 13 - 15", kGroup);
        ini.WriteString("Groups-Alternate", "Junior", kJunior);
        ini.WriteInteger("TimeLine", "Type10", 0);
        ASSERT_TRUE(ini.Save(data / "HavelTidewell.Ini"));
        for (const auto& file : fs::directory_iterator(data)) {
            if (!file.is_regular_file()) continue;
            std::string text = ReplaceAll("MARLOW BAY SYNCHRO", kClub, ReadBytes(file.path()));
            // The team's entry and sheet with it: group 6, event 3, round 0.
            if (file.path().filename() == "MeetInfo.twshavel")
                text = ReplaceAll("\n6\t3\t1\t", "\n6\t3\t0\t", text);
            WriteBytes(file.path(), text);
        }
        ui = std::make_unique<AgreeingUi>();
        ASSERT_EQ(Start(data), MeetManager::StartOutcome::Running);
        answering.setInterval(10);
        QObject::connect(&answering, &QTimer::timeout, [this] { AnswerWhatIsShown(); });
        answering.start();
    }

    AgreeingUi& Agreeing() { return static_cast<AgreeingUi&>(*ui); }

    // The modal windows that the exports show, answered as the recorder answers them: the event
    // picker chooses timetable row `eventRow` and asks for the workbook wherever it is offered;
    // a preview is closed; a save dialog keeps the proposed name; the list-page export takes
    // option `listForm`. Any other window is refused and named in `unanswered`.
    // Each answer is given from the event loop, as a click is, so that a window the answer
    // opens in turn is answered too.
    void AnswerWhatIsShown() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || modal == answered ||
            beingAnswered.contains(modal))
            return;
        answered = modal;
        QMetaObject::invokeMethod(
            modal, [this, modal] { Answer(*modal); }, Qt::QueuedConnection);
    }
    void Answer(QWidget& modal) {
        answered = nullptr;
        // While a window is answered (its answer may wait for a dialog's list, or open windows
        // of its own), the timer leaves it alone.
        beingAnswered.insert(&modal);
        AnswerOnce(modal);
        beingAnswered.erase(&modal);
    }
    void AnswerOnce(QWidget& modal) {
        // A window that its answer does not close is refused after a few tries.
        if (tries.find(&modal) == tries.end())
            QObject::connect(&modal, &QObject::destroyed, &forgetting,
                             [this, &modal] { tries.erase(&modal); });
        if (++tries[&modal] > 5) {
            unanswered.insert(modal.objectName().toStdString() + " stayed open");
            if (auto* dialog = qobject_cast<QDialog*>(&modal)) dialog->reject();
            return;
        }
        if (auto* editor = qobject_cast<TEditorForm*>(&modal)) {
            const auto* group = editor->findChild<QComboBox*>("EventGroup");
            if (group && group->isVisible()) {
                test::PickEventOfRow(*editor, *competition, eventRow);
                auto* workbook = editor->findChild<QCheckBox*>("GenerateXLS");
                if (workbook && workbook->isVisible() && !workbook->isChecked())
                    Click(*editor, "GenerateXLS");
            }
            Click(*editor, "ButtonOK");
        } else if (modal.objectName() == "RepPreview") {
            Click(modal, "CloseButton");
        } else if (modal.objectName() == "ExportForm") {
            const QList<QRadioButton*> options =
                Child<QWidget>(modal, "ExportOptions")->findChildren<QRadioButton*>();
            QTest::mouseClick(options.at(listForm), Qt::LeftButton, {}, {8, 8});
            Click(modal, "BitBtn1");
        } else if (modal.objectName() == "TeamForm") {
            // The event's order saved as a draw, then looked for to be restored, and the
            // builder closed.
            for (const char* button : {"ButtonSaveDraw", "ButtonRestoreDraw", "ButtonOK"})
                Click(modal, button);
        } else if (modal.objectName() == "OpenDrawDialog") {
            auto& dialog = static_cast<QFileDialog&>(modal);
            const fs::path draws = dialog.directory().absolutePath().toStdString();
            for (const auto& file : fs::directory_iterator(draws))
                drawsListed[file.path().filename().string()] =
                    Lists(dialog, file.path().filename().string());
            dialog.reject();
        } else if (auto* save = qobject_cast<QFileDialog*>(&modal)) {
            QMetaObject::invokeMethod(save, "accept");
        } else if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
            // The file dialog's question whether to replace a file made before.
            box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->click() : box->accept();
        } else if (qobject_cast<PracticeWindow*>(&modal)) {
            for (const char* command : {"ExportPracticeScores", "CloseWithoutSaving"})
                modal.findChild<QAction*>(command)->trigger();
        } else if (modal.objectName() == "RotationForm") {
            qobject_cast<QDialog*>(&modal)->accept();  // the figures' rotation as proposed
        } else if (auto* other = qobject_cast<QDialog*>(&modal)) {
            unanswered.insert(modal.objectName().toStdString());
            other->reject();
        }
    }

    // The timetable row of the event whose group, event and round codes are these.
    int EventRow(const char* group, const char* event, const char* round) const {
        const StringGrid& table = competition->main.GridTimeTable;
        for (int row = 2; row < table.RowCount(); ++row)
            if (table.Cell(TimeTableCol::Group, row) == group &&
                table.Cell(TimeTableCol::Event, row) == event &&
                table.Cell(TimeTableCol::Type, row) == round)
                return row;
        ADD_FAILURE() << "no event " << group << " " << event << " " << round;
        return 2;
    }

    // Every report of the Reports page's list `tab`, printed for the event of `row`.
    void EveryReport(int tab, int row) {
        eventRow = row;
        QTest::mouseClick(PageButton(Page::Reports), Qt::LeftButton);
        auto* tabs = Child<QTabWidget>(Window(), "ReportTabbedPage");
        ASSERT_NE(tabs, nullptr);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                          tabs->tabBar()->tabRect(tab).center());
        auto* list = Child<QListWidget>(Window(), tab == ReportTab::Events  ? "ReportList2"
                                                  : tab == ReportTab::Other ? "ReportList3"
                                                                            : "ReportList");
        ASSERT_NE(list, nullptr);
        for (int item = 0; item < list->count(); ++item) {
            list->setCurrentRow(item);
            tries.clear();
            QTest::mouseClick(Child<QToolButton>(Window(), "ButtonPrint"), Qt::LeftButton);
        }
    }

    // The Scoring page on the event of timetable row `row`, then the commands of its event menu.
    void ScoringCommands(int row, const std::vector<const char*>& commands) {
        QTest::mouseClick(PageButton(Page::Scoring), Qt::LeftButton);
        ASSERT_EQ(Window().NotebookPage(), Page::Scoring);
        auto* events = Child<QComboBox>(Window(), "ScoreEventList");
        ASSERT_NE(events, nullptr);
        // The list names the timetable's events in its order, after its "select" line.
        const int line = row - 1;
        ASSERT_LT(line, events->count());
        events->setCurrentIndex(line);
        for (const char* command : commands) Command(command);
        // The practice scores of the event, exported from their window.
        tries.clear();
        Click(Window(), "ScoringEnterPractice");
    }

    // The team builder of the event of timetable row `row`, opened from the Events page.
    void TeamBuilderOf(int row) {
        QTest::mouseClick(PageButton(Page::Events), Qt::LeftButton);
        ASSERT_EQ(Window().NotebookPage(), Page::Events);
        auto* view = Child<StringGridView>(Window(), "GridEvents");
        ASSERT_NE(view, nullptr);
        // The Events page lists the timetable's events from its row 1.
        const QModelIndex cell =
            view->GridModel()->index(view->GridModel()->ModelRow(row - 1), EventsCol::Event);
        view->scrollTo(cell);
        tries.clear();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    }

    // A command of the menus or the tool bar, as its item is clicked.
    void Command(const char* name) {
        tries.clear();
        Window().Command(name)->trigger();
    }

    // The list page `page` exported in each of its forms.
    void ExportListPage(int page) {
        QTest::mouseClick(PageButton(page), Qt::LeftButton);
        for (listForm = 0; listForm < 4; ++listForm) Command("ButtonExport");
    }

    fs::path data = folder.Path() / "data";
    QTimer answering;
    int eventRow = 2;
    int listForm = 0;
    QPointer<QWidget> answered;        // the window whose answer is on its way
    std::set<QWidget*> beingAnswered;  // the windows whose answer is running
    std::map<QWidget*, int> tries;
    std::map<std::string, bool> drawsListed;  // by the draw's own open dialog
    std::set<std::string> unanswered;
    QObject forgetting;  // a window's tries forgotten when it goes; gone before `tries`
};

// The folders the exports write into, and the reader that opens each file there. Files no
// independent reader opens (the program's own formats, web pages and text) are checked for their
// names and places only.
enum class Reader { Pdf, Workbook, Xml, None };
struct ExportFolder {
    const char* folder;
    Reader reader;
    const char* only = nullptr;  // the one file of the folder that is an export
};
const ExportFolder kExportFolders[] = {
    // Reports of the three lists, start lists, results documents, the booklet's cover sheet.
    {"Exports/pdf", Reader::Pdf},
    {"Results/Booklet", Reader::Pdf},
    // Results workbooks, manual and virtual scoring sheets, participant and list-page workbooks.
    {"Exports/XLS", Reader::Workbook},
    {"Exports/Judge Slips", Reader::Workbook},
    {"Exports/Raw Data", Reader::Workbook},
    {"Exports/XML", Reader::Xml},
    {"Exports/Events", Reader::None},
    {"Exports/Draws", Reader::None},
    {"Exports/Backups", Reader::None},
    // The coaches list, tab-separated text under the name of a workbook.
    {"Exports/Backups/xls", Reader::None},
    {"Exports/html", Reader::None},
    {"Exports/txt", Reader::None},
    // List-page files for the import, the texts of the last reports.
    {"Exports", Reader::None},
    // The data folder holds the competition and the feeds, and the timetable for the federation.
    {"", Reader::Xml, "TimeTable-Judges.xml"},
};

TEST_F(FrenchMeet, EveryExportIsNamedInUtf8InItsFolderAndOpensInItsReader) {
    const Snapshot before = TakeSnapshot(data);
    const int figures = EventRow("6", "0", "6");
    const int solo = EventRow("1", "1", "1");  // 2022 scoring, coach cards: the judge slips
    const int team = EventRow("6", "3", "0");  // "Équipe Prélims"
    for (int row : {figures, solo, team}) {
        SCOPED_TRACE(row);
        for (int tab : {ReportTab::General, ReportTab::Events, ReportTab::Other})
            ASSERT_NO_FATAL_FAILURE(EveryReport(tab, row));
        ASSERT_NO_FATAL_FAILURE(TeamBuilderOf(row));
        ASSERT_NO_FATAL_FAILURE(ScoringCommands(
            row, {"ExportthisEvent1", "ExportForManualScoring", "ExportforVirtualScoring",
                  "ExportthisEventasaStartListExcel1", "CreateALLJudgeSlipsthisevent1"}));
    }
    for (int page : {Page::TimeTable, Page::Competitors, Page::Judges})
        ASSERT_NO_FATAL_FAILURE(ExportListPage(page));
    for (const char* command :
         {"SummaryResults1", "DetailedResults1", "StartLists1", "ChampionshipReports1",
          "ExportallIndividualRoutineResultsExcel1", "ExportallIndividualOverallResultsExcel1",
          "ExportallClubNationRoutineResultsExcel1", "ExportallClubNationOverallResultsExcel1",
          "ExportRegistrationtoExcel1", "ExportParticipatingCoachestoExcel1",
          "ExportParticipatingOfficialstoExcel1", "ExportTimetableandJudgestoXML1",
          "ExportallResultsXML1", "BuildResultsBooklet1", "ExportEntireCompetitionSave1"})
        Command(command);
    answering.stop();
    EXPECT_EQ(unanswered, std::set<std::string>{});
    EXPECT_EQ(Agreeing().fileErrors, std::vector<std::string>{});
    for (const std::string& text : Agreeing().shown) {
        EXPECT_EQ(text.find("It is probably open"), std::string::npos) << text;
        EXPECT_EQ(text.find("too long"), std::string::npos) << text;
    }
    EXPECT_FALSE(drawsListed.empty());
    for (const auto& [draw, listed] : drawsListed) EXPECT_TRUE(listed) << draw;

    // Nothing went beside the data folder; every file written went into an export folder.
    std::vector<std::string> beside;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        beside.push_back(entry.path().filename().string());
    EXPECT_EQ(beside, std::vector<std::string>{"data"});
    std::map<fs::path, Reader> written;
    std::set<std::string> folders;
    for (const auto& [name, bytes] : TakeSnapshot(data)) {
        const fs::path relative(name);
        if (before.contains(name) && before.at(name) == bytes) continue;
        SCOPED_TRACE(name);
        const auto* into = std::ranges::find_if(kExportFolders, [&](const ExportFolder& f) {
            return relative.parent_path() == f.folder && (!f.only || relative == f.only);
        });
        if (relative.parent_path().empty() && into == std::end(kExportFolders)) continue;
        EXPECT_NE(into, std::end(kExportFolders)) << "written outside the export folders";
        if (into == std::end(kExportFolders)) continue;
        folders.insert(into->folder);
        written[data / relative] = into->reader;
        EXPECT_EQ(NameFault(relative), "");
    }
    for (const ExportFolder& f : kExportFolders)
        EXPECT_TRUE(folders.contains(f.folder)) << f.folder << ": nothing exported";

    // Each file as the program's open dialogs list its folder and as its reader opens it.
    std::vector<fs::path> files;
    for (const auto& [file, reader] : written) files.push_back(file);
    const auto said = ReadersSay(files);
    for (const auto& [file, reader] : written) {
        SCOPED_TRACE(file.string());
        EXPECT_TRUE(DialogLists(file)) << "not listed";
        const std::set<std::string> facts =
            said.contains(file) ? said.at(file) : std::set<std::string>{};
        switch (reader) {
            case Reader::Pdf:
                EXPECT_EQ(facts, (std::set<std::string>{"read", "text"}));
                break;
            case Reader::Workbook:
            case Reader::Xml:
                EXPECT_EQ(facts, std::set<std::string>{"read"});
                break;
            case Reader::None:
                break;
        }
    }

    // The archive is found and chosen through the import window's own file dialog.
    const auto archive = std::ranges::find_if(
        written, [](const auto& file) { return file.first.extension() == ".bak"; });
    ASSERT_NE(archive, written.end());
    const QString archivePath = QString::fromStdString(archive->first.string());
    bool chosen = false;
    WhenModal("EditorForm", [&](QWidget& editor) {
        WhenModal("QFileDialog", [&](QWidget& shown) {
            auto& dialog = static_cast<QFileDialog&>(shown);
            EXPECT_TRUE(Lists(dialog, archive->first.filename().string()));
            // The recorder picks the archive's name out of the list.
            auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
            auto* model = dialog.findChild<QFileSystemModel*>();
            ASSERT_TRUE(view && model);
            const QModelIndex item = model->index(archivePath);
            view->setCurrentIndex(item);
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            buttons->button(QDialogButtonBox::Open)->click();
        });
        Click(editor, "ImportFileBrowse");
        chosen = Child<QLineEdit>(editor, "ImportFile")->text() == archivePath;
        Click(editor, "ButtonCancel");
    });
    Command("ImportEntireCompetitionOpen1");
    EXPECT_TRUE(chosen);
}


// The same meet turned into a Chinese one through the windows: the extended character set mode
// ticked in the setup dialog, the titles typed on the Check List and a club added in "Who's
// Here?" in Chinese. The files keep the texts in GBK and the windows show them again once the
// program is started anew; the archive's message names the file on disk. Before the mode, a
// Chinese character typed into a title is refused as it is typed.
TEST_F(FrenchMeet, AChineseCompetitionIsTypedThroughTheWindowsAndKeptInGbk) {
    answering.stop();
    auto gbk = [](const QString& text) { return FromUtf8(text.toStdString(), CodePage::Gbk); };
    const QString title1 = QString::fromUtf8("全国花样游泳锦标赛 2027");
    const QString title2 = QString::fromUtf8("预赛和决赛");
    const QString club = QString::fromUtf8("上海花样游泳队");
    auto title1Box = [this] { return Child<QLineEdit>(Window(), "CompNameEdit1"); };
    auto title2Box = [this] { return Child<QLineEdit>(Window(), "CompNameEdit2"); };
    ASSERT_EQ(Window().NotebookPage(), Page::CheckList);

    TypeInto(Window(), "CompNameEdit1", "Été 中2027");
    EXPECT_EQ(title1Box()->text(), QString::fromUtf8("Été 2027"));
    EXPECT_EQ(competition->main.Settings.Title1, std::string("Été 2027"_w));

    QTest::mouseClick(PageButton(Page::Settings), Qt::LeftButton);
    bool setUp = false;
    WhenModal("SetupForm", [&](QWidget& setup) {
        setUp = true;
        Click(setup, "Other_Language");
        Click(setup, "ButtonOK");
    });
    Click(Window(), "ButtonSetup");
    ASSERT_TRUE(setUp);
    ASSERT_TRUE(competition->main.Settings.OtherLanguage);

    QTest::mouseClick(PageButton(Page::CheckList), Qt::LeftButton);
    TypeInto(Window(), "CompNameEdit1", title1.toUtf8().constData());
    TypeInto(Window(), "CompNameEdit2", title2.toUtf8().constData());
    EXPECT_EQ(competition->main.Settings.Title1, gbk(title1));
    QTest::mouseClick(PageButton(Page::Competitors), Qt::LeftButton);
    bool added = false;
    WhenModal("MembershipForm", [&](QWidget& form) {
        WhenModal("EditorForm", [&](QWidget& editor) {
            added = true;
            test::TypeText(Child<QLineEdit>(editor, "ClubCountryName"), club);
            Click(editor, "ButtonOK");
        });
        Click(form, "ClubsAdd");
        Click(form, "ButtonOK");
    });
    QTest::mouseClick(Child<QPushButton>(Window(), "ButtonRegistration"), Qt::LeftButton);
    ASSERT_TRUE(added);

    // Saved as the program closes, and opened again.
    ASSERT_TRUE(Window().close());
    meetManager.reset();
    IniFile settings;
    ASSERT_TRUE(settings.Load(data / "HavelTidewell.Ini"));
    EXPECT_EQ(settings.ReadString("General", "Title1", ""), gbk(title1));
    EXPECT_EQ(settings.ReadString("General", "Title2", ""), gbk(title2));
    EXPECT_EQ(settings.ReadString("General", "OtherLanguage", ""), "1");
    EXPECT_NE(ReadBytes(data / "clubs.tws").find(gbk(club)), std::string::npos);
    competition = std::make_unique<Competition>();
    ui = std::make_unique<AgreeingUi>();
    ASSERT_EQ(Start(data), MeetManager::StartOutcome::Running);
    EXPECT_EQ(title1Box()->text(), title1);
    EXPECT_EQ(title2Box()->text(), title2);
    // The program's own captions keep their accents beside the Chinese texts.
    const QList<QLabel*> labels = Window().findChildren<QLabel*>();
    EXPECT_TRUE(std::ranges::any_of(labels, [](const QLabel* label) {
        return label->text() == QString::fromUtf8("Nom de la compétition, ligne 1");
    }));
    QTest::mouseClick(PageButton(Page::Competitors), Qt::LeftButton);
    QStringList clubsShown;
    WhenModal("MembershipForm", [&](QWidget& form) {
        const QAbstractItemModel* clubs = Child<StringGridView>(form, "GridClubs")->model();
        for (int row = 0; row < clubs->rowCount(); ++row)
            for (int col = 0; col < clubs->columnCount(); ++col)
                clubsShown << clubs->index(row, col).data().toString();
        Click(form, "ButtonOK");
    });
    QTest::mouseClick(Child<QPushButton>(Window(), "ButtonRegistration"), Qt::LeftButton);
    EXPECT_TRUE(clubsShown.contains(club)) << clubsShown.join(' ').toStdString();

    // The archive, under the name the program proposes from Title1: its message names the file
    // that is on disk.
    answering.start();
    Command("ExportEntireCompetitionSave1");
    answering.stop();
    const std::string fileIs = "Le fichier est\r";
    const auto done = std::ranges::find_if(Agreeing().shown, [&](const std::string& text) {
        return text.find(fileIs) != std::string::npos;
    });
    ASSERT_NE(done, Agreeing().shown.end());
    const size_t from = done->find(fileIs) + fileIs.size();
    const QString named = ToQString(done->substr(from, done->find('\r', from) - from));
    EXPECT_TRUE(named.contains(QString::fromUtf8("全国花样游泳锦标赛"))) << named.toStdString();
    EXPECT_TRUE(fs::is_regular_file(named.toStdString())) << named.toStdString();
}

}  // namespace
}  // namespace tw::e2e
