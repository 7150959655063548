/*
 * Builds the dialog in code and runs it modally to fill a CompetitionDetails. The constructor lays
 * out the widgets and registers their captions, and Ask then loads the two dates, runs exec and
 * copies the fields out once OK has gone through. Between those steps done stands as the gate: it
 * passes the dates as text to CheckCompetitionDates and lets the dialog close only when nothing is
 * refused. The widgets live as long as the dialog, so the name fields carry their text from one
 * Ask to the next.
 */
#include "editor/ui/competition_dates_dialog.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <chrono>

#include "editor/record_editor.h"
#include "editor/ui/qt_dates.h"
#include "platform/convert/convert.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/ui/qt_text.h"

namespace tw {

namespace {

constexpr int kWidth = 370;
constexpr int kHeight = 300 + 10;

// Keyed by the object names of the window and its labels. Lookups use at(), which throws
// std::out_of_range for a missing name, so a new label needs its entry here first.
const std::map<std::string_view, Caption>& Captions() {
    static const std::map<std::string_view, Caption> captions = {
        {"CompetitionDates", {"Competition Dates", "Dates des compétitions"_w}},
        {"LabelEnterDates",
         {"Please enter the dates of your competition", "Dates de la compétition"_w}},
        {"LabelStartDate", {"Start Date", "Première jour"_w}},
        {"LabelEndDate", {"End Date", "Dernière jour"_w}},
        {"LabelCompTitle",
         {"Competition Title (to be used on reports)",
          "Titre de la Compétition (utilisation dans  les rapports)"_w}},
        {"LabelC2", {"Competition Name Line 2", "Nom de compétition, ligne 2"_w}},
        {"LabelC3", {"Pool Name", "Nom de la piscine"}},
        {"LabelC4", {"Location", "Emplacement"}},
    };
    return captions;
}

// Text that does not parse as a date gives today, so the date edits start on a valid day.
QDate ToQDate(const std::string& text) {
    const std::optional<Date> date = ParseDateFile(text);
    if (!date) return QDate::currentDate();
    return QDate(int(date->year()), unsigned(date->month()), unsigned(date->day()));
}

std::string DayText(const QDate& date) { return FormatDateFile(FromQDate(date)); }

}  // namespace

CompetitionDatesDialog::CompetitionDatesDialog(Ui& ui, QWidget* parent) : Dialog(parent), ui_(ui) {
    setObjectName(QStringLiteral("CompetitionDates"));
    captions_.Add([this](const QString& text) { setWindowTitle(text); },
                  Captions().at("CompetitionDates"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint);
    resize(kWidth, kHeight);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(12, 10, 12, 8);
    page->setSpacing(3);
    page->addWidget(AddLabel("LabelEnterDates"));
    page->addSpacing(6);

    // The dates side by side, each above its label's field.
    auto* dates = new QGridLayout;
    dates->setHorizontalSpacing(16);
    dates->addWidget(AddLabel("LabelStartDate"), 0, 0);
    dates->addWidget(AddLabel("LabelEndDate"), 0, 1);
    dates->addWidget(start_ = AddDateEdit("CompetitionStart"), 1, 0);
    dates->addWidget(end_ = AddDateEdit("CompetitionEnd"), 1, 1);
    page->addLayout(dates);
    page->addSpacing(6);

    // Each row carries the address of the member that receives its edit, so the loop below both
    // lays the field out and sets the pointer that Ask reads later. The text column is real
    // content, not a hint: left untouched, it is returned as the name.
    const struct {
        const char* label;
        const char* edit;
        const char* text;
        QLineEdit** field;
    } fields[] = {
        {"LabelCompTitle", "CompetitionTitle1", "Competition Name (English)", &title1_},
        {"LabelC2", "CompetitionTitle2", "Competition Name (French)", &title2_},
        {"LabelC3", "CompetitionPool", "", &pool_},
        {"LabelC4", "CompetitionLocation", "", &location_},
    };
    for (const auto& f : fields) {
        page->addWidget(AddLabel(f.label));
        page->addWidget(*f.field = AddEdit(f.edit, QString::fromLatin1(f.text)));
    }
    page->addStretch(1);

    buttons_ = AddEditorButtons(*this, *page, captions_);
    // Comes last because captions are registered while the widgets are made; English is the
    // starting language.
    TranslateCaptions(0);
}

// The label is created without a parent; it gets one when its layout becomes part of the dialog's,
// which then deletes it.
QLabel* CompetitionDatesDialog::AddLabel(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    captions_.Add(label, Captions().at(name));
    return label;
}

QLineEdit* CompetitionDatesDialog::AddEdit(const char* name, const QString& text) {
    auto* edit = new QLineEdit(text);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QDateEdit* CompetitionDatesDialog::AddDateEdit(const char* name) {
    auto* edit = new QDateEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
    TurnTypingOff(*edit);
    return edit;
}

void CompetitionDatesDialog::TranslateCaptions(int language) { captions_.Apply(language); }

// QDialog sends both OK and Cancel through here. Returning before QDialog::done leaves exec
// running with the fields as they are: a start of 2024-05-12 with an end of 2024-05-10 shows the
// message and stays open. Cancel skips the check, so wrong dates never block leaving.
void CompetitionDatesDialog::done(int result) {
    if (result == Accepted) {
        if (auto refused = CheckCompetitionDates(DayText(start_->date()), DayText(end_->date()))) {
            ui_.Message(MessageKind::Warning, *refused);
            return;
        }
    }
    QDialog::done(result);
}

bool CompetitionDatesDialog::Ask(CompetitionDetails& details) {
    start_->setDate(ToQDate(details.start));
    end_->setDate(ToQDate(details.end));
    buttons_.deleteBox->setEnabled(false);
    buttons_.deleteBox->setChecked(false);
    start_->setFocus();
    if (exec() != QDialog::Accepted) return false;
    // Filled by position, and the values are all text, so a changed order here could still compile
    // and put a title in the pool's place.
    details = {DayText(start_->date()),      DayText(end_->date()),
               FromQString(title1_->text()), FromQString(title2_->text()),
               FromQString(pool_->text()),   FromQString(location_->text())};
    return true;
}

}  // namespace tw
