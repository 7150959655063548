#pragma once

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPushButton;

namespace tw {

// A refresh shows `text` in `box` without writing into it when the box already holds it, so the
// box being typed in keeps its cursor, selection and undo while the window shows what was stored.
void ShowText(QLineEdit& box, const QString& text);

// The base of every dialog window of the four programs. Enter in a box, a list or a spin box of
// the window presses no button: it does what that control ties to Enter and nothing else. A
// window whose design makes one button answer Enter from anywhere names it (SetEnterButton);
// no other push button is ever the window's default button, whatever Qt would pick when the
// window shows or a button takes the focus. Enter on a button that has the focus presses that
// button, Escape closes the window as before.
class Dialog : public QDialog {
    Q_OBJECT

public:
    explicit Dialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // The one button that Enter presses from anywhere in the window; none by default.
    void SetEnterButton(QPushButton* button);
    QPushButton* EnterButton() const { return enterButton_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Takes the default state from every push button of the window but the named one.
    void ClearDefaultButtons();

    QPointer<QPushButton> enterButton_;
};

}  // namespace tw
