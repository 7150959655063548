#pragma once

#include <string>

#include "platform/pages/page_model.h"

namespace tw {

// The document as one HTML file: each page a box of its size, each text and picture placed as
// on the printed page, pictures embedded as the bitmap files they were read from.
std::string WriteHtmlDocument(const PageDocument& document);

// The document as an RTF file: each page its own section of the page's size, each text a frame
// at its place on the page, pictures as device-independent bitmaps.
std::string WriteRtfDocument(const PageDocument& document);

}  // namespace tw
