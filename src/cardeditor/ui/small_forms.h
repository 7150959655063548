#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "platform/dialogs/ui/dialog.h"

class QLineEdit;
class QProgressBar;

namespace tw::cardeditor {

// The manual editor ("Editor"): a hybrid's declared difficulty (in edition 2 also its bonus)
// typed as free text; the rules engine decides what of it is valid.
class TFormEditManual : public Dialog {
    Q_OBJECT

public:
    explicit TFormEditManual(QWidget* parent = nullptr);

    // The edited text, or nothing on Cancel. With `capitals` typed letters become capitals.
    std::optional<std::string> Edit(const std::string& text, bool capitals);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* editorEdit_ = nullptr;
    bool capitals_ = false;
};

// The progress notice ("Report in Progress") shown while a coach card is written: one step of
// its bar per cell written. A click hides it.
class TFormReportCreation : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSteps = 25;

    explicit TFormReportCreation(QWidget* parent = nullptr);

    void Begin();  // shown, the bar at its start
    void Step();   // further cells than the bar has steps keep it full
    void End();
    int Position() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QProgressBar* progBar_ = nullptr;
};

}  // namespace tw::cardeditor
