#include "reports/list_reports.h"

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "platform/files/temp_folder.h"
#include "platform/pages/document_writers.h"
#include "platform/pages/page_renderer.h"
#include "platform/text/blanks.h"
#include "platform/text/text_file.h"
#include "reports/report_export.h"
#include "reports/report_fixture.h"
#include "reports/report_pages.h"
#include "support/expected_files.h"

// Each list report on the fixture competition gives the expected lines, on the expected number
// of pages, and every output format carries them.

namespace tw {
namespace {

namespace fs = std::filesystem;

struct Golden {
    const char* file;
    int lines;  // per page, as the builder is told
    size_t pages;
    std::function<void(ReportForms&, Competition&)> build;
};

// The output of a command, or nothing when it could not run.
std::string Output(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get()))
        out.append(buffer.data(), n);
    return out;
}

// Blanks collapsed, so that text taken back from a PDF compares with the line it came from.
std::string Squeezed(std::string_view text) {
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\f' || c == '\t';
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out += blank ? ' ' : c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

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

const std::vector<Golden>& Reports() {
    static const std::vector<Golden> reports = {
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
    for (const Golden& report : Reports()) {
        SCOPED_TRACE(report.file);
        TempFolder data;
        Competition competition;
        FillReportFixture(competition, data.Path());
        ReportForms forms;
        SetupReportPage(forms, competition, LayoutKind::Portrait, 0);
        forms.linesPerPage[0] = report.lines;
        // The page holds as many lines as the builder counts with.
        forms.portrait.headerHeight += (ComputeLinesPerPage(forms.portrait) - report.lines) * kLineHeight;
        report.build(forms, competition);

        const fs::path expectedPath = fs::path(TIDEWELL_GOLDEN) / "reports" / report.file;
        const std::string actual = JoinTextLines(forms.portrait.lines);
        if (!fs::exists(expectedPath)) {
            WriteBytes(expectedPath, actual);
            ADD_FAILURE() << "no expected file: written " << expectedPath << ", check it";
            continue;
        }
        const std::string expected = ReadBytes(expectedPath);
        EXPECT_EQ(actual, expected) << FirstDifference(actual, expected);

        PageDocument document =
            PaginateReport(forms.portrait, "2024-03-07 10:00", CodePage::Windows1252);
        document.info = ReportDocumentInfo("Spring Invitational Harbour Pool");
        EXPECT_EQ(document.pages.size(), report.pages);

        for (int format :
             {OutputFormat::Pdf, OutputFormat::Html, OutputFormat::Rtf, OutputFormat::Jpeg})
            ASSERT_TRUE(WriteReportFiles(document, "Report: one", format, data.Path()));
        const fs::path pdf = data.Path() / "Exports/pdf/Report: one.pdf";
        EXPECT_NE(Output("qpdf --check '" + pdf.string() + "' 2>&1")
                      .find("No syntax or stream encoding errors"),
                  std::string::npos);
        const std::string outlines =
            Output("qpdf --json --json-key=outlines '" + pdf.string() + "'");
        EXPECT_NE(outlines.find("\"title\": \"Report: one\""), std::string::npos) << outlines;
        EXPECT_EQ(outlines.find("\"title\"", outlines.find("\"title\"") + 1), std::string::npos);
        const std::string text = Squeezed(Output("pdftotext -layout '" + pdf.string() + "' -"));
        const std::string html = ReadBytes(data.Path() / "Exports/html/Report: one.html");
        const std::string rtf = ReadBytes(data.Path() / "Exports/rtf/Report: one.rtf");
        for (const std::string& line : forms.portrait.lines) {
            if (TrimView(line).empty()) continue;
            EXPECT_NE(text.find(Squeezed(line)), std::string::npos) << line;
            EXPECT_NE(html.find(">" + line + "</div>"), std::string::npos) << line;
            EXPECT_NE(rtf.find(" " + line + "\\par}"), std::string::npos) << line;
        }
        EXPECT_NE(text.find("Page: " + std::to_string(report.pages)), std::string::npos);
        for (size_t page = 1; page <= report.pages; ++page) {
            const std::string name =
                page == 1 ? "Report: one.jpeg" : "Report: one-" + std::to_string(page) + ".jpeg";
            EXPECT_TRUE(DecodesAsJpeg(ReadBytes(data.Path() / "Exports/jpeg" / name), 816)) << name;
        }
    }
}

TEST(ListReports, EmptyCheckListGivesTitleAndHeadingsOnly) {
    Competition competition;
    competition.main.GridCheckList.SetRowCount(2);
    competition.main.Settings.OutputFormat = 2;
    ReportForms forms;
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
    forms.portrait.lines.clear();
    BuildClubListReport(forms, competition, false);
    EXPECT_EQ(forms.portrait.lines[0], "               1.  CAN - Canada");
}

}  // namespace
}  // namespace tw
