/*
 * Computes the pixel geometry of the 2022 entry panel from the font height, grid sizes and text
 * widths, and derives the practice judge grid from the result. LayoutPanel2022 works from left to
 * right: each block starts at the right edge of the one before, so the judge grid must be sized
 * before the captions, boxes and buttons can be placed. LayoutPracticeJudgeGrid then takes that
 * finished geometry and reuses its row height, column widths and grid height. Neither function
 * keeps any state.
 */
#include "scoring/panel2022_layout.h"

#include <algorithm>

namespace tw {

Panel2022Geometry LayoutPanel2022(const Panel2022Metrics& metrics) {
    Panel2022Geometry geometry;
    const int f = metrics.f;
    const double g = f;
    const int markWidth = static_cast<int>(2.5 * g);
    const int h = f + 4;
    geometry.rowHeight = h;

    geometry.verdictColWidths.fill(3 * f);
    // The verdict grid has six rows fewer than the judge grid but keeps at least one: 13 judge
    // rows give 7, and 0 rows still give 1.
    const int verdictRows = std::max(metrics.judgeRows - 6, 1);
    const int frame = 2 * metrics.gridFrame;
    // 12 * f is the four columns of 3 * f set above. f + 5 is the row height h plus one pixel, the
    // same row pitch as in the judge grid.
    geometry.verdictGrid = {0, 0, 12 * f + 12 + frame, (f + 5) * verdictRows + frame};

    int judgeWidth = 0;
    for (int col = 0; col < metrics.judgeCols; ++col) {
        // With f = 16 a mark column is 40 pixels, the DD column 48 and the label column 160, or
        // more if the widest label needs it.
        int width = col == 0   ? std::max(4 * markWidth, metrics.rowLabelWidth)
                    : col == 1 ? 3 * f
                               : markWidth;
        geometry.judgeColWidths.push_back(width);
        judgeWidth += width + 1;
    }
    geometry.judgeGrid = {geometry.verdictGrid.Right(), 0, judgeWidth + frame,
                          (f + 5) * std::max(metrics.judgeRows, 1) + frame};

    // A twelfth of the judge grid's height, rounded down. The buttons below start at 1, 5 and 9 of
    // these and are 3 high, so the last ends at 12, level with the grid's bottom or a few pixels
    // short.
    const int u = geometry.judgeGrid.height / 12;
    geometry.help = {0, geometry.verdictGrid.Bottom() + u + 16,
                     std::max(geometry.verdictGrid.width - 8, 0), h};

    // One column of captions beside the judge grid, the boxes in the next, row by row.
    const int captionLeft = geometry.judgeGrid.Right() + 8;
    const int captionWidth = std::max(static_cast<int>(4 * g), metrics.captionWidth);
    const int boxLeft = captionLeft + captionWidth + 8;
    const int boxWidth = static_cast<int>(3.5 * g);
    // Rows may be fractional and the pixel result is cut to a whole number: with h = 20, row 1.5
    // starts at 30.
    auto at = [&](double rows) { return static_cast<int>(rows * h); };
    geometry.penaltyHeading = {boxLeft, at(0.5), boxWidth, h};
    geometry.timesHeading = {boxLeft, at(6.5), std::max(markWidth, boxWidth), h};
    const std::array<double, 3> penaltyRows{1.5, 3, 4.5};
    const std::array<double, 3> timeRows{7.5, 9, 10.5};
    for (size_t i = 0; i < 3; ++i) {
        geometry.penaltyCaptions[i] = {captionLeft, at(penaltyRows[i]), captionWidth, h};
        geometry.penalties[i] = {boxLeft, at(penaltyRows[i]), boxWidth, h};
        geometry.timeCaptions[i] = {captionLeft, at(timeRows[i]), captionWidth, h};
        geometry.times[i] = {boxLeft, at(timeRows[i]), boxWidth, h};
    }

    const int buttonWidth = 5 * h;
    // On a narrow panel the boxes win: the buttons then start 8 pixels after them, even if that
    // takes them past panelWidth.
    const int buttonLeft = std::max(metrics.panelWidth - 24 - buttonWidth, boxLeft + boxWidth + 8);
    geometry.ok = {buttonLeft, u, buttonWidth, 3 * u};
    geometry.whichTeam = {buttonLeft, 5 * u, buttonWidth, 3 * u};
    geometry.clear = {buttonLeft, 9 * u, buttonWidth, 3 * u};

    geometry.height = std::max({geometry.judgeGrid.height, geometry.help.Bottom(),
                                geometry.times[2].Bottom(), geometry.clear.Bottom()}) +
                      8;
    return geometry;
}

PracticeGridGeometry LayoutPracticeJudgeGrid(const Panel2022Geometry& page, int rows, int cols,
                                             int gridFrame) {
    PracticeGridGeometry geometry;
    geometry.rowHeight = page.rowHeight;
    // Columns beyond the page's own take the width of its last column. The test keeps back() from
    // being called on an empty vector.
    const int markWidth = page.judgeColWidths.empty() ? 0 : page.judgeColWidths.back();
    int width = 0;
    for (int col = 0; col < cols; ++col) {
        const auto at = static_cast<size_t>(col);
        geometry.colWidths.push_back(at < page.judgeColWidths.size() ? page.judgeColWidths[at]
                                                                     : markWidth);
        width += geometry.colWidths.back() + 1;
    }
    const int frame = 2 * gridFrame;
    const int ownHeight = (page.rowHeight + 1) * std::max(rows, 1) + frame;
    geometry.grid = {16, 4, width + frame, std::max(page.judgeGrid.height, ownHeight)};
    geometry.height = geometry.grid.Bottom() + 4;
    return geometry;
}

}  // namespace tw
