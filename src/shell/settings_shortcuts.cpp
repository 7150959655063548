/*
 * Turns the stored settings into something the desktop can open, and works out how long an event
 * lasts. A Go command picks a stored text by its number, completes it into an address or folder
 * path and passes it to the shell. Program paths take the same conversion for the existence test
 * as for the launch.
 */
#include "shell/settings_shortcuts.h"

#include <cassert>

#include "platform/files/data_path.h"
#include "platform/text/codepage.h"

namespace tw {

namespace {

// Only `text` is lowered, and only A to Z, so `prefix` must come in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != prefix[i])
            return false;
    }
    return true;
}

}  // namespace

std::string EventDuration(int rounds, int swimmers, int secondsPerRoutine) {
    // Dividing last keeps the part minutes: 3 rounds of 10 swimmers at 90 seconds make 2700 / 60 =
    // 45, shown as "0h:45m".
    const long long minutes = static_cast<long long>(rounds) * swimmers * secondsPerRoutine / 60;
    const long long rest = minutes % 60;
    return std::to_string(minutes / 60) + "h:" + (rest < 10 ? "0" : "") + std::to_string(rest) +
           "m";
}

std::filesystem::path PathOfText(std::string_view text) {
    return std::filesystem::path(ToUtf8(text, CodePage::Windows1252));
}

std::string WebShortcutAddress(std::string_view site) {
    if (StartsWithNoCase(site, "http://") || StartsWithNoCase(site, "https://"))
        return std::string(site);
    return "http://" + std::string(site);
}

std::filesystem::path FolderShortcutTarget(std::string_view folder) {
    std::string target(folder);
    if (target.empty() || target.back() != '/') target += '/';
    return PathOfText(target);
}

void InternetGo(Shell& shell, const MainFormStore& store, int n) {
    assert(n >= 1 && n <= static_cast<int>(store.WebSites.size()));
    shell.OpenUrl(WebShortcutAddress(store.WebSites[static_cast<size_t>(n - 1)]));
}

void FolderGo(Shell& shell, const MainFormStore& store, int n) {
    assert(n >= 1 && n <= static_cast<int>(store.FolderShortcuts.size()));
    shell.OpenFolder(FolderShortcutTarget(store.FolderShortcuts[static_cast<size_t>(n - 1)]));
}

bool ProgramExists(const CustomApp& app) {
    return !app.path.empty() && IsFile(PathOfText(app.path));
}

// Does not test that the program is there; ProgramExists answers that.
void AppLaunch(Shell& shell, const CustomApp& app) {
    const std::filesystem::path program = PathOfText(app.path);
    shell.StartProgram(program, {}, program.parent_path());
}

}  // namespace tw
