/*
 * Two settings windows that write each click straight into the shared store and remember in a flag
 * that something changed, for the caller to ask about afterwards. Their constructors build the
 * widgets and end with English captions; Open then loads the stored values and clears the flag, so
 * it has to run before each showing. Filling the widgets must not count as the operator's doing:
 * the letterhead window holds a guard flag while it sets its boxes, and the signature window
 * blocks the signals of its lists.
 */
#include "reports/ui/report_settings_windows.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/files/data_path.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/ui/qt_text.h"
#include "reports/report_lists.h"
#include "reports/report_settings.h"

namespace tw {

namespace {

// The look of one picture slot. Slots are numbered from 1, so slot n is found at index n - 1 here
// and in the arrays of previews and buttons.
struct SlotLook {
    QSize size;
    const char* caption;
};

// The six picture slots, 1 to 6: the preview's size and the button's caption.
constexpr SlotLook kSlots[kReportImageSlots] = {
    {{192, 116}, "Image 1 192x116 pixels"}, {{338, 44}, "Image 2 338x44 pixels"},
    {{192, 116}, "Image 3 192x116 pixels"}, {{192, 72}, "Image 1 192x72 pixels"},
    {{192, 72}, "Image 2 192x72 pixels"},   {{730, 50}, "Footer 720x50 pixels"},
};

// The tab of each style: "Option #1" is style 2, "Option #3" style 0.
int TabOfStyle(int style) { return 2 - style; }

// A text of the windows in the interface language (the program's own, windows-1252); "\r"
// breaks a line.
QString Text(int language, std::string_view english, std::string_view french) {
    return ToQString(language == 1 ? french : english, CodePage::Windows1252)
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// The rows are taken as 32-bit pixels without padding, hence four bytes times the width. A QImage
// made this way only refers to the bitmap's memory; the copy lets the picture outlive the bitmap.
QImage ToImage(const Bitmap& bitmap) {
    return QImage(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width,
                  bitmap.height, bitmap.width * 4, QImage::Format_ARGB32_Premultiplied)
        .copy();
}

}  // namespace

THeadingsForm::THeadingsForm(MainFormStore& store, ReportForms& forms, Ui& ui, QWidget* parent)
    : Dialog(parent), store_(store), forms_(forms), ui_(ui) {
    setObjectName(QStringLiteral("HeadingsForm"));
    setModal(true);
    // The previews and buttons of all slots are made before the tabs, because BuildStyleTab places
    // them in its grids and would find null pointers otherwise. They have no parent until a layout
    // takes them in.
    for (int slot = 1; slot <= kReportImageSlots; ++slot) {
        auto* preview = new QLabel;
        preview->setObjectName(QStringLiteral("Image%1").arg(slot));
        preview->setFixedSize(kSlots[slot - 1].size);
        preview->setFrameShape(QFrame::Box);
        // The label has a fixed size and scales its content, so a bitmap of other proportions is
        // stretched to fill the slot.
        preview->setScaledContents(true);
        previews_[static_cast<size_t>(slot - 1)] = preview;
        auto* button = new QPushButton(QString::fromLatin1(kSlots[slot - 1].caption));
        button->setObjectName(QStringLiteral("ButtonImage%1").arg(slot));
        connect(button, &QPushButton::clicked, this, [this, slot] { ChoosePicture(slot); });
        pictureButtons_[static_cast<size_t>(slot - 1)] = button;
    }
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("PageControl"));
    // The order has to agree with TabOfStyle: style 2 is added first and gets tab 0, style 0 comes
    // last and gets tab 2.
    for (int style : {2, 1, 0}) tabs_->addTab(BuildStyleTab(style), QString());
    tabs_->setTabText(0, QStringLiteral("Option #1"));
    tabs_->setTabText(1, QStringLiteral("Option #2"));
    tabs_->setTabText(2, QStringLiteral("Option #3"));

    styleFooter_ = new QCheckBox;
    styleFooter_->setObjectName(QStringLiteral("StyleFooter"));
    connect(styleFooter_, &QCheckBox::clicked, this, [this](bool checked) {
        if (settingBoxes_) return;
        store_.Settings.ReportStyleFooter = checked;
        changed_ = true;
    });
    close_ = new QPushButton;
    close_->setObjectName(QStringLiteral("ButtonClose"));
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    auto* footer = new QHBoxLayout;
    // Slot 6, the footer picture, stands below the tabs and not inside one, since the footer
    // switch is stored apart from the heading style.
    footer->addWidget(pictureButtons_[5]);
    footer->addWidget(styleFooter_);
    footer->addStretch(1);
    footer->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(previews_[5], 0, Qt::AlignHCenter);
    layout->addLayout(footer);
    // This has to come after the three tabs are built: Translate uses the labels and boxes that
    // BuildStyleTab stores, without checking for null.
    Translate(0);
}

// Builds the page of one style and stores its widgets in the members at the style's index, so it
// must run once for each of 0, 1 and 2. In the grid, row 0 holds pictures and names, row 1 the
// note on having no graphics, row 2 the picture buttons, row 3 the note on stretching and row 4
// the style box.
QWidget* THeadingsForm::BuildStyleTab(int style) {
    auto* tab = new QWidget;
    auto* box = new QCheckBox;
    box->setObjectName(QStringLiteral("Style%1").arg(style));
    styleBoxes_[static_cast<size_t>(style)] = box;
    connect(box, &QCheckBox::clicked, this,
            [this, style](bool checked) { StyleClicked(style, checked); });

    // The meet's names between the pictures, as the page header shows them.
    auto* names = new QVBoxLayout;
    auto* reportName = new QLabel;
    reportNames_[static_cast<size_t>(style)] = reportName;
    auto* meetName = new QLabel;
    meetName->setObjectName(QStringLiteral("Titles%1").arg(style));
    meetName->setAlignment(Qt::AlignCenter);
    meetNames_[static_cast<size_t>(style)] = meetName;
    names->addWidget(meetName);
    reportName->setAlignment(Qt::AlignCenter);
    names->addWidget(reportName);

    auto* grid = new QGridLayout(tab);
    // Puts a slot's preview in the top row and its button in the same column two rows below.
    auto place = [&](int slot, int column) {
        grid->addWidget(previews_[static_cast<size_t>(slot - 1)], 0, column, Qt::AlignCenter);
        grid->addWidget(pictureButtons_[static_cast<size_t>(slot - 1)], 2, column);
    };
    auto* stretched = new QLabel;
    switch (style) {
        case 2:
            // The banner lies under the meet's names.
            place(1, 0);
            grid->addLayout(names, 0, 1);
            // Slot 2 shares the middle column with the names, so its preview joins their layout
            // instead of going through place, which would put it in the same grid cell. Its button
            // still goes to row 2 like the others.
            names->addWidget(previews_[1], 0, Qt::AlignCenter);
            grid->addWidget(pictureButtons_[1], 2, 1);
            place(3, 2);
            stretched->setObjectName(QStringLiteral("LabelStretched1"));
            stretched_[0] = stretched;
            break;
        case 1:
            place(4, 0);
            grid->addLayout(names, 0, 1);
            place(5, 2);
            stretched->setObjectName(QStringLiteral("LabelStretched2"));
            stretched_[1] = stretched;
            break;
        // Style 0 has no pictures and so no note on stretching. The label made above has no parent
        // yet, so nobody else would free it; the null pointer then keeps it out of the grid.
        default:
            grid->addLayout(names, 0, 1);
            noGraphics_ = new QLabel;
            noGraphics_->setObjectName(QStringLiteral("LabelNoGraphics"));
            grid->addWidget(noGraphics_, 1, 0, 1, 3);
            delete stretched;
            stretched = nullptr;
            break;
    }
    if (stretched) grid->addWidget(stretched, 3, 0, 1, 3);
    grid->addWidget(box, 4, 0, 1, 3);
    // The empty row below takes the spare height and keeps the content at the top of the tab.
    grid->setRowStretch(5, 1);
    return tab;
}

void THeadingsForm::Translate(int language) {
    for (QCheckBox* box : styleBoxes_)
        box->setText(Text(language, "Use this option for my reports",
                          "Utiliser cette option pour mes rapports"));
    close_->setText(Text(language, "Close", "Fermer"));
    noGraphics_->setText(Text(
        language,
        "No graphics, I`ll use my own letterhead.\rAnd I won`t forget to set the page offset.",
        "Aucun graphique, je vais utiliser ma propre entête de lettre.\rEt je ne vais pas "
        "oublier de mettre l`offset de page."_w));
    for (QLabel* label : stretched_)
        label->setText(Text(language,
                            "Images will be stretched to fit the region.\rImages will be "
                            "transparent (bottom left pixel)\ronly bmp files may be used.",
                            "Les images seront étirées pour s`adapter à la région.\rLes images "
                            "seront transparentes (pixel en bas à gauche)\rseulement bmp peuvent "
                            "être utilisés."_w));
    styleFooter_->setText(Text(language, "Include a footer on my reports",
                               "Inclure un bas de page sur mes rapports"));
    setWindowTitle(Text(language, "Letterhead Builder", "Création de l`en-tête"_w));
}

void THeadingsForm::Open() {
    changed_ = false;
    // The logos count as not yet laid out from the moment the window opens, whether or not the
    // operator then changes anything.
    forms_.logosPending = true;
    // Two kinds of "nothing" are kept apart here: no result leaves the preview as it is, while a
    // result that holds a null picture clears it.
    for (int slot = 1; slot <= kReportImageSlots; ++slot)
        if (SlotPicture picture = SlotPreview(store_, slot)) ShowPicture(slot, *picture);
    const QString names =
        ToQString(store_.Settings.Title1) + QLatin1Char('\n') + ToQString(store_.Settings.Title2);
    for (QLabel* label : meetNames_) label->setText(names);
    for (QLabel* label : reportNames_) label->setText(QStringLiteral("Report Name"));
    ShowStyle();
    // The window opens on the tab of the style in use: style 2 opens tab 0.
    tabs_->setCurrentIndex(TabOfStyle(store_.Settings.ReportStyle));
}

// Only the box of the current style is checked; the window's own setting of the boxes is no
// click of the operator's.
void THeadingsForm::ShowStyle() {
    settingBoxes_ = true;
    // Comparing each box with the stored style leaves at most one checked, although the boxes are
    // independent widgets in different tabs.
    for (int style = 0; style < 3; ++style)
        styleBoxes_[static_cast<size_t>(style)]->setChecked(store_.Settings.ReportStyle == style);
    styleFooter_->setChecked(store_.Settings.ReportStyleFooter);
    settingBoxes_ = false;
}

// The clicked box has already switched itself when this runs. StyleAfterClick decides which style
// follows from the click, and ShowStyle then sets all three boxes anew, so that they agree with
// the store even if the style stayed the same.
void THeadingsForm::StyleClicked(int style, bool checked) {
    if (settingBoxes_) return;
    store_.Settings.ReportStyle = StyleAfterClick(style, checked);
    changed_ = true;
    ShowStyle();
}

void THeadingsForm::ShowPicture(int slot, const std::shared_ptr<const Bitmap>& picture) {
    QLabel* preview = previews_[static_cast<size_t>(slot - 1)];
    if (picture)
        preview->setPixmap(QPixmap::fromImage(ToImage(*picture)));
    else
        preview->clear();
}

void THeadingsForm::ChoosePicture(int slot) {
    const QString folder = QString::fromStdString(DataPath(store_.DataFolder, "\\Sponsors\\").string());
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("Select an Image"), folder, QStringLiteral("Bitmaps (*.bmp)"));
    // An empty name means the dialog was cancelled. It is still passed on, as no choice, because
    // PictureChosen handles that case too.
    PictureChosen(slot, file.isEmpty() ? std::nullopt
                                       : std::optional<std::string>(FromQString(file)));
}

void THeadingsForm::PictureChosen(int slot, const std::optional<std::string>& chosen) {
    // A copy is needed, since the call below may replace the stored name and the two are compared
    // afterwards.
    const std::string before = store_.ReportImages[slot];
    if (SlotPicture picture = ChooseReportImage(store_, forms_, slot, chosen, ui_))
        ShowPicture(slot, *picture);
    // A chosen file counts as a change even when its name equals the stored one. A cancelled
    // dialog counts only if the stored name of the slot came out different.
    if (chosen || store_.ReportImages[slot] != before) changed_ = true;
}

TSignatureListForm::TSignatureListForm(MainFormStore& store, QWidget* parent)
    : Dialog(parent), store_(store) {
    setObjectName(QStringLiteral("SignatureListForm"));
    setModal(true);
    resize(420, 520);
    label_ = new QLabel;
    label_->setObjectName(QStringLiteral("LabelSig"));
    label_->setWordWrap(true);
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    // The tab value serves as the index into lists_, and the order of this loop gives the tab
    // positions that Translate relies on: General at 0, Events at 1.
    for (int tab : {ReportTab::General, ReportTab::Events}) {
        auto* list = new QListWidget;
        list->setObjectName(tab == ReportTab::General ? QStringLiteral("ReportList")
                                                      : QStringLiteral("ReportList2"));
        connect(list, &QListWidget::itemChanged, this, [this, tab, list](QListWidgetItem* item) {
            std::vector<SignatureChoice>& choices = SignatureListOf(store_, tab);
            const auto row = static_cast<size_t>(list->row(item));
            // The row number is also the index into the stored choices. An item that is not in the
            // list gives -1, which becomes a huge unsigned value and is turned away here as well.
            if (row >= choices.size()) return;
            const bool ticked = item->checkState() == Qt::Checked;
            // The signal reports any change of an item, not just its tick, so an unchanged tick
            // must not mark the settings as changed.
            if (choices[row].ticked == ticked) return;
            choices[row].ticked = ticked;
            changed_ = true;
        });
        lists_[static_cast<size_t>(tab)] = list;
        tabs_->addTab(list, QString());
    }
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("ButtonOK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(tabs_, 1);
    layout->addWidget(ok, 0, Qt::AlignRight);
    Translate(0);
}

void TSignatureListForm::Translate(int language) {
    setWindowTitle(Text(language, "Signatures on Reports", "Signatures sur les rapports"));
    label_->setText(Text(language, "Select which reports should have a signature at the bottom",
                         "Sélectionner les rapports qui doivent avoir une signature dans la "
                         "partie inférieure"_w));
    tabs_->setTabText(0, Text(language, "General", "Généraux"_w));
    tabs_->setTabText(1, Text(language, "Events", "Épreves"_w));
}

// Fills the lists only; the captions around them come from Translate. A change of language
// therefore needs both calls.
void TSignatureListForm::Open(int language) {
    changed_ = false;
    for (int tab : {ReportTab::General, ReportTab::Events}) {
        QListWidget* list = lists_[static_cast<size_t>(tab)];
        // Without the blocker the stored ticks would be lost. Setting the flags of a new item
        // already raises itemChanged, at a moment when the item still reads as unticked, and the
        // handler would write that into the store before the line below reads it.
        const QSignalBlocker blocker(list);
        list->clear();
        const std::vector<SignatureChoice>& choices = SignatureListOf(store_, tab);
        const std::vector<std::string> texts = SignatureItemTexts(tab, language);
        // The shorter of the two lists sets the end: twelve texts with ten stored choices give ten
        // rows. Each row keeps the index of its choice, as the handler expects.
        for (size_t i = 0; i < texts.size() && i < choices.size(); ++i) {
            // Passing the list to the constructor appends the item and makes the list its owner.
            auto* item = new QListWidgetItem(ToQString(texts[i]), list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(choices[i].ticked ? Qt::Checked : Qt::Unchecked);
        }
    }
}

}  // namespace tw
