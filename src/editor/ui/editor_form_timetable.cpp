// The record editor's timetable page: one event of the timetable, its panels and factors.

#include "editor/ui/editor_form.h"
#include "editor/ui/editor_form_controls.h"

namespace tw {

using editor_form_controls::AddRadio;
using editor_form_controls::kDateFormat;
using editor_form_controls::MaskedText;
using editor_form_controls::RadioGroup;
using editor_form_controls::SetChecked;
using editor_form_controls::Text;

// Builds the timetable page of the record editor and moves one event between its controls and a
// timetable row. EditTimetableEvent drives the round trip: it fills a TimetableEventFields from
// the row, SetTimetableFields puts it into the controls, and after an accepted dialog
// TimetableFields reads them back for storing. While the page is open, signals from the event,
// group, phase and scoring controls decide which boxes show and how the panels are labelled.
// storedDay_ and dayChosen_ carry the row's day past a date control that cannot show an unreadable
// one. showing_ keeps handlers meant for the operator's own changes from overwriting a row's
// values.
QWidget* TEditorForm::BuildTimetablePage() {
    auto* page = new QWidget;
    // Puts a single control into a captioned group box. The layout takes the control over, but the
    // box itself has no place until the caller adds it to a column.
    auto boxed = [this](const char* name, Caption caption, QWidget* control) {
        QGroupBox* box = Group(name, caption);
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(6, 2, 6, 4);
        layout->addWidget(control);
        return box;
    };
    // A box of spins, each followed by its unit.
    auto timeBox = [this](const char* name, Caption caption,
                          std::initializer_list<std::pair<QSpinBox*, Caption>> spins) {
        // Builds the box for a duration. The spins go in from left to right in the order given, so
        // minutes must be listed before seconds.
        QGroupBox* box = Group(name, caption);
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(6, 2, 6, 4);
        for (const auto& [spin, unit] : spins) {
            layout->addWidget(spin);
            layout->addWidget(Label("", unit));
        }
        layout->addStretch(1);
        // Listing the box here is what ties it to the event: UpdateTimetableControls hides
        // everything in ttRoutineBoxes_ together, and the loop near the end of this method makes
        // each entry keep its room.
        ttRoutineBoxes_.push_back(box);
        return box;
    };

    // Left column: what the event is.
    ttCode_ = Edit("TimeTableEventCode");
    ttDate_ = new QDateEdit;
    ttDate_->setObjectName(QStringLiteral("TimeTableDate"));
    ttDate_->setDisplayFormat(kDateFormat);
    // The popup must be on before calendarWidget() is asked for below, since a date edit without
    // one has no calendar to return.
    ttDate_->setCalendarPopup(true);
    TurnTypingOff(*ttDate_);
    // dateChanged is silent when the operator picks the day already displayed. For a row with an
    // unreadable day the control displays the competition's first day, and clicking that very day
    // must still count as a choice, so the calendar's own click sets the flag too.
    connect(ttDate_, &QDateEdit::dateChanged, this, [this] { dayChosen_ = true; });
    connect(ttDate_->calendarWidget(), &QCalendarWidget::clicked, this,
            [this] { dayChosen_ = true; });
    ttTime_ = Masked("TimeTableTime", QStringLiteral("99:99;_"));
    ttGroup_ = Combo("TimeTableGroup");
    ttMergeGroup_ = Combo("TimeTableMergeGroup");
    ttEvent_ = Combo("TimeTableEvent");
    ttType_ = Combo("TimeTableType");
    ttPanels_ = Combo("TimeTablePanels");
    // The items keep the order of kPanelChoiceTexts, because ApplyPanelChoice uses the combo's
    // index to look the text up in that array.
    for (std::string_view choice : kPanelChoiceTexts) ttPanels_->addItem(ToQString(choice));
    auto* judges = Group("JudgesPerPanelBox", {"Judges per Panel", "Judges per Panel"});
    auto* judgesLayout = new QGridLayout(judges);
    judgesLayout->setContentsMargins(6, 2, 6, 4);
    // All four panels are built once, whatever the event uses. ApplyPanelChoice later lowers or
    // raises their maximum and hides those the choice does not need.
    for (int k = 0; k < 4; ++k) {
        // The string is held in a variable because its characters are needed for the whole call to
        // Spin.
        const std::string name = "TimeTablePanel" + std::to_string(k + 1);
        ttPanel_[static_cast<size_t>(k)] = Spin(name.c_str(), 2, 7, 5);
        auto* label = new QLabel(QStringLiteral("Panel %1").arg(k + 1));
        label->setObjectName(QStringLiteral("LabelPanel%1").arg(k + 1));
        ttPanelLabel_[static_cast<size_t>(k)] = label;
        judgesLayout->addWidget(label, 0, k);
        judgesLayout->addWidget(ttPanel_[static_cast<size_t>(k)], 1, k);
    }
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(boxed("TimeTableEventNumber", {"Event Code", "Code d`épreuve"_w}, ttCode_));
    codeRow->addWidget(boxed("TimeTableDateBox", {"Date", "Date"}, ttDate_));
    codeRow->addWidget(boxed("TimeTableTimeBox", {"Time", "Heure"}, ttTime_));
    auto* left = new QVBoxLayout;
    left->addLayout(codeRow);
    left->addWidget(boxed("LabelTimeTableGroup", {"Age Group", "Groupe d`âge"_w}, ttGroup_));
    left->addWidget(boxed("LabelTimeTableMerge",
                          {"This event will compete with this Age Group (merged)",
                           "Cette épreuve verra en compétition ce groupe d`âges (fusion)"_w},
                          ttMergeGroup_));
    left->addWidget(boxed("LabelTimeTableEvent", {"Event", "Épreuve"_w}, ttEvent_));
    left->addWidget(boxed("LabelTimeTablePhase", {"Phase", "Phase"}, ttType_));
    left->addWidget(boxed("PanelsBox", {"Panels x Judges", "Juges x Panneaux"}, ttPanels_));
    left->addWidget(judges);
    ttReportingName_ = Edit("TimeTableReportingName", 40);
    QGroupBox* reportingName =
        boxed("TimeTableReportingNameLabel",
              {"Reporting Name (it will be used for start lists if not blank)",
               "Nom de report (servira de listes de départ si l`espace n`est pas libre)"_w},
              ttReportingName_);
    ttFiguresCountBox_ = Group("TimeTableFiguresCount", {"How Many Figures?", "How Many Figures?"});
    ttFiguresCount_ = RadioGroup(ttFiguresCountBox_, 1);
    for (std::string_view item :
         {"1 Figure only", "2 Figures per swimmer", "4 Figures per swimmer"})
        AddRadio(ttFiguresCount_, ttFiguresCountBox_)->setText(ToQString(item));
    // The first event of a run starts from the values a timetable row takes when its key is
    // missing, never from no choice at all, which would be stored as "-1".
    SetChecked(ttFiguresCount_, TimetableEventFields{}.figuresCount);
    ttHelpFiguresCount_ = new QPushButton(QStringLiteral("?"));
    ttHelpFiguresCount_->setObjectName(QStringLiteral("ButtonHelpFiguresCount"));
    ttHelpFiguresCount_->setToolTip(QStringLiteral("Help on Routine Times"));
    auto* figuresRow = new QHBoxLayout;
    figuresRow->addWidget(ttFiguresCountBox_, 1);
    figuresRow->addWidget(ttHelpFiguresCount_, 0, Qt::AlignTop);
    // An empty hints_ makes the button do nothing. The dialog's result is ignored here, since this
    // page only explains and has nothing to assign.
    connect(ttHelpFiguresCount_, &QPushButton::clicked, this, [this] {
        if (hints_) hints_().ShowPage(HintPage::FiguresCount, "Helpful Hints");
    });
    left->addLayout(figuresRow);
    left->addStretch(1);

    // Middle column: times, carry-over, controllers.
    ttWalkOn_ = Spin("TimeTableSecondsWalkOn", 0, 59, 30);
    ttDeck_ = Spin("TimeTableSecondsDeck", 0, 59, 10);
    ttRoutineMin_ = Spin("TimeTableMinutesRoutine", 0, 9, 3);
    ttRoutineSec_ = Spin("TimeTableSecondsRoutine", 0, 59, 0);
    ttBreakMin_ = Spin("TimeTableMinutesBreak", 0, 9, 2);
    ttBreakSec_ = Spin("TimeTableSecondsBreak", 0, 59, 30);
    constexpr Caption kSec{"sec", "sec"};
    constexpr Caption kMin{"min", "min"};
    auto* middle = new QVBoxLayout;
    auto* times = new QGridLayout;
    times->addWidget(timeBox("WalkOnTimeBox", {"Walk On", "Promenade"}, {{ttWalkOn_, kSec}}), 0, 0);
    times->addWidget(timeBox("DeckTimeBox", {"Deck", "Prom. pisc."}, {{ttDeck_, kSec}}), 0, 1);
    times->addWidget(timeBox("RoutineTimeBox", {"Routine Time", "Durée de la routine"_w},
                             {{ttRoutineMin_, kMin}, {ttRoutineSec_, kSec}}),
                     1, 0, 1, 2);
    times->addWidget(timeBox("BetweenRoutineBox", {"Between Routines", "Entre routines"},
                             {{ttBreakMin_, kMin}, {ttBreakSec_, kSec}}),
                     2, 0, 1, 2);
    middle->addLayout(times);
    auto* helpRoutines = new QPushButton(QStringLiteral("?"));
    helpRoutines->setObjectName(QStringLiteral("ButtonHelpRoutines"));
    helpRoutines->setToolTip(QStringLiteral("Help on Routine Times"));
    // The help button joins the boxes it explains, so it disappears along with them for an event
    // without routine times.
    ttRoutineBoxes_.push_back(helpRoutines);
    connect(helpRoutines, &QPushButton::clicked, this, [this] {
        if (hints_) hints_().ShowPage(HintPage::Routines, "Helpful Hints");
    });
    middle->addWidget(helpRoutines, 0, Qt::AlignRight);

    ttCarryOverCode_ = Edit("TimeTableCarryOverCode");
    ttUseFigures_ =
        Check("TimeTableUseFigures", {"Use Figures Scores", "Utiliser les pointages de figures"});
    QGroupBox* carryOver = Group("CarryOverBox", {"Carry Over Scores from Event Code.....",
                                                  "Report des pointages du code d`épreuve....."_w});
    auto* carryLayout = new QVBoxLayout(carryOver);
    carryLayout->setContentsMargins(6, 2, 6, 4);
    carryLayout->addWidget(ttCarryOverCode_);
    carryLayout->addWidget(ttUseFigures_);
    ttRoutineBoxes_.push_back(carryOver);
    // The limit lies well above 100 because a percentage from 100 up means something different
    // from a split, as the help text below spells out.
    ttCarryOverPercent_ = Spin("TimeTableCarryOverPercent", 0, 999, 0, 5);
    QGroupBox* percent =
        boxed("CarryOverPercentBox", {"Carry Over %", "Reporter %"}, ttCarryOverPercent_);
    ttRoutineBoxes_.push_back(percent);
    auto* carryHelp = new QPushButton(QStringLiteral("?"));
    carryHelp->setObjectName(QStringLiteral("ButtonCarryOverhelp"));
    carryHelp->setToolTip(QStringLiteral("Help on Routine Times"));
    connect(carryHelp, &QPushButton::clicked, this, [this] {
        ui_.Message(MessageKind::Information,
                    "If the % is 100 or greater, the scores will be cumulative.\r"
                    "If less than 100, the total will be split based on the %.\r"
                    "Ex: 50% = 50% figures 50% routine.\r"
                    "Ex: 140% = 1.4 x figures + 100% routine.");
    });
    // The help goes with what it explains: a figures event shows neither.
    ttRoutineBoxes_.push_back(carryHelp);
    auto* percentRow = new QHBoxLayout;
    percentRow->addWidget(percent, 1);
    percentRow->addWidget(carryHelp);
    middle->addWidget(carryOver);
    middle->addLayout(percentRow);

    // The entries run from 0 without a gap, so the index is the count itself. TimetableFields
    // stores the index, and an entry put in out of order would store a wrong number.
    ttDtcCount_ = Combo("TimeTableDTCCount");
    for (const char* count : {"0", "1", "2", "3"}) ttDtcCount_->addItem(QString::fromLatin1(count));
    ttDtcCount_->setCurrentIndex(1);
    QGroupBox* dtc =
        Group("GroupDTCCount", {"Number of DTC entering P/F", "Number of DTC entering P/F"});
    auto* dtcLayout = new QVBoxLayout(dtc);
    dtcLayout->setContentsMargins(6, 2, 6, 4);
    dtcLayout->addWidget(ttDtcCount_);
    auto* dtcNote =
        new QLabel(QStringLiteral("Used for Tallyo. Select 1 for\nauto-basemark of failed "
                                  "parts.\nOtherwise manual basemarks."));
    dtcNote->setObjectName(QStringLiteral("LabelDTCNote"));
    dtcLayout->addWidget(dtcNote);
    ttRoutineBoxes_.push_back(dtc);
    middle->addWidget(dtc);

    // This box stays out of ttRoutineBoxes_ because it does not depend on the event:
    // UpdateTimetableControls shows it by the competition's ScoringRules.
    ttSpecialJudging_ = Group("SpecialJudgeTitlesBox", {"Special Judging", "Special Judging"});
    ttCustomTitles_ = Check("TimeTableCustomFiguresTitles",
                            {"Use Learn to Train Judges (L2T)", "Use Learn to Train Judges (L2T)"});
    auto* specialLayout = new QVBoxLayout(ttSpecialJudging_);
    specialLayout->setContentsMargins(6, 2, 6, 4);
    auto* helpL2T = new QPushButton(QStringLiteral("?"));
    helpL2T->setObjectName(QStringLiteral("ButtonHelpL2T"));
    helpL2T->setToolTip(QStringLiteral("Explanation of Special Judging"));
    connect(helpL2T, &QPushButton::clicked, this, [this] {
        if (hints_) hints_().ShowPage(HintPage::LearnToTrain, "Helpful Hints");
    });
    auto* l2tRow = new QHBoxLayout;
    l2tRow->addWidget(ttCustomTitles_, 1);
    l2tRow->addWidget(helpL2T);
    specialLayout->addLayout(l2tRow);
    auto* specialNote = new QLabel(
        QStringLiteral("Figures:\nJ1: Control, J2: Design, J3: Extension & Height\nRoutines:\n"
                       "P1: Execution, P2: Artistic Impression, P3: Synchronization"));
    specialNote->setObjectName(QStringLiteral("LabelL2T"));
    specialNote->setWordWrap(true);
    specialLayout->addWidget(specialNote);
    middle->addWidget(ttSpecialJudging_);
    middle->addStretch(1);

    // Right column: the scoring systems.
    QGroupBox* threePanel = Group("TimeTable3PanelLabel",
                                  {"3-Panel Scoring System", "Système de note de 3 ateliers"_w});
    ttUse3Panels_ =
        Check("TimeTableUse3Panels", {"Use 3-Panel Scoring System (2017-2021)",
                                      "Utilisez le système de note de 3 ateliers (2017-2021)"_w});
    auto* threeLayout = new QGridLayout(threePanel);
    threeLayout->setContentsMargins(6, 2, 6, 4);
    threeLayout->addWidget(ttUse3Panels_, 0, 0, 1, 2);
    QGroupBox* freeBox = Group("TimeTableFreeLabel", {"Free Routines", "Routines libres"});
    QGroupBox* techBox = Group("TimeTableTechRout", {"Technical Routines", "Routines techniques"});
    // Starting weights in percent for the three panels; each set adds up to 100, as 30 + 40 + 30
    // and 30 + 30 + 40.
    const std::array<int, 3> freeDefaults{30, 40, 30};
    const std::array<int, 3> techDefaults{30, 30, 40};
    for (int k = 0; k < 3; ++k) {
        const size_t i = static_cast<size_t>(k);
        ttFree_[i] =
            Spin(("TimeTable3Free" + std::to_string(k + 1)).c_str(), 0, 100, freeDefaults[i], 5);
        ttTech_[i] =
            Spin(("TimeTable3Tech" + std::to_string(k + 1)).c_str(), 0, 100, techDefaults[i], 5);
        // The six labels start without text and get it from UpdatePanelLabels. Slots 0 to 2 belong
        // to the free routines and 3 to 5 to the technical ones, so k = 1 makes Label3Panel2 in
        // slot 1 and Label3Panel5 in slot 4.
        ttPanelWeightLabel_[i] = new QLabel;
        ttPanelWeightLabel_[i]->setObjectName(QStringLiteral("Label3Panel%1").arg(k + 1));
        ttPanelWeightLabel_[i + 3] = new QLabel;
        ttPanelWeightLabel_[i + 3]->setObjectName(QStringLiteral("Label3Panel%1").arg(k + 4));
    }
    // The third value of each tuple is where the box's labels begin in ttPanelWeightLabel_. In the
    // technical box, k = 1 therefore pairs label 3 + 1 = 4 with ttTech_[1].
    for (auto [box, spins, first] :
         {std::tuple{freeBox, &ttFree_, 0}, std::tuple{techBox, &ttTech_, 3}}) {
        auto* form = new QFormLayout(box);
        form->setContentsMargins(6, 2, 6, 4);
        for (size_t k = 0; k < 3; ++k)
            form->addRow(ttPanelWeightLabel_[static_cast<size_t>(first) + k], (*spins)[k]);
    }
    threeLayout->addWidget(freeBox, 1, 0);
    threeLayout->addWidget(techBox, 1, 1);
    ttTextOptionBox_ =
        Group("TimeTableTextOption", {"Routine Text Options", "Textes pour routines"});
    ttTextOption_ = RadioGroup(ttTextOptionBox_, 3);
    // A row stores the id of the checked button and not its caption, so changing the language
    // alters what is read on screen without touching the stored value.
    for (Caption caption : {Caption{"Tech Merit and A/I", "Mérite tech. et I/A"_w},
                            Caption{"Execution and O/I", "Exécution et I/G"_w},
                            Caption{"Free Routine", "Routine libre"},
                            Caption{"Technical Routine", "Routines technique"},
                            Caption{"Artistic Impression", "Impression Artistique"}})
        captions_.Add(AddRadio(ttTextOption_, ttTextOptionBox_), caption);
    SetChecked(ttTextOption_, TimetableEventFields{}.textOption);
    threeLayout->addWidget(ttTextOptionBox_, 2, 0, 1, 2);

    QGroupBox* system2022 =
        Group("TimeTable2022Label", {"New Scoring System", "Nouveau système de pointage"_w});
    ttUse2022_ =
        Check("TimeTableUse2022", {"Use New Scoring System (2022-2025)",
                                   "Utiliser le nouveau système de pointage (2022-2025)"_w});
    // These three counts appear again in the counts array below, where their order has to match
    // the first three award labels.
    ttRequired_ = Spin("TimeTableUse2022RequiredElements", 0, 5, 0);
    ttHybrids_ = Spin("TimeTableUse2022Hybrids", 0, 12, 0);
    ttAcrobatics_ = Spin("TimeTableUse2022Acrobatics", 0, 12, 0);
    // The mask leaves one digit on each side of the point, so a factor reads from 0.0 to 9.9. The
    // position in ttFactor_ is also the position in the stored factors.
    for (int k = 0; k < 6; ++k)
        ttFactor_[static_cast<size_t>(k)] =
            Masked(("TimeTableFactor" + std::to_string(k + 1)).c_str(), QStringLiteral("9.9;_"));
    // The element counts with their factors on the left, the artistic parts' factors on the
    // right: three rows, so that the 3-panel boxes above keep their room.
    auto* layout2022 = new QGridLayout(system2022);
    layout2022->setContentsMargins(6, 2, 6, 4);
    layout2022->addWidget(ttUse2022_, 0, 0, 1, 4);
    // The headings stand over the two columns where the loop below puts the factor fields: 0 + 2
    // for the element counts and 3 + 1 for the artistic parts.
    for (int column : {2, 4}) {
        auto* factorHeading = new QLabel(QStringLiteral("Factor"));
        factorHeading->setObjectName(column == 2 ? QStringLiteral("LabelFactor")
                                                 : QStringLiteral("LabelFactor2"));
        layout2022->addWidget(factorHeading, 1, column);
    }
    const std::array<std::pair<const char*, Caption>, 6> awardLabels{{
        {"Label3Award1", {"# of Required Elements", "# de Elements Requise"}},
        {"Label3Award2", {"# of Free Hybrids", "# de Hybrids Libre"}},
        {"Label3Award3", {"# of Acrobatics", "# de Acrobatiques"}},
        {"Label3Award4", {"Choreo and Music", "Choréo et Musique"_w}},
        {"Label3Award5", {"Performance", "Performance"}},
        {"Label3Award6", {"Transitions", "Transitions"}},
    }};
    const std::array<QSpinBox*, 3> counts{ttRequired_, ttHybrids_, ttAcrobatics_};
    // The first three entries fill the left half and the last three the right, on the same rows.
    // Entry 1 lands on row 3 with its label in column 0, its count in column 1 and its factor in
    // column 2; entry 4 shares row 3 with its label in column 3 and its factor in column 4.
    for (int k = 0; k < 6; ++k) {
        const size_t i = static_cast<size_t>(k);
        const int row = k % 3 + 2;
        const int column = k < 3 ? 0 : 3;
        layout2022->addWidget(Label(awardLabels[i].first, awardLabels[i].second), row, column);
        if (k < 3) layout2022->addWidget(counts[i], row, 1);
        layout2022->addWidget(ttFactor_[i], row, column + (k < 3 ? 2 : 1));
    }
    // Unlike the other help buttons, this one can change the event: accepting its page assigns
    // default factors. It sits in column 4 of the top row, just past the four columns the check
    // box spans.
    auto* factorsButton = new QPushButton(QStringLiteral("?"));
    factorsButton->setObjectName(QStringLiteral("ButtonFactors"));
    factorsButton->setToolTip(QStringLiteral("Help with Factors"));
    connect(factorsButton, &QPushButton::clicked, this, &TEditorForm::ButtonFactorsClick);
    layout2022->addWidget(factorsButton, 0, 4);

    ttTechElements_ =
        Group("GroupBoxTechRoutine", {"Technical Routine Elements [DD / ELEMENT NAME]",
                                      "Éléments de routine technique [jj / nom de l`élément]"_w});
    auto* techLayout = new QGridLayout(ttTechElements_);
    techLayout->setContentsMargins(6, 2, 6, 4);
    // Each element takes one row, and its difficulty and name share the index under which
    // TimetableFields stores them.
    for (int k = 0; k < 5; ++k) {
        const size_t i = static_cast<size_t>(k);
        ttElementDD_[i] =
            Masked(("TimeTableElement" + std::to_string(k + 1)).c_str(), QStringLiteral("9.9;_"));
        ttElementName_[i] = Edit(("TimeTableElementName" + std::to_string(k + 1)).c_str());
        auto* label = new QLabel(QStringLiteral("Element #%1").arg(k + 1));
        label->setObjectName(QStringLiteral("LabelElement%1").arg(k + 1));
        techLayout->addWidget(label, k, 0);
        techLayout->addWidget(ttElementDD_[i], k, 1);
        techLayout->addWidget(ttElementName_[i], k, 2);
    }
    // Only the name column grows, as the number and the masked difficulty have a fixed length.
    techLayout->setColumnStretch(2, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(threePanel);
    right->addWidget(system2022);
    right->addWidget(ttTechElements_);
    right->addStretch(1);

    // What shows depends on the event; every part keeps its room, so that the page has one size
    // and nothing is squeezed when a box appears while the dialog is open.
    for (QWidget* part : ttRoutineBoxes_) {
        QSizePolicy policy = part->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        part->setSizePolicy(policy);
    }
    // These parts follow the event too, but each has its own flag in UpdateTimetableControls and
    // so is not in the common list.
    for (QWidget* part : std::initializer_list<QWidget*>{ttTextOptionBox_, ttFiguresCountBox_,
                                                         ttHelpFiguresCount_, ttTechElements_}) {
        QSizePolicy policy = part->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        part->setSizePolicy(policy);
    }

    // The reporting name lies under the left and middle columns, while the right column runs down
    // both rows beside it. Spare width is shared out 3 : 2 : 3.
    auto* columns = new QGridLayout(page);
    columns->addLayout(left, 0, 0);
    columns->addLayout(middle, 0, 1);
    columns->addWidget(reportingName, 1, 0, 1, 2);
    columns->addLayout(right, 0, 2, 2, 1);
    columns->setColumnStretch(0, 3);
    columns->setColumnStretch(1, 2);
    columns->setColumnStretch(2, 3);

    // The signals are connected only now because the handlers reach controls all over the page,
    // which must exist before the first signal arrives.
    for (QComboBox* combo : {ttGroup_, ttMergeGroup_, ttEvent_, ttType_})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            UpdateTimetableControls();
            UpdatePanelLabels();
        });
    for (QCheckBox* box : {ttUse3Panels_, ttUse2022_})
        connect(box, &QCheckBox::toggled, this, [this] {
            UpdateTimetableControls();
            UpdatePanelLabels();
        });
    connect(ttCustomTitles_, &QCheckBox::toggled, this, &TEditorForm::UpdatePanelLabels);
    connect(ttPanels_, &QComboBox::currentIndexChanged, this, &TEditorForm::PanelChoiceChanged);
    // Ticking the box drops the event code, so scores are carried over from one source. The
    // showing_ test matters while a row is loaded: SetTimetableFields writes the code first and
    // then sets this tick, which would otherwise wipe the code just written.
    connect(ttUseFigures_, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked && showing_) ttCarryOverCode_->clear();
    });
    // textEdited reports typing but not setText, so writing the cleaned text back does not call
    // this handler again. setText moves the caret to the end, hence the saved position; without
    // it, typing in the middle of a name would jump.
    connect(ttReportingName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int caret = ttReportingName_->cursorPosition();
        ttReportingName_->setText(ToQString(CleanReportingName(FromQString(text))));
        ttReportingName_->setCursorPosition(caret);
    });
    return page;
}

// ---- Page 1 ----

TimetableEventFields TEditorForm::TimetableFields() const {
    // A snapshot of the whole page, hidden controls included. Choices are stored as positions in
    // their lists, with -1 for a list that has nothing selected.
    TimetableEventFields f;
    f.code = Text(ttCode_);
    // The control's date counts only if a day was chosen or the row held a readable one. Otherwise
    // the row's own text goes back unchanged, so opening and accepting an event does not give it
    // the first day of the competition by accident.
    f.day = dayChosen_ ? FromQString(ttDate_->date().toString(kDateFormat)) : storedDay_;
    f.time = FromQString(MaskedText(ttTime_));
    f.group = ttGroup_->currentIndex();
    f.mergeGroup = ttMergeGroup_->currentIndex();
    f.event = ttEvent_->currentIndex();
    f.type = ttType_->currentIndex();
    f.panels = ttPanels_->currentIndex();
    for (size_t k = 0; k < 4; ++k) f.panelJudges[k] = ttPanel_[k]->value();
    f.secondsWalkOn = ttWalkOn_->value();
    f.secondsDeck = ttDeck_->value();
    f.minutesRoutine = ttRoutineMin_->value();
    f.secondsRoutine = ttRoutineSec_->value();
    f.minutesBreak = ttBreakMin_->value();
    f.secondsBreak = ttBreakSec_->value();
    f.carryOverCode = Text(ttCarryOverCode_);
    f.useFigures = ttUseFigures_->isChecked();
    f.carryOverPercent = ttCarryOverPercent_->value();
    f.reportingName = Text(ttReportingName_);
    f.use3Panels = ttUse3Panels_->isChecked();
    for (size_t k = 0; k < 3; ++k) {
        f.free[k] = ttFree_[k]->value();
        f.tech[k] = ttTech_[k]->value();
    }
    // checkedId() gives -1 when no button is checked, which is why the page is built with a
    // default already selected.
    f.textOption = ttTextOption_->checkedId();
    f.use2022 = ttUse2022_->isChecked();
    f.requiredElements = ttRequired_->value();
    f.hybrids = ttHybrids_->value();
    f.acrobatics = ttAcrobatics_->value();
    for (size_t k = 0; k < 6; ++k) f.factors[k] = FromQString(MaskedText(ttFactor_[k]));
    f.dtcCount = ttDtcCount_->currentIndex();
    f.customFiguresTitles = ttCustomTitles_->isChecked();
    for (size_t k = 0; k < 5; ++k) {
        f.elementDD[k] = FromQString(MaskedText(ttElementDD_[k]));
        f.elementName[k] = Text(ttElementName_[k]);
    }
    f.figuresCount = ttFiguresCount_->checkedId();
    return f;
}

// Loads the page from the fields; the order of the steps matters. The combos and scoring boxes are
// set with their signals blocked, because UpdateTimetableControls would run against a page half
// old and half new, and for an event without routine boxes it clears the carry-over code and the
// figures tick. The panel choice must come before the judge counts, and the carry-over code before
// the figures tick.
void TEditorForm::SetTimetableFields(const TimetableEventFields& f) {
    ttCode_->setText(ToQString(f.code));
    {
        // A day that is no date shows the competition's first day until one is chosen.
        const QSignalBlocker blocker(ttDate_);
        const std::optional<Date> day = ParseDateFile(f.day);
        ttDate_->setDate(day ? ToQDate(*day)
                             : ToQDate(ParseIsoDate(competition_.main.Settings.Start, LocalNow())));
        // Both are set by hand, since the blocker keeps the dateChanged handler from running for
        // this setDate. A readable day counts as chosen and is written back from the control; an
        // unreadable one stays in storedDay_ until the operator picks a date.
        storedDay_ = f.day;
        dayChosen_ = day.has_value();
    }
    ttTime_->setText(ToQString(f.time));
    for (auto [combo, index] :
         {std::pair{ttGroup_, f.group}, std::pair{ttMergeGroup_, f.mergeGroup},
          std::pair{ttEvent_, f.event}, std::pair{ttType_, f.type}}) {
        const QSignalBlocker blocker(combo);
        // A stored position past the end of the list selects nothing instead of some other entry:
        // 12 in a list of 10 becomes -1.
        combo->setCurrentIndex(index < combo->count() ? index : -1);
    }
    {
        const QSignalBlocker blocker(ttPanels_);
        ttPanels_->setCurrentIndex(f.panels);
    }
    // The choice lays the judge counts out first; the row's own counts then go in.
    ApplyPanelChoice();
    // The spins cut a value down to the maximum the choice has just set. With five judges per
    // panel, a stored 7 is shown, and later stored, as 5.
    for (size_t k = 0; k < 4; ++k) ttPanel_[k]->setValue(f.panelJudges[k]);
    ttWalkOn_->setValue(f.secondsWalkOn);
    ttDeck_->setValue(f.secondsDeck);
    ttRoutineMin_->setValue(f.minutesRoutine);
    ttRoutineSec_->setValue(f.secondsRoutine);
    ttBreakMin_->setValue(f.minutesBreak);
    ttBreakSec_->setValue(f.secondsBreak);
    ttCarryOverCode_->setText(ToQString(f.carryOverCode));
    // This signal is not blocked, so the toggled handler runs and relies on showing_ to leave the
    // code set above alone.
    ttUseFigures_->setChecked(f.useFigures);
    ttCarryOverPercent_->setValue(f.carryOverPercent);
    ttReportingName_->setText(ToQString(f.reportingName));
    {
        // Both boxes share one handler; blocking the two together keeps it from running between
        // them, when only the first has its new state.
        const QSignalBlocker block3(ttUse3Panels_);
        const QSignalBlocker block2022(ttUse2022_);
        ttUse3Panels_->setChecked(f.use3Panels);
        ttUse2022_->setChecked(f.use2022);
    }
    for (size_t k = 0; k < 3; ++k) {
        ttFree_[k]->setValue(f.free[k]);
        ttTech_[k]->setValue(f.tech[k]);
    }
    SetChecked(ttTextOption_, f.textOption);
    ttRequired_->setValue(f.requiredElements);
    ttHybrids_->setValue(f.hybrids);
    ttAcrobatics_->setValue(f.acrobatics);
    for (size_t k = 0; k < 6; ++k) ttFactor_[k]->setText(ToQString(f.factors[k]));
    ttDtcCount_->setCurrentIndex(f.dtcCount);
    ttCustomTitles_->setChecked(f.customFiguresTitles);
    for (size_t k = 0; k < 5; ++k) {
        ttElementDD_[k]->setText(ToQString(f.elementDD[k]));
        ttElementName_[k]->setText(ToQString(f.elementName[k]));
    }
    SetChecked(ttFiguresCount_, f.figuresCount);
}

// Matches the visible boxes to the chosen event and the 3-panel tick; TimetableControlsShown makes
// the decision and this method only carries it out. When the routine boxes go, the carry-over code
// and figures tick are cleared as well, because TimetableFields reads hidden controls and would
// store values the operator can no longer see.
void TEditorForm::UpdateTimetableControls() {
    const TimetableVisibility shown =
        TimetableControlsShown(ttEvent_->currentIndex(), ttUse3Panels_->isChecked());
    for (QWidget* box : ttRoutineBoxes_) box->setVisible(shown.routineBoxes);
    ttTextOptionBox_->setVisible(shown.textOption);
    ttFiguresCountBox_->setVisible(shown.figuresCount);
    ttHelpFiguresCount_->setVisible(shown.figuresCount);
    ttTechElements_->setVisible(shown.techElements);
    ttSpecialJudging_->setVisible(competition_.main.Settings.ScoringRules == 0);
    if (!shown.routineBoxes) {
        ttCarryOverCode_->clear();
        ttUseFigures_->setChecked(false);
    }
}

// Writes all six weight labels at once, in the slot order set up in BuildTimetablePage. The texts
// depend on the Learn to Train tick and the language.
void TEditorForm::UpdatePanelLabels() {
    const auto labels = TimetablePanelLabels(ttCustomTitles_->isChecked(), language_);
    for (size_t k = 0; k < 6; ++k) ttPanelWeightLabel_[k]->setText(ToQString(labels[k]));
}

// Lays out the judge panels for the selected choice and overwrites the four counts, so a caller
// that wants to keep a row's counts has to set them afterwards. With nothing selected it leaves
// the panels as they are; the index -1 must not reach the array.
void TEditorForm::ApplyPanelChoice() {
    const int choice = ttPanels_->currentIndex();
    if (choice < 0) return;
    // The tw:: is needed: inside the class, the plain name finds this method, which takes no
    // argument, and hides the function of the namespace.
    const PanelChoiceLayout layout =
        tw::ApplyPanelChoice(kPanelChoiceTexts[static_cast<size_t>(choice)]);
    for (size_t k = 0; k < 4; ++k) {
        // The maximum comes before the value. Going from five judges to seven the other way round,
        // the 7 would be cut to the old limit of 5.
        ttPanel_[k]->setMaximum(layout.judgesPerPanel);
        ttPanel_[k]->setValue(layout.judgesPerPanel);
        ttPanel_[k]->setVisible(layout.panelShown[k]);
        ttPanelLabel_[k]->setVisible(layout.panelShown[k]);
    }
}

// Only a change made while the page is showing resets the judge counts.
void TEditorForm::PanelChoiceChanged() {
    if (showing_) ApplyPanelChoice();
}

// Assigns the usual factors for the event, phase and age group after the operator accepts the
// factor page. Without hints_ there is no page to ask on, and the defaults go in directly. A
// combination that has no defaults leaves the page untouched.
void TEditorForm::ButtonFactorsClick() {
    // The factor table is shown first; the operator may leave the factors as they are.
    if (hints_ && hints_().ShowPage(HintPage::Factors, "Helpful Hints") != Accepted) return;
    // The event and the phase are passed by position but the age group by its text, so renaming a
    // group in the list can change which defaults are found.
    const auto defaults = DefaultFactorsFor(ttEvent_->currentIndex(), ttType_->currentIndex(),
                                            FromQString(ttGroup_->currentText()));
    if (!defaults) return;
    // The defaults are laid over a full snapshot of the page, and only the fields below are
    // written back, so the rest of the event stays as typed.
    TimetableEventFields fields = TimetableFields();
    ApplyDefaultFactors(fields, *defaults);
    for (size_t k = 0; k < 6; ++k) ttFactor_[k]->setText(ToQString(fields.factors[k]));
    ttRequired_->setValue(fields.requiredElements);
    ttHybrids_->setValue(fields.hybrids);
    ttAcrobatics_->setValue(fields.acrobatics);
    ttCarryOverPercent_->setValue(fields.carryOverPercent);
    // Ticking this while the page is open also empties the carry-over code, through the handler
    // connected in BuildTimetablePage.
    ttUseFigures_->setChecked(fields.useFigures);
}

// Edits one row and returns true only if the dialog was accepted, which includes an accepted
// deletion. The fields handed to FillTimetableFields already hold what the page last showed. After
// the dialog the controls are read afresh, since the fields filled before it know nothing of the
// operator's changes. Deleting is offered from row 2 on.
bool TEditorForm::EditTimetableEvent(int row) {
    MainFormStore& store = competition_.main;
    TimetableEventFields fields = TimetableFields();
    FillTimetableFields(store, row, fields);
    SetTimetableFields(fields);
    SetDeleteEnabled(row >= 2);
    if (ShowPage(EditorPage::Timetable) != Accepted) return false;
    StoreTimetableEvent(store, ui_, row, TimetableFields(), DeleteTicked());
    return true;
}

}  // namespace tw
