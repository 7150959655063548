#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/pages/bitmap.h"

// Laid-out report pages, ready to draw: every text, picture and rule at its place in pixels at
// 96 a inch from the page's top left corner. The PDF, image, HTML and RTF writers all draw these
// same pages, so every output shows the same lines at the same places.

namespace tw {

// The faces the report layouts are designed in; each is drawn with an installed face of the
// same metrics (Liberation Sans, Liberation Mono, DejaVu Sans), and Chinese characters through
// the system's fallback font.
enum class Typeface { Arial, CourierNew, Verdana };
enum class TextAlign { Left, Centre, Right };

struct PageFont {
    Typeface face = Typeface::CourierNew;
    double points = 8;
    bool bold = false;
};

// A text aligned within [left, left + width); UTF-8.
struct PageText {
    int left = 0;
    int top = 0;
    int width = 0;
    std::string text;
    PageFont font;
    TextAlign align = TextAlign::Left;
};

// A picture stretched over its box.
struct PagePicture {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::shared_ptr<const Bitmap> bitmap;
};

// A horizontal rule one pixel thick.
struct PageRule {
    int left = 0;
    int top = 0;
    int width = 0;
};

struct PrintedPage {
    int width = 816;
    int height = 1056;
    std::vector<PageText> texts{};
    std::vector<PagePicture> pictures{};
    std::vector<PageRule> rules{};
};

// What a document file says about itself besides its pages.
struct DocumentInfo {
    std::string title;
    std::string author;
    std::string creator;
    std::string subject;
};

struct PageDocument {
    std::vector<PrintedPage> pages;
    DocumentInfo info;
};

}  // namespace tw
