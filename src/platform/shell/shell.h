#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// Hands folders, documents, web addresses and programs to the desktop. Nothing waits for what is
// started: the desktop shows its own error, if any, and the program goes on.
class Shell {
public:
    // Told, on the window's thread and perhaps only once the folder's opener has ended, whether
    // a file manager took the folder.
    using FolderTaken = std::function<void(bool taken)>;

    virtual ~Shell() = default;

    // Shows the folder in the file manager; `taken`, when given, hears whether one took it.
    virtual void OpenFolder(const std::filesystem::path& folder, FolderTaken taken = {}) = 0;
    // Opens the file with the program the desktop associates with its kind. Whether one took it.
    virtual bool OpenDocument(const std::filesystem::path& file) = 0;
    // Opens a web address, windows-1252 bytes as the settings hold it, in the browser.
    virtual void OpenUrl(std::string_view url) = 0;
    // Starts `program` in `workingFolder`. Each argument reaches the program as it stands, in
    // the file system's encoding: no command line is built, so no text can become a command.
    // Whether the program started.
    virtual bool StartProgram(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments,
                              const std::filesystem::path& workingFolder) = 0;

    // The end of an export that shows what it wrote: the folder of `written` (the file, or the
    // folder of an export that writes several) in the file manager. Unless a file manager took
    // it, the window's notice (`SetWrittenNotice`) names what was written instead.
    void ShowWritten(const std::filesystem::path& written) {
        std::error_code error;
        const bool folder = std::filesystem::is_directory(written, error);
        OpenFolder(folder ? written : written.parent_path(), [this, written](bool taken) {
            if (!taken && writtenNotice_) writtenNotice_(written);
        });
    }
    // The end of a command that hands the file it wrote to the program the desktop associates
    // with it; where none opens it, the window's notice names the file instead.
    void ShowDocument(const std::filesystem::path& file) {
        if (!OpenDocument(file) && writtenNotice_) writtenNotice_(file);
    }
    void SetWrittenNotice(std::function<void(const std::filesystem::path&)> notice) {
        writtenNotice_ = std::move(notice);
    }

private:
    std::function<void(const std::filesystem::path&)> writtenNotice_;
};

}  // namespace tw
