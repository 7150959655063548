/*
 * Turns the active row of a scoring workbook into display texts and scales the score labels'
 * boxes. The workbook is read first, its penalty column is found next, and that column then bounds
 * the judges when the row is read. No state is kept between calls, so the caller carries the
 * penalty column from one read to the next.
 */
#include "viewer/figure_scores.h"

#include <cmath>

#include "platform/convert/convert.h"
#include "platform/text/blanks.h"

namespace tw::viewer {

std::string NormaliseScore(std::string_view text) {
    std::string shown(text);
    // " 7 " becomes "7.0", but a longer text keeps its blanks. A lone letter gets the ending too:
    // "x" gives "x.0".
    if (TrimView(text).size() == 1) shown = std::string(TrimView(text)) + ".0";
    try {
        const long double value = StrToFloat(shown);
        if (value > 10) return FormatFloat("0.0", value / 10);
    } catch (const ConvertError&) {
    }
    return shown;
}

int FindPenaltyColumn(const ReadSheet& sheet) {
    int column = sheet.UsedRange().lastCol;
    for (int j = 2; j <= 10; ++j)
        if (sheet.Value(2, j) == "Penalty") column = j;
    return column;
}

SwimmerScores ReadSwimmerScores(const ReadSheet& sheet, int penaltyColumn) {
    SwimmerScores scores;
    scores.figureName = sheet.Value(1, 1);
    const int row = sheet.ActiveCell().first;
    scores.swimmerNumber = sheet.Value(row, 1);
    // Column 2 is judge 1, so a penalty column of 7 gives J1 to J5, and one of 2 or less gives no
    // judges.
    for (int col = 2; col < penaltyColumn; ++col) {
        std::string score = NormaliseScore(sheet.Value(row, col));
        // The line takes its copy before the score is moved into `judges`.
        scores.line += "  J" + std::to_string(col - 1) + ": " + score;
        scores.judges.push_back(std::move(score));
    }
    const std::string penalty = sheet.Value(row, penaltyColumn);
    scores.penaltyShown = !TrimView(penalty).empty();
    scores.penalty = NormaliseScore(penalty);
    return scores;
}

FollowedWorkbook ReadScoresWorkbook(const std::filesystem::path& path) {
    OpenedWorkbook book = ReadWorkbookAsWritten(path);
    if (!book || book.sheets.empty())
        return {.sheet = {},
                .error = "Could not open file\r" + path.string(),
                .reason = book ? "The workbook has no sheet." : book.error};
    return {.sheet = std::move(book.sheets.front()), .error = {}, .reason = {}};
}

DesignBox PlaceScaled(const DesignBox& design, int width, int height) {
    // Each design value is scaled on its own and cut toward zero, in this order, so that a
    // label's box stays centred where the design put it. In extended precision, so that the cuts
    // fall where the design's own arithmetic put them.
    const long double w = width, h = height;
    // At width 700, a design with left 112 and width 165 gets width 192 (from 192.5). Its centre,
    // 112 + 82 = 194, goes to 226 and its half width to 96, so left is 130.
    const int newWidth = static_cast<int>(std::trunc(design.width / 600.0L * w));
    const int newHeight = static_cast<int>(std::trunc(design.height / 600.0L * h));
    const int left =
        static_cast<int>(std::trunc((design.left + design.width / 2) / 600.0L * w)) -
        static_cast<int>(std::trunc(design.width / 600.0L * w / 2));
    const int top =
        static_cast<int>(std::trunc((design.top + design.height / 2) / 600.0L * h)) -
        static_cast<int>(std::trunc(design.height / 600.0L * h / 2));
    const int font = static_cast<int>(std::trunc(design.fontSize / 600.0L * w));
    return {left, top, newWidth, newHeight, font};
}

}  // namespace tw::viewer
