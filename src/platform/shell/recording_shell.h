#pragma once

#include <vector>

#include "platform/shell/shell.h"

namespace tw {

// What a command asked the desktop for.
struct ShellRequest {
    enum class Kind { OpenFolder, OpenDocument, OpenUrl, StartProgram };

    Kind kind;
    std::string target;  // the path, or the address as given
    std::vector<std::string> arguments = {};
    std::filesystem::path workingFolder = {};

    bool operator==(const ShellRequest&) const = default;
};

// The Shell of tests: it starts nothing and keeps every request in order.
class RecordingShell : public Shell {
public:
    const std::vector<ShellRequest>& Requests() const { return requests_; }
    // Programs then fail to start, as one that cannot run does; they are still recorded.
    void FailStarts() { startsFail_ = true; }
    // No file manager then shows a folder, as on a machine without one; still recorded.
    void FailFolders() { foldersFail_ = true; }
    // No program then opens a document, as where none is associated with it; still recorded.
    void FailDocuments() { documentsFail_ = true; }

    // Answers at once.
    void OpenFolder(const std::filesystem::path& folder, FolderTaken taken = {}) override;
    bool OpenDocument(const std::filesystem::path& file) override;
    void OpenUrl(std::string_view url) override;
    bool StartProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingFolder) override;

private:
    std::vector<ShellRequest> requests_;
    bool startsFail_ = false;
    bool foldersFail_ = false;
    bool documentsFail_ = false;
};

}  // namespace tw
