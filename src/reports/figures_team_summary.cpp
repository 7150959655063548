/*
 * Builds a one-group figures sheet that compares teams by the average of their swimmers' places or
 * points. Entries are first indexed by swimmer name, then the competitors of the ticked clubs are
 * matched to them, placed among themselves, and summed by team. The order matters: placing sorts
 * the swimmers and rewrites their places, and the per-figure points and team sums rely on both.
 * The output is a block with the group's figures and their total difficulty, followed by a block
 * of team averages, best first.
 */
#include "reports/figures_team_summary.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/figures_list.h"
#include "data/grid_layouts.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/text/cp1252_literal.h"

namespace tw {
namespace {

// Sizes the per-figure arrays and also sets how many score columns, counted from Panel1Points, are
// read from an entry.
constexpr int kFigures = 4;
constexpr std::string_view kFiguresEvent = "0";

// One competitor on the sheet. `place` starts as the rank stored in the entry, of which it matters
// just whether it is empty; PlaceBy then overwrites it with the place among the swimmers gathered
// here.
struct Swimmer {
    std::string name;
    std::string team;
    std::string total;
    std::string place;  // empty: not placed, and not counted for the team
    std::array<std::string, kFigures> figures{};
    long double totalValue = 0;
};

// Sums over a team's placed swimmers, of places by rank or of points by score, divided by `count`
// when printed. A team is created along with its first counted swimmer, so the divisor is at least
// 1.
struct Team {
    std::string name;
    long double value = 0;
    int count = 0;
    std::array<long double, kFigures> figures{};
};

// Places by `value`, highest first: equal values share the place of the first of them, the
// next value takes its own position. Only placed swimmers count.
template <typename Value, typename Assign>
void PlaceBy(std::vector<Swimmer>& swimmers, Value value, Assign assign) {
    // Reorders the caller's vector itself, unplaced swimmers included, so anything indexed by
    // swimmer has to be built afterwards.
    std::stable_sort(swimmers.begin(), swimmers.end(),
                     [&](const Swimmer& a, const Swimmer& b) { return value(a) > value(b); });
    int position = 0;
    int place = 0;
    std::optional<long double> previous;
    for (Swimmer& swimmer : swimmers) {
        if (swimmer.place.empty()) continue;
        ++position;
        // Values 80, 75, 75, 70 give places 1, 2, 2, 4: `position` counts on through a tie, while
        // `place` waits for a different value.
        if (!previous || value(swimmer) != *previous) place = position;
        previous = value(swimmer);
        assign(swimmer, place);
    }
}

}  // namespace

bool BuildFiguresTeamSummary(ReportForms& forms, Competition& competition, Ui& ui,
                             const EventPicker& pickEvent, TeamSummaryMode mode) {
    EventPickerSetup setup;
    // The event is fixed by kFiguresEvent, so of the operator's choice just the group is used.
    setup.eventAndRound = false;
    const std::optional<EventChoice> choice = pickEvent(setup);
    // Cancelling returns before the forms or the competition are touched.
    if (!choice) return false;
    const MainFormStore& store = competition.main;
    const CompetitionSettings& settings = store.Settings;
    const int language = settings.OutputFormat;
    const bool byRank = mode == TeamSummaryMode::Rank;
    const std::string groupName = PickedEventOf(store, *choice).groupText;

    ReportLayout& layout = forms.portrait;
    const std::string label =
        byRank ? "Figures Team Summary (rank)" : "Figures Team Summary (score)";
    layout.title.caption = (language == ReportLanguage::EnglishAndFrench
                                ? label + "-" + TranslateLabel(ReportLanguage::French, label)
                                : TranslateLabel(language, label)) +
                           " - " + groupName;
    // The team columns are headed by figure codes worked out further down, so their heading goes
    // among the lines and the page captions stay empty.
    layout.headingEnglish.caption.clear();
    layout.headingFrench.caption.clear();
    // Has to come before the FigureCodeByDescription calls below, which look the figures up in
    // `competition`.
    LoadFiguresList(competition);

    // The group's figures entries: the last one of each swimmer gives the results.
    const StringGrid& entries = store.GridTeamComposition;
    std::map<std::string, int> resultRow;
    // One SCR entry is enough to drop a swimmer below, even when a later entry of the same name is
    // not scratched.
    std::set<std::string> scratched;
    for (int row = 1; row < entries.RowCount(); ++row) {
        if (entries.Cell(EntryCol::Group, row) != choice->group ||
            entries.Cell(EntryCol::Event, row) != kFiguresEvent)
            continue;
        const bool isScratched = entries.Cell(EntryCol::Status, row) == "SCR";
        for (std::string& name : ListItems(entries.Cell(EntryCol::Swimmers, row))) {
            // Must precede the next line, which moves the name's text into the map key.
            if (isScratched) scratched.insert(name);
            resultRow[std::move(name)] = row;
        }
    }

    std::set<std::string> ticked;
    for (const CheckItem& item : store.ClubList.items)
        if (item.ticked) ticked.insert(Trim(item.text));
    const StringGrid& competitors = store.GridCompetitors;
    std::vector<Swimmer> swimmers;
    std::set<std::pair<std::string, std::string>> taken;
    for (int row = kFirstCompetitorRow; row < competitors.RowCount(); ++row) {
        const std::string& name = competitors.Cell(SwimmerCol::Name, row);
        const std::string& club = competitors.Cell(SwimmerCol::Club, row);
        // The insert into `taken` stands last, so a row refused by an earlier test does not block
        // a later one with the same name and club. The same name in two clubs makes two pairs, and
        // both are kept.
        if (!ticked.count(Trim(club)) || competitors.Cell(SwimmerCol::Level, row) != groupName ||
            competitors.Cell(SwimmerCol::FirstEntryFlag, row) != "1" || scratched.count(name) ||
            !taken.insert({name, club}).second)
            continue;
        Swimmer swimmer;
        swimmer.name = name;
        // Ticked clubs choose the swimmers even when teams are nations, so one nation can gather
        // swimmers from several clubs.
        swimmer.team =
            settings.CountryMode == 1 ? competitors.Cell(SwimmerCol::Country, row) : club;
        if (const auto found = resultRow.find(name); found != resultRow.end()) {
            const int entry = found->second;
            swimmer.total = entries.Cell(EntryCol::Score, entry);
            // A total such as "0.0000" leaves the place empty: the swimmer stays in the vector but
            // is neither placed nor counted for a team.
            if (swimmer.total.rfind("0.0", 0) != 0)
                swimmer.place = entries.Cell(EntryCol::Rank, entry);
            for (int k = 0; k < kFigures; ++k)
                swimmer.figures[static_cast<size_t>(k)] =
                    entries.Cell(EntryCol::Panel1Points + k, entry);
        }
        // Met by a swimmer with no entry and by an entry with no score. The message does not end
        // the report.
        if (swimmer.total.empty()) {
            ui.Message(MessageKind::Information,
                       {"Could not find scores for\n" + name,
                        std::string("Ne pouvait pas trouver les pointages pour\n") + name});
            // This place is not empty, so the swimmer is placed with zero points and counts in the
            // team's average.
            swimmer.total = swimmer.place = "0.0";
            swimmer.figures.fill("0.0");
        }
        swimmer.totalValue = StrToFloat(swimmer.total);
        swimmers.push_back(std::move(swimmer));
    }

    // Overall places, then each figure's (by rank), the points kept for the unplaced.
    PlaceBy(
        swimmers, [](const Swimmer& s) { return s.totalValue; },
        [](Swimmer& s, int place) { s.place = std::to_string(place); });
    // Read after the sort above, because element i belongs to swimmers[i]; reordering the swimmers
    // later would hand the points to others.
    std::vector<std::array<long double, kFigures>> figurePoints(swimmers.size());
    for (size_t i = 0; i < swimmers.size(); ++i)
        for (int k = 0; k < kFigures; ++k)
            figurePoints[i][static_cast<size_t>(k)] =
                StrToFloat(ValueOrDefault("0", swimmers[i].figures[static_cast<size_t>(k)]));

    std::vector<Team> teams;
    std::map<std::string, size_t> teamIndex;
    {
        // Each swimmer's figure places, from the points read above.
        std::vector<std::array<int, kFigures>> places(swimmers.size());
        if (byRank) {
            for (int k = 0; k < kFigures; ++k) {
                // Sorts indices instead of calling PlaceBy, which would reorder the swimmers and
                // break their link with `figurePoints`. Ties share a place as they do there.
                std::vector<size_t> order(swimmers.size());
                for (size_t i = 0; i < order.size(); ++i) order[i] = i;
                std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                    return figurePoints[a][static_cast<size_t>(k)] >
                           figurePoints[b][static_cast<size_t>(k)];
                });
                int position = 0;
                int place = 0;
                std::optional<long double> previous;
                for (size_t i : order) {
                    if (swimmers[i].place.empty()) continue;
                    ++position;
                    const long double value = figurePoints[i][static_cast<size_t>(k)];
                    if (!previous || value != *previous) place = position;
                    previous = value;
                    places[i][static_cast<size_t>(k)] = place;
                }
            }
        }
        for (size_t i = 0; i < swimmers.size(); ++i) {
            const Swimmer& swimmer = swimmers[i];
            if (swimmer.place.empty()) continue;
            // The map keeps positions rather than pointers, since `teams` may move its elements as
            // it grows. Teams are added in the order of their best placed swimmer.
            auto [at, added] = teamIndex.try_emplace(swimmer.team, teams.size());
            if (added) teams.push_back(Team{swimmer.team});
            Team& team = teams[at->second];
            ++team.count;
            // StrToInt needs the whole number PlaceBy has written; before that the text could be
            // "0.0". By rank, places 1 and 4 add up to 5 and are printed as an average of 2.5.
            team.value += byRank ? StrToInt(swimmer.place) : swimmer.totalValue;
            for (int k = 0; k < kFigures; ++k)
                team.figures[static_cast<size_t>(k)] +=
                    byRank ? places[i][static_cast<size_t>(k)]
                           : figurePoints[i][static_cast<size_t>(k)];
        }
    }

    // The figures block.
    std::vector<std::string>& lines = layout.lines;
    lines.emplace_back();
    // A group number that is not in the table gives a null pointer, and the four figures are then
    // listed from empty GroupFigure values.
    const AgeGroups* group = AgeGroupTableType::Contains(StrToIntDef(choice->group, 0))
                                 ? &store.AgeGroupTable[StrToInt(choice->group)]
                                 : nullptr;
    std::array<std::string, kFigures> codes;
    long double difficulty = 0;
    for (int k = 0; k < kFigures; ++k) {
        const GroupFigure figure = group ? group->figures[static_cast<size_t>(k)] : GroupFigure{};
        std::string code =
            FigureCodeByDescription(competition, figure.text, figure.degreeOfDifficulty);
        // The placeholder keeps the column in place, here and in the team heading, when no code is
        // found for a description.
        codes[static_cast<size_t>(k)] = code.empty() ? "???" : code;
        lines.push_back(
            TranslateLabel(language, "Figure") + " " + std::to_string(k + 1) + "     " +
            PadRight(codes[static_cast<size_t>(k)], 6) +
            PadRight(ReplaceDegreeAndHalfSigns(figure.text, settings.OtherLanguage), 30) + "   " +
            figure.degreeOfDifficulty);
        // A figure not chosen yet has no degree; any other text that is no number is an error.
        if (!Trim(figure.degreeOfDifficulty).empty())
            difficulty += StrToFloat(figure.degreeOfDifficulty);
    }
    // 19 + 30 + 3 puts the total at offset 52. With a six-letter label a figure's line has 13 + 6
    // + 30 + 3 characters before its degree, so the two line up.
    lines.push_back(std::string(19, ' ') +
                    PadLeft(Trim(TranslateLabel(language, "Total")) + ": ", 30) + "   " +
                    FormatFloat("#0.0", difficulty));
    lines.emplace_back();

    // The teams block.
    std::string heading = PadRight(TranslateLabel(language, "Avg."), 10) + " " +
                          PadRight(TranslateLabel(language, "Swimmers"), 10) + " " +
                          PadRight(TranslateLabel(language, "Team"), 40) + " ";
    // The heading has 63 characters up to here, as has a team's line before its first figure
    // average; after that both use 6 and a blank per figure.
    for (const std::string& code : codes) heading += PadLeft(code, 6) + " ";
    lines.push_back(heading);
    const std::string_view pattern = byRank ? "##0.0" : "##0.0000";
    struct TeamLine {
        long double value;
        std::string text;
    };
    std::vector<TeamLine> teamLines;
    for (const Team& team : teams) {
        const std::string value = FormatFloat(pattern, team.value / team.count);
        std::string text = "  " + PadRight(value, 8) + " " + "   " +
                           PadRight(std::to_string(team.count), 7) + " " + PadRight(team.name, 40) +
                           " ";
        for (long double figure : team.figures)
            text += PadLeft(FormatFloat(pattern, figure / team.count), 6) + " ";
        // Sorting goes by the printed value, read back from the text, so teams that look equal are
        // equal: by rank, 7/3 and 16/7 both print as 2.3.
        teamLines.push_back({StrToFloat(value), std::move(text)});
    }
    // The lowest average place comes first by rank, the highest average points by score. Being
    // stable, the sort leaves tied teams in the order of their best placed swimmers.
    std::stable_sort(teamLines.begin(), teamLines.end(), [&](const TeamLine& a, const TeamLine& b) {
        return byRank ? a.value < b.value : a.value > b.value;
    });
    for (TeamLine& line : teamLines) lines.push_back(std::move(line.text));
    return true;
}

}  // namespace tw
