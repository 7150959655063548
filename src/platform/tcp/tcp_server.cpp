/*
 * One network thread accepts, reads and runs the handlers for all connections, sleeping in poll
 * between turns. Other threads may send or close: they change the connection's own state and ring
 * an eventfd that wakes the loop. A message costs a token from the connection's allowance; without
 * one, bytes stay in its buffer or in the kernel until the allowance has grown. Connections are
 * shared pointers, so a holder can outlast the server's list, and the socket is closed only with
 * the last of them.
 */
#include "platform/tcp/tcp_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace tw {

namespace {

using Clock = std::chrono::steady_clock;

// Steady time, so changing the system clock moves no deadline.
std::int64_t Millis(Clock::time_point at) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

// The longest the loop sleeps without looking at its deadlines again.
constexpr int kLongestWaitMs = 1000;
// How long accepting rests when the process is out of descriptors.
constexpr auto kAcceptPause = std::chrono::milliseconds(100);
// Connections accepted at one turn of the loop, so that a storm of them leaves room for reading.
constexpr int kAcceptsPerTurn = 64;

}  // namespace

// `pending` carries bytes over between calls, as one recv can bring several messages: from "A;B;C"
// with terminator ';' the first call gives "A;", the second "B;", and "C" waits for more. The
// terminator is part of the message and counts towards maxMessage.
ReadOutcome ReadMessage(int socket, char terminator, size_t maxMessage, std::string& pending,
                        std::string& message) {
    for (;;) {
        const size_t end = pending.find(terminator);
        if (end != std::string::npos) {
            if (end + 1 > maxMessage) return ReadOutcome::Oversize;
            message.assign(pending, 0, end + 1);
            pending.erase(0, end + 1);
            return ReadOutcome::Message;
        }
        // A full buffer without a terminator can no longer become a message within the limit.
        if (pending.size() >= maxMessage) return ReadOutcome::Oversize;
        char buffer[4096];
        const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return ReadOutcome::Closed;
        pending.append(buffer, static_cast<size_t>(got));
    }
}

void TcpWaker::Wake() {
    // Held across the write, so Close cannot come between the check and the use of the descriptor.
    std::lock_guard lock(lock_);
    if (descriptor_ < 0) return;
    // An eventfd takes eight bytes and adds them to its counter, so several wakes before the loop
    // looks are read as one.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(descriptor_, &one, sizeof one);
}

void TcpWaker::Close() {
    std::lock_guard lock(lock_);
    // Only forgets the number; TcpServer::Stop closes the descriptor afterwards. Connections still
    // held elsewhere can then call Wake without effect.
    descriptor_ = -1;
}

TcpConnection::TcpConnection(int socket, std::uint64_t id, std::string peerAddress, int peerPort)
    : socket_(socket), id_(id), peerAddress_(std::move(peerAddress)), peerPort_(peerPort) {}

TcpConnection::~TcpConnection() { ::close(socket_); }

void TcpConnection::Wake() {
    if (waker_) waker_->Wake();
}

// The caller holds `writing_`. True means the connection still works, even if the socket is full
// and bytes remain; false means it has failed.
bool TcpConnection::Flush() {
    while (!unsent_.empty()) {
        const ssize_t n =
            ::send(socket_, unsent_.data(), unsent_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        if (n <= 0) return false;
        unsent_.erase(0, static_cast<size_t>(n));
    }
    return true;
}

// Tries to send on the calling thread. New bytes go behind the unsent ones, so the order holds
// whichever thread flushes.
bool TcpConnection::Send(std::string_view bytes) {
    std::lock_guard lock(writing_);
    if (closed_) return false;
    // If bytes were already waiting, the loop has been told to watch for room and needs no second
    // wake.
    const bool waiting = !unsent_.empty();
    if (unsent_.size() + bytes.size() > maxQueued_) {
        unsent_.clear();
        Close();
        return false;
    }
    unsent_.append(bytes);
    if (!Flush()) {
        unsent_.clear();
        Close();
        return false;
    }
    // The network thread sends the rest as the peer takes it.
    if (!waiting && !unsent_.empty()) Wake();
    return true;
}

void TcpConnection::Close() {
    // Set before the wake, so the loop finds it and drops the connection. Close takes no lock on
    // `writing_`, because Send calls it while holding that lock.
    closed_ = true;
    // The socket stays open until the last holder lets go, so no other file takes its number
    // while a writer may still use it.
    ::shutdown(socket_, SHUT_RDWR);
    Wake();
}

void TcpConnection::CloseAfter(std::chrono::milliseconds delay) {
    // The wake makes the loop work out its sleep again; otherwise the close could come up to a
    // second late.
    closeAt_ = Millis(Clock::now() + delay);
    Wake();
}

// Zero stands for no deadline. No wake is needed: at worst the loop gets up for the old deadline
// and finds nothing to do.
void TcpConnection::KeepOpen() { closeAt_ = 0; }

std::optional<std::string> TcpServer::Listen(const std::string& address, int port,
                                             char terminator, size_t maxMessage,
                                             Handlers handlers, TcpLimits limits) {
    Stop();
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1)
        return "\"" + address + "\" is no IPv4 address";
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0) return std::strerror(errno);
    int on = 1;
    // Lets the port be bound again while connections of an earlier run are still in TIME_WAIT.
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    socklen_t length = sizeof where;
    // With port 0 the system chooses one, and getsockname brings it back for `port_`.
    if (bind(listener, reinterpret_cast<sockaddr*>(&where), length) != 0 ||
        listen(listener, 35) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&where), &length) != 0) {
        std::string reason = std::strerror(errno);
        ::close(listener);
        return reason;
    }
    const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0) {
        std::string reason = std::strerror(errno);
        ::close(listener);
        return reason;
    }
    listener_ = listener;
    wakeDescriptor_ = wake;
    waker_ = std::make_shared<TcpWaker>(wake);
    port_ = ntohs(where.sin_port);
    terminator_ = terminator;
    maxMessage_ = maxMessage;
    handlers_ = std::move(handlers);
    limits_ = limits;
    stopping_ = false;
    refused_ = 0;
    perAddress_.clear();
    // Started last, as the thread uses the fields set above without a lock.
    network_ = std::thread([this] { Run(); });
    return std::nullopt;
}

// At 10 messages a second, half a second adds 5 tokens: 3 become 8, but never more than `burst`.
// An unthrottled connection has infinite tokens, and min brings it back to `burst` once it is
// throttled again.
void TcpServer::Refill(TcpConnection& connection, Clock::time_point now) const {
    if (connection.unthrottled_) {
        connection.tokens_ = std::numeric_limits<double>::infinity();
        return;
    }
    const double seconds = std::chrono::duration<double>(now - connection.refilled_).count();
    connection.refilled_ = now;
    connection.tokens_ =
        std::min(limits_.burst, connection.tokens_ + seconds * limits_.messagesPerSecond);
}

void TcpServer::Run() {
    std::vector<pollfd> descriptors;
    std::vector<std::shared_ptr<TcpConnection>> polled;
    std::vector<std::shared_ptr<TcpConnection>> leaving;
    while (!stopping_) {
        const Clock::time_point now = Clock::now();
        {
            std::lock_guard lock(list_);
            // A copy, so that handlers and sends run without `list_` and a connection dropped
            // during the turn stays alive until the next.
            polled = connections_;
        }
        descriptors.clear();
        // Slots 0 and 1 are the waker and the listener, so connection i has slot i + 2. A
        // connection that is not watched still gets a slot with -1, which poll ignores, to keep
        // the numbers in step.
        descriptors.push_back({wakeDescriptor_, POLLIN, 0});
        descriptors.push_back({now < acceptPausedUntil_ ? -1 : listener_, POLLIN, 0});
        int wait = kLongestWaitMs;
        if (now < acceptPausedUntil_)
            wait = std::min<int>(wait, static_cast<int>(Millis(acceptPausedUntil_) - Millis(now)) + 1);
        leaving.clear();
        for (const auto& connection : polled) {
            Refill(*connection, now);
            const std::int64_t closeAt = connection->closeAt_;
            if (connection->closed_ || (closeAt != 0 && Millis(now) >= closeAt)) {
                leaving.push_back(connection);
                descriptors.push_back({-1, 0, 0});
                continue;
            }
            // Rounded up by one: Millis cuts fractions, and a wait of 0 just before the deadline
            // would make the loop spin.
            if (closeAt != 0)
                wait = std::min<int>(wait, static_cast<int>(closeAt - Millis(now)) + 1);
            // A socket whose peer has gone would report at once on every poll, so it is no longer
            // watched.
            if (connection->peerGone_) {
                // Nothing more will come; what it sent whole is handled at its pace.
                descriptors.push_back({-1, 0, 0});
                if (connection->tokens_ >= 1) wait = 0;
                else
                    wait = std::min<int>(
                        wait, static_cast<int>((1 - connection->tokens_) * 1000 /
                                               limits_.messagesPerSecond) + 1);
                continue;
            }
            short events = 0;
            const bool turn = connection->tokens_ >= 1;
            // Without a token, or with a full buffer, nothing is read; the kernel's buffer then
            // fills and TCP slows the sender down.
            if (turn && connection->received_.size() < maxMessage_)
                events |= POLLIN;
            if (!turn)
                wait = std::min<int>(
                    wait, static_cast<int>((1 - connection->tokens_) * 1000 /
                                           limits_.messagesPerSecond) + 1);
            else if (connection->received_.find(terminator_) != std::string::npos)
                wait = 0;  // messages already read wait for their turn
            {
                std::lock_guard lock(connection->writing_);
                // Asked for only when bytes wait, since an idle socket nearly always has room and
                // poll would return at once.
                if (!connection->unsent_.empty()) events |= POLLOUT;
            }
            descriptors.push_back({connection->socket_, events, 0});
        }
        for (const auto& connection : leaving) Drop(connection);
        // `polled` still holds the dropped connections, so the turn starts again from a fresh
        // list.
        if (!leaving.empty()) continue;

        const int ready = poll(descriptors.data(), descriptors.size(), std::max(wait, 0));
        if (ready < 0 && errno != EINTR) break;
        if (stopping_) break;
        if (descriptors[0].revents & POLLIN) {
            // Reading sets the counter back to zero; otherwise poll would report the waker again
            // at once.
            std::uint64_t rings = 0;
            [[maybe_unused]] const ssize_t got = ::read(wakeDescriptor_, &rings, sizeof rings);
        }
        if (descriptors[1].revents & POLLIN) AcceptWaiting();
        // Goes through connections without an event too, because messages already buffered may now
        // have their token.
        for (size_t i = 0; i < polled.size(); ++i) {
            const auto& connection = polled[i];
            const short happened = descriptors[i + 2].revents;
            bool keep = !(happened & (POLLERR | POLLNVAL));
            if (keep && (happened & POLLOUT)) {
                std::lock_guard lock(connection->writing_);
                keep = connection->Flush();
            }
            // A hang-up counts as readable: bytes sent before it may still be waiting, and recv
            // then reports the end.
            if (keep) keep = ReadFrom(*connection, happened & (POLLIN | POLLHUP));
            if (!keep) Drop(connection);
        }
    }
    // Dropped on this thread, so `disconnected` has run for them by the time Stop returns from its
    // join.
    std::vector<std::shared_ptr<TcpConnection>> open;
    {
        std::lock_guard lock(list_);
        open = connections_;
    }
    for (const auto& connection : open) Drop(connection);
}

void TcpServer::AcceptWaiting() {
    for (int i = 0; i < kAcceptsPerTurn; ++i) {
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        const int socket = accept4(listener_, reinterpret_cast<sockaddr*>(&peer), &length,
                                   SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (socket < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            // The waiting connection keeps the listener readable, so without a pause the loop
            // would spin until a descriptor is free.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                acceptPausedUntil_ = Clock::now() + kAcceptPause;
            return;
        }
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
        const std::string address = text;
        size_t total = 0;
        {
            std::lock_guard lock(list_);
            total = connections_.size();
        }
        const auto same = perAddress_.find(address);
        const size_t fromThere = same == perAddress_.end() ? 0 : same->second;
        // The handler is asked only when both limits leave room. A refused connection gets neither
        // `connected` nor `disconnected`.
        if (total >= limits_.maxConnections || fromThere >= limits_.maxPerAddress ||
            (handlers_.accept && !handlers_.accept(address))) {
            ::close(socket);
            ++refused_;
            continue;
        }
        int on = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto connection = std::make_shared<TcpConnection>(socket, nextId_++, address,
                                                          ntohs(peer.sin_port));
        // Filled in before the connection joins the list, where other threads can find it and
        // send.
        connection->waker_ = waker_;
        connection->maxQueued_ = limits_.maxQueuedBytes;
        connection->tokens_ = limits_.burst;
        connection->refilled_ = Clock::now();
        ++perAddress_[address];
        {
            std::lock_guard lock(list_);
            connections_.push_back(connection);
        }
        // Called after the list lock is released and with the connection already listed, so the
        // handler can find it by its id.
        if (handlers_.connected) handlers_.connected(*connection);
    }
}

// Reads if allowed, then handles as many whole messages as there are tokens; false asks the caller
// to drop the connection. With "A;B;C" buffered and one token, "A;" is handled and "B;C" stays for
// a later turn.
bool TcpServer::ReadFrom(TcpConnection& connection, bool readable) {
    if (readable && !connection.peerGone_ && connection.tokens_ >= 1) {
        char buffer[4096];
        while (connection.received_.size() < maxMessage_) {
            const ssize_t got = recv(connection.socket_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            if (got <= 0) {
                // Not dropped yet, as whole messages may still be in the buffer.
                connection.peerGone_ = true;
                break;
            }
            connection.received_.append(buffer, static_cast<size_t>(got));
            // A short read means the socket is most likely empty, which saves a recv that would
            // only say so.
            if (static_cast<size_t>(got) < sizeof buffer) break;
        }
    }
    std::string& received = connection.received_;
    size_t start = 0;
    // Checked for each message, since the handler may have closed the connection.
    while (connection.tokens_ >= 1 && !connection.closed_) {
        const size_t end = received.find(terminator_, start);
        if (end == std::string::npos) {
            if (received.size() - start >= maxMessage_) {
                if (handlers_.oversize) handlers_.oversize(connection);
                return false;
            }
            break;
        }
        if (end + 1 - start > maxMessage_) {
            if (handlers_.oversize) handlers_.oversize(connection);
            return false;
        }
        std::string message = received.substr(start, end + 1 - start);
        start = end + 1;
        connection.tokens_ -= 1;
        if (handlers_.message) handlers_.message(connection, std::move(message));
    }
    // Done once after the loop, so that handling many messages does not shift the rest of the
    // buffer each time.
    received.erase(0, start);
    if (connection.closed_) return false;
    // Once the peer has gone, what it sent whole is handled at its pace; a cut message is lost.
    return !connection.peerGone_ || received.find(terminator_) != std::string::npos;
}

void TcpServer::Drop(const std::shared_ptr<TcpConnection>& connection) {
    {
        std::lock_guard lock(list_);
        const auto it = std::ranges::find(connections_, connection);
        // Already dropped: this keeps the address count right and `disconnected` to one call per
        // connection.
        if (it == connections_.end()) return;
        connections_.erase(it);
    }
    // Whoever still holds the connection now gets false from Send.
    connection->closed_ = true;
    ::shutdown(connection->socket_, SHUT_RDWR);
    const auto same = perAddress_.find(connection->PeerAddress());
    // Entries at zero are removed, so the map does not grow with every address ever seen.
    if (same != perAddress_.end() && --same->second == 0) perAddress_.erase(same);
    if (handlers_.disconnected) handlers_.disconnected(*connection);
}

// Waits for the network thread, so it must not be called from a handler. Does nothing when not
// listening.
void TcpServer::Stop() {
    if (listener_ < 0) return;
    stopping_ = true;
    waker_->Wake();
    if (network_.joinable()) network_.join();
    ::close(listener_);
    listener_ = -1;
    // Before the descriptor is closed, so that a late Wake cannot write to a file that was given
    // the same number.
    waker_->Close();
    waker_.reset();
    ::close(wakeDescriptor_);
    wakeDescriptor_ = -1;
}

void TcpServer::WithConnections(
    const std::function<void(const std::vector<std::shared_ptr<TcpConnection>>&)>& visit) {
    // Held while `visit` runs, so the list stands still but accepting and dropping wait; the visit
    // should be short.
    std::lock_guard lock(list_);
    visit(connections_);
}

// The returned pointer keeps the socket's number reserved even if the connection is dropped
// meanwhile. Null when no listed connection has the id.
std::shared_ptr<TcpConnection> TcpServer::Find(std::uint64_t id) {
    std::lock_guard lock(list_);
    for (const auto& connection : connections_)
        if (connection->Id() == id) return connection;
    return nullptr;
}

}  // namespace tw
