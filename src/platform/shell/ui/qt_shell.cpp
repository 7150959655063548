#include "platform/shell/ui/qt_shell.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QUrl>

#include "platform/text/ui/qt_text.h"

namespace tw {

namespace {

QString NativeText(const std::string& text) { return QFile::decodeName(text.c_str()); }

bool OpenLocal(const std::filesystem::path& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(NativeText(path.string())));
}

}  // namespace

bool IsWebAddress(const QUrl& address) {
    return address.isValid() && !address.host().isEmpty() &&
           (address.scheme() == QLatin1String("http") ||
            address.scheme() == QLatin1String("https"));
}

bool QtShell::OpenFolder(const std::filesystem::path& folder) { return OpenLocal(folder); }

bool QtShell::OpenDocument(const std::filesystem::path& file) { return OpenLocal(file); }

void QtShell::OpenUrl(std::string_view url) {
    // Operators type addresses without a scheme ("www.example.org"). A settings file can come
    // from another computer, so only web addresses are handed on: never a local file or program.
    const QString text = ToQString(url).trimmed();
    const QUrl address = QUrl::fromUserInput(text);
    if (IsWebAddress(address)) QDesktopServices::openUrl(address);
}

bool QtShell::StartProgram(const std::filesystem::path& program,
                           const std::vector<std::string>& arguments,
                           const std::filesystem::path& workingFolder) {
    QStringList list;
    for (const std::string& argument : arguments) list << NativeText(argument);
    return QProcess::startDetached(NativeText(program.string()), list,
                                   NativeText(workingFolder.string()));
}

}  // namespace tw
