// The record editor's dialog: its notebook and buttons, the control builders every page uses,
// the interface language, and the showing protocol every page goes through.

#include "editor/ui/editor_form.h"

#include "editor/ui/editor_form_controls.h"

namespace tw {

using editor_form_controls::kFeeWidths;
using editor_form_controls::kNotMerged;
using editor_form_controls::SetItems;
using editor_form_controls::TypeInCapitals;

TEditorForm::TEditorForm(Competition& competition, Ui& ui, Shell& shell, QWidget& mainWindow)
    : Dialog(&mainWindow), competition_(competition), ui_(ui), shell_(shell) {
    setObjectName(QStringLiteral("EditorForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setModal(true);
    setAcceptDrops(true);
    notebook_ = new QStackedWidget;
    notebook_->setObjectName(QStringLiteral("Notebook"));
    for (int page = 0; page < EditorPage::Count; ++page) {
        QWidget* widget = nullptr;
        switch (page) {
            case EditorPage::CheckList:
                widget = BuildCheckListPage();
                break;
            case EditorPage::Timetable:
                widget = BuildTimetablePage();
                break;
            case EditorPage::Fees:
                widget = BuildFeesPage();
                break;
            case EditorPage::Apps:
                widget = BuildAppsPage();
                break;
            case EditorPage::DiveList:
                widget = BuildDiveListPage();
                break;
            case EditorPage::EventType:
                widget = BuildEventTypePage();
                break;
            case EditorPage::Booklet:
                widget = BuildBookletPage();
                break;
            case EditorPage::NewComp:
                widget = BuildNewCompPage();
                break;
            case EditorPage::DDEditor:
                widget = BuildDDEditorPage();
                break;
            case EditorPage::Participant:
                widget = BuildParticipantPage();
                break;
            case EditorPage::JudgesPage:
                widget = BuildJudgesPage();
                break;
            case EditorPage::JudgeList:
                widget = BuildJudgeListPage();
                break;
            case EditorPage::ClubLookup:
                widget = BuildClubLookupPage();
                break;
            case EditorPage::EditList:
                widget = BuildEditListPage();
                break;
            case EditorPage::ImportMeet:
                widget = BuildImportMeetPage();
                break;
            case EditorPage::BaseMarkEditor:
                widget = BuildBaseMarkPage();
                break;
            default:
                widget = BuildPlaceholderPage();
        }
        widget->setObjectName(ToQString(EditorPages()[static_cast<size_t>(page)].name));
        notebook_->addWidget(widget);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(notebook_, 1);
    layout->addWidget(buttonPanel_ = BuildButtons());
    accentTarget_ = lastName_;
    TranslateCaptions(kEnglish);
}

QWidget* TEditorForm::BuildButtons() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelButton"));
    ok_ = new QPushButton;
    ok_->setObjectName(QStringLiteral("ButtonOK"));
    cancel_ = new QPushButton;
    cancel_->setObjectName(QStringLiteral("ButtonCancel"));
    auto* deletePanel = deletePanel_ = new QWidget;
    deletePanel->setObjectName(QStringLiteral("EditorFormDeletePanel"));
    deleteBox_ = new QCheckBox;
    deleteBox_->setObjectName(QStringLiteral("DeleteBox"));
    auto* deleteLayout = new QHBoxLayout(deletePanel);
    deleteLayout->setContentsMargins(0, 0, 0, 0);
    deleteLayout->addWidget(deleteBox_);
    captions_.Add(ok_, {"OK", "OK"});
    captions_.Add(cancel_, {"Cancel", "Cancellé"_w});
    captions_.Add(deleteBox_, {"Delete", "Supprimer"});
    // OK, Delete and Cancel spread evenly along the bottom, whatever the page's width.
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 4, 0, 0);
    for (QWidget* widget :
         {static_cast<QWidget*>(ok_), deletePanel, static_cast<QWidget*>(cancel_)}) {
        row->addStretch(1);
        row->addWidget(widget);
    }
    row->addStretch(1);
    SetEnterButton(ok_);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(deleteBox_, &QCheckBox::clicked, this, &TEditorForm::DeleteBoxClick);
    return panel;
}

// ---- Control helpers: each control gets its name, and its captions join the language ----

QLabel* TEditorForm::Label(const char* name, Caption caption) {
    auto* label = new QLabel(ToQString(caption.Design()));
    if (*name) label->setObjectName(QString::fromLatin1(name));
    captions_.Add(label, caption);
    return label;
}

QGroupBox* TEditorForm::Group(const char* name, Caption caption) {
    auto* box = new QGroupBox(ToQString(caption.Design()));
    if (*name) box->setObjectName(QString::fromLatin1(name));
    captions_.Add([box](const QString& text) { box->setTitle(text); }, caption);
    return box;
}

QLineEdit* TEditorForm::Edit(const char* name, int maxLength, bool upper) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) edit->setMaxLength(maxLength);
    if (upper) TypeInCapitals(edit);
    return edit;
}

QLineEdit* TEditorForm::Masked(const char* name, const QString& mask) {
    QLineEdit* edit = Edit(name);
    edit->setInputMask(mask);
    return edit;
}

QCheckBox* TEditorForm::Check(const char* name, Caption caption) {
    auto* box = new QCheckBox(ToQString(caption.Design()));
    box->setObjectName(QString::fromLatin1(name));
    captions_.Add(box, caption);
    return box;
}

QSpinBox* TEditorForm::Spin(const char* name, int min, int max, int value, int step) {
    auto* spin = new QSpinBox;
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(min, max);
    spin->setSingleStep(step);
    spin->setValue(value);
    return spin;
}

// The up and down buttons of the lists whose order the operator sets.
QToolButton* TEditorForm::ArrowButton(const char* name, Qt::ArrowType type, Caption hint) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(type);
    captions_.Add([button](const QString& text) { button->setToolTip(text); }, hint);
    return button;
}

QComboBox* TEditorForm::Combo(const char* name) {
    auto* combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    return combo;
}

// ---- Page builders ----

QWidget* TEditorForm::BuildPlaceholderPage() { return new QWidget; }

StringGridView* TEditorForm::GridView(const char* name, StringGridModel*& model, StringGrid& grid,
                                      int firstRow) {
    model = new StringGridModel(grid, firstRow, this);
    auto* view = new StringGridView;
    view->setObjectName(QString::fromLatin1(name));
    view->SetGridModel(model);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

// A check list whose items follow the interface language; `checked` are ticked at creation.
QListWidget* TEditorForm::CheckList(const char* name, std::initializer_list<Caption> items,
                                    std::initializer_list<int> checked) {
    auto* list = new QListWidget;
    list->setObjectName(QString::fromLatin1(name));
    for (const Caption& caption : items) {
        auto* item = new QListWidgetItem(ToQString(caption.Design()), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        captions_.Add([item](const QString& text) { item->setText(text); }, caption);
    }
    for (int index : checked) list->item(index)->setCheckState(Qt::Checked);
    return list;
}

// ---- Language ----

void TEditorForm::TranslateCaptions(int language) {
    language_ = language;
    captions_.Apply(language);
    TranslateGrids(language);
    RefreshLists();
}

void TEditorForm::TranslateGrids(int language) {
    const bool french = language == kFrench;
    auto heading = [&](StringGrid& grid, StringGridModel* model,
                       std::initializer_list<std::pair<Caption, std::pair<int, int>>> cols) {
        int col = grid.ColCount() - static_cast<int>(cols.size());
        for (const auto& [caption, widths] : cols) {
            if (auto text = CaptionFor(caption, language)) grid.SetCell(col, 0, std::string(*text));
            model->SetColWidth(col, french ? widths.second : widths.first);
            ++col;
        }
        model->GridChanged();
    };
    heading(judgeGrid_, judgeModel_,
            {{{"Position", "Position"}, {77, 73}},
             {{"Name", "Nom"}, {150, 130}},
             {{"Region", "Club"}, {46, 50}}});
    heading(juryGrid_, juryModel_,
            {{{"Position", "Position"}, {73, 73}},
             {{"Name", "Nom"}, {150, 130}},
             {{"Prov", "Club"}, {46, 50}}});
    heading(fees_, feesModel_,
            {{{"", ""}, {kFeeWidths[0], kFeeWidths[0]}},
             {{"", ""}, {kFeeWidths[1], kFeeWidths[1]}},
             {{"Amount", "Montant"}, {kFeeWidths[2], kFeeWidths[2]}},
             {{"Due", "Dû"_w}, {kFeeWidths[3], kFeeWidths[3]}},
             {{"Pd", "Payé"_w}, {kFeeWidths[4], kFeeWidths[4]}}});
    for (int row = 1; row < kFeeRows; ++row)
        if (auto label = CaptionFor({"Fee #", "Frais #"}, language))
            fees_.SetCell(FeeCol::Label, row, std::string(*label) + std::to_string(row));
    heading(booklet_, bookletModel_,
            {{{"", ""}, {24, 24}},
             {{"File Name", "Nom du fichier"}, {335, 335}},
             {{"Date/Time", "Date/Heure"}, {115, 115}}});
    heading(lookupList_, lookupModel_,
            {{{"Country", "Pays"}, {85, 85}}, {{"Name", "Nom"}, {150, 150}}});
    // A list of one row is a search that found nothing.
    if (lookupList_.RowCount() == 2 &&
        lookupList_.Cell(LookupColumn(lookupCountries_), 1).empty()) {
        if (auto text = CaptionFor({"none found", "aucun trouvé"_w}, language))
            lookupList_.SetCell(LookupColumn(lookupCountries_), 1, std::string(*text));
        lookupModel_->GridChanged();
    }
    heading(allJudges_, allJudgesModel_,
            {{{"", ""}, {0, 0}},
             {{"", ""}, {0, 0}},
             {{"Name", "Nom"}, {130, 130}},
             {{"Region", "Région"_w}, {46, 50}}});
}

// The lists come from the store, which changes between showings, and in the interface language;
// so do the captions that follow a page's state. The other captions are left as they are, with
// whatever the language dictionary gave them.
void TEditorForm::RefreshLists() {
    const int language = language_;
    const MainFormStore& store = competition_.main;
    const int names = language == kFrench ? kFrench : kEnglish;
    const std::vector<std::string> groups = AgeGroupItems(store);

    auto refill = [](QComboBox* combo, const std::vector<std::string>& items, int keep) {
        SetItems(combo, items);
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(keep < combo->count() ? keep : -1);
    };
    // The age group is kept by its name: the list may have changed since the last showing.
    const QString group = ttGroup_->currentText();
    SetItems(ttGroup_, groups);
    {
        const QSignalBlocker blocker(ttGroup_);
        const int found = ttGroup_->findText(group);
        ttGroup_->setCurrentIndex(found >= 0 ? found : (ttGroup_->count() > 0 ? 0 : -1));
    }
    const QString merged = ttMergeGroup_->currentText();
    std::vector<std::string> mergeItems{std::string(*CaptionFor(kNotMerged, names))};
    mergeItems.insert(mergeItems.end(), groups.begin(), groups.end());
    SetItems(ttMergeGroup_, mergeItems);
    {
        const QSignalBlocker blocker(ttMergeGroup_);
        const int found = ttMergeGroup_->findText(merged);
        ttMergeGroup_->setCurrentIndex(found >= 0 ? found : 0);
    }
    std::vector<std::string> events;
    for (const Events& event : store.EventTable)
        events.push_back(event.names[static_cast<size_t>(names)]);
    std::vector<std::string> phases;
    for (const Phases& phase : store.PhaseTable)
        phases.push_back(phase.names[static_cast<size_t>(names)]);
    refill(ttEvent_, events, ttEvent_->currentIndex());
    refill(ttType_, phases, ttType_->currentIndex());
    for (int type = 0; type < kEventTypeCount && type < static_cast<int>(events.size()); ++type)
        events_->item(type)->setText(ToQString(events[static_cast<size_t>(type)]));
    refill(swimmerGroup_, groups, swimmerGroup_->currentIndex());
    refill(eventEvent_, events, eventEvent_->currentIndex());
    refill(eventType_, phases, eventType_->currentIndex());
    refill(eventGroup_, groups, eventGroup_->currentIndex());
    // In English a report starts from the first group; in French it waits for the operator's.
    if (names == kEnglish && eventGroup_->currentIndex() < 0 && eventGroup_->count() > 0)
        eventGroup_->setCurrentIndex(0);
    if (ttPanels_->currentIndex() < 0) ttPanels_->setCurrentIndex(PanelCodeToChoice(5));
    labelBDate_->setText(CaptionText(*CaptionFor(BirthLabel(yearOnly_), names)));
    clubProvinceLabel_->setText(
        ToQString(store.Settings.ScoringRules == 2
                      ? std::string_view("Zone/Region/Association")
                      : (names == kFrench ? std::string_view("Province/Etat/Pays")
                                          : std::string_view("Province/State/Country"))));
    UpdatePanelLabels();
}

// ---- Showing ----

int TEditorForm::Page() const { return notebook_->currentIndex(); }
bool TEditorForm::DeleteTicked() const { return deleteBox_->isChecked(); }
void TEditorForm::SetDeleteEnabled(bool enabled) { deleteBox_->setEnabled(enabled); }

void TEditorForm::FormShow(int page) {
    const EditorPageInfo& info = EditorPages()[static_cast<size_t>(page)];
    const int language = language_;
    RefreshLists();
    // Only the page shown counts towards the dialog's size: the others would keep a small page as
    // large as the largest. A page tells its layout of a change only while it is not hidden, so
    // the page left is set aside before it goes and the page shown is measured once it is there.
    for (int other = 0; other < notebook_->count(); ++other) {
        const QSizePolicy::Policy policy =
            other == page ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        notebook_->widget(other)->setSizePolicy(policy, policy);
    }
    notebook_->setCurrentIndex(page);
    if (auto caption = CaptionFor(info.caption, language); caption && !info.caption.english.empty())
        setWindowTitle(CaptionText(*caption));
    if (page == EditorPage::Timetable) {
        UpdateTimetableControls();
        UpdatePanelLabels();
    }
    ShowDeleteMode(page == EditorPage::JudgeList);
    if (page == EditorPage::ClubLookup) searchTeam_->clear();
    if (page == EditorPage::JudgeList && judgeGrid_.RowCount() > 1)
        judgeView_->setCurrentIndex(judgeModel_->index(0, 1));
    if (page == EditorPage::BaseMarkEditor) {
        if (auto message = LoadDifficultyCharts(charts_, competition_.main.DataFolder))
            ui_.Message(MessageKind::Warning, *message);
        CalculateDifficulty();
    }
    deleteBox_->setChecked(false);
    // Texts and boxes changed above while the dialog was hidden; their layouts, nested ones too,
    // learn of it here rather than once it shows.
    for (QWidget* part : notebook_->currentWidget()->findChildren<QWidget*>())
        part->updateGeometry();
    for (QLayout* part : notebook_->currentWidget()->findChildren<QLayout*>()) part->invalidate();
    notebook_->currentWidget()->updateGeometry();
    // The page's designed size, or more where this screen's font needs it. The event page, the
    // largest, takes what its controls need rather than what they would like, so that it fits
    // the small screens it was designed for; the others' grids want their room. The notebook is
    // asked, not the dialog's layout: that one keeps what it measured while the dialog was hidden.
    const QSize content = page == EditorPage::Timetable
                              ? notebook_->minimumSizeHint()
                              : notebook_->sizeHint().expandedTo(notebook_->minimumSizeHint());
    const QSize panel = buttonPanel_->sizeHint().expandedTo(buttonPanel_->minimumSizeHint());
    const QMargins margins = layout()->contentsMargins();
    const QSize needed(
        std::max(content.width(), panel.width()) + margins.left() + margins.right(),
        content.height() + layout()->spacing() + panel.height() + margins.top() + margins.bottom());
    setMinimumSize(needed);
    resize(std::max(info.width, needed.width()), std::max(info.height + 10, needed.height()));
    if (!info.firstFocus.empty())
        if (auto* focus = findChild<QWidget*>(ToQString(info.firstFocus))) focus->setFocus();
}

int TEditorForm::ShowPage(int page) {
    FormShow(page);
    // Each page opens centred on the main window at its own size, wherever an earlier one stood.
    adjustPosition(parentWidget());
    showing_ = true;
    const int result = exec();
    showing_ = false;
    return result;
}

void TEditorForm::done(int result) {
    if (result == Accepted && Page() == EditorPage::Timetable) {
        const CompetitionSettings& settings = competition_.main.Settings;
        const EditorCheck check =
            CheckTimetableEvent(TimetableFields(), DeleteTicked(), settings.Start, settings.End);
        ShowMessages(check.messages);
        if (check.refused) return;
    }
    QDialog::done(result);
}

// Every message of one check in one box, so the operator sees all that is wrong at once.
void TEditorForm::ShowMessages(const std::vector<Bilingual>& messages) {
    if (messages.empty()) return;
    Bilingual all("", "");
    for (const Bilingual& message : messages) {
        const std::string_view gap = all.english.empty() ? "" : "\r\r";
        all.english += std::string(gap) + message.english;
        all.french += std::string(gap) + message.french;
    }
    ui_.Message(MessageKind::Warning, all);
}

// Enter confirms and Escape cancels from anywhere in the dialog, whichever control has the focus.
void TEditorForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ok_->click();
            return;
        case Qt::Key_Escape:
            cancel_->click();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

bool TEditorForm::eventFilter(QObject* watched, QEvent* event) {
    // The accent buttons write into the name that has, or last had, the focus.
    if (event->type() == QEvent::MouseMove && judgeView_ &&
        (watched == judgeView_->viewport() || watched == allJudgesView_->viewport()))
        GridHover(watched, event);
    if (watched == searchTeam_ && event->type() == QEvent::KeyRelease)
        SearchTeamKeyUp(static_cast<QKeyEvent*>(event)->key());
    if (watched == searchTeam_ && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, searchTeam_, &QLineEdit::selectAll);
    if ((watched == bmDifficulty_ || watched == bmBonus_) && event->type() == QEvent::KeyRelease)
        CalculateDifficulty();
    if (watched == editDescription_) {
        if (event->type() == QEvent::FocusIn) accentTarget_ = editDescription_;
        // A button click keeps the focus where it is; another field taking it ends the target.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            accentTarget_ = nullptr;
    }
    // A click past the digits typed puts the caret where the next one goes.
    if (watched == bDate_ && event->type() == QEvent::MouseButtonRelease &&
        !bDate_->hasSelectedText())
        bDate_->setCursorPosition(
            MaskedCaretAfterClick(FromQString(bDate_->displayText()), bDate_->cursorPosition()));
    if (watched == lastName_ || watched == firstName_) {
        if (event->type() == QEvent::FocusIn) accentTarget_ = static_cast<QLineEdit*>(watched);
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tw
