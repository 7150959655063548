#include "devices/console_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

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

}  // namespace
}  // namespace tw
