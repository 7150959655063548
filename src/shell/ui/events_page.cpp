/*
 * Presents the timetable's events in a grid filtered by day, beside lists of event reports and
 * judge slips, and opens a chosen event in the team builder. The event rows, the day tabs and the
 * chosen tab live in the competition's main store, and the widgets only mirror them. Whoever
 * rebuilds the stored list must therefore call GridChanged on the model and then filter the rows
 * again. Entering the page rebuilds list and tabs, while ShowStore shows what the store already
 * holds. Reports leave as a signal, judge slips as commands of the main form.
 */
#include "shell/ui/events_page.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "data/competitor_views.h"
#include "data/dictionary.h"
#include "entries/ui/team_form.h"
#include "platform/dialogs/command.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/ui/qt_text.h"
#include "scoring/event_grids.h"
#include "shell/list_pages.h"
#include "shell/ui/list_grid.h"
#include "shell/ui/main_form.h"

namespace tw {

namespace {

// The style sheet takes 20 off this, so a day tab gets a minimum width of 120 pixels.
constexpr int kDayTabWidth = 140;

// The judge slips; they are printed in English whatever the interface language.
constexpr std::array<std::string_view, 7> kJudgeSlips = {
    "Elements Judge Slips", "Artistic Impression Judge Slips", "STC Judge Slips",
    "DTC Judge Slips",      "DTC Coach Cards Slips",           "DTC Coach Cards Explanations",
    "ALL Judge Slips"};

}  // namespace

// Builds the widgets as children of the page, so Qt deletes them with it. Bilingual texts are
// registered with captions_ as the widgets are made, which lets Retranslate switch them together
// later.
EventsPage::EventsPage(TMainForm& frame, Competition& competition, Ui& ui, QWidget* parent)
    : StorePage(parent), frame_(frame), competition_(competition), ui_(ui) {
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    layout->addLayout(left);
    auto label = [&](const char* name, Caption caption) {
        auto* text = new QLabel(this);
        text->setObjectName(QString::fromLatin1(name));
        text->setWordWrap(true);
        captions_.Add(text, caption);
        return text;
    };
    left->addWidget(
        label("LabelEventReports", {"Events: Double Click to Generate the report",
                                    "Épreuves: double clic pour générer le rapport"_w}));
    reportList_ = new QListWidget(this);
    reportList_->setObjectName(QStringLiteral("ReportList2A"));
    // Items follow the order of kReportList2A, and Retranslate and SelectedReport both take a list
    // row as an index into it. Sorting the list or inserting an item would break that match.
    for (const TextPair& item : kReportList2A) reportList_->addItem(ToQString(item.english));
    // Qt emits itemEntered only while mouse tracking is on. The tooltip repeats the item's text
    // because the list has a fixed width of 250, which can cut off a long report name.
    reportList_->setMouseTracking(true);
    connect(reportList_, &QListWidget::itemEntered, this,
            [this](QListWidgetItem* item) { reportList_->setToolTip(item->text()); });
    connect(reportList_, &QListWidget::itemDoubleClicked, this, [this] { emit ReportRequested(); });
    left->addWidget(reportList_, 3);
    left->addWidget(label("LabelJudgeSlips", {"Judge Slips: Double Click to Generate the report",
                                              "Feuilles des juges: double clic pour générer le "
                                              "rapport"}));
    judgeSlips_ = new QListWidget(this);
    judgeSlips_->setObjectName(QStringLiteral("ReportListJudgeSlips"));
    for (std::string_view item : kJudgeSlips) judgeSlips_->addItem(ToQString(item));
    connect(judgeSlips_, &QListWidget::itemDoubleClicked, this, [this] { JudgeSlipsDblClick(); });
    left->addWidget(judgeSlips_, 2);
    auto* combined = new QCheckBox(this);
    combined->setObjectName(QStringLiteral("PrintCombined"));
    captions_.Add(combined, {"Print Combined (same start times)",
                             "Imprimer combiné (même heure de départ)"_w});
    left->addWidget(combined);
    auto* open = new QPushButton(this);
    open->setObjectName(QStringLiteral("OpenandScore"));
    captions_.Add(
        open, {"     Open and\r\nManage this Event", "     Ouvrir et\r\ngérer cette épreuve"_w});
    // The button carries no row of its own: GridEventsDblClick works out the event from the grid's
    // tag and current row, just as for a double click.
    connect(open, &QPushButton::clicked, this,
            [this] { RunCommand(ui_, [this] { GridEventsDblClick(); }); });
    left->addWidget(open);
    reportList_->setFixedWidth(250);
    judgeSlips_->setFixedWidth(250);

    auto* right = new QVBoxLayout;
    layout->addLayout(right, 1);
    tabs_ = MakeTabRow(this, "EventGroupTabs");
    tabs_->setStyleSheet(
        QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(kDayTabWidth - 20));
    right->addWidget(tabs_);
    MainFormStore& store = competition_.main;
    // The look callback keeps a reference to the store, so the competition must outlive this grid.
    grid_ = MakeListGrid(this, "GridEvents", store.GridEvents, 1, ListGrid::Events,
                         {[&store](int col, int row) { return EventsCellLook(store, col, row); }});
    right->addWidget(grid_, 1);
    right->addWidget(label("LabelManageEvent", {"Double click to manage the start list / draw.",
                                                "Double clic pour gérer la liste de départ / le "
                                                "tirage."_w}));
    grid_->setMouseTracking(true);
    // The language is read at each hover, so this hint needs no entry in captions_. Cursor and
    // tooltip are set on the viewport, the widget that lies under the mouse in an item view.
    connect(grid_, &QAbstractItemView::entered, this, [this](const QModelIndex& index) {
        const bool invite = index.column() == EventsCol::SwimmersOrder;
        const bool french = competition_.main.Settings.Language == kFrench;
        grid_->viewport()->setCursor(invite ? Qt::PointingHandCursor : Qt::ArrowCursor);
        grid_->viewport()->setToolTip(invite
                                          ? QString::fromLatin1(french ? "double clic pour modifier"
                                                                       : "double click to modify")
                                          : QString());
    });
    connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
        // ShownOnDayTab is given the store and not the tab number, so the choice has to be stored
        // before ShowRows filters.
        competition_.main.DayTabChoice[DayTabRow::Events] = tab;
        ShowRows();
    });
    connect(grid_, &QAbstractItemView::doubleClicked, this,
            [this] { RunCommand(ui_, [this] { GridEventsDblClick(); }); });
    // The registered action captures this page and may be called only while the page exists.
    frame_.RegisterPageGrid(PageGrid::Events, grid_, [this] { GridEventsDblClick(); });
}

// The event list is rebuilt each time the page is entered, which follows at once.
void EventsPage::ShowStore() {
    const MainFormStore& store = competition_.main;
    // The model is told of the change before the rows are filtered, so that the filter meets the
    // rows the store has now.
    grid_->GridModel()->GridChanged();
    ShowDayTabs(*tabs_, store.DayTabs, store.DayTabChoice[DayTabRow::Events]);
    ShowRows();
}

void EventsPage::Retranslate() {
    const int language = competition_.main.Settings.Language;
    // The texts exist in English and French only; with another language setting the page keeps
    // what it shows.
    if (language != kEnglish && language != kFrench) return;
    captions_.Apply(language);
    // Changing the text in place keeps the selected report, which clearing and refilling the list
    // would lose. The judge slips are left alone.
    for (int row = 0; row < reportList_->count(); ++row)
        reportList_->item(row)->setText(
            ToQString(kReportList2A[static_cast<size_t>(row)].In(language)));
}

// Rebuilds the stored data first and the display after it: ShowRows comes last because it depends
// on both the new events and the chosen day tab.
void EventsPage::PageEntered() {
    MainFormStore& store = competition_.main;
    BuildClubList(competition_);
    RunCommand(ui_, [this] { BuildScoringEventList(competition_); });
    BuildDayTabs(store);
    grid_->GridModel()->GridChanged();
    // Widths are fitted after GridChanged, so that they suit the new texts and not those of the
    // previous list.
    FitColumnsToText(*grid_, {EventsCol::Group, EventsCol::Event});
    ShowDayTabs(*tabs_, store.DayTabs, store.DayTabChoice[DayTabRow::Events]);
    ShowRows();
}

// Filters by the day text in the store's grid. It has to run again after each rebuild or change of
// tab, as the result is not kept up to date by itself.
void EventsPage::ShowRows() {
    const MainFormStore& store = competition_.main;
    FilterRows(*grid_, [&store](int row) {
        return ShownOnDayTab(store, DayTabRow::Events, store.GridEvents.Cell(EventsCol::Day, row));
    });
}

int EventsPage::SelectedReport() const { return reportList_->currentRow(); }

// The two arrays are paired by position: row 2, "STC Judge Slips", triggers STCJudgeSlips1.
// Sharing the size makes a surplus command fail to compile, but a missing one would leave a null
// pointer at the end.
void EventsPage::JudgeSlipsDblClick() {
    // Each item runs its menu command, which takes this page's event and "Print Combined".
    static constexpr std::array<const char*, kJudgeSlips.size()> kCommands = {
        "ElementsJudgeSlips1", "ArtisticImpressionJudgeSlips1", "STCJudgeSlips1",
        "DTCJudgeSlips1",      "DTCCoachCardsSlips1",           "DTCCoachCardsExplanations1",
        "CreateALLJudgeSlipsthisevent1"};
    // With nothing selected the row is -1, which would turn into a huge array index below.
    if (judgeSlips_->currentRow() < 0) judgeSlips_->setCurrentRow(0);
    // A name for which the form returns no action is passed over silently.
    if (QAction* command = frame_.Command(kCommands[static_cast<size_t>(judgeSlips_->currentRow())]))
        command->trigger();
}

void EventsPage::GridEventsDblClick() {
    StringGrid& events = competition_.main.GridEvents;
    // The tag and the current row are both handed over, and the choice between them is made there.
    const EventToOpen open =
        ChooseEventToOpen(competition_.main, events.Tag(), events.CurrentRow());
    // Messages come before the row test, so the user also hears why an event can't be opened.
    for (const Bilingual& message : open.messages) ui_.Message(MessageKind::Information, message);
    if (!open.row) return;
    // The form is made once and reused for later events. The main form is passed twice, as a
    // reference to work with and as the Qt parent that deletes the team form.
    if (!teamForm_) teamForm_ = new TTeamForm(competition_, ui_, frame_, &frame_);
    teamForm_->OpenTeamBuilder(open.group, open.event, open.round, open.use2022, open.figures);
    // Once the team builder returns, the list is rebuilt to pick up changes made in it. The day
    // tabs are not rebuilt here, so the chosen day stays.
    RunCommand(ui_, [this] { BuildScoringEventList(competition_); });
    grid_->GridModel()->GridChanged();
    ShowRows();
}

}  // namespace tw
