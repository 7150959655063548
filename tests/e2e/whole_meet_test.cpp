// A whole meet run as a recorder runs it: the real meet manager and its windows, offscreen, from
// an empty data folder. Each step is a function of the one fixture and leaves the competition
// where the next step takes it up; between steps the program is closed and started again on the
// same folder, and what it saved is compared with the golden files of tests/golden/e2e.
//
// To refresh the golden files on purpose, after a change that alters what a save writes:
//   TIDEWELL_REGENERATE_GOLDEN=1 ./whole_meet_test
// then read the difference in git before committing it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/competition.h"
#include "data/grid_layouts.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/text_file.h"
#include "shell/main_frame.h"
#include "shell/ui/main_form.h"
#include "shell/ui/meet_manager.h"
#include "support/expected_files.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

const fs::path kGolden = fs::path(TIDEWELL_GOLDEN) / "e2e";

// A dialog that a step waits for may take a moment to come: it is polled, never slept for.
constexpr int kDialogDeadlineMs = 10000;

template <typename Widget>
Widget* Child(QWidget& parent, const char* name) {
    auto* widget = parent.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// A click on a button; on an option or a check box, on its mark, which its whole width is not.
void Click(QWidget& parent, const char* button) {
    auto* widget = Child<QAbstractButton>(parent, button);
    ASSERT_NE(widget, nullptr);
    const bool marked = qobject_cast<QRadioButton*>(widget) || qobject_cast<QCheckBox*>(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {},
                      marked ? QPoint(8, widget->height() / 2) : widget->rect().center());
}

// Runs `answer` on the modal dialog named `name` once something the step does shows it.
void WhenModal(const char* name, std::function<void(QWidget&)> answer) {
    auto* poll = new QTimer;
    const QDeadlineTimer deadline(kDialogDeadlineMs);
    QObject::connect(poll, &QTimer::timeout, [=] {
        QWidget* dialog = QApplication::activeModalWidget();
        const bool shown = dialog && dialog->objectName() == QLatin1String(name);
        if (!shown && !deadline.hasExpired()) return;
        poll->stop();
        poll->deleteLater();
        if (!shown) {
            // Whatever came instead is closed, so that the step ends with the failure.
            ADD_FAILURE() << name << " was not shown, "
                          << (dialog ? dialog->objectName().toStdString() : "nothing") << " was";
            if (auto* other = qobject_cast<QDialog*>(dialog)) other->reject();
            return;
        }
        // Clicked where the recorder sees them, the controls must have their places.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
        const QPointer<QWidget> answered = dialog;
        answer(*dialog);
        // An answer that the dialog refused would leave the step waiting for ever.
        if (answered && answered->isVisible()) {
            ADD_FAILURE() << name << " stayed open after its answer";
            if (auto* open = qobject_cast<QDialog*>(answered.data())) open->reject();
        }
    });
    poll->start(5);
}

// The groups of the meet, by their place in the default age-group table.
constexpr int kTwelveAndUnder = 5;
constexpr int kYouth = 20;

struct Swimmer {
    const char* last;
    const char* first;
    const char* group;
};

// The clubs of the meet and the swimmers each brings.
const std::vector<std::pair<const char*, std::vector<Swimmer>>> kClubs{
    {"DAUPHINS",
     {{"ARSENAULT", "Lea", "Youth"},
      {"BOUDREAU", "Mia", "Youth"},
      {"CORMIER", "Zoe", "Age Group 12 and Under"}}},
    {"HARBOUR STARS", {{"DOUCET", "Ivy", "Youth"}, {"EVANS", "Ana", "Age Group 12 and Under"}}},
};

struct ScheduledEvent {
    const char* code;
    QDate day;
    const char* time;
    const char* group;
    const char* event;
    const char* round;
    const char* panels;
    bool new2022 = false;
    bool threePanels = false;
};

// Figures for both groups, a 2022 solo, a 3-panel team, and a classic preliminary with its final.
const std::vector<ScheduledEvent> kTimetable{
    {"1", QDate(2031, 6, 6), "0830", "Youth", "Figures", "Figures", "4 x 5 (figures)"},
    {"2", QDate(2031, 6, 6), "1300", "Age Group 12 and Under", "Figures", "Figures",
     "4 x 5 (figures)"},
    {"3", QDate(2031, 6, 7), "0900", "Youth", "Women Solo", "Free Final", "2 x 5 + 1 (2022-2025)",
     true},
    {"4", QDate(2031, 6, 7), "1100", "Age Group 12 and Under", "Team", "Finals", "3 x 5 (3-Panel)",
     false, true},
    {"5", QDate(2031, 6, 7), "1400", "Senior", "Free Combination", "Prelims",
     "1 x 5 (World Trophy)"},
    {"6", QDate(2031, 6, 8), "1000", "Senior", "Free Combination", "Finals",
     "1 x 5 (World Trophy)"},
};

class WholeMeet : public testing::Test {
protected:
    // A runtime folder of the test's own: no real instance and no other test is in the way.
    WholeMeet() { qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.Path())); }

    ~WholeMeet() override {
        // Whatever a failed step left open, the program ends without saving.
        if (meetManager) Window().Command("Closewithoutsaving1")->trigger();
    }

    // ---- The steps of the meet ----

    // First use on an empty folder: the competition's dates, then the setup dialog on the
    // Settings page, then the Check List.
    void FirstUse() {
        bool dated = false;
        WhenModal("CompetitionDates", [&](QWidget& dialog) {
            dated = true;
            Child<QDateEdit>(dialog, "CompetitionStart")->setDate(QDate(2031, 6, 6));
            Child<QDateEdit>(dialog, "CompetitionEnd")->setDate(QDate(2031, 6, 8));
            Child<QLineEdit>(dialog, "CompetitionTitle1")->setText("Spring Invitational");
            Child<QLineEdit>(dialog, "CompetitionTitle2")->setText("Invitation du printemps");
            Child<QLineEdit>(dialog, "CompetitionPool")->setText("Harbour Pool");
            Child<QLineEdit>(dialog, "CompetitionLocation")->setText("Tidewell, NS");
            Click(dialog, "ButtonOK");
        });
        ASSERT_EQ(Start(), MeetManager::StartOutcome::Running);
        ASSERT_TRUE(dated);

        bool setUp = false;
        WhenModal("SetupForm", [&](QWidget& setup) {
            setUp = true;
            SetUpCompetition(setup);
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return setUp && !QApplication::activeModalWidget(); },
                                    kDialogDeadlineMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Window().NotebookPage() == Page::CheckList; }));
        ExpectNothingTold();
        // Both groups swim four figures of their set.
        for (int group : {kYouth, kTwelveAndUnder})
            for (const GroupFigure& figure : competition->main.AgeGroupTable[group].figures)
                EXPECT_NE(figure.code, "") << competition->main.AgeGroupTable[group].name;
    }

    // The setup dialog, page by page as the recorder goes through it.
    void SetUpCompetition(QWidget& setup) {
        auto* pages = Child<QTabWidget>(setup, "PageControl1");
        ASSERT_NE(pages, nullptr);
        // Reports in both languages.
        Click(setup, "PrinterOutputFormat2");
        EXPECT_TRUE(Child<QRadioButton>(setup, "PrinterOutputFormat2")->isChecked());

        pages->setCurrentIndex(1);
        auto* groups = Child<QListWidget>(setup, "ParticipatingGroups");
        for (const char* name : {"Senior", "Age Group 12 and Under", "Youth"}) {
            const QList<QListWidgetItem*> found = groups->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << name;
            found[0]->setCheckState(Qt::Checked);
        }

        // The land and skills events are not swum at this meet.
        pages->setCurrentIndex(2);
        auto* events = Child<QListWidget>(setup, "ParticipatingEvents");
        for (const char* name : {"Flexibility", "Required Elements", "Land Drill", "Skills",
                                 "Highlight Routine", "Land Routine"}) {
            const QList<QListWidgetItem*> found = events->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << name;
            found[0]->setCheckState(Qt::Unchecked);
        }

        pages->setCurrentIndex(5);
        Child<QLineEdit>(setup, "Fee1")->setText("35,00");
        Child<QLineEdit>(setup, "Fee2")->setText("12.50");

        // The figures of each group from a built-in set: Youth's from the World Aquatics set,
        // 12 and Under's from the USA set, each after the choice of its option.
        pages->setCurrentIndex(6);
        auto* groupList = Child<StringGridView>(setup, "GridFiguresList");
        auto figuresOf = [&](int group, const char* button, int option) {
            groupList->setCurrentIndex(groupList->model()->index(group - 1, 1));
            bool chosen = false;
            WhenModal("FormHints", [&](QWidget& hints) {
                chosen = true;
                QList<QRadioButton*> options;
                for (QRadioButton* radio : hints.findChildren<QRadioButton*>())
                    if (radio->isVisible() && radio->objectName().startsWith("Choice"))
                        options.append(radio);
                ASSERT_GT(options.size(), option);
                QTest::mouseClick(options[option], Qt::LeftButton, {}, QPoint(8, 8));
                Click(hints, "LMDShapeButton1");
            });
            Click(setup, button);
            EXPECT_TRUE(chosen) << button;
        };
        figuresOf(kYouth, "ButtonFINA", 1);
        figuresOf(kTwelveAndUnder, "ButtonUSA", 2);
        Click(setup, "ButtonOK");
        EXPECT_FALSE(setup.isVisible());
    }

    // Clubs, swimmers and a coach typed through "Who's Here?" and the record editor: each club
    // taking part, its swimmers added while it is selected.
    void ClubsSwimmersAndCoaches() {
        QTest::mouseClick(PageButton(Page::Competitors), Qt::LeftButton);
        auto* whosHere = Child<QPushButton>(Window(), "ButtonRegistration");
        ASSERT_NE(whosHere, nullptr);
        bool registered = false;
        WhenModal("MembershipForm", [&](QWidget& form) {
            registered = true;
            for (const auto& [club, swimmers] : kClubs) {
                bool added = false;
                WhenModal("EditorForm", [&](QWidget& editor) {
                    added = true;
                    QTest::keyClicks(Child<QLineEdit>(editor, "ClubCountryName"), club);
                    Click(editor, "ButtonOK");
                });
                Click(form, "ClubsAdd");
                ASSERT_TRUE(added) << club;
                for (const Swimmer& swimmer : swimmers) AddSwimmer(form, swimmer);
            }
            // The first club's coach, who comes with it.
            bool coached = false;
            WhenModal("EditorForm", [&](QWidget& editor) {
                coached = true;
                QTest::keyClicks(Child<QLineEdit>(editor, "Last_Name"), "GAUTHIER");
                QTest::keyClicks(Child<QLineEdit>(editor, "First_Name"), "Rita");
                QTest::keyClicks(Child<QLineEdit>(editor, "NCCPEdit"), "4711");
                auto* club = Child<QComboBox>(editor, "Club_Letters");
                const int at = club->findText("DAUPHINS", Qt::MatchContains);
                ASSERT_GE(at, 0);
                club->setCurrentIndex(at);
                if (!Child<QCheckBox>(editor, "SwimmerActive")->isChecked())
                    Click(editor, "SwimmerActive");
                Click(editor, "ButtonOK");
            });
            Click(form, "CoachAdd");
            EXPECT_TRUE(coached);
            Click(form, "ButtonOK");
        });
        QTest::mouseClick(whosHere, Qt::LeftButton);
        ASSERT_TRUE(registered);
        ExpectNothingTold();

        // The Swimmers page lists each swimmer with the club.
        std::set<std::string> listed, typed;
        const StringGrid& grid = competition->main.GridCompetitors;
        for (int row = 2; row < grid.RowCount(); ++row)
            listed.insert(grid.Cell(SwimmerCol::Name, row) + " / " +
                          grid.Cell(SwimmerCol::Club, row));
        for (const auto& [club, swimmers] : kClubs)
            for (const Swimmer& swimmer : swimmers)
                typed.insert(std::string(swimmer.last) + ", " + swimmer.first + " / " + club);
        EXPECT_EQ(listed, typed);
        const StringGrid& coaches = competition->members.GridPartCoaches;
        ASSERT_EQ(coaches.RowCount(), 2);
        EXPECT_EQ(coaches.Cell(CoachCol::Name, 1) + " / " + coaches.Cell(CoachCol::Club, 1),
                  "GAUTHIER, Rita / DAUPHINS");
    }

    void AddSwimmer(QWidget& form, const Swimmer& swimmer) {
        bool added = false;
        WhenModal("EditorForm", [&](QWidget& editor) {
            added = true;
            QTest::keyClicks(Child<QLineEdit>(editor, "Last_Name"), swimmer.last);
            QTest::keyClicks(Child<QLineEdit>(editor, "First_Name"), swimmer.first);
            auto* group = Child<QComboBox>(editor, "SwimmerGroup");
            const int at = group->findText(swimmer.group);
            ASSERT_GE(at, 0) << swimmer.group;
            group->setCurrentIndex(at);
            if (!Child<QCheckBox>(editor, "SwimmerActive")->isChecked())
                Click(editor, "SwimmerActive");
            Click(editor, "ButtonOK");
        });
        Click(form, "SwimmerAdd");
        ASSERT_TRUE(added) << swimmer.last;
    }

    // The timetable, each event added from the Insert key through the record editor.
    void Timetable() {
        QTest::mouseClick(PageButton(Page::TimeTable), Qt::LeftButton);
        ASSERT_EQ(Window().NotebookPage(), Page::TimeTable);
        for (const ScheduledEvent& event : kTimetable) {
            bool added = false;
            WhenModal("EditorForm", [&](QWidget& editor) {
                added = true;
                TypeInto(editor, "TimeTableEventCode", event.code);
                Child<QDateEdit>(editor, "TimeTableDate")->setDate(event.day);
                TypeInto(editor, "TimeTableTime", event.time);
                for (auto [combo, text] : {std::pair{"TimeTableGroup", event.group},
                                           {"TimeTableEvent", event.event},
                                           {"TimeTableType", event.round},
                                           {"TimeTablePanels", event.panels}}) {
                    auto* box = Child<QComboBox>(editor, combo);
                    const int at = box->findText(text);
                    ASSERT_GE(at, 0) << combo << ": " << text;
                    box->setCurrentIndex(at);
                }
                for (auto [box, ticked] : {std::pair{"TimeTableUse2022", event.new2022},
                                           {"TimeTableUse3Panels", event.threePanels}})
                    if (Child<QCheckBox>(editor, box)->isChecked() != ticked) Click(editor, box);
                // The 3-panel team's texts are those of a free routine.
                if (event.threePanels) {
                    auto* texts = Child<QWidget>(editor, "TimeTableTextOption");
                    for (QRadioButton* option : texts->findChildren<QRadioButton*>())
                        if (option->text() == "Free Routine")
                            QTest::mouseClick(option, Qt::LeftButton, {},
                                              QPoint(8, option->height() / 2));
                }
                // A free solo of three hybrids and two acrobatics.
                if (event.new2022) {
                    Child<QSpinBox>(editor, "TimeTableUse2022Hybrids")->setValue(3);
                    Child<QSpinBox>(editor, "TimeTableUse2022Acrobatics")->setValue(2);
                }
                Click(editor, "ButtonOK");
            });
            QTest::keyClick(&Window(), Qt::Key_Insert);
            ASSERT_TRUE(added) << event.code;
        }
        ExpectNothingTold();
        EXPECT_EQ(TimetableCodes(), "1 2 3 4 5 6 ");
    }

    static void TypeInto(QWidget& editor, const char* name, const char* text) {
        auto* edit = Child<QLineEdit>(editor, name);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // ---- Between steps ----

    // The program closed as the recorder closes it, what it saved compared with the golden files
    // of `stage`, and the program started again on the same folder: it opens the competition as
    // saved, on the Check List, with nothing to tell.
    void Restart(const std::string& stage) {
        ASSERT_TRUE(Window().close());
        ExpectNothingTold();
        meetManager.reset();
        ExpectSavedAsGolden(stage);
        competition = std::make_unique<Competition>();
        ui = std::make_unique<ScriptedUi>();
        ASSERT_EQ(Start(), MeetManager::StartOutcome::Running);
        EXPECT_EQ(Window().NotebookPage(), Page::CheckList);
        ExpectNothingTold();
    }

    // Every file of the data folder is the golden one of `stage`, and no other file is there.
    void ExpectSavedAsGolden(const std::string& stage) {
        const fs::path golden = kGolden / stage;
        Snapshot saved = TakeSnapshot(folder.Path());
        if (std::getenv("TIDEWELL_REGENERATE_GOLDEN")) {
            fs::remove_all(golden);
            for (const auto& [name, bytes] : saved) {
                fs::create_directories((golden / name).parent_path());
                WriteBytes(golden / name, WithoutDataFolder(bytes));
            }
            return;
        }
        ASSERT_TRUE(fs::is_directory(golden)) << golden << ": regenerate the golden files";
        const Snapshot expected = TakeSnapshot(golden);
        for (const auto& [name, bytes] : expected) {
            SCOPED_TRACE(stage + "/" + name);
            ASSERT_TRUE(saved.contains(name)) << "not saved";
            EXPECT_EQ(FirstDifference(saved.at(name), WithDataFolder(bytes, folder.Path())), "");
        }
        for (const auto& [name, bytes] : saved)
            EXPECT_TRUE(expected.contains(name)) << stage + "/" + name << " saved besides";
    }

    // ---- The program ----

    // The codes of the timetable's events, in its order.
    std::string TimetableCodes() const {
        std::string codes;
        const StringGrid& table = competition->main.GridTimeTable;
        for (int row = 2; row < table.RowCount(); ++row)
            codes += table.Cell(TimeTableCol::Code, row) + " ";
        return codes;
    }

    // The figures of the groups in use, as the program holds them: each figure's name and degree
    // of difficulty, which the settings file keeps. (Its code is looked up again in the figures
    // list, which a new data folder does not have.)
    std::string GroupFigures() const {
        std::string text;
        for (const AgeGroups& group : competition->main.AgeGroupTable) {
            if (!group.inUse) continue;
            text += group.name + ":";
            for (const GroupFigure& figure : group.figures)
                text += " " + figure.degreeOfDifficulty + " " + figure.text + ";";
            text += "\n";
        }
        return text;
    }

    MeetManager::StartOutcome Start() {
        meetManager = std::make_unique<MeetManager>(*competition, *ui, shell, folder.Path());
        return meetManager->Start();
    }
    TMainForm& Window() { return meetManager->MainForm(); }
    QToolButton* PageButton(int page) {
        return Window().findChild<QToolButton*>(
            QString::fromStdString(std::string(PageButtons()[page].name)));
    }

    void ExpectNothingTold() {
        for (const MessageBox& box : ui->Messages()) ADD_FAILURE() << "told: " << box.text;
        EXPECT_TRUE(ui->Faults().empty());
    }

    std::string WithoutDataFolder(std::string text) const {
        const std::string data = folder.Path().string();
        for (size_t at = text.find(data); at != std::string::npos; at = text.find(data, at))
            text.replace(at, data.size(), "{DATA}");
        return text;
    }

    TempFolder runtime;
    TempFolder folder;
    std::unique_ptr<Competition> competition = std::make_unique<Competition>();
    std::unique_ptr<ScriptedUi> ui = std::make_unique<ScriptedUi>();
    RecordingShell shell;
    std::unique_ptr<MeetManager> meetManager;
};

TEST_F(WholeMeet, FromAnEmptyFolderToTheSavedCompetition) {
    ASSERT_NO_FATAL_FAILURE(FirstUse());
    const std::string figures = GroupFigures();
    ASSERT_NO_FATAL_FAILURE(Restart("set_up"));
    EXPECT_EQ(GroupFigures(), figures);
    // Opened and closed again untouched, the competition is saved as it was.
    ASSERT_NO_FATAL_FAILURE(Restart("set_up_reopened"));
    ASSERT_NO_FATAL_FAILURE(ClubsSwimmersAndCoaches());
    ASSERT_NO_FATAL_FAILURE(Restart("members"));
    ASSERT_NO_FATAL_FAILURE(Timetable());
    ASSERT_NO_FATAL_FAILURE(Restart("timetable"));
    EXPECT_EQ(TimetableCodes(), "1 2 3 4 5 6 ");
}

}  // namespace
}  // namespace tw
