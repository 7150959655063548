#include "results/results_report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/name_tables.h"
#include "data/panel_codes.h"
#include "data/reference_tables.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/text/cp1252_literal.h"
#include "reports/report_helpers.h"
#include "scoring/event_settings.h"
#include "scoring/scoring_session.h"

namespace tw {

std::optional<ResultsFlags> ResultsKindOfItem(int item) {
    constexpr int kRecorderSheet = 3;
    constexpr int kSummary = 10;
    ResultsFlags flags;
    switch (item) {
        case kRecorderSheet:
            flags.detailed = true;
            flags.recorderSheet = true;
            return flags;
        case kSummary:
            flags.clubFilter = true;
            flags.byScore = true;
            return flags;
        default:
            return std::nullopt;
    }
}

namespace {

std::string Blanks(int count) { return std::string(static_cast<size_t>(std::max(count, 0)), ' '); }

// The text without its last `count` characters.
void DropLast(std::string& text, size_t count) { text.resize(text.size() - std::min(count, text.size())); }

// From the 1-based character `from` on; empty past the end.
std::string From(const std::string& text, size_t from) {
    return from - 1 < text.size() ? text.substr(from - 1) : std::string{};
}

// What the builder knows of the event, shared by the heading and the routine lines.
struct ResultsRun {
    ResultsFlags flags;
    int language = 0;  // report language
    bool french = false;
    std::string event;  // event-type code
    bool teamKind = false;
    bool teamLine = false;
    bool threePanel = false;
    bool technicalElements = false;
    std::string textOption;
    bool l2t = false;
    int judges = 0;  // J
    int panels = 0;  // P
    int widthCut = 0;
    EventScoringSettings scoring;
};

std::string L(const ResultsRun& run, std::string_view label) {
    return TranslateLabel(run.language, label);
}

// The English or French column heading: code, rank and draw, name, the judges and the scores.
std::string ColumnHeading(const ResultsRun& run, const CompetitionSettings& settings, bool french) {
    const ResultsFlags& f = run.flags;
    const bool summary = !f.detailed;
    const bool chinese = !french && run.language == ReportLanguage::Chinese;
    auto label = [&](std::string_view english, std::string_view frenchText) {
        return french ? std::string(frenchText) : L(run, english);
    };
    const std::string rank =
        f.byScore ? " " + PadRight((french ? TranslateLabel(ReportLanguage::French, "Rank")
                                           : L(run, "Rank")) + " ",
                                   5)
                  : (french ? std::string(" Tir. ") : " " + PadRight(L(run, "Draw") + " ", 5));
    const std::string name = run.teamKind ? label("Team", "Équipe"_w) : label("Swimmer", "Nageuse");
    const std::string code = french ? "Code" : L(run, "Code");
    const std::string draw = french ? "Draw" : L(run, "Draw");

    std::string text;
    if (summary)
        text = code + rank + draw + " " + PadRight(name, 14);
    else if (f.recorderSheet || !f.byScore)
        text = code + " " + draw + " " + PadRight(name, 14);
    else
        text = code + rank + draw + " " + PadRight(name, 10);

    text += summary ? Blanks(19) : Blanks((chinese ? 12 : 16) + run.widthCut);
    if (f.detailed) {
        DropLast(text, 4);
        text += PadRight("%", 4);
        for (int judge = 1; judge <= run.judges; ++judge)
            text += PadRight("J" + std::to_string(judge), 5);
        text += PadRight(label("Avg.", "Avg."), 9);
        text += PadRight(label("Pen.", "Pen."), 4) + Blanks(4);
    }
    if (!f.recorderSheet) {
        if (summary) text += Blanks(18);
        if (f.detailed)
            text += PadRight(label("Total", "Total"), 7);
        text += Blanks(6) + PadRight(label("Routine", "Routine"), 8);
        if (summary && settings.ReportShowPointsBehind)
            text += PadRight(label("Pts. Behind", "Difference"), 11);
    }
    return text;
}

// The marker in front of the rank: the status when it is not "OK", else the kind of entry.
std::string Marker(const StringGrid& results, int row, int scoringRules) {
    const std::string& status = results.Cell(EntryCol::Status, row);
    if (status != "OK") return PadRight(status, 5);
    if (results.Cell(EntryCol::Virtual, row) == "1") return "[VT] ";
    if (results.Cell(EntryCol::Exhibition, row) == "1") return "[EX] ";
    if (results.Cell(EntryCol::Visitor, row) == "1") return scoringRules == 2 ? " [H] " : " [V] ";
    return Blanks(5);
}

// The members as a names line reads them: "Last First / Last First".
std::string NamesText(std::string_view members) {
    std::string names(members);
    std::erase(names, ',');
    names = names.size() >= 2 ? names.substr(1, names.size() - 2) : std::string{};
    return ReplaceAll(";", " / ", names);
}

// The label a 3-panel event's panel line starts with, by the event's text option.
std::string PanelLabel(const ResultsRun& run, int panel, int interfaceLanguage, std::string& line) {
    const std::string& option = run.textOption;
    const size_t slot = static_cast<size_t>(std::clamp(panel, 1, 3) - 1);
    if (option == "0" || option == "1" || option == "4")
        return PadRight(panel == 1 ? PanelAbbreviation(run.panels, option, interfaceLanguage)
                                   : PanelAbbreviation2(run.panels, option, interfaceLanguage),
                        8);
    if (option == "2") {
        const std::string weight = std::to_string(run.scoring.weights[2][slot]);
        if (run.l2t) {
            static constexpr std::string_view kNames[] = {"EXE ", "A/I ", "SYN "};
            return PadRight(std::string(kNames[slot]) + weight + "% ", 8) + " ";
        }
        static constexpr std::string_view kFree[2][3] = {{"EXE", "A/I", "DIF"},
                                                         {"EXE", "I/A", "DIF"}};
        return PadRight(kFree[interfaceLanguage == kFrench][slot], 4) + PadRight(weight + "%", 4);
    }
    if (option == "3") {
        DropLast(line, 2);
        if (panel <= 2) {
            static constexpr std::string_view kTech[] = {"EXE", "IMP"};
            return PadRight(std::string(kTech[slot]) + " " +
                                std::to_string(run.scoring.weights[3][slot]) + "%",
                            8) +
                   " ";
        }
        return PadRight("E" + std::to_string(panel - 2), 3) + " " +
               FormatFloat("0.0", run.scoring.elementFactors[static_cast<size_t>(panel - 3)]) +
               Blanks(2);
    }
    return {};
}

bool ClubListed(const ClubListView& clubs, std::string_view club, bool tickedOnly) {
    const std::string wanted = Trim(club);
    return std::any_of(clubs.items.begin(), clubs.items.end(), [&](const CheckItem& item) {
        return (item.ticked || !tickedOnly) && Trim(item.text) == wanted;
    });
}

}  // namespace

bool BuildResultsReport(ReportForms& forms, Competition& competition, Ui& ui,
                        const EventPicker& pick, const ResultsFlags& flags,
                        const EventChoice* batchChoice) {
    MainFormStore& store = competition.main;
    const CompetitionSettings& settings = store.Settings;

    EventPickerSetup setup;
    if (flags.championship) setup.options[ReportOption::ShowAllChamp] = false;
    if (!flags.recorderSheet) setup.options[ReportOption::OnePerCountry] = false;
    if (flags.detailed && !flags.recorderSheet) setup.options[ReportOption::IncludePRE] = false;
    std::optional<EventChoice> choice;
    if (flags.batch && batchChoice)
        choice = *batchChoice;
    else
        choice = pick(setup);
    if (!choice) return false;
    if (flags.batch) choice->options = {};
    const bool includePre = choice->options[ReportOption::IncludePRE];
    const bool onePerClub = choice->options[ReportOption::OnePerCountry];

    const StringGrid& timetable = store.GridTimeTable;
    const std::string group = choice->group;
    const std::string event = std::to_string(choice->event);
    const std::string round = std::to_string(choice->round);
    const std::optional<int> found = ChosenEventRow(timetable, *choice, ui);
    if (!found) return false;
    const int row = *found;
    auto cell = [&](int col) -> const std::string& { return timetable.Cell(col, row); };

    ResultsRun run;
    run.flags = flags;
    run.language = settings.OutputFormat;
    run.event = event;
    const bool figures = choice->event == 0;
    const bool system2022 = cell(TimeTableCol::AwardSystem2022) == "1";
    if (figures || system2022 || flags.championship) {
        ui.Message(MessageKind::Information, {"This report is not available yet.",
                                              "Ce rapport n`est pas encore disponible."});
        return false;
    }
    run.teamKind = !IsIndividualEvent(event) && !IsSmallGroupEvent(event);
    run.teamLine = flags.recorderSheet || (!flags.detailed && run.teamKind);
    run.threePanel = cell(TimeTableCol::PanelSystem3) == "1";
    run.textOption = Trim(cell(TimeTableCol::TextOption));
    run.technicalElements = run.textOption == "3";
    run.l2t = cell(TimeTableCol::CustomFiguresTitles) == "1";
    const int panelCode = StrToInt(Trim(cell(TimeTableCol::Panels)));
    run.judges = JudgesPerPanel(panelCode);
    run.panels = PanelCount(panelCode);
    if (run.technicalElements && flags.detailed) run.panels = 7;
    run.widthCut = run.judges >= 6 ? -4 * (run.judges - 5) : 0;
    if (run.threePanel) {
        JudgeCallButtons buttons;
        LoadEventScoringSettings(run.scoring, buttons, timetable, true, row,
                                 PanelCount(panelCode));
    }

    ReportLayout& layout = forms.portrait;
    layout.compDates.caption =
        FormatEventDate(cell(TimeTableCol::Day), cell(TimeTableCol::Start), settings);
    std::string title = FormatEventTitle(timetable, PickedEventOf(store, *choice), true);
    if (onePerClub) title = "Points - " + title;
    if (flags.recorderSheet) title = "Recorder - " + title;
    layout.title.caption = title;
    layout.headingEnglish.caption = ColumnHeading(run, settings, false);
    layout.headingFrench.caption = ColumnHeading(run, settings, true);

    // An event that the Events page does not list ("*") merges nothing.
    const std::string mergedGroups = MergedGroupList(store, group, event, round);
    bool merged = mergedGroups != "*";
    if (flags.byScore && merged && mergedGroups != "*" + group + "*")
        merged = ui.Ask("This is a merged event.\rWould you like to generate a combined "
                        "report?\rPress NO if you want the results for this event only.",
                        Buttons::YesNo) == Answer::Yes;
    LoadEventRoutines(store, group, event, round, merged);
    StringGrid& results = store.GridResults;
    if (flags.byScore)
        SortGridByScoreField(results, EntryCol::Score, 0, includePre);
    else
        SortScoringRowsByOrder(results);

    const int perPage = std::max(1, forms.LinesPerPage(LayoutKind::Portrait));
    int lineCount = 0;
    int place = 0;
    int previousIncluded = 0;
    long double topScore = 0;
    std::string previousScore = "x";
    std::string previousRank = "1.";
    std::string clubsSeen = "^";
    RosterOptions roster;
    roster.withCoaches = flags.withCoaches;
    roster.withGenderLetters = IsMixedGenderEvent(event);
    roster.otherLanguage = settings.OtherLanguage;
    std::vector<std::string> rosterLines;

    for (int r = 1; r < results.RowCount(); ++r) {
        const std::string& status = results.Cell(EntryCol::Status, r);
        const std::string& club = results.Cell(EntryCol::Club, r);
        bool included = !flags.clubFilter || ClubListed(store.ClubList, club, true);
        if (!flags.recorderSheet) {
            if (status == "PRE" && !includePre) included = false;
            if (results.Cell(EntryCol::Exhibition, r) == "1" && !settings.ReportShowExhibition)
                included = false;
            if (results.Cell(EntryCol::Visitor, r) == "1" && !settings.ReportShowVisitors)
                included = false;
        }
        if (status == "SCR" &&
            results.Cell(EntryCol::Swimmers, r).find("PLACEHOLDER") != std::string::npos)
            included = false;
        if (flags.clubFilter && !included && !ClubListed(store.ClubList, club, false))
            included = ui.Ask("Could not find club: " + club + "\r" +
                                  "Would you like to include this team in the results? "
                                  "Normally YES.",
                              Buttons::YesNo) == Answer::Yes;
        if (included && onePerClub) {
            if (clubsSeen.find("^" + club + "^") != std::string::npos)
                included = false;
            else
                clubsSeen += club + "^";
        }
        if (!included) continue;

        // A visitor takes no place from the routine after it.
        if (status != "PRE") ++place;
        if (previousIncluded > 0 && results.Cell(EntryCol::Visitor, previousIncluded) == "1")
            --place;
        previousIncluded = r;
        const std::string& score = results.Cell(EntryCol::Score, r);
        const bool showBehind = !flags.detailed && settings.ReportShowPointsBehind;
        const long double scoreValue = showBehind ? StrToFloatDef(Trim(score), 0) : 0;
        if (place == 1) topScore = scoreValue;
        const long double behind = topScore - scoreValue;
        std::string rank;
        if (score != previousScore) {
            rank = PadRight(std::to_string(place) + ".", 5);
            previousRank = rank;
            previousScore = score;
        } else {
            rank = previousRank;
        }
        if (status == "SCR") rank = Blanks(5);

        const std::string& order = results.Cell(EntryCol::Order, r);
        const bool suffix = results.Cell(EntryCol::Late, r) == "1";
        const std::string team =
            Trim(TeamDisplayName(results, r, false, competition.members.GridAllClubs));
        std::string names = NamesText(results.Cell(EntryCol::Swimmers, r));
        std::string line = Marker(results, r, settings.ScoringRules);
        if (flags.byScore)
            line += rank + PadRight("(" + order + (suffix ? "A)" : ")"), 5);
        else
            line += PadRight(order + (suffix ? "A." : "."), 5);
        if (run.teamLine || run.teamKind) line += team + " ";
        if (!run.teamKind) {
            if (!run.teamLine) line += " " + PadRight(team, 46);
            if (flags.recorderSheet) line += " (" + names + ")";
        }
        if (flags.withCoaches && IsIndividualEvent(event)) {
            std::string coaches = From(results.Cell(EntryCol::Coaches, r), 2);
            if (!coaches.empty() && coaches.back() == ';') coaches.pop_back();
            line += Blanks(4) + RemoveSpacesFromChineseName(coaches, settings.OtherLanguage);
        }
        if (flags.detailed) {
            // The name column starts after the draw; a line in start order has no draw column,
            // and its name starts where the heading's does, never cut in two.
            if (IsIndividualEvent(event))
                line = flags.byScore ? line.substr(0, 15) + " " + PadRight(From(line, 16), 62)
                                     : line.substr(0, 10) + PadRight(From(line, 11), 68);
        } else {
            line = line.substr(0, 10) + PadRight(From(line, 11), 65) + " " +
                   PadLeft(score, 8);
            if (showBehind && place >= 2 && behind != topScore)
                line += Blanks(2) + PadLeft(FormatFloat("0.0000", behind), 8);
        }

        rosterLines.clear();
        int size = 0;
        if (!flags.recorderSheet) {
            TeamRosterLines(rosterLines, results.Cell(EntryCol::Swimmers, r),
                            results.Cell(EntryCol::Coaches, r), results.Cell(EntryCol::Reserves, r),
                            store.GridCompetitors, roster);
            if (flags.withRosters && !run.teamLine) size = static_cast<int>(rosterLines.size());
        }
        size += flags.detailed ? run.panels + 1 : 1;
        if (!flags.detailed && !run.teamKind) size = 3;
        if (flags.recorderSheet && run.threePanel && !run.technicalElements) size = 4;
        // A routine's block does not run over a page break: blank lines push it to the next page.
        if (lineCount / perPage < (lineCount + size) / perPage)
            while (lineCount % perPage != 0) {
                layout.lines.emplace_back(" ");
                ++lineCount;
            }
        lineCount += size;

        layout.lines.push_back(std::move(line));
        if (!run.teamLine && !run.teamKind)
            layout.lines.push_back(Blanks(16) + RemoveSpacesFromChineseName(
                                                    names, settings.OtherLanguage));
        if (flags.recorderSheet) {
            for (int panel = 1; panel <= run.panels; ++panel) {
                std::string boxes = Blanks(26 + run.widthCut);
                if (run.threePanel) {
                    // A technical routine's label takes the place of the run's last blanks.
                    const std::string label = PanelLabel(run, panel, settings.Language, boxes);
                    boxes += label;
                }
                for (int judge = 1; judge <= run.judges; ++judge) boxes += PadRight("___", 5);
                boxes += " " + PadRight("___", 5) + " " + PadLeft("______", 8);
                layout.lines.push_back(std::move(boxes));
            }
        }
        if (run.teamKind && !flags.recorderSheet && !run.teamLine && flags.withRosters)
            for (const std::string& rosterLine : rosterLines)
                layout.lines.push_back(Blanks(14) + rosterLine);
    }
    return true;
}

}  // namespace tw
