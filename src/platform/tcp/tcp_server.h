#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// A TCP server for short text messages that each end with one terminating byte. One network
// thread runs every connection through one poll loop: it accepts, reads, and writes out what
// could not go at once; any thread may write. Each write goes out whole, never interleaved with
// another write to the same connection. What a connection may cost is bounded: connections per
// address and in all, messages a second, bytes waiting to be read and to be sent.

namespace tw {

struct TcpLimits {
    size_t maxConnections = 64;  // in all; more are closed as soon as they are accepted
    size_t maxPerAddress = 8;    // from one peer address
    // Each connection's messages are taken at this rate, with bursts of `burst`; past it the
    // connection is not read until its turn comes again, so its peer is slowed, not cut.
    double messagesPerSecond = 100;
    double burst = 200;
    // Bytes written to a connection that its peer has not taken yet; past it the connection is
    // closed (a peer that stopped reading).
    size_t maxQueuedBytes = 512 * 1024;
};

class TcpServer;

// The network thread's wake-up: writers ring it when bytes wait to go out or a connection is to
// close. Shared with the connections, which may outlive the server.
class TcpWaker {
public:
    explicit TcpWaker(int descriptor) : descriptor_(descriptor) {}
    void Wake();
    void Close();

private:
    std::mutex lock_;
    int descriptor_;
};

class TcpConnection {
public:
    TcpConnection(int socket, std::uint64_t id, std::string peerAddress, int peerPort);
    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    std::uint64_t Id() const { return id_; }
    const std::string& PeerAddress() const { return peerAddress_; }
    int PeerPort() const { return peerPort_; }
    // Queues the bytes behind what waits and sends what the socket takes at once. False when
    // the connection is closed or its peer has left too much unread; the connection is then
    // closed.
    bool Send(std::string_view bytes);
    // The connection is dropped by the network thread; safe from any thread, more than once.
    void Close();
    // Closes the connection once `delay` has passed, unless asked again before; `KeepOpen`
    // cancels it.
    void CloseAfter(std::chrono::milliseconds delay);
    void KeepOpen();
    bool Closed() const { return closed_; }
    // The connection is read as fast as its peer sends, whatever the limits; from any thread.
    void Unthrottle() { unthrottled_ = true; }
    // The message just handed on costs `messages` more of the connection's rate (network
    // thread, from the message handler): what a message makes the server do may cost more than
    // its reading.
    void Charge(double messages) { tokens_ -= messages; }

private:
    friend class TcpServer;
    bool Flush();  // with `writing_` held; false when the socket failed
    void Wake();

    int socket_;
    std::uint64_t id_;
    std::string peerAddress_;
    int peerPort_;
    std::mutex writing_;
    std::string unsent_;
    size_t maxQueued_ = 512 * 1024;
    std::shared_ptr<TcpWaker> waker_;
    std::atomic<bool> closed_{false};
    std::atomic<std::int64_t> closeAt_{0};  // steady-clock milliseconds; 0: none
    std::atomic<bool> unthrottled_{false};
    // Used by the network thread alone.
    std::string received_;
    bool peerGone_ = false;  // the peer ended its side; what it sent before is still handled
    double tokens_ = 0;
    std::chrono::steady_clock::time_point refilled_;
};

class TcpServer {
public:
    struct Handlers {
        // Whether a connection from `address` may be taken, asked before it costs anything but
        // its accepted socket; none: every connection within the limits.
        std::function<bool(const std::string& address)> accept;
        std::function<void(TcpConnection&)> connected;
        // One message, its terminator included.
        std::function<void(TcpConnection&, std::string message)> message;
        // A message longer than the limit arrived; the connection is closed after it.
        std::function<void(TcpConnection&)> oversize;
        // Called once the connection has left the list.
        std::function<void(TcpConnection&)> disconnected;
    };

    TcpServer() = default;
    ~TcpServer() { Stop(); }
    TcpServer(const TcpServer&) = delete;
    TcpServer& operator=(const TcpServer&) = delete;

    // Listens on `address` (dotted IPv4; "0.0.0.0" for every local address) and `port` (0: any
    // free port). The error text when the port cannot be had, none when listening. The handlers
    // run on the network thread.
    std::optional<std::string> Listen(const std::string& address, int port, char terminator,
                                      size_t maxMessage, Handlers handlers,
                                      TcpLimits limits = {});
    bool Listening() const { return listener_ >= 0; }
    int Port() const { return port_; }
    // Closes every connection and ends the network thread; the handlers of connections that
    // were still open run before it returns.
    void Stop();

    // Calls `visit` with the open connections while their list is locked.
    void WithConnections(
        const std::function<void(const std::vector<std::shared_ptr<TcpConnection>>&)>& visit);
    // The connection `id`, kept alive while the caller holds it; none once it has gone.
    std::shared_ptr<TcpConnection> Find(std::uint64_t id);
    // Connections closed at once because a limit or `accept` refused them, since Listen.
    std::uint64_t Refused() const { return refused_; }

private:
    void Run();
    void AcceptWaiting();
    // Reads what the connection's rate allows and hands on its whole messages; false when the
    // connection is to go.
    bool ReadFrom(TcpConnection& connection, bool readable);
    void Drop(const std::shared_ptr<TcpConnection>& connection);
    void Refill(TcpConnection& connection, std::chrono::steady_clock::time_point now) const;

    int listener_ = -1;
    int port_ = 0;
    int wakeDescriptor_ = -1;
    std::shared_ptr<TcpWaker> waker_;
    char terminator_ = '\n';
    size_t maxMessage_ = 4096;
    Handlers handlers_;
    TcpLimits limits_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::uint64_t> refused_{0};
    std::thread network_;
    std::mutex list_;
    std::vector<std::shared_ptr<TcpConnection>> connections_;
    std::map<std::string, size_t> perAddress_;  // network thread only
    std::chrono::steady_clock::time_point acceptPausedUntil_{};  // out of descriptors
    std::uint64_t nextId_ = 1;
};

// Reads one message ending in `terminator` from `socket` into `message` (terminator kept), with
// `pending` holding bytes read past the previous message.
enum class ReadOutcome { Message, Closed, Oversize };
ReadOutcome ReadMessage(int socket, char terminator, size_t maxMessage, std::string& pending,
                        std::string& message);

}  // namespace tw
