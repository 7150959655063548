/*
 * Shows the competitors in three views, swimmers, fees and medals, over three grids of the store,
 * with a side panel that changes along with the view. ModeTabChanged is the common path: it
 * records the mode, builds the fees or medals grid, turns both stacks and calls ShowViews, which
 * sets widths, filters rows by group and shows the preview. Entering the page and finishing a
 * swimmer's edit both end there. The mode and group tabs live in the store's CompetitorPage, so
 * handlers write them there before refreshing. Edits take their row from the grid's tag and go
 * through the frame's editor.
 */
#include "shell/ui/competitors_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "data/competitor_views.h"
#include "data/grid_layouts.h"
#include "data/text_helpers.h"
#include "editor/ui/editor_form.h"
#include "platform/dialogs/command.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/ui/qt_text.h"
#include "shell/list_pages.h"
#include "shell/ui/list_grid.h"
#include "shell/ui/main_form.h"

namespace tw {

namespace {

namespace Mode {
// One number serves as index of the mode tab, of the view stack and of the side panel stack, and
// is kept in the store as modeTab. Widgets have to be added to both stacks in this order.
enum : int { Swimmers = 0, Fees, Medals };
}

// The columns the fees and medals views share with the swimmers view: name to country.
constexpr int kFixedCompetitorCols = 8;

constexpr int kSidePanelWidth = 200;

const Caption kEditSwimmerHint{"double click to edit swimmer or press Enter",
                        "double clic pour modifier nageuse"};
const Caption kAddHint{"double click to add a new swimmer",
                       "double clic pour ajouter une nouvelle nageuse"};
const Caption kSwimmerSortHint{"double click to change order", "double clic pour changer l`ordre"};

// A small grid of the side panel, its rows from row 1.
StringGridView* DetailsGrid(QWidget* parent, const char* name, StringGrid& grid,
                            StringGridModel*& model, ListGrid widths, bool heading) {
    auto* view = new StringGridView(parent);
    view->setObjectName(QString::fromLatin1(name));
    // The model is handed back through the reference parameter, since the caller has to call
    // GridChanged on it after filling the grid.
    model = new StringGridModel(grid, 1, view);
    const std::vector<int> designed = GridColumnWidths(widths);
    for (int col = 0; col < static_cast<int>(designed.size()); ++col)
        model->SetColWidth(col, designed[static_cast<size_t>(col)]);
    view->SetGridModel(model);
    // Without a heading, row 0 of the grid still exists but is not seen: the table begins at row 1
    // either way.
    view->horizontalHeader()->setVisible(heading);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

void FillDetails(StringGrid& grid, const DetailRows& rows, int atLeast) {
    // Cuts the old rows but keeps row 0, where the medals panel has its heading.
    grid.SetRowCount(1);
    // Writing at the row count appends: with three detail rows the count goes from 1 to 4.
    for (const std::vector<std::string>& row : rows) grid.SetRow(grid.RowCount(), row);
    // With atLeast 2 and no details, one blank row remains under the heading; with atLeast 1 none
    // does.
    if (grid.RowCount() < atLeast) grid.SetRowCount(atLeast);
}

}  // namespace

CompetitorsPage::CompetitorsPage(TMainForm& frame, Competition& competition, Ui& ui,
                                 QWidget* parent)
    : StorePage(parent), frame_(frame), competition_(competition), ui_(ui) {
    // The drawing functions below capture this reference and use it for as long as the views
    // paint, so the competition has to outlive the page.
    MainFormStore& store = competition_.main;
    auto* layout = new QVBoxLayout(this);
    groupTabs_ = MakeTabRow(this, "CompetitorGroupTabs");
    layout->addWidget(groupTabs_);

    auto* search = new QHBoxLayout;
    layout->addLayout(search);
    auto* searchLabel = new QLabel(this);
    searchLabel->setObjectName(QStringLiteral("LabelSearch"));
    captions_.Add(searchLabel, {"Search by Last Name", "Chercher par nom de famille"});
    search->addWidget(searchLabel);
    searchEdit_ = new QLineEdit(this);
    searchEdit_->setObjectName(QStringLiteral("SearchEdit"));
    search->addWidget(searchEdit_);
    searchButton_ = new QPushButton(this);
    searchButton_->setObjectName(QStringLiteral("SearchButton"));
    captions_.Add(searchButton_, {"Search", "Chercher"});
    captions_.Add([this](const QString& text) { searchButton_->setToolTip(text); },
                  {"F3 to Search", "F3 pour chercher"});
    // Matches the empty search field; the textEdited handler enables it once there is something to
    // look for.
    searchButton_->setEnabled(false);
    search->addWidget(searchButton_);
    search->addStretch(1);

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    views_ = new QStackedWidget(this);
    body->addWidget(views_, 1);
    ListGridDrawing cells{
        [&store](int col, int row) { return CompetitorCellLook(store, col, row); }};
    cells.frameSelectedCellOnly = true;
    swimmers_ = MakeListGrid(views_, "GridCompetitors", store.GridCompetitors, 1,
                             ListGrid::Competitors, cells);
    ListGridDrawing fees{[&store](int col, int row) { return FinanceCellLook(store, col, row); }};
    fees.frameSelectedCellOnly = true;
    // Starts at grid row 2, where the swimmers view starts at 1: row 1 is the line for adding a
    // swimmer, which has no fees or medals.
    finance_ = MakeListGrid(views_, "GridCompetitorsFinance", store.GridCompetitorsFinance, 2,
                            ListGrid::Competitors, fees);
    medals_ = MakeListGrid(
        views_, "GridCompetitorsMedals", store.GridCompetitorsMedals, 2, ListGrid::Competitors,
        {[&store](int col, int row) { return MedalsCellLook(store, col, row); }});
    // The order of this list gives the stack its indexes, which have to agree with Mode.
    for (StringGridView* view : {swimmers_, finance_, medals_}) {
        views_->addWidget(view);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    // The fees and medals are read against the name beside them.
    for (StringGridView* view : {finance_, medals_}) FreezeColumns(*view, kFixedCompetitorCols);
    body->addWidget(BuildSidePanel());
    modeTabs_ = new QTabBar(this);
    modeTabs_->setObjectName(QStringLiteral("CompetitorModeTabs"));
    modeTabs_->setShape(QTabBar::RoundedEast);
    // The tabs are made without text because the caption setters below address them by index, and
    // setting the text of a tab that does not exist has no effect.
    for (int tab = 0; tab < 3; ++tab) modeTabs_->addTab(QString());
    captions_.Add([this](const QString& text) { modeTabs_->setTabText(Mode::Swimmers, text); },
                  {"Swimmers", "Nageuses"});
    captions_.Add([this](const QString& text) { modeTabs_->setTabText(Mode::Fees, text); },
                  {"Financial", "Finances"});
    captions_.Add([this](const QString& text) { modeTabs_->setTabText(Mode::Medals, text); },
                  {"Medals", "Médailles"_w});
    body->addWidget(modeTabs_, 0, Qt::AlignTop);

    // Without tracking, the view reports entered cells only while a mouse button is held, and the
    // hints would not follow the pointer.
    swimmers_->setMouseTracking(true);
    connect(swimmers_, &QAbstractItemView::entered, this, [this](const QModelIndex& index) {
        const StringGrid& grid = competition_.main.GridCompetitors;
        const int row = swimmers_->GridModel()->GridRow(index.row());
        // Read at each move to another cell, so the hint follows a change of language. Where a
        // caption has no form for the language, the English one is used.
        const int language = competition_.main.Settings.Language;
        QString hint;
        if (row == 1)
            hint = CaptionText(CaptionFor(kAddHint, language).value_or(kAddHint.english));
        else if (index.column() == SwimmerCol::Club || index.column() == SwimmerCol::Name)
            hint = ToQString(grid.Cell(SwimmerCol::Name, row));
        else
            hint = CaptionText(CaptionFor(kEditSwimmerHint, language).value_or(kEditSwimmerHint.english));
        swimmers_->viewport()->setToolTip(hint);
        swimmers_->viewport()->setStatusTip(hint);
    });
    captions_.Add([this](const QString& text) { swimmers_->horizontalHeader()->setToolTip(text); },
                  kSwimmerSortHint);
    swimmers_->horizontalHeader()->setSectionsClickable(true);
    // Sorting moves swimmers to other rows, while the filter hides rows by number. ShowViews
    // applies the filter again, so that the hidden rows are those of the other groups.
    connect(swimmers_->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int col) {
                SortCompetitors(competition_, col);
                ShowViews();
            });
    connect(swimmers_, &QAbstractItemView::doubleClicked, this,
            [this] { RunCommand(ui_, [this] { GridCompetitorsDblClick(); }); });
    connect(finance_, &QAbstractItemView::doubleClicked, this,
            [this] { RunCommand(ui_, [this] { GridCompetitorsFinanceDblClick(); }); });
    // Listens to the cell and not just the row, because the preview depends on the column as well.
    connect(swimmers_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // A reset of the model leaves no current cell, and there is then no row to
                // translate.
                if (!current.isValid()) return;
                ShowTeamPreview(competition_, swimmers_->GridModel()->GridRow(current.row()),
                                current.column());
                ShowPreview();
            });
    // The fee details also depend on the column, so moving sideways within one swimmer refreshes
    // them.
    connect(finance_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid()) return;
                FillDetails(feeDetails_,
                            FeeDetails(competition_.main, current.column(),
                                       finance_->GridModel()->GridRow(current.row())),
                            1);
                feeDetailsModel_->GridChanged();
            });
    // Medal details depend on the row alone; a move to another column need not rebuild them.
    connect(medals_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid()) return;
                FillDetails(
                    medalDetails_,
                    MedalDetails(competition_.main, medals_->GridModel()->GridRow(current.row())),
                    2);
                medalDetailsModel_->GridChanged();
                // Ranks and points read whole; the event's name takes what is left.
                if (auto* details = side_->findChild<StringGridView*>("GridMedalsDetails"))
                    for (int col : {0, 1}) details->WidenToText(col);
            });
    // The group is stored before the refresh, since the row filter takes its state from the store.
    connect(groupTabs_, &QTabBar::currentChanged, this, [this](int tab) {
        competition_.main.CompetitorPage.groupTab = tab;
        RefreshCompetitorsGrid();
    });
    connect(modeTabs_, &QTabBar::currentChanged, this, [this](int tab) { ModeTabChanged(tab); });
    connect(searchEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            // setText puts the caret at the end. After typing "a" into "SMITH" behind "SM", the
            // caret stands at 3 and would jump to 6, so the next letter would land in the wrong
            // place.
            const int caret = searchEdit_->cursorPosition();
            // Does not emit textEdited, so this handler is not entered again.
            searchEdit_->setText(upper);
            searchEdit_->setCursorPosition(caret);
        }
        // A field of blanks counts as empty: the button stays disabled and typing starts no
        // search.
        searchButton_->setEnabled(!upper.trimmed().isEmpty());
        if (!upper.trimmed().isEmpty()) SearchDiver();
    });
    connect(searchEdit_, &QLineEdit::returnPressed, this, [this] { SearchDiver(); });
    connect(searchButton_, &QPushButton::clicked, this, [this] { SearchDiver(); });
    frame_.RegisterPageGrid(PageGrid::Competitors, swimmers_,
                            [this] { GridCompetitorsDblClick(); });
    // SearchDiver itself tests which page is in front, so the caller need not.
    frame_.SetSearchSwimmers([this] { SearchDiver(); });
}

QWidget* CompetitorsPage::BuildSidePanel() {
    // The three pages are added in the order of Mode: entry, fee details, medal details.
    side_ = new QStackedWidget(this);
    side_->setFixedWidth(kSidePanelWidth);
    auto* entry = new QWidget(side_);
    auto* entryLayout = new QVBoxLayout(entry);
    entryLayout->setContentsMargins(0, 0, 0, 0);
    preview_ = MakeListGrid(entry, "GridTeamPreview", competition_.main.GridTeamPreview, 1,
                            ListGrid::FeeDetails, {[this](int col, int row) {
                                ListCellLook look;
                                const StringGrid& grid = competition_.main.GridTeamPreview;
                                // The row's kind chooses its look. A "T" row is bold on the
                                // heading colour, "C" and "S" rows take the male and female
                                // colours, and other rows the plain cell colour.
                                const std::string& kind = grid.Cell(TeamPreviewCol::Kind, row);
                                const GridColours colours;
                                look.text = grid.Cell(col, row);
                                look.bold = kind == "T";
                                look.background = kind == "C"   ? colours.male
                                                  : kind == "S" ? colours.female
                                                  : kind == "T" ? colours.heading
                                                                : colours.cell;
                                return look;
                            }});
    // The preview lists its rows from row 0: it has no heading.
    preview_->GridModel()->SetFirstRow(0);
    preview_->horizontalHeader()->hide();
    preview_->GridModel()->SetColWidth(TeamPreviewCol::Kind, 20);
    // With the kind column's 20 pixels this makes 20 + 160 = 180 of the panel's 200, which leaves
    // 20 to spare.
    preview_->GridModel()->SetColWidth(TeamPreviewCol::Name, kSidePanelWidth - 40);
    // Stays hidden until ShowPreview finds teamPreviewShown set in the store.
    preview_->hide();
    entryLayout->addWidget(preview_, 1);
    // Takes up the free height while the preview is hidden, so the button keeps its place at the
    // bottom.
    entryLayout->addStretch(1);
    auto* whosHere = new QPushButton(entry);
    whosHere->setObjectName(QStringLiteral("ButtonRegistration"));
    captions_.Add(whosHere, {"Who's Here?", "Qui est présent?"_w});
    connect(whosHere, &QPushButton::clicked, this, [this] { frame_.ShowMembership(); });
    entryLayout->addWidget(whosHere);
    side_->addWidget(entry);
    side_->addWidget(DetailsGrid(side_, "GridFeeDetails", feeDetails_, feeDetailsModel_,
                                 ListGrid::FeeDetails, false));
    side_->addWidget(DetailsGrid(side_, "GridMedalsDetails", medalDetails_, medalDetailsModel_,
                                 ListGrid::MedalsDetails, true));
    // Written once: FillDetails cuts the grid back to this row and no further.
    medalDetails_.SetRow(0, {"Rk", "Pts", "Event"});
    return side_;
}

void CompetitorsPage::ShowStore() { PageEntered(); }

void CompetitorsPage::Retranslate() {
    const int language = competition_.main.Settings.Language;
    captions_.Apply(language);
}

// Rebuilds the store's side first, then copies the tab names and chosen tabs to the widgets, and
// finally shows the stored mode.
void CompetitorsPage::PageEntered() {
    BuildClubList(competition_);
    RefreshCompetitorViews(competition_);
    const CompetitorPageView& view = competition_.main.CompetitorPage;
    {
        // Removing and adding tabs changes the current tab, and the connected handler would store
        // each change. A stored group of 2 would become 0 with the first tab added, before
        // setCurrentIndex could read it.
        const QSignalBlocker quiet(groupTabs_);
        while (groupTabs_->count() > 0) groupTabs_->removeTab(0);
        for (const std::string& tab : view.groupTabs) groupTabs_->addTab(ToQString(tab));
        groupTabs_->setCurrentIndex(view.groupTab);
    }
    {
        // Setting the tab would run ModeTabChanged when the index differs and not when it is the
        // same. The signal is blocked and the call below made directly, so it runs exactly once.
        const QSignalBlocker quiet(modeTabs_);
        modeTabs_->setCurrentIndex(view.modeTab);
    }
    ModeTabChanged(view.modeTab);
}

// The event columns of event types not in use are hidden; the club column fits clubs or nations.
void CompetitorsPage::ShowViews() {
    // Widths are set and the models told of the change first, then columns are fitted to their
    // text. Rows are filtered after that, on the grids as they now stand.
    const MainFormStore& store = competition_.main;
    const CompetitorPageView& view = store.CompetitorPage;
    auto width = [](int designed) { return designed; };
    for (StringGridView* grid : {swimmers_, finance_, medals_}) {
        StringGridModel* model = grid->GridModel();
        // The swimmers view's club column shares the room the window gives with the names.
        if (grid != swimmers_) model->SetColWidth(SwimmerCol::Name, width(view.clubColWidth));
        // The fees view shares just the first eight columns; from there on it has its own, so
        // event widths must not be applied to it.
        if (grid != finance_)
            for (int type = 0; type < kEventTypeCount; ++type)
                model->SetColWidth(SwimmerCol::FirstEntryFlag + type,
                                   width(view.eventColWidths[static_cast<size_t>(type)]));
        model->GridChanged();
    }
    for (int col = FinanceCol::Due; col < FinanceCol::Count; ++col)
        finance_->GridModel()->SetColWidth(col, width(kFinanceFeeColWidth));
    medals_->GridModel()->SetColWidth(MedalsCol::Total, width(kMedalsTotalColWidth));
    // These columns stay in the grid as data but get no width, so they are not seen.
    for (int col = MedalsCol::FirstDetails; col < MedalsCol::Count; ++col)
        medals_->GridModel()->SetColWidth(col, 0);
    FitColumnsToText(*swimmers_, {SwimmerCol::Club, SwimmerCol::Name});
    FitColumnsToText(*finance_);
    FitColumnsToText(*medals_);
    ShowRows();
    ShowPreview();
}

void CompetitorsPage::ShowRows() {
    const MainFormStore& store = competition_.main;
    for (StringGridView* view : {swimmers_, finance_, medals_}) {
        const StringGrid& grid = view->GridModel()->Grid();
        // A row is kept when the function returns true. Rows without a name pass in whichever
        // group is chosen. The same row number is asked of CompetitorShown for the three views, so
        // a row has to stand for the same swimmer in each grid.
        FilterRows(*view, [&](int row) {
            return grid.Cell(SwimmerCol::Name, row).empty() || CompetitorShown(store, row);
        });
    }
}

void CompetitorsPage::ShowPreview() {
    const CompetitorPageView& view = competition_.main.CompetitorPage;
    // The preview's rows are written into the store's grid elsewhere, so the model is told before
    // the grid is shown or hidden.
    preview_->GridModel()->GridChanged();
    preview_->setVisible(view.teamPreviewShown);
}

void CompetitorsPage::ModeTabChanged(int tab) {
    CompetitorPageView& view = competition_.main.CompetitorPage;
    // Stored first, because RefreshCompetitorsGrid and the end of a swimmer's edit read the mode
    // from here.
    view.modeTab = tab;
    // The fees and medals grids are derived, so they are built each time their view is opened, and
    // before it comes to the front. Calling this with the mode already shown is therefore a way to
    // refresh it.
    if (tab == Mode::Fees) BuildFinanceView(competition_);
    if (tab == Mode::Medals) BuildMedalsView(competition_);
    views_->setCurrentIndex(tab);
    side_->setCurrentIndex(tab);
    ShowViews();
}

StringGridView& CompetitorsPage::ShownView() {
    // The cast holds because the constructor puts nothing but StringGridView objects on this
    // stack.
    return *static_cast<StringGridView*>(views_->currentWidget());
}

void CompetitorsPage::RefreshCompetitorsGrid() {
    // A change of group rebuilds the medals grid; the other two views keep their contents and are
    // filtered anew.
    if (competition_.main.CompetitorPage.modeTab == Mode::Medals) BuildMedalsView(competition_);
    ShowViews();
}

void CompetitorsPage::SearchDiver() {
    // Does nothing while another page is in front or the search field is not visible.
    if (frame_.NotebookPage() != Page::Competitors || !searchEdit_->isVisible()) return;
    // The search runs in whichever of the three views is shown, over that view's own grid.
    StringGridView& view = ShownView();
    StringGrid& grid = view.GridModel()->Grid();
    // The namespace is needed: inside the class the plain name means this method, not the free
    // function.
    const auto found = tw::SearchDiver(competition_.main, grid, grid.CurrentRow(),
                                       FromQString(searchEdit_->text()));
    if (!found) return;
    grid.SetCurrentRow(*found);
    // The result is a grid row and has to be turned back into a table row. With no current cell
    // the column is -1, and max makes it 0, so that the index is valid.
    const QModelIndex index = view.GridModel()->index(view.GridModel()->ModelRow(*found),
                                                      std::max(view.currentIndex().column(), 0));
    // Moves the current cell, which also brings the side panel to the swimmer found.
    view.setCurrentIndex(index);
    view.scrollTo(index, QAbstractItemView::PositionAtTop);
}

void CompetitorsPage::GridCompetitorsDblClick() {
    MainFormStore& store = competition_.main;
    StringGrid& grid = store.GridCompetitors;
    const int row = grid.Tag();
    // Row 0, the heading, is turned away, as is a tag beyond the end. Row 1 passes: it is the add
    // line.
    if (row < 1 || row >= grid.RowCount()) return;
    TEditorForm& editor = frame_.Editor();
    const bool adding = row == 1;
    // Taken before the editor opens, so that CompetitorEdited can find the swimmer under the name,
    // club and level held until then. The club is put in capitals, the other two stay as shown.
    const SwimmerKey old{grid.Cell(SwimmerCol::Name, row),
                         UpperCase1252(grid.Cell(SwimmerCol::Club, row)),
                         grid.Cell(SwimmerCol::Level, row)};
    // Row 0 tells the editor that there is no swimmer to start from; an existing one is given by
    // its own row.
    switch (editor.EditSwimmer(grid, adding ? 0 : row, "")) {
        case TEditorForm::SwimmerOutcome::Cancelled:
        case TEditorForm::SwimmerOutcome::Refused:
            break;
        // The editor just reports the wish; the deletion is made here.
        case TEditorForm::SwimmerOutcome::DeleteAsked:
            DeleteCompetitor(competition_, ui_, row);
            break;
        case TEditorForm::SwimmerOutcome::Stored: {
            SwimmerFields fields = editor.ParticipantFields();
            fields.active = true;  // the page lists the swimmers taking part
            if (adding)
                CompetitorAdded(competition_, fields);
            else
                CompetitorEdited(competition_, row, old, fields);
            break;
        }
    }
    // Reached after a cancelled or refused edit too. It rebuilds the view that is open and applies
    // widths and filter again.
    ModeTabChanged(store.CompetitorPage.modeTab);
}

void CompetitorsPage::GridCompetitorsFinanceDblClick() {
    MainFormStore& store = competition_.main;
    const int row = store.GridCompetitorsFinance.Tag();
    // The fees view has no add line, so row 1 is turned away here, unlike in
    // GridCompetitorsDblClick.
    if (row <= 1 || row >= store.GridCompetitorsFinance.RowCount()) return;
    // A separate grid for the editor: the swimmer's row changes through StoreFees alone, so
    // leaving the editor without accepting changes nothing.
    StringGrid fees = FeesToEdit(store, row);
    TEditorForm& editor = frame_.Editor();
    // Set before the editor opens, as fees can be changed here but not deleted.
    editor.SetDeleteEnabled(false);
    if (!editor.EditFees(fees)) return;
    StoreFees(competition_, row, fees);
    // The stored fees are already in the grid, so the view is redrawn and filtered without being
    // built again.
    finance_->GridModel()->GridChanged();
    ShowRows();
}

}  // namespace tw
