/*
 * Building blocks for reports that compare each judge's marks and placings with those of the
 * panel. PickAnalysedEvent finds the timetable row and LoadAnalysedRoutines fills the results
 * grid; ReadClassicPanels and ReadPracticeRoster tell who judged, and ClassicJudgeMark and
 * ClassicPracticeMark take single marks out of the packed score cells. EvaluationStatistics turns
 * collected marks and places into text lines, and AnalysisPages spreads such lines over pages.
 * Score cells separate marks by ';' and the fields within a mark by '^'; lists of officials use
 * '^' between names.
 */
#include "results/judge_analysis.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/name_tables.h"
#include "data/panel_codes.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "scoring/event_grids.h"
#include "scoring/practice_scores.h"

namespace tw {

// At least one line a page, because FillPage takes a remainder by this number and zero would be a
// division by zero.
AnalysisPages::AnalysisPages(std::vector<std::string>& band, int linesPerPage, bool practiceOn)
    : band_(band), perPage_(std::max(linesPerPage, 1)), practiceOn_(practiceOn) {}

// Takes the same line in three versions. The main one goes into the band at once; the others wait
// for their Move call, so that a page's continuation follows the whole page and not each line.
void AnalysisPages::Add(std::string main, std::string continuation, std::string practice) {
    band_.push_back(std::move(main));
    continuation_.push_back(std::move(continuation));
    if (practiceOn_) practice_.push_back(std::move(practice));
    ++counter_;
}

// Pads to the next multiple of the page length: with 50 lines a page and the counter at 47, three
// blank lines are added. A counter already on a multiple adds nothing. The waiting lists are
// padded along with the band.
void AnalysisPages::FillPage() {
    while (counter_ % perPage_ != 0) AddAll(" ");
}

// The moved lines do not advance counter_, so the page count stays right only when whole pages are
// moved: call FillPage first. The list is emptied even when not wanted, or its lines would turn up
// behind a later page.
void AnalysisPages::MoveContinuation(bool wanted) {
    if (wanted) band_.insert(band_.end(), continuation_.begin(), continuation_.end());
    continuation_.clear();
}

void AnalysisPages::MovePractice(bool wanted) {
    if (wanted && practiceOn_) band_.insert(band_.end(), practice_.begin(), practice_.end());
    practice_.clear();
}

// Keeps empty fields and returns one field more than there are delimiters: ";a;" gives "", "a" and
// "". Empty text gives one empty field, so the result is never empty and callers may read element
// 0 unchecked.
std::vector<std::string> SplitFields(std::string_view text, char delimiter) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(delimiter, start);
        if (end == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            return fields;
        }
        fields.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Score strings begin with ';', so the first field is the empty text before it. Dropping it makes
// index 0 the first mark: ";7.5;8.0;" gives "7.5", "8.0" and "". A string without the leading ';'
// would lose its first mark.
ScoreTokens::ScoreTokens(std::string_view scoreString) : tokens_(SplitFields(scoreString, ';')) {
    tokens_.erase(tokens_.begin());
}

// An index past the end gives a lasting empty string, so short score strings read as missing
// marks. Otherwise the reference lives only as long as this object.
const std::string& ScoreTokens::operator[](size_t index) const {
    static const std::string kNone;
    return index < tokens_.size() ? tokens_[index] : kNone;
}

// A name without a comma has no last part here; FirstNamePart returns it whole, so the two heading
// lines still show it once.
std::string LastNamePart(std::string_view name) {
    const size_t comma = name.find(',');
    return comma == std::string_view::npos ? std::string{} : std::string(name.substr(0, comma));
}

// The blank after the comma is kept: "Last, First" gives " First".
std::string FirstNamePart(std::string_view name) {
    const size_t comma = name.find(',');
    return std::string(comma == std::string_view::npos ? name : name.substr(comma + 1));
}

// The judges start on row 2 of the grid. The name must match exactly, and the first of several
// equal names wins.
std::string AnalysisNation(const StringGrid& judges, std::string_view name) {
    for (int row = 2; row < judges.RowCount(); ++row)
        if (judges.Cell(JudgeCol::Name, row) == name) return judges.Cell(JudgeCol::Nation, row);
    return "???";
}

// One leading '^' is dropped, since it would otherwise count as an empty first seat. Empty names
// further on are kept: they hold the place of an unfilled seat.
OfficialsList::OfficialsList(std::string_view cell) {
    if (!cell.empty() && cell.front() == '^') cell.remove_prefix(1);
    names_ = SplitFields(cell, '^');
}

// Hands out the names in stored order and then empty ones without end. The meaning of a name
// depends only on how many were taken before it, so callers must also take the seats they do not
// need.
std::string OfficialsList::Next() {
    return next_ < names_.size() ? names_[next_++] : std::string{};
}

PracticeRoster ReadPracticeRoster(const MainFormStore& store, int timetableRow, int panels) {
    PracticeRoster roster;
    // Named as the Scoring page's event list shows the event, in the interface language.
    const std::filesystem::path path =
        PracticeFilePath(store.DataFolder, EventTitle(store, timetableRow, store.Settings.Language),
                         CompetitionCodePage(store.Settings));
    std::error_code error;
    // The error_code form reports a path that cannot be examined as no file instead of throwing.
    roster.fileExists = std::filesystem::is_regular_file(path, error);
    // A file that cannot be read gives no practice judges, as a missing one does.
    if (!roster.fileExists || !roster.ini.Load(path)) {
        roster.fileExists = false;
        return roster;
    }
    // All four panels are read whatever `panels` says; only the count below is limited to the
    // panels in use.
    for (int panel = 1; panel <= 4; ++panel)
        for (int n = 1; n <= 5; ++n) {
            const std::string key = "Judge" + std::to_string(panel) + "-" + std::to_string(n);
            Judge& judge =
                roster.judges[static_cast<size_t>(panel - 1)][static_cast<size_t>(n - 1)];
            judge.name = roster.ini.ReadString("Judges", key + "name", "");
            judge.nation = roster.ini.ReadString("Judges", key + "prov", "");
        }
    // Counts judge numbers, not names: a number named on panels 1 and 2 counts once, which is why
    // the inner loop stops at the first name found.
    for (int n = 1; n <= 5; ++n)
        for (int panel = 1; panel <= std::min(panels, 4); ++panel)
            if (!Trim(
                     roster.judges[static_cast<size_t>(panel - 1)][static_cast<size_t>(n - 1)].name)
                     .empty()) {
                ++roster.count;
                break;
            }
    return roster;
}

// Returns a copy of the results in which the four mark columns hold the practice marks, so the
// same rows and entry columns serve both. The marks are looked up by row number ("Team1",
// "Team2"), not by swimmer, so the results must be in the order by which the file numbers them.
StringGrid ClassicPracticeMarks(const StringGrid& results, const IniFile& ini, int panels) {
    StringGrid grid(std::max(results.ColCount(), ResultsCol::Count), results.RowCount());
    for (int row = 0; row < results.RowCount(); ++row) grid.SetRow(row, results.Row(row));
    static const std::string kEmptyJudges =
        ";0.0^0.0^0.0^0.0^;0.0^0.0^0.0^0.0^;0.0^0.0^0.0^0.0^;0.0^0.0^0.0^0.0^;0.0^0.0^0.0^0.0^;";
    for (int row = 1; row < grid.RowCount(); ++row) {
        // Zero marks for five judges come first, so that with two panels the columns of panels 3
        // and 4 still hold readable marks.
        for (int col = EntryCol::Panel1Marks; col <= EntryCol::Panel4Marks; ++col)
            grid.SetCell(col, row, kEmptyJudges);
        const std::string value = ini.ReadString("Scores", "Team" + std::to_string(row), ";");
        // With three panels each column gets the whole string: the panels are '^' fields inside
        // each mark, and ClassicPracticeMark picks the field by panel.
        if (panels == 3) {
            for (int col = EntryCol::Panel1Marks; col <= EntryCol::Panel4Marks; ++col)
                grid.SetCell(col, row, value);
        } else if (panels == 2 || panels == 4) {
            // Here the marks are stored judge by judge and dealt out to the panels in turn. With
            // two panels ";a;b;c;d" gives panel 1 the marks a and c, panel 2 the marks b and d.
            // Each column starts with ';' because ScoreTokens drops what stands before it.
            const ScoreTokens tokens(value + ";");
            std::array<std::string, 4> columns{";", ";", ";", ";"};
            size_t next = 0;
            for (int round = 0; round < 5; ++round)
                for (int panel = 0; panel < panels; ++panel)
                    columns[static_cast<size_t>(panel)] += tokens[next++] + ";";
            for (int panel = 0; panel < panels; ++panel)
                grid.SetCell(EntryCol::Panel1Marks + panel, row,
                             columns[static_cast<size_t>(panel)]);
        }
    }
    return grid;
}

namespace {

// "Last, First" as "Last,F".
std::string ShortSwimmerName(std::string_view name, bool otherLanguage) {
    // A first byte above 'z' marks a name that is not in Latin letters. The cast matters: where
    // char is signed, such bytes are negative and would never pass the test.
    if (otherLanguage && !name.empty() && static_cast<unsigned char>(name.front()) > 'z')
        return RemoveSpacesFromChineseName(ReplaceAll(",", "", name), true);
    const size_t comma = name.find(',');
    if (comma == std::string_view::npos) return std::string(name);
    std::string shortName(name.substr(0, comma + 1));
    std::string_view rest = name.substr(comma + 1);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (!rest.empty()) shortName += rest.front();
    return shortName;
}

}  // namespace

// Shortens the members' names by event type and adds the region of the first member's club. An
// event type of no known kind returns `members` unchanged, without a region.
std::string AnalysisEntryName(const Competition& competition, StringGrid& results,
                              std::string_view eventType, std::string_view members, int width,
                              bool extended) {
    const MainFormStore& store = competition.main;
    const bool otherLanguage = extended && store.Settings.OtherLanguage;
    const std::vector<std::string> names = SplitFields(members, ';');
    std::string name;
    if (eventType == "0" || IsIndividualEvent(eventType)) {
        name = ShortSwimmerName(names[0], otherLanguage);
    } else if (IsSmallGroupEvent(eventType)) {
        name = ShortSwimmerName(names[0], otherLanguage) + "/" +
               ShortSwimmerName(names.size() > 1 ? names[1] : std::string{}, otherLanguage);
    } else if (IsTeamEvent(eventType)) {
        // The grid stores members framed by ';', so the comparison needs the same frame and the
        // same order of names. When no row matches, the name stays empty.
        const std::string framed = ";" + std::string(members) + ";";
        for (int row = 1; row < results.RowCount(); ++row)
            if (results.Cell(EntryCol::Swimmers, row) == framed) {
                name = TeamDisplayName(results, row, false, competition.members.GridAllClubs);
                break;
            }
    } else {
        return std::string(members);
    }
    std::string club;
    // Two lookups lead from swimmer to club and from club to region. Competitors are searched from
    // row 2, clubs from row 0; a miss in either leaves the region empty.
    const StringGrid& competitors = store.GridCompetitors;
    for (int row = 2; row < competitors.RowCount(); ++row)
        if (competitors.Cell(SwimmerCol::Name, row) == names[0]) {
            club = competitors.Cell(SwimmerCol::Club, row);
            break;
        }
    const StringGrid& clubs = competition.members.GridAllClubs;
    std::string region;
    for (int row = 0; row < clubs.RowCount(); ++row)
        if (clubs.Cell(ClubCol::Name, row) == club) {
            region = clubs.Cell(ClubCol::Region, row);
            break;
        }
    if (!Trim(region).empty()) {
        // Only the name is cut, so that the region stays whole. With width 20 and a region of 3
        // characters, 20 - 2 - 3 = 15 characters of the name are kept. Without a region the name
        // is not cut at all.
        const int keep = std::max(width - 2 - static_cast<int>(region.size()), 0);
        name =
            name.substr(0, std::min(name.size(), static_cast<size_t>(keep))) + "(" + region + ")";
    }
    return name;
}

// Finds the entry by the same framed member list as AnalysisEntryName and gives its order, such as
// "12", or "12A" for a late entry.
std::string AnalysisDraw(const StringGrid& results, std::string_view members) {
    const std::string framed = ";" + std::string(members) + ";";
    for (int row = 1; row < results.RowCount(); ++row)
        if (results.Cell(EntryCol::Swimmers, row) == framed)
            return results.Cell(EntryCol::Order, row) +
                   (results.Cell(EntryCol::Late, row) == "1" ? "A" : "");
    return "??";
}

// Pre-swimmers and scratched entries are left out whatever the settings. An entry that is both
// exhibition and visitor needs both settings on to be shown.
bool AnalysisIncludes(const StringGrid& results, int row, const CompetitionSettings& settings) {
    const std::string& status = results.Cell(EntryCol::Status, row);
    if (status == "PRE" || status == "SCR") return false;
    if (results.Cell(EntryCol::Exhibition, row) == "1" && !settings.ReportShowExhibition)
        return false;
    return !(results.Cell(EntryCol::Visitor, row) == "1" && !settings.ReportShowVisitors);
}

AnalysedEvent PickAnalysedEvent(const MainFormStore& store, Ui& ui, const EventPicker& pick,
                                const EventPickerSetup& setup) {
    AnalysedEvent picked;
    // On cancel the outcome keeps its default value, so callers have to look at it before they use
    // the choice or the row.
    const std::optional<EventChoice> choice = pick(setup);
    if (!choice) return picked;
    picked.choice = *choice;
    const StringGrid& timetable = store.GridTimeTable;
    const std::optional<int> row =
        FindEventRow(timetable, choice->group, choice->event, choice->round);
    picked.row = row.value_or(1);
    if (timetable.Cell(TimeTableCol::AwardSystem2022, picked.row) == "1") {
        picked.outcome = AnalysedEvent::System2022;
    } else if (!row) {
        ShowEventNotFound(ui);
        picked.outcome = AnalysedEvent::NotFound;
    } else {
        picked.outcome = AnalysedEvent::Classic;
    }
    return picked;
}

void LoadAnalysedRoutines(MainFormStore& store, Ui& ui, const EventChoice& choice) {
    const std::string event = std::to_string(choice.event);
    const std::string round = std::to_string(choice.round);
    bool combined = false;
    // An event that the Events page does not list ("*") merges nothing.
    const std::string merged = MergedGroupList(store, choice.group, event, round);
    // A list that holds nothing but the group itself ("*3*" for group 3) is no merge, and the
    // question is not asked. `combined` then stays false and only this group's routines are
    // loaded.
    if (merged != "*" && merged != "*" + choice.group + "*")
        combined = ui.Ask(
                       "This is a merged event.\rWould you like to generate a combined "
                       "report?\rPress NO if you want the results for this event only.",
                       Buttons::YesNo) == Answer::Yes;
    LoadEventRoutines(store, choice.group, event, round, combined);
}

// ---- The evaluation's statistics block ----

namespace {

// A sum or mean over rows [from, to) of the deviations, or the "***" of an empty range.
std::string MeanText(long double sum, int count) {
    // The test on the count also keeps an empty range from being divided by zero.
    return count == 0 ? std::string("***") : FormatFloat("0.00", sum / count);
}

}  // namespace

// Expects rows sorted by panel place, best first, with the values, places and marks of the section
// and of each column in the same row order. `lines` holds, for the main, continuation and practice
// line in turn, the indexes of the columns printed on it.
std::vector<StatisticsLine> EvaluationStatistics(const EvaluationSection& section,
                                                 const std::vector<EvaluationColumn>& columns,
                                                 const std::array<std::vector<int>, 3>& lines) {
    const int n = static_cast<int>(section.values.size());
    const auto place = [&](int position) {
        return section.places[static_cast<size_t>(position - 1)];
    };
    // The first row from `from` on whose panel place is above `bound` ends the range before it.
    const auto rangeEnd = [&](int start, int from) {
        for (int i = std::max(from, 1); i <= n; ++i)
            if (place(i) > start) return i - 1;
        return start;
    };
    // Top 10 means places up to 10, not ten rows: with places 10, 10 and 12 on rows 10 to 12, k
    // becomes 11. Fewer rows than that limit k to n.
    int k = 10;
    for (int i = 1; i <= n; ++i)
        if (place(i) > 10) {
            k = i - 1;
            break;
        }
    k = std::min(k, n);
    // Splits the rows into 1..t, t+1..e and e+1..n, moving a border down past tied places. With 9
    // rows placed 1, 2, 3, 3, 5, 6, 7, 8, 9, t goes from 3 to 4 and e stays 6, so the middle has 2
    // rows. With fewer than 3 rows both are 0 and the bottom third takes them all.
    int t = n / 3;
    if (t >= 1) t = rangeEnd(t, t);
    int e = t;
    if (t >= 1) {
        e = 2 * n / 3;
        if (e >= 1) e = rangeEnd(e, e);
    }
    long double panelHigh = 0;
    long double panelLow = 100;
    for (const long double value : section.values) {
        panelHigh = std::max(panelHigh, value);
        // A panel value of zero does not count as the lowest.
        if (value != 0) panelLow = std::min(panelLow, value);
    }

    std::vector<StatisticsLine> out;
    // One line: `label` padded, then the cell of each column on each kind of line.
    const auto line = [&](const std::string& label, int width, auto cell) {
        // All three versions get a line even when one has no columns, so they stay level and can
        // be added to the pages together.
        StatisticsLine result;
        std::array<std::string*, 3> texts{&result.main, &result.continuation, &result.practice};
        for (size_t kind = 0; kind < 3; ++kind) {
            *texts[kind] = PadRight(label, width);
            for (const int column : lines[kind])
                *texts[kind] += PadRight(cell(columns[static_cast<size_t>(column)]), 21);
        }
        out.push_back(std::move(result));
    };
    const auto blank = [&] { out.push_back({" ", " ", " "}); };
    const auto labelOnly = [&](const std::string& label) {
        const std::string text = PadRight(label, 40);
        out.push_back({text, text, text});
    };
    // Rows count from 1 here and in `sum`, while the tests given to countRows count from 0.
    const auto deviation = [&](const EvaluationColumn& c, int i) {
        return std::abs(section.places[static_cast<size_t>(i - 1)] -
                        c.places[static_cast<size_t>(i - 1)]);
    };
    // Both ends are included; a range whose end lies before its start sums to 0.
    const auto sum = [&](const EvaluationColumn& c, int from, int to) {
        long double total = 0;
        for (int i = from; i <= to; ++i) total += deviation(c, i);
        return total;
    };

    out.push_back({section.heading, section.heading, section.heading});
    line(std::string(40, ' '), 40,
         [](const EvaluationColumn& c) { return LastNamePart(c.who.name); });
    line(std::string(40, ' '), 40,
         [](const EvaluationColumn& c) { return FirstNamePart(c.who.name); });
    line(std::string(40, ' '), 40, [](const EvaluationColumn& c) {
        return c.who.nation + (c.kind == EvaluationColumn::Alternate  ? " (ALT)"
                               : c.kind == EvaluationColumn::Practice ? " (PRACTICE)"
                                                                      : "");
    });
    line("Sum of Deviations", 40,
         [&](const EvaluationColumn& c) { return FormatFloat("0", sum(c, 1, n)); });
    line("Average of Deviations", 40,
         [&](const EvaluationColumn& c) { return MeanText(sum(c, 1, n), n); });
    line("Placing Accuracy", 40, [&](const EvaluationColumn& c) {
        // 100 means the same order as the panel. With 8 rows and a deviation sum of 8 the result
        // is (1 - 8 / 8 / 8 * 2) * 100 = 75.00; a fully reversed order of 4 rows sums to 3 + 1 + 1
        // + 3 = 8 and gives 0.00. The sum is a long double, so nothing is lost to whole-number
        // division.
        return n == 0 ? std::string("***")
                      : FormatFloat("0.00", (1 - sum(c, 1, n) / n / n * 2) * 100);
    });
    line("Single Max Deviation", 40, [&](const EvaluationColumn& c) {
        int most = 0;
        for (int i = 1; i <= n; ++i) most = std::max(most, deviation(c, i));
        return std::to_string(most);
    });
    blank();
    const std::string kText = "(" + std::to_string(k) + ")";
    line("Top 10 Sum of Deviations" + kText, 40,
         [&](const EvaluationColumn& c) { return FormatFloat("0", sum(c, 1, k)); });
    line("Top 10 Average of Deviations" + kText, 40,
         [&](const EvaluationColumn& c) { return MeanText(sum(c, 1, k), k); });
    blank();
    const std::string tText = "(" + std::to_string(t) + ")";
    if (t < 1) {
        labelOnly("Top 1/3 Sum of Deviations" + tText);
        labelOnly("Top 1/3 Average of Deviations" + tText);
    } else {
        line("Top 1/3 Sum of Deviations" + tText, 40,
             [&](const EvaluationColumn& c) { return FormatFloat("0", sum(c, 1, t)); });
        line("Top 1/3 Average of Deviations" + tText, 40,
             [&](const EvaluationColumn& c) { return MeanText(sum(c, 1, t), t); });
    }
    blank();
    // When ties push t down to e, the middle is empty: the label shows 0, the sum is 0 and the
    // average "***".
    const std::string mText = "(" + std::to_string(e - t) + ")";
    if (e < 1) {
        labelOnly("Middle 1/3 Sum of Deviations" + mText);
        labelOnly("Middle 1/3 Average of Deviations" + mText);
    } else {
        line("Middle 1/3 Sum of Deviations" + mText, 40,
             [&](const EvaluationColumn& c) { return FormatFloat("0", sum(c, t + 1, e)); });
        line("Middle 1/3 Average of Deviations" + mText, 40,
             [&](const EvaluationColumn& c) { return MeanText(sum(c, t + 1, e), e - t); });
    }
    blank();
    const std::string bText = "(" + std::to_string(n - e) + ")";
    line("Bottom 1/3 Sum of Deviations" + bText, 40,
         [&](const EvaluationColumn& c) { return FormatFloat("0", sum(c, e + 1, n)); });
    line("Bottom 1/3 Average of Deviations" + bText, 40,
         [&](const EvaluationColumn& c) { return MeanText(sum(c, e + 1, n), n - e); });
    blank();
    const auto countRows = [&](auto test) {
        // `test` is captured by copy because the returned function outlives this call; what is
        // captured by reference lives until the block is finished.
        return [&, test](const EvaluationColumn& c) {
            int count = 0;
            for (int i = 0; i < n; ++i)
                if (test(c, i)) ++count;
            return std::to_string(count);
        };
    };
    const auto difference = [&](const EvaluationColumn& c, int i) {
        return section.values[static_cast<size_t>(i)] - c.marks[static_cast<size_t>(i)];
    };
    line("Scores Very High >= 0.3", 40,
         countRows([&](const EvaluationColumn& c, int i) { return difference(c, i) >= 0.3L; }));
    line("Scores High > 0.2 to 0.3", 40, countRows([&](const EvaluationColumn& c, int i) {
             const long double d = difference(c, i);
             // Both bounds are left out: a difference of 0.3 belongs to the line before, one of
             // 0.2 to neither.
             return d > 0.2L && d < 0.3L;
         }));
    line("Scores Very Low <= 0.3", 40,
         countRows([&](const EvaluationColumn& c, int i) { return difference(c, i) <= -0.3L; }));
    line("Scores Low > 0.2 to 0.3", 40, countRows([&](const EvaluationColumn& c, int i) {
             const long double d = difference(c, i);
             return d > -0.3L && d < -0.2L;
         }));
    // Whether another judge of the panel marked the row lower (higher): a judge is compared with
    // the other judges, the alternate and the practice judges with all of them.
    const auto beaten = [&](const EvaluationColumn& c, int i, bool lower) {
        const long double own = c.marks[static_cast<size_t>(i)];
        const std::vector<long double>& panel = section.panelMarks[static_cast<size_t>(i)];
        for (size_t j = 0; j < panel.size(); ++j) {
            // `judge` counts from 1 and the panel's marks from 0. Without this skip a judge's own
            // mark would be compared with itself.
            if (c.kind == EvaluationColumn::PanelJudge && static_cast<int>(j) + 1 == c.judge)
                continue;
            if (lower ? panel[j] < own : panel[j] > own) return true;
        }
        return false;
    };
    // Ties count for each judge concerned: with marks 7.0, 7.0 and 8.0 the first two judges both
    // have the row counted as lowest.
    line("Delete as Low Score", 40,
         countRows([&](const EvaluationColumn& c, int i) { return !beaten(c, i, true); }));
    line("Delete as High Score", 40,
         countRows([&](const EvaluationColumn& c, int i) { return !beaten(c, i, false); }));
    blank();
    const auto high = [&](const EvaluationColumn& c) {
        long double most = 0;
        for (const long double mark : c.marks) most = std::max(most, mark);
        return most;
    };
    const auto low = [&](const EvaluationColumn& c) {
        long double least = 100;
        for (const long double mark : c.marks) least = std::min(least, mark);
        return least;
    };
    line("Score Ranges Used : High Score", 40,
         [&](const EvaluationColumn& c) { return FormatFloat("0.0", high(c)); });
    line("Score Ranges Used : Low Score", 40,
         [&](const EvaluationColumn& c) { return FormatFloat("0.0", low(c)); });
    line("Ranges of Scores Used", 40,
         [&](const EvaluationColumn& c) { return FormatFloat("0.0", high(c) - low(c)); });
    line("Difference from Panel Range", 40, [&](const EvaluationColumn& c) {
        return FormatFloat("0.00", std::abs((high(c) - low(c)) - (panelHigh - panelLow)));
    });
    return out;
}

// Fills the cells without a '*' in a line that has one elsewhere. It works by position, on a lead
// of 39 characters and five cells of 20, which are not the widths that EvaluationStatistics pads
// to.
std::string ReformatEvaluationLine(std::string_view line) {
    if (line.find('*') == std::string_view::npos) return std::string(line);
    constexpr size_t kLead = 39;
    constexpr size_t kCell = 20;
    std::string out(line.substr(0, std::min(kLead, line.size())));
    for (size_t cell = 0; cell < 5; ++cell) {
        const size_t start = kLead + cell * kCell;
        const std::string_view text = start < line.size()
                                          ? line.substr(start, std::min(kCell, line.size() - start))
                                          : std::string_view{};
        // Only the first 9 characters of a cell decide, and such a cell is copied as it is.
        if (text.substr(0, std::min<size_t>(9, text.size())).find('*') != std::string_view::npos) {
            out += text;
            continue;
        }
        const std::string_view rest = start < line.size() ? line.substr(start) : std::string_view{};
        // Looks at the rest of the line, not just this cell: dashes bridge a gap up to later text,
        // while cells behind the last text stay blank. Both fillings are 20 characters long (17 +
        // 3), which keeps later cells in their columns.
        const bool blanksOnly = rest.find_first_not_of(' ') == std::string_view::npos;
        if (blanksOnly)
            out.append(kCell, ' ');
        else
            out.append(17, '-').append("   ");
    }
    return out;
}

}  // namespace tw

namespace tw {

// Decodes the panel code and seats the officials from the single list in the timetable cell. The
// names carry no role, so the order of the calls to `seat` and of the skips is the format itself.
ClassicPanels ReadClassicPanels(const MainFormStore& store, int timetableRow) {
    const StringGrid& timetable = store.GridTimeTable;
    auto cell = [&](int col) -> const std::string& { return timetable.Cell(col, timetableRow); };
    ClassicPanels p;
    const int code = StrToInt(Trim(cell(TimeTableCol::Panels)));
    p.judges = JudgesPerPanel(code);
    p.panels = std::clamp(PanelCount(code), 1, 4);
    p.figures = cell(TimeTableCol::Event) == "0";
    p.threePanel = cell(TimeTableCol::PanelSystem3) == "1";
    p.technical = p.threePanel && cell(TimeTableCol::TextOption) == "3";
    OfficialsList officials(cell(TimeTableCol::Judge));
    const StringGrid& judges = store.GridJudges;
    auto seat = [&] {
        Judge judge;
        judge.name = officials.Next();
        judge.nation = AnalysisNation(judges, judge.name);
        return judge;
    };
    const auto panelCount = static_cast<size_t>(p.panels);
    // Figures list the judges of all panels first, then five names that are not used here, then
    // one alternate for each panel.
    if (p.figures) {
        for (size_t panel = 0; panel < panelCount; ++panel)
            for (int j = 0; j < p.judges; ++j) p.panelJudges[panel].push_back(seat());
        for (int skipped = 0; skipped < 5; ++skipped) officials.Next();
        for (size_t panel = 0; panel < panelCount; ++panel) p.alternates[panel] = seat();
    } else {
        // Other events start with five unused names, six with more than two panels, and each
        // panel's alternate follows its judges. With 2 panels of 5 judges, names 6 to 10 are panel
        // 1, 11 its alternate, 12 to 16 panel 2 and 17 its alternate.
        for (int skipped = 0; skipped < (p.panels > 2 ? 6 : 5); ++skipped) officials.Next();
        for (size_t panel = 0; panel < panelCount; ++panel) {
            for (int j = 0; j < p.judges; ++j) p.panelJudges[panel].push_back(seat());
            p.alternates[panel] = seat();
        }
    }
    const size_t alternatePanels = p.figures ? 4 : 3;
    for (size_t panel = 0; panel < std::min(panelCount, alternatePanels); ++panel) {
        p.hasAlternate[panel] = !Trim(p.alternates[panel].name).empty();
        if (p.hasAlternate[panel]) ++p.alternateCount;
    }
    return p;
}

// Reads a grid made by ClassicPracticeMarks; `slot` counts from 0. With `threePanel` a mark holds
// several fields: part 0 takes the panel's own (panel 2 is field 1), part 1 takes field 2 and part
// 2 field 3.
std::string ClassicPracticeMark(const StringGrid& practiceMarks, int row, int panel, int part,
                                int slot, bool threePanel) {
    const ScoreTokens tokens(practiceMarks.Cell(EntryCol::Panel1Marks + panel - 1, row));
    const std::string& token = tokens[static_cast<size_t>(slot)];
    const int field = !threePanel ? 0 : part >= 1 ? part + 1 : panel - 1;
    const std::string mark = ScoreSubField(token, field);
    return mark.empty() ? std::string("0.0") : mark;
}

std::string ClassicJudgeMark(const StringGrid& results, int row, int panel, int part, int judge,
                             int judges) {
    const ScoreTokens tokens(results.Cell(EntryCol::Panel1Marks + panel - 1, row));
    // Each part takes one token more than there are judges. With 5 judges, part 2 starts at token
    // 6, so its first judge (`judge` 0) is tokens[6]. Parts 0 and 1 both start at the beginning.
    const size_t skipped = part >= 1 ? static_cast<size_t>((part - 1) * (judges + 1)) : 0;
    const std::string& token = tokens[skipped + static_cast<size_t>(judge)];
    if (token.empty()) return "0.0";
    return ScoreSubField(token, 0);
}

}  // namespace tw
