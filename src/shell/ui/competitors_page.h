#pragma once

#include "data/competition.h"
#include "data/ui/page_captions.h"
#include "data/ui/store_page.h"
#include "platform/dialogs/ui.h"

class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace tw {

class StringGridModel;
class StringGridView;
class TMainForm;

// The Swimmers page: the swimmers taking part with their entries, their fees or their medals,
// filtered by age group, with a search by surname and a side panel for the selected swimmer.
class CompetitorsPage : public StorePage {
    Q_OBJECT

public:
    CompetitorsPage(TMainForm& frame, Competition& competition, Ui& ui, QWidget* parent = nullptr);

    void ShowStore() override;
    void Retranslate() override;
    void PageEntered() override;

    // The swimmer of the row in the grid's tag: the add line adds one.
    void GridCompetitorsDblClick();
    // The fees of the swimmer of the row in the fees view's tag.
    void GridCompetitorsFinanceDblClick();
    // The next swimmer whose name starts with the search text (F3).
    void SearchDiver();
    void RefreshCompetitorsGrid();

private:
    QWidget* BuildSidePanel();
    void ShowViews();
    void ShowRows();
    void ShowPreview();
    void ModeTabChanged(int tab);
    StringGridView& ShownView();

    TMainForm& frame_;
    Competition& competition_;
    Ui& ui_;
    QTabBar* groupTabs_ = nullptr;
    QTabBar* modeTabs_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QStackedWidget* views_ = nullptr;
    QStackedWidget* side_ = nullptr;
    StringGridView* swimmers_ = nullptr;
    StringGridView* finance_ = nullptr;
    StringGridView* medals_ = nullptr;
    StringGridView* preview_ = nullptr;
    StringGrid feeDetails_{2, 1};
    StringGrid medalDetails_{3, 1};
    StringGridModel* feeDetailsModel_ = nullptr;
    StringGridModel* medalDetailsModel_ = nullptr;
    PageCaptions captions_;
};

}  // namespace tw
