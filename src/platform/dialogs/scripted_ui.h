#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs/ui.h"

namespace tw {

// The Ui of tests: it records every box in the order shown and answers questions and input
// boxes from queues that the test fills beforehand. A question that finds no fitting answer
// gets the box's cautious answer (its last button, or Cancel for an input) and is listed in
// Faults(), which a test expects to be empty.
class ScriptedUi : public Ui {
public:
    void QueueAnswer(Answer answer) { answers_.push_back(answer); }
    // Nothing stands for the user pressing Cancel.
    void QueueInput(std::optional<std::string> text) { inputs_.push_back(std::move(text)); }

    const std::vector<MessageBox>& Messages() const { return messages_; }
    const std::vector<InputBox>& Inputs() const { return inputBoxes_; }
    const std::vector<std::string>& Faults() const { return faults_; }
    // Queued answers and inputs that no box has taken yet.
    std::size_t Unused() const { return answers_.size() + inputs_.size(); }

protected:
    Answer ShowMessageBox(const MessageBox& box) override;
    std::optional<std::string> ShowInputBox(const InputBox& box) override;

private:
    std::deque<Answer> answers_;
    std::deque<std::optional<std::string>> inputs_;
    std::vector<MessageBox> messages_;
    std::vector<InputBox> inputBoxes_;
    std::vector<std::string> faults_;
};

}  // namespace tw
