#include "platform/grid/ui/string_grid_model.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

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

// A refresh after a click on a name leaves the list where it was, the columns before the name in
// view, though the name's column has grown wider than the list; a cell chosen out of sight is
// still brought into view.
TEST(StringGridView, ARefreshDoesNotMoveTheListSideways) {
    StringGrid grid(4, 4);
    grid.SetRow(0, {"#", "Status", "Name", "Time"});
    grid.SetRow(1, {"1", "OK", std::string(120, 'N'), "1:00"});
    StringGridModel model(grid, 1);
    StringGridView view;
    view.SetGridModel(&model);
    const int widths[] = {30, 40, 200, 60};
    for (int col = 0; col < 4; ++col) model.SetColWidth(col, widths[col]);
    view.resize(300, 150);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      QPoint(view.columnViewportPosition(2) + 20, view.rowViewportPosition(0) + 5));
    EXPECT_EQ(view.currentIndex().column(), 2);
    // The column widens to its long name as the list is filled again.
    model.SetColWidth(2, 600);
    model.GridChanged();
    EXPECT_EQ(view.columnViewportPosition(0), 0) << "the number went out of sight";

    view.setCurrentIndex(model.index(0, 3));
    EXPECT_GE(view.columnViewportPosition(3), 0);
    EXPECT_LE(view.columnViewportPosition(3) + view.columnWidth(3), view.viewport()->width());
}

}  // namespace
}  // namespace tw
