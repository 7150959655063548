#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xlsx/workbook_reader.h"

// What the figures score viewer reads from the figures scoring workbook and how it shows it.
// The workbook is the classic-panel manual scoring sheet: the figure's name in A1, the headings
// in row 2 ("No.", one column per judge, "Penalty"), a row per swimmer below.

namespace tw::viewer {

// The scores screen has places for seven judges.
inline constexpr int kScreenJudges = 7;
inline constexpr int kFirstPenaltyColumn = 7;

// A mark as the screen shows it: a single character gets ".0" (7 shows 7.0); a number above 10
// was typed without its decimal point and is divided by ten, "0.0" (75 shows 7.5, 100 shows
// 10.0); anything else as it stands (10, 7.5, "abc", empty).
std::string NormaliseScore(std::string_view text);

// The penalty column: the last heading "Penalty" (exact, case-sensitive) of B2 to J2, or else
// the last column of the sheet's used range. The judges stand from column 2 up to the one
// before it.
int FindPenaltyColumn(const ReadSheet& sheet);

// The row of the active cell as the screen shows it.
struct SwimmerScores {
    std::string figureName;
    std::string swimmerNumber;
    std::vector<std::string> judges;  // judge 1 first, normalised
    std::string penalty;              // normalised
    bool penaltyShown = false;        // the penalty cell holds something
    // The main window's line: "  J1: 7.5  J2: 8.0" (the penalty is not part of it).
    std::string line;
};

// Reads the row of the cell that was active when the workbook was saved.
SwimmerScores ReadSwimmerScores(const ReadSheet& sheet, int penaltyColumn);

// A workbook's first sheet, or why it could not be read: `error` is "Could not open file\r" and
// the path, `reason` the sentence that says what is wrong with the file.
struct FollowedWorkbook {
    ReadSheet sheet;
    std::string error;
    std::string reason;
    explicit operator bool() const { return error.empty(); }
};
FollowedWorkbook ReadScoresWorkbook(const std::filesystem::path& path);

// Where a label of the scores screen goes at the screen's outer size `width` × `height`: its
// place on the 600 × 600 design scaled about its centre, its font following the width alone.
struct DesignBox {
    int left, top, width, height, fontSize;
};
DesignBox PlaceScaled(const DesignBox& design, int width, int height);

}  // namespace tw::viewer
