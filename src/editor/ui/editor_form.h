#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "data/competition.h"
#include "data/ui/page_captions.h"
#include "editor/difficulty_calculator.h"
#include "editor/record_editor.h"
#include "platform/dialogs/ui.h"
#include "platform/dialogs/ui/dialog.h"
#include "platform/shell/shell.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;

namespace tw {

class StringGridModel;
class StringGridView;
class TFormHints;

// The record editor: one modal dialog whose notebook holds a page per kind of record. A caller
// fills its page, shows it and reads it back on OK; the dialog owns no competition data, and the
// Edit functions below run that protocol for the records whose storing is known. Created once,
// it keeps every control's value between showings, so that a new record starts as a copy of the
// last one.
class TEditorForm : public Dialog {
    Q_OBJECT

public:
    // A child of `mainWindow`; messages go through `ui`, folders open through `shell`. Its texts
    // are kept in the interface language by whoever adds it to the window texts
    // (TranslateCaptions).
    TEditorForm(Competition& competition, Ui& ui, Shell& shell, QWidget& mainWindow);

    // The protocol: the page selected, laid out and shown modally. Accepted on OK.
    int ShowPage(int page);
    int Page() const;
    bool DeleteTicked() const;
    void SetDeleteEnabled(bool enabled);

    // Captions, hints and lists in the interface language (0 English, 1 French).
    void TranslateCaptions(int language);

    // A preparation task; nothing when cancelled.
    struct TaskEdit {
        TaskFields fields;
        bool remove = false;
    };
    std::optional<TaskEdit> EditTask(const TaskFields& fields, bool deletable);
    // A program the Settings page starts; nothing when cancelled.
    std::optional<CustomApp> EditApp(const CustomApp& app);
    // Timetable row `row` (1: a new event), stored on OK. True when the timetable changed.
    bool EditTimetableEvent(int row);
    // Swimmer `row` of `callerGrid` (GridCompetitors or the membership window's GridSwimmers;
    // row 0 a new swimmer of `club`). Deleting is the caller's. True when stored.
    enum class SwimmerOutcome { Cancelled, Stored, Refused, DeleteAsked };
    SwimmerOutcome EditSwimmer(StringGrid& callerGrid, int row, std::string_view club);
    // Official `row` of the Officials page's GridJudges (1: a new one). True when changed.
    bool EditOfficial(int row);
    // Club `row` of the master club list (0: a new club). True when changed.
    bool EditClub(int row);
    // The club page with its region field, filled with `club`; what it holds on OK.
    std::optional<ClubFields> AskClub(const ClubFields& club);
    // The participant page filled with `fields`, its delete box off; what it holds on OK. A
    // coach's page shows the level in the number field and the certification number instead
    // of the birth, sex, age group and events, and reads as a swimmer's again however it closes.
    enum class MemberPage { Swimmer, NewCoach, Coach };
    std::optional<SwimmerFields> AskMember(const SwimmerFields& fields, MemberPage page);
    // A record of the list editor's club list (`clubs`: the name in capitals, the region under
    // `regionLabel` and the participation box shown, the code hidden) or of its country list
    // (the code shown, the name as typed); the participation box keeps its last state. The
    // texts as typed; nothing when cancelled.
    std::optional<ClubFields> EditListRecord(const ClubFields& record, bool clubs,
                                             std::string_view regionLabel);
    // The officials of one event and the competition's jury of appeal: `judges` and `jury` (3
    // columns, positions in column 0 from row 1) are shown under the window caption `caption`
    // and take what the page holds on OK; `all` (GridJudges) is what the operator picks from.
    // False when cancelled.
    bool EditEventOfficials(std::string_view caption, StringGrid& judges, StringGrid& jury,
                            const StringGrid& all);
    // A club (or, with `countries`, a country) picked from `list` (FullClubList: heading in row
    // 0, columns as LookupCol). The row chosen; nothing when cancelled or when no row is.
    std::optional<int> LookupClub(const StringGrid& list, bool countries);
    // The archive to import and what to do first: export the competition, delete the safety
    // backups, delete the coach cards (ImportCheckList). The page keeps its choices between
    // showings. Nothing when cancelled.
    struct ImportOptions {
        std::filesystem::path file;
        std::array<bool, 3> options{};
    };
    std::optional<ImportOptions> AskImportOptions();
    // A competitor's fees: rows 1-10 of `fees` (FeeCol columns; the page sets labels and
    // headings) shown; on OK the due and paid flags go back into `fees`. False when cancelled.
    bool EditFees(StringGrid& fees);
    // Which of several scores of a swimmer or team to use: `candidates` offered, the first
    // chosen. The operator cannot cancel; the item chosen is returned however the page closes.
    int ChooseScores(std::string_view swimmer, std::string_view club,
                     const std::vector<std::string>& candidates);
    // The event of a report and its options; the page keeps the last event chosen. Nothing when
    // cancelled.
    std::optional<EventChoice> SelectEvent(const EventPickerSetup& setup);
    // The files of the results booklet found in `folder`: `files` (BookletCol columns, heading
    // row set by the page) shown, and on OK taken back in their new order with their flags.
    // False when cancelled.
    bool EditBooklet(const std::filesystem::path& folder, StringGrid& files);
    // What a new competition or the deletion of data clears (NewCompCheckList): `checked` shown,
    // the operator's choice given back. Nothing when cancelled.
    using NewCompetitionOptions = std::array<bool, 8>;
    std::optional<NewCompetitionOptions> AskNewCompetitionOptions(
        const NewCompetitionOptions& checked);
    // A figure of the figures list: its code, DD ("d.d") and name. Nothing when cancelled.
    struct FigureFields {
        std::string code;
        std::string dd = "1.0";
        std::string description;
    };
    std::optional<FigureFields> EditFigure(const FigureFields& figure);
    // Where the archive file dialog opens (SetDialogFolders).
    void SetImportFolder(const std::filesystem::path& folder) { importFolder_ = folder; }
    // The help-and-choice dialog of the timetable page's help buttons and default factors.
    void SetHints(std::function<TFormHints&()> hints) { hints_ = std::move(hints); }

    // A hybrid's DD corrected during scoring under the 2022 system: the element's component,
    // base mark, declared movements and bonuses; the DD shown when the operator confirms.
    std::optional<std::string> EditBaseMark(std::string_view component, std::string_view baseMark,
                                            std::string_view difficulty, std::string_view bonus);
    // The page's DD and breakdown from its texts; a limit exceeded is said in a message.
    void CalculateDifficulty();

    // The values of the timetable page's and the participant page's controls.
    TimetableEventFields TimetableFields() const;
    void SetTimetableFields(const TimetableEventFields& fields);
    SwimmerFields ParticipantFields() const;
    void SetParticipantFields(const SwimmerFields& fields);

    // Page handlers the operator reaches through buttons.
    void UpdateTimetableControls();
    void UpdatePanelLabels();
    void ButtonFactorsClick();
    void ParticipantCopyClick();
    void ParticipantPasteClick();
    void AccentClick(int tag);
    void Accent2Click(int tag);
    void CopyButtonClick();
    void CopyJuryClick();
    void DeleteButton2Click();
    void MoveOfficialClick(int step);
    void JudgesCopyClick();
    void JudgesPasteClick();

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* BuildButtons();
    QWidget* BuildCheckListPage();
    QWidget* BuildTimetablePage();
    QWidget* BuildAppsPage();
    QWidget* BuildParticipantPage();
    QWidget* BuildJudgesPage();
    QWidget* BuildEditListPage();
    QWidget* BuildBaseMarkPage();
    QWidget* BuildJudgeListPage();
    QWidget* BuildClubLookupPage();
    QWidget* BuildImportMeetPage();
    QWidget* BuildFeesPage();
    QWidget* BuildDiveListPage();
    QWidget* BuildEventTypePage();
    QWidget* BuildBookletPage();
    QWidget* BuildNewCompPage();
    QWidget* BuildDDEditorPage();
    void InsertIntoTarget(std::string_view letter);
    QListWidget* CheckList(const char* name, std::initializer_list<Caption> items,
                           std::initializer_list<int> checked);
    void SearchTeamChange();
    void SearchTeamKeyUp(int key);
    QWidget* BuildPlaceholderPage();
    StringGridView* GridView(const char* name, StringGridModel*& model, StringGrid& grid,
                             int firstRow);
    void TranslateGrids(int language);
    void ShowDeleteMode(bool clears);
    void DeleteBoxClick();
    void GridHover(QObject* viewport, QEvent* event);

    QLabel* Label(const char* name, Caption caption);
    QGroupBox* Group(const char* name, Caption caption);
    QLineEdit* Edit(const char* name, int maxLength = 0, bool upper = false);
    QLineEdit* Masked(const char* name, const QString& mask);
    QCheckBox* Check(const char* name, Caption caption);
    QSpinBox* Spin(const char* name, int min, int max, int value, int step = 1);
    QComboBox* Combo(const char* name);
    QToolButton* ArrowButton(const char* name, Qt::ArrowType type, Caption hint);

    void FormShow(int page);
    void RefreshLists();
    void ApplyPanelChoice();
    void PanelChoiceChanged();
    void NameChanged(const QString& text);
    void ShowMessages(const std::vector<Bilingual>& messages);

    Competition& competition_;
    Ui& ui_;
    Shell& shell_;
    std::function<TFormHints&()> hints_;
    PageCaptions captions_;
    int language_ = 0;
    bool showing_ = false;  // handlers that act on the operator's changes only

    QStackedWidget* notebook_ = nullptr;
    QWidget* buttonPanel_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QCheckBox* deleteBox_ = nullptr;
    QLineEdit* accentTarget_ = nullptr;

    // Page 0.
    QLineEdit* checkListTask_ = nullptr;
    QButtonGroup* checkListStatus_ = nullptr;
    QDateEdit* checkListDate_ = nullptr;

    // Page 1.
    QLineEdit* ttCode_ = nullptr;
    QDateEdit* ttDate_ = nullptr;
    // The event's day as its row held it, kept until a day is chosen on the calendar: a row
    // whose day is no date shows one, but does not get it unasked.
    std::string storedDay_;
    bool dayChosen_ = false;
    QLineEdit* ttTime_ = nullptr;
    QComboBox* ttGroup_ = nullptr;
    QComboBox* ttMergeGroup_ = nullptr;
    QComboBox* ttEvent_ = nullptr;
    QComboBox* ttType_ = nullptr;
    QComboBox* ttPanels_ = nullptr;
    std::array<QSpinBox*, 4> ttPanel_{};
    std::array<QLabel*, 4> ttPanelLabel_{};
    QSpinBox* ttWalkOn_ = nullptr;
    QSpinBox* ttDeck_ = nullptr;
    QSpinBox* ttRoutineMin_ = nullptr;
    QSpinBox* ttRoutineSec_ = nullptr;
    QSpinBox* ttBreakMin_ = nullptr;
    QSpinBox* ttBreakSec_ = nullptr;
    QLineEdit* ttCarryOverCode_ = nullptr;
    QCheckBox* ttUseFigures_ = nullptr;
    QSpinBox* ttCarryOverPercent_ = nullptr;
    QLineEdit* ttReportingName_ = nullptr;
    QCheckBox* ttUse3Panels_ = nullptr;
    std::array<QSpinBox*, 3> ttFree_{};
    std::array<QSpinBox*, 3> ttTech_{};
    std::array<QLabel*, 6> ttPanelWeightLabel_{};
    QGroupBox* ttTextOptionBox_ = nullptr;
    QButtonGroup* ttTextOption_ = nullptr;
    QCheckBox* ttUse2022_ = nullptr;
    QSpinBox* ttRequired_ = nullptr;
    QSpinBox* ttHybrids_ = nullptr;
    QSpinBox* ttAcrobatics_ = nullptr;
    std::array<QLineEdit*, 6> ttFactor_{};
    QComboBox* ttDtcCount_ = nullptr;
    QGroupBox* ttSpecialJudging_ = nullptr;
    QCheckBox* ttCustomTitles_ = nullptr;
    QGroupBox* ttTechElements_ = nullptr;
    std::array<QLineEdit*, 5> ttElementDD_{};
    std::array<QLineEdit*, 5> ttElementName_{};
    QGroupBox* ttFiguresCountBox_ = nullptr;
    QButtonGroup* ttFiguresCount_ = nullptr;
    std::vector<QWidget*> ttRoutineBoxes_;
    QPushButton* ttHelpFiguresCount_ = nullptr;

    // Page 4.
    QLineEdit* filePath_ = nullptr;
    QLineEdit* fileName_ = nullptr;

    // Page 5.
    QLineEdit* lastName_ = nullptr;
    QLineEdit* firstName_ = nullptr;
    QButtonGroup* gender_ = nullptr;
    QComboBox* country_ = nullptr;
    QComboBox* club_ = nullptr;
    QLineEdit* membCard_ = nullptr;
    QLabel* labelBDate_ = nullptr;
    QLineEdit* bDate_ = nullptr;
    QLabel* labelRimsa_ = nullptr;
    QLabel* labelSwimmerGroup_ = nullptr;
    QGroupBox* genderBox_ = nullptr;
    QGroupBox* eventBox_ = nullptr;
    QComboBox* swimmerGroup_ = nullptr;
    QListWidget* events_ = nullptr;
    QCheckBox* swimmerActive_ = nullptr;
    QLabel* nccpLabel_ = nullptr;
    QLineEdit* nccp_ = nullptr;
    QPushButton* paste_ = nullptr;
    std::optional<MemberCopy> memberCopy_;
    bool yearOnly_ = false;
    std::string storedBirth_;

    // Page 8.
    QLineEdit* judgeLast_ = nullptr;
    QLineEdit* judgeFirst_ = nullptr;
    QLineEdit* judgeRegion_ = nullptr;
    QCheckBox* judgeActive_ = nullptr;

    // Page 9: the page's own grids, the caller's copied in and out.
    StringGrid judgeGrid_{kEventOfficialCols, 1};
    StringGrid juryGrid_{kEventOfficialCols, 1};
    StringGrid allJudges_{JudgeCol::Count, 2};
    StringGrid judgeGridCopy_;  // JudgeGridCopy, kept for the run once copied
    StringGridModel* judgeModel_ = nullptr;
    StringGridModel* juryModel_ = nullptr;
    StringGridModel* allJudgesModel_ = nullptr;
    StringGridView* judgeView_ = nullptr;
    StringGridView* juryView_ = nullptr;
    StringGridView* allJudgesView_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* copyJury_ = nullptr;
    QPushButton* deleteButton2_ = nullptr;
    QPushButton* judgesPaste_ = nullptr;
    bool deleteClears_ = false;  // the Delete box reads "Clear" and clears the event's officials
    QString deleteCaption_;      // its caption while it reads "Clear"

    // Page 12.
    StringGrid lookupList_{LookupCol::Count, 1};
    StringGridModel* lookupModel_ = nullptr;
    StringGridView* lookupView_ = nullptr;
    QLineEdit* searchTeam_ = nullptr;
    bool lookupCountries_ = false;

    // Page 3.
    StringGrid fees_{FeeCol::Count, kFeeRows};
    StringGridModel* feesModel_ = nullptr;

    // Page 6.
    QLabel* selectSwimmer_ = nullptr;
    QLabel* selectClub_ = nullptr;
    QGroupBox* selectScoresBox_ = nullptr;
    QButtonGroup* selectScores_ = nullptr;

    // Page 7.
    QComboBox* eventGroup_ = nullptr;
    QComboBox* eventEvent_ = nullptr;
    QComboBox* eventType_ = nullptr;
    QGroupBox* eventEventBox_ = nullptr;
    QGroupBox* eventTypeBox_ = nullptr;
    std::array<QCheckBox*, ReportOption::Count> reportOptions_{};

    // Page 16.
    StringGrid booklet_{BookletCol::Count, 1};
    StringGridModel* bookletModel_ = nullptr;
    StringGridView* bookletView_ = nullptr;
    QLabel* bookletFolder_ = nullptr;
    std::filesystem::path bookletPath_;

    // Page 17.
    QLineEdit* importFile_ = nullptr;
    QListWidget* importCheckList_ = nullptr;
    std::filesystem::path importFolder_;

    // Page 18.
    QListWidget* newCompCheckList_ = nullptr;

    // Page 19.
    QLineEdit* editCode_ = nullptr;
    QLineEdit* editDD_ = nullptr;
    QLineEdit* editDescription_ = nullptr;

    // Page 20. The rule files' tables, read at the page's first showing of the run.
    DifficultyCharts charts_;
    QWidget* deletePanel_ = nullptr;
    QLineEdit* compPart_ = nullptr;
    QLineEdit* baseMark_ = nullptr;
    QLineEdit* bmDifficulty_ = nullptr;
    QLineEdit* bmBonus_ = nullptr;
    QLineEdit* bmDD_ = nullptr;
    QLabel* bmDDResults_ = nullptr;

    // Page 15.
    QLineEdit* clubName_ = nullptr;
    bool clubNameUpper_ = true;  // the club list's names are in capitals, the countries' not
    QCheckBox* clubActive_ = nullptr;
    QLineEdit* clubCode_ = nullptr;
    QLabel* clubCodeLabel_ = nullptr;
    QLineEdit* clubProvince_ = nullptr;
    QLabel* clubProvinceLabel_ = nullptr;
};

}  // namespace tw
