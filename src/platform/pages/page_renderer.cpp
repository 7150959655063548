/*
 * Draws laid-out pages through cairo and Pango, either into a 32-bit pixel buffer or into a PDF
 * gathered in memory, and also rescales bitmaps and packs a drawn page as JPEG. Both page outputs
 * scale a cairo context from page pixels to the target's units and hand it to a PagePainter, so
 * the drawing code works in 96-an-inch pixels alone. The painter keeps fonts and picture surfaces
 * for its lifetime, which is why a PDF uses one painter for the whole document. It borrows the
 * context, so it has to be gone before the context is destroyed.
 */
#include "platform/pages/page_renderer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <jpeglib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>

#include "platform/text/control_characters.h"

namespace tw {

namespace {

// Page pixels in one point: 816 pixels divided by 4/3 are 612 points, and 8 points times 4/3 are
// 10.67 pixels.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

const char* FamilyOf(Typeface face) {
    switch (face) {
        case Typeface::Arial:
            return "Liberation Sans";
        case Typeface::Verdana:
            return "DejaVu Sans";
        case Typeface::CourierNew:
        default:
            return "Liberation Mono";
    }
}

struct FontDescriptionFree {
    void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
using FontDescription = std::unique_ptr<PangoFontDescription, FontDescriptionFree>;

struct SurfaceDestroy {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;

// A new surface of the picture drawn at `width` x `height`.
cairo_surface_t* ScaledSurface(const Bitmap& bitmap, int width, int height) {
    // The source surface borrows the bitmap's pixels rather than copying them, and cairo only
    // reads them here, so the const_cast changes nothing. Rows are packed at four bytes a pixel
    // with no padding.
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bitmap.pixels.data())),
        CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height, bitmap.width * 4);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(target);
    // Each axis has its own factor, so the picture is stretched to fill the target rather than
    // kept in proportion. Both sides of the bitmap divide here and must be above zero.
    cairo_scale(cr, static_cast<double>(width) / bitmap.width,
                static_cast<double>(height) / bitmap.height);
    cairo_set_source_surface(cr, source, 0, 0);
    // The filter belongs to the pattern that setting the source has just created, so it can only
    // be chosen after that call.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(source);
    // Drawing still pending has to land in the pixels before ScaleBitmap reads them directly. The
    // caller owns the returned surface.
    cairo_surface_flush(target);
    return target;
}

// Draws the texts, pictures and rules of pages on one cairo context, in pixel units. A report
// page uses five or six fonts; each is described once.
class PagePainter {
public:
    explicit PagePainter(cairo_t* cr) : cr_(cr), layout_(pango_cairo_create_layout(cr)) {
        cairo_font_options_t* options = cairo_font_options_create();
        // Glyphs keep their designed widths, so the fixed-width lines stay in their columns
        // whatever the scale.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(pango_layout_get_context(layout_), options);
        cairo_font_options_destroy(options);
        // The layout may hold measurements made under the former options; this makes it lay out
        // afresh with the new ones.
        pango_layout_context_changed(layout_);
    }
    ~PagePainter() { g_object_unref(layout_); }
    // The painter holds one reference to the layout and gives it up in the destructor, so a copy
    // would release it twice.
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;

    // Pictures go first so that rules and texts lie on top of them. The black set after them
    // serves both the rules and the texts.
    void Paint(const PrintedPage& page) {
        for (const PagePicture& picture : page.pictures) DrawPicture(picture);
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_set_line_width(cr_, 1);
        for (const PageRule& rule : page.rules) {
            // A stroke is centred on its path, so the half pixel makes a rule at top 100 cover
            // exactly the row from 100 to 101 instead of half of two rows.
            cairo_move_to(cr_, rule.left, rule.top + 0.5);
            cairo_line_to(cr_, rule.left + rule.width, rule.top + 0.5);
        }
        // All rules of the page are gathered in one path and stroked together; stroking also
        // clears the path for what follows.
        cairo_stroke(cr_);
        for (const PageText& text : page.texts) DrawText(text);
    }

private:
    // Looks the font up by face, size and weight and builds its description on first use. The map
    // owns the description, so the returned pointer stays good while the painter lives.
    const PangoFontDescription* Font(const PageFont& font) {
        auto key = std::tuple(static_cast<int>(font.face), font.points, font.bold);
        auto found = fonts_.find(key);
        if (found != fonts_.end()) return found->second.get();
        FontDescription description(pango_font_description_new());
        pango_font_description_set_family(description.get(), FamilyOf(font.face));
        pango_font_description_set_weight(description.get(),
                                          font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        // An absolute size is in device units times PANGO_SCALE, so Pango applies no resolution of
        // its own and the conversion from points is done here.
        pango_font_description_set_absolute_size(description.get(),
                                                 font.points * kPixelsPerPoint * PANGO_SCALE);
        return fonts_.emplace(key, std::move(description)).first->second.get();
    }

    void DrawText(const PageText& text) {
        // A control character would be drawn as a box, a line feed as a second line.
        const std::string drawn = WithoutControlCharacters(text.text);
        if (drawn.empty()) return;
        pango_layout_set_font_description(layout_, Font(text.font));
        pango_layout_set_text(layout_, drawn.data(), static_cast<int>(drawn.size()));
        int width = 0, height = 0;
        // The width is measured with the font just set, so the font and text must be in place
        // before the alignment is worked out.
        pango_layout_get_pixel_size(layout_, &width, &height);
        double left = text.left;
        // A text 61 pixels wide in a box of 200 at left 10 starts at 10 + 69.5 = 79.5 when centred
        // and at 149 when aligned right. A text wider than its box is neither cut nor wrapped: it
        // runs out on both sides when centred, and to the left when aligned right.
        if (text.align == TextAlign::Centre)
            left += (text.width - width) / 2.0;
        else if (text.align == TextAlign::Right)
            left += text.width - width;
        cairo_move_to(cr_, left, text.top);
        pango_cairo_show_layout(cr_, layout_);
    }

    // A picture is made into a surface once for all the pages it is on, so a PDF holds it once;
    // a picture far larger than its box is first brought down to four times the box, finer than
    // a printer shows it.
    cairo_surface_t* Surface(const Bitmap& bitmap, int boxWidth, int boxHeight) {
        // The key is the bitmap's address, not its content, so pages share a surface when they
        // point to the same Bitmap and show it at the same box size. The bitmap must stay alive
        // and unchanged while the painter exists.
        auto key = std::tuple(&bitmap, boxWidth, boxHeight);
        auto found = surfaces_.find(key);
        if (found != surfaces_.end()) return found->second.get();
        // Each side is limited on its own: a bitmap of 3000 x 200 in a box of 100 x 100 becomes
        // 400 x 200. The lost proportion does no harm, as DrawPicture stretches each axis to the
        // box anyway.
        const int width = std::min(bitmap.width, 4 * boxWidth);
        const int height = std::min(bitmap.height, 4 * boxHeight);
        // A bitmap within the limit is wrapped without copying, so the surface reads the bitmap's
        // own pixels; a larger one gets a surface with pixels of its own.
        cairo_surface_t* surface =
            width == bitmap.width && height == bitmap.height
                ? cairo_image_surface_create_for_data(
                      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bitmap.pixels.data())),
                      CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height, bitmap.width * 4)
                : ScaledSurface(bitmap, width, height);
        return surfaces_.emplace(key, SurfacePtr(surface)).first->second.get();
    }

    void DrawPicture(const PagePicture& picture) {
        const Bitmap* bitmap = picture.bitmap.get();
        // A picture without a bitmap or with an empty side is left out, which also keeps zero out
        // of the divisions below and in ScaledSurface.
        if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0 || picture.width <= 0 ||
            picture.height <= 0)
            return;
        cairo_surface_t* surface = Surface(*bitmap, picture.width, picture.height);
        // The clip, shift and scale hold for this picture only; the restore brings back page
        // coordinates for the next item.
        cairo_save(cr_);
        cairo_rectangle(cr_, picture.left, picture.top, picture.width, picture.height);
        cairo_clip(cr_);
        cairo_translate(cr_, picture.left, picture.top);
        // The factors come from the surface's size, not the bitmap's, since Surface may have
        // reduced it. A surface of 400 x 200 in a box of 100 x 100 is drawn at 0.25 and 0.5.
        cairo_scale(cr_,
                    static_cast<double>(picture.width) / cairo_image_surface_get_width(surface),
                    static_cast<double>(picture.height) / cairo_image_surface_get_height(surface));
        cairo_set_source_surface(cr_, surface, 0, 0);
        cairo_paint(cr_);
        cairo_restore(cr_);
    }

    cairo_t* cr_;
    PangoLayout* layout_;
    std::map<std::tuple<int, double, bool>, FontDescription> fonts_;
    std::map<std::tuple<const Bitmap*, int, int>, SurfacePtr> surfaces_;
};

// Cairo hands over the PDF in pieces, in order; the closure is the string that collects them and
// must outlive the surface.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PageImage RenderPageImage(const PrintedPage& page, double scale) {
    PageImage image;
    // Sides are rounded to the nearest pixel and never fall below one: 816 at scale 0.1 gives 82.
    image.width = std::max(1, static_cast<int>(std::lround(page.width * scale)));
    image.height = std::max(1, static_cast<int>(std::lround(page.height * scale)));
    image.stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, image.width);
    // Filling with 0xFF makes the ground white before anything is drawn. The surface draws
    // straight into this buffer, so it must not be resized until the surface is destroyed.
    image.data.assign(static_cast<size_t>(image.stride) * static_cast<size_t>(image.height), 0xFF);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        image.data.data(), CAIRO_FORMAT_RGB24, image.width, image.height, image.stride);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    {
        PagePainter painter(cr);
        painter.Paint(page);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return image;
}

std::string RenderPdf(const PageDocument& document, std::string_view bookmark) {
    std::string bytes;
    const PrintedPage blank;
    // The surface needs a size before any page is known, so a document without pages takes the
    // default page, 816 x 1056 pixels or 612 x 792 points.
    const PrintedPage& first = document.pages.empty() ? blank : document.pages.front();
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
        AppendToString, &bytes, first.width / kPixelsPerPoint, first.height / kPixelsPerPoint);
    // The document's information and outline are shown as texts too.
    const DocumentInfo& info = document.info;
    const auto metadata = [surface](cairo_pdf_metadata_t key, const std::string& value) {
        cairo_pdf_surface_set_metadata(surface, key, WithoutControlCharacters(value).c_str());
    };
    metadata(CAIRO_PDF_METADATA_TITLE, info.title);
    metadata(CAIRO_PDF_METADATA_AUTHOR, info.author);
    metadata(CAIRO_PDF_METADATA_CREATOR, info.creator);
    metadata(CAIRO_PDF_METADATA_SUBJECT, info.subject);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 1 / kPixelsPerPoint, 1 / kPixelsPerPoint);
    {
        PagePainter painter(cr);
        for (size_t n = 0; n < document.pages.size(); ++n) {
            const PrintedPage& page = document.pages[n];
            // A page's size must be set before anything is drawn on it, and showing the page then
            // closes it and begins the next.
            cairo_pdf_surface_set_size(surface, page.width / kPixelsPerPoint,
                                       page.height / kPixelsPerPoint);
            painter.Paint(page);
            cairo_show_page(cr);
        }
    }
    const std::string title = WithoutControlCharacters(bookmark);
    cairo_pdf_surface_add_outline(surface, CAIRO_PDF_OUTLINE_ROOT, title.c_str(), "page=1",
                                  static_cast<cairo_pdf_outline_flags_t>(0));
    cairo_destroy(cr);
    // Finishing writes out the rest of the PDF through the callback, so the status is read only
    // afterwards. On an error the partial bytes are dropped and the result is empty.
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) bytes.clear();
    return bytes;
}

Bitmap ScaleBitmap(const Bitmap& bitmap, int width, int height) {
    Bitmap scaled;
    scaled.width = std::max(1, width);
    scaled.height = std::max(1, height);
    SurfacePtr surface(ScaledSurface(bitmap, scaled.width, scaled.height));
    const int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    // Rows are copied one at a time because the surface's stride is in bytes and set by cairo,
    // while the bitmap's rows are packed words.
    scaled.pixels.resize(static_cast<size_t>(scaled.width) * static_cast<size_t>(scaled.height));
    for (int y = 0; y < scaled.height; ++y)
        std::memcpy(&scaled.pixels[static_cast<size_t>(y) * static_cast<size_t>(scaled.width)],
                    data + static_cast<size_t>(y) * static_cast<size_t>(stride),
                    static_cast<size_t>(scaled.width) * 4);
    return scaled;
}

std::string EncodeJpeg(const PageImage& image, int quality) {
    jpeg_compress_struct compress{};
    jpeg_error_mgr errors{};
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compress, &buffer, &size);
    compress.image_width = static_cast<JDIMENSION>(image.width);
    compress.image_height = static_cast<JDIMENSION>(image.height);
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set before them; quality and
    // density come after, or the defaults would overwrite them.
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, quality, TRUE);
    // 96 dots an inch, so the page prints at its size.
    compress.density_unit = 1;
    compress.X_density = compress.Y_density = 96;
    jpeg_start_compress(&compress, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(image.width) * 3);
    while (compress.next_scanline < compress.image_height) {
        const unsigned char* in =
            image.data.data() + static_cast<size_t>(compress.next_scanline) * image.stride;
        // Each xRGB word becomes three bytes in red, green, blue order: 0xFF102030 gives 0x10,
        // 0x20, 0x30, and the top byte is dropped. Reading the word whole keeps this independent
        // of byte order.
        for (int x = 0; x < image.width; ++x) {
            uint32_t pixel = 0;
            std::memcpy(&pixel, in + x * 4, 4);
            row[x * 3] = static_cast<unsigned char>(pixel >> 16);
            row[x * 3 + 1] = static_cast<unsigned char>(pixel >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(pixel);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&compress, rows, 1);
    }
    jpeg_finish_compress(&compress);
    jpeg_destroy_compress(&compress);
    // The memory destination allocated this buffer, and destroying the compressor does not release
    // it, so it is copied and then freed here.
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    free(buffer);
    return bytes;
}

}  // namespace tw
