/*
 * Hands folders, documents, addresses and programs to the desktop through Qt. A folder goes to a
 * child process whose end is reported by signal, so OpenFolder returns before the answer is known
 * and needs a running event loop to deliver it. The other requests are passed on at once, and
 * documents and programs report only whether the hand-over worked.
 */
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

QtShell::QtShell(std::filesystem::path folderOpener)
    : folderOpener_(std::move(folderOpener)), openers_(std::make_unique<QObject>()) {}

// Destroying a running QProcess kills it and waits for its end, which can emit signals;
// disconnecting first keeps `taken` from being called during destruction.
QtShell::~QtShell() {
    // An opener still running when the program ends is stopped and answers no one.
    for (QProcess* opener : openers_->findChildren<QProcess*>()) opener->disconnect();
}

void QtShell::OpenFolder(const std::filesystem::path& folder, FolderTaken taken) {
    auto* opener = new QProcess(openers_.get());
    opener->setProgram(NativeText(folderOpener_.string()));
    // An absolute path, which no opener takes for an option.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    opener->setArguments({NativeText((error ? folder : absolute).string())});
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());
    // Runs inside a signal of the opener, so the object may only be deleted later, from the event
    // loop.
    auto answer = [opener, taken = std::move(taken)](bool took) {
        if (taken) taken(took);
        opener->deleteLater();
    };
    QObject::connect(opener, &QProcess::finished, opener,
                     [answer](int code, QProcess::ExitStatus status) {
                         answer(status == QProcess::NormalExit && code == 0);
                     });
    // A crash raises both errorOccurred and finished, a failed start only errorOccurred. Answering
    // here for FailedToStart alone gives one answer in either case.
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [answer](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) answer(false);
                     });
    opener->start();
}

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
