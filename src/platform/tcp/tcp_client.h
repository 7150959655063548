#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

// A TCP client for the same short terminated messages: a reader thread hands each message on and
// waits until it has been dealt with, so messages are handled one at a time and in order. Writes
// never wait for the peer: they join a bounded queue that a writer thread sends.

namespace tw {

class TcpClient {
public:
    struct Handlers {
        // Runs on the reader thread and returns once the message has been handled.
        std::function<void(std::string message)> message;
        // Runs on the reader thread when the connection ended without Close.
        std::function<void()> dropped;
    };

    TcpClient() = default;
    ~TcpClient() { Close(); }
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    // Connects and starts the reader; the error text when it could not connect.
    std::optional<std::string> Connect(const std::string& address, int port, char terminator,
                                       size_t maxMessage, Handlers handlers);
    bool Connected() const { return socket_ >= 0 && !closed_; }
    // The local port of the connection, by which the server knows it.
    int LocalPort() const { return localPort_; }
    // Queues the bytes for the writer and returns at once. False when not connected, or when
    // the peer has left more than `kMaxUnsent` bytes untaken: the connection is then cut.
    bool Send(std::string_view bytes);
    static constexpr size_t kMaxUnsent = 1024 * 1024;
    // Ends the connection and joins the reader. Whoever waits on a handed-over message must stop
    // waiting first (the reader may be inside `message`).
    void Close();
    // Cuts the connection as a failing network would: the reader sees it end and `dropped` runs.
    void Cut();

private:
    void Read();
    void Write();

    int socket_ = -1;
    int localPort_ = 0;
    char terminator_ = '\n';
    size_t maxMessage_ = 4096;
    Handlers handlers_;
    std::atomic<bool> closed_{false};
    std::atomic<bool> closing_{false};
    std::thread reader_;
    std::thread writer_;
    std::mutex sending_;
    std::condition_variable queued_;
    std::string unsent_;
};

// The machine's own address for others to reach: its first IPv4 address that is not a loopback
// one, else "127.0.0.1".
std::string OwnIPv4Address();
// The machine's name.
std::string OwnComputerName();

}  // namespace tw
