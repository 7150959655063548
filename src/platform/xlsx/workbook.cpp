/*
 * Builds one worksheet in memory and saves it as an .xlsx workbook through libxlsxwriter. The
 * setters count rows and columns from 1 and change a map of cells ordered by row and then column,
 * along with lists of merges, column widths and row heights; nothing reaches the disk before
 * SaveAs. SaveAs shifts positions to the library's count from 0, translates the styles and sends
 * the finished bytes to their place. AutoFit measures the cells as they are when it is called, so
 * values, fonts and number formats have to be set before it.
 */
#include "platform/xlsx/workbook.h"

#include <stdlib.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>

#include "platform/files/file_read.h"
#include "platform/text/cell_text.h"
#include "platform/xlsx/number_format.h"

namespace tw {
namespace {


// Callers run this before they touch the sheet's state, so a refused position changes nothing.
void CheckCell(int row, int col) {
    if (row < 1 || row > kMaxSheetRows || col < 1 || col > kMaxSheetColumns) {
        throw WorkbookError("A worksheet has no cell at row " + std::to_string(row) + ", column " +
                            std::to_string(col) + ".");
    }
}

// Blanks around a decimal number with an optional sign, point and exponent: what typing turns
// into a number.
bool TypedNumber(std::string_view text, double& value) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // from_chars takes a minus but no plus, so the plus is dropped first.
    if (text.starts_with('+')) text.remove_prefix(1);
    // from_chars also reads "inf" and "nan"; asking for a digit or a point at the end keeps such
    // words as text.
    if (text.empty() ||
        !(std::isdigit(static_cast<unsigned char>(text.back())) || text.back() == '.')) {
        return false;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up and fit a double: "12 3" stops at the blank and "1e999" is
    // out of range, so both stay text. `value` may already hold the 12 by then, so it counts only
    // when this returns true.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// The file format spells characters that XML cannot carry as "_xHHHH_", and readers turn every
// such sequence back into its character. A NUL is spelt so, and a text that holds such a
// sequence of its own has the underscore that starts it spelt "_x005F_", so that it reads back
// as written.
std::string KeptLiteral(std::string_view text) {
    auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\0') {
            out += "_x0000_";  // a C string would end here
        } else if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' &&
                   isHex(text[i + 2]) && isHex(text[i + 3]) && isHex(text[i + 4]) &&
                   isHex(text[i + 5]) && text[i + 6] == '_') {
            // Only the underscore is replaced and the scan goes on at the "x", so a closing
            // underscore that starts another sequence is caught too: "_x0041_x0042_" becomes
            // "_x005F_x0041_x005F_x0042_".
            out += "_x005F_";
        } else {
            out += text[i];
        }
    }
    return out;
}

// Swaps red and blue: the argument has red in its lowest byte, while the library wants it in the
// highest of three. 0x112233 gives 0x332211, and bits above the lower 24 are dropped.
std::uint32_t Rgb(int automationColor) {
    return static_cast<std::uint32_t>((automationColor & 0xFF) << 16 | (automationColor & 0xFF00) |
                                      (automationColor >> 16 & 0xFF));
}

std::uint8_t Border(BorderWeight weight) {
    switch (weight) {
        case BorderWeight::None:
            return LXW_BORDER_NONE;
        case BorderWeight::Thin:
            return LXW_BORDER_THIN;
        case BorderWeight::Medium:
            return LXW_BORDER_MEDIUM;
        case BorderWeight::Thick:
            return LXW_BORDER_THICK;
    }
    return LXW_BORDER_NONE;
}

// Closes the book when SaveAs leaves early by a return or an exception, since closing is also what
// frees it. The result is lost here, so the normal path releases the book and calls workbook_close
// itself.
struct BookCloser {
    void operator()(lxw_workbook* book) const { workbook_close(book); }
};

}  // namespace

// Accepts "B7" as well as "$A$1:C5", in either letter case. Both corners go through the same
// lambda, and a single cell becomes a range whose corners are equal.
CellRange CellRange::Parse(std::string_view address) {
    auto cell = [&](std::string_view text, int& row, int& col) {
        std::size_t i = text.starts_with('$') ? 1 : 0;
        col = 0;
        const std::size_t letters = i;
        while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])) &&
               i - letters < 3) {
            // Counts in base 26 with A as 1, so "AB" is 1 * 26 + 2 = 28. The limit of three
            // letters keeps the sum small; a fourth is left for from_chars, which refuses it.
            col = col * 26 + std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1;
            ++i;
        }
        if (i == letters) return false;
        if (i < text.size() && text[i] == '$') ++i;
        const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), row);
        // "A0" and "A-1" parse as integers, so the row needs its lower limit tested as well.
        // `text[i]` is read only after a successful parse, when `i` is sure to be inside the text.
        return ec == std::errc() && end == text.data() + text.size() && text[i] != '+' &&
               row >= 1 && row <= kMaxSheetRows && col <= kMaxSheetColumns;
    };
    CellRange range;
    const std::size_t colon = address.find(':');
    const bool ok = cell(address.substr(0, colon), range.firstRow, range.firstCol) &&
                    (colon == std::string_view::npos
                         ? (range.lastRow = range.firstRow, range.lastCol = range.firstCol, true)
                         : cell(address.substr(colon + 1), range.lastRow, range.lastCol));
    if (!ok) throw WorkbookError("\"" + std::string(address) + "\" is not a range of cells.");
    // Rows and columns are sorted separately, so any two opposite corners will do: "C2:A5" becomes
    // A2:C5. The loops over a range rely on first not being above last.
    if (range.firstRow > range.lastRow) std::swap(range.firstRow, range.lastRow);
    if (range.firstCol > range.lastCol) std::swap(range.firstCol, range.lastCol);
    return range;
}

// --- Worksheet -----------------------------------------------------------------------------

Worksheet::Cell& Worksheet::At(int row, int col) {
    CheckCell(row, col);
    // Creates an empty cell of the default style if there is none, so a mere lookup through here
    // would add to the sheet.
    return cells_[{row, col}];
}

template <typename Change>
void Worksheet::ForEach(const CellRange& range, Change change) {
    // Both corners are checked before the first change, so a bad range leaves every cell as it
    // was. Missing cells are created, which means that styling a whole column stores a cell for
    // each of its rows.
    CheckCell(range.firstRow, range.firstCol);
    CheckCell(range.lastRow, range.lastCol);
    // Walks the cells in their order, so that a range costs its own size, not a search a cell.
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
        // Say row 2, columns 1 to 3, holds only column 2. `it` starts there, column 1 is inserted
        // before it, and the step forward lands on column 2 again. The next step lands on a later
        // cell or the end, and column 3 is inserted before that.
        auto it = cells_.lower_bound({row, range.firstCol});
        for (int col = range.firstCol; col <= range.lastCol; ++col, ++it) {
            if (it == cells_.end() || it->first != std::pair{row, col}) {
                it = cells_.emplace_hint(it, std::pair{row, col}, Cell{});
            }
            change(it->second.style, row, col);
        }
    }
}

void Worksheet::SetName(std::string_view name) {
    std::string utf8 = ToUtf8(name, codePage_);
    // The workbook's XML cannot hold a control character: each is shown as "_", as in the names
    // of the files made from the same texts.
    for (char& c : utf8)
        if (static_cast<unsigned char>(c) < 0x20) c = '_';
    std::size_t characters = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so counting the others counts
    // characters: "Zoë" has 4 bytes but 3 characters.
    for (unsigned char c : utf8) characters += (c & 0xC0) != 0x80;
    if (characters == 0 || characters > 31 || utf8.find_first_of(":\\/?*[]") != std::string::npos) {
        throw WorkbookError("\"" + std::string(name) + "\" cannot name a worksheet.");
    }
    // Assigned last, so a refused name leaves the old one in place.
    name_ = std::move(utf8);
}

void Worksheet::SetValue(int row, int col, std::string_view text) {
    // The style stays, and so may a text or number from an earlier write; `kind` alone says which
    // of the two counts.
    Cell& cell = At(row, col);
    double number = 0;
    // "007" becomes the number 7, while "'007" becomes the text 007: a leading apostrophe forces
    // text and is not stored.
    if (!text.starts_with('\'') && TypedNumber(text, number)) {
        cell.kind = Cell::Number;
        cell.number = number;
        return;
    }
    std::string utf8 = CellText(ToUtf8(text.starts_with('\'') ? text.substr(1) : text, codePage_));
    if (std::optional<std::string> refused = CellTextTooLong(utf8, row, col))
        throw WorkbookError(*refused);
    // An emptied cell remains in the map, so its fill and borders are still saved.
    cell.kind = utf8.empty() ? Cell::Empty : Cell::Text;
    cell.text = std::move(utf8);
}

void Worksheet::SetNumber(int row, int col, double value) {
    Cell& cell = At(row, col);
    cell.kind = Cell::Number;
    cell.number = value;
}

void Worksheet::SetNumberFormat(const CellRange& range, std::string_view format) {
    const std::string utf8 = ToUtf8(format, codePage_);
    // "General" is stored as an empty format, which ShownNumber shows in the same way and SaveAs
    // passes over. A cell set back to it can therefore equal the default style again and need no
    // format in the file.
    ForEach(range, [&](Style& s, int, int) { s.numberFormat = utf8 == "General" ? "" : utf8; });
}

void Worksheet::SetFontName(const CellRange& range, std::string_view name) {
    const std::string utf8 = ToUtf8(name, codePage_);
    ForEach(range, [&](Style& s, int, int) { s.fontName = utf8; });
}

void Worksheet::SetFontSize(const CellRange& range, double points) {
    ForEach(range, [&](Style& s, int, int) { s.fontSize = points; });
}

void Worksheet::SetBold(const CellRange& range, bool bold) {
    ForEach(range, [&](Style& s, int, int) { s.bold = bold; });
}

void Worksheet::SetFontColor(const CellRange& range, int color) {
    // The mask keeps the stored colour at 0 or above, because SaveAs takes a negative one to mean
    // that no colour was set. The same holds for the fill.
    ForEach(range, [&](Style& s, int, int) { s.fontColor = color & 0xFFFFFF; });
}

void Worksheet::SetInteriorColor(const CellRange& range, int color) {
    ForEach(range, [&](Style& s, int, int) { s.fill = color & 0xFFFFFF; });
}

void Worksheet::SetHorizontalAlignment(const CellRange& range, HAlign align) {
    ForEach(range, [&](Style& s, int, int) { s.alignH = align; });
}

void Worksheet::SetVerticalAlignment(const CellRange& range, VAlign align) {
    ForEach(range, [&](Style& s, int, int) { s.alignV = align; });
}

void Worksheet::SetWrapText(const CellRange& range, bool wrap) {
    ForEach(range, [&](Style& s, int, int) { s.wrap = wrap; });
}

// An inside line belongs to the cells on both sides of it; an edge only to the range's cells,
// which leaves the cells around the range as they were.
void Worksheet::SetBorder(const CellRange& r, BorderItem item, BorderWeight weight) {
    // For InsideVertical on B2:D4, column B gets a right line, C both and D a left one. A range
    // one column wide has no inside vertical line, so nothing changes.
    ForEach(r, [&](Style& s, int row, int col) {
        switch (item) {
            case BorderItem::EdgeLeft:
                if (col == r.firstCol) s.left = weight;
                break;
            case BorderItem::EdgeRight:
                if (col == r.lastCol) s.right = weight;
                break;
            case BorderItem::EdgeTop:
                if (row == r.firstRow) s.top = weight;
                break;
            case BorderItem::EdgeBottom:
                if (row == r.lastRow) s.bottom = weight;
                break;
            case BorderItem::InsideVertical:
                if (col > r.firstCol) s.left = weight;
                if (col < r.lastCol) s.right = weight;
                break;
            case BorderItem::InsideHorizontal:
                if (row > r.firstRow) s.top = weight;
                if (row < r.lastRow) s.bottom = weight;
                break;
        }
    });
}

void Worksheet::Merge(const CellRange& range) {
    CheckCell(range.firstRow, range.firstCol);
    CheckCell(range.lastRow, range.lastCol);
    // The library refuses to merge a single cell, and there is nothing to join.
    if (range.firstRow == range.lastRow && range.firstCol == range.lastCol) return;
    for (const CellRange& m : merges_) {
        if (m == range) return;
        // Two ranges overlap when, on both axes, each starts no later than the other ends. A1:B2
        // and B2:C3 share B2 and are refused; A1:B1 and C1:D1 pass, since column 3 is not within
        // 2.
        if (m.firstRow <= range.lastRow && range.firstRow <= m.lastRow &&
            m.firstCol <= range.lastCol && range.firstCol <= m.lastCol) {
            throw WorkbookError("A merge cannot overlap another merged range.");
        }
    }
    merges_.push_back(range);
}

void Worksheet::SetColumnWidth(int firstCol, int lastCol, double width) {
    // Row 1 stands in, as only the columns are in question; they may come in either order.
    CheckCell(1, firstCol);
    CheckCell(1, lastCol);
    for (int col = std::min(firstCol, lastCol); col <= std::max(firstCol, lastCol); ++col) {
        // A width of 0 is kept as it is, and SaveAs hides such a column.
        widths_[col] = std::clamp(width, 0.0, 255.0);
    }
}

std::string Worksheet::Shown(const Cell& cell) const {
    switch (cell.kind) {
        case Cell::Empty:
            return {};
        case Cell::Text:
            return cell.text;
        case Cell::Number:
            return ShownNumber(cell.number, cell.style.numberFormat);
    }
    return {};
}

void Worksheet::AutoFit(const CellRange& range) {
    CheckCell(range.firstRow, range.firstCol);
    CheckCell(range.lastRow, range.lastCol);
    std::map<int, double> widest;
    // Real columns start at 1, so column 0 sorts before every cell of the row. Only stored cells
    // are visited, which keeps a tall, sparse range cheap.
    for (auto it = cells_.lower_bound({range.firstRow, 0});
         it != cells_.end() && it->first.first <= range.lastRow; ++it) {
        const int col = it->first.second;
        if (col < range.firstCol || col > range.lastCol) continue;
        const std::string shown = Shown(it->second);
        std::size_t characters = 0;
        for (unsigned char c : shown) characters += (c & 0xC0) != 0x80;
        // Character widths of the default font, scaled by the cell's size and weight.
        const Style& s = it->second.style;
        // A bold "Total" at 11 points gives 5 * 11 / 11 * 1.1 = 5.5, which ends as a width of 7
        // after rounding up and adding one for padding.
        const double width = characters * s.fontSize / 11 * (s.bold ? 1.1 : 1.0);
        widest[col] = std::max(widest[col], width);
    }
    for (int col = range.firstCol; col <= range.lastCol; ++col) {
        const auto it = widest.find(col);
        if (it == widest.end() || it->second == 0) {
            widths_.erase(col);  // an empty column goes back to the standard width
        } else {
            widths_[col] = std::min(255.0, std::ceil(it->second) + 1);
        }
    }
}

void Worksheet::SetRowHeight(int row, double points) {
    CheckCell(row, 1);
    // As with columns, 0 hides the row; 409 points is the tallest a spreadsheet row can be.
    heights_[row] = std::clamp(points, 0.0, 409.0);
}

void Worksheet::SetLeftMargin(double points) { leftMargin_ = points; }
void Worksheet::SetRightMargin(double points) { rightMargin_ = points; }
// 0 turns the fitting off, and a negative count is treated the same.
void Worksheet::SetFitToPagesWide(int pages) { fitToPagesWide_ = std::max(pages, 0); }

// --- Workbook ------------------------------------------------------------------------------

FileResult Workbook::SaveAs(const std::filesystem::path& path) const {
    // The library writes to a file name; a private temporary file holds the workbook until
    // the atomic write puts it in place. Its own working files go to the same folder.
    std::string folder = std::filesystem::temp_directory_path().string();
    std::string temp = (std::filesystem::path(folder) / "tidewell-xlsx-XXXXXX").string();
    // mkstemp replaces the X's inside `temp` and creates the file, so `temp` holds the real name
    // from here on. The descriptor is closed at once because the library opens the file by name.
    const int fd = mkstemp(temp.data());
    if (fd < 0) return {errno, path};
    close(fd);
    // Deletes the temporary file on every way out, exceptions included. It is declared before the
    // book, so it runs after the book has been closed.
    struct Remove {
        const std::string& file;
        ~Remove() { unlink(file.c_str()); }
    } remove{temp};

    const Worksheet& sheet = sheet_;
    {
        // The block ends the book's life before the file is read back. `folder` is declared
        // outside it because the options point into that string.
        lxw_workbook_options options{};
        options.tmpdir = folder.data();
        std::unique_ptr<lxw_workbook, BookCloser> book(workbook_new_opt(temp.c_str(), &options));
        if (!book) return {EIO, path};
        lxw_worksheet* ws = workbook_add_worksheet(book.get(), sheet.name_.c_str());
        if (ws == nullptr) return {EIO, path};

        // One library format for each distinct style, shared by all cells that have it. The
        // default style maps to null, which the library takes as no format at all.
        std::map<Worksheet::Style, lxw_format*> formats;
        auto format = [&](const Worksheet::Style& s) -> lxw_format* {
            if (s == Worksheet::Style{}) return nullptr;
            auto [it, added] = formats.try_emplace(s, nullptr);
            if (!added) return it->second;
            lxw_format* f = workbook_add_format(book.get());
            format_set_font_name(f, s.fontName.c_str());
            format_set_font_size(f, s.fontSize);
            if (s.bold) format_set_bold(f);
            if (s.fontColor >= 0) format_set_font_color(f, Rgb(s.fontColor));
            if (s.fill >= 0) {
                // In a solid pattern the foreground colour is the one that fills the cell.
                format_set_pattern(f, LXW_PATTERN_SOLID);
                format_set_fg_color(f, Rgb(s.fill));
            }
            // Both tables are indexed by the enumerator's value, so they must keep the order of
            // HAlign and VAlign.
            static constexpr std::uint8_t kAlignH[] = {LXW_ALIGN_NONE, LXW_ALIGN_LEFT,
                                                       LXW_ALIGN_CENTER, LXW_ALIGN_RIGHT};
            static constexpr std::uint8_t kAlignV[] = {
                LXW_ALIGN_VERTICAL_TOP, LXW_ALIGN_VERTICAL_CENTER, LXW_ALIGN_VERTICAL_BOTTOM};
            if (s.alignH != Worksheet::Style{}.alignH) {
                format_set_align(f, kAlignH[static_cast<int>(s.alignH)]);
            }
            if (s.alignV != Worksheet::Style{}.alignV) {
                format_set_align(f, kAlignV[static_cast<int>(s.alignV)]);
            }
            if (s.wrap) format_set_text_wrap(f);
            format_set_left(f, Border(s.left));
            format_set_top(f, Border(s.top));
            format_set_bottom(f, Border(s.bottom));
            format_set_right(f, Border(s.right));
            if (!s.numberFormat.empty()) format_set_num_format(f, s.numberFormat.c_str());
            it->second = f;
            return f;
        };

        // Merges go first, because worksheet_merge_range writes the top left cell as empty and the
        // rest as blanks. The cells written afterwards put the contents and their own styles back;
        // the other order would wipe them.
        for (const CellRange& m : sheet.merges_) {
            const auto first = sheet.cells_.find({m.firstRow, m.firstCol});
            worksheet_merge_range(
                ws, m.firstRow - 1, m.firstCol - 1, m.lastRow - 1, m.lastCol - 1, "",
                first == sheet.cells_.end() ? nullptr : format(first->second.style));
        }
        for (const auto& [where, cell] : sheet.cells_) {
            const lxw_row_t row = where.first - 1;
            const lxw_col_t col = where.second - 1;
            lxw_format* f = format(cell.style);
            lxw_error written = LXW_NO_ERROR;
            switch (cell.kind) {
                case Worksheet::Cell::Empty:
                    // The library skips a blank without a format, so empty cells of the default
                    // style leave nothing in the file.
                    written = worksheet_write_blank(ws, row, col, f);
                    break;
                case Worksheet::Cell::Text:
                    written =
                        worksheet_write_string(ws, row, col, KeptLiteral(cell.text).c_str(), f);
                    break;
                case Worksheet::Cell::Number:
                    written = worksheet_write_number(ws, row, col, cell.number, f);
                    break;
            }
            // Throwing is still clean-up enough: the book is closed, the temporary file deleted,
            // and `path` has not been touched yet.
            if (written != LXW_NO_ERROR) {
                throw WorkbookError("The workbook cannot hold row " + std::to_string(where.first) +
                                    ", column " + std::to_string(where.second) + ": " +
                                    lxw_strerror(written) + ".");
            }
        }
        for (const auto& [col, width] : sheet.widths_) {
            // A hidden column is given the default width instead of 0, so that it has a usable
            // width once the user unhides it. Rows are handled alike below.
            lxw_row_col_options hidden{};
            hidden.hidden = width == 0;
            worksheet_set_column_opt(ws, col - 1, col - 1, width == 0 ? LXW_DEF_COL_WIDTH : width,
                                     nullptr, &hidden);
        }
        for (const auto& [row, height] : sheet.heights_) {
            lxw_row_col_options hidden{};
            hidden.hidden = height == 0;
            worksheet_set_row_opt(ws, row - 1, height == 0 ? LXW_DEF_ROW_HEIGHT : height, nullptr,
                                  &hidden);
        }
        // Margins are held in points and the library wants inches, so 36 becomes 0.5. The -1
        // leaves the top and bottom margins at the library's defaults.
        worksheet_set_margins(ws, sheet.leftMargin_ / 72, sheet.rightMargin_ / 72, -1, -1);
        // The height of 0 pages lets the print run to as many pages down as it needs.
        if (sheet.fitToPagesWide_ > 0)
            worksheet_fit_to_pages(ws, static_cast<uint16_t>(sheet.fitToPagesWide_), 0);
        // The library says only which step failed; the system's reason (its temporary files
        // found the disk full, say) is the errno its failing call left.
        errno = 0;
        // workbook_close frees the book even when it fails, so it is released first to stop the
        // deleter from closing it twice. EIO stands in when the failure left no errno.
        if (workbook_close(book.release()) != LXW_NO_ERROR) return {errno != 0 ? errno : EIO, path};
    }

    int error = 0;
    const std::optional<std::string> bytes = ReadFileBytes(temp, &error);
    if (!bytes) return {error, path};
    // The first step that touches `path`. Errors returned before it also name `path`, not the
    // temporary file, which means nothing to the caller.
    return WriteFileAtomic(path, *bytes);
}

}  // namespace tw
