// The record editor's club pages: a club or country record, and the club look-up.

#include "editor/ui/editor_form.h"
#include "editor/ui/editor_form_controls.h"

namespace tw {

using editor_form_controls::Text;
using editor_form_controls::TypeInCapitals;

// Builds the record editor's club pages and puts questions through them: a method fills the
// controls, calls ShowPage, and reads the controls back only when the answer is Accepted. One page
// of name, code, region and activity serves both AskClub and EditListRecord, which show different
// fields, so each puts the page back to its resting state before it returns. On the look-up page
// typing filters nothing; it moves the selection in lookupList_, and LookupClub returns the row
// selected at the end. The two Build methods create the controls, so they must run first.
QWidget* TEditorForm::BuildEditListPage() {
    auto* page = new QWidget;
    clubName_ = Edit("ClubCountryName", 40);
    // The condition is asked at every edit, so EditListRecord can turn capitals off for a country
    // although the page is built once. Text put in by setText keeps its case, because only
    // textEdited is listened to.
    TypeInCapitals(clubName_, [this] { return clubNameUpper_; });
    clubActive_ = Check("ClubCountryActive", {"This club is participating in the competition",
                                              "Ce club participe à la compétition"_w});
    clubCode_ = Edit("ClubCountryCode", 10, true);
    clubCodeLabel_ = Label("ClubCountryCodeLabel", {"Short Name (NOC)", "Short Name (NOC)"});
    clubProvince_ = Edit("ClubProvince", 10, true);
    clubProvinceLabel_ = new QLabel;
    clubProvinceLabel_->setObjectName(QStringLiteral("ClubProvinceLabel"));
    // An explicit hide() outlasts the showing of the page, so these stay out of sight until
    // AskClub or EditListRecord shows them.
    for (QWidget* hidden :
         {static_cast<QWidget*>(clubCode_), static_cast<QWidget*>(clubCodeLabel_),
          static_cast<QWidget*>(clubProvince_), static_cast<QWidget*>(clubProvinceLabel_)})
        hidden->hide();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(clubCodeLabel_);
    layout->addWidget(clubCode_);
    layout->addWidget(Label("ClubCountry", {"Abv - Name", "Abr - Nom"}));
    layout->addWidget(clubName_);
    layout->addWidget(clubProvinceLabel_);
    layout->addWidget(clubProvince_);
    layout->addWidget(clubActive_);
    layout->addStretch(1);
    return page;
}

QWidget* TEditorForm::BuildClubLookupPage() {
    auto* page = new QWidget;
    searchTeam_ = Edit("SearchTeam", 0, true);
    lookupView_ = GridView("FullClubList", lookupModel_, lookupList_, 1);
    QLabel* label = Label("LabelSearch", {"&Search", "&Rechercher"});
    label->setBuddy(searchTeam_);
    connect(searchTeam_, &QLineEdit::textChanged, this, &TEditorForm::SearchTeamChange);
    searchTeam_->installEventFilter(this);
    // A double click presses OK, so it ends the page by the same path as the button.
    connect(lookupView_, &QAbstractItemView::doubleClicked, this, [this] { ok_->click(); });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label);
    layout->addWidget(searchTeam_);
    layout->addWidget(lookupView_, 1);
    return page;
}

// ---- Page 12 ----

std::optional<int> TEditorForm::LookupClub(const StringGrid& list, bool countries) {
    // Row 0 holds the page's own headings, which the assignment below would overwrite. They are
    // written back over the list's row 0, so the caller's clubs must start at row 1.
    const std::vector<std::string> heading = lookupList_.Row(0);
    lookupList_ = list;
    lookupList_.SetColCount(LookupCol::Count);
    if (lookupList_.RowCount() < 1) lookupList_.SetRowCount(1);
    lookupList_.SetRow(0, heading);
    lookupCountries_ = countries;
    const int shown = LookupColumn(countries);
    // A list with only its heading, or with one record that is blank in the shown column, counts
    // as empty. The page still opens, but even OK then returns nullopt.
    const bool nothing = lookupList_.RowCount() < 2 ||
                         (lookupList_.RowCount() == 2 && Trim(lookupList_.Cell(shown, 1)).empty());
    TranslateGrids(language_);
    for (int col = 0; col < LookupCol::Count; ++col)
        lookupView_->setColumnHidden(col, col != shown);
    // Model rows leave out the heading: model row 0 is the first record, grid row 1.
    if (lookupList_.RowCount() > 1) lookupView_->setCurrentIndex(lookupModel_->index(0, shown));
    if (ShowPage(EditorPage::ClubLookup) != Accepted || nothing) return std::nullopt;
    const QModelIndex current = lookupView_->currentIndex();
    if (!current.isValid()) return std::nullopt;
    // Converted back to a grid row, which is also the row in the caller's list, since lookupList_
    // is a copy in the same order.
    return lookupModel_->GridRow(current.row());
}

void TEditorForm::SearchTeamChange() {
    const int column = LookupColumn(lookupCountries_);
    // Text that matches no row leaves the selection where it was.
    if (auto row = FindLookupRow(lookupList_, column, Text(searchTeam_)))
        lookupView_->setCurrentIndex(lookupModel_->index(lookupModel_->ModelRow(*row), column));
}

void TEditorForm::SearchTeamKeyUp(int key) {
    const int step = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    if (step == 0) return;
    const QModelIndex current = lookupView_->currentIndex();
    // With nothing selected the step starts from grid row 0, the heading.
    const int row = current.isValid() ? lookupModel_->GridRow(current.row()) : 0;
    const int next = StepLookupRow(lookupList_, row, step);
    lookupView_->setCurrentIndex(
        lookupModel_->index(lookupModel_->ModelRow(next), LookupColumn(lookupCountries_)));
    // The next character typed replaces the whole search text and so starts a new search.
    searchTeam_->selectAll();
}

// ---- Page 15 ----

bool TEditorForm::EditClub(int row) {
    const std::optional<ClubFields> typed = AskClub(OpenClubEditor(competition_.members, row));
    // Cancel stops at the first operand: nothing is saved and the result is false. Otherwise the
    // result is that of SaveClubRecord.
    return typed && SaveClubRecord(competition_, ui_, row, *typed);
}

std::optional<ClubFields> TEditorForm::AskClub(const ClubFields& club) {
    // The code stays hidden here, yet it is filled and read back so that the returned record still
    // carries it.
    clubCode_->setText(ToQString(club.code));
    clubName_->setText(ToQString(club.name));
    clubProvince_->setText(ToQString(club.region));
    clubActive_->setChecked(club.active);
    for (QWidget* shown :
         {static_cast<QWidget*>(clubProvince_), static_cast<QWidget*>(clubProvinceLabel_)})
        shown->show();
    SetDeleteEnabled(false);
    const int result = ShowPage(EditorPage::EditList);
    // Hidden before the result is tested, so that Cancel restores the page too.
    clubProvince_->hide();
    clubProvinceLabel_->hide();
    if (result != Accepted) return std::nullopt;
    return ClubFields{Text(clubCode_), Text(clubName_), Text(clubProvince_),
                      clubActive_->isChecked()};
}

// Asks for a club or a country on the same page. A field that is out of sight is still filled and
// read back where it holds text: a country's region and a club's code pass through unseen.
std::optional<ClubFields> TEditorForm::EditListRecord(const ClubFields& record, bool clubs,
                                                      std::string_view regionLabel) {
    clubCode_->setText(ToQString(record.code));
    clubName_->setText(ToQString(record.name));
    clubProvince_->setText(ToQString(record.region));
    clubProvinceLabel_->setText(ToQString(regionLabel));
    clubNameUpper_ = clubs;
    for (QWidget* clubOnly :
         {static_cast<QWidget*>(clubProvince_), static_cast<QWidget*>(clubProvinceLabel_),
          static_cast<QWidget*>(clubActive_)})
        clubOnly->setVisible(clubs);
    for (QWidget* countryOnly :
         {static_cast<QWidget*>(clubCode_), static_cast<QWidget*>(clubCodeLabel_)})
        countryOnly->setVisible(!clubs);
    SetDeleteEnabled(false);
    const int result = ShowPage(EditorPage::EditList);
    // The membership window's clubs show the page as it was designed.
    clubNameUpper_ = true;
    for (QWidget* hidden :
         {static_cast<QWidget*>(clubProvince_), static_cast<QWidget*>(clubProvinceLabel_),
          static_cast<QWidget*>(clubCode_), static_cast<QWidget*>(clubCodeLabel_)})
        hidden->hide();
    // AskClub does not show this box itself, so after a country it would be missing from the next
    // club.
    clubActive_->show();
    if (result != Accepted) return std::nullopt;
    return ClubFields{Text(clubCode_), Text(clubName_), Text(clubProvince_),
                      clubActive_->isChecked()};
}

}  // namespace tw
