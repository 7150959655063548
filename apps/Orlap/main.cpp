#include <QApplication>

#include "viewer/ui/main_form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tw::viewer::TMainForm mainForm;
    mainForm.show();
    return app.exec();
}
