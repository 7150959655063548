/*
 * Builds one dialog that holds all the hint and choice pages of the program, stacked so that a
 * single page shows at a time. The constructor makes the empty pages first and then fills them by
 * number as option lists, radio groups or read-only help. A caller may set a page's items or
 * choice, runs it with ShowPage, which blocks until OK or Cancel, and then asks Choice for the
 * position of the selected button. choices_ keeps one button group per page number, and selections
 * last from one showing to the next because the pages are not rebuilt.
 */
#include "editor/ui/form_hints.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "editor/hint_pages.h"
#include "platform/text/ui/qt_text.h"

namespace tw {

namespace {

// Page numbers are positions in the notebook, so this must be larger than the highest HintPage in
// use. Options also takes it as the limit for page numbers it accepts.
constexpr int kPageCount = 23;

// Each option lists its groups and, indented under each, the figures with their DD.
const char* const kChoice4 =
    "Section A\nGroup 1\n      2.9   Flying Fish Spinning 360°\n      2.6   Cyclone Open 180°\n"
    "Group 2\n      2.9   Barracuda Airborne Split Spin Up 180°\n"
    "      2.6   Swordfish Straight Leg Ariana Rotation";
// The number in the name is that of the radio button: the constructor names the Youth page's
// buttons from Choice4 on, which makes this text Choice5.
const char* const kChoice5 =
    "Section B\nGroup 3\n      3.0   Whip Continuous Spin 720°\n      2.5   Saturn\n"
    "Group 4\n      3.0   Venus\n      2.5   Albatross Spin Up 360°";
const char* const kChoice6 =
    "Section C\nGroup 5\n      3.1   Flamingo Bent Knee Combined Spin (360°+360°)\n"
    "      2.4   Walkover Back Closing 360°\nGroup 6\n      3.1   London Continuous Spin 720°\n"
    "      2.4   Kip Combined Spin";

// The columns in these texts are lined up with spaces and hold only in the fixed-width font that
// ReadOnlyText sets.
const char* const kRoutineLimits =
    "AS 14.1 Time limits for all routines including ten (10) seconds for deck movement:\n\n"
    "AS 14.1.1  Technical Routine Solos              2:00 min.\n"
    "           Free Routine Solos                   2:15 min.\n"
    "AS 14.1.2  Technical Routine Duets              2:20 min.\n"
    "           Free Routine Duets                   2:45 min.\n"
    "AS 14.1.3  Technical Routine Mixed Duets        2:20 min.\n"
    "           Free Routine Mixed Duets             2:45 min.\n"
    "AS 14.1.4  Technical Routine Teams              2:50 min.\n"
    "           Free Routine Teams                   3:30 min.\n"
    "AS 14.1.5  Acrobatic Routine                    3:00 min.\n\n"
    "AS 14.1.6  There will be an allowance of five (5) seconds less or more than the allotted "
    "time for all routines.\n\n"
    "AS 14.1.7  Walk-on: 30 seconds for Technical or Free Mixed Duets, Technical and Free Teams, "
    "Free Combination and Acrobatic Routine; 20 seconds for any Solo and Duet events.";
const char* const kAgeGroupLimits =
    "ASAG 5  Time limits including ten (10) seconds of deck movement:\n\n"
    "                   SOLO   DUET   TEAM   FREE COMBINATION\n"
    "12 & UNDER/YOUTH   2:00   2:30   3:00   3:00 min.\n"
    "JUNIOR             2:15   2:45   3:30   3:30 min.\n\n"
    "There will be an allowance of five (5) seconds less or more than the allotted time.";
// This is only text to read: the operator types the percentages into the 3-panel boxes of the
// timetable page by hand.
const char* const kLearnToTrain =
    "SOLO   Execution 60%   Vevedir 10%   Artistic 30%\n"
    "DUET   Execution 50%   Vevedir 30%   Artistic 20%\n"
    "TEAM   Execution 50%   Vevedir 30%   Artistic 20%";
const char* const kFiguresCount =
    "Scoring figures divides the total by the sum of the degrees of difficulty.\n\n"
    "With one figure only, any swimmer may swim any of the four figures: the total is the "
    "average score multiplied by the degree of difficulty, not divided by it.\n\n"
    "With two figures per swimmer, a swimmer swims either the first two or the last two "
    "figures: the total is divided by the sum of the first two degrees of difficulty (those of "
    "figures 1 and 2 are taken to equal those of figures 3 and 4).\n\n"
    "AS 12 CALCULATION OF THE FIGURE RESULT\n"
    "The highest and the lowest award are cancelled; the four or five remaining awards are added "
    "and divided by four or five. The result multiplied by the degree of difficulty is the score "
    "of each figure. The sum of the figures is divided by the total degree of difficulty, "
    "multiplied by 10, and the penalties are deducted.";
// The table is shown but never read by the program. The values that the timetable page assigns
// come from DefaultFactorsFor, so a change of factors has to be made in both places.
const char* const kFactors =
    "TECHNICAL ROUTINES\n"
    "                  TRE  Hyb  Acro ChMu Perf Trans Figures  TRE Hyb Acro\n"
    "Acro Routine       -    -   0.6  1.2  1.0  1.2     -       0   0   7\n"
    "Tech Solo         1.0  0.2   -   1.4  1.2  1.4     -       5   1   0\n"
    "Tech Duet         1.1  0.2  1.0  1.6  1.4  1.6     -       5   1   1\n"
    "Tech Mixed Duet   1.0  0.2  0.8  1.3  1.1  1.3     -       3   2   2\n"
    "Tech Team         1.0  0.2  0.8  1.5  1.3  1.5     -       5   2   1\n"
    "\n"
    "FREE ROUTINES\n"
    "                  TRE  Hyb  Acro ChMu Perf Trans Figures  TRE Hyb Acro\n"
    "JR/SR Solo         -   0.3   -   1.4  1.2  1.4     -       0   6   0\n"
    "YOUTH Solo         -   0.4   -   1.4  1.2  1.4    1.6      0   5   0\n"
    "12U Solo           -   0.5   -   1.4  1.2  1.4    1.4      0   4   0\n"
    "JR/SR Duet         -   0.3  0.8  1.6  1.4  1.6     -       0   6   2\n"
    "YOUTH Duet         -   0.3  1.3  1.2  1.0  1.2    1.4      0   5   1\n"
    "12U Duet           -   0.5  1.6  1.2  1.0  1.2    1.4      0   4   1\n"
    "JR/SR Mixed Duet   -   0.3  1.0  2.2  2.0  2.2     -       0   4   3\n"
    "YOUTH Mixed Duet   -   0.3  1.2  1.8  1.6  1.8    1.6      0   3   2\n"
    "12U Mixed Duet     -   0.5  1.4  1.6  1.4  1.6    1.6      0   3   2\n"
    "JR/SR Team         -   0.3  0.6  1.8  1.6  1.8     -       0   6   3\n"
    "YOUTH Team         -   0.4  0.6  1.4  1.2  1.4    1.8      0   5   3\n"
    "12U Team           -   0.7  0.7  1.2  1.0  1.2    1.5      0   4   3\n"
    "YOUTH Combo        -   0.4  0.5  1.8  1.6  1.8     -       0   5   4\n"
    "12U Combo          -   0.6  0.7  1.8  1.6  1.8     -       0   5   3";

// font() hands out a copy, which is why the bold version must be set back. The label has no parent
// until a layout takes it.
QLabel* BoldLabel(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Makes a help text that can be scrolled and copied but not edited. The length is passed along
// because a string_view need not end in a zero. Lines too long for the box wrap, and the minimum
// width leaves room for most of the tables to stay in columns.
QPlainTextEdit* ReadOnlyText(std::string_view text) {
    auto* edit = new QPlainTextEdit(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    edit->setReadOnly(true);
    edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setMinimumSize(560, 200);
    return edit;
}

// Makes captions with running numbers, both ends included, after an optional first entry of its
// own wording. "Judge 1 ELEM" with "J" from 2 to 15 gives 15 items, the last being "J15". If from
// is greater than to, only the first entry remains.
std::vector<std::string> Numbered(std::string_view first, std::string_view word, int from, int to) {
    std::vector<std::string> items;
    if (!first.empty()) items.emplace_back(first);
    for (int n = from; n <= to; ++n) items.push_back(std::string(word) + std::to_string(n));
    return items;
}

}  // namespace

TFormHints::TFormHints(QWidget* parent) : Dialog(parent) {
    setObjectName(QStringLiteral("FormHints"));
    setWindowTitle(QStringLiteral("Helpful Hints"));
    notebook_ = new QStackedWidget;
    notebook_->setObjectName(QStringLiteral("NoteBook"));
    // Every page exists before any is filled, so a page's number is its place in the stack,
    // whatever order the calls below come in. Numbers that are not filled stay blank.
    for (int page = 0; page < kPageCount; ++page) notebook_->addWidget(new QWidget);

    HelpPage(HintPage::Routines, "NoteBook_Routines",
             {"FINA Time Limits for Routines 2022-2025",
              "FINA Age Group Time Limits for Routines 2022-2025"},
             {kRoutineLimits, kAgeGroupLimits});
    OptionPage(HintPage::Youth, "NoteBookAge1315", "Select an Optional Group",
               "YOUTH Age Group 13-14-15 Optional Groups", {kChoice4, kChoice5, kChoice6});
    OptionPage(HintPage::TwelveUnder, "Notebook12under", "Select an Optional Group",
               "Age Group 12 and Under Optional Groups (USA Collegiate D)",
               {"Group 1\n      2.2   Front Ariana\n      1.9   Tower",
                "Group 2\n      1.8  Water Drop\n      2.1  Swordfish",
                "Group 3\n      1.6  Kip\n      1.9  Swanita Spinning 180°"});
    OptionPage(HintPage::UsaIntermediate, "NotebookUSAIntermediate", "Select an Optional Group",
               "USA Intermediate Optional Groups",
               {"Group 1\n      1.9   Walkover Front\n      1.8   Kip Bent Knee",
                "Group 2\n      1.9  Tower\n      1.9  Walkover Back"});
    OptionPage(HintPage::UsaMastersA, "NotebookUSAMastersA", "Select an Optional Group",
               "USA Masters A Optional Groups",
               {"Group 1\n      1.9   London\n      2.8   Ibis Continuous Spin (720°)",
                "Group 2\n      2.3  Kipswirl Split Closing 180°\n      2.5  Butterfly"});
    OptionPage(HintPage::UsaMastersB, "NotebookUSAMastersB", "Select an Optional Group",
               "USA Masters B Optional Groups",
               {"Group 1\n      2.1   Seagull\n      2.2   Albatross",
                "Group 2\n      1.7  Kipswirl\n      2.1  Catalina Reverse"});
    OptionPage(HintPage::UsaMastersC, "NotebookUSAMastersC", "Select an Optional Group",
               "USA Masters C Optional Groups",
               {"Group 1\n      1.5   Water Drop\n      1.9   Somersub",
                "Group 2\n      1.9  Tower\n      1.4  Kipnus"});
    // Two labels and one text: the first label stands above the text, and the second, left over,
    // goes below it.
    HelpPage(HintPage::LearnToTrain, "NotebookLTD",
             {"Learn to Train (L2T) Scoring Percentages",
              "Enter these percentages in the 3-Panel Scoring System.\nFree Routine"},
             {kLearnToTrain});
    RadioGroupPage(HintPage::SelectFigure, "NotebookSelectaFigure",
                   "Select the Figures Scores to Import", Numbered({}, "Figure ", 1, 4));
    // Button ids count from 0, so on this page id 0 is judge 1 and id 14 is J15.
    std::vector<std::string> judges = Numbered("Judge 1 ELEM", "J", 2, 15);
    RadioGroupPage(HintPage::SelectJudge, "NotebookSelectaJudge", "Select the Judge to Import",
                   judges);
    // Here the extra first entry takes id 0, so the ids 1 to 5 equal the judge numbers, unlike on
    // the page before.
    RadioGroupPage(HintPage::SelectFiguresJudge, "NotebookSelectaFiguresJudge",
                   "Blank Columns Detected! Please Select a Judge",
                   Numbered("KEEP ALL COLUMNS", "Judge ", 1, 5));
    OptionPage(HintPage::UsaCollegiateC, "NoteBookUSACollegiateC", "Select an Optional Group",
               "USA Collegiate C Optional Groups",
               {"Group 1\n      2.5   Flamingo Bent Knee\n      2.7   Barracuda Airborne Split",
                "Group 2\n      2.6  Swordfish Straight Leg Ariana\n"
                "      2.3  Kip Combined Spin (360°+360°)",
                "Group 3\n      2.5  Butterfly\n      2.5  Saturn"});
    HelpPage(HintPage::FiguresCount, "NoteBookFiguresCount", {"Selecting less than 4 figures"},
             {kFiguresCount});
    PreferencesPage();
    HelpPage(HintPage::Factors, "NoteBookFactors",
             {"PRESS OK to assign these figures to your event. Cancel to ignore.",
              "AQUA Figures Jan. 2025"},
             {kFactors});

    // The radio buttons of the option pages are named after the program's choices, in order.
    const std::array<std::pair<int, int>, 7> firstChoice{{{HintPage::Youth, 4},
                                                          {HintPage::TwelveUnder, 7},
                                                          {HintPage::UsaIntermediate, 12},
                                                          {HintPage::UsaMastersA, 14},
                                                          {HintPage::UsaMastersB, 16},
                                                          {HintPage::UsaMastersC, 18},
                                                          {HintPage::UsaCollegiateC, 29}}};
    // This must follow the OptionPage calls, which create the button groups it walks through.
    // Youth starts at 4 and has three options, so its buttons become Choice4 to Choice6 and the
    // next page starts at 7. An option added to a page would run into the numbers of the page
    // after it unless there is a gap.
    for (const auto& [page, first] : firstChoice) {
        const QList<QAbstractButton*> buttons = choices_[static_cast<size_t>(page)]->buttons();
        for (int i = 0; i < buttons.size(); ++i)
            buttons[i]->setObjectName(QStringLiteral("Choice%1").arg(first + i));
    }

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("LMDShapeButton1"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    // These two connections decide what ShowPage returns; the factor button of the timetable page
    // goes on only after OK.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notebook_, 1);
    layout->addLayout(buttons);
}

// Names a page that the constructor has already put into the stack and returns it for filling;
// nothing is added here. The number must be below kPageCount, since widget() gives null beyond it
// and the next line uses the pointer.
QWidget* TFormHints::AddPage(int page, const char* name) {
    QWidget* widget = notebook_->widget(page);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Fills a page with one radio button for each group of figures. Ids follow the order of the
// choices from 0, and Choice returns them later. At least one choice is required, because the
// first button is checked without testing that it exists.
QButtonGroup* TFormHints::OptionPage(int page, const char* name, const char* title, const char* box,
                                     std::initializer_list<const char*> choices) {
    QWidget* widget = AddPage(page, name);
    auto* group = new QGroupBox(QString::fromUtf8(box));
    auto* buttons = new QButtonGroup(widget);
    auto* column = new QVBoxLayout(group);
    int id = 0;
    for (const char* choice : choices) {
        // The whole caption, every figure line of it, chooses the option.
        auto* radio = new QRadioButton(QString::fromUtf8(choice));
        column->addWidget(radio);
        buttons->addButton(radio, id++);
    }
    buttons->button(0)->setChecked(true);
    auto* layout = new QVBoxLayout(widget);
    layout->addWidget(BoldLabel(QString::fromUtf8(title)));
    layout->addWidget(group);
    layout->addStretch(1);
    choices_[static_cast<size_t>(page)] = buttons;
    return buttons;
}

// Sets up a page whose items can be replaced later. It creates an empty box and button group,
// records both under the page number, and leaves the buttons to SetItems, so the first filling and
// later ones go the same way.
QButtonGroup* TFormHints::RadioGroupPage(int page, const char* name, const char* title,
                                         const std::vector<std::string>& items) {
    QWidget* widget = AddPage(page, name);
    auto* group = new QGroupBox(QString::fromUtf8(title));
    // The layout installs itself on its parent box, so the pointer need not be kept; SetItems gets
    // it back through group->layout().
    new QVBoxLayout(group);
    groupBoxes_[static_cast<size_t>(page)] = group;
    choices_[static_cast<size_t>(page)] = new QButtonGroup(widget);
    auto* layout = new QVBoxLayout(widget);
    layout->addWidget(group);
    layout->addStretch(1);
    // This has to come after both arrays are set, as SetItems finds the box and the group through
    // them and does nothing if either is null.
    SetItems(page, items);
    return choices_[static_cast<size_t>(page)];
}

// Replaces the radio buttons of a page made by RadioGroupPage and keeps the selected position
// where it can. A page that has no box recorded is left alone.
void TFormHints::SetItems(int page, const std::vector<std::string>& items) {
    QButtonGroup* buttons = choices_[static_cast<size_t>(page)];
    QGroupBox* group = groupBoxes_[static_cast<size_t>(page)];
    if (!buttons || !group) return;
    // The selection must be read before the old buttons go. With nothing checked, the id is -1 and
    // the first item is taken instead.
    const int checked = std::max(buttons->checkedId(), 0);
    // buttons() returns a separate list, so removing entries does not disturb the loop. Deleting a
    // button also takes it out of the box and its layout.
    for (QAbstractButton* old : buttons->buttons()) {
        buttons->removeButton(old);
        delete old;
    }
    int id = 0;
    for (const std::string& item : items) {
        auto* radio = new QRadioButton(ToQString(item));
        group->layout()->addWidget(radio);
        buttons->addButton(radio, id++);
    }
    // A selection past the new end moves to the last item: with position 3 checked and two new
    // items, min(3, 1) selects position 1. An empty list gives -1, for which there is no button,
    // and nothing is checked.
    if (QAbstractButton* keep = buttons->button(std::min(checked, id - 1))) keep->setChecked(true);
}

// Pairs labels and texts in order, each label above its text. If labels run out, the remaining
// texts stand without one; labels left over are put below the last text. The texts share the spare
// height, while the labels keep their own.
void TFormHints::HelpPage(int page, const char* name,
                          std::initializer_list<std::string_view> labels,
                          std::initializer_list<std::string_view> texts) {
    QWidget* widget = AddPage(page, name);
    auto* layout = new QVBoxLayout(widget);
    auto label = labels.begin();
    for (std::string_view text : texts) {
        if (label != labels.end()) {
            layout->addWidget(
                BoldLabel(QString::fromUtf8(label->data(), static_cast<int>(label->size()))));
            ++label;
        }
        layout->addWidget(ReadOnlyText(text), 1);
    }
    for (; label != labels.end(); ++label)
        layout->addWidget(
            BoldLabel(QString::fromUtf8(label->data(), static_cast<int>(label->size()))));
}

// Holds two independent choices on one page, one for figures and one for routines, each in a
// button group of its own so that selecting in one leaves the other alone. In both, id 0 means
// element by element and id 1 judge by judge.
void TFormHints::PreferencesPage() {
    QWidget* widget = AddPage(HintPage::ScoringPreferences, "NoteBookScoringPreferences");
    auto* layout = new QVBoxLayout(widget);
    auto pair = [&](const char* title, const char* first, const char* second) {
        auto* box = new QGroupBox(QString::fromLatin1(title));
        auto* column = new QVBoxLayout(box);
        auto* buttons = new QButtonGroup(widget);
        int id = 0;
        for (const char* name : {first, second}) {
            auto* radio =
                new QRadioButton(id == 0 ? QStringLiteral("Enter Scores Element by Element")
                                         : QStringLiteral("Enter Scores Judge by Judge"));
            radio->setObjectName(QString::fromLatin1(name));
            column->addWidget(radio);
            buttons->addButton(radio, id++);
        }
        buttons->button(0)->setChecked(true);
        layout->addWidget(box);
        return buttons;
    };
    // choices_ has one place per page, so the second group needs a member to itself. Options
    // brings the two together again, with group 1 standing for the routines.
    choices_[HintPage::ScoringPreferences] = pair("Figures", "Choice36", "Choice37");
    routinePreferences_ = pair("Routines", "Choice38", "Choice39");
    layout->addStretch(1);
}

// Brings up a page and waits for the operator, returning Accepted or Rejected. Items and choices
// must be set before the call. Cancel does not undo a changed selection, so a caller should look
// at the result before using Choice.
int TFormHints::ShowPage(int page, std::string_view caption) {
    notebook_->setCurrentIndex(page);
    setWindowTitle(ToQString(caption));
    adjustSize();
    return exec();
}

// Finds the button group for a page, or null for a number outside the notebook. The group argument
// counts only on the scoring preferences page; elsewhere 1 gives the same group as 0.
QButtonGroup* TFormHints::Options(int page, int group) const {
    if (page < 0 || page >= kPageCount) return nullptr;
    return group == 1 && page == HintPage::ScoringPreferences ? routinePreferences_
                                                              : choices_[static_cast<size_t>(page)];
}

// Returns the position of the selected button, counted from 0. The result is -1 both for a page
// without buttons and for one where nothing is checked.
int TFormHints::Choice(int page, int group) const {
    const QButtonGroup* buttons = Options(page, group);
    return buttons ? buttons->checkedId() : -1;
}

// Selects a button by position; the group then unchecks the one selected before. A position or
// page that does not exist leaves the current selection as it is.
void TFormHints::SetChoice(int page, int index, int group) {
    if (QButtonGroup* buttons = Options(page, group))
        if (QAbstractButton* button = buttons->button(index)) button->setChecked(true);
}

}  // namespace tw
