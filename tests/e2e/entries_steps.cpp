// The entries of the meet: each swimmer's events ticked in her record, the entries made in the
// team builder of every event, the coaches' cards written in the coach-card editor and taken
// into their entries, the electronic draw, and the start lists printed to PDF.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "cardeditor/card.h"
#include "cardeditor/rule_files.h"
#include "cardeditor/ui/main_form.h"
#include "data/grid_layouts.h"
#include "e2e/meet_plan.h"
#include "e2e/whole_meet.h"
#include "entries/ui/team_form.h"
#include "platform/files/temp_folder.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/shell/recording_shell.h"
#include "reports/report_export.h"
#include "shell/main_frame.h"

namespace tw::e2e {

namespace Col = CompetingTeamsCol;

namespace {

// The first row from row 1 whose cell in `col` is `text`; 0 when none is.
int RowOf(const StringGrid& grid, int col, const std::string& text) {
    for (int row = 1; row < grid.RowCount(); ++row)
        if (grid.Cell(col, row) == text) return row;
    return 0;
}

const ScheduledEvent& EventOf(const std::string& code) {
    for (const ScheduledEvent& event : kTimetable)
        if (code == event.code) return event;
    throw std::out_of_range(code);
}

// The swimmers of a list cell ";A;B;" as "A / B".
std::string Names(const std::string& list) {
    std::string names;
    for (size_t at = 1; at < list.size();) {
        const size_t end = list.find(';', at);
        if (end == std::string::npos) break;
        if (end > at) names += (names.empty() ? "" : " / ") + list.substr(at, end - at);
        at = end + 1;
    }
    return names;
}

// Answers the coach-card editor's pickers that one click opens, one after the other: in each
// list the row of its code is reached with the arrow keys and taken with Enter.
void PickInTurn(std::vector<std::string> codes) {
    if (codes.empty()) return;
    const std::string code = codes.front();
    codes.erase(codes.begin());
    WhenModal("EditorForm", [code, codes](QWidget& picker) {
        PickInTurn(codes);
        const QList<QTableWidget*> lists = picker.findChildren<QTableWidget*>();
        ASSERT_FALSE(lists.isEmpty());
        QTableWidget* list = lists.front();
        int row = -1;
        for (int r = 0; r < list->rowCount() && row < 0; ++r)
            if (list->item(r, 0) && list->item(r, 0)->text() == QString::fromStdString(code))
                row = r;
        ASSERT_GE(row, 0) << code;
        QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
        for (int r = 0; r < row; ++r) QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
}

// One element row of a coach card: its times, its PART and what the pickers of its fields take.
struct CardRow {
    const char* start;
    const char* end;
    std::vector<std::string> part;                       // the PART picker, then the group's
    std::vector<std::string> hybrid;                     // family, level
    std::vector<std::pair<int, std::string>> acrobatic;  // the builder's movements
};

// A free solo of three hybrids and two acrobatics, as the timetable declares it.
const std::vector<CardRow> kSoloCard{
    {"0:00", "0:15", {"HYBRID"}, {"T", "T2"}, {}},
    {"0:16",
     "0:30",
     {"ACRO", "ACRO-A"},
     {},
     {{cardeditor::kConstruction, "Sq"},
      {cardeditor::kDirection, "fw"},
      {cardeditor::kPositions, "pk"}}},
    {"0:31", "0:45", {"HYBRID"}, {"T", "T1"}, {}},
    {"0:46",
     "1:00",
     {"ACRO", "ACRO-A"},
     {},
     {{cardeditor::kConstruction, "Sq"},
      {cardeditor::kDirection, "fw"},
      {cardeditor::kPositions, "tk"}}},
    {"1:01", "1:15", {"HYBRID"}, {"T", "T3"}, {}},
    {"1:16", "1:30", {"TRANS"}, {}, {}},
};

}  // namespace

// The swimmers typed in swim the figures of their group, as the pasted ones already do; the
// routine events each swimmer is entered in are ticked in her record, opened from the Swimmers
// page.
void WholeMeet::SwimmersEvents() {
    QTest::mouseClick(PageButton(Page::Competitors), Qt::LeftButton);
    ASSERT_EQ(Window().NotebookPage(), Page::Competitors);
    auto* list = Child<StringGridView>(Window(), "GridCompetitors");
    ASSERT_NE(list, nullptr);
    std::map<std::string, std::set<std::string>> events;
    for (const auto& [club, swimmers] : kClubs)
        for (const Swimmer& swimmer : swimmers)
            events[std::string(swimmer.last) + ", " + swimmer.first].insert("Figures");
    for (const PlannedEntry& entry : kEntries)
        for (const char* swimmer : entry.swimmers)
            events[swimmer].insert(EventOf(entry.code).event);
    for (const auto& [name, ticked] : events) {
        const int row = RowOf(competition->main.GridCompetitors, SwimmerCol::Name, name);
        ASSERT_GT(row, 1) << name;
        bool edited = false;
        WhenModal("EditorForm", [&](QWidget& editor) {
            edited = true;
            auto* items = Child<QListWidget>(editor, "ParticipatingEvents");
            for (const std::string& event : ticked) {
                const QList<QListWidgetItem*> found =
                    items->findItems(QString::fromStdString(event), Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1) << event;
                found[0]->setCheckState(Qt::Checked);
            }
            Click(editor, "ButtonOK");
        });
        ClickCell(*list, row, SwimmerCol::Name, true);
        ASSERT_TRUE(edited) << name;
    }
    ExpectNothingTold();
}

// Opens the team builder of the timetable's event `code` from its row on the Events page, as
// the recorder does with a double click; `build` works in it and closes it.
void WholeMeet::OpenEvent(const char* code, const std::function<void(TTeamForm&)>& build) {
    QTest::mouseClick(PageButton(Page::Events), Qt::LeftButton);
    ASSERT_EQ(Window().NotebookPage(), Page::Events);
    const StringGrid& timetable = competition->main.GridTimeTable;
    const int scheduled = RowOf(timetable, TimeTableCol::Code, code);
    ASSERT_GT(scheduled, 1) << code;
    const StringGrid& events = competition->main.GridEvents;
    int row = 0;
    for (int r = 1; r < events.RowCount() && row == 0; ++r)
        if (events.Cell(EventsCol::Group, r) == timetable.Cell(TimeTableCol::Group, scheduled) &&
            events.Cell(EventsCol::Event, r) == timetable.Cell(TimeTableCol::Event, scheduled) &&
            events.Cell(EventsCol::Type, r) == timetable.Cell(TimeTableCol::Type, scheduled))
            row = r;
    ASSERT_GT(row, 0) << "event " << code << " is not on the Events page";
    bool opened = false;
    WhenModal("TeamForm", [&](QWidget& form) {
        opened = true;
        build(static_cast<TTeamForm&>(form));
    });
    ClickCell(*Child<StringGridView>(Window(), "GridEvents"), row, EventsCol::Event, true);
    ASSERT_TRUE(opened) << code;
}

// A new entry of `club` in the open team builder, from the Insert key and the club list, with
// its swimmers picked from the club's with a double click each.
void WholeMeet::AddEntry(TTeamForm& form, const PlannedEntry& entry) {
    TeamBuilder& builder = form.Builder();
    bool chosen = false;
    WhenModal("EditorForm", [&](QWidget& editor) {
        chosen = true;
        auto* clubs = Child<StringGridView>(editor, "FullClubList");
        const int row = RowOf(clubs->GridModel()->Grid(), LookupCol::Name, entry.club);
        ASSERT_GT(row, 0) << entry.club;
        ClickCell(*clubs, row, LookupCol::Name, true);
    });
    QTest::keyClick(&form, Qt::Key_Insert);
    ASSERT_TRUE(chosen) << entry.club;
    const int added = builder.SelectedEntry();
    ASSERT_GT(added, 0);
    ASSERT_EQ(builder.GridCompetingTeams.Cell(Col::Club, added), entry.club);
    // Some swim up from a younger group.
    if (!builder.AllPartSwimmers()) Click(form, "AllPartSwimmers");
    auto* candidates = Child<StringGridView>(form, "GridTeamSwimmers");
    for (const char* swimmer : entry.swimmers) {
        const int row = RowOf(builder.GridTeamSwimmers, SwimmerCol::Name, swimmer);
        ASSERT_GT(row, 0) << swimmer << " is not offered for " << entry.club;
        ClickCell(*candidates, row, SwimmerCol::Name, true);
    }
    if (entry.coach) {
        const int row = RowOf(builder.GridTeamCoaches, CoachCol::Name, entry.coach);
        ASSERT_GT(row, 0) << entry.coach << " is not offered for " << entry.club;
        ClickCell(*Child<StringGridView>(form, "GridTeamCoaches"), row, CoachCol::Name, true);
    }
}

// Merges the timetable's event `code` into the event of `group`, or with no group makes it an
// event of its own again, in its record opened from the Timetable page.
void WholeMeet::MergeEvent(const char* code, const char* group) {
    QTest::mouseClick(PageButton(Page::TimeTable), Qt::LeftButton);
    ASSERT_EQ(Window().NotebookPage(), Page::TimeTable);
    const int row = RowOf(competition->main.GridTimeTable, TimeTableCol::Code, code);
    ASSERT_GT(row, 1) << code;
    bool edited = false;
    WhenModal("EditorForm", [&](QWidget& editor) {
        edited = true;
        auto* merge = Child<QComboBox>(editor, "TimeTableMergeGroup");
        const int at = group ? merge->findText(group) : 0;
        ASSERT_GE(at, 0) << group;
        merge->setCurrentIndex(at);
        Click(editor, "ButtonOK");
    });
    ClickCell(*Child<StringGridView>(Window(), "GridTimeTable"), row, TimeTableCol::Code, true);
    ASSERT_TRUE(edited) << code;
    EXPECT_EQ(competition->main.GridTimeTable.Cell(TimeTableCol::MergeGroup, row) != "0",
              group != nullptr);
}

// The entries of every event of the timetable but the final, made in its team builder. Entries
// are added to a merged event only while it is not merged: the 12 and Under solos are entered
// with their event on its own for the while.
void WholeMeet::Entries() {
    ASSERT_NO_FATAL_FAILURE(SwimmersEvents());
    for (const ScheduledEvent& event : kTimetable) {
        if (std::string(event.round) == "Finals" && std::string(event.event) == "Free Combination")
            continue;
        if (event.mergedWith) {
            ASSERT_NO_FATAL_FAILURE(MergeEvent(event.code, nullptr));
        }
        std::vector<std::string> wanted;
        for (const PlannedEntry& entry : kEntries)
            if (std::string(entry.code) == event.code) {
                std::string line = std::string(entry.club) + ": ";
                for (const char* swimmer : entry.swimmers)
                    line += std::string(swimmer) + (swimmer == entry.swimmers.back() ? "" : " / ");
                if (entry.coach) line += std::string(", coach ") + entry.coach;
                wanted.push_back(line);
            }
        // The figures events list every swimmer of their group, typed or pasted.
        const bool figures = std::string(event.event) == "Figures";
        if (figures)
            for (const auto* clubs : {&kClubs, &kPastedClubs})
                for (const auto& [club, swimmers] : *clubs)
                    for (const Swimmer& swimmer : swimmers)
                        if (std::string(swimmer.group) == event.group)
                            wanted.push_back(std::string(club) + ": " + swimmer.last + ", " +
                                             swimmer.first);
        ASSERT_NO_FATAL_FAILURE(OpenEvent(event.code, [&](TTeamForm& form) {
            for (const PlannedEntry& entry : kEntries)
                if (std::string(entry.code) == event.code) AddEntry(form, entry);
            std::vector<std::string> listed;
            const StringGrid& list = form.Builder().GridCompetingTeams;
            for (int row = 1; row < list.RowCount(); ++row)
                listed.push_back(list.Cell(Col::Club, row) + ": " +
                                 Names(list.Cell(Col::Swimmers, row)) +
                                 (Names(list.Cell(Col::Coaches, row)).empty()
                                      ? ""
                                      : ", coach " + Names(list.Cell(Col::Coaches, row))));
            // The figures entries come in the order of the membership.
            if (figures) {
                std::sort(listed.begin(), listed.end());
                std::sort(wanted.begin(), wanted.end());
            }
            EXPECT_EQ(listed, wanted) << event.code;
            Click(form, "ButtonOK");
        }));
        if (event.mergedWith) {
            ASSERT_NO_FATAL_FAILURE(MergeEvent(event.code, event.mergedWith));
        }
    }
    ExpectNothingTold();
}

// The electronic draw of the 2022 solo, the 12 and Under solos merged into it, made in front of the
// coaches and accepted: the start order is the one drawn, and the entry kept off the first position
// is not first. The program's generator gives a fixed answer for each range here, so that the order
// drawn is known.
void WholeMeet::Draw() {
    ASSERT_NO_FATAL_FAILURE(OpenEvent("3", [&](TTeamForm& form) {
        TeamBuilder& builder = form.Builder();
        builder.SetRandom([](int count) { return count / 2; });
        std::vector<std::string> drawn;
        std::string keptOff;
        bool performed = false;
        WhenModal("DrawForm", [&](QWidget& draw) {
            performed = true;
            auto* entries = Child<StringGridView>(draw, "GridEntryList");
            const StringGrid& shuffled = entries->GridModel()->Grid();
            keptOff = Names(shuffled.Cell(Col::Swimmers, 1));
            ClickCell(*entries, 1, Col::Club, true);
            EXPECT_FALSE(Child<QPushButton>(draw, "ButtonOK")->isEnabled());
            for (QRadioButton* pace : draw.findChildren<QRadioButton*>())
                if (pace->text() == "Instant") QTest::mouseClick(pace, Qt::LeftButton, {}, {8, 8});
            Click(draw, "ButtonRandomize");
            auto* accept = Child<QPushButton>(draw, "ButtonOK");
            ASSERT_TRUE(QTest::qWaitFor([&] { return accept->isEnabled(); }, kDialogDeadlineMs));
            const StringGrid& order = Child<StringGridView>(draw, "GridDraw")->GridModel()->Grid();
            for (int row = 1; row < order.RowCount(); ++row) {
                EXPECT_EQ(order.Cell(Col::Number, row), std::to_string(row));
                drawn.push_back(Names(order.Cell(Col::Swimmers, row)));
            }
            Click(draw, "ButtonOK");
        });
        Click(form, "ButtonRandomize");
        ASSERT_TRUE(performed);
        ASSERT_FALSE(drawn.empty());
        EXPECT_NE(drawn.front(), keptOff);
        // Drawn from the entry order ARSENAULT, DOUCET, BOUDREAU, FRASER, then the merged 12 and
        // Under solos CORMIER and EVANS.
        EXPECT_EQ(drawn,
                  (std::vector<std::string>{"BOUDREAU, Mia", "ARSENAULT, Lea", "CORMIER, Zoe",
                                            "EVANS, Ana", "FRASER, Ella", "DOUCET, Ivy"}));
        std::vector<std::string> listed;
        const StringGrid& list = builder.GridCompetingTeams;
        for (int row = 1; row < list.RowCount(); ++row) {
            EXPECT_EQ(list.Cell(Col::Number, row), std::to_string(row));
            listed.push_back(Names(list.Cell(Col::Swimmers, row)));
        }
        EXPECT_EQ(listed, drawn);
        Click(form, "ButtonOK");
    }));
    ExpectNothingTold();
}

// A start list of the event `code` from the Events page's report list, as the recorder prints
// it: the report double clicked, the event chosen in the picker, the preview closed. The report
// is written as a PDF, the output the Reports page has chosen, into the Exports folder.
void WholeMeet::StartList(const char* code, const char* report) {
    QTest::mouseClick(PageButton(Page::Reports), Qt::LeftButton);
    ASSERT_EQ(Window().NotebookPage(), Page::Reports);
    auto* formats = Child<QWidget>(Window(), "OutputFormats");
    ASSERT_NE(formats, nullptr);
    for (QRadioButton* format : formats->findChildren<QRadioButton*>())
        if (format->text() == "PDF") QTest::mouseClick(format, Qt::LeftButton, {}, {8, 8});
    ASSERT_EQ(competition->main.Settings.Format, OutputFormat::Pdf);

    QTest::mouseClick(PageButton(Page::Events), Qt::LeftButton);
    auto* reports = Child<QListWidget>(Window(), "ReportList2A");
    const QList<QListWidgetItem*> found = reports->findItems(report, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << report;
    const ScheduledEvent& event = EventOf(code);
    bool picked = false, previewed = false;
    WhenModal("EditorForm", [&](QWidget& picker) {
        picked = true;
        for (auto [combo, text] : {std::pair{"EventGroup", event.group},
                                   {"EventEvent", event.event},
                                   {"EventType", event.round}}) {
            auto* box = Child<QComboBox>(picker, combo);
            const int at = box->findText(text);
            ASSERT_GE(at, 0) << combo << ": " << text;
            box->setCurrentIndex(at);
        }
        WhenModal("RepPreview", [&](QWidget& preview) {
            previewed = true;
            Click(preview, "CloseButton");
        });
        Click(picker, "ButtonOK");
    });
    const QRect item = reports->visualItemRect(found[0]);
    QTest::mouseClick(reports->viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(reports->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_TRUE(picked && previewed) << report;
    ExpectNothingTold();
}

namespace {

// The 2024 coach-card editor as a coach runs it: started as the program starts, with "NEW" or a
// card's path as its one argument and its rule files beside it in the coach's folder.
class CoachCardEditor {
public:
    CoachCardEditor(const fs::path& coachFolder, const std::string& argument)
        : window(cardeditor::kEdition3, argument, ui, coachFolder) {
        window.UseShell(shell);
    }
    // Nothing the coach did was refused or warned about.
    ~CoachCardEditor() {
        for (const MessageBox& box : ui.Messages()) ADD_FAILURE() << "coach told: " << box.text;
        EXPECT_TRUE(window.close());
    }

    void Start() {
        QSignalSpy started(&window, &cardeditor::TMainForm::StartUpFinished);
        window.show();
        ASSERT_TRUE(started.wait(kDialogDeadlineMs));
        ASSERT_TRUE(window.StartUpDone());
    }

    // The editor row filled from the row's times (unless it keeps those shown) and pickers, and
    // applied with Enter.
    void Declare(const CardRow& row) {
        if (row.start) {
            TypeInto(window, "EditStartTime", row.start);
            TypeInto(window, "EditEndTime", row.end);
        }
        PickInTurn(row.part);
        QTest::mouseClick(Child<QWidget>(window, "EditPart"), Qt::LeftButton);
        if (!row.hybrid.empty()) {
            PickInTurn(row.hybrid);
            QTest::mouseClick(Child<QWidget>(window, "EditDifficulty"), Qt::LeftButton);
        }
        if (!row.acrobatic.empty()) {
            WhenModal("FormAcro", [&](QWidget& builder) {
                QComboBox* last = nullptr;
                for (const auto& [list, code] : row.acrobatic) {
                    last = Child<QComboBox>(builder, ("BuildList" + std::to_string(list)).c_str());
                    ASSERT_NE(last, nullptr);
                    // Chosen from its list, as the coach chooses it.
                    const int item = last->findText(QString::fromStdString(code));
                    ASSERT_GE(item, 0) << code;
                    last->setCurrentIndex(item);
                }
                QTest::keyClick(last, Qt::Key_Return);
            });
            QTest::mouseClick(Child<QWidget>(window, "EditDifficulty"), Qt::LeftButton);
        }
        QTest::keyClick(Child<QLineEdit>(window, "EditEndTime"), Qt::Key_Return);
    }

    std::string Shown(const char* field) {
        return Child<QLineEdit>(window, field)->text().toStdString();
    }

    // "Save Coach Card" under the name the save dialog proposes, confirming the replacement of
    // the card there when `replacing`; where it was saved.
    void Save(bool replacing, fs::path& saved) {
        QAction* save = nullptr;
        for (QAction* action : window.findChildren<QAction*>())
            if (action->text() == "Save Coach Card") save = action;
        ASSERT_NE(save, nullptr);
        bool replaced = false;
        WhenModal("QFileDialog", [&](QWidget& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            saved = files.selectedFiles().value(0).toStdString();
            if (replacing)
                WhenModal("QMessageBox", [&](QWidget& question) {
                    replaced = true;
                    static_cast<QMessageBox&>(question).button(QMessageBox::Yes)->click();
                });
            QMetaObject::invokeMethod(&files, "accept");
        });
        save->trigger();
        EXPECT_EQ(replaced, replacing);
        EXPECT_TRUE(fs::exists(saved)) << saved;
    }

    ScriptedUi ui;
    RecordingShell shell;
    cardeditor::TMainForm window;
};

// A new card for a Dauphins' routine of the event that `event` chooses, saved in the coach's
// Sheets folder; where it was saved.
void WriteCard(const fs::path& coachFolder, const char* event, const char* competitor,
               const std::vector<CardRow>& rows, int hybrids, int acrobatics, fs::path& card) {
    CoachCardEditor editor(coachFolder, "NEW");
    ASSERT_NO_FATAL_FAILURE(editor.Start());
    TypeInto(editor.window, "EditFederation", "DAUPHINS");
    TypeInto(editor.window, "EditCompetition", "Spring Invitational");
    TypeInto(editor.window, "EditCompetitors", competitor);
    TypeInto(editor.window, "EditAgeGroup", "Youth");
    Click(editor.window, event);
    Click(editor.window, "GroupFinal");
    for (const CardRow& row : rows) editor.Declare(row);
    EXPECT_EQ(editor.Shown("Hybrid_Tot"), std::to_string(hybrids));
    EXPECT_EQ(editor.Shown("Acros_Tot"), std::to_string(acrobatics));
    ASSERT_NO_FATAL_FAILURE(editor.Save(false, card));
    EXPECT_EQ(card.parent_path(), coachFolder / "Sheets");
}

// A free team of five hybrids and three acrobatics, as the timetable declares the 2022 team.
const std::vector<CardRow> kTeamCard{
    {"0:00", "0:15", {"HYBRID"}, {"T", "T2"}, {}},
    {"0:16",
     "0:30",
     {"ACRO", "ACRO-A"},
     {},
     {{cardeditor::kConstruction, "Sq"},
      {cardeditor::kDirection, "fw"},
      {cardeditor::kPositions, "pk"}}},
    {"0:31", "0:45", {"HYBRID"}, {"T", "T1"}, {}},
    {"0:46", "1:00", {"HYBRID"}, {"T", "T3"}, {}},
    {"1:01",
     "1:15",
     {"ACRO", "ACRO-A"},
     {},
     {{cardeditor::kConstruction, "Sq"},
      {cardeditor::kDirection, "fw"},
      {cardeditor::kPositions, "tk"}}},
    {"1:16", "1:30", {"HYBRID"}, {"T", "T2"}, {}},
    {"1:31", "1:45", {"HYBRID"}, {"T", "T1"}, {}},
    {"1:46",
     "2:00",
     {"ACRO", "ACRO-A"},
     {},
     {{cardeditor::kConstruction, "St"},
      {cardeditor::kDirection, "fw"},
      {cardeditor::kPositions, "pk"}}},
    {"2:01", "2:15", {"TRANS"}, {}, {}},
};

// The coach opens her card again, the editor started with the card's path as its argument,
// makes its last row the acrobatic it lacked, adds the closing transition and saves it over the
// card.
void AddAcrobaticToCard(const fs::path& coachFolder, const fs::path& card) {
    CoachCardEditor editor(coachFolder, card.string());
    ASSERT_NO_FATAL_FAILURE(editor.Start());
    EXPECT_EQ(editor.Shown("EditCompetitors"), "BOUDREAU Mia");
    EXPECT_EQ(editor.Shown("Acros_Tot"), "1");
    const int last = RowOf(editor.window.GridElements(), cardeditor::kColPart, "TRANS");
    ASSERT_GT(last, 0);
    ClickCell(*Child<StringGridView>(editor.window, "GridElements"), last, cardeditor::kColPart,
              false);
    EXPECT_EQ(editor.Shown("EditStartTime"), "1:16");
    editor.Declare({nullptr,
                    nullptr,
                    {"ACRO", "ACRO-A"},
                    {},
                    {{cardeditor::kConstruction, "Sq"},
                     {cardeditor::kDirection, "fw"},
                     {cardeditor::kPositions, "tk"}}});
    editor.Declare({"1:31", "1:45", {"TRANS"}, {}, {}});
    EXPECT_EQ(editor.Shown("Acros_Tot"), "2");
    fs::path saved;
    ASSERT_NO_FATAL_FAILURE(editor.Save(true, saved));
    EXPECT_EQ(saved, card);
}

// The card chosen in the team builder's open dialog for the entry selected, its path typed
// whole as a recorder pastes it from the coach's mail.
void LoadCard(TTeamForm& form, const fs::path& card) {
    WhenModal("OpenCoachCard", [&](QWidget& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        auto* typed = files.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(typed, nullptr);
        typed->setText(QString::fromStdString(card.string()));
        QMetaObject::invokeMethod(&files, "accept");
    });
    Click(form, "ButtonLoad");
}

// Selects the first entry of the team builder's list whose cell in `col` is `text`, with a
// click; its row.
int SelectEntry(TTeamForm& form, int col, const std::string& text) {
    const int row = RowOf(form.Builder().GridCompetingTeams, col, text);
    EXPECT_GT(row, 0) << text;
    if (row > 0)
        ClickCell(*Child<StringGridView>(form, "GridCompetingTeams"), row, Col::Club, false);
    return row;
}

// The PARTs of the selected entry's card, in its order.
std::string CardParts(const TeamBuilder& builder) {
    std::string parts;
    for (int row = 1; row <= kCardElements; ++row)
        if (const std::string& part = builder.GridElements.Cell(1, row); !part.empty())
            parts += (parts.empty() ? "" : " ") + part;
    return parts;
}

// Drops files on a window as the file manager does.
void DropFiles(QWidget& target, const std::vector<fs::path>& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const fs::path& file : files)
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(file)));
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
}

}  // namespace

// The Dauphins' coaches write cards for two of their 2022 solos and their 2022 team with the 2024
// coach-card editor; the recorder loads a card into its entry in the team builder or drops it on
// the window. The team builder keeps a copy of each in the competition's Sheets folder and shows
// it; of a card whose PARTs are not those of the event it tells the recorder, and the coach,
// told, mends the card and sends it again.
void WholeMeet::CoachCards() {
    TempFolder coachFolder;
    for (const auto& rules : fs::directory_iterator(TIDEWELL_CARD_RULES))
        fs::copy_file(rules.path(), coachFolder.Path() / rules.path().filename());
    fs::path card, shortCard;
    ASSERT_NO_FATAL_FAILURE(
        WriteCard(coachFolder.Path(), "GroupSoloFree", "ARSENAULT Lea", kSoloCard, 3, 2, card));
    // One acrobatic short of the event's two.
    std::vector<CardRow> shortRows = kSoloCard;
    shortRows.erase(shortRows.begin() + 3);
    ASSERT_NO_FATAL_FAILURE(
        WriteCard(coachFolder.Path(), "GroupSoloFree", "BOUDREAU Mia", shortRows, 3, 1, shortCard));

    ASSERT_NO_FATAL_FAILURE(OpenEvent("3", [&](TTeamForm& form) {
        TeamBuilder& builder = form.Builder();
        const int entry = SelectEntry(form, Col::Swimmers, ";ARSENAULT, Lea;");
        ASSERT_GT(entry, 0);
        LoadCard(form, card);
        const std::string name = card.filename().string();
        EXPECT_EQ(Child<QLineEdit>(form, "CoachCardName")->text().toStdString(), name);
        EXPECT_EQ(builder.GridCompetingTeams.Cell(Col::CoachCardFile, entry), name);
        // The preview comes up with the card's elements.
        auto* preview = Child<QWidget>(form, "CoachCardPreview");
        EXPECT_TRUE(preview->isVisible());
        std::string parts;
        const StringGrid elements = builder.CoachCardPreview();
        for (int row = 0; row < elements.RowCount(); ++row) {
            for (int col = 0; col < elements.ColCount(); ++col)
                parts += elements.Cell(col, row) + "|";
            parts += "\n";
        }
        EXPECT_EQ(parts,
                  "TIME|#|PART|BM|DIFFICULTY|BONUS|DD|\n"
                  "0:00-0:15|1|HYBRID||T2||0.950|\n"
                  "0:16-0:30|2|ACRO|ACRO-A|A-Sq-fw-pk||1.300|\n"
                  "0:31-0:45|3|HYBRID||T1||0.800|\n"
                  "0:46-1:00|4|ACRO|ACRO-A|A-Sq-fw-tk||1.200|\n"
                  "1:01-1:15|5|HYBRID||T3||1.100|\n"
                  "|||||TOTAL|5.350|\n");
        preview->hide();
        ExpectNothingTold();

        // The other card dropped on the window while its entry is selected.
        const int other = SelectEntry(form, Col::Swimmers, ";BOUDREAU, Mia;");
        ASSERT_GT(other, 0);
        DropFiles(form, {shortCard});
        EXPECT_EQ(Child<QLineEdit>(form, "CoachCardName")->text().toStdString(),
                  shortCard.filename().string());
        EXPECT_EQ(builder.GridCompetingTeams.Cell(Col::CoachCardFile, other),
                  shortCard.filename().string());
        EXPECT_EQ(Told(), std::vector<std::string>{
                              "The PARTs on the Coach Card do not match the definition of the "
                              "event.\rElements: 0  Card has 0\rHybrids: 3  Card has 3\r"
                              "Acrobatics: 2  Card has 1"});
        EXPECT_TRUE(preview->isVisible());
        preview->hide();
        Click(form, "ButtonOK");
    }));
    ExpectNothingTold();

    // The team's coach writes the 2022 team's card; the recorder loads it into the team.
    fs::path teamCard;
    ASSERT_NO_FATAL_FAILURE(WriteCard(coachFolder.Path(), "GroupTeamFree", "DAUPHINS YOUTH",
                                      kTeamCard, 5, 3, teamCard));
    ASSERT_NO_FATAL_FAILURE(OpenEvent("8", [&](TTeamForm& form) {
        TeamBuilder& builder = form.Builder();
        const int entry = SelectEntry(form, Col::Club, "DAUPHINS");
        ASSERT_GT(entry, 0);
        LoadCard(form, teamCard);
        EXPECT_EQ(builder.GridCompetingTeams.Cell(Col::CoachCardFile, entry),
                  teamCard.filename().string());
        EXPECT_EQ(CardParts(builder), "HYBRID ACRO HYBRID HYBRID ACRO HYBRID HYBRID ACRO TRANS");
        Child<QWidget>(form, "CoachCardPreview")->hide();
        Click(form, "ButtonOK");
    }));
    ExpectNothingTold();

    // Told, the coach mends her card and the recorder drops it again in place of the first.
    ASSERT_NO_FATAL_FAILURE(AddAcrobaticToCard(coachFolder.Path(), shortCard));
    ASSERT_NO_FATAL_FAILURE(OpenEvent("3", [&](TTeamForm& form) {
        TeamBuilder& builder = form.Builder();
        ASSERT_GT(SelectEntry(form, Col::Swimmers, ";BOUDREAU, Mia;"), 0);
        ui->QueueAnswer(Answer::Yes);
        DropFiles(form, {shortCard});
        EXPECT_EQ(Told(), std::vector<std::string>{"Coach Card : " + shortCard.filename().string() +
                                                   "\rAlready exists. Replace it?"});
        EXPECT_EQ(CardParts(builder), "HYBRID ACRO HYBRID HYBRID ACRO TRANS");
        Child<QWidget>(form, "CoachCardPreview")->hide();
        Click(form, "ButtonOK");
    }));
    ExpectNothingTold();
}

}  // namespace tw::e2e
