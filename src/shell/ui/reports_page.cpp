/*
 * Offers the choice of a report, of the clubs it covers and of the output format, and writes the
 * last two into the competition's store as they are clicked. The constructor builds the controls
 * once; ShowStore, Retranslate and PageEntered then bring them in line with the store. The chosen
 * tab and row stay in the widgets and are read through ReportTabIndex and SelectedReport. Club
 * ticks live in ClubList, and the check list is a copy rebuilt from it row for row, so a row
 * number must always equal the item's index.
 */
#include "shell/ui/reports_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/competitor_views.h"
#include "data/data_folders.h"
#include "platform/dialogs/command.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/ui/qt_text.h"
#include "scoring/event_grids.h"

namespace tw {

namespace {

// Indexed by tab, as are kListNames and reportLists_, so all of them must keep the same order.
const std::array<Caption, ReportTab::Count> kTabNames = {{
    {"General", "Général"_w},
    {"Events", "Épreuves"_w},
    {"Other", "Autres"},
}};
const std::array<QString, ReportTab::Count> kListNames = {
    QStringLiteral("ReportList"), QStringLiteral("ReportList2"), QStringLiteral("ReportList3")};
// The report engine writes a previewed report in the format of this index.
const std::array<Caption, 5> kOutputFormats = {{
    {"None", "Aucun"},
    {"HTML", "HTML"},
    {"PDF", "PDF"},
    {"RTF (Word)", "RTF (Word)"},
    {"JPEG", "JPEG"},
}};
// Title of the club box as long as ClubList carries no caption of its own.
const Caption kClubList{"Club List", "Liste des clubs"};

}  // namespace

ReportsPage::ReportsPage(Competition& competition, Ui& ui, Shell& shell, QWidget* parent)
    : StorePage(parent), competition_(competition), ui_(ui), shell_(shell) {
    auto* side = new QVBoxLayout;
    // The club box is built before the report lists, whose click handler uses clubListBox_.
    side->addWidget(BuildClubBox(), 1);
    // The output options stay at the foot of the page while the club list comes and goes.
    side->addStretch(0);
    side->addWidget(BuildOutputOptions());
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(BuildReportLists(), 3);
    layout->addLayout(side, 2);
}

QWidget* ReportsPage::BuildReportLists() {
    auto* group = new QGroupBox;
    captions_.Add([group](const QString& text) { group->setTitle(text); },
                  {"Select a Report", "Sélectionner un rapport"_w});
    reportTabbedPage_ = new QTabWidget;
    reportTabbedPage_->setObjectName(QStringLiteral("ReportTabbedPage"));
    for (int tab = 0; tab < ReportTab::Count; ++tab) {
        auto* list = new QListWidget;
        list->setObjectName(kListNames[static_cast<size_t>(tab)]);
        // The English texts until a language is applied; the engine goes by the index alone.
        for (const TextPair& item : ReportListItems(tab)) list->addItem(ToQString(item.english));
        // A click, or a new choice by the keys; an item made current by the focus alone is none.
        connect(list, &QListWidget::itemSelectionChanged, this,
                [this, tab] { ReportListClick(tab); });
        // Needed beside the selection signal. Suppose a report in the first tab shows the club box
        // and one picked in the second tab hides it: a click on the item still selected in the
        // first tab changes no selection, and only this signal brings the box back. A click that
        // does change the selection runs the handler twice, with the same outcome.
        connect(list, &QListWidget::itemClicked, this, [this, tab] { ReportListClick(tab); });
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { emit ReportRequested(); });
        reportLists_[static_cast<size_t>(tab)] = list;
        reportTabbedPage_->addTab(list, ToQString(kTabNames[static_cast<size_t>(tab)].english));
        captions_.Add(
            [this, tab](const QString& text) { reportTabbedPage_->setTabText(tab, text); },
            kTabNames[static_cast<size_t>(tab)]);
    }
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(reportTabbedPage_);
    return group;
}

QWidget* ReportsPage::BuildClubBox() {
    clubListBox_ = new QGroupBox;
    clubListBox_->setObjectName(QStringLiteral("ClubListBox"));
    clubCheckList_ = new QListWidget;
    clubCheckList_->setObjectName(QStringLiteral("ClubCheckList"));
    // The row serves directly as the index into ClubList.items, so whatever changes those items
    // must be followed by ShowClubList. The signal also comes when code changes an item, which is
    // why ShowClubList blocks it.
    connect(clubCheckList_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        competition_.main.ClubList.items[static_cast<size_t>(clubCheckList_->row(item))].ticked =
            item->checkState() == Qt::Checked;
    });
    auto* buttons = new QHBoxLayout;
    for (bool all : {true, false}) {
        auto* button = new QPushButton;
        button->setObjectName(all ? QStringLiteral("ClubsAll") : QStringLiteral("ClubsNone"));
        captions_.Add(button, all ? Caption{"All", "Tous"} : Caption{"None", "Aucun"});
        connect(button, &QPushButton::clicked, this, [this, all] {
            // The store is changed first and the list redrawn from it, so the two agree without
            // the tick handler running for each club.
            TickAllClubs(competition_.main.ClubList, all);
            ShowClubList();
        });
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(clubListBox_);
    layout->addWidget(clubCheckList_, 1);
    layout->addLayout(buttons);
    // Shown for a report on selected clubs only, and none is chosen yet.
    clubListBox_->hide();
    return clubListBox_;
}

QWidget* ReportsPage::BuildOutputOptions() {
    auto* formats = new QGroupBox;
    formats->setObjectName(QStringLiteral("OutputFormats"));
    captions_.Add([formats](const QString& text) { formats->setTitle(text); },
                  {"Generate Reports Output Options", "Options de production des rapports"});
    outputFormats_ = new QButtonGroup(this);
    auto* grid = new QGridLayout(formats);
    // The five formats fill rows 0 to 2 of the first column and rows 0 and 1 of the second: format
    // 4 lands in row 4 % 3 = 1, column 4 / 3 = 1.
    for (int format = 0; format < static_cast<int>(kOutputFormats.size()); ++format) {
        auto* choice = new QRadioButton;
        captions_.Add(choice, kOutputFormats[static_cast<size_t>(format)]);
        // The button's id is both the index in kOutputFormats and the value kept in
        // Settings.Format, so 2 is PDF. Reordering the table would change the meaning of stored
        // settings.
        outputFormats_->addButton(choice, format);
        // Two columns, filled top to bottom.
        grid->addWidget(choice, format % 3, format / 3);
    }
    // The signal answers a click and not setChecked, so ShowStore can check a button without
    // writing to the store.
    connect(outputFormats_, &QButtonGroup::idClicked, this,
            [this](int format) { competition_.main.Settings.Format = format; });

    autoGenXml_ = new QCheckBox;
    autoGenXml_->setObjectName(QStringLiteral("AutoGenXML"));
    captions_.Add(autoGenXml_, {"Auto generate XML summary results",
                                "Générer automatiquement les résultats sommaires XML"_w});
    // Unlike the format signal, toggled is also emitted by setChecked. ShowStore therefore passes
    // through here, but it only writes back the value it has just read.
    connect(autoGenXml_, &QCheckBox::toggled, this,
            [this](bool on) { competition_.main.Settings.XML = on; });

    auto* openExports = new QPushButton;
    openExports->setObjectName(QStringLiteral("SpeedButtonOpenExport"));
    captions_.Add(openExports, {"  Press to open \r\nthe Exports folder",
                                "  Appuyer pour ouvrir \r\nle dossier des exportations"});
    // DataFolder is read at the click, so the button follows a folder changed since the page was
    // built.
    connect(openExports, &QPushButton::clicked, this, [this] {
        OpenDataSubfolder(shell_, ui_, competition_.main.DataFolder, kExportFolder);
    });

    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(formats);
    layout->addWidget(autoGenXml_);
    layout->addWidget(openExports, 0, Qt::AlignLeft);
    return column;
}

void ReportsPage::ShowStore() {
    const CompetitionSettings& settings = competition_.main.Settings;
    // A stored format outside 0 to 4 has no button: the choice on screen then stays as it was, and
    // the stored value is kept.
    if (QAbstractButton* format = outputFormats_->button(settings.Format)) format->setChecked(true);
    autoGenXml_->setChecked(settings.XML);
}

// For a language other than English or French the page keeps all its present texts. The report
// items are rewritten in place instead of being cleared and refilled, so the selected report
// survives a change of language. This needs ReportListItems to give the same items in the same
// order as when the lists were filled.
void ReportsPage::Retranslate() {
    const int language = competition_.main.Settings.Language;
    if (language != kEnglish && language != kFrench) return;
    captions_.Apply(language);
    for (int tab = 0; tab < ReportTab::Count; ++tab) {
        const std::span<const TextPair> items = ReportListItems(tab);
        QListWidget* list = reportLists_[static_cast<size_t>(tab)];
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setText(ToQString(items[static_cast<size_t>(row)].In(language)));
    }
    ShowClubList();
}

// ShowClubList has to come after BuildClubList, because it copies ClubList into the check list;
// called earlier, it would show the clubs of the last visit.
void ReportsPage::PageEntered() {
    BuildClubList(competition_);
    RunCommand(ui_, [this] { BuildScoringEventList(competition_); });
    RefreshCompetitorViews(competition_);
    ShowClubList();
}

int ReportsPage::ReportTabIndex() const { return reportTabbedPage_->currentIndex(); }

int ReportsPage::SelectedReport(int tab) const {
    return reportLists_[static_cast<size_t>(tab)]->currentRow();
}

// Reads the row from the list instead of taking it from a signal, so the selection and click
// signals can share it.
void ReportsPage::ReportListClick(int tab) {
    clubListBox_->setVisible(
        ShowsClubList(tab, reportLists_[static_cast<size_t>(tab)]->currentRow()));
}

// Redraws the title and the ticks from the store. With neither a stored caption nor one for the
// language, the title stays as it was.
void ReportsPage::ShowClubList() {
    const ClubListView& clubs = competition_.main.ClubList;
    // The club-or-nation word of the competition, once the language has set it.
    if (!clubs.caption.empty())
        clubListBox_->setTitle(ToQString(clubs.caption));
    else if (auto title = CaptionFor(kClubList, competition_.main.Settings.Language))
        clubListBox_->setTitle(CaptionText(*title));
    // Each item joins the list as it is constructed, so setting its flags and check state would
    // emit itemChanged and write to ClubList while its items are being walked. Blocked, the redraw
    // only reads the store.
    const QSignalBlocker blocker(clubCheckList_);
    clubCheckList_->clear();
    for (const CheckItem& club : clubs.items) {
        auto* item = new QListWidgetItem(ToQString(club.text), clubCheckList_);
        // Without the selectable flag a row cannot be highlighted, which leaves the tick as the
        // only mark of a choice.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(club.ticked ? Qt::Checked : Qt::Unchecked);
    }
}

}  // namespace tw
