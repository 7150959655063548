#pragma once

#include "entries/cuts.h"
#include "platform/dialogs/ui/dialog.h"

class QButtonGroup;
class QMenu;
class QSpinBox;

namespace tw {

class StringGridModel;
class StringGridView;

// The cuts window: the source event's ranked entries, how many advance, the marks the operator
// adjusts from the pop-up menu, and the order the finalists will start in. The number and the
// order are kept from one use to the next.
class TFormCuts : public Dialog {
    Q_OBJECT

public:
    explicit TFormCuts(QWidget* parent);

    FormCuts& Cuts() { return cuts_; }
    // Shows the filled cuts under `title`; whether the operator accepted.
    bool Perform(const QString& title);
    bool ReverseOrder() const;
    int Advance() const;

private:
    void Repaint();
    void PopUp(int row, const QPoint& at);

    FormCuts cuts_;
    StringGridModel* model_ = nullptr;
    StringGridView* grid_ = nullptr;
    QSpinBox* cutChoice_ = nullptr;
    QButtonGroup* gridOrder_ = nullptr;
    QButtonGroup* diveOrder_ = nullptr;
    QMenu* menu_ = nullptr;
    int menuRow_ = 0;
};

}  // namespace tw
