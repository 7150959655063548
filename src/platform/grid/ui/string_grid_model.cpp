/*
 * Presents the grid to Qt views with row and column counts fixed at the last reset, while the text
 * of cells is read from the grid at each call. Recount takes the new counts and, after
 * construction, runs between beginResetModel and endResetModel. GridRow turns a model row into a
 * grid row for both reading and writing.
 */
#include "platform/grid/ui/string_grid_model.h"

#include <algorithm>

#include "platform/text/ui/qt_text.h"

namespace tw {

StringGridModel::StringGridModel(StringGrid& grid, int firstRow, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), firstRow_(std::max(firstRow, 1)) {
    Recount();
}

void StringGridModel::SetFirstRow(int row) {
    beginResetModel();
    firstRow_ = std::max(row, 1);
    Recount();
    endResetModel();
}

void StringGridModel::Recount() {
    // With 5 grid rows and a first row of 2 the model lists 3; a first row past the end lists
    // none.
    rows_ = std::max(grid_.RowCount() - firstRow_, 0);
    cols_ = grid_.ColCount();
}

int StringGridModel::ColWidth(int col) const {
    if (col < 0 || col >= static_cast<int>(colWidths_.size())) return kDefaultColWidth;
    return colWidths_[static_cast<size_t>(col)];
}

void StringGridModel::SetColWidth(int col, int width) {
    if (col < 0) return;
    // Columns skipped over get the default width too, and giving a new column that same width
    // emits no signal.
    if (col >= static_cast<int>(colWidths_.size()))
        colWidths_.resize(static_cast<size_t>(col) + 1, kDefaultColWidth);
    if (colWidths_[static_cast<size_t>(col)] == width) return;
    colWidths_[static_cast<size_t>(col)] = width;
    emit ColWidthsChanged();
}

void StringGridModel::GridChanged() {
    beginResetModel();
    Recount();
    endResetModel();
}

int StringGridModel::rowCount(const QModelIndex& parent) const {
    // The cells of a table have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : rows_;
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid()) return {};
    // Cell gives empty text outside the grid, so a row removed before GridChanged is called reads
    // as empty.
    return ToQString(grid_.Cell(index.column(), GridRow(index.row())));
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return ToQString(grid_.Cell(section, 0));
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return editable_ ? flags | Qt::ItemIsEditable : flags;
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!editable_ || role != Qt::EditRole || !index.isValid()) return false;
    grid_.SetCell(index.column(), GridRow(index.row()), FromQString(value.toString()));
    emit dataChanged(index, index);
    return true;
}

}  // namespace tw
