/*
 * Builds the results list an announcer reads out: one block per entry with its place, team and
 * scores, followed by the roster and a blank line. The operator picks an event and a limit, the
 * event's routines are loaded into the store's results grid and sorted, and one pass over that
 * grid filters entries, counts places and appends lines to the portrait layout. With
 * `championship` set, points carried over from figures or another round are shown too and the
 * total decides the order. If that other round cannot be found, the report continues as a plain
 * one.
 */
#include "reports/announcer_results.h"

#include <string>
#include <vector>

#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/name_tables.h"
#include "data/report_labels.h"
#include "reports/report_helpers.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/text/blanks.h"
#include "platform/text/cp1252_literal.h"

namespace tw {

namespace {

// Stands for no limit: it is compared with the running place count like a typed number.
constexpr int kAllEntries = 9999;
// The width of everything before the first score. Longer team names are cut there so that the
// scores line up.
constexpr int kLineWidth = 69;


// Cut or blank-padded to `width`, its leading blanks kept: the marker and the place line up
// whether or not an entry has a marker.
std::string Fit(std::string text, int width) {
    // The width must not be negative, as the cast would turn it into a huge size.
    text.resize(static_cast<size_t>(width), ' ');
    return text;
}

// A round's name as a column label: its first word, "Technical" shortened.
std::string RoundLabel(std::string_view roundName, int language) {
    // A name without a blank is taken whole, since find then gives npos.
    std::string word = Trim(roundName.substr(0, roundName.find(' ')));
    return ReplaceAll("Technical", TranslateLabel(language, "Tech"), word);
}

std::string RoundName(const MainFormStore& store, std::string_view code) {
    // The code is an index into the phase table, and one outside it gives an empty name. The name
    // follows the Language setting, with English for anything but French, while the report's
    // labels follow OutputFormat.
    const int round = StrToInt(code);
    if (round < 0 || round >= kPhaseCount) return {};
    const size_t language = store.Settings.Language == kFrench ? kFrench : kEnglish;
    return store.PhaseTable[static_cast<size_t>(round)].names[language];
}


// How many entries to list: all, or the number the operator types.
int AskLimit(Ui& ui) {
    if (ui.Ask("Show results for all swimmers?", Buttons::YesNo) == Answer::Yes) return kAllEntries;
    const std::optional<std::string> typed =
        ui.InputText("How many swimmers", "Enter the number of swimmers to print", "6");
    // A cancelled box answers with its proposal, as the box always did.
    const std::string text = typed ? Trim(*typed) : "6";
    const std::optional<int> limit = [&]() -> std::optional<int> {
        try {
            // StrToInt throws on text that is no number; the lambda turns that into an empty
            // value, which is answered below with a message and the full list.
            return StrToInt(text);
        } catch (const ConvertError&) {
            return std::nullopt;
        }
    }();
    if (!limit) {
        ui.Message(MessageKind::Information, "sorry, not a number");
        return kAllEntries;
    }
    // Zero or a negative number is passed on and lists nobody, as the running count starts at 0.
    return *limit;
}

// The marker in front of an entry's place.
std::string Marker(const StringGrid& results, int row, int scoringRules) {
    // The result has four characters in every case, which keeps the places in one column. A status
    // other than "OK" comes first, then virtual, exhibition and visitor, so an entry with several
    // flags shows just the first.
    const std::string& status = results.Cell(EntryCol::Status, row);
    if (status != "OK") return Fit(status, 4);
    if (results.Cell(EntryCol::Virtual, row) == "1") return "[VT]";
    if (results.Cell(EntryCol::Exhibition, row) == "1") return "[EX]";
    if (results.Cell(EntryCol::Visitor, row) == "1") return scoringRules == 2 ? " [H]" : " [V]";
    return Blanks(4);
}

}  // namespace

// Returns false when no event is picked, when figures are picked or when the event's row is not
// found; otherwise true, even if no entry is listed. `onePerClubAsked` may be null, and is set as
// soon as an event other than figures is picked, so also before a later false.
bool BuildAnnouncerResults(ReportForms& forms, Competition& competition, Ui& ui,
                           const EventPicker& pickEvent, bool championship, bool* onePerClubAsked) {
    MainFormStore& store = competition.main;
    const CompetitionSettings& settings = store.Settings;
    const int language = settings.OutputFormat;
    constexpr int kFrenchLabels = ReportLanguage::French;

    EventPickerSetup setup;
    if (championship) setup.options[ReportOption::ShowAllChamp] = false;
    setup.options[ReportOption::OnePerCountry] = false;
    const std::optional<EventChoice> choice = pickEvent(setup);
    if (!choice) return false;
    if (choice->event == 0) {
        ui.Message(MessageKind::Information, {"Sorry, this report is not available for Figures",
                                              "Ce rapport n`est pas disponible pour les figures"});
        return false;
    }
    // The option is offered only for a championship report, so `championship` is tested first and
    // the option is not looked up otherwise.
    const bool showAll = championship && choice->options[ReportOption::ShowAllChamp];
    const bool onePerClub = choice->options[ReportOption::OnePerCountry];
    if (onePerClubAsked) *onePerClubAsked = onePerClub;

    const StringGrid& timetable = store.GridTimeTable;
    const std::string group = choice->group;
    const std::string event = std::to_string(choice->event);
    const std::string round = std::to_string(choice->round);
    const std::optional<int> found = ChosenEventRow(timetable, *choice, ui);
    if (!found) return false;
    const int row = *found;
    ReportLayout& layout = forms.portrait;
    layout.compDates.caption = FormatEventDate(timetable.Cell(TimeTableCol::Day, row),
                                               timetable.Cell(TimeTableCol::Start, row), settings);
    const bool mixed = IsMixedGenderEvent(timetable.Cell(TimeTableCol::Event, row));
    const bool prelims =
        RoundName(store, timetable.Cell(TimeTableCol::Type, row)).find("Prelims") !=
        std::string::npos;

    // The labels of the carried-over and routine columns.
    std::string carriedLabel = "????";
    std::string routineLabel = TranslateLabel(language, "Routine");
    if (championship) {
        const bool figuresCarried = timetable.Cell(TimeTableCol::CarryOverFigures, row) == "1";
        const std::string& code = timetable.Cell(TimeTableCol::CarryOverCode, row);
        if (figuresCarried) {
            carriedLabel = TranslateLabel(kFrenchLabels, "Figures");
        } else {
            // The search runs to the end without stopping, so with several matching rows the last
            // one gives the label.
            for (int other = 2; other < timetable.RowCount(); ++other)
                if (timetable.Cell(TimeTableCol::Code, other) == code)
                    carriedLabel = RoundLabel(
                        RoundName(store, timetable.Cell(TimeTableCol::Type, other)), language);
            routineLabel =
                RoundLabel(RoundName(store, timetable.Cell(TimeTableCol::Type, row)), language);
        }
        if (carriedLabel == "????" && !figuresCarried) {
            ui.Message(MessageKind::Information,
                       {"Could not find event code\r" + code + "\rto carry over points.",
                        std::string("Pas en mesure de trouver le code de l`événement\r"_w) + code +
                            "\rpour reporter les points"});
            // From here on the report is a plain one: title, headings, sorting and columns all
            // test this flag. The routine label goes back to the general word, because the search
            // had set it to the round's name.
            championship = false;
            routineLabel = TranslateLabel(language, "Routine");
        }
    }

    const int limit = AskLimit(ui);

    std::string title = FormatEventTitle(timetable, PickedEventOf(store, *choice), true);
    if (onePerClub) title = "Points - " + title;
    if (championship)
        title += language == ReportLanguage::EnglishAndFrench
                     ? " Championship-" + TranslateLabel(kFrenchLabels, "Championship")
                     : " " + TranslateLabel(language, "Championship");
    layout.title.caption = title;

    // Captures by reference, so it may be called only after `championship` and both labels are
    // settled. The score width matters for the championship form alone.
    auto heading = [&](int lang, int scoreWidth) {
        std::string text =
            TranslateLabel(lang, "Code") + " " + PadRight(TranslateLabel(lang, "Rank"), 5) +
            TranslateLabel(lang, "Draw") + " " + PadRight(TranslateLabel(lang, "Team"), 23) +
            Blanks(17) + PadRight(TranslateLabel(lang, "Coaches"), 11);
        if (!championship) return text + " " + PadLeft(TranslateLabel(lang, "Routine"), 9);
        return text + " " + PadLeft(routineLabel, scoreWidth) + PadLeft(carriedLabel, scoreWidth) +
               " " + TranslateLabel(lang, prelims ? "Combined" : "Championship");
    };
    layout.headingEnglish.caption = heading(language, 9);
    layout.headingFrench.caption = heading(kFrenchLabels, 10);

    bool merged = false;
    // An event that the Events page does not list ("*") merges nothing either.
    const std::string mergedGroups = MergedGroupList(store, group, event, round);
    if (mergedGroups != "*" && mergedGroups != "*" + group + "*")
        merged = ui.Ask(
                     "This is a merged event.\rWould you like to generate a combined "
                     "report?\rPress NO if you want the results for this event only.",
                     Buttons::YesNo) == Answer::Yes;
    // Has to come before the sort, which works on the results grid. Places are then counted off in
    // the sorted order, and equal scores must be neighbours to share a place.
    LoadEventRoutines(store, group, event, round, merged);
    StringGrid& results = store.GridResults;
    const int scoreCol = championship ? EntryCol::ChampionshipTotal : EntryCol::Score;
    SortGridByScoreField(results, scoreCol, 0, false);

    // No score reads "x", so the first entry listed gets a place of its own.
    std::string previousScore = "x";
    std::string previousPlace = "1.";
    // Club codes are kept between "^" marks and searched for with them, so that "AB" is not found
    // inside "^ABC^".
    std::string clubsListed = "^";
    int running = 0;
    // Row 0 is the heading, so 0 means that nothing has been printed yet.
    int previousPrinted = 0;
    bool pointsMissing = false;
    const int perPage = std::max(1, forms.LinesPerPage(LayoutKind::Portrait));
    RosterOptions roster;
    roster.withCoaches = true;
    roster.withGenderLetters = mixed;
    roster.otherLanguage = settings.OtherLanguage;

    for (int r = 1; r < results.RowCount(); ++r) {
        // An unticked club is skipped before anything is counted, so it affects neither the places
        // nor the club list.
        if (!ClubTicked(store.ClubList, results.Cell(EntryCol::Club, r))) continue;
        const std::string& status = results.Cell(EntryCol::Status, r);
        // A scratched entry is left out only when its swimmers are a placeholder; other scratched
        // entries are listed without a place.
        bool dropped =
            (status == "SCR" &&
             results.Cell(EntryCol::Swimmers, r).find("PLACEHOLDER") != std::string::npos) ||
            status == "PRE" ||
            (results.Cell(EntryCol::Exhibition, r) == "1" && !settings.ReportShowExhibition) ||
            (results.Cell(EntryCol::Visitor, r) == "1" && !settings.ReportShowVisitors);
        if (championship && !dropped) {
            auto zero = [&](int col) {
                const std::string& cell = results.Cell(col, r);
                // The cell is compared as text, so an empty cell does not count as zero points.
                return cell == "0.000" || cell == "0.0000";
            };
            if ((zero(EntryCol::Score) || zero(EntryCol::CarriedPoints)) && !showAll) {
                // Scratched entries are left out without setting off the message at the end.
                if (status != "SCR") pointsMissing = true;
                dropped = true;
            }
        }
        // A club's first entry in the order takes the club's place, even when it is left out
        // itself: the club's next entry never prints in its stead.
        if (onePerClub) {
            const std::string& club = results.Cell(EntryCol::Club, r);
            if (clubsListed.find("^" + club + "^") != std::string::npos) continue;
            clubsListed += club + "^";
        }
        if (dropped) continue;
        // Goes on instead of leaving the loop, so entries past the limit can still set
        // `pointsMissing`.
        if (running >= limit) continue;

        ++running;
        // A visitor does not use up a place: after a visitor shown as 1., the count rises to 2 and
        // drops back, so the next entry is 1. as well.
        if (previousPrinted > 0 && results.Cell(EntryCol::Visitor, previousPrinted) == "1")
            --running;
        const std::string& score = results.Cell(scoreCol, r);
        std::string place;
        // Equal score texts share a place while the count goes on: 90, 90 and 88 give 1., 1. and
        // 3.
        if (score == previousScore) {
            place = previousPlace;
        } else {
            place = " " + Fit(std::to_string(running) + ".", 5);
            previousPlace = place;
        }
        // Blanks as wide as a place, one plus five characters, keep the columns in line. The place
        // is still remembered above for an entry with the same score.
        if (status == "SCR") place = Blanks(6);
        previousScore = score;
        previousPrinted = r;

        const std::string& order = results.Cell(EntryCol::Order, r);
        const bool late = results.Cell(EntryCol::Late, r) == "1";
        std::string line =
            Marker(results, r, settings.ScoringRules) + place + "(" + order +
            (late ? "A) " : ") ") +
            Trim(TeamDisplayName(results, r, false, competition.members.GridAllClubs)) + " ";
        // The routine score comes first even in a championship report, where the carried points
        // and then the total that decided the order follow.
        line = Fit(std::move(line), kLineWidth) + PadLeft(results.Cell(EntryCol::Score, r), 8);
        if (championship)
            line += "  " + PadLeft(results.Cell(EntryCol::CarriedPoints, r), 8) + "  " +
                    PadLeft(results.Cell(EntryCol::ChampionshipTotal, r), 8);

        std::vector<std::string> rosterLines;
        TeamRosterLines(rosterLines, results.Cell(EntryCol::Swimmers, r),
                        results.Cell(EntryCol::Coaches, r), results.Cell(EntryCol::Reserves, r),
                        store.GridCompetitors, roster);
        // The block is the team line, the roster lines and the closing blank line, so three roster
        // lines make 5. It is announced before its first line is added, as the page break has to
        // come ahead of the team line.
        const int block = static_cast<int>(rosterLines.size()) + 2;
        KeepBlockOnPage(layout.lines, block, perPage);
        layout.lines.push_back(std::move(line));
        for (const std::string& rosterLine : rosterLines)
            layout.lines.push_back(Blanks(14) + rosterLine);
        layout.lines.emplace_back();
    }

    // Shown once after the loop, however many entries were left out for lack of points.
    if (pointsMissing)
        ui.Message(MessageKind::Information,
                   {"Not everyone had points in both categories\rThey will not be shown.",
                    "Ce ne sont pas toutes les nageuses\rqui ont eu des points dans les deux "
                    "catégories\rIls ne paraîtront pas"_w});
    return true;
}

}  // namespace tw
