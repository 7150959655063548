#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/competition.h"
#include "platform/pages/bitmap.h"
#include "platform/pages/page_model.h"

// The report forms as data: the three layouts every report is written into (portrait, landscape
// and the short landscape one of the judges) and the two cover sheets of the results booklet.
// A layout is a header band, a band that prints once for each text line, and a footer band;
// each band holds labels and pictures placed in pixels at 96 an inch. A label or picture moved
// to kOffPage is hidden: it lies outside every page.

namespace tw {

inline constexpr int kOffPage = -600;
// The height of one text line of the 8-point Courier New font, the line band's height when
// single spaced.
inline constexpr int kLineHeight = 16;

struct ReportBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ReportLabel {
    ReportBox box;
    PageFont font;
    TextAlign align = TextAlign::Left;
    std::string caption;  // competition bytes (windows-1252, or GBK for Chinese)
};

// An empty picture draws nothing.
struct ReportPicture {
    ReportBox box;
    std::shared_ptr<const Bitmap> bitmap;
};

enum class LayoutKind : int { Portrait = 0, Landscape, Judges };
enum class PaperSize : int { Letter = 0, A4 };

struct ReportLayout {
    LayoutKind kind = LayoutKind::Portrait;
    PaperSize paper = PaperSize::Letter;
    double topMargin = 0.5;  // inches
    double bottomMargin = 0.5;
    int bandWidth = 720;
    int headerHeight = 124;
    int lineHeight = kLineHeight;
    int contentsTop = 0;  // of the line's text in its band
    int footerHeight = 52;

    ReportLabel meetName1, meetName2, title, pool, location, compDates;
    ReportLabel headingEnglish, headingFrench;
    ReportPicture leftLogo, banner, rightLogo;
    ReportLabel footer, printed, pageNumber, signature;
    ReportPicture footerImage;
    std::string printedText = "Printed: ";

    // The report's text lines, one band each.
    std::vector<std::string> lines;

    // The page in pixels for the paper and the orientation.
    int PageWidth() const;
    int PageHeight() const;
};

// A cover sheet of the results booklet: its header with the logos, the booklet's title and the
// competition's names, the main label and dates, and the footer texts.
struct CoverSheet {
    PaperSize paper = PaperSize::Letter;
    double topMargin = 0.5;
    double bottomMargin = 0.5;
    int headerHeight = 156;
    ReportLabel title, meetName1, meetName2;
    ReportPicture leftLogo, banner, rightLogo;
    std::string mainLabel;
    std::string eventDates;
    std::string printedText = "Printed: ";
    std::string footerText;
};

// The report form: the three layouts, the cover sheets and what the page frame keeps between
// reports.
struct ReportForms {
    ReportForms();

    ReportLayout portrait;
    ReportLayout landscape;
    ReportLayout judges;
    CoverSheet coverSheet;
    CoverSheet coverSheetVelmar;

    // The logos are laid out again only after start-up or after the headings window opened.
    bool logosPending = true;
    // A picture file is read again only after its slot was chosen anew in the headings window.
    std::array<bool, 6> imageLoaded{};
    // Whether the report being produced carries the signature line; the dispatcher sets it.
    bool signatureLineWanted = false;
    // Lines of one page, by layout; 15 until the page frame has been set up.
    std::array<int, 3> linesPerPage{15, 15, 15};

    ReportLayout& Layout(LayoutKind kind);
    int LinesPerPage(LayoutKind kind) const { return linesPerPage[static_cast<size_t>(kind)]; }
};

// Keeps a block of `size` lines on one page: when, put after the `lines` already there, it would
// run over a page end, lines of one blank fill the page first. The pages are cut from `lines`
// themselves, so no count kept beside them can drift from what is printed.
void KeepBlockOnPage(std::vector<std::string>& lines, int size, int perPage);

// The English credit line of the footers.
extern const std::string_view kCreditLine;

// Adapts a layout to the competition's settings before a report: paper, logos, margins, header
// texts, line height, header and headings by the report language, footer texts and picture, the
// signature line and the layout's lines per page. `style` is the report style (0 no graphics,
// 1 two logos, 2 two logos and a banner). Margins that are not numbers, and a picture file that
// is not a bitmap, throw ConvertError.
void SetupReportPage(ReportForms& forms, const Competition& competition, LayoutKind layout,
                     int style);

// The same for the two cover sheets of the results booklet.
void SetupCoverSheets(ReportForms& forms, const Competition& competition);

// The whole lines a page of `layout` holds: the page less its margins and bands, divided by the
// line height, at least one. The page frame counts with it and the pages are cut by it.
int ComputeLinesPerPage(const ReportLayout& layout);

// The picture of a file; empty when the file does not exist; throws ConvertError when it exists
// but is not a bitmap.
std::shared_ptr<const Bitmap> LoadReportPicture(const std::string& path);

}  // namespace tw
