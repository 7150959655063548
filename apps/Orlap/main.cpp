#include <QApplication>

#include "platform/dialogs/ui/qt_ui.h"
#include "platform/dialogs/ui/screen_fit.h"
#include "platform/instance/ui/instance_guard.h"
#include "platform/text/ui/typed_text_guard.h"
#include "viewer/ui/main_form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Every window, the dialogs too, fits the screen it opens on.
    tw::FitWindowsToScreen();
    // Every text box takes only characters its texts can hold.
    tw::GuardTypedTexts();
    // A second copy brings the running one forward and ends.
    tw::InstanceGuard guard(QStringLiteral("Orlap"));
    if (!guard.IsFirst()) return 0;
    tw::QtUi ui;
    tw::viewer::TMainForm mainForm(ui);
    QObject::connect(&guard, &tw::InstanceGuard::AnotherStarted, &mainForm, [&mainForm] {
        mainForm.showNormal();
        mainForm.raise();
        mainForm.activateWindow();
    });
    mainForm.show();
    return app.exec();
}
