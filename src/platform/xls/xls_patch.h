#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// Texts written into the first worksheet of a binary .xls workbook that someone else made,
// keeping everything else of it: every other cell with its look, every formula, merge, sheet,
// record and stream. The positions the workbook keeps of its own records are worked out anew.

namespace tw {

// A text for the cell at `row`, `col` (from 0), in UTF-8. The cell keeps the look it had.
struct XlsTextCell {
    int row = 0;
    int col = 0;
    std::string text;
};

enum class XlsPatchError {
    NotAWorkbook,  // not a compound document, or one without a BIFF8 workbook stream
    CutShort,      // a sector, stream or record reaches past the end
    NoWorksheet,
};

// The workbook `file` with `cells` set as texts in its first worksheet, or nothing (and why
// in `error`). A text holding a character outside Latin-1 is stored as UTF-16, any other as one
// byte a character; a text is stored whole, up to the 32,767 characters a cell holds (longer
// ones are cut there).
std::optional<std::string> SetFirstSheetTexts(std::string_view file,
                                              std::span<const XlsTextCell> cells,
                                              XlsPatchError* error);

}  // namespace tw
