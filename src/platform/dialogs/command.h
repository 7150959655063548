#pragma once

#include <functional>

#include "platform/dialogs/ui.h"

namespace tw {

// The boundary around every command a window runs: a cell that does not convert ends the
// command with the standard error box showing the conversion's message. False when the
// command ended that way. Nothing else is caught.
bool RunCommand(Ui& ui, const std::function<void()>& command);

}  // namespace tw
