#pragma once

class QWidget;

namespace tw {

// A window designed with another font than "MS Sans Serif" of size 8 takes the main window's
// font, so that every window of the program reads alike. Qt scales windows to the screen's
// pixel density itself.
void NormaliseFormFont(QWidget& window, const QWidget& mainWindow);

}  // namespace tw
