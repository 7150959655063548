// The scoring of the meet, as the recorder scores it on the Scoring page: marks typed into the
// entry panel or the 2022 judge grid and committed with Enter, a judge's column through the
// speed entry, marks from judging consoles; the standings feeds and the scoreboard's page after
// the commits; the cut to the final; a kill right after a commit.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTableWidget>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "devices/consoles.h"
#include "devices/scoreboard_page.h"
#include "devices/standings_feeds.h"
#include "devices/ui/clients_form.h"
#include "devices/ui/console_link.h"
#include "devices/ui/scb_controller.h"
#include "e2e/meet_plan.h"
#include "e2e/whole_meet.h"
#include "editor/ui/editor_form.h"
#include "entries/ui/team_form.h"
#include "platform/grid/ui/string_grid_view.h"
#include "scoring/ui/scoring_page.h"
#include "shell/main_frame.h"
#include "support/pick_event.h"

namespace tw::e2e {

namespace {

// Keys typed where the focus is, as the recorder types them.
void Type(const char* keys) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no box takes the typing of " << keys;
    QTest::keyClicks(focus, keys);
}

// A judging console on the loopback address, as the meet manager's consoles speak: frames of
// SOH, the command, the discipline, the sender's code, STX, the data and EOT. Every wait has a
// deadline.
class Console {
public:
    Console(int port, const std::string& name, const std::string& code) : code_(code) {
        socket_.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
        EXPECT_TRUE(socket_.waitForConnected(kDialogDeadlineMs)) << name;
        Send("CC", name);
    }
    void Send(const std::string& command, const std::string& data) {
        const std::string frame = std::string(1, ctl::SOH) + command + "FREE" + code_ +
                                  std::string(1, ctl::STX) + data + std::string(1, ctl::EOT);
        socket_.write(frame.data(), static_cast<qint64>(frame.size()));
        socket_.flush();
    }
    // An element judge's marks of the routine's elements.
    void SendElements(const std::vector<std::string>& marks) {
        std::string data = "F" + std::string(1, ctl::DC1);
        for (const std::string& mark : marks) data += mark + std::string(1, ctl::DC2);
        Send("SD", data);
    }
    // Whether a message of `command` has come, its data starting with `data`; the event loop
    // runs meanwhile, for the program's side of the conversation.
    bool Heard(const std::string& command, const std::string& data) {
        return QTest::qWaitFor(
            [&] {
                pending_ += socket_.readAll().toStdString();
                for (size_t end = pending_.find(ctl::EOT); end != std::string::npos;
                     end = pending_.find(ctl::EOT)) {
                    const std::string message = pending_.substr(0, end);
                    pending_.erase(0, end + 1);
                    const size_t stx = message.find(ctl::STX);
                    if (stx != std::string::npos && message.substr(1, 2) == command &&
                        message.compare(stx + 1, data.size(), data) == 0)
                        return true;
                }
                return false;
            },
            kDialogDeadlineMs);
    }

private:
    std::string code_;
    QTcpSocket socket_;
    std::string pending_;
};

}  // namespace

// The marks of the entry selected, typed row by row into the classic panel: a click on the
// row's first box, then two keys a mark, which move the focus on.
void WholeMeet::TypeMarks(const Marks& rows) {
    ASSERT_NO_FATAL_FAILURE(BackToMainWindow());
    for (size_t row = 0; row < rows.size(); ++row) {
        const std::string first = "Score" + std::to_string(row + 1) + "1";
        auto* box = Child<QLineEdit>(Scoring(), first.c_str());
        ASSERT_TRUE(box && box->isVisible()) << first;
        // A click into the box that has the focus would only move the cursor in its text, which
        // the focus selected as it came.
        if (!box->hasFocus()) QTest::mouseClick(box, Qt::LeftButton);
        for (const std::string& mark : rows[row]) Type(mark.c_str());
    }
}

// The recorder's eyes and keys are on the main window, whatever window closed last (its
// going may reach the window manager after the main window was raised).
void WholeMeet::BackToMainWindow() {
    ASSERT_TRUE(QTest::qWaitFor([&] {
        if (QApplication::activeWindow() == &Window()) return true;
        Window().activateWindow();
        return false;
    })) << "the main window stays inactive";
}

// Row `row` of the scoring grid clicked, its entry's marks in the panel.
void WholeMeet::ClickEntry(int row) {
    auto* grid = Child<StringGridView>(Scoring(), "ScoringGrid");
    ASSERT_NE(grid, nullptr);
    ClickCell(*grid, row, ScoringCol::Name);
    ASSERT_EQ(Scoring().Session().ScoringGrid.CurrentRow(), row);
}

ScoringPage& WholeMeet::Scoring() { return *Window().findChild<ScoringPage*>(); }

// The Scoring page, the event of timetable code `code` chosen from its list.
void WholeMeet::ChooseEvent(const char* code) {
    QTest::mouseClick(PageButton(Page::Scoring), Qt::LeftButton);
    ASSERT_EQ(Window().NotebookPage(), Page::Scoring);
    const StringGrid& timetable = competition->main.GridTimeTable;
    int line = 0;
    for (int row = 2; row < timetable.RowCount(); ++row)
        if (timetable.Cell(TimeTableCol::Code, row) == code) line = row - 1;
    ASSERT_GT(line, 0) << code;
    Child<QComboBox>(Window(), "ScoreEventList")->setCurrentIndex(line);
    ASSERT_NO_FATAL_FAILURE(BackToMainWindow());
}

// Enter, once the scoring timer of the commit before has run out: the page refuses a commit
// that follows another within it, as a recorder's second press of the key.
void WholeMeet::CommitWithEnter() {
    auto* timer = Child<QTimer>(Scoring(), "TimerScoring");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }));
    auto* held = Child<QTimer>(Scoring(), "EnterButtonTimer");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !held->isActive(); }));
    // Another window that came forward meanwhile does not take the key.
    ASSERT_NO_FATAL_FAILURE(BackToMainWindow());
    QWidget* box = Window().focusWidget();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_Return);
}

// The entries of the event on the Scoring page as its grid lists them: order, name, rank and
// score, a line each.
std::string WholeMeet::Standings() {
    const ScoringSession& session = Scoring().Session();
    const StringGrid& grid = session.ScoringGrid;
    const StringGrid& entries = competition->main.GridTeamComposition;
    std::string text;
    for (int row = 1; row < grid.RowCount(); ++row) {
        const int entry = EntryRowOf(grid, row, entries);
        if (entry < 1) continue;
        // The entry by its club and its first swimmer.
        const std::string& swimmers = entries.Cell(EntryCol::Swimmers, entry);
        const std::string first = swimmers.substr(1, swimmers.find(';', 1) - 1);
        text += entries.Cell(EntryCol::Order, entry) + " " + entries.Cell(EntryCol::Club, entry) +
                " " + first + " " + entries.Cell(EntryCol::Status, entry) + " " +
                entries.Cell(EntryCol::Score, entry) + " " + entries.Cell(EntryCol::Rank, entry) +
                "\n";
    }
    return text;
}

// The judges' marks of the entry of scoring-grid row `row` stored in its cell `col`
// (";m^..;m^..;"), apart.
std::string WholeMeet::StoredMarks(int row, int col) {
    const StringGrid& entries = competition->main.GridTeamComposition;
    const int entry = EntryRowOf(Scoring().Session().ScoringGrid, row, entries);
    const std::string& stored = entries.Cell(col, entry);
    std::string marks;
    for (size_t at = stored.find(';'); at + 1 < stored.size(); at = stored.find(';', at + 1))
        marks += (marks.empty() ? "" : " ") + stored.substr(at + 1, stored.find('^', at) - at - 1);
    return marks;
}

// In the team builder of event `code`, entry `row` of its list marked by the box `status`
// ("Scratch" or "DSQ").
void WholeMeet::MarkEntry(const char* code, int row, const char* status) {
    ASSERT_NO_FATAL_FAILURE(OpenEvent(code, [&](TTeamForm& form) {
        ClickCell(*Child<StringGridView>(form, "GridCompetingTeams"), row, CompetingTeamsCol::Club);
        ASSERT_EQ(form.Builder().SelectedEntry(), row);
        Click(form, status);
        EXPECT_TRUE(Child<QCheckBox>(form, status)->isChecked()) << status;
        Click(form, "ButtonOK");
    }));
}

// Entries `first` to `last` of the figures event shown, in start order, each by four figures of
// five marks that differ from entry to entry.
void WholeMeet::ScoreTheOthers(int first, int last) {
    for (int row = first; row <= last; ++row) {
        ASSERT_NO_FATAL_FAILURE(ClickEntry(row));
        Marks marks(4);
        for (int figure = 0; figure < 4; ++figure)
            for (int judge = 0; judge < 5; ++judge)
                marks[figure].push_back(
                    std::to_string(50 + (row * 7 + figure * 3 + judge * 2) % 30));
        TypeMarks(marks);
        CommitWithEnter();
    }
}

// The standings feeds as the last commit left them, and the scoreboard's page when it is made,
// the same as the golden ones of feeds/`name`.
void WholeMeet::ExpectFeeds(const std::string& name) {
    Snapshot feeds;
    if (fs::exists(folder.Path() / kPageFileName))
        feeds[std::string(kPageFileName)] = ReadBytes(folder.Path() / kPageFileName);
    for (std::string_view file : kFeedFiles) {
        const fs::path path = folder.Path() / std::string(file);
        if (fs::exists(path))
            feeds[std::string(file)] = StableFeed(std::string(file), ReadBytes(path));
    }
    ExpectAsGolden("feeds/" + name, feeds);
}

// The missing-mark question was asked, once, with `text` at its start, since the boxes read
// before.
void WholeMeet::ExpectAsked(const std::string& text) {
    const std::vector<std::string> told = Told();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].substr(0, text.size()), text);
    EXPECT_EQ(ui->Unused(), 0u);
}

// The figures of both groups by typed marks: four figures of five judges an entry. A swimmer
// scratched before her event is passed over; a mark left out is asked about at the commit.
void WholeMeet::ScoreFigures() {
    // DOUCET, Ivy does not start: she is scratched in the team builder before the event.
    ASSERT_NO_FATAL_FAILURE(MarkEntry("1", 3, "Scratch"));
    ASSERT_NO_FATAL_FAILURE(ChooseEvent("1"));
    TypeMarks({{"65", "70", "68", "72", "66"},
               {"60", "62", "61", "63", "64"},
               {"55", "58", "57", "56", "59"},
               {"70", "71", "69", "72", "68"}});
    CommitWithEnter();
    // Judge 3's mark of the second figure was missed: the mean of the others stands in for it.
    ui->QueueAnswer(Answer::Yes);
    TypeMarks({{"66", "69", "67", "70", "68"},
               {"61", "63", "00", "62", "65"},
               {"57", "56", "58", "55", "60"},
               {"72", "70", "71", "73", "69"}});
    CommitWithEnter();
    ExpectAsked("We are missing 1 score for judge #3 on panel 2");
    ASSERT_NO_FATAL_FAILURE(ScoreTheOthers(4, 9));
    EXPECT_EQ(StoredMarks(2, EntryCol::Panel2Marks), "6.1 6.3 6.3 6.2 6.5 0.0");
    EXPECT_EQ(Standings(),
              "1 DAUPHINS ARSENAULT, Lea OK 64.0909 4\n"
              "2 DAUPHINS BOUDREAU, Mia OK 64.4697 3\n"
              "3 HARBOUR STARS DOUCET, Ivy SCR 0.0000 9\n"
              "4 DAUPHINS FRASER, Ella OK 56.9091 8\n"
              "5 DAUPHINS GIROUARD, Ines OK 63.3636 5\n"
              "6 DAUPHINS HEBERT, Jade OK 70.3636 1\n"
              "7 DAUPHINS LEGER, Kate OK 67.6364 2\n"
              "8 DAUPHINS MARTIN, Lina OK 57.7273 7\n"
              "9 DAUPHINS NADEAU, Mila OK 61.3636 6\n");

    ASSERT_NO_FATAL_FAILURE(ChooseEvent("2"));
    TypeMarks({{"50", "52", "51", "53", "54"},
               {"48", "47", "49", "50", "46"},
               {"55", "54", "53", "56", "52"},
               {"51", "50", "52", "49", "53"}});
    CommitWithEnter();
    // Judge 5 gave no mark for the first figure, the judges could not agree: the zero stays.
    ui->QueueAnswer(Answer::No);
    TypeMarks({{"52", "53", "51", "54", "00"},
               {"49", "50", "48", "51", "47"},
               {"56", "55", "54", "57", "53"},
               {"50", "51", "49", "52", "48"}});
    CommitWithEnter();
    ExpectAsked("We are missing 1 score for judge #5 on panel 1");
    ASSERT_NO_FATAL_FAILURE(ScoreTheOthers(3, 9));
    // The standings feeds are the routines': a figures event writes none.
    for (std::string_view file : kFeedFiles) EXPECT_FALSE(fs::exists(folder.Path() / file)) << file;
    EXPECT_EQ(StoredMarks(2, EntryCol::Panel1Marks), "5.2 5.3 5.1 5.4 0.0 0.0");
    EXPECT_EQ(Standings(),
              "1 DAUPHINS CORMIER, Zoe OK 51.1449 9\n"
              "2 HARBOUR STARS EVANS, Ana OK 51.3623 8\n"
              "3 DAUPHINS ARSENEAU, Anna OK 64.1256 3\n"
              "4 DAUPHINS BERNARD, Bea OK 57.1159 7\n"
              "5 DAUPHINS COMEAU, Cleo OK 63.6522 4\n"
              "6 DAUPHINS DAIGLE, Dora OK 70.6522 1\n"
              "7 DAUPHINS ETHIER, Elsa OK 66.9469 2\n"
              "8 DAUPHINS FOREST, Faye OK 57.6473 6\n"
              "9 DAUPHINS GODIN, Gwen OK 61.6522 5\n");
    ExpectNothingTold();
}

// The free combination's preliminary by typed marks, one panel of five judges: the first two
// entries tie; the third entry is disqualified after its swim.
void WholeMeet::ScorePreliminary() {
    ASSERT_NO_FATAL_FAILURE(ChooseEvent("5"));
    const std::vector<Marks> marks{{{"78", "80", "79", "81", "77"}},
                                   {{"79", "78", "80", "77", "81"}},
                                   {{"70", "72", "71", "69", "73"}}};
    // The pool's scoreboard shows the ranking after each swim: "Main.txt" is made for it.
    Window().Command("TurnOnMainTXT")->trigger();
    ASSERT_TRUE(Window().Command("TurnOnMainTXT")->isChecked());
    Window().Command("ShowControllerWindow1")->trigger();
    auto* scoreboard = Window().findChild<TScbController*>();
    ASSERT_NE(scoreboard, nullptr);
    ASSERT_TRUE(scoreboard->isVisible());
    for (size_t entry = 0; entry < marks.size(); ++entry) {
        TypeMarks(marks[entry]);
        CommitWithEnter();
        Click(*scoreboard, "ButtonRanking");
        ExpectFeeds("5_" + std::to_string(entry + 1));
    }
    // The scoreboard goes back to the pool's own program: the page stays as it was last made.
    Window().Command("TurnOnMainTXT")->trigger();
    EXPECT_FALSE(Window().Command("TurnOnMainTXT")->isChecked());
    scoreboard->close();
    ASSERT_NO_FATAL_FAILURE(BackToMainWindow());
    EXPECT_EQ(Standings(),
              "1 DAUPHINS ARSENAULT, Lea OK 7.9000 1\n"
              "2 HARBOUR STARS ALLEN, Amy OK 7.9000 1\n"
              "3 NORTHSHORE AQUATICS AUCOIN, Chloe OK 7.1000 3\n");
    // The referee disqualifies the third entry after its swim.
    ASSERT_NO_FATAL_FAILURE(MarkEntry("5", 3, "DSQ"));
    ASSERT_NO_FATAL_FAILURE(ChooseEvent("5"));
    EXPECT_EQ(Standings(),
              "1 DAUPHINS ARSENAULT, Lea OK 7.9000 1\n"
              "2 HARBOUR STARS ALLEN, Amy OK 7.9000 1\n"
              "3 NORTHSHORE AQUATICS AUCOIN, Chloe DSQ 7.1000 3\n");
    ExpectNothingTold();
}

// The 3-panel team by the speed entry: each judge's column of marks for both teams typed in the
// window that a double click on the judge's box opens. Until a panel's last judge is typed the
// other judges' marks are missing, which the recorder is asked about for each team and answers
// No: the zeros stand until the marks come.
void WholeMeet::ScoreThreePanelEvent() {
    ASSERT_NO_FATAL_FAILURE(ChooseEvent("4"));
    ASSERT_NO_FATAL_FAILURE(ClickEntry(1));
    // By panel, by judge: the first team's mark, the second's.
    const std::vector<std::vector<std::pair<const char*, const char*>>> marks{
        {{"6.5", "6.0"}, {"6.8", "6.2"}, {"6.6", "6.1"}, {"6.7", "5.9"}, {"6.9", "6.3"}},
        {{"7.0", "6.4"}, {"7.2", "6.6"}, {"7.1", "6.5"}, {"6.9", "6.7"}, {"7.3", "6.3"}},
        {{"5.5", "5.0"}, {"5.7", "5.2"}, {"5.6", "5.1"}, {"5.8", "4.9"}, {"5.4", "5.3"}}};
    for (size_t panel = 0; panel < marks.size(); ++panel) {
        for (size_t judge = 0; judge < marks[panel].size(); ++judge) {
            const bool lastJudge = judge + 1 == marks[panel].size();
            if (!lastJudge)
                for (int team = 0; team < 2; ++team) ui->QueueAnswer(Answer::No);
            bool typed = false;
            WhenModal("SuperEntry", [&](QWidget& dialog) {
                typed = true;
                auto* grid = Child<QTableWidget>(dialog, "SpeedGrid");
                ASSERT_EQ(grid->rowCount(), 2);
                EXPECT_EQ(grid->currentRow(), 0);
                for (const char* mark : {marks[panel][judge].first, marks[panel][judge].second}) {
                    // The first key opens the cell's editor, which takes the others.
                    for (const char* key = mark; *key; ++key)
                        QTest::keyClick(dialog.focusWidget(), *key);
                    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
                    QTest::keyClick(dialog.focusWidget(), Qt::Key_Down);
                }
                Click(dialog, "OK");
            });
            const std::string box =
                "Score" + std::to_string(panel + 1) + std::to_string(judge + 1) + "x3";
            QTest::mouseDClick(Child<QLineEdit>(Scoring(), box.c_str()), Qt::LeftButton);
            ASSERT_TRUE(typed) << box;
            const std::vector<std::string> told = Told();
            EXPECT_EQ(told.size(), lastJudge ? 0u : 2u) << box;
            for (const std::string& question : told)
                EXPECT_EQ(question.substr(0, 15), "We are missing ") << box;
            EXPECT_EQ(ui->Unused(), 0u) << box;
        }
    }
    // The feeds show the event as the last column left it.
    ExpectFeeds("4");
    EXPECT_EQ(StoredMarks(1, EntryCol::Panel3Marks), "5.5 5.7 5.6 5.8 5.4 0.0");
    EXPECT_EQ(Standings(),
              "1 DAUPHINS ARSENEAU, Anna OK 65.3000 1\n"
              "2 HARBOUR STARS EVANS, Ana OK 59.6000 2\n");
    ExpectNothingTold();
}

// A routine without a coach card is scored without difficulty, which the recorder is told as
// it comes up and as its elements come to nothing; nothing else is told.
void WholeMeet::ExpectToldOfMissingCard(int entry) {
    for (const std::string& text : Told())
        EXPECT_TRUE(text.starts_with("No DDs have been found.") ||
                    text.starts_with("Deductions exceed the Elements total."))
            << entry << ": " << text;
}

// The 2022 solo through three judging consoles on the loopback address: the element judges 1
// to 3 send their marks of each routine from their consoles; the recorder types the other
// judges' marks into the judge grid and commits each routine with Enter.
void WholeMeet::ScoreWithConsoles() {
    ASSERT_NO_FATAL_FAILURE(ChooseEvent("3"));
    // The coach cards of the 12 and Under solos swum with the event were not handed in.
    const std::vector<std::string> told = Told();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].substr(0, 34), "Not all coach cards could be found");
    auto* link = Scoring().findChild<ConsoleLink*>(QStringLiteral("Consoles"));
    ASSERT_NE(link, nullptr);
    // The loopback address and a port the system gives: other programs may hold the protocol's.
    link->SetAddress("127.0.0.1", 0);
    Window().Command("ConnectionsActivity1")->trigger();
    TClientsForm& form = link->Form();
    ASSERT_TRUE(form.isVisible());
    Click(form, "BConnect");
    ASSERT_TRUE(link->ServerActive());
    Click(form, "SpeedButton1");
    std::vector<std::unique_ptr<Console>> consoles;
    for (int judge = 1; judge <= 3; ++judge)
        consoles.push_back(std::make_unique<Console>(
            link->Port(), "Judge " + std::to_string(judge) + " (Elements)",
            "J" + std::to_string(judge) + "  "));
    // The consoles wait on the loopback address until the recorder admits it.
    auto* waiting = Child<QListWidget>(form, "WaitingConsoles");
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting->count() > 0; }, kDialogDeadlineMs));
    waiting->setCurrentRow(0);
    Click(form, "BAdmit");
    for (int judge = 1; judge <= 3; ++judge)
        ASSERT_TRUE(consoles[judge - 1]->Heard("CC", "Judge " + std::to_string(judge)));
    form.close();
    ASSERT_NO_FATAL_FAILURE(BackToMainWindow());

    const JudgeGridPanel& panel = Scoring().Session().panel2022;
    const int entries = Scoring().Session().ScoringGrid.RowCount() - 1;
    for (int entry = 1; entry <= entries; ++entry) {
        // Marks in quarters of a point, from 6.00 to 8.75, and the two keys that type each.
        const auto quarters = [&](int judge, int row) {
            return (entry * 5 + judge * 3 + row * 7) % 12;
        };
        const auto mark = [&](int judge, int row) {
            const int q = quarters(judge, row);
            return std::to_string(6 + q / 4) + "." + std::array{"00", "25", "50", "75"}[q % 4];
        };
        const auto keys = [&](int judge, int row) {
            const int q = quarters(judge, row);
            return std::to_string(6 + q / 4) + "0257"[q % 4];
        };
        for (int judge = 1; judge <= 3; ++judge) {
            std::vector<std::string> marks;
            for (int row = 1; row <= 5; ++row) marks.push_back(mark(judge, row));
            consoles[judge - 1]->SendElements(marks);
            ASSERT_TRUE(consoles[judge - 1]->Heard("TX", "J" + std::to_string(judge)));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel.JudgeGrid.Cell(4, 5) == mark(3, 5); },
                                    kDialogDeadlineMs));
        for (int judge = 1; judge <= 3; ++judge)
            for (int row = 1; row <= 5; ++row)
                EXPECT_EQ(panel.JudgeGrid.Cell(judge + 1, row), mark(judge, row))
                    << "judge " << judge << ", element " << row;
        // Judges 4 and 5 of the elements, then the impression and the synchronization.
        auto* grid = Child<StringGridView>(Scoring(), "JudgeGrid");
        ClickCell(*grid, 1, 5);
        std::string typed;
        for (int judge = 4; judge <= 5; ++judge)
            for (int row = 1; row <= 5; ++row) typed += keys(judge, row);
        for (int judge = 1; judge <= 5; ++judge)
            for (int row = 6; row <= 8; ++row) typed += keys(judge, row);
        typed += "000000";  // no synchronization error
        Type(typed.c_str());
        CommitWithEnter();
        ExpectFeeds("3_" + std::to_string(entry));
        ExpectToldOfMissingCard(entry);
    }
    // The two Youth solos with their cards ahead; two 12 and Under solos tie.
    EXPECT_EQ(Standings(),
              "1 DAUPHINS BOUDREAU, Mia OK 105.1500 2\n"
              "2 DAUPHINS ARSENAULT, Lea OK 105.8375 1\n"
              "3 DAUPHINS CORMIER, Zoe OK 64.7500 5\n"
              "4 HARBOUR STARS EVANS, Ana OK 67.0000 3\n"
              "5 DAUPHINS FRASER, Ella OK 64.7500 5\n"
              "6 HARBOUR STARS DOUCET, Ivy OK 66.7500 4\n");
    Window().Command("DisconnectConsoles1")->trigger();
    ExpectNothingTold();
}

// The 3-panel technical team by typed marks: execution and impression judge after judge, the
// five elements down their rows judge after judge, then the walk-on, deck and pool times, and
// Enter.
void WholeMeet::ScoreTechnicalTeam() {
    ASSERT_NO_FATAL_FAILURE(ChooseEvent("7"));
    ASSERT_TRUE(Scoring().Session().technicalRoutine);
    const int entries = Scoring().Session().ScoringGrid.RowCount() - 1;
    for (int entry = 1; entry <= entries; ++entry) {
        ASSERT_NO_FATAL_FAILURE(BackToMainWindow());
        auto* first = Child<QLineEdit>(Scoring(), "Score11x3");
        if (!first->hasFocus()) QTest::mouseClick(first, Qt::LeftButton);
        // Two panels and five elements of five judges, in the order the focus runs.
        for (int mark = 0; mark < 35; ++mark)
            Type(std::to_string(60 + (entry * 11 + mark * 7) % 31).c_str());
        Type("30+");
        Type("15+");
        Type(("3" + std::to_string(40 + entry) + "0").c_str());
        CommitWithEnter();
        ExpectFeeds("7_" + std::to_string(entry));
    }
    EXPECT_EQ(Standings(),
              "1 DAUPHINS ARSENEAU, Anna OK 74.8000 2\n"
              "2 HARBOUR STARS EVANS, Ana OK 75.6790 1\n");
    const StringGrid& stored = competition->main.GridTeamComposition;
    const int first = EntryRowOf(Scoring().Session().ScoringGrid, 1, stored);
    EXPECT_EQ(stored.Cell(EntryCol::WalkOnTime, first) + " " +
                  stored.Cell(EntryCol::DeckTime, first) + " " +
                  stored.Cell(EntryCol::RoutineTime, first),
              "0:30 0:15 3:41.0");
    ExpectNothingTold();
}

// The 2022 team by the judge grid alone: each element judge's marks down the elements, each
// impression judge's three marks, the synchronization counts, and Enter.
void WholeMeet::ScoreTeam2022() {
    ASSERT_NO_FATAL_FAILURE(ChooseEvent("8"));
    const std::vector<std::string> told = Told();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].substr(0, 34), "Not all coach cards could be found");
    const JudgeGridPanel& panel = Scoring().Session().panel2022;
    const int entries = Scoring().Session().ScoringGrid.RowCount() - 1;
    for (int entry = 1; entry <= entries; ++entry) {
        ASSERT_NO_FATAL_FAILURE(BackToMainWindow());
        ClickCell(*Child<StringGridView>(Scoring(), "JudgeGrid"), 1, 2);
        std::string typed;
        const auto mark = [&](int judge, int row) {
            const int q = (entry * 5 + judge * 3 + row * 7) % 12;
            typed += std::to_string(6 + q / 4) + "0257"[q % 4];
        };
        for (int judge = 1; judge <= panel.elementJudges; ++judge)
            for (int row = 1; row <= panel.elements.ElementCount; ++row) mark(judge, row);
        for (int judge = 1; judge <= panel.impressionJudges; ++judge)
            for (int row = 1; row <= 3; ++row) mark(judge, 20 + row);
        for (int count = 0; count < 3 * panel.elements.SyncJudgeCount; ++count) typed += "00";
        Type(typed.c_str());
        CommitWithEnter();
        ExpectFeeds("8_" + std::to_string(entry));
        ExpectToldOfMissingCard(entry);
    }
    EXPECT_EQ(Standings(),
              "1 DAUPHINS ARSENAULT, Lea OK 129.6625 1\n"
              "2 HARBOUR STARS DOUCET, Ivy OK 67.5000 2\n");
    ExpectNothingTold();
}

// The cut: the final's team builder advances the two best of the preliminary.
void WholeMeet::CutToFinal() {
    bool cut = false;
    ASSERT_NO_FATAL_FAILURE(OpenEvent("6", [&](TTeamForm& form) {
        WhenModal("EditorForm", [&](QWidget& picker) {
            const StringGrid& timetable = competition->main.GridTimeTable;
            int row = 0;
            for (int r = 2; r < timetable.RowCount(); ++r)
                if (timetable.Cell(TimeTableCol::Code, r) == "5") row = r;
            test::PickEventOfRow(static_cast<TEditorForm&>(picker), *competition, row);
            WhenModal("FormCuts", [&](QWidget& cuts) {
                cut = true;
                Child<QSpinBox>(cuts, "CutChoice")->setValue(2);
                Click(cuts, "RepButton");
            });
            Click(picker, "ButtonOK");
        });
        Click(form, "ButtonAdvance");
        Click(form, "ButtonOK");
    }));
    ASSERT_TRUE(cut);
    // The tied entries, in the reverse order of the preliminary, unscored.
    ASSERT_NO_FATAL_FAILURE(ChooseEvent("6"));
    EXPECT_EQ(Standings(),
              "1 HARBOUR STARS ALLEN, Amy OK 0.0000 1/1\n"
              "2 DAUPHINS ARSENAULT, Lea OK 0.0000 1/2\n");
    ExpectNothingTold();
}

// The final by typed marks. The program is killed right after the first commit, and started
// again on what it left: the score committed is there.
void WholeMeet::ScoreFinal() {
    ASSERT_NO_FATAL_FAILURE(ChooseEvent("6"));
    TypeMarks({{"82", "81", "83", "80", "84"}});
    CommitWithEnter();
    ExpectFeeds("6_1");
    const std::string scored = Standings();
    EXPECT_EQ(scored,
              "1 HARBOUR STARS ALLEN, Amy OK 8.2000 1/1\n"
              "2 DAUPHINS ARSENAULT, Lea OK 0.0000 2/2\n");
    ASSERT_NO_FATAL_FAILURE(KillAndStartAgain());
    ASSERT_NO_FATAL_FAILURE(ChooseEvent("6"));
    EXPECT_EQ(Standings(), scored);
    // The event opens on its first entry: the recorder clicks the second.
    ASSERT_NO_FATAL_FAILURE(ClickEntry(2));
    TypeMarks({{"80", "79", "81", "78", "82"}});
    CommitWithEnter();
    ExpectFeeds("6_2");
    EXPECT_EQ(Standings(),
              "1 HARBOUR STARS ALLEN, Amy OK 8.2000 1/1\n"
              "2 DAUPHINS ARSENAULT, Lea OK 8.0000 2/2\n");
    // The final carries over the preliminary's 7.9000 at half weight: the scoring grid shows
    // the first finalist's carried points and championship total.
    const ScoringSession& session = Scoring().Session();
    const int judges = session.layout.judgesPerPanel;
    EXPECT_EQ(session.ScoringGrid.Cell(ScoringCol::CarriedPoints, 1) + " " +
                  session.ScoringGrid.Cell(ScoringCol::Championship(judges), 1),
              "7.9000 8.0500");
    ExpectNothingTold();
    // The recorder leaves the Scoring page from the main menu, the page buttons being hidden
    // while an event is scored.
    Window().Command("Events1")->trigger();
    EXPECT_EQ(Window().NotebookPage(), Page::Events);
}

// The program killed at once. Each commit writes the competition's files before Enter returns,
// so what is on the disk now is what a kill now would leave: it is copied aside, the program is
// ended without saving, and the copy put back as the data folder for the next start, so that
// nothing written after this moment counts. (The program runs in this process; a child killed
// for real would have to swim the whole meet again up to here, which the program's own
// killed-after-commit test does for a demo meet.)
void WholeMeet::KillAndStartAgain() {
    TempFolder left;
    fs::copy(folder.Path(), left.Path(), fs::copy_options::recursive);
    Window().Command("Closewithoutsaving1")->trigger();
    meetManager.reset();
    fs::remove_all(folder.Path());
    fs::copy(left.Path(), folder.Path(), fs::copy_options::recursive);
    competition = std::make_unique<Competition>();
    ui = std::make_unique<ScriptedUi>();
    heard = 0;
    ASSERT_EQ(Start(), MeetManager::StartOutcome::Running);
    ExpectNothingTold();
}

}  // namespace tw::e2e
