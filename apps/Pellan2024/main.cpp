#include <QApplication>
#include <filesystem>
#include <optional>
#include <string>

#include "cardeditor/ui/main_form.h"
#include "platform/dialogs/ui/qt_ui.h"
#include "platform/dialogs/ui/screen_fit.h"
#include "platform/text/ui/typed_text_guard.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Every window, the dialogs too, fits the screen it opens on.
    tw::FitWindowsToScreen();
    // Every text box takes only characters its texts can hold.
    tw::GuardTypedTexts();
    std::optional<std::string> cardArgument;
    if (argc > 1) cardArgument = argv[1];
    tw::QtUi ui;
    // The rule files are delivered beside the program.
    const std::filesystem::path programFolder(QCoreApplication::applicationDirPath().toStdString());
    tw::cardeditor::TMainForm mainForm(tw::cardeditor::kEdition3, cardArgument, ui, programFolder);
    mainForm.show();
    return app.exec();
}
