#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tw::xls {

// Little-endian values appended to a byte string: every structure of the binary workbook and
// of its container is laid out this way.
// The most data one record holds; what is longer goes on in CONTINUE records.
inline constexpr std::size_t kMaxRecordData = 8224;
// The default cell look: XF records 0 to 14 are the style records every workbook carries.
inline constexpr unsigned kDefaultXf = 15;

inline void Put8(std::string& out, unsigned value) { out.push_back(static_cast<char>(value)); }

inline void Put16(std::string& out, unsigned value) {
    Put8(out, value & 0xFF);
    Put8(out, (value >> 8) & 0xFF);
}

inline void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

inline void PutDouble(std::string& out, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Put32(out, static_cast<std::uint32_t>(bits));
    Put32(out, static_cast<std::uint32_t>(bits >> 32));
}

inline void Set32(std::string& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// UTF-8 as UTF-16 code units; a malformed sequence becomes U+FFFD, so that a bad byte shows
// as a mark in the cell instead of failing the whole workbook.
std::u16string Utf16(std::string_view utf8);

// The characters of a string the way BIFF8 stores them: one byte each when every code unit
// fits ("compressed"), else two. Returns the option byte's bit 0 and appends the characters.
bool FitsOneByte(std::u16string_view text);
void PutChars(std::string& out, std::u16string_view text, bool wide);

// A string with a one-byte length (sheet names, font names, formula strings).
void PutShortString(std::string& out, std::u16string_view text);
// A string with a two-byte length (number formats).
void PutLongString(std::string& out, std::u16string_view text);

}  // namespace tw::xls
