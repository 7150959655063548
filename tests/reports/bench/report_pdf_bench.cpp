#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <string>
#include <vector>

#include "platform/pages/page_renderer.h"

// Writing a 100-entry report of six pages to PDF through the page renderer, beside the bare
// cairo calls that put the same lines on the same pages: the difference is what the engine's
// layout (pango, fonts, the page frame) costs.

namespace tw {
namespace {

std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (int entry = 1; entry <= 100; ++entry) {
        lines.push_back("  " + std::to_string(entry) + ".  Aqua Club              Smith Ann" +
                        "                       72.4567   " + std::to_string(entry));
        lines.push_back("                           Brown Eve                          ");
        lines.push_back("                           Roy Zoe                            ");
    }
    return lines;  // 300 lines, 6 pages of 50
}

PageDocument Document() {
    PageDocument document;
    const std::vector<std::string> lines = Lines();
    for (size_t first = 0; first < lines.size(); first += 50) {
        PrintedPage& page = document.pages.emplace_back();
        page.texts.push_back({64, 52, 689, "Results : Detailed", {Typeface::Arial, 12, true},
                              TextAlign::Centre});
        for (size_t n = 0; n < 50 && first + n < lines.size(); ++n)
            page.texts.push_back({56, 172 + static_cast<int>(n) * 16, 712, lines[first + n],
                                  {Typeface::CourierNew, 8, false}, TextAlign::Left});
        page.texts.push_back({48, 960, 720, "Page: " + std::to_string(first / 50 + 1),
                              {Typeface::CourierNew, 9, false}, TextAlign::Right});
        page.rules.push_back({48, 171, 720});
    }
    return document;
}

void EnginePdf(benchmark::State& state) {
    const PageDocument document = Document();
    for (auto _ : state) benchmark::DoNotOptimize(RenderPdf(document, "Results"));
}
BENCHMARK(EnginePdf)->Unit(benchmark::kMillisecond);

cairo_status_t Discard(void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }

void BareCairoPdf(benchmark::State& state) {
    const std::vector<std::string> lines = Lines();
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(Discard, nullptr, 612, 792);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, 0.75, 0.75);
        cairo_select_font_face(cr, "Liberation Mono", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 8 * 96.0 / 72);
        for (size_t first = 0; first < lines.size(); first += 50) {
            for (size_t n = 0; n < 50 && first + n < lines.size(); ++n) {
                cairo_move_to(cr, 56, 184 + static_cast<double>(n) * 16);
                cairo_show_text(cr, lines[first + n].c_str());
            }
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }
}
BENCHMARK(BareCairoPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw

BENCHMARK_MAIN();
