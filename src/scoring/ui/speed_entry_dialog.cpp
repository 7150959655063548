/*
 * Builds a three-column grid of order, name and mark, and lets only the marks be edited. Leaving a
 * row sends its mark through Normalise, which rewrites and colours the cell and tells the
 * cell-change handler whether the cursor may go. Closing runs the same check over each row in
 * done, which stops an acceptance while a mark is refused. The delegate and the dialog's event
 * filter handle Tab and Down, and both rely on the cell-change handler or done to do the checking.
 * Marks reads the texts back in the order the rows were given.
 */
#include "scoring/ui/speed_entry_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <optional>

#include "data/text_helpers.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/ui/qt_text.h"
#include "scoring/speed_entry.h"

namespace tw {

namespace {

// Tab and Shift+Tab in a mark being typed keep the mark and go on from the grid, which they
// leave for the dialog's buttons: they never move to another cell.
class MarkDelegate : public QStyledItemDelegate {
public:
    // The grid is also the parent, because setItemDelegate does not take ownership of the
    // delegate.
    explicit MarkDelegate(QTableWidget* grid) : QStyledItemDelegate(grid), grid_(grid) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                // The mark is written to the cell before the editor closes, or the typed text
                // would be lost. The key is then sent again to the grid, which passes it on as an
                // ordinary focus change. Returning true keeps the base delegate from opening the
                // next cell, its usual answer to Tab.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers());
                QCoreApplication::sendEvent(grid_, &again);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    QTableWidget* grid_;
};

}  // namespace

SpeedEntryDialog::SpeedEntryDialog(int language, const std::string& judge,
                                   const std::vector<SpeedEntryRow>& rows, int currentRow,
                                   QWidget* parent)
    : Dialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("SuperEntry"));
    const bool french = language == 1;
    setWindowTitle(french ? QStringLiteral("Inscription rapide") : QStringLiteral("Speed Entry"));
    resize(467, 827);
    auto* layout = new QVBoxLayout(this);
    judge_ = new QLabel(ToQString(judge), this);
    judge_->setObjectName(QStringLiteral("LabelJudge"));
    judge_->setAlignment(Qt::AlignCenter);
    // A label paints its palette's window colour only when it fills its own background.
    judge_->setAutoFillBackground(true);
    QPalette palette = judge_->palette();
    palette.setColor(QPalette::Window, Qt::blue);
    palette.setColor(QPalette::WindowText, Qt::white);
    judge_->setPalette(palette);
    QFont font = judge_->font();
    font.setPixelSize(16);
    font.setBold(true);
    judge_->setFont(font);
    layout->addWidget(judge_);

    grid_ = new QTableWidget(static_cast<int>(rows.size()), 3, this);
    grid_->setObjectName(QStringLiteral("SpeedGrid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("  #"),
                                      french ? QStringLiteral("Nom") : QStringLiteral("Name"),
                                      french ? QStringLiteral("Note") : QStringLiteral("Score")});
    grid_->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background: rgb(255,213,194); color: rgb(86,0,0); }"));
    grid_->setStyleSheet(QStringLiteral("QTableWidget { background: rgb(255,247,231); }"));
    grid_->verticalHeader()->hide();
    // With this off the view treats Tab as a focus change; the delegate covers the case where an
    // editor is open.
    grid_->setTabKeyNavigation(false);
    grid_->setItemDelegate(new MarkDelegate(grid_));
    grid_->verticalHeader()->setDefaultSectionSize(32);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const SpeedEntryRow& entry = rows[static_cast<size_t>(row)];
        auto* order = new QTableWidgetItem(ToQString(SpeedEntryOrder(entry.order)));
        order->setTextAlignment(Qt::AlignCenter);
        QString name;
        for (const std::string& line : SpeedEntryNameLines(entry.name))
            name += (name.isEmpty() ? QString() : QStringLiteral("\n")) + ToQString(line);
        auto* names = new QTableWidgetItem(name);
        // Leaving out the editable flag locks these two columns; the mark item keeps its default
        // flags and can be edited.
        for (QTableWidgetItem* item : {order, names})
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid_->setItem(row, 0, order);
        grid_->setItem(row, 1, names);
        grid_->setItem(row, 2, new QTableWidgetItem(ToQString(entry.mark)));
    }
    grid_->setColumnWidth(0, 30);
    grid_->setColumnWidth(2, 100);
    // The names take what the other columns leave: at the width of 467 set above, 467 - 30 - 100 -
    // 26 - 24 = 287, and never under 100.
    grid_->setColumnWidth(1, std::max(100, width() - 30 - 100 - 26 - 24));
    grid_->installEventFilter(this);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow) {
        // A previous row of -1 means no cell was current, as when the constructor places the
        // cursor. A move within one row leaves its mark unchecked.
        if (returning_ || previousRow < 0 || previousRow == row) return;
        if (Normalise(previousRow)) return;
        returning_ = true;
        grid_->setCurrentCell(previousRow, 2);
        returning_ = false;
    });
    layout->addWidget(grid_, 1);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("OK"));
    buttons
        ->addButton(french ? ToQString("Cancell\xE9") : QStringLiteral("Cancel"),
                    QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    if (!rows.empty()) {
        // Needs at least one row, since the upper bound would otherwise fall below the lower. With
        // 12 rows, 15 becomes 11 and -1 becomes 0.
        const int row = std::clamp(currentRow, 0, static_cast<int>(rows.size()) - 1);
        grid_->setCurrentCell(row, 2);
    }
    grid_->setFocus();
}

std::vector<std::string> SpeedEntryDialog::Marks() const {
    std::vector<std::string> marks;
    for (int row = 0; row < grid_->rowCount(); ++row)
        marks.push_back(FromQString(grid_->item(row, 2)->text()));
    return marks;
}

bool SpeedEntryDialog::Normalise(int row) {
    QTableWidgetItem* mark = grid_->item(row, 2);
    if (!mark) return true;
    // The shaped text replaces the typed one even when the mark is refused. An empty brush gives a
    // valid cell its ordinary colours back, clearing an earlier red.
    const NormalisedMark shaped = SpeedEntryMark(Trim(FromQString(mark->text())));
    mark->setText(ToQString(shaped.text));
    mark->setBackground(shaped.valid ? QBrush() : QBrush(Qt::red));
    mark->setForeground(shaped.valid ? QBrush() : QBrush(Qt::white));
    return shaped.valid;
}

void SpeedEntryDialog::done(int result) {
    // A mark still being typed belongs to its row.
    grid_->setCurrentItem(nullptr);
    std::optional<int> refused;
    // Normalise stands first in the condition so that every row is shaped and coloured, even after
    // a refusal. With rows 3 and 7 refused, both turn red and the cursor goes to 3.
    for (int row = 0; row < grid_->rowCount(); ++row)
        if (!Normalise(row) && !refused) refused = row;
    // Cancel closes the dialog whatever the marks are.
    if (refused && result == QDialog::Accepted) {
        // Without the flag, moving from refused row 7 to row 3 would make the cell-change handler
        // check row 7 and pull the cursor back there.
        returning_ = true;
        grid_->setCurrentCell(*refused, 2);
        returning_ = false;
        grid_->setFocus();
        return;
    }
    QDialog::done(result);
}

bool SpeedEntryDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only Down on the last row is taken over; elsewhere the view moves the cursor itself. The
    // jump still raises the cell change, so a refused mark in the last row brings the cursor back.
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && grid_->rowCount() > 0 &&
        grid_->currentRow() == grid_->rowCount() - 1) {
        grid_->setCurrentCell(SpeedEntryRowBelow(grid_->currentRow(), grid_->rowCount()), 2);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tw
