#include "platform/grid/ui/string_grid_view.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "platform/text/ui/qt_text.h"

namespace tw {

StringGridView::StringGridView(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
}

void StringGridView::SetGridModel(StringGridModel* model) {
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    setModel(model);
    if (!model) return;
    connect(model, &StringGridModel::ColWidthsChanged, this, &StringGridView::ApplyColWidths);
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        ApplyColWidths();
        SelectStoredRow();
    });
    ApplyColWidths();
    SelectStoredRow();
}

void StringGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (model_ && current.isValid()) {
        model_->Grid().SetCurrentRow(model_->GridRow(current.row()));
        model_->Grid().SetCurrentCol(current.column());
    }
}

void StringGridView::WidenToText(int col) {
    if (!model_) return;
    const StringGrid& grid = model_->Grid();
    WidenToText(col, [&](int row) { return ToQString(grid.Cell(col, row)); });
}

void StringGridView::WidenToText(int col, const std::function<QString(int row)>& shown) {
    if (!model_ || col < 0 || col >= model_->columnCount()) return;
    const int needed = TextWidth(col, shown);
    if (needed > model_->ColWidth(col)) model_->SetColWidth(col, needed);
}

void StringGridView::FitToText(int col) {
    if (!model_ || col < 0 || col >= model_->columnCount()) return;
    const StringGrid& grid = model_->Grid();
    model_->SetColWidth(col, TextWidth(col, [&](int row) { return ToQString(grid.Cell(col, row)); }));
}

int StringGridView::TextWidth(int col, const std::function<QString(int row)>& shown) const {
    const StringGrid& grid = model_->Grid();
    // The item's text margins either side, as the style draws a cell, and room for the elision
    // to leave the text alone.
    const int margins =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 8;
    int needed = 0;
    for (int row = model_->FirstRow(); row < grid.RowCount(); ++row)
        needed = std::max(needed, fontMetrics().horizontalAdvance(shown(row)) + margins);
    const QString heading = model_->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    return std::max(needed, horizontalHeader()->fontMetrics().horizontalAdvance(heading) +
                                2 * style()->pixelMetric(QStyle::PM_HeaderMargin) + 2);
}

void StringGridView::ApplyColWidths() {
    for (int col = 0; col < model_->columnCount(); ++col) {
        const int width = model_->ColWidth(col);
        setColumnHidden(col, width <= 0);
        if (width > 0) setColumnWidth(col, width);
    }
}

// After a reset the view would lose its place; the store still knows the row the logic chose.
// The list scrolls to that row but not sideways: a refresh leaves the columns in sight where the
// operator had them, rather than bringing a long cell of the row to the list's left edge.
void StringGridView::SelectStoredRow() {
    const StringGrid& grid = model_->Grid();
    const QModelIndex index =
        model_->index(model_->ModelRow(grid.CurrentRow()), std::max(grid.CurrentCol(), 0));
    if (!index.isValid()) return;
    const int across = horizontalScrollBar()->value();
    setCurrentIndex(index);
    horizontalScrollBar()->setValue(across);
}

}  // namespace tw
