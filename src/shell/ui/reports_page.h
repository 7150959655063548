#pragma once

#include <array>

#include "data/competition.h"
#include "data/ui/page_captions.h"
#include "data/ui/store_page.h"
#include "platform/dialogs/ui.h"
#include "platform/shell/shell.h"
#include "reports/report_lists.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QTabWidget;

namespace tw {

// The Reports page: the operator picks a report from three lists, the clubs it covers and the
// format a previewed report is written in. The report engine reads the choice; a double-click
// asks the main window to run it.
class ReportsPage : public StorePage {
    Q_OBJECT

public:
    ReportsPage(Competition& competition, Ui& ui, Shell& shell, QWidget* parent = nullptr);

    void ShowStore() override;
    void Retranslate() override;
    // The clubs are those of the competitors as they are now.
    void PageEntered() override;

    // The tab shown and the item selected in a tab's list (-1 none), for the report engine.
    int ReportTabIndex() const;
    int SelectedReport(int tab) const;

signals:
    // A report was double-clicked: it is to run.
    void ReportRequested();

private:
    QWidget* BuildReportLists();
    QWidget* BuildClubBox();
    QWidget* BuildOutputOptions();

    void ReportListClick(int tab);
    void ShowClubList();

    Competition& competition_;
    Ui& ui_;
    Shell& shell_;

    QTabWidget* reportTabbedPage_ = nullptr;
    std::array<QListWidget*, ReportTab::Count> reportLists_{};
    QGroupBox* clubListBox_ = nullptr;
    QListWidget* clubCheckList_ = nullptr;
    QButtonGroup* outputFormats_ = nullptr;
    QCheckBox* autoGenXml_ = nullptr;
    PageCaptions captions_;
};

}  // namespace tw
