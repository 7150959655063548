#pragma once

#include <QString>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "data/caption.h"

// The captions of a page or dialog in both interface languages, set together whenever the
// language is applied.

namespace tw {

// A caption's bytes (windows-1252, the program's own text) as a control shows them: a "\r\n" in
// a text is a line break.
QString CaptionText(std::string_view bytes);

class PageCaptions {
public:
    using Setter = std::function<void(const QString&)>;

    void Add(Setter setter, Caption caption) { entries_.emplace_back(std::move(setter), caption); }
    // Buttons, labels and anything else whose caption is its text.
    template <typename Control>
    void Add(Control* control, Caption caption) {
        Add([control](const QString& text) { control->setText(text); }, caption);
    }

    // Language 0 English, 1 French; any other keeps every caption as it is.
    void Apply(int language) const;

private:
    std::vector<std::pair<Setter, Caption>> entries_;
};

}  // namespace tw
