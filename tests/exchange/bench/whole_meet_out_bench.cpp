// The results of a whole meet going out, at a quarter of a large meet, the meet itself (3,000
// competing swimmers, 81 events, every entry scored) and four times it, each beside the least the
// same work costs on this machine, in the same run:
// - booklet: the results booklet merged from the meet's report PDFs (every start list and
//   detailed results, behind the cover sheet), beside qpdf joining the same files in a process
//   of its own; each with the peak memory of a process doing only that (peak_MB);
// - start_lists_pdf, detailed_results_pdf: every event's report written to PDF the way
//   "Generate PDF Documents" does, beside the bare pango calls drawing the same texts at the same
//   places and the same atomic writes, overlapping the drawing as the program's do;
// - results_workbooks: the four results workbooks of every event, beside libxlsxwriter writing
//   the same cells (as an independent reader finds them in the program's files) and putting each
//   file in place as the atomic write does.
//
// Run from a Release build: build/release/tests/exchange/whole_meet_out_bench

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/competition_files.h"
#include "data/competitor_views.h"
#include "data/grid_layouts.h"
#include "data/text_helpers.h"
#include "data/bench/generated_meet.h"
#include "exchange/all_results_workbook.h"
#include "exchange/results_booklet.h"
#include "platform/convert/convert.h"
#include "platform/files/atomic_write.h"
#include "platform/files/data_path.h"
#include "platform/files/ordered_writes.h"
#include "platform/files/temp_folder.h"
#include "reports/batch_pdf.h"
#include "reports/bench/bare_pango_pdf.h"
#include "reports/report_engine.h"
#include "reports/report_pages.h"
#include "reports/start_list.h"
#include "results/results_report.h"
#include "scoring/event_grids.h"

extern char** environ;

namespace fs = std::filesystem;

namespace tw {
namespace {

constexpr char kPrintedAt[] = "2024-03-07 10:00";
constexpr char kTitle[] = "Whole Meet";
constexpr char kBookletChild[] = "--booklet-child";
constexpr char kPeakOf[] = "--peak-of";

class QuietHost : public ReportHost {
public:
    void Preview(const ReportLayout&, CodePage) override {}
    void SetClipboard(std::string_view) override {}
    void Progress(int, int) override {}
    void Notice(std::string_view) override {}
    std::string PrintedAt() override { return kPrintedAt; }
};

// The results reports of the batch, built as the main window has them built; the batches here
// write detailed results only.
void WireBatchResults(ReportEngine& engine, Competition& competition) {
    engine.SetBatchResultsBuilder(
        [&competition](ReportForms& forms, Ui& ui, const EventChoice& event, int) {
            return BuildResultsReport(forms, competition, ui, {},
                                      BatchResultsFlags(BatchResults::Detailed), &event);
        });
}

// Writes every event's report of `mode` as "Generate PDF Documents" does; the number of events
// it could not write.
int GenerateBatch(Competition& competition, int mode) {
    ScriptedUi ui;
    ui.QueueAnswer(Answer::Yes);  // with judges
    QuietHost host;
    ReportEngine engine(competition, ui, host);
    WireBatchResults(engine, competition);
    engine.GeneratePdfDocuments(mode);
    int failed = 0;
    for (const MessageBox& box : ui.Messages()) failed += box.kind == MessageKind::Error;
    return failed;
}

// The pages of every event's report of `mode`, laid out as the batch lays them out, for the
// bare drawing.
std::vector<bench::BarePangoPdf> BatchPages(Competition& competition, int mode) {
    MainFormStore& store = competition.main;
    BuildClubList(competition);
    try {
        BuildScoringEventList(competition);
    } catch (const ConvertError&) {
    }
    RefreshCompetitorViews(competition);
    ScriptedUi ui;
    ReportForms forms;
    StartListMarks marks;
    std::vector<bench::BarePangoPdf> pages;
    const StringGrid& timetable = store.GridTimeTable;
    for (int row = test::kFirstTimetableRow; row < timetable.RowCount(); ++row) {
        const std::string merged = Trim(timetable.Cell(TimeTableCol::MergeGroup, row));
        if (!merged.empty() && merged != "0") continue;
        const EventChoice event{timetable.Cell(TimeTableCol::Group, row),
                                StrToIntDef(Trim(timetable.Cell(TimeTableCol::Event, row)), -1),
                                StrToIntDef(Trim(timetable.Cell(TimeTableCol::Type, row)), -1),
                                {}};
        SetupReportPage(forms, competition, LayoutKind::Portrait, store.Settings.ReportStyle);
        forms.portrait.lines.clear();
        bool built = false;
        if (mode == PdfBatchMode::Detailed) {
            built = BuildResultsReport(forms, competition, ui, {},
                                       BatchResultsFlags(BatchResults::Detailed), &event);
        } else {
            StartListOptions options;
            options.batch = true;
            options.batchEvent = event;
            options.withCoaches = event.round != kFiguresRound;
            options.includeJudges = true;
            built = BuildStartList(forms, competition, ui, {}, options, marks);
        }
        if (built)
            pages.emplace_back(
                PaginateReport(forms.portrait, kPrintedAt, ReportCodePage(store.Settings)));
    }
    return pages;
}

// A cell of a results workbook as an independent reader finds it.
struct Cell {
    int sheet, row, col;
    bool number;
    double value;
    std::string text;
};

// The text and number cells of the .xls file `file`, read by the tests' xlrd reader.
std::vector<Cell> ReadCells(const fs::path& file) {
    const fs::path reader = fs::path(TIDEWELL_TESTS) / "platform" / "xls" / "read_xls.py";
    const std::string command =
        "PYTHONIOENCODING=utf-8 /usr/bin/python3 '" + reader.string() + "' '" + file.string() + "'";
    std::vector<Cell> cells;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return cells;
    char* line = nullptr;
    size_t size = 0;
    for (ssize_t length; (length = getline(&line, &size, out)) > 0;) {
        std::string text(line, static_cast<size_t>(length));
        if (text.ends_with('\n')) text.pop_back();
        Cell cell{};
        char kind[16] = {};
        int used = 0;
        if (std::sscanf(text.c_str(), "cell %d %d %d %15s %n", &cell.sheet, &cell.row, &cell.col,
                        kind, &used) != 4)
            continue;
        cell.text = text.substr(static_cast<size_t>(used));
        cell.number = std::string_view(kind) == "number";
        if (!cell.number && std::string_view(kind) != "text") continue;
        if (cell.number) cell.value = std::stod(cell.text);
        cells.push_back(std::move(cell));
    }
    free(line);
    pclose(out);
    return cells;
}

// Starts `args` with its output going to `out`; the process, or nothing when it could not start.
std::optional<pid_t> Start(const std::vector<std::string>& args, int out) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out >= 0)
        posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return std::nullopt;
    return pid;
}

// Runs `args` in a process of its own; whether it ran and ended with status 0, and its peak
// resident memory in kB.
bool Run(const std::vector<std::string>& args, long* peakKb = nullptr) {
    const std::optional<pid_t> pid = Start(args, -1);
    int status = 0;
    rusage usage{};
    if (!pid || wait4(*pid, &status, 0, &usage) != *pid) return false;
    if (peakKb) *peakKb = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The peak memory of `args` run alone, in MB, or nothing when it failed. A process started from
// this one takes this one's peak as its own first peak, so the command runs as the grandchild of
// a fresh start of this program (kPeakOf), which starts it and reports its peak.
std::optional<double> PeakMbOf(std::vector<std::string> args) {
    args.insert(args.begin(), {fs::read_symlink("/proc/self/exe").string(), kPeakOf});
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
    const std::optional<pid_t> pid = Start(args, ends[1]);
    close(ends[1]);
    std::string said;
    char buffer[64];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<size_t>(got));
    close(ends[0]);
    int status = 0;
    if (!pid || waitpid(*pid, &status, 0) != *pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 || said.empty())
        return std::nullopt;
    return std::stod(said) / 1024.0;
}

// The booklet the command makes once the operator has kept the proposed list.
FileResult BuildBooklet(const fs::path& folder, const fs::path& booklet) {
    StringGrid files = ListBookletFiles(folder, CodePage::Windows1252);
    OrderBookletFiles(files);
    return MergeBooklet(folder, files, booklet, CodePage::Windows1252).written;
}

// The generated meet, with what each job's baseline needs made when first asked for.
struct Meet : test::GeneratedMeet {
    explicit Meet(int scale) : GeneratedMeet(scale) {
        competition.main.Settings.Title1 = "Whole";
        competition.main.Settings.Title2 = "Meet";
    }

    // The meet's report PDFs exported (every start list and detailed results, the cover sheet),
    // as the booklet finds them, in the booklet's proposed order.
    const std::vector<fs::path>& BookletFiles() {
        if (!bookletFiles.empty() || !error.empty()) return bookletFiles;
        for (int mode : {PdfBatchMode::StartLists, PdfBatchMode::Detailed})
            if (const int failed = GenerateBatch(competition, mode))
                error = std::to_string(failed) + " reports were not written";
        if (!WriteCoverSheet(competition, "Results Booklet", kPrintedAt))
            error = "the cover sheet was not written";
        StringGrid files = ListBookletFiles(PdfFolder(), CodePage::Windows1252);
        OrderBookletFiles(files);
        for (int row = 1; row < files.RowCount(); ++row)
            bookletFiles.push_back(PdfFolder() / files.Cell(BookletCol::File, row));
        return bookletFiles;
    }

    fs::path PdfFolder() const { return DataPath(competition.main.DataFolder, kBookletPdfFolder); }

    const std::vector<bench::BarePangoPdf>& Pages(int mode) {
        std::vector<bench::BarePangoPdf>& made = pages[mode];
        if (made.empty()) made = BatchPages(competition, mode);
        return made;
    }

    const std::vector<Cell>& WorkbookCells(int kind) {
        std::vector<Cell>& cells = workbookCells[kind];
        if (cells.empty()) {
            if (!ExportResultsWorkbook(competition, kTitle, kind)) return cells;
            cells = ReadCells(ResultsWorkbookPath(competition.main.DataFolder, kTitle, kind,
                                                CompetitionCodePage(competition.main.Settings)));
        }
        return cells;
    }

    std::vector<fs::path> bookletFiles;
    std::map<int, std::vector<bench::BarePangoPdf>> pages;
    std::map<int, std::vector<Cell>> workbookCells;
    TempFolder scratch;
};

// By the size's quarters of the meet: 1, 4 or 16.
Meet* Ready(benchmark::State& state) {
    Meet* meet = &test::MadeOnce(static_cast<int>(state.range(0)), [](int quarters) {
        return std::make_unique<Meet>(quarters == 1 ? test::kQuarter : quarters / 4);
    });
    if (!meet->error.empty()) {
        state.SkipWithError(meet->error.c_str());
        return nullptr;
    }
    state.counters["entries"] = meet->competition.main.GridTeamComposition.RowCount() - 1;
    return meet;
}

void BookletProgram(benchmark::State& state) {
    Meet* meet = Ready(state);
    if (!meet) return;
    const fs::path booklet = BookletPath(meet->competition.main);
    const size_t files = meet->BookletFiles().size();
    if (!meet->error.empty()) {
        state.SkipWithError(meet->error.c_str());
        return;
    }
    for (auto _ : state)
        if (!BuildBooklet(meet->PdfFolder(), booklet)) state.SkipWithError("not written");
    // The same build alone in a process of its own, for its peak memory.
    const std::optional<double> peak =
        PeakMbOf({fs::read_symlink("/proc/self/exe").string(), kBookletChild,
                  meet->PdfFolder().string(), (meet->scratch.Path() / "alone.pdf").string()});
    if (!peak)
        state.SkipWithError("the build alone failed");
    else
        state.counters["peak_MB"] = *peak;
    state.counters["files"] = static_cast<double>(files);
    state.counters["MB"] = static_cast<double>(fs::file_size(booklet)) / 1e6;
}

void BookletBaseline(benchmark::State& state) {
    Meet* meet = Ready(state);
    if (!meet) return;
    const fs::path out = meet->scratch.Path() / "qpdf.pdf";
    std::vector<std::string> args{"qpdf", "--empty", "--pages"};
    for (const fs::path& file : meet->BookletFiles()) args.push_back(file.string());
    if (!meet->error.empty()) {
        state.SkipWithError(meet->error.c_str());
        return;
    }
    args.insert(args.end(), {"--", out.string()});
    for (auto _ : state)
        if (!Run(args)) state.SkipWithError("qpdf failed");
    const std::optional<double> peak = PeakMbOf(args);
    if (!peak)
        state.SkipWithError("qpdf alone failed");
    else
        state.counters["peak_MB"] = *peak;
    state.counters["files"] = static_cast<double>(meet->bookletFiles.size());
    state.counters["MB"] = static_cast<double>(fs::file_size(out)) / 1e6;
}

void BatchProgram(benchmark::State& state, int mode) {
    Meet* meet = Ready(state);
    if (!meet) return;
    for (auto _ : state)
        if (GenerateBatch(meet->competition, mode) != 0) state.SkipWithError("not written");
}

void BatchBaseline(benchmark::State& state, int mode) {
    Meet* meet = Ready(state);
    if (!meet) return;
    const std::vector<bench::BarePangoPdf>& pages = meet->Pages(mode);
    const fs::path folder = meet->scratch.Path() / "bare";
    fs::create_directories(folder);
    // As the batch writes them: flushed on as many threads as there are cores while the next
    // is drawn, put in place in order, the folder flushed once.
    for (auto _ : state) {
        OrderedWrites files(UsableCores(), [&state](const FileResult& written) {
            if (!written) state.SkipWithError("not written");
        });
        for (size_t event = 0; event < pages.size(); ++event)
            files.Write(folder / (std::to_string(event) + ".pdf"), pages[event].Draw());
        files.Finish();
    }
    state.counters["files"] = static_cast<double>(pages.size());
}

constexpr int kWorkbookKinds[] = {
    ResultsWorkbookKind::RoutineIndividual, ResultsWorkbookKind::OverallIndividual,
    ResultsWorkbookKind::RoutineClubs, ResultsWorkbookKind::OverallClubs};

void WorkbooksProgram(benchmark::State& state) {
    Meet* meet = Ready(state);
    if (!meet) return;
    for (auto _ : state)
        for (int kind : kWorkbookKinds)
            if (!ExportResultsWorkbook(meet->competition, kTitle, kind))
                state.SkipWithError("not saved");
}

// The same cells through libxlsxwriter into a file beside the target, flushed to the disk and
// renamed over it.
bool PlainWorkbook(const std::vector<Cell>& cells, const fs::path& file) {
    const fs::path temporary = file.string() + ".tmp";
    lxw_workbook* book = workbook_new(temporary.c_str());
    if (!book) return false;
    std::vector<lxw_worksheet*> sheets;
    for (const Cell& cell : cells) {
        while (static_cast<int>(sheets.size()) <= cell.sheet)
            sheets.push_back(workbook_add_worksheet(book, nullptr));
        lxw_worksheet* sheet = sheets[static_cast<size_t>(cell.sheet)];
        if (cell.number)
            worksheet_write_number(sheet, static_cast<lxw_row_t>(cell.row),
                                   static_cast<lxw_col_t>(cell.col), cell.value, nullptr);
        else
            worksheet_write_string(sheet, static_cast<lxw_row_t>(cell.row),
                                   static_cast<lxw_col_t>(cell.col), cell.text.c_str(), nullptr);
    }
    if (workbook_close(book) != LXW_NO_ERROR) return false;
    const int fd = open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced && rename(temporary.c_str(), file.c_str()) == 0;
}

void WorkbooksBaseline(benchmark::State& state) {
    Meet* meet = Ready(state);
    if (!meet) return;
    double count = 0;
    for (int kind : kWorkbookKinds) {
        count += static_cast<double>(meet->WorkbookCells(kind).size());
        if (meet->WorkbookCells(kind).empty()) state.SkipWithError("no cells read");
    }
    for (auto _ : state)
        for (int kind : kWorkbookKinds)
            if (!PlainWorkbook(meet->WorkbookCells(kind),
                               meet->scratch.Path() / ("plain" + std::to_string(kind) + ".xlsx")))
                state.SkipWithError("not saved");
    state.counters["cells"] = count;
}

void Register(const char* name, void (*job)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, job)->Arg(1)->Arg(4)->Arg(16)->UseRealTime()->Unit(
        benchmark::kMillisecond);
}

void Register(const char* name, void (*job)(benchmark::State&, int), int mode) {
    benchmark::RegisterBenchmark(name, job, mode)
        ->Arg(1)
        ->Arg(4)
        ->Arg(16)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace
}  // namespace tw

int main(int argc, char** argv) {
    using namespace tw;
    // The booklet built alone, in the process whose peak memory BookletProgram reports.
    if (argc == 4 && std::string_view(argv[1]) == kBookletChild)
        return BuildBooklet(argv[2], argv[3]) ? 0 : 1;
    // Runs the command that follows and prints its peak resident memory in kB.
    if (argc > 2 && std::string_view(argv[1]) == kPeakOf) {
        long peakKb = 0;
        if (!Run(std::vector<std::string>(argv + 2, argv + argc), &peakKb)) return 1;
        std::printf("%ld\n", peakKb);
        return 0;
    }
    Register("booklet/program", BookletProgram);
    Register("booklet/baseline", BookletBaseline);
    Register("start_lists_pdf/program", BatchProgram, PdfBatchMode::StartLists);
    Register("start_lists_pdf/baseline", BatchBaseline, PdfBatchMode::StartLists);
    Register("detailed_results_pdf/program", BatchProgram, PdfBatchMode::Detailed);
    Register("detailed_results_pdf/baseline", BatchBaseline, PdfBatchMode::Detailed);
    Register("results_workbooks/program", WorkbooksProgram);
    Register("results_workbooks/baseline", WorkbooksBaseline);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
