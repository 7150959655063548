#pragma once

#include <QMainWindow>
#include <optional>
#include <string>

#include "cardeditor/edition.h"

namespace tw::cardeditor {

// The coach-card editor's main window: the element grid of one card and its editor row.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // `cardArgument` is the program's one argument: a coach-card workbook's path or "NEW";
    // nothing restores the card of the last run.
    TMainForm(const Edition& edition, std::optional<std::string> cardArgument,
              QWidget* parent = nullptr);

    const std::optional<std::string>& CardArgument() const { return cardArgument_; }

private:
    std::optional<std::string> cardArgument_;
};

}  // namespace tw::cardeditor
