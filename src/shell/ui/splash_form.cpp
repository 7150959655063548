#include "shell/ui/splash_form.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "data/competition.h"
#include "platform/text/ui/qt_text.h"

namespace tw {

namespace {

constexpr QSize kSplashSize(440, 220);
constexpr QMargins kSplashMargins(24, 28, 24, 20);
constexpr int kBorder = 2;
constexpr int kLineGap = 6;
const QColor kBackground(0x24, 0x52, 0x7a);
const QColor kGreen(0x80, 0xff, 0x80);

QFont SplashFont(const QFont& base, int points, bool bold) {
    QFont font = base;
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

}  // namespace

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      lines_{{QStringLiteral("Zor Tidewell"), SplashFont(font(), 22, true), Qt::white, {}},
             {QStringLiteral("Artistic Swimming"), SplashFont(font(), 13, false), kGreen, {}},
             {QStringLiteral("Version ") + ToQString(kProgramVersion), font(), Qt::white, {}}} {
    setObjectName(QStringLiteral("SplashForm"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(kSplashSize);

    // The name and the subtitle sit in the middle of the room the version line leaves; the
    // version stands at the foot.
    const QRect content = rect().marginsRemoved(kSplashMargins);
    int heights[3];
    for (int i = 0; i < 3; ++i) heights[i] = QFontMetrics(lines_[i].font, this).height();
    const int room = content.height() - heights[2] - kLineGap;
    const int block = heights[0] + kLineGap + heights[1];
    const int top = content.top() + std::max(0, (room - block) / 2);
    const int tops[3] = {top, top + heights[0] + kLineGap, content.bottom() + 1 - heights[2]};
    for (int i = 0; i < 3; ++i)
        lines_[i].at = QRect(content.left(), tops[i], content.width(), heights[i]);
}

void TSplashForm::ShowNow() {
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QRect TSplashForm::TitleOnScreen() const {
    const QRect& title = lines_[0].at;
    return QRect(mapToGlobal(title.topLeft()), title.size());
}

void TSplashForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kGreen);
    painter.fillRect(rect().marginsRemoved(QMargins(kBorder, kBorder, kBorder, kBorder)),
                     kBackground);
    for (const Line& line : lines_) {
        painter.setFont(line.font);
        painter.setPen(line.colour);
        painter.drawText(line.at, Qt::AlignCenter, line.text);
    }
}

}  // namespace tw
