/*
 * Builds the labels of the scores screen at their design places and keeps a record of that design
 * for the layout. The constructor makes the labels first and then copies their geometry and point
 * size into the record, which stays as it is while the labels themselves are moved and refitted.
 * The layout is a callback set from outside; it runs on showing and on resizing, and without it
 * the labels stay where they were made.
 */
#include "viewer/ui/scores_screen.h"

#include <QResizeEvent>
#include <QShowEvent>

namespace tw::viewer {

namespace {

// Verdana, as the screen was designed with, or the sans face every system here has.
const QString kScreenFontFamily = QStringLiteral("DejaVu Sans");

const QString kOnPanel = QStringLiteral("color: white; background: transparent;");
const QString kScoreBox =
    QStringLiteral("color: black; background: white; border: 1px inset black;");
const QString kPenaltyBox =
    QStringLiteral("color: white; background: red; border: 1px inset black;");

}  // namespace

TScoresScreen::TScoresScreen(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TScoresScreen"));
    setWindowTitle(QStringLiteral("Zor Tidewell Figures Viewer"));
    resize(600, 600);
    move(883, 271);
    background_ = new QWidget(this);
    background_->setObjectName(QStringLiteral("PanelBackground"));
    // A plain child widget does not paint its palette's window colour unless this is on, and the
    // blue ground would be missing.
    background_->setAutoFillBackground(true);
    QPalette palette = background_->palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 192));
    background_->setPalette(palette);

    // Judges 1 to 4 down the left column, 5 to 7 down the right; the penalty in the fourth place
    // on the right, the scores of judges 5 to 7 above it and in line with it.
    for (int j = 0; j < kScreenJudges; ++j) {
        // Judge 6 has j = 5, so the label stands at left 296 and top 190 + 90 * 1 = 280, with its
        // score box at 376 and 284.
        const int left = j < 4 ? 24 : 296;
        const int scoreLeft = j < 4 ? 112 : 376;
        const int top = 190 + 90 * (j % 4);
        const std::string number = std::to_string(j + 1);
        judges_[static_cast<size_t>(j)] =
            MakeLabel(("J" + number).c_str(), QString::fromStdString("J" + number),
                      {left, top, 72, 80, 48}, false, kOnPanel);
        scores_[static_cast<size_t>(j)] =
            MakeLabel(("J" + number + "S").c_str(), QStringLiteral("10.0"),
                      {scoreLeft, top + 4, 165, 82, 48}, true, kScoreBox);
    }
    swimmerNum_ = MakeLabel("SwimmerNum", QStringLiteral("# 888"), {75, 18, 432, 159, 96}, true,
                            kScoreBox);
    // The top, 464, is the score place of the fourth row: 190 + 90 * 3 + 4.
    penScore_ =
        MakeLabel("PenScore", QStringLiteral("10.0"), {376, 464, 165, 82, 48}, true, kPenaltyBox);
    // Laid out in judge order, each judge's label before its score.
    design_.clear();
    for (int j = 0; j < kScreenJudges; ++j) {
        for (QLabel* label : {judges_[static_cast<size_t>(j)], scores_[static_cast<size_t>(j)]}) {
            // Read while the labels still have their design geometry; after a layout this would
            // record scaled values. The point size is usable because MakeLabel sets the fonts in
            // points.
            const QRect r = label->geometry();
            design_.emplace_back(label, DesignBox{r.x(), r.y(), r.width(), r.height(),
                                                  label->font().pointSize()});
        }
    }
    for (QLabel* label : {swimmerNum_, penScore_}) {
        const QRect r = label->geometry();
        design_.emplace_back(label, DesignBox{r.x(), r.y(), r.width(), r.height(),
                                              label->font().pointSize()});
    }
}

QLabel* TScoresScreen::MakeLabel(const char* name, const QString& text, const DesignBox& box,
                                 bool bold, const QString& style) {
    auto* label = new QLabel(text, background_);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(style);
    QFont font(kScreenFontFamily);
    font.setPointSize(box.fontSize);
    font.setBold(bold);
    label->setFont(font);
    label->setGeometry(box.left, box.top, box.width, box.height);
    return label;
}

void TScoresScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The callback is empty until SetLayout has been called, and calling an empty std::function
    // throws.
    if (layout_) layout_();
}

void TScoresScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The ground is stretched over the new area first, so that the labels are laid out on a panel
    // of the right size.
    background_->setGeometry(rect());
    if (layout_) layout_();
}

}  // namespace tw::viewer
