#pragma once

#include "data/competition.h"
#include "data/ui/page_captions.h"
#include "data/ui/store_page.h"
#include "platform/dialogs/ui.h"

class QLabel;
class QTabBar;

namespace tw {

class StringGridView;
class TMainForm;

// The Timetable page: the events of the competition, one a row, filtered by day; a double click
// (or Enter, or Insert for a new one) opens an event in the record editor.
class TimeTablePage : public StorePage {
    Q_OBJECT

public:
    TimeTablePage(TMainForm& frame, Competition& competition, Ui& ui, QWidget* parent = nullptr);

    void ShowStore() override;
    void Retranslate() override;
    void PageEntered() override;

    // Opens the event of the row in the grid's tag; the add line adds one.
    void GridTimeTableDblClick();
    StringGridView& Grid() { return *grid_; }

private:
    void ShowRows();
    void GridTimeTableSelectCell(int row);

    TMainForm& frame_;
    Competition& competition_;
    Ui& ui_;
    QTabBar* tabs_ = nullptr;
    QLabel* labelRedEvents_ = nullptr;
    StringGridView* grid_ = nullptr;
    PageCaptions captions_;
};

}  // namespace tw
