#include "platform/pages/page_renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace tw {
namespace {

// A page holding one line of text, left-aligned near its top.
PrintedPage PageOf(const std::string& text) {
    PrintedPage page;
    page.width = 300;
    page.height = 60;
    page.texts.push_back(PageText{10, 10, 280, text, {Typeface::Arial, 12, false}, TextAlign::Left});
    return page;
}

bool SamePixels(const PageImage& a, const PageImage& b) {
    return a.width == b.width && a.height == b.height && a.data == b.data;
}

// A control character that came in with a name draws nothing: no box where it stood, and a
// line feed no second line.
TEST(RenderPageImage, ControlCharactersAreNotDrawn) {
    const PageImage plain = RenderPageImage(PageOf("Âge 13-15 Élite"), 1);
    const PageImage blank = RenderPageImage(PageOf(""), 1);
    ASSERT_FALSE(SamePixels(plain, blank)) << "the text is drawn";
    for (const char* text : {"Âge 13-15 \aÉlite", "\x1B\x7F\x01Âge 13-15 Élite\r\n",
                             "Âge 13-15\n Élite"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(SamePixels(RenderPageImage(PageOf(text), 1), plain));
    }
    EXPECT_TRUE(SamePixels(RenderPageImage(PageOf("\x1B\a"), 1), blank));
}

}  // namespace
}  // namespace tw
