#include "cardeditor/ui/main_form.h"

#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "platform/text/ui/qt_text.h"

namespace tw::cardeditor {

namespace {
// The start-up waits this long after the window first shows, so that the coach sees the window
// while the rule files are read.
constexpr int kStartUpDelayMs = 100;
}  // namespace

TMainForm::TMainForm(const Edition& edition, std::optional<std::string> cardArgument, Ui& ui,
                     std::filesystem::path programFolder, QWidget* parent)
    : QMainWindow(parent),
      edition_(edition),
      cardArgument_(std::move(cardArgument)),
      ui_(ui),
      programFolder_(std::move(programFolder)),
      rules_{.edition = &edition} {
    setWindowTitle(ToQString(edition.windowTitle));
    // Wide enough for the eight columns of the element grid.
    resize(1000, 700);
    statusBar()->addWidget(new QLabel(statusBar()), 1);
    statusVersion_ = new QLabel(statusBar());
    statusBar()->addWidget(statusVersion_, 1);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (startUpArmed_) return;
    startUpArmed_ = true;
    QTimer::singleShot(kStartUpDelayMs, this, &TMainForm::Timer1Timer);
}

void TMainForm::Timer1Timer() {
    CardRulesLoad load = LoadCardRules(programFolder_, edition_);
    rules_ = std::move(load.rules);
    if (load.message)
        ui_.Message(load.loaded ? MessageKind::Warning : MessageKind::Error, *load.message);
    if (load.loaded) {
        statusVersion_->setText(ToQString("Version: " + std::string(edition_.version)));
        startUpDone_ = true;
    }
    emit StartUpFinished();
}

}  // namespace tw::cardeditor
