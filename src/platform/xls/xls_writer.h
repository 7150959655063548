#pragma once

#include <compare>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/files/atomic_write.h"
#include "platform/text/codepage.h"
#include "platform/xls/xls_error.h"

namespace tw {

// Colours of the standard spreadsheet palette, by their palette numbers.
enum class XlsColor {
    Automatic = 0,  // the program's own: black text, no fill, black lines
    Black = 8,
    White = 9,
    Red = 10,
    Yellow = 13,
    Grey25 = 22,
    Grey50 = 23,
    Grey40 = 55,
};

enum class XlsAlignH { General, Left, Centre, Right };
enum class XlsAlignV { Top, Centre, Bottom };
enum class XlsBorder { None, Thin };
enum class XlsPaper { Letter = 1, A4 = 9 };

struct XlsFont {
    std::string name = "Arial";  // in the writer's code page, as every text
    double size = 10;            // points
    bool bold = false;
    bool underline = false;  // single
    XlsColor color = XlsColor::Automatic;

    auto operator<=>(const XlsFont&) const = default;
};

// The whole look of a cell. A workbook holds each distinct look once, however many cells
// share it.
struct XlsFormat {
    XlsFont font;
    XlsAlignH alignH = XlsAlignH::General;
    XlsAlignV alignV = XlsAlignV::Bottom;
    bool wrap = false;
    XlsBorder left = XlsBorder::None;
    XlsBorder right = XlsBorder::None;
    XlsBorder top = XlsBorder::None;
    XlsBorder bottom = XlsBorder::None;
    XlsColor borderColor = XlsColor::Automatic;
    XlsColor fill = XlsColor::Automatic;  // a solid fill of this colour; Automatic: none
    std::string numFormat = "General";    // "0", "0.00", or any other format code

    // Thin lines of the border colour on all four sides.
    XlsFormat& SetBorder(XlsBorder style) {
        left = right = top = bottom = style;
        return *this;
    }

    auto operator<=>(const XlsFormat&) const = default;
};

class XlsWriter;

// One worksheet of an XlsWriter. Rows and columns count from 0; a sheet has 65,536 rows and
// 256 columns, and a cell beyond them throws XlsError. Writing a cell again replaces it.
class XlsSheet {
public:
    void WriteStr(int row, int col, std::string_view text, const XlsFormat& format = {});
    void WriteNum(int row, int col, double value, const XlsFormat& format = {});
    // Stored compiled, with no value of its own: the program that opens the workbook works it
    // out. A formula the writer cannot compile throws XlsError here, before anything is saved.
    void WriteFormula(int row, int col, std::string_view formula, const XlsFormat& format = {});
    // The look of a cell, keeping its content; an empty cell stays empty but shows the look.
    void SetCellFormat(int row, int col, const XlsFormat& format);
    void SetMerge(int firstRow, int lastRow, int firstCol, int lastCol);

    // Width in characters of the default font; 0 hides the columns.
    void SetCol(int firstCol, int lastCol, double width);
    // Height in points; 0 hides the row.
    void SetRow(int row, double height);
    // A page break before `row`.
    void SetHorPageBreak(int row);
    void SetDisplayGridlines(bool show);
    void SetLandscape(bool landscape);
    void SetPaper(XlsPaper paper);
    // Inches.
    void SetMarginLeft(double inches);
    void SetMarginRight(double inches);
    void SetMarginTop(double inches);
    void SetMarginBottom(double inches);

private:
    friend class XlsWriter;

    enum class Kind { Blank, Text, Number, Formula };
    struct Cell {
        Kind kind = Kind::Blank;
        int format = 0;         // the writer's look number
        std::uint32_t sst = 0;  // Text: the string's place in the shared table
        double number = 0;
        std::string tokens;  // Formula
    };
    struct Row {
        std::map<int, Cell> cells;
        double height = -1;  // points; below 0: the default
    };
    struct Columns {
        int first;
        int last;
        double width;
    };
    struct Merge {
        int firstRow, lastRow, firstCol, lastCol;
    };

    XlsSheet(XlsWriter& book, std::string name) : book_(book), name_(std::move(name)) {}
    Cell& At(int row, int col, const XlsFormat& format);
    std::string Records(bool first) const;

    XlsWriter& book_;
    std::string name_;  // UTF-8
    std::map<int, Row> rows_;
    std::vector<Columns> columns_;
    std::vector<Merge> merges_;
    std::vector<int> pageBreaks_;
    bool gridlines_ = true;
    bool landscape_ = false;
    XlsPaper paper_ = XlsPaper::Letter;
    double margins_[4] = {0.75, 0.75, 1.0, 1.0};  // left, right, top, bottom
};

// A binary .xls (BIFF8) workbook built in memory and written in one go. Texts are bytes in
// the code page given at construction and are stored as Unicode.
class XlsWriter {
public:
    explicit XlsWriter(CodePage codePage = CodePage::Windows1252);
    XlsWriter(const XlsWriter&) = delete;
    XlsWriter& operator=(const XlsWriter&) = delete;
    ~XlsWriter();

    // A new worksheet after the others. A name must be 1 to 31 characters without
    // : \ / ? * [ ] and differ from the other sheets' names (ignoring case), else XlsError.
    XlsSheet& AddSheet(std::string_view name);

    // The workbook's bytes: a compound document holding the "Workbook" stream.
    std::string Bytes() const;
    // Writes the workbook through the atomic write: the file at `path` is the new workbook or,
    // on failure, what it was before.
    FileResult Save(const std::filesystem::path& path) const;

private:
    friend class XlsSheet;

    std::string Utf8(std::string_view text) const;
    int FormatNumber(const XlsFormat& format);
    std::uint32_t SharedString(std::string_view utf8);
    int NameIndex(std::u16string_view name);
    std::string Globals(const std::vector<std::uint32_t>& sheetOffsets) const;

    CodePage codePage_;
    std::vector<std::unique_ptr<XlsSheet>> sheets_;
    std::map<XlsFormat, int> formatNumbers_;
    std::vector<const XlsFormat*> formats_;  // by number; keys of formatNumbers_
    // Hashed: a results workbook holds hundreds of thousands of texts.
    std::unordered_map<std::string, std::uint32_t> stringNumbers_;
    std::vector<const std::string*> strings_;  // by number; keys of stringNumbers_
    std::uint32_t stringUses_ = 0;
    std::vector<std::u16string> names_;
};

}  // namespace tw
