#include "cardeditor/ui/main_form.h"

#include "platform/text/codepage.h"

namespace tw::cardeditor {

TMainForm::TMainForm(const Edition& edition, std::optional<std::string> cardArgument,
                     QWidget* parent)
    : QMainWindow(parent), cardArgument_(std::move(cardArgument)) {
    setWindowTitle(QString::fromStdString(ToUtf8(edition.windowTitle, CodePage::Windows1252)));
    // Wide enough for the eight columns of the element grid.
    resize(1000, 700);
}

}  // namespace tw::cardeditor
