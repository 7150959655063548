#include "shell/ui/splash_picture.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>

#include "data/competition.h"

namespace tw {

namespace {

constexpr QSize kSplashSize(440, 220);
constexpr QMargins kSplashMargins(24, 28, 24, 20);
constexpr int kBorder = 2;
constexpr int kLineGap = 6;
const QColor kBackground(0x24, 0x52, 0x7a);
const QColor kBorderColour(0x80, 0xff, 0x80);

// One face for the picture drawn when the program is built and for one drawn at start alike,
// whatever the desktop's own font.
QFont SplashFont(int points, bool bold) {
    QFont font(QStringLiteral("Sans Serif"), points);
    font.setBold(bold);
    return font;
}

}  // namespace

SplashPicture DrawSplash(const SplashScreen& screen) {
    SplashPicture picture;
    QImage& image = picture.image;
    image = QImage(kSplashSize * screen.pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(screen.pixelRatio);
    // Point sizes become the pixels the widgets of that screen would give them.
    const int dotsPerMeter = static_cast<int>(std::lround(screen.logicalDpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);

    const QRect whole(QPoint(), kSplashSize);
    QPainter painter(&image);
    painter.fillRect(whole, kBorderColour);
    painter.fillRect(whole.marginsRemoved(QMargins(kBorder, kBorder, kBorder, kBorder)),
                     kBackground);

    struct Line {
        QString text;
        QFont font;
    };
    const Line lines[] = {
        {QStringLiteral("Zor Tidewell"), SplashFont(22, true)},
        {QStringLiteral("Artistic Swimming"), SplashFont(13, false)},
        {QStringLiteral("Version ") +
             QString::fromUtf8(kProgramVersion.data(), qsizetype(kProgramVersion.size())),
         SplashFont(9, false)},
    };
    int heights[3];
    for (int i = 0; i < 3; ++i) heights[i] = QFontMetrics(lines[i].font, &image).height();

    // The name and the subtitle sit in the middle of the room the version line leaves; the
    // version stands at the foot.
    const QRect content = whole.marginsRemoved(kSplashMargins);
    const int room = content.height() - heights[2] - kLineGap;
    const int block = heights[0] + kLineGap + heights[1];
    const int top = content.top() + std::max(0, (room - block) / 2);
    const int tops[3] = {top, top + heights[0] + kLineGap, content.bottom() + 1 - heights[2]};
    painter.setPen(Qt::white);
    for (int i = 0; i < 3; ++i) {
        const QRect at(content.left(), tops[i], content.width(), heights[i]);
        painter.setFont(lines[i].font);
        painter.drawText(at, Qt::AlignCenter, lines[i].text);
        if (i == 0) picture.title = at;
    }
    return picture;
}

}  // namespace tw
