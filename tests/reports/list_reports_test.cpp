/*
 * Builds list reports and exports pages in several formats, then inspects the results with golden
 * files, outside PDF tools and libjpeg. The table in Reports drives one test through building,
 * paginating, writing and reading back; two more check an empty list and country names. The export
 * tests use small documents from PicturedDocument to check that pictures are not repeated, that
 * old files go, and that a failed write keeps the previous PDF. Files go into a TempFolder, so no
 * test sees the exports of another.
 */
#include "reports/list_reports.h"

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <array>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "platform/files/failing_calls.h"
#include "platform/files/temp_folder.h"
#include "platform/pages/document_writers.h"
#include "platform/pages/page_renderer.h"
#include "platform/text/blanks.h"
#include "platform/text/text_file.h"
#include "reports/report_export.h"
#include "reports/report_fixture.h"
#include "reports/report_pages.h"
#include "reports/tiny_bmp.h"
#include "support/golden_text.h"
#include "support/pdf_text.h"

// Each list report on the fixture competition gives the expected lines, on the expected number
// of pages, and every output format carries them.

namespace tw {
namespace {

namespace fs = std::filesystem;

struct GoldenListReport {
    const char* file;
    int lines;  // per page, as the builder is told
    size_t pages;
    // One common signature lets builders with different extra arguments, such as a null pointer or
    // a flag for counts, share the table.
    std::function<void(ReportForms&, Competition&)> build;
};

using test::Output;
using test::Squeezed;

// Reads the header alone, which is enough to compare the width; pixels are not decoded. The error
// manager has to be set before the decompressor is created, and the bytes must outlive the calls
// because jpeg_mem_src only points at them. The width is compared before the destroy call, which
// both outcomes reach.
bool DecodesAsJpeg(const std::string& bytes, int width) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    const bool ok = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK &&
                    static_cast<int>(info.image_width) == width;
    jpeg_destroy_decompress(&info);
    return ok;
}

const std::vector<GoldenListReport>& Reports() {
    static const std::vector<GoldenListReport> reports = {
        {"check_list.txt", 49, 1,
         [](ReportForms& f, Competition& c) { BuildCheckListReport(f, c, nullptr); }},
        // Eight lines a page: a group's five lines never straddle one.
        {"figures_by_age_group.txt", 8, 2,
         [](ReportForms& f, Competition& c) { BuildFiguresByAgeGroupReport(f, c); }},
        {"club_list.txt", 49, 1,
         [](ReportForms& f, Competition& c) { BuildClubListReport(f, c, false); }},
        {"club_list_counts.txt", 49, 1,
         [](ReportForms& f, Competition& c) { BuildClubListReport(f, c, true); }},
        {"event_count.txt", 49, 1,
         [](ReportForms& f, Competition& c) { BuildEventCountReport(f, c, nullptr); }},
    };
    return reports;
}

TEST(ListReports, LinesPagesAndEveryFormat) {
    for (const GoldenListReport& report : Reports()) {
        SCOPED_TRACE(report.file);
        // A new folder for each report matters because all of them export under the same name,
        // "Report: one".
        TempFolder data;
        Competition competition;
        FillReportFixture(competition, data.Path());
        ReportForms forms;
        SetupReportPage(forms, competition, LayoutKind::Portrait, 0);
        // Two settings have to agree: the count the builder breaks groups by and the height the
        // paginator has to fill. If the page held 49 lines and the report wanted 8, the header
        // would grow by 41 line heights.
        forms.linesPerPage[0] = report.lines;
        // The page holds as many lines as the builder counts with.
        forms.portrait.headerHeight +=
            (ComputeLinesPerPage(forms.portrait) - report.lines) * kLineHeight;
        report.build(forms, competition);

        ExpectGoldenText(JoinTextLines(forms.portrait.lines),
                         fs::path(TIDEWELL_GOLDEN) / "reports" / report.file);

        PageDocument document =
            PaginateReport(forms.portrait, "2024-03-07 10:00", CodePage::Windows1252);
        document.info = ReportDocumentInfo("Spring Invitational Harbour Pool");
        EXPECT_EQ(document.pages.size(), report.pages);

        for (int format :
             {OutputFormat::Pdf, OutputFormat::Html, OutputFormat::Rtf, OutputFormat::Jpeg})
            ASSERT_TRUE(WriteReportFiles(document, "Report: one", format, data.Path()));
        const fs::path pdf = data.Path() / "Exports/pdf/Report: one.pdf";
        // The quotes keep the blank in the file name from splitting the argument, and 2>&1 catches
        // the messages qpdf sends to the error stream.
        EXPECT_NE(Output("qpdf --check '" + pdf.string() + "' 2>&1")
                      .find("No syntax or stream encoding errors"),
                  std::string::npos);
        const std::string outlines =
            Output("qpdf --json --json-key=outlines '" + pdf.string() + "'");
        EXPECT_NE(outlines.find("\"title\": \"Report: one\""), std::string::npos) << outlines;
        // The second search starts just past the first title and must find nothing, so the PDF has
        // exactly one bookmark.
        EXPECT_EQ(outlines.find("\"title\"", outlines.find("\"title\"") + 1), std::string::npos);
        // pdftotext spaces columns in its own way, so both the PDF text and each line go through
        // Squeezed before they are compared. HTML and RTF must hold the line exactly as built.
        const std::string text = Squeezed(Output("pdftotext -layout '" + pdf.string() + "' -"));
        const std::string html = ReadBytes(data.Path() / "Exports/html/Report: one.html");
        const std::string rtf = ReadBytes(data.Path() / "Exports/rtf/Report: one.rtf");
        for (const std::string& line : forms.portrait.lines) {
            // A blank line has no text to look for in the PDF.
            if (TrimView(line).empty()) continue;
            EXPECT_NE(text.find(Squeezed(line)), std::string::npos) << line;
            EXPECT_NE(html.find(">" + line + "</div>"), std::string::npos) << line;
            EXPECT_NE(rtf.find(" " + line + "\\par}"), std::string::npos) << line;
        }
        EXPECT_NE(text.find("Page: " + std::to_string(report.pages)), std::string::npos);
        // The first page's file has no number and later ones count from 2, so a report of two
        // pages gives "Report: one.jpeg" and "Report: one-2.jpeg".
        for (size_t page = 1; page <= report.pages; ++page) {
            const std::string name =
                page == 1 ? "Report: one.jpeg" : "Report: one-" + std::to_string(page) + ".jpeg";
            EXPECT_TRUE(DecodesAsJpeg(ReadBytes(data.Path() / "Exports/jpeg" / name), 816)) << name;
        }
    }
}

TEST(ListReports, EmptyCheckListGivesTitleAndHeadingsOnly) {
    Competition competition;
    // Two rows leave the list empty, since its items start below them.
    competition.main.GridCheckList.SetRowCount(2);
    competition.main.Settings.OutputFormat = 2;
    ReportForms forms;
    // Runs without SetupReportPage, so the title and headings checked below come from the builder
    // itself.
    BuildCheckListReport(forms, competition, nullptr);
    EXPECT_EQ(forms.portrait.title.caption, "Check List-Liste de vérification"_w);
    EXPECT_EQ(forms.portrait.headingEnglish.caption.substr(0, 6), "Status");
    EXPECT_TRUE(forms.portrait.lines.empty());
}

TEST(ListReports, NationsTakeTheirCountryNames) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    WriteBytes(data.Path() / "CountryNames.TWS", "Countries\r\nCAN - Canada\r\nCHN - China\r\n");
    competition.main.CountryListPath = data.Path() / "CountryNames.TWS";
    competition.main.Settings.CountryMode = 1;
    StringGrid& list = competition.main.GridClubList;
    // Drops the fixture's clubs but keeps row 0, so the three nations are the only items and the
    // report has four lines, the last one the total.
    list.SetRowCount(1);
    for (const char* nation : {"CAN", "CHN", "XYZ"}) list.SetRow(list.RowCount(), {nation, ""});
    ReportForms forms;
    BuildClubListReport(forms, competition, true);
    ASSERT_EQ(forms.portrait.lines.size(), 4u);
    // Ann Smith is listed twice and counts once; the unknown code stays as it is.
    EXPECT_EQ(forms.portrait.lines[0], "            3  1.  Canada");
    EXPECT_EQ(forms.portrait.lines[1], "            1  2.  China");
    EXPECT_EQ(forms.portrait.lines[2], "            0  3.  XYZ");
    EXPECT_EQ(forms.portrait.lines[3], "            4      Total");
    competition.main.Settings.ShortName = true;
    // The forms are used again, so the lines of the first build are cleared; otherwise lines[0]
    // could still be the one with the count.
    forms.portrait.lines.clear();
    BuildClubListReport(forms, competition, false);
    EXPECT_EQ(forms.portrait.lines[0], "               1.  CAN - Canada");
}

// `pages` pages, each showing the same pictures in boxes of 192 x 116.
PageDocument PicturedDocument(size_t pages,
                              const std::vector<std::shared_ptr<const Bitmap>>& pictures) {
    PageDocument document;
    for (size_t n = 0; n < pages; ++n) {
        // The reference holds only for this round, since adding the next page may move the
        // vector's storage.
        PrintedPage& page = document.pages.emplace_back();
        // Boxes start 200 apart and are 192 wide, so pictures at 48 and 248 leave a gap of 8. Each
        // page gets the same shared pointer, not a copy of the bitmap.
        for (size_t k = 0; k < pictures.size(); ++k)
            page.pictures.push_back({48 + 200 * static_cast<int>(k), 48, 192, 116, pictures[k]});
        page.texts.push_back({56, 200, 700, "line " + std::to_string(n), {}, TextAlign::Left});
    }
    return document;
}

// Gives nullptr when the bytes do not decode, which a caller can test before using the picture.
std::shared_ptr<const Bitmap> Picture(const std::string& bytes) {
    std::optional<Bitmap> bitmap = DecodeBmp(bytes);
    return bitmap ? std::make_shared<const Bitmap>(std::move(*bitmap)) : nullptr;
}

// Moves on by one character after each hit, so overlapping matches count too: "aa" occurs twice in
// "aaa".
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// However many pages show a picture, the export holds it once: the HTML page refers to one file
// beside it, the PDF holds one image, the RTF one no larger than it prints on each page.
TEST(ReportExport, EachPictureIsWrittenOnce) {
    TempFolder data;
    const auto logo = Picture(BlueBmp(600, 400));
    const auto banner = Picture(TinyBmp());
    ASSERT_TRUE(logo && banner);
    const PageDocument document = PicturedDocument(3, {logo, banner});
    for (int format : {OutputFormat::Html, OutputFormat::Pdf, OutputFormat::Rtf})
        ASSERT_TRUE(WriteReportFiles(document, "Report: one", format, data.Path()));

    const fs::path html = data.Path() / "Exports/html";
    const std::string page = ReadBytes(html / "Report: one.html");
    // The colon and the blank are percent-encoded in the link, while the files on disk keep them
    // as they are.
    EXPECT_EQ(Count(page, "src=\"Report%3A%20one-1.bmp\""), 3u);
    EXPECT_EQ(Count(page, "src=\"Report%3A%20one-2.bmp\""), 3u);
    // The files beside the page hold the bitmap's original bytes, not a new encoding.
    EXPECT_EQ(ReadBytes(html / "Report: one-1.bmp"), logo->source);
    EXPECT_EQ(ReadBytes(html / "Report: one-2.bmp"), banner->source);
    // Shows that no pixels are embedded: 600 x 400 at three bytes each would take 720,000 bytes.
    EXPECT_LT(page.size(), 4000u);

    const fs::path pdf = data.Path() / "Exports/pdf/Report: one.pdf";
    const std::string images = Output("pdfimages -list '" + pdf.string() + "'");
    std::set<std::string> objects;
    std::istringstream rows(images);
    std::string row;
    while (std::getline(rows, row)) {
        std::istringstream fields(row);
        std::vector<std::string> field{std::istream_iterator<std::string>(fields), {}};
        // Keeps the rows that begin with a page number, which skips the tool's heading and dashes.
        // Field 10 is the object number, so the six uses on three pages shrink to two entries in
        // the set. The size test comes first because it guards both indexes.
        if (field.size() > 10 && std::isdigit(static_cast<unsigned char>(field[0][0])))
            objects.insert(field[10]);
    }
    EXPECT_EQ(objects.size(), 2u) << images;

    // The 600 x 400 logo is stored at its 192 x 116 box, three times.
    const std::string rtf = ReadBytes(data.Path() / "Exports/rtf/Report: one.rtf");
    // Pictures are scaled down to their box but not up: the banner has the same box and is still
    // written as 2 x 2.
    EXPECT_EQ(Count(rtf, "\\picw192\\pich116\\"), 3u);
    EXPECT_EQ(Count(rtf, "\\picw2\\pich2\\"), 3u);
    // Each logo takes 192 x 116 x 3 = 66,816 bytes, or 133,632 hex digits. The factor 33/32 allows
    // one extra character in every 32, which gives 137,808, and the rest is room for control words
    // and text.
    EXPECT_LT(rtf.size(), 3 * (192 * 116 * 3 * 2 * 33 / 32 + 1000) + 5000);
}

// An export replaces every file of its name: the pages and pictures of an earlier, longer
// export of the same report go.
TEST(ReportExport, ReplacesEveryFileOfItsName) {
    TempFolder data;
    const auto logo = Picture(BlueBmp(4, 4));
    const auto banner = Picture(TinyBmp());
    ASSERT_TRUE(WriteReportFiles(PicturedDocument(3, {logo, banner}), "Results", OutputFormat::Jpeg,
                                 data.Path()));
    ASSERT_TRUE(WriteReportFiles(PicturedDocument(3, {logo, banner}), "Results", OutputFormat::Html,
                                 data.Path()));
    // The name differs from a page of "Results" only by a blank in place of the hyphen, so
    // clearing old pages must not take every name that begins with "Results".
    WriteBytes(data.Path() / "Exports/jpeg/Results 2.jpeg", "another report");
    ASSERT_TRUE(
        WriteReportFiles(PicturedDocument(1, {logo}), "Results", OutputFormat::Jpeg, data.Path()));
    ASSERT_TRUE(
        WriteReportFiles(PicturedDocument(1, {logo}), "Results", OutputFormat::Html, data.Path()));
    // Pages 2 and 3 and the second picture are gone. The JPEG export in between has not touched
    // the HTML files, so each format clears its own.
    std::set<std::string> left;
    for (const char* folder : {"Exports/jpeg", "Exports/html"})
        for (const auto& entry : fs::directory_iterator(data.Path() / folder))
            left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"Results.jpeg", "Results 2.jpeg", "Results.html",
                                           "Results-1.bmp"}));
}

// A full disk or a failing drive at any call of a PDF export leaves the report of the last export
// whole and names the file and the reason; success means the whole new PDF is there.
TEST(ReportExport, APdfThatCannotBeWrittenLeavesTheOldOneAndSaysWhy) {
    TempFolder data;
    const fs::path pdf = data.Path() / "Exports/pdf/Results.pdf";
    // The old report is written before any export has run, so its folder has to be made here.
    fs::create_directories(pdf.parent_path());
    const std::string old = "the report of the last export";
    WriteBytes(pdf, old);
    const PageDocument document = PicturedDocument(2, {Picture(TinyBmp())});
    // The body runs again for each failing call and must start every time with the old report in
    // place.
    const int calls = FailEachFileCall([&](int error, int call) {
        SCOPED_TRACE(Reason(error) + " at call " + std::to_string(call));
        const FileResult written = WriteReportFiles(document, "Results", OutputFormat::Pdf,
                                                    data.Path());
        // Holds after success and failure alike: no partly written file may stay beside the
        // report.
        EXPECT_EQ(Entries(pdf.parent_path()), std::set<std::string>{"Results.pdf"});
        if (!written) {
            // The result names the report itself and passes on the very error that was raised.
            EXPECT_EQ(written.file, pdf);
            EXPECT_EQ(written.error, error);
            EXPECT_EQ(ReadBytes(pdf), old);
        } else {
            // Some failing calls need not stop the export; then the file must be complete, from
            // the PDF header to the end marker.
            const std::string bytes = ReadBytes(pdf);
            EXPECT_TRUE(bytes.starts_with("%PDF-") && bytes.ends_with("%%EOF\n"));
            // Puts the old report back, as the next failing round compares the file with it.
            WriteBytes(pdf, old);
        }
    });
    // Guards against an empty pass: if hardly any calls were made to fail, the checks above would
    // prove little.
    EXPECT_GT(calls, 5);
}

}  // namespace
}  // namespace tw
