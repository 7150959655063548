#include "reports/report_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "data/report_labels.h"
#include "platform/convert/convert.h"
#include "platform/files/temp_folder.h"
#include "platform/text/cp1252_literal.h"
#include "reports/report_helpers.h"
#include "reports/report_pages.h"
#include "reports/tiny_bmp.h"

namespace tw {
namespace {

// A huge logo is brought down once, as it is read, to four times the largest box it can print
// in; a small one is kept as it is.
TEST(LoadReportPicture, AHugePictureIsReducedOnceAsItIsRead) {
    TempFolder folder;
    const struct {
        int width, height, keptWidth, keptHeight;
    } cases[] = {{4000, 1000, 2880, 464}, {3000, 300, 2880, 300}, {192, 116, 192, 116}};
    for (const auto& c : cases) {
        const std::filesystem::path file = folder.Path() / "logo.bmp";
        WriteBytes(file, BlueBmp(c.width, c.height));
        const std::shared_ptr<const Bitmap> picture = LoadReportPicture(file.string());
        ASSERT_TRUE(picture) << c.width;
        EXPECT_EQ(picture->width, c.keptWidth) << c.width;
        EXPECT_EQ(picture->height, c.keptHeight) << c.width;
    }
}

// The lines the page frame counts are the lines a page shows: they all lie above the footer,
// and one more would reach into it. Builders keep blocks together by that count.
TEST(SetupReportPage, LinesPerPageAreTheLinesAPageHolds) {
    struct Case {
        const char* what;
        bool doubleSpaced;
        bool footerPicture;
        int language;
        int pageSize;
        int portraitLines;
    } cases[] = {
        {"single spaced", false, false, ReportLanguage::English, 0, 49},
        {"double spaced: 24.5 lines", true, false, ReportLanguage::English, 0, 24},
        {"footer picture: 45.875 lines", false, true, ReportLanguage::English, 0, 45},
        {"English and French", false, false, ReportLanguage::EnglishAndFrench, 0, 48},
        {"English and French, footer picture", false, true, ReportLanguage::EnglishAndFrench, 0,
         44},
        {"A4, footer picture, double spaced", true, true, ReportLanguage::French, 1, 25},
    };
    for (const Case& c : cases) {
        Competition competition;
        CompetitionSettings& s = competition.main.Settings;
        s.Start = s.End = "2024-03-07";
        s.LineHeight = c.doubleSpaced;
        s.ReportStyleFooter = c.footerPicture;
        s.OutputFormat = c.language;
        s.PageSize = c.pageSize;
        ReportForms forms;
        for (LayoutKind kind : {LayoutKind::Portrait, LayoutKind::Landscape, LayoutKind::Judges}) {
            SCOPED_TRACE(std::string(c.what) + ", layout " +
                         std::to_string(static_cast<int>(kind)));
            SetupReportPage(forms, competition, kind, kind == LayoutKind::Judges ? 0 : 1);
            const int counted = forms.LinesPerPage(kind);
            if (kind == LayoutKind::Portrait) {
                EXPECT_EQ(counted, c.portraitLines);
            }
            ReportLayout& layout = forms.Layout(kind);
            layout.lines.clear();
            for (int i = 0; i < 2 * counted + 1; ++i)
                layout.lines.push_back("line " + std::to_string(i));
            const PageDocument document =
                PaginateReport(layout, "2024-03-07 10:00", CodePage::Windows1252);
            ASSERT_EQ(document.pages.size(), 3u);
            const PrintedPage& page = document.pages[0];
            int shown = 0;
            for (const PageText& text : page.texts) shown += text.text.rfind("line ", 0) == 0;
            EXPECT_EQ(shown, counted);
            // The body lies between the header's rule and the footer's.
            ASSERT_EQ(page.rules.size(), 2u);
            const int body = page.rules[1].top - (page.rules[0].top + 1);
            EXPECT_LE(counted * layout.lineHeight, body);
            EXPECT_GT((counted + 1) * layout.lineHeight, body);
        }
    }
}

TEST(SetupReportPage, PaperMarginsAndPictures) {
    TempFolder folder;
    Competition competition;
    CompetitionSettings& s = competition.main.Settings;
    s.Start = "2024-03-07";
    s.End = "2024-03-09";
    s.PageSize = 1;
    ReportForms forms;
    SetupReportPage(forms, competition, LayoutKind::Portrait, 0);
    SetupCoverSheets(forms, competition);
    // A4 reaches the three layouts, never the cover sheets.
    EXPECT_EQ(forms.portrait.paper, PaperSize::A4);
    EXPECT_EQ(forms.landscape.paper, PaperSize::A4);
    EXPECT_EQ(forms.judges.paper, PaperSize::A4);
    EXPECT_EQ(forms.coverSheet.paper, PaperSize::Letter);
    EXPECT_EQ(forms.portrait.compDates.caption, "7 MAR 2024 - 9 MAR 2024    ");

    // Style 2 with only the banner: both logos hidden, the banner under the second meet name.
    WriteBytes(folder.Path() / "banner.bmp", TinyBmp());
    competition.main.ReportImages[2] = (folder.Path() / "banner.bmp").string();
    competition.main.ReportImages[1] = (folder.Path() / "missing.bmp").string();
    forms.logosPending = true;  // as when the headings window was opened
    SetupReportPage(forms, competition, LayoutKind::Portrait, 2);
    EXPECT_EQ(forms.portrait.leftLogo.box.left, kOffPage);
    EXPECT_EQ(forms.portrait.rightLogo.box.left, kOffPage);
    EXPECT_EQ(forms.portrait.banner.box.left, 192);
    // Below the report title, which it would otherwise cover.
    EXPECT_EQ(forms.portrait.banner.box.top, 72);
    EXPECT_GE(forms.portrait.banner.box.top,
              forms.portrait.title.box.top + forms.portrait.title.box.height);
    EXPECT_GE(forms.landscape.banner.box.top,
              forms.landscape.title.box.top + forms.landscape.title.box.height);
    ASSERT_TRUE(forms.portrait.banner.bitmap);
    EXPECT_EQ(forms.portrait.banner.bitmap->width, 2);

    // A picture that is not a bitmap, and margins that are not numbers, end the command.
    WriteBytes(folder.Path() / "logo.bmp", "not a picture");
    competition.main.ReportImages[1] = (folder.Path() / "logo.bmp").string();
    forms.logosPending = true;
    EXPECT_THROW(SetupReportPage(forms, competition, LayoutKind::Portrait, 2), ConvertError);
    competition.main.ReportImages[1] = "none";
    s.PrinterTop = "half";
    EXPECT_THROW(SetupReportPage(forms, competition, LayoutKind::Portrait, 0), ConvertError);
}

TEST(SetupReportPage, HeadingsAndFooterByLanguage) {
    Competition competition;
    CompetitionSettings& s = competition.main.Settings;
    s.Start = s.End = "2024-03-07";
    ReportForms forms;
    forms.signatureLineWanted = true;
    s.OutputFormat = ReportLanguage::French;
    SetupReportPage(forms, competition, LayoutKind::Portrait, 1);
    EXPECT_EQ(forms.portrait.headingEnglish.box.top, kOffPage);
    EXPECT_EQ(forms.portrait.headingFrench.box.top, 124 - 16);
    EXPECT_EQ(forms.portrait.printedText, "Imprimé: "_w);
    EXPECT_EQ(forms.judges.printedText, "Imprimé: "_w);
    EXPECT_EQ(forms.portrait.signature.box.left, 8);

    // The page shows what the layout placed: header texts, lines, the footer on every page.
    forms.portrait.title.caption = "Check List";
    forms.portrait.headingFrench.caption = "Statut";
    for (int i = 0; i < 60; ++i) forms.portrait.lines.push_back("line " + std::to_string(i));
    const PageDocument document =
        PaginateReport(forms.portrait, "2024-03-07 10:00", CodePage::Windows1252);
    ASSERT_EQ(document.pages.size(), 2u);
    auto has = [](const PrintedPage& page, const std::string& text) {
        for (const PageText& t : page.texts)
            if (t.text == text) return true;
        return false;
    };
    EXPECT_TRUE(has(document.pages[1], "Check List"));
    EXPECT_TRUE(has(document.pages[1], "Statut"));
    EXPECT_TRUE(has(document.pages[1], "Page: 2"));
    EXPECT_TRUE(has(document.pages[1], "line 59"));
    EXPECT_TRUE(has(document.pages[0], "Imprimé: 2024-03-07 10:00"));
    EXPECT_TRUE(has(document.pages[0], "Signature _____________"));
}

TEST(ReportHelpers, DatesAndNames) {
    CompetitionSettings s;
    EXPECT_EQ(FormatCompetitionDates("2024-03-07", "2024-03-09", s), "7 MAR 2024 - 9 MAR 2024    ");
    EXPECT_EQ(FormatEventDate("2024-11-21", "09:30", s), "21 NOV 2024 - 09:30    ");
    EXPECT_EQ(FormatEventDate("2024-11-21", " : ", s), "21 NOV 2024    ");
    s.ReportNumericDate = true;
    EXPECT_EQ(FormatCompetitionDates("2024-03-07", "2024-03-09", s), "2024.03.07 - 2024.03.09    ");
    s.ReportNumericDate = false;
    s.OutputFormat = ReportLanguage::Chinese;
    EXPECT_EQ(FormatEventDate("2024-03-07", "10:00", s), "2024.03.07 - 10:00    ");
    EXPECT_THROW(FormatCompetitionDates("2024-02-30", "2024-03-09", s), ConvertError);

    // The accent table is for windows-1252 texts; a GBK name keeps its Chinese characters, the
    // second byte of one (0x5C "\\" of 0x95 0x5C, 0x7C "|" of 0x95 0x7C) never taken for a
    // character of its own.
    struct Case {
        std::string given;
        CodePage codePage;
        std::string expected;
    } cleaned[] = {
        {"12-15 Solo: Final", CodePage::Windows1252, "12-15 Solo- Final"},
        {std::string("Résultats \"détaillés\""_w), CodePage::Windows1252, "Resultats detailles"},
        {std::string("Français"_w), CodePage::Windows1252, "Fran ais"},
        {"Finances / Financial", CodePage::Windows1252, "Finances _ Financial"},
        {"..", CodePage::Windows1252, "_"},
        {"Esc\x1B\x7F", CodePage::Windows1252, "Esc__"},
        {"\xC8\xAB\xB9\xFA: \"\x95\x5C\x95\x7C\"/\x1B", CodePage::Gbk,
         "\xC8\xAB\xB9\xFA- \x95\x5C\x95\x7C__"},
    };
    for (const Case& c : cleaned)
        EXPECT_EQ(CleanExportName(c.given, c.codePage), c.expected) << c.given;

    EXPECT_EQ(ShortenReportName("Start List - Draw - Coaches -"), "SLC");
    EXPECT_EQ(ShortenReportName("Detailed - Coaches -"), "DC -");
    EXPECT_EQ(ShortenReportName("Rotation Sheet"), "Rotation Sheet");
    EXPECT_EQ(ShortenReportName("Liste de départ - Tirage au sort"_w), "SL");
    const ReportFileName file = BuildReportFileName("Détaillés -"_w, "12-15 Solo/Final", false);
    EXPECT_EQ(file.exportName, "Detailles - 12-15_Solo_Final");
    EXPECT_EQ(file.clipboard, "Detailles - 12-15_Solo_Final.pdf");
    // "全国 13-15 Team/Finals" in GBK, a character whose second byte is "\\" among them.
    const ReportFileName chinese = BuildReportFileName(
        "Detailed -", "\xC8\xAB\xB9\xFA\x95\x5C 13-15 Team/Finals", false, CodePage::Gbk);
    EXPECT_EQ(chinese.exportName, "Detailed - \xC8\xAB\xB9\xFA\x95\x5C_13-15_Team_Finals");
    EXPECT_EQ(chinese.clipboard, "Detailed - \xC8\xAB\xB9\xFA\x95\x5C_13-15_Team_Finals.pdf");
}

}  // namespace
}  // namespace tw
