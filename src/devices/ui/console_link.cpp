/*
 * Runs the meet manager's side of its consoles: a server that the consoles reach, and a client of
 * its own that joins this server like any console and receives their messages. Server events and
 * client messages are queued as they arrive, and a single-shot window tick takes them out, so the
 * window's widgets change in batches. Each message is handled against a fresh scene and fills an
 * outbox, whose frames and move go out first and whose log lines, colours and error are shown at
 * the end of the tick. A counter of the entry in hand ties waiting messages to the entry they were
 * received for. The server has to be started before the client connects, and the client is closed
 * before the server stops.
 */
#include "devices/ui/console_link.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <iterator>

#include "data/settings_file.h"
#include "devices/ui/clients_form.h"
#include "editor/ui/page_frame.h"
#include "platform/dialogs/command.h"
#include "platform/ini/ini_file.h"
#include "platform/text/text_file.h"
#include "platform/text/ui/qt_text.h"
#include "scoring/ui/scoring_page.h"

namespace tw {

namespace {

// The addresses the operator admitted consoles from, kept beside the competition's settings
// as the serial links keep theirs.
constexpr const char* kAdmittedFile = "TallyoConsoles.ini";

// Empty pieces are dropped and repeats fall together, so "a;;b;a" gives the two entries a and b,
// and an empty list gives an empty set.
std::set<std::string> AddressSet(const std::string& list) {
    std::set<std::string> addresses;
    for (std::string_view address : SplitFrameFields(list, ';'))
        if (!address.empty()) addresses.emplace(address);
    return addresses;
}

// What the consoles change on screen is shown at most this often.
constexpr int kTickMs = 40;
// The most a tick spends on the own client's messages before it lets the window paint; while
// more wait, the next tick comes as soon as the window has painted.
constexpr int kTickWorkMs = 15;
// Short enough to feel immediate, yet still a timer event, so the event loop gets its turn between
// two working ticks.
constexpr int kBusyTickMs = 1;
// The clock is read only between takes, so a tick can overrun kTickWorkMs by as much as one take
// of this size needs.
constexpr size_t kMessagesATake = 32;
// Binding to this address listens on every IPv4 interface of the computer. The own client still
// connects through listenAddress_.
constexpr const char* kEveryLocalAddress = "0.0.0.0";

// Puts a line break between lines but none after the last. One joined text lets a whole batch
// reach a log in a single append.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += '\n';
        text += lines[i];
    }
    return text;
}

// RedOnWhite leaves the switch and shares the last return, which also serves a value outside the
// enumeration.
QString LookStyle(ConsoleBoxLook look) {
    switch (look) {
        case ConsoleBoxLook::GreenOnWhite: return QStringLiteral("background: white; color: green;");
        case ConsoleBoxLook::WhiteOnGreen: return QStringLiteral("background: green; color: white;");
        case ConsoleBoxLook::RedOnWhite: break;
    }
    return QStringLiteral("background: white; color: red;");
}

}  // namespace

// The page is the QObject parent and so owns the link. The server gets its callbacks here but is
// started only by BConnectClick, once the form and the timers they lead to exist.
ConsoleLink::ConsoleLink(PageFrame& frame, Competition& competition, Ui& ui, ScoringPage& page)
    : QObject(&page),
      frame_(frame),
      competition_(competition),
      ui_(ui),
      page_(page),
      gridConnections_(NewGridConnections()),
      server_(
          [this](ConsoleServerEvent event) {
              // The event is only queued here. Push tells whether a tick has to be asked for, and
              // the widgets are touched later, in ShowServerBatch.
              if (serverEvents_.Push(std::move(event))) CallWindowTick();
          },
          [this] { return Now(); }) {
    setObjectName(QStringLiteral("Consoles"));
    form_ = new TClientsForm(gridConnections_, page.window());
    notice_ = new TInvalidElements(page.window());
    testPulse_.setParent(this);
    testPulse_.setObjectName(QStringLiteral("TestPulseTimer"));
    // Twenty seconds, counted from the last frame sent through the own client, because each such
    // send stops and starts the timer again.
    testPulse_.setInterval(20000);
    connect(&testPulse_, &QTimer::timeout, this, [this] { TestPulseTimerTimer(); });
    windowTick_.setParent(this);
    windowTick_.setObjectName(QStringLiteral("WindowTick"));
    // Each tick has to be asked for, so an idle link costs nothing.
    windowTick_.setSingleShot(true);
    windowTick_.setInterval(kTickMs);
    connect(&windowTick_, &QTimer::timeout, this, [this] { WindowTickTimer(); });

    form_->onConnect = [this] { RunCommand(ui_, [this] { BConnectClick(); }); };
    form_->onDisconnect = [this] { DisconnectConsolesClick(); };
    form_->onDisconnectRow = [this](int row) { DisconnectaConsole(row); };
    form_->onSaveLog = [this] { SaveLogFile(); };
    form_->onDisciplineChanged = [this](int discipline) {
        info_.discipline = ConsoleProtocols().disciplines[discipline == 1 ? 1 : 0];
        server_.SetDiscipline(discipline);
    };
    form_->onAdmit = [this](const QString& address) {
        const std::string text = FromQString(address);
        // The server is told first, so the console is admitted for this session even if
        // KeepAdmitted cannot write the file.
        server_.Admit(text);
        KeepAdmitted(text);
    };
    form_->onRefuse = [this](const QString& address) { server_.Refuse(FromQString(address)); };
    form_->onClosed = [this] { KeepOptions(); };

    frame_.WireCommand("ConnectionsActivity1", [this] { RunCommand(ui_, [this] { Setup1Click(); }); });
    frame_.WireCommand("DisconnectConsoles1", [this] { DisconnectConsolesClick(); });
    frame_.WireCommand("SendCurrent1", [this] { RunCommand(ui_, [this] { SendCurrentClick(); }); });
    // Disconnecting is enabled once the server has started, and the consoles' menu once an event
    // is chosen.
    if (QAction* disconnect = frame_.Command("DisconnectConsoles1")) disconnect->setEnabled(false);
    if (QAction* menu = frame_.Command("ClientConsoles1")) menu->setEnabled(false);

    page_.panelShown = [this] { InHandChanged(); };
    // An entry coming on screen is sent to the consoles only while the server runs. The rule
    // system is set first, so that the server already has it when the routine goes out.
    page_.entryShown = [this] {
        server_.SetSystem2022(System2022(page_.Session()));
        if (server_.Active()) SendCurrentRoutine(0);
    };
    if (auto* events = page_.findChild<QComboBox*>(QStringLiteral("ScoreEventList")))
        connect(events, &QComboBox::currentIndexChanged, this, [this] { EventChosen(); });
    if (auto* freeze = page_.findChild<QPushButton*>(QStringLiteral("FreezeOutput")))
        connect(freeze, &QPushButton::toggled, this, [this](bool down) { server_.SetFrozen(down); });
}

// The client and the server stop before anything is deleted, since their callbacks reach into this
// object and its windows.
ConsoleLink::~ConsoleLink() {
    CloseClient();
    server_.Stop();
    // The window shows this object's grid, so it goes first.
    delete form_;
    delete notice_;
}

// Local time of day to the millisecond, without the date. The server stamps with the same
// function, so both sides' log times can be compared.
std::string ConsoleLink::Now() const {
    return FromQString(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")));
}

// Takes effect at the next connection; a server already running keeps its port. An empty address
// makes Setup1Click look up the computer's own.
void ConsoleLink::SetAddress(const std::string& address, int port) {
    listenAddress_ = address;
    info_.ip = address;
    port_ = port;
}

// Builds a key from the event, the panel kind, the setup state and the entry, and raises inHand_
// only when it differs. Event 3, kind 1, setup 0 and entry 12 give "3/1/0/12"; moving to entry 13
// changes the key and, say, count 5 becomes 6. Entry-bound messages stamped 5 are then dropped by
// HandleInHand. Showing the same entry again leaves the count alone, so waiting scores stay valid.
void ConsoleLink::InHandChanged() {
    const ScoringSession& session = page_.Session();
    const int row = session.ScoringGrid.CurrentRow();
    std::string key = std::to_string(session.layout.eventRow) + "/" +
                      std::to_string(static_cast<int>(session.panelKind)) + "/" +
                      std::to_string(session.layout.setupInProgress) + "/";
    // Without a valid current row the key ends at the last slash, which makes "no entry" a state
    // of its own.
    if (row >= 1 && row < session.ScoringGrid.RowCount())
        key += session.ScoringGrid.Cell(ScoringCol::EntryRow, row);
    if (key == inHandKey_) return;
    inHandKey_ = std::move(key);
    ++inHand_;
}

// The server, the grid's role labels and the window have to follow the new event together, since
// the console rows carry different roles under the 2022 system.
void ConsoleLink::EventChosen() {
    InHandChanged();
    const ScoringSession& session = page_.Session();
    const bool system2022 = System2022(session);
    server_.SetSystem2022(system2022);
    LabelGridConnections(gridConnections_, system2022);
    form_->GridChanged();
    if (QAction* menu = frame_.Command("ClientConsoles1"))
        menu->setEnabled(session.layout.eventRow > 0);
}

// The first call fills in the identity that the manager's frames carry. Later calls skip that and
// only refresh the labels and options and bring the window forward.
void ConsoleLink::Setup1Click() {
    if (setUp_ == 0) {
        if (QAction* menu = frame_.Command("ClientConsoles1")) menu->setVisible(true);
        info_.userName = std::string(kManagerUserName);
        info_.code = std::string(kManagerCode);
        info_.discipline = ConsoleProtocols().disciplines[form_->Discipline()];
        if (listenAddress_.empty()) {
            frame_.ShowStatusNotice(QStringLiteral("Retrieving your IP Address"), 0);
            listenAddress_ = OwnIPv4Address();
            info_.ip = listenAddress_;
        }
        info_.computerName = OwnComputerName();
        frame_.ShowStatusNotice(ToQString(info_.ip), 0);
        form_->SetOwnAddress(ToQString(info_.ip));
    }
    setUp_ = 1;
    LabelGridConnections(gridConnections_, System2022(page_.Session()));
    // The stored options go into the window before it is shown; KeepOptions brings them back when
    // it closes.
    form_->SetHideOptions(competition_.main.Settings.HideSwimmers,
                          competition_.main.Settings.HideFeedback);
    form_->GridChanged();
    SaveCompetition(competition_, ui_, true);
    form_->show();
    form_->raise();
}

// Changes the settings in memory only; nothing is written to disk here.
void ConsoleLink::KeepOptions() {
    competition_.main.Settings.HideSwimmers = form_->HideSwimmers();
    competition_.main.Settings.HideFeedback = form_->HideFeedback();
}

// Does nothing when the server already runs. Otherwise the server gets its admitted addresses,
// system, discipline and freeze state before Start, so that the first console to log in meets the
// right settings.
void ConsoleLink::BConnectClick() {
    if (QAction* manual = frame_.Command("ScoringMethod")) manual->setChecked(false);
    if (server_.Active()) return;
    if (listenAddress_.empty()) Setup1Click();
    server_.SetAdmitted(AdmittedAddresses());
    // The port is not known before the client has connected, so -1 stands in until ConnectClient
    // gives the real one.
    server_.SetOwnClient(listenAddress_, -1);
    server_.SetSystem2022(System2022(page_.Session()));
    server_.SetDiscipline(form_->Discipline());
    server_.SetFrozen(page_.OutputFrozen());
    // Consoles may reach this computer through any of its networks.
    if (const auto error = server_.Start(kEveryLocalAddress, port_)) {
        ui_.Message(MessageKind::Error,
                    "The consoles cannot be connected: port " + std::to_string(port_) + " of " +
                        listenAddress_ + " cannot be opened (" + *error +
                        "). Close the program that uses it and try again.");
        return;
    }
    if (QAction* disconnect = frame_.Command("DisconnectConsoles1")) disconnect->setEnabled(true);
    // A server without the manager's own client is not kept: if joining fails, the start is undone
    // and the menu command disabled again.
    if (!ConnectClient()) {
        server_.Stop();
        if (QAction* disconnect = frame_.Command("DisconnectConsoles1"))
            disconnect->setEnabled(false);
        return;
    }
    form_->SetConnected(true);
}

// Used for the first connection and for joining again after a drop. Returns false after telling
// the operator why; undoing the server's start is left to the caller.
bool ConsoleLink::ConnectClient() {
    // The number is captured by this connection's drop handler. If connection 4 drops but
    // CloseClient has already raised the count to 5, the late notice is ignored and cannot tear
    // down a newer connection.
    const int generation = ++generation_;
    inbox_.Open();
    TcpClient::Handlers handlers;
    // The message is stamped with the entry in hand as it arrives, not as it is handled, so a
    // panel that moves on in the meantime can be noticed. A tick is asked for only if the inbox
    // took the message and wants one.
    handlers.message = [this](std::string message) {
        bool call = false;
        if (inbox_.Put(std::move(message), call, inHand_) && call) CallWindowTick();
    };
    handlers.dropped = [this, generation] {
        // Queued so that the generation is compared, and the disconnection handled, in this
        // object's thread and outside the client's callback.
        QMetaObject::invokeMethod(
            this, [this, generation] { if (generation == generation_) ClientDisconnected(); },
            Qt::QueuedConnection);
    };
    const auto error = client_.Connect(listenAddress_, server_.Port(), ctl::EOT,
                                       kMaxConsoleMessage, std::move(handlers));
    if (error) {
        ui_.Message(MessageKind::Error, "The meet manager could not join its consoles at " +
                                            listenAddress_ + ": " + *error);
        return false;
    }
    // The local port exists only now. With it the server can tell this client from another program
    // connecting from the same address.
    server_.SetOwnClient(listenAddress_, client_.LocalPort());
    SendClientFrame("CC", info_.userName);
    return true;
}

void ConsoleLink::CloseClient() {
    // The reader may wait for room in the inbox: it is turned away, and what waits is dropped.
    inbox_.Close();
    // Raised before Close, so that a drop reported because of the closing itself already counts as
    // old.
    ++generation_;
    client_.Close();
}

// An unexpected drop with more than one client listed leads to joining again, with the list and
// the grid left as they are. In other cases the list is cleared and the rows held by this computer
// are set to "Off"; rows of other computers stay.
void ConsoleLink::ClientDisconnected() {
    if (connectedClients_.size() > 1 && clientTag_ == 0) {
        CloseClient();
        // The notice appears only on success, as ConnectClient reports its own failure.
        if (server_.Active() && ConnectClient()) notice_->ShowNotice();
        return;
    }
    connectedClients_.clear();
    testPulse_.stop();
    for (int row = 1; row <= kConsoleRoles; ++row) {
        if (gridConnections_.Cell(ConnectionCol::Name, row) != info_.computerName) continue;
        gridConnections_.SetCell(ConnectionCol::Name, row, "");
        gridConnections_.SetCell(ConnectionCol::IP, row, "");
        gridConnections_.SetCell(ConnectionCol::Status, row, "Off");
    }
    form_->GridChanged();
}

// CloseClient retires the queued drop notice, so ClientDisconnected is called directly. clientTag_
// is 1 around that call to keep it from joining again while consoles are still listed.
void ConsoleLink::DisconnectConsolesClick() {
    testPulse_.stop();
    clientTag_ = 1;
    CloseClient();
    ClientDisconnected();
    clientTag_ = 0;
    server_.Stop();
    if (QAction* disconnect = frame_.Command("DisconnectConsoles1")) disconnect->setEnabled(false);
    form_->SetConnected(false);
    SetConsoleStatus(false);
}

// While the output is frozen the frame is discarded, not kept for later. Otherwise the pulse timer
// restarts, as a frame just sent makes a pulse needless for another full interval.
void ConsoleLink::SendClientFrame(std::string_view command, std::string_view data) {
    if (page_.OutputFrozen()) return;
    testPulse_.stop();
    client_.Send(ManagerFrame(info_, command, data));
    testPulse_.start();
}

ConsoleOptions ConsoleLink::Options() const {
    return {form_->Discipline(), form_->HideSwimmers(), form_->HideFeedback()};
}

// Taken anew for each message, because the options, the freeze state and the time may differ from
// one message to the next.
ConsoleScene ConsoleLink::Scene(ConsoleOptions options) {
    return ConsoleScene{page_.Session(),  competition_,     page_.AnnouncerCaptions(),
                        gridConnections_, connectedClients_, info_,
                        options,          page_.OutputFrozen(), Now()};
}

void ConsoleLink::SendCurrentRoutine(int role) {
    ConsoleScene scene = Scene(Options());
    ConsoleOutbox out;
    // The namespace is needed: inside this method the plain name would find the member, not the
    // function that fills the outbox.
    tw::SendCurrentRoutine(scene, role, out);
    Deliver(out);
}

void ConsoleLink::SendCurrentClick() {
    // The briefing carries what the operator has typed so far.
    page_.ApplyDeviceInput([] {});
    SendCurrentRoutine(0);
}

// May be called outside the window's thread, and a QTimer has to be started in its own, hence the
// queued call. A tick already pending is not restarted; otherwise a steady stream of messages
// would keep pushing it back.
void ConsoleLink::CallWindowTick() {
    QMetaObject::invokeMethod(
        this, [this] { if (!windowTick_.isActive()) windowTick_.start(kTickMs); },
        Qt::QueuedConnection);
}

// Shows the server's events, then works through the own client's messages until none wait or the
// time is used up, and shows everything collected once at the end. If each take needed 6 ms, the
// third would end at 18 ms, past the limit of 15, and the rest would go to a busy tick.
void ConsoleLink::WindowTickTimer() {
    if (ticking_) {
        // A box shown by a message runs the event loop; the rest waits until it closes.
        windowTick_.start(kTickMs);
        return;
    }
    ticking_ = true;
    ConsoleOutbox shown;
    ShowServerBatch(serverEvents_.Take(), shown);
    // Measured after the server's batch, so at least one take of messages is handled however long
    // that batch took.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTickWorkMs);
    bool more = false;
    for (;;) {
        const std::vector<InboxMessage> messages = inbox_.Take(kMessagesATake);
        ClientMessages(messages, shown);
        if (messages.empty()) break;
        if (std::chrono::steady_clock::now() >= until) {
            more = !inbox_.Empty();
            break;
        }
    }
    // What the inbox left out is reported as one counted line per tick, so the log shows the gap
    // without filling up.
    if (const size_t leftOut = inbox_.TakeLeftOut())
        shown.activityLog.push_back(Now() + "c:" + LinesLeftOut(leftOut));
    // Still under ticking_, since the error box in Show runs the event loop and another tick could
    // start there.
    Show(shown);
    ticking_ = false;
    // A tick asked for in the meantime is left to run at its own pace.
    if (more && !windowTick_.isActive()) windowTick_.start(kBusyTickMs);
}

namespace {

// A message that could not be parsed has no command and matches none.
bool CommandIs(const std::optional<ClientFrame>& frame, std::initializer_list<std::string_view> commands) {
    return frame && std::ranges::find(commands, frame->command) != commands.end();
}

}  // namespace

// Splits the messages into runs without losing their order: SD, CC, MV, SD become the run SD, CC,
// then the move alone, then the last SD. Every pass takes at least one message, so the loop ends.
void ConsoleLink::ClientMessages(const std::vector<InboxMessage>& messages, ConsoleOutbox& shown) {
    for (size_t i = 0; i < messages.size();) {
        // A move runs the entry panel's own commands: it goes alone.
        if (CommandIs(ParseClientFrame(messages[i].text), {"MV"})) {
            ClientMessage(messages[i++], shown);
            continue;
        }
        // The messages up to the next move take one reading and one showing of the entry
        // panel, however many consoles sent score data.
        size_t end = i;
        bool scoreData = false;
        for (; end < messages.size(); ++end) {
            const auto frame = ParseClientFrame(messages[end].text);
            if (CommandIs(frame, {"MV"})) break;
            // One score message is enough to put the whole run through the entry panel; a run
            // without any leaves the panel untouched.
            scoreData = scoreData || CommandIs(frame, {"SD", "DS"});
        }
        // One outbox for each message keeps the effects apart, so they can be passed on in order
        // after the panel has taken the whole run.
        std::vector<ConsoleOutbox> outs(end - i);
        const auto handle = [&] {
            for (size_t k = i; k < end; ++k) HandleInHand(messages[k], outs[k - i]);
        };
        if (scoreData) page_.ApplyDeviceInput(handle);
        else handle();
        for (ConsoleOutbox& out : outs) Shown(out, shown);
        i = end;
    }
}

void ConsoleLink::ClientMessage(const InboxMessage& message, ConsoleOutbox& shown) {
    ConsoleOutbox out;
    HandleInHand(message, out);
    Shown(out, shown);
}

// A message received for an earlier entry is refused if its command is bound to an entry; others
// are handled whatever the count. This also covers messages behind a move in the same take: the
// move raises inHand_, and they still carry the old stamp.
void ConsoleLink::HandleInHand(const InboxMessage& message, ConsoleOutbox& out) {
    ConsoleScene scene = Scene(Options());
    if (message.inHand != inHand_ && BoundToEntry(message.text))
        return DropForAnotherEntry(scene, message.text, out);
    HandleClientMessage(scene, message.text, out);
}

// Sends what the message asks for at once and adds the rest to the tick's collection. Only the
// first error keeps its place for the box; further ones become activity lines, so one tick opens
// one box at most.
void ConsoleLink::Shown(ConsoleOutbox& out, ConsoleOutbox& shown) {
    // Read before Send, as a move run there can take time and the line should carry the moment of
    // the message.
    const std::string time = Now();
    Send(out);
    std::ranges::move(out.activityLog, std::back_inserter(shown.activityLog));
    std::ranges::move(out.scoresLog, std::back_inserter(shown.scoresLog));
    shown.coloursChanged = shown.coloursChanged || out.coloursChanged;
    if (out.error) {
        if (shown.error) shown.activityLog.push_back(time + "c:" + *out.error);
        else shown.error = out.error;
    }
}

// The frames go out before the move, so that the consoles get the answers about the present entry
// before the panel leaves it.
void ConsoleLink::Send(ConsoleOutbox& out) {
    for (const std::string& frame : out.viaClient) {
        testPulse_.stop();
        client_.Send(frame);
        testPulse_.start();
    }
    for (const std::string& frame : out.toAll) server_.BroadcastFrame(frame, {});
    if (out.move != ConsoleMove::None) {
        const bool forward = out.move == ConsoleMove::Commit;
        // Cleared before the command runs, so the same outbox cannot move the panel twice.
        out.move = ConsoleMove::None;
        RunCommand(ui_, [this, forward] { page_.DeviceMove(forward); });
    }
}

void ConsoleLink::Show(ConsoleOutbox& shown) {
    if (!shown.activityLog.empty()) form_->AppendActivity(ToQString(JoinLines(shown.activityLog)));
    if (!shown.scoresLog.empty()) form_->AppendScores(ToQString(JoinLines(shown.scoresLog)));
    form_->GridChanged();
    if (shown.coloursChanged) SetConsoleStatus(true);
    if (!shown.error) return;
    // The open box runs the event loop, so another outbox can arrive here through Deliver; its
    // error goes to the activity log.
    if (errorShown_) {
        form_->AppendActivity(ToQString(*shown.error));
        return;
    }
    // One box at a time, however many refusals come while it is open.
    errorShown_ = true;
    ui_.Message(MessageKind::Error, *shown.error);
    errorShown_ = false;
}

// For outboxes filled outside the tick, which are sent and shown at once.
void ConsoleLink::Deliver(ConsoleOutbox& out) {
    Send(out);
    Show(out);
}

// Writes the cells into the grid without refreshing the window: Show does that once for the whole
// tick, and repaints the score boxes if the colour flag is set.
void ConsoleLink::ShowServerBatch(const ConsoleWindowBatch& batch, ConsoleOutbox& shown) {
    if (!batch.activity.empty()) form_->AppendActivity(ToQString(JoinLines(batch.activity)));
    if (!batch.scores.empty()) form_->AppendScores(ToQString(JoinLines(batch.scores)));
    for (const ConsoleServerEvent& cell : batch.cells)
        gridConnections_.SetCell(cell.col, cell.row, cell.text);
    for (const ConsoleServerEvent& address : batch.addresses) {
        if (address.kind == ConsoleServerEvent::Kind::Waiting)
            form_->AddWaiting(ToQString(address.text));
        else
            form_->RemoveWaiting(ToQString(address.text));
    }
    for (const auto& [address, count] : batch.refusedLogins)
        form_->CountRefusedLogins(address, count);
    shown.coloursChanged = shown.coloursChanged || batch.colours;
}

// The pulse goes out through the server, not the client, so it does not restart the timer, which
// repeats by itself. The statuses age by one step with each pulse.
void ConsoleLink::TestPulseTimerTimer() {
    if (!client_.Connected() || page_.OutputFrozen()) return;
    AgeConsoleStatuses(gridConnections_);
    form_->GridChanged();
    server_.BroadcastFrame("TP", info_.userName);
}

// Takes the role's names off the client list, empties its row and announces the removal with a
// "CD" frame, which SendClientFrame drops while the output is frozen. Rows outside 1 to
// kConsoleRoles are ignored.
void ConsoleLink::DisconnectaConsole(int row) {
    if (row < 1 || row > kConsoleRoles) return;
    const bool system2022 = System2022(page_.Session());
    std::vector<std::string> names = LoginNames(row, system2022);
    // Outside the 2022 system, rows from 16 on are listed under the function shown in the grid.
    if (!system2022 && row >= 16) names = {gridConnections_.Cell(ConnectionCol::Function, row)};
    for (const std::string& name : names) std::erase(connectedClients_, name);
    SetConsoleStatus(true);
    for (int col : {ConnectionCol::Name, ConnectionCol::IP, ConnectionCol::Status})
        gridConnections_.SetCell(col, row, "");
    form_->GridChanged();
    form_->GridConnectionsSelectCell(0);
    SendClientFrame("CD", ConsoleCode(row));
}

// Colours the score boxes by the state of the console behind each. Judge 3 answers from console
// row 3 for panel row 1, row 8 for panel row 2 and row 13 for panel rows 3 to 7. The time boxes
// follow row 16 and the penalty boxes row 17. Under the 2022 system nothing is painted.
void ConsoleLink::SetConsoleStatus(bool connected) {
    if (System2022(page_.Session())) return;
    auto find = [this](const QString& name) { return page_.findChild<QWidget*>(name); };
    auto paint = [&](QWidget* box, int consoleRow, bool penalty) {
        // Boxes are looked up by name, and one that the page does not have is passed over.
        if (!box) return;
        QString text;
        if (auto* edit = qobject_cast<QLineEdit*>(box)) text = edit->text();
        if (auto* combo = qobject_cast<QComboBox*>(box)) text = combo->currentText();
        box->setStyleSheet(LookStyle(ConsoleBoxLookOf(gridConnections_, consoleRow,
                                                      FromQString(text), connected, penalty)));
    };
    for (int judge = 1; judge <= 5; ++judge)
        for (int row = 1; row <= 7; ++row)
            paint(find(QStringLiteral("Score%1%2x3").arg(row).arg(judge)),
                  row == 1 ? judge : row == 2 ? judge + 5 : judge + 10, false);
    for (int box = 1; box <= 3; ++box) paint(find(QStringLiteral("JDTime%1x3").arg(box)), 16, false);
    for (int box = 1; box <= 2; ++box)
        paint(find(QStringLiteral("JDPenaltyBox%1x3").arg(box)), 17, true);
    if (!connected) return;
    for (int row = 1; row <= 7; ++row) {
        auto* alternate = qobject_cast<QLineEdit*>(find(QStringLiteral("Score%18x3").arg(row)));
        if (!alternate || alternate->property("invalid").toBool()) continue;
        alternate->setStyleSheet(alternate->text() == QStringLiteral("0.0")
                                     ? QStringLiteral("background: white; color: black;")
                                     : QStringLiteral("background: silver; color: black;"));
    }
}

void ConsoleLink::SaveLogFile() {
    // The folder's name is the disk's (UTF-8), not a text of the competition.
    const QString proposed =
        QString::fromStdString((competition_.main.DataFolder / "").string()) +
        QStringLiteral("Log_") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm")) +
        QStringLiteral(".txt");
    const QString chosen = QFileDialog::getSaveFileName(form_, QStringLiteral("Log File"), proposed,
                                                        QStringLiteral("Text File (*.txt)"));
    // An empty name means that the dialog was cancelled.
    if (chosen.isEmpty()) return;
    std::vector<std::string> lines;
    for (const QString& line : form_->ActivityLines()) lines.push_back(FromQString(line));
    // Refused logins are kept apart from the session's log, so they are added after it.
    for (const std::string& line : form_->RefusedLoginLines()) lines.push_back(line);
    if (const FileResult written = WriteTextLines(std::filesystem::path(chosen.toStdString()), lines);
        !written)
        ui_.Message(MessageKind::Error, "The log file could not be written: " +
                                            FromQString(chosen) + "\r" + written.Reason());
}

// Read from the file at each call; without a stored list the set is empty.
std::set<std::string> ConsoleLink::AdmittedAddresses() const {
    IniFile ini;
    ini.Load(competition_.main.DataFolder / kAdmittedFile);
    return AddressSet(ini.ReadString("Consoles", "Admitted", ""));
}

// Adds to what the file holds now, and writes nothing if the address is already there. The set
// keeps the list sorted as text.
void ConsoleLink::KeepAdmitted(const std::string& address) {
    std::set<std::string> kept = AdmittedAddresses();
    if (!kept.insert(address).second) return;
    std::string list;
    for (const std::string& one : kept) list += (list.empty() ? "" : ";") + one;
    IniFile ini;
    const std::filesystem::path file = competition_.main.DataFolder / kAdmittedFile;
    // Loaded before writing, so that whatever else the file holds is kept when it is saved.
    ini.Load(file);
    ini.WriteString("Consoles", "Admitted", list);
    if (const FileResult saved = ini.Save(file); !saved)
        ui_.Message(MessageKind::Warning, "The admitted console address " + address +
                                              " is admitted for this session only: " +
                                              file.string() + " could not be written (" +
                                              saved.Reason() + ").");
}

// The page owns the new link through QObject parentage, so the caller must not delete it.
ConsoleLink* AttachConsoles(PageFrame& frame, Competition& competition, Ui& ui, ScoringPage& page) {
    return new ConsoleLink(frame, competition, ui, page);
}

}  // namespace tw
