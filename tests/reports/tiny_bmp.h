#pragma once

#include <cstdint>
#include <string>

namespace tw {

// A 2 x 2 bitmap of 24 bits a pixel, bottom row first.
inline std::string TinyBmp() {
    std::string bmp = "BM";
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp += static_cast<char>(v >> (8 * i) & 0xFF);
    };
    auto put16 = [&](uint16_t v) {
        bmp += static_cast<char>(v & 0xFF);
        bmp += static_cast<char>(v >> 8);
    };
    put32(14 + 40 + 16);
    put32(0);
    put32(14 + 40);
    put32(40);
    put32(2);
    put32(2);
    put16(1);
    put16(24);
    for (int i = 0; i < 6; ++i) put32(0);
    for (int row = 0; row < 2; ++row) bmp += std::string("\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 8);
    return bmp;
}

// A `width` x `height` bitmap of 24 bits a pixel, blue but for its bottom-left pixel, the
// transparent one.
inline std::string BlueBmp(int width, int height) {
    const int stride = (width * 3 + 3) / 4 * 4;
    std::string bmp = "BM";
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp += static_cast<char>(v >> (8 * i) & 0xFF);
    };
    put32(static_cast<uint32_t>(14 + 40 + stride * height));
    put32(0);
    put32(14 + 40);
    put32(40);
    put32(static_cast<uint32_t>(width));
    put32(static_cast<uint32_t>(height));
    put32(1 | 24 << 16);
    for (int i = 0; i < 6; ++i) put32(0);
    for (int row = 0; row < height; ++row) {
        std::string line;
        for (int x = 0; x < width; ++x)
            line += row == 0 && x == 0 ? "\xFF\xFF\xFF" : "\xC0\x40\x00";
        line.resize(static_cast<size_t>(stride), '\0');
        bmp += line;
    }
    return bmp;
}

}  // namespace tw
