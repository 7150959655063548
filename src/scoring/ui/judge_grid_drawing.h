#pragma once

#include <QStyledItemDelegate>

#include "scoring/panel2022.h"

class QKeyEvent;

namespace tw {

class StringGridModel;
class StringGridView;

// How a 2022 judge grid looks and takes keys, shared by the scoring page's panel and the
// practice window's 2022 page.

inline const QColor kJudgeGridHeadingBackground(255, 213, 194);
inline const QColor kJudgeGridHeadingText(86, 0, 0);

// One cell on its background, its text centred at the top, framed; the focus cell lime.
void PaintJudgeGridCell(QPainter* painter, const QStyleOptionViewItem& option,
                        const QColor& background, const QColor& colour, const QString& text);

// The judge grid: cells that may be typed in on white, marks coloured by their quarter, the
// others blue; a DD taken from the base mark on red.
class JudgeGridDelegate : public QStyledItemDelegate {
public:
    JudgeGridDelegate(const JudgeGridPanel& panel, QObject* parent)
        : QStyledItemDelegate(parent), panel_(panel) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const JudgeGridPanel& panel_;
};

// A judge-grid view on `model`: cell by cell, no scroll bars, the headings' colours.
StringGridView* MakeJudgeGridView(StringGridModel* model, const char* name, QWidget* parent);
// The key the judge-grid key machine takes for a key press; 0 for none.
char JudgeGridKeyChar(const QKeyEvent* key);
// Column widths of a judge grid: its labels' and its marks'.
void SizeJudgeGridColumns(StringGridModel& model, const StringGridView& view, int cols);
// The view as large as the grid: every row, every column.
void FitJudgeGridView(StringGridView& view, const StringGridModel& model, int rows, int f);

}  // namespace tw
