#include "devices/console_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "platform/tcp/tcp_client.h"

namespace tw {
namespace {

// The console server on a free port of the loopback address, with consoles played by a Python
// script (tests/devices/console_clients.py) that acts out one scenario and says how it went.
class ConsoleServerTest : public testing::Test {
protected:
    ConsoleServerTest()
        : server_([this](ConsoleServerEvent event) { Record(std::move(event)); },
                  [] { return std::string("00:00:00.000"); }) {
        std::set<std::string> admitted = {"127.0.0.1"};
        for (int console = 1; console <= 40; ++console)
            admitted.insert("127.0.1." + std::to_string(console));
        server_.SetAdmitted(std::move(admitted));
        server_.SetSystem2022(true);
        const auto error = server_.Start("127.0.0.1", 0);
        EXPECT_FALSE(error) << *error;
    }

    // Runs the scenario to its end, answering its requests as the operator would; the script's
    // last line.
    std::string Play(const char* scenario) {
        const std::string command = std::string("python3 ") + TIDEWELL_CONSOLE_CLIENTS + " " +
                                    scenario + " " + std::to_string(server_.Port()) + " 2>&1";
        FILE* script = popen(command.c_str(), "r");
        if (!script) return "no python3";
        std::string last;
        std::string said;  // everything the script printed, for a failure's message
        char line[4096];
        while (fgets(line, sizeof line, script)) {
            last = line;
            said += last;
            if (!last.empty() && last.back() == '\n') last.pop_back();
            // The operator admits or refuses an address once the window lists it as waiting.
            if (last.starts_with("admit ")) server_.Admit(Listed(last.substr(6)));
            if (last.starts_with("refuse ")) server_.Refuse(Listed(last.substr(7)));
            if (onLine) onLine(last);
            if (last == "measure") {
                descriptorsAtPeak_ = OpenDescriptors();
                threadsAtPeak_ = Threads();
            }
        }
        const int status = pclose(script);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "exit status: " + said;
        return last;
    }

    // Waits until `address` is listed as waiting (at most 20 s), as the operator would.
    std::string Listed(const std::string& address) {
        std::unique_lock lock(lock_);
        listed_.wait_for(lock, std::chrono::seconds(20), [&] {
            return std::ranges::any_of(events_, [&](const ConsoleServerEvent& event) {
                return event.kind == ConsoleServerEvent::Kind::Waiting && event.text == address;
            });
        });
        return address;
    }

    static size_t Entries(const char* folder) {
        size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
            ++count;
        return count;
    }
    static size_t OpenDescriptors() { return Entries("/proc/self/fd"); }
    static size_t Threads() { return Entries("/proc/self/task"); }

    size_t Count(ConsoleServerEvent::Kind kind, std::string_view text) {
        std::lock_guard lock(lock_);
        return static_cast<size_t>(std::ranges::count_if(events_, [&](const auto& event) {
            return event.kind == kind && event.text.find(text) != std::string::npos;
        }));
    }

    // Waits (at most 20 s) until `address` is no longer waiting.
    bool GoneAway(const std::string& address) {
        std::unique_lock lock(lock_);
        return listed_.wait_for(lock, std::chrono::seconds(20), [&] {
            return std::ranges::any_of(events_, [&](const ConsoleServerEvent& event) {
                return event.kind == ConsoleServerEvent::Kind::Gone && event.text == address;
            });
        });
    }

    bool Logged(ConsoleServerEvent::Kind kind, std::string_view text) {
        std::lock_guard lock(lock_);
        for (const ConsoleServerEvent& event : events_)
            if (event.kind == kind && event.text.find(text) != std::string::npos) return true;
        return false;
    }

    void Record(ConsoleServerEvent event) {
        {
            std::lock_guard lock(lock_);
            events_.push_back(std::move(event));
        }
        listed_.notify_all();
    }

    std::function<void(const std::string& line)> onLine;
    size_t descriptorsAtPeak_ = 0;
    size_t threadsAtPeak_ = 0;
    std::mutex lock_;
    std::condition_variable listed_;
    std::vector<ConsoleServerEvent> events_;
    ConsoleServer server_;
};

TEST_F(ConsoleServerTest, ATakenNameIsRefusedWhateverItsCase) {
    EXPECT_EQ(Play("names"), "ok");
}

TEST_F(ConsoleServerTest, ANewcomerHearsEachConsoleThenItself) {
    EXPECT_EQ(Play("newcomer"), "ok");
}

TEST_F(ConsoleServerTest, OnlyWhatAConsoleMaySayIsRelayed) {
    EXPECT_EQ(Play("senders"), "ok");
    EXPECT_TRUE(Logged(ConsoleServerEvent::Kind::ActivityLog,
                       "sender code does not match the login \"Judge 2 (Elements)\""));
    EXPECT_TRUE(Logged(ConsoleServerEvent::Kind::ActivityLog, "sent by a console, dropped"));
}

TEST_F(ConsoleServerTest, AWaitingAddressHearsNothingUntilAdmitted) {
    EXPECT_EQ(Play("admission"), "ok");
    EXPECT_TRUE(Logged(ConsoleServerEvent::Kind::Waiting, "127.0.0.2"));
}

TEST_F(ConsoleServerTest, AnOversizeMessageClosesItsConnection) {
    EXPECT_EQ(Play("oversize"), "ok");
    EXPECT_TRUE(Logged(ConsoleServerEvent::Kind::ActivityLog, "longer than 4096 bytes"));
}

TEST_F(ConsoleServerTest, TwentyConsolesAtOnceEachFrameWholeAndInOrder) {
    EXPECT_EQ(Play("twenty"), "ok");
}

TEST_F(ConsoleServerTest, ASeatTakesOneConsoleUnderEitherNameAndAConsoleOneLogin) {
    server_.SetSystem2022(false);
    EXPECT_EQ(Play("seats"), "ok");
}

TEST_F(ConsoleServerTest, StrangersCostOneWaitingEntryAndBoundedDescriptors) {
    const size_t before = OpenDescriptors();
    const size_t threads = Threads();
    EXPECT_EQ(Play("strangers"), "ok");
    // One network thread serves them all; the reader of the script's output is popen's.
    EXPECT_LE(threadsAtPeak_, threads);
    // 120 connections came; the address kept at most its share open at any time.
    EXPECT_GT(descriptorsAtPeak_, 0u);
    // Beside the address's share: the judge's connection, the script's pipe, and one accepted
    // a moment before it is closed.
    EXPECT_LE(descriptorsAtPeak_, before + kMaxWaitingPerAddress + 4);
    EXPECT_GE(server_.Refused(), 120 - kMaxWaitingPerAddress);
    EXPECT_TRUE(GoneAway("127.0.0.2"));
    EXPECT_EQ(Count(ConsoleServerEvent::Kind::Waiting, "127.0.0.2"), 1u);
    EXPECT_EQ(Count(ConsoleServerEvent::Kind::Gone, "127.0.0.2"), 1u);
    EXPECT_EQ(Count(ConsoleServerEvent::Kind::ActivityLog, "XYZZY"), 0u);
    EXPECT_EQ(Count(ConsoleServerEvent::Kind::ActivityLog, "127.0.0.2"), 0u);
}

TEST_F(ConsoleServerTest, ARefusedAddressStaysRefused) {
    EXPECT_EQ(Play("refused"), "ok");
    EXPECT_EQ(Count(ConsoleServerEvent::Kind::Waiting, "127.0.0.4"), 1u);
}

// The meet manager's own connection is read as fast as it sends: thousands of its frames, far
// past a console's rate and burst, reach a console at once.
TEST_F(ConsoleServerTest, TheMeetManagersFramesGoOutAtOnce) {
    TcpClient own;
    ASSERT_FALSE(own.Connect("127.0.0.1", server_.Port(), ctl::EOT, kMaxConsoleMessage, {}));
    server_.SetOwnClient("127.0.0.1", own.LocalPort());
    own.Send(BuildClientFrame("CC", "FREE", kManagerCode, kManagerUserName));
    onLine = [&](const std::string& line) {
        if (line != "watching") return;
        for (int k = 0; k < 3000; ++k)
            ASSERT_TRUE(own.Send(BuildClientFrame("CM", "FREE", kManagerCode, std::to_string(k))));
    };
    EXPECT_EQ(Play("manager"), "ok");
}

TEST_F(ConsoleServerTest, AFloodIsTakenAtItsPaceAndAMarkAfterItGoesThrough) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Play("flood"), "ok");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The flooder's frames are logged at the rate a console may send, however many it sent.
    const TcpLimits limits = ConsoleLimits();
    EXPECT_LE(Count(ConsoleServerEvent::Kind::ActivityLog, std::string(68, 'c')),
              static_cast<size_t>(limits.burst + limits.messagesPerSecond * seconds) + 1);
    EXPECT_TRUE(Logged(ConsoleServerEvent::Kind::ActivityLog, "7.50"));
    // The stranger's flood cost its one entry and no line.
    EXPECT_EQ(Count(ConsoleServerEvent::Kind::Waiting, "127.0.0.2"), 1u);
    EXPECT_EQ(Count(ConsoleServerEvent::Kind::ActivityLog, "9.90"), 0u);
}

}  // namespace
}  // namespace tw
