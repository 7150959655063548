/*
 * Fills a sheet held in memory, prints it as text and copies it into a workbook. The setters write
 * into one map keyed by row and column, so a later call on a cell overwrites the earlier one, and
 * reading the map back gives rows from top to bottom and columns from left to right. DumpSheet and
 * WriteSheet both walk that map without changing it. Formulas and style names are stored as plain
 * text here. A style name is looked up when the sheet is written, and a formula goes to the writer
 * at that point too.
 */
#include "platform/xls/xls_model.h"

#include <cstdio>
#include <iterator>

namespace tw {

namespace {

// %g keeps six significant digits and drops trailing zeros, so 12.75 prints as "12.75" and 10.0 as
// "10".
std::string Points(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

void XlsSheetModel::Text(int row, int col, std::string_view text, std::string_view style) {
    // An empty text is no value: the cell stays blank, so that ISBLANK and COUNTA see it so.
    if (text.empty()) {
        Style(row, col, style);
        return;
    }
    // Indexing the map creates the cell if it is new. A number from an earlier call stays in the
    // cell, so read `kind` before either value field.
    XlsModelCell& cell = cells[{row, col}];
    cell.kind = XlsModelCell::Kind::Text;
    cell.text = text;
    cell.style = style;
}

void XlsSheetModel::Number(int row, int col, double value, std::string_view style) {
    XlsModelCell& cell = cells[{row, col}];
    cell.kind = XlsModelCell::Kind::Number;
    cell.text.clear();
    cell.number = value;
    cell.style = style;
}

// The formula is not parsed here, so one that cannot be compiled shows up in WriteSheet and not at
// this call.
void XlsSheetModel::Formula(int row, int col, std::string_view formula, std::string_view style) {
    XlsModelCell& cell = cells[{row, col}];
    cell.kind = XlsModelCell::Kind::Formula;
    cell.text = formula;
    cell.style = style;
}

// On a position with no cell yet this creates a blank one, which is how empty boxes get their
// look.
void XlsSheetModel::Style(int row, int col, std::string_view style) {
    cells[{row, col}].style = style;
}

// Both ends are included; a lastCol below firstCol does nothing.
void XlsSheetModel::StyleRange(int row, int firstCol, int lastCol, std::string_view style) {
    for (int col = firstCol; col <= lastCol; ++col) Style(row, col, style);
}

// Unlike the setters, a lookup never creates a cell: an untouched position gives null.
const XlsModelCell* XlsSheetModel::At(int row, int col) const {
    const auto found = cells.find({row, col});
    return found == cells.end() ? nullptr : &found->second;
}

std::string XlsColumnName(int col) {
    std::string letters;
    // Column letters have no zero digit, hence the n - 1 in both places. Column 25 gives "Z";
    // column 27 starts with n = 28, gives 'B', then n = 1 gives 'A' in front: "AB".
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

std::string XlsCellName(int row, int col) { return XlsColumnName(col) + std::to_string(row + 1); }

std::string DumpSheet(const XlsSheetModel& sheet) {
    std::string out = "sheet \"" + sheet.name + "\"" + (sheet.landscape ? " landscape" : "") +
                      (sheet.paper == XlsPaper::A4 ? " A4" : " Letter") + " margins " +
                      Points(sheet.margin) + (sheet.gridlines ? "" : " no gridlines") + "\n";
    for (const auto& [columns, width] : sheet.columnWidths)
        out += "width " + XlsColumnName(columns.first) + ":" + XlsColumnName(columns.second) + " " +
               Points(width) + "\n";
    for (const XlsModelRange& m : sheet.merges)
        out += "merge " + XlsCellName(m.firstRow, m.firstCol) + ":" +
               XlsCellName(m.lastRow, m.lastCol) + "\n";
    for (int row : sheet.pageBreaks) out += "break before " + std::to_string(row + 1) + "\n";
    auto heights = sheet.rowHeights.begin();
    // Prints the heights not yet printed up to and including row `upTo`. The iterator is shared
    // between calls, so each height appears once, ahead of the cells of its row, and rows without
    // cells keep their place.
    auto height = [&](int upTo) {
        for (; heights != sheet.rowHeights.end() && heights->first <= upTo; ++heights)
            out += "row " + std::to_string(heights->first + 1) + " height " +
                   Points(heights->second) + "\n";
    };
    for (auto it = sheet.cells.begin(); it != sheet.cells.end(); ++it) {
        const auto& [at, cell] = *it;
        height(at.first);
        out += XlsCellName(at.first, at.second);
        switch (cell.kind) {
            case XlsModelCell::Kind::Blank: {
                // A run of empty cells of one look in a row reads as one range.
                auto last = it;
                // The run ends at a gap in the columns, a new row, a cell with a value or another
                // style.
                for (auto next = std::next(it);
                     next != sheet.cells.end() && next->first.first == at.first &&
                     next->first.second == last->first.second + 1 &&
                     next->second.kind == XlsModelCell::Kind::Blank &&
                     next->second.style == cell.style;
                     ++next)
                    last = next;
                if (last != it) out += ":" + XlsCellName(last->first.first, last->first.second);
                // Moves the outer loop to the end of the run, so that its cells are not printed
                // again one by one.
                it = last;
                break;
            }
            case XlsModelCell::Kind::Text:
                out += " text \"" + cell.text + "\"";
                break;
            case XlsModelCell::Kind::Number:
                out += " number " + Points(cell.number);
                break;
            case XlsModelCell::Kind::Formula:
                out += " formula " + cell.text;
                break;
        }
        out += " " + cell.style + "\n";
    }
    // A bound above any sheet row, to print the heights of rows below the last cell.
    height(1 << 30);
    return out;
}

// The sheet is added before its cells are written, so a formula that throws does so after AddSheet
// and after the cells ahead of it.
void WriteSheet(const XlsSheetModel& model, XlsWriter& book) {
    XlsSheet& sheet = book.AddSheet(model.name);
    sheet.SetDisplayGridlines(model.gridlines);
    sheet.SetLandscape(model.landscape);
    sheet.SetPaper(model.paper);
    sheet.SetMarginLeft(model.margin);
    sheet.SetMarginRight(model.margin);
    sheet.SetMarginTop(model.margin);
    sheet.SetMarginBottom(model.margin);
    for (const auto& [columns, width] : model.columnWidths)
        sheet.SetCol(columns.first, columns.second, width);
    for (const auto& [row, points] : model.rowHeights) sheet.SetRow(row, points);
    for (int row : model.pageBreaks) sheet.SetHorPageBreak(row);
    for (const XlsModelRange& m : model.merges)
        sheet.SetMerge(m.firstRow, m.lastRow, m.firstCol, m.lastCol);
    for (const auto& [at, cell] : model.cells) {
        const auto style = model.styles.find(cell.style);
        // A style name that is not in the map gives the default format and no error.
        const XlsFormat format = style == model.styles.end() ? XlsFormat{} : style->second;
        switch (cell.kind) {
            case XlsModelCell::Kind::Blank:
                sheet.SetCellFormat(at.first, at.second, format);
                break;
            case XlsModelCell::Kind::Text:
                sheet.WriteStr(at.first, at.second, cell.text, format);
                break;
            case XlsModelCell::Kind::Number:
                sheet.WriteNum(at.first, at.second, cell.number, format);
                break;
            case XlsModelCell::Kind::Formula:
                sheet.WriteFormula(at.first, at.second, cell.text, format);
                break;
        }
    }
}

}  // namespace tw
