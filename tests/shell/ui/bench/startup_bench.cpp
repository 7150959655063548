// How long the meet manager takes to show its main window on a generated meet, beside a bare
// QMainWindow of the same size: from the start of main() to the first paint of the main window,
// each start a fresh process on a real X display, so that every start pays for its fonts,
// styles, pictures and window as a real start does.
//
//   startup/program/<q>   the meet manager on the generated meet of q quarters (1: 750
//                         competing swimmers, 4: the meet of 3,000, 16: four times it)
//   startup/baseline/<q>  a bare QMainWindow with a menu bar, of the meet manager's size
//
// Each iteration's time is the child's own figure (manual time); "cpu_ms" is the processor
// time the child used until then, which on a busy machine says more about the program.
// The bench starts its own Xvfb on a free display unless DISPLAY is set; the children run on
// the xcb platform. Each meet is generated and saved once per size, outside the timing, and
// copied into a fresh folder for every start, since a start writes to it.
//
//   startup_bench [Google Benchmark flags]
//   startup_bench --once bare        one bare start: prints its two figures in milliseconds
//                                    and the window's size (WxH)
//   startup_bench --once tidewell    the same for one start of the meet manager on the
//                                    competition in the folder of TIDEWELL_DATA
//
// Run it from a Release build (scripts/benchmarks does).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/bench/generated_competition.h"
#include "data/bench/generated_meet.h"
#include "data/competition.h"
#include "platform/dialogs/ui/qt_ui.h"
#include "platform/dialogs/ui/screen_fit.h"
#include "platform/shell/ui/qt_shell.h"
#include "platform/text/ui/font_warm_up.h"
#include "shell/ui/meet_manager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The meet manager's main window: its width, and its height below the menu bar.
constexpr int kWindowWidth = 1021;
constexpr int kClientHeight = 585;

// Processor time the process has used, user and system, in milliseconds.
double ProcessorMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Ends the process at the first paint of a main window, printing the time since `started`.
class FirstPaint : public QObject {
public:
    FirstPaint(Clock::time_point started, double processorAtStart)
        : started_(started), processorAtStart_(processorAtStart) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<QMainWindow*>(watched)) {
            const std::chrono::duration<double, std::milli> elapsed = Clock::now() - started_;
            const auto* window = static_cast<QWidget*>(watched);
            std::printf("%.2f %.2f %dx%d\n", elapsed.count(), ProcessorMs() - processorAtStart_,
                        window->width(), window->height());
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }

private:
    Clock::time_point started_;
    double processorAtStart_;
};

int RunOnce(int argc, char** argv, bool bare, Clock::time_point started) {
    const double processorAtStart = ProcessorMs();
    // The meet manager starts as its main() does.
    std::optional<tw::FontWarmUp> fonts;
    if (!bare) {
        mallopt(M_TOP_PAD, 16 << 20);
        fonts.emplace();
    }
    QApplication app(argc, argv);
    if (!bare) tw::FitWindowsToScreen();
    std::future<void> fontsFilled;
    if (fonts) fontsFilled = fonts->FillDatabase();
    FirstPaint firstPaint(started, processorAtStart);
    app.installEventFilter(&firstPaint);
    if (bare) {
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("Competition"));
        window.setCentralWidget(new QWidget);
        window.resize(kWindowWidth, kClientHeight + window.menuBar()->sizeHint().height());
        window.show();
        return app.exec();
    }
    tw::Competition competition;
    tw::QtUi ui;
    tw::QtShell shell;
    tw::MeetManager meetManager(competition, ui, shell,
                                fs::path(qEnvironmentVariable("TIDEWELL_DATA").toStdString()));
    if (meetManager.Start() != tw::MeetManager::StartOutcome::Running) {
        std::fprintf(stderr, "the meet manager did not start\n");
        return 1;
    }
    return app.exec();
}

// An Xvfb of the screen a recorder's laptop has, on a display it finds free itself, ended with
// the bench (or when the bench dies).
class VirtualDisplay {
public:
    VirtualDisplay() {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(ready[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            const std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1366x768x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        // Xvfb writes its display's number once it takes connections.
        std::string number;
        pollfd wait{ready[0], POLLIN, 0};
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
        while (pid_ > 0 && Clock::now() < deadline) {
            if (poll(&wait, 1, 200) <= 0) continue;
            char c;
            if (read(ready[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(ready[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when Xvfb did not start.
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// The generated meet of `quarters`, saved once into a data folder beside the demo's other
// files (its coach cards, country names, announcer sheets).
struct Meet {
    explicit Meet(int quarters)
        : generated(tw::test::MeetSize(quarters), tw::test::SpreadAndScore) {}
    tw::test::GeneratedCompetition generated;
};

const Meet& MeetOf(int quarters) {
    return tw::test::MadeOnce(quarters, [](int q) { return std::make_unique<Meet>(q); });
}

QString& Self() {
    static QString self;
    return self;
}

struct Figures {
    double clock = 0;
    double processor = 0;
    std::string error;
};

// One start in a child process, with `meet` copied into a fresh data folder (none for the bare
// window).
Figures TimeChild(const Meet* meet) {
    QTemporaryDir data;
    // A desktop session keeps its runtime folder in memory: the instance lock written there
    // costs no disk flush, which on a busy disk would weigh on the meet manager alone.
    const QString memory = QStringLiteral("/dev/shm");
    QTemporaryDir runtime((QDir(memory).exists() ? memory : QDir::tempPath()) +
                          QStringLiteral("/tidewell-XXXXXX"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // No instance of the operator's is in the way.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    if (meet) {
        const fs::path folder = data.path().toStdString();
        fs::copy(TIDEWELL_DEMO, folder, fs::copy_options::recursive);
        fs::copy(meet->generated.Folder(), folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        environment.insert(QStringLiteral("TIDEWELL_DATA"), data.path());
    }
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(Self(), {QStringLiteral("--once"),
                         meet ? QStringLiteral("tidewell") : QStringLiteral("bare")});
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return {0, 0, "the start failed: " + child.readAllStandardError().toStdString()};
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    return {figures.value(0).toDouble(), figures.value(1).toDouble(), {}};
}

void Startup(benchmark::State& state, bool bare) {
    const Meet* meet = nullptr;
    if (!bare) {
        meet = &MeetOf(static_cast<int>(state.range(0)));
        if (!meet->generated.Error().empty()) {
            state.SkipWithError(meet->generated.Error().c_str());
            return;
        }
    }
    double processor = 0;
    for (auto _ : state) {
        const Figures figures = TimeChild(meet);
        if (!figures.error.empty()) {
            state.SkipWithError(figures.error.c_str());
            break;
        }
        state.SetIterationTime(figures.clock / 1e3);
        processor += figures.processor;
    }
    state.counters["cpu_ms"] = benchmark::Counter(processor, benchmark::Counter::kAvgIterations);
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point started = Clock::now();
    if (argc == 3 && std::string_view(argv[1]) == "--once")
        return RunOnce(argc, argv, std::string_view(argv[2]) == "bare", started);

    Self() = QString::fromLocal8Bit(argv[0]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::optional<VirtualDisplay> display;
    if (const char* shown = std::getenv("DISPLAY"); !shown || !*shown) {
        display.emplace();
        if (display->Name().empty()) {
            std::fprintf(stderr, "Xvfb did not start\n");
            return 1;
        }
        setenv("DISPLAY", display->Name().c_str(), 1);
    }
    // Each size's program beside its baseline, so that whatever else the machine does in
    // between weighs on both alike.
    for (const int quarters : {1, 4, 16}) {
        benchmark::RegisterBenchmark("startup/program", Startup, false)
            ->Arg(quarters)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("startup/baseline", Startup, true)
            ->Arg(quarters)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
