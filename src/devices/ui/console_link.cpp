#include "devices/ui/console_link.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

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

std::set<std::string> AddressSet(const std::string& list) {
    std::set<std::string> addresses;
    for (std::string_view address : SplitFrameFields(list, ';'))
        if (!address.empty()) addresses.emplace(address);
    return addresses;
}

QString LookStyle(ConsoleBoxLook look) {
    switch (look) {
        case ConsoleBoxLook::GreenOnWhite: return QStringLiteral("background: white; color: green;");
        case ConsoleBoxLook::WhiteOnGreen: return QStringLiteral("background: green; color: white;");
        case ConsoleBoxLook::RedOnWhite: break;
    }
    return QStringLiteral("background: white; color: red;");
}

}  // namespace

ConsoleLink::ConsoleLink(PageFrame& frame, Competition& competition, Ui& ui, ScoringPage& page)
    : QObject(&page),
      frame_(frame),
      competition_(competition),
      ui_(ui),
      page_(page),
      gridConnections_(NewGridConnections()),
      server_(
          [this](ConsoleServerEvent event) {
              QMetaObject::invokeMethod(
                  this, [this, event = std::move(event)] { ServerEvent(event); },
                  Qt::QueuedConnection);
          },
          [this] { return Now(); }) {
    setObjectName(QStringLiteral("Consoles"));
    form_ = new TClientsForm(gridConnections_, page.window());
    notice_ = new TInvalidElements(page.window());
    testPulse_.setParent(this);
    testPulse_.setObjectName(QStringLiteral("TestPulseTimer"));
    testPulse_.setInterval(20000);
    connect(&testPulse_, &QTimer::timeout, this, [this] { TestPulseTimerTimer(); });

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
        server_.Admit(text);
        KeepAdmitted(text);
    };
    form_->onRefuse = [this](const QString& address) { server_.Refuse(FromQString(address)); };
    form_->onClosed = [this] { KeepOptions(); };

    frame_.WireCommand("ConnectionsActivity1", [this] { RunCommand(ui_, [this] { Setup1Click(); }); });
    frame_.WireCommand("DisconnectConsoles1", [this] { DisconnectConsolesClick(); });
    frame_.WireCommand("SendCurrent1", [this] { RunCommand(ui_, [this] { SendCurrentClick(); }); });
    if (QAction* disconnect = frame_.Command("DisconnectConsoles1")) disconnect->setEnabled(false);
    if (QAction* menu = frame_.Command("ClientConsoles1")) menu->setEnabled(false);

    page_.entryShown = [this] {
        server_.SetSystem2022(System2022(page_.Session()));
        if (server_.Active()) SendCurrentRoutine(0);
    };
    if (auto* events = page_.findChild<QComboBox*>(QStringLiteral("ScoreEventList")))
        connect(events, &QComboBox::currentIndexChanged, this, [this] { EventChosen(); });
    if (auto* freeze = page_.findChild<QPushButton*>(QStringLiteral("FreezeOutput")))
        connect(freeze, &QPushButton::toggled, this, [this](bool down) { server_.SetFrozen(down); });
}

ConsoleLink::~ConsoleLink() {
    CloseClient();
    server_.Stop();
    // The window shows this object's grid, so it goes first.
    delete form_;
    delete notice_;
}

std::string ConsoleLink::Now() const {
    return FromQString(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")));
}

void ConsoleLink::SetAddress(const std::string& address, int port) {
    listenAddress_ = address;
    info_.ip = address;
    port_ = port;
}

void ConsoleLink::EventChosen() {
    const ScoringSession& session = page_.Session();
    const bool system2022 = System2022(session);
    server_.SetSystem2022(system2022);
    LabelGridConnections(gridConnections_, system2022);
    form_->GridChanged();
    if (QAction* menu = frame_.Command("ClientConsoles1"))
        menu->setEnabled(session.layout.eventRow > 0);
}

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
    form_->SetHideOptions(competition_.main.Settings.HideSwimmers,
                          competition_.main.Settings.HideFeedback);
    form_->GridChanged();
    SaveCompetition(competition_, ui_, true);
    form_->show();
    form_->raise();
}

void ConsoleLink::KeepOptions() {
    competition_.main.Settings.HideSwimmers = form_->HideSwimmers();
    competition_.main.Settings.HideFeedback = form_->HideFeedback();
}

void ConsoleLink::BConnectClick() {
    if (QAction* manual = frame_.Command("ScoringMethod")) manual->setChecked(false);
    if (server_.Active()) return;
    if (listenAddress_.empty()) Setup1Click();
    server_.SetAdmitted(AdmittedAddresses());
    server_.SetOwnClient(listenAddress_, -1);
    server_.SetSystem2022(System2022(page_.Session()));
    server_.SetDiscipline(form_->Discipline());
    server_.SetFrozen(page_.OutputFrozen());
    if (const auto error = server_.Start(listenAddress_, port_)) {
        ui_.Message(MessageKind::Error,
                    "The consoles cannot be connected: port " + std::to_string(port_) + " of " +
                        listenAddress_ + " cannot be opened (" + *error +
                        "). Close the program that uses it and try again.");
        return;
    }
    if (QAction* disconnect = frame_.Command("DisconnectConsoles1")) disconnect->setEnabled(true);
    if (!ConnectClient()) {
        server_.Stop();
        if (QAction* disconnect = frame_.Command("DisconnectConsoles1"))
            disconnect->setEnabled(false);
        return;
    }
    form_->SetConnected(true);
}

bool ConsoleLink::ConnectClient() {
    const int generation = ++generation_;
    TcpClient::Handlers handlers;
    handlers.message = [this, generation](std::string message) {
        auto done = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(
            this,
            [this, generation, done, message = std::move(message)] {
                if (generation == generation_) ClientMessage(message);
                {
                    std::lock_guard lock(gate_);
                    *done = true;
                }
                handled_.notify_all();
            },
            Qt::QueuedConnection);
        std::unique_lock lock(gate_);
        handled_.wait(lock, [&] { return *done || closing_; });
    };
    handlers.dropped = [this, generation] {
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
    server_.SetOwnClient(listenAddress_, client_.LocalPort());
    SendClientFrame("CC", info_.userName);
    return true;
}

void ConsoleLink::CloseClient() {
    {
        std::lock_guard lock(gate_);
        closing_ = true;
    }
    handled_.notify_all();
    ++generation_;
    client_.Close();
    std::lock_guard lock(gate_);
    closing_ = false;
}

void ConsoleLink::ClientDisconnected() {
    if (connectedClients_.size() > 1 && clientTag_ == 0) {
        CloseClient();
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

void ConsoleLink::SendClientFrame(std::string_view command, std::string_view data) {
    if (page_.OutputFrozen()) return;
    testPulse_.stop();
    client_.Send(ManagerFrame(info_, command, data));
    testPulse_.start();
}

ConsoleOptions ConsoleLink::Options() const {
    return {form_->Discipline(), form_->HideSwimmers(), form_->HideFeedback()};
}

ConsoleScene ConsoleLink::Scene(ConsoleOptions options) {
    return ConsoleScene{page_.Session(),  competition_,     page_.AnnouncerCaptions(),
                        gridConnections_, connectedClients_, info_,
                        options,          page_.OutputFrozen(), Now()};
}

void ConsoleLink::SendCurrentRoutine(int role) {
    ConsoleScene scene = Scene(Options());
    ConsoleOutbox out;
    tw::SendCurrentRoutine(scene, role, out);
    Deliver(out);
}

void ConsoleLink::SendCurrentClick() {
    // The briefing carries what the operator has typed so far.
    page_.ApplyDeviceInput([] {});
    SendCurrentRoutine(0);
}

void ConsoleLink::ClientMessage(const std::string& message) {
    ConsoleScene scene = Scene(Options());
    ConsoleOutbox out;
    const auto frame = ParseClientFrame(message);
    if (frame && (frame->command == "SD" || frame->command == "DS"))
        page_.ApplyDeviceInput([&] { HandleClientMessage(scene, message, out); });
    else
        HandleClientMessage(scene, message, out);
    Deliver(out);
}

void ConsoleLink::Deliver(ConsoleOutbox& out) {
    for (const std::string& line : out.activityLog) form_->AppendActivity(ToQString(line));
    for (const std::string& line : out.scoresLog) form_->AppendScores(ToQString(line));
    for (const std::string& frame : out.viaClient) {
        testPulse_.stop();
        client_.Send(frame);
        testPulse_.start();
    }
    for (const std::string& frame : out.toAll) server_.BroadcastFrame(frame, {});
    form_->GridChanged();
    if (out.coloursChanged) SetConsoleStatus(true);
    if (out.error) ui_.Message(MessageKind::Error, *out.error);
    if (out.move != ConsoleMove::None) {
        const bool forward = out.move == ConsoleMove::Commit;
        RunCommand(ui_, [this, forward] { page_.DeviceMove(forward); });
    }
}

void ConsoleLink::ServerEvent(const ConsoleServerEvent& event) {
    using Kind = ConsoleServerEvent::Kind;
    switch (event.kind) {
        case Kind::ActivityLog: form_->AppendActivity(ToQString(event.text)); break;
        case Kind::ScoresLog: form_->AppendScores(ToQString(event.text)); break;
        case Kind::Cell:
            gridConnections_.SetCell(event.col, event.row, event.text);
            form_->GridChanged();
            break;
        case Kind::Colours: SetConsoleStatus(true); break;
        case Kind::Waiting: form_->AddWaiting(ToQString(event.text)); break;
        case Kind::Gone: form_->RemoveWaiting(ToQString(event.text)); break;
    }
}

void ConsoleLink::TestPulseTimerTimer() {
    if (!client_.Connected() || page_.OutputFrozen()) return;
    AgeConsoleStatuses(gridConnections_);
    form_->GridChanged();
    server_.BroadcastFrame("TP", info_.userName);
}

void ConsoleLink::DisconnectaConsole(int row) {
    if (row < 1 || row > kConsoleRoles) return;
    const bool system2022 = System2022(page_.Session());
    std::vector<std::string> names = LoginNames(row, system2022);
    if (!system2022 && row >= 16) names = {gridConnections_.Cell(ConnectionCol::Function, row)};
    for (const std::string& name : names) std::erase(connectedClients_, name);
    SetConsoleStatus(true);
    for (int col : {ConnectionCol::Name, ConnectionCol::IP, ConnectionCol::Status})
        gridConnections_.SetCell(col, row, "");
    form_->GridChanged();
    form_->GridConnectionsSelectCell(0);
    SendClientFrame("CD", ConsoleCode(row));
}

void ConsoleLink::SetConsoleStatus(bool connected) {
    if (System2022(page_.Session())) return;
    auto find = [this](const QString& name) { return page_.findChild<QWidget*>(name); };
    auto paint = [&](QWidget* box, int consoleRow, bool penalty) {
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
    const QString proposed = ToQString((competition_.main.DataFolder / "").string()) +
                             QStringLiteral("Log_") +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm")) +
                             QStringLiteral(".txt");
    const QString chosen = QFileDialog::getSaveFileName(form_, QStringLiteral("Log File"), proposed,
                                                        QStringLiteral("Text File (*.txt)"));
    if (chosen.isEmpty()) return;
    std::vector<std::string> lines;
    for (const QString& line : form_->ActivityLines()) lines.push_back(FromQString(line));
    if (!WriteTextLines(std::filesystem::path(chosen.toStdString()), lines))
        ui_.Message(MessageKind::Error, "The log file could not be written: " +
                                            chosen.toStdString());
}

std::set<std::string> ConsoleLink::AdmittedAddresses() const {
    IniFile ini;
    ini.Load(competition_.main.DataFolder / kAdmittedFile);
    return AddressSet(ini.ReadString("Consoles", "Admitted", ""));
}

void ConsoleLink::KeepAdmitted(const std::string& address) {
    std::set<std::string> kept = AdmittedAddresses();
    if (!kept.insert(address).second) return;
    std::string list;
    for (const std::string& one : kept) list += (list.empty() ? "" : ";") + one;
    IniFile ini;
    const std::filesystem::path file = competition_.main.DataFolder / kAdmittedFile;
    ini.Load(file);
    ini.WriteString("Consoles", "Admitted", list);
    if (!ini.Save(file))
        ui_.Message(MessageKind::Warning, "The admitted console address " + address +
                                              " is admitted for this session only: " +
                                              file.string() + " could not be written.");
}

ConsoleLink* AttachConsoles(PageFrame& frame, Competition& competition, Ui& ui, ScoringPage& page) {
    return new ConsoleLink(frame, competition, ui, page);
}

}  // namespace tw
