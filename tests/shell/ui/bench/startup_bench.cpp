// How long the meet manager takes to show its main window, beside a bare Qt Widgets program
// whose main window has the same size: from the exec of each program to the first paint of its
// main window, each start a fresh process on a real X display, so that every start pays for its
// libraries, fonts, styles, pictures and window as a real start does.
//
//   startup/program/<q>   the meet manager (the program as built, bin/tidewell) on the demo
//                         competition (q 0) or the generated meet of q quarters (1: 750
//                         competing swimmers, 4: the meet of 3,000, 16: four times it)
//   startup/baseline/<q>  startup_bare: a QMainWindow with a menu bar, of the meet manager's size
//
// Both are timed by the same probe (first_paint_probe, loaded into each by LD_PRELOAD): the
// bench takes the time just before it starts the program and hands it over in the environment;
// at the first paint of a main window the probe prints the time since then and the processor
// time the process used ("cpu_ms"), and ends the process. Each iteration's time is that figure
// (manual time). The bench starts its own Xvfb on a free display unless DISPLAY is set; the
// programs run on the xcb platform. Each meet is generated and saved once per size, outside the
// timing, and copied into a fresh folder for every start, since a start writes to it.
//
// Run it from a Release build (scripts/benchmarks does).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/bench/generated_competition.h"
#include "data/bench/generated_meet.h"
#include "platform/files/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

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

// The competition a start opens: the demo's own (0 quarters) or the generated meet of
// `quarters`, saved once into a data folder; each start copies it beside the demo's other files
// (its coach cards, country names, announcer sheets).
struct Meet {
    explicit Meet(int quarters) {
        if (quarters > 0)
            generated = std::make_unique<tw::test::GeneratedCompetition>(
                tw::test::MeetSize(quarters), tw::test::SpreadAndScore(quarters));
    }
    std::string Error() const { return generated ? generated->Error() : std::string(); }
    std::unique_ptr<tw::test::GeneratedCompetition> generated;
};

const Meet& MeetOf(int quarters) {
    return tw::test::MadeOnce(quarters, [](int q) { return std::make_unique<Meet>(q); });
}

struct Figures {
    double clock = 0;
    double processor = 0;
    std::string error;
};

// The environment of this process with `extra` ("NAME=value") in place of what it sets.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v) {
        const std::string_view variable(*v);
        const std::string_view name = variable.substr(0, variable.find('=') + 1);
        bool replaced = false;
        for (const std::string& e : extra) replaced = replaced || e.starts_with(name);
        if (!replaced) variables.emplace_back(variable);
    }
    variables.insert(variables.end(), extra.begin(), extra.end());
    return variables;
}

// One start of `program` in a child process, with `meet` copied into a fresh data folder (none
// for the bare window).
Figures TimeChild(const char* program, const Meet* meet) {
    tw::TempFolder data;
    // A desktop session keeps its runtime folder in memory: the instance lock written there
    // costs no disk flush, which on a busy disk would weigh on the meet manager alone.
    char runtime[] = "/dev/shm/tidewell-XXXXXX";
    if (!mkdtemp(runtime)) return {0, 0, "no runtime folder"};
    std::vector<std::string> extra = {"QT_QPA_PLATFORM=xcb", "LD_PRELOAD=" TIDEWELL_PROBE,
                                      std::string("XDG_RUNTIME_DIR=") + runtime};
    if (meet) {
        fs::copy(TIDEWELL_DEMO, data.Path(), fs::copy_options::recursive);
        if (meet->generated)
            fs::copy(meet->generated->Folder(), data.Path(),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        extra.push_back("TIDEWELL_DATA=" + data.Path().string());
    }
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return {0, 0, "no pipe"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    extra.push_back("TIDEWELL_BENCH_STARTED=" +
                    std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec));
    std::vector<std::string> variables = Environment(extra);
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    const int started = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string said;
    char buffer[256];
    for (ssize_t got; started == 0 && (got = read(out[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<size_t>(got));
    close(out[0]);
    int status = 0;
    const bool ended = started == 0 && waitpid(pid, &status, 0) == pid;
    fs::remove_all(runtime);
    const size_t line = said.rfind("first paint: ");
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || line == std::string::npos)
        return {0, 0, std::string("the start failed: ") + program};
    Figures figures;
    std::sscanf(said.c_str() + line, "first paint: %lf %lf", &figures.clock, &figures.processor);
    return figures;
}

void Startup(benchmark::State& state, bool bare) {
    const Meet* meet = nullptr;
    if (!bare) {
        meet = &MeetOf(static_cast<int>(state.range(0)));
        if (!meet->Error().empty()) {
            state.SkipWithError(meet->Error().c_str());
            return;
        }
    }
    double processor = 0;
    for (auto _ : state) {
        const Figures figures = TimeChild(bare ? TIDEWELL_BARE : TIDEWELL_PROGRAM, meet);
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
    for (const int quarters : {0, 1, 4, 16}) {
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
