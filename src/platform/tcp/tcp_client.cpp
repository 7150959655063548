/*
 * Runs one connection with two threads. The reader blocks in ReadMessage and calls the handlers;
 * the writer sleeps until Send has queued bytes, then sends them in one batch. Either side ends
 * the connection by shutting the socket down, which wakes both from blocking calls, while the
 * descriptor itself is closed only in Close after both threads are joined. After a drop the object
 * still holds its socket and threads until Close, which Connect calls first.
 */
#include "platform/tcp/tcp_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/tcp/tcp_server.h"

namespace tw {

std::optional<std::string> TcpClient::Connect(const std::string& address, int port,
                                              char terminator, size_t maxMessage,
                                              Handlers handlers) {
    // Joins the threads of an earlier connection; assigning to a std::thread that is still
    // joinable would end the program.
    Close();
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1)
        return "\"" + address + "\" is no IPv4 address";
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return std::strerror(errno);
    if (::connect(s, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) {
        // Taken before close, which may overwrite errno.
        std::string reason = std::strerror(errno);
        ::close(s);
        return reason;
    }
    int on = 1;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_in local{};
    socklen_t length = sizeof local;
    getsockname(s, reinterpret_cast<sockaddr*>(&local), &length);
    localPort_ = ntohs(local.sin_port);
    socket_ = s;
    terminator_ = terminator;
    maxMessage_ = maxMessage;
    handlers_ = std::move(handlers);
    closed_ = false;
    closing_ = false;
    {
        // Bytes left from an earlier connection must not reach the new peer.
        std::lock_guard lock(sending_);
        unsent_.clear();
    }
    reader_ = std::thread([this] { Read(); });
    writer_ = std::thread([this] { Write(); });
    return std::nullopt;
}

void TcpClient::Read() {
    std::string pending;
    std::string message;
    while (!closing_) {
        if (ReadMessage(socket_, terminator_, maxMessage_, pending, message) !=
            ReadOutcome::Message)
            break;
        // Close may have begun while the read was blocked; the message is then discarded.
        if (closing_) break;
        if (handlers_.message) handlers_.message(std::move(message));
        message.clear();
    }
    // Set before the handler runs, so Connected() is already false inside `dropped`.
    closed_ = true;
    if (!closing_ && handlers_.dropped) handlers_.dropped();
}

bool TcpClient::Send(std::string_view bytes) {
    if (!Connected()) return false;
    {
        std::lock_guard lock(sending_);
        // Counts only bytes the writer has not yet picked up. With 1,048,000 queued, 600 more
        // would make 1,048,600, above 1,048,576, and the connection is cut.
        if (unsent_.size() + bytes.size() > kMaxUnsent) {
            unsent_.clear();
            Cut();
            return false;
        }
        unsent_.append(bytes);
    }
    queued_.notify_one();
    return true;
}

void TcpClient::Write() {
    std::string sending;
    for (;;) {
        {
            std::unique_lock lock(sending_);
            queued_.wait(lock, [&] { return closing_ || !unsent_.empty(); });
            if (closing_) return;
            // Takes the whole queue and leaves an empty one, so Send is not held up while the
            // socket blocks.
            sending.swap(unsent_);
        }
        size_t sent = 0;
        while (sent < sending.size()) {
            const ssize_t n =
                ::send(socket_, sending.data() + sent, sending.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                Cut();  // the reader sees the connection end
                return;
            }
            sent += static_cast<size_t>(n);
        }
        sending.clear();
    }
}

// Joins the reader, so it must not be called from a handler, which runs on that thread.
void TcpClient::Close() {
    if (socket_ < 0) return;
    {
        // Under the lock, the flag cannot change between the writer's check and its sleep, where
        // the notification would be missed.
        std::lock_guard lock(sending_);
        closing_ = true;
    }
    queued_.notify_all();
    ::shutdown(socket_, SHUT_RDWR);
    if (reader_.joinable()) reader_.join();
    if (writer_.joinable()) writer_.join();
    ::close(socket_);
    socket_ = -1;
    closed_ = true;
}

void TcpClient::Cut() {
    if (socket_ >= 0) ::shutdown(socket_, SHUT_RDWR);
}

}  // namespace tw
