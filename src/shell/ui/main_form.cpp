/*
 * Builds the main window around one competition and routes its commands. Menu items and tool
 * buttons become actions found by name; WireCommand gives an action its handler and runs it
 * through RunCommand. Pages and dialogs are made when first needed, so a page's slot may hold
 * null. A change of page, whatever its origin, arrives in NotebookPageChanged, which builds the
 * page if necessary, refreshes it and fits its columns. ApplyStoreToFrame carries a changed store
 * and its language to the frame and the pages built so far.
 */
#include "shell/ui/main_form.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cassert>
#include <system_error>
#include <vector>

#include "data/member_grids.h"
#include "data/settings_file.h"
#include "data/ui/page_captions.h"
#include "data/ui/store_page.h"
#include "devices/ui/console_link.h"
#include "devices/ui/feed_output.h"
#include "devices/ui/scb_controller.h"
#include "devices/ui/score_macro_input.h"
#include "devices/ui/serial_links.h"
#include "editor/ui/editor_button_panel.h"
#include "editor/ui/editor_form.h"
#include "editor/ui/form_hints.h"
#include "entries/ui/internet_form.h"
#include "entries/ui/membership_form.h"
#include "exchange/new_competition.h"
#include "exchange/results_files.h"
#include "platform/dialogs/command.h"
#include "platform/files/data_path.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/text/ui/qt_text.h"
#include "reports/batch_pdf.h"
#include "reports/report_engine.h"
#include "reports/report_lists.h"
#include "reports/ui/report_windows.h"
#include "results/award_items.h"
#include "results/judge_analysis.h"
#include "results/results_report.h"
#include "scoring/ui/scoring_page.h"
#include "shell/check_list.h"
#include "shell/ui/check_list_page.h"
#include "shell/ui/competitors_page.h"
#include "shell/ui/events_page.h"
#include "shell/ui/flag_pictures.h"
#include "shell/ui/judges_page.h"
#include "shell/ui/list_grid.h"
#include "shell/ui/modify_figures.h"
#include "shell/ui/modify_lists.h"
#include "shell/ui/reports_page.h"
#include "shell/ui/settings_page.h"
#include "shell/ui/setup_form.h"
#include "shell/ui/timetable_page.h"
#include "shell/ui/tool_glyphs.h"

namespace tw {

namespace {

// In milliseconds: 15 * 60 * 1000 is 900000, a quarter of an hour.
constexpr int kBackupInterval = 15 * 60 * 1000;
constexpr int kTopStripHeight = 27;
constexpr int kLeftColumnWidth = 90;
constexpr int kClientWidth = 1021;
constexpr int kClientHeight = 585;
constexpr int kMinimumWidth = 840;
constexpr int kMinimumHeight = 600;
constexpr qreal kSmallestPageButtonPoints = 6.5;

// The selectors match the object name that BuildLeftColumn sets; renaming the frame there would
// drop the whole style.
const char* const kLeftColumnStyle = R"(
#LeftColumn { background: #24527a; }
#LeftColumn QToolButton {
    color: white; background: #2f6a9c;
    border: 1px solid #17344f; border-radius: 4px; padding: 2px 1px;
}
#LeftColumn QToolButton:hover { background: #3d82bd; }
#LeftColumn QToolButton:checked { color: black; background: #80ff80; border-color: #2f7d2f; }
#LeftColumn QToolButton:pressed { background: #5fd35f; }
)";

// The main Enter key and the one on the keypad count as one key; a key not listed becomes Other,
// for FormKeyUpAction to judge.
FrameKey FrameKeyOf(int key) {
    switch (key) {
        case Qt::Key_F3:
            return FrameKey::F3;
        case Qt::Key_Insert:
            return FrameKey::Insert;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return FrameKey::Enter;
        default:
            return FrameKey::Other;
    }
}

// The page's content; none for a page whose part of the program is not there yet, which stays
// blank.
StorePage* MakePage(int page, TMainForm& frame, Competition& competition, Ui& ui, Shell& shell,
                    QWidget* holder) {
    switch (page) {
        case Page::CheckList:
            return new CheckListPage(frame, competition, shell, holder);
        case Page::TimeTable:
            return new TimeTablePage(frame, competition, ui, holder);
        case Page::Competitors:
            return new CompetitorsPage(frame, competition, ui, holder);
        case Page::Judges:
            return new JudgesPage(frame, competition, ui, holder);
        case Page::Events:
            return new EventsPage(frame, competition, ui, holder);
        case Page::Reports:
            return new ReportsPage(competition, ui, shell, holder);
        case Page::Settings:
            return new SettingsPage(frame, competition, shell, holder);
        // The feeds, consoles and serial links are attached to the page as soon as it is made,
        // before it is returned to BuildPage, so a scoring page in use has them.
        case Page::Scoring: {
            auto* page = new ScoringPage(frame, competition, ui, holder);
            AttachResultsFeeds(frame, competition, ui, *page);
            AttachConsoles(frame, competition, ui, *page);
            AttachSerialLinks(frame, competition, ui, *page);
            return page;
        }
        default:
            return nullptr;
    }
}

// Skips pages not yet built; they miss nothing, as BuildPage gives a new page the current language
// and store.
void ForEachPage(const std::array<StorePage*, Page::Count>& pages,
                 const std::function<void(StorePage&)>& visit) {
    for (StorePage* page : pages)
        if (page) visit(*page);
}

}  // namespace

// The order of the steps matters. Wiring a command looks its action up by name, so the menus and
// the tool strip come before WireFrameCommands; it also reads the current page to set the tool
// buttons, so the notebook must exist as well. `competition`, `ui` and `shell` are kept by
// reference and must outlive the window.
TMainForm::TMainForm(Competition& competition, Ui& ui, Shell& shell,
                     std::optional<std::filesystem::path> dataFolder, QWidget* parent)
    : QMainWindow(parent),
      competition_(competition),
      ui_(ui),
      shell_(shell),
      dataFolderOverride_(std::move(dataFolder)) {
    setWindowTitle(QStringLiteral("Zor Tidewell Artistic Swimming"));
    // An export that cannot show its folder names what it wrote where the recorder looks.
    shell_.SetWrittenNotice([this](const std::filesystem::path& written) {
        const bool french = competition_.main.Settings.Language == 1;
        // A time of 0 leaves the message in the status bar until another one replaces it.
        ShowStatusNotice((french ? QString::fromUtf8("Enregistré : ") : QStringLiteral("Saved: ")) +
                             QString::fromStdString(written.string()),
                         0);
    });

    for (const MenuItem& entry : MenuBar()) {
        QMenu* menu = menuBar()->addMenu(QString());
        // The top-level menus are registered like commands, so that one can be found by name, as
        // NotebookPageChanged does to hide the scoring menu.
        AddCommand(menu->menuAction(), entry);
        BuildMenus(menu, entry.items);
    }
    // Each widget is made in its place: moving a built tree into another costs as much again.
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* frame = new QVBoxLayout(central);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->addWidget(BuildTopStrip(central));
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    frame->addLayout(body, 1);
    body->addWidget(BuildLeftColumn(central));
    body->addWidget(BuildNotebook(central), 1);
    WireFrameCommands();
    texts_.Add(*this, "MainForm", &TMainForm::TranslateFrame);

    timerBackup_.setInterval(kBackupInterval);
    timerBackup_.start();

    // The first page is built when the window first shows it: an opened competition shows
    // the Check List page instead, and building a page that is never seen delays the start.
    PressPageButton(kFirstPage);
    notebook_->setCurrentIndex(kFirstPage);
    // Connected after the first index is set, so that setting it does not build the page;
    // FirstShowing makes up for the missed signal.
    connect(notebook_, &QStackedWidget::currentChanged, this, &TMainForm::NotebookPageChanged);

    // The designed client area; the menu bar's height joins it when the window is first shown
    // (FirstShowing): nothing here waits for the fonts, which another thread may still load.
    resize(kClientWidth, kClientHeight);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    // Read after setMinimumSize, which can raise the height from the designed 585 to the minimum
    // of 600. FirstShowing compares with this value to see whether the window has been sized
    // since.
    madeHeight_ = height();
    // Score macros may come at any time the program runs, whichever page is shown.
    ListenForScoreMacros(*this, ui_, [this] {
        return qobject_cast<ScoringPage*>(BuildPage(Page::Scoring));
    });
}

// Makes the editor at the first call and returns the same one afterwards. The other accessors of
// this kind follow the same pattern: create with this window as parent, register the captions with
// `texts_`, return.
TEditorForm& TMainForm::Editor() {
    if (!editor_) {
        editor_ = new TEditorForm(competition_, ui_, shell_, *this);
        texts_.Add(*editor_, kEditorForm, &TEditorForm::TranslateCaptions);
        // The import folder may have been set before the editor existed, so it is handed over
        // here; SetDialogFolders passes on later changes.
        editor_->SetImportFolder(archiveImportFolder_);
        editor_->SetHints([this]() -> TFormHints& { return Hints(); });
    }
    return *editor_;
}

TSetupForm& TMainForm::SetupForm() {
    if (!setupForm_) {
        // The neighbours are given as callbacks, not as windows, so that opening the setup does
        // not create the figure editor, the hints or the internet window before they are used.
        TSetupForm::Neighbours neighbours{[this]() -> TModifyFigures& { return FigureEditor(); },
                                          [this]() -> TFormHints& { return Hints(); },
                                          [this] { ApplyStoreToFrame(); },
                                          [this] {
                                              // The result is asked for after Open has returned,
                                              // from the same window that InternetForm keeps.
                                              ShowInternetForm(InternetMode::Membership);
                                              return InternetForm().JudgesDownloaded();
                                          }};
        setupForm_ = new TSetupForm(competition_, ui_, shell_, std::move(neighbours), this);
        texts_.Add(*setupForm_, "SetupForm", &TSetupForm::TranslateCaptions);
    }
    return *setupForm_;
}

TModifyFigures& TMainForm::FigureEditor() {
    if (!figureEditor_) {
        figureEditor_ = new TModifyFigures(
            competition_, ui_, [this]() -> TEditorForm& { return Editor(); }, this);
        texts_.Add(*figureEditor_, "ModifyFigures", &TModifyFigures::TranslateCaptions);
    }
    return *figureEditor_;
}

// exec returns when the dialog is closed, and the competitors grid is then rebuilt whatever the
// dialog's result was.
void TMainForm::ShowMembership() {
    if (!membershipForm_) {
        membershipForm_ = new TMembershipForm(
            competition_, ui_, [this]() -> TEditorForm& { return Editor(); }, this);
        texts_.Add(*membershipForm_, "MembershipForm", &TMembershipForm::TranslateCaptions);
    }
    membershipForm_->exec();
    RunCommand(ui_, [this] { BuildCompetitorsGrid(competition_); });
    // A page not built yet needs no refresh: it shows the store when BuildPage makes it.
    if (StorePage* competitors = pages_[Page::Competitors]) competitors->ShowStore();
}

TInternetForm& TMainForm::InternetForm() {
    if (!internetForm_) {
        TInternetForm::Neighbours neighbours;
        neighbours.clearRegistrations = [](Competition& competition) {
            ClearRegistrations(competition);
        };
        internetForm_ = new TInternetForm(competition_, ui_, std::move(neighbours), this);
        texts_.Add(*internetForm_, "InternetForm", &TInternetForm::TranslateCaptions);
    }
    return *internetForm_;
}

void TMainForm::ShowInternetForm(InternetMode mode) { InternetForm().Open(mode); }

TModifyLists& TMainForm::ListEditor() {
    if (!listEditor_) {
        listEditor_ = new TModifyLists(
            competition_, ui_, [this]() -> TEditorForm& { return Editor(); }, this);
        texts_.Add(*listEditor_, "ModifyLists", &TModifyLists::TranslateCaptions);
    }
    return *listEditor_;
}

TFormHints& TMainForm::Hints() {
    if (!formHints_) {
        formHints_ = new TFormHints(this);
        texts_.Add(*formHints_, "FormHints", &TFormHints::TranslateCaptions);
    }
    return *formHints_;
}

// Derives the folder from the competition's data folder, so it has to be called after that folder
// is set or changed. The value is kept for an editor made later.
void TMainForm::SetDialogFolders() {
    archiveImportFolder_ = ArchiveImportFolder(competition_.main.DataFolder);
    if (editor_) editor_->SetImportFolder(archiveImportFolder_);
}

QWidget* TMainForm::BuildTopStrip(QWidget* parent) {
    topStrip_ = new QFrame(parent);
    topStrip_->setObjectName(QStringLiteral("TopStrip"));
    topStrip_->setFixedHeight(kTopStripHeight);
    topStrip_->setAutoFillBackground(true);
    QPalette palette = topStrip_->palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0xFF, 0x80));
    topStrip_->setPalette(palette);

    auto* strip = new QHBoxLayout(topStrip_);
    strip->setContentsMargins(4, 0, 6, 0);
    strip->setSpacing(1);
    for (int i = 0; i < ToolButton::Count; ++i) {
        const ToolButtonInfo& info = ToolButtons()[i];
        auto* action = new QAction(ToolGlyph(i), ToQString(info.hint.Design()), this);
        action->setObjectName(ToQString(info.name));
        action->setStatusTip(action->text());
        // Disabled until WireCommand finds a handler for it, so a button without a function cannot
        // be pressed.
        action->setEnabled(false);
        commands_.emplace(std::string(info.name), action);
        // Kept with its action so that TranslateFrame can replace the text, the tool tip and the
        // status tip together.
        hints_.emplace(action, info.hint);
        auto* button = new QToolButton(topStrip_);
        button->setObjectName(action->objectName());
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setIconSize(QSize(18, 18));
        strip->addWidget(button);
    }
    // A toggle with no command of its own: the reports read it from the settings.
    QAction* condensed = Command(ToolButtons()[ToolButton::Condensed].name);
    condensed->setCheckable(true);
    condensed->setEnabled(true);
    // Listens to `toggled`, not `triggered`, so it also runs when ApplyStoreToFrame sets the
    // button; that writes back the value just read and changes nothing.
    connect(condensed, &QAction::toggled, this,
            [this](bool down) { competition_.main.Settings.LineHeight = down; });

    strip->addSpacing(16);
    cPage_ = new QLabel(topStrip_);
    cPage_->setObjectName(QStringLiteral("CPage"));
    QFont titleFont = cPage_->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() + 2);
    cPage_->setFont(titleFont);
    strip->addWidget(cPage_);
    strip->addStretch(1);

    countryFlags_ = new QLabel(topStrip_);
    countryFlags_->setObjectName(QStringLiteral("CountryFlags"));
    strip->addWidget(countryFlags_);
    strip->addSpacing(8);
    daysRemaining_ = new QLabel(topStrip_);
    daysRemaining_->setObjectName(QStringLiteral("DaysRemaining"));
    daysRemaining_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = daysRemaining_->font();
    bold.setBold(true);
    daysRemaining_->setFont(bold);
    strip->addWidget(daysRemaining_);
    return topStrip_;
}

QWidget* TMainForm::BuildLeftColumn(QWidget* parent) {
    leftColumn_ = new QFrame(parent);
    leftColumn_->setObjectName(QStringLiteral("LeftColumn"));
    leftColumn_->setFixedWidth(kLeftColumnWidth);
    leftColumn_->setStyleSheet(QString::fromLatin1(kLeftColumnStyle));
    auto* column = new QVBoxLayout(leftColumn_);
    column->setContentsMargins(4, 6, 4, 6);
    column->setSpacing(5);

    pageButtons_ = new QButtonGroup(this);
    for (const PageButton& choice : PageButtons()) {
        auto* button = new QToolButton(leftColumn_);
        button->setObjectName(ToQString(choice.name));
        button->setText(ToQString(choice.caption.Design()));
        // "Exit / Save" closes the window; it never stays down.
        button->setCheckable(!ClosesWindow(choice.tag));
        button->setFixedSize(kLeftColumnWidth - 8, 40);
        button->setCursor(Qt::PointingHandCursor);
        // The stretch before the closing button pushes it to the bottom of the column, away from
        // the page buttons.
        if (ClosesWindow(choice.tag)) column->addStretch(1);
        column->addWidget(button);
        // The tag becomes the button's id and, for a page button, is also the index of the page in
        // the notebook; PressPageButton and NotebookPageChanged depend on this.
        pageButtons_->addButton(button, choice.tag);
    }
    // `idClicked` comes from a click, not from setChecked, so lighting a button from code does not
    // change the page a second time.
    connect(pageButtons_, &QButtonGroup::idClicked, this,
            [this](int tag) { RunCommand(ui_, [this, tag] { MenuMainCheckListClick(tag); }); });
    return leftColumn_;
}

// Each page starts empty and is built when it is first shown: the start-up builds the one page
// the operator sees and leaves the others until he opens them.
QWidget* TMainForm::BuildNotebook(QWidget* parent) {
    notebook_ = new QStackedWidget(parent);
    notebook_->setObjectName(QStringLiteral("Notebook"));
    notebook_->setFrameShape(QFrame::StyledPanel);
    // The holders are added in page order, so that a page's number is its index in the stack, in
    // Pages() and in `pages_` alike.
    for (int page = 0; page < Page::Count; ++page) {
        auto* holder = new QWidget(notebook_);
        holder->setObjectName(ToQString(Pages()[page].name));
        notebook_->addWidget(holder);
    }
    return notebook_;
}

// The page shows the store and speaks the language as it is built, as if it had been there when
// they were last applied.
StorePage* TMainForm::BuildPage(int page) {
    // A reference to the slot itself: the page is entered in `pages_` as soon as it is made, so
    // code called during the rest of this method already finds it.
    StorePage*& built = pages_[static_cast<size_t>(page)];
    if (built) return built;
    QWidget* holder = notebook_->widget(page);
    built = MakePage(page, *this, competition_, ui_, shell_, holder);
    // For a page without content the slot stays null and the holder stays blank; callers must
    // check the result.
    if (!built) return nullptr;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(built);
    // A page made in a window already shown is shown by hand; otherwise it comes with it.
    if (holder->isVisible()) built->show();
    // The reports and events pages do not print themselves: they emit a request, and PrintCurrent
    // collects the choices from the pages.
    if (auto* reports = qobject_cast<ReportsPage*>(built))
        connect(reports, &ReportsPage::ReportRequested, this,
                [this] { RunCommand(ui_, [this] { PrintCurrent(); }); });
    if (auto* events = qobject_cast<EventsPage*>(built))
        connect(events, &EventsPage::ReportRequested, this,
                [this] { RunCommand(ui_, [this] { PrintCurrent(); }); });
    built->Retranslate();
    texts_.ApplyDictionaryTo(*built);
    // Comes after the connections and the texts, so the page is complete when it first reads the
    // store.
    built->ShowStore();
    return built;
}

// The notice set in the constructor holds this window. The shell is merely referenced here and may
// live longer, so the notice is taken away before the window goes.
TMainForm::~TMainForm() { shell_.SetWrittenNotice({}); }

// Creates the report windows and their engine at the first call and gives the engine its builders.
// The builders keep a pointer to this window, which owns the report windows, so they must not be
// handed to anything that outlives it.
ReportWindows& TMainForm::Reports() {
    if (!reports_) {
        reports_ = std::make_unique<ReportWindows>(*this, competition_, ui_, texts_,
                                                   StatusProgress(),
                                                   [this]() -> TEditorForm& { return Editor(); },
                                                   shell_);
        reports_->Engine().SetResultsBuilder(
            [this](ReportForms& forms, Ui& ui, const EventPicker& pick, int item) {
                // An item that is no results report has no kind; the builder then returns false
                // without calling BuildResultsReport.
                const std::optional<ResultsFlags> kind = ResultsKindOfItem(item);
                ResultsFileWriter files(competition_, shell_, LocalTimeNow);
                return kind &&
                       BuildResultsReport(forms, competition_, ui, pick, *kind, nullptr, &files);
            });
        reports_->Engine().SetBatchResultsBuilder([this](ReportForms& forms, Ui& ui,
                                                         const EventChoice& event, int mode) {
            // A mode other than Detailed or Championship makes the summary.
            const BatchResults kind = mode == PdfBatchMode::Detailed ? BatchResults::Detailed
                                      : mode == PdfBatchMode::Championship
                                          ? BatchResults::Championship
                                          : BatchResults::Summary;
            // The event is given directly here, so the picker is left empty; in the builder above
            // it is the other way round, with a picker and no event.
            return BuildResultsReport(forms, competition_, ui, {}, BatchResultsFlags(kind), &event);
        });
        reports_->SetAnnouncerDownload(
            [this] { ShowInternetForm(InternetMode::AnnouncerScripts); });
        reports_->Engine().SetJudgeAnalysisBuilder(
            [this, marks = JudgeAnalysisMarks{}](ReportForms& forms, Ui& ui,
                                                 const EventPicker& pick, int item) mutable {
                constexpr int kJudgeEvaluation = 19;
                return item == kJudgeEvaluation
                           ? BuildJudgeEvaluation(forms, competition_, ui, pick, marks)
                           : BuildJudgeScoreDistribution(forms, competition_, ui, pick);
            });
        reports_->Engine().SetAwardsBuilder(
            [this](ReportForms& forms, Ui& ui, const EventPicker& pick, int item) {
                return RunAwardItem(
                    item, forms, competition_, ui, pick,
                    {shell_, [this](RotationRanges& ranges) { reports_->ShowRotation(ranges); },
                     reports_->Engine().Rotation()});
            });
    }
    return *reports_;
}

// A dialog closed without changes causes no save; after a change the competition is saved as by
// the Save command.
void TMainForm::ReportSettingsClosed(bool changed) {
    if (changed) SaveCompetition(true, true);
}

// Gathers what is chosen on the pages and lets the engine decide which report that means. A page
// never opened has no choice to give, so its fields keep the defaults of ReportChoice.
void TMainForm::PrintCurrent() {
    // Called for its side effect: it makes sure `reports_` is set, as the last line uses the
    // pointer directly.
    Reports();
    ReportChoice choice;
    choice.page = NotebookPage();
    if (auto* reports = qobject_cast<ReportsPage*>(pages_[Page::Reports])) {
        choice.reportTab = reports->ReportTabIndex();
        for (int tab = 0; tab < ReportTab::Count; ++tab)
            choice.items[static_cast<size_t>(tab)] = reports->SelectedReport(tab);
    }
    if (auto* events = qobject_cast<EventsPage*>(pages_[Page::Events]))
        choice.eventsItem = events->SelectedReport();
    choice.swimmersTab = competition_.main.CompetitorPage.modeTab;
    reports_->Engine().RunSelectedReport(choice);
}

// Builds the status bar's widgets on demand, so it may be called before the window is shown, for
// instance when Reports() needs the progress bar.
QProgressBar& TMainForm::StatusProgress() {
    if (!statusProgress_) BuildStatusBar();
    return *statusProgress_;
}

void TMainForm::BuildStatusBar() {
    auto* progress = new QProgressBar(statusBar());
    statusProgress_ = progress;
    progress->setObjectName(QStringLiteral("StatusProgress"));
    // Four pixels below the bar's own height, so that showing the progress bar does not stretch
    // the status bar: a hint of 22 gives a maximum of 18.
    progress->setMaximumHeight(statusBar()->sizeHint().height() - 4);
    progress->hide();
    statusBar()->addPermanentWidget(progress);
    auto* version =
        new QLabel(QStringLiteral("Version ") + ToQString(kProgramVersion), statusBar());
    version->setObjectName(QStringLiteral("StatusVersion"));
    statusBar()->addPermanentWidget(version);
}

// Calls itself for a submenu and then registers the submenu's own action, so items at every depth
// end up in `commands_` under their names.
void TMainForm::BuildMenus(QMenu* menu, std::span<const MenuItem> items) {
    for (const MenuItem& item : items) {
        if (item.IsSeparator()) {
            menu->addSeparator();
            continue;
        }
        QAction* action = nullptr;
        if (item.items.empty()) {
            action = menu->addAction(QString());
        } else {
            QMenu* submenu = menu->addMenu(QString());
            BuildMenus(submenu, item.items);
            action = submenu->menuAction();
        }
        AddCommand(action, item);
    }
}

void TMainForm::AddCommand(QAction* action, const MenuItem& item) {
    action->setObjectName(ToQString(item.name));
    action->setText(ToQString(item.caption.Design()));
    action->setData(item.tag);
    if (!item.shortcut.empty())
        action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
    action->setVisible(!item.hidden);
    // A submenu opens as soon as it exists; a command waits for its handler.
    action->setEnabled(!item.off && action->menu());
    // `emplace` keeps an existing entry, so names have to be unique across menus and tool buttons:
    // a second action of the same name would be shown but could not be found or wired.
    commands_.emplace(std::string(item.name), action);
    captions_.emplace(action, item.caption);
}

// Gives the frame's menu items and tool buttons their handlers. Handlers look up dialogs, pages
// and settings when they run, so wiring creates no window and a changed language or data folder is
// picked up by itself.
void TMainForm::WireFrameCommands() {
    auto save = [this] { SaveClick(); };
    WireCommand("Save1", save);
    WireCommand(ToolButtons()[ToolButton::Save].name, save);
    // Asks for the end of the program by signal, without a call to close() or to the save.
    WireCommand("Closewithoutsaving1", [this] { emit ProgramEndRequested(); });
    WireCommand("Exit1", [this] { close(); });
    // The tag of such an item is a page number or the closing tag; MainMenuClick tells them apart.
    // It is copied into the handler.
    for (const MenuItem& item : FindMenuItem(kMainMenuName)->items)
        if (!item.IsSeparator())
            WireCommand(item.name, [this, tag = item.tag] { MainMenuClick(tag); });
    for (auto [command, folder] : {std::pair{"OpenImportFolder1", kImportFolder},
                                   std::pair{"OpenExportFolder1", kExportFolder}}) {
        WireCommand(command, [this, folder] {
            OpenDataSubfolder(shell_, ui_, competition_.main.DataFolder, folder);
        });
    }
    WireCommand(ToolButtons()[ToolButton::Print].name, [this] { PrintCurrent(); });
    WireCommand("EditCustomReportportrait1", [this] { EditCustomReport(PortraitReport()); });
    WireCommand("EditCustomReportlandscape1", [this] { EditCustomReport(LandscapeReport()); });
    WireCommand("CompetitionSetup1", [this] { SetupForm().Open(); });
    WireCommand("EditMasterFiguresList1", [this] { FigureEditor().EditList(); });
    WireCommand("EditCountryCodes1", [this] { ListEditor().EditList(EditedListKind::Countries); });
    WireCommand("EditClubCodes1", [this] { ListEditor().EditList(EditedListKind::Clubs); });
    // The dialog's result says whether settings were changed, and ReportSettingsClosed saves in
    // that case.
    WireCommand("LetterheadBuilder1", [this] { ReportSettingsClosed(Reports().ShowHeadings()); });
    WireCommand("SetSignatureReports1", [this] {
        ReportSettingsClosed(Reports().ShowSignatures(competition_.main.Settings.Language));
    });
    WireCommand(ToolButtons()[ToolButton::Notes].name, [this] { Reports().ShowNotes(); });
    WireCommand("About1", [this] { Reports().ShowAbout(); });
    WireFeedLocationCommands(*this, competition_, ui_);
    // The page is looked up when it is needed, since it may be built long after this wiring. This
    // does not build it, so the answer can be null.
    WireScoreboardCommands(*this, *this, competition_, ui_, [this] {
        return static_cast<ScoringPage*>(BuiltPage(Page::Scoring));
    });
    for (const MenuItem& item : FindMenuItem("GeneratePDFDocuments1")->items)
        WireCommand(item.name, [this, mode = item.tag] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // Restores the cursor when the handler is left, also by an exception. Qt stacks
            // override cursors, so one set without its restore would leave the wait cursor on.
            struct CursorBack {
                ~CursorBack() { QApplication::restoreOverrideCursor(); }
            } back;
            Reports().Engine().GeneratePdfDocuments(mode);
        });
    WireCommand("TableofContents1", [this] { OpenHelpContents(); });
    WireCommand("ebook1", [this] { StartHelpBook(); });
}

void TMainForm::ShowStatusNotice(const QString& text, int milliseconds) {
    statusBar()->showMessage(text, milliseconds);
}

// Gives null for an unknown name; callers that use the result directly rely on the name being in
// the tables.
QAction* TMainForm::Command(std::string_view name) const {
    auto found = commands_.find(name);
    return found == commands_.end() ? nullptr : found->second;
}

// The name must belong to an existing menu item or tool button. Connections add up: wiring a name
// twice would run both handlers on one click.
void TMainForm::WireCommand(std::string_view name, std::function<void()> handler) {
    QAction* action = Command(name);
    assert(action && "no menu item or tool button of that name");
    connect(action, &QAction::triggered, this,
            [this, handler = std::move(handler)] { RunCommand(ui_, handler); });
    // Entered before the states are applied, because ApplyToolButtonStates enables a button only
    // if it is in this set.
    wired_.insert(action);
    const MenuItem* item = FindMenuItem(name);
    // An item marked `off` stays disabled even with a handler. A name that is no menu item is a
    // tool button and is enabled here; the next call switches Export, Import and Print off again
    // where the page does not offer them.
    action->setEnabled(!(item && item->off));
    ApplyToolButtonStates();
}

// Registers a page's grid for column stretching and for the keyboard. A second registration for
// the same grid replaces the first. FormResize follows, so that a page built in a visible window
// gets its widths at once.
void TMainForm::RegisterPageGrid(PageGrid grid, StringGridView* view,
                                 std::function<void()> dblClick) {
    pageGrids_[grid] = {view, std::move(dblClick)};
    FormResize();
}

int TMainForm::NotebookPage() const { return notebook_->currentIndex(); }

void TMainForm::SetNotebookPage(int page) { notebook_->setCurrentIndex(page); }

// Handles the left column, where the click itself has already pressed the button; MainMenuClick
// has to press it first.
void TMainForm::MenuMainCheckListClick(int tag) {
    if (ClosesWindow(tag)) {
        close();
        return;
    }
    SetNotebookPage(tag);
}

void TMainForm::MainMenuClick(int tag) {
    if (ClosesWindow(tag)) {
        close();
        return;
    }
    PressPageButton(tag);
    SetNotebookPage(tag);
}

// Needs a button with that tag. The group is exclusive, so checking one releases the one before,
// and no click signal is sent.
void TMainForm::PressPageButton(int tag) { pageButtons_->button(tag)->setChecked(true); }

// Runs after every change of page, whatever caused it. The scoring side windows and the keypad
// ports join these steps with the parts that build them.
void TMainForm::NotebookPageChanged() {
    const int page = NotebookPage();
    // The left column lights the page shown, however it came to be shown.
    if (QAbstractButton* button = pageButtons_->button(page)) button->setChecked(true);
    // Builds the page on its first visit and otherwise returns the existing one; null means a
    // blank page.
    StorePage* entered = BuildPage(page);
    // Showing what shows already would lay the whole window out again.
    if (leftColumn_->isHidden()) leftColumn_->show();
    // The scoring menu and the event items are reset for each page before PageEntered is called,
    // so that what a page switches on there is not undone.
    Command(kScoringMenuName)->setVisible(false);
    for (std::string_view name : kEventOnlyItems) Command(name)->setEnabled(false);
    ApplyToolButtonStates();
    if (entered) entered->PageEntered();
    // After the page's refresh, which may show or hide columns the stretched ones make room for.
    FormResize();
    helpContext_ = Pages()[page].helpContext;
    ShowPageTitle();
    // The strip is hidden on the scoring page alone. The comparison finds the cases where its
    // state is wrong: entering Scoring with the strip shown gives false != true, so it is hidden;
    // going between two other pages changes nothing.
    if (topStrip_->isHidden() != (page == Page::Scoring))
        topStrip_->setVisible(page != Page::Scoring);
}

// Export, Import and Print are on when the current page offers the function and a handler has been
// wired. It therefore runs after a change of page as well as after each wiring.
void TMainForm::ApplyToolButtonStates() {
    const PageInfo& page = Pages()[NotebookPage()];
    auto apply = [this](int button, bool on) {
        QAction* action = Command(ToolButtons()[button].name);
        action->setEnabled(on && wired_.contains(action));
    };
    apply(ToolButton::Export, page.exportOn);
    apply(ToolButton::Import, page.importOn);
    apply(ToolButton::Print, page.printOn);
}

void TMainForm::ShowPageTitle() {
    const int language = competition_.main.Settings.Language;
    // Without a caption for this page and language the label keeps the text it had.
    if (auto title = CaptionFor(Pages()[NotebookPage()].title, language))
        cPage_->setText(CaptionText(*title));
}

// Reaches the frame through TranslateFrame, which the constructor registered, with the data folder
// and language of the current store.
void TMainForm::RetranslateWindows() {
    texts_.Apply(competition_.main.DataFolder, competition_.main.Settings.Language);
}

// Puts the frame in the given language: first the message dialogs, then menus, tool buttons and
// page buttons, then the built pages. A caption that has no text for the language leaves the old
// one standing.
void TMainForm::TranslateFrame(int language) {
    ui_.SetLanguage(language);
    for (const auto& [action, caption] : captions_)
        if (auto text = CaptionFor(caption, language)) action->setText(CaptionText(*text));
    for (const auto& [action, hint] : hints_) {
        if (auto text = CaptionFor(hint, language)) {
            action->setText(CaptionText(*text));
            action->setToolTip(CaptionText(*text));
            action->setStatusTip(CaptionText(*text));
        }
    }
    for (const PageButton& choice : PageButtons())
        if (auto text = CaptionFor(choice.caption, language))
            pageButtons_->button(choice.tag)->setText(CaptionText(*text));
    // Must follow the new button captions, as it measures them.
    FitPageButtonFont();
    ShowPageTitle();
    UpdateDaysRemaining();
    ForEachPage(pages_, [](StorePage& page) { page.Retranslate(); });
}

// The column keeps its designed width: long captions (French ones, or a wide screen font) get a
// narrower, then a smaller type instead of being cut off. The buttons are styled, so they take
// no font from the column and each gets its own.
void TMainForm::FitPageButtonFont() {
    // Tries the widest type first and makes concessions in order: stretch, then size. The buttons
    // all get the same font, chosen for the one that fills its room the furthest.
    const QList<QAbstractButton*> buttons = pageButtons_->buttons();
    // What a button needs beside its text: border, padding and the style's margins.
    QAbstractButton* sample = buttons.front();
    const int frame =
        sample->sizeHint().width() - sample->fontMetrics().horizontalAdvance(sample->text());
    // How much of its room the longest text takes; more than 1 does not fit.
    auto fill = [&](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        qreal most = 0;
        // The share of the room that the text takes: a button 82 wide with a frame of 12 has room
        // for 70, so a text of 84 gives 1.2. The lower limit of 1 prevents a division by zero.
        for (QAbstractButton* button : buttons)
            most = std::max(most, qreal(metrics.horizontalAdvance(button->text())) /
                                      std::max(1, button->width() - frame));
        return most;
    };
    auto fits = [&](const QFont& candidate) { return fill(candidate) <= 1; };
    QFont font = QApplication::font();
    font.setBold(true);
    // Text narrows with the stretch: the full width tells which stretch to try, so that no
    // other is loaded for nothing.
    const qreal fullWidth = fill(font);
    // With a full width of 1.2, SemiCondensed gives 1.2 * 87 / 100 = 1.04, still too wide, and
    // Condensed gives 1.2 * 75 / 100 = 0.9, which ends the search. If none is enough, Condensed
    // stays set and the size comes next.
    for (int stretch : {QFont::Unstretched, QFont::SemiCondensed, QFont::Condensed}) {
        font.setStretch(stretch);
        if (fullWidth * stretch / int(QFont::Unstretched) <= 1) break;
    }
    // Measures the real font this time and goes down by half a point until the text fits or the
    // size reaches 6.5, so the loop ends even for a caption that still does not fit.
    while (!fits(font) && font.pointSizeF() > kSmallestPageButtonPoints)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    for (QAbstractButton* button : buttons) button->setFont(font);
}

// To be called after the store is replaced or its settings change. It sets the code page, the
// frame's own controls and the language, and lets the pages show their data last, when the texts
// and code page they use are settled.
void TMainForm::ApplyStoreToFrame() {
    // The windows show and take the competition's texts in its code page from here on.
    SetTextCodePage(CompetitionCodePage(competition_.main.Settings));
    Command(ToolButtons()[ToolButton::Condensed].name)
        ->setChecked(competition_.main.Settings.LineHeight);
    countryFlags_->setPixmap(RuleSetFlag(competition_.main.Settings.ScoringRules));
    RetranslateWindows();
    ForEachPage(pages_, [](StorePage& page) { page.ShowStore(); });
}

void TMainForm::UpdateDaysRemaining() {
    // When there is no text to show, the label keeps what it had.
    if (auto text = DaysRemainingText(competition_.main.Settings, LocalNow()))
        daysRemaining_->setText(ToQString(*text));
}

// show() arrives here too, which makes this the place to act before Qt lays the window out for the
// first time.
void TMainForm::setVisible(bool visible) {
    if (visible && !shownOnce_) FirstShowing();
    QMainWindow::setVisible(visible);
}

// What needs the fonts, done before the window is first laid out: the constructor leaves it, as
// another thread may still be loading them.
void TMainForm::FirstShowing() {
    // Set before anything else, so that a further call of setVisible during these steps does not
    // start them again.
    shownOnce_ = true;
    // Unless the window was sized since it was made.
    if (height() == madeHeight_) resize(width(), kClientHeight + menuBar()->sizeHint().height());
    StatusProgress();
    // The constructor chose the first page before connecting the signal, so nothing has built it.
    // If another page was opened meanwhile, its slot is filled and the step is skipped.
    if (!pages_[static_cast<size_t>(NotebookPage())]) NotebookPageChanged();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

// Gives the stretched columns of the registered grids the width left over by the others. It does
// nothing while the window is hidden, and it passes over grids whose page has not been built.
void TMainForm::FormResize() {
    if (!isVisible()) return;
    for (const StretchedColumns& stretched : kStretchedColumns) {
        auto found = pageGrids_.find(stretched.grid);
        if (found == pageGrids_.end()) continue;
        StringGridView* view = found->second.view;
        StringGridModel* model = view->GridModel();
        std::vector<int> widths(static_cast<size_t>(model->columnCount()));
        for (int col = 0; col < model->columnCount(); ++col)
            widths[static_cast<size_t>(col)] = model->ColWidth(col);
        // One width is worked out for both stretched columns, and each is then raised separately
        // if its text needs more: with a share of 150, a column whose widest text needs 180 gets
        // 180 and the other stays at 150.
        const int width = StretchedColumnWidth(view->viewport()->width(), widths, stretched);
        // On a small screen the grid scrolls rather than cut a name or a club.
        for (int col : {stretched.first, stretched.second})
            model->SetColWidth(col, std::max(width, ColumnTextWidth(*view, col)));
    }
}

// Remembers the key pressed in this window, leaving out the repeats of a held key, so that the
// release can be matched with it.
void TMainForm::keyPressEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat()) keyPressed_ = event->key();
    QMainWindow::keyPressEvent(event);
}

void TMainForm::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat()) {
        // A release can arrive without its press, for example when Enter was pressed in a dialog
        // that closed on it. Such a release is reported with `pressedHere` false, so that
        // FormKeyUpAction can tell it from a key meant for this window.
        const bool pressedHere = keyPressed_ == event->key();
        // Cleared before the action runs, as its command may open a dialog that handles further
        // keys.
        keyPressed_ = 0;
        FormKeyUp(FrameKeyOf(event->key()), pressedHere);
    }
    QMainWindow::keyReleaseEvent(event);
}

// FormKeyUpAction decides from the key, the page, the focused grid, a running archive write and
// the origin of the press; this method carries the decision out.
void TMainForm::FormKeyUp(FrameKey key, bool pressedHere) {
    const KeyUpAction action =
        FormKeyUpAction(key, {NotebookPage(), FocusedGrid(), archiveBeingWritten_, pressedHere});
    switch (action.kind) {
        case KeyUpAction::Kind::None:
            return;
        case KeyUpAction::Kind::SearchSwimmers:
            // The search is empty until a page supplies it, and the key then has no effect.
            if (searchSwimmers_) RunCommand(ui_, searchSwimmers_);
            return;
        case KeyUpAction::Kind::OpenGridRow: {
            auto found = pageGrids_.find(action.grid);
            if (found == pageGrids_.end()) return;
            StringGrid& grid = found->second.view->GridModel()->Grid();
            // The double-click handlers read the row from the tag, so it is set first, as a mouse
            // press would do. The add line is grid row 1; otherwise the current row is taken.
            grid.SetTag(action.row == KeyUpAction::Row::AddLine ? 1 : grid.CurrentRow());
            if (action.runHandler && found->second.dblClick)
                RunCommand(ui_, found->second.dblClick);
            return;
        }
    }
}

// Looks for the focus on the view itself; with the focus in a search box or another control the
// result is empty.
std::optional<PageGrid> TMainForm::FocusedGrid() const {
    for (const auto& [grid, hooks] : pageGrids_)
        if (hooks.view->hasFocus()) return grid;
    return std::nullopt;
}

void TMainForm::SaveClick() { SaveCompetition(true, true); }

// Returns whether the save succeeded. The backup timer stands still meanwhile, so it cannot fire
// while the save is showing a message.
bool TMainForm::SaveCompetition(bool restartBackupTimer, bool keepWindowPosition) {
    timerBackup_.stop();
    // The window's position goes into the settings before the save, so that it is part of what is
    // written.
    competition_.main.Settings.FormLeft = x();
    competition_.main.Settings.FormTop = y();
    // The qualifier is needed: inside the class the plain name means this method, which would hide
    // the free function.
    const bool saved = tw::SaveCompetition(competition_, ui_, keepWindowPosition);
    // Starting the timer again begins a full interval, counted from this save rather than from the
    // last backup.
    if (saved && restartBackupTimer) timerBackup_.start();
    return saved;
}

// Opens the report's layout file from the data folder. A missing file gives the report's own
// message in both languages, and nothing is opened.
void TMainForm::EditCustomReport(const CustomReport& report) {
    const std::filesystem::path file = DataPath(competition_.main.DataFolder, report.file);
    if (!IsFile(file)) {
        ui_.Message(MessageKind::Information, {report.missing.english, report.missing.french});
        return;
    }
    shell_.OpenDocument(file);
}

void TMainForm::OpenHelpContents() {
    const int language = competition_.main.Settings.Language;
    // The file is chosen by the language at the moment of the call, so it follows a change of
    // language without new wiring.
    shell_.OpenDocument(DataPath(competition_.main.DataFolder, HelpContentsFile(language)));
}

void TMainForm::StartHelpBook() {
    const std::filesystem::path& folder = competition_.main.DataFolder;
    const int language = competition_.main.Settings.Language;
    // The program is chosen by language and taken from the data folder, which is also passed on as
    // the last argument; the argument list is empty.
    shell_.StartProgram(DataPath(folder, HelpBookProgram(language)), {}, folder);
}

}  // namespace tw
