#pragma once

#include <QColor>
#include <QTabBar>
#include <functional>
#include <string>
#include <vector>

#include "data/caption.h"
#include "data/grid_colours.h"
#include "shell/list_pages.h"

namespace tw {

// The hint of a list page whose records open in the record editor.
inline const Caption kEditHint{"double click to edit or press Enter", "double clic pour modifier"};

class StringGrid;
class StringGridModel;
class StringGridView;

QColor ToQColor(Colour colour);

// How a list grid draws: the look of each cell, row 0 its heading, and the colour of the frame
// around the selected row's cells.
struct ListGridDrawing {
    std::function<ListCellLook(int col, int row)> look;
    QColor selectedFrame = Qt::red;
    bool frameSelectedCellOnly = false;  // the swimmers and fees views select single cells
};

// A page grid of the main window: shows `grid` from `firstRow` with the designed column widths
// of `widths`, draws every cell and its heading as `drawing` says, and keeps the grid's tag at
// the row pressed last (-1 outside the rows), which the double-click handlers act on.
StringGridView* MakeListGrid(QWidget* parent, const char* name, StringGrid& grid, int firstRow,
                             ListGrid widths, ListGridDrawing drawing);

// The width the widest text column `col` of `view` draws needs; 0 for a grid not drawn as a list.
int ColumnTextWidth(const StringGridView& view, int col);

// Widens each shown column of `view`, but those in `stretched`, to the widest text it draws:
// the widths were designed for a small screen font, and a wider one would cut dates and names.
// A column never narrows below its designed width.
void FitColumnsToText(StringGridView& view, std::initializer_list<int> stretched = {});

// Keeps the first `count` columns of `view` in sight while it scrolls sideways.
void FreezeColumns(StringGridView& view, int count);

// Shows or hides each grid row from row 1 by `shown`, without a redraw per row.
void FilterRows(StringGridView& view, const std::function<bool(int gridRow)>& shown);

// A row of tabs above a page grid: days, or the Swimmers page's age groups.
QTabBar* MakeTabRow(QWidget* parent, const char* name);
// Gives a row of day tabs the store's day tabs and its choice.
void ShowDayTabs(QTabBar& tabs, const std::vector<std::string>& texts, int chosen);

}  // namespace tw
