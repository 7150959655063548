/*
 * Plays the user's part: each box is recorded first, then answered from the front of its queue,
 * and a missing or unfitting answer is noted as a fault without stopping the test.
 */
#include "platform/dialogs/scripted_ui.h"

#include <algorithm>

namespace tw {

Answer ScriptedUi::ShowMessageBox(const MessageBox& box) {
    messages_.push_back(box);
    // A box with one button leaves the queue alone, so tests queue answers only for real choices.
    if (box.buttons.size() == 1) return box.buttons.front().answer;
    if (answers_.empty()) {
        faults_.push_back("unexpected question: " + box.text);
        return box.buttons.back().answer;
    }
    Answer answer = answers_.front();
    answers_.pop_front();
    auto fits = [answer](const Button& b) { return b.answer == answer; };
    // An unfitting answer has already left the queue, so it cannot slip on to the next question.
    if (std::none_of(box.buttons.begin(), box.buttons.end(), fits)) {
        faults_.push_back("queued answer fits no button of: " + box.text);
        return box.buttons.back().answer;
    }
    return answer;
}

std::optional<std::string> ScriptedUi::ShowInputBox(const InputBox& box) {
    inputBoxes_.push_back(box);
    if (inputs_.empty()) {
        faults_.push_back("unexpected input box: " + box.prompt);
        return std::nullopt;
    }
    std::optional<std::string> text = std::move(inputs_.front());
    inputs_.pop_front();
    return text;
}

}  // namespace tw
