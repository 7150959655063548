/*
 * Starts the card editor with the edition 2 rules, handing its main window the first command-line
 * argument, if any.
 */
#include <QApplication>
#include <optional>
#include <string>

#include "cardeditor/edition2/edition2.h"
#include "cardeditor/ui/main_form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::optional<std::string> cardArgument;
    if (argc > 1) cardArgument = argv[1];
    tw::cardeditor::TMainForm mainForm(tw::cardeditor::kEdition2, cardArgument);
    mainForm.show();
    return app.exec();
}
