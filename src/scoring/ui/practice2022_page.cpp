/*
 * Shows the practice judges' marks of one entry as a grid that can be typed into. BuildGrid lays
 * out grid_ for the entry and gives keys_ its shape, ShowMarks fills in the stored marks, and
 * Refresh sizes and redraws the view. keys_ holds the cell being typed into and the view's current
 * cell follows it; syncing_ marks the moves the code makes itself, so that they are not taken for
 * the user's. Typed marks stay in grid_ until Commit stores them.
 */
#include "scoring/ui/practice2022_page.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/grid/ui/string_grid_model.h"
#include "platform/grid/ui/string_grid_view.h"
#include "scoring/practice2022.h"
#include "scoring/ui/judge_grid_drawing.h"

namespace tw {

// keys_ is built from grid_, so grid_ must stay declared before it in the class.
Practice2022PageView::Practice2022PageView(const ScoringSession& session,
                                           const Competition& competition, QWidget* parent)
    : QWidget(parent),
      session_(session),
      competition_(competition),
      keys_(grid_.JudgeGrid, grid_.JudgeGridMirror, {}) {
    setObjectName(QStringLiteral("PracticePage2022"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 4, 4, 4);
    model_ = new StringGridModel(grid_.JudgeGrid, 1, this);
    view_ = MakeJudgeGridView(model_, "PracticeJudgeGrid", this);
    view_->setItemDelegate(new JudgeGridDelegate(grid_, view_));
    view_->installEventFilter(this);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // The grid's heading row is no row of the view, so view row 0 is grid row 1. When
                // Select refuses a cell, the view goes back to the typing cell.
                if (syncing_ || !current.isValid()) return;
                if (!keys_.Select(current.column(), current.row() + 1)) SelectTypingCell();
            });
    layout->addWidget(view_, 0, Qt::AlignTop | Qt::AlignLeft);
    layout->addStretch(1);
}

void Practice2022PageView::BuildGrid(int entry) {
    const JudgeGridPanel& layout = session_.panel2022;
    const std::string& eventType =
        competition_.main.GridTimeTable.Cell(TimeTableCol::Event, session_.layout.eventRow);
    BuildPracticeJudgeGrid(grid_.JudgeGrid, layout, competition_, entry, eventType);
    grid_.elements = layout.elements;
    // Every practice judge marks every row; the elements' DDs show as on the scoring page.
    const int n = layout.elements.ElementCount;
    StringGrid& mirror = grid_.JudgeGridMirror;
    mirror = StringGrid(grid_.JudgeGrid.ColCount(), grid_.JudgeGrid.RowCount());
    // Column 1 is "1" on the element rows alone: with 5 elements, row 5 has "1" there and row 6
    // "0", while the columns from 2 on have "1" in both.
    for (int row = 1; row < mirror.RowCount(); ++row)
        for (int col = 1; col < mirror.ColCount(); ++col)
            mirror.SetCell(col, row, col >= 2 || row <= n ? "1" : "0");
    keys_.SetShape({n, kPracticeJudges, kPracticeJudges, kPracticeJudges,
                    competition_.main.Settings.ScoringMethodRoutines == 1});
}

void Practice2022PageView::SetUp(PracticeScores& practice, const ScoringSession& session) {
    const int row = session.ScoringGrid.CurrentRow();
    BuildGrid(StrToIntDef(session.ScoringGrid.Cell(ScoringCol::EntryRow, row), 0));
    // EventSetUp loads the practice file after this call, so the count is set by then; 14 grid
    // rows give 10.
    practice.markRows2022 = grid_.JudgeGrid.RowCount() - 4;
    keys_.Select(2, 1);
    Refresh();
}

void Practice2022PageView::ShowMarks(PracticeScores& practice) {
    const int row = practice.grid.CurrentRow();
    BuildGrid(StrToIntDef(practice.grid.Cell(ScoringCol::EntryRow, row), 0));
    practice.markRows2022 = grid_.JudgeGrid.RowCount() - 4;
    ShowPracticeRow2022(practice, grid_.JudgeGrid);
    keys_.Select(2, 1);
    Refresh();
}

// ShowMarks looks up the current row again after the store, so if the store moved it on, the next
// entry's grid is built.
void Practice2022PageView::Commit(PracticeScores& practice, bool advance) {
    StorePracticeRow2022(practice, grid_.JudgeGrid, advance);
    ShowMarks(practice);
}

// Puts the default marks in the shown grid only; the practice scores take them at the next Commit.
void Practice2022PageView::Clear() {
    const int elements = grid_.elements.ElementCount;
    for (int judge = 1; judge <= kPracticeJudges; ++judge)
        ShowPracticeString(grid_.JudgeGrid, judge, DefaultPracticeString(elements), elements);
    keys_.Select(2, 1);
    Refresh();
}

void Practice2022PageView::MatchJudgeGrid(const QFont& font, const Panel2022Geometry& page) {
    page_ = page;
    view_->setFont(font);
    Refresh();
}

void Practice2022PageView::Refresh() {
    syncing_ = true;
    model_->GridChanged();
    if (page_) {
        const PracticeGridGeometry geometry = LayoutPracticeJudgeGrid(
            *page_, grid_.JudgeGrid.RowCount(), grid_.JudgeGrid.ColCount(), view_->frameWidth());
        // A section holds its grid line too, as on the scoring page.
        for (size_t col = 0; col < geometry.colWidths.size(); ++col)
            model_->SetColWidth(static_cast<int>(col), geometry.colWidths[col] + 1);
        view_->verticalHeader()->setDefaultSectionSize(geometry.rowHeight + 1);
        view_->horizontalHeader()->setFixedHeight(geometry.rowHeight + 1);
        view_->setFixedSize(geometry.grid.width, geometry.grid.height);
        setFixedHeight(geometry.height);
    } else {
        SizeJudgeGridColumns(*model_, *view_, grid_.JudgeGrid.ColCount());
        FitJudgeGridView(*view_, *model_, grid_.JudgeGrid.RowCount(),
                         view_->fontMetrics().height());
    }
    // Lowered before the call because SelectTypingCell raises and lowers the flag itself.
    syncing_ = false;
    SelectTypingCell();
}

void Practice2022PageView::SelectTypingCell() {
    syncing_ = true;
    view_->setCurrentIndex(model_->index(keys_.Row() - 1, keys_.Col()));
    syncing_ = false;
    view_->viewport()->update();
}

bool Practice2022PageView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_ || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Enter is swallowed even when onOk is empty, so the view does not act on it.
        if (onOk) onOk();
        return true;
    }
    const char c = JudgeGridKeyChar(key);
    // A key that gives no character for the grid is left to the view's own handling.
    if (c == 0) return QWidget::eventFilter(watched, event);
    keys_.Key(c);
    // Selecting the typing cell again after the texts changed would empty the digits typed.
    syncing_ = true;
    model_->GridChanged();
    syncing_ = false;
    SelectTypingCell();
    return true;
}

}  // namespace tw
