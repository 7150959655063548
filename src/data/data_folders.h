#pragma once

#include <string_view>

// Sub-folders of the data folder, as DataPath takes them.

namespace tw {

// Where the operator puts the files the program imports, and where it writes its exports.
inline constexpr std::string_view kImportFolder = "\\Imports\\";
inline constexpr std::string_view kExportFolder = "\\Exports\\";

}  // namespace tw
