#pragma once

#include <array>

#include "data/competition.h"
#include "data/ui/page_captions.h"
#include "data/ui/store_page.h"
#include "platform/shell/shell.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tw {

class TMainForm;

// The Settings page: the commands that set the competition up, the event-duration calculator
// and the operator's shortcuts to programs, web sites and folders.
class SettingsPage : public StorePage {
    Q_OBJECT

public:
    SettingsPage(TMainForm& frame, Competition& competition, Shell& shell,
                 QWidget* parent = nullptr);

    void ShowStore() override;
    void Retranslate() override;
    void PageEntered() override { TimeoutChange(); }

    // Each application button works while its program is there and then shows its caption and
    // the program's icon.
    void UpdateAppLaunchButtons();

private:
    QWidget* BuildCommandBoxes();
    QWidget* BuildCalculator();
    QWidget* BuildApplications();
    QWidget* BuildInternet();
    QWidget* BuildFolders();

    void ButtonSetupClick();
    void TimeoutChange();
    void ConfigureApps(int n);

    TMainForm& frame_;
    Competition& competition_;
    Shell& shell_;

    QSpinBox* timeoutRounds_ = nullptr;
    QSpinBox* timeoutDivers_ = nullptr;
    QSpinBox* timeoutSeconds_ = nullptr;
    QLabel* timeoutResult_ = nullptr;
    std::array<QPushButton*, 2> appLaunch_{};
    std::array<QLabel*, 2> appImage_{};
    // A button shows the default caption until it was once given a configured one.
    std::array<bool, 2> appCaptioned_{};
    std::array<QLineEdit*, 3> internet_{};
    std::array<QLineEdit*, 6> folders_{};
    PageCaptions captions_;
};

}  // namespace tw
