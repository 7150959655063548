#pragma once

#include <QUrl>

#include "platform/shell/shell.h"

namespace tw {

// The desktop's own handlers for folders, documents and web addresses; programs are started
// detached, so that they outlive the meet manager.
class QtShell : public Shell {
public:
    bool OpenFolder(const std::filesystem::path& folder) override;
    bool OpenDocument(const std::filesystem::path& file) override;
    void OpenUrl(std::string_view url) override;
    bool StartProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingFolder) override;
};

// Whether OpenUrl hands the address on: http and https addresses with a host only.
bool IsWebAddress(const QUrl& address);

}  // namespace tw
