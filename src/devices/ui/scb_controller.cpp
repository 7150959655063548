/*
 * Turns button clicks and timer ticks into a page of text lines for the scoreboard, shown in a
 * preview and passed on for the page file. A click passes PageGuard, a page function fills lines_
 * from the scoring session, and Finish sends the buffer out. Long pages are then recomposed by
 * fiveSeconds_ from data kept by the click, chosen through currentPage_, while synClockTimer_
 * rewrites the first line. Context, SelectedRow and the page handlers rely on a Scoring page being
 * there, so the checks have to come first. Templates and the empty page need no event and skip
 * PageGuard.
 */
#include "devices/ui/scb_controller.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTime>
#include <QVBoxLayout>

#include "data/competition_files.h"
#include "data/grid_layouts.h"
#include "data/notebook_pages.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "data/ui/window_texts.h"
#include "devices/scoreboard_standings.h"
#include "devices/ui/free_text_form.h"
#include "devices/ui/scoreboard_widgets.h"
#include "editor/ui/page_frame.h"
#include "platform/dialogs/command.h"
#include "platform/files/atomic_write.h"
#include "platform/files/data_path.h"
#include "platform/files/file_read.h"
#include "platform/shell/shell.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/ui/qt_text.h"
#include "scoring/ui/scoring_page.h"

namespace tw {

namespace {

// In milliseconds, as QTimer takes them. fiveSeconds_ runs at this interval, so a rotating page
// turns after 8 seconds whatever the timer's name says.
constexpr int kRotationInterval = 8000;
constexpr int kClockInterval = 1000;

namespace ScbPage {
// The values currentPage_ takes. They decide what a rotation tick recomposes and what the "Results
// are OFFICIAL" box redraws. None stands for a page with no event behind it, such as a template or
// the empty page, which neither of them touches.
enum : int {
    None = 0,
    StartList = 1,
    Officials = 2,
    Judges = 3,
    Present = 4,
    ShowTeam = 5,
    Scores = 6,
    Ranks = 7,
    Overall = 8,
    Medals = 11
};
}

// The controller's buttons leave the focus where it is: each page gives it back to the main
// window.
QPushButton* MakeControllerButton(QWidget* parent, const char* name) {
    QPushButton* button = MakeScoreboardButton(parent, name);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Seconds since local midnight with the milliseconds as a fraction: 01:00:00.500 gives 3600.5. The
// value starts again from 0 at midnight.
double TimeOfDayNow() { return QTime::currentTime().msecsSinceStartOfDay() / 1000.0; }

}  // namespace

// timeOfDay is a public member that starts as the system clock, so a caller can put another time
// source in its place. The widgets have to be built before the closing ButtonClearClick, because
// that call writes to the preview and relabels the buttons through Translate.
TScbController::TScbController(PageFrame& frame, Competition& competition, Ui& ui,
                               std::function<ScoringPage*()> scoringPage, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint),
      timeOfDay(TimeOfDayNow),
      frame_(frame),
      competition_(competition),
      ui_(ui),
      scoringPage_(std::move(scoringPage)),
      mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("ScbController"));
    auto* layout = new QVBoxLayout(this);

    auto* pages = new QGridLayout;
    startList_ = MakeControllerButton(this, "ButtonStartList");
    officials_ = MakeControllerButton(this, "ButtonOfficials");
    judges_ = MakeControllerButton(this, "ButtonJudges");
    judgePanels_ = new QMenu(judges_);
    judgePanels_->setObjectName(QStringLiteral("MenuJudgePanels"));
    for (int panel = 1; panel <= 4; ++panel) {
        QAction* item = judgePanels_->addAction(QString());
        item->setObjectName(QStringLiteral("MenuPanel%1").arg(panel));
        item->setData(panel);
        connect(item, &QAction::triggered, this, [this, panel] { MenuPanelClick(panel); });
        if (panel == 4) panel4_ = item;
    }
    judges_->setMenu(judgePanels_);
    // Panel 4 is decided when the menu opens, because the chosen event can change between two
    // openings. It shows only when an event is chosen and its Event cell is "0", the same test
    // that sets `figures` in Context. Without a Scoring page the row counts as 0 and the item is
    // hidden.
    connect(judgePanels_, &QMenu::aboutToShow, this, [this] {
        ScoringPage* scoring = Scoring();
        const int row = scoring ? scoring->Session().layout.eventRow : 0;
        panel4_->setVisible(row > 0 &&
                            competition_.main.GridTimeTable.Cell(TimeTableCol::Event, row) == "0");
    });
    present_ = MakeControllerButton(this, "ButtonPresent");
    showTeam_ = MakeControllerButton(this, "ButtonShowTeam");
    pages->addWidget(startList_, 0, 0);
    pages->addWidget(officials_, 0, 1);
    pages->addWidget(judges_, 0, 2);
    pages->addWidget(present_, 1, 0);
    pages->addWidget(showTeam_, 1, 1);
    layout->addLayout(pages);

    // `overall` is a number here, not a flag: 1 for the routine's medals and 2 for the overall
    // ones, as MedalClick expects. The click handlers copy it together with `place`, since they
    // run long after this lambda's arguments are gone.
    auto medalMenu = [this](QPushButton* button, int overall) {
        auto* menu = new QMenu(button);
        menu->setObjectName(overall == 1 ? QStringLiteral("MenuMedals")
                                         : QStringLiteral("MenuMedalsOverall"));
        for (int place = 1; place <= 3; ++place) {
            QAction* item = menu->addAction(QString());
            item->setObjectName(QStringLiteral("Medal%1").arg(place));
            connect(item, &QAction::triggered, this,
                    [this, overall, place] { MedalClick(overall, place); });
        }
        button->setMenu(menu);
    };
    // Builds one group of four buttons and stores them through the pointer references, so both
    // groups share a layout and differ in object names and medal kind. Translate later reaches the
    // medal items through the button's menu, in the order gold, silver, bronze.
    auto resultGroup = [&](QGroupBox*& group, const char* name, QPushButton*& scores,
                           QPushButton*& prev, QPushButton*& ranks, QPushButton*& medals,
                           bool overall) {
        group = new QGroupBox(this);
        group->setObjectName(QString::fromLatin1(name));
        auto* grid = new QGridLayout(group);
        scores = MakeControllerButton(group, overall ? "ButtonShowOverallScores" : "ButtonShowScores");
        prev = MakeControllerButton(group, overall ? "ButtonShowOverallPrevScores" : "ButtonShowPrevScores");
        ranks = MakeControllerButton(group, overall ? "ButtonOverall" : "ButtonRanking");
        medals = MakeControllerButton(group, overall ? "ButtonMedalsOverall" : "ButtonMedals");
        medalMenu(medals, overall ? 2 : 1);
        grid->addWidget(scores, 0, 0);
        grid->addWidget(prev, 0, 1);
        grid->addWidget(ranks, 1, 0);
        grid->addWidget(medals, 1, 1);
        layout->addWidget(group);
    };
    resultGroup(routineGroup_, "GroupRoutine", scores_, prevScores_, ranks_, medals_, false);
    resultGroup(overallGroup_, "GroupOverall", overallScores_, overallPrevScores_, overallRanks_,
                overallMedals_, true);

    timerGroup_ = new QGroupBox(this);
    timerGroup_->setObjectName(QStringLiteral("GroupTimer"));
    auto* timer = new QHBoxLayout(timerGroup_);
    synStartStop_ = MakeControllerButton(timerGroup_, "SynStartStop");
    timerReset_ = MakeControllerButton(timerGroup_, "TimerReset");
    timer->addWidget(synStartStop_);
    timer->addWidget(timerReset_);
    // Hidden until PageGuard accepts a Present or ShowTeam page. Another accepted page hides it
    // again.
    timerGroup_->hide();
    layout->addWidget(timerGroup_);

    auto* templateRow = new QHBoxLayout;
    templates_ = new QComboBox(this);
    templates_->setObjectName(QStringLiteral("ScbTemplates"));
    templates_->setMinimumContentsLength(14);
    templates_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    send_ = MakeControllerButton(this, "ButtonSend");
    clear_ = MakeControllerButton(this, "ButtonClear");
    templateRow->addWidget(templates_, 1);
    templateRow->addWidget(send_);
    templateRow->addWidget(clear_);
    layout->addLayout(templateRow);

    officialResults_ = new QCheckBox(this);
    officialResults_->setObjectName(QStringLiteral("OfficialResults"));
    showDD_ = new QCheckBox(this);
    showDD_->setObjectName(QStringLiteral("ShowDD"));
    noDeductions_ = new QCheckBox(this);
    noDeductions_->setObjectName(QStringLiteral("NoDeductions"));
    for (QCheckBox* box : {officialResults_, showDD_, noDeductions_}) {
        box->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(box);
    }

    previewBox_ = new QGroupBox(this);
    previewBox_->setObjectName(QStringLiteral("PreviewBox"));
    auto* previewLayout = new QVBoxLayout(previewBox_);
    preview_ = new QPlainTextEdit(previewBox_);
    preview_->setObjectName(QStringLiteral("MainMemoSCB"));
    preview_->setReadOnly(true);
    preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
    preview_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The minimum size is measured from the fixed-width font, so the room for 44 characters by 16
    // lines follows the system's font size.
    const QFontMetrics metrics(preview_->font());
    preview_->setMinimumSize(metrics.horizontalAdvance(QString(44, QLatin1Char('M'))),
                             metrics.lineSpacing() * 16 + 12);
    previewLayout->addWidget(preview_);
    layout->addWidget(previewBox_, 1);

    // The timers are members and also have this window as parent, which lets them be found by
    // object name. They are not deleted twice: members are destroyed before the QObject base
    // deletes its children, and a destroyed timer takes itself off its parent's list.
    fiveSeconds_.setParent(this);
    fiveSeconds_.setObjectName(QStringLiteral("FiveSeconds"));
    fiveSeconds_.setInterval(kRotationInterval);
    synClockTimer_.setParent(this);
    synClockTimer_.setObjectName(QStringLiteral("SynClockTimer"));
    synClockTimer_.setInterval(kClockInterval);
    connect(&fiveSeconds_, &QTimer::timeout, this,
            [this] { RunPage([this] { FiveSecondsTimer(); }); });
    connect(&synClockTimer_, &QTimer::timeout, this,
            [this] { RunPage([this] { SynClockTimerTimer(); }); });

    // Sends a click through RunPage, so the handler runs inside RunCommand with ui_ at hand, just
    // as the timer ticks do. The member pointer is copied into the connection because `wire` is
    // local to the constructor.
    auto wire = [this](QPushButton* button, void (TScbController::*click)()) {
        connect(button, &QPushButton::clicked, this,
                [this, click] { RunPage([this, click] { (this->*click)(); }); });
    };
    wire(startList_, &TScbController::ButtonStartListClick);
    wire(officials_, &TScbController::ButtonOfficialsClick);
    wire(present_, &TScbController::ButtonPresentClick);
    wire(showTeam_, &TScbController::ButtonShowTeamClick);
    wire(ranks_, &TScbController::ButtonRankingClick);
    wire(overallRanks_, &TScbController::ButtonOverallClick);
    wire(synStartStop_, &TScbController::SynStartStopClick);
    wire(timerReset_, &TScbController::TimerResetClick);
    wire(send_, &TScbController::ButtonSendClick);
    wire(clear_, &TScbController::ButtonClearClick);
    // Tag 1 asks for the selected entry's scores and tag 2 for those of an earlier row. The bool
    // picks the overall page instead of the routine's.
    for (auto [button, tag, overall] :
         {std::tuple{scores_, 1, false}, std::tuple{prevScores_, 2, false},
          std::tuple{overallScores_, 1, true}, std::tuple{overallPrevScores_, 2, true}}) {
        connect(button, &QPushButton::clicked, this, [this, tag, overall] {
            RunPage([this, tag, overall] {
                overall ? ButtonShowOverallScoresClick(tag) : ButtonShowScoresClick(tag);
            });
        });
    }
    // Context reads this box when a page is composed, so the page on show has to be composed again
    // for the change to appear. Ranks start over from their first rows, as PageGuard resets the
    // slice. The score page is repeated with its tag and kind but not its row, so it takes the row
    // selected at that moment.
    connect(officialResults_, &QCheckBox::toggled, this, [this] {
        RunPage([this] {
            if (currentPage_ == ScbPage::Ranks)
                ButtonRankingClick();
            else if (currentPage_ == ScbPage::Overall)
                ButtonOverallClick();
            else if (currentPage_ == ScbPage::Scores && repeatScores_)
                repeatScores_();
        });
    });
    // The box and the competition's setting mirror each other: a toggle stores the value here, and
    // FormShow copies the setting back to the box when the window is shown.
    connect(noDeductions_, &QCheckBox::toggled, this,
            [this](bool on) { competition_.main.Settings.NoDeductions = on; });

    frame_.Texts().Add(*this, "ScbController", &TScbController::Translate);
    // The window is made with an empty page; with the generation off nothing is written.
    ButtonClearClick();
    GenerationChanged();
}

// Relabels the whole window and remembers the language, so the clock handlers can call it again
// with language_ just to refresh the Start/Stop caption. This is the window's language. The text
// on the scoreboard follows Settings.OutputFormat instead.
void TScbController::Translate(int language) {
    language_ = language;
    setWindowTitle(
        PickText(language, "Scoreboard Controller", "Contrôleur du tableau d`affichage"));
    startList_->setText(PickText(language, "Start List", "Liste de départ"));
    officials_->setText(PickText(language, "Officials", "Officiels"));
    judges_->setText(PickText(language, "Judges", "Juges"));
    for (int panel = 1; panel <= 4; ++panel)
        judgePanels_->actions()[panel - 1]->setText(
            PickText(language, "Panel &%1", "Panneau &%1").arg(panel));
    present_->setText(PickText(language, "Present Team", "Présenter l`équipe"));
    showTeam_->setText(PickText(language, "Show Team", "Montrer l`équipe"));
    routineGroup_->setTitle(PickText(language, "Routine", "Routine"));
    overallGroup_->setTitle(PickText(language, "Overall", "Cumulatif"));
    for (QPushButton* button : {scores_, overallScores_})
        button->setText(PickText(language, "Scores", "Pointages"));
    for (QPushButton* button : {prevScores_, overallPrevScores_})
        button->setText(PickText(language, "Prev. Scores", "Pointages préc."));
    ranks_->setText(PickText(language, "Ranks", "Rangs"));
    overallRanks_->setText(PickText(language, "Overall Ranks", "Rangs cumulés"));
    for (QPushButton* button : {medals_, overallMedals_}) {
        button->setText(PickText(language, "Medals", "Médailles"));
        const QList<QAction*> items = button->menu()->actions();
        items[0]->setText(PickText(language, "&1 - Gold", "&1 - Or"));
        items[1]->setText(PickText(language, "&2 - Silver", "&2 - Argent"));
        items[2]->setText(PickText(language, "&3 - Bronze", "&3 - Bronze"));
    }
    timerGroup_->setTitle(PickText(language, "Timer", "Chronomètre"));
    // The caption comes from the clock's state, so code that starts, stops or resets the clock has
    // to call Translate afterwards, not before.
    synStartStop_->setText(clock_.Running() ? PickText(language, "Stop Clock", "Arrêter")
                                            : PickText(language, "Start Clock", "Démarrer"));
    timerReset_->setText(PickText(language, "Reset", "Remise à zéro"));
    send_->setText(PickText(language, "Send", "Envoyer"));
    clear_->setText(PickText(language, "Clear", "Effacer"));
    officialResults_->setText(PickText(language, "Results are OFFICIAL", "Résultats OFFICIELS"));
    showDD_->setText(
        PickText(language, "Show DD on Start List", "Afficher le DD sur la liste de départ"));
    noDeductions_->setText(
        PickText(language, "Hide synchro deductions", "Masquer les déductions de synchronisation"));
    previewBox_->setTitle(PickText(language, "Main.txt Preview", "Aperçu de Main.txt"));
    GenerationChanged();
}

// The check mark of the menu command is the switch itself and no copy is kept here. If the frame
// has no such command, generation counts as off.
bool TScbController::Generation() const {
    const QAction* generation = frame_.Command("TurnOnMainTXT");
    return generation && generation->isChecked();
}

void TScbController::GenerationChanged() {
    // The style names the box by its object name, so the colour is set on the box and not on the
    // preview inside it. The menu text says what the next click will do: while generation is on it
    // reads "Turn OFF".
    const bool on = Generation();
    previewBox_->setStyleSheet(on ? QStringLiteral("QGroupBox#PreviewBox { color: green; }")
                                  : QStringLiteral("QGroupBox#PreviewBox { color: red; }"));
    if (QAction* generation = frame_.Command("TurnOnMainTXT"))
        generation->setText(on ? PickText(language_, "Turn OFF main.txt Generation",
                                          "Désactiver la génération de main.txt")
                               : PickText(language_, "Turn ON main.txt Generation",
                                          "Activer la génération de main.txt"));
}

void TScbController::WritePage() {
    // lines_ holds encoded bytes, so the preview has to decode them by the output language: GBK
    // for Chinese, Windows-1252 otherwise. The preview is filled before the file is tried, so the
    // page can be seen even when writing fails and a message follows. The tw:: prefix is needed
    // because this method hides the free function of the same name.
    const CodePage codePage = competition_.main.Settings.OutputFormat == ReportLanguage::Chinese
                                  ? CodePage::Gbk
                                  : CodePage::Windows1252;
    QStringList shown;
    for (const std::string& line : lines_) shown << ToQString(line, codePage);
    preview_->setPlainText(shown.join(QLatin1Char('\n')));
    if (const FileResult written =
            tw::WritePage(lines_, Generation(), competition_.main.DataFolder);
        !written)
        ShowFileError(ui_, "Cannot write", written.file, written.error);
}

void TScbController::RefreshTemplateList() {
    // The chosen text is read before clear() wipes it. If that name is gone, the first template is
    // selected. With no templates the index is -1, the current text is empty and ButtonSendClick
    // asks for a choice.
    const QString chosen = templates_->currentText();
    templates_->clear();
    const CodePage codePage = CompetitionCodePage(competition_.main.Settings);
    for (const std::string& name : TemplateNames(competition_.main.DataFolder, codePage))
        templates_->addItem(ToQString(name, codePage));
    const int found = templates_->findText(chosen);
    templates_->setCurrentIndex(found >= 0 ? found : (templates_->count() > 0 ? 0 : -1));
}

void TScbController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TScbController::FormShow() {
    // Placed on the first show only, so the operator can move the window and find it there again.
    // It goes inside the main window's top right corner: with a right edge of 1199 and a width of
    // 300, x is 1199 - 300 + 1 = 900 and the window covers 900 to 1199. The 1 is there because
    // QRect::right() is the last pixel inside.
    if (!placed_) {
        placed_ = true;
        adjustSize();
        const QRect main = mainWindow_->frameGeometry();
        move(main.right() - frameGeometry().width() + 1, main.top());
    }
    // The preview opens with what the page file holds, not with lines_, until the next WritePage
    // replaces it. A missing file is created empty, whatever the generation switch says. An
    // unreadable one leaves the preview blank.
    preview_->clear();
    const std::filesystem::path& folder = competition_.main.DataFolder;
    const std::optional<std::filesystem::path> existing = FindExisting(folder, kPageFileName);
    if (!existing) {
        if (const FileResult made = WriteFileAtomic(folder / std::string(kPageFileName), ""); !made)
            ShowFileError(ui_, "Cannot write", made.file, made.error);
    } else if (const std::optional<std::string> bytes = ReadFileBytes(*existing)) {
        preview_->setPlainText(ToQString(*bytes));
    }
    noDeductions_->setChecked(competition_.main.Settings.NoDeductions);
    RefreshTemplateList();
}

// Asked anew at each use and not stored, because the Scoring page may be built after this window.
ScoringPage* TScbController::Scoring() const { return scoringPage_ ? scoringPage_() : nullptr; }

bool TScbController::PageGuard(int page) {
    // The rotation stops before the checks, so a refused click also ends the turning of the page
    // on show, while currentPage_ keeps its value. Slice 0 makes the new page begin with its first
    // rows. After a true result the handlers use Scoring() without testing it for null.
    fiveSeconds_.stop();
    rotation_.slice = 0;
    ScoringPage* scoring = Scoring();
    if (frame_.NotebookPage() != Page::Scoring || !scoring ||
        scoring->Session().layout.eventRow <= 0)
        return false;
    timerGroup_->setVisible(page == ScbPage::Present || page == ScbPage::ShowTeam);
    currentPage_ = page;
    return true;
}

PageContext TScbController::Context() const {
    // Needs a Scoring page with an event chosen, which PageGuard has checked. It is built afresh
    // for each page and each rotation tick, so changed boxes and settings take effect the next
    // time a page is composed.
    const ScoringSession& session = Scoring()->Session();
    const MainFormStore& store = competition_.main;
    PageContext context;
    context.title = session.eventTitle;
    context.language = store.Settings.OutputFormat;
    context.officialResults = officialResults_->isChecked();
    context.showDD = showDD_->isChecked();
    context.system2022 = session.layout.system2022 && !session.layout.threePanel;
    context.figures = store.GridTimeTable.Cell(TimeTableCol::Event, session.layout.eventRow) == "0";
    context.otherLanguage = store.Settings.OtherLanguage;
    context.frenchInterface = store.Settings.Language == 1;
    return context;
}

int TScbController::SelectedRow() const {
    // Row 0 is the heading, so 0 can stand for "no entry selected". With a RowCount of 5, rows 1
    // to 4 are returned as they are, while -1 or 5 gives 0.
    const StringGrid& grid = Scoring()->Session().ScoringGrid;
    const int row = grid.CurrentRow();
    return row >= 1 && row < grid.RowCount() ? row : 0;
}

void TScbController::StartRotation(size_t rows) {
    // Call this after PageGuard, which has stopped the timer: a page that fits on one screen then
    // simply leaves it stopped.
    if (rotation_.Rotates(rows)) fiveSeconds_.start();
}

void TScbController::Finish() {
    // Activating the main window lets the operator go on typing scores after a click here. The
    // timer handlers call WritePage directly instead, so a tick does not pull the focus away from
    // another window.
    WritePage();
    if (mainWindow_) mainWindow_->activateWindow();
}

void TScbController::RunPage(const std::function<void()>& page) { RunCommand(ui_, page); }

void TScbController::ButtonStartListClick() {
    if (!PageGuard(ScbPage::StartList)) return;
    ScoringSession& session = Scoring()->Session();
    // The standings are built once per click. The rotation keeps paging through this same table,
    // so later changes to the scores wait for the next click.
    RebuildStandings(competition_, session, standings_);
    StartListPage(lines_, standings_, Context(), rotation_);
    // The heading row is not counted: a table of 13 rows holds 12 entries.
    StartRotation(static_cast<size_t>(standings_.RowCount() - 1));
    Finish();
}

void TScbController::ButtonOfficialsClick() {
    if (!PageGuard(ScbPage::Officials)) return;
    OfficialsPage(lines_, Scoring()->Session(), Context());
    Finish();
}

void TScbController::MenuPanelClick(int panel) {
    if (!PageGuard(ScbPage::Judges)) return;
    JudgePanelPage(lines_, competition_, Scoring()->Session(), Context(), panel);
    Finish();
}

void TScbController::ButtonPresentClick() {
    if (!PageGuard(ScbPage::Present)) return;
    const int row = SelectedRow();
    // Without a selected entry nothing is composed or written, and the preview and page file keep
    // the previous page.
    if (row == 0) return;
    const ScoringSession& session = Scoring()->Session();
    const PageContext context = Context();
    const int entry = EntryRowOf(session.ScoringGrid, row, competition_.main.GridTeamComposition);
    PresentTeamPage(lines_, context, session.ScoringGrid.Cell(ScoringCol::Order, row),
                    EntryName(competition_, entry, context.figures));
    Finish();
}

void TScbController::ButtonShowTeamClick() {
    if (!PageGuard(ScbPage::ShowTeam)) return;
    const int row = SelectedRow();
    if (row == 0) return;
    const ScoringSession& session = Scoring()->Session();
    const StringGrid& grid = session.ScoringGrid;
    const PageContext context = Context();
    const std::string& order = grid.Cell(ScoringCol::Order, row);
    // In Chinese the heading is the start order and the translated "No.", without the entry's
    // name. Other languages look up the entry and put order and name on one line. The result is
    // kept in teamHeading_ because the rotation repeats it above the later names.
    if (context.language == ReportLanguage::Chinese) {
        teamHeading_ = order + " " + TranslateLabel(context.language, "No.");
    } else {
        const int entry = EntryRowOf(grid, row, competition_.main.GridTeamComposition);
        teamHeading_ = EntryLine(context, order, EntryName(competition_, entry, context.figures));
    }
    // The swimmer and reserve columns are worked out from the number of judges per panel, so they
    // have to be looked up with this event's layout.
    const int judges = session.layout.judgesPerPanel;
    teamNames_ = TeamNames(grid.Cell(ScoringCol::Swimmers(judges), row),
                           grid.Cell(ScoringCol::Reserves(judges), row), context.otherLanguage);
    TeamPage(lines_, context, teamHeading_, teamNames_, rotation_);
    StartRotation(teamNames_.size());
    Finish();
}

void TScbController::ButtonShowScoresClick(int tag) { ShowScores(tag, false); }

void TScbController::ButtonShowOverallScoresClick(int tag) { ShowScores(tag, true); }

void TScbController::ShowScores(int tag, bool overall) {
    ScoringPage* scoring = Scoring();
    if (!scoring) return;
    int row = SelectedRow();
    // The earlier row is looked for before PageGuard runs. When there is none, the message appears
    // and the page on show, with its rotation, is left undisturbed.
    if (tag == 2 && row != 0) {
        row = PreviousScoresRow(scoring->Session(), row);
        if (row == 0) {
            ui_.Message(MessageKind::Information, {"Nothing to display", "Rien à afficher"_w});
            return;
        }
    }
    // PageGuard stands first in the test, so it runs even when no row is selected. The page is
    // then not composed and the old lines stay.
    if (!PageGuard(ScbPage::Scores) || row == 0) return;
    // The overall page is the routine's own when the event carries nothing over.
    (overall ? OverallScoresPage : ScoresPage)(lines_, competition_, scoring->Session(), Context(),
                                               row, noDeductions_->isChecked());
    repeatScores_ = [this, tag, overall] { ShowScores(tag, overall); };
    Finish();
}

void TScbController::ButtonRankingClick() {
    if (!PageGuard(ScbPage::Ranks)) return;
    RebuildStandings(competition_, Scoring()->Session(), standings_);
    RanksPage(lines_, standings_, Context(), ScoreboardCol::Routine, rotation_);
    StartRotation(static_cast<size_t>(standings_.RowCount() - 1));
    Finish();
}

void TScbController::ButtonOverallClick() {
    if (!PageGuard(ScbPage::Overall)) return;
    ScoringSession& session = Scoring()->Session();
    RebuildStandings(competition_, session, standings_);
    // The final column is used when the session shows an overall column, otherwise the routine's.
    // FiveSecondsTimer makes the same choice again, and the two have to agree or the ranking would
    // change column as it turns.
    RanksPage(lines_, standings_, Context(),
              OverallColumnShown(session) ? ScoreboardCol::Final : ScoreboardCol::Routine,
              rotation_);
    StartRotation(static_cast<size_t>(standings_.RowCount() - 1));
    Finish();
}

void TScbController::MedalClick(int overall, int place) {
    if (!PageGuard(ScbPage::Medals)) return;
    ScoringSession& session = Scoring()->Session();
    RebuildStandings(competition_, session, standings_);
    const PageContext context = Context();
    // Overall medals use the final column except in a figures event. MedalClick(2, 1) there takes
    // the routine column, just as MedalClick(1, 1) does.
    const int column =
        overall == 1 || context.figures ? ScoreboardCol::Routine : ScoreboardCol::Final;
    const int medallist = MedalsPage(lines_, competition_, standings_, context, place, column,
                                     session.layout.eventRow, rotation_);
    // With 0 there is no medallist to look up, so nothing is sent out. Any other value is a row of
    // GridTeamComposition, from which the names are read below.
    if (medallist == 0) return;
    const StringGrid& entries = competition_.main.GridTeamComposition;
    // The fifth line of the page just composed becomes the heading for the turns that follow.
    // Those are drawn by TeamPage, as for ShowTeam, so both it and the names must be set before
    // the rotation starts.
    teamHeading_ = lines_[4];
    teamNames_ = TeamNames(entries.Cell(EntryCol::Swimmers, medallist),
                           entries.Cell(EntryCol::Reserves, medallist), context.otherLanguage);
    StartRotation(teamNames_.size());
    Finish();
}

void TScbController::SynStartStopClick() {
    const int language = competition_.main.Settings.OutputFormat;
    if (!clock_.Running()) {
        clock_.Start(timeOfDay());
        synClockTimer_.start();
    } else {
        synClockTimer_.stop();
        lines_[0] = clock_.Stop(timeOfDay(), language);
        Finish();
    }
    Translate(language_);
}

void TScbController::SynClockTimerTimer() {
    // Each tick hands the clock the current time of day, not a count of ticks. Only the first line
    // changes, so the body of the page stays as it was.
    lines_[0] = clock_.Tick(timeOfDay(), competition_.main.Settings.OutputFormat);
    WritePage();
}

void TScbController::TimerResetClick() {
    synClockTimer_.stop();
    lines_[0] = clock_.Reset(competition_.main.Settings.OutputFormat);
    Translate(language_);
    Finish();
}

void TScbController::ButtonSendClick() {
    // The name goes back to bytes with the code page that RefreshTemplateList used to show it.
    // Another one could spell a different file name.
    const CodePage codePage = CompetitionCodePage(competition_.main.Settings);
    const std::string name = FromQString(templates_->currentText(), codePage);
    if (name.empty()) {
        ui_.Message(MessageKind::Information,
                    {"Choose a template first", "Choisissez d`abord un modèle"_w});
        return;
    }
    const std::filesystem::path file = TemplatePath(competition_.main.DataFolder, name, codePage);
    // The list may be older than the folder, so the file is looked for again. Until its bytes have
    // been read, neither the page on show nor its rotation is touched.
    const std::optional<std::string> bytes = IsFile(file) ? ReadFileBytes(file) : std::nullopt;
    if (!bytes) {
        ui_.Message(MessageKind::Error,
                    Bilingual("Could not find file:\r" + ShownPath(file, codePage)));
        return;
    }
    fiveSeconds_.stop();
    lines_ = TemplatePage(*bytes);
    currentPage_ = ScbPage::None;
    Finish();
}

void TScbController::ButtonClearClick() {
    fiveSeconds_.stop();
    synClockTimer_.stop();
    currentPage_ = ScbPage::None;
    // The text that Reset returns is dropped because the next step blanks each line anyway.
    // Translate comes last so that the Start/Stop caption is read from the reset clock.
    clock_.Reset(0);
    lines_.fill(" ");
    Finish();
    Translate(language_);
}

void TScbController::FiveSecondsTimer() {
    if (!Scoring()) {
        fiveSeconds_.stop();
        return;
    }
    // The click showed slice 0, so the first tick moves to slice 1. The page functions get the
    // raised slice and the data kept from the click.
    ++rotation_.slice;
    // The clock keeps line 1 while the body moves on.
    const std::string clock = lines_[0];
    const PageContext context = Context();
    switch (currentPage_) {
        case ScbPage::StartList:
            StartListPage(lines_, standings_, context, rotation_);
            break;
        case ScbPage::Ranks:
            RanksPage(lines_, standings_, context, ScoreboardCol::Routine, rotation_);
            break;
        case ScbPage::Overall:
            RanksPage(lines_, standings_, context,
                      OverallColumnShown(Scoring()->Session()) ? ScoreboardCol::Final
                                                               : ScoreboardCol::Routine,
                      rotation_);
            break;
        case ScbPage::ShowTeam:
        case ScbPage::Medals:
            TeamPage(lines_, context, teamHeading_, teamNames_, rotation_);
            break;
        // The remaining pages do not turn, so a tick that finds one of them stops the timer and
        // leaves the lines alone.
        default:
            fiveSeconds_.stop();
            return;
    }
    // The page functions fill lines_ as a whole, so the saved time is put back while the clock
    // runs. When it is stopped, the new page's own first line stands.
    if (clock_.Running()) lines_[0] = clock;
    WritePage();
}

void WireScoreboardCommands(PageFrame& frame, QWidget& mainWindow, Competition& competition, Ui& ui,
                            std::function<ScoringPage*()> scoringPage) {
    // The main window is the parent and deletes the controller, so the handlers below can hold the
    // bare pointer. They also keep references to the frame, competition and ui, which must outlive
    // the commands.
    auto* controller =
        new TScbController(frame, competition, ui, std::move(scoringPage), &mainWindow);
    if (QAction* generation = frame.Command("TurnOnMainTXT")) generation->setCheckable(true);
    // The action has flipped its check mark already.
    frame.WireCommand("TurnOnMainTXT", [controller] { controller->GenerationChanged(); });
    // show() leads to FormShow only when the window was hidden. raise() brings it forward when it
    // is already open.
    frame.WireCommand("ShowControllerWindow1", [controller] {
        controller->show();
        controller->raise();
    });
    frame.WireCommand("Openfilelocationofmain1", [&frame, &competition, &ui] {
        const std::filesystem::path& folder = competition.main.DataFolder;
        if (FindExisting(folder, kPageFileName))
            frame.GetShell().OpenFolder(folder);
        else
            ui.Message(MessageKind::Information,
                       "Sorry, the file has never been created or has been moved.\rPlease turn "
                       "ON main.txt generation to create the file");
    });
    // The editor is made when first opened, not while the program starts, and kept from then on.
    frame.WireCommand("OpentheFreeTextEditor1", [&frame, &competition, &ui, &mainWindow,
                                                 controller] {
        // The editor is found by its type among the main window's direct children, so no pointer
        // to it is kept. This works because it is created with the main window as parent. With
        // another parent the search would fail and each command would make a new editor.
        auto* editor = mainWindow.findChild<TFreeTextForm*>(QString(), Qt::FindDirectChildrenOnly);
        if (!editor) editor = new TFreeTextForm(frame, competition, ui, *controller, &mainWindow);
        editor->show();
        editor->raise();
    });
}

}  // namespace tw
