/*
 * Shows the competition's figures list in a dialog, where the operator edits it or picks one
 * figure from it. Both uses take the same path: the list is loaded, Show translates, sorts and
 * runs the dialog, and SaveList follows however it closes. The grid EditFile in the competition's
 * store is itself the list being edited, so there is no separate copy to hand back. Code that
 * changes the grid calls GridChanged on the model afterwards, and selects a row only after that.
 * Row 0 holds the headings, and figures start at row 1.
 */
#include "shell/ui/modify_figures.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/figures_list.h"
#include "data/grid_layouts.h"
#include "editor/ui/editor_form.h"
#include "platform/dialogs/command.h"
#include "platform/grid/ui/string_grid_model.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/ui/qt_text.h"
#include "shell/ui/figure_names_model.h"
#include "shell/ui/list_editor_buttons.h"

namespace tw {

namespace {

constexpr int kCodeWidth = 60;
constexpr int kDDWidth = 40;

// Indexed by FigureCol, so the entries must stay in the order of the grid's columns. Each pairs
// the English text with the French one.
const Caption kHeadings[FigureCol::Count] = {
    {"Code", "Code"}, {"DD", "DD"}, {"Description", "Détails"_w}};

}  // namespace

TModifyFigures::TModifyFigures(Competition& competition, Ui& ui,
                               std::function<TEditorForm&()> editor, QWidget* parent)
    : Dialog(parent), competition_(competition), ui_(ui), editor_(std::move(editor)) {
    setObjectName(QStringLiteral("ModifyFigures"));
    // The language setting is read through a function, so a change of it can reach the model
    // without the dialog being made again.
    model_ = new FigureNamesModel(
        competition_.main.EditFile, FigureCol::Description,
        [this] { return competition_.main.Settings.OtherLanguage; }, this);
    view_ = new StringGridView;
    view_->setObjectName(QStringLiteral("EditFile"));
    view_->SetGridModel(model_);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view_->horizontalHeader()->setSectionsClickable(true);
    connect(view_->horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this](int column) { SortBy(column); });
    connect(view_, &QAbstractItemView::doubleClicked, this,
            [this] { RunCommand(ui_, [this] { EditFileDblClick(); }); });

    auto* searchLabel = new QLabel;
    searchLabel->setObjectName(QStringLiteral("LabelSearch"));
    captions_.Add(searchLabel, {"Search", "Recherche"});
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("SearchEdit"));
    connect(search_, &QLineEdit::textChanged, this, &TModifyFigures::SearchEditChange);

    QHBoxLayout* buttons =
        AddListEditorButtons(*this, captions_, ui_,
                             {[this] { ButtonAddClick(); }, [this] { ButtonModifyClick(); },
                              [this] { ButtonDeleteClick(); }});
    auto* cancel = new QPushButton;
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    // A dialog's push buttons are auto-default unless told otherwise, and Enter in the search box
    // could then press Cancel.
    cancel->setAutoDefault(false);
    captions_.Add(cancel, {"Cancel", "Cancellé"_w});
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(search_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);
    resize(520, 480);
}

// A caption for which CaptionFor gives no text keeps the one it had. The headings are cells of the
// list's own row 0, so the model is told of them as of any other edit.
void TModifyFigures::TranslateCaptions(int language) {
    language_ = language;
    captions_.Apply(language);
    if (auto title = CaptionFor({"Modify Figures", "Édition des figures"_w}, language))
        setWindowTitle(CaptionText(*title));
    StringGrid& figures = competition_.main.EditFile;
    for (int col = 0; col < FigureCol::Count; ++col)
        if (auto text = CaptionFor(kHeadings[col], language))
            figures.SetCell(col, 0, std::string(*text));
    model_->GridChanged();
}

void TModifyFigures::EditList() {
    LoadFiguresList(competition_);
    Show(Mode::Menu);
    SaveList();
}

std::optional<FigureRecord> TModifyFigures::PickFigure() {
    LoadFiguresList(competition_);
    const int result = Show(Mode::Config);
    // Saved ahead of the test of the result, so that edits survive a cancelled choice.
    SaveList();
    if (result != Accepted) return std::nullopt;
    const StringGrid& figures = competition_.main.EditFile;
    const int row = SelectedRow();
    return FigureRecord{figures.Cell(FigureCol::Code, row), figures.Cell(FigureCol::DD, row),
                        figures.Cell(FigureCol::Description, row)};
}

// A failed write is reported and leaves FiguresState alone, so a changed list still counts as
// changed.
void TModifyFigures::SaveList() {
    MainFormStore& store = competition_.main;
    if (!SaveFiguresList(competition_)) {
        ui_.Message(MessageKind::Error,
                    "Cannot create file '" + store.FiguresListPath.string() + "'.");
        return;
    }
    // Written, the list is what the file holds until it is edited again.
    if (store.FiguresState == FiguresListState::Changed)
        store.FiguresState = FiguresListState::Unchanged;
}

// Runs the dialog and returns the result of exec. The sort column is kept from the last showing,
// so the list reopens in the order the operator chose. Sorting comes before GridChanged, so that
// the model reports the rows in their final order.
int TModifyFigures::Show(Mode mode) {
    mode_ = mode;
    TranslateCaptions(competition_.main.Settings.Language);
    SortFigures(competition_.main.EditFile, sortColumn_);
    model_->GridChanged();
    if (competition_.main.EditFile.RowCount() > 2) SelectRow(1);
    search_->setFocus();
    return exec();
}

// The view counts in model rows, which GridRow turns into rows of the grid. While the view has no
// current cell, the grid's own current row answers instead.
int TModifyFigures::SelectedRow() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? model_->GridRow(current.row())
                             : competition_.main.EditFile.CurrentRow();
}

// Sets the row in the grid and in the view together, since SelectedRow may read either one.
void TModifyFigures::SelectRow(int row) {
    competition_.main.EditFile.SetCurrentRow(row);
    view_->setCurrentIndex(model_->index(model_->ModelRow(row), 0));
}

void TModifyFigures::ButtonAddClick() {
    std::optional<TEditorForm::FigureFields> typed = editor_().EditFigure({"", "1.0", ""});
    if (!typed) return;
    MainFormStore& store = competition_.main;
    // Row 0, the heading's, stands for a new figure. The sort column goes along because the
    // figure's place depends on it; the row that comes back is then selected, and without one the
    // selection is not moved.
    const std::optional<int> row =
        StoreFigure(store, ui_, 0, {typed->code, typed->dd, typed->description}, sortColumn_);
    model_->GridChanged();
    if (row) SelectRow(*row);
}

void TModifyFigures::ButtonModifyClick() {
    MainFormStore& store = competition_.main;
    const int selected = SelectedRow();
    // With a RowCount of 5, rows 1 to 4 can be edited; 0 is the heading and 5 lies past the end.
    if (selected < 1 || selected >= store.EditFile.RowCount()) return;
    const StringGrid& figures = store.EditFile;
    std::optional<TEditorForm::FigureFields> typed = editor_().EditFigure(
        {figures.Cell(FigureCol::Code, selected), figures.Cell(FigureCol::DD, selected),
         figures.Cell(FigureCol::Description, selected)});
    if (!typed) return;
    const std::optional<int> row = StoreFigure(
        store, ui_, selected, {typed->code, typed->dd, typed->description}, sortColumn_);
    model_->GridChanged();
    if (row) SelectRow(*row);
}

void TModifyFigures::ButtonDeleteClick() {
    const int selected = SelectedRow();
    DeleteFigure(competition_.main, selected);
    model_->GridChanged();
    // The selection stays at the same height in the list, or moves up when the last row went:
    // after deleting row 4 of a grid that now has 4 rows, min(4, 3) selects row 3.
    SelectRow(std::min(selected, competition_.main.EditFile.RowCount() - 1));
}

// A double click edits the figure when the list was opened from the menu, but chooses it in the
// picker, where accept gives PickFigure the result it needs. Row 0 does neither.
void TModifyFigures::EditFileDblClick() {
    if (SelectedRow() < 1) return;
    if (mode_ == Mode::Menu)
        ButtonModifyClick();
    else
        accept();
}

void TModifyFigures::SortBy(int column) {
    // Remembered for the next showing and for placing figures that are added or changed later.
    sortColumn_ = column;
    SortFigures(competition_.main.EditFile, column);
    model_->GridChanged();
}

// Runs at each change of the search text and hands the search the current row. A match becomes the
// current row and so the start of the next search; without a match the selection stays.
void TModifyFigures::SearchEditChange(const QString& text) {
    if (const std::optional<int> row =
            SearchFigures(competition_.main.EditFile, SelectedRow(), FromQString(text)))
        SelectRow(*row);
}

void TModifyFigures::keyReleaseEvent(QKeyEvent* event) {
    // A key held down sends repeated releases; skipping them gives one command for each press.
    if (!event->isAutoRepeat()) {
        if (event->key() == Qt::Key_Insert) RunCommand(ui_, [this] { ButtonAddClick(); });
        // In the search box the key deletes a letter, not a figure.
        else if (event->key() == Qt::Key_Delete && !search_->hasFocus())
            RunCommand(ui_, [this] { ButtonDeleteClick(); });
    }
    QDialog::keyReleaseEvent(event);
}

void TModifyFigures::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    model_->SetColWidth(FigureCol::Code, kCodeWidth);
    model_->SetColWidth(FigureCol::DD, kDDWidth);
    // The description takes what the other columns leave: 520 - 122 = 398 at the dialog's first
    // width. From a width of 182 downwards it stays at 60.
    model_->SetColWidth(FigureCol::Description, std::max(60, width() - 122));
}

}  // namespace tw
