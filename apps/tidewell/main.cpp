#include <malloc.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>

#include "data/competition.h"
#include "platform/dialogs/ui/qt_ui.h"
#include "platform/dialogs/ui/screen_fit.h"
#include "platform/text/ui/typed_text_guard.h"
#include "platform/shell/ui/qt_shell.h"
#include "platform/text/ui/font_warm_up.h"
#include "shell/ui/main_form.h"
#include "shell/ui/meet_manager.h"

int main(int argc, char** argv) {
    // Opening a competition reads its files on several threads, each allocating from a heap of
    // its own; grown a page at a time, as they are by default, those heaps cost the start a
    // system call per page. Grown in steps of 16 MB, which are taken from the system only as
    // they are touched.
    mallopt(M_TOP_PAD, 16 << 20);
    // The cells of a competition are thousands of small texts. Kept on the fast lists of freed
    // blocks, as they are by default, every larger block asked for afterwards (a file's text, a
    // list's line buffer) first sorts all of them back into the heap; freed blocks go to the
    // heap's own lists at once instead.
    mallopt(M_MXFAST, 0);
    tw::FontWarmUp fonts;
    QApplication app(argc, argv);
    // Every window, the dialogs too, fits the screen it opens on.
    tw::FitWindowsToScreen();
    // Every text box takes only characters its texts can hold.
    tw::GuardTypedTexts();
    const std::future<void> fontsFilled = fonts.FillDatabase();
    // Tests and the demo point the program at a data folder of their own.
    std::optional<std::filesystem::path> dataFolder;
    if (const char* folder = std::getenv("TIDEWELL_DATA"); folder && *folder) dataFolder = folder;
    tw::Competition competition;
    tw::QtUi ui;
    tw::QtShell shell;
    tw::MeetManager meetManager(competition, ui, shell, dataFolder);
    if (meetManager.Start() != tw::MeetManager::StartOutcome::Running) return 0;
    QObject::connect(
        &meetManager.MainForm(), &tw::TMainForm::ProgramEndRequested, &app,
        [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    return app.exec();
}
