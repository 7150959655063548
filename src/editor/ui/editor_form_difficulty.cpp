// The record editor's difficulty pages: a figure of the figures list, and a hybrid's DD.

#include "editor/ui/editor_form.h"
#include "editor/ui/editor_form_controls.h"

namespace tw {

using editor_form_controls::MaskedText;
using editor_form_controls::Text;

// Edits a figure's code, DD and description on one page, and works out a DD from a difficulty text
// and a bonus on another. EditFigure and EditBaseMark fill their page, show it, and return nullopt
// unless it was accepted. On the calculator page CalculateDifficulty reads the edits and writes
// the breakdown and the DD into controls the operator cannot type in, and EditBaseMark takes its
// answer from there. The hidden component edit is an input to that calculation, so it has to be
// filled before the page is shown.
QWidget* TEditorForm::BuildDDEditorPage() {
    auto* page = new QWidget;
    editCode_ = Edit("EditCode");
    // The mask takes one digit, a point and one digit, as in 2.1, and shows an unfilled place as
    // an underscore.
    editDD_ = Masked("EditDD", QStringLiteral("9.9;_"));
    editDescription_ = Edit("EditDescription");
    editDescription_->installEventFilter(this);
    // Makes one button that inserts a sign. The sign is the same in both languages, so only the
    // tooltip is registered with captions_; the tag tells Accent2Click which button was pressed.
    auto symbol = [this](const char* name, std::string_view sign, Caption hint, int tag) {
        auto* button = new QToolButton;
        button->setObjectName(QString::fromLatin1(name));
        button->setText(ToQString(sign));
        captions_.Add([button](const QString& text) { button->setToolTip(text); }, hint);
        connect(button, &QToolButton::clicked, this, [this, tag] { Accent2Click(tag); });
        return button;
    };
    auto* symbols = new QHBoxLayout;
    symbols->addWidget(symbol("Accent_2a", kDegreeSign,
                              {"Insert the degree symbol", "Insérer symbole de difficulté"_w}, 1));
    symbols->addWidget(symbol("Accent_2b", kHalfSign, {"Insert a half", "Insérer une demie"_w}, 2));
    symbols->addStretch(1);
    auto* layout = new QGridLayout(page);
    layout->addWidget(Label("Label1", {"Code", "Code"}), 0, 0);
    layout->addWidget(editCode_, 0, 1);
    layout->addWidget(Label("Label4", {"DD", "DD"}), 1, 0);
    layout->addWidget(editDD_, 1, 1, Qt::AlignLeft);
    layout->addWidget(Label("LabelDescript", {"Description", "Description"}), 2, 0);
    layout->addWidget(editDescription_, 2, 1);
    layout->addLayout(symbols, 3, 1);
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(1, 1);
    return page;
}

QWidget* TEditorForm::BuildBaseMarkPage() {
    auto* page = new QWidget;
    compPart_ = Edit("EditCompPart");
    baseMark_ = Edit("EditBaseMark");
    // Never seen by the operator. They hold the values EditBaseMark was given, and compPart_ is
    // read again at each calculation.
    for (QLineEdit* hidden : {compPart_, baseMark_}) {
        hidden->setReadOnly(true);
        hidden->hide();
    }
    bmDifficulty_ = Edit("EditBMDifficulty");
    bmBonus_ = Edit("EditBMBonus", 0, true);
    bmDD_ = Edit("EditBMDD");
    bmDD_->setReadOnly(true);
    bmDDResults_ = new QLabel(QStringLiteral("0.000"));
    bmDDResults_->setObjectName(QStringLiteral("EditBMDDResults"));
    QFont large = bmDDResults_->font();
    large.setBold(true);
    // Half as large again as the page's font: 10 points become 15.
    large.setPointSizeF(large.pointSizeF() * 1.5);
    bmDDResults_->setFont(large);
    // Recomputed after every key released in either text (eventFilter), arrows too: a limit
    // still exceeded is said again.
    for (QLineEdit* edit : {bmDifficulty_, bmBonus_}) edit->installEventFilter(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        Label("LabelEditBMDifficulty", {"Difficulty   (Example : T5a C2c+ C2a+*0.5)",
                                        "Difficulty   (Example : T5a C2c+ C2a+*0.5)"}));
    layout->addWidget(bmDifficulty_);
    layout->addWidget(Label("LabelEditBMBonus", {"Bonus (Example: 4PC)", "Bonus (Example: 4PC)"}));
    layout->addWidget(bmBonus_);
    layout->addWidget(Label("LMDSimpleLabel1", {"DD", "DD"}));
    layout->addWidget(bmDD_);
    layout->addWidget(Label("LabelEditBMDD", {"DD Calculator", "DD Calculator"}));
    layout->addWidget(bmDDResults_);
    layout->addWidget(compPart_);
    layout->addWidget(baseMark_);
    layout->addStretch(1);
    return page;
}

void TEditorForm::CalculateDifficulty() {
    RunCommand(ui_, [this] {
        // The tw:: is needed: inside this member the plain name finds the member itself, which
        // takes no arguments.
        const DifficultyResult result =
            tw::CalculateDifficulty(charts_, Text(compPart_), Text(bmDifficulty_), Text(bmBonus_));
        bmDD_->setText(ToQString(result.breakdown));
        bmDDResults_->setText(ToQString(result.dd));
        // The breakdown and the DD are already on the page when the warning comes up, so the
        // operator can see the figures it speaks of.
        if (!result.limitMessage.empty())
            ui_.Message(MessageKind::Warning, Bilingual(result.limitMessage));
    });
}

std::optional<std::string> TEditorForm::EditBaseMark(std::string_view component,
                                                     std::string_view baseMark,
                                                     std::string_view difficulty,
                                                     std::string_view bonus) {
    compPart_->setText(ToQString(component));
    baseMark_->setText(ToQString(baseMark));
    bmDifficulty_->setText(ToQString(difficulty));
    bmBonus_->setText(ToQString(bonus));
    // The delete panel is gone only while this page is up. It is shown again before the result is
    // tested, so Cancel brings it back as well.
    deletePanel_->hide();
    const int result = ShowPage(EditorPage::BaseMarkEditor);
    deletePanel_->show();
    if (result != Accepted) return std::nullopt;
    // The answer is the DD as text from the result label; the difficulty and bonus typed are not
    // returned.
    return FromQString(bmDDResults_->text());
}

// ---- Page 19 ----

std::optional<TEditorForm::FigureFields> TEditorForm::EditFigure(const FigureFields& figure) {
    editCode_->setText(ToQString(figure.code));
    editDD_->setText(ToQString(figure.dd));
    editDescription_->setText(ToQString(figure.description));
    SetDeleteEnabled(false);
    if (ShowPage(EditorPage::DDEditor) != Accepted) return std::nullopt;
    // The DD is read through MaskedText because text() drops the unfilled places of a mask. With
    // only the 2 typed, text() gives "2." while this gives "2. ", keeping the width of three
    // characters.
    return FigureFields{Text(editCode_), FromQString(MaskedText(editDD_)), Text(editDescription_)};
}

}  // namespace tw
