#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// A picture decoded for the report pages: premultiplied 32-bit ARGB pixels, top row first, as
// cairo draws them. `source` keeps the file's bytes, which the HTML and RTF pages embed.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    std::string source;
};

// The most pixels a decoded picture may have: an 8K photograph's, 128 MB once decoded.
inline constexpr int64_t kMaxBitmapPixels = int64_t{1} << 25;

// Decodes a Windows bitmap file (1, 4, 8, 24 or 32 bits a pixel, uncompressed or RLE-free
// bit fields). The report pages make the colour of the bottom-left pixel transparent, so a logo
// drawn on a plain ground takes the page's colour. Nothing when the bytes are not such a file,
// or when the picture is larger than kMaxBitmapPixels, which `why` then says.
std::optional<Bitmap> DecodeBmp(std::string_view bytes, std::string* why = nullptr);

}  // namespace tw
