#pragma once

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "data/competition.h"
#include "data/ui/window_texts.h"
#include "editor/ui/page_frame.h"
#include "platform/dialogs/ui.h"
#include "platform/shell/shell.h"
#include "shell/main_frame.h"

class QAction;
class QButtonGroup;
class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QStackedWidget;

namespace tw {

class ReportWindows;
struct CustomReport;
class StorePage;
class StringGridView;
class TEditorForm;
class TFormHints;
class TModifyFigures;
class TInternetForm;
class TMembershipForm;
enum class InternetMode : int;
class TModifyLists;
class TSetupForm;

// The meet manager's main window: the frame of its pages, menus and toolbar. It shows the
// competition it is given and reports through the given Ui and Shell; it owns none of them.
class TMainForm : public QMainWindow, public PageFrame {
    Q_OBJECT

public:
    // `dataFolder`, when given, replaces the data folder the program would choose itself. The
    // window shows the competition and speaks its language once ApplyStoreToFrame is called,
    // when the competition is open.
    TMainForm(Competition& competition, Ui& ui, Shell& shell,
              std::optional<std::filesystem::path> dataFolder = std::nullopt,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    const std::optional<std::filesystem::path>& DataFolderOverride() const {
        return dataFolderOverride_;
    }

    int NotebookPage() const override;
    // The page `page` once it has been built, else null.
    StorePage* BuiltPage(int page) const { return pages_[static_cast<size_t>(page)]; }
    void SetNotebookPage(int page);
    int HelpContext() const { return helpContext_; }
    // The record editor, which every page and command that edits one record opens; made the
    // first time one asks for it.
    TEditorForm& Editor() override;
    // The competition setup dialog, the figures and list editors and the help-and-choice
    // dialog, each made the first time it is asked for.
    TSetupForm& SetupForm();
    TModifyFigures& FigureEditor();
    TModifyLists& ListEditor();
    TFormHints& Hints();
    // "Who's Here?", shown modally; the competitors are listed again from its participants
    // when it closes.
    void ShowMembership();
    // The status bar's progress bar, which the reports and the archive use; the status bar is
    // built with it.
    QProgressBar& StatusProgress();
    // The download wizard, shown modally in `mode`; the caller looks at the data folder after.
    void ShowInternetForm(InternetMode mode);
    TInternetForm& InternetForm();
    // The folders the file dialogs open in, from the data folder of the competition loaded.
    void SetDialogFolders();

    // The left buttons and the Main Menu items, by their tags.
    void MenuMainCheckListClick(int tag);
    void MainMenuClick(int tag);

    // Every window of the program in the store's interface language: the frame's and the
    // pages' captions, hints, page title and days-remaining text, every other window's own
    // texts, and over them all the language dictionary of the data folder.
    void RetranslateWindows();
    // The windows that take the interface language; each window adds itself once, when it is
    // created, and is then kept in the language.
    WindowTexts& Texts() override { return texts_; }
    // The desktop's file explorer and programs, for the windows that open an export folder.
    Shell& GetShell() override { return shell_; }
    // After the store was loaded or its settings changed: the language, the condensed
    // printing toggle, the rule set's flag and what the pages show.
    void ApplyStoreToFrame();
    // The days-remaining text of the top strip, from the competition's dates and the clock.
    void UpdateDaysRemaining();

    // What the other parts of the program plug into the frame. A menu item or tool button is
    // found by its name and carries its tag as the action's data; it stays disabled until a
    // handler is wired to it.
    QAction* Command(std::string_view name) const override;
    void WireCommand(std::string_view name, std::function<void()> handler) override;
    void ShowStatusNotice(const QString& text, int milliseconds) override;
    // A page grid that the frame's keys and resizing reach, with its double-click handler.
    void RegisterPageGrid(PageGrid grid, StringGridView* view, std::function<void()> dblClick);
    void SetSearchSwimmers(std::function<void()> search) { searchSwimmers_ = std::move(search); }
    void SetArchiveBeingWritten(bool writing) { archiveBeingWritten_ = writing; }

    // Saves every 15 minutes; each save starts its count again.
    QTimer& TimerBackup() { return timerBackup_; }
    // Saves the competition, storing the window's position when `keepWindowPosition`. The
    // backup count starts again after a save that worked, when `restartBackupTimer`. False when
    // a file could not be written; the error box has been shown.
    bool SaveCompetition(bool restartBackupTimer, bool keepWindowPosition);

    // The first showing finishes what waits for the fonts: the menu bar's height, the
    // progress bar's, the page shown.
    void setVisible(bool visible) override;

signals:
    // "Close without saving": the program ends at once, nothing is written.
    void ProgramEndRequested();

protected:
    // Controls leave key releases to their window, which acts on them whatever has the focus,
    // once it has seen the key go down.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct PageGridHooks {
        StringGridView* view;
        std::function<void()> dblClick;
    };

    QWidget* BuildTopStrip(QWidget* parent);
    QWidget* BuildLeftColumn(QWidget* parent);
    QWidget* BuildNotebook(QWidget* parent);
    void BuildStatusBar();
    void BuildMenus(QMenu* menu, std::span<const MenuItem> items);
    void AddCommand(QAction* action, const MenuItem& item);
    void WireFrameCommands();

    void FirstShowing();
    StorePage* BuildPage(int page);
    void NotebookPageChanged();
    void ApplyToolButtonStates();
    void ShowPageTitle();
    void TranslateFrame(int language);
    void FitPageButtonFont();
    void FormResize();
    void FormKeyUp(FrameKey key, bool pressedHere);
    std::optional<PageGrid> FocusedGrid() const;
    void PressPageButton(int tag);

    void SaveClick();
    // The report of the page shown (and of the Reports page's choice): preview, print, export.
    void PrintCurrent();
    ReportWindows& Reports();
    // A window of the report settings closed: what it changed is saved with the competition.
    void ReportSettingsClosed(bool changed);
    void EditCustomReport(const CustomReport& report);
    void OpenHelpContents();
    void StartHelpBook();

    Competition& competition_;
    Ui& ui_;
    Shell& shell_;
    std::optional<std::filesystem::path> dataFolderOverride_;

    QFrame* topStrip_ = nullptr;
    QLabel* cPage_ = nullptr;
    QLabel* countryFlags_ = nullptr;
    QLabel* daysRemaining_ = nullptr;
    QFrame* leftColumn_ = nullptr;
    QButtonGroup* pageButtons_ = nullptr;
    QStackedWidget* notebook_ = nullptr;
    // The pages built so far; a page is built when it is first shown.
    std::array<StorePage*, Page::Count> pages_{};
    bool shownOnce_ = false;
    int madeHeight_ = 0;  // the height the constructor left, before the menu bar's joins it
    QProgressBar* statusProgress_ = nullptr;
    QTimer timerBackup_;
    WindowTexts texts_{*this};
    TEditorForm* editor_ = nullptr;
    std::unique_ptr<ReportWindows> reports_;  // made at the first report
    TSetupForm* setupForm_ = nullptr;
    TModifyFigures* figureEditor_ = nullptr;
    TModifyLists* listEditor_ = nullptr;
    TMembershipForm* membershipForm_ = nullptr;
    TInternetForm* internetForm_ = nullptr;
    TFormHints* formHints_ = nullptr;
    std::filesystem::path archiveImportFolder_;

    std::map<std::string, QAction*, std::less<>> commands_;
    std::map<QAction*, Caption> captions_;  // menu entries
    std::map<QAction*, Caption> hints_;     // tool buttons
    std::set<QAction*> wired_;
    std::map<PageGrid, PageGridHooks> pageGrids_;
    std::function<void()> searchSwimmers_;
    bool archiveBeingWritten_ = false;
    int keyPressed_ = 0;  // the last key that went down in the window and is not yet up
    int helpContext_ = 0;
};

}  // namespace tw
