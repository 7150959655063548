#include "platform/grid/ui/string_grid_model.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>

#include "platform/grid/ui/string_grid_view.h"

namespace tw {
namespace {

// A list grid as the pages hold it: heading, add line, then records.
StringGrid ListGrid() {
    StringGrid grid(3, 4);
    grid.SetRow(0, {"Club", "Nom", "\xC9quipe"});
    grid.SetRow(1, {"<<new>>", "", ""});
    grid.SetRow(2, {"CAMO", "L\xE9vesque", "Solo"});
    grid.SetRow(3, {"Dauphins", "\x8Cuvray", "Duo"});
    return grid;
}

QString Shown(const StringGridModel& model, int col, int row) {
    return model.data(model.index(row, col)).toString();
}

TEST(StringGridModel, ShowsTheGridFromItsFirstRowUnderTheHeading) {
    StringGrid grid = ListGrid();
    struct Case {
        int firstRow;
        int rows;
        QString firstName;
    };
    for (const Case& c : {Case{1, 3, ""}, Case{2, 2, QString::fromUtf8("Lévesque")}}) {
        SCOPED_TRACE(c.firstRow);
        StringGridModel model(grid, c.firstRow);
        EXPECT_EQ(model.rowCount(), c.rows);
        EXPECT_EQ(model.columnCount(), 3);
        EXPECT_EQ(Shown(model, 1, 0), c.firstName);
        EXPECT_EQ(Shown(model, 1, c.rows - 1), QString::fromUtf8("Œuvray"));
        EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QString::fromUtf8("Équipe"));
        EXPECT_EQ(model.GridRow(0), c.firstRow);
        EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    }
}

TEST(StringGridModel, FollowsTheGridWhenToldItChanged) {
    StringGrid grid = ListGrid();
    StringGridModel model(grid, 2);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    grid.SetRowCount(2);
    model.GridChanged();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.index(0, 0).isValid());
    model.SetFirstRow(1);
    EXPECT_EQ(model.rowCount(), 1);
}

TEST(StringGridView, AppliesTheModelsColumnWidthsAndHidesThoseOfNoWidth) {
    StringGrid grid = ListGrid();
    StringGridModel model(grid);
    model.SetColWidth(0, 120);
    model.SetColWidth(1, 0);
    StringGridView view;
    view.SetGridModel(&model);
    EXPECT_EQ(view.columnWidth(0), 120);
    EXPECT_TRUE(view.isColumnHidden(1));
    EXPECT_EQ(view.columnWidth(2), StringGridModel::kDefaultColWidth);

    model.SetColWidth(1, -8);  // a window too narrow for its stretched columns
    EXPECT_TRUE(view.isColumnHidden(1));
    model.SetColWidth(1, 75);
    EXPECT_FALSE(view.isColumnHidden(1));
    EXPECT_EQ(view.columnWidth(1), 75);
}

TEST(StringGridView, KeepsTheSelectedRowInTheStore) {
    StringGrid grid = ListGrid();
    StringGridModel model(grid);  // the add line is shown: model row 0 is grid row 1
    StringGridView view;
    view.SetGridModel(&model);
    view.setCurrentIndex(model.index(2, 1));
    EXPECT_EQ(grid.CurrentRow(), 3);
    EXPECT_EQ(grid.CurrentCol(), 1);

    // The logic chooses a row and rebuilds the grid; the view comes back to that row.
    grid.SetCurrentRow(2);
    model.GridChanged();
    EXPECT_EQ(view.currentIndex().row(), 1);
}

}  // namespace
}  // namespace tw
