/*
 * Tests the serial protocol helpers with literal byte strings and expected results. FrameText
 * turns bracketed names such as [SOH] into control bytes, so most inputs read as text while the
 * code under test gets raw bytes. The cases follow the data: checks and hex digits first, then
 * receive buffers that cut chunks into frames, then console frames decoded into times and marks,
 * and last scoreboard output and the score macro. The receive buffer and score macro tests keep
 * one object across several calls, so their steps depend on the order they stand in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/dde_input.h"
#include "devices/keypads.h"
#include "devices/serial_frames.h"
#include "devices/timing_console.h"
#include "support/frame_text.h"

namespace tw {
namespace {

using test::FrameText;

using namespace std::string_literals;

TEST(SerialFrames, BlockCheckAndHexDigits) {
    struct Case {
        std::string text;
        char check;
    };
    // The check is the XOR of every byte, framing bytes included, starting from 0, so empty text
    // gives 0 and "AB" gives 0x41 ^ 0x42 = 3. The cast on 0xF0 is needed because that value does
    // not fit a signed char inside braces.
    for (const Case& c : std::vector<Case>{
             {"", 0x00},
             {"A", 'A'},
             {"AB", 'A' ^ 'B'},
             {FrameText("[SOH]0118$AL[EOT]"),
              0x01 ^ '0' ^ '1' ^ '1' ^ '8' ^ '$' ^ 'A' ^ 'L' ^ 0x04},
             {FrameText("[xFF][x0F]"), static_cast<char>(0xF0)},
         })
        EXPECT_EQ(BlockCheck(c.text), c.check) << ReadableFrame(c.text);
    EXPECT_EQ(HexPairValue("1D"), 29);
    EXPECT_EQ(HexPairValue("FF"), 255);
    EXPECT_EQ(HexPairValue("0a"), 0);  // lower case reads 0
    // A missing second digit counts as 0 but the first keeps its weight: 7 * 16 + 0 = 112.
    EXPECT_EQ(HexPairValue("7"), 112);
    EXPECT_EQ(HexPairToChar("41"), 'A');
    EXPECT_EQ(HexDigitValue('G'), 0);
    EXPECT_EQ(HexPair(24), "18");
}

// Carriage return vanishes from the shown text, while bytes without a name, such as 3 and 5, pass
// through unchanged.
TEST(SerialFrames, ReadableFrameNamesControlCharacters) {
    struct Case {
        std::string frame;
        const char* shown;
    };
    // The bytes by value: the names are what is tested.
    for (const Case& c : std::vector<Case>{
             {{1, 2, 4}, "[SOH][STX][EOT]"},
             {"a\rb", "ab"},
             {{8, 10, 11, 12}, "[BS][LF][ERL][ERP]"},
             {{16, 17, 18, 19, 20, 21, 22, 23}, "[DLE][DC1][DC2][DC3][DC4][DC5][SYN][ETB]"},
             {{3, 5, 'x'}, "\x03\x05x"},
         })
        EXPECT_EQ(ReadableFrame(c.frame), c.shown);
}

TEST(SerialFrames, LogLinesOfTheAlivePoll) {
    const std::string poll = WithBlockCheck(KeypadFrame(1, 24, '$', "AL"));
    // Only the last byte is the check; the 24 appears as the hex pair "18".
    EXPECT_EQ(poll.substr(0, poll.size() - 1), FrameText("[SOH]0118$AL[EOT]"));
    // 3,723,045 ms is 1 h 2 min 3.045 s, and the log time leaves the hour out. The check byte is
    // logged as it is; here the XOR comes to 0x24, a printable '$'. Sent lines have no separator
    // after the time, received ones have a semicolon.
    EXPECT_EQ(SentLogLine(SerialLogTime(3'723'045), poll),
              "TX:02:03.045[SOH]0118$AL[EOT]"s + BlockCheck(poll.substr(0, poll.size() - 1)));
    EXPECT_EQ(ReceivedLogLine("00:00.001", FrameText("[SOH]01AL[EOT]")),
              "RX:00:00.001;[SOH]01AL[EOT]");
}

TEST(SerialFrames, KeypadFramingTakesEveryFrameAndKeepsTheRest) {
    ReceiveBuffer buffer;
    const std::string a = FrameText("[SOH]01AY0003[STX]00[EOT]"),
                      b = FrameText("[SOH]02AY0003[STX]00[EOT]");
    // Frames are split at EOT only, so a stray byte between frames stays at the front of the next
    // one. Trimming it is the job of CutDeviceFrame.
    EXPECT_EQ(buffer.TakeKeypadFrames(a + "X" + b + FrameText("[SOH]03")),
              (std::vector<std::string>{a, "X" + b}));
    EXPECT_EQ(buffer.Pending(), FrameText("[SOH]03"));
    EXPECT_EQ(buffer.TakeKeypadFrames(FrameText("KY[EOT]")),
              std::vector<std::string>{FrameText("[SOH]03KY[EOT]")});
    EXPECT_TRUE(buffer.Pending().empty());
}

TEST(SerialFrames, ConsoleFramingTakesOneFramePerChunk) {
    ReceiveBuffer buffer;
    const std::string a = FrameText("[SOH]A[EOT]"), b = FrameText("[SOH]B[EOT]");
    EXPECT_EQ(buffer.TakeConsoleFrame(a + b), a);
    EXPECT_EQ(buffer.Pending(), b);
    // The waiting frame b is replaced, not joined, because the new chunk brings its own SOH. The
    // next two chunks have none, so they extend what is pending until EOT completes it.
    EXPECT_EQ(buffer.TakeConsoleFrame(FrameText("[SOH]C")),
              std::nullopt);  // a SOH starts afresh
    EXPECT_EQ(buffer.Pending(), FrameText("[SOH]C"));
    EXPECT_EQ(buffer.TakeConsoleFrame("c"), std::nullopt);
    EXPECT_EQ(buffer.TakeConsoleFrame(FrameText("[EOT]")), FrameText("[SOH]Cc[EOT]"));
}

TEST(SerialFrames, ReceiveBuffersStayBounded) {
    ReceiveBuffer keypads, console;
    // The noise alone fills the limit, so the five bytes of the started frame push the buffer over
    // it. All the noise goes, not just five bytes, and the started frame survives whole.
    const std::string noise(kMaxPendingRx, 'x');
    keypads.TakeKeypadFrames(noise + FrameText("[SOH]01KY"));
    EXPECT_EQ(keypads.Pending(), FrameText("[SOH]01KY"));
    EXPECT_EQ(keypads.Dropped(), noise);
    // Without any SOH there is no frame start to keep, so the bytes of both chunks end up in
    // Dropped.
    console.TakeConsoleFrame(noise);
    console.TakeConsoleFrame("yy");
    EXPECT_TRUE(console.Pending().empty());
    EXPECT_EQ(console.Dropped().size(), kMaxPendingRx + 2);
}

TEST(SerialFrames, CutDeviceFrameStartsAtTheFrameMeant) {
    struct Case {
        std::string received;
        std::optional<std::string> cut;
    };
    // The cut begins at the last SOH, which skips leading noise, a doubled SOH and a frame broken
    // off by a new one. Without SOH there is no frame; an empty frame is still returned.
    for (const Case& c : std::vector<Case>{
             {FrameText("no frame[EOT]"), std::nullopt},
             {FrameText("Z[SOH]01AL[EOT]"), FrameText("[SOH]01AL[EOT]")},
             {FrameText("[SOH][SOH]01AL[EOT]"), FrameText("[SOH]01AL[EOT]")},
             {FrameText("[SOH]0[SOH]02KY[EOT]"), FrameText("[SOH]02KY[EOT]")},
             {FrameText("[SOH][EOT]"), FrameText("[SOH][EOT]")},
         }) {
        EXPECT_EQ(CutDeviceFrame(c.received), c.cut) << ReadableFrame(c.received);
    }
    // Positions count from 1, so 2 is the byte after SOH. A field running past the end is
    // shortened, and one starting past it is empty.
    EXPECT_EQ(FrameField(FrameText("[SOH]0A"), 2, 4), "0A");
    EXPECT_EQ(FrameField(FrameText("[SOH]"), 15, 4), "");
}

// Shaped times are eight characters wide with the point in the sixth column, so digits do not
// shift as the time runs. A bare "12" gains only a point, but "75." also gains a zero.
TEST(TimingConsole, RunningTimeShapes) {
    for (const auto& [field, shaped] :
         std::vector<std::pair<std::string, std::string>>{{"12", "   12.  "},
                                                          {"75.4", "   75.4 "},
                                                          {"75.", "   75.0 "},
                                                          {" 1:05.25", " 1:05.25"}})
        EXPECT_EQ(ShapeRunningTime(field), shaped) << field;
}

// Builds a frame whose field starts at position `at`, counted from 1: at 15 the header is padded
// to 14 characters. A header and fill longer than that would be cut by resize.
std::string ConsoleFrame(std::string header, std::string fill, std::string_view field, size_t at) {
    std::string frame = header + fill;
    frame.resize(at - 1, ' ');
    return frame + std::string(field) + FrameText("[EOT]");
}

TEST(TimingConsole, FramesByHeader) {
    const auto timeB =
        ReadConsoleFrame(ConsoleFrame(FrameText("[SOH][DC3]R_F$[STX]"), "", "12", 15));
    // The scoreboard text is the eight-character time with three spaces before and one after, 12
    // in all; the label drops the padding.
    EXPECT_EQ(timeB.scoreboard, "      12.   ");
    EXPECT_EQ(timeB.label, "12.");
    const auto timeC =
        ReadConsoleFrame(ConsoleFrame(FrameText("[SOH][DC3]N_F$[STX]"), "", "75.", 15));
    EXPECT_EQ(timeC.label, "75.0");
    const auto timeA = ReadConsoleFrame(FrameText("[SOH][DC3]O!F\"[STX]01:02.3 [EOT]"));
    EXPECT_EQ(timeA.label, "01:02.3 ");
    EXPECT_EQ(timeA.scoreboard, "   01:02.3  ");
    // A clear frame gives an empty label, which differs from no label at all: a mark frame,
    // checked below, carries none.
    const auto clear = ReadConsoleFrame(FrameText("[SOH][STX][ERP][EOT]"));
    EXPECT_EQ(clear.label, "");
    EXPECT_EQ(clear.scoreboard, std::string(12, ' '));
    EXPECT_TRUE(ReadConsoleFrame(ConsoleFrame(FrameText("[SOH][DC2]0[DC3]GP[STX]"), "", "7.5", 18))
                    .marks.empty());
    const auto mark =
        ReadConsoleFrame(ConsoleFrame(FrameText("[SOH][DC2]0[DC3]S6A[STX]"), "", "7.5", 18));
    ASSERT_EQ(mark.marks.size(), 1u);
    // Panel and judge count from 1, whereas the panel's arrays count from 0, so panel 2, judge 2
    // lands in marks[1][1].
    EXPECT_EQ(mark.marks[0].panel, 2);
    EXPECT_EQ(mark.marks[0].judge, 6);
    EXPECT_EQ(mark.marks[0].text, "7.5");
    EXPECT_FALSE(mark.label);
    // A frame too short for its field gives an empty mark, never a read past its end.
    EXPECT_EQ(ReadConsoleFrame(FrameText("[SOH][DC2]0[DC3]S1T[STX]")).marks.at(0).text, "");
}

TEST(TimingConsole, MarksOnlyIntoShownBoxes) {
    ScoreEntryPanel classic;
    for (auto& row : classic.marks) row.fill("0.0");
    for (int judge = 0; judge < 5; ++judge)
        classic.shown[0][judge] = classic.shown[1][judge] = true;
    const std::string frame =
        ConsoleFrame(FrameText("[SOH][DC2]0[DC3]S6A[STX][SOH][DC2]0[DC3]S2A[STX]"), "", "8.5", 18);
    ApplyConsoleMarks(classic, ReadConsoleFrame(frame).marks);
    EXPECT_EQ(classic.marks[1][1], "8.5");  // two headers: both boxes get the same mark
    EXPECT_EQ(classic.marks[1][5], "0.0");  // judge 6 of panel 2: five judges, no box
}

TEST(Scoreboard, FramesByteForByte) {
    const std::string start = FrameText("[SOH][DC4]S02[STX][BS]");
    struct Case {
        std::string text;
        std::string shown;
    };
    for (const Case& c : std::vector<Case>{{scoreboard::OpenText(), "       0.0  "},
                                           {scoreboard::TimeText("   12.  "), "      12.   "},
                                           {scoreboard::BlankText(), "            "},
                                           {scoreboard::TestText("14:05:09"), "   14:05:09 "}}) {
        EXPECT_EQ(c.text, c.shown);
        // Each text goes out as two frames that differ only by the LF after the opening bytes.
        EXPECT_EQ(ScoreboardFrames(c.text),
                  (std::vector<std::string>{
                      start + FrameText("  [STX]") + c.shown + FrameText("[EOT]"),
                      start + FrameText("[LF]  [STX]") + c.shown + FrameText("[EOT]")}));
    }
}

TEST(ScoreMacro, MarksByPosition) {
    ScoreEntryPanel panel;
    for (auto& row : panel.marks) row.fill("5.0");
    panel.shown[0][7] = true;  // only row 1 shows its eighth box
    // The first five fields fill row 1 and the sixth starts row 2. Fields of -1 and 0 leave their
    // boxes at 5.0, and nothing after the line break is read.
    const auto marks = ReadScoreMacro("^7.5^8.0^-1^0^6.5^7.0^\r\nignored");
    ASSERT_TRUE(marks);
    ApplyScoreMacro(panel, *marks);
    EXPECT_EQ(panel.marks[0][0], "7.5");
    EXPECT_EQ(panel.marks[0][1], "8.0");
    EXPECT_EQ(panel.marks[0][2], "5.0");
    EXPECT_EQ(panel.marks[0][3], "5.0");
    EXPECT_EQ(panel.marks[0][4], "6.5");
    EXPECT_EQ(panel.marks[1][0], "7.0");

    // Unlike -1 or 0, a blank field empties its box. The values between bars go to the eighth
    // boxes, 8.5 to row 1 and 9.0 to row 2.
    ApplyScoreMacro(panel, *ReadScoreMacro("^ ^|8.5|9.0|"));
    EXPECT_EQ(panel.marks[0][0], "");
    EXPECT_EQ(panel.marks[0][7], "8.5");
    EXPECT_EQ(panel.marks[1][7], "5.0");  // hidden: unchanged

    ApplyScoreMacro(panel, *ReadScoreMacro("^1.5^2.5"));  // the unclosed field is lost
    EXPECT_EQ(panel.marks[0][0], "1.5");
    // Still the 8.0 from the first macro, since 2.5 has no closing mark.
    EXPECT_EQ(panel.marks[0][1], "8.0");
    // Text that does not open with the separator, empty text included, is no macro at all.
    EXPECT_FALSE(ReadScoreMacro("7.5^"));
    EXPECT_FALSE(ReadScoreMacro(""));
    std::string many = "^";
    for (int i = 0; i < 40; ++i) many += "1.0^";
    // Of the 40 closed fields only 35 are kept, so an overlong macro is shortened rather than
    // refused.
    EXPECT_EQ(ReadScoreMacro(many)->size(), 35u);
}

}  // namespace
}  // namespace tw
