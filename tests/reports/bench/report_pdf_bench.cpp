#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/competition.h"
#include "platform/files/atomic_write.h"
#include "platform/files/temp_folder.h"
#include "reports/report_export.h"
#include "reports/report_forms.h"
#include "reports/report_pages.h"
#include "reports/bench/bare_pango_pdf.h"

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

// The same texts at the same places, drawn with nothing but pango.
void BarePangoCairoPdf(benchmark::State& state) {
    const bench::BarePangoPdf pdf(PaginateReport(Layout(static_cast<int>(state.range(0))),
                                                 "2024-03-07 10:00", CodePage::Windows1252));
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "Results.pdf";
    for (auto _ : state)
        if (!WriteFileAtomic(file, pdf.Draw())) state.SkipWithError("the PDF was not written");
}
BENCHMARK(BarePangoCairoPdf)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw

BENCHMARK_MAIN();
