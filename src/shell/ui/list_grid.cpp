/*
 * Makes and paints the list grids of the main window. A look callback, asked by column and grid
 * row at each paint, decides what a cell or heading shows, so the looks are not stored in the
 * view. MakeListGrid ties a grid, its model, the heading and the delegate together; the fitting,
 * freezing and filtering functions then work on a view made that way. A frozen view shares the
 * grid's model, selection and delegate, but keeps its own widths and hidden rows, which Sync
 * copies over.
 */
#include "shell/ui/list_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/grid/ui/string_grid_view.h"
#include "platform/text/ui/qt_text.h"

namespace tw {

namespace {

constexpr int kGridCheckSize = 16;
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kGreen(0x00, 0x80, 0x00);

// Draws one cell's look inside `cell`; `fromLeft` is where text that runs on from the previous
// column starts.
void PaintLook(QPainter& painter, const ListCellLook& look, const QRect& cell, int fromLeft,
               QFont font, const QColor& background) {
    painter.fillRect(cell, look.onGreen ? kGreen : background);
    if (look.checked) {
        QStyleOptionButton check;
        // The indent moves the box only when the cell has no text; with text, the indent belongs
        // to the text and the box stays at the left edge. The box is centred in height: a cell 20
        // high puts it 2 pixels down.
        check.rect = QRect(cell.left() + (look.text.empty() ? look.indent : 0),
                           cell.top() + (cell.height() - kGridCheckSize) / 2, kGridCheckSize, kGridCheckSize);
        check.state =
            QStyle::State_Enabled | (*look.checked ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, &painter);
    }
    if (!look.text.empty()) {
        font.setBold(look.bold);
        painter.setFont(font);
        painter.setPen(look.onGreen ? Qt::white : look.red ? Qt::red : Qt::black);
        const QString text = ToQString(look.text);
        const QFontMetrics metrics(font);
        int left = cell.left() + look.indent;
        if (look.fromPreviousCol) left = fromLeft + 2;
        if (look.centred) {
            // Measuring `centredAs` in place of the text gives texts of different lengths the same
            // left edge, as if each were as wide as the sample. A sample 20 wide in a cell 60 wide
            // starts 1 + (60 - 20) / 2 = 21 pixels in.
            const int width = metrics.horizontalAdvance(
                look.centredAs.empty() ? text : ToQString(look.centredAs));
            left = cell.left() + 1 + (cell.width() - width) / 2;
        }
        const QRect area(left, cell.top(), cell.right() - left, cell.height());
        // Running-on text is never shortened, as it is continuing from the column before. Other
        // text is elided, with 4 pixels of tolerance so that one a hair too wide is not cut.
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         look.fromPreviousCol ? text
                                              : metrics.elidedText(text, Qt::ElideRight,
                                                                   std::max(area.width(), 0) + 4));
    }
    // Drawn last, so that neither the fill nor the text covers the rule.
    if (look.dayRule) painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), 2), Qt::black);
}

// Paints the cells of a list grid from its look callback. It belongs to the view it is made for,
// and a frozen view of the same grid uses it too; Look() lets the frozen heading and the column
// measuring ask the same callback.
class ListCellDelegate : public QStyledItemDelegate {
public:
    ListCellDelegate(StringGridView& view, ListGridDrawing drawing)
        : QStyledItemDelegate(&view), view_(view), drawing_(std::move(drawing)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int col = index.column();
        // The view counts rows from the first one it shows, the callback from the grid's own row
        // 0, so the index is translated first.
        const int row = view_.GridModel()->GridRow(index.row());
        const ListCellLook look = drawing_.look(col, row);
        const QRect cell = option.rect;
        int fromLeft = cell.left();
        if (look.fromPreviousCol && col > 0) fromLeft = view_.columnViewportPosition(col - 1);
        painter->save();
        PaintLook(*painter, look, cell, fromLeft, option.font,
                  ToQColor(look.background.value_or(GridColours().cell)));
        // With no current cell the current row is -1, which matches no painted row, so nothing
        // gets the selected frame.
        const bool selected = drawing_.frameSelectedCellOnly
                                  ? view_.currentIndex() == index
                                  : view_.currentIndex().row() == index.row();
        painter->setBrush(Qt::NoBrush);
        painter->setPen(selected ? drawing_.selectedFrame : kSilver);
        // A one-pixel outline falls one pixel outside the rectangle's width and height; the
        // adjustment keeps it inside the cell, where the neighbour's fill cannot cover it.
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
        painter->restore();
    }

    const std::function<ListCellLook(int col, int row)>& Look() const { return drawing_.look; }

private:
    StringGridView& view_;
    ListGridDrawing drawing_;
};

// The heading row, painted from the callback's row 0. It keeps its own copy of the callback, and
// takes its colours from GridColours rather than from the look.
class ListHeaderView : public QHeaderView {
public:
    ListHeaderView(QWidget* parent, std::function<ListCellLook(int col, int row)> look)
        : QHeaderView(Qt::Horizontal, parent), look_(std::move(look)) {
        setHighlightSections(false);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        const GridColours colours;
        ListCellLook look = look_(logicalIndex, 0);
        painter->save();
        painter->fillRect(rect, ToQColor(colours.heading));
        if (!look.text.empty()) {
            QFont text = font();
            text.setBold(look.bold);
            painter->setFont(text);
            painter->setPen(ToQColor(colours.headingText));
            int left = rect.left() + 2;
            if (look.centred)
                left =
                    rect.left() + 1 +
                    (rect.width() - QFontMetrics(text).horizontalAdvance(ToQString(look.text))) / 2;
            painter->drawText(QRect(left, rect.top(), rect.right() - left, rect.height()),
                              Qt::AlignLeft | Qt::AlignVCenter, ToQString(look.text));
        }
        painter->setPen(kSilver);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }

private:
    std::function<ListCellLook(int col, int row)> look_;
};

// The first columns of a grid that scrolls sideways, drawn again over its left edge by a view of
// their own that follows the grid's rows, widths and vertical scrolling. Clicks pass through to
// the grid beneath, whose cell there is in the same row.
class FrozenColumns : public QTableView {
public:
    // Shares the grid's model, selection model and delegate, so those must already be set on the
    // grid: a model or delegate given to it later does not reach this view.
    FrozenColumns(StringGridView& grid, int count)
        : QTableView(&grid), grid_(grid), count_(count) {
        setObjectName(grid.objectName() + QStringLiteral("Fixed"));
        // A grid drawn by another delegate has no look to ask, so this view keeps the standard
        // heading.
        const auto* cells = dynamic_cast<const ListCellDelegate*>(grid.itemDelegate());
        if (cells) setHorizontalHeader(new ListHeaderView(this, cells->Look()));
        horizontalHeader()->setMinimumSectionSize(0);
        horizontalHeader()->setFixedHeight(grid.horizontalHeader()->height());
        setModel(grid.model());
        setSelectionModel(grid.selectionModel());
        setItemDelegate(grid.itemDelegate());
        setSelectionBehavior(grid.selectionBehavior());
        setShowGrid(false);
        setWordWrap(false);
        verticalHeader()->hide();
        verticalHeader()->setDefaultSectionSize(grid.verticalHeader()->defaultSectionSize());
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Keeps the grid's own viewport below this view, which would otherwise be covered by it.
        grid.viewport()->stackUnder(this);
        auto sync = [this] { Sync(); };
        // Vertical scrolling needs just the new value. Sideways scrolling goes through Sync,
        // because it decides whether this view is visible.
        connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
                &QScrollBar::setValue);
        connect(grid.horizontalScrollBar(), &QScrollBar::valueChanged, this, sync);
        connect(grid.horizontalScrollBar(), &QScrollBar::rangeChanged, this, sync);
        connect(grid.horizontalHeader(), &QHeaderView::sectionResized, this, sync);
        connect(grid.horizontalHeader(), &QHeaderView::geometriesChanged, this, sync);
        // Queued, so that it runs after the views have handled the reset themselves and the new
        // columns and rows are in place.
        connect(grid.model(), &QAbstractItemModel::modelReset, this, sync, Qt::QueuedConnection);
        Sync();
    }

    // Copies the grid's layout to this view and can be called at any time. The view becomes as
    // wide as its shown columns: with a count of 2 and widths of 30 and 120 it is 150 wide, and a
    // hidden column adds nothing.
    void Sync() {
        int width = 0;
        for (int col = 0; col < model()->columnCount(); ++col) {
            const bool shown = col < count_ && !grid_.isColumnHidden(col);
            setColumnHidden(col, !shown);
            if (!shown) continue;
            setColumnWidth(col, grid_.columnWidth(col));
            width += grid_.columnWidth(col);
        }
        // Hidden rows are a property of a view, not of the shared model; without this copy the
        // frozen cells would stand beside the wrong rows.
        for (int row = 0; row < model()->rowCount(); ++row)
            setRowHidden(row, grid_.isRowHidden(row));
        // Unscrolled, the grid shows these columns itself.
        setVisible(grid_.horizontalScrollBar()->value() > 0);
        horizontalHeader()->setFixedHeight(grid_.horizontalHeader()->height());
        setGeometry(grid_.frameWidth(), grid_.frameWidth(), width,
                    grid_.horizontalHeader()->height() + grid_.viewport()->height());
        // Set after the rows and the size, since a scroll bar cuts a value to the range it has at
        // that moment.
        verticalScrollBar()->setValue(grid_.verticalScrollBar()->value());
    }

private:
    StringGridView& grid_;
    int count_;
};

}  // namespace

// The grid is the new view's parent and deletes it; FilterRows finds it again as a direct child of
// the grid.
void FreezeColumns(StringGridView& view, int count) { new FrozenColumns(view, count); }

QColor ToQColor(Colour colour) {
    // Red is in the lowest byte and blue in the third: 0x0000FF gives red 255, green 0, blue 0.
    return QColor(colour.bgr & 0xFF, (colour.bgr >> 8) & 0xFF, (colour.bgr >> 16) & 0xFF);
}

// The view is owned by `parent`, and the model by the view. The press handler keeps a reference to
// `grid`, so the grid must outlive the view.
StringGridView* MakeListGrid(QWidget* parent, const char* name, StringGrid& grid, int firstRow,
                             ListGrid widths, ListGridDrawing drawing) {
    auto* view = new StringGridView(parent);
    view->setObjectName(QString::fromLatin1(name));
    auto* model = new StringGridModel(grid, firstRow, view);
    const std::vector<int> designed = GridColumnWidths(widths);
    for (int col = 0; col < static_cast<int>(designed.size()); ++col)
        if (designed[static_cast<size_t>(col)] != kDefaultColWidth)
            model->SetColWidth(col, designed[static_cast<size_t>(col)]);
    // The heading copies the callback here, before `drawing` is moved into the delegate further
    // down; the two steps must keep this order.
    view->setHorizontalHeader(new ListHeaderView(view, drawing.look));
    // A check column is narrower than the style's smallest section.
    view->horizontalHeader()->setMinimumSectionSize(0);
    view->SetGridModel(model);
    if (drawing.frameSelectedCellOnly) view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setItemDelegate(new ListCellDelegate(*view, std::move(drawing)));
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->setShowGrid(false);
    view->horizontalHeader()->setSectionsClickable(false);
    view->viewport()->setCursor(Qt::PointingHandCursor);
    // A double click begins with a press, so the tag already holds the row when a double-click
    // handler reads it. It is the grid's row, not the view's.
    QObject::connect(
        view, &QAbstractItemView::pressed, view, [view, &grid](const QModelIndex& index) {
            grid.SetTag(index.isValid() ? view->GridModel()->GridRow(index.row()) : -1);
        });
    return view;
}

// Measures the heading and the rows the view shows, each in the weight it is drawn in. Rows
// between the heading and the first shown row are skipped: with a first row of 2, row 1 does not
// count. Rows hidden by FilterRows do count, so filtering does not change the result.
int ColumnTextWidth(const StringGridView& view, int col) {
    const auto* cells = dynamic_cast<const ListCellDelegate*>(view.itemDelegate());
    if (!cells) return 0;
    const StringGridModel* model = view.GridModel();
    const StringGrid& grid = model->Grid();
    QFont bold = view.font();
    bold.setBold(true);
    const QFontMetrics plain(view.font()), heavy(bold);
    int needed = 0;
    for (int row = 0; row < grid.RowCount(); ++row) {
        if (row > 0 && row < model->FirstRow()) continue;
        const ListCellLook look = cells->Look()(col, row);
        // Text running on from the previous column is not confined to this one and must not widen
        // it.
        if (look.text.empty() || look.fromPreviousCol) continue;
        // A centred text may be placed by its sample, so the longer of the two by size is
        // measured.
        const QString text = ToQString(
            look.centred && !look.centredAs.empty()
                ? std::max(look.text, look.centredAs,
                           [](const auto& a, const auto& b) { return a.size() < b.size(); })
                : look.text);
        // The margin follows PaintLook: a text 50 wide with an indent of 4 needs 56, and the same
        // text centred needs 54.
        needed = std::max(needed, (look.bold ? heavy : plain).horizontalAdvance(text) +
                                      (look.centred ? 4 : look.indent + 2));
    }
    return needed;
}

void FitColumnsToText(StringGridView& view, std::initializer_list<int> stretched) {
    StringGridModel* model = view.GridModel();
    for (int col = 0; col < model->columnCount(); ++col) {
        // A width of zero or less marks a column that is not shown; widening it would bring it
        // into view.
        if (model->ColWidth(col) <= 0 || std::ranges::find(stretched, col) != stretched.end())
            continue;
        const int needed = ColumnTextWidth(view, col);
        if (needed > model->ColWidth(col)) model->SetColWidth(col, needed);
    }
}

// The view's row numbers are translated before `shown` is asked, so the predicate works in grid
// rows.
void FilterRows(StringGridView& view, const std::function<bool(int gridRow)>& shown) {
    StringGridModel* model = view.GridModel();
    view.setUpdatesEnabled(false);
    for (int row = 0; row < model->rowCount(); ++row)
        view.setRowHidden(row, !shown(model->GridRow(row)));
    // A frozen view keeps its own list of hidden rows and has to be told of the change.
    if (auto* frozen = view.findChild<FrozenColumns*>(QString(), Qt::FindDirectChildrenOnly))
        frozen->Sync();
    view.setUpdatesEnabled(true);
}

QTabBar* MakeTabRow(QWidget* parent, const char* name) {
    auto* tabs = new QTabBar(parent);
    tabs->setObjectName(QString::fromLatin1(name));
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    return tabs;
}

void ShowDayTabs(QTabBar& tabs, const std::vector<std::string>& texts, int chosen) {
    // Removing and adding tabs moves the current index; with signals blocked, the handlers of the
    // tab row do not take that for a choice by the user.
    const QSignalBlocker quiet(tabs);
    while (tabs.count() > 0) tabs.removeTab(tabs.count() - 1);
    for (const std::string& text : texts) tabs.addTab(ToQString(text));
    // A choice outside the tabs goes to the nearest one: 5 with three tabs gives 2, and -1 gives
    // 0. With no tabs both limits are 0, so the clamp stays valid.
    tabs.setCurrentIndex(std::clamp(chosen, 0, std::max(tabs.count() - 1, 0)));
}

}  // namespace tw
