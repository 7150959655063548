/*
 * Turns a page document into PDF bytes in two stages. The constructor reduces the pages to text
 * records with a final left edge and an index into one shared list of distinct fonts, measuring on
 * a throwaway 1 by 1 image. Draw replays the records in order onto a PDF surface whose stream
 * callback appends to a string. Draw is const and makes its own cairo and pango objects, so one
 * instance can be drawn repeatedly.
 */
#pragma once

// The least drawing a report's pages as PDF costs: the same texts at the same places, drawn
// with nothing but pango. Each text's left edge is worked out once, when the pages are taken
// in, so that drawing neither measures nor looks anything up. Benchmarks set it beside the
// report engine's PDF writer.

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "platform/pages/page_model.h"

namespace tw::bench {

class BarePangoPdf {
public:
    explicit BarePangoPdf(const PageDocument& document) {
        cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
        cairo_t* cr = cairo_create(scratch);
        PangoLayout* measure = pango_cairo_create_layout(cr);
        for (const PrintedPage& page : document.pages) {
            std::vector<Placed>& placed = pages_.emplace_back();
            for (const PageText& text : page.texts) {
                size_t font = 0;
                while (font < fonts_.size() && !(fonts_[font].face == text.font.face &&
                                                 fonts_[font].points == text.font.points &&
                                                 fonts_[font].bold == text.font.bold))
                    ++font;
                // A search without a match stops at the old size, which is the index push_back
                // then fills. Records keep the index, which stays valid when the vector
                // reallocates.
                if (font == fonts_.size()) fonts_.push_back(text.font);
                double left = text.left;
                if (text.align != TextAlign::Left) {
                    PangoFontDescription* d = Description(text.font);
                    pango_layout_set_font_description(measure, d);
                    pango_font_description_free(d);
                    pango_layout_set_text(measure, text.text.c_str(), -1);
                    int width = 0, height = 0;
                    pango_layout_get_pixel_size(measure, &width, &height);
                    // With left 100, width 200 and a measured 150, centred text starts at 125 and
                    // right-aligned text at 150. Dividing by 2.0 keeps the half pixel of an odd
                    // gap.
                    left += text.align == TextAlign::Centre ? (text.width - width) / 2.0
                                                            : text.width - width;
                }
                placed.push_back({left, static_cast<double>(text.top), font, text.text});
            }
        }
        g_object_unref(measure);
        cairo_destroy(cr);
        cairo_surface_destroy(scratch);
    }

    // The PDF file's bytes.
    std::string Draw() const {
        std::string bytes;
        cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(Append, &bytes, 612, 792);
        cairo_t* cr = cairo_create(surface);
        // The surface is sized in points, 72 to the inch, while positions count 96 to the inch, so
        // 816 by 1056 units fill the 612 by 792 page.
        cairo_scale(cr, 0.75, 0.75);
        PangoLayout* layout = pango_cairo_create_layout(cr);
        std::vector<PangoFontDescription*> descriptions;
        // Same order as fonts_, so a record's font index works for both.
        for (const PageFont& font : fonts_) descriptions.push_back(Description(font));
        for (const std::vector<Placed>& page : pages_) {
            for (const Placed& text : page) {
                pango_layout_set_font_description(layout, descriptions[text.font]);
                pango_layout_set_text(layout, text.text.data(), static_cast<int>(text.text.size()));
                cairo_move_to(cr, text.left, text.top);
                pango_cairo_show_layout(cr, layout);
            }
            cairo_show_page(cr);
        }
        for (PangoFontDescription* d : descriptions) pango_font_description_free(d);
        g_object_unref(layout);
        cairo_destroy(cr);
        // Finishing flushes the rest of the PDF through Append; until then the string is
        // incomplete.
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        return bytes;
    }

private:
    struct Placed {
        double left, top;
        size_t font;
        std::string text;
    };

    static cairo_status_t Append(void* bytes, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    }

    // The caller owns the result and must free it.
    static PangoFontDescription* Description(const PageFont& font) {
        PangoFontDescription* d = pango_font_description_new();
        pango_font_description_set_family(d, font.face == Typeface::Arial     ? "Liberation Sans"
                                             : font.face == Typeface::Verdana ? "DejaVu Sans"
                                                                              : "Liberation Mono");
        pango_font_description_set_weight(d, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        // Absolute sizes are in page units times PANGO_SCALE (1024): 9 points become 12 units, or
        // 12288, and Draw's 0.75 scale brings them back to 9 points.
        pango_font_description_set_absolute_size(d, font.points * 96 / 72 * PANGO_SCALE);
        return d;
    }

    std::vector<PageFont> fonts_;
    std::vector<std::vector<Placed>> pages_;
};

}  // namespace tw::bench
