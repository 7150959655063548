#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tw {

// The bytes of a file, or nothing when it cannot be read; `error`, when given, then holds the
// system's reason as the failing call gave it.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path, int* error = nullptr);

}  // namespace tw
