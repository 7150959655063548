#pragma once

#include <array>

#include "platform/dialogs/ui/dialog.h"
#include "reports/rotation_sheet.h"

class QLabel;
class QSpinBox;

namespace tw {

// "Rotation": the operator confirms which start positions each figure station takes, as one
// or two ranges a figure, and the number of pre-swimmers. The rows of figures 2 to 4 show only
// for more than one figure. However it closes, the values it shows are the ones kept.
class TRotationForm : public Dialog {
    Q_OBJECT

public:
    explicit TRotationForm(QWidget* parent = nullptr);

    // Shows `ranges` modally and keeps what the operator leaves in the boxes.
    void Edit(RotationRanges& ranges);
    // The same without the modal loop, for the window's tests: Load, then Store.
    void Load(const RotationRanges& ranges);
    void Store(RotationRanges& ranges) const;

private:
    QLabel* swimmerCount_ = nullptr;
    QSpinBox* preSwimmers_ = nullptr;                // Start0
    std::array<QSpinBox*, 9> start_{};               // Start1 to Start8
    std::array<QSpinBox*, 9> end_{};                 // End1 to End8
    std::array<std::array<QWidget*, 5>, 5> rows_{};  // a figure's label and four boxes
};

}  // namespace tw
