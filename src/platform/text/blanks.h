#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace tw {

// A blank is any byte up to the space: the control characters count as blanks wherever a text
// is trimmed, in the files and the conversions alike.
constexpr bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// `count` spaces; none for a count below one.
inline std::string Blanks(int count) { return std::string(static_cast<size_t>(std::max(count, 0)), ' '); }

// Whether `what` stands anywhere in `text`.
constexpr bool Contains(std::string_view text, std::string_view what) {
    return text.find(what) != std::string_view::npos;
}

constexpr std::string_view TrimLeftView(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

constexpr std::string_view TrimView(std::string_view text) {
    text = TrimLeftView(text);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace tw
