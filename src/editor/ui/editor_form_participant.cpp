// The record editor's participant page: a swimmer or coach, and the accent buttons of its names.

#include "editor/ui/editor_form.h"
#include "editor/ui/editor_form_controls.h"

namespace tw {

using editor_form_controls::AddRadio;
using editor_form_controls::RadioGroup;
using editor_form_controls::SetChecked;
using editor_form_controls::SetItems;
using editor_form_controls::Text;

// Builds the participant page, carries its contents to and from SwimmerFields, and runs it for
// swimmers and coaches. EditSwimmer and AskMember both fill the page with SetParticipantFields,
// wait for ShowPage and read the answer with ParticipantFields; EditSwimmer then saves it, while
// AskMember returns it. The widgets hold the state in between, helped by yearOnly_ and
// storedBirth_, which have no widget of their own. The page has to be built first, because the
// other methods use the widget pointers set here.
QWidget* TEditorForm::BuildParticipantPage() {
    auto* page = new QWidget;
    lastName_ = Edit("Last_Name", 30, true);
    firstName_ = Edit("First_Name", 20, true);
    // textChanged fires for setText as well as for typing, so NameChanged also checks names that
    // SetParticipantFields, Paste or an accent button puts in.
    for (QLineEdit* name : {lastName_, firstName_}) {
        connect(name, &QLineEdit::textChanged, this, &TEditorForm::NameChanged);
        name->installEventFilter(this);
    }
    auto* genderBox = genderBox_ = Group("Swimmer_Gender", {"Sex", "Sex"});
    genderBox->setToolTip(QStringLiteral("F-Female M-Male G-Gender inclusive O-Open"));
    gender_ = RadioGroup(genderBox, 2);
    for (const char* letter : {"F", "M", "G", "O"})
        AddRadio(gender_, genderBox)->setText(QString::fromLatin1(letter));
    country_ = Combo("Country_Code");
    country_->setEditable(true);
    country_->view()->setMinimumWidth(230);
    club_ = Combo("Club_Letters");
    club_->view()->setMinimumWidth(230);
    for (QComboBox* combo : {country_, club_})
        connect(combo, &QComboBox::currentTextChanged, combo,
                [combo](const QString& text) { combo->setToolTip(text); });
    membCard_ = Edit("Memb_Card", 15, true);
    bDate_ = Edit("BDate");
    bDate_->installEventFilter(this);
    nccp_ = Edit("NCCPEdit", 15, true);
    nccp_->hide();
    nccpLabel_ = Label("NCCPLabel", {"NCCP #", "NCCP #"});
    nccpLabel_->hide();
    swimmerGroup_ = Combo("SwimmerGroup");
    events_ = new QListWidget;
    events_->setObjectName(QStringLiteral("ParticipatingEvents"));
    // The row number is the event type: reading, filling, copying and pasting index the list by
    // it. The check state is set at once because a list item without one shows no check box.
    for (int type = 0; type < kEventTypeCount; ++type) {
        auto* item = new QListWidgetItem(events_);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
    QGroupBox* eventBox = eventBox_ = Group("EventBox", {"Event", "Épreve"_w});
    auto* eventLayout = new QVBoxLayout(eventBox);
    eventLayout->setContentsMargins(4, 2, 4, 4);
    eventLayout->addWidget(events_);
    swimmerActive_ = Check("SwimmerActive", {"This swimmer is participating in the competition",
                                             "This swimmer is participating in the competition"});

    auto* accents = new QHBoxLayout;
    accents->setSpacing(1);
    // Tags count from 1 and the letters from 0, so tag 1 shows kAccentLetters[0] and tag 11 shows
    // kAccentLetters[10]. AccentClick uses the same offset, which keeps the letter on the button
    // and the inserted letter the same.
    for (int tag = 1; tag <= 11; ++tag) {
        auto* button = new QToolButton;
        button->setObjectName(tag <= 10 ? QStringLiteral("Accent%1").arg(tag)
                                        : QStringLiteral("SpeedButton5"));
        button->setText(ToQString(kAccentLetters[static_cast<size_t>(tag - 1)]));
        // Without this a click could take the focus out of the name being typed.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, tag] { AccentClick(tag); });
        accents->addWidget(button);
    }
    accents->addStretch(1);
    auto* copy = new QPushButton;
    copy->setObjectName(QStringLiteral("ParticipantCopy"));
    copy->setText(QStringLiteral("Copy"));
    captions_.Add([copy](const QString& text) { copy->setToolTip(text); },
                  {"Copy Member", "Copy Member"});
    paste_ = new QPushButton;
    paste_->setObjectName(QStringLiteral("ParticipantPaste"));
    paste_->setText(QStringLiteral("Paste"));
    captions_.Add([this](const QString& text) { paste_->setToolTip(text); },
                  {"Paste Member", "Paste Member"});
    paste_->setEnabled(false);
    connect(copy, &QPushButton::clicked, this, &TEditorForm::ParticipantCopyClick);
    connect(paste_, &QPushButton::clicked, this, &TEditorForm::ParticipantPasteClick);
    accents->addWidget(copy);
    accents->addWidget(paste_);

    // This label gets no caption here, because its wording depends on yearOnly_ and is set on each
    // fill by SetParticipantFields.
    labelBDate_ = new QLabel;
    labelBDate_->setObjectName(QStringLiteral("LabelBDate"));
    auto* form = new QGridLayout;
    form->addWidget(Label("LNameCaption", {"Last Name", "Nom"}), 0, 0);
    form->addWidget(lastName_, 0, 1);
    form->addWidget(Label("FNameCaption", {"First Name", "Prénom"_w}), 1, 0);
    form->addWidget(firstName_, 1, 1);
    form->addWidget(Label("B_ClubLetters", {"Club / Reporting Name", "Club / Reporting Name"}), 2,
                    0);
    form->addWidget(club_, 2, 1);
    form->addWidget(Label("BCountryLetters", {"Country", "Pays"}), 3, 0);
    form->addWidget(country_, 3, 1);
    labelRimsa_ = Label("LabelRimsa", {"Rimsa/ Ref #", "Rimsa/ Ref #"});
    form->addWidget(labelRimsa_, 4, 0);
    form->addWidget(membCard_, 4, 1);
    form->addWidget(labelBDate_, 5, 0);
    form->addWidget(bDate_, 5, 1);
    form->addWidget(nccpLabel_, 6, 0);
    form->addWidget(nccp_, 6, 1);
    labelSwimmerGroup_ = Label("LabelSwimmerGroup", {"Age Group", "Groupe d`âge"_w});
    form->addWidget(labelSwimmerGroup_, 7, 0);
    form->addWidget(swimmerGroup_, 7, 1);
    form->addWidget(genderBox, 8, 0, 1, 2);
    form->setRowStretch(9, 1);
    form->setColumnStretch(1, 1);
    auto* fields = new QHBoxLayout;
    fields->addLayout(form, 3);
    fields->addWidget(eventBox, 2);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(accents);
    layout->addLayout(fields, 1);
    layout->addWidget(swimmerActive_);
    return page;
}

// ---- Page 5 ----

SwimmerFields TEditorForm::ParticipantFields() const {
    SwimmerFields f;
    f.lastName = Text(lastName_);
    f.firstName = Text(firstName_);
    f.clubText = FromQString(club_->currentText());
    f.number = Text(membCard_);
    f.yearOnly = yearOnly_;
    // displayText keeps the blanks of the input mask where text would drop them: with only 2001
    // typed into the full date mask it gives the year, a dash, two spaces, a dash and two spaces,
    // so year, month and day keep their positions.
    f.birth = FromQString(bDate_->displayText());
    f.storedBirth = storedBirth_;
    f.group = swimmerGroup_->currentIndex();
    f.countryText = FromQString(country_->currentText());
    // checkedId is -1 when no letter is chosen, which is stored as 0.
    f.sex = std::max(gender_->checkedId(), 0);
    for (int type = 0; type < kEventTypeCount; ++type) {
        f.events[static_cast<size_t>(type)] = events_->item(type)->checkState() == Qt::Checked;
        f.eventEnabled[static_cast<size_t>(type)] =
            events_->item(type)->flags().testFlag(Qt::ItemIsEnabled);
    }
    f.active = swimmerActive_->isChecked();
    f.nccp = Text(nccp_);
    return f;
}

// Fills the page from f in the order the widgets need: lists before selections, the mask before
// the date. The country list is not part of f, so callers fill country_ first, or the search below
// finds nothing.
void TEditorForm::SetParticipantFields(const SwimmerFields& f) {
    lastName_->setText(ToQString(f.lastName));
    firstName_->setText(ToQString(f.firstName));
    SetItems(club_, f.club.items);
    club_->setEditable(f.club.typingAllowed);
    club_->setCurrentIndex(f.club.selected);
    // With nothing selected, the club text is shown as it is if typing is allowed. In a fixed list
    // setCurrentText can only pick an entry with that text, which is why setEditable comes first.
    if (f.club.selected < 0) club_->setCurrentText(ToQString(f.clubText));
    membCard_->setText(ToQString(f.number));
    yearOnly_ = f.yearOnly;
    storedBirth_ = f.storedBirth;
    // The mask comes before the text because the line edit fits new text to the mask in force. The
    // blank after the semicolon is the character shown for digits not yet typed.
    bDate_->setInputMask(f.yearOnly ? QStringLiteral("9999; ") : QStringLiteral("9999-99-99; "));
    bDate_->setText(ToQString(f.birth));
    labelBDate_->setText(CaptionText(*CaptionFor(BirthLabel(f.yearOnly), language_ == kFrench)));
    swimmerGroup_->setCurrentIndex(f.group);
    // findText gives -1 for a country outside the list; setting that index clears the selection,
    // and the text then goes into the line edit, so an unlisted country is still there when the
    // page is read.
    const int country = country_->findText(ToQString(f.countryText));
    country_->setCurrentIndex(country);
    if (country < 0) country_->setEditText(ToQString(f.countryText));
    SetChecked(gender_, f.sex);
    for (int type = 0; type < kEventTypeCount; ++type) {
        QListWidgetItem* item = events_->item(type);
        item->setCheckState(f.events[static_cast<size_t>(type)] ? Qt::Checked : Qt::Unchecked);
        // A barred event keeps its tick and its check box but cannot be clicked. ParticipantFields
        // reads this flag back as eventEnabled.
        item->setFlags(f.eventEnabled[static_cast<size_t>(type)]
                           ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled
                           : Qt::ItemIsUserCheckable);
    }
    swimmerActive_->setChecked(f.active);
    nccp_->setText(ToQString(f.nccp));
}

TEditorForm::SwimmerOutcome TEditorForm::EditSwimmer(StringGrid& callerGrid, int row,
                                                     std::string_view club) {
    MainFormStore& store = competition_.main;
    const std::vector<std::string> countries = CountryItems(store);
    SetItems(country_, countries);
    // In a grid of 5 rows, rows 1 to 4 open an existing swimmer; 0, 5 or a negative row means a
    // new one, for whom no grid is passed on and no delete is offered.
    const bool existing = row >= 1 && row < callerGrid.RowCount();
    const SwimmerFields filled =
        OpenSwimmerEditor(competition_, club, existing ? &callerGrid : nullptr, row, countries);
    SetParticipantFields(filled);
    SetDeleteEnabled(existing);
    // The grid is recognised by its address, so a copy of GridCompetitors would be treated as
    // another list.
    const bool competitors = &callerGrid == &store.GridCompetitors;
    // The Swimmers page lists participants only: its swimmers take part whatever the box says.
    swimmerActive_->setVisible(!competitors);
    const int result = ShowPage(EditorPage::Participant);
    swimmerActive_->setVisible(true);
    if (result != Accepted) return SwimmerOutcome::Cancelled;
    // A ticked delete wins over the edits, which are then not read. Removing the swimmer is left
    // to the caller.
    if (DeleteTicked()) return SwimmerOutcome::DeleteAsked;
    std::optional<SwimmerKey> old;
    // The old key describes the swimmer as it stood before the edit, so it comes from the grid,
    // not from the page, and is taken before SaveSwimmerRecord is handed that grid. A new swimmer
    // has no old key.
    if (existing)
        old = SwimmerKey{callerGrid.Cell(SwimmerCol::Name, row),
                         UpperCase1252(callerGrid.Cell(SwimmerCol::Club, row)),
                         callerGrid.Cell(SwimmerCol::Level, row)};
    SwimmerFields fields = ParticipantFields();
    return SaveSwimmerRecord(competition_, ui_, fields, old, callerGrid) ? SwimmerOutcome::Stored
                                                                         : SwimmerOutcome::Refused;
}

void TEditorForm::NameChanged(const QString& text) {
    if (text.contains(QLatin1Char(',')))
        ui_.Message(MessageKind::Warning, {"Sorry, no commas please", "Aucune virgule"});
}

void TEditorForm::AccentClick(int tag) {
    if (tag < 1 || tag > static_cast<int>(kAccentLetters.size())) return;
    InsertIntoTarget(kAccentLetters[static_cast<size_t>(tag - 1)]);
}

// The degree and half signs go into a figure's name only: the target may still be a name of the
// participant page, which is not shown.
void TEditorForm::Accent2Click(int tag) {
    if (accentTarget_ != editDescription_ || (tag != 1 && tag != 2)) return;
    InsertIntoTarget(tag == 1 ? kDegreeSign : kHalfSign);
}

// Inserts at the caret, or at the start of a selection, whose text stays because InsertAt is told
// only the position. setText moves the caret to the end, so it is set again behind the new letter:
// from 4 it goes to 5. The step of 1 expects letter to be one character.
void TEditorForm::InsertIntoTarget(std::string_view letter) {
    if (!accentTarget_) return;
    const int caret = accentTarget_->hasSelectedText() ? accentTarget_->selectionStart()
                                                       : accentTarget_->cursorPosition();
    accentTarget_->setText(ToQString(InsertAt(FromQString(accentTarget_->text()), caret, letter)));
    accentTarget_->setCursorPosition(caret + 1);
}

void TEditorForm::ParticipantCopyClick() {
    // Takes what the page shows, edits not yet saved included. The active box, yearOnly_ and
    // storedBirth_ stay out of the copy.
    MemberCopy copy;
    copy.lastName = Text(lastName_);
    copy.firstName = Text(firstName_);
    copy.birth = FromQString(bDate_->displayText());
    copy.number = Text(membCard_);
    copy.club = FromQString(club_->currentText());
    copy.country = FromQString(country_->currentText());
    copy.group = swimmerGroup_->currentIndex();
    copy.nccp = Text(nccp_);
    for (int type = 0; type < kEventTypeCount; ++type)
        copy.events[static_cast<size_t>(type)] = events_->item(type)->checkState() == Qt::Checked;
    copy.sex = std::max(gender_->checkedId(), 0);
    memberCopy_ = copy;
    paste_->setEnabled(true);
}

void TEditorForm::ParticipantPasteClick() {
    if (!memberCopy_) return;
    const MemberCopy& copy = *memberCopy_;
    lastName_->setText(ToQString(copy.lastName));
    firstName_->setText(ToQString(copy.firstName));
    bDate_->setText(ToQString(copy.birth));
    membCard_->setText(ToQString(copy.number));
    // The membership window, once it exists, gives the club chosen in its list instead.
    club_->setCurrentIndex(club_->findText(ToQString(copy.club)));
    country_->setEditText(ToQString(copy.country));
    swimmerGroup_->setCurrentIndex(copy.group);
    nccp_->setText(ToQString(copy.nccp));
    // Just the ticks are pasted; the flags stay, so an event barred on this page remains barred.
    for (int type = 0; type < kEventTypeCount; ++type)
        events_->item(type)->setCheckState(copy.events[static_cast<size_t>(type)] ? Qt::Checked
                                                                                  : Qt::Unchecked);
    SetChecked(gender_, copy.sex);
}

// Shows the page for a member without saving: the caller gets the fields, or nothing when the page
// is not accepted. Any page but Swimmer counts as a coach.
std::optional<SwimmerFields> TEditorForm::AskMember(const SwimmerFields& fields, MemberPage page) {
    SetItems(country_, CountryItems(competition_.main));
    SetParticipantFields(fields);
    SetDeleteEnabled(false);
    const bool coach = page != MemberPage::Swimmer;
    const std::array<QWidget*, 6> swimmerOnly{
        bDate_, labelBDate_, genderBox_, labelSwimmerGroup_, swimmerGroup_, eventBox_};
    // Both texts are saved before the coach wording replaces them, so the page gets them back in
    // the language they were in.
    const QString rimsa = labelRimsa_->text();
    const QString active = swimmerActive_->text();
    if (coach) {
        for (QWidget* hidden : swimmerOnly) hidden->hide();
        nccp_->show();
        nccpLabel_->show();
        labelRimsa_->setText(QStringLiteral("Level"));
        swimmerActive_->setText(
            ToQString(language_ == kFrench
                          ? "Cette entraîneur participe au competition"_w
                          : std::string_view("This coach is participating in the competition")));
    }
    const int result = ShowPage(EditorPage::Participant);
    // The page is put back before the result is looked at, so cancelling cannot leave it in its
    // coach form. The widgets hidden for a coach still hold what SetParticipantFields gave them,
    // and ParticipantFields returns it.
    if (coach) {
        for (QWidget* shown : swimmerOnly) shown->show();
        nccp_->hide();
        nccpLabel_->hide();
        labelRimsa_->setText(rimsa);
        swimmerActive_->setText(active);
    }
    if (result != Accepted) return std::nullopt;
    return ParticipantFields();
}

}  // namespace tw
