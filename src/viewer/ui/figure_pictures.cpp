#include "viewer/ui/figure_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>

namespace tw::viewer {

namespace {

constexpr int kWaterLine = 400;

// A leg as the water shows it: from the hip at the surface up through the knee to the foot,
// in degrees from the vertical, with the knee bent by `knee` degrees.
struct Leg {
    double hip;   // lean of the thigh
    double knee;  // further bend of the shin
};

struct Position {
    int x;  // where the hips meet the surface
    Leg first;
    Leg second;
};

// Ballet leg, vertical, split, crane, knight, fishtail.
constexpr std::array<Position, kPictureCount> kPositions{{
    {282, {0, 0}, {80, 10}},
    {282, {0, 0}, {3, -3}},
    {282, {-62, 0}, {62, 0}},
    {282, {0, 0}, {88, 0}},
    {300, {-18, 0}, {70, 0}},
    {282, {0, 0}, {28, 0}},
}};

void DrawLeg(QPainter& painter, QPointF hip, const Leg& leg) {
    constexpr double kThigh = 150, kShin = 140;
    const double pi = 3.14159265358979323846;
    const double a = leg.hip * pi / 180, b = (leg.hip + leg.knee) * pi / 180;
    const QPointF knee = hip + QPointF(kThigh * std::sin(a), -kThigh * std::cos(a));
    const QPointF ankle = knee + QPointF(kShin * std::sin(b), -kShin * std::cos(b));
    QPen thigh(QColor(236, 196, 170), 34, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(thigh);
    painter.drawLine(hip, knee);
    thigh.setWidthF(26);
    painter.setPen(thigh);
    painter.drawLine(knee, ankle);
    // A pointed foot carries the line of the shin on.
    QPen foot(QColor(226, 182, 156), 16, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(foot);
    painter.drawLine(ankle, ankle + QPointF(30 * std::sin(b), -30 * std::cos(b)));
}

}  // namespace

QImage DrawFigurePicture(int index) {
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient water(0, kWaterLine, 0, kPictureHeight);
    water.setColorAt(0, QColor(178, 224, 246));
    water.setColorAt(1, QColor(120, 190, 230));
    painter.fillRect(QRectF(0, kWaterLine, kPictureWidth, kPictureHeight - kWaterLine), water);

    const Position& position = kPositions[static_cast<size_t>(index % kPictureCount)];
    const QPointF hip(position.x, kWaterLine + 6);
    DrawLeg(painter, hip + QPointF(-8, 0), position.first);
    DrawLeg(painter, hip + QPointF(8, 0), position.second);

    // Ripples where the legs leave the water.
    painter.setPen(QPen(QColor(255, 255, 255, 200), 3, Qt::SolidLine, Qt::RoundCap));
    for (int r = 0; r < 3; ++r)
        painter.drawArc(QRectF(hip.x() - 50 - 25 * r, kWaterLine - 6 - 3 * r, 100 + 50 * r,
                               16 + 6 * r),
                        200 * 16, 140 * 16);
    painter.fillRect(QRectF(0, kWaterLine + 10, kPictureWidth, 4), QColor(150, 205, 235, 160));
    return image;
}

}  // namespace tw::viewer
