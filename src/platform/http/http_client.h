#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

// Downloads from the maker's web server: one blocking GET at a time, the whole reply kept in
// memory. Used for files the programs fetch on request (rule files, lists), never for code.

namespace tw {

struct HttpReply {
    long status = 0;    // the HTTP status of the reply, 0 when none came
    std::string body;   // the reply as received, bytes untouched
    std::string error;  // why no complete reply came; empty when one did, whatever its status
    // No connection could be made at all: nothing answers there, or not in TLS. Another
    // address of the same server may still answer.
    bool noConnection = false;
    bool cancelled = false;  // the user stopped it
    // The address a redirect named that was not followed: another server, or plain HTTP after
    // HTTPS. The reply is then the redirect itself, without its body.
    std::string refusedRedirect;

    // A complete reply with status 200.
    bool Ok() const { return error.empty() && status == 200; }
    // What to tell the user about a reply that is not Ok.
    std::string Problem() const;
};

// The most a reply may hold: the files fetched are a few hundred kilobytes at most.
inline constexpr std::size_t kMaxReplyBytes = 16 * 1024 * 1024;

// How long a request may take in all, however slowly its server answers.
inline constexpr long kRequestSeconds = 60;

struct HttpLimits {
    long totalSeconds = kRequestSeconds;
    // Set from another thread, it ends the request within about a second.
    const std::atomic<bool>* cancel = nullptr;
};

// One GET of `url`, following at most five redirects, each only on to the same server (an
// HTTPS request never to a plain HTTP address), and giving up on a connection that cannot be
// made within 15 seconds, that stalls for 30, or that has not ended within the limit.
HttpReply HttpGet(const std::string& url, const HttpLimits& limits = {});

// The addresses a server setting is tried at, in order: an address without a scheme, or a
// plain HTTP address on the standard port, is tried over HTTPS first; an explicit "https://"
// is only ever tried over HTTPS; a plain HTTP address with a port of its own only as given.
// Trailing slashes are dropped.
std::vector<std::string> ServerAddresses(std::string_view setting);

// A web server as its setting names it. The first request finds which of its addresses
// answers (HTTPS where the server offers it); the requests after it go there.
class HttpSite {
public:
    explicit HttpSite(std::string_view setting) : addresses_(ServerAddresses(setting)) {}

    // GET of `path` ("/folder/file") on the server.
    HttpReply Get(std::string_view path);
    // The limits of the requests from now on.
    void SetLimits(HttpLimits limits) { limits_ = limits; }
    // The address the requests go to.
    const std::string& Address() const { return addresses_.front(); }

private:
    std::vector<std::string> addresses_;
    HttpLimits limits_;
};

// `text` with every byte outside the letters, digits and "-._~" written %XX: a name from a
// list made safe to stand in a path.
std::string UrlEscape(std::string_view text);

}  // namespace tw
