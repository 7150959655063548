#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "platform/dialogs/ui.h"

class QLocalServer;

namespace tw {

class ScoringPage;

// The score macros an outside scoring program sends to the service "tidewell", topic "Quellon":
// a client connects to the local socket named after them in the user's runtime folder (readable
// and writable by the user alone), writes the execute text and closes. The marks go into the
// 3-panel entry panel as typed marks would; the recorder commits the row. A few clients at a
// time, each with a few seconds to say its text; one warning box at a time, the refusals that
// come while it is open not boxed again.
class ScoreMacroInput : public QObject {
    Q_OBJECT

public:
    // `page` gives the Scoring page, made if it is not yet.
    ScoreMacroInput(Ui& ui, std::function<ScoringPage*()> page, QObject* parent);
    ~ScoreMacroInput() override;

    // Starts listening; the reason when the socket cannot be made.
    std::optional<std::string> Listen();
    // The socket's path.
    static std::string SocketPath();

    void QuellonExecuteMacro(const std::string& text);
    void GoGreenTimer();
    QTimer& GoGreen() { return goGreen_; }
    // Texts refused while a warning was open, not boxed again.
    int WarningsNotShown() const { return warningsNotShown_; }

private:
    void Warn(const std::string& text);

    Ui& ui_;
    std::function<ScoringPage*()> page_;
    QLocalServer* server_ = nullptr;
    QTimer goGreen_;
    QString normalLook_;
    int clients_ = 0;
    bool warning_ = false;
    int warningsNotShown_ = 0;
};

ScoreMacroInput* ListenForScoreMacros(QObject& owner, Ui& ui, std::function<ScoringPage*()> page);

}  // namespace tw
