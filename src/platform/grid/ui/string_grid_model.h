#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "platform/grid/string_grid.h"

namespace tw {

// Shows a StringGrid of the competition store in a view without copying it: row 0 of the grid is
// the heading, and the records are listed from `firstRow` on (1 shows a list's add line, 2 hides
// it). Cells are windows-1252 bytes and are converted as they are drawn. Read-only unless made
// editable, for the few small grids whose cells are typed into: records are changed through
// dialogs, which then tell the model with GridChanged().
class StringGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kDefaultColWidth = 64;

    explicit StringGridModel(StringGrid& grid, int firstRow = 1, QObject* parent = nullptr);

    StringGrid& Grid() { return grid_; }
    const StringGrid& Grid() const { return grid_; }

    int FirstRow() const { return firstRow_; }
    void SetFirstRow(int row);
    int GridRow(int modelRow) const { return modelRow + firstRow_; }
    int ModelRow(int gridRow) const { return gridRow - firstRow_; }

    // Column widths in pixels; a width of 0 or less hides the column.
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);

    // The grid's rows or columns changed behind the model's back. Until then the views are told
    // the numbers of rows and columns they were last told, as a model must: a view that met a
    // row count that changed unannounced would keep its old count of rows after the reset.
    void GridChanged();
    // Typing into a cell writes the grid's cell.
    void SetEditable(bool editable) { editable_ = editable; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void ColWidthsChanged();

private:
    void Recount();

    StringGrid& grid_;
    int firstRow_;
    int rows_ = 0;  // as the views were last told
    int cols_ = 0;
    std::vector<int> colWidths_;
    bool editable_ = false;
};

}  // namespace tw
