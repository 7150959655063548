#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Source files are UTF-8, but the program's texts are windows-1252 bytes.
// "Équipe"_w converts a literal at compile time and yields a string_view of
// static bytes; a character the code page cannot hold fails the build.

namespace tw {

namespace cp1252_detail {

template <std::size_t N>
struct Utf8Literal {
    char text[N];
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

// The code points that windows-1252 puts at 0x80..0x9F.
inline constexpr char32_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

consteval char EncodeCodePoint(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
    throw "character not in windows-1252";
}

template <std::size_t N>
struct Converted {
    std::array<char, N> bytes{};
    std::size_t size = 0;
};

template <std::size_t N>
consteval Converted<N> Convert(const Utf8Literal<N>& in) {
    Converted<N> out;
    std::size_t i = 0;
    while (i + 1 < N) {  // the literal's terminating NUL is not text
        auto lead = static_cast<unsigned char>(in.text[i]);
        int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(in.text[i + k]) & 0x3F);
        out.bytes[out.size++] = EncodeCodePoint(cp);
        i += 1 + extra;
    }
    return out;
}

template <Utf8Literal S>
struct Holder {
    static constexpr Converted<sizeof(S.text)> value = Convert(S);
};

}  // namespace cp1252_detail

template <cp1252_detail::Utf8Literal S>
consteval std::string_view operator""_w() {
    const auto& held = cp1252_detail::Holder<S>::value;
    return std::string_view(held.bytes.data(), held.size);
}

}  // namespace tw
