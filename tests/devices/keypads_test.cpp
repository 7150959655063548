/*
 * Runs a KeypadCycle against a fake host and scripted dialogs, then checks the frames it writes,
 * the marks it puts in the score panel and the timers and buttons it leaves. The frame builders
 * and the reply reader are tested alone first. The other tests connect a layout, call for marks,
 * feed replies in as text and move the host's clock by hand. Frames pile up in the host until they
 * are cleared, so a test clears them just before the step whose traffic it compares.
 */
#include "devices/keypads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "devices/serial_frames.h"
#include "platform/dialogs/scripted_ui.h"
#include "support/frame_text.h"

namespace tw {
namespace {

using test::FrameText;

using namespace std::string_literals;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The keypads' side of the line and the program around the cycle.
struct FakeHost : KeypadHost {
    // Time stands still unless Run moves it, so a timeout falls on the same step however slow the
    // machine is.
    KeypadTime now = KeypadTime{} + std::chrono::hours(24 * 20000);
    // Raw frames in the order sent, the block check still on the end; Sent strips it for
    // comparing.
    std::vector<std::string> written;
    std::vector<std::string> log;
    ScoreEntryPanel panel;
    std::vector<bool> commits;
    int reloads = 0;
    // The answer ChooseRecall gives: an index into the lines offered, counted from 0, or empty for
    // no choice.
    std::optional<int> recall;
    std::vector<std::string> recallLines;
    std::optional<BoxRef> focused;

    KeypadTime Now() override { return now; }
    void Write(std::string_view bytes) override { written.emplace_back(bytes); }
    void Log(const std::string& line) override { log.push_back(line); }
    ScoreEntryPanel& Boxes() override { return panel; }
    std::string EventText() override { return FrameText("12 & Under Solo [xC9]lite"); }
    std::string RoutineOrder() override { return "4"; }
    std::string RoutineName() override { return FrameText("Zo[xE9] Tremblay"); }
    std::optional<int> ChooseRecall(const std::vector<std::string>& lines) override {
        recallLines = lines;
        return recall;
    }
    void CommitRow(bool store) override { commits.push_back(store); }
    void ReloadRow() override { ++reloads; }
    void FocusBox(BoxRef box) override { focused = box; }
    void Changed() override {}

    // The frames written, without their block check, as the log shows them.
    std::vector<std::string> Sent() const {
        // The last byte of a frame must equal the block check of all the bytes before it. The
        // check is an EXPECT because an ASSERT cannot be used in a function that returns a value,
        // and a bad frame still appears in the list.
        std::vector<std::string> shown;
        for (const std::string& frame : written) {
            EXPECT_EQ(frame.back(), BlockCheck(frame.substr(0, frame.size() - 1)))
                << ReadableFrame(frame);
            shown.push_back(ReadableFrame(frame.substr(0, frame.size() - 1)));
        }
        return shown;
    }
};

// The cycle holds on to the host and the dialogs given to it, so both are declared before it: they
// are built first and destroyed last.
struct Keypads : ::testing::Test {
    FakeHost host;
    ScriptedUi ui;
    KeypadCycle cycle{host, ui};

    // The layout has to be set before Connected, which starts the traffic for its keypads. A
    // wireless test gets the welcome frames still in the host, while a cabled one starts after
    // twenty clock steps, more than the fifteen keypads of the largest cabled layout here.
    void Connect(KeypadLayout layout, bool cabled) {
        cycle.SetLayout(layout);
        for (auto& row : host.panel.marks) row.fill("0.0");
        cycle.Connected(cabled);
        if (cabled) Run(milliseconds(1000));  // the first alive poll goes out keypad by keypad
    }
    // The clock moves on in steps of 50 ms, as the program's timer would see it.
    void Run(milliseconds span) {
        // The clock moves before Advance, so the cycle sees the new time. A span that is no
        // multiple of 50 ms is rounded up: 120 ms makes three steps.
        for (milliseconds done{0}; done < span; done += milliseconds(50)) {
            host.now += milliseconds(50);
            cycle.Advance();
        }
    }
    // Builds a reply as the reader takes it, with no block check: keypad 12, "AL0005" and "0870"
    // give "[SOH]0CAL0005[STX]0870[EOT]".
    void Reply(int keypad, const std::string& head, const std::string& data) {
        cycle.Reply(FrameText("[SOH]") + HexPair(keypad) + head + FrameText("[STX]") + data +
                    FrameText("[EOT]"));
    }
    void Mark(int keypad, const std::string& mark) { Reply(keypad, "KY0009", "0000" + mark); }
    // The percentage must have two digits, since a battery reply is recognised by its length: "87"
    // becomes "0870" and a frame of 15 characters.
    void Battery(int keypad, const std::string& percent) {
        Reply(keypad, "AL0005", "0" + percent + "0");
    }
    void Ack(int keypad) { Reply(keypad, "AY0003", "00"); }
    // Empties the traffic and the log; the marks, the commits and the clock keep their state.
    void Clear() {
        host.written.clear();
        host.log.clear();
    }
};

// A frame opens with the first and last keypad it is meant for, two hex digits each: 1 to 24 is
// 0118 and 11 to 15 is 0B0F. The length of a display command counts one more than its text: 28
// characters give 001D, which is 29, and 25 give 001A.
TEST(KeypadFrames, CommandsAsSent) {
    struct Case {
        std::string frame;
        std::string shown;
    };
    // Twenty characters here, so eight blanks are added to reach 28; a text that is too long is
    // cut to the same 28.
    const std::string padded = PaddedDisplay("111000Thank you !!!!");
    for (const Case& c : std::vector<Case>{
             {KeypadFrame(1, 24, '$', "AL"), "[SOH]0118$AL[EOT]"},
             {KeypadFrame(3, 3, '$', "SR"), "[SOH]0303$SR[EOT]"},
             {KeypadFrame(1, 8, '#', "CS"), "[SOH]0108#CS[EOT]"},
             {KeypadFrame(11, 15, '$', keypad::kScoreRequest),
              "[SOH]0B0F$SN0019[STX]323010000000003E80001XX.X[EOT]"},
             {KeypadFrame(1, 21, '#', keypad::kAllowShutdown), "[SOH]0115#SK0002[STX]00[EOT]"},
             {KeypadFrame(1, 8, '#', DisplayCommand(padded)),
              "[SOH]0108#ST001D[STX]111000Thank you !!!!        [EOT]"},
             {KeypadFrame(2, 2, '$', DisplayCommand("011100Welcome Judge:2 P:1")),
              "[SOH]0202$ST001A[STX]011100Welcome Judge:2 P:1[EOT]"},
         })
        EXPECT_EQ(ReadableFrame(c.frame), c.shown);
    EXPECT_EQ(padded.size(), 28u);
    EXPECT_EQ(PaddedDisplay("011100" + std::string(40, 'x')).size(), 28u);
}

// The keypad number is row * judges + judge, with rows from 0 and judges from 1: row 2, judge 5 of
// 5 is 2 * 5 + 5 = 15. PlaceOfKeypad has to undo it with the same number of judges.
TEST(KeypadFrames, KeypadNumbersFromRowAndJudge) {
    struct Case {
        KeypadPlace place;
        int judges;
        int keypad;
    };
    for (const Case& c : std::vector<Case>{
             {{0, 1}, 5, 1}, {{0, 5}, 5, 5}, {{1, 1}, 5, 6}, {{2, 5}, 5, 15}, {{2, 7}, 7, 21}}) {
        EXPECT_EQ(KeypadOf(c.place, c.judges), c.keypad);
        EXPECT_EQ(PlaceOfKeypad(c.keypad, c.judges), c.place);
    }
}

TEST(KeypadFrames, RepliesByPositionAndLength) {
    using Kind = KeypadReply::Kind;
    struct Case {
        std::string frame;
        Kind kind;
        int keypad;
        std::string value;
    };
    for (const Case& c : std::vector<Case>{
             {FrameText("[SOH]0CAL0005[STX]0870[EOT]"), Kind::Battery, 12, "87"},
             {FrameText("[SOH]0CAL0005[STX]08700[EOT]"), Kind::None, 12,
              ""},  // 16 long: no battery
             {FrameText("[SOH]03KY0009[STX]0000 7.5[EOT]"), Kind::Score, 3, "7.5"},
             {FrameText("[SOH]03KY0009[STX]0000XX.X[EOT]"), Kind::Score, 3, "XX.X"},
             {FrameText("[SOH]03KY0009[STX][EOT]"), Kind::Score, 3, ""},  // short: an empty mark
             {FrameText("[SOH]05AY0003[STX]00[EOT]"), Kind::Acknowledged, 5, ""},
             {FrameText("[SOH]05AY0003[STX]0[EOT]"), Kind::None, 5, ""},
             {FrameText("[SOH]0aXXER0003[EOT]"), Kind::Error, 0, ""},  // lower-case digits read 0
             {FrameText("[SOH]01"), Kind::None, 1, ""},
         }) {
        SCOPED_TRACE(ReadableFrame(c.frame));
        const KeypadReply reply = ReadKeypadReply(c.frame);
        EXPECT_EQ(reply.kind, c.kind);
        EXPECT_EQ(reply.keypad, c.keypad);
        // An unrecognised reply still reports its keypad number, but its value is left unchecked.
        if (c.kind != Kind::None) {
            EXPECT_EQ(reply.value, c.value);
        }
    }
}

// Four judges on two panels make keypads 1 to 8. A queued text goes to the whole range first, and
// the row is finished when all eight have acknowledged it or when the copies have gone unanswered.
TEST_F(Keypads, WirelessQueueSendsToTheRangeThenToEachKeypadNotAcknowledging) {
    Connect({.judges = 4, .panels = 2}, false);
    // The welcome: a clear screen at once, its display texts queued.
    EXPECT_EQ(host.Sent(), std::vector<std::string>{"[SOH]0108#CS[EOT]"});
    EXPECT_EQ(host.log.at(0).substr(0, 3), "TX:");
    ASSERT_EQ(cycle.Queue().size(), 10u);  // the empty row, the range text, eight greetings
    Clear();
    Run(seconds(2));
    const std::string eventText = "[SOH]0108$ST001D[STX]01100012 & Under Solo Elite [EOT]";
    EXPECT_EQ(host.Sent(), std::vector<std::string>{eventText});
    for (int keypad = 1; keypad <= 7; ++keypad) Ack(keypad);
    Clear();
    Run(seconds(1));  // keypad 8 did not acknowledge: only it gets its copy
    EXPECT_EQ(host.Sent(),
              std::vector<std::string>{"[SOH]0808$ST001D[STX]01100012 & Under Solo Elite [EOT]"});
    Ack(8);  // everyone has it: the next text goes out at once
    EXPECT_EQ(host.Sent().back(), "[SOH]0101$ST001A[STX]011100Welcome Judge:1 P:1[EOT]");
    // Row 0 is the empty one and row 1 the range text, so the first greeting is row 2.
    EXPECT_EQ(cycle.QueueRow(), 2);
    Clear();
    Run(seconds(2));  // no acknowledgement: the copy a second later, then the row is left
    EXPECT_EQ(host.Sent(),
              std::vector<std::string>{"[SOH]0101$ST001A[STX]011100Welcome Judge:1 P:1[EOT]"});
    Run(seconds(1));
    // Keypad 5 is judge 1 of the second panel (1 * 4 + 1). It follows keypad 1, so the greetings
    // are not queued in keypad order.
    EXPECT_EQ(host.Sent().back(), "[SOH]0505$ST001A[STX]011100Welcome Judge:1 P:2[EOT]");
}

TEST_F(Keypads, KeypadsAbove17HaveTheRangeFrameOnly) {
    Connect({.judges = 7, .panels = 3}, false);
    cycle.Present(0);
    // Slot 0 of a queue row holds the range frame and slot k the copy for keypad k. With 21
    // keypads the range still reads 0115, while slots above 17 stay empty.
    const auto& row = cycle.Queue().back();
    EXPECT_EQ(ReadableFrame(row[0].substr(0, row[0].size() - 1)).substr(0, 16), "[SOH]0115$ST001D");
    EXPECT_EQ(ReadableFrame(row[17].substr(0, 8)), "[SOH]1111$ST");
    EXPECT_EQ(std::count_if(row.begin() + 1, row.end(), [](auto& c) { return !c.empty(); }), 17);
}

TEST_F(Keypads, ThirdRowScoreCallFillsItsRow) {
    Connect({.judges = 5, .panels = 2, .threePanel = true}, true);
    Clear();
    // The third row of five judges is keypads 2 * 5 + 1 to 15, hence 0B0F. Its marks land in box
    // row 5.
    cycle.Call(3);
    EXPECT_EQ(host.Sent(),
              (std::vector<std::string>{"[SOH]0B0F#CS[EOT]",
                                        "[SOH]0B0F#SN0019[STX]323010000000003E80001XX.X[EOT]"}));
    Mark(12, "7.5");
    Mark(2, "8.0");  // a first-row keypad during the call: the same judge's box of the row
    // Keypad 12 had already filled this box with 7.5; the later mark replaces it.
    EXPECT_EQ(host.panel.Mark({5, 2}), "8.0");
    EXPECT_EQ(host.panel.Mark({1, 2}), "0.0");
    for (int keypad : {11, 13, 14}) Mark(keypad, "6.0");
    EXPECT_FALSE(cycle.Buttons().focus == KeypadButton::Validate);
    Mark(15, "6.5");
    // The button moves on with the fifth mark: judge 2's box counts once although two keypads sent
    // marks for it.
    EXPECT_EQ(cycle.Buttons().focus, KeypadButton::Validate);
    EXPECT_FALSE(cycle.DataEntryTimer().running);
    EXPECT_TRUE(cycle.AliveTimer().running);
    EXPECT_EQ(cycle.RecallLines().at(1), "Judge 2 : Panel 3 : Score 5     8.0");
}

TEST_F(Keypads, MarksRepliesAndTheirFaults) {
    Connect({.judges = 3, .panels = 1}, true);
    cycle.Call(0);
    Mark(1, "7.5");
    EXPECT_EQ(host.panel.Mark({1, 1}), "7.5");
    EXPECT_EQ(cycle.BoxLook({1, 1}), KeypadCycle::Look::Yellow);
    EXPECT_TRUE(cycle.Accepted({1, 1}));
    Mark(1, "XX.X");  // the judge cleared the mark: missing again
    EXPECT_EQ(host.panel.Mark({1, 1}), "0.0");
    EXPECT_EQ(cycle.BoxLook({1, 1}), KeypadCycle::Look::White);
    EXPECT_FALSE(cycle.Accepted({1, 1}));
    EXPECT_TRUE(cycle.DataEntryTimer().running);
    Mark(2, "abc");  // no number
    Mark(4, "9.0");  // no such keypad
    Battery(9, "50");
    EXPECT_EQ(host.panel.Mark({1, 2}), "0.0");
    // Keypad 4 would be judge 1 of a second panel, so this box would show it if the number were
    // not held against the three keypads of the layout.
    EXPECT_EQ(host.panel.Mark({2, 1}), "0.0");
    EXPECT_FALSE(cycle.Accepted({1, 2}));
}

TEST_F(Keypads, ValidateRefusesAnInvalidMarkAndSendsNothing) {
    Connect({.judges = 3, .panels = 1}, true);
    cycle.Call(0);
    for (int keypad = 1; keypad <= 3; ++keypad) Mark(keypad, keypad == 2 ? "10.5" : "7.0");
    // Cleared after the marks are in, so an empty list below proves that the check of the marks
    // comes before the first thank-you frame.
    Clear();
    cycle.Validate();
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, "Invalid Score");
    EXPECT_EQ(host.focused, (std::optional<BoxRef>{{1, 2}}));
    EXPECT_TRUE(host.written.empty());
    EXPECT_TRUE(host.commits.empty());
    EXPECT_FALSE(cycle.Busy());
    EXPECT_TRUE(cycle.AliveTimer().running);  // the polls go on
}

TEST_F(Keypads, ValidateThanksEchoesTheMarksAndCommits) {
    Connect({.judges = 3, .panels = 1}, true);
    cycle.Call(0);
    Mark(1, "7.5");
    Mark(2, "8");
    Mark(3, "6.5");
    Clear();
    cycle.Validate();
    // All four frames leave within Validate, without a clock step: the thanks to the range, then
    // each keypad's own mark. The "8" of judge 2 is echoed, and stored, as 8.0.
    EXPECT_EQ(host.Sent(),
              (std::vector<std::string>{"[SOH]0103#ST001D[STX]111000Thank you !!!!        [EOT]",
                                        "[SOH]0101#ST001D[STX]111100You Entered  7.5      [EOT]",
                                        "[SOH]0202#ST001D[STX]111100You Entered  8.0      [EOT]",
                                        "[SOH]0303#ST001D[STX]111100You Entered  6.5      [EOT]"}));
    EXPECT_EQ(host.panel.Mark({1, 2}), "8.0");
    EXPECT_EQ(host.commits, std::vector<bool>{false});
    EXPECT_EQ(cycle.Buttons().focus, KeypadButton::Present);
}

// Keypad 1 reports once at the start. After 80 seconds its last value still stands, and after 100
// it has given way to -1.
TEST_F(Keypads, SilentKeypadShowsMinusOneAfterAboutNinetySeconds) {
    Connect({.judges = 2, .panels = 1}, false);
    Battery(1, "87");
    EXPECT_EQ(cycle.Meter(0, 1), "87%");
    Run(seconds(80));
    EXPECT_EQ(cycle.Meter(0, 1), "87%");
    EXPECT_EQ(cycle.Meter(0, 2), "-1");  // never heard from
    Run(seconds(20));
    EXPECT_EQ(cycle.Meter(0, 1), "-1");
}

TEST_F(Keypads, CabledPollsGoOutFiftyMillisecondsApartAndInOrder) {
    Connect({.judges = 3, .panels = 1}, true);
    Clear();
    cycle.PollKeypadsAlive();
    cycle.AllowShutdown();  // sent after the poll, never between its frames
    EXPECT_EQ(host.Sent(), std::vector<std::string>{"[SOH]0101$AL[EOT]"});
    EXPECT_TRUE(cycle.Busy());
    cycle.PollKeypadsAlive();  // busy: this poll sends nothing
    Run(milliseconds(50));
    EXPECT_EQ(host.Sent().size(), 2u);
    Run(milliseconds(50));
    // The last poll frame and the held shutdown command leave in the same step, 100 ms after the
    // poll began, and the line is free again.
    EXPECT_EQ(host.Sent(),
              (std::vector<std::string>{"[SOH]0101$AL[EOT]", "[SOH]0202$AL[EOT]",
                                        "[SOH]0303$AL[EOT]", "[SOH]0103#SK0002[STX]00[EOT]"}));
    EXPECT_FALSE(cycle.Busy());
}

TEST_F(Keypads, CancelAnsweredNoKeepsTheCall) {
    Connect({.judges = 3, .panels = 1}, false);
    cycle.Call(0);
    Mark(2, "7.0");
    Reply(1, "ER0003", "00");  // keypad 1 lost the call: presented again, its texts queued
    const size_t queued = cycle.Queue().size();
    // Row 0 alone would give a size of 1. More than that means there are real texts for the answer
    // No to leave alone.
    ASSERT_GT(queued, 1u);
    ui.QueueAnswer(Answer::No);
    cycle.Cancel();
    EXPECT_EQ(ui.Messages().back().text, "Do you really want to cancel the call to the judges");
    EXPECT_EQ(cycle.Queue().size(), queued);
    EXPECT_TRUE(cycle.Answered({1, 2}));
    EXPECT_TRUE(cycle.ConfirmTimer().running);
    EXPECT_TRUE(cycle.Buttons().cancel);
    EXPECT_EQ(host.reloads, 0);

    ui.QueueAnswer(Answer::Yes);
    cycle.Cancel();
    EXPECT_FALSE(cycle.Answered({1, 2}));
    EXPECT_FALSE(cycle.ConfirmTimer().running);
    EXPECT_EQ(host.reloads, 1);
    EXPECT_TRUE(cycle.Buttons().call);
    EXPECT_TRUE(ui.Faults().empty());
}

TEST_F(Keypads, ConfirmAndDataEntryAskAgainForMissingMarks) {
    Connect({.judges = 2, .panels = 1}, false);
    cycle.Call(0);
    Mark(1, "7.0");
    Clear();
    Run(milliseconds(1000));
    EXPECT_EQ(host.Sent(), std::vector<std::string>{"[SOH]0202$SR[EOT]"});
    Clear();
    // The frames are counted, not compared as a whole, so other traffic in this span does not
    // matter.
    Run(milliseconds(1500));  // 2.5 s after the call: the score request again, once
    const auto sent = host.Sent();
    EXPECT_EQ(
        std::count(sent.begin(), sent.end(), "[SOH]0202$SN0019[STX]323010000000003E80001XX.X[EOT]"),
        1);
    EXPECT_FALSE(cycle.ConfirmTimer().running);
}

TEST_F(Keypads, RecallOneReopensTheChosenKeypad) {
    Connect({.judges = 2, .panels = 2}, true);
    cycle.Call(0);
    for (int keypad = 1; keypad <= 4; ++keypad) Mark(keypad, "7.0");
    // Index 2 is the third line offered, judge 1 of panel 2: keypad 1 * 2 + 1 = 3 and box {2, 1}.
    host.recall = 2;
    Clear();
    cycle.RecallOne();
    EXPECT_EQ(host.recallLines,
              (std::vector<std::string>{"Judge 1 : Panel 1     7.0", "Judge 2 : Panel 1     7.0",
                                        "Judge 1 : Panel 2     7.0", "Judge 2 : Panel 2     7.0"}));
    EXPECT_EQ(host.Sent(),
              (std::vector<std::string>{"[SOH]0303#CN[EOT]",
                                        "[SOH]0303#SN0019[STX]323010000000003E80001XX.X[EOT]"}));
    EXPECT_FALSE(cycle.Accepted({2, 1}));
    EXPECT_TRUE(cycle.Accepted({1, 1}));
}

TEST_F(Keypads, FailedForcesZerosAndValidates) {
    Connect({.judges = 2, .panels = 1, .threePanel = true}, true);
    cycle.Call(0);
    cycle.Failed();
    EXPECT_EQ(host.panel.Mark({1, 1}), "0.0");
    // Stored with no mark received. The flag is true here, with three panels and forced zeros, and
    // false after the plain Validate of a one-panel event.
    EXPECT_EQ(host.commits, std::vector<bool>{true});
}

}  // namespace
}  // namespace tw
