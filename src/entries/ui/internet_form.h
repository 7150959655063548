#pragma once

#include <QTimer>
#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "data/competition.h"
#include "data/ui/page_captions.h"
#include "entries/download_wizard.h"
#include "entries/registration_file.h"
#include "platform/dialogs/ui.h"
#include "platform/dialogs/ui/dialog.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace tw {

// "Internet Download": the wizard of every download from the maker's server and of the import
// of an online registration file. Its caller opens it in one mode (InternetMode), which decides
// its page, its size and the one command it offers, and looks at the data folder once it has
// closed. Made once; between openings it keeps its province checks and its log. Its requests
// run on another thread, each within the requests' time limit, while the window goes on
// painting; Cancel (or closing the window) stops the request under way and closes it, and the
// files are written on the window's thread once the answers are in.
class TInternetForm : public Dialog {
    Q_OBJECT

public:
    struct Neighbours {
        // The registration file the operator chooses; nothing when the choice is cancelled.
        std::function<std::optional<std::filesystem::path>()> chooseRegistrationFile;
        // Empties the competition's registrations before an import from a chosen file.
        std::function<void(Competition&)> clearRegistrations;
    };

    TInternetForm(Competition& competition, Ui& ui, Neighbours neighbours,
                  QWidget* parent = nullptr);

    // Shows the wizard modally in `mode`.
    void Open(InternetMode mode);
    InternetMode Mode() const { return mode_; }
    // Whether the last opening replaced the judges list, which comes from the server in a layout
    // of its own.
    bool JudgesDownloaded() const { return judgesDownloaded_; }

    void TranslateCaptions(int language);
    // Appends a time-stamped line to the log and lets the window repaint.
    void AddLogLine(std::string_view text);
    // Reads a registration file into the staging tables and previews it.
    void ReadRegistrationFile(const std::filesystem::path& file);

    // Handlers.
    void Timer1Timer();
    void RetryWebClick();
    void ContinueClick();
    void DownloadButtonClick();
    void SupportButtonClick(QPushButton* button);
    void ImportEntriesClick();
    QTimer& Timer1() { return timer1_; }
    // Whether a request is under way.
    bool Busy() const { return busy_; }
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* BuildMembersPage();
    QWidget* BuildButtonPage(QPushButton* button);
    QWidget* BuildRegistrationPage();
    QPushButton* NamedButton(const char* name);
    void FormShow();
    void ShowPage(int page);
    void ChooseRegistrationFile();
    void DownloadFinished();
    std::string Say(const Caption& caption) const;
    void ShowLastDownload();
    // Runs `requests` on another thread and the window's events meanwhile; false when the
    // operator cancelled (the window is then closed).
    bool RunRequests(const std::function<void()>& requests);
    // The wizard's log from the requests' thread.
    WizardLog LogFromRequests();

    Competition& competition_;
    Ui& ui_;
    Neighbours neighbours_;
    PageCaptions captions_;
    int language_ = 0;
    InternetMode mode_ = InternetMode::Membership;
    std::optional<HttpSite> site_;
    RegistrationStaging staging_;
    bool clearBeforeImport_ = false;
    bool judgesDownloaded_ = false;
    std::atomic<bool> cancel_{false};
    bool busy_ = false;
    bool closeWhenDone_ = false;
    QTimer timer1_;

    QLabel* labelPage_ = nullptr;
    QStackedWidget* notebook_ = nullptr;
    QPushButton* retryWeb_ = nullptr;
    QPushButton* continue_ = nullptr;
    std::array<QCheckBox*, kProvinces.size()> provinces_{};
    std::array<QCheckBox*, DownloadList::Count> members_{};
    QCheckBox* downloadRec_ = nullptr;
    QPushButton* downloadButton_ = nullptr;
    QPushButton* announcerButton_ = nullptr;
    QPushButton* figuresButton_ = nullptr;
    QPushButton* figuresMiddle_ = nullptr;
    QPushButton* figuresOutside_ = nullptr;
    QPushButton* downloadClubs_ = nullptr;
    QPlainTextEdit* eventRegMemo_ = nullptr;
    QPushButton* importEntries_ = nullptr;
    QPlainTextEdit* logFile_ = nullptr;
    QLabel* labelLastDownload_ = nullptr;
    QPushButton* buttonCancel_ = nullptr;
};

}  // namespace tw
