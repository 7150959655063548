/*
 * Splits bytes into lines and joins lines into bytes, with file reading and writing built on the
 * two. A round trip normalizes: LF ends become CRLF, and a last line without an end gains one.
 */
#include "platform/text/text_file.h"

namespace tw {

std::vector<std::string_view> SplitTextLineViews(std::string_view content) {
    std::vector<std::string_view> lines;
    while (!content.empty()) {
        const size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        // A CR goes only when an LF follows it; a last line "a\r" without LF keeps its CR.
        if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        // Content ending in LF is empty after this, so "a\n" gives one line, not a second empty
        // one.
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    }
    return lines;
}

std::vector<std::string> SplitTextLines(std::string_view content) {
    const std::vector<std::string_view> views = SplitTextLineViews(content);
    return {views.begin(), views.end()};
}

std::string JoinTextLines(const std::vector<std::string>& lines) {
    size_t length = 2 * lines.size();
    for (const std::string& line : lines) length += line.size();
    std::string content;
    content.reserve(length);
    for (const std::string& line : lines) {
        content += line;
        content += "\r\n";
    }
    return content;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path,
                                                      int* error) {
    const std::optional<std::string> content = ReadFileBytes(path, error);
    if (!content) return std::nullopt;
    // The lines must be copies, since views would dangle once `content` is destroyed on return.
    return SplitTextLines(*content);
}

FileResult WriteTextLines(const std::filesystem::path& path,
                          const std::vector<std::string>& lines) {
    return WriteFileAtomic(path, JoinTextLines(lines));
}

}  // namespace tw
