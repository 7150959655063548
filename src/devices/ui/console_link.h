#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "data/competition.h"
#include "devices/console_batches.h"
#include "devices/console_client.h"
#include "devices/console_server.h"
#include "platform/dialogs/ui.h"
#include "platform/tcp/tcp_client.h"

namespace tw {

class PageFrame;
class ScoringPage;
class TClientsForm;
class TInvalidElements;

// The judging consoles in the running program: the "Tallyo Consoles" menu, the connections
// window, the server, the meet manager's own client with its reader, and the test pulse. The
// server's network thread and the reader hand everything the windows show to this object's
// thread through two bounded queues, which it empties at each tick of `WindowTick`: the
// messages in arrival order, what they change on screen once a tick.
class ConsoleLink : public QObject {
    Q_OBJECT

public:
    ConsoleLink(PageFrame& frame, Competition& competition, Ui& ui, ScoringPage& page);
    ~ConsoleLink() override;

    // "Connections / Activity".
    void Setup1Click();
    void BConnectClick();
    // "Disconnect Consoles", the window's button and the menu's.
    void DisconnectConsolesClick();
    void SendCurrentClick();
    void DisconnectaConsole(int row);
    void TestPulseTimerTimer();
    // Colours the 3-panel entry panel's boxes by the state of the console feeding each.
    void SetConsoleStatus(bool connected);
    void SendClientFrame(std::string_view command, std::string_view data);
    void SendCurrentRoutine(int role);

    // Where the server listens and the own client connects; the machine's own address and the
    // protocol's port unless set before connecting.
    void SetAddress(const std::string& address, int port);
    bool ServerActive() const { return server_.Active(); }
    int Port() const { return server_.Port(); }
    TcpClient& Client() { return client_; }
    TClientsForm& Form() { return *form_; }
    QTimer& TestPulseTimer() { return testPulse_; }
    QTimer& WindowTick() { return windowTick_; }
    // Empties both queues now, as a tick does (tests pump with it).
    void WindowTickTimer();
    // Whether messages of the own client wait for the window's next tick.
    bool MessagesWaiting() { return !inbox_.Empty(); }
    const ConsoleServer& Server() const { return server_; }
    StringGrid& GridConnections() { return gridConnections_; }
    const std::vector<std::string>& ConnectedClients() const { return connectedClients_; }

private:
    void ShowServerBatch(const ConsoleWindowBatch& batch, ConsoleOutbox& shown);
    // Handles one message: frames and moves go at once, what it shows joins `shown`.
    void ClientMessage(const InboxMessage& message, ConsoleOutbox& shown);
    // Handles messages in order; runs of score data go into the entry panel together.
    void ClientMessages(const std::vector<InboxMessage>& messages, ConsoleOutbox& shown);
    // Handles one message of a run, unless it carries marks for what is no longer in hand.
    void HandleInHand(const InboxMessage& message, ConsoleOutbox& out);
    // The event or entry in hand may have changed: marks that came before are for the other.
    void InHandChanged();
    // Sends what `out` sends and adds what it shows to `shown`.
    void Shown(ConsoleOutbox& out, ConsoleOutbox& shown);
    void Send(ConsoleOutbox& out);
    void Show(ConsoleOutbox& shown);
    void CallWindowTick();
    void ClientDisconnected();
    bool ConnectClient();
    void CloseClient();
    void Deliver(ConsoleOutbox& out);
    ConsoleScene Scene(ConsoleOptions options);
    ConsoleOptions Options() const;
    void EventChosen();
    void SaveLogFile();
    void KeepOptions();
    std::set<std::string> AdmittedAddresses() const;
    void KeepAdmitted(const std::string& address);
    std::string Now() const;

    PageFrame& frame_;
    Competition& competition_;
    Ui& ui_;
    ScoringPage& page_;
    StringGrid gridConnections_;
    std::vector<std::string> connectedClients_;
    ClientInfo info_;
    std::string listenAddress_;
    int port_ = kConsolePort;
    int setUp_ = 0;  // the window's tag: 1 once opened
    int clientTag_ = 0;  // 1 while the meet manager itself closes its connection
    TClientsForm* form_ = nullptr;
    TInvalidElements* notice_ = nullptr;
    QTimer testPulse_;
    ConsoleServer server_;
    TcpClient client_;
    QTimer windowTick_;
    ConsoleWindowQueue serverEvents_;
    ConsoleInbox inbox_;
    bool ticking_ = false;  // a box shown by a message runs the event loop: no tick inside it
    bool errorShown_ = false;
    std::atomic<int> generation_{0};
    // What is in hand (event, entry, panel), and a number that changes with it, which the
    // reader gives each message as it comes.
    std::string inHandKey_;
    std::atomic<std::uint64_t> inHand_{0};
};

ConsoleLink* AttachConsoles(PageFrame& frame, Competition& competition, Ui& ui, ScoringPage& page);

}  // namespace tw
