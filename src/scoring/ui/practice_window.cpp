/*
 * Runs the dialog in which practice judges' marks are typed, stored, saved and exported.
 * EventSetUp must come first: it fills practice_ for the event, loads its file and picks one of
 * three pages; Open then shows the window until it is closed. practice_ holds the data.
 * ShowPractice and ShowBoxes copy it to the widgets, and ReadBoxes and ReadJudges copy what was
 * typed back. Marks go from the boxes to the grid through Ok, and reach the disk through
 * SaveAndClose. syncing_ and setupInProgress keep the window's own updates from being handled as
 * the user's.
 */
#include "scoring/ui/practice_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "data/competition_files.h"
#include "data/text_helpers.h"
#include "platform/dialogs/command.h"
#include "platform/grid/ui/string_grid_model.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/text/ui/qt_text.h"
#include "platform/xls/xls_writer.h"
#include "scoring/entry_panel.h"
#include "scoring/practice_export.h"
#include "scoring/scoring_grid_cells.h"
#include "scoring/ui/scoring_page.h"

namespace tw {

namespace {

constexpr int kJudges = PracticeScores::kJudges;
constexpr int kLines = PracticeScores::kBoxRows;
// These are the positions in pages_, so the constructor must add the pages in this order. The
// first two also index boxes_ and lineLabels_, which have no entries for the 2022 page.
constexpr int kClassicPage = 0;
constexpr int kThreePanelPage = 1;
constexpr int k2022Page = 2;

const QString kJudgeGridStyle = QStringLiteral(
    "QTableWidget { background: rgb(236,245,253); } "
    "QHeaderView::section { background: rgb(219,235,250); border: 1px solid gray; }");

}  // namespace

PracticeWindow::PracticeWindow(Ui& ui, Shell& shell, QWidget* parent)
    : Dialog(parent), ui_(ui), shell_(shell) {
    setObjectName(QStringLiteral("PracticeScores"));
    setWindowTitle(QStringLiteral("Practice Scores"));
    resize(1016, 674);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* menuBar = new QMenuBar(this);
    QMenu* menu = menuBar->addMenu(QStringLiteral("Practice Scores Menu"));
    auto addAction = [&](const char* name, const QString& text, auto handler) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        // The handler is captured by copy because the action outlives this constructor, where the
        // local lambda and its references end.
        connect(action, &QAction::triggered, this, [this, handler] { RunCommand(ui_, handler); });
    };
    addAction("ExportPracticeScores", QStringLiteral("Export practice scores to Excel"),
              [this] { Export(); });
    addAction("ClearPracticeScores", QStringLiteral("Clear practice scores (this routine)"),
              [this] { AllZeroes(); });
    addAction("CloseWithoutSaving", QStringLiteral("&Close without saving"),
              [this] { CancelAndClose(); });
    addAction("ExitSaveChanges", QStringLiteral("E&xit (save changes)"),
              [this] { SaveAndClose(); });
    layout->setMenuBar(menuBar);

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("ETitle"));
    QFont titleFont = title_->font();
    titleFont.setBold(true);
    title_->setFont(titleFont);
    layout->addWidget(title_);

    auto* judgesRow = new QHBoxLayout;
    for (int panel = 1; panel <= PracticeScores::kPanels; ++panel) {
        auto* grid = new QTableWidget(kJudges, 3, this);
        grid->setObjectName(QStringLiteral("PracticeJudges%1").arg(panel));
        grid->setStyleSheet(kJudgeGridStyle);
        grid->verticalHeader()->hide();
        grid->setHorizontalHeaderLabels(
            {QString(), QStringLiteral("Name"), QStringLiteral("Prov")});
        grid->setColumnWidth(0, 50);
        grid->setColumnWidth(1, 155);
        grid->setColumnWidth(2, 40);
        for (int judge = 1; judge <= kJudges; ++judge) {
            auto* label = new QTableWidgetItem(QStringLiteral("Prac %1").arg(judge));
            // Without the editable flag the label stays fixed. The two cells after it get empty
            // items now, because ReadJudges and ShowPractice use the items without testing for
            // null.
            label->setFlags(Qt::ItemIsEnabled);
            grid->setItem(judge - 1, 0, label);
            grid->setItem(judge - 1, 1, new QTableWidgetItem);
            grid->setItem(judge - 1, 2, new QTableWidgetItem);
        }
        grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
        grid->setFixedHeight(grid->horizontalHeader()->sizeHint().height() +
                             kJudges * grid->verticalHeader()->defaultSectionSize() + 4);
        connect(grid, &QTableWidget::itemChanged, this, [this] {
            // ReadJudges copies every cell of every list. Run while ShowPractice is still writing
            // names, it would put the old text of the cells not yet written back into practice_
            // and lose the new names.
            if (!syncing_) ReadJudges();
        });
        judgeGrids_[static_cast<size_t>(panel - 1)] = grid;
        judgesRow->addWidget(grid);
    }
    layout->addLayout(judgesRow);

    model_ = new StringGridModel(shown_.ScoringGrid, 1, this);
    view_ = new StringGridView(this);
    view_->setObjectName(QStringLiteral("ScoringGrid"));
    view_->SetGridModel(model_);
    view_->setItemDelegate(NewScoringGridDelegate(shown_, *model_, view_));
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The view counts its rows without the heading, so the row is turned into a grid
                // row first. Selections made by ShowPractice are skipped, since it fills the boxes
                // itself.
                if (current.isValid() && !syncing_)
                    RunCommand(ui_, [&] { RowSelected(model_->GridRow(current.row())); });
            });
    layout->addWidget(view_, 1);

    pages_ = new QStackedWidget(this);
    pages_->addWidget(BuildBoxes(false));
    pages_->addWidget(BuildBoxes(true));
    // Holds the third position in the stack until SetPage2022 supplies the real page.
    placeholder2022_ = new QWidget(this);
    placeholder2022_->setObjectName(QStringLiteral("ScoringPanelBottom2022"));
    pages_->addWidget(placeholder2022_);
    layout->addWidget(pages_);

    auto* buttons = new QHBoxLayout;
    auto addButton = [&](const char* name, const QString& text, auto handler) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        // A dialog's auto-default button is clicked by Enter. Here Enter belongs to the mark
        // boxes, whose event filter calls Ok, so a button must not answer it as well.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, handler] { RunCommand(ui_, handler); });
        buttons->addWidget(button);
    };
    addButton("ButtonOK", QStringLiteral("OK (enter)"), [this] { Ok(); });
    addButton("ButtonAllZeroes", QStringLiteral("All zeroes"), [this] { AllZeroes(); });
    buttons->addStretch();
    addButton("ButtonSaveClose", QStringLiteral("Save and Close"), [this] { SaveAndClose(); });
    addButton("ButtonCancelClose", QStringLiteral("Cancel and Close"),
              [this] { CancelAndClose(); });
    layout->addLayout(buttons);

    // Nothing is connected to the timeout. Ok only asks whether the timer is still running, so
    // that a commit can tell that it follows within 100 ms of one that started it.
    timer_.setSingleShot(true);
    timer_.setInterval(100);
}

PracticeWindow::~PracticeWindow() = default;

QWidget* PracticeWindow::BuildBoxes(bool threePanel) {
    auto* page = new QWidget(this);
    page->setObjectName(threePanel ? QStringLiteral("ScoringPanelBottomx3")
                                   : QStringLiteral("ScoringPanelBottom"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(2, 2, 2, 2);
    const size_t p = threePanel ? kThreePanelPage : kClassicPage;
    // The classic page has one line of boxes for each panel. Its entries in boxes_ and lineLabels_
    // beyond that are not filled here, so code that goes over all kLines has to test for null.
    const int lines = threePanel ? kLines : PracticeScores::kPanels;
    for (int judge = 1; judge <= kJudges; ++judge) {
        auto* heading = new QLabel(
            threePanel ? QStringLiteral("Jd %1").arg(judge) : QStringLiteral("Prac %1").arg(judge),
            page);
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, 0, judge);
    }
    for (int line = 1; line <= lines; ++line) {
        auto* label = new QLabel(page);
        lineLabels_[p][static_cast<size_t>(line - 1)] = label;
        grid->addWidget(label, line, 0);
        for (int judge = 1; judge <= kJudges; ++judge) {
            auto* box = new QLineEdit(page);
            box->setObjectName(QStringLiteral("Score%1%2%3")
                                   .arg(line)
                                   .arg(judge)
                                   .arg(threePanel ? QStringLiteral("x3") : QString()));
            box->setAlignment(Qt::AlignCenter);
            box->setMaximumWidth(70);
            box->setProperty("tag", 10 * line + judge);
            box->installEventFilter(this);
            boxes_[p][static_cast<size_t>(line - 1)][static_cast<size_t>(judge - 1)] = box;
            grid->addWidget(box, line, judge);
        }
    }
    grid->setColumnStretch(kJudges + 1, 1);
    return page;
}

// The window takes ownership of the page. With a null page the placeholder stays, and the 2022
// branches elsewhere test page2022_ before they use it. The placeholder is taken out before the
// insert so that the new page lands at k2022Page, the index EventSetUp selects.
void PracticeWindow::SetPage2022(std::unique_ptr<Practice2022Page> page) {
    page2022_ = std::move(page);
    if (!page2022_) return;
    pages_->removeWidget(placeholder2022_);
    pages_->insertWidget(k2022Page, page2022_->Widget());
}

QLineEdit* PracticeWindow::Box(int line, int judge) const {
    // Lines and judges count from 1, the arrays from 0. A position outside the range gives null,
    // which BoxKeyUp relies on when it looks for the next box. Any page but the 3-panel one gives
    // the classic boxes, so showEvent tests for the 2022 page as well.
    if (line < 1 || line > kLines || judge < 1 || judge > kJudges) return nullptr;
    return boxes_[ThreePanelPage() ? kThreePanelPage : kClassicPage][static_cast<size_t>(line - 1)]
                 [static_cast<size_t>(judge - 1)];
}

void PracticeWindow::EventSetUp(const ScoringSession& session,
                                const std::filesystem::path& dataFolder, bool a4,
                                CodePage codePage) {
    dataFolder_ = dataFolder;
    a4_ = a4;
    codePage_ = codePage;
    // While this is set RowSelected does nothing, so a change of selection during the load or its
    // error message can't act on half-prepared scores.
    practice_.setupInProgress = true;
    SetupPracticeScores(practice_, session);
    // The page's SetUp comes before the load because it sets markRows2022 in practice_, and
    // ShowMarks comes after it to show what was loaded. A failed read is reported and the setup
    // carries on with what practice_ then holds.
    if (practice_.page == PracticePage::System2022 && page2022_)
        page2022_->SetUp(practice_, session);
    if (!LoadPracticeFile(practice_, PracticeFilePath(dataFolder_, practice_.title, codePage_)))
        ui_.Message(
            MessageKind::Error,
            {"Unable to read " +
             ShownPath(PracticeFilePath(dataFolder_, practice_.title, codePage_), codePage_)});
    if (practice_.page == PracticePage::System2022 && page2022_) page2022_->ShowMarks(practice_);
    practice_.setupInProgress = false;

    title_->setText(ToQString(practice_.title));
    const int page = practice_.page == PracticePage::Classic      ? kClassicPage
                     : practice_.page == PracticePage::ThreePanel ? kThreePanelPage
                                                                  : k2022Page;
    pages_->setCurrentIndex(page);
    // The classic page has a row of boxes a panel; the 3-panel page its seven lines, the
    // elements' only for a technical routine.
    const ScoreEntryPanel& panel = session.ThreePanelOrClassicPanel();
    // Both box pages are captioned and trimmed, whichever is on show; the null test passes over
    // lines the classic page was built without.
    for (size_t p = 0; p < 2; ++p) {
        for (int line = 1; line <= kLines; ++line) {
            QLabel* label = lineLabels_[p][static_cast<size_t>(line - 1)];
            if (!label) continue;
            const bool shown =
                p == kClassicPage
                    ? line <= practice_.panels
                    : line <= (practice_.technicalRoutine ? kLines : practice_.panels);
            label->setText(ToQString(panel.rowCaptions[static_cast<size_t>(line - 1)]));
            label->setVisible(shown);
            for (QLineEdit* box : boxes_[p][static_cast<size_t>(line - 1)])
                if (box) box->setVisible(shown);
        }
    }
    for (int p = 0; p < PracticeScores::kPanels; ++p) {
        // The panel's name heads the first column, which takes what the name needs from the
        // names' column.
        QTableWidget* grid = judgeGrids_[static_cast<size_t>(p)];
        grid->setVisible(p < practice_.JudgeListsShown());
        const QString name = ToQString(practice_.panelNames[static_cast<size_t>(p)]);
        grid->horizontalHeaderItem(0)->setText(name);
        // The first two columns together stay 205 wide. A name 78 pixels wide makes the first
        // column 90 and leaves 115 for the judges' names; however long the panel's name, the first
        // stops at 125 and the second keeps 80.
        const int first =
            std::clamp(grid->fontMetrics().horizontalAdvance(name) + 12, 50, 50 + 155 - 80);
        grid->setColumnWidth(0, first);
        grid->setColumnWidth(1, 155 - (first - 50));
    }
    const int judges = session.layout.judgesPerPanel;
    hiddenCols_.assign(static_cast<size_t>(practice_.grid.ColCount()), false);
    for (int col = 0; col < static_cast<int>(session.colWidths.size()); ++col) {
        if (col >= ScoringCol::FirstJudge && col < ScoringCol::FirstJudge + judges) continue;
        // The practice grid has kJudges judge columns where the session has its own number, so the
        // columns after the judges shift. With 7 judges there and 5 here, the session's column
        // FirstJudge + 7 is FirstJudge + 5 in the practice grid. The judge columns themselves are
        // skipped and so are not hidden by this loop.
        const int at = col < ScoringCol::FirstJudge ? col : col - judges + kJudges;
        if (at < static_cast<int>(hiddenCols_.size()) &&
            session.colWidths[static_cast<size_t>(col)] == 0)
            hiddenCols_[static_cast<size_t>(at)] = true;
    }
    // shown_ is the session the grid's delegate draws from. It takes the event's layout but the
    // practice judges' number, and it must be complete before LinesPerRow reads it.
    shown_.panelKind = session.panelKind;
    shown_.technicalRoutine = session.technicalRoutine;
    shown_.layout = session.layout;
    shown_.layout.judgesPerPanel = kJudges;
    shown_.layout.judgeCounts.fill(kJudges);
    const int lines = LinesPerRow(shown_);
    const int f = view_->fontMetrics().height();
    // With a font height of 16, a single line gives a row of 36 and three lines give 3 * 18 = 54.
    // The single-line row keeps room for two lines of text.
    view_->verticalHeader()->setDefaultSectionSize(lines == 1 ? 2 * f + 4 : lines * (f + 2));
    ShowPractice();
}

// EventSetUp must have run for the event. The scoring cells are copied again at each opening, as
// they may have changed since. `figures` decides scoresheet_ on the classic and 2022 pages; on the
// 3-panel page the operator's answer replaces it. exec returns when the window is closed.
void PracticeWindow::Open(const ScoringSession& session, bool figures) {
    CopyScoringCells(practice_, session);
    scoresheet_ = figures;
    ShowPractice();
    if (practice_.page == PracticePage::ThreePanel)
        scoresheet_ = ui_.Ask(
                          "Press YES if you get a scoresheet from your practice officials.\r"
                          "Press NO if you get chits after each routine.",
                          Buttons::YesNo) == Answer::Yes;
    exec();
}

// The names take the width the other columns leave: set again as the window takes its size, since
// the grid is filled before the window is shown.
void PracticeWindow::FitNameColumn() {
    int others = 0;
    // A negative width counts as 0, so that it can't add to the space left for the names.
    for (int col = 0; col < model_->columnCount(); ++col)
        if (col != ScoringCol::Name) others += std::max(model_->ColWidth(col), 0);
    // Never narrower than the widest club or swimmer, each drawn on its own line.
    int widest = 120;
    const QFontMetrics metrics(view_->font());
    const StringGrid& grid = model_->Grid();
    for (int row = model_->FirstRow(); row < grid.RowCount(); ++row)
        for (const QString& line : ToQString(grid.Cell(ScoringCol::Name, row)).split(u';'))
            widest = std::max(widest, metrics.horizontalAdvance(line) + 8);
    // With 900 pixels of viewport and 500 in the other columns, the names get 396. With 650 they
    // would get 146, so a widest line of 200 wins and the grid becomes wider than its viewport.
    model_->SetColWidth(ScoringCol::Name,
                        std::max(widest, view_->viewport()->width() - others - 4));
}

void PracticeWindow::resizeEvent(QResizeEvent* event) {
    Dialog::resizeEvent(event);
    FitNameColumn();
}

void PracticeWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The operator types the first practice judge's mark straight away.
    if (QLineEdit* first = Box(1, 1); first && practice_.page != PracticePage::System2022) {
        first->setFocus();
        first->selectAll();
    }
}

// The grid as drawn and the names, from the practice scores.
void PracticeWindow::ShowPractice() {
    // Covers the model reset, the selection and the judges' names below, each of which can send a
    // signal that this window handles.
    syncing_ = true;
    StringGrid& shown = shown_.ScoringGrid;
    // The copy is rewritten for drawing, while practice_.grid keeps the cells in their stored form
    // for PracticeCellLines and the commit.
    shown = practice_.grid;
    for (int row = 1; row < shown.RowCount(); ++row) {
        for (int judge = 1; judge <= kJudges; ++judge) {
            const int col = PracticeScores::JudgeCol(judge);
            std::string text;
            for (const std::string& line : PracticeCellLines(practice_, shown.Cell(col, row)))
                text += line + ";";
            shown.SetCell(col, row, text);
        }
    }
    model_->GridChanged();
    // The columns the scoring page hides stay hidden here; the names take the width left.
    for (int col = 0; col < shown.ColCount(); ++col) {
        const bool hidden =
            col >= ScoringCol::Status(kJudges) || col == ScoringCol::EntryRow ||
            (col < static_cast<int>(hiddenCols_.size()) && hiddenCols_[static_cast<size_t>(col)]);
        const int width = hidden                                                ? 0
                          : col == ScoringCol::Order || col == ScoringCol::Rank ? 40
                                                                                : 64;
        model_->SetColWidth(col, width);
    }
    // Must follow the loop, which has just given the name column an ordinary width and settled the
    // widths that are subtracted here.
    FitNameColumn();
    const int current = practice_.grid.CurrentRow();
    // Row 0 is the heading, so with a current row below 1 nothing is selected. The stored row
    // decides the selection here, not the other way round, which is how the view follows when a
    // commit moves to the next row.
    if (current >= 1) view_->setCurrentIndex(model_->index(model_->ModelRow(current), 1));
    for (int p = 0; p < PracticeScores::kPanels; ++p) {
        QTableWidget* grid = judgeGrids_[static_cast<size_t>(p)];
        for (int judge = 1; judge <= kJudges; ++judge) {
            const PracticeJudge& who =
                practice_.judges[static_cast<size_t>(p)][static_cast<size_t>(judge - 1)];
            grid->item(judge - 1, 1)->setText(ToQString(who.name));
            grid->item(judge - 1, 2)->setText(ToQString(who.province));
        }
    }
    syncing_ = false;
    ShowBoxes();
}

void PracticeWindow::ShowBoxes() {
    if (practice_.page == PracticePage::System2022) return;
    // The boxes are used without a null test, so BoxLines() must not exceed the lines BuildBoxes
    // made for the page. Filling a box also takes off the colour of an invalid mark.
    for (int line = 1; line <= practice_.BoxLines(); ++line) {
        for (int judge = 1; judge <= kJudges; ++judge) {
            QLineEdit* box = Box(line, judge);
            box->setText(ToQString(
                practice_.boxes[static_cast<size_t>(line - 1)][static_cast<size_t>(judge - 1)]));
            EntryPanelView::Colour(box, false);
        }
    }
}

void PracticeWindow::ReadBoxes() {
    // The 2022 page keeps its marks in its own grid and stores them through Commit, so there are
    // no boxes to read.
    if (practice_.page == PracticePage::System2022) return;
    for (int line = 1; line <= practice_.BoxLines(); ++line)
        for (int judge = 1; judge <= kJudges; ++judge)
            practice_.boxes[static_cast<size_t>(line - 1)][static_cast<size_t>(judge - 1)] =
                FromQString(Box(line, judge)->text());
}

void PracticeWindow::ReadJudges() {
    for (int p = 0; p < PracticeScores::kPanels; ++p) {
        QTableWidget* grid = judgeGrids_[static_cast<size_t>(p)];
        for (int judge = 1; judge <= kJudges; ++judge) {
            PracticeJudge& who =
                practice_.judges[static_cast<size_t>(p)][static_cast<size_t>(judge - 1)];
            who.name = FromQString(grid->item(judge - 1, 1)->text());
            who.province = FromQString(grid->item(judge - 1, 2)->text());
        }
    }
}

void PracticeWindow::RowSelected(int row) {
    // Ignored while the scores are being set up, reloaded or committed, when the current row is
    // not the user's choice.
    if (practice_.setupInProgress || practice_.commitInProgress) return;
    practice_.grid.SetCurrentRow(row);
    if (practice_.page == PracticePage::System2022) {
        if (page2022_) page2022_->ShowMarks(practice_);
        return;
    }
    ShowPracticeMarks(practice_);
    // The boxes are overwritten without being read first, so marks typed for the row just left
    // count only if OK stored them.
    ShowBoxes();
}

void PracticeWindow::Ok() {
    if (practice_.page == PracticePage::System2022) {
        if (!page2022_) return;
        // The page stores its grid and moves on by itself; ShowPractice then brings the list of
        // entries above it up to date.
        page2022_->Commit(practice_, true);
        ShowPractice();
        return;
    }
    // The commit works on practice_.boxes, so the typed text has to be copied there first.
    ReadBoxes();
    const PracticeCommitResult result = CommitPracticeRow(practice_, true, timer_.isActive());
    if (result.restartTimer) timer_.start();
    // Positions in the result count from 1, as Box expects. The text is set again from practice_
    // in case the commit changed it, and the return leaves the grid as it was, with the cursor in
    // the box to be corrected.
    if (result.invalidBox) {
        const auto [line, judge] = *result.invalidBox;
        QLineEdit* box = Box(line, judge);
        box->setText(ToQString(
            practice_.boxes[static_cast<size_t>(line - 1)][static_cast<size_t>(judge - 1)]));
        EntryPanelView::Colour(box, true);
        box->setFocus();
        return;
    }
    ShowPractice();
}

bool PracticeWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box) SelectMarkOnFocus(box, event);
    // Called on the press only to note it; the result is dropped. The release below can then be
    // told from one whose press went to another widget, such as the Enter that closed a message.
    if (box && event->type() == QEvent::KeyPress) enterRelease_.Released(box, event);
    // An Enter let go here that was typed elsewhere stores nothing.
    const bool enter = box && event->type() == QEvent::KeyRelease &&
                       (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    if (enter && !enterRelease_.Released(box, event)) return true;
    if (box && (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut)) {
        const int tag = box->property("tag").toInt();
        const int line = tag / 10;
        const int judge = tag % 10;
        // The release is used and not the press, because by then the line edit has put the
        // character in its text, and BoxKeyUp judges the text as a whole.
        if (event->type() == QEvent::KeyRelease)
            RunCommand(ui_, [&] { BoxKeyUp(line, judge, static_cast<QKeyEvent*>(event)->key()); });
        else
            BoxLeft(line, judge);
    }
    return QDialog::eventFilter(watched, event);
}

void PracticeWindow::BoxKeyUp(int line, int judge, int key) {
    QLineEdit* box = Box(line, judge);
    if (!box) return;
    auto normalise = [](QLineEdit* edit) {
        const NormalisedMark mark = NormaliseScoreEdit(FromQString(edit->text()));
        edit->setText(ToQString(mark.text));
        EntryPanelView::Colour(edit, !mark.valid);
    };
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The mark is normalised before Ok so that ReadBoxes takes the tidied text.
        normalise(box);
        Ok();
        if (ThreePanelPage() && !scoresheet_) {
            Box(1, 1)->setFocus();
            Box(1, 1)->selectAll();
        } else {
            box->selectAll();
        }
        return;
    }
    if (moving_) return;
    if (IsNonTypingKey(key)) return;
    const std::string typed = FromQString(box->text());
    // An unfinished mark is left alone, and "0.0" with it: the cursor stays behind the text, so
    // another digit can still be added.
    if (!MarkComplete(typed) || typed == "0.0") return;
    normalise(box);
    // Only chits on the 3-panel page move the cursor on by themselves. Elsewhere the finished mark
    // is selected, ready to be replaced.
    if (!ThreePanelPage() || scoresheet_) {
        box->selectAll();
        return;
    }
    const auto [nextLine, nextJudge] = NextPracticeChitBox(practice_, line, judge);
    QLineEdit* next = Box(nextLine, nextJudge);
    // There may be no further box, or it may be on an element line hidden for a routine that is
    // not technical. Either way the cursor stays where it is.
    if (!next || !next->isVisible()) return;
    moving_ = true;
    // Moving the focus sends FocusOut to the box being left, so BoxLeft runs inside this call.
    next->setFocus();
    next->selectAll();
    moving_ = false;
}

// Tidies a mark left by mouse or Tab, where no key release completed it. Only the box changes;
// practice_ gets the mark when Ok reads the boxes.
void PracticeWindow::BoxLeft(int line, int judge) {
    QLineEdit* box = Box(line, judge);
    if (!box) return;
    const NormalisedMark mark = NormaliseScoreEdit(FromQString(box->text()));
    box->setText(ToQString(mark.text));
    EntryPanelView::Colour(box, !mark.valid);
}

void PracticeWindow::AllZeroes() {
    if (practice_.page == PracticePage::System2022) {
        // This clears only the grid on show, which still needs OK to be stored. On the other pages
        // practice_ itself is changed at once. In both cases the file stays as it is until the
        // window is saved.
        if (page2022_) page2022_->Clear();
        return;
    }
    ClearPracticeScores(practice_);
    ShowPractice();
    view_->scrollToTop();
}

void PracticeWindow::SaveAndClose() {
    // Names are taken from the lists here, but the mark boxes are not read: a mark typed without
    // OK is not saved.
    ReadJudges();
    const std::filesystem::path path = PracticeFilePath(dataFolder_, practice_.title, codePage_);
    if (const FileResult saved = SavePracticeFile(practice_, path); !saved) {
        ui_.Message(MessageKind::Error,
                    {"Unable to write to " + ShownPath(path, codePage_) + "\r" + saved.Reason()});
        // The window stays open after a failed write, so the scores are still there and saving can
        // be tried again.
        return;
    }
    accept();
}

// practice_ outlives the closing of the window, so edits are undone by loading the file again;
// otherwise they would be back at the next Open. The widgets are refreshed from the reloaded
// scores, and the window closes even if the read failed, after saying so.
void PracticeWindow::CancelAndClose() {
    practice_.setupInProgress = true;
    const bool read =
        LoadPracticeFile(practice_, PracticeFilePath(dataFolder_, practice_.title, codePage_));
    if (practice_.page == PracticePage::System2022 && page2022_) page2022_->ShowMarks(practice_);
    practice_.setupInProgress = false;
    ShowPractice();
    if (!read)
        ui_.Message(
            MessageKind::Error,
            {"Unable to read " +
             ShownPath(PracticeFilePath(dataFolder_, practice_.title, codePage_), codePage_)});
    reject();
}

void PracticeWindow::Export() {
    // The workbook is written from practice_ in memory, so it includes committed marks that have
    // not been saved yet.
    ReadJudges();
    const std::filesystem::path path = PracticeExportPath(dataFolder_, practice_.title, codePage_);
    std::error_code error;
    // The error code only keeps this call from throwing. If the folder could not be made, the
    // failure is reported when the workbook is saved.
    std::filesystem::create_directories(path.parent_path(), error);
    XlsWriter book(codePage_);
    WritePracticeWorkbook(practice_, book, a4_);
    if (const FileResult saved = book.Save(path); !saved)
        ui_.Message(MessageKind::Error, WorkbookNotSaved(saved, codePage_));
    shell_.ShowWritten(path);
}

void PracticeWindow::Retranslate(int) {
    // The window's texts are English in both languages; the dictionary gives any translation.
}

}  // namespace tw
