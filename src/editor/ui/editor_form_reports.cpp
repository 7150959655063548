// The record editor's pages of choices around scoring and reports: a competitor's fees, the
// scores to use, the event of a report and the files of the results booklet.

#include "editor/ui/editor_form.h"
#include "editor/ui/editor_form_controls.h"

namespace tw {

using editor_form_controls::AddRadio;
using editor_form_controls::kFeeWidths;
using editor_form_controls::RadioGroup;
using editor_form_controls::SetChecked;

// Runs four pages that put choices to the user and hand the answers back. The build methods make
// the widgets once; EditFees, ChooseScores, SelectEvent and EditBooklet fill them, call ShowPage
// and read them. Fees and booklet files are edited in the form's own grids, fees_ and booklet_,
// which their models show, and go to the caller's grid only when the page is accepted. After a
// change to such a grid its model has to be told through GridChanged.
QWidget* TEditorForm::BuildFeesPage() {
    auto* page = new QWidget;
    feesModel_ = new FlagGridModel(fees_, {FeeCol::Due, FeeCol::Paid}, this);
    auto* view = new StringGridView;
    view->setObjectName(QStringLiteral("Fees1"));
    view->SetGridModel(feesModel_);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bars are off, so the minimum size has to hold the whole table: the column widths
    // plus the frame on both sides, and kFeeRows + 1 default row heights.
    int width = 2 * view->frameWidth();
    for (int col : kFeeWidths) width += col;
    view->setMinimumSize(width, (kFeeRows + 1) * view->verticalHeader()->defaultSectionSize());
    // A press works as the click on a flag. GridRow turns the row of the view into a row of fees_,
    // and the model is refreshed only when ToggleFeeFlag reports a change.
    connect(view, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        if (ToggleFeeFlag(fees_, index.column(), feesModel_->GridRow(index.row())))
            feesModel_->GridChanged();
    });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(view, 1);
    return page;
}

QWidget* TEditorForm::BuildDiveListPage() {
    auto* page = new QWidget;
    selectSwimmer_ = new QLabel;
    selectSwimmer_->setObjectName(QStringLiteral("SelectSwimmer"));
    selectClub_ = new QLabel;
    selectClub_->setObjectName(QStringLiteral("SelectClub"));
    for (QLabel* name : {selectSwimmer_, selectClub_}) {
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
    }
    QLabel* said = Label("LabelSwimmerTeam",
                         {"This swimmer/team participated in more than one Figures/Routines",
                          "Cette nageuse/équipe a participé à plus d`une figure/routine"_w});
    said->setWordWrap(true);
    selectScoresBox_ = Group(
        "SelectScores", {"Select which scores to use", "Sélectionner les pointages à utiliser"_w});
    selectScores_ = RadioGroup(selectScoresBox_, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(selectSwimmer_);
    layout->addWidget(selectClub_);
    layout->addWidget(said);
    layout->addWidget(selectScoresBox_, 1);
    return page;
}

QWidget* TEditorForm::BuildEventTypePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // Adds one titled box with a combo to the page. The combo parameter is a reference to a member
    // pointer, so the calls below set eventGroup_, eventEvent_ and eventType_ as well as the order
    // on the page. The returned box is kept where SelectEvent has to hide it.
    auto boxed = [&](const char* name, Caption caption, QComboBox*& combo, const char* comboName) {
        QGroupBox* box = Group(name, caption);
        combo = Combo(comboName);
        auto* inside = new QVBoxLayout(box);
        inside->setContentsMargins(6, 4, 6, 4);
        inside->addWidget(combo);
        layout->addWidget(box);
        return box;
    };
    boxed("LabelEventGroup", {"Age Group", "Groupe d`âge"_w}, eventGroup_, "EventGroup");
    eventEventBox_ = boxed("LabelEventEvent", {"Event", "Épreuve"_w}, eventEvent_, "EventEvent");
    eventTypeBox_ = boxed("LabelEventType", {"Phase", "Phase"}, eventType_, "EventType");
    // The entries must stand in the order of ReportOption, since the position is the only link to
    // an option. The third entry, IncludePRE, becomes reportOptions_[2], and SelectEvent shows it
    // when setup.options[2] has a value.
    const struct {
        const char* name;
        Caption caption;
    } options[ReportOption::Count] = {
        {"GenerateXLS",
         {"Generate results as an Excel file", "Générer des résultats comme fichier Excel"_w}},
        {"ShowAllChamp", {"Show all (even if no scores)", "Show all (even if no scores)"}},
        {"IncludePRE", {"Include Pre-Swimmers", "Inclus les pre-swimmers"}},
        {"IncludeJudges", {"Show Judges on Start List", "Show Judges on Start List"}},
        {"ShowExceptionsOnly", {"Show Exceptions Only", "Show Exceptions Only"}},
        {"OnePerCountry", {"One Result by Country  / Club", "One Result by Country  / Club"}},
        {"PrintCondensed",
         {"Print Condensed (no blank lines)", "Print Condensed (no blank lines)"}},
        {"PrintCombined",
         {"Print Combined (same start times)", "Print Combined (same start times)"}},
    };
    for (int option = 0; option < ReportOption::Count; ++option) {
        QCheckBox* box = Check(options[option].name, options[option].caption);
        box->hide();
        layout->addWidget(box);
        reportOptions_[static_cast<size_t>(option)] = box;
    }
    layout->addStretch(1);
    return page;
}

QWidget* TEditorForm::BuildBookletPage() {
    auto* page = new QWidget;
    bookletFolder_ = new QLabel;
    bookletFolder_->setObjectName(QStringLiteral("BookletFolder"));
    // Rich text makes the anchor that EditBooklet writes clickable. The target in the anchor is
    // ignored; the click opens bookletPath_.
    bookletFolder_->setTextFormat(Qt::RichText);
    connect(bookletFolder_, &QLabel::linkActivated, this,
            [this] { shell_.OpenFolder(bookletPath_); });
    bookletModel_ = new FlagGridModel(booklet_, {BookletCol::Include}, this);
    bookletView_ = new StringGridView;
    bookletView_->setObjectName(QStringLiteral("VideoGrid"));
    bookletView_->SetGridModel(bookletModel_);
    bookletView_->horizontalHeader()->setStretchLastSection(true);
    connect(bookletView_, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        const int row = bookletModel_->GridRow(index.row());
        booklet_.SetTag(row);
        if (ToggleBookletFile(booklet_, index.column(), row)) bookletModel_->GridChanged();
    });
    // Makes one arrow button; step is -1 for up and 1 for down. MoveBookletFile returns a row,
    // which is selected once the model is refreshed, so that a second click can carry the same
    // file on. Without a current row nothing moves.
    auto move = [this](const char* name, Qt::ArrowType type, Caption hint, int step) {
        QToolButton* button = ArrowButton(name, type, hint);
        connect(button, &QToolButton::clicked, this, [this, step] {
            const QModelIndex current = bookletView_->currentIndex();
            if (!current.isValid()) return;
            const int row = MoveBookletFile(booklet_, bookletModel_->GridRow(current.row()), step);
            bookletModel_->GridChanged();
            bookletView_->setCurrentIndex(
                bookletModel_->index(bookletModel_->ModelRow(row), BookletCol::File));
        });
        return button;
    };
    auto* arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(
        move("LMDSpeedButton1", Qt::UpArrow, {"Move up", "Déplacement vers le haut"_w}, -1));
    arrows->addWidget(
        move("SpeedButton6", Qt::DownArrow, {"Move down", "Déplacement vers le bas"}, 1));
    arrows->addStretch(1);
    auto* list = new QHBoxLayout;
    list->addWidget(bookletView_, 1);
    list->addLayout(arrows);
    QLabel* found = Label("BookletLabel1", {"These files were found in folder",
                                            "Ces fichiers ont été trouvé dans le dossier"_w});
    QLabel* choose = Label(
        "BookletLabel2",
        {"Select which files you would like to include the results booklet. Use the arrows to "
         "change the order.",
         "Sélectionner les fichiers a inclus dans le livret des resultats. Utiliser les fleches "
         "pour changer l`ordre."_w});
    choose->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(found);
    layout->addWidget(bookletFolder_);
    layout->addWidget(choose);
    layout->addLayout(list, 1);
    return page;
}

// ---- Page 3 ----

bool TEditorForm::EditFees(StringGrid& fees) {
    // Rows that the caller's grid does not have are blanked, so nothing of the previous competitor
    // stays. With 3 rows in fees, rows 1 and 2 are copied and the rest emptied.
    for (int row = 1; row < kFeeRows; ++row)
        for (int col = FeeCol::Name; col < FeeCol::Count; ++col)
            fees_.SetCell(col, row, row < fees.RowCount() ? fees.Cell(col, row) : std::string());
    feesModel_->GridChanged();
    if (ShowPage(EditorPage::Fees) != Accepted) return false;
    // Only the two flag columns go back, and only for rows that both grids have, so other cells of
    // fees are left as they were.
    for (int row = 1; row < std::min(kFeeRows, fees.RowCount()); ++row)
        for (int col : {FeeCol::Due, FeeCol::Paid}) fees.SetCell(col, row, fees_.Cell(col, row));
    return true;
}

// ---- Page 6 ----

int TEditorForm::ChooseScores(std::string_view swimmer, std::string_view club,
                              const std::vector<std::string>& candidates) {
    selectSwimmer_->setText(ToQString(swimmer));
    selectClub_->setText(ToQString(club));
    // The candidates differ from call to call, so the old buttons go first. buttons() returns its
    // own list, which makes it possible to take buttons out of the group during the loop.
    for (QAbstractButton* old : selectScores_->buttons()) {
        selectScores_->removeButton(old);
        delete old;
    }
    for (const std::string& candidate : candidates)
        AddRadio(selectScores_, selectScoresBox_)->setText(ToQString(candidate));
    SetChecked(selectScores_, 0);
    // A choice has to be made here: the first candidate is ticked beforehand, Cancel is off, and
    // the result of ShowPage is ignored, so the ticked button counts however the page closes. With
    // no candidates the answer is 0.
    cancel_->setEnabled(false);
    ShowPage(EditorPage::DiveList);
    cancel_->setEnabled(true);
    return std::max(selectScores_->checkedId(), 0);
}

// ---- Page 7 ----

std::optional<EventChoice> TEditorForm::SelectEvent(const EventPickerSetup& setup) {
    // An option without a value is hidden and unticked; one with a value is shown with it as the
    // starting tick. The unticking matters because hidden boxes are read as well when choice is
    // filled, and so give false.
    for (size_t option = 0; option < reportOptions_.size(); ++option) {
        reportOptions_[option]->setVisible(setup.options[option].has_value());
        reportOptions_[option]->setChecked(setup.options[option].value_or(false));
    }
    eventEventBox_->setVisible(setup.eventAndRound);
    eventTypeBox_->setVisible(setup.eventAndRound);
    const int result = ShowPage(EditorPage::EventType);
    // The next report offers its own options.
    for (QCheckBox* option : reportOptions_) option->hide();
    eventEventBox_->show();
    eventTypeBox_->show();
    if (result != Accepted) return std::nullopt;
    EventChoice choice;
    // The position in the list need not be the index in AgeGroupTable, so the texts of the list go
    // to SelectedAgeGroupIndex along with the position.
    std::vector<std::string> groups;
    for (int item = 0; item < eventGroup_->count(); ++item)
        groups.push_back(FromQString(eventGroup_->itemText(item)));
    choice.group = SelectedAgeGroupIndex(groups, eventGroup_->currentIndex(),
                                         competition_.main.AgeGroupTable, false);
    choice.event = eventEvent_->currentIndex();
    choice.round = eventType_->currentIndex();
    for (size_t option = 0; option < reportOptions_.size(); ++option)
        choice.options[option] = reportOptions_[option]->isChecked();
    return choice;
}

// ---- Page 16 ----

bool TEditorForm::EditBooklet(const std::filesystem::path& folder, StringGrid& files) {
    bookletPath_ = folder;
    // The label shows rich text, so a folder named R&D has to be escaped to appear as written.
    const QString shown = QString::fromStdString(folder.string()).toHtmlEscaped();
    bookletFolder_->setText(QStringLiteral("<a href=\"folder\">%1</a>").arg(shown));
    // The heading of booklet_ belongs to this page and may differ from the caller's row 0. It is
    // saved, the whole grid replaced by the caller's, and the heading put back; the way out does
    // the reverse for the caller.
    const std::vector<std::string> heading = booklet_.Row(0);
    booklet_ = files;
    booklet_.SetColCount(BookletCol::Count);
    if (booklet_.RowCount() < 1) booklet_.SetRowCount(1);
    booklet_.SetRow(0, heading);
    bookletModel_->GridChanged();
    // The names take the room they need, the times at least theirs and the rest of the list,
    // so that a name, its flag and its time stand side by side wherever the list's width allows
    // rather than the end of the time hidden behind the list's edge.
    bookletView_->FitToText(BookletCol::File);
    bookletView_->WidenToText(BookletCol::Date);
    // View rows start below the heading, so index 0 is the first file; with only the heading there
    // is nothing to select.
    if (booklet_.RowCount() > 1)
        bookletView_->setCurrentIndex(bookletModel_->index(0, BookletCol::File));
    if (ShowPage(EditorPage::Booklet) != Accepted) return false;
    // The caller's heading has to be read before files is overwritten; it is empty if the caller
    // had no rows.
    const std::vector<std::string> callerHeading =
        files.RowCount() > 0 ? files.Row(0) : std::vector<std::string>{};
    files = booklet_;
    files.SetRow(0, callerHeading);
    return true;
}

}  // namespace tw
