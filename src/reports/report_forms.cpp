/*
 * Builds the fixed geometry of the printed pages and cover sheets, then fits it to a competition's
 * settings before a report is drawn. The ReportForms constructor lays out the portrait, landscape
 * and judges' pages and two cover sheets, with default boxes and fonts. SetupReportPage then
 * changes those shared layouts in place: paper, pictures, margins, texts and band heights, and
 * from these the lines that fit on a page. Report builders can pass that line count to
 * KeepBlockOnPage while they add lines, so the setup has to come first. SetupCoverSheets does the
 * same for the cover sheets and stands apart from the page setup.
 */
#include "reports/report_forms.h"

#include <algorithm>
#include <cmath>

#include "data/report_labels.h"
#include "platform/convert/convert.h"
#include "platform/files/data_path.h"
#include "platform/files/file_read.h"
#include "platform/pages/page_renderer.h"
#include "platform/text/cp1252_literal.h"
#include "reports/report_helpers.h"

namespace tw {

namespace {

constexpr PageFont kTitleFont{Typeface::Arial, 12, true};
constexpr PageFont kHeaderFont{Typeface::Arial, 10, false};
// Courier New gives every character the same width, so column headings spaced out with blanks keep
// their columns.
constexpr PageFont kLineFont{Typeface::CourierNew, 8, false};
constexpr PageFont kFooterFont{Typeface::CourierNew, 9, false};
constexpr PageFont kFooterBold{Typeface::CourierNew, 9, true};

ReportLabel Label(ReportBox box, PageFont font, TextAlign align = TextAlign::Left,
                  std::string caption = {}) {
    return ReportLabel{box, font, align, std::move(caption)};
}

// The band is 720 wide, and the right logo ends at its edge (528 + 192). The logo boxes and the
// tops of the headings, pool, location and dates are starting values that SetupReportPage replaces
// according to style and language.
ReportLayout MakePortrait() {
    ReportLayout l;
    l.kind = LayoutKind::Portrait;
    l.bandWidth = 720;
    l.leftLogo.box = {0, 0, 192, 116};
    l.rightLogo.box = {528, 0, 192, 116};
    l.banner.box = {192, 72, 338, 44};
    l.meetName1 = Label({16, 4, 689, 20}, kTitleFont, TextAlign::Centre);
    l.meetName2 = Label({16, 28, 689, 20}, kTitleFont, TextAlign::Centre);
    l.title = Label({16, 52, 689, 20}, kTitleFont, TextAlign::Centre);
    l.pool = Label({8, 124, 180, 20}, kHeaderFont);
    l.location = Label({192, 124, 337, 20}, kHeaderFont, TextAlign::Centre);
    l.compDates = Label({519, 124, 197, 20}, kHeaderFont, TextAlign::Right);
    l.headingEnglish = Label({8, 116, 712, kLineHeight}, kLineFont);
    l.headingFrench = Label({8, 136, 712, kLineHeight}, kLineFont);
    l.footer = Label({0, 4, 500, 16}, kFooterFont);
    l.printed = Label({0, 4, 720, 16}, kFooterBold, TextAlign::Right);
    l.pageNumber = Label({0, 20, 720, 16}, kFooterFont, TextAlign::Right);
    l.signature = Label({8, 20, 400, 16}, kFooterFont, TextAlign::Left, "Signature _____________");
    l.footerImage.box = {0, 53, 720, 50};
    return l;
}

// The portrait page's arrangement on a band of 960: the right logo ends at 768 + 192 = 960.
ReportLayout MakeLandscape() {
    ReportLayout l;
    l.kind = LayoutKind::Landscape;
    l.bandWidth = 960;
    l.leftLogo.box = {0, 0, 192, 116};
    l.rightLogo.box = {768, 0, 192, 116};
    l.banner.box = {310, 72, 338, 44};
    l.meetName1 = Label({192, 4, 576, 20}, kTitleFont, TextAlign::Centre);
    l.meetName2 = Label({192, 28, 576, 20}, kTitleFont, TextAlign::Centre);
    l.title = Label({192, 52, 576, 20}, kTitleFont, TextAlign::Centre);
    l.pool = Label({8, 124, 180, 20}, kHeaderFont);
    l.location = Label({192, 124, 577, 20}, kHeaderFont, TextAlign::Centre);
    l.compDates = Label({760, 124, 197, 20}, kHeaderFont, TextAlign::Right);
    l.headingEnglish = Label({8, 88, 952, kLineHeight}, kLineFont);
    l.headingFrench = Label({8, 112, 952, kLineHeight}, kLineFont);
    l.footer = Label({0, 4, 700, 16}, kFooterFont);
    l.printed = Label({0, 4, 960, 16}, kFooterBold, TextAlign::Right);
    l.pageNumber = Label({0, 20, 960, 16}, kFooterFont, TextAlign::Right);
    l.signature =
        Label({8, 20, 500, 16}, kFooterFont, TextAlign::Left, "Signature ___________________");
    // The footer picture keeps its portrait size and is centred: (960 - 720) / 2 = 120.
    l.footerImage.box = {120, 53, 720, 50};
    return l;
}

// One header line and one footer line; no names, pictures, headings or signature.
ReportLayout MakeJudges() {
    // The header and footer heights set here stay as they are, because SetupReportPage changes
    // those of the portrait and landscape layouts alone. Both text rows have to fit in the 50: the
    // second starts at 24 and ends at 44.
    ReportLayout l;
    l.kind = LayoutKind::Judges;
    l.bandWidth = 960;
    l.headerHeight = 50;
    l.footerHeight = 24;
    for (ReportPicture* picture : {&l.leftLogo, &l.banner, &l.rightLogo, &l.footerImage})
        picture->box = {kOffPage, 0, 1, 1};
    // These labels are parked off the page, and SetupReportPage gives them no new box on this
    // layout, so they stay hidden whatever the settings.
    for (ReportLabel* label :
         {&l.meetName1, &l.meetName2, &l.headingEnglish, &l.headingFrench, &l.signature})
        *label = Label({kOffPage, kOffPage, 1, 1}, kLineFont);
    l.title = Label({192, 4, 576, 20}, {Typeface::CourierNew, 10, true}, TextAlign::Centre);
    l.pool = Label({8, 24, 180, 20}, kHeaderFont);
    l.location = Label({192, 24, 577, 20}, kHeaderFont, TextAlign::Centre);
    l.compDates = Label({760, 24, 197, 20}, kHeaderFont, TextAlign::Right);
    l.footer = Label({0, 4, 600, 16}, kFooterFont);
    // The print time and the page number share one row here. The time is right-aligned to 800 and
    // the number to 960, which leaves the number 160 of its own.
    l.printed = Label({0, 4, 800, 16}, kFooterBold, TextAlign::Right);
    l.pageNumber = Label({0, 4, 960, 16}, kFooterFont, TextAlign::Right);
    return l;
}

// The title stands above the two meet names, the reverse of the report pages. The third text row
// ends at 72, where the banner begins.
CoverSheet MakeCoverSheet() {
    CoverSheet c;
    c.title = Label({192, 4, 337, 20}, kTitleFont, TextAlign::Centre);
    c.meetName1 = Label({192, 28, 337, 20}, kTitleFont, TextAlign::Centre);
    c.meetName2 = Label({192, 52, 337, 20}, kTitleFont, TextAlign::Centre);
    c.leftLogo.box = {0, 0, 192, 116};
    c.banner.box = {192, 72, 338, 44};
    c.rightLogo.box = {528, 0, 192, 116};
    c.footerText = std::string(kCreditLine);
    return c;
}

// Hiding shrinks the box to 1 by 1 and moves it sideways off the page, so showing the picture
// again needs a whole new box. With `empty` the bitmap is let go too; without it the bitmap stays
// for later use.
void Hide(ReportPicture& picture, bool empty) {
    picture.box = {kOffPage, picture.box.top, 1, 1};
    if (empty) picture.bitmap.reset();
}

// A slot counts as unset when its path is empty or exactly "none", in lower case.
bool IsPictureSet(const std::string& path) { return !path.empty() && path != "none"; }

int BandWidthFor(const ReportLayout& layout) { return layout.bandWidth; }

// Texts with accents go through the `_w` literal, which gives them in Windows-1252 bytes; plain
// ASCII texts are the same bytes either way.
constexpr std::string_view kFrenchCredit = "Créé avec le Zor Tidewell Works www.zortidewell.ca"_w;
constexpr std::string_view kBilingualCredit =
    "Créé avec le / Created using the Zor Tidewell Works www.zortidewell.com"_w;
constexpr std::string_view kFrenchCoverCredit =
    "Créé avec le Zor Tidewell Works www.zortidewell.com"_w;

}  // namespace

// Initialised at compile time, so it can be read even by a ReportForms built during static
// initialisation.
const std::string_view kCreditLine = "Created using the Zor Tidewell www.zortidewell.com";

// Sizes are in 96ths of an inch: Letter is 8.5 x 96 = 816 by 11 x 96 = 1056, and A4 rounds to 794
// by 1123. The judges' layout is turned like the landscape one, since anything but Portrait takes
// the long side as its width.
int ReportLayout::PageWidth() const {
    const bool turned = kind != LayoutKind::Portrait;
    const int shortSide = paper == PaperSize::A4 ? 794 : 816;
    const int longSide = paper == PaperSize::A4 ? 1123 : 1056;
    return turned ? longSide : shortSide;
}

// The counterpart of PageWidth with the sides exchanged; the two tables of sizes have to agree.
int ReportLayout::PageHeight() const {
    const bool turned = kind != LayoutKind::Portrait;
    const int shortSide = paper == PaperSize::A4 ? 794 : 816;
    const int longSide = paper == PaperSize::A4 ? 1123 : 1056;
    return turned ? shortSide : longSide;
}

ReportForms::ReportForms()
    : portrait(MakePortrait()),
      landscape(MakeLandscape()),
      judges(MakeJudges()),
      coverSheet(MakeCoverSheet()),
      coverSheetVelmar(MakeCoverSheet()) {}

// Returns the member itself, so a change through the reference changes the forms. An unknown kind
// gets the portrait layout.
ReportLayout& ReportForms::Layout(LayoutKind kind) {
    switch (kind) {
        case LayoutKind::Landscape:
            return landscape;
        case LayoutKind::Judges:
            return judges;
        case LayoutKind::Portrait:
        default:
            return portrait;
    }
}

// An unset slot or a missing file gives null, which callers treat as no picture. A file that is
// there but cannot be read or decoded throws ConvertError, and its message adds the decoder's
// reason when there is one.
std::shared_ptr<const Bitmap> LoadReportPicture(const std::string& path) {
    if (!IsPictureSet(path) || !IsFile(path)) return nullptr;
    std::optional<std::string> bytes = ReadFileBytes(path);
    std::string why;
    std::optional<Bitmap> bitmap = bytes ? DecodeBmp(*bytes, &why) : std::nullopt;
    if (!bitmap)
        throw ConvertError("Bitmap image is not valid: " + path + (why.empty() ? "" : ": " + why));
    // No picture box of a page or cover sheet is wider than the footer's 720 pixels nor taller
    // than a logo's 116. A picture far larger is brought down here, once, to four times that,
    // finer than a printer or a zoomed preview shows it, so that no page drawn scales the whole
    // file again; each box then stretches it as before.
    constexpr int kWidest = 4 * 720;
    // With the widest at 2880 and the tallest at 464, width and height are capped separately. A
    // picture of 5760 by 400 becomes 2880 by 400; the changed proportions do not matter, because
    // the box stretches the picture to its own shape anyway.
    constexpr int kTallest = 4 * 116;
    if (bitmap->width > kWidest || bitmap->height > kTallest)
        bitmap = ScaleBitmap(*bitmap, std::min(bitmap->width, kWidest),
                             std::min(bitmap->height, kTallest));
    return std::make_shared<const Bitmap>(std::move(*bitmap));
}

int ComputeLinesPerPage(const ReportLayout& layout) {
    // Whole lines only: a line that would reach into the footer goes to the next page, so the
    // builders keep together exactly what the page shows together.
    const long free = layout.PageHeight() - std::lround(layout.topMargin * 96) -
                      std::lround(layout.bottomMargin * 96) - layout.footerHeight -
                      layout.headerHeight;
    // The integer division drops a partial line. On Letter portrait with half-inch margins, a
    // footer of 52 and a header of 168, 1056 - 48 - 48 - 52 - 168 leaves 740, so a line height of
    // 16 would give 46 lines. The minimum of 1 covers margins that use up the page and keeps later
    // divisions by the count from dividing by zero.
    return std::max(1, static_cast<int>(free / layout.lineHeight));
}

// Paper, line height and most texts go to the three layouts together, but the margins and the line
// count go only to the layout of `kind`, so a report that prints on another layout needs a call
// for that kind too. A page size other than 0 or 1 leaves the paper as it was. A damaged picture
// throws partway, with the later steps not done.
void SetupReportPage(ReportForms& forms, const Competition& competition, LayoutKind kind,
                     int style) {
    const CompetitionSettings& settings = competition.main.Settings;
    const ReportImagesType& images = competition.main.ReportImages;
    ReportLayout& portrait = forms.portrait;
    ReportLayout& landscape = forms.landscape;
    ReportLayout& judges = forms.judges;
    ReportLayout& layout = forms.Layout(kind);

    // Paper.
    if (settings.PageSize == 0 || settings.PageSize == 1)
        for (ReportLayout* each : {&portrait, &landscape, &judges})
            each->paper = settings.PageSize == 0 ? PaperSize::Letter : PaperSize::A4;

    // Header allowance for the logos.
    const int allowance = style == 0 || style == 1 ? 8 : style == 2 ? 52 : 0;

    // A picture file is read once while its slot keeps its flag.
    auto load = [&](int slot, ReportPicture& first, ReportPicture* second) {
        // Slots count from 1 and the flags from 0. The flag is set after the read succeeds, so a
        // picture that throws is tried again at the next setup.
        if (forms.imageLoaded[static_cast<size_t>(slot - 1)]) return;
        auto bitmap = LoadReportPicture(images[slot]);
        // Portrait and landscape share one decoded bitmap instead of holding a copy each.
        first.bitmap = bitmap;
        if (second) second->bitmap = bitmap;
        forms.imageLoaded[static_cast<size_t>(slot - 1)] = true;
    };
    // Tested before loading, so a missing file simply means no picture, while a damaged one still
    // raises the error from LoadReportPicture.
    auto exists = [&](int slot) { return IsPictureSet(images[slot]) && IsFile(images[slot]); };

    // Footer picture.
    int extraFooter = 0;
    if (!settings.ReportStyleFooter) {
        for (ReportLayout* each : {&portrait, &landscape}) {
            each->footerImage.bitmap.reset();
            // A top of 200 lies below the footer band, which is 52 high in this case.
            each->footerImage.box.top = 200;
        }
    } else {
        for (ReportLayout* each : {&portrait, &landscape}) each->footerImage.box.top = 53;
        if (!exists(6)) {
            portrait.footerImage.bitmap.reset();
            landscape.footerImage.bitmap.reset();
        } else {
            load(6, portrait.footerImage, &landscape.footerImage);
        }
        // The room is reserved even when the picture file is missing, so the number of lines on a
        // page depends on the setting and not on the file.
        extraFooter = 50;
    }
    portrait.footerHeight = landscape.footerHeight = 52 + extraFooter;

    // Logos.
    if (kind != LayoutKind::Judges && forms.logosPending) {
        // Shows one slot's picture in both orientations, or hides it in both when its file is
        // missing.
        auto place = [&](int slot, ReportPicture& p, ReportPicture& l, ReportBox pBox,
                         ReportBox lBox) {
            if (exists(slot)) {
                p.box = pBox;
                l.box = lBox;
                // The flag alone does not prove that the bitmaps are still there: hiding a picture
                // may have released them. Clearing it here makes `load` read the file again
                // instead of returning early with an empty box.
                if (forms.imageLoaded[static_cast<size_t>(slot - 1)] && (!p.bitmap || !l.bitmap))
                    forms.imageLoaded[static_cast<size_t>(slot - 1)] = false;
                load(slot, p, &l);
            } else {
                // The portrait bitmap is released and the landscape one kept. One missing bitmap
                // of the pair is enough for the test above to force a new read once the file is
                // back.
                Hide(p, true);
                Hide(l, false);
            }
        };
        if (style == 0) {
            for (ReportLayout* each : {&portrait, &landscape})
                for (ReportPicture* picture : {&each->leftLogo, &each->banner, &each->rightLogo})
                    Hide(*picture, true);
        } else if (style == 1) {
            // This style has no banner, but its bitmap is kept, so going back to style 2 need not
            // read the file again.
            Hide(portrait.banner, false);
            Hide(landscape.banner, false);
            place(4, portrait.leftLogo, landscape.leftLogo, {0, 0, 192, 72}, {0, 0, 192, 72});
            // The right edge is taken from each band: 720 - 192 = 528 in portrait, 960 - 192 = 768
            // in landscape.
            place(5, portrait.rightLogo, landscape.rightLogo,
                  {BandWidthFor(portrait) - 192, 0, 192, 72},
                  {BandWidthFor(landscape) - 192, 0, 192, 72});
        } else if (style == 2) {
            place(1, portrait.leftLogo, landscape.leftLogo, {0, 0, 192, 116}, {0, 0, 192, 116});
            // Below the report title, which ends at 72, so the banner never covers it.
            constexpr int kBannerTop = 72;
            place(2, portrait.banner, landscape.banner, {192, kBannerTop, 338, 44},
                  {312, kBannerTop, 338, 44});
            place(3, portrait.rightLogo, landscape.rightLogo,
                  {BandWidthFor(portrait) - 192, 0, 192, 116},
                  {BandWidthFor(landscape) - 192, 0, 192, 116});
        }
    }

    // Margins.
    layout.topMargin = static_cast<double>(StrToFloat(settings.PrinterTop));
    // Margins are texts in inches; ComputeLinesPerPage turns them into page units by multiplying
    // by 96.
    layout.bottomMargin = static_cast<double>(StrToFloat(settings.PrinterBottom));

    // Header texts.
    const std::string dates = FormatCompetitionDates(settings.Start, settings.End, settings);
    // The judges' layout is left out because its meet names are parked off the page.
    for (ReportLayout* each : {&portrait, &landscape}) {
        each->meetName1.caption = settings.Title1;
        each->meetName2.caption = settings.Title2;
    }
    for (ReportLayout* each : {&portrait, &landscape, &judges}) {
        each->pool.caption = settings.Pool;
        each->location.caption = settings.Location;
        each->compDates.caption = dates;
    }

    // Line height: double spacing doubles every line band.
    const int lineHeight = settings.LineHeight ? 2 * kLineHeight : kLineHeight;
    for (ReportLayout* each : {&portrait, &landscape, &judges}) each->lineHeight = lineHeight;

    // Header and headings by the report language.
    const int language = settings.OutputFormat;
    // The allowance makes room for the logos: 8 + 116 = 124 under styles 0 and 1, and 52 + 116 =
    // 168 under style 2, whose logos are 116 high instead of 72.
    const int headerHeight = allowance + 116;
    struct Footer {
        std::string_view printed;
        std::string_view credit;
    };
    // Stays empty for a language outside the known range; header heights, headings and footer
    // texts then keep what an earlier setup gave them.
    std::optional<Footer> footer;
    if (language >= ReportLanguage::English && language <= ReportLanguage::Spanish) {
        const bool both = language == ReportLanguage::EnglishAndFrench;
        if (kind != LayoutKind::Judges) {
            portrait.headerHeight = both ? allowance + 132 : headerHeight;
            landscape.headerHeight = both ? allowance + 136 : headerHeight;
            for (ReportLayout* each : {&portrait, &landscape}) {
                const int h = each->headerHeight;
                // Headings are placed upwards from the bottom of the header, so they stay next to
                // the first report line whatever the header's height. With both languages the
                // French line is the lower one. With one language the other heading is moved off
                // the page, and its top is set again when it is next needed.
                if (both) {
                    each->headingFrench.box.top = h - kLineHeight;
                    each->headingEnglish.box.top = h - 2 * kLineHeight;
                } else if (language == ReportLanguage::French) {
                    each->headingEnglish.box.top = kOffPage;
                    each->headingFrench.box.top = h - kLineHeight;
                } else {
                    each->headingFrench.box.top = kOffPage;
                    each->headingEnglish.box.top = h - kLineHeight;
                }
                // Keeps pool, location and dates above the headings and below the logos. In
                // portrait under style 2, one language gives 168 - 40 = 128 and two give 184 - 56
                // = 128, both under logos that end at 116.
                const int textsTop = h - (both ? 56 : 40);
                each->pool.box.top = each->location.box.top = each->compDates.box.top = textsTop;
            }
        }
        if (language == ReportLanguage::French)
            footer = Footer{"Imprimé: "_w, kFrenchCredit};
        else if (both)
            footer = Footer{"Printed/Imprimé: "_w, kBilingualCredit};
        else
            footer = Footer{"Printed: ", kCreditLine};
        if (kind != LayoutKind::Judges)
            for (ReportLayout* each : {&portrait, &landscape}) {
                each->printedText = std::string(footer->printed);
                each->footer.caption = std::string(footer->credit);
            }
        if (language <= ReportLanguage::EnglishAndFrench) {
            judges.printedText = std::string(footer->printed);
            judges.footer.caption = std::string(footer->credit);
        }
    }

    // The text sits at the bottom of its band: with double spacing the blank half is above.
    portrait.contentsTop = portrait.lineHeight - kLineHeight;
    // Single-spaced landscape text starts 2 down in its band, where portrait text starts at 0.
    landscape.contentsTop = landscape.lineHeight - kLineHeight + 2;
    judges.contentsTop = judges.lineHeight - kLineHeight + 2;

    forms.logosPending = false;

    // Signature line.
    const int signatureLeft = forms.signatureLineWanted ? 8 : kOffPage;
    // The label is switched by its left edge alone, 8 being the place the layouts were made with.
    // The judges' signature is not touched and stays off the page.
    portrait.signature.box.left = landscape.signature.box.left = signatureLeft;

    // Has to come last: the count depends on the paper, margins, header, footer and line height
    // set above. It is stored for this kind only.
    forms.linesPerPage[static_cast<size_t>(kind)] = ComputeLinesPerPage(layout);
}

// Takes the style from the settings, where SetupReportPage is given it by its caller. The two
// sheets are filled one after the other, so a damaged picture that throws can leave the second
// with its earlier contents.
void SetupCoverSheets(ReportForms& forms, const Competition& competition) {
    const CompetitionSettings& settings = competition.main.Settings;
    const ReportImagesType& images = competition.main.ReportImages;
    const int style = settings.ReportStyle;
    // The same allowance as in SetupReportPage; the two have to change together to keep cover
    // sheets and reports alike.
    const int allowance = style == 0 || style == 1 ? 8 : style == 2 ? 52 : 0;
    // Despite its name, this setting holds the report language. The file formats of the exports
    // are a separate set of values.
    const int language = settings.OutputFormat;
    const bool both = language == ReportLanguage::EnglishAndFrench;
    for (CoverSheet* sheet : {&forms.coverSheet, &forms.coverSheetVelmar}) {
        const bool velmar = sheet == &forms.coverSheetVelmar;
        // The cover sheets read their pictures every time.
        auto picture = [&](ReportPicture& p, ReportBox box, int slot) {
            // The box is set even when the file is missing; the sheet then has an empty place
            // there instead of a hidden picture.
            p.box = box;
            p.bitmap = LoadReportPicture(images[slot]);
        };
        if (style == 0) {
            for (ReportPicture* p : {&sheet->leftLogo, &sheet->banner, &sheet->rightLogo})
                Hide(*p, true);
        } else if (style == 1) {
            picture(sheet->leftLogo, {0, 0, 192, 72}, 4);
            picture(sheet->rightLogo, {528, 0, 192, 72}, 5);
            Hide(sheet->banner, true);
        } else if (style == 2) {
            picture(sheet->leftLogo, {0, 0, 192, 116}, 1);
            picture(sheet->rightLogo, {528, 0, 192, 116}, 3);
            picture(sheet->banner, {192, 72, 338, 44}, 2);
        }
        sheet->topMargin = static_cast<double>(StrToFloat(settings.PrinterTop));
        sheet->bottomMargin = static_cast<double>(StrToFloat(settings.PrinterBottom));
        sheet->meetName1.caption = settings.Title1;
        sheet->meetName2.caption = settings.Title2;
        sheet->headerHeight = allowance + (both ? 136 : 116);
        sheet->printedText = language == ReportLanguage::French ? std::string("Imprimé: "_w)
                             : both ? std::string("Printed/Imprimé: "_w)
                                    : std::string("Printed: ");
        // Tested before the language, so this sheet keeps the English credit in every language,
        // while its print-time label above still follows the language.
        if (velmar)
            sheet->footerText = std::string(kCreditLine);
        else if (language == ReportLanguage::French)
            sheet->footerText = std::string(kFrenchCoverCredit);
        else if (both)
            sheet->footerText = std::string(kBilingualCredit);
        else
            sheet->footerText = std::string(kCreditLine);
    }
}

// Call it before adding a block of `size` lines that should stay together. It takes `lines` as the
// whole report from its first page, one entry a printed line, so that pages begin at multiples of
// `perPage`.
void KeepBlockOnPage(std::vector<std::string>& lines, int size, int perPage) {
    const size_t page = static_cast<size_t>(std::max(1, perPage));
    const size_t count = lines.size();
    // Equal quotients mean that the block ends on the page where it starts. With 60 lines a page,
    // 55 lines and a block of 8 give 0 and 1, so five blank lines bring the count to 60 and the
    // block starts a new page. At the top of a page nothing is added, even for a block longer than
    // the page. A size of zero or less returns before the cast, which would turn a negative number
    // into a huge one.
    if (size <= 0 || count / page == (count + static_cast<size_t>(size)) / page) return;
    while (lines.size() % page != 0) lines.emplace_back(" ");
}

}  // namespace tw
