#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/control_characters.h"

// What a spreadsheet cell can hold, one rule for every workbook writer: a text longer than a
// cell holds is refused with a sentence that says so, never cut short or left out, so that a
// workbook read back holds what was written; a control character is left out, as from every
// document the program writes (a line feed stays: it breaks the cell's lines).

namespace tw {

// The most characters a cell holds, counted as the spreadsheet counts them (UTF-16 units).
inline constexpr std::size_t kMaxCellCharacters = 32767;

// The text a cell holds of `text` (UTF-8 or a code page's bytes): its control characters but
// the line feed left out.
inline std::string CellText(std::string_view text) {
    return WithoutControlCharacters(text, LineFeeds::Kept);
}

// The UTF-16 units of a UTF-8 text.
std::size_t Utf16Length(std::string_view utf8);

// The sentence that refuses `utf8` for the cell at `row` and `column` (counted from 1), or
// nothing when it fits.
std::optional<std::string> CellTextTooLong(std::string_view utf8, int row, int column);

}  // namespace tw
