#include "cardeditor/ui/main_form.h"

#include "platform/text/ui/qt_text.h"

namespace tw::cardeditor {

TMainForm::TMainForm(const Edition& edition, std::optional<std::string> cardArgument,
                     QWidget* parent)
    : QMainWindow(parent), cardArgument_(std::move(cardArgument)) {
    setWindowTitle(ToQString(edition.windowTitle));
    // Wide enough for the eight columns of the element grid.
    resize(1000, 700);
}

}  // namespace tw::cardeditor
