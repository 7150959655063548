#pragma once

#include <vector>

#include "cardeditor/pickers.h"
#include "platform/dialogs/ui/dialog.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QScrollArea;
class QVBoxLayout;

namespace tw::cardeditor {

// The selection dialog ("Selection please") behind the PART, BASE MARK, DECLARED DIFFICULTY and
// BONUS fields: it shows the lists a picker built and hands back the rows chosen.
class TEditorForm : public Dialog {
    Q_OBJECT

public:
    TEditorForm(const Edition& edition, QWidget* parent = nullptr);

    // Shows `lists` (one, or edition 2's bonus lists) and waits. True on OK, with each list's
    // selected row and share of swimmers as the coach left them.
    bool Choose(std::vector<PickerList>& lists);

private:
    struct Shown {
        QTableWidget* list;
        std::vector<QRadioButton*> factors;  // 100, 50, 30 %; empty without the factor panel
    };

    void Build(const std::vector<PickerList>& lists);
    QTableWidget* MakeList(const PickerList& list);
    QWidget* MakeFactorPanel(const PickerList& list, std::vector<QRadioButton*>& factors);

    const Edition& edition_;
    QWidget* content_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* contentLayout_ = nullptr;
    std::vector<Shown> shown_;
};

}  // namespace tw::cardeditor
