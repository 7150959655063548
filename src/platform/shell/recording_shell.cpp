/*
 * A call appends its request to one shared list before it answers, so the list keeps the order of
 * calls and also holds requests that are set to fail. The answers come from the failure flags
 * alone; paths are not looked at.
 */
#include "platform/shell/recording_shell.h"

namespace tw {

void RecordingShell::OpenFolder(const std::filesystem::path& folder, FolderTaken taken) {
    requests_.push_back({ShellRequest::Kind::OpenFolder, folder.string()});
    // The callback runs inside this call, before OpenFolder returns to its caller.
    if (taken) taken(!foldersFail_);
}

bool RecordingShell::OpenDocument(const std::filesystem::path& file) {
    requests_.push_back({ShellRequest::Kind::OpenDocument, file.string()});
    return !documentsFail_;
}

void RecordingShell::OpenUrl(std::string_view url) {
    requests_.push_back({ShellRequest::Kind::OpenUrl, std::string(url)});
}

bool RecordingShell::StartProgram(const std::filesystem::path& program,
                                  const std::vector<std::string>& arguments,
                                  const std::filesystem::path& workingFolder) {
    requests_.push_back(
        {ShellRequest::Kind::StartProgram, program.string(), arguments, workingFolder});
    return !startsFail_;
}

}  // namespace tw
