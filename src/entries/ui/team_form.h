#pragma once

#include <functional>
#include <string_view>

#include "data/competition.h"
#include "entries/team_builder.h"
#include "platform/dialogs/ui.h"
#include "platform/dialogs/ui/dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QWidget;

namespace tw {

class ScoringSideWindow;
class TDrawForm;
class TFormCuts;
class TFormReportCreation;

class PageFrame;
class StringGridModel;
class StringGridView;

// The team builder: the entry list of one event, the selected entry's status and members, and
// the club's swimmers and coaches to pick from. Every handler runs one operation of TeamBuilder
// and shows the grids again; the window itself keeps nothing.
class TTeamForm : public Dialog {
    Q_OBJECT

public:
    TTeamForm(Competition& competition, Ui& ui, PageFrame& frame, QWidget* parent);
    ~TTeamForm() override;

    // Fills the window for the event and shows it modally; everything is stored when it closes.
    void OpenTeamBuilder(std::string_view group, std::string_view eventType, std::string_view round,
                         bool use2022, bool figures);
    TeamBuilder& Builder() { return builder_; }
    // Reads every entry's card again, quietly, under the progress notice.
    void ReloadAllCoachCards();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Build();
    void SetTexts();
    void LayoutGrids();
    // Shows the builder's grids and the selected entry's status again.
    void Refresh();
    void ShowStatus();
    void RebuildMoveMenu();
    void Run(const std::function<void()>& command);
    void ButtonAddTeamClick();
    void ButtonPrintAlphaClick();
    // Either edit button: `tag` tells the old-style editor from the current one.
    void ButtonEditCoachCardClick(int tag);
    void ButtonLoadClick();
    void ButtonAdvanceClick();
    // Runs a command that may import a card, then shows the preview when the import asks.
    void ImportCommand(const std::function<void()>& command);
    // Runs a command that reads every card again under the progress notice.
    void WithReloadNotice(const std::function<void(const TeamBuilder::CardProgress&)>& command);
    // Fills the preview from the selected entry's card; `show` brings it up.
    void ShowPreview(bool show);

    Competition& competition_;
    Ui& ui_;
    PageFrame& frame_;
    TeamBuilder builder_;
    bool showing_ = false;  // the controls are being set from the builder

    QWidget* panelTeams_ = nullptr;
    QWidget* panelTeamStatus_ = nullptr;
    QWidget* panelTeam_ = nullptr;
    QWidget* panelComposition_ = nullptr;
    QLabel* labelTeamSwimmer_ = nullptr;
    StringGridView* gridCompetingTeams_ = nullptr;
    StringGridView* newGrid_ = nullptr;
    StringGridView* gridTeam_ = nullptr;
    StringGridView* gridTeamSwimmers_ = nullptr;
    StringGridView* gridTeamCoaches_ = nullptr;
    StringGridModel* listModel_ = nullptr;
    StringGridModel* newModel_ = nullptr;
    StringGridModel* teamModel_ = nullptr;
    StringGridModel* swimmersModel_ = nullptr;
    StringGridModel* coachesModel_ = nullptr;
    QMenu* moveMenu_ = nullptr;

    QPushButton* buttonAddTeam_ = nullptr;
    QPushButton* buttonDeleteTeam_ = nullptr;
    QPushButton* buttonMoveUp_ = nullptr;
    QPushButton* buttonMoveDown_ = nullptr;
    QPushButton* buttonRandomize_ = nullptr;
    QPushButton* buttonPrintAlpha_ = nullptr;
    QPushButton* buttonSaveDraw_ = nullptr;
    QPushButton* buttonRestoreDraw_ = nullptr;
    QPushButton* buttonAdvance_ = nullptr;
    QLineEdit* swimmerRankEdit_ = nullptr;

    QLabel* labelTeamInstance_ = nullptr;
    QSpinBox* teamInstances_ = nullptr;
    QCheckBox* preswimmerBox_ = nullptr;
    QCheckBox* exhibitionBox_ = nullptr;
    QCheckBox* lateEntry_ = nullptr;
    QCheckBox* visitor_ = nullptr;
    QCheckBox* scratch_ = nullptr;
    QCheckBox* dsq_ = nullptr;
    QCheckBox* virtual_ = nullptr;
    QLabel* labelRepTeamName_ = nullptr;
    QLineEdit* teamName_ = nullptr;
    QLabel* labelRepCoachCard_ = nullptr;
    QLineEdit* coachCardName_ = nullptr;
    QWidget* panelCoachCard_ = nullptr;
    QPushButton* buttonLoad_ = nullptr;
    QPushButton* buttonReload_ = nullptr;
    QPushButton* buttonClear_ = nullptr;
    QPushButton* buttonShowCoachCard_ = nullptr;
    QPushButton* buttonOpenFolder_ = nullptr;
    QPushButton* buttonHelp_ = nullptr;
    StringGrid previewGrid_;
    ScoringSideWindow* preview_ = nullptr;
    TFormReportCreation* notice_ = nullptr;
    TDrawForm* drawForm_ = nullptr;
    TFormCuts* cutsForm_ = nullptr;

    QLabel* swimmerCount_ = nullptr;
    QLabel* reserveCount_ = nullptr;
    QCheckBox* alternateBox_ = nullptr;
    QLabel* labelDClick_ = nullptr;

    QLabel* labelSwimmerName_ = nullptr;
    QLabel* labelSearch1_ = nullptr;
    QLineEdit* searchSwimmer_ = nullptr;
    QCheckBox* allPartSwimmers_ = nullptr;
    QPushButton* buttonAddAll_ = nullptr;
    QLabel* labelDClickSwimmer_ = nullptr;
    QLabel* labelCoachName_ = nullptr;
    QLabel* labelSearch2_ = nullptr;
    QLineEdit* searchCoach_ = nullptr;
    QLabel* labelDClickCoach_ = nullptr;
    QPushButton* buttonOK_ = nullptr;
};

}  // namespace tw
