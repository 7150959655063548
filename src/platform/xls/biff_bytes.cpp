/*
 * Turns UTF-8 into UTF-16 and appends strings in the form a binary workbook keeps them. Both
 * string writers first ask FitsOneByte for the width, then write the length in code units, an
 * option byte and the characters, so that the option byte and the character width agree.
 */
#include "platform/xls/biff_bytes.h"

namespace tw::xls {

std::u16string Utf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The number of continuation bytes; it stays -1 for a byte that cannot start a sequence.
        // `least` is the smallest code that needs that length, so overlong forms are refused.
        int extra = -1;
        char32_t code = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            extra = 0, code = lead;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            extra = 1, code = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            extra = 2, code = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            extra = 3, code = lead & 0x07, least = 0x10000;
        }
        bool ok = extra >= 0 && i + extra < utf8.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            ok = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        ok = ok && code >= least && code <= 0x10FFFF && !(code >= 0xD800 && code < 0xE000);
        if (!ok) {
            out.push_back(u'\uFFFD');
            // Only one byte is skipped, so a valid character right after a cut sequence is still
            // read.
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600 here, which gives the pair 0xD83D, 0xDE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += extra + 1;
    }
    return out;
}

bool FitsOneByte(std::u16string_view text) {
    for (char16_t c : text) {
        if (c > 0xFF) return false;
    }
    return true;
}

void PutChars(std::string& out, std::u16string_view text, bool wide) {
    for (char16_t c : text) {
        if (wide) {
            Put16(out, c);
        } else {
            Put8(out, c);
        }
    }
}

void PutShortString(std::string& out, std::u16string_view text) {
    const bool wide = !FitsOneByte(text);
    // The length counts UTF-16 code units, and its one byte holds no more than 255.
    Put8(out, text.size());
    Put8(out, wide ? 1 : 0);
    PutChars(out, text, wide);
}

void PutLongString(std::string& out, std::u16string_view text) {
    const bool wide = !FitsOneByte(text);
    Put16(out, text.size());
    Put8(out, wide ? 1 : 0);
    PutChars(out, text, wide);
}

}  // namespace tw::xls
