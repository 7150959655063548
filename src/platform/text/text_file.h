#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/atomic_write.h"
#include "platform/files/file_read.h"

namespace tw {

// Competition text files hold windows-1252 (or GBK) bytes with CRLF line
// ends. Lines are passed through as bytes: no code-page conversion here.

// Splits file content into lines; accepts CRLF and LF, and a last line
// without a line end. An empty content gives no lines.
std::vector<std::string> SplitTextLines(std::string_view content);
// The same lines as views of `content`, which must outlive them: a list of
// thousands of lines is then read without a copy of each.
std::vector<std::string_view> SplitTextLineViews(std::string_view content);

// Joins lines with CRLF, CRLF after the last line too.
std::string JoinTextLines(const std::vector<std::string>& lines);

// The lines of a file, or nothing when it cannot be read (`error` as for ReadFileBytes).
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path,
                                                      int* error = nullptr);

// Writes the lines through the atomic write (temporary file, flush, rename).
// On failure the old file is untouched.
FileResult WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace tw
