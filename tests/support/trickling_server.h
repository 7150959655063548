#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace tw {

// A web server on the loopback address that answers every request by announcing a large file
// and sending two bytes of it every 200 ms, as long as the client keeps reading: a server that
// never stalls long enough to be given up on. One request at a time.
class TricklingServer {
public:
    TricklingServer() {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
        listen(listener_, 4);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            for (;;) {
                const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
                if (connection < 0) return;
                const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n";
                bool open = send(connection, head.data(), head.size(), MSG_NOSIGNAL) > 0;
                while (open && !stop_) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    open = send(connection, "xx", 2, MSG_NOSIGNAL) > 0;
                }
                close(connection);
            }
        });
    }
    ~TricklingServer() {
        stop_ = true;
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace tw
