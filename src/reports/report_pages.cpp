#include "reports/report_pages.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

constexpr int kSideMargin = 48;  // half an inch

bool OnPage(const ReportBox& box) { return box.left >= 0 && box.top >= 0; }

class PageBuilder {
public:
    PageBuilder(PrintedPage& page, CodePage codePage) : page_(page), codePage_(codePage) {}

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
    const int perPage = ComputeLinesPerPage(layout);
    const size_t lineCount = layout.lines.size();
    const size_t pageCount = std::max<size_t>(1, (lineCount + perPage - 1) / perPage);
    const int headerTop = static_cast<int>(std::lround(layout.topMargin * 96));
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
        build.Rule(headerTop + layout.headerHeight - 1, layout.bandWidth);

        const size_t first = n * static_cast<size_t>(perPage);
        const size_t last = std::min(lineCount, first + static_cast<size_t>(perPage));
        ReportLabel contents{{8, 0, layout.bandWidth - 8, kLineHeight},
                             {Typeface::CourierNew, 8, false},
                             TextAlign::Left,
                             {}};
        for (size_t line = first; line < last; ++line) {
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

DocumentInfo ReportDocumentInfo(std::string subject) {
    return DocumentInfo{"Zor Tidewell Report", "Orvomark (Zor) Inc.", "Zor Tidewell",
                        std::move(subject)};
}

}  // namespace tw
