// How long the meet manager takes to show its main window, beside a bare QMainWindow: from the
// start of main() to the first paint of the main window, each run in a fresh process, so that
// every run pays for its fonts, styles and pictures as a real start does. Each run gives the
// time on the clock and the processor time the process used until then; on a busy machine the
// second, counted from main() too, says more about the program and less about the others.
//
//   startup_bench [runs]          runs both programs `runs` times (15) and prints the medians
//   startup_bench --once bare     one bare start: prints its two figures in milliseconds
//   startup_bench --once tidewell one start of the meet manager on the demo competition in the
//                                 folder of TIDEWELL_DATA
//
// Run it from a Release build; children use the offscreen platform unless QT_QPA_PLATFORM says
// otherwise.

#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "data/competition.h"
#include "platform/dialogs/ui/qt_ui.h"
#include "platform/shell/ui/qt_shell.h"
#include "platform/text/ui/font_warm_up.h"
#include "shell/ui/meet_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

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
            std::printf("%.2f %.2f\n", elapsed.count(), ProcessorMs() - processorAtStart_);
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
    if (!bare) fonts.emplace();
    QApplication app(argc, argv);
    std::future<void> fontsFilled;
    if (fonts) fontsFilled = fonts->FillDatabase();
    FirstPaint firstPaint(started, processorAtStart);
    app.installEventFilter(&firstPaint);
    if (bare) {
        // The frame the meet manager's window has: a menu bar, a central widget, its size.
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("Competition"));
        window.setCentralWidget(new QWidget);
        window.resize(1021, 608);
        window.show();
        return app.exec();
    }
    tw::Competition competition;
    tw::QtUi ui;
    tw::QtShell shell;
    tw::MeetManager meetManager(
        competition, ui, shell,
        std::filesystem::path(qEnvironmentVariable("TIDEWELL_DATA").toStdString()));
    if (meetManager.Start() != tw::MeetManager::StartOutcome::Running) {
        std::fprintf(stderr, "the meet manager did not start\n");
        return 1;
    }
    return app.exec();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Figures {
    double clock;
    double processor;
};

// One child run; a fresh copy of the demo competition for each, since a start writes to it.
Figures TimeChild(const QString& self, bool bare) {
    QTemporaryDir data;
    // A desktop session keeps its runtime folder in memory: the instance lock written there
    // costs no disk flush, which on a busy disk would weigh on the meet manager alone.
    const QString memory = QStringLiteral("/dev/shm");
    QTemporaryDir runtime((QDir(memory).exists() ? memory : QDir::tempPath()) +
                          QStringLiteral("/tidewell-XXXXXX"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // No instance of the operator's is in the way.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    if (!bare) {
        std::filesystem::copy(TIDEWELL_DEMO, data.path().toStdString(),
                              std::filesystem::copy_options::recursive);
        environment.insert(QStringLiteral("TIDEWELL_DATA"), data.path());
    }
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(self, {QStringLiteral("--once"),
                       bare ? QStringLiteral("bare") : QStringLiteral("tidewell")});
    if (!child.waitForFinished(60000) || child.exitCode() != 0) {
        std::fprintf(stderr, "run failed: %s\n", child.readAllStandardError().constData());
        std::exit(1);
    }
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    return {figures.value(0).toDouble(), figures.value(1).toDouble()};
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point started = Clock::now();
    if (argc == 3 && std::string_view(argv[1]) == "--once")
        return RunOnce(argc, argv, std::string_view(argv[2]) == "bare", started);

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const QString self = QString::fromLocal8Bit(argv[0]);
    std::vector<double> bareClock, bareProcessor, tidewellClock, tidewellProcessor;
    for (int run = 0; run < runs; ++run) {
        // Alternating, so that whatever else the machine does weighs on both alike.
        const Figures bare = TimeChild(self, true);
        const Figures tidewell = TimeChild(self, false);
        bareClock.push_back(bare.clock);
        bareProcessor.push_back(bare.processor);
        tidewellClock.push_back(tidewell.clock);
        tidewellProcessor.push_back(tidewell.processor);
    }
    std::printf("runs %d, medians in ms\n%-18s %8s %10s\n", runs, "", "clock", "processor");
    std::printf("%-18s %8.1f %10.1f\n", "bare QMainWindow", Median(bareClock),
                Median(bareProcessor));
    std::printf("%-18s %8.1f %10.1f\n", "tidewell", Median(tidewellClock),
                Median(tidewellProcessor));
    std::printf("%-18s %8.2f %10.2f\n", "ratio", Median(tidewellClock) / Median(bareClock),
                Median(tidewellProcessor) / Median(bareProcessor));
    return 0;
}
