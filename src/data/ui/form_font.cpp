/*
 * Gives a window the main window's font unless its own is MS Sans Serif at point size 8.
 */
#include "data/ui/form_font.h"

#include <QWidget>

namespace tw {

void NormaliseFormFont(QWidget& window, const QWidget& mainWindow) {
    const QFont& font = window.font();
    if (font.family() != QLatin1String("MS Sans Serif") || font.pointSize() != 8)
        window.setFont(mainWindow.font());
}

}  // namespace tw
