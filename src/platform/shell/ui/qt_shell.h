#pragma once

#include <QObject>
#include <QUrl>
#include <memory>

#include "platform/shell/shell.h"

namespace tw {

// The desktop's own handlers for folders, documents and web addresses; programs are started
// detached, so that they outlive the meet manager. A folder goes to the desktop's opener, whose
// exit status says whether a file manager took it: an opener that starts but finds no handler
// for folders ends in failure. The window never waits for it.
class QtShell : public Shell {
public:
    explicit QtShell(std::filesystem::path folderOpener = "xdg-open");
    ~QtShell() override;

    void OpenFolder(const std::filesystem::path& folder, FolderTaken taken = {}) override;
    bool OpenDocument(const std::filesystem::path& file) override;
    void OpenUrl(std::string_view url) override;
    bool StartProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingFolder) override;

private:
    std::filesystem::path folderOpener_;
    std::unique_ptr<QObject> openers_;  // the openers still running
};

// Whether OpenUrl hands the address on: http and https addresses with a host only.
bool IsWebAddress(const QUrl& address);

}  // namespace tw
