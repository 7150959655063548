#pragma once

#include <QTimer>
#include <QWidget>
#include <filesystem>

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "platform/dialogs/ui/dialog.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace tw {

// The notepad kept with the competition. It shows the notes file as it is on disk each time it
// opens; "OK" writes what it shows back, "Cancel" leaves the file alone.
class TNotesManager : public Dialog {
    Q_OBJECT

public:
    TNotesManager(const MainFormStore& store, Ui& ui, QWidget* parent = nullptr);

    // Loads the notes file (an empty text when there is none yet).
    void Open();
    void Translate(int language);

    // "OK": the notes file takes the text; the window stays open when it cannot be written.
    void Confirm();
    // The menu's "Open" and "Save As..." with the file already chosen.
    void OpenFile(const std::filesystem::path& file);
    void SaveAs(const std::filesystem::path& file);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    const MainFormStore& store_;
    Ui& ui_;
    int language_ = 0;
    QMenuBar* menuBar_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* open_ = nullptr;
    QAction* saveAs_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QWidget* buttonPanel_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// The notice "Reports in Progress", shown without blocking while a long export runs. A click
// hides it; a caller may let it close by itself a second later.
class TFormReportCreation : public QWidget {
    Q_OBJECT

public:
    explicit TFormReportCreation(QWidget* parent = nullptr);

    // Shows `text` under the heading, centred on the parent.
    void ShowText(const QString& text);
    // The notice closes by itself a second from now and shows its heading again.
    void CloseLater();
    QLabel& Heading() { return *heading_; }
    QProgressBar& Progress() { return *progress_; }
    QTimer& Timer() { return timer_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* heading_ = nullptr;
    QLabel* text_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTimer timer_;
};

// The export options of the list export: the format, and whether membership numbers are shown.
class TExportForm : public Dialog {
    Q_OBJECT

public:
    enum Option : int { Html = 0, Excel, Text, TidewellFile };

    explicit TExportForm(QWidget* parent = nullptr);
    void Translate(int language);

    int Choice() const;
    void SetMembershipShown(bool shown);
    bool MembershipNumbers() const;

private:
    QGroupBox* group_ = nullptr;
    QButtonGroup* options_ = nullptr;
    QCheckBox* membNumber_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// The About box: what the program is, its version and its credits, scrolling while shown.
class THelpWindow : public Dialog {
    Q_OBJECT

public:
    explicit THelpWindow(QWidget* parent = nullptr);
    void Translate(int language);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ScrollCredits();

    QLabel* credits_ = nullptr;
    QString creditText_;
    int creditOffset_ = 0;
    QTimer scroll_;
};

}  // namespace tw
