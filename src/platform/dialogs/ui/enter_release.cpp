/*
 * Pairs each Enter release with the control that saw the press, so a release counts once and only
 * there.
 */
#include "platform/dialogs/ui/enter_release.h"

#include <QKeyEvent>

namespace tw {

bool EnterRelease::Released(QObject* control, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (event->type() == QEvent::KeyPress) {
        pressedIn_ = control;
        return false;
    }
    // A held key can send repeated releases; skipping them keeps the remembered press for the real
    // one.
    if (key->isAutoRepeat()) return false;
    const bool ours = pressedIn_ == control;
    pressedIn_ = nullptr;
    return ours;
}

}  // namespace tw
