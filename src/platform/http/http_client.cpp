/*
 * Downloads over http and https with libcurl, which is loaded at the first request. HttpSite::Get
 * tries its addresses in order through HttpGet, which follows redirects itself within one server
 * and one overall time limit, and gathers the body through callbacks. ServerAddresses turns a
 * typed setting into a list of addresses to try, https first where both schemes are possible.
 * Failures travel in the HttpReply, and Problem turns them into one message.
 */
#include "platform/http/http_client.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <cctype>
#include <chrono>
#include <memory>

namespace tw {
namespace {

// The network library, loaded by the first download rather than with the program: it brings
// some twenty libraries of its own (TLS, Kerberos, LDAP, SSH, ...), which every start would
// otherwise load and relocate before its first window, for a download most starts never make.
struct Curl {
    // The types come from curl's own header, so calls through these pointers are checked like
    // direct ones. A function added here also needs its lookup in LoadCurl.
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_url) url;
    decltype(&curl_url_cleanup) url_cleanup;
    decltype(&curl_url_set) url_set;
    decltype(&curl_url_get) url_get;
    decltype(&curl_free) free;
};

// The library set up once, or nothing when it cannot be loaded.
const Curl* LoadCurl() {
    // The static is initialised once even when threads arrive together. A failed load is kept as
    // well: later calls get null again without another try.
    static const std::unique_ptr<const Curl> loaded = []() -> std::unique_ptr<const Curl> {
        // RTLD_NOW resolves the library's functions here, so one that is missing makes the load
        // fail instead of a later call.
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        auto curl = std::make_unique<Curl>();
        bool found = true;
        // One missing function clears `found` for good, and the library is then not used at all.
        const auto find = [&]<typename Function>(Function& function, const char* name) {
            function = reinterpret_cast<Function>(dlsym(library, name));
            found = found && function;
        };
        find(curl->global_init, "curl_global_init");
        find(curl->easy_init, "curl_easy_init");
        find(curl->easy_cleanup, "curl_easy_cleanup");
        find(curl->easy_setopt, "curl_easy_setopt");
        find(curl->easy_perform, "curl_easy_perform");
        find(curl->easy_getinfo, "curl_easy_getinfo");
        find(curl->easy_strerror, "curl_easy_strerror");
        find(curl->url, "curl_url");
        find(curl->url_cleanup, "curl_url_cleanup");
        find(curl->url_set, "curl_url_set");
        find(curl->url_get, "curl_url_get");
        find(curl->free, "curl_free");
        if (!found || curl->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
        return curl;
    }();
    return loaded.get();
}

// The cleanup function is itself a loaded pointer, so the deleter carries the table. With no
// library the handle is null, and unique_ptr does not call the deleter for null.
struct EasyCloser {
    const Curl* curl;
    void operator()(CURL* easy) const { curl->easy_cleanup(easy); }
};

// libcurl calls this for each piece of the body as it arrives. The size is checked before
// appending, so the body never grows past kMaxReplyBytes, even when the server announced no
// length.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    if (body->size() + bytes > kMaxReplyBytes) return 0;  // ends the transfer with an error
    body->append(data, bytes);
    return bytes;
}

// Called repeatedly during a transfer, also while no data arrives, so a flag set by another thread
// takes effect within about a second. A null flag means the request cannot be cancelled.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel && *cancel ? 1 : 0;  // non-zero ends the transfer
}

// Only `text` is folded to lower case, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The server of an absolute address, "scheme://host:port" in lower case with the scheme's port
// when it names none; empty when it names no host.
std::string ServerOf(const Curl& curl, const std::string& url) {
    CURLU* parsed = curl.url();
    if (!parsed) return {};
    std::string server;
    if (curl.url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        // The default port is filled in so that an https address without a port and one naming 443
        // compare equal.
        if (curl.url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl.url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl.url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK &&
            scheme && host && port && host[0] != '\0') {
            server = std::string(scheme) + "://" + host + ":" + port;
            for (char& c : server)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // The parts were allocated by libcurl and must go back through its own free; those not
        // obtained are still null, which it accepts.
        curl.free(scheme);
        curl.free(host);
        curl.free(port);
    }
    curl.url_cleanup(parsed);
    return server;
}

constexpr int kMostRedirects = 5;

}  // namespace

// The refused redirect comes first because HttpGet leaves `error` empty for it, and the bare 3xx
// status would say less. Any status but 200 counts as a problem, 204 included.
std::string HttpReply::Problem() const {
    if (!refusedRedirect.empty())
        return "The server sent the download on to " + refusedRedirect +
               ", another server, which is not followed.";
    if (!error.empty()) return error;
    if (status != 200) return "The server answered with status " + std::to_string(status) + ".";
    return {};
}

HttpReply HttpGet(const std::string& url, const HttpLimits& limits) {
    HttpReply reply;
    const Curl* library = LoadCurl();
    std::unique_ptr<CURL, EasyCloser> curl(library ? library->easy_init() : nullptr,
                                           EasyCloser{library});
    // Covers both a library that did not load and a handle that could not be made.
    if (!curl) {
        reply.error = "The network library could not be started.";
        return reply;
    }
    char message[CURL_ERROR_SIZE] = "";
    CURL* c = curl.get();
    library->easy_setopt(c, CURLOPT_URL, url.c_str());
    library->easy_setopt(c, CURLOPT_ERRORBUFFER, message);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    library->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    library->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, one at a time, so that each is seen before it is taken.
    library->easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    library->easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    // A transfer slower than 1 byte a second for 30 seconds is given up as stalled.
    library->easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    library->easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 30L);
    // Progress reporting is off by default, and without this line Progress would not be called and
    // cancelling would do nothing.
    library->easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    library->easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    library->easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(limits.cancel));
    // Refuses a reply whose announced length is too large; Collect stops one that announces none.
    library->easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
    library->easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
    library->easy_setopt(c, CURLOPT_WRITEDATA, &reply.body);

    // Each redirect is compared with the server first asked, not with the previous hop. If this is
    // empty, every redirect is refused.
    const std::string server = ServerOf(*library, url);
    std::string current = url;
    // The limit holds for the request as a whole, redirects included.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(limits.totalSeconds);
    for (int redirects = 0;; ++redirects) {
        // A redirect's own body would otherwise stand in front of the final reply.
        reply.body.clear();
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // libcurl takes 0 as no limit, so at least 1 ms is passed. With a limit of 60 seconds and
        // 59.5 spent, the next request gets 500 ms.
        library->easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(left > 1 ? left : 1));
        const CURLcode result = library->easy_perform(c);
        library->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.status);
        if (result == CURLE_ABORTED_BY_CALLBACK) {
            reply.cancelled = true;
            reply.error = "The download from " + url + " was cancelled.";
            reply.body.clear();
            return reply;
        }
        if (result != CURLE_OK) {
            reply.error = "The download from " + current + " failed: " +
                          (message[0] != '\0' ? std::string(message) : library->easy_strerror(result));
            // Only a failed connection lets HttpSite::Get try its next address; a timeout or a
            // broken transfer does not.
            reply.noConnection =
                result == CURLE_COULDNT_CONNECT || result == CURLE_SSL_CONNECT_ERROR;
            reply.body.clear();
            return reply;
        }
        const char* location = nullptr;
        library->easy_getinfo(c, CURLINFO_REDIRECT_URL, &location);
        // A 3xx reply without a target, such as 304, goes back as it is, and Problem reports its
        // status.
        if (reply.status < 300 || reply.status > 399 || !location) return reply;
        // Copied because the text belongs to the handle and does not outlast the next request.
        const std::string next = location;
        // Only on to the same server: the same scheme, host and port.
        if ((!StartsWithNoCase(next, "https://") && !StartsWithNoCase(next, "http://")) ||
            server.empty() || ServerOf(*library, next) != server) {
            reply.refusedRedirect = next;
            reply.body.clear();
            return reply;
        }
        // Five redirects are followed, making six requests at most; a sixth redirect ends here.
        if (redirects == kMostRedirects) {
            reply.error = "The download from " + url + " failed: too many redirects.";
            reply.body.clear();
            return reply;
        }
        current = next;
        // Cleared so that a later failure does not show the text of an earlier request.
        message[0] = '\0';
        library->easy_setopt(c, CURLOPT_URL, current.c_str());
    }
}

// Gives the addresses in the order to try them. An explicit https address stands alone, so it
// never falls back to http; a bare host gives https, then http. A blank setting gives an empty
// list, which HttpSite::Get reports.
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
        // In a bracketed IPv6 host such as [::1] the last colon is part of the address, not the
        // start of a port.
        const bool ipv6 = hostPort.find(']') != std::string::npos &&
                          (colon == std::string::npos || colon < hostPort.rfind(']'));
        if (colon != std::string::npos && !ipv6) {
            // A port other than 80 is kept with http alone. Port 80 is dropped for the https try:
            // host:80/data becomes host/data under https, followed by the address as set.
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
        // A reply with an error status, such as 404, also counts as an answer. The list shrinks to
        // one address, so the loop must end here.
        if (reply.error.empty()) addresses_ = {addresses_[i]};  // it answers: keep to it
        break;
    }
    return reply;
}

// Works byte by byte: a space becomes %20 and a two-byte UTF-8 letter becomes two escapes. A slash
// becomes %2F, so pass a single path part or value, not a whole path.
std::string UrlEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char c : text) {
        // A negative char would be invalid for isalnum and would give a wrong index into kHex.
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
