#pragma once

#include <QPointer>

class QEvent;
class QObject;

namespace tw {

// Enter that a control acts on when the key is let go. Only a press made in that same control
// counts: the release of an Enter pressed elsewhere (in a list that chose an event and moved the
// focus on, in a dialog that has just closed) does nothing there.
class EnterRelease {
public:
    // Takes every key event `control` sees; true for the release of an Enter pressed in it.
    bool Released(QObject* control, QEvent* event);

private:
    QPointer<QObject> pressedIn_;
};

}  // namespace tw
