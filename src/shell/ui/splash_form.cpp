/*
 * Settles on one picture when the widget is built and takes its size from it; painting afterwards
 * only copies that image.
 */
#include "shell/ui/splash_form.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

namespace tw {

namespace {

SplashScreen PrimaryScreen() {
    const QScreen* screen = QApplication::primaryScreen();
    return screen ? SplashScreen{screen->logicalDotsPerInchY(), screen->devicePixelRatio()}
                  : kDesignScreen;
}

}  // namespace

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    const SplashScreen screen = PrimaryScreen();
    // Both dots per inch and pixel ratio must equal the design's; a screen at 120 dots per inch
    // gets a picture drawn here instead.
    picture_ = screen == kDesignScreen ? BuiltSplash() : DrawSplash(screen);
    setObjectName(QStringLiteral("SplashForm"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // At pixel ratio 2 an image of 880 by 440 pixels gives a widget of 440 by 220.
    setFixedSize(picture_.image.deviceIndependentSize().toSize());
}

void TSplashForm::ShowNow() {
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    repaint();
    // Clicks and keys stay queued until a later event loop run.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QRect TSplashForm::TitleOnScreen() const {
    return QRect(mapToGlobal(picture_.title.topLeft()), picture_.title.size());
}

void TSplashForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(), picture_.image);
}

}  // namespace tw
