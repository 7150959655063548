/*
 * Gathers what the network side reports until the window thread takes it in one go.
 * ConsoleWindowQueue merges events as they are pushed, so a batch holds log lines in order but
 * just the last state of a cell or address; ConsoleInbox keeps messages apart and in order, and
 * makes the reader wait when it is full. Each has its own mutex, and both tell the producer when
 * they went from empty to filled, the one moment the window thread needs calling.
 */
#include "devices/console_batches.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tw {

bool ConsoleWindowBatch::Empty() const {
    return activity.empty() && scores.empty() && cells.empty() && addresses.empty() &&
           refusedLogins.empty() && !colours;
}

std::string RefusedLoginsLine(std::string_view address, size_t count) {
    return std::string(address) + ": " + std::to_string(count) +
           (count == 1 ? " login refused" : " logins refused");
}

std::string LinesLeftOut(size_t count) {
    return "(" + std::to_string(count) + " lines not shown)";
}

// The new line goes in before the oldest goes out, so the newest maxLines_ stay: with 2000 kept,
// the 2001st pushes out the first.
void ConsoleWindowQueue::Add(Lines& lines, std::string line) {
    lines.kept.push_back(std::move(line));
    if (lines.kept.size() > maxLines_) {
        lines.kept.pop_front();
        ++lines.leftOut;
    }
}

std::vector<std::string> ConsoleWindowQueue::Drain(Lines& lines) {
    std::vector<std::string> taken;
    taken.reserve(lines.kept.size() + 1);
    // The notice leads because the lines left out are older than all the kept ones; it is also the
    // extra place reserved above.
    if (lines.leftOut) taken.push_back(LinesLeftOut(lines.leftOut));
    std::move(lines.kept.begin(), lines.kept.end(), std::back_inserter(taken));
    lines = {};
    return taken;
}

bool ConsoleWindowQueue::Push(ConsoleServerEvent event) {
    using Kind = ConsoleServerEvent::Kind;
    std::lock_guard lock(lock_);
    // The flag stands for all the containers together and is read before this event clears it, so
    // one push per batch asks for a call.
    const bool wasEmpty = empty_;
    empty_ = false;
    switch (event.kind) {
        case Kind::ActivityLog: Add(activity_, std::move(event.text)); break;
        case Kind::ScoresLog: Add(scores_, std::move(event.text)); break;
        case Kind::Cell: {
            // A cell shows its last text; the earlier ones of the tick need no showing.
            std::erase_if(cells_, [&](const ConsoleServerEvent& cell) {
                return cell.row == event.row && cell.col == event.col;
            });
            cells_.push_back(std::move(event));
            break;
        }
        case Kind::Colours: colours_ = true; break;
        case Kind::LoginRefused: {
            auto same = std::ranges::find(refusedLogins_, event.text,
                                          &std::pair<std::string, size_t>::first);
            // Once 256 addresses have lines, a new one is counted on the shared line, which is
            // added when first needed as the 257th.
            if (same == refusedLogins_.end() && refusedLogins_.size() >= kMaxRefusedAddresses)
                same = std::ranges::find(refusedLogins_, kOtherAddresses,
                                         &std::pair<std::string, size_t>::first);
            if (same == refusedLogins_.end()) {
                refusedLogins_.emplace_back(
                    refusedLogins_.size() >= kMaxRefusedAddresses ? std::string(kOtherAddresses)
                                                                  : std::move(event.text),
                    0);
                same = std::prev(refusedLogins_.end());
            }
            ++same->second;
            break;
        }
        case Kind::Waiting:
        case Kind::Gone:
            // An address shows its last state, however often it came and went meanwhile.
            std::erase_if(addresses_, [&](const ConsoleServerEvent& address) {
                return address.text == event.text;
            });
            addresses_.push_back(std::move(event));
            break;
    }
    return wasEmpty;
}

ConsoleWindowBatch ConsoleWindowQueue::Take() {
    std::lock_guard lock(lock_);
    ConsoleWindowBatch batch;
    batch.activity = Drain(activity_);
    batch.scores = Drain(scores_);
    batch.cells = std::move(cells_);
    batch.addresses = std::move(addresses_);
    batch.refusedLogins = std::move(refusedLogins_);
    batch.colours = colours_;
    // A moved-from vector has no promised contents, so it is cleared before the next tick's events
    // go in.
    cells_.clear();
    addresses_.clear();
    refusedLogins_.clear();
    colours_ = false;
    empty_ = true;
    return batch;
}

bool OnlyLoggedByClient(std::string_view message) {
    const std::optional<ClientFrame> frame = ParseClientFrame(message);
    if (!frame) return true;
    static constexpr std::string_view kKept[] = {"CC", "CD", "CE", "IP", "CN",
                                                 "CS", "SD", "DS", "MV"};
    return std::ranges::find(kKept, frame->command) == std::end(kKept);
}

bool ConsoleInbox::Put(std::string message, bool& call, std::uint64_t inHand) {
    std::unique_lock lock(lock_);
    call = false;
    if (closed_) return false;
    // With a capacity of 4096 this starts at 2049 waiting messages. A message left out still
    // returns true, as the inbox is open.
    if (messages_.size() * 2 > capacity_ && OnlyLoggedByClient(message)) {
        ++leftOut_;
        return true;
    }
    // Closing also ends the wait, so the state is checked again before anything is stored.
    room_.wait(lock, [&] { return closed_ || messages_.size() < capacity_; });
    if (closed_) return false;
    call = messages_.empty();
    messages_.push_back({std::move(message), inHand});
    return true;
}

// Put asks for a call only when the inbox was empty; if messages remain after this, the window
// thread must come back by itself.
std::vector<InboxMessage> ConsoleInbox::Take(size_t most) {
    std::vector<InboxMessage> taken;
    {
        std::lock_guard lock(lock_);
        const size_t count = std::min(most, messages_.size());
        taken.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            taken.push_back(std::move(messages_.front()));
            messages_.pop_front();
        }
    }
    room_.notify_all();
    return taken;
}

size_t ConsoleInbox::TakeLeftOut() {
    std::lock_guard lock(lock_);
    return std::exchange(leftOut_, 0);
}

bool ConsoleInbox::Empty() {
    std::lock_guard lock(lock_);
    return messages_.empty();
}

void ConsoleInbox::Close() {
    {
        std::lock_guard lock(lock_);
        closed_ = true;
        messages_.clear();
        leftOut_ = 0;
    }
    room_.notify_all();
}

void ConsoleInbox::Open() {
    std::lock_guard lock(lock_);
    closed_ = false;
}

}  // namespace tw
