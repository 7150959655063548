#include "scoring/scoring_setup.h"

#include <algorithm>
#include <map>
#include <optional>

#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/name_tables.h"
#include "data/panel_codes.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/text/cp1252_literal.h"
#include "scoring/entry_panel.h"
#include "scoring/event_settings.h"
#include "scoring/panel_marks.h"
#include "scoring/ranking.h"
#include "scoring/scoring2022.h"

namespace tw {

namespace {

constexpr int kRestOfWidth = -1;  // the name column takes what the others leave

bool Flag(const StringGrid& timeTable, int col, int row) { return timeTable.Cell(col, row) == "1"; }

// A judge count from a "Panel1-" cell: the system's own count unless the cell says otherwise.
int JudgeCountOf(const StringGrid& timeTable, int col, int row, int judgesPerPanel) {
    const std::string count = Trim(timeTable.Cell(col, row));
    if (count.empty()) return judgesPerPanel;
    return StrToInt(count);
}

// The officials list of an event, one seat after another.
class OfficialSlots {
public:
    explicit OfficialSlots(std::string list) : rest_(std::move(list)) {
        if (rest_.starts_with('^')) rest_.erase(0, 1);
    }
    // A list with too few seats gives its remainder (blank once a list ending in "^" is used up).
    std::string Next() { return Trim(TakeFirstToken(rest_, '^')); }

private:
    std::string rest_;
};

struct Role {
    TextPair name;
    int defaultJuror = 0;  // the jury member who sits when the seat is blank; 0 none
};

// The officials of an event in the order a routine's list holds them; a figures event's list
// has no second assistant referee.
const Role kOfficialRoles[] = {
    {{"Chief Recorder", "Compilateur en chef"}, 5}, {{"Referee", "Arbitre"}, 6},
    {{"Asst. Referee", "Arbitre adjoint"}, 0},      {{"Asst. Referee 2", "Arbitre adjoint"}, 0},
    {{"Asst. Recorder", "Compilateur adjoint"}, 0}, {{"Chief Judge", "Juge en chef"}, 7}};
constexpr size_t kSecondAssistantReferee = 3;

// The officials window made anew with its headings.
StringGrid& StartOfficials(ScoringSession& session, int rows, int language) {
    StringGrid& officials = session.ScoringOfficialsGrid;
    officials = StringGrid(2, rows);
    officials.SetRow(0, {"Position", language == kFrench ? "Nom" : "Name"});
    return officials;
}

std::string Seat(OfficialSlots& slots, const Role& role, const MainFormStore& store) {
    std::string name = slots.Next();
    if (name.empty() && role.defaultJuror > 0) name = store.JuryTable[role.defaultJuror].person;
    return name;
}

void SetOfficialRow(StringGrid& grid, int row, std::string_view role, std::string name) {
    grid.SetCell(0, row, std::string(role));
    grid.SetCell(1, row, std::move(name));
}

// The event being set up: its timetable row and the codes that pick its entries.
struct EventKeys {
    int row = 0;
    std::string group;
    std::string type;
    std::string round;
    std::string textOption;
    std::string merged;  // "*7*12*": the age groups scored together

    bool Includes(const StringGrid& entries, int entry) const {
        return entries.Cell(EntryCol::Event, entry) == type &&
               entries.Cell(EntryCol::Round, entry) == round &&
               merged.find("*" + entries.Cell(EntryCol::Group, entry) + "*") != std::string::npos;
    }
};

EventKeys ReadEventKeys(const MainFormStore& store, int row) {
    const StringGrid& tt = store.GridTimeTable;
    EventKeys keys;
    keys.row = row;
    keys.group = tt.Cell(TimeTableCol::Group, row);
    keys.type = tt.Cell(TimeTableCol::Event, row);
    keys.round = tt.Cell(TimeTableCol::Type, row);
    keys.textOption = tt.Cell(TimeTableCol::TextOption, row);
    // The codes are numbers; a cell that is none ends the set-up here.
    StrToInt(keys.group);
    StrToInt(keys.type);
    StrToInt(keys.round);
    keys.merged = MergedGroupList(store, keys.group, keys.type, keys.round);
    return keys;
}

int CarryOverPercentOf(const StringGrid& tt, int row) {
    const std::string percent = Trim(tt.Cell(TimeTableCol::CarryOverPercent, row));
    return percent.empty() ? 0 : StrToInt(percent);
}

// The scoring grid made anew with its headings and designed widths.
void StartScoringGrid(ScoringSession& session, int judges) {
    session.ScoringGrid = StringGrid(ScoringCol::Count(judges), 1);
    session.ScoringGrid.SetCurrentRow(1);
    session.ScoringGrid.SetTopRow(1);
    session.colWidths.assign(static_cast<size_t>(ScoringCol::Count(judges)), 0);
}

void SetColumn(ScoringSession& session, int col, std::string_view heading, int width) {
    session.ScoringGrid.SetCell(col, 0, std::string(heading));
    session.colWidths[static_cast<size_t>(col)] = width;
}

void SetCommonHeadings(ScoringSession& session, int judges, int language) {
    SetColumn(session, ScoringCol::Order, "#", 30);
    SetColumn(session, ScoringCol::Name, language == kFrench ? "Nom" : "Name", kRestOfWidth);
    SetColumn(session, ScoringCol::Rank, language == kFrench ? "Pos" : "Rank", 30);
    SetColumn(session, ScoringCol::Totals(judges), "Total", 45);
    SetColumn(session, ScoringCol::Routine(judges), "Routine", 45);
    SetColumn(session, ScoringCol::Penalties(judges), "Pen.", 25);
}

std::string AlternateHeading(bool hasAlternate, int language) {
    if (language == kFrench) return hasAlternate ? "Sup" : "Sup-Aucun";
    return hasAlternate ? "Alt" : "Alt-None";
}

// The status column: the entry's status and, for an entry that swims, its markers.
std::string StatusWithMarkers(const StringGrid& entries, int entry, int scoringRules) {
    std::string status = entries.Cell(EntryCol::Status, entry);
    if (status != "OK") return status;
    if (entries.Cell(EntryCol::Exhibition, entry) == "1") status += "[EX]";
    if (entries.Cell(EntryCol::Visitor, entry) == "1") status += scoringRules == 2 ? "[H]" : "[V]";
    if (entries.Cell(EntryCol::Virtual, entry) == "1") status += "[VT]";
    return status;
}

void BlankToZero(StringGrid& entries, int col, int entry, std::string_view zero) {
    if (entries.Cell(col, entry).empty()) entries.SetCell(col, entry, std::string(zero));
}

// The cells every system fills alike: entry row, order, name, rank, status and the hidden
// copies of the name, swimmers and reserves.
void FillEntryIdentity(ScoringSession& session, Competition& competition, int row, int entry) {
    StringGrid& grid = session.ScoringGrid;
    StringGrid& entries = competition.main.GridTeamComposition;
    const int judges = session.layout.judgesPerPanel;
    const std::string& type = entries.Cell(EntryCol::Event, entry);
    grid.SetCell(ScoringCol::EntryRow, row, std::to_string(entry));
    std::string order = entries.Cell(EntryCol::Order, entry);
    if (entries.Cell(EntryCol::Late, entry) == "1") order += "A";
    grid.SetCell(ScoringCol::Order, row, order);
    const std::string displayName =
        TeamDisplayName(entries, entry, false, competition.members.GridAllClubs);
    std::string name = ReplaceAll(",", "", displayName);
    if (type == "0" || type == "1" || type == "2" || type == "12" || IsIndividualEvent(type))
        name += ReplaceAll(",", "", entries.Cell(EntryCol::Swimmers, entry));
    grid.SetCell(ScoringCol::Name, row, name);
    grid.SetCell(ScoringCol::Status(judges), row,
                 StatusWithMarkers(entries, entry, competition.main.Settings.ScoringRules));
    grid.SetCell(ScoringCol::DisplayName(judges), row, displayName);
    grid.SetCell(ScoringCol::Swimmers(judges), row, entries.Cell(EntryCol::Swimmers, entry));
    grid.SetCell(ScoringCol::Reserves(judges), row, entries.Cell(EntryCol::Reserves, entry));
    grid.SetCell(ScoringCol::Rank, row, entries.Cell(EntryCol::Rank, entry));
}

void NormaliseStoredMarks(StringGrid& entries, int entry) {
    for (int col = EntryCol::Panel1Marks; col <= EntryCol::Panel4Marks; ++col)
        BlankToZero(entries, col, entry, ";;");
}

// A time not stored yet reads as none; one already stored stays as it is.
void NormaliseStoredTimes(StringGrid& entries, int entry) {
    for (int col : {EntryCol::WalkOnTime, EntryCol::DeckTime, EntryCol::RoutineTime})
        BlankToZero(entries, col, entry, "0:00");
}

std::vector<int> EventEntries(const Competition& competition, const EventKeys& keys) {
    const StringGrid& entries = competition.main.GridTeamComposition;
    std::vector<int> rows;
    for (int entry = 1; entry < entries.RowCount(); ++entry)
        if (keys.Includes(entries, entry)) rows.push_back(entry);
    return rows;
}

void NoEntriesMessage(Ui& ui) {
    ui.Message(MessageKind::Information,
               {"Either no swimmers/teams have been added to the event\ror\rYou have selected "
                "Figures and have not seen them from the Events section",
                "Soit qu`aucune nageuse/équipe n`a été ajoutée à l`épreuve\rOU\rVous avez "
                "sélectionné des figures\ret vous ne les avez pas vues dans la section des "
                "épreuves"_w});
}

// Sorts the rows by start order; an order that is no number leaves them as they came.
void SortByStartOrder(ScoringSession& session) {
    try {
        SortGridRangeByOrder(session.ScoringGrid, ScoringCol::Order, 1, 0);
    } catch (const ConvertError&) {
    }
}

// The page settles on the first entry that has not scratched, committed once so that the event
// is ranked.
SetupResult FinishSetup(ScoringSession& session, Competition& competition,
                        const CommitContext& context) {
    session.layout.setupInProgress = false;
    session.commitInProgress = false;
    session.ThreePanelOrClassicPanel().okTag = 0;
    StringGrid& grid = session.ScoringGrid;
    grid.SetCurrentRow(1);
    grid.SetTopRow(1);
    ShowRow(session, competition, 1);
    const bool scratched = grid.Cell(ScoringCol::Status(session.layout.judgesPerPanel), 1) == "SCR";
    CommitRow(session, competition, scratched, context);
    return SetupResult::Ready;
}

void ResetForNoEvent(ScoringSession& session, ScoreEntryPanel& panel) {
    panel.okTag = 99;
    session.layout.eventRow = 0;
}

// The scoring grid of a routine: one column a judge; the carried points and the championship
// total ("Combined" after prelims) only when points are carried over from `carriedFrom`.
void SetRoutineColumns(ScoringSession& session, const MainFormStore& store, const EventKeys& keys,
                       int judges, int language, const std::string* carriedFrom) {
    StartScoringGrid(session, judges);
    SetCommonHeadings(session, judges, language);
    const bool prelims = [&] {
        const int round = StrToInt(keys.round);
        if (round < 0 || round >= kPhaseCount) return false;
        return store.PhaseTable[static_cast<size_t>(round)]
                   .names[language == kFrench ? kFrench : kEnglish]
                   .find("Prelims") != std::string::npos;
    }();
    const bool carrying = carriedFrom != nullptr;
    SetColumn(session, ScoringCol::CarriedPoints, carrying ? *carriedFrom : "", carrying ? 60 : 0);
    SetColumn(session, ScoringCol::PanelNames, "", 40);
    for (int judge = 1; judge <= judges; ++judge)
        SetColumn(session, ScoringCol::FirstJudge + judge - 1, "Jd " + std::to_string(judge), 35);
    SetColumn(session, ScoringCol::JudgeTotals(judges), "JD Tot", 0);
    SetColumn(session, ScoringCol::Championship(judges),
              carrying ? (prelims ? "Combined" : "Champ") : "", carrying ? 45 : 0);
}

}  // namespace

ScoringSystem EventScoringSystem(const StringGrid& timeTable, int row) {
    if (Flag(timeTable, TimeTableCol::PanelSystem3, row)) return ScoringSystem::ThreePanel;
    if (Flag(timeTable, TimeTableCol::AwardSystem2022, row)) return ScoringSystem::System2022;
    return ScoringSystem::Classic;
}

EventDay EventDayOf(std::string_view day, std::string_view today) {
    if (day < today) return EventDay::Past;
    if (day == today) return EventDay::Today;
    return EventDay::Future;
}

SetupResult SetupScoringEvent(ScoringSession& session, Competition& competition, int line,
                              const CommitContext& context, const ScoreChooser& chooseScores) {
    const StringGrid& tt = competition.main.GridTimeTable;
    switch (line < 1 ? ScoringSystem::Classic : EventScoringSystem(tt, line + 1)) {
        case ScoringSystem::ThreePanel:
            return SetupRoutineScoring(session, competition, line, context, chooseScores);
        case ScoringSystem::System2022:
            return SetupScoring2022(session, competition, line, context, chooseScores);
        case ScoringSystem::Classic:
            return SetupFiguresScoring(session, competition, line, context);
    }
    return SetupResult::NoEvent;
}

SetupResult SetupFiguresScoring(ScoringSession& session, Competition& competition, int line,
                                const CommitContext& context) {
    Ui& ui = context.ui;
    ScoreEntryPanel& panel = session.classicPanel;
    if (line < 1) {
        ResetForNoEvent(session, panel);
        return SetupResult::NoEvent;
    }
    MainFormStore& store = competition.main;
    const StringGrid& tt = store.GridTimeTable;
    const int language = store.Settings.Language;
    const int row = line + 1;
    panel.okTag = 99;
    session.technicalRoutine = false;
    CurrentPanelLayout& layout = session.layout;
    layout.eventRow = row;
    layout.setupInProgress = true;

    const EventKeys keys = ReadEventKeys(store, row);
    const int code = StrToInt(tt.Cell(TimeTableCol::Panels, row));
    const int panels = PanelCount(code);
    const int judges = JudgesPerPanel(code);
    layout.panels = panels;
    layout.judgesPerPanel = judges;
    layout.figuresCount = FigureCount(StrToInt(tt.Cell(TimeTableCol::FiguresCount, row)));
    layout.specialTitles = Flag(tt, TimeTableCol::CustomFiguresTitles, row);
    layout.threePanel = false;
    layout.system2022 = false;
    layout.figures = true;
    layout.carryOverPercent = CarryOverPercentOf(tt, row);
    for (int slot = 1; slot <= 4; ++slot)
        layout.judgeCounts[slot - 1] =
            JudgeCountOf(tt, TimeTableCol::Panel1 + slot - 1, row, judges);
    LoadEventScoringSettings(session.settings, session.callButtons, tt, false, row, panels);
    session.lastScorePosition = 11;

    // Officials: the judges of each panel, five officials, and whether an alternate sits. A
    // figures event lists the judges first and the alternates last; a routine lists its
    // officials first and each panel's alternate after its judges.
    StringGrid& officials = StartOfficials(session, 4 * judges + 6, language);
    OfficialSlots slots(tt.Cell(TimeTableCol::Judge, row));
    const bool routine = keys.type != "0";
    std::array<std::string, 6> officialSeats;  // a routine's: the second assistant referee too
    if (routine)
        for (std::string& seat : officialSeats) seat = slots.Next();
    panel.hasAlternate = false;
    for (int figure = 1; figure <= 4; ++figure) {
        for (int judge = 1; judge <= judges; ++judge)
            SetOfficialRow(officials, (figure - 1) * judges + judge,
                           "Figure " + std::to_string(figure) + " - " + std::to_string(judge),
                           slots.Next());
        if (routine && !slots.Next().empty()) panel.hasAlternate = true;
    }
    int officialRow = 4 * judges + 1;
    for (size_t i = 0; i < officialSeats.size(); ++i) {
        if (i == kSecondAssistantReferee) continue;
        const Role& role = kOfficialRoles[i];
        std::string name = routine ? officialSeats[i] : slots.Next();
        if (name.empty() && role.defaultJuror > 0) name = store.JuryTable[role.defaultJuror].person;
        SetOfficialRow(officials, officialRow++, role.name.In(language), std::move(name));
    }
    if (!routine)
        for (int figure = 1; figure <= 4; ++figure)
            if (!slots.Next().empty()) panel.hasAlternate = true;

    // The grid's columns and the panel's headings.
    StartScoringGrid(session, judges);
    SetCommonHeadings(session, judges, language);
    SetColumn(session, ScoringCol::PanelNames, "DD", 40);
    for (int judge = 1; judge <= judges; ++judge) {
        std::string heading = "Jd " + std::to_string(judge);
        if (layout.specialTitles && judge <= 3)
            heading = std::array{"Ctrl", "Dsgn", "E/H"}[judge - 1];
        SetColumn(session, ScoringCol::FirstJudge + judge - 1, heading, 35);
    }
    SetColumn(session, ScoringCol::JudgeTotals(judges), "JD Tot", 40);
    panel.judgeHeadings = {};
    for (int judge = 1; judge <= std::min(judges, 7); ++judge)
        panel.judgeHeadings[judge - 1] =
            session.ScoringGrid.Cell(ScoringCol::FirstJudge + judge - 1, 0);
    panel.judgeHeadings[7] = AlternateHeading(panel.hasAlternate, language);
    session.showTeamEnabled = false;

    // The age group's figures: their difficulties weight the panels and name the rows.
    const int group = StrToInt(keys.group);
    std::string difficulties;
    panel.rowCaptions = {};
    if (AgeGroupTableType::Contains(group)) {
        AgeGroups& ageGroup = store.AgeGroupTable[group];
        for (int figure = 1; figure <= 4; ++figure) {
            GroupFigure& f = ageGroup.figures[static_cast<size_t>(figure - 1)];
            if (Trim(f.degreeOfDifficulty).empty()) f.degreeOfDifficulty = "0.0";
            session.figureDifficulties[static_cast<size_t>(figure - 1)] =
                StrToFloat(f.degreeOfDifficulty);
            panel.rowCaptions[static_cast<size_t>(figure - 1)] =
                f.text + " [" + f.degreeOfDifficulty + "]";
            if (figure > 1) difficulties += ";";
            difficulties += "[" + f.degreeOfDifficulty + "]";
        }
    }

    StringGrid& entries = store.GridTeamComposition;
    const std::vector<int> rows = EventEntries(competition, keys);
    layout.entryCount = static_cast<int>(rows.size());
    StringGrid& grid = session.ScoringGrid;
    for (int entry : rows) {
        const int gridRow = grid.RowCount();
        grid.SetRowCount(gridRow + 1);
        for (int col : {EntryCol::CarriedPoints, EntryCol::Score, EntryCol::ChampionshipTotal})
            BlankToZero(entries, col, entry, "0.0000");
        NormaliseStoredMarks(entries, entry);
        for (int col :
             {EntryCol::Penalty1, EntryCol::Penalty2, EntryCol::Penalty3, EntryCol::Penalty4}) {
            const std::string& penalty = entries.Cell(col, entry);
            if (penalty.empty() || penalty == "0") entries.SetCell(col, entry, "0.0");
        }
        NormaliseStoredTimes(entries, entry);
        FillEntryIdentity(session, competition, gridRow, entry);
        grid.SetCell(ScoringCol::CarriedPoints, gridRow,
                     entries.Cell(EntryCol::CarriedPoints, entry));
        grid.SetCell(ScoringCol::PanelNames, gridRow, difficulties);
        std::string judgeTotals;
        std::string totals;
        for (int p = 1; p <= panels; ++p) {
            const std::string& scores = entries.Cell(EntryCol::Panel1Marks + p - 1, entry);
            ShowPanelMarks(session, p, gridRow, scores, false);
            if (p > 1) {
                judgeTotals += ";";
                totals += ";";
            }
            judgeTotals += FormatFloat("##0.0", SumPanelScores(scores, judges));
            totals += entries.Cell(EntryCol::Panel1Points + p - 1, entry);
        }
        grid.SetCell(ScoringCol::JudgeTotals(judges), gridRow, judgeTotals);
        grid.SetCell(ScoringCol::Totals(judges), gridRow, totals);
        grid.SetCell(ScoringCol::Routine(judges), gridRow, entries.Cell(EntryCol::Score, entry));
        grid.SetCell(ScoringCol::Penalties(judges), gridRow,
                     entries.Cell(EntryCol::Penalty1, entry) + ";" +
                         entries.Cell(EntryCol::Penalty2, entry) + ";" +
                         entries.Cell(EntryCol::Penalty3, entry) + ";" +
                         entries.Cell(EntryCol::Penalty4, entry) + ";");
        grid.SetCell(ScoringCol::Championship(judges), gridRow,
                     entries.Cell(EntryCol::ChampionshipTotal, entry));
    }

    panel.penaltyShown = {true, true, panels == 4, panels == 4};
    session.panelKind = EntryPanelKind::Classic;
    if (rows.empty()) {
        NoEntriesMessage(ui);
        return SetupResult::NoEntries;
    }
    SortByStartOrder(session);
    ArrangeScoreEntryControls(session, true, panels);
    return FinishSetup(session, competition, context);
}

namespace {

// Where a routine's carried points come from.
struct CarryOverSource {
    bool figures = false;
    bool found = false;
    std::string name = "????";
    std::string group, type, round;
};

CarryOverSource FindCarryOverSource(const MainFormStore& store, int row, Ui& ui) {
    const StringGrid& tt = store.GridTimeTable;
    const int language = store.Settings.Language;
    CarryOverSource source;
    if (Flag(tt, TimeTableCol::CarryOverFigures, row)) {
        source.figures = true;
        source.found = true;
        source.name = "Figures";
        return source;
    }
    const std::string& code = tt.Cell(TimeTableCol::CarryOverCode, row);
    for (int r = 2; r < tt.RowCount(); ++r) {
        if (tt.Cell(TimeTableCol::Code, r) != code) continue;
        source.found = true;
        source.group = tt.Cell(TimeTableCol::Group, r);
        source.type = tt.Cell(TimeTableCol::Event, r);
        source.round = tt.Cell(TimeTableCol::Type, r);
        source.name = EventTypeName(store, language == kFrench ? kFrench : kEnglish, source.type);
        source.figures = source.type == "0";
    }
    if (!source.found) {
        ui.Message(MessageKind::Information,
                   {"Could not find event code\r" + code + "\rto carry over points.",
                    std::string("Pas en mesure de trouver le code de l`événement\r"_w) + code +
                        "\rpour reporter les points"});
    }
    return source;
}

std::string SwimmerOf(std::string_view framed) {
    std::string name(framed);
    if (name.starts_with(';')) name.erase(0, 1);
    if (name.ends_with(';')) name.pop_back();
    return Trim(name);
}

// The figures scores of a team's swimmers: each swimmer's figures entry, the operator choosing
// where a swimmer swam figures more than once. The sum divided by the team's size.
std::string CarriedFromFigures(Competition& competition, int entry, Ui& ui,
                               const ScoreChooser& chooseScores) {
    const MainFormStore& store = competition.main;
    const StringGrid& entries = store.GridTeamComposition;
    const std::string& team = entries.Cell(EntryCol::Swimmers, entry);
    const int language = store.Settings.Language;
    std::map<std::string, std::vector<int>> found;  // swimmers list -> figures entries
    std::vector<std::string> order;
    for (int r = 1; r < entries.RowCount(); ++r) {
        if (entries.Cell(EntryCol::Event, r) != "0") continue;
        const std::string& swimmer = entries.Cell(EntryCol::Swimmers, r);
        if (swimmer.size() < 3 || team.find(swimmer) == std::string::npos) continue;
        if (entries.Cell(EntryCol::Status, r) == "PRE") continue;
        if (!found.contains(swimmer)) order.push_back(swimmer);
        found[swimmer].push_back(r);
    }
    long double total = 0;
    int scored = 0;
    const std::string clubWord = store.Settings.CountryMode == 1 ? "Country: " : "Club: ";
    for (const std::string& swimmer : order) {
        const std::vector<int>& rows = found[swimmer];
        int chosen = rows.front();
        if (rows.size() > 1 && chooseScores) {
            std::vector<std::string> candidates;
            for (int r : rows) {
                const int group = StrToIntDef(entries.Cell(EntryCol::Group, r), 0);
                std::string score = entries.Cell(EntryCol::Score, r);
                candidates.push_back((score.empty() ? "0" : score) + "   " +
                                     (AgeGroupTableType::Contains(group)
                                          ? store.AgeGroupTable[group].alternateName
                                          : std::string()));
            }
            const std::string caption =
                (language == kFrench ? "Nageuse: " : "Swimmer: ") + SwimmerOf(swimmer);
            const int pick = chooseScores(
                caption, clubWord + entries.Cell(EntryCol::Club, rows.front()), candidates);
            chosen = rows[static_cast<size_t>(std::clamp(pick, 0, int(rows.size()) - 1))];
        }
        const std::string& score = entries.Cell(EntryCol::Score, chosen);
        total += score.empty() ? 0 : StrToFloat(score);
        ++scored;
    }
    const int size = CountListItems(team);
    std::string name = TeamDisplayName(competition.main.GridTeamComposition, entry, false,
                                       competition.members.GridAllClubs);
    const std::string& type = entries.Cell(EntryCol::Event, entry);
    if (type == "3" && store.Settings.AutoTeamPenalty && scored < size) {
        ui.Message(
            MessageKind::Information,
            {"TEAM: " + name + "\rOnly " + std::to_string(scored) +
                 " swimmers scored figures.\rDouble check the team composition",
             std::string("ÉQUIPE: "_w) + name + "\rSeulement " + std::to_string(scored) +
                 std::string(" nageuses qui ont obtenues des points dans les figures.\rDouble "
                             "vérification de la composition de l`équipe"_w)});
    }
    if (size < 1) return "0.0000";
    if (scored != size) {
        ui.Message(MessageKind::Information,
                   "Could not find figures scores for all swimmers in team: \r" + name + "\rOnly " +
                       std::to_string(scored) +
                       " scores were/was found.\rWe will divide the total by the " +
                       std::to_string(size) + " swimmers on the team.");
    }
    return FormatFloat("##0.0000", total / size);
}

// The score of the same team in the routine the event carries over from.
std::string CarriedFromRoutine(Competition& competition, int entry, const EventKeys& keys,
                               const CarryOverSource& source, Ui& ui,
                               const ScoreChooser& chooseScores) {
    StringGrid& entries = competition.main.GridTeamComposition;
    const StringGrid& clubs = competition.members.GridAllClubs;
    const std::string name = TeamDisplayName(entries, entry, false, clubs);
    std::vector<int> rows;
    for (int r = 1; r < entries.RowCount(); ++r) {
        if (keys.merged.find("*" + entries.Cell(EntryCol::Group, r) + "*") == std::string::npos)
            continue;
        if (entries.Cell(EntryCol::Event, r) != source.type ||
            entries.Cell(EntryCol::Round, r) != source.round ||
            entries.Cell(EntryCol::Status, r) == "PRE")
            continue;
        if (TeamDisplayName(entries, r, false, clubs) == name) {
            BlankToZero(entries, EntryCol::Score, r, "0.00");
            rows.push_back(r);
        }
    }
    if (rows.empty()) {
        ui.Message(MessageKind::Information,
                   "Could not find scores for\r" + name +
                       "\r\rIf you specified a custom team name,\rmake sure it is the same "
                       "for both events");
        return "0.0000";
    }
    int chosen = rows.front();
    if (rows.size() > 1) {
        auto same = std::ranges::find_if(rows, [&](int r) {
            return entries.Cell(EntryCol::Swimmers, r) == entries.Cell(EntryCol::Swimmers, entry);
        });
        if (same != rows.end()) {
            chosen = *same;
        } else if (chooseScores) {
            std::vector<std::string> candidates;
            for (int r : rows)
                candidates.push_back(entries.Cell(EntryCol::Score, r) + "   " +
                                     entries.Cell(EntryCol::Swimmers, r));
            const int language = competition.main.Settings.Language;
            const int pick =
                chooseScores((language == kFrench ? "Nageuse: " : "Swimmer: ") + name,
                             (competition.main.Settings.CountryMode == 1 ? "Country: " : "Club: ") +
                                 entries.Cell(EntryCol::Club, entry),
                             candidates);
            chosen = rows[static_cast<size_t>(std::clamp(pick, 0, int(rows.size()) - 1))];
        }
    }
    return entries.Cell(EntryCol::Score, chosen);
}

// A team short of eight swimmers is proposed a penalty for each one missing, once.
void ProposeTeamPenalty(Competition& competition, int entry, Ui& ui) {
    StringGrid& entries = competition.main.GridTeamComposition;
    const CompetitionSettings& settings = competition.main.Settings;
    const int swimmers = CountListItems(entries.Cell(EntryCol::Swimmers, entry));
    if (swimmers >= 8) return;
    const bool quarter = settings.ScoringRules == 2;
    const long double penalty = (8 - swimmers) * (quarter ? 0.25L : 0.5L);
    std::string stored = Trim(FloatToStr(-penalty));
    if (stored.find('.') == std::string::npos) stored += ".0";
    const std::string current = Trim(entries.Cell(EntryCol::Penalty2, entry));
    if (current == stored || !(current.empty() || current == "0.0")) return;
    const std::string shown = FormatFloat(quarter ? "0.00" : "0.0", penalty);
    const std::string name =
        TeamDisplayName(entries, entry, false, competition.members.GridAllClubs);
    const std::string count = std::to_string(swimmers);
    const Bilingual question{
        "TEAM: " + name + "\rOnly has " + count +
            " swimmers.\rEither change the team penalty setting\ror change the Team "
            "Composition\ror assess a " +
            shown + (quarter ? " point penalty.\r\r" : " point penalty\r\r") +
            "Press YES to assessed the penalty now.",
        std::string("ÉQUIPE: "_w) + name + "\rNe compte que " + count +
            std::string(" nageuses.\rModifiez la modalité de pénalité de l`équipe ou\rmodifies la "
                        "composition de l`équipe ou\rdéterminez une pénalité de "_w) +
            std::string(shown) +
            std::string(" points\r\rCliquer OUI pour accepter le penalité maintenant."_w)};
    if (ui.Ask(question, Buttons::YesNo, MessageKind::Warning) == Answer::Yes)
        entries.SetCell(EntryCol::Penalty2, entry, stored);
}

std::string WeightCaption(std::string_view name, int weight) {
    return std::string(name) + std::to_string(weight) + "%";
}

}  // namespace

SetupResult SetupRoutineScoring(ScoringSession& session, Competition& competition, int line,
                                const CommitContext& context, const ScoreChooser& chooseScores) {
    Ui& ui = context.ui;
    ScoreEntryPanel& panel = session.threePanelPanel;
    if (line < 1) {
        ResetForNoEvent(session, panel);
        return SetupResult::NoEvent;
    }
    MainFormStore& store = competition.main;
    const StringGrid& tt = store.GridTimeTable;
    const int language = store.Settings.Language;
    const int row = line + 1;
    panel.okTag = 99;
    CurrentPanelLayout& layout = session.layout;
    layout.eventRow = row;
    layout.setupInProgress = true;

    const EventKeys keys = ReadEventKeys(store, row);
    const int code = StrToInt(tt.Cell(TimeTableCol::Panels, row));
    const int judges = JudgesPerPanel(code);
    const bool technical = keys.textOption == "3";
    const int panels = technical ? 2 : PanelCount(code);
    session.technicalRoutine = technical;
    layout.panels = panels;
    layout.judgesPerPanel = judges;
    layout.threePanel = true;
    layout.system2022 = false;
    layout.figures = false;
    layout.specialTitles = Flag(tt, TimeTableCol::CustomFiguresTitles, row);
    layout.carryOverPercent = CarryOverPercentOf(tt, row);
    const bool carrying = layout.carryOverPercent != 0;
    for (int slot = 1; slot <= 7; ++slot) {
        const int col = TimeTableCol::Panel1 + std::min(slot, 3) - 1;
        layout.judgeCounts[slot - 1] =
            slot <= 3 || technical ? JudgeCountOf(tt, col, row, judges) : judges;
    }
    LoadEventScoringSettings(session.settings, session.callButtons, tt, true, row, panels);
    const CarryOverSource source =
        carrying ? FindCarryOverSource(store, row, ui) : CarryOverSource{};
    session.lastScorePosition = 11;

    // Officials: six officials, then each panel's judges and alternate, then four assistants.
    StringGrid& officials = StartOfficials(session, 3 * judges + 14, language);
    OfficialSlots slots(tt.Cell(TimeTableCol::Judge, row));
    int officialRow = 1;
    for (const Role& role : kOfficialRoles)
        SetOfficialRow(officials, officialRow++, role.name.In(language), Seat(slots, role, store));
    const std::array<TextPair, 3> prefixes =
        technical ? std::array<TextPair, 3>{TextPair("Exec "), TextPair("Impr "), TextPair("Elem ")}
        : layout.specialTitles
            ? std::array<TextPair, 3>{TextPair("Exec "), TextPair("A/I  ", "I/A  "),
                                      TextPair("Syn  ")}
            : std::array<TextPair, 3>{TextPair("Exec "), TextPair("A/I  ", "I/A  "),
                                      TextPair("Diff ")};
    panel.hasAlternate = false;
    for (int p = 1; p <= 3; ++p) {
        for (int judge = 1; judge <= judges; ++judge)
            SetOfficialRow(officials, officialRow++,
                           std::string(prefixes[static_cast<size_t>(p - 1)].In(language)) +
                               std::to_string(judge),
                           slots.Next());
        std::string alternate = slots.Next();
        if (!alternate.empty()) panel.hasAlternate = true;
        SetOfficialRow(officials, officialRow++, language == kFrench ? "Suppléant"_w : "Alternate",
                       std::move(alternate));
    }
    const std::string_view assistant =
        store.Settings.ScoringRules == 0
            ? (language == kFrench ? "Juge Asst." : "Asst. Judge")
            : (language == kFrench ? "Monitrice Tech." : "Tech. Monitor");
    for (int i = 0; i < 4; ++i) SetOfficialRow(officials, officialRow++, assistant, slots.Next());

    // The grid's columns and the panel's headings.
    SetRoutineColumns(session, store, keys, judges, language, carrying ? &source.name : nullptr);
    panel.judgeHeadings = {};
    for (int judge = 1; judge <= std::min(judges, 7); ++judge)
        panel.judgeHeadings[judge - 1] = "Jd " + std::to_string(judge);
    panel.judgeHeadings[7] = AlternateHeading(panel.hasAlternate, language);
    const std::string& type = keys.type;
    session.showTeamEnabled = type == "2" || type == "3" || type == "4" || type == "5" ||
                              type == "11" || type == "12" || type == "14";

    // Each row's name: the panels with their weights, then a technical routine's elements.
    const std::array<int, 3>& weights = session.settings.weights[technical ? 3 : 2];
    panel.rowCaptions = {};
    std::string shortNames;
    if (technical) {
        for (int p = 0; p < 2; ++p)
            panel.rowCaptions[static_cast<size_t>(p)] =
                WeightCaption(PanelNameTable[static_cast<size_t>(9 + p)].In(language),
                              weights[static_cast<size_t>(p)]);
        for (int element = 1; element <= 5; ++element) {
            const std::string& name =
                session.settings.elementNames[static_cast<size_t>(element - 1)];
            const std::string dd = FormatFloat(
                "0.0", session.settings.elementFactors[static_cast<size_t>(element - 1)]);
            panel.rowCaptions[static_cast<size_t>(element + 1)] =
                name.empty() ? "Element #" + std::to_string(element) + " " + dd : name + " " + dd;
        }
        shortNames = std::string(PanelAbbreviationTable[9].In(language)) + ";" +
                     std::string(PanelAbbreviationTable[10].In(language)) +
                     ";E. 1;E. 2;E. 3;E. 4;E. 5";
    } else if (layout.specialTitles) {
        const std::array<std::string_view, 3> names{"Execution ", "Artistic Impression ",
                                                    "Synchronization "};
        for (int p = 0; p < 3; ++p)
            panel.rowCaptions[static_cast<size_t>(p)] =
                WeightCaption(names[static_cast<size_t>(p)], weights[static_cast<size_t>(p)]);
        shortNames = "Exe;A/I;Syn";
    } else {
        for (int p = 0; p < 3; ++p) {
            panel.rowCaptions[static_cast<size_t>(p)] =
                WeightCaption(PanelNameTable[static_cast<size_t>(6 + p)].In(language),
                              weights[static_cast<size_t>(p)]);
            if (p > 0) shortNames += ";";
            shortNames += PanelAbbreviationTable[static_cast<size_t>(6 + p)].In(language);
        }
    }

    StringGrid& entries = store.GridTeamComposition;
    const std::vector<int> rows = EventEntries(competition, keys);
    layout.entryCount = static_cast<int>(rows.size());
    StringGrid& grid = session.ScoringGrid;
    for (int entry : rows) {
        const int gridRow = grid.RowCount();
        grid.SetRowCount(gridRow + 1);
        FillEntryIdentity(session, competition, gridRow, entry);
        BlankToZero(entries, EntryCol::CarriedPoints, entry, "0.0000");
        grid.SetCell(ScoringCol::CarriedPoints, gridRow,
                     entries.Cell(EntryCol::CarriedPoints, entry));
        // Teams and acrobatic routines swim eight, as the setting says.
        if ((type == "3" || type == "14") && store.Settings.AutoTeamPenalty)
            ProposeTeamPenalty(competition, entry, ui);
        if (carrying && source.found) {
            grid.SetCell(ScoringCol::CarriedPoints, gridRow,
                         source.figures ? CarriedFromFigures(competition, entry, ui, chooseScores)
                                        : CarriedFromRoutine(competition, entry, keys, source, ui,
                                                             chooseScores));
        }
        grid.SetCell(ScoringCol::PanelNames, gridRow, shortNames);
        BlankToZero(entries, EntryCol::Score, entry, "0.0000");
        grid.SetCell(ScoringCol::Routine(judges), gridRow, entries.Cell(EntryCol::Score, entry));
        BlankToZero(entries, EntryCol::ChampionshipTotal, entry, "0.0000");
        entries.SetCell(EntryCol::CarriedPoints, entry,
                        grid.Cell(ScoringCol::CarriedPoints, gridRow));
        grid.SetCell(ScoringCol::Championship(judges), gridRow,
                     entries.Cell(EntryCol::ChampionshipTotal, entry));
        std::string totals = entries.Cell(EntryCol::Panel1Points, entry) + ";" +
                             entries.Cell(EntryCol::Panel2Points, entry);
        if (panels == 3 || technical) totals += ";" + entries.Cell(EntryCol::Panel3Points, entry);
        grid.SetCell(ScoringCol::Totals(judges), gridRow, totals);

        NormaliseStoredMarks(entries, entry);
        for (int col : {EntryCol::Penalty1, EntryCol::Penalty2}) {
            const std::string& penalty = entries.Cell(col, entry);
            if (penalty.empty() || penalty == "0") entries.SetCell(col, entry, "0.0");
        }
        entries.SetCell(EntryCol::Penalty3, entry, "0.0");
        entries.SetCell(EntryCol::Penalty4, entry, "0.0");
        grid.SetCell(ScoringCol::Penalties(judges), gridRow,
                     entries.Cell(EntryCol::Penalty1, entry) + ";" +
                         entries.Cell(EntryCol::Penalty2, entry) + ";");
        NormaliseStoredTimes(entries, entry);

        ShowPanelMarks(session, 1, gridRow, entries.Cell(EntryCol::Panel1Marks, entry), false);
        if (panels > 1)
            ShowPanelMarks(session, 2, gridRow, entries.Cell(EntryCol::Panel2Marks, entry), false);
        if (panels > 2)
            ShowPanelMarks(session, 3, gridRow, entries.Cell(EntryCol::Panel3Marks, entry), false);
        if (technical)
            for (int slot = 3; slot <= 7; ++slot)
                ShowPanelMarks(session, slot, gridRow, entries.Cell(EntryCol::Panel3Marks, entry),
                               true);
    }

    panel.penaltyShown = {true, true, false, false};
    session.panelKind = EntryPanelKind::ThreePanel;
    if (rows.empty()) {
        NoEntriesMessage(ui);
        return SetupResult::NoEntries;
    }
    SortByStartOrder(session);
    ArrangeThreePanelEntryControls(session);
    return FinishSetup(session, competition, context);
}

namespace {

// A 2022 panel's judges: three to five, whose marks the averages are defined for.
std::optional<Bilingual> RefusedPanel(std::string_view panel, int judges) {
    if (judges >= 3 && judges <= 5) return std::nullopt;
    return Bilingual{
        "The " + std::string(panel) + " panel of this event has " + std::to_string(judges) +
            " judges.\rUnder the new scoring system a panel has 3, 4 or 5 judges.\r"
            "Please change the judges per panel of the event in the timetable.",
        std::string("Le panel ") + std::string(panel) + std::string(" de cette épreuve a "_w) +
            std::to_string(judges) +
            std::string(" juges.\rAvec le nouveau système de pointage un panel a 3, 4 ou 5 "
                        "juges."_w)};
}

const char* const kSyncLabels2022[] = {"STC Small (", "STC Obvious (", "STC Major ("};

}  // namespace

SetupResult SetupScoring2022(ScoringSession& session, Competition& competition, int line,
                             const CommitContext& context, const ScoreChooser& chooseScores) {
    Ui& ui = context.ui;
    JudgeGridPanel& panel = session.panel2022;
    panel.okTag = 99;
    if (line < 1) {
        ResetForNoEvent(session, session.classicPanel);
        return SetupResult::NoEvent;
    }
    MainFormStore& store = competition.main;
    const StringGrid& tt = store.GridTimeTable;
    const int language = store.Settings.Language;
    const int row = line + 1;

    // The event's panels first: nothing is laid out for an event that cannot be scored.
    const int code = StrToInt(tt.Cell(TimeTableCol::Panels, row));
    const int judges = JudgesPerPanel(code);
    const int sync = PanelOfSystem(code);
    const int elementJudges = JudgeCountOf(tt, TimeTableCol::Panel1, row, judges);
    const int impressionJudges = JudgeCountOf(tt, TimeTableCol::Panel2, row, judges);
    CurrentElementLayout elements;
    elements.RequiredElementCount = StrToInt(Trim(tt.Cell(TimeTableCol::Tech1, row)));
    elements.HybridCount = StrToInt(Trim(tt.Cell(TimeTableCol::Tech2, row)));
    elements.AcrobaticCount = StrToInt(Trim(tt.Cell(TimeTableCol::Tech3, row)));
    elements.ElementCount =
        elements.RequiredElementCount + elements.HybridCount + elements.AcrobaticCount;
    elements.SyncJudgeCount = sync;
    elements.DtcCount = StrToIntDef(Trim(tt.Cell(TimeTableCol::DTCCount, row)), 0);
    std::optional<Bilingual> refusal = RefusedPanel("elements", elementJudges);
    if (!refusal) refusal = RefusedPanel("artistic impression", impressionJudges);
    if (!refusal && (sync < 1 || sync > 3))
        refusal = Bilingual("This event has no panel choice of the new scoring system.");
    if (!refusal && elements.ElementCount < 1)
        refusal = Bilingual("A minimum of 1 Element is required with the new scoring system.");
    if (!refusal && elements.ElementCount > 12)
        refusal = Bilingual("A maximum of 12 Elements with the new scoring system.");
    if (refusal) {
        ui.Message(MessageKind::Warning, *refusal);
        ResetForNoEvent(session, session.classicPanel);
        session.panelKind = EntryPanelKind::None;
        return SetupResult::Refused;
    }

    CurrentPanelLayout& layout = session.layout;
    layout.eventRow = row;
    layout.setupInProgress = true;
    const EventKeys keys = ReadEventKeys(store, row);
    session.technicalRoutine = false;
    layout.panels = 2;
    layout.judgesPerPanel = judges;
    layout.judgeCounts.fill(judges);
    layout.judgeCounts[0] = elementJudges;
    layout.judgeCounts[1] = impressionJudges;
    layout.judgeCounts[2] = sync;
    layout.threePanel = false;
    layout.system2022 = true;
    layout.figures = false;
    layout.specialTitles = false;
    layout.carryOverPercent = CarryOverPercentOf(tt, row);
    const bool carrying = layout.carryOverPercent != 0;
    panel.elements = elements;
    panel.factors = LoadElementFactors(tt, row);
    panel.mixedDuet = IsMixedDuetEvent(keys.type);
    panel.judges = judges;
    panel.elementJudges = elementJudges;
    panel.impressionJudges = impressionJudges;
    panel.carryOverPercent = layout.carryOverPercent;
    panel.usRules = store.Settings.ScoringRules == 2;
    const std::string howToType =
        "\rPress + or tab to accept\rTimed to the 1/10 second, no need for decimals or colon";
    panel.timeHints = {"0:" + tt.Cell(TimeTableCol::SecondsWalkOn, row) + howToType,
                       "0:" + tt.Cell(TimeTableCol::SecondsDeck, row) + howToType,
                       tt.Cell(TimeTableCol::MinutesRoutine, row) + ":" +
                           tt.Cell(TimeTableCol::SecondsRoutine, row) + howToType};
    LoadEventScoringSettings(session.settings, session.callButtons, tt, false, row, 2);
    const CarryOverSource source =
        carrying ? FindCarryOverSource(store, row, ui) : CarryOverSource{};
    session.lastScorePosition = 11;

    // Officials: six officials, each panel's judges and alternate, the controllers.
    StringGrid& officials = StartOfficials(session, 2 * judges + sync + 14, language);
    OfficialSlots slots(tt.Cell(TimeTableCol::Judge, row));
    int officialRow = 1;
    for (const Role& role : kOfficialRoles)
        SetOfficialRow(officials, officialRow++, role.name.In(language), Seat(slots, role, store));
    const std::string_view alternate = language == kFrench ? "Suppléant"_w : "Alternate";
    for (const auto& [prefix, count] :
         {std::pair<std::string_view, int>{"Ele ", judges}, {"A/I ", judges}, {"STC ", sync}}) {
        for (int judge = 1; judge <= count; ++judge)
            SetOfficialRow(officials, officialRow++, std::string(prefix) + std::to_string(judge),
                           slots.Next());
        SetOfficialRow(officials, officialRow++, alternate, slots.Next());
    }
    SetOfficialRow(officials, officialRow++, "DTC", slots.Next());
    for (int datc = 1; datc <= 3; ++datc)
        SetOfficialRow(officials, officialRow++, "DATC " + std::to_string(datc), slots.Next());

    // The grid's columns.
    SetRoutineColumns(session, store, keys, judges, language, carrying ? &source.name : nullptr);
    const std::string& type = keys.type;
    session.showTeamEnabled = type == "2" || type == "3" || type == "4" || type == "5" ||
                              type == "11" || type == "12" || type == "14";

    StringGrid& entries = store.GridTeamComposition;
    const std::vector<int> rows = EventEntries(competition, keys);
    layout.entryCount = static_cast<int>(rows.size());
    StringGrid& grid = session.ScoringGrid;
    bool allCardsFound = true;
    std::vector<std::string> unreadable;
    for (int entry : rows) {
        const int gridRow = grid.RowCount();
        grid.SetRowCount(gridRow + 1);
        FillEntryIdentity(session, competition, gridRow, entry);
        BlankToZero(entries, EntryCol::CarriedPoints, entry, "0.0000");
        grid.SetCell(ScoringCol::CarriedPoints, gridRow,
                     entries.Cell(EntryCol::CarriedPoints, entry));
        if (entries.Cell(EntryCol::Status, entry) != "SCR") {
            const std::filesystem::path card = store.DataFolder / "Coach Card" / "Sheets" /
                                               entries.Cell(EntryCol::CoachCardFile, entry);
            std::error_code error;
            if (Trim(entries.Cell(EntryCol::CoachCardFile, entry)).empty() ||
                !std::filesystem::is_regular_file(card, error))
                allCardsFound = false;
        }
        if (type == "3" && store.Settings.AutoTeamPenalty)
            ProposeTeamPenalty(competition, entry, ui);
        if (carrying && source.found) {
            grid.SetCell(ScoringCol::CarriedPoints, gridRow,
                         source.figures ? CarriedFromFigures(competition, entry, ui, chooseScores)
                                        : CarriedFromRoutine(competition, entry, keys, source, ui,
                                                             chooseScores));
        }
        grid.SetCell(ScoringCol::PanelNames, gridRow, "Elem;A/I;STC;");
        BlankToZero(entries, EntryCol::Score, entry, "0.0000");
        grid.SetCell(ScoringCol::Routine(judges), gridRow, entries.Cell(EntryCol::Score, entry));
        BlankToZero(entries, EntryCol::ChampionshipTotal, entry, "0.0000");
        entries.SetCell(EntryCol::CarriedPoints, entry,
                        grid.Cell(ScoringCol::CarriedPoints, gridRow));
        grid.SetCell(ScoringCol::Championship(judges), gridRow,
                     entries.Cell(EntryCol::ChampionshipTotal, entry));
        grid.SetCell(ScoringCol::Totals(judges), gridRow,
                     entries.Cell(EntryCol::Panel1Points, entry) + ";" +
                         entries.Cell(EntryCol::Panel2Points, entry) + ";" +
                         entries.Cell(EntryCol::Panel3Points, entry));
        NormaliseStoredMarks(entries, entry);
        for (int col :
             {EntryCol::Penalty1, EntryCol::Penalty2, EntryCol::Penalty3, EntryCol::Penalty4}) {
            const std::string& penalty = entries.Cell(col, entry);
            if (penalty.empty() || penalty == "0") entries.SetCell(col, entry, "0.0");
        }
        grid.SetCell(ScoringCol::Penalties(judges), gridRow,
                     entries.Cell(EntryCol::Penalty1, entry) + ";" +
                         entries.Cell(EntryCol::Penalty2, entry) + ";" +
                         entries.Cell(EntryCol::Penalty3, entry) + ";");
        // A score string that cannot be read is kept as it is and named to the operator; the
        // panels after it are shown all the same.
        for (int p = 1; p <= 3; ++p)
            if (!ShowJudgeSummary2022(session, p, gridRow,
                                      entries.Cell(EntryCol::Panel1Marks + p - 1, entry)))
                unreadable.push_back(grid.Cell(ScoringCol::DisplayName(judges), gridRow) + " (" +
                                     std::array{"elements", "artistic impression",
                                                "synchronization"}[static_cast<size_t>(p - 1)] +
                                     ")");
        NormaliseStoredTimes(entries, entry);
    }

    // The judge grid: a row per element, three impression and three synchronization rows.
    const int n = elements.ElementCount;
    panel.JudgeGrid = StringGrid(judges + 3, n + 7);
    panel.JudgeGrid.SetCell(0, 0, "PART");
    panel.JudgeGrid.SetCell(1, 0, "DD");
    for (int judge = 1; judge <= judges; ++judge)
        panel.JudgeGrid.SetCell(judge + 1, 0, "Jd " + std::to_string(judge));
    panel.JudgeGrid.SetCell(judges + 2, 0, "Alt");
    for (int i = 0; i < 3; ++i)
        panel.JudgeGrid.SetCell(
            0, n + 4 + i,
            std::string(kSyncLabels2022[i]) +
                FormatFloat("0.0", std::array{0.1L, 0.5L, 3.0L}[static_cast<size_t>(i)]) + ")");
    panel.BMScoringGrid = StringGrid(4, n + 1);
    panel.BMScoringGrid.SetRow(0, {"BM", "DATC", "DATC", "DATC"});
    FillJudgeGridMirror(panel);
    session.panelKind = EntryPanelKind::System2022;

    if (rows.empty()) {
        NoEntriesMessage(ui);
        return SetupResult::NoEntries;
    }
    SortByStartOrder(session);
    session.layout.setupInProgress = false;
    session.commitInProgress = false;
    panel.okTag = 0;
    grid.SetCurrentRow(1);
    grid.SetTopRow(1);
    ShowEntryScores2022(session, competition, 1, false, &ui);
    const bool scratched = grid.Cell(ScoringCol::Status(judges), 1) == "SCR";
    StoreEntryScores2022(session, competition, scratched, context);
    if (!unreadable.empty()) {
        std::string names;
        for (const std::string& name : unreadable) names += "\r" + name;
        ui.Message(MessageKind::Warning,
                   "The stored scores of these routines cannot be read:" + names +
                       "\r\rThey are kept as they are; score the routines again to replace them.");
    }
    if (!allCardsFound)
        ui.Message(MessageKind::Warning,
                   "Not all coach cards could be found in folder\r\\Coach Card\\Sheets\\\r\r"
                   "Scoring may not be possible.\rPlease check that all routines have a coach "
                   "card assigned.");
    return SetupResult::Ready;
}

}  // namespace tw
