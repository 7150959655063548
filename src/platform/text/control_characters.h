#pragma once

#include <string>
#include <string_view>

// The control characters a text of the competition may carry in from outside (a pasted ESC, a
// BEL in a settings file) and that no document shows: they are left out of every text a page
// draws, every workbook cell and every XML value, as they are made "_" in file names. The rule
// holds for windows-1252, GBK and UTF-8 bytes alike: no byte of a longer character is one.

namespace tw {

// 0x00 to 0x1F but the tab, and 0x7F.
constexpr bool IsControlCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7F;
}

// Whether a text keeps its line feeds: a workbook cell shows its lines one under the other (the
// coach card's "BASE\nMARK" heading); a line drawn on a page is one line.
enum class LineFeeds { Kept, LeftOut };

// The text without its control characters; with `LineFeeds::Kept`, LF stays.
inline std::string WithoutControlCharacters(std::string_view text,
                                            LineFeeds lineFeeds = LineFeeds::LeftOut) {
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text)
        if (!IsControlCharacter(c) || (c == '\n' && lineFeeds == LineFeeds::Kept)) kept += c;
    return kept;
}

}  // namespace tw
