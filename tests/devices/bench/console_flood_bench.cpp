// The console server under a flood, run by hand from a Release build: twenty admitted consoles
// send marks (twenty a second each) while one admitted console sends chat as fast as its socket
// takes it and a thousand connections come from an address not admitted and send garbage. A
// watcher console measures how long each mark takes to be relayed; a thread standing for the
// window takes what the server hands it every 40 ms, as the connections window's tick does, and
// the time each take costs is measured. Prints frames handled a second and the percentiles.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "devices/console_batches.h"
#include "devices/console_server.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace tw;

// Opens a blocking connection to the server from the given loopback address, which is what the
// server tells consoles apart by here. Port 0 in the bind leaves the source port to the system.
// The caller owns the returned descriptor; -1 means the connection failed.
int Connect(int port, const std::string& source) {
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, source.c_str(), &from.sin_addr);
    bind(s, reinterpret_cast<sockaddr*>(&from), sizeof from);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    if (connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        close(s);
        return -1;
    }
    return s;
}

// A send may take only part of the bytes, so the rest is offered again. On an error the remainder
// is dropped, which also lets the flooder's thread leave once its socket is shut down.
// MSG_NOSIGNAL turns a closed peer into an error instead of a signal that would end the process.
void SendAll(int s, const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = send(s, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

std::string Frame(const std::string& command, const std::string& code, const std::string& data) {
    return BuildClientFrame(command, "FREE", code, data);
}

// Takes a copy, so sorting leaves the caller's order alone. The index is p times the count, held
// to the last element: of 2000 values, 0.5 picks index 1000, and 1.0 gives 2000, cut to 1999, the
// maximum.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * values.size()))];
}

}  // namespace

int main() {
    // Declared before the server, as is the counter below, because the server's callback refers to
    // both and they must outlive it.
    ConsoleWindowQueue window;
    std::atomic<long> posted{0};
    ConsoleServer server(
        [&](ConsoleServerEvent event) {
            ++posted;
            window.Push(std::move(event));
        },
        [] { return std::string("00:00:00.000"); });
    std::set<std::string> admitted = {"127.0.0.1"};
    for (int i = 1; i <= 21; ++i) admitted.insert("127.0.1." + std::to_string(i));
    server.SetAdmitted(admitted);
    server.SetSystem2022(true);
    // Port 0 asks for any free port, so the real number can be read only after a successful start.
    if (const auto error = server.Start("127.0.0.1", 0)) {
        std::fprintf(stderr, "%s\n", error->c_str());
        return 1;
    }
    const int port = server.Port();
    std::atomic<bool> done{false};

    // The window's tick.
    std::vector<double> takes;
    // Written by the tick thread alone and read here only after it is joined, so neither this nor
    // the list of takes needs a lock.
    size_t mostLines = 0;
    std::thread tick([&] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            const auto start = Clock::now();
            // The batch outlives the second clock reading, so the cost of freeing it is not part
            // of the measured time.
            const ConsoleWindowBatch batch = window.Take();
            takes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            mostLines = std::max(mostLines, batch.activity.size());
        }
    });

    // The watcher hears every relay.
    const int watcher = Connect(port, "127.0.1.21");
    SendAll(watcher, Frame("CC", "J1  ", "Watcher"));
    std::vector<double> latencies;
    std::atomic<long> relayed{0};
    std::thread watch([&] {
        // TCP keeps no frame boundaries: one read may end inside a frame or hold several. Whatever
        // follows the last EOT waits here for the next read.
        std::string pending;
        char buffer[65536];
        while (!done) {
            const ssize_t n = recv(watcher, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            pending.append(buffer, static_cast<size_t>(n));
            size_t end;
            while ((end = pending.find(ctl::EOT)) != std::string::npos) {
                const std::string message = pending.substr(0, end + 1);
                pending.erase(0, end + 1);
                // Counts chat and other frames as well as marks; only the latencies below are
                // limited to marks.
                ++relayed;
                const auto frame = ParseClientFrame(message);
                if (!frame || frame->command != "SD") continue;
                // A mark carries its send time in microseconds after the equals sign. With
                // "7=5000000" read at 5002500, the latency is 2.5 ms. Sender and watcher share one
                // steady clock because they run in the same process.
                const long long sentAt = std::stoll(frame->data.substr(frame->data.find('=') + 1));
                const long long now = std::chrono::duration_cast<std::chrono::microseconds>(
                                          Clock::now().time_since_epoch())
                                          .count();
                latencies.push_back((now - sentAt) / 1000.0);
            }
        }
    });

    // The flooder.
    const int flooder = Connect(port, "127.0.0.1");
    SendAll(flooder, Frame("CC", "J1  ", "Announcer"));
    std::thread flood([&] {
        // A hundred frames go into each send to spare system calls. The socket blocks when its
        // buffer is full, so the server's reading sets the pace.
        const std::string chat = Frame("CM", "HJ2 ", std::string(68, 'c'));
        std::string burst;
        for (int i = 0; i < 100; ++i) burst += chat;
        while (!done) SendAll(flooder, burst);
    });

    // A thousand connections not admitted.
    std::thread strangers([&] {
        // The literal is split after \x11 because the 9 that follows would otherwise be read as
        // part of the hex escape.
        const std::string garbage = Frame("SD", "J1  ", "F\x11" "9.90\x12");
        for (int i = 0; i < 1000 && !done; ++i) {
            const int s = Connect(port, "127.0.0.2");
            if (s < 0) continue;
            SendAll(s, garbage + garbage + garbage);
            close(s);
        }
    });

    // Twenty judges, a mark each every 50 ms for five seconds.
    const auto start = Clock::now();
    std::vector<std::thread> judges;
    // Each thread copies j, since the loop goes on changing it while the threads run.
    for (int j = 1; j <= 20; ++j)
        judges.emplace_back([&, j] {
            const std::string code = std::string(ConsoleCode(j));
            const int s = Connect(port, "127.0.1." + std::to_string(j));
            SendAll(s, Frame("CC", code, LoginName(j, true)));
            for (int k = 0; k < 100; ++k) {
                // Stamped before the frame is built, so building and sending it count towards the
                // latency.
                const long long now = std::chrono::duration_cast<std::chrono::microseconds>(
                                          Clock::now().time_since_epoch())
                                          .count();
                SendAll(s, Frame("SD", code, "F\x11" + std::to_string(k) + "=" + std::to_string(now)));
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            // Leaves time for the last marks to reach the watcher before this judge closes and the
            // run is ended.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            close(s);
        });
    for (std::thread& judge : judges) judge.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // Set before the shutdowns, so that a thread woken from a blocked send or receive finds the
    // flag already up and leaves its loop.
    done = true;
    // Shutdown wakes the blocked threads but keeps the descriptors reserved. They are closed only
    // after the joins, as a number freed earlier could be given to a new connection while a thread
    // still used it.
    shutdown(flooder, SHUT_RDWR);
    shutdown(watcher, SHUT_RDWR);
    flood.join();
    strangers.join();
    watch.join();
    tick.join();
    server.Stop();
    std::printf("%.1f s: %ld frames relayed to the watcher (%.0f a second), %ld window events\n",
                seconds, relayed.load(), relayed / seconds, posted.load());
    // Twenty judges times a hundred marks makes the 2000; a smaller count means that some marks
    // never reached the watcher.
    std::printf("marks relayed: %zu of 2000; latency p50 %.2f ms, p95 %.2f ms, p99 %.2f ms, "
                "max %.2f ms\n",
                latencies.size(), Percentile(latencies, 0.5), Percentile(latencies, 0.95),
                Percentile(latencies, 0.99), Percentile(latencies, 1.0));
    std::printf("window tick: %zu takes, p50 %.3f ms, p99 %.3f ms, max %.3f ms; most lines a "
                "tick %zu; connections refused %llu\n",
                takes.size(), Percentile(takes, 0.5), Percentile(takes, 0.99),
                Percentile(takes, 1.0), mostLines,
                static_cast<unsigned long long>(server.Refused()));
    close(flooder);
    close(watcher);
    return 0;
}
