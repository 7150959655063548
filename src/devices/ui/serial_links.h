#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/competition.h"
#include "devices/keypads.h"
#include "devices/serial_frames.h"
#include "platform/dialogs/ui.h"
#include "platform/serial/serial_port.h"

class QLabel;
class QPushButton;
class QSocketNotifier;
class QTableWidget;
class QWidget;

namespace tw {

class PageFrame;
class ScoringPage;
class TRecallForm;

// One serial link: its port, the settings file it keeps them in, and what arrives on the line,
// handed over on this object's thread.
class SerialLink : public QObject {
    Q_OBJECT

public:
    SerialLink(const char* name, std::filesystem::path file, SerialSettings factory,
               QObject* parent);
    ~SerialLink() override;

    void LoadSettings();
    FileResult StoreSettings() const;
    SerialSettings& Settings() { return settings_; }
    const std::filesystem::path& File() const { return file_; }

    // Opens the port; the message naming the device when it cannot be opened.
    std::optional<std::string> Open();
    void Close();
    bool Connected() const { return port_.Connected(); }
    bool Write(std::string_view bytes);
    void Purge() { port_.Purge(); }

    std::function<void()> afterOpen, beforeClose, afterClose;
    std::function<void(const std::string& chunk)> received;

private:
    std::filesystem::path file_;
    SerialSettings factory_;
    SerialSettings settings_;
    SerialPort port_;
    QSocketNotifier* notifier_ = nullptr;
};

// The port dialog of a link: its device and line settings. False on Cancel.
bool EditSerialSettings(QWidget* parent, const QString& title, SerialSettings& settings);

// The serial devices in the running program: the keypads, the timing console and the serial
// scoreboard, their menus, the keypad strip of the Scoring page, the running-time label and the
// serial log.
class SerialLinks : public QObject, private KeypadHost {
    Q_OBJECT

public:
    SerialLinks(PageFrame& frame, Competition& competition, Ui& ui, ScoringPage& page);
    ~SerialLinks() override;

    void Kydon21PortConfiguration1Click();
    void ScoreboardPortConfiguration1Click();
    void PortConfiguration3Click();
    void DuplicatePortConfiguration1Click();
    void Connect1Click();
    void ScoreboardConnect1Click();
    void ScoreboardClear1Click();
    void ScoreboardTest1Click();
    // Tag 0 wireless, 1 cabled.
    void ConnectKeypads1Click(int tag);
    void SendWelcomeMessage1Click() { cycle_.Welcome(); }
    void AllowShutdown1Click() { cycle_.AllowShutdown(); }

    SerialLink& Primary() { return *links_[0]; }
    SerialLink& Secondary() { return *links_[1]; }
    SerialLink& Console() { return *links_[2]; }
    SerialLink& Scoreboard() { return *links_[3]; }
    KeypadCycle& Cycle() { return cycle_; }
    const std::vector<std::string>& LogLines() const { return log_; }
    // The keypads' timers read this clock; a test sets its own and calls Tick.
    std::function<KeypadTime()> clock = [] { return KeypadClock::now(); };
    void Tick() { cycle_.Advance(); }
    // The scoreboard test shows this time of day, "hh:mm:ss".
    std::function<std::string()> timeOfDay;

private:
    void ParseDeviceFrame(const std::string& received);
    void ApplyConsoleFrame(const std::string& frame);
    void SendScoreboard(const std::string& text);
    void KeypadsOpened();
    void KeypadsClosing();
    void KeypadsClosed();
    void EventChosen();
    void BuildKeypadStrip();
    void ShowKeypadState();
    void PaintLooks();
    void AddLog(const std::string& line) { log_.push_back(line); }
    std::string LogTime() const;
    bool ShowOpenError(SerialLink& link);
    // The port dialog of `link`; its settings file rewritten on OK.
    void ConfigurePort(SerialLink& link, const char* title);

    // KeypadHost
    KeypadTime Now() override { return clock(); }
    void Write(std::string_view bytes) override;
    void Log(const std::string& line) override { AddLog(line); }
    ScoreEntryPanel& Boxes() override;
    void EditBoxes(const std::function<void()>& edit) override;
    std::string EventText() override;
    std::string RoutineOrder() override;
    std::string RoutineName() override;
    std::optional<int> ChooseRecall(const std::vector<std::string>& lines) override;
    void CommitRow(bool store) override;
    void ReloadRow() override;
    void FocusBox(BoxRef box) override;
    void Changed() override { ShowKeypadState(); }
    void BoxesInTabOrder(bool in) override;
    void TogglePulse() override {}

    PageFrame& frame_;
    Competition& competition_;
    Ui& ui_;
    ScoringPage& page_;
    std::array<SerialLink*, 4> links_{};
    ReceiveBuffer pendingRx_, pendingRx2_, consoleRx_;
    std::vector<std::string> log_;
    KeypadCycle cycle_;
    QTimer tick_;
    TRecallForm* recall_ = nullptr;
    QWidget* panelBrumo_ = nullptr;
    std::array<QPushButton*, 8> buttons_{};
    QTableWidget* powerMeter_ = nullptr;
    QWidget* topRight_ = nullptr;
    QLabel* routineTime_ = nullptr;
    int keypadMode_ = 0;  // the tag of the connect item used: 0 wireless, 1 cabled
};

SerialLinks* AttachSerialLinks(PageFrame& frame, Competition& competition, Ui& ui,
                               ScoringPage& page);

}  // namespace tw
