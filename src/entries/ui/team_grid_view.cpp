/*
 * Paints the team grids cell by cell from a look function, which gives the fill, text, mark and
 * font for a column and grid row. MakeTeamGrid builds a view and hands the same look to a header
 * and an item delegate, so headings and body cells take their appearance from one source. Neither
 * painter calls its base class, so Qt's own selection highlight and sort arrows don't appear. The
 * mark drawing and colour conversion serve these painters, and WidenClubColumn sizes one column
 * from the builder's text.
 */
#include "entries/ui/team_grid_view.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

#include "platform/grid/ui/string_grid_model.h"
#include "platform/text/ui/qt_text.h"

namespace tw {

// Red sits in the lowest byte, so 0x00C8FF gives red 255, green 200, blue 0.
QColor ToColour(Colour colour) {
    return QColor(colour.bgr & 0xFF, (colour.bgr >> 8) & 0xFF, (colour.bgr >> 16) & 0xFF);
}

namespace {

// The 16 x 16 marks of the grids: a green tick, a warning triangle, a red cross, a grey tick
// for an entry in another event.
void DrawMark(QPainter& painter, CellMark mark, const QRect& cell) {
    if (mark == CellMark::None) return;
    // Centred vertically: a cell 24 high puts the box 4 pixels below its top. A cell lower than 16
    // makes the offset negative, and the mark spills over its edges.
    const QRect box(cell.left() + 2, cell.top() + (cell.height() - 16) / 2, 16, 16);
    painter.setRenderHint(QPainter::Antialiasing);
    if (mark == CellMark::Check || mark == CellMark::Other) {
        painter.setPen(
            QPen(mark == CellMark::Check ? QColor(0, 150, 0) : QColor(120, 120, 120), 2.5));
        painter.drawPolyline(QPolygonF{QPointF(box.left() + 3, box.top() + 8),
                                       QPointF(box.left() + 7, box.top() + 12),
                                       QPointF(box.left() + 13, box.top() + 3)});
    } else if (mark == CellMark::Cross) {
        painter.setPen(QPen(Qt::red, 2.5));
        // QRect's right and bottom are left + 15 and top + 15 here, so both strokes span offsets 3
        // to 12 and cross in the middle.
        painter.drawLine(box.topLeft() + QPoint(3, 3), box.bottomRight() - QPoint(3, 3));
        painter.drawLine(box.topRight() + QPoint(-3, 3), box.bottomLeft() + QPoint(3, -3));
    } else {
        QPainterPath triangle;
        triangle.moveTo(box.left() + 8, box.top() + 1);
        triangle.lineTo(box.right() - 1, box.bottom() - 1);
        triangle.lineTo(box.left() + 1, box.bottom() - 1);
        triangle.closeSubpath();
        painter.fillPath(triangle, QColor(255, 200, 0));
        painter.setPen(QPen(Qt::black, 1));
        painter.drawPath(triangle);
        painter.drawLine(box.left() + 8, box.top() + 6, box.left() + 8, box.top() + 10);
        painter.drawPoint(box.left() + 8, box.top() + 12);
    }
    // The frame that paint draws next with this painter needs hard one-pixel edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
}

// Draws each cell as the builder's look says: its fill, text, mark, strike, a silver frame and
// a red one around the selected row.
class TeamCellDelegate : public QStyledItemDelegate {
public:
    TeamCellDelegate(StringGridView* view, LookFunction look)
        : QStyledItemDelegate(view), view_(view), look_(std::move(look)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const StringGridModel* model = view_->GridModel();
        // The look function and CurrentRow both count grid rows, in which row 0 is the heading, so
        // the view's row must be converted first.
        const int row = model->GridRow(index.row());
        const TeamCellLook look = look_(index.column(), row);
        const QRect cell = option.rect;
        painter->save();
        // The fill comes first because it covers the whole cell; mark, text and frame go on top.
        painter->fillRect(cell, ToColour(look.background));
        DrawMark(*painter, look.mark, cell);
        QFont font = option.font;
        font.setBold(look.bold);
        font.setStrikeOut(look.struck);
        painter->setFont(font);
        painter->setPen(ToColour(look.textColour));
        // With a mark, text starts at 20: 2 of margin, 16 of mark and 2 of gap.
        const int left = look.mark == CellMark::None ? 2 : 20;
        painter->drawText(cell.adjusted(left, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          ToQString(look.text));
        const bool selected = row == model->Grid().CurrentRow();
        painter->setPen(selected ? Qt::red : QColor(192, 192, 192));
        // A one-pixel pen draws the right and bottom edges just outside the rectangle, hence the
        // -1. Each cell of the selected row gets its own red frame.
        painter->drawRect(cell.adjusted(0, 0, -1, -1));
        painter->restore();
    }

private:
    StringGridView* view_;
    LookFunction look_;
};

// The heading row, drawn in the heading colours with the cell looks of row 0.
class TeamHeader : public QHeaderView {
public:
    TeamHeader(QWidget* parent, LookFunction look)
        : QHeaderView(Qt::Horizontal, parent), look_(std::move(look)) {}

protected:
    // Only the look's fill, bold, text and text colour count here; a mark or strike set for row 0
    // is not drawn.
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        const TeamCellLook look = look_(logicalIndex, 0);
        painter->save();
        painter->fillRect(rect, ToColour(look.background));
        QFont font = painter->font();
        font.setBold(look.bold);
        painter->setFont(font);
        painter->setPen(ToColour(look.textColour));
        painter->drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          ToQString(look.text));
        painter->setPen(Qt::black);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }

private:
    LookFunction look_;
};

}  // namespace

// Header and delegate each keep a copy of the look, so whatever it captures by reference must
// outlive the view.
StringGridView* MakeTeamGrid(QWidget* parent, const char* name, StringGridModel* model,
                         const LookFunction& look) {
    auto* view = new StringGridView(parent);
    view->setObjectName(QString::fromLatin1(name));
    auto* header = new TeamHeader(view, look);
    view->setHorizontalHeader(header);
    header->setSectionsClickable(false);
    view->SetGridModel(model);
    // setItemDelegate takes no ownership; the view as parent deletes the delegate.
    view->setItemDelegate(new TeamCellDelegate(view, look));
    // The delegate frames the cells itself, so Qt's grid lines would double them.
    view->setShowGrid(false);
    view->setMouseTracking(true);
    return view;
}


// Measures the text the builder's look gives for each row rather than the raw grid cell. The list
// must already have its model, which is dereferenced at once.
void WidenClubColumn(StringGridView& list, const TeamBuilder& builder) {
    const StringGrid& grid = list.GridModel()->Grid();
    list.WidenToText(CompetingTeamsCol::Club, [&](int row) {
        return ToQString(builder.EntryCellLook(grid, CompetingTeamsCol::Club, row).text);
    });
}

}  // namespace tw
