/*
 * Offers a list of lines as radio buttons in a modal dialog and returns the position of the chosen
 * one. Choose refills the list through SetItems, runs the dialog and reads the checked button's
 * id. The ids count from 0 in the order of the lines, so the answer is an index into the caller's
 * own vector.
 */
#include "scoring/ui/recall_form.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/text/ui/qt_text.h"

namespace tw {

TRecallForm::TRecallForm(QWidget* parent) : Dialog(parent) {
    setObjectName(QStringLiteral("RecallForm"));
    setWindowTitle(QStringLiteral("Recall"));
    resize(661, 660);
    setStyleSheet(QStringLiteral(
        "TRecallForm { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #dbebfa, "
        "stop:1 #ffffff); }"));
    auto* layout = new QVBoxLayout(this);
    recallList_ = new QGroupBox(QStringLiteral("Select a Judge to Recall"), this);
    recallList_->setObjectName(QStringLiteral("RecallList"));
    items_ = new QVBoxLayout(recallList_);
    group_ = new QButtonGroup(this);
    layout->addWidget(recallList_, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* recall =
        buttons->addButton(QStringLiteral("Recall"), QDialogButtonBox::AcceptRole);
    recall->setObjectName(QStringLiteral("ButtonRecall"));
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// The buttons of the last call are deleted first, which also takes them out of the layout. The
// loop runs over the copy that buttons() returns, so removing a button does not disturb it.
void TRecallForm::SetItems(const std::vector<std::string>& lines) {
    for (QAbstractButton* button : group_->buttons()) {
        group_->removeButton(button);
        delete button;
    }
    int id = 0;
    for (const std::string& line : lines) {
        auto* item = new QRadioButton(ToQString(line), recallList_);
        group_->addButton(item, id++);
        items_->addWidget(item);
    }
    SetItemIndex(0);
}

int TRecallForm::ItemIndex() const { return group_->checkedId(); }

void TRecallForm::SetItemIndex(int index) {
    // An index without a button leaves the choice as it is; with an empty list nothing gets
    // checked.
    if (QAbstractButton* item = group_->button(index)) item->setChecked(true);
}

std::optional<int> TRecallForm::Choose(const std::vector<std::string>& lines) {
    SetItems(lines);
    // The checked id is -1 when no button is checked, so "Recall" on an empty list counts as a
    // cancel.
    if (exec() != QDialog::Accepted || ItemIndex() < 0) return std::nullopt;
    return ItemIndex();
}

}  // namespace tw
