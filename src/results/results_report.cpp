/*
 * Builds the results of one timetable event as fixed-width text lines in the portrait layout and
 * hands the same routines to an optional XML or workbook writer. A set of flags, made from a menu
 * item or a batch kind, steers everything from the picker's options to the columns.
 * BuildResultsReport turns the chosen event into a ResultsRun, which the helpers read for
 * languages, judges and column headings. It then loads and sorts the results grid and walks it
 * once, deciding for each row whether it is included, which place it takes and which lines it
 * prints. Since places, ties and points behind come from the previous rows, the sort has to come
 * before that walk.
 */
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
#include "platform/text/codepage.h"
#include "platform/text/cp1252_literal.h"
#include "reports/officials.h"
#include "reports/report_helpers.h"
#include "results/results_run.h"
#include "scoring/event_settings.h"
#include "scoring/judge_grids.h"
#include "scoring/scoring2022.h"
#include "scoring/scoring_session.h"

namespace tw {

// Turns a menu item number into report flags; an item that is no results report gives nullopt, so
// the caller can tell it from a report with all flags off. The batch flag is not set here. Items 3
// and 11 leave byScore off, so they list the routines in start order without ranks.
std::optional<ResultsFlags> ResultsKindOfItem(int item) {
    ResultsFlags flags;
    switch (item) {
        case 3:  // the recorder sheet
            flags.detailed = true;
            flags.recorderSheet = true;
            return flags;
        case 7:  // detailed
        case 8:  // detailed with coaches
            flags.detailed = true;
            flags.clubFilter = true;
            // Items 7 and 8 share all their other flags; the coaches are the one difference.
            flags.withCoaches = item == 8;
            flags.withRosters = true;
            flags.byScore = true;
            return flags;
        case 9:   // the championship summary
        case 10:  // the summary
            flags.clubFilter = true;
            flags.byScore = true;
            flags.championship = item == 9;
            return flags;
        case 11:  // the judges' scores, for verification
            flags.detailed = true;
            return flags;
        default:
            return std::nullopt;
    }
}

// The club filter stays off, so a batch report takes every club and does not stop to ask about a
// club missing from the list. The batch flag also makes BuildResultsReport use the choice handed
// to it and drop that choice's options.
ResultsFlags BatchResultsFlags(BatchResults kind) {
    ResultsFlags flags;
    flags.batch = true;
    flags.byScore = true;
    flags.detailed = kind == BatchResults::Detailed;
    flags.withRosters = kind == BatchResults::Detailed;
    flags.championship = kind == BatchResults::Championship;
    return flags;
}

namespace {


// The text without its last `count` characters.

// From the 1-based character `from` on; empty past the end.
std::string From(const std::string& text, size_t from) {
    // The test comes before substr, which throws when its start lies past the end. For "abc", 3
    // gives "c" and 4 gives an empty text. A `from` of 0 wraps to the largest size_t and also
    // gives an empty text.
    return from - 1 < text.size() ? text.substr(from - 1) : std::string{};
}

std::string L(const ResultsRun& run, std::string_view label) {
    return TranslateLabel(run.language, label);
}

// A number of a championship's cells: blank is nothing yet, other text that is no number throws
// ConvertError.
long double Points(std::string_view text) {
    const std::string value = Trim(text);
    return value.empty() ? 0 : StrToFloat(value);
}

// A Chinese heading as the report prints it, in GB2312 bytes.
std::string Chinese(std::string_view utf8) { return FromUtf8(utf8, CodePage::Gbk); }

// The English or French column heading: code, rank and draw, name, the judges and the scores.
std::string ColumnHeading(const ResultsRun& run, const CompetitionSettings& settings, bool french) {
    // Builds the heading from left to right, so its widths have to follow those of the routine
    // lines that BuildResultsReport and AddPanelLines put under it. The parts are code, rank, draw
    // and name, then the judges of a detailed report, then the totals. Several steps first drop
    // blanks that an earlier step added, to make room for a wider column.
    const ResultsFlags& f = run.flags;
    const bool summary = !f.detailed;
    const bool figuresSummary = run.figures && summary;
    // The French line is never treated as Chinese, so a Chinese report still gets a French heading
    // with the Latin column widths.
    const bool chinese = !french && run.language == ReportLanguage::Chinese;
    // The French line spells a few labels out whatever the report language.
    auto label = [&](std::string_view english, std::string_view frenchText) {
        return french ? std::string(frenchText) : L(run, english);
    };
    const std::string rank =
        f.byScore ? " " + PadRight((french ? TranslateLabel(ReportLanguage::French, "Rank")
                                           : L(run, "Rank")) +
                                       " ",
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

    if (!figuresSummary) {
        // widthCut is zero or negative and takes back room for the judge columns above five. With
        // 7 judges it is -8, so the 16 blanks become 8.
        text += summary ? Blanks(19) : Blanks((chinese ? 12 : 16) + run.widthCut);
    } else {
        // Stays empty for a CountryMode other than 0 or 1. It is padded all the same, so the
        // columns after it keep their place.
        std::string club;
        if (settings.CountryMode == 0) club = L(run, "Club");
        if (settings.CountryMode == 1) club = L(run, french ? "Pays" : "Country");
        // Both forms add 51 characters, 18 + 33 or 11 + 40, so the birth date setting moves the
        // club heading but not the total after it.
        text += settings.ReportShowBirthdate ? Blanks(18) + PadRight(club, 33)
                                             : Blanks(11) + PadRight(club, 40);
    }
    if (f.detailed) {
        if (run.figures) {
            DropLast(text, 13);
            text += Blanks(settings.OtherLanguage ? 10 : 4);
        } else if (run.system2022) {
            // The 2022 system heads two difficulty columns here. The Chinese labels take 4 bytes
            // each in GBK, so this branch gives up 4 blanks and adds 12 characters, while the
            // other gives up 9 and adds 10.
            if (chinese) {
                DropLast(text, 4);
                text += PadRight(Chinese("申报"), 4) + Blanks(2) + PadRight(Chinese("认定"), 4) +
                        Blanks(2);
            } else {
                DropLast(text, 9);
                text += PadRight(L(run, "Ref"), 4) + PadRight(L(run, "DD"), 6);
            }
        } else {
            // Gives up as many blanks as the percent column takes, so the judges start where they
            // would without it.
            DropLast(text, 4);
            text += PadRight("%", 4);
        }
        static constexpr std::string_view kL2T[] = {"Ctrl", "Dsgn", "E/H"};
        // The named judge headings need figures, the l2t flag and exactly three judges, because
        // kL2T has three entries; in all other cases the judges are numbered J1, J2 and so on.
        for (int judge = 1; judge <= run.judges; ++judge)
            text +=
                PadRight(run.figures && run.l2t && run.judges == 3 ? std::string(kL2T[judge - 1])
                                                                   : "J" + std::to_string(judge),
                         5);
        if (!run.figures)
            text += run.system2022 ? Blanks(2) + PadRight(label("Total", "Total"), 6)
                                   : PadRight(label("Avg.", "Avg."), 9);
        text += PadRight(label("Pen.", "Pen."), 4) + Blanks(4);
    }
    // The recorder sheet ends after the penalty column and gets no totals.
    if (f.recorderSheet) return text;
    const bool behind = summary && settings.ReportShowPointsBehind;
    const std::string pointsBehind = PadRight(label("Pts. Behind", "Difference"), 11);
    // A championship heading returns from this block, so the figures and routine headings below
    // serve the other reports. A detailed one has a total column where the summary has blanks, and
    // the combined column is left out of a figures summary.
    if (f.championship) {
        text += f.detailed ? PadRight(label("Total", "Total"), 9) : Blanks(12);
        text += PadRight(run.routineHeading, f.detailed ? 9 : 10);
        text += PadRight(run.carriedHeading, 9);
        if (!figuresSummary)
            text += Blanks(2) + PadRight(french ? std::string(run.prelims ? "Combiné"_w : "Champ.")
                                                : L(run, run.prelims ? "Comb." : "Champ."),
                                         7);
        if (behind) text += pointsBehind;
        return text;
    }
    if (run.figures) {
        if (f.detailed)
            return text + PadRight(label("Total", "Total"), 8) + " " +
                   PadRight(label("Routine", "Routine"), 8);
        text += PadRight(label("Total", "Total"), 8);
        if (behind) text += pointsBehind;
        return text;
    }
    // Both forms are 18 characters wide, 10 + 8 or 18, so the score column stays put whether or
    // not the difficulty is shown.
    if (summary) text += run.system2022 ? Blanks(10) + PadLeft(L(run, "DD"), 8) : Blanks(18);
    if (f.detailed)
        text += chinese ? PadRight(Chinese("合计"), 7) : PadRight(label("Total", "Total"), 7);
    text += Blanks(6) + PadRight(label("Routine", "Routine"), 8);
    if (behind) text += pointsBehind;
    return text;
}

// The marker in front of the rank: the status when it is not "OK", else the kind of entry.
std::string Marker(const StringGrid& results, int row, int scoringRules) {
    // Each bracketed marker and the blank one are 5 characters wide, because the caller later
    // splits the line at fixed positions. The first match wins: a status other than "OK" hides the
    // virtual, exhibition and visitor marks, and a virtual entry that is also a visitor shows
    // [VT].
    const std::string& status = results.Cell(EntryCol::Status, row);
    if (status != "OK") return PadRight(status, 5);
    if (results.Cell(EntryCol::Virtual, row) == "1") return "[VT] ";
    if (results.Cell(EntryCol::Exhibition, row) == "1") return "[EX] ";
    if (results.Cell(EntryCol::Visitor, row) == "1") return scoringRules == 2 ? " [H] " : " [V] ";
    return Blanks(5);
}

// The members as a names line reads them: "Last First / Last First".
std::string NamesText(std::string_view members) {
    // Drops the commas, then the first and last characters, which are the separators around the
    // list. ";Doe, Ann;Roe, Bea;" becomes "Doe Ann / Roe Bea". A text shorter than two characters
    // gives an empty line instead of a failing substr.
    std::string names(members);
    std::erase(names, ',');
    names = names.size() >= 2 ? names.substr(1, names.size() - 2) : std::string{};
    return ReplaceAll(";", " / ", names);
}

// The swimmer's birth date as the competitors grid holds it; empty when she is not listed.
std::string BirthDate(const StringGrid& competitors, std::string names) {
    // Commas and outer blanks go on both sides of the comparison, since NamesText has already
    // taken the commas out of the name passed in while the grid still has them. The first matching
    // row answers.
    std::erase(names, ',');
    names = Trim(names);
    for (int row = 2; row < competitors.RowCount(); ++row) {
        std::string name = competitors.Cell(SwimmerCol::Name, row);
        std::erase(name, ',');
        if (Trim(name) == names) return Trim(competitors.Cell(SwimmerCol::BirthDate, row));
    }
    return {};
}

// With tickedOnly it tells whether the club was selected, without it whether the list knows the
// club at all. BuildResultsReport needs both answers to tell an unticked club from an unknown one.
bool ClubListed(const ClubListView& clubs, std::string_view club, bool tickedOnly) {
    const std::string wanted = Trim(club);
    return std::any_of(clubs.items.begin(), clubs.items.end(), [&](const CheckItem& item) {
        return (item.ticked || !tickedOnly) && Trim(item.text) == wanted;
    });
}

// A round's name as a column heading: its first word, "Technical" shortened.
std::string RoundHeading(const ResultsRun& run, const MainFormStore& store,
                         const std::string& roundCode) {
    // A round outside the phase table leaves the name empty, so the heading is blank rather than
    // read past the table. The cut at the first blank turns "Free Routine" into "Free"; a name
    // without a blank stays whole, as find then returns npos.
    const int round = StrToInt(Trim(roundCode));
    std::string name;
    if (round >= 0 && round < kPhaseCount)
        name = store.PhaseTable[static_cast<size_t>(round)]
                   .names[run.interfaceLanguage == kFrench ? kFrench : kEnglish];
    name = name.substr(0, name.find(' '));
    return name == L(run, "Technical") ? L(run, "Tech") : name;
}

// A judge count of the row's "Panel1-" to "Panel4-" cells, when it says other than J.
std::optional<int> OwnJudgeCount(const StringGrid& timetable, int col, int row, int judges) {
    // A blank cell and one that repeats J both give nullopt, so callers keep the J they have
    // already filled in.
    const std::string count = Trim(timetable.Cell(col, row));
    if (count.empty() || count == std::to_string(judges)) return std::nullopt;
    return StrToInt(count);
}

// J, P and the judges of each panel, from the event's timetable row.
void SetPanelLayout(ResultsRun& run, const StringGrid& timetable, int row) {
    // Needs event, figures, system2022, threePanel, technicalElements, l2t and figureCount set in
    // the run beforehand, as it copies or tests them. It first gives all panels J judges and then
    // overwrites the panels that have a count of their own.
    const int code = StrToInt(Trim(timetable.Cell(TimeTableCol::Panels, row)));
    run.judges = JudgesPerPanel(code);
    run.panels = PanelCount(code);
    // The timetable's panel count gives way to 7 for a detailed report with technical elements and
    // to 2 for the 2022 system. The two cannot meet, because technicalElements is set only for
    // events outside the 2022 system.
    if (run.technicalElements && run.flags.detailed) run.panels = 7;
    if (run.system2022) run.panels = 2;
    CurrentPanelLayout& layout = run.layout;
    layout.eventRow = row;
    layout.judgesPerPanel = run.judges;
    layout.panels = run.panels;
    layout.judgeCounts.fill(run.judges);
    layout.threePanel = run.threePanel;
    layout.system2022 = run.system2022;
    layout.figures = run.figures;
    layout.figuresCount = run.figureCount;
    layout.specialTitles = run.l2t;
    for (int panel = 1; panel <= 3; ++panel)
        if (auto own =
                OwnJudgeCount(timetable, TimeTableCol::Panel1 + panel - 1, row, run.judges)) {
            layout.judgeCounts[static_cast<size_t>(panel - 1)] = *own;
            // With technical elements the third panel's own count also holds for all panels after
            // it. That is why the Panel4 cell is read only when there are no technical elements.
            if (panel == 3 && run.technicalElements)
                std::fill(layout.judgeCounts.begin() + 3, layout.judgeCounts.end(), *own);
        }
    if (!run.technicalElements)
        layout.judgeCounts[3] =
            OwnJudgeCount(timetable, TimeTableCol::Panel4, row, run.judges).value_or(run.judges);
    if (run.system2022) {
        // Runs after the loop on purpose: in the 2022 system the third count comes from the panel
        // code and replaces whatever the Panel3 cell gave.
        layout.judgeCounts[2] = PanelOfSystem(code);
        JudgeGridPanel& grid = run.grid2022;
        CurrentElementLayout& elements = grid.elements;
        elements.RequiredElementCount = StrToInt(Trim(timetable.Cell(TimeTableCol::Tech1, row)));
        elements.HybridCount = StrToInt(Trim(timetable.Cell(TimeTableCol::Tech2, row)));
        elements.AcrobaticCount = StrToInt(Trim(timetable.Cell(TimeTableCol::Tech3, row)));
        // A card holds 25 elements at most; the table never reads past them.
        elements.ElementCount = std::clamp(
            elements.RequiredElementCount + elements.HybridCount + elements.AcrobaticCount, 0,
            TeamSheetCol::kElements);
        elements.SyncJudgeCount = PanelOfSystem(code);
        grid.factors = LoadElementFactors(timetable, row);
        grid.mixedDuet = IsMixedDuetEvent(run.event);
        grid.judges = run.judges;
        // Read from the finished layout, so a count of its own in the Panel1 or Panel2 cell
        // reaches the 2022 grid too; J stands in where the cell is blank.
        grid.elementJudges = layout.judgeCounts[0];
        grid.impressionJudges = layout.judgeCounts[1];
    }
}

// The difficulty of a 2022 routine from its coach card; a card that cannot be read is said and
// the report goes on without the routine's element table.
RoutineDifficulty CheckDifficulty(ResultsRun& run, const Competition& competition,
                                  StringGrid& results, int row, Ui& ui) {
    RoutineDifficulty difficulty;
    try {
        // The results grid is sorted, so its row number is not the entry's row in the competition.
        // SourceRow leads back to that one.
        const int entry = StrToInt(results.Cell(ResultsCol::SourceRow, row));
        JudgeGridTwin totals;
        difficulty.declaredTotal = BuildJudgeGrid3(totals, run.grid2022, competition, entry, true);
        difficulty.storedTotal = BuildJudgeGrid3(totals, run.grid2022, competition, entry, false);
        BuildJudgeGrid(run.grid2022, competition, entry, run.event, false, FactorSuffix::Always);
        BuildJudgeGrid2(difficulty.declared, run.grid2022, competition, entry, true);
        // Set last, so a ConvertError in any step above leaves it unset. Totals worked out before
        // the error stay in the result, and the summary prints storedTotal without looking at this
        // flag.
        difficulty.readable = true;
    } catch (const ConvertError&) {
        ui.Message(
            MessageKind::Warning,
            "Problem with routine ranked " + std::to_string(row) + "\r" +
                Trim(TeamDisplayName(results, row, false, competition.members.GridAllClubs)) +
                "\rPlease check the coach card for errors.");
    }
    return difficulty;
}

// Adds the officials block, the figure list and the heading as the body's first lines.
void AddEventHeading(const ResultsRun& run, MainFormStore& store, int row, const std::string& group,
                     std::vector<std::string>& lines) {
    // Summaries and the recorder sheet get nothing here; their headings are the layout captions
    // set by BuildResultsReport.
    const ResultsFlags& f = run.flags;
    if (!f.detailed || f.recorderSheet) return;
    AddOfficialsBlock(lines, store, row, run.panels, run.judges, run.figures, false);
    if (run.figures && f.byScore) {
        // Text that is no number becomes 0, which fails the range test below, so the figure list
        // is left out without an error.
        const int groupNumber = StrToIntDef(Trim(group), 0);
        if (groupNumber >= 1 && groupNumber <= kAgeGroupCount) {
            AgeGroups& ages = store.AgeGroupTable[groupNumber];
            long double total = 0;
            for (int k = 1; k <= 4; ++k) {
                GroupFigure& figure = ages.figures[static_cast<size_t>(k - 1)];
                // `figure` is a reference into the store, so the "0" stays there after the report.
                // Without it StrToFloat would be handed a blank text.
                if (Trim(figure.degreeOfDifficulty).empty()) figure.degreeOfDifficulty = "0";
                // When two figures count, only the first two enter the total, though every figure
                // with a text is listed. Difficulties of 1.9, 2.1, 2.4 and 1.6 then add up to 4.0
                // instead of 8.0.
                if (run.figureCount != 2 || k <= 2)
                    total += StrToFloat(Trim(figure.degreeOfDifficulty));
                if (Trim(figure.text).empty()) continue;
                lines.push_back(
                    L(run, "Figure") + " " + std::to_string(k) + Blanks(5) +
                    PadRight(ReplaceDegreeAndHalfSigns(figure.text, store.Settings.OtherLanguage),
                             30) +
                    Blanks(3) + PadLeft(figure.degreeOfDifficulty, 4));
            }
            if (run.figureCount >= 2) {
                const std::string totalText = PadLeft(FormatFloat("#0.0", total), 4);
                // The 13 blanks equal the width of "Figure 1" and its 5 blanks, so the total
                // stands under the difficulties when the label is the English one. The Chinese
                // line starts 2 blanks further in.
                lines.push_back(
                    run.language == ReportLanguage::Chinese
                        ? Blanks(15) + PadLeft(Chinese("难度合: "), 30) + Blanks(3) + totalText
                        : Blanks(13) + PadLeft(L(run, "Total") + ": ", 30) + Blanks(3) + totalText);
            }
        }
        lines.emplace_back();
    }
    // The body carries its own heading because it follows the officials and figures, where the
    // page caption does not reach.
    lines.push_back(" " + ColumnHeading(run, store.Settings, false));
}

}  // namespace

bool BuildResultsReport(ReportForms& forms, Competition& competition, Ui& ui,
                        const EventPicker& pick, const ResultsFlags& flags,
                        const EventChoice* batchChoice, ResultsFiles* files) {
    // Returns false when the user cancels, when the event is not found or when nothing can be
    // carried over; true means the layout holds the report, even if no routine was included.
    MainFormStore& store = competition.main;
    const CompetitionSettings& settings = store.Settings;
    ResultsFiles noFiles;
    // Without a writer the calls go to a plain ResultsFiles, so the code below needs no null
    // tests. It lives in the function's own scope because the pointer is used to the very end.
    if (!files) files = &noFiles;

    EventPickerSetup setup;
    // An option is entered only for the kinds of report that use it, and starts unticked.
    if (flags.championship) setup.options[ReportOption::ShowAllChamp] = false;
    if (!flags.recorderSheet) {
        if (files->WritesWorkbook()) setup.options[ReportOption::GenerateXLS] = false;
        setup.options[ReportOption::OnePerCountry] = false;
    }
    if (flags.detailed && !flags.recorderSheet) setup.options[ReportOption::IncludePRE] = false;
    std::optional<EventChoice> choice;
    // A batch run without a choice still asks the picker.
    if (flags.batch && batchChoice)
        choice = *batchChoice;
    else
        choice = pick(setup);
    if (!choice) return false;
    // Cleared before the options are read below, so a batch report does not pick up boxes ticked
    // for an earlier one.
    if (flags.batch) choice->options = {};
    const bool includePre = choice->options[ReportOption::IncludePRE];
    const bool onePerClub = choice->options[ReportOption::OnePerCountry];
    const bool showAllChamp = choice->options[ReportOption::ShowAllChamp];
    // The recorder sheet never offers the box, whatever the picker last held.
    const bool workbookWanted = choice->options[ReportOption::GenerateXLS] &&
                                !flags.recorderSheet && files->WritesWorkbook();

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
    run.interfaceLanguage = settings.Language;
    run.event = event;
    run.figures = choice->event == 0;
    run.system2022 = cell(TimeTableCol::AwardSystem2022) == "1";
    run.threePanel = cell(TimeTableCol::PanelSystem3) == "1";
    run.teamKind = !run.figures && !IsIndividualEvent(event) && !IsSmallGroupEvent(event);
    // teamLine means that the swimmers' names do not get a line of their own under the routine: on
    // the recorder sheet, and in summaries of team events.
    run.teamLine = flags.recorderSheet || (!flags.detailed && run.teamKind);
    run.textOption = Trim(cell(TimeTableCol::TextOption));
    run.technicalElements = run.textOption == "3" && !run.figures && !run.system2022;
    run.l2t = cell(TimeTableCol::CustomFiguresTitles) == "1";
    run.figureCount = FigureCount(StrToInt(Trim(cell(TimeTableCol::FiguresCount))));
    // The range test has to come first, as the round is used as an index into the phase table.
    run.prelims = choice->round >= 0 && choice->round < kPhaseCount &&
                  store.PhaseTable[static_cast<size_t>(choice->round)]
                          .names[settings.Language == kFrench ? kFrench : kEnglish]
                          .find("Prelims") != std::string::npos;
    SetPanelLayout(run, timetable, row);
    // Needs the judge count that SetPanelLayout has just set. Five judges or fewer give 0, six
    // give -4 and seven give -8.
    run.widthCut = run.judges >= 6 ? -4 * (run.judges - 5) : 0;
    if (!run.system2022) {
        JudgeCallButtons buttons;
        // Takes the panel count straight from the timetable code, not from run.panels, which
        // SetPanelLayout may have set to 7.
        LoadEventScoringSettings(run.scoring, buttons, timetable, run.threePanel, row,
                                 PanelCount(StrToInt(Trim(cell(TimeTableCol::Panels)))));
    }

    // The headings of the carried-over and routine columns.
    run.routineHeading = L(run, "Routine");
    if (flags.championship) {
        const bool figuresCarried = cell(TimeTableCol::CarryOverFigures) == "1";
        const std::string& code = cell(TimeTableCol::CarryOverCode);
        // The championship reports of every event leave out, untold, those that carry nothing
        // over.
        if (flags.batch && !figuresCarried && Trim(code).empty()) return false;
        // Carried figures win over an event code. Otherwise the event with that code names the
        // carried column and the current round names the routine column; if several rows have the
        // code, the last one counts.
        if (figuresCarried) {
            run.carriedHeading = L(run, "Figures");
            if (run.language == ReportLanguage::Chinese) run.routineHeading = Chinese("总分");
        } else {
            for (int other = 2; other < timetable.RowCount(); ++other)
                if (timetable.Cell(TimeTableCol::Code, other) == code)
                    run.carriedHeading =
                        RoundHeading(run, store, timetable.Cell(TimeTableCol::Type, other));
            run.routineHeading = RoundHeading(run, store, round);
        }
        // Stops before the layout is changed or an output file is started, so there is nothing to
        // undo.
        if (run.carriedHeading == "????") {
            ui.Message(MessageKind::Information,
                       {"Could not find event code\r" + code + "\rto carry over points.",
                        std::string("Pas en mesure de trouver le code de l`événement\r"_w) + code +
                            "\rpour reporter les points"});
            return false;
        }
    }

    ReportLayout& layout = forms.portrait;
    layout.compDates.caption =
        FormatEventDate(cell(TimeTableCol::Day), cell(TimeTableCol::Start), settings);
    std::string title = FormatEventTitle(timetable, PickedEventOf(store, *choice), true);
    if (onePerClub) title = "Points - " + title;
    if (flags.recorderSheet) title = "Recorder - " + title;

    ResultsPass pass;
    pass.eventRow = row;
    pass.flags = flags;
    pass.group = group;
    pass.event = event;
    pass.round = round;
    // XML needs a detailed report other than the recorder sheet, a three-panel or 2022 event that
    // is not figures, and the setting.
    pass.xml = !run.figures && (run.threePanel || run.system2022) && flags.detailed &&
               !flags.recorderSheet && settings.XML;
    pass.meetName1 = layout.meetName1.caption;
    pass.meetName2 = layout.meetName2.caption;
    pass.run = &run;
    pass.title = title;
    // The XML starts with the title as it is here; the championship suffix is added afterwards, so
    // only what starts later, such as the workbook, sees it.
    if (pass.xml) files->StartXml(pass);
    if (flags.championship)
        title += run.language == ReportLanguage::EnglishAndFrench
                     ? " Championship-" + TranslateLabel(ReportLanguage::French, "Championship")
                     : " " + L(run, "Championship");
    layout.title.caption = title;
    pass.title = title;
    bool workbook = false;
    if (workbookWanted) {
        // If the workbook cannot be started, the printed report goes on, and the false flag later
        // skips both saving and the question about the folder.
        workbook = files->StartWorkbook(pass);
        if (!workbook)
            ui.Message(MessageKind::Warning,
                       "Cannot find Microsoft Excel.\rExcel export is not possible.");
    }

    layout.headingEnglish.caption = ColumnHeading(run, settings, false);
    layout.headingFrench.caption = ColumnHeading(run, settings, true);
    AddEventHeading(run, store, row, group, layout.lines);

    // An event that the Events page does not list ("*") merges nothing.
    const std::string mergedGroups = MergedGroupList(store, group, event, round);
    bool merged = mergedGroups != "*";
    // A list that names only this group needs no question: for group 3, "*3*" asks nothing while a
    // longer list does. Reports in start order do not ask either and keep the groups merged.
    if (flags.byScore && merged && mergedGroups != "*" + group + "*")
        merged = ui.Ask(
                     "This is a merged event.\rWould you like to generate a combined "
                     "report?\rPress NO if you want the results for this event only.",
                     Buttons::YesNo) == Answer::Yes;
    LoadEventRoutines(store, group, event, round, merged);
    StringGrid& results = store.GridResults;
    // The walk below depends on this order: equal scores must be neighbours to share a rank, and
    // the leader must come first to give topScore. A championship is ordered by its total, other
    // ranked reports by the routine's score.
    if (!flags.byScore)
        SortScoringRowsByOrder(results);
    else
        SortGridByScoreField(results,
                             flags.championship ? EntryCol::ChampionshipTotal : EntryCol::Score, 0,
                             includePre);
    if (pass.xml) files->XmlEvent(pass, results);

    // At least 1, whatever the form reports, so that a block is never fitted to a page of no
    // lines.
    const int perPage = std::max(1, forms.LinesPerPage(LayoutKind::Portrait));
    // The cast cuts off decimals, so 33.5 counts as 33; a blank cell counts as 0.
    const int carryOverPercent =
        flags.championship ? static_cast<int>(Points(cell(TimeTableCol::CarryOverPercent))) : 0;
    int place = 0;
    int previousIncluded = 0;
    long double topScore = 0;
    // No score reads "x", so the first included routine gets a rank of its own.
    std::string previousScore = "x";
    std::string previousRank = "1.";
    // Clubs are kept between carets, as in "^AAA^BBB^", so that looking for "^AA^" does not match
    // a longer club name.
    std::string clubsSeen = "^";
    bool missingPoints = false;
    RosterOptions roster;
    roster.withCoaches = flags.withCoaches;
    roster.withGenderLetters = IsMixedGenderEvent(event);
    roster.otherLanguage = settings.OtherLanguage;
    std::vector<std::string> rosterLines;

    for (int r = 1; r < results.RowCount(); ++r) {
        const std::string& status = results.Cell(EntryCol::Status, r);
        const std::string& club = results.Cell(EntryCol::Club, r);
        bool included = !flags.clubFilter || ClubListed(store.ClubList, club, true);
        // The recorder sheet skips these tests and so lists PRE, exhibition and visitor entries
        // whatever the settings say.
        if (!flags.recorderSheet) {
            if (status == "PRE" && !includePre) included = false;
            if (results.Cell(EntryCol::Exhibition, r) == "1" && !settings.ReportShowExhibition)
                included = false;
            if (results.Cell(EntryCol::Visitor, r) == "1" && !settings.ReportShowVisitors)
                included = false;
        }
        if (flags.championship) {
            // Compares texts, so a blank cell does not count as zero.
            auto zero = [&](int col) {
                const std::string& points = results.Cell(col, r);
                return points == "0.000" || points == "0.0000";
            };
            if ((zero(EntryCol::Score) || zero(EntryCol::CarriedPoints)) && !showAllChamp) {
                included = false;
                // Only remembered here, so the user gets one message after the walk instead of one
                // for each routine. Scratched entries do not raise it.
                if (status != "SCR") missingPoints = true;
            }
        }
        if (status == "SCR" &&
            results.Cell(EntryCol::Swimmers, r).find("PLACEHOLDER") != std::string::npos)
            included = false;
        // A club that is listed but unticked stays out without a question; one that is not on the
        // list at all is left to the user.
        if (flags.clubFilter && !included && !ClubListed(store.ClubList, club, false))
            included = ui.Ask("Could not find club: " + club + "\r" +
                                  "Would you like to include this team in the results? "
                                  "Normally YES.",
                              Buttons::YesNo) == Answer::Yes;
        // Tested last, so a routine already left out does not use up its club's single place. The
        // first one left in the sort order is kept, which in a ranked report is the club's best.
        if (included && onePerClub) {
            if (clubsSeen.find("^" + club + "^") != std::string::npos)
                included = false;
            else
                clubsSeen += club + "^";
        }
        if (!included) continue;

        // A visitor takes no place from the routine after it.
        if (status != "PRE") ++place;
        // After a first at 1 and a visitor at 2, the next routine counts up to 3 and steps back to
        // 2. The test looks at the last included row, not the row above, since rows in between may
        // have been skipped.
        if (previousIncluded > 0 && results.Cell(EntryCol::Visitor, previousIncluded) == "1")
            --place;
        previousIncluded = r;
        const std::string& score =
            results.Cell(flags.championship ? EntryCol::ChampionshipTotal : EntryCol::Score, r);
        const bool showBehind = !flags.detailed && settings.ReportShowPointsBehind;
        const long double scoreValue = showBehind ? StrToFloatDef(Trim(score), 0) : 0;
        // If a visitor leads, the routine after it is also at place 1 and sets topScore again, so
        // the differences are then counted from that routine.
        if (place == 1) topScore = scoreValue;
        const long double behind = topScore - scoreValue;
        std::string rank;
        // Equal score texts share a rank while the place still counts on: 80, 80 and 75 print 1.,
        // 1. and 3.
        if (score != previousScore) {
            rank = PadRight(std::to_string(place) + ".", 5);
            previousRank = rank;
            previousScore = score;
        } else {
            rank = previousRank;
        }
        // Five blanks, as wide as a padded rank, keep the draw in its column.
        if (status == "SCR") rank = Blanks(5);
        std::string carried;
        // Up to 100 percent the stored carried points are shown as they are. Above that they are
        // worked out backwards: a total of 170.0000 and a score of 85.5000 show 84.5000.
        if (flags.championship)
            carried =
                carryOverPercent <= 100
                    ? results.Cell(EntryCol::CarriedPoints, r)
                    : FormatFloat("0.0000", Points(results.Cell(EntryCol::ChampionshipTotal, r)) -
                                                Points(results.Cell(EntryCol::Score, r)));
        RoutineDifficulty difficulty;
        // Summaries need this too, as they print the stored difficulty beside the score.
        if (run.system2022) difficulty = CheckDifficulty(run, competition, results, r, ui);

        const std::string& order = results.Cell(EntryCol::Order, r);
        const bool suffix = results.Cell(EntryCol::Late, r) == "1";
        // Done before TeamDisplayName gets the row. It changes the results grid itself, so the
        // file writer sees the blank name as well.
        if (run.figures) results.SetCell(EntryCol::ReportingName, r, "");
        const std::string team =
            Trim(TeamDisplayName(results, r, false, competition.members.GridAllClubs));
        std::string names = NamesText(results.Cell(EntryCol::Swimmers, r));
        if (run.figures && !flags.detailed) names = ShortenName(80, names);
        if (run.figures && settings.ReportShowBirthdate) {
            std::string birth = BirthDate(store.GridCompetitors, names);
            if (!birth.empty()) {
                // Keeps the first four characters, which is the year for a date such as
                // 2008-05-14.
                if (settings.ReportBirthYear) birth = birth.substr(0, 4);
                names = RemoveSpacesFromChineseName(names, settings.OtherLanguage) + " [" + birth +
                        "] ";
            }
        }
        std::string line = Marker(results, r, settings.ScoringRules);
        // Marker, rank and draw take 5 characters each, so the name starts after 15; in start
        // order there is no rank and it starts after 10. The substr calls below rely on these two
        // numbers.
        if (flags.byScore)
            line += rank + PadRight("(" + order + (suffix ? "A)" : ")"), 5);
        else
            line += PadRight(order + (suffix ? "A." : "."), 5);
        if (run.teamLine || run.teamKind) line += team + " ";
        if (!run.teamKind) {
            if (!run.teamLine) line += " " + PadRight(team, 46);
            if (flags.recorderSheet) line += " (" + names + ")";
        }
        std::string coaches;
        if (flags.withCoaches && IsIndividualEvent(event)) {
            // Skips the separator in front of the list and removes the one at its end: ";Roe,
            // Bea;" becomes "Roe, Bea".
            coaches = From(results.Cell(EntryCol::Coaches, r), 2);
            if (!coaches.empty() && coaches.back() == ';') coaches.pop_back();
            coaches = RemoveSpacesFromChineseName(coaches, settings.OtherLanguage);
            line += Blanks(4) + coaches;
        }
        if (flags.detailed) {
            // The name column starts after the draw; a line in start order has no draw column,
            // and its name starts where the heading's does, never cut in two.
            if (run.figures || IsIndividualEvent(event))
                line = flags.byScore ? line.substr(0, 15) + " " + PadRight(From(line, 16), 62)
                                     : line.substr(0, 10) + PadRight(From(line, 11), 68);
        } else {
            // Each branch pads to the width its columns leave free: 78 for figures, 60 for a
            // championship, 72 with the 2022 difficulty and 76 otherwise. The championship is
            // tested before the 2022 system, so its summary shows carried points and total but no
            // difficulty.
            if (run.figures)
                line = line.substr(0, 15) + " " + PadRight(From(line, 16), 62);
            else if (flags.championship)
                line = line.substr(0, 10) + PadRight(From(line, 11), 49) + " ";
            else if (run.system2022)
                line = line.substr(0, 15) + " " + PadRight(From(line, 16), 48) +
                       PadLeft(difficulty.storedTotal, 6) + Blanks(2);
            else
                line = line.substr(0, 10) + PadRight(From(line, 11), 65) + " ";
            line += PadLeft(results.Cell(EntryCol::Score, r), 8);
            if (flags.championship)
                line += Blanks(2) + PadLeft(FormatFloat("0.0000", Points(carried)), 8) + Blanks(2) +
                        PadLeft(results.Cell(EntryCol::ChampionshipTotal, r), 8);
            // A score of zero or no number makes the difference equal to topScore, and the column
            // then stays empty. With a leader at 85.5, a score of 84 shows 1.5000 and a missing
            // score shows nothing.
            if (showBehind && place >= 2 && behind != topScore)
                line += Blanks(2) + PadLeft(FormatFloat("0.0000", behind), 8);
        }

        rosterLines.clear();
        // Collected even when the roster is not printed below, because the file writer gets it
        // through printed.roster.
        if (!flags.recorderSheet)
            TeamRosterLines(rosterLines, results.Cell(EntryCol::Swimmers, r),
                            results.Cell(EntryCol::Coaches, r), results.Cell(EntryCol::Reserves, r),
                            store.GridCompetitors, roster);

        std::vector<std::string> block;
        block.push_back(std::move(line));
        // Solos, duets and figures have the club on the first line, so the swimmers follow on a
        // second one, indented by 16 to stand under the name column.
        if (!run.teamLine && !run.teamKind)
            block.push_back(Blanks(16) +
                            (settings.OtherLanguage
                                 ? RemoveSpacesFromChineseName(ReplaceAll(",", "", names), true)
                                 : names));
        AddPanelLines(run, results, r, difficulty, block);
        if (run.teamKind && !flags.recorderSheet && !run.teamLine && flags.withRosters)
            for (const std::string& rosterLine : rosterLines)
                block.push_back(Blanks(14) + rosterLine);
        if (run.system2022 && flags.detailed) block.push_back(Blanks(26 + run.widthCut));
        if (run.system2022 || run.figures) block.emplace_back(" ");
        // A routine's printed lines stay on one page: blank lines push them to the next one. Its
        // closing blank lines may fall over the page end.
        int size = static_cast<int>(block.size());
        while (size > 1 && TrimView(block[static_cast<size_t>(size - 1)]).empty()) --size;
        // Has to run before the block is appended, as it may add blank lines to push the block to
        // the next page. A block of 12 lines that ends in 2 blank ones is kept together as 10.
        KeepBlockOnPage(layout.lines, size, perPage);
        // The strings are moved out, so the block must not be read after this; the writer below
        // works from the separate values instead.
        layout.lines.insert(layout.lines.end(), std::make_move_iterator(block.begin()),
                            std::make_move_iterator(block.end()));
        ResultsRoutine printed;
        printed.row = r;
        printed.place = place;
        printed.rank = rank;
        printed.team = team;
        printed.names = names;
        printed.coaches = coaches;
        printed.carried = carried;
        // Set under the same condition as the printed column, so the files and the page agree on
        // who has a difference.
        if (showBehind && place >= 2 && behind != topScore) printed.pointsBehind = behind;
        // This and the roster point at variables that change with the next routine, so a writer
        // has to use them during the call and not keep the pointers.
        printed.difficulty = &difficulty;
        printed.roster = &rosterLines;
        // Called for each included routine in printed order, even when neither a workbook nor an
        // XML file was started.
        files->Routine(pass, results, printed);
    }

    if (workbook) files->SaveWorkbook(pass);
    if (pass.xml) files->FinishXml(pass, results);
    if (missingPoints)
        ui.Message(MessageKind::Information,
                   {"Not everyone had points in both categories\rThey will not be shown.",
                    std::string("Ce ne sont pas toutes les nageuses\rqui ont eu des points dans "
                                "les deux catégories\rIls ne paraîtront pas"_w)});
    // Asked only when a workbook was really started, so a batch report, which has its options
    // cleared, does not wait for an answer here.
    if (workbook &&
        ui.Ask({"Done !\rWould you like to open the containing folder?",
                std::string("Fait!\rDésirez-vous ouvrir le dossier qui contient ce fichier?"_w)},
               Buttons::YesNo) == Answer::Yes)
        files->OpenWorkbookFolder();
    return true;
}

}  // namespace tw
