#pragma once

#include "data/competition.h"
#include "data/ui/page_captions.h"
#include "data/ui/store_page.h"
#include "platform/dialogs/ui.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QTabBar;

namespace tw {

class StringGridView;
class TMainForm;
class TTeamForm;

// The Events page: the timetable's events with their entry counts, filtered by day; a double
// click opens an event's start list in the team builder. Beside them, the event reports and
// judge slips.
class EventsPage : public StorePage {
    Q_OBJECT

public:
    EventsPage(TMainForm& frame, Competition& competition, Ui& ui, QWidget* parent = nullptr);

    void ShowStore() override;
    void Retranslate() override;
    void PageEntered() override;

    // Opens the event of the row pressed last, or else the selected one.
    void GridEventsDblClick();
    // Makes the judge slips of the item selected in its list (the first when none is).
    void JudgeSlipsDblClick();

    // The item selected in the event report list (-1 none), for the report engine.
    int SelectedReport() const;

signals:
    // An event report was double-clicked: it is to run.
    void ReportRequested();

private:
    void ShowRows();

    TMainForm& frame_;
    Competition& competition_;
    Ui& ui_;
    QListWidget* reportList_ = nullptr;
    QListWidget* judgeSlips_ = nullptr;
    QTabBar* tabs_ = nullptr;
    StringGridView* grid_ = nullptr;
    TTeamForm* teamForm_ = nullptr;  // made when first opened
    PageCaptions captions_;
};

}  // namespace tw
