#pragma once

#include <compare>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/convert/convert.h"
#include "platform/files/atomic_write.h"
#include "platform/text/codepage.h"

namespace tw {

// What building an .xlsx workbook refuses, as the spreadsheet application would: an address
// that is no range, a cell beyond the sheet, a text longer than a cell holds (CellTextTooLong),
// a sheet name it does not allow. The command ends
// with the standard error box and no file is written.
class WorkbookError : public ConvertError {
public:
    using ConvertError::ConvertError;
};

// Cells of a sheet, rows and columns counted from 1 as the spreadsheet application counts them.
struct CellRange {
    int firstRow = 1;
    int firstCol = 1;
    int lastRow = 1;
    int lastCol = 1;

    // "A2:L17", "$B$5", "H11:h35": the cells of an A1 address; WorkbookError for anything else.
    static CellRange Parse(std::string_view address);
    bool operator==(const CellRange&) const = default;
};

// The most rows and columns a sheet has: a cell beyond them is no workbook's.
inline constexpr int kMaxSheetRows = 1048576;
inline constexpr int kMaxSheetColumns = 16384;

// A colour as the spreadsheet application's automation takes it: red + 256 green + 65536 blue.
constexpr int ColorRgb(int red, int green, int blue) { return red | green << 8 | blue << 16; }
inline constexpr int kRed = ColorRgb(255, 0, 0);
inline constexpr int kBlue = ColorRgb(0, 0, 255);

enum class HAlign { General, Left, Centre, Right };
enum class VAlign { Top, Centre, Bottom };
enum class BorderWeight { None, Thin, Medium, Thick };
// The border items of a range: its four edges and the lines between its cells.
enum class BorderItem {
    EdgeLeft,
    EdgeTop,
    EdgeBottom,
    EdgeRight,
    InsideVertical,
    InsideHorizontal
};

// The one worksheet of a Workbook, written cell by cell and range by range the way the
// spreadsheet application's automation does it. Each call on a range sets one property of
// every cell in it and keeps the others, so the looks build up as calls follow each other.
class Worksheet {
public:
    // At most 31 characters, none of : \ / ? * [ ]; WorkbookError otherwise.
    void SetName(std::string_view name);

    // A cell given its text as if typed: a text that reads as a decimal number ("12", " -0.35",
    // "12E4") becomes that number, and one starting with an apostrophe is the text after it.
    void SetValue(int row, int col, std::string_view text);
    void SetNumber(int row, int col, double value);

    void SetNumberFormat(const CellRange& range, std::string_view format);
    void SetFontName(const CellRange& range, std::string_view name);
    void SetFontSize(const CellRange& range, double points);
    void SetBold(const CellRange& range, bool bold);
    void SetFontColor(const CellRange& range, int color);
    void SetInteriorColor(const CellRange& range, int color);  // a solid fill
    void SetHorizontalAlignment(const CellRange& range, HAlign align);
    void SetVerticalAlignment(const CellRange& range, VAlign align);
    void SetWrapText(const CellRange& range, bool wrap);
    void SetBorder(const CellRange& range, BorderItem item, BorderWeight weight);
    // One cell over the range, showing the first cell's content. WorkbookError when it
    // overlaps a merged range.
    void Merge(const CellRange& range);

    // Width in characters of the default font; 0 hides the column.
    void SetColumnWidth(int firstCol, int lastCol, double width);
    // Each column of the range as wide as its widest content in the range's rows.
    void AutoFit(const CellRange& range);
    // Points; 0 hides the row.
    void SetRowHeight(int row, double points);
    // Points, the spreadsheet application's unit for margins.
    void SetLeftMargin(double points);
    void SetRightMargin(double points);
    // Printed `pages` pages wide, as many tall as the rows need; 0 prints at the sheet's size.
    void SetFitToPagesWide(int pages);

private:
    friend class Workbook;

    struct Style {
        std::string fontName = "Calibri";
        double fontSize = 11;
        bool bold = false;
        int fontColor = -1;  // -1: automatic
        int fill = -1;       // -1: none
        HAlign alignH = HAlign::General;
        VAlign alignV = VAlign::Bottom;
        bool wrap = false;
        BorderWeight left = BorderWeight::None;
        BorderWeight top = BorderWeight::None;
        BorderWeight bottom = BorderWeight::None;
        BorderWeight right = BorderWeight::None;
        std::string numberFormat;  // empty: General

        auto operator<=>(const Style&) const = default;
    };
    struct Cell {
        enum Kind { Empty, Text, Number } kind = Empty;
        std::string text;  // UTF-8
        double number = 0;
        Style style;
    };

    explicit Worksheet(CodePage codePage) : codePage_(codePage) {}
    Cell& At(int row, int col);
    template <typename Change>
    void ForEach(const CellRange& range, Change change);
    // What the cell shows, for fitting columns to it.
    std::string Shown(const Cell& cell) const;

    CodePage codePage_;
    std::string name_ = "Sheet1";  // UTF-8
    std::map<std::pair<int, int>, Cell> cells_;
    std::vector<CellRange> merges_;
    std::map<int, double> widths_;
    std::map<int, double> heights_;
    double leftMargin_ = 0.7 * 72;
    double rightMargin_ = 0.7 * 72;
    int fitToPagesWide_ = 0;
};

// A new .xlsx workbook of one sheet, as the spreadsheet application adds it. Texts are bytes
// in the code page given at construction.
class Workbook {
public:
    explicit Workbook(CodePage codePage = CodePage::Windows1252) : sheet_(codePage) {}

    Worksheet& ActiveSheet() { return sheet_; }

    // Writes the workbook through the atomic write: the file at `path` is the new workbook or,
    // on failure, what it was before. A cell the spreadsheet library refuses throws
    // WorkbookError with its reason, and nothing is written.
    FileResult SaveAs(const std::filesystem::path& path) const;

private:
    Worksheet sheet_;
};

}  // namespace tw
