#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "platform/grid/string_grid.h"

// The judge-grid entry panel of the 2022 scoring system and the layout of the event it scores:
// how many element rows its routines have, who judges which rows, and the factors of the rows.

namespace tw {

// The 2022 layout of the event being scored, from its timetable row.
struct CurrentElementLayout {
    int RequiredElementCount = 0;
    int HybridCount = 0;
    int AcrobaticCount = 0;
    int ElementCount = 0;  // n: element rows of every judge grid, the sum of the three above
    int SyncJudgeCount = 0;
    int DtcCount = 0;
};

struct JudgeGridPanel {
    CurrentElementLayout elements;
    // Factors of the technical, hybrid and acrobatic elements, then of the three impression
    // rows ("Choreo and Music", "Performance", "Transitions"), at [index - 1].
    std::array<long double, 6> factors{1, 1, 1, 1, 1, 1};
    bool mixedDuet = false;    // the coach card's surface-connection transitions are shown
    int judges = 0;            // J: judge columns of the grid; the alternate's follows
    int elementJudges = 0;     // p1
    int impressionJudges = 0;  // p2
    int carryOverPercent = 0;
    bool usRules = false;  // synchronization deductions of novices are capped at 10

    // Rows: heading, n elements, three impression rows, three synchronization rows; columns:
    // label, difficulty, judges 1 to J, the alternate.
    StringGrid JudgeGrid;
    StringGrid JudgeGridMirror;  // "1" where the operator may type
    // Row i for element i: its base mark, then the difficulty controllers' verdicts "000",
    // "100" (P), "010" (F) or "001" (R).
    StringGrid BMScoringGrid;
    StringGrid GridElements2{8, 26};  // the entry's coach card, element e at row e
    // The coach-card window: the declared elements and their total.
    StringGrid GridCC{7, 2};
    std::string coachCardFile;

    std::array<std::string, 3> penalties{"0.00", "0.00", "0.00"};  // time, routine, elements
    std::array<std::string, 3> times{"0:00", "0:00", "0:00"};      // walk-on, deck, pool
    // The time boxes' hints: the event's allowed times and how to type a time.
    std::array<std::string, 3> timeHints;
    // A judge-grid cell (column, row) whose text is no mark: it stays on red and nothing is
    // stored until it is corrected.
    std::optional<std::pair<int, int>> invalidCell;
    // A time box (1 walk-on, 2 deck, 3 pool) whose time is none: it takes the focus and nothing
    // is stored until it is corrected; 0 when every time is one.
    int invalidTime = 0;
    // The entry (GridTeamComposition row) the panel holds; 0 while none is loaded whole, as
    // after a coach card that could not be read: the panel is then not stored anywhere.
    int shownEntry = 0;
    // Said by the loader while the entry came up ("Reloading Coach Card").
    std::string notice;

    int FirstImpressionRow() const { return elements.ElementCount + 1; }
    int FirstSyncRow() const { return elements.ElementCount + 4; }
    int AlternateCol() const { return judges + 2; }
};

}  // namespace tw
