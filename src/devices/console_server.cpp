/*
 * Gates and relays the traffic between the judges' consoles and the meet manager's own client. A
 * new address passes Accept, and its connection then waits as a stranger until Admit or Refuse
 * answers for the address. Frames from admitted connections go through Execute, which checks
 * login, role and sender code before BroadcastFrame passes them on. Admission state is shared
 * under admission_, while logins live in users_ and are changed inside WithConnections. Where both
 * locks are needed, the connection list comes first and admission_ second. Results reach the
 * window as events through post_, and frozen_ silences outgoing frames while bookkeeping goes on.
 */
#include "devices/console_server.h"

#include <chrono>
#include <vector>

#include "data/text_helpers.h"

namespace tw {

using Connections = std::vector<std::shared_ptr<TcpConnection>>;

TcpLimits ConsoleLimits() {
    TcpLimits limits;
    limits.maxConnections = kMaxConsoleConnections;
    limits.maxPerAddress = kMaxConnectionsPerAddress;
    return limits;
}

// Stops the old listener before replacing users_, because the handlers reach users_ through this
// object. The admitted addresses and the own client's address and port are kept across a restart.
std::optional<std::string> ConsoleServer::Start(const std::string& address, int port) {
    Stop();
    users_ = std::make_unique<TUsers>();
    {
        // These records belong to the previous run, most of them keyed by its connection ids.
        // Clearing refused_ as well means that a restart forgets earlier refusals.
        std::lock_guard lock(admission_);
        waitingLogins_.clear();
        strangers_.clear();
        counted_.clear();
        refusedFrames_.clear();
        evicted_.clear();
        refused_.clear();
    }
    TcpServer::Handlers handlers;
    handlers.accept = [this](const std::string& a) { return Accept(a); };
    handlers.connected = [this](TcpConnection& c) { Connected(c); };
    handlers.message = [this](TcpConnection& c, std::string m) { Execute(c, std::move(m)); };
    handlers.oversize = [this](TcpConnection& c) {
        // A stranger's overlong message leaves no log line, in keeping with how its other frames
        // are treated.
        if (Stranger(c)) return;
        Log("message from " + c.PeerAddress() + " longer than " +
            std::to_string(kMaxConsoleMessage) + " bytes: connection closed");
    };
    handlers.disconnected = [this](TcpConnection& c) { Disconnected(c); };
    return tcp_.Listen(address, port, ctl::EOT, kMaxConsoleMessage, std::move(handlers),
                       ConsoleLimits());
}

// Decides by address alone, since no port is given here. Admitted addresses and the own computer
// bypass the waiting limits. Saying yes does not count the newcomer: CountStranger does that once
// the connection exists.
bool ConsoleServer::Accept(const std::string& address) {
    std::optional<std::uint64_t> evicted;
    bool gone = false;
    std::string from;
    {
        std::lock_guard lock(admission_);
        if (admitted_.contains(address) || address == ownAddress_) return true;
        if (const auto refused = refused_.find(address); refused != refused_.end()) {
            // A refusal expires lazily: the entry stays until the address tries again after its
            // time, and is then removed so that the attempt is judged like a new one.
            if (std::chrono::steady_clock::now() < refused->second) return false;
            refused_.erase(refused);
        }
        const auto here = strangers_.find(address);
        const size_t held = here == strangers_.end() ? 0 : here->second;
        if (held >= kMaxWaitingPerAddress) return false;
        size_t waiting = 0;
        auto most = strangers_.end();
        for (auto it = strangers_.begin(); it != strangers_.end(); ++it) {
            waiting += it->second;
            // The strict comparison keeps the first address met when two hold equally many. With A
            // holding 3 and B holding 1, A gives up a place and is left with 2.
            if (most == strangers_.end() || it->second > most->second) most = it;
        }
        if (waiting < kMaxWaitingConnections) return true;
        // An address already waiting keeps what it has; a new one takes the oldest place of
        // the address that holds the most.
        if (held > 0 || most == strangers_.end()) return false;
        from = most->first;
        for (const auto& [id, where] : counted_)
            if (where == from) {
                evicted = id;
                break;
            }
        if (!evicted) return false;
        counted_.erase(*evicted);
        // The id moves from counted_ to evicted_ so that the place is given back once only.
        // CountStranger will not count the closing connection again, and Disconnected still knows
        // it for a stranger without lowering the count a second time.
        evicted_.insert(*evicted);
        if (--most->second == 0) {
            strangers_.erase(most);
            gone = true;
        }
    }
    // Done after admission_ is released, so the connection list is not reached while that lock is
    // held. The id is set here, because the paths that found none have already returned.
    if (const auto connection = tcp_.Find(*evicted)) connection->Close();
    if (gone) post_({ConsoleServerEvent::Kind::Gone, from});
    return true;
}

// Both helpers take admission_ themselves, so call this without holding it.
bool ConsoleServer::Stranger(const TcpConnection& connection) const {
    return !Hears(connection) && !Own(connection);
}

void ConsoleServer::Stop() { tcp_.Stop(); }

void ConsoleServer::SetOwnClient(const std::string& address, int port) {
    {
        std::lock_guard lock(admission_);
        ownAddress_ = address;
        ownPort_ = port;
    }
    // A connection accepted before its port was known is the meet manager's all the same.
    tcp_.WithConnections([&](const Connections& connections) {
        for (const auto& connection : connections)
            if (Own(*connection)) connection->Unthrottle();
    });
}

// Replaces the whole set but replays no held login, which only Admit does. Open connections are
// judged by the new set from their next check, because Hears reads it afresh.
void ConsoleServer::SetAdmitted(std::set<std::string> addresses) {
    std::lock_guard lock(admission_);
    admitted_ = std::move(addresses);
}

// The port is compared too, because a console may run on the same computer as the meet manager and
// share its address.
bool ConsoleServer::Own(const TcpConnection& connection) const {
    std::lock_guard lock(admission_);
    return connection.PeerPort() == ownPort_ && connection.PeerAddress() == ownAddress_;
}

bool ConsoleServer::Hears(const TcpConnection& connection) const {
    std::lock_guard lock(admission_);
    // The own-client test is written out again instead of calling Own, which would take admission_
    // a second time.
    return admitted_.contains(connection.PeerAddress()) ||
           (connection.PeerPort() == ownPort_ && connection.PeerAddress() == ownAddress_);
}

std::string ConsoleServer::Frame(std::string_view command, std::string_view data) const {
    // A command containing SOH is already a whole frame and goes out untouched, with data ignored.
    // Execute relies on this to relay a received message with its sender code intact.
    if (command.find(ctl::SOH) != std::string_view::npos) return std::string(command);
    return BuildClientFrame(command, ConsoleProtocols().disciplines[discipline_ == 1 ? 1 : 0],
                            kManagerCode, data);
}

void ConsoleServer::Log(std::string_view message) const {
    post_({ConsoleServerEvent::Kind::ActivityLog, clock_() + "s:" + ConsoleLogText(message)});
}

void ConsoleServer::Drop(std::string_view why, std::string_view message) {
    Log(std::string(why) + ", dropped: " + std::string(message));
}

// Builds the frame once and sends it to connections that Hears accepts, so strangers receive
// nothing. The connection whose id is `except` is passed over.
void ConsoleServer::BroadcastFrame(std::string_view command, std::string_view data,
                                   std::uint64_t except) {
    if (frozen_) return;
    const std::string frame = Frame(command, data);
    tcp_.WithConnections([&](const Connections& connections) {
        for (const auto& connection : connections)
            if (connection->Id() != except && Hears(*connection)) connection->Send(frame);
    });
}

void ConsoleServer::SendFrameTo(std::uint64_t id, std::string_view command,
                                std::string_view data) {
    if (frozen_) return;
    if (const auto connection = tcp_.Find(id)) connection->Send(Frame(command, data));
}

void ConsoleServer::Connected(TcpConnection& connection) {
    // Entered before any login, so users_ knows the connection while its name is still unset.
    // Execute and Login therefore test for both an empty name and kNotConnected.
    users_->Add(connection.Id());
    if (Own(connection)) connection.Unthrottle();
    if (!Stranger(connection)) {
        post_({ConsoleServerEvent::Kind::Colours, {}});
        return;
    }
    // The deadline runs until a held login extends it, or until Admit or the manager's own login
    // lifts it with KeepOpen.
    connection.CloseAfter(std::chrono::seconds(kWaitingLoginSeconds));
    // The meet manager's own client may come before its port is known: a connection from this
    // computer is known for what it is by its first frame.
    if (connection.PeerAddress() != OwnAddress()) CountStranger(connection);
}

std::string ConsoleServer::OwnAddress() const {
    std::lock_guard lock(admission_);
    return ownAddress_;
}

// May be called repeatedly for one connection: Connected and Execute both do so, and only the
// first call counts. Three connections from one address raise its count to 3 but post Waiting
// once, when the count leaves 0.
void ConsoleServer::CountStranger(const TcpConnection& connection) {
    const std::string& address = connection.PeerAddress();
    bool first = false;
    {
        std::lock_guard lock(admission_);
        if (counted_.contains(connection.Id()) || evicted_.contains(connection.Id())) return;
        counted_[connection.Id()] = address;
        first = strangers_[address]++ == 0;
    }
    if (first) post_({ConsoleServerEvent::Kind::Waiting, address});
}

void ConsoleServer::StrangerSaid(TcpConnection& connection,
                                 const std::optional<ClientFrame>& frame,
                                 std::string_view message) {
    std::lock_guard lock(admission_);
    // The first CC is held with its name for Admit to replay, and gets a longer wait. Anything
    // after it, a second CC included, falls through to the count of refused frames.
    if (frame && frame->command == "CC" && !waitingLogins_.contains(connection.Id())) {
        waitingLogins_[connection.Id()] = {connection.PeerAddress(), frame->data};
        connection.CloseAfter(std::chrono::seconds(kHeldLoginSeconds));
        return;
    }
    (void)message;  // not logged: an address not admitted costs the windows nothing
    if (++refusedFrames_[connection.Id()] >= kWaitingFramesRefused) connection.Close();
}

// The order of checks matters: strangers are turned aside before anything is logged, then the
// command, the right to send it, the login and the sender code are tested, and only a frame that
// passes them all is relayed.
void ConsoleServer::Execute(TcpConnection& connection, std::string message) {
    const std::optional<ClientFrame> frame = ParseClientFrame(message);
    const bool own = Own(connection);
    const bool stranger = !own && !Hears(connection);
    if (stranger) CountStranger(connection);
    // Either sign is enough: the manager's user name, compared without regard to case and
    // surrounding spaces, or the manager's sender code under some other name.
    const bool inManagersName = frame && frame->command == "CC" &&
                                (SameUpperCase1252(Trim(frame->data), kManagerUserName) ||
                                 frame->sender == kManagerCode);
    if (stranger && !inManagersName) return StrangerSaid(connection, frame, message);
    if (stranger) {
        // Counted on the address's one summary line, never in the session's log.
        post_({ConsoleServerEvent::Kind::LoginRefused, connection.PeerAddress()});
        if (!frozen_) connection.Send(Frame("CE", kNameTaken));
        connection.Close();
        return;
    }
    Log(message);
    if (!frame) return Drop("not a frame", message);
    const std::string& command = frame->command;
    if (!KnownConsoleCommand(command)) return Drop("unknown command", message);
    // TP is logged but neither relayed nor tied to a login.
    if (command == "TP") return;
    if (command == "CC") {
        // Nobody but the meet manager's own connection speaks as the meet manager.
        if (!own && (SameUpperCase1252(Trim(frame->data), kManagerUserName) ||
                     frame->sender == kManagerCode)) {
            if (!frozen_) connection.Send(Frame("CE", kNameTaken));
            connection.Close();
            return;
        }
        // The own client may have connected before its port was known and been given a stranger's
        // deadline, which is lifted here.
        if (own) connection.KeepOpen();
        return Login(connection, frame->data);
    }
    if (ManagerOnlyCommand(command) && !own) return Drop("sent by a console", message);
    // The extra cost is charged before the login and sender checks, so score frames that end up
    // dropped are paid for too.
    if (command == "SD" || command == "DS" || command == "MV") connection.Charge(kScoreDataCost - 1);
    const std::string login = users_->GetName(connection.Id());
    if (login.empty() || login == kNotConnected) return Drop("not logged in", message);
    const int role = own ? kManagerRole : RoleOfLogin(login, system2022_);
    // The sender code must be the one for the role behind the login, so a console cannot send
    // marks as another judge. CM is exempt, which also lets a login without a role (0) send it.
    if (command != "CM" && (role == 0 || ConsoleCode(role) != frame->sender))
        return Drop("sender code does not match the login \"" + login + "\"", message);

    if (command == "CM") post_({ConsoleServerEvent::Kind::ScoresLog, frame->data});
    const int col = command == "IP"   ? ConnectionCol::IP
                    : command == "CN" ? ConnectionCol::Name
                    : command == "CS" ? ConnectionCol::Status
                                      : 0;
    if (col) post_({ConsoleServerEvent::Kind::Cell, frame->data, role, col});
    post_({ConsoleServerEvent::Kind::Colours, {}});
    BroadcastFrame(message, {});
}

// The checks and SetName run inside one WithConnections call, so two logins cannot both find a
// seat free. A refusal is only flagged there and answered after the list is released.
void ConsoleServer::Login(TcpConnection& connection, const std::string& name) {
    bool refused = false;
    const bool own = Own(connection);
    tcp_.WithConnections([&](const Connections& connections) {
        // One login a connection: a console logged in does not become another judge.
        const std::string current = users_->GetName(connection.Id());
        if (!own && !current.empty() && current != kNotConnected) {
            refused = true;
            return;
        }
        // One console a seat, whichever of the seat's names it logs in with.
        if (const auto holder = users_->FindByRole(RoleOfLogin(name, system2022_), system2022_);
            holder && !own) {
            refused = true;
            return;
        }
        if (const auto taken = users_->FindByName(name)) {
            if (!own || *taken == connection.Id()) {
                refused = true;
                return;
            }
            // The meet manager is back on a new connection before its dropped one was noticed:
            // the old one goes, without announcing that the meet manager left.
            users_->SetName(*taken, std::string(kNotConnected));
            for (const auto& other : connections)
                if (other->Id() == *taken) other->Close();
        }
        // The newcomer first learns who is present, then its own login is announced to everyone
        // heard, itself included. With A and B logged in, C receives CC for A, B and C, while A
        // and B receive CC for C.
        if (!frozen_)
            for (const auto& other : connections) {
                if (other->Id() == connection.Id()) continue;
                const std::string otherName = users_->GetName(other->Id());
                if (!otherName.empty() && otherName != kNotConnected)
                    connection.Send(Frame("CC", otherName));
            }
        users_->SetName(connection.Id(), name);
        // While frozen the login is still recorded, but nobody is told of it.
        if (frozen_) return;
        const std::string announcement = Frame("CC", name);
        for (const auto& other : connections)
            if (Hears(*other)) other->Send(announcement);
    });
    if (refused) {
        if (!frozen_) connection.Send(Frame("CE", kNameTaken));
        connection.Close();
    }
}

void ConsoleServer::Admit(const std::string& address) {
    std::vector<std::pair<std::uint64_t, std::string>> logins;
    {
        std::lock_guard lock(admission_);
        // Must precede the replayed logins: Login announces only to connections that Hears
        // accepts, and the newcomer would otherwise miss its own announcement.
        admitted_.insert(address);
        refused_.erase(address);
        strangers_.erase(address);
        // Without this, Disconnected would later take these connections for strangers and skip the
        // CD frame that announces their leaving.
        std::erase_if(counted_, [&](const auto& entry) { return entry.second == address; });
        // The connection list is never locked inside this lock: broadcasts take them the other
        // way round.
        for (auto it = waitingLogins_.begin(); it != waitingLogins_.end();) {
            if (it->second.first == address) {
                logins.emplace_back(it->first, it->second.second);
                it = waitingLogins_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // A connection may have closed since its login was held, and is then skipped. Several logins
    // from one address are judged in turn, so a second one for the same seat is refused.
    for (const auto& [id, name] : logins)
        if (const auto connection = tcp_.Find(id)) {
            connection->KeepOpen();
            Login(*connection, name);
        }
    // The address's other connections are admitted too and no longer wait for a login.
    tcp_.WithConnections([&](const Connections& connections) {
        for (const auto& connection : connections)
            if (connection->PeerAddress() == address) connection->KeepOpen();
    });
}

void ConsoleServer::Refuse(const std::string& address) {
    {
        std::lock_guard lock(admission_);
        // Reconnecting does not undo the operator's answer.
        refused_[address] =
            std::chrono::steady_clock::now() + std::chrono::minutes(kRefusedMinutes);
    }
    // The shared pointers keep the connections alive after the list is released, so sending and
    // closing happen outside it. The manager's own connection is left out even when its address is
    // refused.
    std::vector<std::shared_ptr<TcpConnection>> refused;
    tcp_.WithConnections([&](const Connections& connections) {
        for (const auto& connection : connections)
            if (connection->PeerAddress() == address && !Own(*connection))
                refused.push_back(connection);
    });
    for (const auto& connection : refused) {
        if (!frozen_) connection->Send(Frame("CE", kNotAdmitted));
        connection->Close();
    }
}

// Undoes what the connection left behind. Strangers end quietly, with at most a Gone event, while
// others have their leaving announced if they were logged in.
void ConsoleServer::Disconnected(TcpConnection& connection) {
    const std::string name = users_->Remove(connection.Id());
    bool gone = false;
    bool stranger = false;
    {
        std::lock_guard lock(admission_);
        waitingLogins_.erase(connection.Id());
        refusedFrames_.erase(connection.Id());
        stranger = evicted_.erase(connection.Id()) > 0;
        if (const auto counted = counted_.find(connection.Id()); counted != counted_.end()) {
            stranger = true;
            const auto left = strangers_.find(counted->second);
            // Gone is posted only when the last waiting connection of the address leaves: from 2
            // to 1 nothing is posted, from 1 to 0 it is.
            if (left != strangers_.end() && --left->second == 0) {
                strangers_.erase(left);
                gone = true;
            }
            counted_.erase(counted);
        }
    }
    if (gone) post_({ConsoleServerEvent::Kind::Gone, connection.PeerAddress()});
    if (stranger) return;
    // A connection that never logged in, or whose name Login reset when the meet manager returned,
    // has no leaving to announce.
    if (!Trim(name).empty() && name != kNotConnected)
        BroadcastFrame("CD", name, connection.Id());
    post_({ConsoleServerEvent::Kind::Colours, {}});
}

}  // namespace tw
