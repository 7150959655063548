#include "platform/tcp/tcp_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tw {

namespace {

// A console that stops reading must not hold up the others: a write that cannot go out within
// this time closes its connection.
constexpr int kSendTimeoutSeconds = 5;

void SetSendTimeout(int socket) {
    timeval timeout{};
    timeout.tv_sec = kSendTimeoutSeconds;
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

}  // namespace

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
        if (pending.size() >= maxMessage) return ReadOutcome::Oversize;
        char buffer[4096];
        const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return ReadOutcome::Closed;
        pending.append(buffer, static_cast<size_t>(got));
    }
}

TcpConnection::TcpConnection(int socket, std::uint64_t id, std::string peerAddress, int peerPort)
    : socket_(socket), id_(id), peerAddress_(std::move(peerAddress)), peerPort_(peerPort) {}

TcpConnection::~TcpConnection() { ::close(socket_); }

bool TcpConnection::Send(std::string_view bytes) {
    std::lock_guard lock(writing_);
    if (closed_) return false;
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            closed_ = true;
            ::shutdown(socket_, SHUT_RDWR);
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

void TcpConnection::Close() {
    closed_ = true;
    // The socket stays open until the last holder lets go, so no other file takes its number
    // while a writer may still use it.
    ::shutdown(socket_, SHUT_RDWR);
}

std::optional<std::string> TcpServer::Listen(const std::string& address, int port,
                                             char terminator, size_t maxMessage,
                                             Handlers handlers) {
    Stop();
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1)
        return "\"" + address + "\" is no IPv4 address";
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) return std::strerror(errno);
    int on = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    socklen_t length = sizeof where;
    if (bind(listener, reinterpret_cast<sockaddr*>(&where), length) != 0 ||
        listen(listener, 35) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&where), &length) != 0) {
        std::string reason = std::strerror(errno);
        ::close(listener);
        return reason;
    }
    listener_ = listener;
    port_ = ntohs(where.sin_port);
    terminator_ = terminator;
    maxMessage_ = maxMessage;
    handlers_ = std::move(handlers);
    stopping_ = false;
    acceptor_ = std::thread([this] { Accept(); });
    return std::nullopt;
}

void TcpServer::Accept() {
    for (;;) {
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        const int socket =
            accept4(listener_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
        if (stopping_) {
            if (socket >= 0) ::close(socket);
            return;
        }
        if (socket < 0) {
            if (errno == EINTR || errno == ECONNABORTED || errno == EMFILE || errno == ENFILE) {
                if (errno == EMFILE || errno == ENFILE) poll(nullptr, 0, 100);
                continue;
            }
            return;
        }
        SetSendTimeout(socket);
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
        ReapFinished();
        std::shared_ptr<TcpConnection> connection;
        {
            std::lock_guard lock(list_);
            connection =
                std::make_shared<TcpConnection>(socket, nextId_++, text, ntohs(peer.sin_port));
            connections_.push_back(connection);
        }
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::lock_guard lock(threads_);
        workers_.push_back({std::thread([this, connection, done] {
                                Serve(connection);
                                *done = true;
                            }),
                            done});
    }
}

void TcpServer::Serve(std::shared_ptr<TcpConnection> connection) {
    if (handlers_.connected) handlers_.connected(*connection);
    std::string pending;
    std::string message;
    for (;;) {
        const ReadOutcome outcome =
            ReadMessage(connection->socket_, terminator_, maxMessage_, pending, message);
        if (outcome == ReadOutcome::Oversize && handlers_.oversize) handlers_.oversize(*connection);
        if (outcome != ReadOutcome::Message) break;
        if (handlers_.message) handlers_.message(*connection, std::move(message));
        message.clear();
    }
    connection->Close();
    {
        std::lock_guard lock(list_);
        std::erase(connections_, connection);
    }
    if (handlers_.disconnected) handlers_.disconnected(*connection);
}

void TcpServer::ReapFinished() {
    std::lock_guard lock(threads_);
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (*it->done) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

void TcpServer::Stop() {
    if (listener_ < 0) return;
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    ::close(listener_);
    listener_ = -1;
    {
        std::lock_guard lock(list_);
        for (const auto& connection : connections_) connection->Close();
    }
    std::list<Worker> workers;
    {
        std::lock_guard lock(threads_);
        workers.swap(workers_);
    }
    for (Worker& worker : workers) worker.thread.join();
}

void TcpServer::WithConnections(
    const std::function<void(const std::vector<std::shared_ptr<TcpConnection>>&)>& visit) {
    std::lock_guard lock(list_);
    visit(connections_);
}

std::shared_ptr<TcpConnection> TcpServer::Find(std::uint64_t id) {
    std::lock_guard lock(list_);
    for (const auto& connection : connections_)
        if (connection->Id() == id) return connection;
    return nullptr;
}

}  // namespace tw
