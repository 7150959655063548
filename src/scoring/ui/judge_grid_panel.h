#pragma once

#include <QFrame>
#include <array>
#include <functional>

#include "platform/dialogs/ui/enter_release.h"
#include "scoring/judge_grid_keys.h"
#include "scoring/panel2022.h"
#include "scoring/panel2022_layout.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tw {

class StringGridModel;
class StringGridView;

// The 2022 entry panel under the scoring grid: the judge grid, whose keys the judge-grid key
// machine handles, the difficulty controllers' verdicts beside it, the three penalty boxes and
// the three time boxes, "OK (enter)" and "All Zeroes". It shows a JudgeGridPanel and writes the
// operator's boxes back into it; the scoring page stores.
class JudgeGridPanelView : public QFrame {
    Q_OBJECT

public:
    JudgeGridPanelView(JudgeGridPanel& panel, QWidget* parent);

    // The event's layout and entry order, after each set-up.
    void SetShape(const JudgeGridShape& shape);
    // The panel's grids, boxes and the entry's name; the typing cell where the panel has it.
    void Show(const QString& teamName);
    // The penalty and time boxes into the panel.
    void Read();
    // The judge grid takes the focus on the typing cell.
    void FocusGrid();
    // A time box (1 to 3) whose time was refused: on red, with the focus, until shown again.
    void FocusRefusedTime(int box);
    void Layout(const QFont& font, int f);
    JudgeGridKeys& Keys() { return keys_; }

    std::function<void()> onOk;
    std::function<void()> onClear;
    std::function<void()> onHelp;
    // A double click on the DD of a hybrid element: its row.
    std::function<void(int row)> onHybridDD;
    // After every layout: the font and where everything went, for grids shown beside this one.
    std::function<void(const QFont& font, const Panel2022Geometry& geometry)> onLaidOut;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void GridChanged();
    void SelectTypingCell();

    JudgeGridPanel& panel_;
    JudgeGridKeys keys_;
    EnterRelease enterRelease_;  // Enter in the penalty and time boxes
    StringGridModel* judgeModel_ = nullptr;
    StringGridView* judgeView_ = nullptr;
    StringGridModel* bmModel_ = nullptr;
    StringGridView* bmView_ = nullptr;
    std::array<QLineEdit*, 3> penalties_{};
    std::array<QLineEdit*, 3> times_{};
    QPushButton* ok_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* help_ = nullptr;
    QLabel* whichTeam_ = nullptr;
    QLabel* penaltyHeading_ = nullptr;
    QLabel* timesHeading_ = nullptr;
    std::array<QLabel*, 3> penaltyCaptions_{};
    std::array<QLabel*, 3> timeCaptions_{};
    bool syncing_ = false;
};

}  // namespace tw
