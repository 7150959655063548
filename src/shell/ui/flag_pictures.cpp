/*
 * Draws a small flag for each of the four rule sets and hands them out as pixmaps. Paint prepares
 * the image, lets one painter function fill it and adds the frame; DrawnFlags keeps the results
 * for the rest of the run. Both public functions go through DrawnFlags, so whichever is called
 * first draws all four. The painters share one logical area of 30 by 18 units and needn't know the
 * pixel density.
 */
#include "shell/ui/flag_pictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <array>

namespace tw {

namespace {

// Logical units; Paint doubles them, which gives an image of 60 by 36 pixels.
constexpr qreal kWidth = 30;
constexpr qreal kHeight = 18;
// Rule sets run from 0 to 3. Raising this without a new case in Paint would give the added number
// the waves.
constexpr int kRuleSets = 4;

// The right half of a maple leaf, from its tip down to its stem, in units of the leaf's half
// height, y growing downwards; the left half mirrors it.
constexpr std::array<QPointF, 12> kLeafHalf = {{{0.00, -1.00},
                                                {0.20, -0.62},
                                                {0.40, -0.74},
                                                {0.30, -0.20},
                                                {0.64, -0.48},
                                                {0.58, -0.30},
                                                {0.88, -0.36},
                                                {0.76, -0.08},
                                                {0.84, 0.02},
                                                {0.42, 0.34},
                                                {0.48, 0.50},
                                                {0.06, 0.44}}};

void PaintCanada(QPainter& p) {
    p.fillRect(QRectF(0, 0, kWidth, kHeight), Qt::white);
    const QColor red(216, 6, 33);
    p.fillRect(QRectF(0, 0, kWidth / 4, kHeight), red);
    p.fillRect(QRectF(kWidth * 3 / 4, 0, kWidth / 4, kHeight), red);
    // The leaf's centre is at (15, 8.5), so with a scale of 6.2 it reaches from y 2.3 at the tip
    // to 14.7 at the stem.
    const QPointF centre(kWidth / 2, kHeight / 2 - 0.5);
    const qreal scale = 6.2;
    QPolygonF leaf;
    for (const QPointF& point : kLeafHalf) leaf << centre + point * scale;
    leaf << centre + QPointF(0.06, 1.0) * scale << centre + QPointF(-0.06, 1.0) * scale;
    // The left half is walked backwards, from the stem up to the tip, so that the outline runs
    // round the leaf once. In forward order its edges would cross.
    for (auto point = kLeafHalf.rbegin(); point != kLeafHalf.rend(); ++point)
        leaf << centre + QPointF(-point->x(), point->y()) * scale;
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawPolygon(leaf);
}

void PaintJamaica(QPainter& p) {
    p.fillRect(QRectF(0, 0, kWidth, kHeight), QColor(0, 155, 58));
    const QPointF centre(kWidth / 2, kHeight / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF{QPointF(0, 0), centre, QPointF(0, kHeight)});
    p.drawPolygon(QPolygonF{QPointF(kWidth, 0), centre, QPointF(kWidth, kHeight)});
    // The gold bands are drawn last, over the slanting edges where black meets green.
    p.setPen(QPen(QColor(254, 209, 0), 3.2));
    p.drawLine(QPointF(0, 0), QPointF(kWidth, kHeight));
    p.drawLine(QPointF(0, kHeight), QPointF(kWidth, 0));
}

void PaintUnitedStates(QPainter& p) {
    const qreal stripe = kHeight / 13;
    // Even stripes are red, so red comes first and last, with seven red and six white.
    for (int i = 0; i < 13; ++i)
        p.fillRect(QRectF(0, i * stripe, kWidth, stripe),
                   i % 2 ? QColor(Qt::white) : QColor(178, 34, 52));
    const QRectF canton(0, 0, kWidth * 0.42, stripe * 7);
    p.fillRect(canton, QColor(60, 59, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Dots take the place of stars, in four rows of five, with odd rows shifted by 1.2, half the
    // spacing.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col)
            p.drawEllipse(QPointF(1.4 + col * 2.4 + (row % 2) * 1.2, 1.4 + row * 2.3), 0.55, 0.55);
}

// Three white waves on the blue of the water.
void PaintWaves(QPainter& p) {
    p.fillRect(QRectF(0, 0, kWidth, kHeight), QColor(0, 92, 170));
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (qreal y : {5.0, 9.5, 14.0}) {
        QPainterPath wave(QPointF(3, y));
        // x takes the values 3, 11 and 19, so a wave has three periods and ends at 27, as far from
        // the right edge as it starts from the left.
        for (qreal x = 3; x < kWidth - 4; x += 8) {
            // The first curve rises and the second dips. Their control points beside the joint lie
            // on one vertical line through it, so the wave has no corner there.
            wave.cubicTo(QPointF(x + 2, y - 2.2), QPointF(x + 4, y - 2.2), QPointF(x + 4, y));
            wave.cubicTo(QPointF(x + 4, y + 2.2), QPointF(x + 6, y + 2.2), QPointF(x + 8, y));
        }
        p.drawPath(wave);
    }
}

QImage Paint(int scoringRules) {
    constexpr int kScale = 2;
    QImage flag(int(kWidth) * kScale, int(kHeight) * kScale, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter starts, so that all drawing is in logical units.
    flag.setDevicePixelRatio(kScale);
    QPainter p(&flag);
    p.setRenderHint(QPainter::Antialiasing);
    switch (scoringRules) {
        case 0:
            PaintCanada(p);
            break;
        case 1:
            PaintJamaica(p);
            break;
        case 2:
            PaintUnitedStates(p);
            break;
        // Takes rule set 3 as well as numbers without a case.
        default:
            PaintWaves(p);
            break;
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::NoBrush);
    // The pen is one unit wide: centred on 29.5 it covers 29 to 30, which keeps the right edge
    // inside the image. The bottom edge works the same way at 17.5.
    p.drawRect(QRectF(0, 0, kWidth - 0.5, kHeight - 0.5));
    // Painting is finished before the image is handed on, since an active painter would still
    // refer to it.
    p.end();
    return flag;
}

// Kept as images, which unlike pixmaps may be drawn on any thread and outlive the application.
const std::array<QImage, kRuleSets>& DrawnFlags() {
    // The language guarantees that a static local is initialised once, with other threads waiting
    // until it is done.
    static const std::array<QImage, kRuleSets> flags = [] {
        std::array<QImage, kRuleSets> drawn;
        for (int rules = 0; rules < kRuleSets; ++rules)
            drawn[static_cast<size_t>(rules)] = Paint(rules);
        return drawn;
    }();
    return flags;
}

}  // namespace

// The result is dropped on purpose; the call is made to have the images drawn.
void DrawRuleSetFlags() { DrawnFlags(); }

QPixmap RuleSetFlag(int scoringRules) {
    // Checked before the cast below, where a negative number would become a huge index.
    if (scoringRules < 0 || scoringRules >= kRuleSets) return {};
    return QPixmap::fromImage(DrawnFlags()[static_cast<size_t>(scoringRules)]);
}

}  // namespace tw
