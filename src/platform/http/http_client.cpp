#include "platform/http/http_client.h"

#include <curl/curl.h>

#include <cctype>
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

}  // namespace

std::string HttpReply::Problem() const {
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
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR,
                     StartsWithNoCase(url, "https://") ? "https" : "http,https");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 30L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, limits.totalSeconds);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(limits.cancel));
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply.body);

    const CURLcode result = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.status);
    if (result == CURLE_ABORTED_BY_CALLBACK) {
        reply.cancelled = true;
        reply.error = "The download from " + url + " was cancelled.";
        reply.body.clear();
    } else if (result != CURLE_OK) {
        reply.error = "The download from " + url + " failed: " +
                      (message[0] != '\0' ? std::string(message) : curl_easy_strerror(result));
        reply.noConnection = result == CURLE_COULDNT_CONNECT || result == CURLE_SSL_CONNECT_ERROR;
        reply.body.clear();
    }
    return reply;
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
