/*
 * Builds two award reports as text lines in the portrait layout. Each asks for an age group,
 * gathers swimmers from the competitors grid, finds their entries through a map from member name
 * to grid rows, then ranks and prints them. The aggregate award adds weighted places, so the
 * lowest total wins; the figure rankings sort by score, so the highest wins. Both return false,
 * with the layout untouched, when no group is picked.
 */
#include "results/award_reports.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/figures_list.h"
#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/text/cp1252_literal.h"

namespace tw {

namespace {

constexpr int kKinds = 4;               // figures, solo, duet, team: event types 0 to 3
// A place is multiplied by its event's weight: places 2, 1, 3 and 1 give 8 + 3 + 6 + 1 = 18.
constexpr std::array<int, kKinds> kWeights{4, 3, 2, 1};
// Large enough to pull an ordinary total below zero, which is how an incomplete swimmer is
// recognised later.
constexpr int kMissingPlace = -1000;

// Only the beginning is compared, so "0.0", "0.00" and "0.0000" all match, while an empty text
// does not.
bool Unscored(std::string_view score) { return score.starts_with("0.0"); }

// A score as a number; an entry not scored yet may hold none, which counts as 0.
long double ScoreValue(std::string_view score) {
    return Trim(score).empty() ? 0 : StrToFloat(score);
}

// The rows of `entries` that pass `wanted`, by member name, in grid order: one pass over the
// entries serves every swimmer.
std::unordered_map<std::string, std::vector<int>> EntriesByMember(
    const StringGrid& entries, const std::function<bool(int)>& wanted) {
    std::unordered_map<std::string, std::vector<int>> rows;
    // Row 0 is passed over. An entry with several members, such as a team, is listed under each of
    // their names.
    for (int row = 1; row < entries.RowCount(); ++row) {
        if (!wanted(row)) continue;
        for (std::string& name : ListItems(entries.Cell(EntryCol::Swimmers, row)))
            rows[std::move(name)].push_back(row);
    }
    return rows;
}

const std::vector<int>& RowsOf(const std::unordered_map<std::string, std::vector<int>>& rows,
                               const std::string& name) {
    // A name without entries gets this shared empty list, so callers can loop without a test.
    // Otherwise the reference points into the map and lasts only as long as the map does.
    static const std::vector<int> kNone;
    const auto found = rows.find(name);
    return found == rows.end() ? kNone : found->second;
}

// A report label in the report language, and the title: the label, or for bilingual reports
// the English and French labels joined by "-", then " - " and the age group.
std::string AwardTitle(int language, std::string_view label, std::string_view group) {
    const std::string text =
        language == ReportLanguage::EnglishAndFrench
            ? std::string(label) + "-" + TranslateLabel(ReportLanguage::French, label)
            : TranslateLabel(language, label);
    return text + " - " + std::string(group);
}

std::optional<EventChoice> PickAgeGroup(const EventPicker& pickEvent) {
    EventPickerSetup setup;
    // Callers read nothing but the group from the answer.
    setup.eventAndRound = false;
    return pickEvent(setup);
}

}  // namespace

bool BuildAggregateCombinedReport(ReportForms& forms, Competition& competition, Ui& /*ui*/,
                                  const EventPicker& pickEvent, bool withFigures) {
    const std::optional<EventChoice> choice = PickAgeGroup(pickEvent);
    if (!choice) return false;
    const MainFormStore& store = competition.main;
    const int language = store.Settings.OutputFormat;
    // The two grids name a group differently: entries hold the picked group value, competitors
    // hold this report name. Each filter below must use its own form.
    const std::string groupName = AgeGroupReportName(store, choice->group);

    ReportLayout& layout = forms.portrait;
    layout.title.caption = AwardTitle(language, "Aggregate Award", groupName);
    auto heading = [&](int lang) {
        auto label = [&](std::string_view text) { return TranslateLabel(lang, text); };
        // Both forms use 42 characters before the solo column, 25 + 1 + 15 + 1 with figures and 40
        // + 2 without, so the remaining columns need no second layout.
        std::string line = withFigures ? PadRight(label("Swimmer"), 25) + " " +
                                             PadRight(label("Figure") + "(4)", 15) + " "
                                       : PadRight(label("Swimmer"), 40) + "  ";
        return line + PadRight(label("Solo") + "(3)", 15) + " " +
               PadRight(label("Duet") + "(2)", 15) + PadRight(label("Team") + "(1)", 15);
    };
    // The first heading follows the report language; the second is French whatever that language
    // is.
    layout.headingEnglish.caption = heading(language);
    layout.headingFrench.caption = heading(ReportLanguage::French);

    auto label = [&](std::string_view text) { return TranslateLabel(language, text); };
    const std::string scorePlace = PadRight(label("Score") + "   " + label("Place"), 15);
    std::vector<std::string>& lines = layout.lines;
    lines.push_back(withFigures ? std::string(25, ' ') + " " + scorePlace + " " + scorePlace + " " +
                                      scorePlace + " " + scorePlace
                                : std::string(40, ' ') + "  " + scorePlace + " " + scorePlace +
                                      " " + scorePlace);
    lines.back() += PadRight(label("Total"), 10);

    // Both arrays are indexed by event type. An empty place means that the swimmer has none in
    // that event.
    struct Swimmer {
        std::string name;
        std::array<std::string, kKinds> score{};
        std::array<std::string, kKinds> place{};
        int total = 0;
    };
    const StringGrid& entries = store.GridTeamComposition;
    // Entries of every event type are kept here; the type is sorted out for each swimmer below.
    const auto byMember = EntriesByMember(
        entries, [&](int row) { return entries.Cell(EntryCol::Group, row) == choice->group; });
    std::vector<Swimmer> swimmers;
    const StringGrid& competitors = store.GridCompetitors;
    for (int row = kFirstCompetitorRow; row < competitors.RowCount(); ++row) {
        if (competitors.Cell(SwimmerCol::Level, row) != groupName) continue;
        Swimmer swimmer{competitors.Cell(SwimmerCol::Name, row)};
        // The round is not looked at: of several rounds of one event the last entry counts.
        for (const int entry : RowsOf(byMember, swimmer.name)) {
            const std::string& event = entries.Cell(EntryCol::Event, entry);
            // The text becomes an array index, so anything but a single digit from 0 to 3 is
            // skipped: "2" gives slot 2, while "6" and "10" are passed over.
            if (event.size() != 1 || event[0] < '0' || event[0] > '3') continue;
            const size_t kind = static_cast<size_t>(event[0] - '0');
            swimmer.score[kind] = entries.Cell(EntryCol::Score, entry);
            // The rank of an unscored entry is not taken, so an event with only such entries
            // counts as missing.
            if (!Unscored(swimmer.score[kind]))
                swimmer.place[kind] = entries.Cell(EntryCol::Rank, entry);
        }
        // Without figures the sum starts at solo, so a missing figures place costs nothing. Solo
        // 1, duet 2 and no team then give 3 + 4 - 1000 = -993.
        for (size_t kind = withFigures ? 0 : 1; kind < kKinds; ++kind)
            swimmer.total +=
                kWeights[kind] *
                (swimmer.place[kind].empty() ? kMissingPlace : StrToInt(swimmer.place[kind]));
        swimmers.push_back(std::move(swimmer));
    }
    // Equal totals stay in the order of the competitors grid.
    std::stable_sort(swimmers.begin(), swimmers.end(),
                     [](const Swimmer& a, const Swimmer& b) { return a.total < b.total; });

    for (const Swimmer& swimmer : swimmers) {
        // This leaves out swimmers who miss an event: the -993 above is dropped, while a complete
        // 3 + 4 + 1 = 8 is printed.
        if (swimmer.total <= 0) continue;
        std::string line =
            withFigures ? PadRight(swimmer.name, 25) + " " : PadRight(swimmer.name, 40) + " " + " ";
        // Each event takes 9 + 1 + 6 = 16 characters, the same step for all.
        for (size_t kind = withFigures ? 0 : 1; kind < kKinds; ++kind)
            line += PadRight(swimmer.score[kind], 9) + " " + PadRight(swimmer.place[kind], 6);
        lines.push_back(line + PadRight(std::to_string(swimmer.total), 10) + " ");
    }
    return true;
}

bool BuildFigureRankings(ReportForms& forms, Competition& competition, Ui& ui,
                         const EventPicker& pickEvent) {
    const std::optional<EventChoice> choice = PickAgeGroup(pickEvent);
    if (!choice) return false;
    const MainFormStore& store = competition.main;
    const CompetitionSettings& settings = store.Settings;
    const int language = settings.OutputFormat;
    auto label = [&](std::string_view text) { return TranslateLabel(language, text); };
    const std::string& group = choice->group;
    const std::string groupName = AgeGroupReportName(store, group);

    ReportLayout& layout = forms.portrait;
    layout.title.caption = AwardTitle(language, "Figure Rankings", groupName);
    // The column heading depends on which figures are shown, so it is written as a line further
    // down and the layout's own headings are emptied.
    layout.headingEnglish.caption.clear();
    layout.headingFrench.caption.clear();
    LoadFiguresList(competition);

    // The figures block: a figure is shown only when the figures list knows it.
    std::vector<std::string>& lines = layout.lines;
    lines.emplace_back();
    // Text that is no number becomes 0. An index outside the table leaves no slot, and the figures
    // below are then taken as blank instead of being read past the table's end.
    const int groupIndex = StrToIntDef(group, 0);
    const AgeGroups* slot =
        AgeGroupTableType::Contains(groupIndex) ? &store.AgeGroupTable[groupIndex] : nullptr;
    std::array<std::string, kKinds> codes;
    std::array<bool, kKinds> shown{};
    long double difficulty = 0;
    for (size_t n = 0; n < kKinds; ++n) {
        const GroupFigure figure = slot ? slot->figures[n] : GroupFigure{};
        const std::string code =
            FigureCodeByDescription(competition, figure.text, figure.degreeOfDifficulty);
        shown[n] = !code.empty();
        codes[n] = shown[n] ? code : "???";
        if (shown[n])
            lines.push_back("Figure " + std::to_string(n + 1) + "     " + PadRight(codes[n], 6) +
                            PadRight(figure.text, 30) + "   " + figure.degreeOfDifficulty);
        // A figure not chosen yet has no degree; any other text that is no number is an error.
        if (!Trim(figure.degreeOfDifficulty).empty())
            difficulty += StrToFloat(figure.degreeOfDifficulty);
    }
    // The sum also takes the degree of a figure that the list does not know. The 19 spaces match
    // the figure lines, where 7 + 1 + 5 + 6 characters stand before the description.
    lines.push_back(std::string(19, ' ') + PadLeft(label("Total"), 30) + "   " +
                    FormatFloat("#0.0", difficulty));
    lines.emplace_back();

    // Each group number stands between stars, so a search for "*1*" does not hit group 12.
    const std::string own = "*" + group + "*";
    std::string merged = MergedGroupList(store, group, "0", "6");
    // A group whose figures are not on the Events page has only itself to combine.
    if (merged == "*") merged = own;
    bool combined = false;
    // The question comes only when other groups are merged with this one. Any answer but No gives
    // the combined report; No narrows the list to the picked group, which also limits the entries
    // read below.
    if (merged != own) {
        combined = ui.Ask({"This is a merged event.\rWould you like to generate a combined "
                           "report?\rPress NO if you want the results for this event only.",
                           "This is a merged event.\rWould you like to generate a combined "
                           "report?\rPress NO if you want the results for this event only."},
                          Buttons::YesNo) != Answer::No;
        if (!combined) merged = own;
    }
    // Both splits add up to 65. The combined report needs the wider name because the group is
    // added to it in brackets.
    const int nameWidth = combined ? 40 : 30;
    const int clubWidth = combined ? 25 : 35;
    std::string heading =
        PadRight(label("Rank"), 7) + PadRight(label("Swimmer"), nameWidth) + " " +
        PadRight(label(settings.CountryMode == 1 ? "Nation" : "Club"), clubWidth) + " ";
    for (size_t n = 0; n < kKinds; ++n)
        if (shown[n]) heading += PadRight(codes[n], 6) + " ";
    lines.push_back(heading);

    struct Swimmer {
        std::string name;
        std::string club;
        std::string total = {};
        std::string rank = {};
        std::array<std::string, kKinds> figures{};
        // Decides who is placed and printed; both an empty rank and "0" mean no place.
        bool Ranked() const { return !rank.empty() && rank != "0"; }
    };
    // Names are trimmed here and again at the lookup, so stray spaces do not exclude a club.
    std::set<std::string> ticked;
    for (const CheckItem& item : store.ClubList.items)
        if (item.ticked) ticked.insert(Trim(item.text));
    const StringGrid& competitors = store.GridCompetitors;
    std::vector<Swimmer> swimmers;
    std::set<std::pair<std::string, std::string>> taken;
    for (int row = kFirstCompetitorRow; row < competitors.RowCount(); ++row) {
        const std::string& name = competitors.Cell(SwimmerCol::Name, row);
        const std::string& club = competitors.Cell(SwimmerCol::Club, row);
        // The insertion into the taken set must stay last: a row that fails an earlier test then
        // does not use up the name and club, and a later valid row of the same swimmer still gets
        // in. The group is tested only for a single event, so a combined report starts with
        // swimmers of every group.
        if (!ticked.count(Trim(club)) ||
            (!combined && competitors.Cell(SwimmerCol::Level, row) != groupName) ||
            competitors.Cell(SwimmerCol::FirstEntryFlag, row) != "1" ||
            !taken.insert({name, club}).second)
            continue;
        swimmers.push_back({.name = name, .club = club});
    }

    const StringGrid& entries = store.GridTeamComposition;
    const auto byMember = EntriesByMember(entries, [&](int row) {
        return entries.Cell(EntryCol::Event, row) == "0" &&
               merged.find("*" + entries.Cell(EntryCol::Group, row) + "*") != std::string::npos;
    });
    for (Swimmer& swimmer : swimmers) {
        bool found = false;
        for (const int entry : RowsOf(byMember, swimmer.name)) {
            // The map knows names only, so the club tells apart two swimmers who share one.
            if (entries.Cell(EntryCol::Club, entry) != swimmer.club) continue;
            found = true;
            swimmer.total = entries.Cell(EntryCol::Score, entry);
            if (!Unscored(swimmer.total)) swimmer.rank = entries.Cell(EntryCol::Rank, entry);
            // The four figures' points stand in neighbouring columns, starting at the first
            // panel's.
            for (size_t n = 0; n < kKinds; ++n) {
                const std::string& points =
                    entries.Cell(EntryCol::Panel1Points + static_cast<int>(n), entry);
                swimmer.figures[n] = points == "0.0000" ? "0" : points;
            }
            const std::string& status = entries.Cell(EntryCol::Status, entry);
            // These two statuses wipe what was just read; rank "0" then keeps the swimmer out of
            // the places and off the printed list.
            if (status == "SCR" || status == "PRE") {
                swimmer.total = "0.00";
                swimmer.rank = "0";
                swimmer.figures.fill("0.00");
            }
            if (combined) {
                // The name now carries its group, so no later entry is hers.
                swimmer.name = Trim(swimmer.name) + "(" +
                               AbbreviateGroupName(AgeGroupReportName(
                                   store, entries.Cell(EntryCol::Group, entry))) +
                               ")";
                break;
            }
        }
        // A combined report stays silent here, since its swimmers include those of groups outside
        // the merge, for whom having no entry is normal. They get zeros and rank "0" and are not
        // printed.
        if (found) continue;
        if (!combined)
            ui.Message(MessageKind::Information,
                       {"Could not find scores for swimmer: " + swimmer.name + " from club " +
                            swimmer.club +
                            "\rShe does not appear to be in the start list\rOpen the event from "
                            "the Events section, then reopen the Scoring of the event.\rFor now, "
                            "she will be assigned zeroes",
                        "Incapable de trouver les pointages pour le nageuse " + swimmer.name +
                            " du club " + swimmer.club +
                            std::string("\rElle ne paraît pas sur la liste de départ\rOuvrir "
                                        "l`épreuve dans la section Épreuves, puis ouvrir de "
                                        "nouveau le pointage dans l`épreuve\rPour le moment, "
                                        "elle recevra des zéros"_w)});
        swimmer.total = "0.00";
        swimmer.rank = "0";
        swimmer.figures.fill("0.00");
    }

    // Each figure's places among the ranked swimmers: equal scores share a place, the next
    // score takes its own position (1, 1, 3); the unranked keep their scores.
    for (size_t n = 0; n < kKinds; ++n) {
        std::vector<long double> values;
        values.reserve(swimmers.size());
        // The numbers are taken before the loop below overwrites the scores with places.
        for (const Swimmer& swimmer : swimmers) values.push_back(ScoreValue(swimmer.figures[n]));
        // Positions are sorted instead of the swimmers, who must keep their index for the next
        // figure and the totals.
        std::vector<size_t> order(swimmers.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return values[a] > values[b]; });
        int counter = 0;
        std::optional<std::string> placedText;
        std::string place;
        for (const size_t i : order) {
            Swimmer& swimmer = swimmers[i];
            if (!swimmer.Ranked()) continue;
            ++counter;
            // Scores are compared as text, so "7.5" and "7.50" would count as different. The
            // optional starts without a value, which makes the first ranked swimmer open a place
            // even if her score is empty.
            if (swimmer.figures[n] != placedText) {
                placedText = swimmer.figures[n];
                place = std::to_string(counter);
            }
            swimmer.figures[n] = place;
        }
    }

    // Overall places: every swimmer counts a position, equal totals share the place.
    std::vector<long double> totals;
    totals.reserve(swimmers.size());
    for (const Swimmer& swimmer : swimmers) totals.push_back(ScoreValue(swimmer.total));
    std::vector<size_t> order(swimmers.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return totals[a] > totals[b]; });
    int position = 0;
    int place = 0;
    // Points at a total inside the vector, which holds because neither the vector nor the totals
    // change in this loop.
    const std::string* previous = nullptr;
    for (const size_t i : order) {
        Swimmer& swimmer = swimmers[i];
        ++position;
        // Totals of 80.1, 75.0, 75.0 and 70.2 give places 1, 2, 2 and 4. Here too the comparison
        // is by text.
        if (!previous || swimmer.total != *previous) place = position;
        previous = &swimmer.total;
        // The rank from the grid served only to show that she is placed; the number printed is the
        // one worked out here, which in a combined report runs across the groups.
        if (swimmer.Ranked()) swimmer.rank = std::to_string(place);
    }

    // The order by total is used again, so lines come out from first place down, without the
    // unranked.
    for (const size_t i : order) {
        const Swimmer& swimmer = swimmers[i];
        if (!swimmer.Ranked()) continue;
        const std::string name =
            RemoveSpacesFromChineseName(ReplaceAll(",", "", swimmer.name), settings.OtherLanguage);
        std::string line = PadRight(swimmer.rank + ".", 6) + " " + PadRight(name, nameWidth) + " " +
                           PadRight(swimmer.club, clubWidth) + "  ";
        // The same test as in the heading keeps each place under its figure's code.
        for (size_t n = 0; n < kKinds; ++n)
            if (shown[n]) line += PadRight(swimmer.figures[n], 6) + " ";
        lines.push_back(std::move(line));
    }
    return true;
}

}  // namespace tw
