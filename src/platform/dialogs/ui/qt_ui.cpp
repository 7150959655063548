/*
 * Shows the boxes prepared by Ui as modal Qt dialogs and translates the outcome back into an
 * Answer or the bytes of the edited text. Both functions block in exec until the user is done, and
 * a dialog dismissed without a choice counts as the cautious answer or as a cancelled input.
 */
#include "platform/dialogs/ui/qt_ui.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "platform/text/ui/qt_text.h"

namespace tw {

namespace {

// Messages break their lines with "\r" alone, as the boxes of Windows do.
QString ToBoxText(std::string_view bytes) {
    QString text = ToQString(bytes);
    // The pairs go first: replacing the single \r beforehand would turn each \r\n into two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information:
            return QMessageBox::Information;
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Confirmation:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::ButtonRole RoleOf(Answer answer) {
    switch (answer) {
        case Answer::Ok:
            return QMessageBox::AcceptRole;
        case Answer::Cancel:
            return QMessageBox::RejectRole;
        case Answer::Yes:
            return QMessageBox::YesRole;
        case Answer::No:
            return QMessageBox::NoRole;
    }
    return QMessageBox::InvalidRole;
}

}  // namespace

Answer QtUi::ShowMessageBox(const MessageBox& box) {
    QMessageBox dialog(IconOf(box.kind), ToQString(box.caption), ToBoxText(box.text),
                       QMessageBox::NoButton, QApplication::activeWindow());
    // Without this Qt guesses the format, and a text that looks like markup would be rendered
    // instead of shown as written.
    dialog.setTextFormat(Qt::PlainText);
    // Qt arranges the buttons by role and platform, so this list keeps them in the box's order;
    // index i here belongs to box.buttons[i].
    std::vector<QPushButton*> pushButtons;
    for (const Button& button : box.buttons)
        pushButtons.push_back(dialog.addButton(ToQString(button.caption), RoleOf(button.answer)));
    // Enter takes the first button and Escape the last, so the box must have at least one; with a
    // single button both are the same.
    dialog.setDefaultButton(pushButtons.front());
    dialog.setEscapeButton(pushButtons.back());
    dialog.exec();
    for (std::size_t i = 0; i < pushButtons.size(); ++i)
        if (dialog.clickedButton() == pushButtons[i]) return box.buttons[i].answer;
    return box.buttons.back().answer;
}

std::optional<std::string> QtUi::ShowInputBox(const InputBox& box) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(ToQString(box.caption));
    dialog.setLabelText(ToBoxText(box.prompt));
    dialog.setTextValue(ToQString(box.text));
    for (const Button& button : box.buttons) {
        // The dialog has its own two buttons, so only the captions are taken from the box, matched
        // by answer and not by position.
        if (button.answer == Answer::Ok) dialog.setOkButtonText(ToQString(button.caption));
        if (button.answer == Answer::Cancel) dialog.setCancelButtonText(ToQString(button.caption));
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return FromQString(dialog.textValue());
}

}  // namespace tw
