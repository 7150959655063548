/*
 * Prints who officiates: a block of officials and panel judges for one event, and reports for one
 * picked event, for all events and for the whole competition. An event's names sit in one
 * timetable cell, told apart by position alone, so the block functions must read them through
 * OfficialNames in the exact stored order, which differs between figures and routine events.
 * OfficialsBlockLines limits the panel and judge counts first, because PanelTable relies on them,
 * then chooses the block. The reports append to the portrait layout and don't empty it.
 */
#include "reports/officials.h"

#include <algorithm>
#include <array>

#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/panel_codes.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/text/cp1252_literal.h"
#include "reports/judge_names.h"
#include "scoring/event_settings.h"

namespace tw {
namespace {

constexpr int kFirstRow = 2;
// Column widths without the gap between columns. They also serve as the limit above which a
// judge's name is shortened.
constexpr int kFiguresWidth = 22;
constexpr int kRoutineWidth = 30;
const std::string kOfficialIndent(25, ' ');

// The names of an officials text in order: "^" before each name; whatever precedes the first
// "^" is no name. Past the last name every position is blank.
class OfficialNames {
public:
    // Keeps a view, not a copy, so the text must outlive the reader. From "x^Ann^^Bob" the calls
    // to Next give "Ann", a blank, "Bob" and then blanks without end.
    explicit OfficialNames(std::string_view text) : text_(text) {
        const size_t first = text_.find('^');
        text_ = first == std::string_view::npos ? std::string_view() : text_.substr(first + 1);
    }
    // Each call uses up one position, blank or not, so leaving out a call or adding one shifts the
    // names after it.
    std::string Next() {
        const size_t end = text_.find('^');
        std::string name(text_.substr(0, end));
        text_ = end == std::string_view::npos ? std::string_view() : text_.substr(end + 1);
        return name;
    }

private:
    std::string_view text_;
};

bool Blank(std::string_view name) { return TrimView(name).empty(); }

// Judges of up to 4 panels by 10 positions: judges 1 to J, then the panel's alternate.
using PanelTable = std::array<std::array<std::string, 10>, 4>;

// Holds what both blocks share: the store they read, the caller's lines they append to, and the
// wording of labels and names.
struct BlockWriter {
    const MainFormStore& store;
    std::vector<std::string>& lines;

    int Language() const { return store.Settings.OutputFormat; }
    std::string Label(std::string_view english) const {
        return TranslateLabel(Language(), english);
    }
    std::string Display(std::string_view name) const {
        return OfficialDisplayName(name, store.Settings.OtherLanguage);
    }
    // Prints nothing for a blank name, and `appended` is lost with it. The label is right-aligned,
    // so with labels of up to 17 characters the names start at 25 + 17 + 2 = 44.
    void Official(std::string_view label, std::string_view name, std::string_view appended = {}) {
        if (Blank(name)) return;
        lines.push_back(kOfficialIndent + PadLeft(Label(label), 17) + ": " + Display(name) +
                        std::string(appended));
    }
    // A panel judge as the block prints it: with the nation asked for, shortened to `width`.
    std::string Judge(std::string_view name, int width) const {
        // A blank position must stay blank: if looked up, it could match an empty row of the
        // judges list and pick up a nation.
        if (Blank(name)) return std::string(name);
        // The nation goes on before the shortening, so it counts towards `width`; ShortenJudgeName
        // then cuts the first name and keeps the bracket.
        const std::string withNation = store.Settings.ReportJudgeNation
                                           ? JudgeNameWithNation(store.GridJudges, name)
                                           : std::string(name);
        return ShortenJudgeName(withNation, width);
    }
};

// Stored order: the judges panel by panel, five officials, then the alternates. Everything is read
// before printing starts, because the officials are printed ahead of the judges and in another
// order than stored. `panels` must be 1 to 4 and `judges` 0 to 9.
void FiguresBlock(BlockWriter& out, OfficialNames& names, int row, int panels, int judges) {
    const MainFormStore& store = out.store;
    const StringGrid& timeTable = store.GridTimeTable;
    const CompetitionSettings& s = store.Settings;
    PanelTable table;
    for (int panel = 0; panel < panels; ++panel)
        for (int judge = 0; judge < judges; ++judge)
            table[panel][judge] = out.Judge(names.Next(), kFiguresWidth);
    const std::string chiefRecorder = names.Next();
    const std::string referee = names.Next();
    const std::string asstReferee = names.Next();
    const std::string asstRecorder = names.Next();
    const std::string chiefJudge = names.Next();
    // Four alternates are read whatever the number of panels. Each takes the place after its
    // panel's last judge, index `judges`, which is 9 at most.
    for (int panel = 0; panel < 4; ++panel)
        table[panel][judges] = out.Judge(names.Next(), kFiguresWidth);

    out.Official("Referee", referee);
    out.Official("Asst. Referee", asstReferee);
    if (s.ReportwithChiefJudge) out.Official("Chief Judge", chiefJudge);
    if (s.ReportwithScorer) {
        out.Official("Chief Recorder", chiefRecorder);
        out.Official("Asst. Recorder", asstRecorder);
    }

    const int group = StrToInt(timeTable.Cell(TimeTableCol::Group, row));
    // Both lines start at 5 like the judges' rows below, and a figure takes 24 characters in each:
    // 4 + 18 + 2 or 4 + 19 + 1 for the name, 22 + 2 for the difficulty. That matches a judge
    // column of 22 + 2.
    std::string figureLine(5, ' ');
    std::string ddLine(5, ' ');
    if (AgeGroupTableType::Contains(group)) {
        const auto& figures = store.AgeGroupTable[group].figures;
        for (int k = 1; k <= std::min(panels, 4); ++k) {
            const GroupFigure& figure = figures[static_cast<size_t>(k - 1)];
            const std::string name = ReplaceDegreeAndHalfSigns(figure.text, s.OtherLanguage);
            if (Blank(name)) continue;
            const std::string head = "F" + std::to_string(k) + ": ";
            figureLine += s.OtherLanguage ? head + PadRight(name, 18) + "  "
                                          : head + PadRight(name, 19) + " ";
            ddLine += PadRight(out.Label("DD") + ": " + figure.degreeOfDifficulty, 22) + "  ";
        }
    }
    out.lines.push_back(figureLine);
    out.lines.push_back(ddLine);

    const bool customTitles = timeTable.Cell(TimeTableCol::CustomFiguresTitles, row) == "1";
    static constexpr std::array<std::string_view, 3> kCustomTitles{"Ctrl", "Dsgn", "E/H"};
    // Custom titles replace the labels of the first three judges only; the fourth is still J4, not
    // J1.
    for (int judge = 0; judge < judges; ++judge) {
        std::string line = PadRight(customTitles && judge < 3
                                        ? std::string(kCustomTitles[static_cast<size_t>(judge)])
                                        : "J" + std::to_string(judge + 1),
                                    5);
        for (int panel = 0; panel < panels; ++panel)
            line += PadRight(out.Display(table[panel][judge]), kFiguresWidth) + "  ";
        out.lines.push_back(line);
    }
    out.lines.emplace_back();
    std::string alternates = PadRight("Alt.", 4) + " ";
    for (int panel = 0; panel < panels; ++panel)
        alternates += PadRight(out.Display(table[panel][judges]), kFiguresWidth) + "  ";
    out.lines.push_back(alternates);
}

// The titles of a 3-panel event's panels with their weights.
std::string ThreePanelHeading(const MainFormStore& store, int row, int panels) {
    const StringGrid& timeTable = store.GridTimeTable;
    EventScoringSettings settings;
    JudgeCallButtons buttons;
    LoadEventScoringSettings(settings, buttons, timeTable, true, row, panels);
    const bool free = timeTable.Cell(TimeTableCol::TextOption, row) == "2";
    const bool custom = timeTable.Cell(TimeTableCol::CustomFiguresTitles, row) == "1";
    const bool french = store.Settings.Language == kFrench;
    // The order of the tests matters: `free` with `custom` is tested before the language, so it
    // gets the English titles in French too.
    std::array<std::string_view, 3> titles;
    if (free && custom)
        titles = {"Execution ", "Artistic Impression ", "Synchronization "};
    else if (free && french)
        titles = {"Exécution "_w, "Impression artistique "_w, "Difficulté "_w};
    else if (free)
        titles = {"Execution ", "Artistic Impression ", "Difficulty "};
    else if (french)
        titles = {"Exécution "_w, "Impression ", "Elements "};
    else
        titles = {"Execution ", "Impression ", "Elements "};
    const auto& weights = settings.weights[free ? 2 : 3];
    // The titles of the `free` and `custom` set end with the one blank they need, while the others
    // get a second: weights of 30 and 40 give "Artistic Impression 30%" there and "Execution  40%"
    // elsewhere.
    auto title = [&](int panel) {
        return PadRight(std::string(titles[static_cast<size_t>(panel)]) +
                            (custom && free ? "" : " ") +
                            std::to_string(weights[static_cast<size_t>(panel)]) + "%",
                        kRoutineWidth);
    };
    // The gaps of 2 and 1 repeat those of the judges' rows, which put the columns at 7, 39 and 70.
    std::string heading = title(0);
    if (panels > 1) heading += "  " + title(1);
    if (panels > 2) heading += " " + title(2);
    return heading;
}

// Stored order: six officials, each panel's judges with their alternate right behind them, the
// synchronization group if `system2022` is set, then four monitors. The figures block reads its
// alternates at the end, but here they belong to the panel loop, hence `judge <= judges`.
void RoutineBlock(BlockWriter& out, OfficialNames& names, int row, int panels, int judges,
                  bool withMonitors) {
    const MainFormStore& store = out.store;
    const StringGrid& timeTable = store.GridTimeTable;
    const CompetitionSettings& s = store.Settings;
    const std::string eventType = timeTable.Cell(TimeTableCol::Event, row);
    const bool system2022 = timeTable.Cell(TimeTableCol::AwardSystem2022, row) == "1";
    const bool threePanel = timeTable.Cell(TimeTableCol::PanelSystem3, row) == "1";
    const int sync =
        system2022 ? PanelOfSystem(StrToInt(timeTable.Cell(TimeTableCol::Panels, row))) : 0;
    const bool individual = IsIndividualEvent(eventType);

    const std::string chiefRecorder = names.Next();
    const std::string referee = names.Next();
    const std::string asstReferee = names.Next();
    const std::string asstReferee2 = names.Next();
    const std::string asstRecorder = names.Next();
    const std::string chiefJudge = names.Next();

    // A second assistant referee follows the referee on his line; without a referee he has a
    // line of his own, so that he is printed somewhere.
    const bool ownLine = Blank(referee) && !Blank(asstReferee2);
    // Official drops the appended name together with a blank referee, which is the case `ownLine`
    // catches.
    out.Official("Referee", referee, Blank(asstReferee2) ? "" : " ; " + asstReferee2);
    out.Official("Asst. Referee", asstReferee);
    if (ownLine) out.Official("Asst. Referee", asstReferee2);
    if (s.ReportwithChiefJudge) out.Official("Chief Judge", chiefJudge);
    if (s.ReportwithScorer) {
        out.Official("Chief Recorder", chiefRecorder);
        out.Official("Asst. Recorder", asstRecorder);
    }

    PanelTable table;
    for (int panel = 0; panel < panels; ++panel)
        for (int judge = 0; judge <= judges; ++judge)
            table[panel][judge] = out.Judge(names.Next(), kRoutineWidth);
    // The synchronization judges, their alternate, the DTC and the three DATCs.
    if (system2022)
        for (int place = 0; place < sync + 5; ++place)
            table[2][place] = out.Judge(names.Next(), kRoutineWidth);
    std::array<std::string, 4> monitors;
    for (std::string& monitor : monitors) monitor = names.Next();

    // Seven blanks pass over the judge labels. The three-panel heading wins when both marks are
    // set. With neither mark the line is still printed, holding blanks only.
    std::string heading(7, ' ');
    if (threePanel) {
        heading += ThreePanelHeading(store, row, panels);
    } else if (system2022) {
        heading += PadRight(out.Label("Elements"), kRoutineWidth) + "  " +
                   PadRight(out.Label("Artistic Impression"), kRoutineWidth);
        if (!individual) heading += " " + PadRight(out.Label("Synchronization"), kRoutineWidth);
    }
    out.lines.push_back(heading);

    auto column = [&](int panel, int place) {
        return PadRight(out.Display(table[panel][place]), kRoutineWidth);
    };
    // With `system2022` the third row of the table belongs to the synchronization judges, so their
    // column is filled for the first `sync` lines and not by the panel count; an individual event
    // has no such column.
    for (int judge = 0; judge < judges; ++judge) {
        std::string line =
            PadLeft("J" + std::to_string(judge + 1), 5) + "  " + column(0, judge) + " ";
        if (panels > 1) line += " " + column(1, judge);
        if (panels > 2 && !system2022) line += " " + column(2, judge);
        if (system2022 && judge < sync && !individual) line += " " + column(2, judge);
        out.lines.push_back(line);
    }
    // The alternate is one place past the last judge: `judges` in a panel, `sync` in the
    // synchronization row. A lone panel gets 30 blanks for the second column, so that a third
    // keeps its place.
    if (s.ReportwithAlternate) {
        std::string line = PadLeft(s.Language == kFrench ? "Sup." : "Alt.", 5) + "  " +
                           column(0, judges) + "  " +
                           (panels > 1 ? column(1, judges) : std::string(kRoutineWidth, ' '));
        if (system2022)
            line += " " + column(2, sync);
        else if (panels > 2)
            line += " " + column(2, judges);
        out.lines.push_back(line);
    }
    // With `sync` at 5 the row holds judges at 0 to 4, the alternate at 5, the DTC at 6 and the
    // DATCs at 7 to 9. Blank ones get no line. Both labels are 17 wide, so the names line up.
    if (system2022) {
        for (int place = sync + 1; place <= sync + 4; ++place) {
            if (Blank(table[2][place])) continue;
            out.lines.push_back(kOfficialIndent +
                                (place == sync + 1 ? "            DTC: " : "           DATC: ") +
                                PadRight(out.Display(table[2][place]), 36));
        }
    }
    // The monitors were read in any case; `withMonitors` only decides on printing. Their label
    // depends on the scoring rules and the interface language, not on the report language.
    if (withMonitors) {
        const bool french = s.Language == kFrench;
        const std::string label =
            s.ScoringRules != 0 ? std::string(french ? "Monitrice technique: " : "Tech. Monitor: ")
                                : std::string(french ? "Juge Asst.: " : "Asst. Judge: ");
        for (const std::string& monitor : monitors)
            if (!Blank(monitor))
                out.lines.push_back(kOfficialIndent + label + PadRight(out.Display(monitor), 36));
    }
}

}  // namespace

// `row` is the event's row in the timetable. The name reader views that row's cell while the block
// is being built, and the finished lines are returned as copies.
std::vector<std::string> OfficialsBlockLines(const MainFormStore& store, int row, int panels,
                                             int judgesPerPanel, bool figures, bool withMonitors) {
    std::vector<std::string> lines;
    BlockWriter out{store, lines};
    // 7 must be turned into 3 before the clamp, which would make it 4.
    if (panels == 7) panels = 3;
    panels = std::clamp(panels, 1, 4);
    // At most 9 judges, so that the alternate still fits in the table's ten positions.
    const int judges = std::clamp(judgesPerPanel, 0, 9);
    OfficialNames names(store.GridTimeTable.Cell(TimeTableCol::Judge, row));
    if (figures)
        FiguresBlock(out, names, row, panels, judges);
    else
        RoutineBlock(out, names, row, panels, judges, withMonitors);
    lines.emplace_back(" ");
    return lines;
}

void AddOfficialsBlock(std::vector<std::string>& lines, const MainFormStore& store, int row,
                       int panels, int judgesPerPanel, bool figures, bool withMonitors) {
    std::vector<std::string> block =
        OfficialsBlockLines(store, row, panels, judgesPerPanel, figures, withMonitors);
    lines.insert(lines.end(), std::make_move_iterator(block.begin()),
                 std::make_move_iterator(block.end()));
}

void BuildOfficialsCompetitionReport(ReportForms& forms, const MainFormStore& store) {
    const CompetitionSettings& s = store.Settings;
    ReportLayout& page = forms.portrait;
    page.headingEnglish.caption =
        std::string(15, ' ') + PadRight(TranslateLabel(s.OutputFormat, "Judge"), 35);
    page.headingFrench.caption =
        std::string(15, ' ') + PadRight(TranslateLabel(ReportLanguage::French, "Judge"), 35);
    const StringGrid& judges = store.GridJudges;
    int number = 0;
    for (int row = kFirstRow; row < judges.RowCount(); ++row) {
        if (judges.Cell(JudgeCol::OnEvent, row) != "1") continue;
        // Numbers the printed judges, not the rows: if row 3 isn't marked, rows 2 and 4 become
        // "1." and "2.".
        std::string line = std::string(15, ' ') + PadRight(std::to_string(++number) + ".", 4) +
                           judges.Cell(JudgeCol::Name, row);
        if (s.ReportJudgeNation) line += " (" + judges.Cell(JudgeCol::Nation, row) + ")";
        page.lines.push_back(std::move(line));
    }
}

// The jury comes first and once, then the events in timetable order, each with its block, monitors
// included.
void BuildOfficialsAllEventsReport(ReportForms& forms, const MainFormStore& store) {
    const CompetitionSettings& s = store.Settings;
    ReportLayout& page = forms.portrait;
    auto heading = [](int language) {
        return PadRight(TranslateLabel(language, "Date"), 12) +
               PadRight(TranslateLabel(language, "Time"), 7) +
               PadRight(TranslateLabel(language, "Group"), 30) +
               PadRight(TranslateLabel(language, "Event"), 11) +
               PadRight(TranslateLabel(language, "Type"), 20);
    };
    page.headingEnglish.caption = heading(s.OutputFormat);
    page.headingFrench.caption = heading(ReportLanguage::French);

    const bool french = s.Language == kFrench;
    const JuryTableType& jury = store.JuryTable;
    bool anyJury = false;
    // Member 4, the alternate, is enough on its own to bring up the heading.
    for (int member = 1; member <= 4; ++member) anyJury |= !Blank(jury[member].person);
    if (anyJury) {
        auto named = [&](int member) {
            std::string text = jury[member].person;
            if (!Blank(jury[member].nation)) text += " - " + jury[member].nation;
            return text;
        };
        page.lines.emplace_back(" ");
        page.lines.push_back(kOfficialIndent + std::string(french ? "*** Jury d`appel ***"
                                                                  : "*** Jury of Appeal ***"));
        for (int member = 1; member <= 3; ++member) {
            if (Blank(jury[member].person)) continue;
            page.lines.push_back(kOfficialIndent + named(member));
        }
        // The label is padded to 25, the width of the indent, so the alternate's name starts under
        // the members' names.
        if (!Blank(jury[4].person)) {
            // The label's trailing blank falls to the right-alignment, as it always printed.
            page.lines.push_back(PadLeft(french ? "Suppléant: "_w : "Alternate: ", 25) + named(4));
        }
    }

    const StringGrid& timeTable = store.GridTimeTable;
    const int perPage = std::max(1, forms.LinesPerPage(LayoutKind::Portrait));
    const size_t language = french ? 1 : 0;
    for (int row = kFirstRow; row < timeTable.RowCount(); ++row) {
        const int code = StrToInt(timeTable.Cell(TimeTableCol::Panels, row));
        const bool figures = timeTable.Cell(TimeTableCol::Event, row) == "0";
        // The block is built before its event line is written, because its length decides whether
        // both still fit on the page.
        const std::vector<std::string> block =
            OfficialsBlockLines(store, row, PanelCount(code), JudgesPerPanel(code), figures, true);
        // The 3 are the blank line, the event line and the second blank line pushed below: a block
        // of 20 lines asks for 23.
        const int size = static_cast<int>(block.size()) + 3;
        KeepBlockOnPage(page.lines, size, perPage);
        const int event = StrToInt(timeTable.Cell(TimeTableCol::Event, row));
        const int round = StrToInt(timeTable.Cell(TimeTableCol::Type, row));
        std::string eventName;
        if (event >= 0 && event < kEventTypeCount)
            eventName = store.EventTable[static_cast<size_t>(event)].names[language];
        std::string roundName;
        if (round >= 0 && round < kPhaseCount)
            roundName = store.PhaseTable[static_cast<size_t>(round)].names[language];
        std::string line =
            PadRight(timeTable.Cell(TimeTableCol::Day, row), 12) +
            PadRight(timeTable.Cell(TimeTableCol::Start, row), 7) +
            PadRight(AgeGroupReportName(store, timeTable.Cell(TimeTableCol::Group, row)), 30) +
            PadRight(eventName, 11);
        // A round named like its event isn't printed twice.
        if (roundName != eventName) line += PadRight(roundName, 20);
        page.lines.emplace_back(" ");
        page.lines.push_back(std::move(line));
        page.lines.emplace_back();
        page.lines.insert(page.lines.end(), block.begin(), block.end());
    }
}

// Writes to the layout only once an event is picked and found, so after a cancel or a failed
// search the page has nothing added to it.
bool BuildOfficialsEventReport(ReportForms& forms, const MainFormStore& store, Ui& ui,
                               const EventPicker& pick) {
    const std::optional<EventChoice> choice = pick(EventPickerSetup{});
    if (!choice) return false;
    // Event 0 is looked up under round 6 whatever the picker returned, and the title below uses
    // the same round.
    const int round = choice->event == 0 ? 6 : choice->round;
    const StringGrid& timeTable = store.GridTimeTable;
    // Events start at row 2, so 0 is free to mean not found.
    const int row = FindEventRow(timeTable, choice->group, choice->event, round).value_or(0);
    if (row == 0) {
        ShowEventNotFound(ui);
        return false;
    }
    const CompetitionSettings& s = store.Settings;
    ReportLayout& page = forms.portrait;
    page.compDates.caption = FormatEventDate(timeTable.Cell(TimeTableCol::Day, row),
                                             timeTable.Cell(TimeTableCol::Start, row), s);
    const int code = StrToInt(timeTable.Cell(TimeTableCol::Panels, row));
    AddOfficialsBlock(page.lines, store, row, PanelCount(code), JudgesPerPanel(code),
                      timeTable.Cell(TimeTableCol::Event, row) == "0", true);
    const std::string title = FormatEventTitle(
        timeTable, PickedEventOf(store, EventChoice{choice->group, choice->event, round, {}}), false);
    // Other report languages keep the caption the title already has.
    switch (s.OutputFormat) {
        case ReportLanguage::English:
            page.title.caption = "Officials " + title;
            break;
        case ReportLanguage::French:
            page.title.caption = "Officiels " + title;
            break;
        case ReportLanguage::EnglishAndFrench:
            page.title.caption = "Officials-Officiels " + title;
            break;
        default:
            break;
    }
    // The block carries its own labels, so headings the layout may still hold are removed.
    page.headingEnglish.caption.clear();
    page.headingFrench.caption.clear();
    return true;
}

}  // namespace tw
