#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devices/console_server.h"

// The console conversation reaches the windows in batches: the network threads and the own
// client's reader put what happened into these queues, and the window thread takes it all at
// its next tick, so that a flood of frames costs the window one update a tick. Both queues are
// bounded.

namespace tw {

// The server's events of one tick, as the connections window shows them.
struct ConsoleWindowBatch {
    std::vector<std::string> activity;  // activity-log lines, in order
    std::vector<std::string> scores;    // scores-log lines, in order
    std::vector<ConsoleServerEvent> cells;      // the last text of each cell, in order
    std::vector<ConsoleServerEvent> addresses;  // the last "Waiting" or "Gone" of each address
    // Logins refused to addresses not admitted, by address, in the order first refused.
    std::vector<std::pair<std::string, size_t>> refusedLogins;
    bool colours = false;                       // the console colours are due again
    bool Empty() const;
};

// Log lines past the bound are left out, the oldest first, and one line says how many.
inline constexpr size_t kMaxBatchLines = 2000;
// Addresses not admitted counted each on a line of their own; the others share one line.
inline constexpr size_t kMaxRefusedAddresses = 256;
inline constexpr std::string_view kOtherAddresses = "other addresses";

class ConsoleWindowQueue {
public:
    explicit ConsoleWindowQueue(size_t maxLines = kMaxBatchLines) : maxLines_(maxLines) {}

    // From any thread. True when the queue was empty: the window thread must be called.
    bool Push(ConsoleServerEvent event);
    // Everything since the last take.
    ConsoleWindowBatch Take();

private:
    struct Lines {
        std::deque<std::string> kept;
        size_t leftOut = 0;
    };
    void Add(Lines& lines, std::string line);
    static std::vector<std::string> Drain(Lines& lines);

    std::mutex lock_;
    size_t maxLines_;
    bool empty_ = true;
    Lines activity_;
    Lines scores_;
    std::vector<ConsoleServerEvent> cells_;
    std::vector<ConsoleServerEvent> addresses_;
    std::vector<std::pair<std::string, size_t>> refusedLogins_;
    bool colours_ = false;
};

// The summary line of an address not admitted: "127.0.7.1: 812 logins refused".
std::string RefusedLoginsLine(std::string_view address, size_t count);

// The line that stands for log lines left out.
std::string LinesLeftOut(size_t count);

// The messages that reach the meet manager's own client, from its reader to the window thread,
// every one in arrival order. At most `capacity` wait: the reader waits for room. While more
// than half the room is taken, messages that the client side would only log (chat, test
// pulses, the meet manager's own briefings coming back) are counted and left out; logins,
// departures, statuses and everything that carries marks or moves are always kept.
// Each message carries what the window had in hand (the event and entry, as a number the window
// gives) when it arrived, so that marks sent for an entry are never applied to another.
struct InboxMessage {
    std::string text;
    std::uint64_t inHand = 0;
};

class ConsoleInbox {
public:
    explicit ConsoleInbox(size_t capacity = 4096) : capacity_(capacity) {}

    // Reader thread: false once the inbox is closed. `call` is set when the window thread must
    // be called (the inbox was empty).
    bool Put(std::string message, bool& call, std::uint64_t inHand = 0);
    // Window thread: at most `most` messages, in order.
    std::vector<InboxMessage> Take(size_t most);
    // Messages left out since the last call.
    size_t TakeLeftOut();
    bool Empty();
    // Wakes and turns away the reader and drops what waits; `Open` takes messages again.
    void Close();
    void Open();

private:
    std::mutex lock_;
    std::condition_variable room_;
    size_t capacity_;
    std::deque<InboxMessage> messages_;
    size_t leftOut_ = 0;
    bool closed_ = false;
};

// Whether the client side only logs `message` (see ConsoleInbox).
bool OnlyLoggedByClient(std::string_view message);

}  // namespace tw
