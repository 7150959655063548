#include "platform/dialogs/ui/dialog.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace tw {

void ShowText(QLineEdit& box, const QString& text) {
    if (box.text() != text) box.setText(text);
}

Dialog::Dialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void Dialog::SetEnterButton(QPushButton* button) {
    enterButton_ = button;
    ClearDefaultButtons();
}

void Dialog::ClearDefaultButtons() {
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // A window of its own inside this one keeps its own buttons.
        if (button->window() != this) continue;
        button->setAutoDefault(false);
        button->setDefault(button == enterButton_);
    }
}

bool Dialog::event(QEvent* event) {
    switch (event->type()) {
        // Qt makes a button the default when the window shows (the first one that may be, or a
        // button box's first accepting one) and when a button is added later or takes the focus.
        case QEvent::Show:
        case QEvent::ChildPolished:
            ClearDefaultButtons();
            break;
        default:
            break;
    }
    return QDialog::event(event);
}

void Dialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (!enter || modifiers != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        focused && focused->window() == this && focused->isEnabled()) {
        focused->click();
        return;
    }
    if (enterButton_ && enterButton_->isVisible() && enterButton_->isEnabled())
        enterButton_->click();
}

}  // namespace tw
