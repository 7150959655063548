#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/xls/xls_writer.h"

// A worksheet as plain data before it is written: each cell's value or formula and the name of
// its look, the merges, sizes, page breaks and page set-up. A sheet is built here, read back
// whole by tests, and only then handed to an XlsWriter.

namespace tw {

struct XlsModelCell {
    enum class Kind { Blank, Text, Number, Formula };
    Kind kind = Kind::Blank;
    std::string text;  // Text: the bytes in the writer's code page; Formula: its text
    double number = 0;
    std::string style;  // a key of the sheet's styles
};

struct XlsModelRange {
    int firstRow, lastRow, firstCol, lastCol;
};

struct XlsSheetModel {
    std::string name;
    std::map<std::string, XlsFormat> styles;            // looks by name
    std::map<std::pair<int, int>, XlsModelCell> cells;  // by (row, column), from 0
    std::vector<XlsModelRange> merges;
    std::vector<std::pair<std::pair<int, int>, double>> columnWidths;  // first and last column
    std::map<int, double> rowHeights;                                  // points
    std::vector<int> pageBreaks;                                       // a break before the row
    bool gridlines = true;
    bool landscape = false;
    XlsPaper paper = XlsPaper::Letter;
    double margin = 0.75;  // inches, on all four sides

    // An empty text leaves the cell blank, with its look.
    void Text(int row, int col, std::string_view text, std::string_view style);
    void Number(int row, int col, double value, std::string_view style);
    void Formula(int row, int col, std::string_view formula, std::string_view style);
    // A look on a cell, keeping what it holds.
    void Style(int row, int col, std::string_view style);
    void StyleRange(int row, int firstCol, int lastCol, std::string_view style);
    void Columns(int firstCol, int lastCol, double width) {
        columnWidths.push_back({{firstCol, lastCol}, width});
    }
    const XlsModelCell* At(int row, int col) const;
};

// "A1" names: the column's letters, then the row from 1.
std::string XlsColumnName(int col);
std::string XlsCellName(int row, int col);

// The sheet as text, one line a fact: set-up, widths, heights, breaks, merges, then every cell
// in row order ("B3 text "Date: 2024-03-07" label"), a run of empty cells of one look in a row
// as one range ("B9:J9 box").
std::string DumpSheet(const XlsSheetModel& sheet);

// Adds the sheet to the workbook. A formula the writer cannot store throws XlsError.
void WriteSheet(const XlsSheetModel& sheet, XlsWriter& book);

}  // namespace tw
