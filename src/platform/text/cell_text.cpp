/*
 * Measures UTF-8 text in UTF-16 units without converting it, and words the refusal of a text too
 * long for a cell.
 */
#include "platform/text/cell_text.h"

namespace tw {

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) ++units;  // a character starts here
        if (byte >= 0xF0) ++units;           // beyond the basic plane: two units
    }
    return units;
}

std::optional<std::string> CellTextTooLong(std::string_view utf8, int row, int column) {
    const std::size_t length = Utf16Length(utf8);
    if (length <= kMaxCellCharacters) return std::nullopt;
    std::string letters;
    // Column letters have no zero digit, hence n - 1 at each step: 28 gives B, then n = 1 gives A
    // in front, so AB.
    for (int n = column; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return "The text for cell " + letters + std::to_string(row) + " has " + std::to_string(length) +
           " characters; a cell holds at most 32767.";
}

}  // namespace tw
