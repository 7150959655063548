// The record editor's officials pages: one official, and the officials and jury of an event.

#include "editor/ui/editor_form.h"
#include "editor/ui/editor_form_controls.h"

namespace tw {

using editor_form_controls::Text;

// Edits one official's record on one page, and on another picks an event's officials and jury from
// the list of all officials. The event page works on the form's own grids: EditEventOfficials
// copies the caller's grids in, the buttons change those copies, and only an accepted page copies
// them back, so Cancel leaves the caller's as they were. Handlers change a grid first and then
// tell its model, since the model does not see direct changes. judgeGridCopy_ is left alone
// between showings, so a list copied in one event can be pasted into another.
QWidget* TEditorForm::BuildJudgesPage() {
    auto* page = new QWidget;
    judgeLast_ = Edit("JudgeLast_Name", 25, true);
    judgeFirst_ = Edit("JudgeFirst_Name", 15, true);
    judgeRegion_ = Edit("Judge_ClubCountry", 6, true);
    judgeActive_ = Check("JudgeActive", {"This official is participating in the competition",
                                         "Ce officiel participe à la compétition"_w});
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Label("LName2", {"Last Name", "Nom"}));
    layout->addWidget(judgeLast_);
    layout->addWidget(Label("FName2", {"First Name", "Prénom"_w}));
    layout->addWidget(judgeFirst_);
    layout->addWidget(Label("Country2", {"Representing Region", "Région"_w}));
    layout->addWidget(judgeRegion_);
    layout->addWidget(judgeActive_);
    layout->addStretch(1);
    return page;
}

QWidget* TEditorForm::BuildJudgeListPage() {
    auto* page = new QWidget;
    judgeView_ = GridView("JudgeGrid", judgeModel_, judgeGrid_, 1);
    juryView_ = GridView("JuryGrid", juryModel_, juryGrid_, 1);
    allJudgesView_ = GridView("GridJudges", allJudgesModel_, allJudges_, 2);
    // Jury cells can be typed into directly, and any key starts the editing. The event's officials
    // are changed through the buttons.
    juryModel_->SetEditable(true);
    juryView_->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    // Enter in a jury cell confirms the dialog as it does anywhere else, Escape cancels it.
    connect(juryView_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // Qt's delegate sends the submit hint for Enter, after the typed text has been
                // committed, and the revert hint for Escape. Tab or a loss of focus brings other
                // hints, and the dialog stays open.
                if (hint == QAbstractItemDelegate::SubmitModelCache) ok_->click();
                if (hint == QAbstractItemDelegate::RevertModelCache) cancel_->click();
            });
    for (StringGridView* view : {judgeView_, allJudgesView_}) {
        // Without tracking, move events come only while a button is held down. Mouse events go to
        // the viewport and not to the view, so the filter is put there for GridHover.
        view->viewport()->setMouseTracking(true);
        view->viewport()->installEventFilter(this);
    }
    connect(allJudgesView_, &QAbstractItemView::doubleClicked, this, [this] {
        // Going through the button keeps a double click from copying while Copy is disabled.
        if (copyButton_->isEnabled()) copyButton_->click();
    });
    // Delete is offered only on a row with something in column 1. The connection belongs to the
    // present selection model, so giving the view another model would lose it.
    connect(judgeView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                deleteButton2_->setEnabled(
                    current.isValid() &&
                    !judgeGrid_.Cell(1, judgeModel_->GridRow(current.row())).empty());
            });

    // The click parameter is auto so that each caller can pass a pointer to its own member
    // function.
    auto button = [this](const char* name, Caption caption, auto click) {
        auto* pushed = new QPushButton(ToQString(caption.Design()));
        pushed->setObjectName(QString::fromLatin1(name));
        captions_.Add(pushed, caption);
        connect(pushed, &QPushButton::clicked, this, click);
        return pushed;
    };
    auto arrow = [this](const char* name, Qt::ArrowType type, Caption hint, int step) {
        QToolButton* moved = ArrowButton(name, type, hint);
        connect(moved, &QToolButton::clicked, this, [this, step] { MoveOfficialClick(step); });
        return moved;
    };
    copyButton_ = button("CopyButton", {"Copy", "Copier"}, &TEditorForm::CopyButtonClick);
    copyJury_ = button("CopyJury", {"Copy", "Copier"}, &TEditorForm::CopyJuryClick);
    deleteButton2_ =
        button("DeleteButton2", {"Delete", "Supprimer"}, &TEditorForm::DeleteButton2Click);
    QPushButton* judgesCopy = button("JudgesCopy", {"Copy Judges List", "Copier liste des juges"},
                                     &TEditorForm::JudgesCopyClick);
    judgesPaste_ = button("JudgesPaste", {"Paste Judges List", "Coller liste des juges"},
                          &TEditorForm::JudgesPasteClick);
    // There is nothing to paste until JudgesCopyClick has stored a list; from then on the button
    // stays enabled.
    judgesPaste_->setEnabled(false);
    // Their hints say what their captions say, as every button of the page has one.
    for (auto [listed, hint] :
         {std::pair{judgesCopy, Caption{"Copy Judges List", "Copier liste des juges"}},
          std::pair{judgesPaste_, Caption{"Paste Judges List", "Coller liste des juges"}}})
        captions_.Add([listed](const QString& text) { listed->setToolTip(text); }, hint);
    copyButton_->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    copyJury_->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));

    auto* judgeTools = new QHBoxLayout;
    judgeTools->addWidget(
        arrow("SpeedButton1", Qt::UpArrow, {"Move up", "Déplacement vers le haut"_w}, -1));
    judgeTools->addWidget(
        arrow("SpeedButton2", Qt::DownArrow, {"Move down", "Déplacement vers le bas"}, 1));
    judgeTools->addWidget(deleteButton2_);
    judgeTools->addStretch(1);
    judgeTools->addWidget(judgesCopy);
    judgeTools->addWidget(judgesPaste_);

    auto* layout = new QGridLayout(page);
    layout->addWidget(
        Label("LabelCompJudge", {"Officials in this event", "Officiels dans cette épreuve"_w}), 0,
        0);
    layout->addWidget(Label("LabelAllJudges", {"All Officials", "Tous les officiels"}), 0, 2);
    layout->addWidget(judgeView_, 1, 0);
    layout->addWidget(copyButton_, 1, 1, Qt::AlignVCenter);
    // Spans layout rows 1 to 4, beside both the event's officials and the jury.
    layout->addWidget(allJudgesView_, 1, 2, 4, 1);
    layout->addLayout(judgeTools, 2, 0);
    layout->addWidget(Label("LabelJuryofAppeal", {"Jury of Appeal for the competition",
                                                  "Jury d`appel pour la compétition"_w}),
                      3, 0);
    layout->addWidget(juryView_, 4, 0);
    layout->addWidget(copyJury_, 4, 1, Qt::AlignVCenter);
    // Spare height is split 3 to 1 between the officials and the jury, and spare width 3 to 2
    // between the left and right columns. The middle column keeps the width of its buttons.
    layout->setRowStretch(1, 3);
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(2, 2);
    return page;
}

// ---- Page 8 ----

bool TEditorForm::EditOfficial(int row) {
    const OfficialFields filled = OpenOfficialEditor(competition_.main, row);
    judgeLast_->setText(ToQString(filled.lastName));
    judgeFirst_->setText(ToQString(filled.firstName));
    judgeRegion_->setText(ToQString(filled.region));
    judgeActive_->setChecked(filled.active);
    // Row 2 and above may be deleted; row 1 or below opens with deletion off.
    SetDeleteEnabled(row >= 2);
    if (ShowPage(EditorPage::JudgesPage) != Accepted) return false;
    // The Delete tick goes along with the typed fields, so one call deals with both. It is reached
    // only after OK.
    SaveOfficialRecord(
        competition_, row,
        {Text(judgeLast_), Text(judgeFirst_), Text(judgeRegion_), judgeActive_->isChecked()},
        DeleteTicked());
    return true;
}

// ---- Page 9 ----

bool TEditorForm::EditEventOfficials(std::string_view caption, StringGrid& judges, StringGrid& jury,
                                     const StringGrid& all) {
    // The headings are the page's own; the caller's rows come in below them.
    auto fill = [](StringGrid& page, const StringGrid& from) {
        // Taken before the assignment, which replaces row 0 together with the rest.
        std::vector<std::string> heading = page.Row(0);
        page = from;
        // A caller's grid without columns gets the standard number, so that the headings and cells
        // have a place. One with columns keeps its own width.
        page.SetColCount(page.ColCount() > 0 ? page.ColCount() : kEventOfficialCols);
        if (page.RowCount() < 1) page.SetRowCount(1);
        page.SetRow(0, std::move(heading));
    };
    fill(judgeGrid_, judges);
    fill(juryGrid_, jury);
    fill(allJudges_, all);
    // Set after fill, which assigns a whole grid over this one. The first official is therefore
    // grid row 2, which is model row 0 in the selection below.
    allJudges_.SetFixedRows(2);
    for (StringGridModel* model : {judgeModel_, juryModel_, allJudgesModel_}) model->GridChanged();
    // A position such as "Asst. Referee" reads whole.
    for (StringGridView* view : {judgeView_, juryView_}) view->WidenToText(0);
    if (allJudges_.RowCount() > 2) allJudgesView_->setCurrentIndex(allJudgesModel_->index(0, 2));
    deleteButton2_->setEnabled(false);
    // The page has no caption of its own: the caller's stays.
    setWindowTitle(ToQString(caption));
    if (ShowPage(EditorPage::JudgeList) != Accepted) return false;
    // The grids go back whole, with the page's headings in row 0. The list of all officials is not
    // handed back.
    judges = judgeGrid_;
    jury = juryGrid_;
    return true;
}

namespace {

// Gives the selected row counted in the grid, fixed rows included, or -1 when nothing is selected.
// The handlers pass that -1 on as it is.
int SelectedRow(const StringGridView* view) {
    const QModelIndex current = view->currentIndex();
    return current.isValid() ? view->GridModel()->GridRow(current.row()) : -1;
}

void SelectRow(StringGridView* view, int gridRow) {
    StringGridModel* model = view->GridModel();
    // The model must hear of the change before it is asked for an index, as the row may have only
    // just been added.
    model->GridChanged();
    view->setCurrentIndex(model->index(model->ModelRow(gridRow), 1));
}

}  // namespace

void TEditorForm::CopyButtonClick() {
    // Both selections are read as arguments, before the copy changes judgeGrid_. The row that
    // CopyOfficialInto returns becomes the selected one.
    SelectRow(judgeView_, CopyOfficialInto(allJudges_, SelectedRow(allJudgesView_), judgeGrid_,
                                           SelectedRow(judgeView_)));
}

void TEditorForm::CopyJuryClick() {
    SelectRow(juryView_, CopyOfficialInto(allJudges_, SelectedRow(allJudgesView_), juryGrid_,
                                          SelectedRow(juryView_)));
}

void TEditorForm::DeleteButton2Click() {
    const int row = ClearEventOfficial(judgeGrid_, SelectedRow(judgeView_), allJudges_);
    // ClearEventOfficial is given the list of all officials too, so that list's model is told
    // here; SelectRow tells the model of the event's officials.
    allJudgesModel_->GridChanged();
    SelectRow(judgeView_, row);
}

void TEditorForm::MoveOfficialClick(int step) {
    // The selection follows the returned row, so repeated clicks keep moving the same official.
    SelectRow(judgeView_, MoveEventOfficial(judgeGrid_, SelectedRow(judgeView_), step));
}

void TEditorForm::JudgesCopyClick() {
    // A full copy, so later changes to the event's officials do not reach the stored list.
    judgeGridCopy_ = judgeGrid_;
    judgesPaste_->setEnabled(true);
}

void TEditorForm::JudgesPasteClick() {
    PasteEventOfficials(judgeGridCopy_, judgeGrid_);
    // No row is selected after a paste, so the model is told here and not through SelectRow.
    judgeModel_->GridChanged();
}

// On the officials page the Delete box is a Clear button: a click clears the event's officials
// and the box unticks itself. Its caption comes back as it was on the other pages.
void TEditorForm::ShowDeleteMode(bool clears) {
    // Acts only on a change of mode. A second call with true would otherwise store "Clear" as the
    // caption to restore, and the real one would be lost.
    if (clears != deleteClears_) {
        if (clears) {
            deleteCaption_ = deleteBox_->text();
            deleteBox_->setText(CaptionText(
                *CaptionFor({"Clear", "Effacer"}, language_ == kFrench ? kFrench : kEnglish)));
        } else {
            deleteBox_->setText(deleteCaption_);
        }
        deleteClears_ = clears;
    }
    // Done at every call and not only on a change, since another page may have disabled the box in
    // between.
    if (clears) deleteBox_->setEnabled(true);
}

void TEditorForm::DeleteBoxClick() {
    // On other pages the box is a plain tick, left for DeleteTicked to read when the page is
    // accepted.
    if (!deleteClears_) return;
    ClearEventOfficials(judgeGrid_);
    judgeModel_->GridChanged();
    deleteBox_->setChecked(false);
}

// Over an official's row the hand says what a click does; elsewhere nothing is said.
void TEditorForm::GridHover(QObject* viewport, QEvent* event) {
    // Any viewport other than that of the full list is taken for the event's officials, so only
    // these two may be passed in. The event must be a mouse event, because the cast below does not
    // check it.
    const bool all = viewport == allJudgesView_->viewport();
    StringGridView* view = all ? allJudgesView_ : judgeView_;
    const auto* move = static_cast<QMouseEvent*>(event);
    const bool onRow = view->indexAt(move->position().toPoint()).isValid();
    view->viewport()->setCursor(onRow ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const Caption hint = all ? Caption{"double click to add", "double clic pour ajouter"}
                             : Caption{"click to select", "clic pour sélectionner"_w};
    // Off the rows an empty text removes the tooltip, so the last hint does not linger over blank
    // space.
    view->viewport()->setToolTip(
        onRow ? CaptionText(*CaptionFor(hint, language_ == kFrench ? kFrench : kEnglish))
              : QString());
}

}  // namespace tw
