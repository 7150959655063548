#include "shell/ui/meet_manager.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLocale>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <future>
#include <system_error>

#include "data/settings_file.h"
#include "editor/ui/competition_dates_dialog.h"
#include "editor/ui/editor_button_panel.h"
#include "editor/ui/form_hints.h"
#include "entries/download_wizard.h"
#include "exchange/archive_commands.h"
#include "exchange/ui/exchange_commands.h"
#include "exchange/ui/participant_commands.h"
#include "platform/dialogs/command.h"
#include "platform/instance/ui/instance_guard.h"
#include "platform/registry/registry.h"
#include "platform/text/ui/font_warm_up.h"
#include "shell/startup.h"
#include "shell/ui/flag_pictures.h"
#include "scoring/ui/scoring_page.h"
#include "shell/ui/main_form.h"
#include "shell/ui/setup_form.h"
#include "shell/ui/splash_form.h"
#include "shell/ui/tool_glyphs.h"

namespace tw {

namespace {

namespace fs = std::filesystem;

constexpr int kFirstUseDelayMs = 100;
// The width of the window for a competition of more than five event types.
constexpr int kWideWindowWidth = 1024;

fs::path DataFolderOfSystem() {
    std::error_code error;
    return ChooseDataFolder(Registry::OfUser(), fs::current_path(error));
}

// The splash stays where it is when the dialog fits below it; else both move up as one column,
// the splash first; on a screen too small even for that, the dialog leaves at least the
// program's name on the splash in sight.
void PlaceBesideSplash(QWidget& dialog, TSplashForm& splash) {
    const QScreen* screen = splash.screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    constexpr int kGap = 8;
    // Before its first showing a window knows nothing of the title bar the desktop will add.
    QSize size = dialog.frameGeometry().size();
    if (size == dialog.size())
        size.rheight() += dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int left = splash.geometry().center().x() - size.width() / 2;
    QRect splashAt = splash.frameGeometry();
    if (splashAt.bottom() + kGap + size.height() > area.bottom()) {
        const int column = splashAt.height() + kGap + size.height();
        splashAt.moveTop(std::max(area.top(), area.top() + (area.height() - column) / 2));
        splash.move(splashAt.topLeft());
    }
    int top = splashAt.bottom() + kGap;
    if (top + size.height() > area.bottom()) {
        top = std::max(splash.TitleOnScreen().bottom() + 1 + kGap, area.bottom() - size.height());
    }
    dialog.move(std::clamp(left, area.left(), std::max(area.left(), area.right() - size.width())),
                top);
}

// Shows `window` and returns once it is painted, or after a second at most: the work that
// follows keeps the event loop from painting it. Clicks, keys and what comes through a socket
// (a score macro, another instance) wait meanwhile.
void ShowPainted(QWidget& window) {
    class PaintSeen : public QObject {
    public:
        explicit PaintSeen(QEventLoop& loop) : loop_(loop) {}
        bool painted = false;

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                painted = true;
                loop_.quit();
            }
            return false;
        }

    private:
        QEventLoop& loop_;
    };
    QEventLoop loop;
    PaintSeen seen(loop);
    window.installEventFilter(&seen);
    window.show();
    if (!seen.painted) {
        QTimer::singleShot(1000, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    }
    window.removeEventFilter(&seen);
}

int ScreenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

}  // namespace

MeetManager::MeetManager(Competition& competition, Ui& ui, Shell& shell,
                         std::optional<fs::path> dataFolder)
    : competition_(competition), ui_(ui), shell_(shell), dataFolder_(std::move(dataFolder)) {
    timer1_.setSingleShot(true);
    timer1_.setInterval(kFirstUseDelayMs);
    connect(&timer1_, &QTimer::timeout, this,
            [this] { RunCommand(ui_, [this] { Timer1Timer(); }); });
}

MeetManager::~MeetManager() = default;

MeetManager::StartOutcome MeetManager::Start() {
    // The fonts are made ready on other threads (FontWarmUp, from main()) while this one shows
    // the splash, which comes as a picture, and builds the main window, which leaves what needs
    // fonts to its first showing. The top strip's pictures are drawn aside too.
    const std::future<void> pictures = std::async(std::launch::async, [] {
        DrawToolGlyphs();
        DrawRuleSetFlags();
    });
    splash_ = std::make_unique<TSplashForm>();
    splash_->ShowNow();
    guard_ = std::make_unique<InstanceGuard>(QStringLiteral("tidewell"));
    if (!guard_->IsFirst()) return StartOutcome::AlreadyRunning;

    // Whatever Qt formats reads alike on every system: "." before decimals, no digit groups.
    // The program's own conversions never look at the locale.
    QLocale::setDefault(QLocale::c());
    mainForm_ = std::make_unique<TMainForm>(competition_, ui_, shell_, dataFolder_);
    // Shown here until the competition, once read, moves it where it was last closed.
    mainForm_->move(0, 0);

    mainForm_->installEventFilter(this);
    MakeExchangeCommands();
    connect(&mainForm_->TimerBackup(), &QTimer::timeout, this,
            [this] { RunCommand(ui_, [this] { SafetyBackup(); }); });
    connect(guard_.get(), &InstanceGuard::AnotherStarted, this, &MeetManager::ComeForward);
    if (FormShow()) return StartOutcome::Running;
    // The program ends: the folder is free again.
    folderLock_.reset();
    return StartOutcome::Ended;
}

bool MeetManager::FormShow() {
    MainFormStore& store = competition_.main;
    store.DataFolder = dataFolder_ ? *dataFolder_ : DataFolderOfSystem();
    // Said now, before the operator types anything that could not be saved.
    if (const std::optional<Bilingual> problem = DataFolderProblem(store.DataFolder)) {
        ui_.Message(MessageKind::Error, *problem);
        return false;
    }
    // Held until the program ends: another copy, from any session, is refused the folder.
    folderLock_ = std::make_unique<FolderLock>(LockDataFolder(store.DataFolder));
    if (const std::optional<Bilingual> inUse = FolderInUse(store.DataFolder, *folderLock_)) {
        ui_.Message(MessageKind::Error, *inUse);
        return false;
    }
    // A restore that a crash interrupted is finished or undone before anything is read.
    if (const std::optional<Bilingual> told = FinishInterruptedRestore(store.DataFolder))
        ui_.Message(MessageKind::Warning, *told);

    // The window comes first, on the page an opened competition shows, and the competition is
    // read while the operator already sees it; nothing of it can be used before the read ends,
    // as no click or key is taken until then. The window measures its texts from here on.
    FontWarmUp::AwaitConfiguration();
    mainForm_->MainMenuClick(Page::CheckList);
    ShowPainted(*mainForm_);
    splash_->raise();
    const LoadResult loaded = LoadCompetition(
        competition_, ui_, ScreenWidth(),
        [this](CompetitionDetails& details) { return AskCompetitionDates(details); });
    if (loaded.outcome == LoadOutcome::Cancelled) {
        mainForm_->hide();
        return false;
    }
    mainForm_->SetDialogFolders();

    // Its lists filled, the window speaks the competition's language, where it was last closed.
    mainForm_->ApplyStoreToFrame();
    mainForm_->move(store.Settings.FormLeft, store.Settings.FormTop);
    if (loaded.wideWindow) mainForm_->resize(kWideWindowWidth, mainForm_->height());
    if (loaded.outcome == LoadOutcome::NewCompetition) {
        mainForm_->MainMenuClick(kFirstPage);
        timer1_.start();
    }
    splash_->hide();
    return true;
}

CompetitionDatesDialog& MeetManager::CompetitionDates() {
    if (!competitionDates_) {
        competitionDates_ = new CompetitionDatesDialog(ui_, mainForm_.get());
        mainForm_->Texts().Add(*competitionDates_, kEditorForm,
                               &CompetitionDatesDialog::TranslateCaptions);
    }
    return *competitionDates_;
}

void MeetManager::MakeExchangeCommands() {
    TMainForm& form = *mainForm_;
    ExchangeFrame hooks;
    hooks.saveCompetition = [&form](bool restartTimer) {
        return form.SaveCompetition(restartTimer, true);
    };
    hooks.startBackupTimer = [&form] { form.TimerBackup().start(); };
    hooks.setArchiveInProgress = [&form](bool on) { form.SetArchiveBeingWritten(on); };
    hooks.progress = [&form](int position, int maximum) {
        QProgressBar& bar = form.StatusProgress();
        bar.setVisible(maximum > 0);
        if (maximum <= 0) return;
        bar.setMaximum(maximum);
        bar.setValue(position);
        bar.repaint();
    };
    hooks.endWithoutSaving = [&form] { emit form.ProgramEndRequested(); };
    hooks.scoringPage = [&form] { return qobject_cast<ScoringPage*>(form.BuiltPage(Page::Scoring)); };
    hooks.showPage = [&form](int page) { form.MainMenuClick(page); };
    hooks.askCompetitionDates = [this](CompetitionDetails& details) {
        return CompetitionDates().Ask(details);
    };
    hooks.storeChanged = [&form] { form.ApplyStoreToFrame(); };
    hooks.openSetup = [&form] {
        form.MainMenuClick(Page::Settings);
        form.SetupForm().Open();
    };
    hooks.chooseFile = [&form](const QString& title, const fs::path& folder,
                               const QString& filter) -> std::optional<fs::path> {
        const QString chosen = QFileDialog::getOpenFileName(
            &form, title, QString::fromStdString(folder.string()), filter);
        if (chosen.isEmpty()) return std::nullopt;
        return fs::path(chosen.toStdString());
    };
    hooks.chooseItem = [&form](int page, const std::vector<std::string>& items,
                               int preselected) -> std::optional<int> {
        TFormHints& hints = form.Hints();
        hints.SetItems(page, items);
        hints.SetChoice(page, preselected);
        if (hints.ShowPage(page, "Import Scores") != QDialog::Accepted) return std::nullopt;
        return hints.Choice(page);
    };
    hooks.chooseFolder = [&form](const QString& caption) -> std::optional<fs::path> {
        QFileDialog dialog(&form, caption);
        dialog.setWindowTitle(QStringLiteral("Select a Location"));
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return fs::path(dialog.selectedFiles().front().toStdString());
    };
    hooks.printCombined = [&form] {
        const auto* combined = form.findChild<QAbstractButton*>(QStringLiteral("PrintCombined"));
        return combined && combined->isChecked();
    };
    exchange_ = new ExchangeCommands(form, competition_, ui_, std::move(hooks), this);
    ParticipantFrame participants;
    participants.safetyBackup = [this] { return exchange_->SafetyBackup(); };
    participants.storeChanged = [&form] { form.ApplyStoreToFrame(); };
    participants.showPage = [&form](int page) { form.MainMenuClick(page); };
    participants.showDownloadWizard = [&form](int mode) {
        form.ShowInternetForm(static_cast<InternetMode>(mode));
    };
    new ParticipantCommands(form, competition_, ui_, std::move(participants), this);
}

bool MeetManager::AskCompetitionDates(CompetitionDetails& details) {
    CompetitionDates();
    // The windows speak the new competition's language, dictionary included, before it asks.
    mainForm_->RetranslateWindows();
    PlaceBesideSplash(*competitionDates_, *splash_);
    return competitionDates_->Ask(details);
}

void MeetManager::Timer1Timer() {
    timer1_.stop();
    mainForm_->SetNotebookPage(Page::Settings);
    // A new competition is set up first; the button does nothing until its dialog exists.
    if (auto* setup = mainForm_->findChild<QAbstractButton*>(QStringLiteral("ButtonSetup")))
        setup->click();
    mainForm_->MainMenuClick(Page::CheckList);
}

bool MeetManager::FormCloseQuery() {
    // The console server, once it exists, warns here while consoles are connected.
    return mainForm_->NotebookPage() != Page::Scoring ||
           ui_.Ask("Press OK to close the program", Buttons::OkCancel) == Answer::Ok;
}

bool MeetManager::FormClose() {
    splash_->ShowNow();
    // The serial links store their port settings here once they exist.
    const bool saved = mainForm_->SaveCompetition(false, true);
    splash_->hide();
    // Closing after a failed save would lose every change since the last one: the error box
    // has told why, and the operator may still close without saving.
    return saved;
}

void MeetManager::SafetyBackup() { exchange_->TimerBackupTimer(); }

bool MeetManager::eventFilter(QObject* watched, QEvent* event) {
    if (watched != mainForm_.get() || event->type() != QEvent::Close) return false;
    bool closes = false;
    RunCommand(ui_, [&] { closes = FormCloseQuery() && FormClose(); });
    if (closes) return false;
    event->ignore();
    return true;
}

void MeetManager::ComeForward() {
    if (mainForm_->isMinimized()) mainForm_->showNormal();
    mainForm_->raise();
    mainForm_->activateWindow();
}

}  // namespace tw
