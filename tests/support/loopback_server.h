#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tw {

// A web server on a loopback address (127.0.0.1 unless told) for one test: each path answers
// with its reply, any other with an error page. A reply may announce more bytes than it sends,
// as a connection cut in the middle of a download does, and may send the client elsewhere.
class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        size_t announced = std::string::npos;  // the Content-Length sent; the body's own size
    };

    explicit LoopbackServer(const char* host = "127.0.0.1") : host_(host) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        inet_pton(AF_INET, host, &address.sin_addr);
        socklen_t length = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(listener_, 8) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "no loopback socket";
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        shutdown(listener_, SHUT_RDWR);  // ends the accept() the thread waits in
        thread_.join();
        close(listener_);
    }

    std::string Address() const { return "http://" + host_ + ":" + std::to_string(port_); }
    void Set(const std::string& path, Reply reply) {
        const std::lock_guard lock(mutex_);
        replies_[path] = std::move(reply);
    }
    // `path` sends the client on to `location` with a redirect of status `status`.
    void Redirect(const std::string& path, const std::string& location, int status = 302) {
        const std::lock_guard lock(mutex_);
        replies_[path] = {status, "moved"};
        locations_[path] = location;
    }
    std::vector<std::string> Requests() {
        const std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void Serve() {
        for (;;) {
            const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) return;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = read(connection, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            const size_t start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            Reply reply{404, "<html><body>Not Found</body></html>"};
            std::string location;
            {
                const std::lock_guard lock(mutex_);
                requests_.push_back(path);
                if (const auto it = replies_.find(path); it != replies_.end()) reply = it->second;
                if (const auto it = locations_.find(path); it != locations_.end())
                    location = it->second;
            }
            const size_t announced =
                reply.announced == std::string::npos ? reply.body.size() : reply.announced;
            const std::string answer = "HTTP/1.1 " + std::to_string(reply.status) +
                                       " Reply\r\nContent-Length: " + std::to_string(announced) +
                                       (location.empty() ? std::string()
                                                         : "\r\nLocation: " + location) +
                                       "\r\nConnection: close\r\n\r\n" + reply.body;
            for (size_t sent = 0; sent < answer.size();) {
                const ssize_t n = write(connection, answer.data() + sent, answer.size() - sent);
                if (n <= 0) break;
                sent += static_cast<size_t>(n);
            }
            close(connection);
        }
    }

    std::string host_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, std::string> locations_;
    std::vector<std::string> requests_;
};

}  // namespace tw
