/*
 * Looks up the "Acrobatics" folder, joins the image name to it and checks the result; a missing
 * folder, a refused name or a path that is no file gives nothing.
 */
#include "cardeditor/acrobatic_picture.h"

#include "platform/files/data_path.h"

namespace tw::cardeditor {

std::optional<std::filesystem::path> AcrobaticPicture(const std::filesystem::path& programFolder,
                                                      std::string_view image) {
    const std::optional<std::filesystem::path> folder = FindExisting(programFolder, "Acrobatics");
    if (!folder) return std::nullopt;
    std::optional<std::filesystem::path> picture = JoinSafeName(*folder, image);
    if (!picture || !IsFile(*picture)) return std::nullopt;
    return picture;
}

}  // namespace tw::cardeditor
