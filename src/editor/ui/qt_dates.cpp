/*
 * Converts between std::chrono calendar types and QDate field by field, and filters the key
 * presses of a date control so that its value can be changed by stepping or on the calendar but
 * not typed.
 */
#include "editor/ui/qt_dates.h"

#include <QDateEdit>
#include <QKeyEvent>

namespace tw {

QDate ToQDate(Date date) {
    return QDate(static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
                 static_cast<int>(unsigned(date.day())));
}

// floor goes to the earlier day, so an hour before the epoch falls on the day before it; a plain
// cast would truncate towards zero and give the epoch's own day.
QDate ToQDate(LocalTime time) { return ToQDate(Date{std::chrono::floor<std::chrono::days>(time)}); }

Date FromQDate(QDate date) {
    return Date{std::chrono::year(date.year()),
                std::chrono::month(static_cast<unsigned>(date.month())),
                std::chrono::day(static_cast<unsigned>(date.day()))};
}

namespace {

class NoTyping : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_F4:
                return false;
            default:
                // True swallows the key before the control sees it; the keys listed above return
                // false and pass on.
                return true;
        }
    }
};

}  // namespace

void TurnTypingOff(QDateEdit& edit) {
    // The control is the filter's parent and deletes it.
    edit.installEventFilter(new NoTyping(&edit));
    edit.setContextMenuPolicy(Qt::NoContextMenu);
}

}  // namespace tw
