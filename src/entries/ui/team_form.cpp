/*
 * Builds and runs the modal window for one event's entries: the entry list, the selected entry's
 * status and members, and the swimmers and coaches that can be added to it. OpenTeamBuilder loads
 * the event into builder_, sets the captions, fills the window and then blocks in exec until it is
 * closed. User actions become calls on builder_, mostly through Run, which performs the command
 * and then redraws from the builder's state with Refresh, so the widgets hold no data of their
 * own. The grid models are laid over grids inside builder_, and showing_ keeps a redraw from being
 * taken for a user's change. Imports, draws and advancing go through wrappers that add a wait
 * cursor, a preview or a progress notice.
 */
#include "entries/ui/team_form.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QProgressBar>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "data/grid_layouts.h"
#include "editor/ui/editor_form.h"
#include "editor/ui/page_frame.h"
#include "entries/coach_card_editor.h"
#include "entries/ui/cuts_form.h"
#include "entries/ui/draw_form.h"
#include "entries/ui/team_grid_view.h"
#include "platform/dialogs/command.h"
#include "platform/grid/ui/string_grid_model.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/ui/qt_text.h"
#include "reports/ui/report_small_windows.h"
#include "scoring/ui/scoring_page.h"

namespace tw {

namespace {

namespace Col = CompetingTeamsCol;

// The language is chosen at the moment of the call, so a caption stays as it is until SetTexts
// runs again.
QString Text(Ui& ui, const Bilingual& text) { return ToQString(ui.Pick(text)); }

}  // namespace

// Only the empty window is made here; its contents wait for OpenTeamBuilder. builder_ is
// constructed in the initialiser list because Build hands its grids to the models.
TTeamForm::TTeamForm(Competition& competition, Ui& ui, PageFrame& frame, QWidget* parent)
    : Dialog(parent), competition_(competition), ui_(ui), frame_(frame), builder_(competition, ui) {
    setObjectName(QStringLiteral("TeamForm"));
    setModal(true);
    Build();
    resize(1260, 660);
}

// The preview shows a grid of this window's own, so it goes before the grid does.
TTeamForm::~TTeamForm() { delete preview_; }

// Widgets, models and connections are made once and later calls change only their texts,
// visibility and contents, so connecting again on each opening would run a command twice per
// click. Nearly everything has the window or one of its panels as parent, and Qt deletes it with
// them.
void TTeamForm::Build() {
    auto* whole = new QVBoxLayout(this);
    auto* outer = new QHBoxLayout;
    whole->addLayout(outer, 1);

    // The entry list, with the alphabetical view over it.
    panelTeams_ = Named(new QWidget(this), "PanelTeams");
    auto* teams = new QVBoxLayout(panelTeams_);
    teams->setContentsMargins(0, 0, 0, 0);
    labelTeamSwimmer_ = Named(new QLabel(panelTeams_), "LabelTeamSwimmer");
    teams->addWidget(labelTeamSwimmer_);
    // The models work on the builder's own grids rather than on separate data. A change made by
    // the builder therefore shows only after GridChanged is called on the model, which Refresh
    // does for all five.
    listModel_ = new StringGridModel(builder_.GridCompetingTeams, 1, this);
    newModel_ = new StringGridModel(builder_.NewGrid, 1, this);
    gridCompetingTeams_ = MakeTeamGrid(
        panelTeams_, "GridCompetingTeams", listModel_,
        [this](int c, int r) { return builder_.EntryCellLook(builder_.GridCompetingTeams, c, r); });
    newGrid_ = MakeTeamGrid(panelTeams_, "NewGrid", newModel_, [this](int c, int r) {
        return builder_.EntryCellLook(builder_.NewGrid, c, r);
    });
    auto* stack = new QStackedLayout;
    // StackAll puts both lists in the same rectangle and leaves their visibility alone. Which one
    // is seen is decided by hide and setVisible, in ShowStatus above all, and not by the layout's
    // current index.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->addWidget(newGrid_);
    stack->addWidget(gridCompetingTeams_);
    newGrid_->hide();
    teams->addLayout(stack, 1);
    moveMenu_ = new QMenu(this);
    moveMenu_->setObjectName(QStringLiteral("MovetoPositionMenu"));
    for (StringGridView* list : {gridCompetingTeams_, newGrid_}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
            const QModelIndex index = list->indexAt(at);
            // The row under the pointer is made current before the menu is built. That change runs
            // SelectEntry through the selection handler, so the positions offered and the later
            // move concern the entry that was pressed. In the alphabetical list the selection is
            // left as it was.
            if (index.isValid() && list == gridCompetingTeams_) list->setCurrentIndex(index);
            RebuildMoveMenu();
            moveMenu_->exec(list->viewport()->mapToGlobal(at));
        });
        // The whole list has one tooltip, rewritten whenever the pointer enters another cell. It
        // shows the club text of that row, whichever column is under the pointer. GridRow turns
        // the view's row into the row of the underlying grid, which the builder expects.
        connect(list, &QAbstractItemView::entered, this, [this, list](const QModelIndex& index) {
            const TeamCellLook look = builder_.EntryCellLook(
                list->GridModel()->Grid(), Col::Club, list->GridModel()->GridRow(index.row()));
            list->viewport()->setToolTip(ToQString(look.text));
        });
    }
    connect(gridCompetingTeams_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The current row also changes when Refresh updates the models. Without the
                // showing_ test that would run SelectEntry, which refreshes again, and the redraw
                // would feed itself. An invalid index means that no row is current, so there is
                // nothing to select.
                if (showing_ || !current.isValid()) return;
                Run([&] { builder_.SelectEntry(listModel_->GridRow(current.row())); });
            });

    auto* buttons = new QGridLayout;
    auto button = [&](const char* name, const QString& caption, int row, int col) {
        auto* pushed = Named(new QPushButton(caption, panelTeams_), name);
        buttons->addWidget(pushed, row, col);
        return pushed;
    };
    buttonAddTeam_ = button("ButtonAddTeam", QStringLiteral("Add"), 0, 0);
    buttonDeleteTeam_ = button("ButtonDeleteTeam", QStringLiteral("Del"), 0, 1);
    buttonMoveUp_ = button("ButtonMoveUp", QString(QChar(0x25B2)), 0, 2);
    buttonMoveDown_ = button("ButtonMoveDown", QString(QChar(0x25BC)), 0, 3);
    swimmerRankEdit_ = Named(new QLineEdit(panelTeams_), "SwimmerRankEdit");
    swimmerRankEdit_->setMaxLength(3);
    // A line edit reports Return only when its validator accepts the text. The builder is
    // therefore sent a number from 0 to 999, and pressing Return in an empty field does nothing.
    swimmerRankEdit_->setValidator(new QIntValidator(0, 999, swimmerRankEdit_));
    buttons->addWidget(swimmerRankEdit_, 0, 4);
    buttonPrintAlpha_ = button("ButtonPrintAlpha", QStringLiteral("Alphabetize"), 1, 0);
    // The helper places a button in a single cell, so one that must be wider is taken out and
    // added again with a span. Here 1, 0, 1, 2 means row 1, column 0, one row high and two columns
    // wide.
    buttons->removeWidget(buttonPrintAlpha_);
    buttons->addWidget(buttonPrintAlpha_, 1, 0, 1, 2);
    buttonRandomize_ = button("ButtonRandomize", QStringLiteral("Draw"), 1, 2);
    buttons->removeWidget(buttonRandomize_);
    buttons->addWidget(buttonRandomize_, 1, 2, 1, 3);
    buttonSaveDraw_ = button("ButtonSaveDraw", QStringLiteral("Save"), 2, 0);
    buttons->removeWidget(buttonSaveDraw_);
    buttons->addWidget(buttonSaveDraw_, 2, 0, 1, 2);
    buttonRestoreDraw_ = button("ButtonRestoreDraw", QStringLiteral("Restore"), 2, 2);
    buttonAdvance_ = button("ButtonAdvance", QStringLiteral("Advance"), 2, 3);
    buttons->removeWidget(buttonAdvance_);
    buttons->addWidget(buttonAdvance_, 2, 3, 1, 2);
    teams->addLayout(buttons);
    outer->addWidget(panelTeams_);

    connect(buttonAddTeam_, &QPushButton::clicked, this, [this] { ButtonAddTeamClick(); });
    connect(buttonDeleteTeam_, &QPushButton::clicked, this,
            [this] { Run([this] { builder_.DeleteEntry(); }); });
    connect(buttonMoveUp_, &QPushButton::clicked, this,
            [this] { Run([this] { builder_.MoveUp(); }); });
    connect(buttonMoveDown_, &QPushButton::clicked, this,
            [this] { Run([this] { builder_.MoveDown(); }); });
    connect(buttonPrintAlpha_, &QPushButton::clicked, this, [this] { ButtonPrintAlphaClick(); });
    connect(swimmerRankEdit_, &QLineEdit::returnPressed, this, [this] {
        // The text is copied before the command runs, because the Refresh at the end of Run writes
        // this field again from the builder's status.
        const std::string text = FromQString(swimmerRankEdit_->text());
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Run([&] { builder_.SwimmerRankEntered(text); });
        QApplication::restoreOverrideCursor();
    });

    // The status of the selected entry.
    panelTeamStatus_ = Named(new QWidget(this), "PanelTeamStatus");
    auto* status = new QVBoxLayout(panelTeamStatus_);
    status->setContentsMargins(0, 0, 0, 0);
    auto* instanceRow = new QHBoxLayout;
    labelTeamInstance_ = Named(new QLabel(panelTeamStatus_), "LabelTeamInstance");
    teamInstances_ = Named(new QSpinBox(panelTeamStatus_), "Team_Instances");
    teamInstances_->setMinimum(1);
    instanceRow->addWidget(labelTeamInstance_, 1);
    instanceRow->addWidget(teamInstances_);
    status->addLayout(instanceRow);
    // Makes one status box. A column of 0 or more sends the click to BoxClick with that column; -1
    // makes no connection, because scratch and disqualification have commands of their own,
    // connected below. The clicked signal comes only from the user, not from setChecked in
    // ShowStatus.
    auto box = [&](const char* name, int column) {
        auto* checkBox = Named(new QCheckBox(panelTeamStatus_), name);
        status->addWidget(checkBox);
        if (column >= 0)
            connect(checkBox, &QCheckBox::clicked, this, [this, column](bool checked) {
                if (!showing_) Run([&] { builder_.BoxClick(column, checked); });
            });
        return checkBox;
    };
    preswimmerBox_ = box("PreswimmerBox", Col::PreSwimmer);
    exhibitionBox_ = box("ExhibitionBox", Col::Exhibition);
    lateEntry_ = box("LateEntry", Col::Late);
    visitor_ = box("Visitor", Col::Visitor);
    scratch_ = box("Scratch", -1);
    dsq_ = box("DSQ", -1);
    virtual_ = box("Virtual", Col::Virtual);
    connect(scratch_, &QCheckBox::clicked, this, [this](bool checked) {
        if (!showing_) Run([&] { builder_.ScratchClick(checked); });
    });
    connect(dsq_, &QCheckBox::clicked, this, [this](bool checked) {
        if (!showing_) Run([&] { builder_.DSQClick(checked); });
    });
    // Unlike clicked, valueChanged is also sent when the program sets the value, or when a lower
    // maximum forces it down. ShowStatus does both, so the showing_ test is what keeps a redraw
    // from changing the entry's instance.
    connect(teamInstances_, &QSpinBox::valueChanged, this, [this](int value) {
        if (!showing_) Run([&] { builder_.Team_InstancesChange(value); });
    });
    labelRepTeamName_ = Named(new QLabel(panelTeamStatus_), "LabelRepTeamName");
    teamName_ = Named(new QLineEdit(panelTeamStatus_), "Team_Name");
    status->addWidget(labelRepTeamName_);
    status->addWidget(teamName_);
    // Typing is turned into capitals as it goes. Since setText moves the cursor to the end, its
    // position is saved and put back, or typing in the middle of a name would jump. textEdited is
    // not sent for setText, so the handler does not call itself.
    connect(teamName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int cursor = teamName_->cursorPosition();
        teamName_->setText(text.toUpper());
        teamName_->setCursorPosition(cursor);
        Run([&] { builder_.SetTeamName(FromQString(teamName_->text())); });
    });
    // The coach card of the entry; its commands come with the coach-card import.
    panelCoachCard_ = Named(new QWidget(panelTeamStatus_), "PanelCoachCard");
    auto* card = new QVBoxLayout(panelCoachCard_);
    card->setContentsMargins(0, 0, 0, 0);
    labelRepCoachCard_ = Named(new QLabel(panelCoachCard_), "LabelRepCoachCard");
    coachCardName_ = Named(new QLineEdit(panelCoachCard_), "CoachCardName");
    coachCardName_->setReadOnly(true);
    card->addWidget(labelRepCoachCard_);
    card->addWidget(coachCardName_);
    auto* cardButtons = new QHBoxLayout;
    auto* cardCommands = new QHBoxLayout;
    const auto cardButton = [&](const char* name, const char* caption,
                                const std::function<void()>& click) {
        auto* pushed = Named(new QPushButton(QString::fromLatin1(caption), panelCoachCard_), name);
        connect(pushed, &QPushButton::clicked, this, click);
        cardCommands->addWidget(pushed);
        return pushed;
    };
    buttonLoad_ = cardButton("ButtonLoad", "Load", [this] { ButtonLoadClick(); });
    buttonReload_ = cardButton("ButtonReload", "Reload",
                               [this] { ImportCommand([this] { builder_.ReloadCoachCard(); }); });
    buttonClear_ = cardButton("ButtonClear", "Clear", [this] {
        Run([this] { builder_.ClearCoachCard(); });
        // Refresh updates the preview only while it is visible. This call renews its grid and
        // title in the hidden case too, without opening the window.
        ShowPreview(false);
    });
    buttonShowCoachCard_ =
        cardButton("ButtonShowCoachCard", "Preview", [this] { ShowPreview(true); });
    buttonOpenFolder_ = cardButton("ButtonOpenFolder", "Folder", [this] {
        // The folder is created if it is not there yet, so that there is something to open. With
        // the error_code form a filesystem failure does not throw; the result is not looked at and
        // the folder is opened in either case.
        std::error_code error;
        std::filesystem::create_directories(builder_.SheetsFolder(), error);
        frame_.GetShell().OpenFolder(builder_.SheetsFolder());
    });
    buttonHelp_ = cardButton("ButtonHelp", "?", [this] {
        ui_.Message(MessageKind::Information,
                    "Coach Cards are in the \\Coach Card\\Sheets folder.\rDrag n drop a Coach "
                    "Card or Open one.");
    });
    card->addLayout(cardCommands);
    // Both edit buttons share one handler and differ only in the tag, which tells EditCoachCard
    // which editor to use. The tag is captured by value for the click and also kept as a property
    // of the button.
    const auto editButton = [&](const char* name, const char* caption, int tag, const char* hint) {
        auto* pushed = Named(new QPushButton(QString::fromLatin1(caption), panelCoachCard_), name);
        pushed->setProperty("tag", tag);
        pushed->setToolTip(QString::fromLatin1(hint));
        connect(pushed, &QPushButton::clicked, this,
                [this, tag] { ButtonEditCoachCardClick(tag); });
        cardButtons->addWidget(pushed);
    };
    editButton("ButtonEditCoachCard", "Edit", kOldStyleCardEditor,
               "Edit this Coach Card old style");
    editButton("ButtonEditCoachCard2024", "Edit 2024", kCardEditor2024,
               "Edit this Coach Card 2024");
    card->addLayout(cardButtons);
    status->addWidget(panelCoachCard_);
    // The preview is tied to previewGrid_ for its whole life. ShowPreview therefore assigns new
    // contents to that same grid and then announces the change, instead of giving the window
    // another grid.
    preview_ = new ScoringSideWindow(previewGrid_, this);
    preview_->setObjectName(QStringLiteral("CoachCardPreview"));
    preview_->resize(520, 420);
    notice_ = new TFormReportCreation(this);
    // Without this the window gets no drag or drop events, and dragEnterEvent and dropEvent would
    // not be called.
    setAcceptDrops(true);
    status->addStretch(1);

    // The members of the selected entry.
    panelTeam_ = Named(new QWidget(this), "PanelTeam");
    auto* team = new QVBoxLayout(panelTeam_);
    team->setContentsMargins(0, 0, 0, 0);
    auto* counts = new QHBoxLayout;
    swimmerCount_ = Named(new QLabel(panelTeam_), "Swimmer_Count");
    reserveCount_ = Named(new QLabel(panelTeam_), "Reserve_Count");
    counts->addWidget(swimmerCount_);
    counts->addWidget(reserveCount_);
    team->addLayout(counts);
    teamModel_ = new StringGridModel(builder_.GridTeam, 1, this);
    gridTeam_ = MakeTeamGrid(panelTeam_, "GridTeam", teamModel_,
                         [this](int c, int r) { return builder_.MemberCellLook(c, r); });
    gridTeam_->horizontalHeader()->setStretchLastSection(true);
    team->addWidget(gridTeam_, 1);
    alternateBox_ = Named(new QCheckBox(panelTeam_), "AlternateBox");
    labelDClick_ = Named(new QLabel(panelTeam_), "LabelDClick");
    team->addWidget(alternateBox_);
    team->addWidget(labelDClick_);
    // Choosing a member changes only what the reserve box shows, so the box is set directly and
    // the full redraw of Run is left out. showing_ is raised around it, as in Refresh, so that
    // setting the box is not taken for an edit.
    connect(gridTeam_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (showing_ || !current.isValid()) return;
                builder_.SelectMember(teamModel_->GridRow(current.row()));
                showing_ = true;
                alternateBox_->setChecked(builder_.SelectedMemberIsReserve());
                showing_ = false;
            });
    connect(gridTeam_, &QAbstractItemView::doubleClicked, this,
            [this] { Run([this] { builder_.RemoveMember(); }); });
    connect(alternateBox_, &QCheckBox::clicked, this, [this](bool checked) {
        if (!showing_) Run([&] { builder_.AlternateBoxClick(checked); });
    });

    auto* middle = new QVBoxLayout;
    middle->addWidget(panelTeamStatus_);
    outer->addLayout(middle);
    outer->addWidget(panelTeam_, 1);

    // The club's swimmers and coaches.
    panelComposition_ = Named(new QWidget(this), "PanelComposition");
    auto* composition = new QVBoxLayout(panelComposition_);
    composition->setContentsMargins(0, 0, 0, 0);
    auto* swimmerHead = new QHBoxLayout;
    labelSwimmerName_ = Named(new QLabel(panelComposition_), "LabelSwimmername");
    labelSearch1_ = Named(new QLabel(panelComposition_), "LabelSearch1");
    searchSwimmer_ = Named(new QLineEdit(panelComposition_), "SearchSwimmer");
    swimmerHead->addWidget(labelSwimmerName_);
    swimmerHead->addStretch(1);
    swimmerHead->addWidget(labelSearch1_);
    swimmerHead->addWidget(searchSwimmer_);
    composition->addLayout(swimmerHead);
    auto* swimmerOptions = new QHBoxLayout;
    allPartSwimmers_ = Named(new QCheckBox(panelComposition_), "AllPartSwimmers");
    buttonAddAll_ = Named(new QPushButton(panelComposition_), "ButtonAddAll");
    swimmerOptions->addWidget(allPartSwimmers_, 1);
    swimmerOptions->addWidget(buttonAddAll_);
    composition->addLayout(swimmerOptions);
    swimmersModel_ = new StringGridModel(builder_.GridTeamSwimmers, 1, this);
    gridTeamSwimmers_ = MakeTeamGrid(panelComposition_, "GridTeamSwimmers", swimmersModel_,
                                 [this](int c, int r) { return builder_.SwimmerCellLook(c, r); });
    composition->addWidget(gridTeamSwimmers_, 3);
    labelDClickSwimmer_ = Named(new QLabel(panelComposition_), "Labeldclickswimmer");
    composition->addWidget(labelDClickSwimmer_);
    auto* coachHead = new QHBoxLayout;
    labelCoachName_ = Named(new QLabel(panelComposition_), "LabelCoachName");
    labelSearch2_ = Named(new QLabel(panelComposition_), "LabelSearch2");
    searchCoach_ = Named(new QLineEdit(panelComposition_), "SearchCoach");
    coachHead->addWidget(labelCoachName_);
    coachHead->addStretch(1);
    coachHead->addWidget(labelSearch2_);
    coachHead->addWidget(searchCoach_);
    composition->addLayout(coachHead);
    coachesModel_ = new StringGridModel(builder_.GridTeamCoaches, 1, this);
    gridTeamCoaches_ = MakeTeamGrid(panelComposition_, "GridTeamCoaches", coachesModel_,
                                [this](int c, int r) { return builder_.CoachCellLook(c, r); });
    composition->addWidget(gridTeamCoaches_, 2);
    labelDClickCoach_ = Named(new QLabel(panelComposition_), "LabeldClickCoach");
    composition->addWidget(labelDClickCoach_);
    outer->addWidget(panelComposition_, 2);
    buttonOK_ = Named(new QPushButton(this), "ButtonOK");
    whole->addWidget(buttonOK_, 0, Qt::AlignRight);

    connect(gridTeamSwimmers_, &QAbstractItemView::doubleClicked, this,
            [this] { Run([this] { builder_.AddSwimmer(); }); });
    connect(gridTeamCoaches_, &QAbstractItemView::doubleClicked, this,
            [this] { Run([this] { builder_.AddCoach(); }); });
    connect(buttonAddAll_, &QPushButton::clicked, this,
            [this] { Run([this] { builder_.AddAll(); }); });
    connect(allPartSwimmers_, &QCheckBox::clicked, this,
            [this](bool checked) { Run([&] { builder_.SetAllPartSwimmers(checked); }); });
    // Connects a search field to its list: TeamBuilder::Search sets the current row in the grid,
    // and the view then follows. The grid is captured by reference, which holds because both grids
    // belong to builder_, while the pointers are copied.
    auto search = [this](QLineEdit* edit, StringGrid& grid, StringGridModel* model,
                         StringGridView* view) {
        connect(edit, &QLineEdit::textEdited, this, [=, &grid](const QString& text) {
            const int cursor = edit->cursorPosition();
            edit->setText(text.toUpper());
            edit->setCursorPosition(cursor);
            TeamBuilder::Search(grid, FromQString(edit->text()));
            // The search result is a grid row, so ModelRow converts it to the view's numbering,
            // the reverse of GridRow. If that gives no valid index, as with an empty list, the
            // selection stays where it is.
            const QModelIndex index = model->index(model->ModelRow(grid.CurrentRow()), 2);
            if (index.isValid()) view->setCurrentIndex(index);
        });
    };
    search(searchSwimmer_, builder_.GridTeamSwimmers, swimmersModel_, gridTeamSwimmers_);
    search(searchCoach_, builder_.GridTeamCoaches, coachesModel_, gridTeamCoaches_);
    connect(buttonOK_, &QPushButton::clicked, this, &QDialog::accept);

    drawForm_ = new TDrawForm(builder_, ui_, this);
    // A draw is not made while the alphabetical view is on. The draw window works on its own
    // result, and the entries change only when Perform returns true and AcceptDraw takes over the
    // drawn grid; a cancelled draw leaves the order untouched.
    connect(buttonRandomize_, &QPushButton::clicked, this, [this] {
        if (builder_.Alphabetical()) return;
        if (drawForm_->Perform(ToQString(builder_.EventTitle())))
            Run([this] { builder_.AcceptDraw(drawForm_->Draw().GridDraw); });
    });
    // Saving changes nothing on screen, so RunCommand is used without the Refresh that Run adds.
    // When no file is chosen the optional is empty and nothing happens.
    connect(buttonSaveDraw_, &QPushButton::clicked, this, [this] {
        if (const auto file = ChooseDrawFile(this, builder_, true))
            RunCommand(ui_, [&] { builder_.SaveDraw(*file, builder_.GridCompetingTeams); });
    });
    // RestoreDraw reports its progress over the coach cards, so it runs inside WithReloadNotice,
    // which supplies the callback, the wait cursor and the redraw.
    connect(buttonRestoreDraw_, &QPushButton::clicked, this, [this] {
        if (builder_.Alphabetical()) return;
        if (const auto file = ChooseDrawFile(this, builder_, false))
            WithReloadNotice([&](const TeamBuilder::CardProgress& progress) {
                builder_.RestoreDraw(*file, progress);
            });
    });
    cutsForm_ = new TFormCuts(this);
    connect(buttonAdvance_, &QPushButton::clicked, this, [this] { ButtonAdvanceClick(); });
}

// The result of RunCommand is deliberately not tested: the redraw follows a failed command as
// well, so the window shows whatever state the builder was left in. Code that must stop after a
// failure calls RunCommand itself, as OpenTeamBuilder and ButtonAdvanceClick do.
void TTeamForm::Run(const std::function<void()>& command) {
    RunCommand(ui_, command);
    Refresh();
}

// Loads the event and shows the window until the user closes it; the caller waits for that. The
// texts, the visibility of the panels and the grids are all set before exec, so nothing of the
// previous event is seen.
void TTeamForm::OpenTeamBuilder(std::string_view group, std::string_view eventType,
                                std::string_view round, bool use2022, bool figures) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool opened =
        RunCommand(ui_, [&] { builder_.Open(group, eventType, round, use2022, figures); });
    // Override cursors form a stack, so each set needs its restore. It comes before the test for
    // failure so that the early return does not leave the wait cursor on.
    QApplication::restoreOverrideCursor();
    if (!opened) return;
    // Each event is searched afresh.
    searchSwimmer_->clear();
    searchCoach_->clear();
    newGrid_->hide();
    alternateBox_->show();
    panelTeamStatus_->show();
    allPartSwimmers_->setChecked(builder_.AllPartSwimmers());
    // A figures event has no team composition, so the member panel and the panel of swimmers and
    // coaches are hidden and only the entry list and its status remain.
    const bool composing = !figures;
    panelComposition_->setVisible(composing);
    panelTeam_->setVisible(composing);
    // The texts are set at each opening and not in Build, because the language may have changed
    // since and the heading of the entry list depends on whether this is a figures event.
    SetTexts();
    setWindowTitle(ToQString(builder_.Caption()));
    Refresh();
    gridCompetingTeams_->setFocus();
    exec();
}

void TTeamForm::SetTexts() {
    const bool figures = builder_.Event().figures;
    alternateBox_->setText(Text(ui_, {"Reserve", "Réserve"_w}));
    labelTeamSwimmer_->setText(figures ? Text(ui_, {"Swimmers", "Nageuses"})
                                       : Text(ui_, {"Teams", "Équipes"_w}));
    teamInstances_->setToolTip(Text(ui_, {"Team Instance", "Exemple d`équipe"_w}));
    labelTeamInstance_->setToolTip(teamInstances_->toolTip());
    buttonAddTeam_->setToolTip(Text(ui_, {"Add (insert key)", "Ajouter (clé Insérer)"_w}));
    buttonMoveUp_->setToolTip(Text(ui_, {"Move up", "Déplacement vers le haut"_w}));
    buttonMoveDown_->setToolTip(Text(ui_, {"Move down", "Déplacement vers le bas"_w}));
    buttonDeleteTeam_->setToolTip(Text(ui_, {"Remove", "Retirer"}));
    buttonRandomize_->setToolTip(Text(ui_, {"Randomize this event (Electronic Draw)",
                                            "Randomiser cette épreuve (tirage électronique)"_w}));
    buttonPrintAlpha_->setToolTip(
        Text(ui_, {"Display in Alphabetical Order", "Afficher par ordre alphabétique"_w}));
    swimmerRankEdit_->setToolTip(
        Text(ui_, {"Enter Draw order then press ENTER",
                   "Inscrire l`ordre de tirage au sort et appuyez ENTRER"}));
    buttonAddAll_->setToolTip(Text(ui_, {"Add All (Ctrl-A)", "Ajouter tout (Ctrl-A)"}));
    buttonAdvance_->setToolTip(QStringLiteral("Import Finalists from another event"));
    labelRepTeamName_->setText(
        Text(ui_, {"Reporting Team Name", "Rapport sur le nom de l`équipe"_w}));
    labelDClick_->setText(Text(ui_, {"double click to remove", "double clic pour retirer"}));
    // The box's hint repeats its caption, so that the text can still be read in full where the
    // narrow panel cuts it off.
    auto captionAndHint = [&](QCheckBox* box, const Bilingual& text) {
        box->setText(Text(ui_, text));
        box->setToolTip(box->text());
    };
    captionAndHint(preswimmerBox_, {"Pre-Swimmer - PRE in start list",
                                    "Nageuse préliminaire - PRE dans la liste de départ"_w});
    captionAndHint(exhibitionBox_,
                   {"Exhibition (no medals) - [Ex] in start list/results",
                    "Exhibition (aucune médaille) - EX dans liste de départ/résultats"_w});
    captionAndHint(lateEntry_, {"Late Entry (#A in start order)",
                                "Inscription tardive (nombre dans l`ordre de départ)"_w});
    captionAndHint(
        visitor_,
        {"Visitor / Honor - [V] or [H] in start list/results",
         "Visiteur (ne pas déplacer éléments locaux) - * dans la liste de départ/résultats"_w});
    // This box gets a longer hint than its caption. It has to follow captionAndHint, which would
    // otherwise overwrite it with the short text.
    visitor_->setToolTip(Text(
        ui_,
        {"Visitor / Honor (do not displace locals) - [V] or [H] in start list/results",
         "Visiteur (ne pas déplacer éléments locaux) - * dans la liste de départ/résultats"_w}));
    captionAndHint(scratch_,
                   {"Scratch (Did Not Start) - DNS in start list/results",
                    "Effacer (N`a pas débuter) - DNS dans la liste de départ/résultats"_w});
    captionAndHint(dsq_,
                   {"Disqualified - DSQ in results", "Disqualifier - DSQ dans les résultats"_w});
    captionAndHint(virtual_, {"Virtual [VT] in start list/results",
                              "Virtuel [VT] dans la liste de départ/résultats"_w});
    allPartSwimmers_->setText(
        Text(ui_, {"All Participating Age Groups", "Tous les groupes d`âges participants"_w}));
    buttonAddAll_->setText(Text(ui_, {"Add All", "Tout ajouter"}));
    labelDClickSwimmer_->setText(
        Text(ui_, {"double click to add this swimmer", "double clic pour ajouter cette nageuse"}));
    labelDClickCoach_->setText(
        Text(ui_, {"double click to add this coach", "double clic pour ajouter cet entraîneur"_w}));
    labelSwimmerName_->setText(Text(ui_, {"Swimmers", "Nageuses"}));
    labelSearch1_->setText(Text(ui_, {"Search", "Recherche"}));
    labelSearch2_->setText(labelSearch1_->text());
    labelCoachName_->setText(Text(ui_, {"Coaches", "Entraîneurs"_w}));
    buttonOK_->setText(Text(ui_, {"Close", "Fermer"}));
    labelRepCoachCard_->setText(QStringLiteral("Coach Card"));
    buttonLoad_->setToolTip(QStringLiteral("Load a Coach Card\r\nOr Drag n Drop"));
    buttonReload_->setToolTip(QStringLiteral("Reload this Coach Card. Changes have been made."));
    buttonClear_->setToolTip(QStringLiteral("Clear"));
    buttonShowCoachCard_->setToolTip(QStringLiteral("Show Coach Card Preview"));
    buttonOpenFolder_->setToolTip(QStringLiteral("Open the Coach Card Folder"));
    buttonHelp_->setToolTip(QStringLiteral("Help with Coach Cards"));
    buttonAddTeam_->setText(Text(ui_, {"Add", "Ajouter"}));
    buttonDeleteTeam_->setText(QStringLiteral("Del"));
    buttonPrintAlpha_->setText(Text(ui_, {"Alphabetize", "Alphabétiser"_w}));
}

// Applies the builder's column widths to the views. Called by Refresh, because the widths may
// depend on the contents, and by resizeEvent while the window is visible.
void TTeamForm::LayoutGrids() {
    builder_.LayoutGrids();
    panelTeams_->setFixedWidth(builder_.EntryPanelWidth());
    // The columns share what is left of the panel after a margin of 4 and the scroll bar. With a
    // panel of 300 and a scroll bar of 17, for example, they get 279. The bar's room is kept free
    // even when it is not shown, so the columns do not shift when it appears.
    const int listWidth = builder_.EntryPanelWidth() - 4 -
                          gridCompetingTeams_->verticalScrollBar()->sizeHint().width();
    const std::vector<int> widths = builder_.EntryColWidths(listWidth);
    // Both entry lists get the same widths, so switching to the alphabetical view does not move
    // the columns. The loop relies on EntryColWidths returning at least Col::Count values.
    for (int col = 0; col < Col::Count; ++col) {
        listModel_->SetColWidth(col, widths[static_cast<size_t>(col)]);
        newModel_->SetColWidth(col, widths[static_cast<size_t>(col)]);
    }
    // The club column is adjusted after the loop above; done earlier, the loop would set it back
    // to its plain width.
    for (StringGridView* list : {gridCompetingTeams_, newGrid_}) WidenClubColumn(*list, builder_);
    const std::vector<int> swimmers = builder_.SwimmerColWidths();
    for (int col = 0; col < static_cast<int>(swimmers.size()); ++col)
        swimmersModel_->SetColWidth(col, swimmers[static_cast<size_t>(col)]);
    const std::vector<int> coaches = builder_.CoachColWidths();
    for (int col = 0; col < static_cast<int>(coaches.size()); ++col)
        coachesModel_->SetColWidth(col, coaches[static_cast<size_t>(col)]);
    // A width of 0 keeps the club column in the grid, where the code can still read it, without
    // giving it room on screen.
    teamModel_->SetColWidth(TeamGridCol::Club, 0);
    teamModel_->SetColWidth(TeamGridCol::Kind, 16);
    teamModel_->SetColWidth(TeamGridCol::Name, 140);
}

// Shows the builder's state in all the widgets. showing_ is raised first and lowered last, because
// the model changes and the spin box send the same signals as a user's action. It is a plain flag
// and not a counter, so Refresh must not be called from inside itself.
void TTeamForm::Refresh() {
    showing_ = true;
    LayoutGrids();
    for (StringGridModel* model :
         {listModel_, newModel_, teamModel_, swimmersModel_, coachesModel_})
        model->GridChanged();
    ShowStatus();
    // False renews the contents of an open preview without raising it over the window the user is
    // working in.
    if (preview_->isVisible()) ShowPreview(false);
    showing_ = false;
}

// Copies the selected entry's status into the widgets and decides what is visible and enabled. It
// relies on its caller, Refresh, having raised showing_.
void TTeamForm::ShowStatus() {
    const EntryStatusView& status = builder_.Status();
    labelTeamInstance_->setText(ToQString(status.instanceLabel));
    ShowText(*teamName_, ToQString(status.teamName));
    coachCardName_->setText(ToQString(status.coachCard));
    coachCardName_->setToolTip(coachCardName_->text());
    ShowText(*swimmerRankEdit_, ToQString(status.rankText));
    const std::pair<QCheckBox*, bool> boxes[] = {
        {preswimmerBox_, status.preSwimmer}, {exhibitionBox_, status.exhibition},
        {lateEntry_, status.late},           {visitor_, status.visitor},
        {virtual_, status.virtualEntry},     {scratch_, status.scratch},
        {dsq_, status.disqualified}};
    for (const auto& [box, checked] : boxes) box->setChecked(checked);
    preswimmerBox_->setEnabled(status.preSwimmerEnabled);
    scratch_->setEnabled(status.scratchEnabled);
    dsq_->setEnabled(status.disqualifiedEnabled);
    // The maximum is set before the value, because a spin box cuts a value to its present range:
    // going from a maximum of 2 to instance 3 of 4, the other order would show 2. The floor of 1
    // matters too, since a maximum of 0 would also pull the minimum of 1 down to 0.
    teamInstances_->setMaximum(std::max(status.instanceMax, 1));
    teamInstances_->setValue(std::max(status.instance, 1));
    teamInstances_->setVisible(status.instanceVisible);
    swimmerCount_->setText(ToQString(builder_.SwimmerCount()));
    reserveCount_->setText(ToQString(builder_.ReserveCount()));
    alternateBox_->setChecked(builder_.SelectedMemberIsReserve());
    // Just one of the two entry lists is visible at a time. In the alphabetical view the reserve
    // box and the status panel go as well, and with them the coach-card buttons.
    const bool alphabetical = builder_.Alphabetical();
    newGrid_->setVisible(alphabetical);
    gridCompetingTeams_->setVisible(!alphabetical);
    alternateBox_->setVisible(!alphabetical);
    panelTeamStatus_->setVisible(!alphabetical);
    // Disabling the panel disables every control in it at once. A coach card needs an event that
    // is not figures and a selected entry; a value of 0 or less counts as none.
    panelCoachCard_->setEnabled(!builder_.Event().figures && builder_.SelectedEntry() > 0);
    buttonSaveDraw_->setVisible(!builder_.Event().figures);
    buttonRestoreDraw_->setVisible(!builder_.Event().figures);
}

// Built anew before each showing, because the positions on offer come from the builder's present
// state. clear deletes the old actions and their connections. The first item is only a heading,
// with no handler, and the others carry their own position by value.
void TTeamForm::RebuildMoveMenu() {
    moveMenu_->clear();
    moveMenu_->addAction(Text(ui_, {"Move to Position..", "Déplacement vers position.."_w}));
    for (int position : builder_.MovePositions()) {
        QAction* item = moveMenu_->addAction(QString::number(position));
        connect(item, &QAction::triggered, this, [this, position] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            Run([&] { builder_.MoveEntryToPosition(position); });
            QApplication::restoreOverrideCursor();
        });
    }
}

void TTeamForm::ButtonAddTeamClick() {
    // The list of clubs, the choice and the adding run as one command, so a failure at any step is
    // handled in one place. An empty list result or a cancelled choice simply returns; the Refresh
    // below then shows the unchanged entries.
    RunCommand(ui_, [this] {
        std::optional<StringGrid> clubs = builder_.ClubsForNewEntry();
        if (!clubs) return;
        TEditorForm& editor = frame_.Editor();
        editor.SetDeleteEnabled(false);
        const std::optional<int> chosen = editor.LookupClub(*clubs, false);
        if (!chosen) return;
        // The lookup returns a row of the clubs grid, not a club. Column 1 of that row is what
        // identifies the club to AddEntry, so the grid must stay unchanged between the lookup and
        // this line.
        builder_.AddEntry(clubs->Cell(1, *chosen));
    });
    Refresh();
}

void TTeamForm::ButtonEditCoachCardClick(int tag) {
    // RunCommand without a redraw: the card is edited outside the builder, and nothing is read
    // back here. Changes made to it reach the entry through the Reload command.
    RunCommand(ui_, [&] {
        EditCoachCard(frame_.GetShell(), ui_, competition_.main.DataFolder,
                      QCoreApplication::applicationDirPath().toStdString(), tag,
                      competition_.main.Settings.OtherLanguage, builder_.Status().coachCard);
    });
}

// Runs an import under the wait cursor and then asks the builder whether the card should be shown.
// The question comes after Run, so the preview gets the newly imported card, and after the cursor
// is restored, so the window does not open under the wait cursor.
void TTeamForm::ImportCommand(const std::function<void()>& command) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Run(command);
    QApplication::restoreOverrideCursor();
    if (builder_.TakePreviewRequest()) ShowPreview(true);
}

void TTeamForm::ButtonLoadClick() {
    if (builder_.Alphabetical()) return;
    QFileDialog dialog(this, QStringLiteral("Load a Coach Card"),
                       QString::fromStdString(builder_.SheetsFolder().string()),
                       QStringLiteral("Excel files (*.xlsx)"));
    dialog.setObjectName(QStringLiteral("OpenCoachCard"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Cancelling the dialog leaves the present card of the entry in place; the builder is called
    // only with a chosen file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const std::filesystem::path chosen = dialog.selectedFiles().front().toStdString();
    ImportCommand([&] { builder_.ImportCoachCard(chosen, false); });
}

// Brings the preview up to date with the selected entry: first the grid, then the title, and last
// the notice that the grid has changed, which must follow the assignment. With show false a hidden
// preview stays hidden and a visible one stays where it is.
void TTeamForm::ShowPreview(bool show) {
    previewGrid_ = builder_.CoachCardPreview();
    preview_->SetTitle(ToQString(builder_.Status().coachCard));
    preview_->GridChanged();
    if (show) {
        preview_->show();
        preview_->raise();
    }
}

void TTeamForm::ReloadAllCoachCards() {
    WithReloadNotice(
        [this](const TeamBuilder::CardProgress& progress) { builder_.ReloadAllCoachCards(progress); });
}

// Runs a command that may reload many coach cards, with a progress notice. The notice appears at
// the first progress report, so a command that reloads no card does not make it flash up. The
// callback refers to local variables and may be used only while the command runs.
void TTeamForm::WithReloadNotice(
    const std::function<void(const TeamBuilder::CardProgress&)>& command) {
    bool shown = false;
    const TeamBuilder::CardProgress progress = [&](int done, int count) {
        if (!shown) {
            notice_->Heading().hide();
            notice_->Progress().show();
            notice_->ShowText(QStringLiteral("Reloading Coach Cards"));
            shown = true;
        }
        // A progress bar with the range 0 to 0 turns into a moving busy bar, so a count of 0 is
        // raised to 1. Otherwise the bar is plain: 3 done of 12 shows a quarter.
        notice_->Progress().setRange(0, std::max(count, 1));
        notice_->Progress().setValue(done);
        // The command keeps the event loop waiting, so the notice would not be painted without
        // this. User input is held back, because a click handled here could start a second command
        // while the builder is still in the middle of the first.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Run([&] { command(progress); });
    QApplication::restoreOverrideCursor();
    // The notice is left with its heading shown and its bar hidden, whether or not it was opened,
    // so the next use starts from the same state.
    notice_->Heading().show();
    notice_->Progress().hide();
    notice_->hide();
}

void TTeamForm::dragEnterEvent(QDragEnterEvent* event) {
    // A drag without files is not accepted, and Qt then sends no drop for it. The kind of file is
    // not looked at here; dropEvent passes the whole list to the builder.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TTeamForm::dropEvent(QDropEvent* event) {
    std::vector<std::filesystem::path> files;
    for (const QUrl& url : event->mimeData()->urls())
        files.emplace_back(url.toLocalFile().toStdString());
    event->acceptProposedAction();
    // A drag usually starts in another program, which still has the focus, so this window is
    // brought forward before the import begins.
    activateWindow();
    raise();
    ImportCommand([&] { builder_.DropFiles(files); });
}

// Takes over finalists from another event in three steps: choose the event, prepare and confirm
// the cuts, then advance. Cancelling either dialog ends it before AdvanceFinalists is called.
void TTeamForm::ButtonAdvanceClick() {
    if (builder_.Alphabetical()) return;
    TEditorForm& editor = frame_.Editor();
    editor.SetDeleteEnabled(false);
    const std::optional<EventChoice> choice = editor.SelectEvent({});
    // Deleting is switched back on before the choice is tested, so a cancelled selection does not
    // leave the shared editor without it.
    editor.SetDeleteEnabled(true);
    if (!choice) return;
    std::optional<std::string> title;
    // PrepareCuts fills the cuts held by the form, so it must run before the form is shown. Two
    // outcomes stop here: a command that failed, and one that succeeded without giving a title.
    // The order of the tests means that title is read only after a success.
    if (!RunCommand(ui_, [&] { title = builder_.PrepareCuts(*choice, cutsForm_->Cuts()); }) ||
        !title)
        return;
    if (!cutsForm_->Perform(ToQString(*title))) return;
    // The cuts and the order are read from the form after it was confirmed, so the user's changes
    // count. The advance may reload coach cards, hence the progress notice.
    WithReloadNotice([this](const TeamBuilder::CardProgress& progress) {
        builder_.AdvanceFinalists(cutsForm_->Cuts(), cutsForm_->ReverseOrder(), progress);
    });
}

void TTeamForm::ButtonPrintAlphaClick() {
    Run([this] { builder_.ToggleAlphabetical(); });
    // The tag is taken from the builder after the command and not simply flipped, so it stays
    // right even if the toggle did not take place.
    buttonPrintAlpha_->setProperty("tag", builder_.Alphabetical() ? 1 : 0);
}

// Insert adds an entry and Ctrl+A adds all the swimmers, the same commands as the buttons. They
// act when the key is released, so holding it down does not fire them on the press, and Ctrl must
// still be down when A comes up. Other keys go on to the dialog.
void TTeamForm::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Insert) {
        ButtonAddTeamClick();
        return;
    }
    if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier)) {
        Run([this] { builder_.AddAll(); });
        return;
    }
    QDialog::keyReleaseEvent(event);
}

void TTeamForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A hidden window needs no layout, as OpenTeamBuilder calls Refresh before showing it.
    if (isVisible()) LayoutGrids();
}

// The coach-card preview belongs to the open team builder: it goes when the builder closes.
void TTeamForm::hideEvent(QHideEvent* event) {
    preview_->hide();
    Dialog::hideEvent(event);
}

void TTeamForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each list opens at its first column, whatever cell its current row scrolled to.
    for (StringGridView* view :
         {gridCompetingTeams_, newGrid_, gridTeam_, gridTeamSwimmers_, gridTeamCoaches_})
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->minimum());
    raise();
    activateWindow();
}

}  // namespace tw
