#include "data/ui/window_texts.h"

#include "data/ui/dictionary_widgets.h"
#include "data/ui/form_font.h"

namespace tw {

void WindowTexts::Add(QWidget& window, std::string_view form, Translate translate) {
    SetDictionaryForm(window, form);
    if (&window != &mainWindow_) NormaliseFormFont(window, mainWindow_);
    windows_.push_back({&window, std::move(translate)});
    if (language_) ApplyTo(windows_.back());
}

void WindowTexts::Apply(const std::filesystem::path& dataFolder, int language) {
    dictionary_ = dataFolder.empty() ? LanguageDictionary() : LanguageDictionary::Load(dataFolder);
    language_ = language;
    // Windows end with the program; one that went earlier is simply no longer spoken to.
    std::erase_if(windows_, [](const Entry& entry) { return entry.window.isNull(); });
    for (const Entry& entry : windows_) ApplyTo(entry);
}

// Most data folders have no dictionary: their windows are not searched for components.
void WindowTexts::ApplyDictionaryTo(QWidget& part) const {
    if (language_ && dictionary_.HasOverrides(*language_))
        ApplyDictionary(part, dictionary_, *language_);
}

void WindowTexts::ApplyTo(const Entry& entry) const {
    if (entry.window.isNull()) return;
    entry.translate(*language_);
    ApplyDictionaryTo(*entry.window);
}

}  // namespace tw
