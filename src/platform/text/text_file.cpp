#include "platform/text/text_file.h"

#include <fstream>
#include <system_error>

#include "platform/files/atomic_write.h"

namespace tw {

std::vector<std::string_view> SplitTextLineViews(std::string_view content) {
    std::vector<std::string_view> lines;
    while (!content.empty()) {
        const size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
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

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The size the file has now is read straight into place; whatever it has grown by since
    // follows through the buffer.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::string content(error ? 0 : size, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<size_t>(in.gcount()));
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        content.append(buffer, static_cast<size_t>(in.gcount()));
    }
    // A read that ends anywhere but at the end of the file (a folder, an I/O error) failed.
    if (in.bad() || !in.eof()) return std::nullopt;
    return content;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path) {
    const std::optional<std::string> content = ReadTextFile(path);
    if (!content) return std::nullopt;
    return SplitTextLines(*content);
}

bool WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    return WriteFileAtomic(path, JoinTextLines(lines));
}

}  // namespace tw
