#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// A text of the interface in its two languages, windows-1252 bytes; "\r" breaks a line.
// Many messages exist in English only: a single text converts and shows in both languages.
struct Bilingual {
    Bilingual(std::string_view inEnglish, std::string_view inFrench)
        : english(inEnglish), french(inFrench) {}
    Bilingual(std::string_view both) : Bilingual(both, both) {}
    Bilingual(const std::string& both) : Bilingual(std::string_view(both)) {}
    Bilingual(const char* both) : Bilingual(std::string_view(both)) {}

    std::string english;
    std::string french;
};

enum class MessageKind { Information, Warning, Error, Confirmation };
enum class Answer { Ok, Cancel, Yes, No };
enum class Buttons { OkCancel, YesNo, YesNoCancel };

struct Button {
    Answer answer;
    std::string caption;

    bool operator==(const Button&) const = default;
};

// What a box shows, with its captions already in the interface language.
struct MessageBox {
    MessageKind kind;
    std::string caption;
    std::string text;
    std::vector<Button> buttons;  // left to right; the last one is the cautious answer
};

struct InputBox {
    std::string caption;
    std::string prompt;
    std::string text;  // proposed in the edit field
    std::vector<Button> buttons;
};

// The lines of a list that a message shows (files, names), each after a line break: at most
// `most` of them, then "… and 14,970 more" for the rest, so that the box fits the screen however
// long the list is.
inline constexpr std::size_t kMostListedLines = 30;
std::string ListedLines(const std::vector<std::string>& lines, std::size_t most = kMostListedLines);

// Every message box and question of the programs goes through here, so that tests can
// see what the user would be shown and answer in their place.
class Ui {
public:
    virtual ~Ui() = default;

    // 0 English, 1 French; any other value shows English.
    int Language() const { return language_; }
    void SetLanguage(int language) { language_ = language; }
    const std::string& Pick(const Bilingual& text) const;

    // A box with an OK button.
    void Message(MessageKind kind, const Bilingual& text);
    Answer Ask(const Bilingual& text, Buttons buttons,
               MessageKind kind = MessageKind::Confirmation);
    // The edited text, or nothing when the user cancels.
    std::optional<std::string> InputText(const Bilingual& caption, const Bilingual& prompt,
                                         std::string_view initial = {});

protected:
    // Shows the box until the user presses one of its buttons.
    virtual Answer ShowMessageBox(const MessageBox& box) = 0;
    virtual std::optional<std::string> ShowInputBox(const InputBox& box) = 0;

private:
    Button MakeButton(Answer answer) const;

    int language_ = 0;
};

}  // namespace tw
