#pragma once

#include <QObject>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>

#include "data/competition.h"
#include "data/settings_file.h"
#include "platform/dialogs/ui.h"
#include "platform/shell/shell.h"

namespace tw {

class CompetitionDatesDialog;
class ExchangeCommands;
class FolderLock;
class InstanceGuard;
class TMainForm;
class TSplashForm;

// The meet manager's run: its windows, each created once at start and living until the program
// ends, and the main window's start-up and shutdown, which show those windows in turn.
class MeetManager : public QObject {
    Q_OBJECT

public:
    enum class StartOutcome {
        Running,         // the main window is shown
        AlreadyRunning,  // another instance runs and was asked to come forward
        Ended,           // the competition was not opened: a new one cancelled, a file unreadable
    };

    // `dataFolder`, when given, replaces the data folder the program would choose itself.
    MeetManager(Competition& competition, Ui& ui, Shell& shell,
                std::optional<std::filesystem::path> dataFolder = std::nullopt);
    ~MeetManager() override;

    // From the splash to the main window ready for the operator. Anything but Running ends the
    // program with nothing saved.
    StartOutcome Start();

    TSplashForm& Splash() { return *splash_; }
    TMainForm& MainForm() { return *mainForm_; }
    QTimer& Timer1() { return timer1_; }

    // The main window's handlers of its first showing, of the first use's set-up, of closing
    // (false keeps the program running) and of the backup timer.
    bool FormShow();
    void Timer1Timer();
    bool FormCloseQuery();
    bool FormClose();
    void SafetyBackup();

protected:
    // Closing the main window asks, saves, and may be refused.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The first use's question of the competition's dates, beside the splash.
    bool AskCompetitionDates(CompetitionDetails& details);
    CompetitionDatesDialog& CompetitionDates();
    void MakeExchangeCommands();
    void ComeForward();

    Competition& competition_;
    Ui& ui_;
    Shell& shell_;
    std::optional<std::filesystem::path> dataFolder_;

    std::unique_ptr<TSplashForm> splash_;
    std::unique_ptr<InstanceGuard> guard_;
    std::unique_ptr<FolderLock> folderLock_;
    std::unique_ptr<TMainForm> mainForm_;
    CompetitionDatesDialog* competitionDates_ = nullptr;  // the main window's, once asked
    ExchangeCommands* exchange_ = nullptr;                // the archive, backup and event commands
    QTimer timer1_;
};

}  // namespace tw
