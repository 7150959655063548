#pragma once

#include <QFrame>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>

#include "data/competition.h"
#include "data/ui/page_captions.h"
#include "data/ui/store_page.h"
#include "platform/dialogs/ui.h"
#include "platform/dialogs/ui/enter_release.h"
#include "scoring/announcer.h"
#include "scoring/entry_panel.h"
#include "scoring/scoring_session.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStyledItemDelegate;

namespace tw {

class AnnouncerWindow;
class PracticeWindow;
class StringGridModel;
class StringGridView;
class PageFrame;
class JudgeGridPanelView;

// The time of day, as the event clock keeps it.
ClockTime ClockNow();

// Keys that edit or leave a score box without completing a mark: they never move the focus on.
bool IsNonTypingKey(int key);
// A mark typed into a score box replaces what the box shows: a box reached by the keyboard has
// its text selected at once, one clicked into as the click ends. Called by the event filter of
// the box's window with each of the box's events.
void SelectMarkOnFocus(QLineEdit* box, const QEvent* event);

// Draws the entry rows of a scoring grid as the Scoring page does: a line per panel, the
// pre-swimmers' colour, scratched entries struck out, the selected row inverted.
QStyledItemDelegate* NewScoringGridDelegate(const ScoringSession& session, StringGridModel& model,
                                            QObject* parent);

// A small window that stays over the scoring page: a title band over one grid. Its button on
// the page says whether showing or hiding it comes next.
class ScoringSideWindow : public QWidget {
    Q_OBJECT

public:
    ScoringSideWindow(StringGrid& grid, QWidget* parent);

    void SetTitle(const QString& title);
    void GridChanged();
    // Hidden by its own close box rather than by its button on the page.
    bool Closed() const { return closed_; }
    // Called with true when the window is shown, false when it is hidden or closed.
    std::function<void(bool shown)> onShownChanged;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool closed_ = false;
    QLabel* title_;
    StringGridModel* model_;
    StringGridView* view_;
};

// One of the two entry panels under the scoring grid: the classic panel (four rows, a penalty
// box and a running total a row) or the 3-panel panel (seven rows, two penalty boxes and the
// three times). It shows a ScoreEntryPanel and reads the operator's typing back into it; the
// scoring page decides what the keys do.
class EntryPanelView : public QFrame {
    Q_OBJECT

public:
    EntryPanelView(bool threePanel, QWidget* parent);

    bool ThreePanel() const { return threePanel_; }
    // Texts, shown boxes, headings, penalties and times from the panel.
    void Show(const ScoreEntryPanel& panel, const std::string& teamName);
    // What the operator typed and chose, into the panel.
    void Read(ScoreEntryPanel& panel) const;
    void SetRunningTotals(const ScoreEntryPanel& panel);
    void EndRunningTotalHighlight();
    void Focus(const BoxRef& box);
    // Sizes from the base font: f its text height in pixels.
    void Layout(const QFont& font, int f);

    QLineEdit* Box(BoxRef box) const;
    // Colours a box by its content; a box whose mark was refused stays red.
    static void Colour(QLineEdit* box, bool invalid);

    std::function<void(BoxRef, int key)> onKeyUp;
    std::function<void(BoxRef)> onLeft;
    std::function<void(BoxRef)> onDoubleClick;
    std::function<void()> onPenaltyChanged;
    std::function<void()> onOk;
    std::function<void()> onClear;

    void Retranslate(int language);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Rows() const { return threePanel_ ? ScoreEntryPanel::kRows : 4; }
    int PenaltyCount() const { return threePanel_ ? 2 : 4; }

    bool threePanel_;
    bool applying_ = false;
    EnterRelease enterRelease_;
    std::array<std::array<QLineEdit*, 8>, ScoreEntryPanel::kRows> boxes_{};
    std::array<QLabel*, ScoreEntryPanel::kRows> rowCaptions_{};
    std::array<QLabel*, 8> judgeHeadings_{};
    std::array<QLabel*, 4> runningTotals_{};
    std::array<QComboBox*, 4> penalties_{};
    std::array<QLineEdit*, 3> times_{};
    std::array<QLabel*, 3> timeCaptions_{};
    QLabel* penaltyHeading_ = nullptr;
    std::array<QLabel*, 2> penaltyTitles_{};  // 3-panel: "Time", "Tech"
    QLabel* timesHeading_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* clear_ = nullptr;
    QLabel* whichTeam_ = nullptr;
    PageCaptions captions_;
};

// The Scoring page: the operator chooses an event, the entries come up in start order, and each
// entry's marks are typed into the entry panel and committed with "OK (enter)", which scores and
// ranks the event and moves on to the next entry that has not scratched.
class ScoringPage : public StorePage {
    Q_OBJECT

public:
    ScoringPage(PageFrame& frame, Competition& competition, Ui& ui, QWidget* parent = nullptr);

    void ShowStore() override;
    void Retranslate() override;
    void PageEntered() override;

    ScoringSession& Session() { return session_; }
    // The event list's line `line` chosen, as by the operator.
    void ScoreEventListChange(int line);
    // After the event's scores were read from an event file: the first row shown in the panel,
    // and the scores written to the meet-info file.
    void ScoresImported();
    // Row `row` selected, its marks typed by `typeMarks` into the entry panel and OK pressed, as
    // the operator would: the commit stores, scores and ranks the entry.
    void CommitTypedRow(int row, const std::function<void(ScoringSession&)>& typeMarks);
    // Places everything from a base font that follows the window's size.
    void LayoutScoringScreen();
    AnnouncerWindow& Announcer() { return *announcerWindow_; }
    PracticeWindow& Practice() { return *practiceWindow_; }
    // Under the 2022 system the announcer screen shows an entry's declared and actual
    // difficulty, which the 2022 page works out from the entry's coach card.
    void SetAnnouncerDifficulty(DifficultyTotals totals) {
        announcerDifficulty_ = std::move(totals);
    }
    // "Edit Score / Freeze display" is down: no device output changes.
    bool OutputFrozen() const;
    // The live standings feeds, after an entry's scores are stored or shown; `finished` when
    // the entry stored was the last of the event. The feeds fill it.
    std::function<void(bool finished)> writeResultsFeeds;
    // A 2022 entry has been shown; the judging consoles are briefed on it.
    std::function<void()> entryShown;
    // The entry panel has shown an entry, under any system (another one or the same again).
    std::function<void()> panelShown;
    // The judges' keypads are connected: Enter in a score box is theirs (`keypadsEnter`) and
    // the all-scores dialog does not open.
    std::function<bool()> keypadsConnected;
    std::function<void()> keypadsEnter;
    const AnnouncerScreen& AnnouncerCaptions() const { return announcer_; }
    // Marks from a device go into the panel in use as if typed: what the operator typed is
    // read first, `apply` changes the session, and the panel shows the result.
    void ApplyDeviceInput(const std::function<void()>& apply);
    // A judging console moves the scoring on, as "OK (enter)" does, or stores the entry shown
    // and steps back to the row above.
    void DeviceMove(bool forward);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* BuildTopStrip();
    void BuildEventList();
    CommitContext Context();

    void ShowEvent();
    void ShowPanel();
    void GridRowSelected(int row);
    void FocusSelectedPanel();
    void OkClick();
    void Commit(bool advance);
    void AfterCommit(const CommitResult& result);
    // The stored scores changed: they reach the disk before the page moves on.
    void ScoresChanged();
    void BoxKeyUp(BoxRef box, int key);
    void BoxLeft(BoxRef box);
    void TimeKeyUp(BoxRef box, int key);
    void PenaltyChanged();
    void ClearClick();
    void ClearAllScores();
    void AllScoresDialog(BoxRef box);
    void ChangeEntryOrder();
    void UpdateClockView();
    EntryPanelView* ActiveView() const;
    // The announcer screen for the selected row, unless the display is frozen.
    void RefreshAnnouncer();
    void ShowAnnouncerTitles();
    void Show2022();
    void Ok2022();
    void HybridDD(int row);

    PageFrame& frame_;
    Competition& competition_;
    Ui& ui_;
    ScoringSession session_;

    QFrame* topStrip_ = nullptr;
    QComboBox* scoreEventList_ = nullptr;
    QPushButton* freezeOutput_ = nullptr;
    QPushButton* showTeam_ = nullptr;
    QPushButton* showOfficials_ = nullptr;
    StringGridModel* clockModel_ = nullptr;
    StringGridView* clockView_ = nullptr;
    StringGridModel* gridModel_ = nullptr;
    StringGridView* gridView_ = nullptr;
    EntryPanelView* classic_ = nullptr;
    EntryPanelView* threePanel_ = nullptr;
    ScoringSideWindow* teamWindow_ = nullptr;
    ScoringSideWindow* officialsWindow_ = nullptr;
    QPushButton* announcerButton_ = nullptr;
    QPushButton* enterPractice_ = nullptr;
    AnnouncerWindow* announcerWindow_ = nullptr;
    AnnouncerScreen announcer_;
    DifficultyTotals announcerDifficulty_;
    PracticeWindow* practiceWindow_ = nullptr;
    JudgeGridPanelView* panel2022_ = nullptr;
    QPushButton* showCoachCard_ = nullptr;
    ScoringSideWindow* coachCardWindow_ = nullptr;

    QTimer timerScoring_;
    QTimer enterButtonTimer_;
    // Raised when a missing-mark question was answered, released by the enter-button timer.
    std::optional<CommitHold::Scope> answerHold_;
    QTimer rtTimer_;
    bool advanceGuard_ = false;  // a key handler is moving the focus
    bool syncingView_ = false;   // the grid view follows the store, not the operator
    bool applying_ = false;      // the event list is being filled
    PageCaptions captions_;
};

}  // namespace tw
