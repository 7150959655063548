#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "platform/ini/ini_file.h"
#include "reports/event_choice.h"
#include "reports/report_forms.h"

// The judges' analyses of one event: how each judge spread their marks over the scale (score
// distribution, portrait) and how far each judge strays from the panel (evaluation,
// landscape), under classic and 3-panel scoring and under the 2022 system. Every section starts
// a page; the judge columns that do not fit beside it (judges 6 and on, the alternate, the
// practice judges) are printed on pages of their own that repeat the section line for line.

namespace tw {

// What the evaluation keeps between two uses.
struct JudgeAnalysisMarks {
    bool showExceptionsOnly = false;
    // The last event analysed was of the 2022 system: the picker does not offer the option.
    bool last2022 = false;
};

// The two reports, as the report dispatcher runs them once it has titled the layout. False,
// nothing to preview, when the operator cancels or the event has no timetable row. A mark,
// count or panel code that is no number throws ConvertError.
bool BuildJudgeScoreDistribution(ReportForms& forms, Competition& competition, Ui& ui,
                                 const EventPicker& pick);
bool BuildJudgeEvaluation(ReportForms& forms, Competition& competition, Ui& ui,
                          const EventPicker& pick, JudgeAnalysisMarks& marks);

// ---- What the analyses share ----

// The lines of a section and of its two side tables: the main lines go to the band, the
// continuation and practice lines are held until the section's page is full, so that each side
// table fills the same number of whole pages after it.
class AnalysisPages {
public:
    AnalysisPages(std::vector<std::string>& band, int linesPerPage, bool practiceOn);

    // One line step: a line in each of the three sequences, counted once.
    void Add(std::string main, std::string continuation, std::string practice);
    // The same line in all three.
    void AddAll(const std::string& line) { Add(line, line, line); }
    // Lines of one blank until the band ends a page.
    void FillPage();
    // The held lines into the band (uncounted), or dropped when not wanted.
    void MoveContinuation(bool wanted);
    void MovePractice(bool wanted);
    int Counter() const { return counter_; }

private:
    std::vector<std::string>& band_;
    int perPage_;
    bool practiceOn_;
    int counter_ = 0;
    std::vector<std::string> continuation_;
    std::vector<std::string> practice_;
};

// A text's fields between `delimiter`s: "a;b;" gives "a", "b", "".
std::vector<std::string> SplitFields(std::string_view text, char delimiter);
// The entries of a score string without its leading empty one; empty past the end.
class ScoreTokens {
public:
    explicit ScoreTokens(std::string_view scoreString);
    const std::string& operator[](size_t index) const;  // 0-based

private:
    std::vector<std::string> tokens_;
};

// A judge name "Last, First": the text before the first comma (empty without one) and the text
// after it (the whole name without one).
std::string LastNamePart(std::string_view name);
std::string FirstNamePart(std::string_view name);

// The nation of the first official from row 2 whose name is exactly `name`; "???" for none.
std::string AnalysisNation(const StringGrid& judges, std::string_view name);

// The officials list of a timetable row, its leading "^" dropped; past its end, empty names.
class OfficialsList {
public:
    explicit OfficialsList(std::string_view cell);
    std::string Next();

private:
    std::vector<std::string> names_;
    size_t next_ = 0;
};

struct Judge {
    std::string name;
    std::string nation;
};

// The practice file of the event: the judges it names per panel and position, and the marks.
struct PracticeRoster {
    bool fileExists = false;
    IniFile ini;
    std::array<std::array<Judge, 5>, 4> judges{};  // [panel - 1][position - 1], nation = "prov"
    int count = 0;  // positions 1..count are shown: the number named on some panel

    bool On() const { return fileExists && count >= 1; }
};
// `panels`: the panels whose names decide which positions are shown.
PracticeRoster ReadPracticeRoster(const MainFormStore& store, int timetableRow, int panels);

// The panels of a classic or 3-panel event as its officials list seats them: J judges a panel,
// the figures' judges panel by panel with the alternates after five other officials, a
// routine's after five leading officials (six from three panels on), each panel's judges
// followed by its alternate.
struct ClassicPanels {
    int judges = 0;  // J
    int panels = 0;  // P
    bool figures = false;
    bool threePanel = false;
    bool technical = false;  // a 3-panel technical routine: panel 3 holds five elements
    std::array<std::vector<Judge>, 4> panelJudges;
    std::array<Judge, 4> alternates;
    std::array<bool, 4> hasAlternate{};
    int alternateCount = 0;  // A
    bool AnyAlternate() const { return alternateCount > 0; }
};
ClassicPanels ReadClassicPanels(const MainFormStore& store, int timetableRow);

// The mark of practice position `slot` (0-based) for panel `panel` (1..4) or technical element
// `part` (1..5) in a row of the practice marks: the token's first value, under the 3-panel
// system the panel's or the element's; "0.0" when empty.
std::string ClassicPracticeMark(const StringGrid& practiceMarks, int row, int panel, int part,
                                int slot, bool threePanel);
// The mark of judge `judge` (0-based; J for the alternate) of `panel`, element `part`.
std::string ClassicJudgeMark(const StringGrid& results, int row, int panel, int part, int judge,
                             int judges);

// A copy of GridResults (in start order) with each entry's practice marks in the panel columns,
// dealt from the file's "Team" lines by the event's panel count.
StringGrid ClassicPracticeMarks(const StringGrid& results, const IniFile& ini, int panels);

// The entry's members shortened for a column of `width`: a swimmer "Last, First" as "Last,F",
// a duet's two joined by "/", a team by its display name, with the club's region in brackets
// when it has one. `members` is the member list without its framing ";". With `extended`, a
// double-byte name (first byte above "z", in the extended character set) loses its commas and
// blanks instead.
std::string AnalysisEntryName(const Competition& competition, StringGrid& results,
                              std::string_view eventType, std::string_view members, int width,
                              bool extended);
// The start order of the entry whose member list is `members`, "A" after a late entry's; "??"
// when no row has them.
std::string AnalysisDraw(const StringGrid& results, std::string_view members);

// The event the operator picks. An event of the 2022 system is handed over before its row is
// found missing; an event without a row has been told "Could not find event".
struct AnalysedEvent {
    enum Outcome { Cancelled, NotFound, Classic, System2022 } outcome = Cancelled;
    EventChoice choice;
    int row = 1;
};
AnalysedEvent PickAnalysedEvent(const MainFormStore& store, Ui& ui, const EventPicker& pick,
                                const EventPickerSetup& setup);

// Whether an entry of GridResults counts: no pre-swimmer or scratched entry, exhibition and
// visitor entries only as the settings show them.
bool AnalysisIncludes(const StringGrid& results, int row, const CompetitionSettings& settings);

// Asks whether a merged event is reported combined, and loads the event's entries.
void LoadAnalysedRoutines(MainFormStore& store, Ui& ui, const EventChoice& choice);

// The statistics block under an evaluation section, one column a judge of the section.
struct EvaluationColumn {
    enum Kind { PanelJudge, Alternate, Practice } kind = PanelJudge;
    int judge = 0;  // the panel judge's number, for PanelJudge
    Judge who;
    std::vector<long double> marks;  // by row, in panel order
    std::vector<int> places;         // the judge's place, by row
};
struct EvaluationSection {
    std::string heading;
    std::vector<long double> values;  // the panel value (its printed text) by row
    std::vector<int> places;          // the panel place by row
    // The marks of every panel judge, by row then judge.
    std::vector<std::vector<long double>> panelMarks;
};
// The block as lines of the given columns: each line's text for each of the three line kinds
// (columns of index in `main`, `continuation`, `practice`).
struct StatisticsLine {
    std::string main, continuation, practice;
};
std::vector<StatisticsLine> EvaluationStatistics(const EvaluationSection& section,
                                                 const std::vector<EvaluationColumn>& columns,
                                                 const std::array<std::vector<int>, 3>& lines);

// An evaluation line with only its flagged judge cells kept: the rest shown as dashes, or
// blanks where nothing follows.
std::string ReformatEvaluationLine(std::string_view line);

// The 2022 variants, which the classic entries hand an event of the 2022 system to.
bool BuildJudgeScoreDistribution2022(ReportForms& forms, Competition& competition, Ui& ui,
                                     const EventChoice& choice, int timetableRow);
bool BuildJudgeEvaluation2022(ReportForms& forms, Competition& competition, Ui& ui,
                              const EventChoice& choice, int timetableRow);

}  // namespace tw
