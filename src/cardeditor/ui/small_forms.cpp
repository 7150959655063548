/*
 * Holds two small windows. The first is a modal one-line text editor: each call to Edit loads the
 * text, blocks until a button ends the dialog, and hands back the field's text or nothing. The
 * second is a frameless progress notice that its caller drives with Begin, then Step for each
 * piece of work, then End. The notice keeps its count in the progress bar's own value, which
 * Position reads back.
 */
#include "cardeditor/ui/small_forms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "cardeditor/ui/ok_cancel_row.h"
#include "platform/text/ui/qt_text.h"

namespace tw::cardeditor {

TFormEditManual::TFormEditManual(QWidget* parent) : Dialog(parent) {
    setObjectName("FormEditManual");
    setWindowTitle("Editor");
    // CustomizeWindowHint drops the default title bar buttons, and only the title itself is asked
    // for again, so the bar offers no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    auto* banner =
        new QLabel("Be very careful to only use valid syntax. Incorrect syntax will be ignored!");
    banner->setObjectName("LabelWarning");
    banner->setStyleSheet("background: red; color: white; font-weight: bold; padding: 6px;");
    banner->setAlignment(Qt::AlignCenter);
    layout->addWidget(banner);
    editorEdit_ = new QLineEdit;
    editorEdit_->setObjectName("EditorEdit");
    QFont big = editorEdit_->font();
    big.setPointSize(14);
    big.setBold(true);
    editorEdit_->setFont(big);
    editorEdit_->setMinimumWidth(560);
    layout->addWidget(editorEdit_);
    const auto [ok, cancel] = AddOkCancelRow(*this, layout);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // textEdited comes from the user's typing and not from setText, so the replacement below does
    // not call this handler again, and the text given to Edit keeps its letter case until the user
    // changes it.
    connect(editorEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!capitals_ || text == text.toUpper()) return;
        // setText moves the cursor to the end, so its place is kept and put back: a "b" typed
        // between A and C gives "AbC" with the cursor at 2, and it stays at 2 in "ABC".
        const int cursor = editorEdit_->cursorPosition();
        editorEdit_->setText(text.toUpper());
        editorEdit_->setCursorPosition(cursor);
    });
}

std::optional<std::string> TFormEditManual::Edit(const std::string& text, bool capitals) {
    capitals_ = capitals;
    editorEdit_->setText(ToQString(text));
    if (exec() != QDialog::Accepted) return std::nullopt;
    return FromQString(editorEdit_->text());
}

// Each showing puts the focus in the field, whichever widget had it when the form last closed.
void TFormEditManual::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    editorEdit_->setFocus();
}

TFormReportCreation::TFormReportCreation(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("FormReportCreation");
    setCursor(Qt::WaitCursor);
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    // The #Panel1 selector keeps the gradient on the panel; without it the label and the bar
    // inside would take it too.
    panel->setStyleSheet(
        "#Panel1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f0f0f0, "
        "stop:1 #a0a0a0); }");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    auto* layout = new QVBoxLayout(panel);
    auto* title = new QLabel("Report in Progress");
    QFont font = title->font();
    font.setPointSize(14);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    progBar_ = new QProgressBar;
    progBar_->setObjectName("ProgBar");
    progBar_->setRange(0, kSteps);
    progBar_->setTextVisible(false);
    progBar_->setMinimumWidth(320);
    layout->addWidget(progBar_);
}

void TFormReportCreation::Begin() {
    progBar_->setValue(0);
    // Without a parent the window system chooses the place. adjustSize comes first because the
    // centring uses the notice's own size: an 800x600 owner at (100, 100) has its centre at (499,
    // 399), and a 340x80 notice then goes to (330, 360).
    if (QWidget* owner = parentWidget()) {
        adjustSize();
        move(owner->geometry().center() - rect().center());
    }
    show();
}

void TFormReportCreation::Step() { progBar_->setValue(std::min(progBar_->value() + 1, kSteps)); }

void TFormReportCreation::End() { hide(); }

int TFormReportCreation::Position() const { return progBar_->value(); }

// A click only hides the notice. Later steps go on counting unseen, and the next Begin shows it
// again from 0.
void TFormReportCreation::mousePressEvent(QMouseEvent*) { hide(); }

}  // namespace tw::cardeditor
