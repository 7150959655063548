#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// Hands folders, documents, web addresses and programs to the desktop. Nothing waits for what is
// started: the desktop shows its own error, if any, and the program goes on.
class Shell {
public:
    virtual ~Shell() = default;

    // Shows the folder in the file manager.
    virtual void OpenFolder(const std::filesystem::path& folder) = 0;
    // Opens the file with the program the desktop associates with its kind.
    virtual void OpenDocument(const std::filesystem::path& file) = 0;
    // Opens a web address, windows-1252 bytes as the settings hold it, in the browser.
    virtual void OpenUrl(std::string_view url) = 0;
    // Starts `program` in `workingFolder`. Each argument reaches the program as it stands, in
    // the file system's encoding: no command line is built, so no text can become a command.
    // Whether the program started.
    virtual bool StartProgram(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments,
                              const std::filesystem::path& workingFolder) = 0;
};

}  // namespace tw
