/*
 * Edits a page of scoreboard text, keeps such pages as template files and sends them to the
 * scoreboard controller. The page lives in `content_`, shown by the grid, or in the plain text box
 * when `OtherLanguage` is set; `LoadRows` and `RowTexts` are the two places that choose between
 * them when text goes in or comes out. Key events of the grid change `content_` first and the grid
 * is then redrawn from it. While `showing_` is true, the selection signals caused by the code's
 * own updates are ignored, so filling a table neither moves the cursor in `content_` nor loads a
 * template.
 */
#include "devices/ui/free_text_form.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <system_error>

#include "data/competition_files.h"
#include "data/text_helpers.h"
#include "data/ui/window_texts.h"
#include "devices/ui/scb_controller.h"
#include "devices/ui/scoreboard_widgets.h"
#include "editor/ui/page_frame.h"
#include "platform/dialogs/command.h"
#include "platform/files/data_path.h"
#include "platform/files/file_read.h"
#include "platform/shell/shell.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"
#include "platform/text/ui/qt_text.h"

namespace tw {

namespace {

constexpr int kCellSize = 22;
// Stands in the list when there are no templates. `TemplateFile` and `ButtonSaveClick` recognise
// it by its text, so it must be the same in both languages.
constexpr const char* kNoneFound = "None Found";
const char* const kHeadingStyle =
    "QHeaderView::section { background: rgb(255,212,194); color: rgb(86,0,0); "
    "border: 1px solid silver; }";
// The cursor's row and column headings.
const char* const kCursorHeadingStyle = "QHeaderView::section:checked { background: lime; }";

QPushButton* MakeButton(QWidget* parent, const char* name) {
    return MakeScoreboardButton(parent, name);
}

QPlainTextEdit* FrameMemo(QWidget* parent, const QString& text) {
    auto* memo = new QPlainTextEdit(text, parent);
    memo->setReadOnly(true);
    // Without focus the frame is skipped by Tab and by clicks, and typing stays in the text box
    // beside it.
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setStyleSheet(QStringLiteral("background: rgb(255,212,194); color: rgb(86,0,0);"));
    return memo;
}

// The keys that only move about the grid keep the cursor where the grid puts it.
bool MovesOn(int key) {
    switch (key) {
        // Tab moves the focus on its press, so tabbing into the grid brings only the release here.
        // It must not count as a typed character.
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        // A capital letter gives two releases, the letter's and Shift's. Only the letter's answers
        // true, so Shift+A counts as one step and not two.
        case Qt::Key_Shift:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
            return false;
        default:
            return true;
    }
}

}  // namespace

TFreeTextForm::TFreeTextForm(PageFrame& frame, Competition& competition, Ui& ui,
                             TScbController& controller, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window),
      frame_(frame),
      competition_(competition),
      ui_(ui),
      controller_(controller) {
    // The window is built once and afterwards only shown and hidden. The order inside matters at
    // the end: `Translate` and `ShowContent` use the widgets and cell items made before them.
    setObjectName(QStringLiteral("FreeTextForm"));
    auto* layout = new QVBoxLayout(this);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("LabelCaption"));
    layout->addWidget(caption_);

    auto* middle = new QHBoxLayout;
    gridScb_ = new QTableWidget(kTemplateRows, kTemplateColumns, this);
    gridScb_->setObjectName(QStringLiteral("GridScb"));
    // The table's own editors stay off because `eventFilter` does the typing and writes to
    // `content_`; an editor in a cell would change only the displayed text.
    gridScb_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridScb_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Leaves Tab for moving to the next widget instead of the next cell.
    gridScb_->setTabKeyNavigation(false);
    gridScb_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridScb_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridScb_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    gridScb_->setStyleSheet(
        QStringLiteral("QTableWidget { background: navy; color: white; gridline-color: silver; }"
                       "QTableWidget::item:selected { background: rgb(0,0,160); color: white; "
                       "border: 2px solid lime; }"));
    for (QHeaderView* header : {gridScb_->horizontalHeader(), gridScb_->verticalHeader()}) {
        header->setStyleSheet(QString::fromLatin1(kHeadingStyle) +
                              QString::fromLatin1(kCursorHeadingStyle));
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setDefaultSectionSize(kCellSize);
        header->setMinimumSectionSize(kCellSize);
        header->setHighlightSections(true);
    }
    gridScb_->verticalHeader()->setFixedWidth(kCellSize + 4);
    gridScb_->horizontalHeader()->setFixedHeight(kCellSize);
    QStringList columns;
    for (int column = 1; column <= kTemplateColumns; ++column) columns << QString::number(column);
    gridScb_->setHorizontalHeaderLabels(columns);
    QStringList rows;
    for (int row = 1; row <= kTemplateRows; ++row) rows << QString::number(row);
    gridScb_->setVerticalHeaderLabels(rows);
    for (int row = 0; row < kTemplateRows; ++row)
        for (int column = 0; column < kTemplateColumns; ++column) {
            // Every cell gets its item here, since `ShowContent` uses `item()` without testing for
            // null.
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            gridScb_->setItem(row, column, item);
        }
    for (int column = 0; column < kTemplateColumns; ++column)
        gridScb_->setColumnWidth(column, kCellSize);
    for (int row = 0; row < kTemplateRows; ++row) gridScb_->setRowHeight(row, kCellSize);
    // The scroll bars are off, so the table must be exactly as large as its contents. With 40
    // columns and 12 rows of 22 pixels that is 26 + 880 wide and 22 + 264 high, plus the frame on
    // both sides.
    const int border = 2 * gridScb_->frameWidth();
    gridScb_->setFixedSize(
        gridScb_->verticalHeader()->width() + gridScb_->horizontalHeader()->length() + border,
        gridScb_->horizontalHeader()->height() + gridScb_->verticalHeader()->length() + border);
    // Key events go to the table itself, so the filter sits there and not on its viewport, which
    // gets the mouse.
    gridScb_->installEventFilter(this);
    // The table counts from 0 and `content_` from 1. With no current cell the signal gives -1,
    // which becomes 0 here and is turned away by `GridScbSelectCell`.
    connect(gridScb_, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { GridScbSelectCell(row + 1, column + 1); });

    // With the extended character set the rows are typed as plain text, framed by their numbers.
    otherLanguage_ = new QWidget(this);
    otherLanguage_->setObjectName(QStringLiteral("OtherLanguageFrame"));
    auto* otherLayout = new QGridLayout(otherLanguage_);
    otherLayout->setSpacing(0);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFontMetrics metrics(fixed);
    // Ten digits four times number the 40 columns by their last digit. The rows below do the same,
    // so row 10 shows 0 and row 12 shows 2.
    QPlainTextEdit* columnDigits =
        FrameMemo(otherLanguage_, QStringLiteral("1234567890").repeated(4));
    columnDigits->setObjectName(QStringLiteral("MemoColumns"));
    QPlainTextEdit* rowNumbers =
        FrameMemo(otherLanguage_, QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n0\n1\n2"));
    rowNumbers->setObjectName(QStringLiteral("MemoRows"));
    memoOtherLanguage_ = new QPlainTextEdit(otherLanguage_);
    memoOtherLanguage_->setObjectName(QStringLiteral("MemoOtherLanguage"));
    memoOtherLanguage_->setLineWrapMode(QPlainTextEdit::NoWrap);
    for (QPlainTextEdit* memo : {columnDigits, rowNumbers, memoOtherLanguage_})
        memo->setFont(fixed);
    // Two characters wider and one line higher than the page, which leaves room for the box's
    // margins.
    const int textWidth =
        metrics.horizontalAdvance(QString(kTemplateColumns + 2, QLatin1Char('M')));
    const int textHeight = metrics.lineSpacing() * (kTemplateRows + 1) + 8;
    columnDigits->setFixedSize(textWidth, metrics.lineSpacing() + 10);
    rowNumbers->setFixedSize(metrics.horizontalAdvance(QStringLiteral("MM")) + 10, textHeight);
    memoOtherLanguage_->setFixedSize(textWidth, textHeight);
    otherLayout->addWidget(columnDigits, 0, 1);
    otherLayout->addWidget(rowNumbers, 1, 0);
    otherLayout->addWidget(memoOtherLanguage_, 1, 1);
    otherLanguage_->hide();

    auto* gridSide = new QVBoxLayout;
    gridSide->addWidget(gridScb_);
    gridSide->addWidget(otherLanguage_);
    auto* alignment = new QHBoxLayout;
    left_ = MakeButton(this, "ButtonLeft");
    center_ = MakeButton(this, "ButtonCenter");
    right_ = MakeButton(this, "ButtonRight");
    for (QPushButton* button : {left_, center_, right_}) alignment->addWidget(button);
    alignment->addStretch(1);
    gridSide->addLayout(alignment);
    gridSide->addStretch(1);
    middle->addLayout(gridSide);

    auto* templateSide = new QVBoxLayout;
    gridTemplates_ = new QTableWidget(1, 2, this);
    gridTemplates_->setObjectName(QStringLiteral("GridTemplates"));
    gridTemplates_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridTemplates_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridTemplates_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Column 0 holds the full path and stays hidden; the code works with the name in column 1.
    gridTemplates_->setColumnHidden(0, true);
    gridTemplates_->verticalHeader()->hide();
    gridTemplates_->horizontalHeader()->setStyleSheet(QString::fromLatin1(kHeadingStyle));
    gridTemplates_->horizontalHeader()->setHighlightSections(false);
    gridTemplates_->setStyleSheet(QStringLiteral(
        "QTableWidget { background: white; color: black; gridline-color: silver; }"
        "QTableWidget::item:selected { background: white; color: black; border: 2px solid red; }"));
    gridTemplates_->setMinimumWidth(200);
    connect(gridTemplates_, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previousRow) {
                // A move between columns of one row loads nothing, and neither does the selection
                // that `RefreshTemplates` makes. The row can be -1 when the selection goes away.
                if (!showing_ && row != previousRow && row >= 0)
                    RunCommand(ui_, [this, row] { LoadTemplate(row); });
            });
    templateSide->addWidget(gridTemplates_, 1);
    auto* fileButtons = new QGridLayout;
    add_ = MakeButton(this, "ButtonAdd");
    save_ = MakeButton(this, "ButtonSave");
    delete_ = MakeButton(this, "ButtonDelete");
    refresh_ = MakeButton(this, "ButtonRefresh");
    seeFiles_ = MakeButton(this, "ButtonSeeFiles");
    fileButtons->addWidget(add_, 0, 0);
    fileButtons->addWidget(save_, 0, 1);
    fileButtons->addWidget(delete_, 1, 0);
    fileButtons->addWidget(refresh_, 1, 1);
    fileButtons->addWidget(seeFiles_, 2, 0, 1, 2);
    templateSide->addLayout(fileButtons);
    middle->addLayout(templateSide, 1);
    layout->addLayout(middle, 1);

    auto* pageButtons = new QHBoxLayout;
    get_ = MakeButton(this, "ButtonGet");
    send_ = MakeButton(this, "ButtonSend");
    clear_ = MakeButton(this, "ButtonClear");
    close_ = MakeButton(this, "ButtonOK");
    for (QPushButton* button : {get_, send_, clear_}) pageButtons->addWidget(button);
    pageButtons->addStretch(1);
    pageButtons->addWidget(close_);
    layout->addLayout(pageButtons);

    // Puts every button's action through `RunCommand`. The action is moved into the connection and
    // lives as long as that does.
    auto wire = [this](QPushButton* button, std::function<void()> click) {
        connect(button, &QPushButton::clicked, this,
                [this, click = std::move(click)] { RunCommand(ui_, click); });
    };
    wire(left_, [this] { Align(RowAlignment::Left); });
    wire(center_, [this] { Align(RowAlignment::Center); });
    wire(right_, [this] { Align(RowAlignment::Right); });
    wire(add_, [this] { ButtonAddClick(); });
    wire(save_, [this] { ButtonSaveClick(); });
    wire(delete_, [this] { ButtonDeleteClick(); });
    wire(refresh_, [this] { RefreshTemplates(SelectedName()); });
    wire(seeFiles_, [this] {
        // The folder is made first, because it may not exist before the first template is saved.
        EnsureFolder(competition_.main.DataFolder, kTemplateFolder);
        frame_.GetShell().OpenFolder(TemplatesFolder());
    });
    wire(get_, [this] { ButtonGetClick(); });
    wire(send_, [this] { ButtonSendClick(); });
    wire(clear_, [this] { ButtonClearClick(); });
    // Hiding keeps the object and its page, but the next show runs `FormShow`, which loads the
    // first template over that page if there is one.
    wire(close_, [this] { hide(); });

    // Sets the first language's texts at once, then registers the method so that the window can be
    // translated again later.
    Translate(0);
    frame_.Texts().Add(*this, "FreeTextForm", &TFreeTextForm::Translate);
    ShowContent();
}

void TFreeTextForm::Translate(int language) {
    setWindowTitle(PickText(language, "Scoreboard Content Editor",
                            "Éditeur du contenu du tableau d`affichage"));
    caption_->setText(
        PickText(language, "Create Scoreboard Content. 12 lines x 40 characters.",
                 "Créer le contenu du tableau d`affichage. 12 lignes x 40 caractères."));
    left_->setText(PickText(language, "Left", "Gauche"));
    center_->setText(PickText(language, "Center", "Centrer"));
    right_->setText(PickText(language, "Right", "Droite"));
    gridTemplates_->setHorizontalHeaderLabels(
        {QString(), PickText(language, "Template", "Modèle")});
    add_->setText(PickText(language, "New", "Nouveau"));
    save_->setText(PickText(language, "Save", "Enregistrer"));
    delete_->setText(PickText(language, "Delete", "Supprimer"));
    refresh_->setText(PickText(language, "Refresh", "Actualiser"));
    seeFiles_->setText(PickText(language, "See Files", "Voir les fichiers"));
    get_->setText(PickText(language, "Get", "Obtenir"));
    send_->setText(PickText(language, "Send", "Envoyer"));
    clear_->setText(PickText(language, "Clear", "Effacer"));
    close_->setText(PickText(language, "Close", "Fermer"));
}

std::filesystem::path TFreeTextForm::TemplatesFolder() const {
    return DataPath(competition_.main.DataFolder, std::string(kTemplateFolder));
}

void TFreeTextForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    RunCommand(ui_, [this] { FormShow(); });
}

void TFreeTextForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The name column takes the table's width less 24 pixels, but at least 40: a width of 200
    // gives 176, and a width of 60 gives 40 instead of 36.
    gridTemplates_->setColumnWidth(1, std::max(40, gridTemplates_->width() - 24));
}

void TFreeTextForm::FormShow() {
    // The setting is read at each show, so a change made while the window was hidden decides here
    // which editor appears. The alignment buttons work on `content_` and go with the grid.
    const bool other = competition_.main.Settings.OtherLanguage;
    gridScb_->setVisible(!other);
    for (QPushButton* button : {left_, center_, right_}) button->setVisible(!other);
    otherLanguage_->setVisible(other);
    gridTemplates_->setColumnWidth(1, std::max(40, gridTemplates_->width() - 24));
    // An empty name matches no template, so the first one is selected.
    RefreshTemplates({});
}

std::string TFreeTextForm::SelectedName() const {
    const int row = gridTemplates_->currentRow();
    // With no current row the first row answers. The result may be the "None Found" text, which
    // callers have to expect.
    const QTableWidgetItem* item = gridTemplates_->item(row < 0 ? 0 : row, 1);
    return item ? FromQString(item->text(), NameCodePage()) : std::string();
}

CodePage TFreeTextForm::NameCodePage() const {
    // Names must be turned into text and back with the same code page. Otherwise a name read from
    // the list would not equal the bytes from `TemplateNames`, and the selection in
    // `RefreshTemplates` would miss it.
    return CompetitionCodePage(competition_.main.Settings);
}

std::optional<std::filesystem::path> TFreeTextForm::TemplateFile(int row) const {
    const QTableWidgetItem* item = gridTemplates_->item(row, 1);
    if (!item || item->text() == QLatin1String(kNoneFound)) return std::nullopt;
    return TemplatePath(competition_.main.DataFolder, FromQString(item->text(), NameCodePage()),
                        NameCodePage());
}

// Rebuilds the list from the folder, selects `name` and loads its file. With templates A, B and C,
// the name C selects row 2; a name that is not there selects row 0. The load replaces the page
// being edited, so callers save first what they want to keep.
void TFreeTextForm::RefreshTemplates(const std::string& name) {
    content_.MoveCursor(1, 1);
    // Cutting the table to one row can move the current cell and send its signal. Without the flag
    // that would load a template halfway through the rebuild.
    showing_ = true;
    gridTemplates_->setRowCount(1);
    gridTemplates_->setItem(0, 0, new QTableWidgetItem);
    gridTemplates_->setItem(0, 1, new QTableWidgetItem(QString::fromLatin1(kNoneFound)));
    EnsureFolder(competition_.main.DataFolder, kTemplateFolder);
    const CodePage codePage = NameCodePage();
    const std::vector<std::string> names = TemplateNames(competition_.main.DataFolder, codePage);
    int selected = 0;
    for (size_t k = 0; k < names.size(); ++k) {
        const int row = static_cast<int>(k);
        // Row 0 is there already, and the first name takes the place of "None Found". Only later
        // names need a new row.
        if (row > 0) gridTemplates_->insertRow(row);
        gridTemplates_->setItem(
            row, 0,
            new QTableWidgetItem(ToQString(
                ShownPath(TemplatePath(competition_.main.DataFolder, names[k], codePage), codePage),
                codePage)));
        gridTemplates_->setItem(row, 1, new QTableWidgetItem(ToQString(names[k], codePage)));
        if (names[k] == name) selected = row;
    }
    gridTemplates_->setCurrentCell(selected, 1);
    showing_ = false;
    // The selection above was made with signals ignored, so the load is called directly. It thus
    // runs once, even if the current row did not change.
    LoadTemplate(selected);
    // The cursor moves in `content_` only, and `ShowCursor` then brings the grid to it.
    content_.MoveCursor(1, 1);
    ShowCursor();
    // The controller keeps a template list as well, which has to follow each save and delete made
    // here.
    controller_.RefreshTemplateList();
}

void TFreeTextForm::LoadTemplate(int row) {
    const std::optional<std::filesystem::path> file = TemplateFile(row);
    // The "None Found" row and a file that has gone since the list was built both end here without
    // a message, and the page stays as it was.
    if (!file || !IsFile(*file)) return;
    int error = 0;
    const std::optional<std::string> bytes = ReadFileBytes(*file, &error);
    if (!bytes) {
        ShowFileError(ui_, "Cannot read", *file, error);
        return;
    }
    LoadRows(*bytes);
}

void TFreeTextForm::LoadRows(const std::string& fileText) {
    if (competition_.main.Settings.OtherLanguage) {
        QStringList lines;
        // The text box is filled with the file's rows read as GBK, and `RowTexts` turns them back
        // the same way. `content_` is not touched in this mode.
        for (const std::string& row : PageRows(fileText)) lines << ToQString(row, CodePage::Gbk);
        memoOtherLanguage_->setPlainText(lines.join(QLatin1Char('\n')));
        return;
    }
    content_.LoadPage(fileText);
    ShowContent();
}

ScoreboardContent::Rows TFreeTextForm::RowTexts() const {
    if (!competition_.main.Settings.OtherLanguage) return content_.RowTexts();
    ScoreboardContent::Rows rows;
    const QStringList lines = memoOtherLanguage_->toPlainText().split(QLatin1Char('\n'));
    // Lines past the last row are dropped, and rows without a line stay empty. Three typed lines
    // leave the other nine rows empty.
    for (size_t r = 0; r < rows.size() && r < static_cast<size_t>(lines.size()); ++r)
        rows[r] = FromQString(lines[static_cast<int>(r)], CodePage::Gbk);
    return rows;
}

void TFreeTextForm::ShowContent() {
    showing_ = true;
    for (int row = 1; row <= kTemplateRows; ++row)
        for (int column = 1; column <= kTemplateColumns; ++column)
            gridScb_->item(row - 1, column - 1)->setText(ToQString(content_.Cell(row, column)));
    showing_ = false;
    // `ShowCursor` sets and clears the flag itself, so it comes after this method is done with it.
    // Called inside, it would end the protection early.
    ShowCursor();
}

void TFreeTextForm::ShowCursor() {
    // Without the flag the selection would come back through `GridScbSelectCell` as if the user
    // had moved.
    showing_ = true;
    gridScb_->setCurrentCell(content_.CursorRow() - 1, content_.CursorColumn() - 1);
    showing_ = false;
}

void TFreeTextForm::GridScbSelectCell(int row, int column) {
    if (showing_ || row < 1 || column < 1) return;
    content_.MoveCursor(row, column);
}

// A press changes the cell under the cursor, and the release tells `content_` whether to move on.
// Returning true keeps the event from the table, whose own handling of a letter would be a search
// for a matching cell.
bool TFreeTextForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != gridScb_) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int row = content_.CursorRow();
        const int column = content_.CursorColumn();
        // Tested before the typed text, so that whatever text these two keys carry is not entered
        // in the cell.
        if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
            content_.SetCell(row, column, {});
            ShowContent();
            return true;
        }
        const std::string typed = FromQString(key->text());
        // Leaves out control characters such as those of Enter or Ctrl+A, which are below 32. The
        // cast matters where char is signed: byte 0xE9 counts as 233 and passes, but would be -23
        // without it.
        if (!typed.empty() && static_cast<unsigned char>(typed.front()) >= 32) {
            // The new text is joined to what the cell holds, not put in its place, so presses that
            // come before a release go to the same cell.
            content_.SetCell(row, column, content_.Cell(row, column) + typed);
            ShowContent();
            return true;
        }
        // Arrow keys and the like go on to the table. It moves its current cell, and the signal
        // carries the new place to `content_`.
        return false;
    }
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key held down sends releases marked as repeats. Skipping them leaves one step, at the
        // real release.
        if (key->isAutoRepeat()) return false;
        content_.KeyReleased(MovesOn(key->key()));
        ShowContent();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFreeTextForm::Align(RowAlignment alignment) {
    content_.Align(alignment);
    ShowContent();
}

void TFreeTextForm::ButtonSaveClick() {
    // The placeholder is not offered as a file name; the box starts empty instead.
    const std::string proposed = SelectedName() == kNoneFound ? std::string() : SelectedName();
    if (const std::optional<std::string> saved = SaveTemplateAs(
            ui_, competition_.main.DataFolder, NameCodePage(),
            {"Save your Template", "Enregistrer votre modèle"_w},
            {"File Name", "Nom du fichier"}, proposed, TemplateFileText(RowTexts())))
        RefreshTemplates(*saved);
}

void TFreeTextForm::ButtonAddClick() {
    if (const std::optional<std::string> saved = SaveTemplateAs(
            ui_, competition_.main.DataFolder, NameCodePage(),
            {"Name your Template", "Nommez votre modèle"_w},
            {"New File Name", "Nouveau nom de fichier"}, {},
            TemplateFileText(ScoreboardContent::Rows{})))
        RefreshTemplates(*saved);
}

void TFreeTextForm::ButtonDeleteClick() {
    const int row = std::max(0, gridTemplates_->currentRow());
    const std::optional<std::filesystem::path> file = TemplateFile(row);
    if (!file) return;
    if (const FileResult deleted = DeleteTemplate(*file); !deleted) {
        ShowFileError(ui_, "Cannot delete", deleted.file, deleted.error);
        return;
    }
    // Read before the refresh replaces the items. Deleting row 3 selects the name from row 2;
    // deleting row 0 passes the deleted name, which is no longer found and leads back to the first
    // row.
    const QTableWidgetItem* above = gridTemplates_->item(row > 0 ? row - 1 : 0, 1);
    RefreshTemplates(above ? FromQString(above->text(), NameCodePage()) : std::string());
}

void TFreeTextForm::ButtonGetClick() {
    const std::filesystem::path& folder = competition_.main.DataFolder;
    // When there is no page file yet, a blank page is written to make one. That is why the file is
    // looked up again below.
    if (!FindExisting(folder, kPageFileName)) ButtonClearClick();
    const std::optional<std::filesystem::path> file = FindExisting(folder, kPageFileName);
    const std::optional<std::string> bytes = file ? ReadFileBytes(*file) : std::nullopt;
    if (!bytes) {
        ui_.Message(MessageKind::Error, Bilingual("Cannot open file " +
                                                  (folder / std::string(kPageFileName)).string()));
        return;
    }
    LoadRows(*bytes);
}

void TFreeTextForm::ButtonSendClick() {
    // Tested before the lines are touched, so a refused send leaves the controller's page
    // unchanged.
    if (!controller_.Generation()) {
        ui_.Message(MessageKind::Information,
                    {"Turn ON Main.txt generation. It is off.",
                     "Activez la génération de Main.txt. Elle est désactivée."_w});
        return;
    }
    // A reference to the controller's own lines: what is set here is what `WritePage` takes.
    PageLines& lines = controller_.Lines();
    const ScoreboardContent::Rows rows = RowTexts();
    // The first three lines are sent blank and the rows follow, so row 1 goes to `lines[3]` and
    // row 12 to `lines[14]`.
    for (size_t k = 0; k < 3; ++k) lines[k] = std::string(kTemplateColumns, ' ');
    for (size_t k = 0; k < rows.size(); ++k) {
        // Each line is made exactly 40 bytes long: "HELLO" gets 35 spaces and a longer row is cut.
        // The count is in bytes, so 20 two-byte GBK characters fill a line.
        std::string row = rows[k].substr(0, std::min<size_t>(rows[k].size(), kTemplateColumns));
        row.resize(kTemplateColumns, ' ');
        lines[k + 3] = std::move(row);
    }
    controller_.WritePage();
}

void TFreeTextForm::ButtonClearClick() {
    // Blanks the controller's page, not the editor's: the grid and the text box keep their
    // contents and can be sent again.
    controller_.Lines().fill(std::string(kTemplateColumns, ' '));
    controller_.WritePage();
}

}  // namespace tw
