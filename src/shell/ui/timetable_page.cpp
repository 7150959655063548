/*
 * Shows the timetable grid kept in the competition's store, under a row of day tabs and a label
 * with a hint on the current row. The page holds no copy of the events: after a reload or an edit
 * the grid's model is told of the change, and PageEntered then refits the columns, refreshes the
 * tabs, filters the rows and renews the hint. The chosen day lives in the store too, where the tab
 * handler writes it and the row filter depends on it.
 */
#include "shell/ui/timetable_page.h"

#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

#include "editor/ui/editor_form.h"
#include "platform/dialogs/command.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/text/ui/qt_text.h"
#include "shell/list_pages.h"
#include "shell/ui/list_grid.h"
#include "shell/ui/main_form.h"

namespace tw {

namespace {


}  // namespace

TimeTablePage::TimeTablePage(TMainForm& frame, Competition& competition, Ui& ui, QWidget* parent)
    : StorePage(parent), frame_(frame), competition_(competition), ui_(ui) {
    auto* layout = new QVBoxLayout(this);
    tabs_ = MakeTabRow(this, "TimeTableGroupTabs");
    layout->addWidget(tabs_);
    labelRedEvents_ = new QLabel(this);
    labelRedEvents_->setObjectName(QStringLiteral("LabelRedEvents"));
    labelRedEvents_->setAutoFillBackground(true);
    layout->addWidget(labelRedEvents_);

    MainFormStore& store = competition_.main;
    grid_ = MakeListGrid(
        this, "GridTimeTable", store.GridTimeTable, 1, ListGrid::TimeTable,
        {[&store](int col, int row) { return TimetableCellLook(store, col, row); }, Qt::green});
    layout->addWidget(grid_, 1);
    QWidget* cells = grid_->viewport();
    captions_.Add(
        [cells](const QString& text) {
            cells->setToolTip(text);
            cells->setStatusTip(text);
        },
        kEditHint);

    connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
        competition_.main.DayTabChoice[DayTabRow::TimeTable] = tab;
        ShowRows();
    });
    connect(grid_, &QAbstractItemView::doubleClicked, this,
            [this] { RunCommand(ui_, [this] { GridTimeTableDblClick(); }); });
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The current index can be invalid, for instance after a model reset, and the
                // label then keeps its text. A valid view row is turned into a grid row first, as
                // TimetableHint looks the event up in the store.
                if (current.isValid())
                    GridTimeTableSelectCell(grid_->GridModel()->GridRow(current.row()));
            });
    frame_.RegisterPageGrid(PageGrid::TimeTable, grid_, [this] { GridTimeTableDblClick(); });
}

void TimeTablePage::ShowStore() {
    // The day tabs are rebuilt in the store before PageEntered, which reads them to fill the tab
    // row.
    BuildDayTabs(competition_.main);
    grid_->GridModel()->GridChanged();
    PageEntered();
}

void TimeTablePage::PageEntered() {
    FitColumnsToText(*grid_, {TimeTableCol::Group, TimeTableCol::Event});
    const MainFormStore& store = competition_.main;
    ShowDayTabs(*tabs_, store.DayTabs, store.DayTabChoice[DayTabRow::TimeTable]);
    ShowRows();
    GridTimeTableSelectCell(store.GridTimeTable.CurrentRow());
}

void TimeTablePage::Retranslate() {
    captions_.Apply(competition_.main.Settings.Language);
    ShowStore();
}

void TimeTablePage::ShowRows() {
    const MainFormStore& store = competition_.main;
    FilterRows(*grid_, [&store](int row) {
        // Rows 0 and 1 stay in view whatever the day; from row 2 on the Day cell decides.
        return row < 2 || ShownOnDayTab(store, DayTabRow::TimeTable,
                                        store.GridTimeTable.Cell(TimeTableCol::Day, row));
    });
}

void TimeTablePage::GridTimeTableSelectCell(int row) {
    const MergedEventHint hint = TimetableHint(competition_.main, row);
    labelRedEvents_->setText(ToQString(hint.text));
    QPalette palette = labelRedEvents_->palette();
    // The plain background comes from the Button role, which is left unchanged here. Taking it
    // from Window would give back the red of an earlier merged event.
    palette.setColor(QPalette::Window, hint.merged ? Qt::red : palette.color(QPalette::Button));
    palette.setColor(QPalette::WindowText, hint.merged ? Qt::white : Qt::black);
    labelRedEvents_->setPalette(palette);
}

void TimeTablePage::GridTimeTableDblClick() {
    MainFormStore& store = competition_.main;
    const int row = store.GridTimeTable.Tag();
    // Row 0 and negative tags open nothing; row 1 is the first that reaches the editor.
    if (row <= 0) return;
    const bool changed = frame_.Editor().EditTimetableEvent(row);
    // Only a reported change rebuilds the day tabs, but the grid and the page are refreshed either
    // way.
    if (changed) BuildDayTabs(store);
    grid_->GridModel()->GridChanged();
    PageEntered();
}

}  // namespace tw
