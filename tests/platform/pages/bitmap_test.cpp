#include "platform/pages/bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tw {
namespace {

// A one-bit bitmap file of `width` x `height` pixels, every pixel of colour 1: a few bytes
// describe many pixels.
std::string OneBitBmp(int width, int height) {
    const size_t stride = (static_cast<size_t>(width) + 31) / 32 * 4;
    std::string bmp = "BM";
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp += static_cast<char>(v >> (8 * i) & 0xFF);
    };
    put32(static_cast<uint32_t>(14 + 40 + 8 + stride * static_cast<size_t>(height)));
    put32(0);
    put32(14 + 40 + 8);
    put32(40);
    put32(static_cast<uint32_t>(width));
    put32(static_cast<uint32_t>(height));
    put32(1 | 1 << 16);  // one plane, one bit
    for (int i = 0; i < 6; ++i) put32(0);
    put32(0x000000);  // the palette: black, red
    put32(0xFF0000);
    bmp.append(stride * static_cast<size_t>(height), '\xFF');
    return bmp;
}

TEST(DecodeBmp, BoundsThePixels) {
    struct Case {
        int width, height;
        bool decoded;
    } cases[] = {
        {64, 48, true},
        {4097, 8192, false},  // one column more than 2^25 pixels
        {20000, 2000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        std::string why;
        const std::optional<Bitmap> bitmap = DecodeBmp(OneBitBmp(c.width, c.height), &why);
        ASSERT_EQ(bitmap.has_value(), c.decoded) << why;
        if (c.decoded) {
            EXPECT_EQ(bitmap->width, c.width);
            EXPECT_EQ(bitmap->height, c.height);
        } else {
            EXPECT_EQ(why, "it has more than 33554432 pixels");
        }
    }
}

}  // namespace
}  // namespace tw
