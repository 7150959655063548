/*
 * Builds a BIFF8 .xls workbook in memory and saves it as a compound file. Writes to a sheet are
 * held in maps of rows and cells, while the writer behind it numbers the looks, texts and formula
 * names they use, and cells keep just those numbers. When the bytes are asked for, every sheet is
 * turned into records first and the workbook-wide records are put in front. Those hold the shared
 * tables in numbering order and each sheet's position in the stream. A misplaced cell, refused
 * text or bad sheet name throws XlsError at the call that brings it, not on saving.
 */
#include "platform/xls/xls_writer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "platform/text/cell_text.h"
#include "platform/xls/biff_bytes.h"
#include "platform/xls/compound_file.h"
#include "platform/xls/xls_formula.h"

namespace tw {

using namespace xls;

namespace {

constexpr int kMaxRows = 65536;
constexpr int kMaxColumns = 256;
// The cell looks number from 16, after the default cell look.
constexpr int kFirstCellXf = kDefaultXf + 1;
// Fonts 0 to 3 are the default font; readers skip font number 4, so the first font of the
// workbook's own is number 5.
constexpr int kFirstOwnFont = 5;

namespace record {
constexpr unsigned kBof = 0x0809, kEof = 0x000A, kCodePage = 0x0042, kWindow1 = 0x003D,
                   kDateMode = 0x0022, kFont = 0x0031, kFormat = 0x041E, kXf = 0x00E0,
                   kStyle = 0x0293, kBoundSheet = 0x0085, kName = 0x0018, kSst = 0x00FC,
                   kExtSst = 0x00FF, kContinue = 0x003C, kCalcMode = 0x000D, kCalcCount = 0x000C,
                   kRefMode = 0x000F, kIteration = 0x0011, kDelta = 0x0010, kSaveRecalc = 0x005F,
                   kPrintHeaders = 0x002A, kPrintGridlines = 0x002B, kGridSet = 0x0082,
                   kGuts = 0x0080, kDefaultRowHeight = 0x0225, kWsBool = 0x0081,
                   kHPageBreaks = 0x001B, kLeftMargin = 0x0026, kRightMargin = 0x0027,
                   kTopMargin = 0x0028, kBottomMargin = 0x0029, kSetup = 0x00A1,
                   kDefColWidth = 0x0055, kColInfo = 0x007D, kDimensions = 0x0200, kRow = 0x0208,
                   kBlank = 0x0201, kLabelSst = 0x00FD, kNumber = 0x0203, kFormula = 0x0006,
                   kWindow2 = 0x023E, kMergedCells = 0x00E5;
}  // namespace record

// The four-byte header is the type and then the data length, each in 16 bits. Long data is not
// split here, so a caller keeps it within one record, as SstBuilder and the merge loop in Records
// do.
void Record(std::string& out, unsigned type, std::string_view data) {
    Put16(out, type);
    Put16(out, data.size());
    out += data;
}

std::string Bof(unsigned kind) {
    std::string data;
    Put16(data, 0x0600);  // BIFF8
    Put16(data, kind);
    Put16(data, 0x0DBB);  // build
    Put16(data, 0x07CC);  // year
    Put32(data, 0);       // file history
    Put32(data, 0x0006);  // lowest version that can read the file
    return data;
}

std::string Font(const XlsFont& font, std::u16string_view name) {
    std::string data;
    // Font heights count in twentieths of a point: a size of 10 is stored as 200.
    Put16(data, static_cast<unsigned>(std::lround(font.size * 20)));
    // Not italic, not struck out; bit 0 repeats boldness for readers of the older versions.
    Put16(data, font.bold ? 0x0001 : 0x0000);
    Put16(data, font.color == XlsColor::Automatic ? 0x7FFF : static_cast<unsigned>(font.color));
    Put16(data, font.bold ? 700 : 400);
    Put16(data, 0);  // neither superscript nor subscript
    Put8(data, font.underline ? 1 : 0);
    Put8(data, 0);  // family
    Put8(data, 0);  // character set
    Put8(data, 0);
    PutShortString(data, name);
    return data;
}

// `used`: which parts of the look the record sets itself rather than taking from its style.
std::string Xf(int font, int numFormat, bool style, int used, const XlsFormat& look) {
    std::string data;
    Put16(data, font);
    Put16(data, numFormat);
    // The upper 12 bits hold the parent style and the lowest bit the lock. A cell look thus hangs
    // on style record 0, and 0xFFF5 has all 12 parent bits set, meaning none.
    Put16(data, style ? 0xFFF5 : 0x0001);  // locked; a style record has no parent
    const int alignV = look.alignV == XlsAlignV::Top ? 0 : look.alignV == XlsAlignV::Centre ? 1 : 2;
    // Horizontal alignment takes the lowest three bits, wrapping bit 3 and vertical alignment the
    // bits from 4. A horizontal value of 2, wrapped and centred vertically, gives 2 + 8 + 16 =
    // 0x1A.
    Put8(data, static_cast<int>(look.alignH) | (look.wrap ? 0x08 : 0) | (alignV << 4));
    Put8(data, 0);  // no rotation
    Put8(data, 0);  // no indent
    Put8(data, used);
    const unsigned lineColor =
        look.borderColor == XlsColor::Automatic ? 64 : static_cast<unsigned>(look.borderColor);
    auto line = [](XlsBorder b) { return b == XlsBorder::Thin ? 1u : 0u; };
    // An edge without a line gets colour 0, even when the look names a border colour.
    auto color = [&](XlsBorder b) { return b == XlsBorder::None ? 0u : lineColor; };
    // Four line styles of four bits each come first, then the left and right colours of seven bits
    // each. A thin left edge alone in the automatic colour gives 1 | 64 << 16 = 0x00400001. The
    // top and bottom colours go in the next field.
    Put32(data, line(look.left) | line(look.right) << 4 | line(look.top) << 8 |
                    line(look.bottom) << 12 | color(look.left) << 16 | color(look.right) << 23);
    const bool filled = look.fill != XlsColor::Automatic;
    Put32(data, color(look.top) | color(look.bottom) << 7 | (filled ? 1u : 0u) << 26);
    // A solid fill shows the pattern's foreground colour, so the fill goes in the low seven bits,
    // with 64 as the background. Fill 10 gives 10 | 64 << 7 = 0x200A. Without a fill both halves
    // hold the automatic colours 64 and 65.
    Put16(data, filled ? static_cast<unsigned>(look.fill) | 64 << 7 : 64 | 65 << 7);
    return data;
}

// Number formats the format knows by number; any other code gets a FORMAT record.
int BuiltInNumFormat(std::string_view code) {
    static constexpr std::pair<std::string_view, int> kBuiltIn[] = {
        {"General", 0},  {"0", 1},  {"0.00", 2},   {"#,##0", 3},
        {"#,##0.00", 4}, {"0%", 9}, {"0.00%", 10}, {"@", 49}};
    for (const auto& [text, number] : kBuiltIn) {
        if (text == code) return number;
    }
    // Tells Globals to number the code itself, from 164 on. The match is exact, so "0.000" ends up
    // here although "0.00" is built in.
    return -1;
}

// Rows 0 to 65535 and columns 0 to 255 pass. Records writes positions in 16 bits without checking
// them again, so every setter that takes one has to come through here.
void CheckCell(int row, int col) {
    if (row < 0 || row >= kMaxRows || col < 0 || col >= kMaxColumns) {
        throw XlsError("A workbook sheet has no cell at row " + std::to_string(row) + ", column " +
                       std::to_string(col) + ".");
    }
}

// The shared string table: a SST record and its CONTINUE records, strings split between
// them where a record fills up, and the EXTSST index of every eighth string's position.
class SstBuilder {
public:
    // `streamOffset` is where the SST record will start in the workbook stream; the index
    // positions are counted from it, so it must be final. `uses` counts the cells' references to
    // texts, `unique` the texts that Add will be given.
    SstBuilder(std::size_t streamOffset, std::uint32_t uses, std::uint32_t unique)
        : offset_(streamOffset) {
        Put32(data_, uses);
        Put32(data_, unique);
        // Eight strings share an index entry up to 1024 strings; beyond that the groups grow so
        // that there are at most 128 entries. With 1025 strings, (1025 + 127) / 128 = 9 to a
        // group. This keeps the EXTSST record small enough to need no CONTINUE.
        perBucket_ = std::max<std::size_t>(8, (unique + 127) / 128);
    }

    void Add(std::u16string_view text) {
        const bool wide = !FitsOneByte(text);
        const std::size_t width = wide ? 2 : 1;
        // A string's three-byte head may not be split, and at least one character must follow it
        // in the same record. With four bytes left, a one-byte text can start (3 + 1) but a UTF-16
        // one (3 + 2) moves to a new record. An empty text needs the head alone.
        if (kMaxRecordData - data_.size() < 3 + (text.empty() ? 0 : width)) Flush();
        // Taken after the flush above, so the entry points to where the string really starts. It
        // holds the position in the stream and the one within the record, both counting the
        // record's four-byte header. For a table at 1000 the first string follows the header and
        // the two counts: 1012 and 12.
        if (count_++ % perBucket_ == 0) {
            Put32(ext_, static_cast<std::uint32_t>(offset_ + 4 + data_.size()));
            Put16(ext_, 4 + data_.size());
            Put16(ext_, 0);
        }
        // The length is that of the whole string in characters, not bytes, however many records it
        // spreads over.
        Put16(data_, text.size());
        Put8(data_, wide ? 1 : 0);
        std::size_t done = 0;
        for (;;) {
            // Rounds down to whole characters, so a UTF-16 unit is not torn between records: five
            // bytes left take two wide characters and leave one byte unused.
            const std::size_t room = (kMaxRecordData - data_.size()) / width;
            const std::size_t part = std::min(room, text.size() - done);
            PutChars(data_, text.substr(done, part), wide);
            done += part;
            // Tested before flushing, so a text that ends exactly at the record's end does not
            // open a continuation with nothing in it.
            if (done == text.size()) break;
            Flush();
            Put8(data_, wide ? 1 : 0);  // a continued string restates its width
        }
    }

    std::string Finish() {
        // Writes what is still held. Without any strings this is still an SST record, with the two
        // counts alone. The result is moved out at the end, so a builder can be finished once.
        Flush();
        std::string extData;
        Put16(extData, perBucket_);
        extData += ext_;
        Record(out_, record::kExtSst, extData);
        return std::move(out_);
    }

private:
    void Flush() {
        // The first record out is the SST, recognised by `out_` being empty; later ones continue
        // it.
        Record(out_, out_.empty() ? record::kSst : record::kContinue, data_);
        offset_ += 4 + data_.size();
        data_.clear();
    }

    // Where the header of the record being filled will stand in the workbook stream.
    std::size_t offset_;
    // Data of the record being filled, without its header.
    std::string data_;
    std::string out_;
    // Index entries of eight bytes, one for each group of `perBucket_` strings.
    std::string ext_;
    std::size_t perBucket_;
    std::size_t count_ = 0;
};

}  // namespace

// --- XlsSheet ------------------------------------------------------------------------------

XlsSheet::Cell& XlsSheet::At(int row, int col, const XlsFormat& format) {
    // Has to come first, because the lookups below create a row or cell that is not there yet.
    CheckCell(row, col);
    Cell& cell = rows_[row].cells[col];
    // Only the look is replaced; kind and content stay, which is what lets SetCellFormat change
    // the look of a filled cell.
    cell.format = book_.FormatNumber(format);
    return cell;
}

// All checks run before the cell is touched, so a refused text neither creates or changes a cell
// nor enters the shared strings. The position goes into the refusal counted from 1.
void XlsSheet::WriteStr(int row, int col, std::string_view text, const XlsFormat& format) {
    CheckCell(row, col);
    std::string utf8 = CellText(book_.Utf8(text));
    if (std::optional<std::string> refused = CellTextTooLong(utf8, row + 1, col + 1))
        throw XlsError(*refused);
    Cell& cell = At(row, col, format);
    cell.kind = Kind::Text;
    cell.sst = book_.SharedString(utf8);
}

void XlsSheet::WriteNum(int row, int col, double value, const XlsFormat& format) {
    Cell& cell = At(row, col, format);
    cell.kind = Kind::Number;
    cell.number = value;
}

void XlsSheet::WriteFormula(int row, int col, std::string_view formula, const XlsFormat& format) {
    CheckCell(row, col);
    // Compiled before the cell is fetched, so a formula that throws leaves the cell as it was. The
    // tokens refer to names by the numbers NameIndex hands out, and Globals writes the names in
    // that same order.
    std::string tokens = CompileFormula(
        book_.Utf8(formula), [this](std::u16string_view name) { return book_.NameIndex(name); });
    Cell& cell = At(row, col, format);
    cell.kind = Kind::Formula;
    cell.tokens = std::move(tokens);
}

void XlsSheet::SetCellFormat(int row, int col, const XlsFormat& format) { At(row, col, format); }

// The corners may come in either order: rows 5 and 2 are kept as 2 to 5.
void XlsSheet::SetMerge(int firstRow, int lastRow, int firstCol, int lastCol) {
    CheckCell(firstRow, firstCol);
    CheckCell(lastRow, lastCol);
    merges_.push_back({std::min(firstRow, lastRow), std::max(firstRow, lastRow),
                       std::min(firstCol, lastCol), std::max(firstCol, lastCol)});
}

// Width is in characters, and 0 hides the columns. The upper limit also keeps width * 256 within
// the 16 bits of the record: 255 * 256 = 65280.
void XlsSheet::SetCol(int firstCol, int lastCol, double width) {
    CheckCell(0, firstCol);
    CheckCell(0, lastCol);
    columns_.push_back(
        {std::min(firstCol, lastCol), std::max(firstCol, lastCol), std::clamp(width, 0.0, 255.0)});
}

void XlsSheet::SetRow(int row, double height) {
    CheckCell(row, 0);
    // In points. A height of 0 hides the row, and so does a negative one, which is raised to 0;
    // Records takes a height below 0 to mean that none was set.
    rows_[row].height = std::clamp(height, 0.0, 409.0);
}

void XlsSheet::SetHorPageBreak(int row) {
    CheckCell(row, 0);
    pageBreaks_.push_back(row);
}

void XlsSheet::SetDisplayGridlines(bool show) { gridlines_ = show; }
void XlsSheet::SetLandscape(bool landscape) { landscape_ = landscape; }
void XlsSheet::SetPaper(XlsPaper paper) { paper_ = paper; }
// The places in `margins_` follow the order left, right, top, bottom, which `marginRecords` in
// Records relies on.
void XlsSheet::SetMarginLeft(double inches) { margins_[0] = inches; }
void XlsSheet::SetMarginRight(double inches) { margins_[1] = inches; }
void XlsSheet::SetMarginTop(double inches) { margins_[2] = inches; }
void XlsSheet::SetMarginBottom(double inches) { margins_[3] = inches; }

// The sheet's whole run of records, from BOF to EOF. Nothing in it depends on where it will stand
// in the stream, so Bytes can build it before the offsets are known. `data` is shared by the
// helpers and the code below, so it must be cleared before each record is filled.
std::string XlsSheet::Records(bool first) const {
    std::string out;
    std::string data;
    auto put16 = [&](unsigned type, unsigned value) {
        data.clear();
        Put16(data, value);
        Record(out, type, data);
    };
    auto putDouble = [&](unsigned type, double value) {
        data.clear();
        PutDouble(data, value);
        Record(out, type, data);
    };

    Record(out, record::kBof, Bof(0x0010));
    put16(record::kCalcMode, 1);  // automatic: formulas are worked out on opening
    put16(record::kCalcCount, 100);
    put16(record::kRefMode, 1);  // A1
    put16(record::kIteration, 0);
    putDouble(record::kDelta, 0.001);
    put16(record::kSaveRecalc, 1);
    put16(record::kPrintHeaders, 0);
    put16(record::kPrintGridlines, 0);
    put16(record::kGridSet, 1);
    Record(out, record::kGuts, std::string(8, '\0'));
    data.clear();
    Put16(data, 0);
    Put16(data, 255);  // 12.75 points
    Record(out, record::kDefaultRowHeight, data);
    put16(record::kWsBool, 0x04C1);

    // The set sorts the breaks and drops repeats, and a break before row 0 is left out since
    // nothing stands above it: 20, 0, 10, 20 becomes 10, 20. If none remain, no record is written.
    std::set<int> breaks(pageBreaks_.begin(), pageBreaks_.end());
    breaks.erase(0);
    if (!breaks.empty()) {
        data.clear();
        Put16(data, breaks.size());
        for (int row : breaks) {
            // A break lies above this row and runs across all columns, 0 to 255.
            Put16(data, row);
            Put16(data, 0);
            Put16(data, kMaxColumns - 1);
        }
        Record(out, record::kHPageBreaks, data);
    }

    const unsigned marginRecords[4] = {record::kLeftMargin, record::kRightMargin,
                                       record::kTopMargin, record::kBottomMargin};
    for (int i = 0; i < 4; ++i) putDouble(marginRecords[i], margins_[i]);
    data.clear();
    Put16(data, static_cast<unsigned>(paper_));
    Put16(data, 100);  // scale
    Put16(data, 1);    // first page number
    Put16(data, 1);    // fit width
    Put16(data, 1);    // fit height
    // The bit means portrait, so it is left clear for landscape.
    Put16(data, landscape_ ? 0x0000 : 0x0002);
    Put16(data, 600);  // resolution
    Put16(data, 600);
    PutDouble(data, 0.5);  // header margin
    PutDouble(data, 0.5);  // footer margin
    Put16(data, 1);        // copies
    Record(out, record::kSetup, data);

    put16(record::kDefColWidth, 8);
    for (const Columns& c : columns_) {
        data.clear();
        Put16(data, c.first);
        Put16(data, c.last);
        // In 1/256 of a character: a width of 10.5 is stored as 2688.
        Put16(data, static_cast<unsigned>(std::lround(c.width * 256)));
        Put16(data, kDefaultXf);
        Put16(data, c.width == 0 ? 0x0001 : 0x0000);
        Put16(data, 0);
        Record(out, record::kColInfo, data);
    }

    // The used range, found from the rows in ascending order; rows that have only a height do not
    // count. The -1 starts make a sheet without cells come out as all zeros, because the ends are
    // written one past the last. Cells in rows 2 to 5 and columns 1 to 3 give 2, 6, 1, 4.
    int firstRow = 0, lastRow = -1, firstCol = kMaxColumns, lastCol = -1;
    for (const auto& [index, row] : rows_) {
        if (row.cells.empty()) continue;
        if (lastRow < 0) firstRow = index;
        lastRow = index;
        firstCol = std::min(firstCol, row.cells.begin()->first);
        lastCol = std::max(lastCol, row.cells.rbegin()->first);
    }
    data.clear();
    Put32(data, lastRow < 0 ? 0 : firstRow);
    Put32(data, lastRow + 1);
    Put16(data, lastCol < 0 ? 0 : firstCol);
    Put16(data, lastCol + 1);
    Put16(data, 0);
    Record(out, record::kDimensions, data);

    // Rows go in blocks of 32: their ROW records, then their cells.
    for (auto block = rows_.begin(); block != rows_.end();) {
        // Blocks are aligned to multiples of 32, not counted from the first row present. If the
        // next row is 70, 70 / 32 * 32 + 32 = 96, so the block takes rows 70 to 95, and a stretch
        // without rows produces nothing.
        const int blockEnd = block->first / 32 * 32 + 32;
        auto end = block;
        while (end != rows_.end() && end->first < blockEnd) ++end;
        for (auto it = block; it != end; ++it) {
            const Row& row = it->second;
            data.clear();
            Put16(data, it->first);
            Put16(data, row.cells.empty() ? 0 : row.cells.begin()->first);
            Put16(data, row.cells.empty() ? 0 : row.cells.rbegin()->first + 1);
            const bool custom = row.height >= 0;
            const bool hidden = row.height == 0;
            // In twentieths of a point. A hidden row is given the default 255 rather than 0, and
            // the flags below do the hiding; the default also serves rows without a height of
            // their own.
            Put16(data,
                  custom && !hidden ? static_cast<unsigned>(std::lround(row.height * 20)) : 255);
            Put16(data, 0);
            Put16(data, 0);
            // 0x20 hides the row and 0x40 marks a height set by hand. A row of 15 points gets 300
            // and 0x0140, a hidden one 255 and 0x0160.
            Put16(data, 0x0100 | (hidden ? 0x20 : 0) | (custom ? 0x40 : 0));
            Put16(data, kDefaultXf);
            Record(out, record::kRow, data);
        }
        for (auto it = block; it != end; ++it) {
            for (const auto& [col, cell] : it->second.cells) {
                data.clear();
                // Row, column and look open every kind of cell record; the switch adds what the
                // kind needs, which for a blank cell is nothing.
                Put16(data, it->first);
                Put16(data, col);
                // Look number 0 is record 16. This holds because Globals writes the sixteen fixed
                // XF records first and then the looks in number order.
                Put16(data, kFirstCellXf + cell.format);
                switch (cell.kind) {
                    case Kind::Blank:
                        Record(out, record::kBlank, data);
                        break;
                    case Kind::Text:
                        // The text's number in the shared table, so the order in which Globals
                        // adds the strings must match SharedString.
                        Put32(data, cell.sst);
                        Record(out, record::kLabelSst, data);
                        break;
                    case Kind::Number:
                        PutDouble(data, cell.number);
                        Record(out, record::kNumber, data);
                        break;
                    case Kind::Formula:
                        // No value until the opening program works it out: an empty text.
                        data.append("\x03\0\0\0\0\0\xFF\xFF", 8);
                        Put16(data, 0x0001);  // always calculate
                        Put32(data, 0);
                        Put16(data, cell.tokens.size());
                        data += cell.tokens;
                        Record(out, record::kFormula, data);
                        break;
                }
            }
        }
        block = end;
    }

    data.clear();
    // Row and column headings, zeros and outline symbols shown; the first sheet selected and
    // the one shown on opening.
    Put16(data, 0x00B4 | (gridlines_ ? 0x0002 : 0) | (first ? 0x0600 : 0));
    Put16(data, 0);   // top row
    Put16(data, 0);   // left column
    Put32(data, 64);  // heading colour
    Put16(data, 0);
    Put16(data, 0);
    Put32(data, 0);
    Record(out, record::kWindow2, data);

    // Each merge takes 8 bytes after a 2-byte count: 1026 * 8 + 2 = 8210, within the 8224 bytes a
    // BIFF8 record can hold. 2000 merges make two records, of 1026 and 974.
    constexpr std::size_t kMergesPerRecord = 1026;
    for (std::size_t start = 0; start < merges_.size(); start += kMergesPerRecord) {
        const std::size_t count = std::min(kMergesPerRecord, merges_.size() - start);
        data.clear();
        Put16(data, count);
        for (std::size_t i = start; i < start + count; ++i) {
            Put16(data, merges_[i].firstRow);
            Put16(data, merges_[i].lastRow);
            Put16(data, merges_[i].firstCol);
            Put16(data, merges_[i].lastCol);
        }
        Record(out, record::kMergedCells, data);
    }

    Record(out, record::kEof, {});
    return out;
}

// --- XlsWriter -----------------------------------------------------------------------------

XlsWriter::XlsWriter(CodePage codePage) : codePage_(codePage) {}
XlsWriter::~XlsWriter() = default;

std::string XlsWriter::Utf8(std::string_view text) const { return ToUtf8(text, codePage_); }

XlsSheet& XlsWriter::AddSheet(std::string_view name) {
    std::string utf8 = Utf8(name);
    // The limit of 31 counts UTF-16 units, not UTF-8 bytes, so a name with accented letters is not
    // refused too early.
    const std::u16string wide = Utf16(utf8);
    if (wide.empty() || wide.size() > 31 ||
        wide.find_first_of(u":\\/?*[]") != std::u16string::npos) {
        throw XlsError("\"" + std::string(name) + "\" cannot name a workbook sheet.");
    }
    auto upper = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    // Names that differ only in the case of ASCII letters clash: "Data" and "DATA" cannot both be
    // sheets.
    for (const auto& sheet : sheets_) {
        if (upper(sheet->name_) == upper(utf8)) {
            throw XlsError("The workbook already has a sheet \"" + std::string(name) + "\".");
        }
    }
    sheets_.push_back(std::unique_ptr<XlsSheet>(new XlsSheet(*this, std::move(utf8))));
    return *sheets_.back();
}

// Equal looks share one number, given in order of first use. `formats_` lists the looks by number
// through pointers to the map's own keys, so entries must not be removed from `formatNumbers_`.
int XlsWriter::FormatNumber(const XlsFormat& format) {
    const auto [it, added] = formatNumbers_.try_emplace(format, static_cast<int>(formats_.size()));
    if (added) formats_.push_back(&it->first);
    return it->second;
}

std::uint32_t XlsWriter::SharedString(std::string_view utf8) {
    // Counts every call, while `strings_` grows only with a new text. Writing "a", "b", "a"
    // returns 0, 1, 0 and leaves three uses of two strings, the two counts that open the SST.
    ++stringUses_;
    const auto [it, added] =
        stringNumbers_.try_emplace(std::string(utf8), static_cast<std::uint32_t>(strings_.size()));
    if (added) strings_.push_back(&it->first);
    return it->second;
}

// Numbers start at 1, as formulas refer to names. ASCII case is ignored and the first spelling is
// kept: after "Rate", a formula with "RATE" gets the same number.
int XlsWriter::NameIndex(std::u16string_view name) {
    auto upper = [](std::u16string_view text) {
        std::u16string out(text);
        for (char16_t& c : out) {
            if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
        }
        return out;
    };
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (upper(names_[i]) == upper(name)) return static_cast<int>(i + 1);
    }
    // The NAME record has a single byte for the length.
    if (name.size() > 255) throw XlsError("A name in a formula is longer than 255 characters.");
    names_.emplace_back(name);
    return static_cast<int>(names_.size());
}

// Bytes calls this twice, first without offsets to measure it, then with them. The size must
// therefore be the same both times, so nothing but the fixed-width offset fields may depend on
// `sheetOffsets`.
std::string XlsWriter::Globals(const std::vector<std::uint32_t>& sheetOffsets) const {
    std::string out;
    std::string data;
    Record(out, record::kBof, Bof(0x0005));
    data.clear();
    Put16(data, 1200);  // texts are Unicode
    Record(out, record::kCodePage, data);

    data.clear();
    Put16(data, 0);
    Put16(data, 0);
    Put16(data, 0x4000);
    Put16(data, 0x2000);
    Put16(data, 0x0038);  // scroll bars and sheet tabs shown
    Put16(data, 0);       // first sheet active
    Put16(data, 0);
    Put16(data, 1);  // one sheet selected
    Put16(data, 600);
    Record(out, record::kWindow1, data);
    data.clear();
    Put16(data, 0);  // dates count from 1900
    Record(out, record::kDateMode, data);

    // Fonts: four copies of the default, then the looks' own fonts (numbered from 5).
    std::map<XlsFont, int> fontNumbers;
    const XlsFont defaultFont;
    for (int i = 0; i < 4; ++i) Record(out, record::kFont, Font(defaultFont, u"Arial"));
    fontNumbers[defaultFont] = 0;
    std::vector<int> lookFonts;
    for (const XlsFormat* look : formats_) {
        // The map already holds the default font, hence the - 1: the first other font gets 5 + 1 -
        // 1 = 5, the next 6. A look with the default font gets 0 and adds no record.
        const auto [it, added] = fontNumbers.try_emplace(
            look->font, kFirstOwnFont + static_cast<int>(fontNumbers.size()) - 1);
        if (added) {
            const std::u16string name = Utf16(Utf8(look->font.name)).substr(0, 31);
            Record(out, record::kFont, Font(look->font, name));
        }
        // One entry for each look, in the order of `formats_`; the XF loop below reads both lists
        // by the same index.
        lookFonts.push_back(it->second);
    }

    std::map<std::string, int> customFormats;
    std::vector<int> lookNumFormats;
    for (const XlsFormat* look : formats_) {
        int number = BuiltInNumFormat(look->numFormat);
        if (number < 0) {
            // The workbook's own formats are numbered from 164, after the built-in ones. Looks
            // with the same code share one FORMAT record.
            const auto [it, added] = customFormats.try_emplace(
                look->numFormat, 164 + static_cast<int>(customFormats.size()));
            if (added) {
                data.clear();
                Put16(data, it->second);
                PutLongString(data, Utf16(Utf8(look->numFormat)));
                Record(out, record::kFormat, data);
            }
            number = it->second;
        }
        lookNumFormats.push_back(number);
    }

    const XlsFormat plain;
    // The style records as every workbook has them: "Normal" complete, the others defined by
    // it; then the default cell look, and the workbook's own looks, which set every part
    // (number, font, alignment, border, fill).
    Record(out, record::kXf, Xf(0, 0, true, 0x00, plain));
    // With "Normal" before them these make fifteen style records, 0 to 14, so the default cell
    // look comes next as number 15. Adding or dropping one would shift the look of every cell.
    for (int i = 1; i < 15; ++i) Record(out, record::kXf, Xf(0, 0, true, 0xF4, plain));
    Record(out, record::kXf, Xf(0, 0, false, 0x00, plain));
    for (std::size_t i = 0; i < formats_.size(); ++i) {
        Record(out, record::kXf, Xf(lookFonts[i], lookNumFormats[i], false, 0x7C, *formats_[i]));
    }
    data.clear();
    Put16(data, 0x8000);  // built-in style "Normal" on style record 0
    Put8(data, 0);
    Put8(data, 0xFF);
    Record(out, record::kStyle, data);

    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        data.clear();
        // Four bytes either way, so the measuring pass with 0 here has the same length as the
        // final one.
        Put32(data, i < sheetOffsets.size() ? sheetOffsets[i] : 0);
        Put8(data, 0);  // visible
        Put8(data, 0);  // worksheet
        PutShortString(data, Utf16(sheets_[i]->name_));
        Record(out, record::kBoundSheet, data);
    }

    // Names that formulas use and the workbook does not define: the workbook the sheet is
    // later copied into supplies them.
    for (const std::u16string& name : names_) {
        data.clear();
        Put16(data, 0);
        Put8(data, 0);
        Put8(data, name.size());
        Put16(data, 0);  // no definition
        Put16(data, 0);
        Put16(data, 0);  // global
        Put32(data, 0);
        const bool wide = !FitsOneByte(name);
        Put8(data, wide ? 1 : 0);
        PutChars(data, name, wide);
        Record(out, record::kName, data);
    }

    // `out.size()` is the table's position in the finished stream, because these records stand at
    // its very start. A record added before the table must go above this line, or the EXTSST
    // positions will be off.
    SstBuilder sst(out.size(), stringUses_, static_cast<std::uint32_t>(strings_.size()));
    for (const std::string* text : strings_) sst.Add(Utf16(*text));
    out += sst.Finish();

    Record(out, record::kEof, {});
    return out;
}

std::string XlsWriter::Bytes() const {
    std::vector<std::string> sheetRecords;
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        sheetRecords.push_back(sheets_[i]->Records(i == 0));
    }
    std::vector<std::uint32_t> offsets;
    // The first sheet starts right after the workbook-wide records, and each later one where the
    // one before it ends. With 2000 bytes of those and sheets of 700 and 500, the offsets are 2000
    // and 2700.
    std::size_t position = Globals({}).size();
    for (const std::string& records : sheetRecords) {
        offsets.push_back(static_cast<std::uint32_t>(position));
        position += records.size();
    }
    std::string stream = Globals(offsets);
    // By now `position` has passed the last sheet and is the length of the whole stream.
    stream.reserve(position);
    for (const std::string& records : sheetRecords) stream += records;
    return CompoundFile(u"Workbook", std::move(stream));
}

FileResult XlsWriter::Save(const std::filesystem::path& path) const {
    // The workbook is complete in memory before the file is written, so an error while building it
    // leaves the file at `path` alone.
    return WriteFileAtomic(path, Bytes());
}

}  // namespace tw
