/*
 * Takes score texts from outside programs over a local socket and enters their marks in the
 * 3-panel entry panel. Listen opens the socket; an accepted client's bytes are gathered until it
 * disconnects, and the disconnect is what hands the text to QuellonExecuteMacro through
 * RunCommand. Marks that are applied turn the panel's bottom green until GoGreenTimer puts the old
 * look back, while a text that cannot be read ends in Warn. The client count, the saved look and
 * the warning flag are shared by these steps.
 */
#include "devices/ui/score_macro_input.h"

#include <sys/stat.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include "devices/dde_input.h"
#include "platform/dialogs/command.h"
#include "platform/text/ui/qt_text.h"
#include "scoring/ui/scoring_page.h"

namespace tw {

namespace {

constexpr const char* kService = "tidewell";
constexpr const char* kTopic = "Quellon";
// Clients at a time; more are closed at once.
constexpr int kMaxClients = 8;
// How long a client may take to send its text and close.
constexpr int kClientMs = 5000;

}  // namespace

ScoreMacroInput::ScoreMacroInput(Ui& ui, std::function<ScoringPage*()> page, QObject* parent)
    : QObject(parent), ui_(ui), page_(std::move(page)) {
    setObjectName(QStringLiteral("Quellon"));
    // The timer is a member and also a child, so it can be found by its object name. As a member
    // it is destroyed before the QObject base deletes its children, so it is not deleted twice.
    goGreen_.setParent(this);
    goGreen_.setObjectName(QStringLiteral("GoGreen"));
    goGreen_.setSingleShot(true);
    goGreen_.setInterval(500);
    connect(&goGreen_, &QTimer::timeout, this, [this] { GoGreenTimer(); });
}

ScoreMacroInput::~ScoreMacroInput() {
    if (server_) server_->close();
}

std::string ScoreMacroInput::SocketPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return FromQString(folder) + "/" + kService + "-" + kTopic;
}

std::optional<std::string> ScoreMacroInput::Listen() {
    const QString path = ToQString(SocketPath());
    // A socket left by a program that ended without closing it; only one instance runs.
    QLocalServer::removeServer(path);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path)) return FromQString(server_->errorString());
    ::chmod(SocketPath().c_str(), 0600);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = server_->nextPendingConnection()) {
            if (clients_ >= kMaxClients) {
                client->abort();
                client->deleteLater();
                continue;
            }
            ++clients_;
            // A client that holds its connection open is cut off.
            QTimer::singleShot(kClientMs, client, [client] { client->abort(); });
            auto text = std::make_shared<QByteArray>();
            auto refused = std::make_shared<bool>(false);
            connect(client, &QLocalSocket::readyRead, client, [client, text, refused] {
                const QByteArray chunk = client->readAll();
                if (*refused) return;
                // The sum is checked before appending, so the held text stays within the limit; a
                // text of exactly the limit still passes.
                if (text->size() + chunk.size() > static_cast<qsizetype>(kMaxScoreMacro)) {
                    *refused = true;
                    text->clear();
                    return;
                }
                text->append(chunk);
            });
            connect(client, &QLocalSocket::disconnected, this, [this, client, text, refused] {
                --clients_;
                // Bytes can still wait unread when the client closes. After a refusal they land in
                // the emptied text, which may then look short enough, so the flag is tested as
                // well as the size.
                text->append(client->readAll());
                client->deleteLater();
                if (*refused || text->size() > static_cast<qsizetype>(kMaxScoreMacro)) {
                    Warn("Someone is trying to send score data.\rThe text is longer than 64 KB "
                         "and was not read.");
                    return;
                }
                const std::string macro = text->toStdString();
                RunCommand(ui_, [this, macro] { QuellonExecuteMacro(macro); });
            });
        }
    });
    return std::nullopt;
}

void ScoreMacroInput::QuellonExecuteMacro(const std::string& text) {
    const auto marks = ReadScoreMacro(text);
    if (!marks) {
        Warn(std::string(kInvalidScoreMacro));
        return;
    }
    ScoringPage* page = page_();
    if (!page) return;
    page->ApplyDeviceInput([&] { ApplyScoreMacro(page->Session().threePanelPanel, *marks); });
    if (auto* bottom = page->findChild<QWidget*>(QStringLiteral("ScoringPanelBottomx3"))) {
        // While the timer runs the panel is already green, so its look is saved only when the
        // timer is idle. With texts at 0 and 300 ms, the look saved at 0 comes back at 800 ms, 500
        // ms after the restart.
        if (!goGreen_.isActive()) normalLook_ = bottom->styleSheet();
        bottom->setStyleSheet(QStringLiteral("#ScoringPanelBottomx3 { background: #00c000; }"));
    }
    goGreen_.start();
}

void ScoreMacroInput::Warn(const std::string& text) {
    // The box runs the event loop while it is open, where more texts may arrive: they are not
    // boxed one inside the other.
    if (warning_) {
        ++warningsNotShown_;
        return;
    }
    warning_ = true;
    ui_.Message(MessageKind::Warning, text);
    warning_ = false;
}

void ScoreMacroInput::GoGreenTimer() {
    goGreen_.stop();
    if (ScoringPage* page = page_())
        if (auto* bottom = page->findChild<QWidget*>(QStringLiteral("ScoringPanelBottomx3")))
            bottom->setStyleSheet(normalLook_);
}

ScoreMacroInput* ListenForScoreMacros(QObject& owner, Ui& ui, std::function<ScoringPage*()> page) {
    // The owner deletes the object as its child. It is returned even when listening failed, so the
    // result does not tell whether the socket is open.
    auto* input = new ScoreMacroInput(ui, std::move(page), &owner);
    if (const auto error = input->Listen())
        ui.Message(MessageKind::Warning, "Score macros cannot be received: the socket " +
                                             ScoreMacroInput::SocketPath() + " cannot be made (" +
                                             *error + ").");
    return input;
}

}  // namespace tw
