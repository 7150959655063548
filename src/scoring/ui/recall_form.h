#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs/ui/dialog.h"

class QButtonGroup;
class QGroupBox;
class QVBoxLayout;

namespace tw {

// "Recall": the judges of the panels with their current marks, one to be chosen. The caller
// fills the list and acts on the choice; the dialog only presents and collects.
class TRecallForm : public Dialog {
    Q_OBJECT

public:
    explicit TRecallForm(QWidget* parent);

    // The lines of `RecallList`, the first one selected.
    void SetItems(const std::vector<std::string>& lines);
    int ItemIndex() const;
    void SetItemIndex(int index);
    // Shown modally: the chosen line on "Recall", none on "Cancel".
    std::optional<int> Choose(const std::vector<std::string>& lines);

private:
    QGroupBox* recallList_;
    QVBoxLayout* items_;
    QButtonGroup* group_;
};

}  // namespace tw
