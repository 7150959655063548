#pragma once

#include <QImage>

namespace tw::viewer {

inline constexpr int kPictureCount = 6;
inline constexpr int kPictureWidth = 565;
inline constexpr int kPictureHeight = 540;

// Picture `index` (0 to 5) of the main window's background: a swimmer's legs above light-blue
// water on a white ground, each in another figure position.
QImage DrawFigurePicture(int index);

}  // namespace tw::viewer
