/*
 * Turns filled-in layouts into pages of placed texts, pictures and rules, measured in 96ths of an
 * inch. Boxes in a layout are relative to their band (header, line or footer); the two paginators
 * work out where each band begins and PageBuilder adds that and the side margin. Captions stay in
 * the report's code page until PageBuilder converts them to UTF-8. Neither paginator changes its
 * layout.
 */
#include "reports/report_pages.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

constexpr int kSideMargin = 48;  // half an inch

// A negative left or top is how a layout hides a label or picture: the builder then adds nothing
// for it. Zero still counts as on the page.
bool OnPage(const ReportBox& box) { return box.left >= 0 && box.top >= 0; }

// Holds a reference to its page, which must stay in place while the builder is used. Adding a page
// to the document may move the earlier ones, so PaginateReport makes a new builder for each page
// and finishes that page before adding the next.
class PageBuilder {
public:
    PageBuilder(PrintedPage& page, CodePage codePage) : page_(page), codePage_(codePage) {}

    // The caption is passed apart from the label so that one label can place changing text, such
    // as the page number or a report line; the label's own caption is then ignored. An empty
    // caption adds no text, but the caller has still used up its line's height.
    void Text(const ReportLabel& label, int bandTop, std::string_view caption) {
        if (!OnPage(label.box) || caption.empty()) return;
        page_.texts.push_back(PageText{kSideMargin + label.box.left, bandTop + label.box.top,
                                       label.box.width, ToUtf8(caption, codePage_), label.font,
                                       label.align});
    }
    void Text(const ReportLabel& label, int bandTop) { Text(label, bandTop, label.caption); }

    void Picture(const ReportPicture& picture, int bandTop) {
        if (!OnPage(picture.box) || !picture.bitmap) return;
        page_.pictures.push_back(PagePicture{kSideMargin + picture.box.left,
                                             bandTop + picture.box.top, picture.box.width,
                                             picture.box.height, picture.bitmap});
    }

    void Rule(int top, int width) { page_.rules.push_back(PageRule{kSideMargin, top, width}); }

private:
    PrintedPage& page_;
    CodePage codePage_;
};

}  // namespace

PageDocument PaginateReport(const ReportLayout& layout, std::string_view printedAt,
                            CodePage codePage) {
    PageDocument document;
    // The page count below divides by this, so it must be above zero.
    const int perPage = ComputeLinesPerPage(layout);
    const size_t lineCount = layout.lines.size();
    // Rounds up: with 50 lines a page, 100 lines give 149 / 50 = 2 pages and 101 give 150 / 50 =
    // 3. No lines give 49 / 50 = 0, which is raised to 1 so that the header and footer still
    // print.
    const size_t pageCount = std::max<size_t>(1, (lineCount + perPage - 1) / perPage);
    // Margins are in inches: 0.5 becomes 48.
    const int headerTop = static_cast<int>(std::lround(layout.topMargin * 96));
    // Measured up from the page's bottom edge, so the footer stays put on a last page that is only
    // partly filled.
    const int footerTop = layout.PageHeight() -
                          static_cast<int>(std::lround(layout.bottomMargin * 96)) -
                          layout.footerHeight;
    const std::string printed = layout.printedText + std::string(printedAt);
    for (size_t n = 0; n < pageCount; ++n) {
        PrintedPage& page = document.pages.emplace_back();
        page.width = layout.PageWidth();
        page.height = layout.PageHeight();
        PageBuilder build(page, codePage);

        for (const ReportPicture* picture : {&layout.leftLogo, &layout.banner, &layout.rightLogo})
            build.Picture(*picture, headerTop);
        for (const ReportLabel* label :
             {&layout.meetName1, &layout.meetName2, &layout.title, &layout.pool, &layout.location,
              &layout.compDates, &layout.headingEnglish, &layout.headingFrench})
            build.Text(*label, headerTop);
        // The rule takes the header band's last row. With the header at 48 and 150 high it lies at
        // 197, and the first line's band begins at 198.
        build.Rule(headerTop + layout.headerHeight - 1, layout.bandWidth);

        const size_t first = n * static_cast<size_t>(perPage);
        const size_t last = std::min(lineCount, first + static_cast<size_t>(perPage));
        // One label serves all the lines. It is set in by 8 and made narrower by 8, so its right
        // edge stays on that of the band.
        ReportLabel contents{{8, 0, layout.bandWidth - 8, kLineHeight},
                             {Typeface::CourierNew, 8, false},
                             TextAlign::Left,
                             {}};
        for (size_t line = first; line < last; ++line) {
            // Counted from the page's own first line, so that each page starts again right under
            // its header. contentsTop then moves the text down inside its line's band.
            const int bandTop = headerTop + layout.headerHeight +
                                static_cast<int>(line - first) * layout.lineHeight;
            contents.box.top = layout.contentsTop;
            build.Text(contents, bandTop, layout.lines[line]);
        }

        build.Rule(footerTop, layout.bandWidth);
        build.Text(layout.footer, footerTop);
        build.Text(layout.printed, footerTop, printed);
        build.Text(layout.pageNumber, footerTop, "Page: " + std::to_string(n + 1));
        build.Text(layout.signature, footerTop);
        build.Picture(layout.footerImage, footerTop);
    }
    return document;
}

PageDocument PaginateCoverSheet(const CoverSheet& cover, std::string_view printedAt,
                                CodePage codePage) {
    // From the side margin of 48 the band ends at 768, inside both page widths below.
    constexpr int kBandWidth = 720;
    PageDocument document;
    PrintedPage& page = document.pages.emplace_back();
    // A4 (210 by 297 mm) at 96 to the inch; any other paper setting gets the Letter size, 8.5 by
    // 11 inches.
    page.width = cover.paper == PaperSize::A4 ? 794 : 816;
    page.height = cover.paper == PaperSize::A4 ? 1123 : 1056;
    PageBuilder build(page, codePage);
    const int headerTop = static_cast<int>(std::lround(cover.topMargin * 96));
    for (const ReportPicture* picture : {&cover.leftLogo, &cover.banner, &cover.rightLogo})
        build.Picture(*picture, headerTop);
    for (const ReportLabel* label : {&cover.title, &cover.meetName1, &cover.meetName2})
        build.Text(*label, headerTop);
    build.Rule(headerTop + cover.headerHeight - 1, kBandWidth);

    // The main label and the dates, one centred line each, in the middle of the page.
    const auto centred = [&](std::string_view text, int top, double points, bool bold) {
        const ReportLabel line{{0, 0, kBandWidth, 40}, {Typeface::Arial, points, bold},
                               TextAlign::Centre, {}};
        build.Text(line, top, text);
    };
    // Keeps empty pieces: "A\n\nB" gives "A", "" and "B", and an empty text gives one empty piece.
    // The pieces are views into the cover sheet's own strings, so they must not outlive them.
    const auto lines = [](std::string_view text) {
        std::vector<std::string_view> split;
        for (size_t end; (end = text.find('\n')) != std::string_view::npos;) {
            split.push_back(text.substr(0, end));
            text.remove_prefix(end + 1);
        }
        split.push_back(text);
        return split;
    };
    // An empty line prints nothing but still moves down. On A4 a two-line main label stands at 374
    // and 422, and the dates begin at 518, after one extra step of 48.
    int top = page.height / 3;
    for (std::string_view line : lines(cover.mainLabel)) {
        centred(line, top, 24, true);
        top += 48;
    }
    top += 48;
    for (std::string_view line : lines(cover.eventDates)) {
        centred(line, top, 16, false);
        top += 32;
    }

    // The last 52 are the footer's height, which holds the credit line at 4 and the printing time
    // at 24, both 16 high.
    const int footerTop = page.height - static_cast<int>(std::lround(cover.bottomMargin * 96)) - 52;
    build.Rule(footerTop, kBandWidth);
    const ReportLabel footer{{0, 4, kBandWidth, 16}, {Typeface::Arial, 8, false}, TextAlign::Left, {}};
    build.Text(footer, footerTop, cover.footerText);
    const ReportLabel printed{{0, 24, kBandWidth, 16}, {Typeface::Arial, 8, false}, TextAlign::Left, {}};
    build.Text(printed, footerTop, cover.printedText + std::string(printedAt));
    return document;
}

DocumentInfo ReportDocumentInfo(std::string subject) {
    return DocumentInfo{"Zor Tidewell Report", "Orvomark (Zor) Inc.", "Zor Tidewell",
                        std::move(subject)};
}

}  // namespace tw
