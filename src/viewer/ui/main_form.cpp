/*
 * Builds the viewer's main window and follows one workbook by rereading it on a timer. A chosen or
 * dropped file goes to OpenScoresWorkbook, which finds the penalty column and starts the polling;
 * each tick then writes the row's texts here and on the scores screen. A second timer turns the
 * background pictures. This window owns the scores screen and lays out its labels, through a
 * callback which that screen runs when shown or resized. A tick writes the swimmer's number before
 * the layout, because the fitting of the type measures the label's current text.
 */
#include "viewer/ui/main_form.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <array>

#include "platform/text/ui/qt_text.h"
#include "viewer/ui/figure_pictures.h"

namespace tw::viewer {

namespace {

// Verdana and MS Sans Serif, as the window was designed with, or the sans face every system
// here has.
const QString kFontFamily = QStringLiteral("DejaVu Sans");

// Sizes in pixels keep the texts in step with this window's fixed pixel geometry, whatever the
// screen's resolution.
QFont PixelFont(int pixels, bool bold) {
    QFont font(kFontFamily);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The background: the pictures in turn, each centred on the window's white.
class PicturePanel : public QWidget {
public:
    explicit PicturePanel(QWidget* parent) : QWidget(parent) {
        // The pictures are drawn once here, so a repaint merely copies one of them.
        for (int i = 0; i < kPictureCount; ++i)
            pictures_[static_cast<size_t>(i)] = DrawFigurePicture(i);
    }
    int ImageIndex() const { return imageIndex_; }
    // The index is used unchecked when painting, so it must lie between 0 and kPictureCount - 1.
    // The repaint comes later, through the event loop.
    void SetImageIndex(int index) {
        imageIndex_ = index;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const QImage& picture = pictures_[static_cast<size_t>(imageIndex_)];
        painter.drawImage((width() - picture.width()) / 2, (height() - picture.height()) / 2,
                          picture);
    }

private:
    std::array<QImage, kPictureCount> pictures_;
    int imageIndex_ = 0;
};

namespace {

// `font` made smaller a step at a time, as far as a readable size, until `text` fits `width`.
QFont FittedFont(QFont font, const QString& text, int width) {
    // A font sized in points reports a pixel size of -1 and one sized in pixels a point size of
    // -1, so each kind shrinks through its own branch. At 6 pixels or 5 points the loop gives up,
    // and the text may then still be wider than `width`.
    while (QFontMetrics(font).horizontalAdvance(text) > width) {
        if (font.pixelSize() > 6)
            font.setPixelSize(font.pixelSize() - 1);
        else if (font.pointSize() > 5)
            font.setPointSize(font.pointSize() - 1);
        else
            break;
    }
    return font;
}

}  // namespace

// `ui` is held by reference and must outlive the window.
TMainForm::TMainForm(Ui& ui, QWidget* parent) : QWidget(parent), ui_(ui) {
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(QStringLiteral("Zor Tidewell Figures Viewer"));
    // A fixed size: the background pictures are drawn for it.
    setFixedSize(584, 562);
    setFont(PixelFont(13, false));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    setAcceptDrops(true);

    // Made before the groups, labels and buttons, since the helpers below hang them on this panel.
    // As its children they are painted over the pictures.
    panelBackground_ = new PicturePanel(this);
    panelBackground_->setObjectName(QStringLiteral("PanelBackground"));
    panelBackground_->setGeometry(0, 0, 584, 562);

    auto groupBox = [this](const char* name, const QString& title, int top) {
        auto* box = new QGroupBox(title, panelBackground_);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(48, top, 465, 57);
        box->setFont(PixelFont(13, true));
        box->setStyleSheet(QStringLiteral("QGroupBox { background: transparent; }"));
        return box;
    };
    auto label = [](const char* name, QWidget* parent, const QString& text, QRect place) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(place);
        l->setFont(PixelFont(13, false));
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        return l;
    };
    groupBoxSteps_ = groupBox("GroupBoxSteps", QStringLiteral("Step 1"), 8);
    labelInstructions1_ =
        label("LabelInstructions1", groupBoxSteps_,
              QStringLiteral("Select the Excel file that is used to enter the figures scores."),
              {2, 15, 461, 18});
    labelInstructions2_ =
        label("LabelInstructions2", groupBoxSteps_,
              QStringLiteral("Note: This is the file that was created by the Zor Tidewell."),
              {2, 33, 461, 18});

    auto button = [this](const char* name, const QString& text, QRect place) {
        auto* b = new QPushButton(text, panelBackground_);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(place);
        return b;
    };
    // The row of buttons keeps the group boxes' edges: it starts at 48 and ends at 416 + 97 = 513,
    // which is also 48 + 465.
    buttonFileSelect_ = button("ButtonFileSelect", QStringLiteral("Select File"), {48, 72, 97, 25});
    buttonShowScores_ = button("ButtonShowScores", QStringLiteral("Show/Hide Scores Screen"),
                               {176, 72, 209, 25});
    // There is nothing to show until OpenScoresWorkbook has read a file, which enables the button.
    buttonShowScores_->setEnabled(false);
    closeButton_ = button("LMDButton1", QStringLiteral("Close"), {416, 72, 97, 25});

    groupBoxScores_ = groupBox("GroupBoxScores", QStringLiteral("Scores for Swimmer #"), 104);
    groupBoxScores_->hide();
    labelScores1_ = label("LabelScores1", groupBoxScores_, QStringLiteral("Figures Scores"),
                          {2, 15, 461, 40});
    labelScores1_->setFont(PixelFont(16, true));
    labelScores1_->setAlignment(Qt::AlignCenter);
    labelScores1_->setStyleSheet(QStringLiteral("color: green;"));
    // The strip ends at 542 + 20 = 562, the window's lower edge.
    figureName_ = label("FigureName", panelBackground_, QStringLiteral("Figure Name"),
                        {0, 542, 584, 20});
    figureName_->setFont(PixelFont(16, true));
    figureName_->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    figureName_->hide();

    // The intervals alone are set here. The pictures start turning when the window is shown, the
    // polling when a workbook has been opened.
    timerImage_.setInterval(15000);
    timerExcel_.setInterval(2000);
    connect(&timerImage_, &QTimer::timeout, this, &TMainForm::TimerImageTimer);
    connect(&timerExcel_, &QTimer::timeout, this, &TMainForm::TimerExcelTimer);
    connect(buttonFileSelect_, &QPushButton::clicked, this, &TMainForm::ButtonFileSelectClick);
    connect(buttonShowScores_, &QPushButton::clicked, this, &TMainForm::ButtonShowScoresClick);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);

    // The screen is made without a parent, so the unique_ptr is its owner. The callback may hold
    // `this` because the screen goes no later than this window.
    scoresScreen_ = std::make_unique<TScoresScreen>();
    scoresScreen_->SetLayout([this] { LayoutScoresScreen(); });
}

TMainForm::~TMainForm() = default;

int TMainForm::ImageIndex() const { return panelBackground_->ImageIndex(); }

void TMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    timerImage_.start();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // The scores screen is a top-level window of its own and would stay open after this one, so it
    // is closed here along with the timers.
    timerImage_.stop();
    timerExcel_.stop();
    scoresScreen_->close();
    event->accept();
}

void TMainForm::TimerImageTimer() {
    const int index = panelBackground_->ImageIndex();
    // With six pictures, index 4 goes on to 5, and 5 goes back to 0.
    panelBackground_->SetImageIndex(index > kPictureCount - 2 ? 0 : index + 1);
}

void TMainForm::ButtonFileSelectClick() {
    const QString file = QFileDialog::getOpenFileName(this);
    // A cancelled dialog gives an empty name, and the window stays as it was.
    if (!file.isEmpty()) OpenScoresWorkbook(file.toStdString());
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    std::vector<std::filesystem::path> files;
    // A URL that is not a local file still counts as one, with an empty path. Dropped alone, it
    // passes the count in DropFiles and is then ignored, as an empty path is no regular file.
    for (const QUrl& url : event->mimeData()->urls())
        files.emplace_back(url.isLocalFile() ? url.toLocalFile().toStdString() : std::string());
    event->acceptProposedAction();
    DropFiles(files);
}

void TMainForm::DropFiles(const std::vector<std::filesystem::path>& files) {
    if (files.size() != 1) {
        ui_.Message(MessageKind::Information, "Please drag a single excel file only!");
        return;
    }
    // With the error code a failing check answers false instead of throwing. A folder or a missing
    // file is passed over without a message.
    std::error_code error;
    if (std::filesystem::is_regular_file(files.front(), error)) OpenScoresWorkbook(files.front());
}

void TMainForm::SetStepTexts(const QString& step, const QString& first, const QString& second) {
    groupBoxSteps_->setTitle(step);
    labelInstructions1_->setText(first);
    labelInstructions2_->setText(second);
}

void TMainForm::OpenScoresWorkbook(const std::filesystem::path& fileName) {
    const FollowedWorkbook book = ReadScoresWorkbook(fileName);
    // Returning before any member changes leaves a workbook already being followed in place,
    // together with its penalty column.
    if (!book) {
        ui_.Message(MessageKind::Error, book.error);
        return;
    }
    scoresFileName_ = fileName;
    buttonFileSelect_->setEnabled(false);
    buttonShowScores_->setEnabled(true);
    penaltyColumn_ = FindPenaltyColumn(book.sheet);
    // Places of judges the workbook does not have stay empty for the rest of the run.
    const int judges = penaltyColumn_ - 2;
    // A penalty column of 7 means five judges, so the places at index 5 and 6 (J6 and J7) are
    // hidden. A column below 2 would give a negative count, which the maximum turns into index 0.
    for (int j = std::max(judges, 0); j < kScreenJudges; ++j) {
        scoresScreen_->JudgeLabels()[static_cast<size_t>(j)]->hide();
        scoresScreen_->JudgeScoreLabels()[static_cast<size_t>(j)]->hide();
    }
    groupBoxScores_->show();
    figureName_->show();
    SetStepTexts(QStringLiteral("Step 2"),
                 QStringLiteral("Enter the scores in the Excel Spreadsheet."),
                 QStringLiteral("Press Save after you have entered the scores."));
    // The opening read serves for the penalty column; the scores themselves first appear with the
    // first tick, two seconds on.
    timerExcel_.start();
}

void TMainForm::TimerExcelTimer() {
    // Stopped for the length of the read and started again on both ways out, so the two seconds
    // run from the end of one tick to the next. A new early return has to start the timer too, or
    // the polling ends there.
    timerExcel_.stop();
    const FollowedWorkbook book = ReadScoresWorkbook(scoresFileName_);
    if (!book) {
        // Being saved or moved: the last scores stay up and the next tick tries again.
        SetStepTexts(QStringLiteral("Step 2"), Utf8(book.reason),
                     QStringLiteral("The last scores read stay shown; trying again."));
        timerExcel_.start();
        return;
    }
    // Puts back the instructions that a failed tick may have replaced with its reason.
    SetStepTexts(QStringLiteral("Step 2"),
                 QStringLiteral("Enter the scores in the Excel Spreadsheet."),
                 QStringLiteral("Press Save after you have entered the scores."));
    // The column found at the opening is used again, so a "Penalty" heading moved since then is
    // not looked for.
    const SwimmerScores scores = ReadSwimmerScores(book.sheet, penaltyColumn_);
    figureName_->setText(Utf8(scores.figureName));
    const QString title = Utf8("Scores for Swimmer # " + scores.swimmerNumber);
    // Fitting starts from 13 pixels at each tick, so a short number gets the full size back after
    // a long one. The 16 pixels taken off keep the title clear of the box's edges.
    groupBoxScores_->setFont(FittedFont(PixelFont(13, true), title, groupBoxScores_->width() - 16));
    groupBoxScores_->setTitle(title);
    scoresScreen_->SwimmerNum()->setText(Utf8("# " + scores.swimmerNumber));
    LayoutScoresScreen();
    // Judges beyond the screen's seven places are on this window's line only.
    for (size_t j = 0; j < scores.judges.size() && j < kScreenJudges; ++j)
        scoresScreen_->JudgeScoreLabels()[j]->setText(Utf8(scores.judges[j]));
    scoresScreen_->PenScore()->setVisible(scores.penaltyShown);
    scoresScreen_->PenScore()->setText(Utf8(scores.penalty));
    labelScores1_->setText(Utf8(scores.line));
    timerExcel_.start();
}

void TMainForm::ButtonShowScoresClick() {
    // The first click puts the screen at its design size against the right edge of this window's
    // frame. Later clicks toggle it where the user left it, at the size it then has.
    if (!scoresScreenPlaced_) {
        const QRect frame = frameGeometry();
        scoresScreen_->resize(600, 600);
        scoresScreen_->move(frame.x() + frame.width(), frame.y());
        scoresScreenPlaced_ = true;
    }
    scoresScreen_->setVisible(!scoresScreen_->isVisible());
}

void TMainForm::LayoutScoresScreen() {
    const QRect frame = scoresScreen_->frameGeometry();
    for (const auto& [label, design] : scoresScreen_->DesignRecords()) {
        // Scaling starts from the stored design, not from the label's present place, so the cut
        // fractions do not add up over many resizes.
        const DesignBox placed = PlaceScaled(design, frame.width(), frame.height());
        QFont font = label->font();
        // Qt refuses a point size of 0, which a very narrow screen would give: 48 points at width
        // 12 come to 0.96, cut to 0.
        font.setPointSize(std::max(placed.fontSize, 1));
        // A text longer than the design's (the sheet's title where a number stands) takes a
        // smaller type rather than being cut.
        label->setFont(
            FittedFont(font, label->text(), placed.width - 2 * label->frameWidth()));
        label->setGeometry(placed.left, placed.top, placed.width, placed.height);
    }
}

}  // namespace tw::viewer
