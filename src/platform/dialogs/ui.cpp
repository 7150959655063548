/*
 * Builds finished boxes out of bilingual texts and button sets, and leaves showing them to the two
 * virtual functions of a derived class. Message, Ask and InputText pick every string by the
 * language set at that moment, so the derived class gets plain strings and makes no language
 * choice. ListedLines stands apart and prepares the text of messages that hold a list.
 */
#include "platform/dialogs/ui.h"

#include <algorithm>

namespace tw {

namespace {

Bilingual Title(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information:
            return {"Information", "Information"};
        case MessageKind::Warning:
            return {"Warning", "Avertissement"};
        case MessageKind::Error:
            return {"Error", "Erreur"};
        case MessageKind::Confirmation:
            return {"Confirm", "Confirmation"};
    }
    return "";
}

Bilingual ButtonCaption(Answer answer) {
    switch (answer) {
        case Answer::Ok:
            return "OK";
        case Answer::Cancel:
            return {"Cancel", "Annuler"};
        case Answer::Yes:
            return {"Yes", "Oui"};
        case Answer::No:
            return {"No", "Non"};
    }
    return "";
}

// The order here is the order of the buttons in the box, and its last entry is the answer a box
// falls back on: No for YesNo, Cancel for YesNoCancel.
std::vector<Answer> Answers(Buttons buttons) {
    switch (buttons) {
        case Buttons::OkCancel:
            return {Answer::Ok, Answer::Cancel};
        case Buttons::YesNo:
            return {Answer::Yes, Answer::No};
        case Buttons::YesNoCancel:
            return {Answer::Yes, Answer::No, Answer::Cancel};
    }
    return {};
}

// A count as people read it: 14,970.
std::string WithGroups(std::size_t count) {
    std::string digits = std::to_string(count);
    // Works from the right, so an inserted comma never shifts the places still to be cut: 1234567
    // becomes 1234,567 and then 1,234,567. Three digits or fewer stay as they are.
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

}  // namespace

std::string ListedLines(const std::vector<std::string>& lines, std::size_t most) {
    std::string text;
    // With 32 lines and a limit of 30, 30 are listed and the last line counts the other 2.
    const std::size_t shown = std::min(lines.size(), most);
    for (std::size_t i = 0; i < shown; ++i) text += "\r" + lines[i];
    // "…" is one character of windows-1252, the messages' code page.
    if (shown < lines.size()) text += "\r\x85 and " + WithGroups(lines.size() - shown) + " more";
    return text;
}

const std::string& Ui::Pick(const Bilingual& text) const {
    return language_ == 1 ? text.french : text.english;
}

// Pick returns a reference into the temporary Bilingual, which is gone after this statement; the
// button's caption is a copy made before that.
Button Ui::MakeButton(Answer answer) const { return {answer, Pick(ButtonCaption(answer))}; }

void Ui::Message(MessageKind kind, const Bilingual& text) {
    ShowMessageBox({kind, Pick(Title(kind)), Pick(text), {MakeButton(Answer::Ok)}});
}

Answer Ui::Ask(const Bilingual& text, Buttons buttons, MessageKind kind) {
    MessageBox box{kind, Pick(Title(kind)), Pick(text), {}};
    for (Answer answer : Answers(buttons)) box.buttons.push_back(MakeButton(answer));
    return ShowMessageBox(box);
}

std::optional<std::string> Ui::InputText(const Bilingual& caption, const Bilingual& prompt,
                                         std::string_view initial) {
    return ShowInputBox({Pick(caption),
                         Pick(prompt),
                         std::string(initial),
                         {MakeButton(Answer::Ok), MakeButton(Answer::Cancel)}});
}

}  // namespace tw
