#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// A TCP server for short text messages that each end with one terminating byte: one thread
// accepts, one thread a connection reads; any thread may write. Each write goes out whole, never
// interleaved with another write to the same connection.

namespace tw {

class TcpConnection {
public:
    TcpConnection(int socket, std::uint64_t id, std::string peerAddress, int peerPort);
    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    std::uint64_t Id() const { return id_; }
    const std::string& PeerAddress() const { return peerAddress_; }
    int PeerPort() const { return peerPort_; }
    // False when the connection is closed or the peer stopped reading for too long; the
    // connection is then closed.
    bool Send(std::string_view bytes);
    // The reading thread ends and the connection is dropped; safe from any thread, more than once.
    void Close();

private:
    friend class TcpServer;

    int socket_;
    std::uint64_t id_;
    std::string peerAddress_;
    int peerPort_;
    std::mutex writing_;
    std::atomic<bool> closed_{false};
};

class TcpServer {
public:
    struct Handlers {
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

    // Listens on `address` (dotted IPv4) and `port` (0: any free port). The error text when the
    // port cannot be had, none when listening.
    std::optional<std::string> Listen(const std::string& address, int port, char terminator,
                                      size_t maxMessage, Handlers handlers);
    bool Listening() const { return listener_ >= 0; }
    int Port() const { return port_; }
    // Closes every connection and joins every thread; the handlers of connections that were
    // still open run before it returns.
    void Stop();

    // Calls `visit` with the open connections while their list is locked.
    void WithConnections(
        const std::function<void(const std::vector<std::shared_ptr<TcpConnection>>&)>& visit);
    // The connection `id`, kept alive while the caller holds it; none once it has gone.
    std::shared_ptr<TcpConnection> Find(std::uint64_t id);

private:
    void Accept();
    void Serve(std::shared_ptr<TcpConnection> connection);
    void ReapFinished();

    int listener_ = -1;
    int port_ = 0;
    char terminator_ = '\n';
    size_t maxMessage_ = 4096;
    Handlers handlers_;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::mutex list_;
    std::vector<std::shared_ptr<TcpConnection>> connections_;
    std::mutex threads_;
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::list<Worker> workers_;
    std::uint64_t nextId_ = 1;
};

// Reads one message ending in `terminator` from `socket` into `message` (terminator kept), with
// `pending` holding bytes read past the previous message.
enum class ReadOutcome { Message, Closed, Oversize };
ReadOutcome ReadMessage(int socket, char terminator, size_t maxMessage, std::string& pending,
                        std::string& message);

}  // namespace tw
