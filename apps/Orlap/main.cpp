#include <QApplication>

#include "platform/dialogs/ui/qt_ui.h"
#include "platform/instance/ui/instance_guard.h"
#include "viewer/ui/main_form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
