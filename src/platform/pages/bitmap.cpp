/*
 * Turns the bytes of a BMP file into opaque pixels, top row first, then clears those of one
 * colour. The header fields are checked before anything is allocated for the pixels, and the file
 * is known to hold all its rows by then, so the pixel loop reads its bytes without testing bounds.
 * A failure gives nothing, and only the pixel limit fills `why`.
 */
#include "platform/pages/bitmap.h"

#include <cstdlib>
#include <cstring>

namespace tw {

namespace {

// Low byte first on any machine. Neither reader checks bounds: the caller must have done so.
uint32_t Read32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

uint16_t Read16(std::string_view bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                 static_cast<unsigned char>(bytes[at + 1]) << 8);
}

constexpr size_t kFileHeader = 14;
constexpr uint32_t kRgb = 0, kBitFields = 3;

}  // namespace

std::optional<Bitmap> DecodeBmp(std::string_view bytes, std::string* why) {
    // These 54 bytes cover the fixed fields read below.
    if (bytes.size() < kFileHeader + 40 || bytes.substr(0, 2) != "BM") return std::nullopt;
    const uint32_t dataOffset = Read32(bytes, 10);
    const uint32_t infoSize = Read32(bytes, kFileHeader);
    if (infoSize < 40 || kFileHeader + infoSize > bytes.size()) return std::nullopt;
    const auto width = static_cast<int32_t>(Read32(bytes, kFileHeader + 4));
    const auto rawHeight = static_cast<int32_t>(Read32(bytes, kFileHeader + 8));
    const uint16_t bits = Read16(bytes, kFileHeader + 14);
    const uint32_t compression = Read32(bytes, kFileHeader + 16);
    uint32_t paletteCount = Read32(bytes, kFileHeader + 32);
    constexpr int32_t kMaxSide = 20000;
    // The side limit also makes the height safe to negate: the lowest 32-bit value has no positive
    // counterpart.
    if (width <= 0 || width > kMaxSide || rawHeight == 0 || rawHeight < -kMaxSide ||
        rawHeight > kMaxSide)
        return std::nullopt;
    // A one-bit picture of a few megabytes can describe gigabytes of pixels: the bound keeps
    // the decoded picture within what a logo could need.
    if (static_cast<int64_t>(width) * std::abs(static_cast<int64_t>(rawHeight)) >
        kMaxBitmapPixels) {
        if (why) *why = "it has more than " + std::to_string(kMaxBitmapPixels) + " pixels";
        return std::nullopt;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    if (compression != kRgb && !(compression == kBitFields && bits == 32)) return std::nullopt;
    const bool bottomUp = rawHeight > 0;
    const int height = bottomUp ? rawHeight : -rawHeight;

    std::vector<uint32_t> palette;
    if (bits <= 8) {
        // A count of 0 stands for the full palette, and a larger one is cut to what an index can
        // reach.
        if (paletteCount == 0 || paletteCount > (1u << bits)) paletteCount = 1u << bits;
        const size_t paletteAt = kFileHeader + infoSize;
        if (paletteAt + paletteCount * 4 > bytes.size()) return std::nullopt;
        for (uint32_t i = 0; i < paletteCount; ++i)
            palette.push_back(Read32(bytes, paletteAt + i * 4) & 0xFFFFFFu);
    }
    // Rows are padded to four bytes: 3 pixels of 24 bits make (72 + 31) / 32 * 4 = 12 bytes.
    const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    // The offset is tested first, or the subtraction could wrap round.
    if (dataOffset > bytes.size() ||
        stride * static_cast<size_t>(height) > bytes.size() - dataOffset)
        return std::nullopt;

    Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const size_t rowAt =
            dataOffset + stride * static_cast<size_t>(bottomUp ? height - 1 - y : y);
        uint32_t* out = &bitmap.pixels[static_cast<size_t>(y) * static_cast<size_t>(width)];
        for (int x = 0; x < width; ++x) {
            uint32_t rgb = 0;
            if (bits == 24 || bits == 32) {
                const size_t at = rowAt + static_cast<size_t>(x) * (bits / 8);
                rgb = static_cast<unsigned char>(bytes[at]) |
                      static_cast<unsigned char>(bytes[at + 1]) << 8 |
                      static_cast<unsigned char>(bytes[at + 2]) << 16;
            } else {
                const size_t bit = static_cast<size_t>(x) * bits;
                const auto byte = static_cast<unsigned char>(bytes[rowAt + bit / 8]);
                // The leftmost pixel sits in the high bits: at 4 bits, x = 1 gives a shift of 8 -
                // 4 - 4 = 0, the low half of the byte.
                const unsigned index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // An index beyond a short palette gives black.
                rgb = index < palette.size() ? palette[index] : 0;
            }
            out[x] = 0xFF000000u | rgb;
        }
    }
    // The bottom-left pixel names the transparent colour.
    const uint32_t key =
        bitmap.pixels[static_cast<size_t>(height - 1) * static_cast<size_t>(width)];
    // `key` is a copy because the loop clears that very pixel too. Matching pixels inside the
    // picture go as well, not only those around it.
    for (uint32_t& pixel : bitmap.pixels)
        if (pixel == key) pixel = 0;
    bitmap.source.assign(bytes);
    return bitmap;
}

}  // namespace tw
