/*
 * Draws the cells of a judge grid, turns key presses into characters for its key machine and sizes
 * its view. The delegate reads texts straight from the panel's grids, not from the model, and uses
 * the model index only for the position. Grid row 0 holds the headings, so view row 0 is grid row
 * 1. Column widths must be set before the view is fitted, because its width is their sum.
 */
#include "scoring/ui/judge_grid_drawing.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

#include "platform/grid/ui/string_grid_model.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/text/ui/qt_text.h"
#include "scoring/judge_grid_keys.h"

namespace tw {

namespace {

const QColor kLime(0, 255, 0);

}  // namespace

// The order of drawing matters: the fill would cover anything drawn earlier, and the focus frame
// lies inside the grey one so that both stay visible. The painter is shared with the other cells,
// hence the save and restore around the pen changes.
void PaintJudgeGridCell(QPainter* painter, const QStyleOptionViewItem& option,
                        const QColor& background, const QColor& colour, const QString& text) {
    painter->save();
    painter->fillRect(option.rect, background);
    painter->setPen(colour);
    painter->drawText(option.rect.adjusted(1, 1, -1, -1), Qt::AlignHCenter | Qt::AlignTop, text);
    painter->setPen(Qt::gray);
    // An outline one pixel wide reaches one pixel beyond the rectangle's width and height, so both
    // are reduced to keep it inside the cell.
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(kLime, 2));
        painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

// Later tests override earlier ones: first the kind of cell, then a DD equal to the base mark,
// last the invalid cell, which is red whatever else holds. The mirror grid has "1" where a cell is
// open; the text of other cells is left out.
void JudgeGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const int col = index.column();
    const int row = index.row() + 1;
    const std::string& text = panel_.JudgeGrid.Cell(col, row);
    QColor background = Qt::white;
    QColor colour = Qt::black;
    bool written = true;
    if (col == 0) {
        background = kJudgeGridHeadingBackground;
        colour = kJudgeGridHeadingText;
    } else if (panel_.JudgeGridMirror.Cell(col, row) != "1") {
        background = Qt::blue;
        written = false;
    } else if (col >= 2 && !text.empty() && text != "0" && text != "0.00") {
        // Texts are compared whole, not as numbers: "0.25" is yellow and "25" is red, while "7.25"
        // matches neither and becomes green.
        if (text == "0.25") {
            background = Qt::yellow;
        } else if (text == "25" || text == "50" || text == "75" || text == "00") {
            background = Qt::red;
            colour = Qt::white;
        } else {
            background = QColor(0, 128, 0);
            colour = Qt::white;
        }
    }
    // The DD cell is compared as text with the base mark plus a "0", so a base mark of "2.1" turns
    // a DD of "2.10" red.
    if (col == 1 && row <= panel_.elements.ElementCount &&
        text == panel_.BMScoringGrid.Cell(0, row) + "0") {
        background = Qt::red;
        colour = Qt::white;
    }
    if (panel_.invalidCell && *panel_.invalidCell == std::pair{col, row}) {
        background = Qt::red;
        colour = Qt::white;
    }
    PaintJudgeGridCell(painter, option, background, colour, written ? ToQString(text) : QString());
}

StringGridView* MakeJudgeGridView(StringGridModel* model, const char* name, QWidget* parent) {
    auto* view = new StringGridView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->SetGridModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: rgb(255,213,194); color: rgb(86,0,0); "
                       "border: 1px solid black; padding: 0 2px; }"));
    return view;
}

// Escape is tested first so that it gives the key machine's own constant. Other keys count only
// when they produce a single ASCII character; arrow keys produce no text and give 0.
char JudgeGridKeyChar(const QKeyEvent* key) {
    if (key->key() == Qt::Key_Escape) return JudgeGridKeys::kEscape;
    const QString text = key->text();
    return text.size() == 1 && text[0].unicode() < 128 ? static_cast<char>(text[0].unicode()) : 0;
}

// Widths are measured from sample texts in the view's present font, so call this again after a
// font change.
void SizeJudgeGridColumns(StringGridModel& model, const StringGridView& view, int cols) {
    for (int col = 0; col < cols; ++col)
        model.SetColWidth(
            col, view.fontMetrics().horizontalAdvance(
                     col == 0 ? QStringLiteral("STC Obvious (0.5) ") : QStringLiteral(" 10.000 ")));
}

void FitJudgeGridView(StringGridView& view, const StringGridModel& model, int rows, int f) {
    view.verticalHeader()->setDefaultSectionSize(f + 4);
    view.horizontalHeader()->setFixedHeight(f + 4);
    // The heading is as high as a row, so it takes one of the `rows` strips. With f 16 and 10 rows
    // the view is 10 * 20 + 4 = 204 pixels high.
    view.setFixedHeight(std::max(rows, 1) * (f + 4) + 4);
    int width = 4;
    for (int col = 0; col < model.columnCount(); ++col) width += model.ColWidth(col);
    view.setFixedWidth(width);
}

}  // namespace tw
