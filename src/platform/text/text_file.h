#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The bytes of a file, or nothing when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);
// The lines of a file, or nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path);

// Writes the lines through the atomic write (temporary file, flush, rename).
// False when the file could not be written; the old file is then untouched.
bool WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace tw
