#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "data/competition.h"
#include "devices/scoreboard_page.h"
#include "devices/scoreboard_pages.h"
#include "devices/scoreboard_standings.h"
#include "platform/dialogs/ui.h"
#include "platform/grid/string_grid.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace tw {

class PageFrame;
class ScoringPage;

// The scoreboard controller: a small window kept above the main window from which the operator
// puts pages on the pool scoreboard while an event is scored. Each button composes the page
// from the event chosen on the Scoring page and writes it: the preview always, "Main.txt" while
// its generation is switched on. Pages of more than ten rows move on every 8 seconds.
class TScbController : public QWidget {
    Q_OBJECT

public:
    // `scoringPage` gives the Scoring page once it has been built, else null.
    TScbController(PageFrame& frame, Competition& competition, Ui& ui,
                   std::function<ScoringPage*()> scoringPage, QWidget* mainWindow);

    PageLines& Lines() { return lines_; }
    // The buffer to the preview, and to "Main.txt" while its generation is on.
    void WritePage();
    bool Generation() const;
    // The generation switch changed: the preview's caption turns green or red.
    void GenerationChanged();
    // The templates of the data folder again, the chosen name kept when it is still there.
    void RefreshTemplateList();
    // The time of day in seconds that the routine clock reads.
    std::function<double()> timeOfDay;

    void ButtonStartListClick();
    void ButtonOfficialsClick();
    void MenuPanelClick(int panel);
    void ButtonPresentClick();
    void ButtonShowTeamClick();
    void ButtonShowScoresClick(int tag);
    void ButtonShowOverallScoresClick(int tag);
    void ButtonRankingClick();
    void ButtonOverallClick();
    void MedalClick(int overall, int place);
    void SynStartStopClick();
    void SynClockTimerTimer();
    void TimerResetClick();
    void ButtonSendClick();
    void ButtonClearClick();
    void FiveSecondsTimer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Translate(int language);
    void FormShow();
    // Run first by every page: stops the rotation; false unless the Scoring page is shown with
    // an event chosen. The clock's buttons show for the team pages only.
    bool PageGuard(int page);
    PageContext Context() const;
    ScoringPage* Scoring() const;
    int SelectedRow() const;
    void StartRotation(size_t rows);
    // The page written, and the main window active again.
    void Finish();
    void RunPage(const std::function<void()>& page);
    // The routine's (`overall` false) or the overall scores of the selected entry, or with tag 2
    // of the one before it.
    void ShowScores(int tag, bool overall);

    PageFrame& frame_;
    Competition& competition_;
    Ui& ui_;
    std::function<ScoringPage*()> scoringPage_;
    QWidget* mainWindow_;

    PageLines lines_;
    StringGrid standings_{ScoreboardCol::Count, 1};
    int currentPage_ = 0;
    Rotation rotation_;
    std::vector<std::string> teamNames_;
    std::string teamHeading_;
    RoutineClock clock_;
    std::function<void()> repeatScores_;  // the score page shown, for "Results are OFFICIAL"
    bool placed_ = false;

    QTimer fiveSeconds_;
    QTimer synClockTimer_;
    QPushButton* startList_;
    QPushButton* officials_;
    QPushButton* judges_;
    QMenu* judgePanels_;
    QAction* panel4_;
    QPushButton* present_;
    QPushButton* showTeam_;
    QGroupBox* routineGroup_;
    QPushButton* scores_;
    QPushButton* prevScores_;
    QPushButton* ranks_;
    QPushButton* medals_;
    QGroupBox* overallGroup_;
    QPushButton* overallScores_;
    QPushButton* overallPrevScores_;
    QPushButton* overallRanks_;
    QPushButton* overallMedals_;
    QGroupBox* timerGroup_;
    QPushButton* synStartStop_;
    QPushButton* timerReset_;
    QComboBox* templates_;
    QPushButton* send_;
    QPushButton* clear_;
    QCheckBox* officialResults_;
    QCheckBox* showDD_;
    QCheckBox* noDeductions_;
    QGroupBox* previewBox_;
    QPlainTextEdit* preview_;
    int language_ = 0;
};

// The "Scoreboard" menu of the main window: the page file's switch, the controller, the page
// file's folder and the content editor. The two windows are made here, once.
void WireScoreboardCommands(PageFrame& frame, QWidget& mainWindow, Competition& competition, Ui& ui,
                            std::function<ScoringPage*()> scoringPage);

}  // namespace tw
