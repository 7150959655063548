// The first steps of the meet: first use on an empty folder, the clubs, swimmers, coaches and
// officials, the timetable.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "e2e/meet_plan.h"
#include "e2e/whole_meet.h"
#include "platform/grid/ui/string_grid_view.h"
#include "shell/main_frame.h"

namespace tw::e2e {

// First use on an empty folder: the competition's dates, then the setup dialog on the
// Settings page, then the Check List.
void WholeMeet::FirstUse() {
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
void WholeMeet::SetUpCompetition(QWidget& setup) {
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
void WholeMeet::ClubsSwimmersAndCoaches() {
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
            QTest::keyClicks(Child<QLineEdit>(editor, "Last_Name"), kTypedCoach.last);
            QTest::keyClicks(Child<QLineEdit>(editor, "First_Name"), kTypedCoach.first);
            QTest::keyClicks(Child<QLineEdit>(editor, "NCCPEdit"), "4711");
            auto* club = Child<QComboBox>(editor, "Club_Letters");
            const int at = club->findText(kTypedCoach.club, Qt::MatchContains);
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
}

namespace {

// A name as the member lists hold it.
std::string ListedName(const char* last, const char* first) {
    return std::string(last) + ", " + first;
}

}  // namespace

// The registration file of the online registration service, "Competition > Import / Open >
// Import Competition Registration (XML format)": the file chosen in the wizard's file dialog,
// previewed, then imported. It replaces the competition's registrations, so it comes first.
void WholeMeet::RegistrationFile() {
    const fs::path file = fs::path(TIDEWELL_FIXTURES) / "e2e" / "registration.xml";
    ui->QueueAnswer(Answer::Ok);  // the registrations there are deleted
    // The file's path typed in the dialog's file name box. The wizard opens the dialog by itself
    // shortly after it is shown, on a slow machine before the wizard's own answer comes: the
    // dialog is answered whenever it comes.
    WhenModal("QFileDialog", [&](QWidget& dialog) {
        TypeInto(dialog, "fileNameEdit", file.string().c_str());
        QTest::keyClick(Child<QLineEdit>(dialog, "fileNameEdit"), Qt::Key_Return);
    });
    bool imported = false;
    WhenModal("InternetForm", [&](QWidget& wizard) {
        auto* import = Child<QPushButton>(wizard, "ImportEntries");
        ASSERT_NE(import, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return import->isEnabled(); }, kDialogDeadlineMs));
        const QString preview = Child<QPlainTextEdit>(wizard, "EventRegMemo")->toPlainText();
        EXPECT_TRUE(preview.startsWith("CLUBS(1)\n-----\nNORTHSHORE AQUATICS, NS"))
            << preview.toStdString();
        Click(wizard, "ImportEntries");
        imported = true;
        Click(wizard, "ButtonCancel");
    });
    Window().Command("ImportCompetitionRegistration1")->trigger();
    ASSERT_TRUE(imported);
    const std::vector<std::string> told = Told();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_TRUE(told[0].starts_with("Existing registration must be deleted")) << told[0];
    EXPECT_TRUE(told[1].starts_with("Done.")) << told[1];
    ExpectNothingTold();
}

// Swimmers pasted from a registration sheet, "Import Registration from the Clipboard (Excel)":
// membership number, first and last name, gender, club, nation, birth date, age group, then a
// column for each event type (figures first).
void WholeMeet::PastedRegistration() {
    std::string sheet;
    for (const auto& [club, swimmers] : kPastedClubs)
        for (const Swimmer& swimmer : swimmers)
            sheet += std::string("\t") + swimmer.first + "\t" + swimmer.last + "\tF\t" + club +
                     "\tCAN\t\t" + swimmer.group + "\t" +
                     (std::string_view(swimmer.group) == "Senior" ? "" : "1") + "\r\n";
    QGuiApplication::clipboard()->setText(QString::fromStdString(sheet));
    ui->QueueAnswer(Answer::Ok);  // the rows are on the clipboard
    ui->QueueAnswer(Answer::Ok);  // added to the registrations there
    ui->QueueAnswer(Answer::No);  // the timetable is not made yet: no entries
    Window().Command("ImportEntriesfromtheClipboard1")->trigger();
    const std::vector<std::string> told = Told();
    ASSERT_EQ(told.size(), 3u);
    EXPECT_TRUE(told[0].starts_with("Select all cells")) << told[0];
    EXPECT_TRUE(told[1].starts_with("Registrations already exists")) << told[1];
    EXPECT_TRUE(told[2].starts_with("Would you like to automatically register")) << told[2];
    ExpectNothingTold();
    EXPECT_EQ(Window().NotebookPage(), Page::Competitors);
}

// The officials: a list pasted, "Import Officials from the Clipboard (Excel)" (first name, last
// name, region), then two more typed in on the Officials page from the Insert key.
void WholeMeet::Officials() {
    std::string list;
    for (const Official& official : kPastedOfficials)
        list +=
            std::string(official.first) + "\t" + official.last + "\t" + official.region + "\r\n";
    QGuiApplication::clipboard()->setText(QString::fromStdString(list));
    ui->QueueAnswer(Answer::Ok);  // the officials are replaced by the list
    Window().Command("ImportOfficialsfromtheClipboard1")->trigger();
    const std::vector<std::string> told = Told();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].starts_with("Select all cells")) << told[0];
    ASSERT_EQ(Window().NotebookPage(), Page::Judges);

    for (const Official& official : kTypedOfficials) {
        bool added = false;
        WhenModal("EditorForm", [&](QWidget& editor) {
            added = true;
            QTest::keyClicks(Child<QLineEdit>(editor, "JudgeLast_Name"), official.last);
            QTest::keyClicks(Child<QLineEdit>(editor, "JudgeFirst_Name"), official.first);
            QTest::keyClicks(Child<QLineEdit>(editor, "Judge_ClubCountry"), official.region);
            if (!Child<QCheckBox>(editor, "JudgeActive")->isChecked()) Click(editor, "JudgeActive");
            Click(editor, "ButtonOK");
        });
        QTest::keyClick(&Window(), Qt::Key_Insert);
        ASSERT_TRUE(added) << official.last;
    }
    ExpectNothingTold();
}

// Every member the steps brought, as the pages list them: the swimmers with their clubs, the
// coaches taking part, the officials with their regions.
void WholeMeet::ExpectMembers() {
    std::multiset<std::string> listed, brought;
    const StringGrid& grid = competition->main.GridCompetitors;
    for (int row = 2; row < grid.RowCount(); ++row)
        listed.insert(grid.Cell(SwimmerCol::Name, row) + " / " + grid.Cell(SwimmerCol::Club, row) +
                      " / " + grid.Cell(SwimmerCol::Level, row));
    auto bring = [&](const char* club, const Swimmer& swimmer) {
        brought.insert(ListedName(swimmer.last, swimmer.first) + " / " + club + " / " +
                       swimmer.group);
    };
    for (const auto& clubs : {kClubs, kPastedClubs})
        for (const auto& [club, swimmers] : clubs)
            for (const Swimmer& swimmer : swimmers) bring(club, swimmer);
    for (const Swimmer& swimmer : kRegisteredSwimmers) bring(kRegisteredClub, swimmer);
    EXPECT_EQ(listed, brought);

    std::set<std::string> coaches;
    const StringGrid& part = competition->members.GridPartCoaches;
    for (int row = 1; row < part.RowCount(); ++row)
        coaches.insert(part.Cell(CoachCol::Name, row) + " / " + part.Cell(CoachCol::Club, row));
    EXPECT_EQ(coaches,
              (std::set<std::string>{
                  ListedName(kTypedCoach.last, kTypedCoach.first) + " / " + kTypedCoach.club,
                  ListedName(kRegisteredCoach.last, kRegisteredCoach.first) + " / " +
                      kRegisteredCoach.club}));

    std::set<std::string> officials, named;
    const StringGrid& judges = competition->main.GridJudges;
    for (int row = 2; row < judges.RowCount(); ++row)
        officials.insert(judges.Cell(JudgeCol::Name, row) + " / " +
                         judges.Cell(JudgeCol::Nation, row) + " / " +
                         judges.Cell(JudgeCol::Participating, row));
    for (const auto& list : {kPastedOfficials, kTypedOfficials})
        for (const Official& official : list)
            named.insert(ListedName(official.last, official.first) + " / " + official.region +
                         " / 1");
    EXPECT_EQ(officials, named);
}

void WholeMeet::AddSwimmer(QWidget& form, const Swimmer& swimmer) {
    bool added = false;
    WhenModal("EditorForm", [&](QWidget& editor) {
        added = true;
        QTest::keyClicks(Child<QLineEdit>(editor, "Last_Name"), swimmer.last);
        QTest::keyClicks(Child<QLineEdit>(editor, "First_Name"), swimmer.first);
        auto* group = Child<QComboBox>(editor, "SwimmerGroup");
        const int at = group->findText(swimmer.group);
        ASSERT_GE(at, 0) << swimmer.group;
        group->setCurrentIndex(at);
        if (!Child<QCheckBox>(editor, "SwimmerActive")->isChecked()) Click(editor, "SwimmerActive");
        Click(editor, "ButtonOK");
    });
    Click(form, "SwimmerAdd");
    ASSERT_TRUE(added) << swimmer.last;
}

// The timetable, each event added from the Insert key through the record editor.
void WholeMeet::Timetable() {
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
            // A 3-panel routine's texts are those of a free or a technical routine.
            if (event.threePanels) {
                auto* texts = Child<QWidget>(editor, "TimeTableTextOption");
                bool chosen = false;
                for (QRadioButton* option : texts->findChildren<QRadioButton*>()) {
                    if (option->text() != event.texts) continue;
                    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
                    chosen = option->isChecked();
                }
                EXPECT_TRUE(chosen) << event.code << ": " << event.texts;
            }
            for (size_t k = 0; k < event.elements.size(); ++k) {
                const std::string n = std::to_string(k + 1);
                TypeInto(editor, ("TimeTableElement" + n).c_str(), event.elements[k].first);
                TypeInto(editor, ("TimeTableElementName" + n).c_str(), event.elements[k].second);
            }
            // A free routine's hybrids and acrobatics.
            if (event.new2022) {
                Child<QSpinBox>(editor, "TimeTableUse2022Hybrids")->setValue(event.hybrids);
                Child<QSpinBox>(editor, "TimeTableUse2022Acrobatics")->setValue(event.acrobatics);
            }
            // Swum in the event of another group: the groups merged.
            if (event.mergedWith) {
                auto* merge = Child<QComboBox>(editor, "TimeTableMergeGroup");
                const int at = merge->findText(event.mergedWith);
                ASSERT_GE(at, 0) << event.mergedWith;
                merge->setCurrentIndex(at);
            }
            // A final carries over part of its preliminary's scores. A new event starts from
            // what the last one typed: the carry-over left from it is cleared.
            auto* carryOver = Child<QLineEdit>(editor, "TimeTableCarryOverCode");
            if (event.carryOverFrom || !carryOver->text().isEmpty()) {
                carryOver->setFocus();
                carryOver->selectAll();
                QTest::keyClick(carryOver, Qt::Key_Delete);
                QTest::keyClicks(carryOver, event.carryOverFrom ? event.carryOverFrom : "");
                Child<QSpinBox>(editor, "TimeTableCarryOverPercent")
                    ->setValue(event.carryOverPercent);
            }
            Click(editor, "ButtonOK");
        });
        QTest::keyClick(&Window(), Qt::Key_Insert);
        ASSERT_TRUE(added) << event.code;
    }
    ExpectNothingTold();
    // Each day's events by their codes.
    EXPECT_EQ(TimetableCodes(), "1 2 7 3 4 5 9 6 8 ");
    ExpectMergedSolos();
}

// The 12 and Under solos swim in the Youth solo event: the Events page lists the two groups'
// solos as one event.
void WholeMeet::ExpectMergedSolos() {
    QTest::mouseClick(PageButton(Page::Events), Qt::LeftButton);
    ASSERT_EQ(Window().NotebookPage(), Page::Events);
    const StringGrid& table = competition->main.GridTimeTable;
    int row = 2;
    while (row < table.RowCount() && table.Cell(TimeTableCol::Code, row) != "9") ++row;
    ASSERT_LT(row, table.RowCount());
    EXPECT_EQ(table.Cell(TimeTableCol::MergeGroup, row), std::to_string(kYouth));
    EXPECT_EQ(
        MergedGroupList(competition->main, std::to_string(kYouth),
                        table.Cell(TimeTableCol::Event, row), table.Cell(TimeTableCol::Type, row)),
        "*" + std::to_string(kYouth) + "*" + std::to_string(kTwelveAndUnder) + "*");
}

}  // namespace tw::e2e
