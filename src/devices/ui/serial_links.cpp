/*
 * Connects the scoring page to four serial ports: two for keypads, one for a timing console and
 * one for a scoreboard. SerialLink opens a port, passes on what arrives through its received
 * function and runs hooks around opening and closing; SerialLinks fills in those hooks, so that
 * menus, buttons and the keypad strip follow the state of the ports. Incoming bytes are cut into
 * frames, logged, and go to the keypad cycle while the primary port is connected, otherwise to
 * ApplyConsoleFrame. A 50 ms tick runs between KeypadsOpened and KeypadsClosed.
 */
#include "devices/ui/serial_links.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>

#include "devices/timing_console.h"
#include "editor/ui/page_frame.h"
#include "platform/dialogs/command.h"
#include "platform/dialogs/ui/dialog.h"
#include "platform/text/text_file.h"
#include "platform/text/ui/qt_text.h"
#include "scoring/ui/recall_form.h"
#include "scoring/ui/scoring_page.h"

namespace tw {

namespace {

// Stop bits are not a parameter: they keep the default that SerialSettings gives them.
SerialSettings Factory(const char* port, int baud, int dataBits, Parity parity) {
    SerialSettings settings;
    settings.port = port;
    settings.baudRate = baud;
    settings.dataBits = dataBits;
    settings.parity = parity;
    return settings;
}

// Builds the name by which a score box is looked up on the page: row 2, slot 5 gives "Score25x3"
// on the 3-panel entry panel and "Score25" on the other one.
QString BoxObjectName(BoxRef box, bool threePanel) {
    return QStringLiteral("Score%1%2%3")
        .arg(box.row)
        .arg(box.slot)
        .arg(threePanel ? QStringLiteral("x3") : QString());
}

// One button of the keypad strip. Its position in the table counts too: it gives the grid cell and
// the index in buttons_, which other code uses by number (0 Call, 2 Validate, 6 Present).
struct ButtonSpec {
    const char* name;
    const char* caption;
    KeypadButton role;
};
// Above: Call, Recall 1, Validate, Failed; below: Cancel, Recall ALL, Present, Edit.
constexpr std::array<ButtonSpec, 8> kButtons{{
    {"ButtonCall", "Call Judges", KeypadButton::Call},
    {"ButtonRecall1", "Recall 1", KeypadButton::Recall1},
    {"ButtonValidate", "Validate", KeypadButton::Validate},
    {"ButtonFail", "Failed", KeypadButton::Failed},
    {"ButtonCancel", "Cancel", KeypadButton::Cancel},
    {"ButtonRecallAll", "Recall ALL", KeypadButton::RecallAll},
    {"ButtonNextDiver", "Present", KeypadButton::Present},
    {"ButtonEdit", "Edit", KeypadButton::Edit},
}};

}  // namespace

// ---- One link ----

SerialLink::SerialLink(const char* name, std::filesystem::path file, SerialSettings factory,
                       QObject* parent)
    : QObject(parent), file_(std::move(file)), factory_(factory), settings_(std::move(factory)) {
    setObjectName(QString::fromLatin1(name));
}

// Closes the port itself and not through Close(), so no hook runs from here; an owner that needs
// its hooks must call Close() first.
SerialLink::~SerialLink() { port_.Close(); }

void SerialLink::LoadSettings() { settings_ = LoadSerialSettings(file_, factory_); }

FileResult SerialLink::StoreSettings() const { return StoreSerialSettings(file_, settings_); }

// Returns the reason when the port cannot be opened. A link that is already connected counts as
// success, and afterOpen is not run a second time. The hook runs last, when the port and its
// notifier are both in place, so it may already write.
std::optional<std::string> SerialLink::Open() {
    if (port_.Connected()) return std::nullopt;
    if (auto error = port_.Open(settings_)) return error;
    notifier_ = new QSocketNotifier(port_.Descriptor(), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        // The bytes are read even when no received function is set, because the notifier would go
        // on firing for as long as data waits.
        const std::string chunk = port_.ReadAvailable();
        if (!chunk.empty() && received) received(chunk);
    });
    if (afterOpen) afterOpen();
    return std::nullopt;
}

// The order matters: beforeClose still has an open port for its last bytes, the notifier goes
// before the descriptor it watches is closed, and afterClose already sees Connected() as false.
// Closing a link that is not connected does nothing, so the hooks do not run twice.
void SerialLink::Close() {
    if (!port_.Connected()) return;
    if (beforeClose) beforeClose();
    delete notifier_;
    notifier_ = nullptr;
    port_.Close();
    if (afterClose) afterClose();
}

bool SerialLink::Write(std::string_view bytes) { return port_.Connected() && port_.Write(bytes); }

// Fills the controls from `settings` and writes them back only after OK, so Cancel leaves the
// caller's settings as they were. It changes values in memory alone; storing them is left to
// ConfigurePort.
bool EditSerialSettings(QWidget* parent, const QString& title, SerialSettings& settings) {
    Dialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PortDialog"));
    dialog.setWindowTitle(title);
    auto* form = new QFormLayout(&dialog);
    auto* port = new QComboBox(&dialog);
    port->setObjectName(QStringLiteral("Port"));
    port->setEditable(true);
    for (const std::string& device : SerialDevices()) port->addItem(ToQString(device));
    port->setEditText(ToQString(settings.port));
    form->addRow(QStringLiteral("Port"), port);
    auto* baud = new QComboBox(&dialog);
    baud->setObjectName(QStringLiteral("BaudRate"));
    for (int rate : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200})
        baud->addItem(QString::number(rate), rate);
    // findData gives -1 for a rate that is not in the list, and max turns that into index 0, so
    // such a rate is shown as 1200. The data bits below work the same way and fall back to 5.
    baud->setCurrentIndex(std::max(0, baud->findData(settings.baudRate)));
    form->addRow(QStringLiteral("Baud rate"), baud);
    auto* bits = new QComboBox(&dialog);
    bits->setObjectName(QStringLiteral("DataBits"));
    for (int count : {5, 6, 7, 8}) bits->addItem(QString::number(count), count);
    bits->setCurrentIndex(std::max(0, bits->findData(settings.dataBits)));
    form->addRow(QStringLiteral("Data bits"), bits);
    auto* parity = new QComboBox(&dialog);
    parity->setObjectName(QStringLiteral("Parity"));
    // The entry's index is cast to and from Parity, so the order here must stay that of the enum's
    // values.
    parity->addItems({QStringLiteral("None"), QStringLiteral("Odd"), QStringLiteral("Even")});
    parity->setCurrentIndex(static_cast<int>(settings.parity));
    form->addRow(QStringLiteral("Parity"), parity);
    auto* stop = new QComboBox(&dialog);
    stop->setObjectName(QStringLiteral("StopBits"));
    stop->addItems({QStringLiteral("1"), QStringLiteral("2")});
    stop->setCurrentIndex(settings.stopBits == 2 ? 1 : 0);
    form->addRow(QStringLiteral("Stop bits"), stop);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;
    settings.port = FromQString(port->currentText().trimmed());
    settings.baudRate = baud->currentData().toInt();
    settings.dataBits = bits->currentData().toInt();
    settings.parity = static_cast<Parity>(parity->currentIndex());
    settings.stopBits = stop->currentIndex() == 1 ? 2 : 1;
    return true;
}

// ---- The links of the program ----

SerialLinks::SerialLinks(PageFrame& frame, Competition& competition, Ui& ui, ScoringPage& page)
    : QObject(&page),
      frame_(frame),
      competition_(competition),
      ui_(ui),
      page_(page),
      cycle_(*this, ui) {
    setObjectName(QStringLiteral("SerialLinks"));
    const std::filesystem::path folder = competition.main.DataFolder;
    links_ = {new SerialLink("MyComConnectionBrumo", folder / "Velmar.ini",
                             Factory("COM9", 19200, 8, Parity::None), this),
              new SerialLink("MyComConnectionBrumo2", folder / "Velmar2.ini",
                             Factory("COM9", 19200, 8, Parity::None), this),
              new SerialLink("MyKydonConnection", folder / "AutoRun.ini",
                             Factory("COM1", 9600, 8, Parity::None), this),
              new SerialLink("MyScbConnection", folder / "AutoScb.ini",
                             Factory("COM1", 9600, 7, Parity::Even), this)};
    // The stored settings are loaded before any port can be opened, since the menu commands are
    // wired further down.
    for (SerialLink* link : links_) link->LoadSettings();
    recall_ = new TRecallForm(page.window());
    // Only set up here: KeypadsOpened starts the timer and KeypadsClosed stops it, so Tick does
    // not run without keypads.
    tick_.setParent(this);
    tick_.setInterval(50);
    connect(&tick_, &QTimer::timeout, this, [this] { RunCommand(ui_, [this] { Tick(); }); });
    timeOfDay = [] {
        return FromQString(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    };

    // The primary, secondary and console links each have a receive buffer of their own, so that
    // half a frame from one port is not joined to bytes from another. One chunk may complete
    // several keypad frames, and they are handled in the order they are taken.
    Primary().received = [this](const std::string& chunk) {
        for (const std::string& frame : pendingRx_.TakeKeypadFrames(chunk)) ParseDeviceFrame(frame);
        if (!pendingRx_.Dropped().empty())
            AddLog(ReceivedLogLine(LogTime(), pendingRx_.Dropped()) + " (dropped)");
    };
    Secondary().received = [this](const std::string& chunk) {
        for (const std::string& frame : pendingRx2_.TakeKeypadFrames(chunk))
            ParseDeviceFrame(frame);
        if (!pendingRx2_.Dropped().empty())
            AddLog(ReceivedLogLine(LogTime(), pendingRx2_.Dropped()) + " (dropped)");
    };
    Console().received = [this](const std::string& chunk) {
        const std::optional<std::string> frame = consoleRx_.TakeConsoleFrame(chunk);
        if (!consoleRx_.Dropped().empty())
            AddLog(ReceivedLogLine(LogTime(), consoleRx_.Dropped()) + " (dropped)");
        if (frame) ParseDeviceFrame(*frame);
    };
    // The keypad hooks hang on the primary link alone. The secondary link opens and closes without
    // touching the page, so Primary().Connected() is what tells whether keypads are in use.
    Primary().afterOpen = [this] { KeypadsOpened(); };
    Primary().beforeClose = [this] { KeypadsClosing(); };
    Primary().afterClose = [this] { KeypadsClosed(); };
    // The hooks use topRight_ and routineTime_, which are made further down. That works because
    // they read the members when they run, and a link is not opened before the constructor ends.
    Console().afterOpen = [this] {
        if (QAction* item = frame_.Command("Kydon21Connect1")) {
            item->setText(QStringLiteral("Kydon 21 Disconnect"));
            item->setData(2);
        }
        topRight_->show();
    };
    Console().afterClose = [this] {
        if (QAction* item = frame_.Command("Kydon21Connect1")) {
            item->setText(QStringLiteral("Kydon 21 Connect"));
            item->setData(1);
        }
        topRight_->hide();
    };
    Scoreboard().afterOpen = [this] {
        if (QAction* item = frame_.Command("ScoreboardConnect1")) {
            item->setText(QStringLiteral("Scoreboard Disconnect"));
            item->setData(2);
        }
        SendScoreboard(scoreboard::OpenText());
        routineTime_->setText(QStringLiteral("0.0"));
    };
    // Blanking belongs in beforeClose: after the close Write would refuse the bytes and the last
    // text would stay on the board.
    Scoreboard().beforeClose = [this] { SendScoreboard(scoreboard::BlankText()); };
    Scoreboard().afterClose = [this] {
        if (QAction* item = frame_.Command("ScoreboardConnect1")) {
            item->setText(QStringLiteral("Scoreboard Connect"));
            item->setData(1);
        }
    };

    // The running time at the right of the page's top strip, while the console is connected.
    topRight_ = new QWidget(&page);
    topRight_->setObjectName(QStringLiteral("ScoringPanelTopRight"));
    auto* timeLayout = new QHBoxLayout(topRight_);
    routineTime_ = new QLabel(topRight_);
    routineTime_->setObjectName(QStringLiteral("RoutineTime"));
    routineTime_->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold;"));
    timeLayout->addWidget(routineTime_);
    topRight_->hide();
    // Without the top strip, or with a layout that is not a box layout, the time label remains a
    // child of the page but is not placed in any layout.
    if (auto* top = page.findChild<QWidget*>(QStringLiteral("ScoringPanelTop")))
        if (auto* strip = qobject_cast<QBoxLayout*>(top->layout())) strip->addWidget(topRight_);
    BuildKeypadStrip();

    frame_.WireCommand("Kydon21PortConfiguration1", [this] { Kydon21PortConfiguration1Click(); });
    frame_.WireCommand("Kydon21Connect1", [this] { Connect1Click(); });
    frame_.WireCommand("ScoreboardPortConfiguration1",
                       [this] { ScoreboardPortConfiguration1Click(); });
    frame_.WireCommand("ScoreboardConnect1", [this] { ScoreboardConnect1Click(); });
    frame_.WireCommand("ScoreboardClear1", [this] { ScoreboardClear1Click(); });
    frame_.WireCommand("ScoreboardTest1", [this] { ScoreboardTest1Click(); });
    frame_.WireCommand("PrimaryPortConfiguration1", [this] { PortConfiguration3Click(); });
    frame_.WireCommand("SecondaryPortConfiguration1",
                       [this] { DuplicatePortConfiguration1Click(); });
    frame_.WireCommand("ConnectKeypads1", [this] { ConnectKeypads1Click(0); });
    frame_.WireCommand("ConnectKeypadsCabled1", [this] { ConnectKeypads1Click(1); });
    frame_.WireCommand("SendWelcomeMessage1", [this] { SendWelcomeMessage1Click(); });
    frame_.WireCommand("AllowShutdown1", [this] { AllowShutdown1Click(); });
    if (auto* events = page.findChild<QComboBox*>(QStringLiteral("ScoreEventList")))
        connect(events, &QComboBox::currentIndexChanged, this, [this] { EventChosen(); });
    page.keypadsConnected = [this] { return Primary().Connected(); };
    // Enter acts as a click on Validate, and does nothing while that button is disabled.
    page.keypadsEnter = [this] {
        if (buttons_[2]->isEnabled()) buttons_[2]->click();
    };
    // The list signals only changes, so the state for the event already chosen is set here once.
    // It must come after BuildKeypadStrip, because EventChosen uses the buttons and looks up the
    // menus in the strip.
    EventChosen();
}

SerialLinks::~SerialLinks() {
    // The page is going: the ports close and keep their settings without touching its windows.
    if (Primary().Connected()) {
        cycle_.BeforeDisconnect();
        WriteTextLines(competition_.main.DataFolder / "log.txt", log_);
    }
    if (Scoreboard().Connected()) SendScoreboard(scoreboard::BlankText());
    for (SerialLink* link : links_) {
        // The hooks would change menus and widgets of the page, so they are cleared before Close.
        // What they would have sent or saved, the cycle's last step, the log and the blank
        // scoreboard, is done above while the ports are still open.
        link->afterOpen = link->beforeClose = link->afterClose = nullptr;
        link->received = nullptr;
        link->Close();
        link->StoreSettings();
    }
    delete recall_;
}

// Gives SerialLogTime the milliseconds since the last full hour, local time; the hour itself is
// left out. At 14:05:07.250 that is (5 * 60 + 7) * 1000 + 250 = 307250. Local time matters even
// for the minutes, as some zones are not whole hours from UTC.
std::string SerialLinks::LogTime() const {
    using namespace std::chrono;
    const KeypadTime now = clock();
    const std::time_t seconds = KeypadClock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return SerialLogTime((local.tm_min * 60 + local.tm_sec) * 1000 + ms);
}

// True when the link is open afterwards, which includes a link that was open before; a failure is
// shown in an error box.
bool SerialLinks::ShowOpenError(SerialLink& link) {
    if (const auto error = link.Open()) {
        ui_.Message(MessageKind::Error, *error);
        return false;
    }
    return true;
}

void SerialLinks::BuildKeypadStrip() {
    panelBrumo_ = new QFrame(&page_);
    panelBrumo_->setObjectName(QStringLiteral("PanelBrumo"));
    // The button with the focus takes the button face, the others are white.
    panelBrumo_->setStyleSheet(QStringLiteral(
        "#PanelBrumo { background: #c0c0c0; } #PanelBrumo QPushButton { background: white; } "
        "#PanelBrumo QPushButton:focus { background: palette(button); }"));
    auto* strip = new QHBoxLayout(panelBrumo_);
    strip->setContentsMargins(8, 6, 2, 6);
    auto* center = new QWidget(panelBrumo_);
    center->setObjectName(QStringLiteral("PanelBrumoCenter"));
    auto* grid = new QGridLayout(center);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    for (size_t i = 0; i < kButtons.size(); ++i) {
        auto* button = new QPushButton(QString::fromLatin1(kButtons[i].caption), center);
        button->setObjectName(QString::fromLatin1(kButtons[i].name));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Four buttons to a row: index 5, Recall ALL, goes to row 1, column 1, under Recall 1.
        grid->addWidget(button, static_cast<int>(i / 4), static_cast<int>(i % 4));
        buttons_[i] = button;
    }
    // Wraps a KeypadCycle method without arguments as a click handler that goes through
    // RunCommand. Call and Present take a score number, so they are written out: a plain click
    // passes 0 and the menu entries below pass 1 to 5.
    auto run = [this](auto operation) {
        return [this, operation] { RunCommand(ui_, [this, operation] { (cycle_.*operation)(); }); };
    };
    connect(buttons_[0], &QPushButton::clicked, this,
            [this] { RunCommand(ui_, [this] { cycle_.Call(0); }); });
    connect(buttons_[1], &QPushButton::clicked, this, run(&KeypadCycle::RecallOne));
    connect(buttons_[2], &QPushButton::clicked, this, run(&KeypadCycle::Validate));
    connect(buttons_[3], &QPushButton::clicked, this, run(&KeypadCycle::Failed));
    connect(buttons_[4], &QPushButton::clicked, this, run(&KeypadCycle::Cancel));
    connect(buttons_[5], &QPushButton::clicked, this, run(&KeypadCycle::RecallAll));
    connect(buttons_[6], &QPushButton::clicked, this,
            [this] { RunCommand(ui_, [this] { cycle_.Present(0); }); });
    connect(buttons_[7], &QPushButton::clicked, this, run(&KeypadCycle::Edit));
    // The score menus of Present and Call, shown as their drop-downs for a 3-panel event of two
    // panels.
    auto* present = new QMenu(panelBrumo_);
    present->setObjectName(QStringLiteral("PopupPresentCurrent"));
    auto* call = new QMenu(panelBrumo_);
    call->setObjectName(QStringLiteral("PopupCallJudges"));
    for (int n = 1; n <= 5; ++n) {
        // The menus are filled once with all five entries; EventChosen later decides which are
        // visible and whether the buttons carry the menus. The & makes the digit the entry's
        // shortcut key.
        QAction* shown = present->addAction(QStringLiteral("Score #&%1").arg(n));
        shown->setData(n);
        connect(shown, &QAction::triggered, this,
                [this, n] { RunCommand(ui_, [this, n] { cycle_.Present(n); }); });
        QAction* scored = call->addAction(QStringLiteral("Score #&%1").arg(n));
        scored->setData(n);
        connect(scored, &QAction::triggered, this,
                [this, n] { RunCommand(ui_, [this, n] { cycle_.Call(n); }); });
    }
    strip->addWidget(center, 1);
    powerMeter_ = new QTableWidget(panelBrumo_);
    powerMeter_->setObjectName(QStringLiteral("PowerMeterGrid"));
    powerMeter_->horizontalHeader()->hide();
    powerMeter_->verticalHeader()->hide();
    powerMeter_->horizontalHeader()->setDefaultSectionSize(36);
    powerMeter_->verticalHeader()->setDefaultSectionSize(18);
    powerMeter_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    powerMeter_->setFocusPolicy(Qt::NoFocus);
    strip->addWidget(powerMeter_);
    panelBrumo_->hide();
    // Under the 3-panel entry panel, the only one the keypads serve from the menus.
    auto* layout = qobject_cast<QBoxLayout*>(page_.layout());
    QWidget* below = page_.findChild<QWidget*>(QStringLiteral("ScoringPanelBottomx3"));
    // The strip goes directly after the bottom part of the 3-panel entry. If that widget or a box
    // layout is not found, the strip stays a child of the page without a place in its layout.
    if (layout && below) layout->insertWidget(layout->indexOf(below) + 1, panelBrumo_);
}

// Redraws the whole strip from the cycle's state: buttons, meter and then the score boxes. It
// keeps nothing of its own, so it can be called again after any change.
void SerialLinks::ShowKeypadState() {
    const KeypadButtons& state = cycle_.Buttons();
    const std::array<bool, 8> enabled{state.call,   state.recall1,   state.validate, state.failed,
                                      state.cancel, state.recallAll, state.present,  state.edit};
    for (size_t i = 0; i < buttons_.size(); ++i) {
        // Enabling comes before the focus, since a disabled button cannot take it. The focus moves
        // only while the cycle is connected and the button is visible, so typing elsewhere is not
        // disturbed by a hidden strip.
        buttons_[i]->setEnabled(enabled[i]);
        if (cycle_.IsConnected() && kButtons[i].role == state.focus && buttons_[i]->isVisible())
            buttons_[i]->setFocus();
    }
    const KeypadLayout& layout = cycle_.Layout();
    powerMeter_->setColumnCount(layout.judges);
    powerMeter_->setRowCount(layout.Rows());
    powerMeter_->setFixedSize(36 * layout.judges + 2, 18 * layout.Rows() + 2);
    // As high as the OK button and 15 pixels, room for the meter, and at least 72 pixels.
    const auto* ok = page_.findChild<QPushButton*>(QStringLiteral("ButtonOKx3"));
    // With 3 meter rows and an OK button 50 pixels high the candidates are 72, 18 * 3 + 20 = 74
    // and 50 + 15 = 65, so the strip is 74 pixels high. Without an OK button the last one counts
    // as 0.
    panelBrumo_->setFixedHeight(
        std::max({72, 18 * layout.Rows() + 20, ok ? ok->height() + 15 : 0}));
    for (int row = 0; row < layout.Rows(); ++row)
        for (int judge = 1; judge <= layout.judges; ++judge) {
            // Meter rows count from 0 but judges from 1, hence column judge - 1. The text "-1"
            // becomes a red cell without text, with the value kept in UserRole; other text is
            // shown on green and an empty one leaves the cell white.
            const std::string& text = cycle_.Meter(row, judge);
            auto* cell = new QTableWidgetItem;
            cell->setTextAlignment(Qt::AlignCenter);
            if (text == "-1") {
                cell->setBackground(Qt::red);
                cell->setData(Qt::UserRole, QStringLiteral("-1"));
            } else if (!text.empty()) {
                cell->setText(ToQString(text));
                cell->setBackground(QColor(0, 255, 0));
            } else {
                cell->setBackground(Qt::white);
            }
            // The table takes ownership of the new cell and deletes the one it replaces, so
            // redrawing does not pile up items.
            powerMeter_->setItem(row, judge - 1, cell);
        }
    PaintLooks();
}

// Colours the boxes of the panel now shown as the cycle sees them. Boxes it calls Typed are
// skipped and keep the style they have, and names without a widget are passed over.
void SerialLinks::PaintLooks() {
    const bool threePanel = page_.Session().panelKind == EntryPanelKind::ThreePanel;
    for (int row = 1; row <= ScoreEntryPanel::kRows; ++row)
        for (int slot = 1; slot <= 8; ++slot) {
            const KeypadCycle::Look look = cycle_.BoxLook({row, slot});
            if (look == KeypadCycle::Look::Typed) continue;
            if (auto* box = page_.findChild<QLineEdit*>(BoxObjectName({row, slot}, threePanel)))
                box->setStyleSheet(look == KeypadCycle::Look::Yellow
                                       ? QStringLiteral("background: yellow; color: black;")
                                       : QStringLiteral("background: white; color: black;"));
        }
}

// Brings menus, strip and cycle in line with the event in the session. With no event row the
// keypads are disconnected first, so KeypadsClosed has already run when the menu items are set
// below.
void SerialLinks::EventChosen() {
    const ScoringSession& session = page_.Session();
    if (session.layout.eventRow <= 0 && Primary().Connected()) {
        Primary().Close();
        Secondary().Close();
    }
    if (QAction* group = frame_.Command("VelmarKeypads1"))
        group->setEnabled(session.callButtons.keypadsEnabled);
    for (const char* item : {"ConnectKeypads1", "ConnectKeypadsCabled1"})
        if (QAction* action = frame_.Command(item)) action->setEnabled(session.layout.eventRow > 0);
    // A connected cycle keeps the layout that KeypadsOpened gave it; a new one is handed over only
    // between connections.
    if (!Primary().Connected())
        cycle_.SetLayout(
            {session.layout.judgesPerPanel, session.layout.panels, session.layout.threePanel});
    const bool dropDowns = session.callButtons.dropDowns;
    for (auto [button, menu] : {std::pair{buttons_[6], "PopupPresentCurrent"},
                                std::pair{buttons_[0], "PopupCallJudges"}}) {
        auto* popup = panelBrumo_->findChild<QMenu*>(QString::fromLatin1(menu));
        // Scores 1 to 3 stay visible in either case, while 4 and 5 need dropDowns: for n = 4 the
        // test 4 <= 3 fails and dropDowns decides.
        for (QAction* action : popup->actions())
            action->setVisible(action->data().toInt() <= 3 || dropDowns);
        // setMenu does not take ownership: the menu stays a child of the strip, so passing nullptr
        // only detaches it and it can be attached again for a later event.
        button->setMenu(dropDowns ? popup : nullptr);
    }
}

// Runs once the primary port is open. The cycle gets its layout, and old input is thrown away,
// before cycle_.Connected starts the exchange; otherwise bytes from an earlier connection could be
// taken for replies. The event list is locked so that the layout cannot change under the cycle.
void SerialLinks::KeypadsOpened() {
    if (QAction* manual = frame_.Command("ScoringMethod")) manual->setChecked(false);
    const ScoringSession& session = page_.Session();
    cycle_.SetLayout(
        {session.layout.judgesPerPanel, session.layout.panels, session.layout.threePanel});
    for (const char* item : {"ConnectKeypads1", "ConnectKeypadsCabled1"})
        if (QAction* action = frame_.Command(item))
            action->setText(QStringLiteral("Disconnect Keypads"));
    if (auto* events = page_.findChild<QComboBox*>(QStringLiteral("ScoreEventList")))
        events->setEnabled(false);
    Primary().Purge();
    pendingRx_.Clear();
    pendingRx2_.Clear();
    // Shown before cycle_.Connected, because ShowKeypadState gives the focus only to a visible
    // button.
    panelBrumo_->show();
    for (const char* item : {"SendWelcomeMessage1", "AllowShutdown1"})
        if (QAction* action = frame_.Command(item)) action->setEnabled(true);
    for (const char* item : {"PrimaryPortConfiguration1", "SecondaryPortConfiguration1"})
        if (QAction* action = frame_.Command(item)) action->setEnabled(false);
    if (auto* ok = page_.findChild<QPushButton*>(QStringLiteral("ButtonOKx3")))
        ok->setText(QStringLiteral("Accept"));
    cycle_.Connected(keypadMode_ == 1);
    tick_.start();
    page_.LayoutScoringScreen();
}

void SerialLinks::KeypadsClosing() { cycle_.BeforeDisconnect(); }

// Undoes what KeypadsOpened set, after the port has closed. A log that cannot be written only
// brings a warning, and the rest of the page is still put back.
void SerialLinks::KeypadsClosed() {
    if (const FileResult written = WriteTextLines(competition_.main.DataFolder / "log.txt", log_);
        !written)
        ui_.Message(MessageKind::Warning, "The serial log could not be written to " +
                                              written.file.string() + " (" + written.Reason() +
                                              ").");
    tick_.stop();
    cycle_.Disconnected();
    // The two items shared one caption while connected, so each gets its own back separately.
    if (QAction* action = frame_.Command("ConnectKeypads1"))
        action->setText(QStringLiteral("Connect Keypads Wireless"));
    if (QAction* action = frame_.Command("ConnectKeypadsCabled1"))
        action->setText(QStringLiteral("Connect Keypads Cabled"));
    if (auto* events = page_.findChild<QComboBox*>(QStringLiteral("ScoreEventList")))
        events->setEnabled(true);
    panelBrumo_->hide();
    BoxesInTabOrder(true);
    for (const char* item : {"SendWelcomeMessage1", "AllowShutdown1"})
        if (QAction* action = frame_.Command(item)) action->setEnabled(false);
    for (const char* item : {"PrimaryPortConfiguration1", "SecondaryPortConfiguration1"})
        if (QAction* action = frame_.Command(item)) action->setEnabled(true);
    if (auto* ok = page_.findChild<QPushButton*>(QStringLiteral("ButtonOKx3")))
        ok->setText(QStringLiteral("OK (enter)"));
    page_.LayoutScoringScreen();
}

// `tag` is 0 for wireless and 1 for cabled. It is stored before the port opens because
// KeypadsOpened, run from inside Open, reads it. While connected, either item disconnects,
// whichever was used to connect.
void SerialLinks::ConnectKeypads1Click(int tag) {
    keypadMode_ = tag;
    if (Primary().Connected()) {
        // The primary port closes first: its beforeClose hook lets the cycle finish, and anything
        // written then can still reach the secondary port.
        Primary().Close();
        Secondary().Close();
        return;
    }
    (void)Secondary().Open();  // cabled keypads only: wireless ones need no second port
    // Opened after the secondary port, since opening this one starts the cycle, and Write sends to
    // the secondary port only if it is already connected.
    ShowOpenError(Primary());
}

void SerialLinks::Connect1Click() {
    if (Console().Connected())
        Console().Close();
    else
        ShowOpenError(Console());
}

void SerialLinks::ScoreboardConnect1Click() {
    if (Scoreboard().Connected())
        Scoreboard().Close();
    else
        ShowOpenError(Scoreboard());
}

void SerialLinks::ScoreboardClear1Click() {
    if (Scoreboard().Connected()) SendScoreboard(scoreboard::BlankText());
    routineTime_->clear();
}

void SerialLinks::ScoreboardTest1Click() {
    if (Scoreboard().Connected()) SendScoreboard(scoreboard::TestText(timeOfDay()));
}

// The dialog edits the link's own settings, so they stay in force for this run even when the file
// cannot be written. An open port is not changed: Open reads the settings, so they count from the
// next connection.
void SerialLinks::ConfigurePort(SerialLink& link, const char* title) {
    if (!EditSerialSettings(page_.window(), QString::fromLatin1(title), link.Settings())) return;
    if (const FileResult stored = link.StoreSettings(); !stored)
        ui_.Message(MessageKind::Warning, "The port settings could not be written to " +
                                              link.File().string() + " (" + stored.Reason() + ").");
}

void SerialLinks::Kydon21PortConfiguration1Click() {
    ConfigurePort(Console(), "Kydon 21 Port Configuration");
}

void SerialLinks::ScoreboardPortConfiguration1Click() {
    ConfigurePort(Scoreboard(), "Scoreboard Port Configuration");
}

void SerialLinks::PortConfiguration3Click() {
    ConfigurePort(Primary(), "Primary Port Configuration (all configuration)");
}

void SerialLinks::DuplicatePortConfiguration1Click() {
    ConfigurePort(Secondary(), "Secondary Port Configuration (cabled only)");
}

// The common way in for frames from both keypad ports and the console. A frame that CutDeviceFrame
// rejects is neither logged nor acted on.
void SerialLinks::ParseDeviceFrame(const std::string& received) {
    const std::optional<std::string> frame = CutDeviceFrame(received);
    if (!frame) return;
    AddLog(ReceivedLogLine(LogTime(), *frame));
    // While the keypads are connected every frame is theirs.
    if (Primary().Connected())
        cycle_.Reply(*frame);
    else
        ApplyConsoleFrame(*frame);
}

// One frame may carry a scoreboard text, a time label and marks, each handled by itself. The marks
// go only into the classic panel; with another panel shown, the scoreboard and the label are still
// updated.
void SerialLinks::ApplyConsoleFrame(const std::string& frame) {
    const ConsoleFrameAction action = ReadConsoleFrame(frame);
    if (action.scoreboard && Scoreboard().Connected()) SendScoreboard(*action.scoreboard);
    if (action.label) routineTime_->setText(ToQString(*action.label));
    if (action.marks.empty()) return;
    ScoringSession& session = page_.Session();
    if (session.panelKind != EntryPanelKind::Classic) return;
    page_.ApplyDeviceInput([&] { ApplyConsoleMarks(session.classicPanel, action.marks); });
}

// Each frame is logged before it is written, so the log also holds the one that failed. The first
// failed write ends the sending, and the frames after it are dropped.
void SerialLinks::SendScoreboard(const std::string& text) {
    for (const std::string& frame : ScoreboardFrames(text)) {
        AddLog(SentLogLine(LogTime(), frame));
        if (!Scoreboard().Write(frame)) return;
    }
}

// Sends the same bytes to each keypad port that is connected; a failed write is not reported to
// the caller.
void SerialLinks::Write(std::string_view bytes) {
    if (Secondary().Connected()) Secondary().Write(bytes);
    if (Primary().Connected()) Primary().Write(bytes);
}

ScoreEntryPanel& SerialLinks::Boxes() { return page_.Session().ThreePanelOrClassicPanel(); }

// The repaint follows the edit so that the colours match what the cycle now says of the boxes.
void SerialLinks::EditBoxes(const std::function<void()>& edit) {
    page_.ApplyDeviceInput(edit);
    PaintLooks();
}

std::string SerialLinks::EventText() { return page_.Session().eventTitle; }

std::string SerialLinks::RoutineOrder() {
    const StringGrid& grid = page_.Session().ScoringGrid;
    return grid.Cell(ScoringCol::Order, grid.CurrentRow());
}

std::string SerialLinks::RoutineName() {
    const StringGrid& grid = page_.Session().ScoringGrid;
    return grid.Cell(ScoringCol::Name, grid.CurrentRow());
}

std::optional<int> SerialLinks::ChooseRecall(const std::vector<std::string>& lines) {
    return recall_->Choose(lines);
}

void SerialLinks::CommitRow(bool) {
    // The OK button of the panel shown commits as the event's scoring system has it.
    page_.DeviceMove(true);
    // Told only after the page has made its move, so the cycle looks at the row that is current
    // then.
    cycle_.RowShown();
}

// Shows the grid's current row again from the competition's data, wrapped in ApplyDeviceInput like
// the other changes a device makes.
void SerialLinks::ReloadRow() {
    ScoringSession& session = page_.Session();
    page_.ApplyDeviceInput(
        [&] { ShowRow(session, competition_, session.ScoringGrid.CurrentRow(), &ui_); });
}

void SerialLinks::FocusBox(BoxRef box) {
    const bool threePanel = page_.Session().panelKind == EntryPanelKind::ThreePanel;
    if (auto* edit = page_.findChild<QLineEdit*>(BoxObjectName(box, threePanel))) edit->setFocus();
}

// ClickFocus takes the boxes out of the Tab order but leaves them open to the mouse; StrongFocus
// accepts both. KeypadsClosed calls this with true so that the boxes can be reached by Tab again.
void SerialLinks::BoxesInTabOrder(bool in) {
    const bool threePanel = page_.Session().panelKind == EntryPanelKind::ThreePanel;
    for (int row = 1; row <= ScoreEntryPanel::kRows; ++row)
        for (int slot = 1; slot <= 8; ++slot)
            if (auto* edit = page_.findChild<QLineEdit*>(BoxObjectName({row, slot}, threePanel)))
                edit->setFocusPolicy(in ? Qt::StrongFocus : Qt::ClickFocus);
}

// The page is the parent of the new object and deletes it, so the caller must not keep the pointer
// longer than the page.
SerialLinks* AttachSerialLinks(PageFrame& frame, Competition& competition, Ui& ui,
                               ScoringPage& page) {
    return new SerialLinks(frame, competition, ui, page);
}

}  // namespace tw
