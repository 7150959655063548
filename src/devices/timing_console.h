#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scoring/scoring_session.h"

// The timing console's frames (judges' marks of the first two panels and the running time) and
// the two-line serial scoreboard that repeats the time.

namespace tw {

// What one console frame asks for. Marks go to classic box (panel, judge) when that box is
// shown; the scoreboard text is sent only while the scoreboard port is open.
struct ConsoleFrameAction {
    struct Mark {
        int panel = 1;
        int judge = 1;
        std::string text;
    };
    std::optional<std::string> scoreboard;
    std::optional<std::string> label;  // what `RoutineTime` shows; empty text clears it
    std::vector<Mark> marks;
};
ConsoleFrameAction ReadConsoleFrame(std::string_view frame);
// The marks into the classic panel's boxes that it shows; a hidden box (a judge the event does
// not seat) drops its mark.
void ApplyConsoleMarks(ScoreEntryPanel& classic,
                       const std::vector<ConsoleFrameAction::Mark>& marks);

// A running-time field trimmed and shaped to two places after its point, then blanks in front
// to eight characters: "12" is "   12.  ", "75.4" is "   75.4 ", "75." is "   75.0 ".
std::string ShapeRunningTime(std::string_view field);

namespace scoreboard {
std::string OpenText();                         // 7 blanks, "0.0 ", 1 blank
std::string TimeText(std::string_view time);    // 3 blanks, the time, 1 blank
std::string BlankText();                        // 12 blanks
std::string TestText(std::string_view hhmmss);  // 3 blanks, the time of day, 1 blank
}  // namespace scoreboard

// The two frames, line 1 then line 2, that put `text` on the scoreboard.
std::vector<std::string> ScoreboardFrames(std::string_view text);

}  // namespace tw
