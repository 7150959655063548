#pragma once

#include "platform/dialogs/ui.h"

namespace tw {

// Modal boxes on top of the active window; texts cross between windows-1252 bytes and Qt here.
class QtUi : public Ui {
protected:
    Answer ShowMessageBox(const MessageBox& box) override;
    std::optional<std::string> ShowInputBox(const InputBox& box) override;
};

}  // namespace tw
