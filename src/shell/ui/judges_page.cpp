/*
 * Lists the officials on the left and the events with their judges on the right, and opens either
 * kind in the editor. The two grids are linked through the main store: selecting an event marks
 * its judges there, and the officials are repainted from it. Changes go into the store first,
 * after which ShowJudges or ShowRows brings the views into line. Store rows and view rows are
 * numbered separately, so GridRow and ModelRow must convert between them.
 */
#include "shell/ui/judges_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

#include "data/member_grids.h"
#include "editor/ui/editor_form.h"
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

const Caption kEventHint{"double click to edit", "double clic pour modifier"};
const Caption kJudgeSortHint{"click to change order", "clic pour changer l`ordre"};

// Callers pass viewports and headers, as those are the widgets under the mouse, not the grid
// around them.
void SetHint(QWidget* widget, const QString& text) {
    widget->setToolTip(text);
    widget->setStatusTip(text);
}

}  // namespace

JudgesPage::JudgesPage(TMainForm& frame, Competition& competition, Ui& ui, QWidget* parent)
    : StorePage(parent), frame_(frame), competition_(competition), ui_(ui) {
    MainFormStore& store = competition_.main;
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    layout->addLayout(left);
    auto* search = new QHBoxLayout;
    left->addLayout(search);
    auto* searchLabel = new QLabel(this);
    searchLabel->setObjectName(QStringLiteral("LabelSearchJudge"));
    captions_.Add(searchLabel, {"Search", "Chercher"});
    search->addWidget(searchLabel);
    searchJudge_ = new QLineEdit(this);
    searchJudge_->setObjectName(QStringLiteral("SearchJudge"));
    search->addWidget(searchJudge_, 1);
    partJudges_ = new QCheckBox(this);
    partJudges_->setObjectName(QStringLiteral("PartJudges"));
    captions_.Add(partJudges_, {"Participating Judges", "Juges participants"});
    left->addWidget(partJudges_);
    judges_ =
        MakeListGrid(this, "GridJudges", store.GridJudges, 1, ListGrid::Judges,
                     {[&store](int col, int row) { return JudgesCellLook(store, col, row); }});
    left->addWidget(judges_, 1);
    // Hints are registered as functions because they are not a widget's own text; this way they
    // change language along with the labels.
    captions_.Add([this](const QString& text) { SetHint(judges_->viewport(), text); }, kEditHint);
    captions_.Add([this](const QString& text) { SetHint(judges_->horizontalHeader(), text); },
                  kJudgeSortHint);
    // A click on a heading sorts the officials by that column.
    judges_->horizontalHeader()->setSectionsClickable(true);
    connect(judges_->horizontalHeader(), &QHeaderView::sectionPressed, this, [this](int col) {
        // Column 0 is not sortable. For the others the column is stored first, because
        // BuildJudgesGrid receives only the competition and has to find the order there.
        if (col <= 0) return;
        competition_.main.JudgeSortColumn = col;
        BuildJudgesGrid(competition_);
        ShowJudges();
    });

    auto* right = new QVBoxLayout;
    layout->addLayout(right, 1);
    tabs_ = MakeTabRow(this, "JudgeGroupTabs");
    right->addWidget(tabs_);
    events_ =
        MakeListGrid(this, "GridJudgeEvents", store.GridJudgeEvents, 1, ListGrid::JudgeEvents,
                     {[&store](int col, int row) { return JudgeEventsCellLook(store, col, row); }});
    right->addWidget(events_, 1);
    captions_.Add([this](const QString& text) { SetHint(events_->viewport(), text); }, kEventHint);

    connect(searchJudge_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Runs at each keystroke. Without a match the selection stays where it was; with one, the
        // store's current row and the view's selection are moved together.
        if (auto row = FindOfficialRow(competition_.main.GridJudges, FromQString(text))) {
            competition_.main.GridJudges.SetCurrentRow(*row);
            judges_->selectRow(judges_->GridModel()->ModelRow(*row));
        }
    });
    connect(partJudges_, &QCheckBox::clicked, this, [this] { PartJudgesClick(); });
    connect(judges_, &QAbstractItemView::doubleClicked, this,
            [this] { RunCommand(ui_, [this] { GridJudgesDblClick(); }); });
    connect(events_, &QAbstractItemView::doubleClicked, this,
            [this] { RunCommand(ui_, [this] { GridJudgeEventsDblClick(); }); });
    // This listens to the selection model the view has now; giving the view another model would
    // replace it and silence the connection.
    connect(events_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The current row becomes invalid when the selection goes away, for instance on a
                // model reset. The marks then stay as they are.
                if (!current.isValid()) return;
                MarkEventJudges(competition_.main, events_->GridModel()->GridRow(current.row()));
                // Marking affects how the cells look and not which rows there are, so a repaint is
                // enough.
                judges_->viewport()->update();
            });
    connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
        // Stored before filtering, as the filter reads the chosen tab from the store. The choice
        // is kept apart from that of the Events page.
        competition_.main.DayTabChoice[DayTabRow::Judges] = tab;
        ShowRows();
    });
    frame_.RegisterPageGrid(PageGrid::Judges, judges_, [this] { GridJudgesDblClick(); });
    frame_.RegisterPageGrid(PageGrid::JudgeEvents, events_, [this] { GridJudgeEventsDblClick(); });
}

// The event list is rebuilt each time the page is entered, which follows at once.
void JudgesPage::ShowStore() {
    const MainFormStore& store = competition_.main;
    // The box is connected through clicked, which setChecked does not emit, so showing the stored
    // state doesn't set off PartJudgesClick.
    partJudges_->setChecked(store.PartJudges);
    events_->GridModel()->GridChanged();
    ShowDayTabs(*tabs_, store.DayTabs, store.DayTabChoice[DayTabRow::Judges]);
    ShowRows();
    ShowJudges();
}

void JudgesPage::Retranslate() { captions_.Apply(competition_.main.Settings.Language); }

// Rebuilds the events and day tabs but not the officials, which are only shown again from the
// store.
void JudgesPage::PageEntered() {
    MainFormStore& store = competition_.main;
    RunCommand(ui_, [this] { BuildScoringEventList(competition_); });
    BuildDayTabs(store);
    events_->GridModel()->GridChanged();
    FitColumnsToText(*events_, {JudgeEventsCol::Group, JudgeEventsCol::Event});
    ShowDayTabs(*tabs_, store.DayTabs, store.DayTabChoice[DayTabRow::Judges]);
    ShowRows();
    ShowJudges();
}

// Fits the officials' columns and then fixes the grid's width to them, leaving the remaining space
// to the events. It must follow any rebuild of the officials.
void JudgesPage::ShowJudges() {
    judges_->GridModel()->GridChanged();
    FitColumnsToText(*judges_);
    StringGridModel* model = judges_->GridModel();
    int width = 0;
    // Negative widths count as zero. With columns of 40, 120 and -1, a scroll bar of 16 and a
    // frame of 1, the grid becomes 160 + 16 + 2 + 2 = 180 wide.
    for (int col = 0; col < model->columnCount(); ++col) width += std::max(model->ColWidth(col), 0);
    judges_->setFixedWidth(width + judges_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                           2 * judges_->frameWidth() + 2);
}

// The day tabs limit the events only; the officials stay listed whatever the day.
void JudgesPage::ShowRows() {
    const MainFormStore& store = competition_.main;
    FilterRows(*events_, [&store](int row) {
        return ShownOnDayTab(store, DayTabRow::Judges,
                             store.GridJudgeEvents.Cell(JudgeEventsCol::Day, row));
    });
}

void JudgesPage::PartJudgesClick() {
    MainFormStore& store = competition_.main;
    StringGrid& judges = store.GridJudges;
    // The name is read before the rebuild, after which the same row number may belong to somebody
    // else.
    const std::string name = judges.Cell(JudgeCol::Name, judges.CurrentRow());
    store.PartJudges = partJudges_->isChecked();
    BuildJudgesGrid(competition_);
    // Row 1 is the fallback for a selected official who is no longer in the list; otherwise the
    // search by name moves on from it.
    judges.SetCurrentRow(1);
    SelectRowByKey(judges, JudgeCol::Name, name);
    ShowJudges();
}

// Takes the row from the grid's tag, where zero or less means that there is no official to edit.
// The list is shown again whatever the outcome of the editor.
void JudgesPage::GridJudgesDblClick() {
    const int row = competition_.main.GridJudges.Tag();
    if (row <= 0) return;
    frame_.Editor().EditOfficial(row);
    ShowJudges();
}

void JudgesPage::GridJudgeEventsDblClick() {
    MainFormStore& store = competition_.main;
    const int index = store.GridJudgeEvents.Tag();
    // The upper bound guards against a tag left from a longer list.
    if (index <= 0 || index >= store.GridJudgeEvents.RowCount()) return;
    EventOfficialsSheet sheet = OpenEventOfficials(store, index);
    TEditorForm& editor = frame_.Editor();
    editor.SetDeleteEnabled(true);
    // The editor works on the sheet, and a false result returns before anything is written back to
    // the event.
    if (!editor.EditEventOfficials(sheet.caption, sheet.judges, sheet.jury, sheet.all)) return;
    // The order matters: the event is stored, the list is rebuilt from it, and only then are the
    // rows shown and filtered.
    StoreEventOfficials(store, index, sheet.judges, sheet.jury);
    BuildScoringEventList(competition_);
    events_->GridModel()->GridChanged();
    ShowRows();
    // Uses the row number read before the rebuild, so it relies on the events keeping their order.
    // Marking comes before ShowJudges, which then displays the new marks.
    MarkEventJudges(store, index);
    ShowJudges();
}

}  // namespace tw
