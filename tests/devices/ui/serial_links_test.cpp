/*
 * Drives the keypad, console, scoreboard and score-macro links of a scoring window from outside,
 * with pseudo terminals as the serial devices and local-socket clients as the macro sender. Where
 * a device is used, its path goes into the link's port setting before the menu command that
 * connects is triggered. Incoming bytes are handled on the Qt event loop, so a test sends and then
 * waits with Within for a visible effect. Outgoing bytes are read back from the terminal and
 * compared with the expected frames. The last test leaves the page out and runs a ScoreMacroInput
 * of its own against a warning box that nests.
 */
#include "devices/ui/serial_links.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "devices/serial_frames.h"
#include "devices/ui/score_macro_input.h"
#include "platform/dialogs/scripted_ui.h"
#include "scoring/ui/recall_form.h"
#include "support/demo_events.h"
#include "support/demo_scoring_page.h"
#include "support/environment_variable.h"
#include "support/frame_text.h"
#include "support/on_dialog.h"
#include "support/pseudo_terminal.h"

namespace tw {
namespace {

using test::FrameText;

using namespace std::string_literals;

using test::kThreePanelSolo;

class SerialLinksTest : public test::DemoScoringPage {
protected:
    SerialLinksTest() {
        // The score-macro socket of this test's window, in a runtime folder of its own.
        runtime = folder.Path() / "runtime";
        std::filesystem::create_directory(runtime);
        // A runtime folder has to be its owner's alone, and the mode create_directory gives
        // depends on the umask.
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        // Emplaced here, not in an initializer, because the folder must exist first. It is set
        // before any test body runs, so SocketPath() resolves inside this test's folder.
        runtimeVariable.emplace("XDG_RUNTIME_DIR", runtime.string());
    }
    // Looked up by object name and dereferenced unchecked, so the page must already hold its
    // SerialLinks child.
    SerialLinks& Links() { return *Page().findChild<SerialLinks*>(QStringLiteral("SerialLinks")); }
    void Trigger(const char* command) { window->Command(command)->trigger(); }
    QString RoutineTime() {
        return Page().findChild<QLabel*>(QStringLiteral("RoutineTime"))->text();
    }
    QString Box(const char* name) { return Page().findChild<QLineEdit*>(name)->text(); }
    // Waits on the event loop, at most five seconds, for what the devices sent to be handled.
    static bool Within(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

    std::filesystem::path runtime;
    std::optional<test::ScopedEnvironmentVariable> runtimeVariable;
};

// A battery reply without a block check after it. Battery(3, "55") gives
// [SOH]03AL0005[STX]0550[EOT]: the keypad as two hex digits, then the percent between two zeros.
// `percent` has to be two digits to keep that four-character body.
std::string Battery(int keypad, const char* percent) {
    return FrameText("[SOH]") + HexPair(keypad) + FrameText("AL0005[STX]") + "0" + percent +
           FrameText("0[EOT]");
}

TEST_F(SerialLinksTest, KeypadRepliesArriveThroughTheLine) {
    PseudoTerminal keypads, console;
    Page();
    Choose(kThreePanelSolo);
    // The port must be set before the connect command, which otherwise tries the factory name and
    // fails, as FactoryPortNamesFailWithTheErrorBox shows.
    Links().Primary().Settings().port = keypads.Device();
    Links().Console().Settings().port = console.Device();
    Trigger("Kydon21Connect1");
    Trigger("ConnectKeypads1");
    ASSERT_TRUE(Links().Primary().Connected());
    EXPECT_EQ(window->Command("ConnectKeypads1")->text(), "Disconnect Keypads");
    EXPECT_TRUE(Page().findChild<QWidget*>(QStringLiteral("PanelBrumo"))->isVisible());
    // The welcome's clear screen goes out at once.
    const std::string clear = WithBlockCheck(KeypadFrame(1, 9, '#', "CS"));
    EXPECT_EQ(keypads.Receive(clear.size()), clear);

    // Two replies in one write, with "Z" where the first one's block check would stand. Keypad 2
    // comes last, so once its meter is right keypad 1's can be checked without a wait.
    keypads.Send(Battery(1, "87") + FrameText("Z") + Battery(2, "64"));
    ASSERT_TRUE(Within([&] { return Links().Cycle().Meter(0, 2) == "64%"; }));
    EXPECT_EQ(Links().Cycle().Meter(0, 1), "87%");
    // After a block-check byte and a doubled SOH the reply still reads from its own SOH.
    keypads.Send(FrameText("3[SOH]") + Battery(3, "55"));
    ASSERT_TRUE(Within([&] { return Links().Cycle().Meter(0, 3) == "55%"; }));

    // While the keypads are connected a console frame is logged and nothing more.
    const size_t logged = Links().LogLines().size();
    console.Send(FrameText("[SOH][DC3]R_F$[STX]       12[EOT]"));
    ASSERT_TRUE(Within([&] { return Links().LogLines().size() > logged; }));
    EXPECT_EQ(RoutineTime(), "");

    if (const char* shot = std::getenv("TIDEWELL_SCREENSHOT")) window->grab().save(shot);

    Trigger("ConnectKeypads1");
    EXPECT_FALSE(Links().Primary().Connected());
    EXPECT_FALSE(Page().findChild<QWidget*>(QStringLiteral("PanelBrumo"))->isVisible());
    const std::string log = ReadBytes(folder.Path() / "log.txt");
    EXPECT_NE(log.find("RX:"), std::string::npos);
    // The logged reply begins right at its own SOH, so the stray "3" and the first SOH did not get
    // into it.
    EXPECT_NE(log.find(";[SOH]03AL0005[STX]0550[EOT]"), std::string::npos);
    EXPECT_NE(log.find("[SOH]0109#SK0002[STX]00[EOT]"), std::string::npos);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(SerialLinksTest, RecallReopensTheChosenKeypad) {
    PseudoTerminal keypads;
    Page();
    Choose(kThreePanelSolo);
    Links().Primary().Settings().port = keypads.Device();
    Trigger("ConnectKeypadsCabled1");
    ASSERT_TRUE(Links().Primary().Connected());
    Page().findChild<QPushButton*>(QStringLiteral("ButtonCall"))->click();
    // The first function works in the dialog, the second opens it. The list counts from 0 and the
    // keypads from 1, so index 4 is keypad 5, the address in the frames expected below.
    OnDialog<TRecallForm>(
        [](TRecallForm& form) {
            EXPECT_EQ(form.ItemIndex(), 0);
            form.SetItemIndex(4);
            form.accept();
        },
        [&] { Page().findChild<QPushButton*>(QStringLiteral("ButtonRecall1"))->click(); });
    const std::string recall = WithBlockCheck(KeypadFrame(5, 5, '#', "CN")) +
                               WithBlockCheck(KeypadFrame(5, 5, '#', keypad::kScoreRequest));
    // The connect's alive poll goes out keypad by keypad first; the recall's two frames follow.
    std::string sent;
    EXPECT_TRUE(Within([&] {
        // The read limit is far above what is sent, so a read brings whatever came within 10 ms.
        // The pieces are joined because the two frames may be split between reads.
        sent += keypads.Receive(1 << 20, std::chrono::milliseconds(10));
        return sent.find(recall) != std::string::npos;
    })) << ReadableFrame(sent);

    // No other entry's marks are edited while the keypads fill the boxes.
    auto* box = Page().findChild<QLineEdit*>(QStringLiteral("Score11x3"));
    QTest::mouseDClick(box, Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Enter in a score box validates the call: thanks, the marks echoed, the entry stored.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    // Checked with no wait: the row has moved by the time the key press returns, whatever the
    // keypads answer.
    EXPECT_EQ(Page().Session().ScoringGrid.CurrentRow(), 2);
    const std::string thanks = WithBlockCheck(
        KeypadFrame(1, 9, '#', DisplayCommand(PaddedDisplay("111000Thank you !!!!"))));
    EXPECT_TRUE(Within([&] {
        // `sent` still holds the earlier bytes, so a thanks frame that was read along with the
        // recall is found too.
        sent += keypads.Receive(1 << 20, std::chrono::milliseconds(10));
        return sent.find(thanks) != std::string::npos;
    })) << ReadableFrame(sent);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(SerialLinksTest, ConsoleFramesOnePerChunkAndTheScoreboard) {
    PseudoTerminal console, board;
    Page();
    Choose(kThreePanelSolo);
    Links().Console().Settings().port = console.Device();
    Links().Scoreboard().Settings().port = board.Device();
    // A fixed clock makes the text of the scoreboard test below predictable.
    Links().timeOfDay = [] { return "14:05:09"s; };
    Trigger("ScoreboardConnect1");
    ASSERT_TRUE(Links().Scoreboard().Connected());
    EXPECT_EQ(RoutineTime(), "0.0");
    const std::string start = FrameText("[SOH][DC4]S02[STX][BS]");
    // An update of the board is the same 12-character text in two frames, the second with an LF
    // before its two spaces. Times keep their decimal point in the ninth place: seven spaces
    // before "0.0", six before "12." and "75.4". Reading exactly this many bytes leaves the next
    // update untouched.
    auto frames = [&](const std::string& text) {
        return start + FrameText("  [STX]") + text + FrameText("[EOT]") + start +
               FrameText("[LF]  [STX]") + text + FrameText("[EOT]");
    };
    EXPECT_EQ(board.Receive(frames("       0.0  ").size()), frames("       0.0  "));
    Trigger("Kydon21Connect1");
    EXPECT_EQ(window->Command("Kydon21Connect1")->text(), "Kydon 21 Disconnect");

    // Two frames in one chunk, of which only the first is taken now: "12." shows while 75.4 stays
    // queued.
    console.Send(FrameText("[SOH][DC3]R_F$[STX]       12[EOT][SOH][DC3]N_F$[STX]       75.4[EOT]"));
    ASSERT_TRUE(Within([&] { return RoutineTime() == "12."; }));
    EXPECT_EQ(board.Receive(frames("      12.   ").size()), frames("      12.   "));
    console.Send(FrameText("[SOH][STX][ERP][EOT]"));  // the second frame waited for this chunk
    ASSERT_TRUE(Within([&] { return RoutineTime() == "75.4"; }));
    EXPECT_EQ(board.Receive(frames("      75.4  ").size()), frames("      75.4  "));
    // This chunk only pushes the queued clear through. Its own frame is now the one waiting, so
    // the 1 is not shown.
    console.Send(FrameText("[SOH][DC3]R_F$[STX]        1[EOT]"));
    ASSERT_TRUE(Within([&] { return RoutineTime() == ""; }));  // the clear, one chunk later
    EXPECT_EQ(board.Receive(frames(std::string(12, ' ')).size()), frames(std::string(12, ' ')));

    Trigger("ScoreboardTest1");
    EXPECT_EQ(board.Receive(frames("   14:05:09 ").size()), frames("   14:05:09 "));
    Trigger("ScoreboardClear1");
    EXPECT_EQ(board.Receive(frames(std::string(12, ' ')).size()), frames(std::string(12, ' ')));
    Trigger("ScoreboardConnect1");  // the blank text before the port closes
    EXPECT_EQ(board.Receive(frames(std::string(12, ' ')).size()), frames(std::string(12, ' ')));
    EXPECT_FALSE(Links().Scoreboard().Connected());
}

TEST_F(SerialLinksTest, FactoryPortNamesFailWithTheErrorBox) {
    Page();
    Choose(kThreePanelSolo);
    Trigger("ConnectKeypads1");
    // With no port set the connect fails on the factory name: one message, no connection, and the
    // two commands below stay hidden.
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_NE(ui.Messages()[0].text.find("\"COM9\" is no serial device"), std::string::npos);
    EXPECT_FALSE(Links().Primary().Connected());
    EXPECT_FALSE(window->Command("VelmarKeypads1")->isVisible());
    EXPECT_FALSE(window->Command("Scoring1")->isVisible());
}

TEST_F(SerialLinksTest, ScoreMacrosThroughTheSocket) {
    Page();
    Choose(kThreePanelSolo);
    const std::string path = ScoreMacroInput::SocketPath();
    EXPECT_EQ(path, (runtime / "tidewell-Quellon").string());
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // The mask drops the file-type bits. 0600 leaves the socket to its owner, as connecting needs
    // write permission on it.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A failed ASSERT leaves only this lambda, not the test; the wait after the call then fails as
    // well.
    auto send = [&](const QByteArray& macro) {
        QLocalSocket client;
        client.connectToServer(QString::fromStdString(path));
        ASSERT_TRUE(client.waitForConnected(5000));
        client.write(macro);
        ASSERT_TRUE(client.waitForBytesWritten(5000));
        client.disconnectFromServer();
    };
    // Filled beforehand to show that a field of -1 leaves its box alone. In the macro below the
    // third field is -1, so 5.0 stays, and the sixth, 7.0, goes to Score21x3.
    Page().findChild<QLineEdit*>(QStringLiteral("Score13x3"))->setText(QStringLiteral("5.0"));
    send("^7.5^8.0^-1^0^6.5^7.0^\r\n");
    ASSERT_TRUE(Within([&] { return Box("Score11x3") == "7.5"; }));
    EXPECT_EQ(Box("Score12x3"), "8.0");
    EXPECT_EQ(Box("Score13x3"), "5.0");
    EXPECT_EQ(Box("Score21x3"), "7.0");
    EXPECT_TRUE(window->findChild<QTimer*>(QStringLiteral("GoGreen"))->isActive());

    // A blank field empties its box, unlike -1. The values between bars go to other boxes,
    // Score18x3 and Score28x3.
    send("^ ^|8.5|9.0|");
    ASSERT_TRUE(Within([&] { return Box("Score11x3") == ""; }));
    EXPECT_EQ(Box("Score18x3"), "8.5");
    EXPECT_EQ(Box("Score28x3"), "9.0");
    send("^1.5^2.5");  // the last field has no closing "^": it is lost
    ASSERT_TRUE(Within([&] { return Box("Score11x3") == "1.5"; }));
    EXPECT_EQ(Box("Score12x3"), "8.0");

    // Refused because the opening "^" is missing.
    send("7.5^");
    ASSERT_TRUE(Within([&] { return !ui.Messages().empty(); }));
    EXPECT_EQ(ui.Messages()[0].text, "Someone is trying to send score data.\rInvalid format");
    // 71,680 bytes that do begin with "^" are refused all the same, and the last good mark, 1.5,
    // stays in its box.
    send(QByteArray(70 * 1024, '^'));
    ASSERT_TRUE(Within([&] { return ui.Messages().size() == 2; }));
    EXPECT_EQ(Box("Score11x3"), "1.5");
}

// A warning box that runs the event loop while it is open, as a real one does, and meanwhile
// sends more texts that are no macros.
class NestingUi : public ScriptedUi {
public:
    std::function<void()> whileOpen;
    int depth = 0;
    int deepest = 0;

protected:
    Answer ShowMessageBox(const MessageBox& box) override {
        // Counts this box before anything else runs, so a second box opened meanwhile would raise
        // `deepest` to 2.
        deepest = std::max(deepest, ++depth);
        // The exchange empties whileOpen before calling it, so it runs for the first box only and
        // a nested box could not start it again.
        if (whileOpen) std::exchange(whileOpen, nullptr)();
        const Answer answer = ScriptedUi::ShowMessageBox(box);
        --depth;
        return answer;
    }
};

TEST_F(SerialLinksTest, BadMacrosShowOneWarningAtATimeAndIdleClientsAreBounded) {
    NestingUi warnings;
    // Declared after `warnings`, which it is given by reference, and so destroyed before it.
    ScoreMacroInput input(warnings, [] { return nullptr; }, nullptr);
    ASSERT_FALSE(input.Listen());
    const QString path = QString::fromStdString(ScoreMacroInput::SocketPath());
    auto send = [&](const QByteArray& macro) {
        QLocalSocket client;
        client.connectToServer(path);
        if (!client.waitForConnected(5000)) return;
        client.write(macro);
        client.waitForBytesWritten(5000);
        client.disconnectFromServer();
    };
    warnings.whileOpen = [&] {
        // Sent while the first box is still open: the 20 texts are counted as not shown instead of
        // opening boxes on top of it.
        for (int i = 0; i < 20; ++i) send("no macro");
        EXPECT_TRUE(QTest::qWaitFor([&] { return input.WarningsNotShown() == 20; }, 5000));
    };
    send("7.5^");
    ASSERT_TRUE(Within([&] { return warnings.Messages().size() == 1u; }));
    EXPECT_EQ(warnings.deepest, 1);
    EXPECT_EQ(input.WarningsNotShown(), 20);

    // Clients that connect and say nothing hold at most a few places; one more is turned away.
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    // Eight clients are kept and the ninth is dropped. It still connects at first, so the refusal
    // shows only as a later disconnect.
    for (int i = 0; i < 9; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(path);
        ASSERT_TRUE(idle.back()->waitForConnected(5000));
    }
    EXPECT_TRUE(Within([&] { return idle.back()->state() == QLocalSocket::UnconnectedState; }));
    // The eight that closed said nothing, which is no macro either; then a new client is read.
    idle.clear();
    // One warning from before plus eight for the clients that closed without a word makes 9; the
    // client turned away adds none.
    ASSERT_TRUE(Within([&] { return warnings.Messages().size() == 9u; }));
    send("8.0^");
    // The tenth warning shows that the closed clients gave their places back.
    EXPECT_TRUE(Within([&] { return warnings.Messages().size() == 10u; }));
}

}  // namespace
}  // namespace tw
