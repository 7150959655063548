#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "shell/ui/main_form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Tests and the demo point the program at a data folder of their own.
    std::optional<std::filesystem::path> dataFolder;
    if (const char* folder = std::getenv("TIDEWELL_DATA"); folder && *folder) dataFolder = folder;
    tw::TMainForm mainForm(dataFolder);
    mainForm.show();
    return app.exec();
}
