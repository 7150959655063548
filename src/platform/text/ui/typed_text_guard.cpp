/*
 * An event filter on the whole application that keeps out text the current code page has no bytes
 * for. Line edits get a validator when they are polished, so their edits are judged on the whole
 * text; editable multi-line boxes have their key, paste and composition events swallowed instead.
 * Both ways end in Refused, which reads the code page afresh at each call and lets boxes for file
 * names through.
 */
#include "platform/text/ui/typed_text_guard.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QValidator>

#include "platform/text/ui/qt_text.h"

namespace tw {

namespace {

constexpr char kFileNamesProperty[] = "takesFileNames";

// Walks from the box up through its parents, so a marked container or a surrounding file dialog
// frees every box below it.
bool HoldsFileNames(const QWidget* box) {
    for (const QWidget* widget = box; widget; widget = widget->parentWidget())
        if (widget->property(kFileNamesProperty).toBool() || qobject_cast<const QFileDialog*>(widget))
            return true;
    return false;
}

bool Refused(const QWidget* box, const QString& text) {
    return !text.isEmpty() && !HoldsFileNames(box) && !CodePageHolds(text, TextCodePage());
}

// A line edit's whole text after each change, whichever way the change came.
class CodePageValidator : public QValidator {
public:
    explicit CodePageValidator(QLineEdit* box) : QValidator(box), box_(box) {}

    State validate(QString& input, int&) const override {
        // Invalid, unlike Intermediate, makes the line edit reject the change and keep its former
        // text.
        return Refused(box_, input) ? Invalid : Acceptable;
    }

private:
    const QLineEdit* box_;
};

// The multi-line boxes, which take no validator: each key, composition and paste shortcut.
bool IsMemo(const QObject* object) {
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(object)) return !memo->isReadOnly();
    if (const auto* memo = qobject_cast<const QTextEdit*>(object)) return !memo->isReadOnly();
    return false;
}

class TypedTextGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Polish:
                // A box with a validator of its own (numbers, times) already takes less.
                if (auto* box = qobject_cast<QLineEdit*>(watched);
                    box && !box->validator() && !HoldsFileNames(box))
                    box->setValidator(new CodePageValidator(box));
                // False lets the event go on to the box; Polish merely serves as the moment to
                // attach the validator.
                return false;
            case QEvent::KeyPress: {
                if (!IsMemo(watched)) return false;
                const auto* key = static_cast<QKeyEvent*>(event);
                const auto* memo = static_cast<QWidget*>(watched);
                // The key event of a paste shortcut does not carry the pasted text, so the
                // clipboard is judged instead.
                if (key->matches(QKeySequence::Paste))
                    return Refused(memo, QGuiApplication::clipboard()->text());
                // Keys without text, such as the arrows, pass because Refused lets empty text
                // through.
                return Refused(memo, key->text());
            }
            case QEvent::InputMethod:
                return IsMemo(watched) &&
                       Refused(static_cast<QWidget*>(watched),
                               static_cast<QInputMethodEvent*>(event)->commitString());
            default:
                return false;
        }
    }
};

}  // namespace

void GuardTypedTexts() {
    // One a QApplication: the guard goes with the application that owns it.
    static QPointer<TypedTextGuard> guard;
    // The QPointer turns null when its guard is deleted, so a later QApplication gets a new one.
    if (guard) return;
    guard = new TypedTextGuard(qApp);
    qApp->installEventFilter(guard);
}

void TakesFileNames(QWidget& box) { box.setProperty(kFileNamesProperty, true); }

}  // namespace tw
