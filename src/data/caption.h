#pragma once

#include <optional>
#include <string_view>

namespace tw {

// A text of a window, windows-1252 bytes. The window shows `design` until a language is applied;
// most design texts are the English ones and leave `design` empty.
struct Caption {
    std::string_view english;
    std::string_view french;
    std::string_view design = {};

    constexpr std::string_view Design() const { return design.empty() ? english : design; }
};

// The text for an interface language (0 English, 1 French). Any other language has no texts:
// the window keeps what it shows.
constexpr std::optional<std::string_view> CaptionFor(const Caption& caption, int language) {
    if (language == 0) return caption.english;
    if (language == 1) return caption.french;
    return std::nullopt;
}

}  // namespace tw
