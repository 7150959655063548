#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <iostream>

#include "data/grid_layouts.h"
#include "devices/ui/clients_form.h"
#include "devices/ui/console_link.h"
#include "platform/tcp/tcp_server.h"
#include "platform/grid/ui/string_grid_model.h"
#include "platform/grid/ui/string_grid_view.h"
#include "scoring/ui/scoring_page.h"
#include "support/demo_scoring_page.h"

namespace tw {
namespace {

constexpr int kJuniorTechnicalSolo = 5;  // the demo's event under the 2022 system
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
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer beat;
    beat.setInterval(10);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    beat.start();
    const int n = Page().Session().panel2022.elements.ElementCount;
    const int seats = Page().Session().panel2022.judges;
    ASSERT_GE(seats, 3);
    consoles.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    consoles.start(QStringLiteral("python3"),
                   {QStringLiteral(TIDEWELL_CONSOLE_FLOOD), QString::number(Link().Port()),
                    QString::number(n), QString::number(seats)});
    ASSERT_TRUE(WaitForLine("acknowledged"));
    const qint64 acknowledged = clock.elapsed();
    // Every judge's last round, in its own boxes.
    const StringGrid& grid = Page().Session().panel2022.JudgeGrid;
    for (int judge = 1; judge <= seats; ++judge) {
        for (int row = 1; row <= n; ++row)
            EXPECT_EQ(grid.Cell(judge + 1, row), "8.50") << "element judge " << judge;
        for (int row = n + 1; row <= n + 3; ++row)
            EXPECT_EQ(grid.Cell(judge + 1, row), "8.50") << "impression judge " << judge;
    }
    beat.stop();
    std::cerr << "flood: marks acknowledged after " << acknowledged
              << " ms; longest wait of the window's timer " << longest << " ms\n";
    EXPECT_LT(longest, 1000) << "the window stopped answering";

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

}  // namespace
}  // namespace tw
