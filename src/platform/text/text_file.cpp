#include "platform/text/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tw {

std::vector<std::string> SplitTextLines(std::string_view content) {
    std::vector<std::string> lines;
    while (!content.empty()) {
        const size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    }
    return lines;
}

std::string JoinTextLines(const std::vector<std::string>& lines) {
    std::string content;
    for (const std::string& line : lines) {
        content += line;
        content += "\r\n";
    }
    return content;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, int* error) {
    const auto failed = [error](int reason) {
        if (error) *error = reason;
        return std::nullopt;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failed(errno);
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            content.append(buffer, static_cast<size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            // A folder, an I/O error: whatever was read is not the file.
            const int reason = errno;
            ::close(fd);
            return failed(reason);
        }
    }
    ::close(fd);
    if (error) *error = 0;
    return content;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path,
                                                      int* error) {
    const std::optional<std::string> content = ReadFileBytes(path, error);
    if (!content) return std::nullopt;
    return SplitTextLines(*content);
}

FileResult WriteTextLines(const std::filesystem::path& path,
                          const std::vector<std::string>& lines) {
    return WriteFileAtomic(path, JoinTextLines(lines));
}

}  // namespace tw
