/*
 * Builds a small floating window that shows the base mark, declared difficulty, bonus and DD of
 * one element, with a table of codes and descriptions under them. ShowExplanation refills the
 * fields and the table whether or not the window is visible, Toggle shows or hides the window, and
 * ToggleExplanation opens or closes the table. The window has a fixed size, so the table's
 * visibility and the window's height must change together.
 */
#include "cardeditor/ui/dd_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "cardeditor/pickers.h"
#include "platform/text/ui/qt_text.h"

namespace tw::cardeditor {
namespace {

constexpr int kWidth = 811;
constexpr int kWidthEarlier = 712;
constexpr int kCollapsedHeight = 122;
constexpr int kExpandedHeight = 600;
constexpr int kExplanationRowHeight = 60;
constexpr size_t kExplanationLineWidth = 85;  // characters of a description line

// The field has no parent here; adding it to the grid layout in the constructor gives it to the
// group box, which then owns it.
QLineEdit* Field(const char* name, int width) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFixedWidth(width);
    edit->setStyleSheet("background: rgb(0, 128, 255); color: white; font-weight: bold;");
    return edit;
}

}  // namespace

// The window stays on top but is not modal, so the editor row can be worked on while the
// explanation is open.
TFormDD::TFormDD(const Edition& edition, QWidget* parent)
    : Dialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("FormDD");
    setWindowTitle("DD Explanation");
    setModal(false);
    const bool earlier = edition.Earlier();
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("DD Calculation");
    auto* grid = new QGridLayout(group);
    editBaseMark_ = Field("EditBaseMark", 89);
    editDifficulty_ = Field("EditDifficulty", earlier ? 337 : 417);
    editBonus_ = Field("EditBonus", earlier ? 169 : 81);
    editDD_ = Field("EditDD", 49);
    const char* labels[] = {"BASE MARK", "DECLARED DIFFICULTY", "BONUS", "DD"};
    QLineEdit* fields[] = {editBaseMark_, editDifficulty_, editBonus_, editDD_};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(labels[i]), 0, i);
        grid->addWidget(fields[i], 1, i);
    }
    buttonExplain_ = new QPushButton("Show Explanation");
    buttonExplain_->setObjectName("ButtonExplain");
    grid->addWidget(buttonExplain_, 1, 4);
    layout->addWidget(group);
    listExplanation_ = new QTableWidget(1, 2);
    listExplanation_->setObjectName("ListExplanation");
    listExplanation_->setHorizontalHeaderLabels({"Code", "Description"});
    listExplanation_->verticalHeader()->hide();
    listExplanation_->verticalHeader()->setDefaultSectionSize(kExplanationRowHeight);
    listExplanation_->horizontalHeader()->setFixedHeight(20);
    listExplanation_->setColumnWidth(0, earlier ? 40 : 100);
    listExplanation_->horizontalHeader()->setStretchLastSection(true);
    listExplanation_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listExplanation_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listExplanation_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    listExplanation_->hide();
    layout->addWidget(listExplanation_, 1);
    connect(buttonExplain_, &QPushButton::clicked, this, &TFormDD::ToggleExplanation);
    // The collapsed height goes with the hidden table and with expanded_ starting as false.
    setFixedSize(earlier ? kWidthEarlier : kWidth, kCollapsedHeight);
}

void TFormDD::ShowExplanation(const DDExplanation& explanation) {
    editBaseMark_->setText(ToQString(explanation.baseMark));
    editDifficulty_->setText(ToQString(explanation.difficulty));
    // The fields have a fixed width, so the tooltip gives the whole text of a long value.
    editDifficulty_->setToolTip(editDifficulty_->text());
    editBonus_->setText(ToQString(explanation.bonus));
    editBonus_->setToolTip(editBonus_->text());
    editDD_->setText(ToQString(explanation.dd));
    // No explained code shows as one empty row.
    const int rows = std::max<int>(1, static_cast<int>(explanation.rows.size()));
    // Changing the row count alone would keep the items of the rows that remain. Without this, an
    // element with no explained codes would still show the previous element's first row.
    listExplanation_->clearContents();
    listExplanation_->setRowCount(rows);
    for (int row = 0; row < static_cast<int>(explanation.rows.size()); ++row) {
        const DDExplanation::Row& line = explanation.rows[static_cast<size_t>(row)];
        listExplanation_->setItem(row, 0, new QTableWidgetItem(ToQString(line.code)));
        QStringList lines;
        for (const std::string& part : DescriptionLines(line.description, kExplanationLineWidth))
            lines << ToQString(part).replace('\r', '\n');
        listExplanation_->setItem(row, 1, new QTableWidgetItem(lines.join('\n')));
    }
}

void TFormDD::Toggle() {
    if (isVisible()) {
        hide();
        return;
    }
    // Centred on the owner at each showing: with the owner's centre at (600, 400) and a collapsed
    // window of 811 by 122, the corner goes to (195, 339).
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
}

// Flips expanded_ first; the caption, the table and the height are then all derived from it, so
// they cannot disagree.
void TFormDD::ToggleExplanation() {
    expanded_ = !expanded_;
    buttonExplain_->setText(expanded_ ? "Hide Explanation" : "Show Explanation");
    listExplanation_->setVisible(expanded_);
    setFixedHeight(expanded_ ? kExpandedHeight : kCollapsedHeight);
}

}  // namespace tw::cardeditor
