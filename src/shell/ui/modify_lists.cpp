/*
 * Edits one list of codes, names and regions at a time, of the kind the caller asks for. EditList
 * reads the list into list_, runs the window on it and passes it to WriteEditedList once the
 * window closes. In between, the buttons, keys and double clicks change list_ through EditRecord
 * and DeleteListRecord, then call GridChanged before a row is selected. The kind held in list_
 * also decides the third heading, the column widths and how the record editor is called, so the
 * list must be read before any of these are set.
 */
#include "shell/ui/modify_lists.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/competition_files.h"
#include "data/master_lists.h"
#include "data/text_helpers.h"
#include "editor/ui/editor_form.h"
#include "platform/dialogs/command.h"
#include "platform/grid/ui/string_grid_model.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/text/ui/qt_text.h"
#include "shell/ui/list_editor_buttons.h"

namespace tw {

namespace {

constexpr int kWindowWidth = 400;
constexpr int kListCodeWidth = 80;
constexpr int kRegionWidth = 80;
constexpr int kUsaScoringRules = 2;

// The region's name in the rules the competition follows.
Caption RegionCaption(int scoringRules) {
    // Every other value of the setting gets the province wording.
    if (scoringRules == kUsaScoringRules)
        return {"Zone/Region/Association", "Zone/Region/Association"};
    return {"Province/State/Country", "Province/Etat/Pays"};
}

}  // namespace

TModifyLists::TModifyLists(Competition& competition, Ui& ui, std::function<TEditorForm&()> editor,
                           QWidget* parent)
    : Dialog(parent), competition_(competition), ui_(ui), editor_(std::move(editor)) {
    setObjectName(QStringLiteral("ModifyLists"));
    // The model is given list_.rows once. EditList later assigns a new list to the same member and
    // reports it with GridChanged, instead of making another model.
    model_ = new StringGridModel(list_.rows, 1, this);
    view_ = new StringGridView;
    view_->setObjectName(QStringLiteral("EditFile"));
    view_->SetGridModel(model_);
    connect(view_, &QAbstractItemView::doubleClicked, this,
            [this] { RunCommand(ui_, [this] { ButtonModifyClick(); }); });

    QHBoxLayout* buttons =
        AddListEditorButtons(*this, captions_, ui_,
                             {[this] { ButtonAddClick(); }, [this] { ButtonModifyClick(); },
                              [this] { ButtonDeleteClick(); }});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);
    resize(kWindowWidth, 420);
}

// Needed at each opening, after the list is read: the headings are written into row 0 of the rows
// just read, and the third depends on the list's kind and the scoring rules.
void TModifyLists::TranslateCaptions(int language) {
    language_ = language;
    captions_.Apply(language);
    if (auto title = CaptionFor({"Modify Lists", "Modifier les listes"}, language))
        setWindowTitle(CaptionText(*title));
    const bool countries = list_.kind == EditedListKind::Countries;
    const Caption headings[3] = {{"Code", "Code"},
                                 {"Name", "Nom"},
                                 countries
                                     ? Caption{"Short Name (NOC)", "Nom Court (NOC)"}
                                     : RegionCaption(competition_.main.Settings.ScoringRules)};
    for (int col = 0; col < 3; ++col)
        if (auto text = CaptionFor(headings[col], language))
            list_.rows.SetCell(col, 0, std::string(*text));
    model_->GridChanged();
}

// Returns true only when the list was both read and written; either failure gives false.
bool TModifyLists::EditList(EditedListKind kind) {
    MainFormStore& store = competition_.main;
    // A list file that is there but cannot be read is never replaced by the default record.
    int error = 0;
    list_ = ReadEditedList(store, kind, &error);
    if (error) {
        ShowFileError(ui_, "Unable to read", EditedListPath(store, kind), error);
        return false;
    }
    TranslateCaptions(store.Settings.Language);
    SortEditedList(list_);
    model_->GridChanged();
    // The width starts afresh at each opening, while the height stays as the operator left it.
    resize(kWindowWidth, height());
    // Called directly because a resize to the size the window already has sends no resize event,
    // yet another list needs other widths.
    ApplyColumnWidths();
    SelectRow(1);
    // The result is not looked at: writing follows however the window was closed.
    exec();
    // The window has no Cancel: what it shows is the list.
    if (!WriteEditedList(store, ui_, list_, ClubListDate(Today()))) return false;
    // The club lists are loaded again only after a successful write, so they are not refreshed
    // from a file that missed the edits.
    if (kind == EditedListKind::Clubs) LoadClubLists(competition_, ui_);
    return true;
}

// Gives 0, the heading's row, when nothing is selected; ButtonModifyClick takes that as no record.
int TModifyLists::SelectedRow() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? model_->GridRow(current.row()) : 0;
}

// Rows outside the records are ignored, so callers may pass 0 or the result for an empty list.
// Column 1 is made current because column 0 has no width in the club list.
void TModifyLists::SelectRow(int row) {
    if (row >= 1 && row < list_.rows.RowCount())
        view_->setCurrentIndex(model_->index(model_->ModelRow(row), 1));
}

void TModifyLists::ButtonAddClick() { EditRecord(0); }

void TModifyLists::ButtonModifyClick() {
    if (const int row = SelectedRow(); row >= 1) EditRecord(row);
}

// Row 0 means a new record: the editor then opens on empty fields. A cancelled editor or a refused
// record leaves the grid and the selection as they were shown.
void TModifyLists::EditRecord(int row) {
    const bool clubs = list_.kind == EditedListKind::Clubs;
    ClubFields record;
    if (row >= 1)
        record = {list_.rows.Cell(0, row), list_.rows.Cell(1, row), list_.rows.Cell(2, row), false};
    const Caption region = RegionCaption(competition_.main.Settings.ScoringRules);
    const std::string_view label =
        CaptionFor(region, competition_.main.Settings.Language).value_or(region.english);
    const std::optional<ClubFields> typed = editor_().EditListRecord(record, clubs, label);
    if (!typed) return;
    if (!StoreListRecord(competition_, ui_, list_, row, *typed)) return;
    model_->GridChanged();
    // The record may have moved when it was stored, so it is looked up by its trimmed name. The
    // loop does not stop at the first match: with the name in rows 3 and 5, row 5 ends up
    // selected.
    for (int r = 1; r < list_.rows.RowCount(); ++r)
        if (list_.rows.Cell(1, r) == Trim(typed->name)) SelectRow(r);
}

void TModifyLists::ButtonDeleteClick() {
    const int row = SelectedRow();
    DeleteListRecord(list_, row);
    model_->GridChanged();
    // When only the heading is left, RowCount() - 1 is 0 and SelectRow does nothing.
    SelectRow(std::min(row, list_.rows.RowCount() - 1));
}

void TModifyLists::keyReleaseEvent(QKeyEvent* event) {
    if (!event->isAutoRepeat()) {
        if (event->key() == Qt::Key_Insert)
            RunCommand(ui_, [this] { ButtonAddClick(); });
        else if (event->key() == Qt::Key_Delete)
            RunCommand(ui_, [this] { ButtonDeleteClick(); });
    }
    QDialog::keyReleaseEvent(event);
}

void TModifyLists::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ApplyColumnWidths();
}

// Columns 0 and 2 are settled first, since the names get what they leave. In a window 400 wide
// with the region at 80, clubs get 400 - 0 - 80 - 34 = 286 for the name, and a list with an 80
// wide code column gets 206.
void TModifyLists::ApplyColumnWidths() {
    // The club list sorts and shows by name; its codes are kept but not shown.
    const bool clubs = list_.kind == EditedListKind::Clubs;
    model_->SetColWidth(0, clubs ? 0 : kListCodeWidth);
    // Set back to the designed width first, so that a column widened for an earlier list can
    // shrink again.
    model_->SetColWidth(2, kRegionWidth);
    // A heading or a text wider than its designed column widens it; the names take the rest.
    if (!clubs) view_->WidenToText(0);
    view_->WidenToText(2);
    model_->SetColWidth(1,
                        std::max(60, width() - model_->ColWidth(0) - model_->ColWidth(2) - 34));
}

}  // namespace tw
