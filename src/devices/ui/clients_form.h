#pragma once

#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/grid/string_grid.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tw {

class StringGridModel;
class StringGridView;

// "Console Connections / Activity": a row per console role with its computer, address and
// status, the buttons that start and stop the conversation, the address the consoles must reach
// and, widened, the activity and scores logs, the routine options and the consoles waiting to be
// admitted. The window shows what the console link keeps; its buttons call the link.
class TClientsForm : public QWidget {
    Q_OBJECT

public:
    static constexpr int kNarrowWidth = 380;
    static constexpr int kWideWidth = 834;

    TClientsForm(StringGrid& gridConnections, QWidget* parent = nullptr);

    void GridChanged();
    void SetOwnAddress(const QString& address);
    void SetConnected(bool connected);
    void AppendActivity(const QString& line);
    void AppendScores(const QString& line);
    QStringList ActivityLines() const;
    void AddWaiting(const QString& address);
    void RemoveWaiting(const QString& address);
    // Logins refused to an address not admitted: its one line, "127.0.7.1: 812 logins
    // refused", counts on, apart from the session's log.
    void CountRefusedLogins(const std::string& address, size_t count);
    std::vector<std::string> RefusedLoginLines() const;

    int Discipline() const;
    bool HideSwimmers() const;
    bool HideFeedback() const;
    void SetHideOptions(bool hideSwimmers, bool hideFeedback);

    // The buttons' actions, filled by the console link.
    std::function<void()> onConnect;
    std::function<void()> onDisconnect;
    std::function<void(int row)> onDisconnectRow;
    std::function<void()> onSaveLog;
    std::function<void(int discipline)> onDisciplineChanged;
    std::function<void(const QString& address)> onAdmit;
    std::function<void(const QString& address)> onRefuse;
    std::function<void()> onClosed;

    // "Show Extended Info".
    void SpeedButton1Click();
    void GridConnectionsSelectCell(int row);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    StringGrid& grid_;
    StringGridModel* model_;
    StringGridView* view_;
    QLabel* ipAddress_;
    QPushButton* connect_;
    QPushButton* disconnect_;
    QPushButton* disconnectSingle_;
    QPushButton* extended_;
    QWidget* extendedPanel_;
    QComboBox* discipline_;
    QCheckBox* hideSwimmers_;
    QCheckBox* hideFeedback_;
    QPlainTextEdit* logFile_;
    QPlainTextEdit* scoresFile_;
    QListWidget* waiting_;
    QListWidget* refusedLogins_;
    std::map<std::string, std::pair<size_t, int>> refusedCounts_;  // count and line
};

// The notice shown while the meet manager joins its consoles again by itself: it closes after
// two seconds.
class TInvalidElements : public QWidget {
    Q_OBJECT

public:
    explicit TInvalidElements(QWidget* parent = nullptr);
    void ShowNotice();

private:
    QTimer timer_;
};

}  // namespace tw
