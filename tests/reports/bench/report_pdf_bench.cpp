#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "data/competition.h"
#include "platform/files/atomic_write.h"
#include "platform/files/temp_folder.h"
#include "reports/report_export.h"
#include "reports/report_forms.h"
#include "reports/report_pages.h"

// A list report of 300 or 3,000 lines written to a PDF file on disk, the whole way the report
// engine takes it (the lines laid out on pages under the page frame, the pages drawn, the file
// written atomically), beside the bare pango calls that draw the same texts at the same places
// and the same atomic write of what they make. The difference is what the engine adds.

namespace tw {
namespace {

std::vector<std::string> Lines(int count) {
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n) {
        if (n % 3 == 1)
            lines.push_back("  " + std::to_string(n) + ".  Aqua Club              Smith Ann" +
                            "                       72.4567   " + std::to_string(n));
        else
            lines.push_back("                           Brown Eve                          ");
    }
    return lines;
}

// The portrait layout as the page frame sets it up for a report: header, headings, footer.
ReportLayout Layout(int lines) {
    Competition competition;
    CompetitionSettings& s = competition.main.Settings;
    s.Title1 = "Spring Invitational";
    s.Title2 = "Harbour Pool";
    s.Pool = "Harbour Aquatic Centre";
    s.Location = "Halifax, NS";
    s.Start = "2024-03-07";
    s.End = "2024-03-09";
    ReportForms forms;
    SetupReportPage(forms, competition, LayoutKind::Portrait, 1);
    ReportLayout layout = forms.portrait;
    layout.title.caption = "Results : Detailed";
    layout.headingEnglish.caption = "Rank  Club                   Name                  Total";
    layout.lines = Lines(lines);
    return layout;
}

void EnginePdf(benchmark::State& state) {
    const ReportLayout layout = Layout(static_cast<int>(state.range(0)));
    TempFolder folder;
    for (auto _ : state) {
        PageDocument document = PaginateReport(layout, "2024-03-07 10:00", CodePage::Windows1252);
        document.info = ReportDocumentInfo("Spring Invitational Harbour Pool");
        if (!WriteReportFiles(document, "Results", OutputFormat::Pdf, folder.Path()))
            state.SkipWithError("the PDF was not written");
    }
}
BENCHMARK(EnginePdf)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

cairo_status_t Append(void* bytes, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

const char* Family(Typeface face) {
    return face == Typeface::Arial     ? "Liberation Sans"
           : face == Typeface::Verdana ? "DejaVu Sans"
                                       : "Liberation Mono";
}

// The same texts at the same places, drawn with nothing but pango: each text's left edge is
// worked out once, before the timing, so the bare calls neither measure nor look anything up.
void BarePangoCairoPdf(benchmark::State& state) {
    const PageDocument document = PaginateReport(Layout(static_cast<int>(state.range(0))),
                                                 "2024-03-07 10:00", CodePage::Windows1252);
    struct Placed {
        double left, top;
        int font;
        const std::string* text;
    };
    std::vector<PageFont> fonts;
    std::vector<std::vector<Placed>> pages;
    {
        cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
        cairo_t* cr = cairo_create(scratch);
        PangoLayout* measure = pango_cairo_create_layout(cr);
        for (const PrintedPage& page : document.pages) {
            std::vector<Placed>& placed = pages.emplace_back();
            for (const PageText& text : page.texts) {
                int font = 0;
                while (font < static_cast<int>(fonts.size()) &&
                       !(fonts[font].face == text.font.face &&
                         fonts[font].points == text.font.points &&
                         fonts[font].bold == text.font.bold))
                    ++font;
                if (font == static_cast<int>(fonts.size())) fonts.push_back(text.font);
                double left = text.left;
                if (text.align != TextAlign::Left) {
                    PangoFontDescription* d = pango_font_description_new();
                    pango_font_description_set_family(d, Family(text.font.face));
                    pango_font_description_set_weight(
                        d, text.font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
                    pango_font_description_set_absolute_size(
                        d, text.font.points * 96 / 72 * PANGO_SCALE);
                    pango_layout_set_font_description(measure, d);
                    pango_font_description_free(d);
                    pango_layout_set_text(measure, text.text.c_str(), -1);
                    int width = 0, height = 0;
                    pango_layout_get_pixel_size(measure, &width, &height);
                    left += text.align == TextAlign::Centre ? (text.width - width) / 2.0
                                                            : text.width - width;
                }
                placed.push_back({left, static_cast<double>(text.top), font, &text.text});
            }
        }
        g_object_unref(measure);
        cairo_destroy(cr);
        cairo_surface_destroy(scratch);
    }
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "Results.pdf";
    for (auto _ : state) {
        std::string bytes;
        cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(Append, &bytes, 612, 792);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, 0.75, 0.75);
        PangoLayout* layout = pango_cairo_create_layout(cr);
        std::vector<PangoFontDescription*> descriptions;
        for (const PageFont& font : fonts) {
            PangoFontDescription* d = pango_font_description_new();
            pango_font_description_set_family(d, Family(font.face));
            pango_font_description_set_weight(d,
                                              font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
            pango_font_description_set_absolute_size(d, font.points * 96 / 72 * PANGO_SCALE);
            descriptions.push_back(d);
        }
        for (const std::vector<Placed>& page : pages) {
            for (const Placed& text : page) {
                pango_layout_set_font_description(layout, descriptions[text.font]);
                pango_layout_set_text(layout, text.text->data(),
                                      static_cast<int>(text.text->size()));
                cairo_move_to(cr, text.left, text.top);
                pango_cairo_show_layout(cr, layout);
            }
            cairo_show_page(cr);
        }
        for (PangoFontDescription* d : descriptions) pango_font_description_free(d);
        g_object_unref(layout);
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        if (!WriteFileAtomic(file, bytes)) state.SkipWithError("the PDF was not written");
    }
}
BENCHMARK(BarePangoCairoPdf)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw

BENCHMARK_MAIN();
