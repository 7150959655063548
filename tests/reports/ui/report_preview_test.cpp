/*
 * Tests the preview window's paging, zoom and language, and then the drawn pages themselves. The
 * first test drives the widgets by their object names. The second writes small one-colour bitmaps,
 * lays out both page shapes with them, renders the first page to an image with Render and samples
 * pixels, using Inked where text or a rule should be. The sample points are in page pixels at 96
 * to the inch, so a change of margins or logo places moves them.
 */
#include "reports/ui/report_preview.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

#include "data/competition.h"
#include "platform/files/temp_folder.h"
#include "platform/pages/page_renderer.h"
#include "reports/report_pages.h"

namespace tw {
namespace {

TEST(ReportPreview, ShowsAndTurnsThePages) {
    ReportForms forms;
    forms.portrait.title.caption = "Check List";
    for (int i = 0; i < 80; ++i) forms.portrait.lines.push_back("line " + std::to_string(i));
    TRepPreview preview;
    preview.SetDocument(PaginateReport(forms.portrait, "2024-03-07 10:00", CodePage::Windows1252));
    preview.show();
    // The 80 lines need a second page. PageIndex counts from 0 while the label counts from 1, so
    // index 1 reads "Page 2 of 2", and the next button goes grey there.
    ASSERT_EQ(preview.PageCount(), 2);
    auto* label = preview.findChild<QLabel*>(QStringLiteral("PageLabel"));
    EXPECT_EQ(label->text(), QStringLiteral("Page 1 of 2"));
    auto* next = preview.findChild<QToolButton*>(QStringLiteral("NextPage"));
    EXPECT_TRUE(next->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(preview.PageIndex(), 1);
    EXPECT_EQ(label->text(), QStringLiteral("Page 2 of 2"));
    EXPECT_FALSE(next->isEnabled());
    // The page is drawn at the zoom: a Letter page is 816 pixels wide at 100%.
    auto* view = preview.findChild<QLabel*>(QStringLiteral("PageView"));
    EXPECT_EQ(view->pixmap().width(), 816);
    preview.SetZoom(50);
    EXPECT_EQ(view->pixmap().width(), 408);
    // Changing the language rewrites the label in place and keeps the current page.
    preview.Translate(1);
    EXPECT_EQ(label->text(), QStringLiteral("Page 2 de 2"));
}

// A bitmap file of one colour, 24 bits a pixel, with a white bottom-left pixel (transparent).
std::string SolidBmp(int width, int height, uint32_t rgb) {
    // Bitmap rows are padded to a multiple of 4 bytes: a width of 8 needs 24 and gets none, a
    // width of 5 needs 15 and becomes 16.
    const int stride = (width * 3 + 3) / 4 * 4;
    std::string bmp = "BM";
    // Writes the low byte first. For a colour such as 0xFF0000 this gives 00 00 FF, the blue,
    // green, red order that bitmaps use.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) bmp += static_cast<char>(v >> (8 * i) & 0xFF);
    };
    // The headers take 14 + 40 = 54 bytes, so an 8 x 8 picture makes a file of 54 + 24 * 8 = 246.
    put(54 + static_cast<uint32_t>(stride * height), 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<uint32_t>(width), 4);
    // A positive height means that the bottom row is stored first, which makes x = 0, y = 0 the
    // bottom-left pixel.
    put(static_cast<uint32_t>(height), 4);
    put(1, 2);
    put(24, 2);
    for (int i = 0; i < 6; ++i) put(0, 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) put(x == 0 && y == 0 ? 0xFFFFFF : rgb, 3);
        for (int pad = width * 3; pad < stride; ++pad) bmp += '\0';
    }
    return bmp;
}

QImage Render(const PrintedPage& page) {
    const PageImage image = RenderPageImage(page, 1.0);
    // This QImage only borrows the buffer of `image`, which ends with the function, so the deep
    // copy is needed before returning.
    return QImage(image.data.data(), image.width, image.height, image.stride, QImage::Format_RGB32)
        .copy();
}

// Whether any pixel of the rectangle is dark: some text or a rule is drawn there.
bool Inked(const QImage& image, QRect area) {
    // QRect's bottom() and right() are the last pixels inside, hence the <= in both loops. The
    // area must lie within the image.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) return true;
    return false;
}

TEST(ReportPages, PortraitAndLandscapeWithLogos) {
    TempFolder folder;
    WriteBytes(folder.Path() / "left.bmp", SolidBmp(8, 8, 0xFF0000));
    WriteBytes(folder.Path() / "right.bmp", SolidBmp(8, 8, 0x0000FF));
    WriteBytes(folder.Path() / "banner.bmp", SolidBmp(8, 2, 0x00FF00));
    WriteBytes(folder.Path() / "footer.bmp", SolidBmp(8, 2, 0xFFCC00));
    Competition competition;
    CompetitionSettings& s = competition.main.Settings;
    s.Start = "2024-03-07";
    s.End = "2024-03-09";
    s.ReportStyle = 2;
    s.ReportStyleFooter = true;
    // The slots are fixed by position: 1 is the left logo, 2 the banner, 3 the right logo and 6
    // the footer picture.
    competition.main.ReportImages[1] = (folder.Path() / "left.bmp").string();
    competition.main.ReportImages[2] = (folder.Path() / "banner.bmp").string();
    competition.main.ReportImages[3] = (folder.Path() / "right.bmp").string();
    competition.main.ReportImages[6] = (folder.Path() / "footer.bmp").string();
    ReportForms forms;
    forms.signatureLineWanted = true;
    SetupReportPage(forms, competition, LayoutKind::Portrait, 2);
    SetupReportPage(forms, competition, LayoutKind::Landscape, 2);
    for (ReportLayout* layout : {&forms.portrait, &forms.landscape}) {
        SCOPED_TRACE(layout->bandWidth);
        layout->title.caption = "Check List";
        layout->headingEnglish.caption = "Status                     Date        Task";
        for (int i = 0; i < 10; ++i)
            layout->lines.push_back("Completed                 2024-01-15  Task " +
                                    std::to_string(i));
        const PrintedPage page =
            PaginateReport(*layout, "2024-03-07 10:00", CodePage::Windows1252).pages.at(0);
        const QImage image = Render(page);
        // Saves the pages for viewing when the variable names a folder; the checks run either way.
        if (const char* shots = std::getenv("TIDEWELL_SCREENSHOTS"))
            image.save(QString::fromLocal8Bit(shots) +
                       QStringLiteral("/page-%1.png").arg(layout->bandWidth));
        const int left = 48, top = 48;  // half-inch margins
        // Logos in the top corners, the banner below the second meet name.
        EXPECT_EQ(image.pixel(left + 96, top + 58), qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(left + layout->bandWidth - 96, top + 58), qRgb(0, 0, 255));
        EXPECT_EQ(qGreen(image.pixel(left + layout->banner.box.left + 169, top + 70)), 255);
        // The meet names and title between the logos, the rule under the header.
        EXPECT_TRUE(Inked(image, QRect(left + 200, top + 4, layout->bandWidth - 400, 20)));
        // One pixel high, on the header's last row, so it finds the rule and not nearby text.
        EXPECT_TRUE(Inked(image, QRect(left, top + layout->headerHeight - 1, 100, 1)));
        // The lines under the header, the footer at the bottom with its picture below it.
        EXPECT_TRUE(Inked(image, QRect(left + 8, top + layout->headerHeight, 200, 16)));
        // Measured up from the bottom margin, so the footer's place does not depend on how many
        // lines the page holds.
        const int footerTop = page.height - 48 - layout->footerHeight;
        EXPECT_TRUE(Inked(image, QRect(left + 8, footerTop + 20, 100, 16)));  // signature
        EXPECT_TRUE(Inked(image, QRect(left + layout->bandWidth - 60, footerTop + 20, 60, 16)));
        EXPECT_EQ(image.pixel(left + layout->footerImage.box.left + 360, footerTop + 78),
                  qRgb(255, 204, 0));
    }
}

}  // namespace
}  // namespace tw
