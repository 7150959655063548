/*
 * Runs a modal window in which the operator decides who advances. The number, the order of results
 * and the pop-up menu all act on the one FormCuts the window holds, and Repaint then tells the
 * model that the grid has changed. The table's model and its cell painter read that same object,
 * so there is no second copy of the marks to keep in step. The cuts have to be filled through
 * Cuts() before Perform is called, and after acceptance the caller finds the result there, with
 * the starting order in ReverseOrder.
 */
#include "entries/ui/cuts_form.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "entries/ui/team_grid_view.h"
#include "platform/grid/ui/string_grid_model.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/text/ui/qt_text.h"

namespace tw {

namespace {

constexpr int kQ = 1, kN = 2, kP = 3;  // the menu items' tags

// Qualified rows bold, pre-swimmers bold white on green, the line under the last qualifier and
// a lime frame round the selected row.
class CutCellDelegate : public QStyledItemDelegate {
public:
    CutCellDelegate(StringGridView* view, const FormCuts& cuts)
        : QStyledItemDelegate(view), view_(view), cuts_(cuts) {}

    // Paints the whole cell without the standard painting. The order counts: background, text, cut
    // line, then frame, each over the last. The painter is saved and restored so that the font and
    // pen of one cell do not carry over to the next.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const StringGrid& grid = cuts_.TheCutGrid;
        // View rows do not count the heading, so they are converted before the grid is read.
        const int row = view_->GridModel()->GridRow(index.row());
        const int col = index.column();
        const std::string& mark = grid.Cell(CutCol::Mark, row);
        const QRect cell = option.rect;
        painter->save();
        painter->fillRect(cell, mark == "P" ? QColor(0, 128, 0) : QColor(255, 255, 255));
        QFont font = option.font;
        font.setBold(mark == "Q" || mark == "P");
        painter->setFont(font);
        painter->setPen(mark == "P" ? Qt::white : Qt::black);
        Qt::Alignment align = Qt::AlignLeft;
        if (col == CutCol::Routine || col == CutCol::Combined) align = Qt::AlignRight;
        if (col == CutCol::Mark || col == CutCol::Rank || col == CutCol::StatusMark)
            align = Qt::AlignHCenter;
        painter->drawText(cell.adjusted(3, 0, -3, 0), align | Qt::AlignVCenter,
                          ToQString(grid.Cell(col, row)));
        // Each cell of the row draws its own piece, and together they form one line across. It
        // covers the last two pixel rows: in a cell 20 high starting at 0, bottom is 19 and the
        // bar fills 18 and 19.
        if (row == cuts_.CutLine() && !cuts_.Empty())
            painter->fillRect(cell.left(), cell.bottom() - 1, cell.width(), 2, Qt::black);
        // A one-pixel outline reaches one pixel beyond its rectangle on the right and bottom, so
        // the rectangle is shrunk to keep the frame inside the cell.
        if (row == grid.CurrentRow()) {
            painter->setPen(QPen(QColor(0, 255, 0), 1));
            painter->drawRect(cell.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

private:
    StringGridView* view_;
    // Held by reference, so each painting sees the current marks and cut line.
    const FormCuts& cuts_;
};

}  // namespace

// Builds the controls and connects them last, so the starting values set here do not touch the
// still unfilled cuts. The number 13 and the reverse order are set only here, which is why the
// operator's later choices last from one use to the next.
TFormCuts::TFormCuts(QWidget* parent) : Dialog(parent) {
    setObjectName(QStringLiteral("FormCuts"));
    setWindowTitle(QStringLiteral("Making Cuts"));
    setModal(true);
    resize(760, 560);
    auto* whole = new QVBoxLayout(this);
    auto* controls = new QHBoxLayout;
    auto* choice = new QGroupBox(QStringLiteral("How many advance?"), this);
    auto* choiceLayout = new QVBoxLayout(choice);
    cutChoice_ = Named(new QSpinBox(choice), "CutChoice");
    cutChoice_->setRange(1, 100);
    cutChoice_->setValue(13);
    choiceLayout->addWidget(cutChoice_);
    controls->addWidget(choice);
    // Builds a boxed pair of radio buttons with ids 0 and 1 in the order given. Code that tests
    // for id 1 relies on "Combined" and "Reverse Order" being second.
    const auto radios = [&](const char* name, const char* caption, const char* first,
                            const char* second) {
        auto* box = Named(new QGroupBox(QString::fromLatin1(caption), this), name);
        auto* layout = new QHBoxLayout(box);
        auto* group = new QButtonGroup(box);
        int id = 0;
        for (const char* item : {first, second}) {
            auto* radio = new QRadioButton(QString::fromLatin1(item), box);
            group->addButton(radio, id++);
            layout->addWidget(radio);
        }
        controls->addWidget(box);
        return group;
    };
    gridOrder_ = radios("GridOrder", "Order of Results", "Routine", "Combined");
    diveOrder_ = radios("DiveOrder", "Order of Finalists", "Same Order", "Reverse Order");
    gridOrder_->button(0)->setChecked(true);
    diveOrder_->button(1)->setChecked(true);
    whole->addLayout(controls);
    auto* banner = new QLabel(
        QStringLiteral("Right Click on a swimmer/team to change their status"), this);
    whole->addWidget(banner);

    model_ = new StringGridModel(cuts_.TheCutGrid, 1, this);
    grid_ = new StringGridView(this);
    grid_->setObjectName(QStringLiteral("TheCutGrid"));
    grid_->SetGridModel(model_);
    grid_->setItemDelegate(new CutCellDelegate(grid_, cuts_));
    grid_->setShowGrid(false);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPixelSize(13);
    grid_->setFont(verdana);
    // The last six columns have zero width: they hold data that goes with the row but is not
    // shown.
    const int widths[CutCol::Count] = {50, 40, 80, 80, 40, 160, 260, 0, 0, 0, 0, 0, 0};
    for (int col = 0; col < CutCol::Count; ++col) model_->SetColWidth(col, widths[col]);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    whole->addWidget(grid_, 1);

    menu_ = new QMenu(this);
    for (const auto& [tag, caption] :
         {std::pair{kQ, "[Q] &Qualified"}, {kN, "[N] &Not Qualified"}, {kP, "[P] Pre Swimmer"}}) {
        QAction* item = menu_->addAction(QString::fromLatin1(caption));
        item->setObjectName(tag == kQ ? "QualQ" : tag == kN ? "QualN" : "QualP");
        item->setCheckable(true);
        // The tag is copied into the handler, but the row is looked up when the item is chosen, so
        // the mark goes to the row PopUp recorded last.
        connect(item, &QAction::triggered, this, [this, tag] {
            cuts_.SetMark(menuRow_, tag == kQ ? "Q" : tag == kN ? "N" : "P", Advance());
            Repaint();
        });
    }
    // The position is relative to the viewport, so the viewport also has to convert it to screen
    // coordinates. A click below the last row has no valid index and opens no menu.
    connect(grid_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = grid_->indexAt(at);
        if (!index.isValid()) return;
        PopUp(model_->GridRow(index.row()), grid_->viewport()->mapToGlobal(at));
    });
    connect(cutChoice_, &QSpinBox::valueChanged, this, [this](int value) {
        cuts_.ApplyCut(value);
        Repaint();
    });
    connect(gridOrder_, &QButtonGroup::idClicked, this, [this](int id) {
        if (!isVisible()) return;
        cuts_.OrderBy(id == 1, Advance());
        Repaint();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* accept = Named(new QPushButton(QStringLiteral("Accept"), this), "RepButton");
    auto* cancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "CloseButton");
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    whole->addLayout(buttons);
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Checking a button from code does not emit idClicked, so the cuts stay in the order they were
// filled. The cut is applied directly because a number kept from the last use emits no
// valueChanged, and freshly filled cuts would otherwise miss it.
bool TFormCuts::Perform(const QString& title) {
    setWindowTitle(title);
    gridOrder_->button(0)->setChecked(true);
    cuts_.ApplyCut(Advance());
    cuts_.TheCutGrid.SetCurrentRow(1);
    Repaint();
    return exec() == QDialog::Accepted;
}

bool TFormCuts::ReverseOrder() const { return diveOrder_->checkedId() == 1; }

int TFormCuts::Advance() const { return cutChoice_->value(); }

void TFormCuts::Repaint() { model_->GridChanged(); }

// Refuses the heading and an empty grid. The row must be recorded before the menu opens, because
// popup returns at once and the choice arrives later.
void TFormCuts::PopUp(int row, const QPoint& at) {
    if (row < 1 || cuts_.Empty()) return;
    menuRow_ = row;
    cuts_.TheCutGrid.SetCurrentRow(row);
    const std::string& mark = cuts_.TheCutGrid.Cell(CutCol::Mark, row);
    const QList<QAction*> items = menu_->actions();
    // The ticks are set afresh at each opening, since choosing a checkable item toggles it and the
    // three do not exclude each other. The indexes follow the order in which the constructor adds
    // the items.
    items[0]->setChecked(mark == "Q");
    items[1]->setChecked(mark == "N");
    items[2]->setChecked(mark == "P");
    Repaint();
    menu_->popup(at);
}

}  // namespace tw
