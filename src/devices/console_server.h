#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "devices/consoles.h"
#include "platform/tcp/tcp_server.h"

// The hub of the console conversation: every console, and the meet manager's own client, joins
// this server; it admits consoles by address, checks logins and senders, and relays what passes
// to everybody. It runs on the network thread of its TCP server; what the windows must show is
// handed to `post` in the order it happened, and the network thread never waits for the windows.
// A connection from an address not admitted costs the windows one "Waiting" entry for its
// address at most: its frames are not logged, it hears nothing, and it is closed when it has
// not logged in within a short time or has sent a few frames that are no login. Such addresses
// share their places fairly: each holds at most two, and a new address takes a place from the
// address holding the most, so that a console from a new address is always listed as waiting.
// The meet manager's own connection is read as fast as it sends: its frames never wait behind
// the consoles'.

namespace tw {

struct ConsoleServerEvent {
    enum class Kind {
        ActivityLog,  // text: a line of the activity log
        ScoresLog,    // text: a line of the scores log
        Cell,         // row, col, text: a cell of the connections grid
        Colours,      // the entry panel's console colours are due again
        Waiting,      // text: an address waiting to be admitted
        Gone,         // text: the last connection of a waiting address closed
        LoginRefused,  // text: an address not admitted whose login was refused
    };
    Kind kind;
    std::string text;
    int row = 0;
    int col = 0;
};

// What the server lets connections cost.
inline constexpr size_t kMaxConsoleConnections = 64;    // in all
inline constexpr size_t kMaxConnectionsPerAddress = 8;  // from one address
inline constexpr size_t kMaxWaitingConnections = 16;    // from addresses not admitted, in all
inline constexpr size_t kMaxWaitingPerAddress = 2;      // from one address not admitted
inline constexpr int kWaitingLoginSeconds = 10;         // for a connection not admitted to log in
inline constexpr int kHeldLoginSeconds = 30;            // for the operator to answer a login
inline constexpr int kWaitingFramesRefused = 3;         // frames that are no login, then closed
inline constexpr int kRefusedMinutes = 10;              // an address refused stays refused
// Score data, difficulty values and moves make the window work: each costs a console this many
// messages of its rate, so that a flood of them slows its sender and no other console.
inline constexpr double kScoreDataCost = 5;
TcpLimits ConsoleLimits();

class ConsoleServer {
public:
    using Post = std::function<void(ConsoleServerEvent)>;
    // The clock of the log lines, "hh:nn:ss.zzz".
    using Clock = std::function<std::string()>;

    ConsoleServer(Post post, Clock clock) : post_(std::move(post)), clock_(std::move(clock)) {}
    ~ConsoleServer() { Stop(); }

    // A new, empty user table; listens on `address` ("0.0.0.0": every local address) and `port`
    // (0: a free one). The reason when the port cannot be had.
    std::optional<std::string> Start(const std::string& address, int port);
    void Stop();
    bool Active() const { return tcp_.Listening(); }
    int Port() const { return tcp_.Port(); }
    // Connections closed as soon as they came, for a limit.
    std::uint64_t Refused() const { return tcp_.Refused(); }

    // The meet manager's own client: the connection from `address` and `port` is its.
    void SetOwnClient(const std::string& address, int port);
    // Addresses whose consoles may log in; the own client needs none.
    void SetAdmitted(std::set<std::string> addresses);
    // The operator's answer to a waiting address: its logins go ahead, or it hears "CE" and is
    // closed.
    void Admit(const std::string& address);
    void Refuse(const std::string& address);

    // The scoring system of the event in hand, by which logins are matched to codes.
    void SetSystem2022(bool system2022) { system2022_ = system2022; }
    // "Edit Score / Freeze display" down: nothing is sent.
    void SetFrozen(bool frozen) { frozen_ = frozen; }
    void SetDiscipline(int index) { discipline_ = index == 1 ? 1 : 0; }

    // A frame of the meet manager's (from `command` and `data`), or `command` itself when it is a
    // whole frame, to every console that may hear it, except `except` (0: nobody).
    void BroadcastFrame(std::string_view command, std::string_view data,
                        std::uint64_t except = 0);
    void SendFrameTo(std::uint64_t connection, std::string_view command, std::string_view data);

private:
    void Connected(TcpConnection& connection);
    void Execute(TcpConnection& connection, std::string message);
    void Disconnected(TcpConnection& connection);
    void Login(TcpConnection& connection, const std::string& name);
    void Drop(std::string_view why, std::string_view message);
    bool Accept(const std::string& address);
    std::string OwnAddress() const;
    // A connection from an address not admitted: its address is listed as waiting with the
    // first.
    void CountStranger(const TcpConnection& connection);
    bool Own(const TcpConnection& connection) const;
    // Neither admitted nor the meet manager's own connection.
    bool Stranger(const TcpConnection& connection) const;
    void StrangerSaid(TcpConnection& connection, const std::optional<ClientFrame>& frame,
                      std::string_view message);
    bool Hears(const TcpConnection& connection) const;
    std::string Frame(std::string_view command, std::string_view data) const;
    void Log(std::string_view message) const;

    Post post_;
    Clock clock_;
    TcpServer tcp_;
    std::unique_ptr<TUsers> users_;
    std::atomic<bool> system2022_{false};
    std::atomic<bool> frozen_{false};
    std::atomic<int> discipline_{0};
    mutable std::mutex admission_;  // the fields below
    std::set<std::string> admitted_;
    // Logins held until their address is admitted: connection to address and name.
    std::map<std::uint64_t, std::pair<std::string, std::string>> waitingLogins_;
    // Connections from addresses not admitted (the own address aside), by address, and which
    // connections they are; frames refused on each.
    std::map<std::string, size_t> strangers_;
    std::map<std::uint64_t, std::string> counted_;
    std::map<std::uint64_t, int> refusedFrames_;
    // Connections closed to give their place to a new address, until they have gone.
    std::set<std::uint64_t> evicted_;
    // Addresses the operator refused, until when.
    std::map<std::string, std::chrono::steady_clock::time_point> refused_;
    std::string ownAddress_;
    int ownPort_ = -1;
};

}  // namespace tw
