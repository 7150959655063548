#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "cardeditor/edition.h"
#include "cardeditor/rule_downloads.h"
#include "platform/dialogs/ui.h"
#include "platform/dialogs/ui/dialog.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tw::cardeditor {

// "File Versions" ("Check For Updates"): the versions of the program and its rule files beside
// those the maker's server lists, and "Download Now", which replaces the rule files with the
// server's. Edition 3 shows a grid and a list of difficulty charts; edition 2 labels and a
// choice of four charts. The requests run beside the window, which goes on painting; closing it
// stops the request under way, and the window closes once it has ended.
class TVersionForm : public Dialog {
    Q_OBJECT

public:
    // `local` are the versions of the rule files the start-up read; `settings` name the server.
    TVersionForm(const Edition& edition, RuleFileVersions local, DownloadSettings settings,
                 std::filesystem::path programFolder, Ui& ui, QWidget* parent = nullptr);

    // The check that the window runs once it has shown: asks the server for its list.
    void CheckVersions();
    // "Download Now".
    void WebDownloadClick();

    QTableWidget* Grid() const { return grid_; }
    QComboBox* Charts() const { return charts_; }
    QLabel* Status() const { return status_; }
    QPushButton* DownloadButton() const { return download_; }
    const std::vector<QLabel*>& ListedLabels() const { return listed_; }
    const std::vector<QRadioButton*>& ChartChoice() const { return chartChoice_; }

signals:
    void VersionsChecked();

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    // Runs the requests of `work` beside the window; false when they were stopped.
    bool RunRequests(const std::function<void()>& work);
    void ShowRows(const VersionList* list);
    void SetStatus(const std::string& text);

    const Edition& edition_;
    RuleFileVersions local_;
    DownloadSettings settings_;
    std::filesystem::path programFolder_;
    Ui& ui_;
    std::optional<HttpSite> site_;
    std::atomic<bool> cancel_{false};
    bool busy_ = false;
    std::optional<int> closeWhenDone_;
    std::optional<VersionList> list_;

    QTableWidget* grid_ = nullptr;            // edition 3
    QComboBox* charts_ = nullptr;             // edition 3
    std::vector<QLabel*> listed_;             // edition 2
    std::vector<QRadioButton*> chartChoice_;  // edition 2
    QLabel* status_ = nullptr;
    QPushButton* download_ = nullptr;
};

}  // namespace tw::cardeditor
