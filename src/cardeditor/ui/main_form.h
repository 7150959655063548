#pragma once

#include <QMainWindow>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cardeditor/card_commands.h"
#include "cardeditor/card_editing.h"
#include "cardeditor/coach_card.h"
#include "cardeditor/edition.h"
#include "cardeditor/rule_tables.h"
#include "platform/dialogs/ui.h"
#include "platform/shell/shell.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tw {
class StringGridModel;
class StringGridView;
}  // namespace tw

namespace tw::cardeditor {

class ClickEdit;
class TEditorForm;
class TFormAcro;
class TFormDD;
class TFormEditManual;
class TFormReportCreation;

// The coach-card editor's main window: the header of one card, the element grid of its 25 rows
// and the editor row under it, whose fields open the pickers.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // `cardArgument` is the program's one argument: a coach-card workbook's path or "NEW";
    // nothing restores the card of the last run. The rule files and the settings file are in
    // `programFolder`.
    TMainForm(const Edition& edition, std::optional<std::string> cardArgument, Ui& ui,
              std::filesystem::path programFolder, QWidget* parent = nullptr);
    ~TMainForm() override;

    const std::optional<std::string>& CardArgument() const { return cardArgument_; }
    // The rule tables the start-up read; empty until then, and when it could not.
    const CardRules& Rules() const { return rules_; }
    bool StartUpDone() const { return startUpDone_; }
    const StringGrid& GridElements() const { return gridElements_; }
    int CurrentRow() const { return currentRow_; }
    int CurrentEvent() const { return currentEvent_; }
    TFormDD& FormDD() { return *formDD_; }
    TFormReportCreation& ReportCreation() { return *formReportCreation_; }
    // The desktop that opens folders and documents; the system's own unless a test gives one.
    void UseShell(Shell& shell);

    // The card as the window shows it.
    CoachCard CardInWindow() const;
    // "Load a Coach Card" once a file is chosen; a dropped workbook comes here too.
    void LoadCard(const std::filesystem::path& path);
    // "Save Coach Card" and "Generate Coach Card" once the save dialog gave a path; Generate
    // then shows the card's folder.
    void SaveCardTo(const std::filesystem::path& path, bool generate);
    // Files dropped on the window.
    void DropFiles(const std::vector<std::filesystem::path>& files);
    // Edition 2's "Generate a Judge Slip".
    void ButtonJudgeSlipClick();

signals:
    void StartUpFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    QWidget* BuildHeader();
    QWidget* BuildEditorRow();
    QWidget* BuildStats();

    // The start-up proper, once the empty window has been painted.
    void Timer1Timer();
    void ShowCard(const CoachCard& card);
    void FillCard(const CoachCard& card);
    // A card read from a file or imported: shown from its first row and checked whole.
    void ShowLoadedCard(const CoachCard& card);
    void SetHeadings();
    void WriteSettings();

    // The editor row.
    EditorRow EditorFields() const;
    void SetEditorFields(const EditorRow& editor);
    void ShowRowInEditor(int row);
    bool CheckEditorRow();
    void FitDifficultyFont();
    void SelectRow(int row);
    int SelectedRow() const;
    void GridChanged();
    void UpdateCardStats();

    // Handlers.
    void ButtonApplyClick();
    void ButtonClearClick();
    void ButtonMoveClick(int direction);
    void ButtonInsertClick();
    void ButtonNewClick();
    void GroupSoloTechClick(int tag);
    void EditPartClick();
    void EditBaseMarkClick();
    void EditDifficultyClick();
    void EditBonusClick();
    void EditDDButtonClick();
    void EditBonusButtonClick();
    void ButtonLoadClick();
    void ButtonSaveClick(bool generate);
    void OpenCoachCardFolderClick();
    void ShowFileVersionsClick();

    int CheckedEvent() const;
    void CheckEventButton(int tag);  // as the program does it: no question
    void UpdateEventKindFlags();

    const Edition& edition_;
    std::optional<std::string> cardArgument_;
    Ui& ui_;
    std::unique_ptr<Shell> ownShell_;
    Shell* shell_ = nullptr;
    std::filesystem::path programFolder_;
    CardRules rules_;
    StringGrid gridElements_{kCardColumns, kCardRows + 1};
    EventKind kind_;
    int currentRow_ = 1;
    int currentEvent_ = 0;
    bool loading_ = false;
    bool startUpArmed_ = false;
    bool startUpDone_ = false;
    // What the settings file gets back at close: the window's place once it was read, the card
    // only when the start-up showed one, so that a card that failed to load, or a start without
    // rule files, never replaces the last card stored.
    bool positionRead_ = false;
    bool cardShown_ = false;
    bool enterPressed_ = false;
    bool gridChanging_ = false;

    QLabel* statusVersion_ = nullptr;
    QLineEdit* editFederation_ = nullptr;
    QLineEdit* editCompetition_ = nullptr;
    QLineEdit* editTheme_ = nullptr;
    QLineEdit* editCompetitors_ = nullptr;
    QLabel* nameCount_ = nullptr;
    QLineEdit* editAgeGroup_ = nullptr;
    QRadioButton* groupPrelim_ = nullptr;
    QRadioButton* groupFinal_ = nullptr;
    QButtonGroup* eventGroup_ = nullptr;
    std::array<QRadioButton*, kEventCount> eventButtons_{};

    StringGridModel* gridModel_ = nullptr;
    StringGridView* gridView_ = nullptr;

    QLineEdit* editStartTime_ = nullptr;
    QLineEdit* editEndTime_ = nullptr;
    ClickEdit* editPart_ = nullptr;
    ClickEdit* editBaseMark_ = nullptr;
    ClickEdit* editDifficulty_ = nullptr;
    ClickEdit* editBonus_ = nullptr;
    ClickEdit* editDD_ = nullptr;
    QPushButton* buttonApply_ = nullptr;

    QLineEdit* ddTot_ = nullptr;
    QLineEdit* eleTot_ = nullptr;
    QLineEdit* hybridTot_ = nullptr;
    QLineEdit* acrosTot_ = nullptr;

    TEditorForm* editorForm_ = nullptr;
    TFormAcro* formAcro_ = nullptr;
    TFormDD* formDD_ = nullptr;
    TFormEditManual* formEditManual_ = nullptr;
    TFormReportCreation* formReportCreation_ = nullptr;
};

}  // namespace tw::cardeditor
