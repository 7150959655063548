#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/atomic_write.h"
#include "platform/pages/page_model.h"

namespace tw {

// One page drawn as pixels: 32-bit xRGB words, `stride` bytes a row, white ground.
struct PageImage {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<unsigned char> data;
};

// The page drawn at `scale` (1 = 96 pixels an inch), for the preview and the printer.
PageImage RenderPageImage(const PrintedPage& page, double scale);

// The bytes of a PDF of the document's pages, carrying its information and one outline item,
// `bookmark`, that leads to page 1 (none when `bookmark` is empty).
std::string RenderPdf(const PageDocument& document, std::string_view bookmark);

// The picture at `width` x `height` pixels, smoothed: for a writer that stores a picture at the
// size it prints rather than the size of its file.
Bitmap ScaleBitmap(const Bitmap& bitmap, int width, int height);

// The image as a JPEG file's bytes.
std::string EncodeJpeg(const PageImage& image, int quality = 90);

}  // namespace tw
