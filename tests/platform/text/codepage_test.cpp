/*
 * Checks conversion between UTF-8 and the two code pages, windows-1252 and GBK, in both
 * directions. What cannot be converted becomes a question mark, and an optional counter receives
 * how many were put in. The tests go from single bytes to all 256, then to broken input and long
 * texts.
 */
#include "platform/text/codepage.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(CodePage, Windows1252Row80To9FMapsToTheCharactersWindowsShows) {
    // The five bytes the page leaves open stand for the control characters of the same number.
    // clang-format off
    const char* const expected[32] = {
        "€",        "\xC2\x81", "‚", "ƒ", "„", "…",        "†", "‡",  // 0x80
        "ˆ",        "‰",        "Š", "‹", "Œ", "\xC2\x8D", "Ž", "\xC2\x8F",
        "\xC2\x90", "‘",        "’", "“", "”", "•",        "–", "—",  // 0x90
        "˜",        "™",        "š", "›", "œ", "\xC2\x9D", "ž", "Ÿ"};
    // clang-format on
    for (int i = 0; i < 32; ++i) {
        const std::string byte(1, static_cast<char>(0x80 + i));
        SCOPED_TRACE(0x80 + i);
        // Starts at -1 so that a call which never sets the counter cannot pass for one that
        // replaced nothing.
        int replaced = -1;
        EXPECT_EQ(ToUtf8(byte, CodePage::Windows1252, &replaced), expected[i]);
        EXPECT_EQ(replaced, 0);
        // The way back must give the same single byte, so each of the 32 entries is checked in
        // both directions.
        EXPECT_EQ(FromUtf8(expected[i], CodePage::Windows1252, &replaced), byte);
        EXPECT_EQ(replaced, 0);
    }
}

TEST(CodePage, EveryWindows1252ByteSurvivesATripThroughUtf8) {
    std::string all;
    // Starts with the zero byte, so the text must be handled by its length and not as a C string.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    int toCount = -1;
    int fromCount = -1;
    const std::string utf8 = ToUtf8(all, CodePage::Windows1252, &toCount);
    EXPECT_EQ(FromUtf8(utf8, CodePage::Windows1252, &fromCount), all);
    EXPECT_EQ(toCount, 0);
    EXPECT_EQ(fromCount, 0);
    // The counter may be left out.
    EXPECT_EQ(ToUtf8("Ma\xEFt\xE9", CodePage::Windows1252), "Maïté");
}

TEST(CodePage, GbkHoldsChineseTwoBytesACharacter) {
    // Each character takes two bytes in GBK, D6 D0 for 中 and CE C4 for 文, while the ASCII letter
    // stays one byte.
    EXPECT_EQ(ToUtf8("A\xD6\xD0\xCE\xC4", CodePage::Gbk), "A中文");
    EXPECT_EQ(FromUtf8("A中文", CodePage::Gbk), "A\xD6\xD0\xCE\xC4");
}

TEST(CodePage, WhatCannotBeConvertedBecomesAQuestionMarkAndIsCounted) {
    struct Case {
        const char* what;
        bool toUtf8;  // else from UTF-8
        CodePage cp;
        std::string_view input;
        std::string_view expected;
        int replaced;
    };
    // The count is of question marks, not of bytes. E4 B8, the first two bytes of a three-byte
    // character, gives one mark, and so does the surrogate ED A0 80; FE and FF can start nothing
    // and give one each. Text after a broken sequence is kept: in "\xD6 x" the lead byte is
    // replaced, but the blank behind it survives.
    const Case cases[] = {
        {"character outside windows-1252", false, CodePage::Windows1252, "€ 中", "\x80 ?", 1},
        {"character outside GBK", false, CodePage::Gbk, "a😀b", "a?b", 1},
        {"invalid bytes", false, CodePage::Windows1252, "a\xFE\xFF", "a??", 2},
        {"truncated sequence", false, CodePage::Gbk, "\xE4\xB8", "?", 1},
        {"truncated sequence before text", false, CodePage::Windows1252, "\xE4\xB8z", "?z", 1},
        {"surrogate", false, CodePage::Windows1252, "\xED\xA0\x80!", "?!", 1},
        {"overlong", false, CodePage::Windows1252, "\xE0\x80\xAF", "?", 1},
        {"GBK lead byte at the end", true, CodePage::Gbk, "\xD6\xD0\xCE", "中?", 1},
        {"GBK lead byte before ASCII", true, CodePage::Gbk, "\xD6 x", "? x", 1},
        {"byte GBK does not use", true, CodePage::Gbk, "\xFF\xD6\xD0", "?中", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int replaced = -1;
        const std::string out =
            c.toUtf8 ? ToUtf8(c.input, c.cp, &replaced) : FromUtf8(c.input, c.cp, &replaced);
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(replaced, c.replaced);
    }
}

// 5000 rounds make 15000 bytes of GBK and 20000 of UTF-8. A conversion done in pieces has to carry
// on to the end and must not break a character where two pieces meet.
TEST(CodePage, LongTextsConvertWhole) {
    std::string bytes;
    std::string utf8;
    for (int i = 0; i < 5000; ++i) {
        bytes += "\xD6\xD0x";
        utf8 += "中x";
    }
    EXPECT_EQ(ToUtf8(bytes, CodePage::Gbk), utf8);
    EXPECT_EQ(FromUtf8(utf8, CodePage::Gbk), bytes);
}

}  // namespace
}  // namespace tw
