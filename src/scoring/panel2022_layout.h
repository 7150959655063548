#pragma once

#include <array>
#include <vector>

// Where everything of the 2022 entry panel goes, from the page's base font: the difficulty
// controllers' grid at the left, the judge grid from its right edge, the penalty and time boxes
// in one column beside the judge grid with their captions, and the buttons at the right edge.

namespace tw {

struct PanelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool operator==(const PanelRect&) const = default;
};

struct Panel2022Metrics {
    int f = 16;          // the base font's text height, pixels
    int judgeRows = 0;   // rows of the judge grid, the heading included
    int judgeCols = 0;   // its columns: the label, the DD, the judges and the alternate
    int panelWidth = 0;  // the buttons keep to its right edge
    // What the texts need, so that none is cut: the widest row label of the judge grid and the
    // widest caption beside it. Zero takes the designed widths alone.
    int rowLabelWidth = 0;
    int captionWidth = 0;
    int gridFrame = 0;  // each grid's frame, around its rows and columns
};

struct Panel2022Geometry {
    int rowHeight = 0;  // both grids' rows, heading included
    std::vector<int> judgeColWidths;
    std::array<int, 4> verdictColWidths{};
    PanelRect verdictGrid;
    PanelRect judgeGrid;
    PanelRect help;
    PanelRect penaltyHeading;
    PanelRect timesHeading;
    // Time, routine and elements penalties; walk-on, deck and pool times.
    std::array<PanelRect, 3> penaltyCaptions;
    std::array<PanelRect, 3> penalties;
    std::array<PanelRect, 3> timeCaptions;
    std::array<PanelRect, 3> times;
    PanelRect ok;
    PanelRect whichTeam;
    PanelRect clear;
    int height = 0;  // the panel's
};

Panel2022Geometry LayoutPanel2022(const Panel2022Metrics& metrics);

// The practice window's judge grid, read beside the scoring page's: rows as high, columns as wide
// (its extra judges as wide as a judge there), as high as that grid (higher only where rows of
// its own would be cut), 16 pixels in from the left; its page 8 pixels higher than the grid.
struct PracticeGridGeometry {
    int rowHeight = 0;
    std::vector<int> colWidths;
    PanelRect grid;
    int height = 0;  // the page's
};

PracticeGridGeometry LayoutPracticeJudgeGrid(const Panel2022Geometry& page, int rows, int cols,
                                             int gridFrame);

}  // namespace tw
