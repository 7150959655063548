#pragma once

#include <QWidget>
#include <optional>

#include "data/competition.h"
#include "scoring/judge_grid_keys.h"
#include "scoring/panel2022.h"
#include "scoring/panel2022_layout.h"
#include "scoring/ui/practice_window.h"

namespace tw {

class StringGridModel;
class StringGridView;

// The practice window's page for events scored under the 2022 system: the practice judges' grid
// of the selected entry, drawn and typed into as the scoring page's judge grid is.
class Practice2022PageView : public QWidget, public Practice2022Page {
    Q_OBJECT

public:
    // `session` and `competition` are the scoring page's: the event's layout and its entries.
    Practice2022PageView(const ScoringSession& session, const Competition& competition,
                         QWidget* parent = nullptr);

    QWidget* Widget() override { return this; }
    void SetUp(PracticeScores& practice, const ScoringSession& session) override;
    void ShowMarks(PracticeScores& practice) override;
    void Commit(PracticeScores& practice, bool advance) override;
    void Clear() override;
    // The grid read beside the scoring page's judge grid: its font, rows and columns.
    void MatchJudgeGrid(const QFont& font, const Panel2022Geometry& page);

    // Enter in the grid: the practice window's OK.
    std::function<void()> onOk;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildGrid(int entry);
    void Refresh();
    void SelectTypingCell();

    const ScoringSession& session_;
    const Competition& competition_;
    // The practice judge grid with its typeable cells (the five judges' columns) and element
    // count; no base marks or verdicts.
    JudgeGridPanel grid_;
    JudgeGridKeys keys_;
    StringGridModel* model_ = nullptr;
    StringGridView* view_ = nullptr;
    bool syncing_ = false;
    // The scoring page's judge grid, once laid out.
    std::optional<Panel2022Geometry> page_;
};

}  // namespace tw
