/*
 * Runs the command in a try block that turns a ConvertError into an error box and a false result,
 * and lets other exceptions pass.
 */
#include "platform/dialogs/command.h"

#include "platform/convert/convert.h"

namespace tw {

bool RunCommand(Ui& ui, const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const ConvertError& error) {
        ui.Message(MessageKind::Error, error.what());
        return false;
    }
}

}  // namespace tw
