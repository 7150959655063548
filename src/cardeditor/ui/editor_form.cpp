/*
 * Shows one or more selection lists in a modal dialog and writes the chosen rows back into them.
 * Choose has Build replace the contents of the scroll area, runs the dialog, and on OK reads each
 * table and its share buttons. The entries of shown_ stand in the same order as the lists passed
 * in, which is how a result finds its list. The widgets of one call stay alive until the next
 * Build deletes them.
 */
#include "cardeditor/ui/editor_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "cardeditor/ui/ok_cancel_row.h"
#include "platform/dialogs/ui/screen_fit.h"
#include "platform/text/ui/qt_text.h"

namespace tw::cardeditor {

// The title bar, the OK row and the margins around the lists.
constexpr int kRoomAroundLists = 110;
namespace {

constexpr int kLevelRowHeight = 22;
constexpr size_t kLevelLineWidth = 90;  // characters of a level's description line

// The number of widths is also the number of columns, so a shape with two entries has no DD or
// description column at all.
struct ListShape {
    const char* name;
    int dialogWidth;
    std::vector<int> widths;  // per column; 0 hides it
    bool headers;
};

// Column order is code, level, DD, description, as in RowText. The earlier edition hides the code
// of the hybrid levels and gives its 60 pixels to the description: 0 + 120 + 60 + 620 and 60 + 120
// + 60 + 560 both make 800.
ListShape ShapeOf(PickerKind kind, bool earlier) {
    switch (kind) {
        case PickerKind::Part:
            return {"ListPart", 340, {0, 300, 0}, false};
        case PickerKind::AcrobaticGroup:
            return {"ListPart", 340, {0, 220, 80}, false};
        case PickerKind::RequiredElements:
            return {"ListElements", 680, {earlier ? 60 : 70, 120, 60, earlier ? 392 : 382}, true};
        case PickerKind::HybridFamilies:
            return {"ListMovements", 340, {0, 300}, false};
        case PickerKind::HybridLevels:
            return {"ListLevels", 860, {earlier ? 0 : 60, 120, 60, earlier ? 620 : 560}, true};
        case PickerKind::Bonuses:
            return {"ListBonuses5", 800, {60, 120, 60, 500}, true};
    }
    // Reached only by a kind value outside the cases above; it gives a plain list with the code
    // hidden.
    return {"ListPart", 340, {0, 300}, false};
}

// A description may come back as several lines joined by line feeds; MakeList counts these to set
// the row's height.
QString RowText(const PickerRow& row, int col) {
    switch (col) {
        case 0:
            return ToQString(row.code);
        case 1:
            return ToQString(row.level);
        case 2:
            return ToQString(row.dd);
        default: {
            QStringList lines;
            for (const std::string& line : DescriptionLines(row.description, kLevelLineWidth))
                lines << ToQString(line);
            return lines.join('\n');
        }
    }
}

}  // namespace

TEditorForm::TEditorForm(const Edition& edition, QWidget* parent)
    : Dialog(parent), edition_(edition) {
    setObjectName("EditorForm");
    setWindowTitle("Selection please");
    // With CustomizeWindowHint only the named parts of the frame are asked for: a title, but no
    // close button. The coach leaves through OK, Cancel or the keyboard.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    content_ = new QWidget;
    contentLayout_ = new QVBoxLayout(content_);
    contentLayout_->setContentsMargins(0, 0, 0, 0);
    // Several long lists together may be taller than the screen: they scroll, OK stays in view.
    scroll_ = new QScrollArea;
    scroll_->setObjectName("ScrollLists");
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(content_);
    layout->addWidget(scroll_, 1);
    const auto [ok, cancel] = AddOkCancelRow(*this, layout);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QTableWidget* TEditorForm::MakeList(const PickerList& list) {
    const ListShape shape = ShapeOf(list.kind, edition_.Earlier());
    const int cols = static_cast<int>(shape.widths.size());
    auto* table = new QTableWidget(static_cast<int>(list.rows.size()), cols);
    table->setObjectName(shape.name);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setStyleSheet(
        "QTableWidget::item:selected { background: rgb(0, 128, 255); color: white; }");
    if (shape.headers)
        table->setHorizontalHeaderLabels({"Code", "Level", "DD", "Description"});
    else
        table->horizontalHeader()->hide();
    // The width is added up from the columns and the frame, because the horizontal scroll bar is
    // switched off and anything wider would be cut.
    int width = 2 * table->frameWidth();
    for (int col = 0; col < cols; ++col) {
        table->setColumnWidth(col, shape.widths[static_cast<size_t>(col)]);
        table->setColumnHidden(col, shape.widths[static_cast<size_t>(col)] == 0);
        width += shape.widths[static_cast<size_t>(col)];
    }
    int height =
        2 * table->frameWidth() + (shape.headers ? table->horizontalHeader()->height() : 0);
    for (int row = 0; row < table->rowCount(); ++row) {
        int lines = 1;
        for (int col = 0; col < cols; ++col) {
            const QString text = RowText(list.rows[static_cast<size_t>(row)], col);
            lines = std::max<int>(lines, static_cast<int>(text.count('\n')) + 1);
            table->setItem(row, col, new QTableWidgetItem(text));
        }
        // The tallest cell decides: a description broken into three lines gives 3 * 22 = 66
        // pixels.
        table->setRowHeight(row, kLevelRowHeight * lines);
        height += kLevelRowHeight * lines;
    }
    // Room for a scroll bar when the rows do not all fit.
    const int most = QApplication::primaryScreen()->availableGeometry().height() / 2;
    table->setFixedSize(width + table->verticalScrollBar()->sizeHint().width(),
                        std::min(height + 4, most));
    table->selectRow(list.selected);
    // Column 0 is hidden in several shapes, so a cell of column 1 is scrolled to where there is
    // one.
    table->scrollToItem(table->item(list.selected, 1 < cols ? 1 : 0));
    // A double click both selects the row and closes the dialog as OK does.
    connect(table, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    return table;
}

// Fills `factors` in the order 100, 50, 30 percent. The position is the value: list.factor picks
// the button to check, and Choose casts the position back to SwimmerFactor. The vector must be
// empty on entry and the order must not change.
QWidget* TEditorForm::MakeFactorPanel(const PickerList& list, std::vector<QRadioButton*>& factors) {
    auto* panel = new QWidget;
    panel->setObjectName("PanelFactor");
    panel->setAutoFillBackground(true);
    panel->setStyleSheet("#PanelFactor { background: rgb(0, 64, 128); }");
    auto* row = new QHBoxLayout(panel);
    auto* group = new QButtonGroup(panel);
    const char* captions[] = {"100% All Swimmers", "50% Half of Swimmers",
                              "30% Less than Half of Swimmers"};
    const char* names[] = {"Factor100", "Factor50", "Factor30"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(captions[i]);
        button->setObjectName(names[i]);
        group->addButton(button, i);
        row->addWidget(button);
        factors.push_back(button);
    }
    factors[static_cast<size_t>(list.factor)]->setChecked(true);
    // The share chosen stands out: lime, the others white.
    auto colour = [factors] {
        for (QRadioButton* button : factors)
            button->setStyleSheet(button->isChecked() ? "color: lime;" : "color: white;");
    };
    // idClicked comes only from the coach's clicks, so the first colouring needs its own call.
    colour();
    connect(group, &QButtonGroup::idClicked, panel, colour);
    return panel;
}

void TEditorForm::Build(const std::vector<PickerList>& lists) {
    // Removes the widgets and the closing stretch of the previous call. The stretch has no widget,
    // and deleting a null pointer does nothing.
    while (QLayoutItem* item = contentLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The old entries point to tables that were just deleted.
    shown_.clear();
    int width = 340;
    for (size_t i = 0; i < lists.size(); ++i) {
        const PickerList& list = lists[i];
        auto* caption = new QLabel(ToQString(list.caption));
        caption->setObjectName(list.kind == PickerKind::Bonuses ? "LabelGrid5" : "LabelGrid1");
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        contentLayout_->addWidget(caption);
        Shown shown{MakeList(list), {}};
        contentLayout_->addWidget(shown.list);
        if (list.factorShown) contentLayout_->addWidget(MakeFactorPanel(list, shown.factors));
        // The dialog is as wide as its widest list needs, with 30 pixels beside the table, and
        // never below 340.
        width = std::max(width, std::max(ShapeOf(list.kind, edition_.Earlier()).dialogWidth,
                                         shown.list->width() + 30));
        shown_.push_back(std::move(shown));
    }
    contentLayout_->addStretch();
    setFixedWidth(width);
    // Brings the layout up to date now, since the size hint is read below, before the dialog is
    // shown.
    contentLayout_->activate();
    // The lists' own height where the screen holds it, with room for the title and the OK row.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    const int room = screen ? screen->availableGeometry().height() - kRoomAroundLists : 0;
    // With 1040 usable pixels the room is 930: lists that need 700 get 700, while lists that need
    // 1200 get 930 and scroll.
    const int wanted = content_->sizeHint().height();
    scroll_->setFixedHeight(room > 0 ? std::min(wanted, room) : wanted);
    adjustSize();
    if (QWidget* owner = parentWidget()) {
        const QPoint at = owner->geometry().center() - QPoint(width / 2, height() / 2);
        move(std::max(0, at.x()), std::max(0, at.y()));
    }
    // Centred on a tall editor, a long list would reach below the screen.
    FitToScreen(*this);
    if (!shown_.empty()) shown_.front().list->setFocus();
}

// On Cancel the lists are left untouched, so a caller can drop out without restoring anything.
bool TEditorForm::Choose(std::vector<PickerList>& lists) {
    Build(lists);
    if (exec() != QDialog::Accepted) return false;
    for (size_t i = 0; i < lists.size(); ++i) {
        const Shown& shown = shown_[i];
        const int row = shown.list->currentRow();
        // A table without a current row counts as its first row, which keeps the index from going
        // negative.
        lists[i].selected = row < 0 ? 0 : row;
        for (size_t f = 0; f < shown.factors.size(); ++f)
            if (shown.factors[f]->isChecked()) lists[i].factor = static_cast<SwimmerFactor>(f);
    }
    return true;
}

}  // namespace tw::cardeditor
