/*
 * Paints the tool button pictures from lines and shapes on a square of 20 by 20 units, at scales 1
 * and 2, and hands them out as icons. The painting functions all use those units, while the
 * image's pixel ratio does the enlarging. Whichever public function is called first paints the
 * whole set into a shared static; later calls reuse it. DrawToolGlyphs can thus do the work ahead,
 * whereas ToolGlyph makes pixmaps and belongs on the GUI thread.
 */
#include "shell/ui/tool_glyphs.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

#include "shell/main_frame.h"

namespace tw {

namespace {

constexpr int kSize = 20;
const QColor kInk(40, 40, 40);

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour) {
    p.setPen(QPen(colour, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    // y grows downwards, so the strokes of the head must run back against the line. For import,
    // from y 1.5 to 11, dir is -1 and they end at y 7.5, above the tip; for export they end at y
    // 5, below it. Only the vertical direction is considered.
    const qreal dir = to.y() > from.y() ? -1 : 1;
    p.drawLine(to, to + QPointF(-3.5, 3.5 * dir));
    p.drawLine(to, to + QPointF(3.5, 3.5 * dir));
}

// Drawn before the arrow, which then lies on top. The notch between x 6 and 14 sinks to y 14,
// leaving room under an arrow end at y 11.
void Tray(QPainter& p) {
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(QColor(214, 214, 214));
    QPainterPath tray;
    tray.moveTo(2, 12);
    tray.lineTo(2, 18);
    tray.lineTo(18, 18);
    tray.lineTo(18, 12);
    tray.lineTo(14, 12);
    tray.lineTo(13, 14);
    tray.lineTo(7, 14);
    tray.lineTo(6, 12);
    tray.closeSubpath();
    p.drawPath(tray);
}

void PaintSave(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(44, 90, 160));
    p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 1.5, 1.5);
    p.setBrush(QColor(220, 220, 220));
    p.drawRect(QRectF(6, 2.5, 8, 5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 10.5, 10, 7));
}

void PaintPrint(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 2.5, 9, 6));
    // Painting order makes the overlap: the body, from y 7.5, hides the foot of the upper sheet,
    // and the lower sheet, from y 12.5, then covers the body's edge.
    p.setBrush(QColor(150, 150, 150));
    p.drawRoundedRect(QRectF(2.5, 7.5, 15, 7), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 12.5, 9, 5));
    p.drawLine(QPointF(7, 14.5), QPointF(13, 14.5));
    p.setBrush(QColor(90, 200, 90));
    p.drawEllipse(QPointF(15, 10), 0.9, 0.9);
}

void PaintImport(QPainter& p) {
    Tray(p);
    Arrow(p, {10, 1.5}, {10, 11}, QColor(30, 140, 40));
}

void PaintExport(QPainter& p) {
    Tray(p);
    Arrow(p, {10, 11}, {10, 1.5}, QColor(30, 80, 180));
}

void PaintCondensed(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 1.5, 13, 17));
    p.setPen(QPen(kInk, 1.6));
    for (qreal y : {5.0, 9.5, 14.0}) p.drawLine(QPointF(6, y), QPointF(14, y));
}

void PaintNotes(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(255, 230, 110));
    QPainterPath note;
    note.moveTo(3, 2.5);
    note.lineTo(17, 2.5);
    note.lineTo(17, 13);
    note.lineTo(12, 17.5);
    note.lineTo(3, 17.5);
    note.closeSubpath();
    p.drawPath(note);
    // These two lines close the cut corner into a folded triangle.
    p.drawLine(QPointF(12, 17.5), QPointF(12, 13));
    p.drawLine(QPointF(12, 13), QPointF(17, 13));
    p.setPen(QPen(QColor(150, 120, 40), 1));
    for (qreal y : {6.0, 8.5, 11.0}) p.drawLine(QPointF(5.5, y), QPointF(14.5, y));
}

QImage Paint(int toolButton, int scale) {
    QImage image(kSize * scale, kSize * scale, QImage::Format_ARGB32_Premultiplied);
    // At scale 2 the image is 40 pixels wide, and x 10 in a painting function lands on pixel 20.
    image.setDevicePixelRatio(scale);
    // A new QImage holds uninitialised pixels, so it is cleared before anything is blended onto
    // it. A button without a case below stays fully transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (toolButton) {
        case ToolButton::Save:
            PaintSave(p);
            break;
        case ToolButton::Print:
            PaintPrint(p);
            break;
        case ToolButton::Import:
            PaintImport(p);
            break;
        case ToolButton::Export:
            PaintExport(p);
            break;
        case ToolButton::Condensed:
            PaintCondensed(p);
            break;
        case ToolButton::Notes:
            PaintNotes(p);
            break;
    }
    p.end();
    return image;
}

}  // namespace

namespace {

using Glyphs = std::array<std::array<QImage, 2>, ToolButton::Count>;

// Kept as images, which unlike pixmaps may be drawn on any thread and outlive the application.
const Glyphs& DrawnGlyphs() {
    // Initialisation of a local static runs once, and a second thread arriving meanwhile waits for
    // it.
    static const Glyphs drawn = [] {
        Glyphs glyphs;
        for (int button = 0; button < ToolButton::Count; ++button)
            for (int scale : {1, 2})
                glyphs[static_cast<size_t>(button)][static_cast<size_t>(scale - 1)] =
                    Paint(button, scale);
        return glyphs;
    }();
    return drawn;
}

}  // namespace

void DrawToolGlyphs() { DrawnGlyphs(); }

// The number indexes the array directly, so it must lie from 0 to ToolButton::Count - 1. Both
// scales go into the icon, letting Qt pick the one that suits the screen.
QIcon ToolGlyph(int toolButton) {
    QIcon icon;
    for (const QImage& image : DrawnGlyphs()[static_cast<size_t>(toolButton)])
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

}  // namespace tw
