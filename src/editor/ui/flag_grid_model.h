#pragma once

#include <algorithm>
#include <vector>

#include "platform/grid/ui/string_grid_model.h"

namespace tw {

// A grid whose flag columns ("1" set) show as check boxes; a click turns them through the
// window's logic, never by typing.
class FlagGridModel : public StringGridModel {
public:
    FlagGridModel(StringGrid& grid, std::vector<int> flagCols, QObject* parent, int firstRow = 1)
        : StringGridModel(grid, firstRow, parent), flagCols_(std::move(flagCols)) {}

    QVariant data(const QModelIndex& index, int role) const override {
        const bool flag = std::ranges::find(flagCols_, index.column()) != flagCols_.end();
        if (!flag || !index.isValid()) return StringGridModel::data(index, role);
        if (role == Qt::CheckStateRole)
            return Grid().Cell(index.column(), GridRow(index.row())) == "1" ? Qt::Checked
                                                                            : Qt::Unchecked;
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    std::vector<int> flagCols_;
};

}  // namespace tw
