/*
 * Shows the announcer a fixed set of labels on a black window and keeps each caption as large as
 * its box allows. The constructor creates the labels once, and Show then only changes their texts.
 * Layout gives each label its rectangle and a starting font size whenever the window is resized,
 * and Fit searches down from a starting size for one that fits. Fit measures the label as it
 * stands, so geometry and text must be set before it runs.
 */
#include "scoring/ui/announcer_window.h"

#include <QLabel>
#include <QResizeEvent>

#include "platform/text/ui/qt_text.h"

namespace tw {

namespace {

using L = AnnouncerLabel;

// Object names, indexed by the numeric value of the label kind, so their order must follow the
// enumerators of AnnouncerLabel. A name out of place would be given to another label without any
// error.
constexpr std::array<const char*, kAnnouncerLabels> kNames = {
    "SwimmerTeam",     "SwimmerName",    "LabelOrder",        "Swimmerorder",      "TechnicalTitle",
    "TechnicalTotal",  "MiddleTitle",    "MiddleTotal",       "ArtisticTitle",     "ArtisticTotal",
    "LabelRoutine",    "RoutineTotal",   "LabelChampionship", "ChampionshipTotal", "LabelUpNext",
    "NextSwimmerTeam", "NextSwimmerName"};

// Tells value boxes, drawn black on white with a sunken frame, from headings, drawn white on the
// window's black. A kind not listed here counts as a box.
bool IsBox(L label) {
    switch (label) {
        case L::LabelOrder:
        case L::TechnicalTitle:
        case L::MiddleTitle:
        case L::ArtisticTitle:
        case L::LabelRoutine:
        case L::LabelChampionship:
        case L::LabelUpNext:
            return false;
        default:
            return true;
    }
}

// Names are aligned left instead of centred, and Show fits them from the size that comes with the
// screen.
bool IsName(L label) {
    return label == L::SwimmerTeam || label == L::SwimmerName || label == L::NextSwimmerTeam ||
           label == L::NextSwimmerName;
}

// Fit measures with this font and then sets it, so both must come from here for the measured size
// to hold. The style hint picks a sans serif face where Verdana is not installed.
QFont Verdana(int points) {
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPointSize(points);
    return font;
}

}  // namespace

AnnouncerWindow::AnnouncerWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("AnnouncerScreen"));
    setWindowTitle(QStringLiteral("Announcer Screen"));
    setMinimumSize(500, 400);
    resize(504, 400);
    move(0, 0);
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, Qt::black);
    setPalette(back);
    for (int i = 0; i < kAnnouncerLabels; ++i) {
        const L kind = static_cast<L>(i);
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(kNames[static_cast<size_t>(i)]));
        // The palette is a copy; the changed colours take effect only when it is set back on the
        // label below.
        QPalette palette = label->palette();
        if (IsBox(kind)) {
            label->setAutoFillBackground(true);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setLineWidth(1);
            palette.setColor(QPalette::Window, Qt::white);
            palette.setColor(QPalette::WindowText, Qt::black);
        } else {
            palette.setColor(QPalette::WindowText, Qt::white);
        }
        label->setPalette(palette);
        label->setAlignment(IsName(kind) ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        label->setIndent(6);
        labels_[static_cast<size_t>(i)] = label;
    }
    // Sample texts stand in the boxes until Show replaces them, so that the first layout has
    // something to fit.
    Label(L::Swimmerorder)->setText(QStringLiteral("88"));
    for (L total : {L::TechnicalTotal, L::MiddleTotal, L::ArtisticTotal, L::RoutineTotal,
                    L::ChampionshipTotal})
        Label(total)->setText(QStringLiteral("888.8888"));
    // Layout uses every pointer in labels_, so it can run only after the loop has filled the
    // array.
    Layout();
}

// An unchanged caption is skipped, which leaves its font alone and saves the search for a size. A
// changed one is fitted again from the starting size, not from its present one, so a short text
// after a long one can grow back.
void AnnouncerWindow::Show(const AnnouncerScreen& screen) {
    nameFitFrom_ = screen.nameFitFrom;
    for (int i = 0; i < kAnnouncerLabels; ++i) {
        const L kind = static_cast<L>(i);
        const QString text = ToQString(screen.Caption(kind));
        if (labels_[static_cast<size_t>(i)]->text() == text) continue;
        labels_[static_cast<size_t>(i)]->setText(text);
        Fit(kind, IsName(kind) ? nameFitFrom_ : fitFrom_[static_cast<size_t>(i)]);
    }
}

// Heading and total of a panel are shown or hidden together. Layout goes on placing hidden labels,
// so a panel shown again is already in its right place.
void AnnouncerWindow::SetPanelsShown(const std::array<bool, 3>& shown) {
    const std::array<std::pair<L, L>, 3> panels{{{L::TechnicalTitle, L::TechnicalTotal},
                                                 {L::MiddleTitle, L::MiddleTotal},
                                                 {L::ArtisticTitle, L::ArtisticTotal}}};
    for (size_t panel = 0; panel < panels.size(); ++panel) {
        Label(panels[panel].first)->setVisible(shown[panel]);
        Label(panels[panel].second)->setVisible(shown[panel]);
    }
}

void AnnouncerWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

void AnnouncerWindow::Layout() {
    const auto places = LayoutAnnouncerScreen(width(), height());
    for (int i = 0; i < kAnnouncerLabels; ++i) {
        const AnnouncerPlace& place = places[static_cast<size_t>(i)];
        // The geometry comes before Fit, which reads the room from the label's own rectangle.
        labels_[static_cast<size_t>(i)]->setGeometry(place.rect.x, place.rect.y, place.rect.width,
                                                     place.rect.height);
        fitFrom_[static_cast<size_t>(i)] = place.fitFrom;
        Fit(static_cast<L>(i), place.fitFrom);
    }
}

// The largest bold size from `from` down at which the caption fits its box.
void AnnouncerWindow::Fit(AnnouncerLabel kind, int from) {
    QLabel* label = Label(kind);
    // The room excludes the frame and the indent on both sides. A box 200 pixels wide with its
    // 1-pixel frame has 198 inside, and 6 off each side leaves 186 for the text.
    const QRect room = label->contentsRect().adjusted(label->indent(), 0, -label->indent(), 0);
    const QString text = label->text();
    const int size = FitFontSize(from, [&](int points) {
        const QFontMetrics metrics(Verdana(points));
        return metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height();
    });
    label->setFont(Verdana(size));
}

}  // namespace tw
