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

}  // namespace

ScoreMacroInput::ScoreMacroInput(Ui& ui, std::function<ScoringPage*()> page, QObject* parent)
    : QObject(parent), ui_(ui), page_(std::move(page)) {
    setObjectName(QStringLiteral("Quellon"));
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
            auto text = std::make_shared<QByteArray>();
            auto refused = std::make_shared<bool>(false);
            connect(client, &QLocalSocket::readyRead, client, [client, text, refused] {
                const QByteArray chunk = client->readAll();
                if (*refused) return;
                if (text->size() + chunk.size() > static_cast<qsizetype>(kMaxScoreMacro)) {
                    *refused = true;
                    text->clear();
                    return;
                }
                text->append(chunk);
            });
            connect(client, &QLocalSocket::disconnected, this, [this, client, text, refused] {
                text->append(client->readAll());
                client->deleteLater();
                if (*refused || text->size() > static_cast<qsizetype>(kMaxScoreMacro)) {
                    ui_.Message(MessageKind::Warning,
                                "Someone is trying to send score data.\rThe text is longer "
                                "than 64 KB and was not read.");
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
        ui_.Message(MessageKind::Warning, std::string(kInvalidScoreMacro));
        return;
    }
    ScoringPage* page = page_();
    if (!page) return;
    page->ApplyDeviceInput([&] { ApplyScoreMacro(page->Session().threePanelPanel, *marks); });
    if (auto* bottom = page->findChild<QWidget*>(QStringLiteral("ScoringPanelBottomx3"))) {
        if (!goGreen_.isActive()) normalLook_ = bottom->styleSheet();
        bottom->setStyleSheet(QStringLiteral("#ScoringPanelBottomx3 { background: #00c000; }"));
    }
    goGreen_.start();
}

void ScoreMacroInput::GoGreenTimer() {
    goGreen_.stop();
    if (ScoringPage* page = page_())
        if (auto* bottom = page->findChild<QWidget*>(QStringLiteral("ScoringPanelBottomx3")))
            bottom->setStyleSheet(normalLook_);
}

ScoreMacroInput* ListenForScoreMacros(QObject& owner, Ui& ui, std::function<ScoringPage*()> page) {
    auto* input = new ScoreMacroInput(ui, std::move(page), &owner);
    if (const auto error = input->Listen())
        ui.Message(MessageKind::Warning, "Score macros cannot be received: the socket " +
                                             ScoreMacroInput::SocketPath() + " cannot be made (" +
                                             *error + ").");
    return input;
}

}  // namespace tw
