#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "data/competition.h"
#include "data/ui/page_captions.h"
#include "platform/dialogs/ui.h"
#include "platform/dialogs/ui/dialog.h"
#include "platform/shell/shell.h"
#include "shell/competition_setup.h"
#include "shell/figure_sets.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace tw {

class StringGridModel;
class StringGridView;
class TFormHints;
class TModifyFigures;

// The competition setup dialog: the settings that shape the whole competition on nine pages.
// Every showing starts from the stored settings; Apply copies the pages into them and Cancel
// leaves them as they were. The figures of the groups, edited on the Figures page, take effect
// at once and stay whatever button closes the dialog. Made once for the whole run.
class TSetupForm : public Dialog {
    Q_OBJECT

public:
    // What the dialog needs of the rest of the program, made when first asked for.
    struct Neighbours {
        std::function<TModifyFigures&()> figurePicker;
        std::function<TFormHints&()> hints;
        // After Apply: the main window shows the new settings in every window.
        std::function<void()> applied;
        // The download wizard's member lists; true when the judges list was downloaded.
        std::function<bool()> downloadMembership;
    };

    TSetupForm(Competition& competition, Ui& ui, Shell& shell, Neighbours neighbours,
               QWidget* parent = nullptr);

    // The dialog shown modally from the stored settings. Accepted after Apply.
    int Open();

    // Captions in `language` (0 English, 1 French), which is the one chosen on the Language
    // page while the dialog is shown.
    void TranslateCaptions(int language);

    // Cancel, Escape and the window's close button alike.
    void reject() override;

    // Handlers.
    void ButtonOKClick();
    void ButtonCancelClick();
    void LanguageModeClick();
    void AgeGroupModeChange(int mode);
    void ResetGroupsClick();
    void RenameGroupClick();
    void UncheckAllClick();
    void PageChange(int page);
    void ButtonCopyClick();
    void ButtonPasteClick();
    void ButtonFINAClick();
    void DownloadMembershipClick();
    void ButtonUSAClick();
    void DeleteFigureRow();
    void GridFiguresDblClick(int row);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QWidget* BuildLanguagePage();
    QWidget* BuildGroupsPage();
    QWidget* BuildEventsPage();
    QWidget* BuildMembershipPage();
    QWidget* BuildReportsPage();
    QWidget* BuildFeesPage();
    QWidget* BuildFiguresPage();
    QWidget* BuildFiguresListPage();
    QWidget* BuildXmlPage();
    QCheckBox* CheckBox(std::string_view name);
    QButtonGroup* Radios(QGroupBox* box, int count);

    void FormShow();
    SetupFields Fields() const;
    void ShowFields(const SetupFields& fields);
    void FillCheckLists();
    void RefreshGroupLists(const std::vector<std::string>& names);
    void SetGroupItems(const std::vector<std::string>& names);
    void ShowMemberCounts();
    void RefreshFiguresList();
    int SelectedGroup() const;  // row of GridFiguresList (group - 1); -1 for none
    void ShowGroupFigures(int row);
    void StoreGroupFigures();
    void FillBuiltInFigures(FigureRules rules);

    Competition& competition_;
    Ui& ui_;
    Shell& shell_;
    Neighbours neighbours_;
    PageCaptions captions_;
    int language_ = 0;
    bool selecting_ = false;  // a row chosen by the program does not show its figures
    bool modeChanged_ = false;
    int shownMode_ = -1;  // the age-group mode whose groups the page lists
    SetupSnapshot snapshot_;
    std::optional<std::array<std::array<std::string, 3>, 4>> figureCopy_;  // FigureCopyBuffer

    QTabWidget* pages_ = nullptr;
    QButtonGroup* languageMode_ = nullptr;
    QGroupBox* languageBox_ = nullptr;
    QButtonGroup* outputFormat_ = nullptr;
    QGroupBox* outputFormatBox_ = nullptr;
    QButtonGroup* countryMode_ = nullptr;
    QGroupBox* countryModeBox_ = nullptr;
    std::vector<QCheckBox*> checks_;  // SetupCheckBoxes() in order
    QComboBox* ageGroupMode_ = nullptr;
    QListWidget* groups_ = nullptr;
    QListWidget* events_ = nullptr;
    QSpinBox* instances_ = nullptr;
    QComboBox* scoringRules_ = nullptr;
    StringGrid stats_{2, 5};
    StringGridModel* statsModel_ = nullptr;
    QLineEdit* printerTop_ = nullptr;
    QLineEdit* printerBottom_ = nullptr;
    QButtonGroup* pageSize_ = nullptr;
    QGroupBox* pageSizeBox_ = nullptr;
    std::array<QLineEdit*, kFeeCount> fees_{};
    std::array<QCheckBox*, kFeeCount> feeAutomatic_{};
    std::array<QLabel*, kFeeCount> feeLabels_{};
    std::array<QLabel*, kFeeCount> feeNames_{};
    StringGrid groupList_{2, kAgeGroupCount + 1};  // GridFiguresList: group n in row n
    StringGridModel* groupListModel_ = nullptr;
    StringGridView* groupListView_ = nullptr;
    StringGrid groupFigures_{SetupFigureCol::Count, kSetupFigureRows};  // GridFigures
    StringGridModel* figuresModel_ = nullptr;
    StringGridView* figuresView_ = nullptr;
    QLabel* selectGroupsFirst_ = nullptr;
    QPushButton* paste_ = nullptr;
    QLineEdit* figuresList_ = nullptr;
    QButtonGroup* xmlOption_ = nullptr;
    QGroupBox* xmlBox_ = nullptr;
};

}  // namespace tw
