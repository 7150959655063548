#pragma once

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "data/dictionary.h"

namespace tw {

// The texts of the program's windows in the interface language. Each window has its own captions
// and hints in English and French; the language dictionary then gives whatever a user corrected
// or completed, so it comes last, every time. A window is added once, when it is created; from
// then on each application of the language reaches it, and a part built later (a page shown for
// the first time) takes the dictionary's entries as it is built.
class WindowTexts {
public:
    // Sets a window's own captions and hints for language 0 (English) or 1 (French).
    using Translate = std::function<void(int language)>;

    // Every window added takes the font of `mainWindow`.
    explicit WindowTexts(const QWidget& mainWindow) : mainWindow_(mainWindow) {}

    // `window` is the dictionary's form `form` ("MainForm", "EditorForm", ...). Once a language
    // has been applied, the window takes its texts at once.
    void Add(QWidget& window, std::string_view form, Translate translate);
    template <typename Window>
    void Add(Window& window, std::string_view form, void (Window::*translate)(int)) {
        Add(window, form, [&window, translate](int language) { (window.*translate)(language); });
    }

    // Reads the dictionary file of `dataFolder` (none while the folder is not chosen yet) and
    // gives every window its own texts in `language`, then the dictionary's.
    void Apply(const std::filesystem::path& dataFolder, int language);

    // The dictionary's entries for a part of an added window, built after the language was
    // applied; the part has set its own texts already.
    void ApplyDictionaryTo(QWidget& part) const;

private:
    struct Entry {
        QPointer<QWidget> window;
        Translate translate;
    };

    void ApplyTo(const Entry& entry) const;

    const QWidget& mainWindow_;
    std::vector<Entry> windows_;
    LanguageDictionary dictionary_;
    std::optional<int> language_;  // none until a language is applied
};

}  // namespace tw
