#include "platform/http/http_client.h"

#include <curl/curl.h>

#include <cctype>
#include <chrono>
#include <memory>

namespace tw {
namespace {

struct CurlSetup {
    CurlSetup() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

struct EasyCloser {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    if (body->size() + bytes > kMaxReplyBytes) return 0;  // ends the transfer with an error
    body->append(data, bytes);
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel && *cancel ? 1 : 0;  // non-zero ends the transfer
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The server of an absolute address, "scheme://host:port" in lower case with the scheme's port
// when it names none; empty when it names no host.
std::string ServerOf(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) return {};
    std::string server;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK &&
            scheme && host && port && host[0] != '\0') {
            server = std::string(scheme) + "://" + host + ":" + port;
            for (char& c : server)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(parsed);
    return server;
}

constexpr int kMostRedirects = 5;

}  // namespace

std::string HttpReply::Problem() const {
    if (!refusedRedirect.empty())
        return "The server sent the download on to " + refusedRedirect +
               ", another server, which is not followed.";
    if (!error.empty()) return error;
    if (status != 200) return "The server answered with status " + std::to_string(status) + ".";
    return {};
}

HttpReply HttpGet(const std::string& url, const HttpLimits& limits) {
    static CurlSetup setup;
    HttpReply reply;
    std::unique_ptr<CURL, EasyCloser> curl(curl_easy_init());
    if (!curl) {
        reply.error = "The network library could not be started.";
        return reply;
    }
    char message[CURL_ERROR_SIZE] = "";
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, one at a time, so that each is seen before it is taken.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 30L);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(limits.cancel));
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply.body);

    const std::string server = ServerOf(url);
    std::string current = url;
    // The limit holds for the request as a whole, redirects included.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(limits.totalSeconds);
    for (int redirects = 0;; ++redirects) {
        reply.body.clear();
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(left > 1 ? left : 1));
        const CURLcode result = curl_easy_perform(c);
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.status);
        if (result == CURLE_ABORTED_BY_CALLBACK) {
            reply.cancelled = true;
            reply.error = "The download from " + url + " was cancelled.";
            reply.body.clear();
            return reply;
        }
        if (result != CURLE_OK) {
            reply.error = "The download from " + current + " failed: " +
                          (message[0] != '\0' ? std::string(message) : curl_easy_strerror(result));
            reply.noConnection =
                result == CURLE_COULDNT_CONNECT || result == CURLE_SSL_CONNECT_ERROR;
            reply.body.clear();
            return reply;
        }
        const char* location = nullptr;
        curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &location);
        if (reply.status < 300 || reply.status > 399 || !location) return reply;
        const std::string next = location;
        // Only on to the same server: the same scheme, host and port.
        if ((!StartsWithNoCase(next, "https://") && !StartsWithNoCase(next, "http://")) ||
            server.empty() || ServerOf(next) != server) {
            reply.refusedRedirect = next;
            reply.body.clear();
            return reply;
        }
        if (redirects == kMostRedirects) {
            reply.error = "The download from " + url + " failed: too many redirects.";
            reply.body.clear();
            return reply;
        }
        current = next;
        message[0] = '\0';
        curl_easy_setopt(c, CURLOPT_URL, current.c_str());
    }
}

std::vector<std::string> ServerAddresses(std::string_view setting) {
    std::string address(setting);
    while (!address.empty() && (address.back() == '/' || address.back() == ' ')) address.pop_back();
    while (!address.empty() && address.front() == ' ') address.erase(0, 1);
    if (address.empty()) return {};
    if (StartsWithNoCase(address, "https://")) return {address};
    std::string host = address;
    if (StartsWithNoCase(address, "http://")) {
        host = address.substr(7);
        const size_t slash = host.find('/');
        const std::string hostPort = host.substr(0, slash);
        const size_t colon = hostPort.rfind(':');
        const bool ipv6 = hostPort.find(']') != std::string::npos &&
                          (colon == std::string::npos || colon < hostPort.rfind(']'));
        if (colon != std::string::npos && !ipv6) {
            if (hostPort.substr(colon + 1) != "80") return {address};
            host =
                hostPort.substr(0, colon) + (slash == std::string::npos ? "" : host.substr(slash));
        }
        return {"https://" + host, address};
    }
    return {"https://" + host, "http://" + host};
}

HttpReply HttpSite::Get(std::string_view path) {
    HttpReply reply;
    if (addresses_.empty()) {
        reply.error = "No download server is set.";
        return reply;
    }
    for (size_t i = 0; i < addresses_.size(); ++i) {
        reply = HttpGet(addresses_[i] + std::string(path), limits_);
        if (reply.noConnection && i + 1 < addresses_.size()) continue;
        if (reply.error.empty()) addresses_ = {addresses_[i]};  // it answers: keep to it
        break;
    }
    return reply;
}

std::string UrlEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped += c;
        } else {
            escaped += '%';
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0xF];
        }
    }
    return escaped;
}

}  // namespace tw
