/*
 * Shrinks and moves windows so that they lie within the free area of their screen. An event filter
 * on the application catches each Show event and passes real windows and dialogs to FitToScreen,
 * which measures or estimates the frame, reduces the size first and then corrects the position,
 * since the place depends on the final size.
 */
#include "platform/dialogs/ui/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace tw {

// For example, 1200x900 with a frame of 10x40 on a free area of 1024x768 gives 1014x728. Where the
// frame alone exceeds the area, the size stays at least 1x1.
QSize FittedWindowSize(QSize size, QSize frame, QSize available) {
    return size.boundedTo(available - frame).expandedTo(QSize(1, 1));
}

QPoint PlaceInside(const QRect& frame, const QRect& available) {
    // QRect::right is the last pixel inside, hence the + 1: in an area from 0 to 1023, a frame 300
    // wide at 900 moves to 724. The outer max wins when the frame is wider than the area, keeping
    // its left edge visible.
    const int x = std::max(available.left(),
                           std::min(frame.left(), available.right() + 1 - frame.width()));
    const int y = std::max(available.top(),
                           std::min(frame.top(), available.bottom() + 1 - frame.height()));
    return {x, y};
}

namespace {

// Popups, tooltips and other special windows fall to the default and keep the place they were
// given.
bool FitsScreens(const QWidget& widget) {
    if (!widget.isWindow()) return false;
    switch (widget.windowType()) {
        case Qt::Window:
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::Tool:
            return true;
        default:
            return false;
    }
}

// What the window manager adds around a window: known once the window has been shown, else a
// title bar and thin borders as the style draws them.
QSize FrameOf(const QWidget& window) {
    const QSize known = window.frameGeometry().size() - window.size();
    if (!known.isEmpty() || window.testAttribute(Qt::WA_WState_Created) ||
        QGuiApplication::platformName() == QLatin1String("offscreen"))
        return known.expandedTo(QSize(0, 0));
    const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return {2 * border, window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border};
}

class ScreenFit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter sees the events of every object in the application, so the type is checked
        // before the cast.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (FitsScreens(*widget)) FitToScreen(*widget);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void FitToScreen(QWidget& window) {
    // A window with a parent is fitted to the screen its parent's window is on.
    const QWidget* anchor = window.parentWidget() ? window.parentWidget()->window() : &window;
    QScreen* screen = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QSize frame = FrameOf(window);
    const QSize fitted = FittedWindowSize(window.size(), frame, available.size());
    if (fitted != window.size()) {
        // A minimum set for the designed size gives way; the layout keeps what it cannot lose.
        window.setMinimumSize(window.minimumSize().boundedTo(fitted));
        // A resize stops at the minimum size, so the minimum has to be lowered before it.
        window.resize(fitted);
    }
    // The size is summed from the parts because frameGeometry may not include the estimated frame
    // yet; move also takes the frame's corner.
    const QRect outer(window.frameGeometry().topLeft(), window.size() + frame);
    const QPoint inside = PlaceInside(outer, available);
    if (inside != outer.topLeft()) window.move(inside);
}

void FitWindowsToScreen() {
    static ScreenFit* installed = nullptr;
    // A call before the application object exists installs nothing, and a later call still can.
    if (installed || !qApp) return;
    installed = new ScreenFit(qApp);
    qApp->installEventFilter(installed);
}

}  // namespace tw
