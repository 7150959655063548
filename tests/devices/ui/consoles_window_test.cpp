#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QThread>
#include <QFileDialog>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_purge_allocator();
// Freed memory is held back to catch late uses; the load test weighs what the program keeps, so
// the sanitizer holds back 16 MB rather than 256 MB, whose bookkeeping stays resident.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
#endif

#include <algorithm>
#include <cstring>
#include <optional>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "data/grid_layouts.h"
#include "devices/console_server.h"
#include "devices/ui/clients_form.h"
#include "devices/ui/console_link.h"
#include "platform/tcp/tcp_server.h"
#include "platform/grid/ui/string_grid_model.h"
#include "platform/grid/ui/string_grid_view.h"
#include "scoring/ui/scoring_page.h"
#include "support/demo_events.h"
#include "support/demo_scoring_page.h"
#include "support/on_dialog.h"
#include "support/timer_gaps.h"

namespace tw {
namespace {

using test::kJuniorTechnicalSolo;
constexpr int kTimerRow = 17;

class ConsolesWindow : public test::DemoScoringPage {
protected:
    ConsoleLink& Link() { return *Page().findChild<ConsoleLink*>(QStringLiteral("Consoles")); }
    QAction* Command(const char* name) { return window->Command(name); }
    template <typename T>
    T* In(QWidget& parent, const char* name) {
        return parent.findChild<T*>(QString::fromLatin1(name));
    }
    // The three judges and the timer, once the judges' marks are acknowledged.
    void StartConsoles(int elements) {
        consoles.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        consoles.start(QStringLiteral("python3"),
                       {QStringLiteral(TIDEWELL_CONSOLE_JUDGES), QString::number(Link().Port()),
                        QString::number(elements)});
        ASSERT_TRUE(WaitForLine("ready"));
    }
    bool WaitForLine(const char* line) {
        return QTest::qWaitFor(
            [&] {
                while (consoles.canReadLine())
                    if (consoles.readLine().trimmed() == line) return true;
                return consoles.state() == QProcess::NotRunning;
            },
            60000) &&
               consoles.state() != QProcess::NotRunning;
    }
    void Shoot(QWidget& widget, const char* name) {
        widget.grab().save(QString::fromStdString((folder.Path() / name).string()));
        if (const char* keep = std::getenv("TIDEWELL_SCREENSHOTS"))
            widget.grab().save(QString::fromLatin1(keep) + QLatin1Char('/') +
                               QString::fromLatin1(name));
    }

    QProcess consoles;
};

TEST_F(ConsolesWindow, JudgesMarksReachTheGridAndTheOperatorRunsTheConversation) {
    Choose(kJuniorTechnicalSolo);
    ASSERT_TRUE(Command("ClientConsoles1")->isEnabled());
    std::ofstream(folder.Path() / "TallyoConsoles.ini") << "[Consoles]\r\nAdmitted=127.0.0.1\r\n";
    Link().SetAddress("127.0.0.1", 0);
    Command("ConnectionsActivity1")->trigger();
    TClientsForm& form = Link().Form();
    ASSERT_TRUE(form.isVisible());
    EXPECT_EQ(form.width(), TClientsForm::kNarrowWidth);
    In<QPushButton>(form, "BConnect")->click();
    ASSERT_TRUE(Link().ServerActive());
    EXPECT_FALSE(In<QPushButton>(form, "BConnect")->isEnabled());
    EXPECT_TRUE(Command("DisconnectConsoles1")->isEnabled());

    const JudgeGridPanel& panel = Page().Session().panel2022;
    const int n = panel.elements.ElementCount;
    StartConsoles(n);
    for (int judge = 1; judge <= 3; ++judge)
        for (int row = 1; row <= n; ++row)
            EXPECT_EQ(panel.JudgeGrid.Cell(judge + 1, row), std::to_string(5 + judge) + ".50");
    EXPECT_EQ(Link().GridConnections().Cell(3, kTimerRow), "Active");

    // OK commits what the consoles sent.
    const int entry = std::stoi(Page().Session().ScoringGrid.Cell(ScoringCol::EntryRow, 1));
    Page().findChild<QTimer*>(QStringLiteral("TimerScoring"))->stop();
    In<QPushButton>(Page(), "ButtonOK2022")->click();
    EXPECT_NE(competition.main.GridTeamComposition.Cell(EntryCol::Panel1Marks, entry)
                  .find("6.50^"),
              std::string::npos);
    EXPECT_EQ(Page().Session().ScoringGrid.CurrentRow(), 2);

    // The timer's row, disconnected alone: its console hears "CD" with its code.
    auto* view = In<StringGridView>(form, "GridConnections");
    view->setCurrentIndex(view->model()->index(kTimerRow - 1, 0));
    auto* single = In<QPushButton>(form, "BDisconnectSingle");
    ASSERT_TRUE(single->isEnabled());
    EXPECT_EQ(single->text(), QStringLiteral("Disconnect Timer"));
    single->click();
    EXPECT_TRUE(WaitForLine("timer told"));

    Shoot(form, "consoles_narrow.png");
    In<QPushButton>(form, "SpeedButton1")->click();
    EXPECT_EQ(form.width(), TClientsForm::kWideWidth);
    Shoot(form, "consoles_wide.png");

    // The own connection cut while consoles are listed: the notice, and the meet manager back
    // in the conversation.
    auto* notice = window->findChild<TInvalidElements*>();
    ASSERT_TRUE(notice);
    ASSERT_GT(Link().ConnectedClients().size(), 1u);
    Link().Client().Cut();
    ASSERT_TRUE(QTest::qWaitFor([&] { return notice->isVisible(); }, 20000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto& names = Link().ConnectedClients();
            return Link().Client().Connected() &&
                   std::ranges::count(names, std::string("Zor Tidewell")) == 1 &&
                   names.size() > 1;
        },
        20000));
    notice->close();

    // "Disconnect Consoles" ends it without a notice.
    Command("DisconnectConsoles1")->trigger();
    QTest::qWait(0);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_FALSE(Link().ServerActive());
    EXPECT_TRUE(In<QPushButton>(form, "BConnect")->isEnabled());
    EXPECT_FALSE(Command("DisconnectConsoles1")->isEnabled());
    consoles.closeWriteChannel();
    consoles.waitForFinished(20000);
}

TEST_F(ConsolesWindow, AFloodLeavesTheWindowAnsweringAndTheJudgesMarksGoInAtOnce) {
    Choose(kJuniorTechnicalSolo);
    std::ofstream(folder.Path() / "TallyoConsoles.ini")
        << "[Consoles]\r\nAdmitted=127.0.0.1;127.0.0.3;127.0.0.4;127.0.0.5;127.0.0.6;127.0.0.7;"
           "127.0.0.8;127.0.0.9;127.0.0.10;127.0.0.11;127.0.0.12\r\n";
    Link().SetAddress("127.0.0.1", 0);
    Command("ConnectionsActivity1")->trigger();
    In<QPushButton>(Link().Form(), "BConnect")->click();
    ASSERT_TRUE(Link().ServerActive());

    // The window's event loop answers a 10 ms timer throughout; the longest wait is measured.
    test::TimerGaps gaps;
    gaps.Start();
    const int n = Page().Session().panel2022.elements.ElementCount;
    const int seats = Page().Session().panel2022.judges;
    ASSERT_GE(seats, 3);
    consoles.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    consoles.start(QStringLiteral("python3"),
                   {QStringLiteral(TIDEWELL_CONSOLE_FLOOD), QString::number(Link().Port()),
                    QString::number(n), QString::number(seats)});
    ASSERT_TRUE(WaitForLine("acknowledged"));
    const qint64 acknowledged = gaps.Elapsed();
    // Every judge's last round, in its own boxes.
    const StringGrid& grid = Page().Session().panel2022.JudgeGrid;
    for (int judge = 1; judge <= seats; ++judge) {
        for (int row = 1; row <= n; ++row)
            EXPECT_EQ(grid.Cell(judge + 1, row), "8.50") << "element judge " << judge;
        for (int row = n + 1; row <= n + 3; ++row)
            EXPECT_EQ(grid.Cell(judge + 1, row), "8.50") << "impression judge " << judge;
    }
    gaps.Stop();
    std::cerr << "flood: marks acknowledged after " << acknowledged
              << " ms; longest wait of the window's timer " << gaps.Longest() << " ms\n";
    EXPECT_LT(gaps.Longest(), 1000) << "the window stopped answering";

    // The address not admitted is one entry of the waiting list, and none of its frames is in
    // the log.
    auto* waiting = In<QListWidget>(Link().Form(), "WaitingConsoles");
    EXPECT_LE(waiting->count(), 1);
    Link().WindowTickTimer();
    EXPECT_FALSE(Link().Form().ActivityLines().join(QLatin1Char('\n')).contains(
        QStringLiteral("XYZZY")));
    EXPECT_LE(static_cast<size_t>(Link().Form().ActivityLines().size()), 20001u);
    Command("DisconnectConsoles1")->trigger();
    consoles.closeWriteChannel();
    consoles.waitForFinished(20000);
}

// What the program holds, read from /proc.
size_t Entries(const char* folder) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}
size_t Threads() { return Entries("/proc/self/task"); }
size_t Sockets() {
    size_t count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error))
        if (std::filesystem::read_symlink(entry.path(), error).string().starts_with("socket:"))
            ++count;
    return count;
}
// The address sanitizer keeps freed memory aside to catch late uses: it is let go first, so that
// what is counted is what the program holds.
double ResidentMegabytes() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_purge_allocator();
#endif
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}
// The CPU time the calling thread has used.
double ThreadSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}
qint64 Percentile(std::vector<qint64> values, double p) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, static_cast<size_t>(p * values.size()))];
}

// The score data of mark `k` of the console of `role`, as tests/devices/ui/console_load.py
// sends it.
std::string Quarter(int k) {
    char text[24];
    std::snprintf(text, sizeof text, "%d.%02d", k / 4, k % 4 * 25);
    return text;
}
std::string Marks(int role, int k, int elements) {
    using namespace ctl;
    std::string data;
    if (role >= 6 && role <= 10) {
        for (int i = 0; i < 3; ++i) data += Quarter(k) + DC2;
    } else if (role >= 11 && role <= 13) {
        const std::string c = std::to_string(k);
        data = std::string("F") + DC1 + c + DC2 + c + DC3 + c + DC4;
    } else if (role == 17) {
        char text[32];
        std::snprintf(text, sizeof text, "0:%02d%c0:%02d%c2:%02d%c", k, DC1, k, DC2, k, DC3);
        data = text;
    } else if (role == 18 || role == 19) {
        data = "-" + Quarter(k) + DC1 + "-" + Quarter(k) + DC2;
    } else {
        data = std::string("F") + DC1;
        for (int i = 0; i < elements; ++i) data += Quarter(k) + DC2;
    }
    return data;
}

TEST_F(ConsolesWindow, UnderLoadEveryMarkGoesInOnceInOrderAndTheWindowAnswers) {
    Choose(kJuniorTechnicalSolo);
    std::string admitted = "127.0.0.1";
    for (int console = 1; console <= 21; ++console)
        admitted += ";127.0.1." + std::to_string(console);
    std::ofstream(folder.Path() / "TallyoConsoles.ini")
        << "[Consoles]\r\nAdmitted=" << admitted << "\r\n";
    Link().SetAddress("127.0.0.1", 0);
    Command("ConnectionsActivity1")->trigger();
    In<QPushButton>(Link().Form(), "BConnect")->click();
    ASSERT_TRUE(Link().ServerActive());
    QTest::qWait(100);
    Link().WindowTickTimer();

    JudgeGridPanel& panel = Page().Session().panel2022;
    const int n = panel.elements.ElementCount;
    const int seats = panel.judges;
    const int sync = panel.elements.SyncJudgeCount;
    constexpr int kMarks = 40;
    constexpr int kRoles = 20;
    // The program's own threads and sockets before any console comes: the listener, the meet
    // manager's connection at both ends.
    const size_t threadsAtStart = Threads();
    const size_t socketsAtStart = Sockets();
    size_t mostThreads = 0;
    size_t mostSockets = 0;
    auto measure = [&] {
        mostThreads = std::max(mostThreads, Threads());
        mostSockets = std::max(mostSockets, Sockets());
    };

    // The boxes each seated judge's marks go into, read after every tick of the window: the mark
    // they show may only move on.
    auto boxMark = [&](int role) -> std::optional<int> {
        const StringGrid& grid = panel.JudgeGrid;
        for (int k = kMarks - 1; k >= 0; --k) {
            bool all = true;
            if (role <= 5) {
                for (int row = 1; row <= n; ++row) all = all && grid.Cell(role + 1, row) == Quarter(k);
            } else if (role <= 10) {
                for (int row = n + 1; row <= n + 3; ++row)
                    all = all && grid.Cell(role - 4, row) == Quarter(k);
            } else if (role <= 13) {
                for (int row = panel.FirstSyncRow(); row < panel.FirstSyncRow() + 3; ++row)
                    all = all && grid.Cell(role - 9, row) == std::to_string(k);
            } else if (role == 17) {
                char pool[16];
                std::snprintf(pool, sizeof pool, "2:%02d", k);
                all = panel.times[2] == pool;
            } else {
                all = panel.penalties[0] == "-" + Quarter(k);
            }
            if (all) return k;
        }
        return std::nullopt;
    };
    std::vector<int> boxed;  // the roles whose marks have boxes in this event
    for (int role = 1; role <= kRoles; ++role)
        if ((role <= 5 && role <= seats) || (role >= 6 && role <= 10 && role - 5 <= seats) ||
            (role >= 11 && role <= 13 && role - 10 <= sync) || role == 17)
            boxed.push_back(role);
    std::map<int, int> shown;
    std::vector<std::string> backwards;
    QObject::connect(&Link().WindowTick(), &QTimer::timeout, [&] {
        for (int role : boxed)
            if (const auto k = boxMark(role)) {
                if (*k < shown[role])
                    backwards.push_back(std::to_string(role) + ": " + std::to_string(*k) +
                                        " after " + std::to_string(shown[role]));
                shown[role] = *k;
            }
    });

    // The window's event loop answers a 10 ms timer throughout; every wait is kept.
    test::TimerGaps gaps([&] {
        if (gaps.Waits().size() % 5 == 0) measure();
    });
    const std::vector<qint64>& waits = gaps.Waits();

    std::vector<std::string> said;
    consoles.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&consoles, &QProcess::readyReadStandardOutput, [&] {
        while (consoles.canReadLine()) {
            said.push_back(consoles.readLine().trimmed().toStdString());
            if (said.back() == "measure") measure();
        }
    });
    auto heard = [&](const char* line) {
        return QTest::qWaitFor(
            [&] {
                return std::ranges::find(said, line) != said.end() ||
                       consoles.state() == QProcess::NotRunning;
            },
            60000) &&
               std::ranges::find(said, line) != said.end();
    };
    consoles.start(QStringLiteral("python3"),
                   {QStringLiteral(TIDEWELL_CONSOLE_LOAD), QString::number(Link().Port()),
                    QString::number(n), QString::number(kMarks)});
    ASSERT_TRUE(heard("ready"));
    // The load starts once the window has briefed every console that logged in.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Link().WindowTick().isActive(); }, 20000));
    QTest::qWait(200);
    Link().WindowTickTimer();
    const double residentAtStart = ResidentMegabytes();

    QElapsedTimer took;
    took.start();
    const double busyAtStart = ThreadSeconds();
    gaps.Start();
    consoles.write("go\n");
    ASSERT_TRUE(heard("sent")) << "the consoles stopped";
    // Every console's marks, each once and in the order sent, in the scores log.
    auto* scores = Link().Form().findChild<QPlainTextEdit*>(QStringLiteral("ScoresFile"));
    ASSERT_TRUE(scores);
    // A console's lines of the scores log, but for the notes that a judge has no seat.
    auto logged = [&](int role) {
        const QString code = QString::fromLatin1(ConsoleCode(role));
        std::vector<std::string> lines;
        for (const QString& line : scores->toPlainText().split(QLatin1Char('\n')))
            if (line.startsWith(code) && !line.endsWith(QStringLiteral("no seat of this event")))
                lines.push_back(line.toStdString());
        return lines;
    };
    auto expected = [&](int role) {
        std::vector<std::string> lines;
        for (int k = 0; k < kMarks; ++k)
            lines.push_back(std::string(ConsoleCode(role)) + ConsoleLogText(Marks(role, k, n)));
        return lines;
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return logged(kRoles).size() >= kMarks && logged(1).size() >= kMarks; }, 30000));
    QTest::qWait(100);
    const qint64 marksIn = took.elapsed();
    const double busy = ThreadSeconds() - busyAtStart;
    gaps.Stop();
    for (int role = 1; role <= kRoles; ++role)
        EXPECT_EQ(logged(role), expected(role)) << "console " << role;
    // The last mark of every seated judge is in its boxes, and no box ever went back.
    for (int role : boxed) EXPECT_EQ(boxMark(role), kMarks - 1) << "console " << role;
    for (int role : {18, 19}) EXPECT_EQ(boxMark(role), kMarks - 1) << "referee " << role;
    EXPECT_TRUE(backwards.empty()) << backwards.front();

    // The strangers cost nothing but their one waiting entry.
    EXPECT_LE(In<QListWidget>(Link().Form(), "WaitingConsoles")->count(), 1);
    EXPECT_FALSE(Link().Form().ActivityLines().join(QLatin1Char('\n')).contains(
        QStringLiteral("XYZZY")));
    // Of each wave of 30, the address's share was taken and the rest refused at once.
    EXPECT_GE(Link().Server().Refused(), 1000 - kMaxWaitingPerAddress * (1000 + 29) / 30);

    // The consoles leave; what the load cost is given back.
    consoles.write("stop\n");
    ASSERT_TRUE(heard("stopped"));
    consoles.closeWriteChannel();
    EXPECT_TRUE(consoles.waitForFinished(20000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Sockets() <= socketsAtStart; }, 20000));
    QTest::qWait(200);
    Link().WindowTickTimer();
    const double residentAfter = ResidentMegabytes();
    const qint64 seconds = took.elapsed();

    std::vector<qint64> lateness;
    for (qint64 wait : waits) lateness.push_back(std::max<qint64>(wait - 10, 0));
    std::cerr << "load: marks in after " << marksIn << " ms (the window's thread busy "
              << static_cast<int>(busy * 1000) << " ms of them), all over after " << seconds
              << " ms; timer waits p50 " << Percentile(waits, 0.5) << " ms, p99 "
              << Percentile(waits, 0.99) << " ms, max " << Percentile(waits, 1) << " ms over "
              << waits.size() << " beats; threads " << threadsAtStart << " at start, at most "
              << mostThreads << "; sockets " << socketsAtStart << " at start, at most "
              << mostSockets << "; resident " << residentAtStart << " MB at start, "
              << residentAfter << " MB after; " << Link().Server().Refused()
              << " connections refused\n";
    EXPECT_LT(Percentile(waits, 1), 1000) << "the window stopped answering";
    // One network thread serves every connection; at most the connections the server takes are
    // open, with one more accepted a moment before it is closed.
    EXPECT_LE(mostThreads, threadsAtStart);
    EXPECT_LE(mostSockets, socketsAtStart + kMaxConsoleConnections + 1);
    EXPECT_LE(residentAfter - residentAtStart, 20.0);
    Command("DisconnectConsoles1")->trigger();
}

// Hostile consoles, one scenario a test (tests/devices/ui/console_hostile.py), against the window
// connected with the consoles of `admitted` allowed in.
class HostileConsoles : public ConsolesWindow {
protected:
    void Connect(const std::string& admitted) {
        Choose(kJuniorTechnicalSolo);
        std::ofstream(folder.Path() / "TallyoConsoles.ini")
            << "[Consoles]\r\nAdmitted=127.0.0.1;" << admitted << "\r\n";
        Link().SetAddress("127.0.0.1", 0);
        Command("ConnectionsActivity1")->trigger();
        In<QPushButton>(Link().Form(), "BConnect")->click();
        ASSERT_TRUE(Link().ServerActive());
        elements = Page().Session().panel2022.elements.ElementCount;
    }
    void Play(const char* scenario) {
        consoles.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        consoles.start(QStringLiteral("python3"),
                       {QStringLiteral(TIDEWELL_CONSOLE_HOSTILE), QString::fromLatin1(scenario),
                        QString::number(Link().Port()), QString::number(elements)});
    }
    // The window goes on answering while it waits for the script's next line that starts with
    // `start`; the rest of that line.
    std::optional<std::string> Heard(const char* start) {
        std::optional<std::string> rest;
        // A wait that runs out leaves `rest` empty, which the caller checks.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                while (consoles.canReadLine())
                    said.push_back(consoles.readLine().trimmed().toStdString());
                for (; !rest && next < said.size(); ++next)
                    if (said[next].starts_with(start)) rest = said[next].substr(std::strlen(start));
                return rest || consoles.state() == QProcess::NotRunning;
            },
            60000));
        return rest;
    }
    void TearDown() override {
        if (Link().ServerActive()) Command("DisconnectConsoles1")->trigger();
        consoles.closeWriteChannel();
        consoles.waitForFinished(20000);
    }
    QString Activity() {
        Link().WindowTickTimer();
        return Link().Form().ActivityLines().join(QLatin1Char('\n'));
    }
    QStringList Lines(const char* list) {
        QStringList lines;
        auto* widget = In<QListWidget>(Link().Form(), list);
        for (int i = 0; i < widget->count(); ++i) lines << widget->item(i)->text();
        return lines;
    }

    int elements = 0;
    std::vector<std::string> said;  // the script's lines so far
    size_t next = 0;                // the first not yet looked at
};

// Seats of one admitted address flood valid marks: the flood costs them, and an honest judge's
// every mark is acknowledged within 2 s and goes in once, in order.
TEST_F(HostileConsoles, AFloodOfValidMarksLeavesAnHonestJudgeAcknowledgedAtOnce) {
    Connect("127.0.2.1;127.0.2.2");
    Play("marks");
    ASSERT_TRUE(Heard("ready"));
    consoles.write("go\n");
    const auto slowest = Heard("acked ");
    ASSERT_TRUE(slowest) << "the honest judge was not acknowledged";
    std::cerr << "valid-mark flood: the honest judge's slowest acknowledgement took " << *slowest
              << " ms\n";
    EXPECT_LT(std::stoi(*slowest), 2000);
    auto* scores = Link().Form().findChild<QPlainTextEdit*>(QStringLiteral("ScoresFile"));
    QStringList honest;
    for (const QString& line : scores->toPlainText().split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("J1  F[DC1]"))) honest << line.mid(10, 4);
    EXPECT_EQ(honest.join(QLatin1Char(' ')),
              QStringLiteral("0.50 1.50 2.50 3.50 4.50 5.50 6.50 7.50 8.50 9.50"));
    for (int row = 1; row <= elements; ++row)
        EXPECT_EQ(Page().Session().panel2022.JudgeGrid.Cell(2, row), "9.50");
}

// Addresses not admitted hold every place they can, reconnecting at once: each holds at most
// two, and a console from a new address is listed as waiting all the same and admitted.
TEST_F(HostileConsoles, SquattingStrangersLeaveANewConsoleWaiting) {
    Connect("127.0.2.1");
    Play("squat");
    ASSERT_TRUE(Heard("newcomer"));
    const QString newcomer = QStringLiteral("127.0.8.1");
    auto* waiting = In<QListWidget>(Link().Form(), "WaitingConsoles");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !waiting->findItems(newcomer, Qt::MatchExactly).isEmpty(); }, 20000))
        << "the new console never reached the waiting list";
    EXPECT_LE(waiting->count(), 11);
    waiting->setCurrentItem(waiting->findItems(newcomer, Qt::MatchExactly).front());
    In<QPushButton>(Link().Form(), "BAdmit")->click();
    EXPECT_TRUE(Heard("admitted"));
    EXPECT_TRUE(Heard("squatters gone"));
    EXPECT_FALSE(Activity().contains(QStringLiteral("Squatter")));
}

// A storm of logins in the meet manager's name from addresses not admitted: one line an address
// counts them apart from the log, and the judges' logins stay in the log.
TEST_F(HostileConsoles, ALoginStormLeavesTheSessionsLog) {
    Connect("127.0.2.1");
    Play("storm");
    ASSERT_TRUE(Heard("ready"));
    const QString judgesLogin = QStringLiteral("Judge 1 (Elements)");
    ASSERT_TRUE(Activity().contains(judgesLogin));
    consoles.write("go\n");
    const auto sent = Heard("stormed ");
    ASSERT_TRUE(sent);
    const QString after = Activity();
    EXPECT_TRUE(after.contains(judgesLogin));
    EXPECT_FALSE(after.contains(QStringLiteral("127.0.9.")));
    EXPECT_FALSE(after.contains(QStringLiteral("zor TIDEWELL")));
    // Each address's one line, its count updated in place.
    const QStringList refused = Lines("RefusedLogins");
    EXPECT_GT(refused.size(), 0);
    EXPECT_LE(refused.size(), 20);
    int counted = 0;
    for (const QString& line : refused) {
        const QStringList parts = line.split(QLatin1Char(' '));
        ASSERT_EQ(parts.size(), 4) << line.toStdString();
        EXPECT_TRUE(parts[0].startsWith(QStringLiteral("127.0.9."))) << line.toStdString();
        // However many of an address's logins the server read before the storm ended.
        EXPECT_EQ(parts.mid(2).join(QLatin1Char(' ')),
                  parts[1] == QStringLiteral("1") ? QStringLiteral("login refused")
                                                  : QStringLiteral("logins refused"))
            << line.toStdString();
        EXPECT_EQ(refused.count(line), 1);
        counted += parts[1].toInt();
    }
    EXPECT_GT(counted, 0);
    EXPECT_LE(counted, std::stoi(*sent));
}

// Marks that wait for the window when the operator chooses another event are not applied to it:
// they are dropped and logged once.
TEST_F(HostileConsoles, MarksQueuedWhenTheEventChangesAreDropped) {
    Connect("127.0.2.1");
    Play("queued");
    ASSERT_TRUE(Heard("ready"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Link().WindowTick().isActive(); }, 20000));
    // The window does not run its event loop from here until the event is changed: the marks
    // come and wait.
    consoles.write("go\n");
    consoles.waitForBytesWritten(20000);
    QByteArray said;
    while (!said.contains("sent") && consoles.waitForReadyRead(20000)) said += consoles.readAll();
    ASSERT_TRUE(said.contains("sent"));
    QElapsedTimer waited;
    waited.start();
    while (!Link().MessagesWaiting() && waited.elapsed() < 20000) QThread::yieldCurrentThread();
    ASSERT_TRUE(Link().MessagesWaiting());
    auto* events = Page().findChild<QComboBox*>(QStringLiteral("ScoreEventList"));
    int other = -1;
    for (int line = 0; line < events->count() && other < 0; ++line) {
        if (line == kJuniorTechnicalSolo) continue;
        Choose(line);
        if (Page().Session().panelKind == EntryPanelKind::System2022) other = line;
    }
    ASSERT_GE(other, 0) << "the demo has a second event under the 2022 system";
    const JudgeGridPanel& panel = Page().Session().panel2022;
    std::vector<std::string> judge2;
    for (int row = 1; row < panel.JudgeGrid.RowCount(); ++row)
        judge2.push_back(panel.JudgeGrid.Cell(2 + 1, row));
    auto* scores = Link().Form().findChild<QPlainTextEdit*>(QStringLiteral("ScoresFile"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return scores->toPlainText().contains(QStringLiteral("no longer in hand")); },
        20000));
    Link().WindowTickTimer();
    EXPECT_EQ(scores->toPlainText().count(QStringLiteral("no longer in hand")), 1);
    for (int row = 1; row < panel.JudgeGrid.RowCount(); ++row)
        EXPECT_EQ(panel.JudgeGrid.Cell(2 + 1, row), judge2[static_cast<size_t>(row - 1)])
            << "row " << row;
}

TEST_F(ConsolesWindow, APortInUseSaysSoOnceAndConnectStaysEnabled) {
    Choose(kJuniorTechnicalSolo);
    TcpServer other;
    ASSERT_FALSE(other.Listen("127.0.0.1", 0, '\x04', 4096, {}));
    Link().SetAddress("127.0.0.1", other.Port());
    Command("ConnectionsActivity1")->trigger();
    const size_t before = ui.Messages().size();
    In<QPushButton>(Link().Form(), "BConnect")->click();
    EXPECT_FALSE(Link().ServerActive());
    ASSERT_EQ(ui.Messages().size(), before + 1);
    EXPECT_NE(ui.Messages().back().text.find("cannot be opened"), std::string::npos);
    EXPECT_TRUE(In<QPushButton>(Link().Form(), "BConnect")->isEnabled());
}

// "Save Log File" proposes the data folder as the disk names it, accents included.
TEST_F(ConsolesWindow, TheLogFileIsProposedInTheDataFolder) {
    const std::filesystem::path data = folder.Path() / "Compétition d`hiver";
    std::filesystem::create_directories(data);
    competition.main.DataFolder = data;
    Choose(kJuniorTechnicalSolo);
    Command("ConnectionsActivity1")->trigger();
    QString proposed;
    OnDialog<QFileDialog>(
        [&](QFileDialog& dialog) {
            proposed = dialog.directory().absolutePath();
            dialog.reject();
        },
        [&] { In<QPushButton>(Link().Form(), "LMDButton1")->click(); });
    EXPECT_EQ(proposed.toStdString(), data.string());
}

}  // namespace
}  // namespace tw
