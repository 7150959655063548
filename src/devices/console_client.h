#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "devices/consoles.h"
#include "scoring/announcer.h"
#include "scoring/scoring_session.h"

// The meet manager's own side of the console conversation: what it does with each message the
// server relays to it (logins, statuses, the consoles' marks) and the briefing it sends the
// consoles about the entry in hand. Everything runs on the window's thread over the scoring
// session; the frames to send come back in an outbox, so nothing here needs a socket.

namespace tw {

// The meet manager's own particulars in the conversation.
struct ClientInfo {
    std::string ip;
    std::string discipline = "FREE";
    std::string computerName;
    std::string userName = std::string(kManagerUserName);
    std::string code = std::string(kManagerCode);
};

// The options of the connections window that the briefing reads.
struct ConsoleOptions {
    int discipline = 0;  // 0 "Free Routine", 1 "Technical Routine"
    bool hideSwimmers = false;
    bool hideFeedback = false;
};

// What the scoring page is asked to do after a console's move message.
enum class ConsoleMove { None, Commit, StepBack };

struct ConsoleOutbox {
    std::vector<std::string> viaClient;  // whole frames, through the own client
    std::vector<std::string> toAll;      // whole frames, to every console through the server
    std::vector<std::string> activityLog;
    std::vector<std::string> scoresLog;
    std::optional<std::string> error;  // a refused login, shown in a box
    ConsoleMove move = ConsoleMove::None;
    bool panelChanged = false;    // marks, times or penalties arrived: the panel shows them
    bool coloursChanged = false;  // the console colours are due again
};

// What the client side works on: the event in hand and the window's state.
struct ConsoleScene {
    ScoringSession& session;
    const Competition& competition;
    const AnnouncerScreen& announcer;
    StringGrid& GridConnections;
    std::vector<std::string>& ConnectedClients;
    const ClientInfo& info;
    ConsoleOptions options;
    bool frozen = false;
    std::string time;  // "hh:nn:ss.zzz" for the log lines
};

bool System2022(const ScoringSession& session);

// A frame of the meet manager's own.
std::string ManagerFrame(const ClientInfo& info, std::string_view command, std::string_view data);

void HandleClientMessage(ConsoleScene& scene, std::string_view message, ConsoleOutbox& out);
// Whether `message` carries marks, difficulty values or a move: they hold only for the event
// and entry in hand when they came.
bool BoundToEntry(std::string_view message);
// Such a message that came for an event or entry no longer in hand: logged once, never applied.
void DropForAnotherEntry(const ConsoleScene& scene, std::string_view message, ConsoleOutbox& out);
void ApplyConsoleData(ConsoleScene& scene, const ClientFrame& frame, ConsoleOutbox& out);
// The briefing: for every console (role 0) or for the console of `role` that has just logged in.
void SendCurrentRoutine(ConsoleScene& scene, int role, ConsoleOutbox& out);

// Whether a field of score data is what its box or cell takes when typed.
bool ConsoleMarkField2022(std::string_view field);
bool ConsoleCountField(std::string_view field);
bool ConsoleDifficultyField(std::string_view field);
bool ConsoleVerdictField(std::string_view field);
bool ConsoleTimeField(std::string_view field);
bool ConsolePenaltyField(std::string_view field);
bool ConsoleMarkField3Panel(std::string_view field);

}  // namespace tw
