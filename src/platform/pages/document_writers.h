#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/pages/page_model.h"

namespace tw {

// The document as an HTML page: each page a box of its size, each text and picture placed as on
// the printed page. Each picture is a bitmap file of its own beside the page, named
// `pictureName` + "-" + its number + ".bmp" and written once however many pages show it.
struct HtmlDocument {
    struct Picture {
        std::string fileName;
        std::string_view bytes;  // the bitmap file the picture was read from
    };
    std::string page;
    std::vector<Picture> pictures;
};
HtmlDocument WriteHtmlDocument(const PageDocument& document, std::string_view pictureName);

// The text with "&", "<", ">" and '"' written as the references that show them in a web page.
std::string HtmlEscaped(std::string_view text);

// The document as an RTF file: each page its own section of the page's size, each text a frame
// at its place on the page, pictures as device-independent bitmaps no larger than they print.
std::string WriteRtfDocument(const PageDocument& document);

}  // namespace tw
