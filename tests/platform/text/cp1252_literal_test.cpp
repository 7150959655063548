/*
 * Checks that the _w suffix turns a UTF-8 literal into windows-1252 bytes, first against bytes
 * written out by hand and then against the run-time codec.
 */
#include "platform/text/cp1252_literal.h"

#include <gtest/gtest.h>

#include "platform/text/codepage.h"

namespace tw {
namespace {

TEST(Cp1252Literal, GivesTheBytesOfTheCodePage) {
    EXPECT_EQ("Équipe"_w, "\xC9quipe");
    EXPECT_EQ("Test d`habiletés"_w, "Test d`habilet\xE9s");
    EXPECT_EQ("€ – ’ Ÿ"_w, "\x80 \x96 \x92 \x9F");
    EXPECT_EQ("plain"_w, "plain");
    EXPECT_EQ(""_w, "");
}

TEST(Cp1252Literal, AgreesWithTheCodecForEveryPrintableCharacter) {
    std::string bytes;
    for (int b = 0xA0; b <= 0xFF; ++b) bytes += static_cast<char>(b);
    // Being constexpr, this makes the compiler do the conversion. The no-break space and soft
    // hyphen are written as escapes because they cannot be told apart by eye.
    constexpr std::string_view literal =
        "\u00A0¡¢£¤¥¦§¨©ª«¬\u00AD®¯°±²³´µ¶·¸¹º»¼½¾¿ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞßàáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ"_w;
    EXPECT_EQ(literal, bytes);
    EXPECT_EQ(ToUtf8(literal, CodePage::Windows1252),
              "\u00A0¡¢£¤¥¦§¨©ª«¬\u00AD®¯°±²³´µ¶·¸¹º»¼½¾¿ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞßàáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ");
}

}  // namespace
}  // namespace tw
