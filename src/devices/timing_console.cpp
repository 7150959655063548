/*
 * Turns a raw console frame into a ConsoleFrameAction and builds the frames that repeat a text on
 * the serial scoreboard. ReadConsoleFrame tests the headers in a fixed order and returns at the
 * first time, clear or skip match, so judges' marks are read when none of those is present. It
 * touches no port or panel itself; its marks have the form ApplyConsoleMarks takes, and its
 * scoreboard text can go to ScoreboardFrames.
 */
#include "devices/timing_console.h"

#include "data/text_helpers.h"
#include "devices/consoles.h"
#include "devices/serial_frames.h"

namespace tw {

namespace {

using namespace std::string_literals;

const std::string kTimeA = "\x01\x13O!F\x22\x02"s;
const std::string kTimeB = "\x01\x13R_F$\x02"s;
const std::string kTimeC = "\x01\x13N_F$\x02"s;
const std::string kClear = "\x01\x02\x0C\x04"s;
const std::string kSkip = "\x01\x12\x30\x13GP\x02"s;

// Panel 2, judge 3 gives "S3A" between the control bytes. The digit is an offset from '0', so the
// judge must stay a single digit.
std::string JudgeHeader(int panel, int judge) {
    return "\x01\x12\x30\x13S"s + static_cast<char>('0' + judge) + (panel == 1 ? 'T' : 'A') +
           '\x02';
}

bool Holds(std::string_view frame, std::string_view header) {
    return frame.find(header) != std::string_view::npos;
}

}  // namespace

// "1:02.5" has one place after its point, so one blank is added, then one in front: " 1:02.5 ".
// Longer fractions and fields over eight characters are not cut.
std::string ShapeRunningTime(std::string_view field) {
    std::string t = Trim(field);
    const size_t point = t.find('.');
    if (point == std::string::npos) {
        t += ".  ";
    } else {
        while (t.size() - point - 1 < 2) t += t.size() - 1 == point ? '0' : ' ';
    }
    if (t.size() < 8) t.insert(0, 8 - t.size(), ' ');
    return t;
}

ConsoleFrameAction ReadConsoleFrame(std::string_view frame) {
    ConsoleFrameAction action;
    if (Holds(frame, kTimeA)) {
        const std::string t = FrameField(frame, 8, 8);
        action.scoreboard = scoreboard::TimeText(t);
        action.label = t;
        return action;
    }
    const std::string t = ShapeRunningTime(FrameField(frame, 15, 8));
    if (Holds(frame, kTimeB) || Holds(frame, kTimeC)) {
        action.scoreboard = scoreboard::TimeText(t);
        action.label = Trim(t);
        return action;
    }
    if (Holds(frame, kClear)) {
        action.scoreboard = scoreboard::BlankText();
        action.label = "";
        return action;
    }
    if (Holds(frame, kSkip)) return action;
    for (int panel = 1; panel <= 2; ++panel)
        for (int judge = 1; judge <= 7; ++judge)
            if (Holds(frame, JudgeHeader(panel, judge)))
                action.marks.push_back({panel, judge, FrameField(frame, 18, 3)});
    return action;
}

void ApplyConsoleMarks(ScoreEntryPanel& classic,
                       const std::vector<ConsoleFrameAction::Mark>& marks) {
    for (const ConsoleFrameAction::Mark& mark : marks)
        if (classic.Shown({mark.panel, mark.judge}))
            classic.Mark({mark.panel, mark.judge}) = mark.text;
}

namespace scoreboard {
std::string OpenText() { return std::string(7, ' ') + "0.0 " + " "; }
// An eight-character time makes 12 characters, the width of BlankText and OpenText.
std::string TimeText(std::string_view time) { return "   " + std::string(time) + " "; }
std::string BlankText() { return std::string(12, ' '); }
std::string TestText(std::string_view hhmmss) { return "   " + std::string(hhmmss) + " "; }
}  // namespace scoreboard

std::vector<std::string> ScoreboardFrames(std::string_view text) {
    const std::string start = "\x01\x14S02\x02\x08"s;
    const std::string lead = "  \x02"s;
    return {start + lead + std::string(text) + ctl::EOT,
            start + '\n' + lead + std::string(text) + ctl::EOT};
}

}  // namespace tw
