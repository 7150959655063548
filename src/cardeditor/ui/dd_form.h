#pragma once

#include "cardeditor/rules_engine.h"
#include "platform/dialogs/ui/dialog.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tw::cardeditor {

// The DD explanation window ("DD Explanation"): how the DD of the element in the editor row was
// obtained. It only shows what each check of the editor row hands it, shown or not.
class TFormDD : public Dialog {
    Q_OBJECT

public:
    TFormDD(const Edition& edition, QWidget* parent = nullptr);

    void ShowExplanation(const DDExplanation& explanation);
    // EditDDClick: shown, then hidden at the next click.
    void Toggle();
    // ButtonExplainClick: the list of codes shown or hidden.
    void ToggleExplanation();
    bool Expanded() const { return expanded_; }

private:
    QLineEdit* editBaseMark_ = nullptr;
    QLineEdit* editDifficulty_ = nullptr;
    QLineEdit* editBonus_ = nullptr;
    QLineEdit* editDD_ = nullptr;
    QPushButton* buttonExplain_ = nullptr;
    QTableWidget* listExplanation_ = nullptr;
    bool expanded_ = false;
};

}  // namespace tw::cardeditor
