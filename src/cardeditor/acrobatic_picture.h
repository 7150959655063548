#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tw::cardeditor {

// The picture of a pair acrobatic: the file the rule file names in the "Acrobatics" folder of
// the program's folder, whatever the case of its letters. Nothing when there is no such file,
// and for a name that would lead out of that folder ("../x", "/etc/x"): the name comes from a
// downloaded file.
std::optional<std::filesystem::path> AcrobaticPicture(const std::filesystem::path& programFolder,
                                                      std::string_view image);

}  // namespace tw::cardeditor
