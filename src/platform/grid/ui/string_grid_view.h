#pragma once

#include <QTableView>
#include <functional>

#include "platform/grid/ui/string_grid_model.h"

namespace tw {

// A page grid: shows a StringGridModel with the model's column widths, selects whole rows, and
// keeps the grid's selected row in the store, where the logic reads it.
class StringGridView : public QTableView {
    Q_OBJECT

public:
    explicit StringGridView(QWidget* parent = nullptr);

    void SetGridModel(StringGridModel* model);
    StringGridModel* GridModel() const { return model_; }
    // Widens column `col` to the widest text of its cells and heading, where its designed width
    // would cut one; a column never narrows.
    void WidenToText(int col);
    // The same for a column whose cells draw another text than the grid holds: `shown` gives
    // the text drawn for a row of the grid.
    void WidenToText(int col, const std::function<QString(int row)>& shown);
    // Column `col` exactly as wide as the widest text of its cells and heading, narrower than
    // its designed width where its texts are shorter, so that the other columns keep their room.
    void FitToText(int col);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // The width that shows column `col`'s widest text and its heading whole.
    int TextWidth(int col, const std::function<QString(int row)>& shown) const;
    void ApplyColWidths();
    void SelectStoredRow();

    StringGridModel* model_ = nullptr;
};

}  // namespace tw
