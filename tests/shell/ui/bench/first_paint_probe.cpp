// Loaded into a program started by startup_bench (LD_PRELOAD): at the first paint of a main
// window it prints the milliseconds since the bench started the program
// (TIDEWELL_BENCH_STARTED, CLOCK_MONOTONIC nanoseconds taken just before the exec), the
// processor milliseconds the process has used, and the window's size (WxH), then ends the
// process. The same probe watches the meet manager and the bare window alike, so that both are
// timed from their exec by the same means.

#include <sys/resource.h>
#include <time.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <cstdio>
#include <cstdlib>

namespace {

double MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double ProcessorMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || !qobject_cast<QMainWindow*>(watched)) return false;
        const char* started = std::getenv("TIDEWELL_BENCH_STARTED");
        const double since = started ? MonotonicMs() - std::strtod(started, nullptr) / 1e6 : -1;
        const auto* window = static_cast<QWidget*>(watched);
        std::printf("\nfirst paint: %.2f %.2f %dx%d\n", since, ProcessorMs(), window->width(),
                    window->height());
        std::fflush(stdout);
        std::_Exit(0);
    }
};

void Watch() { QCoreApplication::instance()->installEventFilter(new FirstPaint); }

// Runs in the QCoreApplication's constructor, before any window exists.
[[maybe_unused]] const bool registered = [] {
    qAddPreRoutine(Watch);
    return true;
}();

}  // namespace
