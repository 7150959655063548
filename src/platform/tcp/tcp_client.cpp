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
    Close();
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1)
        return "\"" + address + "\" is no IPv4 address";
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return std::strerror(errno);
    if (::connect(s, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) {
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
    reader_ = std::thread([this] { Read(); });
    return std::nullopt;
}

void TcpClient::Read() {
    std::string pending;
    std::string message;
    while (!closing_) {
        if (ReadMessage(socket_, terminator_, maxMessage_, pending, message) !=
            ReadOutcome::Message)
            break;
        if (closing_) break;
        if (handlers_.message) handlers_.message(std::move(message));
        message.clear();
    }
    closed_ = true;
    if (!closing_ && handlers_.dropped) handlers_.dropped();
}

bool TcpClient::Send(std::string_view bytes) {
    if (!Connected()) return false;
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

void TcpClient::Close() {
    if (socket_ < 0) return;
    closing_ = true;
    ::shutdown(socket_, SHUT_RDWR);
    if (reader_.joinable()) reader_.join();
    ::close(socket_);
    socket_ = -1;
    closed_ = true;
}

void TcpClient::Cut() {
    if (socket_ >= 0) ::shutdown(socket_, SHUT_RDWR);
}

}  // namespace tw
