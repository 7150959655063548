/*
 * Turns the entries' declared elements into printed cards, either for the ticked clubs or for one
 * picked event. Both builders hand an entry row to CardElementLines, which has a temporary judge
 * grid filled for it and prints that grid's rows and total. The lines go through CardLines, whose
 * counts decide when a page is filled up. By club, entries are sorted through an index list,
 * grouped by club, event type and age group, and matched to the timetable by ScheduledRows. For an
 * event, the routines are first loaded and sorted in the results grid, whose rows then lead back
 * to the entries.
 */
#include "reports/coach_cards.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/report_labels.h"
#include "reports/batch_pdf.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "reports/coach_reports.h"
#include "reports/report_helpers.h"
#include "scoring/judge_grids.h"

namespace tw {
namespace {

// The walk by club runs from type 1 to type 14; type 0 gets no cards there.
constexpr int kEventTypes = 15;
constexpr int kIndent = 4;
// The longest description, in bytes, that still shares a line with time, part, element and base
// mark. A longer one moves below them.
constexpr int kShortDescription = 52;
constexpr int kLongDescription = 82;
constexpr size_t kMemberTextWidth = 90;
// GBK bytes of "declared difficulty" and of "team".
constexpr std::string_view kChineseTotal = "\xC9\xEA\xB1\xA8\xC4\xD1\xB6\xC8";
constexpr std::string_view kChineseTeam = "\xBC\xAF\xCC\xE5";


// The member list as the reports print it: commas (or ", " in double-byte names) dropped, each
// ";" a blank.
std::string MemberText(std::string_view members, bool otherLanguage) {
    // Commas go first, then the semicolons. "Aa, Bb;Cc, Dd" becomes "Aa Bb Cc Dd", or "AaBb CcDd"
    // with otherLanguage, where the blank after the comma goes too.
    return ReplaceAll(";", " ", ReplaceAll(otherLanguage ? ", " : ",", "", members));
}

// A text longer than 90 characters is cut there and marked as cut.
std::string CutMemberLine(std::string text) {
    if (text.size() > kMemberTextWidth) {
        // The mark is added after the cut, so the result is 96 bytes long: a text of 91 bytes also
        // ends up as 90 + 6.
        text.resize(kMemberTextWidth);
        text += " .....";
    }
    return text;
}

// "Team Name: …" for a routine entry that has one.
std::optional<std::string> TeamNameLine(const StringGrid& entries, int row) {
    // A round that is not a number reads as -1, which is not the figures round, so such an entry
    // can still show its team name.
    if (StrToIntDef(entries.Cell(EntryCol::Round, row), -1) == kFiguresRound) return std::nullopt;
    const std::string& name = entries.Cell(EntryCol::ReportingName, row);
    if (Trim(name).empty()) return std::nullopt;
    return "Team Name: " + name;
}

// The report's lines with the two counts that its page keeping needs: every line, and the lines
// since the page was last filled up, which filler lines do not add to.
class CardLines {
public:
    explicit CardLines(std::vector<std::string>& lines) : lines_(lines) {}

    void Put(std::string line) {
        lines_.push_back(std::move(line));
        ++total;
        ++sinceFill;
    }
    void Filler() {
        lines_.emplace_back(" ");
        ++total;
    }
    // Fills the page when a block of `size` lines would run over its end.
    void KeepOnPage(int size, int perPage) {
        KeepBlockOnPage(lines_, size, perPage);
        // KeepBlockOnPage works on the vector directly and may lengthen it, so total is read back
        // from there. sinceFill is left as it was; the event report, which uses this method, does
        // not read it.
        total = static_cast<int>(lines_.size());
    }

    int total = 0;
    int sinceFill = 0;

private:
    // Held by reference and owned by the layout, so it must outlive this object. A line pushed
    // straight into it would be missing from both counts.
    std::vector<std::string>& lines_;
};

// Which builder asks. It makes a difference only for descriptions longer than kLongDescription.
enum class Variant { ByClub, ForEvent };

// The element lines of one entry's card, then its total line.
void CardElementLines(CardLines& out, const JudgeGridPanel& layout, const Competition& competition,
                      int entry, Variant variant) {
    const int language = competition.main.Settings.OutputFormat;
    JudgeGridTwin grids;
    // One call does both jobs: it fills grids.JudgeGrid, read row by row below, and returns the
    // total for the card's last line.
    const std::string total = BuildJudgeGrid2Elements(grids, layout, competition, entry);
    const StringGrid& grid = grids.JudgeGrid;
    const std::string indent = Blanks(kIndent);
    // Row 0 and the last six rows are not element lines: of 20 rows, 1 to 13 are printed and 14 to
    // 19 are left out.
    for (int i = 1; i <= grid.RowCount() - 7; ++i) {
        auto field = [&](int f) -> const std::string& { return grid.Cell(f, i); };
        const std::string head =
            PadRight(field(TeamSheetCol::Time), 10) + PadRight(field(TeamSheetCol::Part), 12) +
            PadRight(field(TeamSheetCol::Element), 2) + PadRight(field(TeamSheetCol::BaseMark), 12);
        std::string description = field(TeamSheetCol::DeclaredDifficulty);
        if (!Trim(field(TeamSheetCol::Bonus)).empty())
            description += " (" + field(TeamSheetCol::Bonus) + ")";
        // Measured after the bonus is appended, since the bonus takes up room on the line as well.
        const int length = static_cast<int>(description.size());

        std::string line;
        bool indented = true;
        if (length <= kShortDescription) {
            // With the indent, 4 + 36 + 56 bytes come before the difficulty, which takes the last
            // 6 of 102. The branches below keep the same 96 bytes in front of it.
            line = head + PadRight(description, 56);
        } else {
            // The head goes out alone and the description follows on the next line, so one element
            // now takes at least two lines.
            out.Put(indent + head);
            if (variant == Variant::ForEvent || length <= kLongDescription) {
                // 4 + 10 + 82 is again 96. For an event this form serves each long description, so
                // an element never takes more than two lines there.
                line = Blanks(10) + PadRight(description, kLongDescription);
            } else if (length <= 92) {
                // From 83 to 92 bytes the inner 10 blanks are given up: 4 + 92 = 96.
                line = PadRight(description, 92);
            } else if (length <= 96) {
                // From 93 to 96 bytes the indent is given up as well, and the text alone fills the
                // 96 bytes.
                line = PadRight(description, 96);
                indented = false;
            } else {
                // Beyond 96 bytes the text is split: of 100 bytes, 82 go out here and 18 on the
                // next line, which carries the difficulty.
                out.Put(indent + Blanks(10) + description.substr(0, kLongDescription));
                line =
                    Blanks(10) + PadRight(description.substr(kLongDescription), kLongDescription);
            }
        }
        line += PadLeft(field(TeamSheetCol::Difficulty), 6);

        // A line holding kUnknownElement is not printed. Only the first row puts the notice in its
        // place, so a card full of such rows shows it once; the total line follows in either case.
        if (line.find(kUnknownElement) == std::string::npos)
            out.Put(indented ? indent + line : line);
        else if (i == 1)
            out.Put(TranslateLabel(language, "**** NO COACH CARD ON FILE ****"));
    }
    const std::string label = language == ReportLanguage::Chinese
                                  ? std::string(kChineseTotal)
                                  : TranslateLabel(language, "Total");
    // 86 + 8 + 8 is 102, so the total ends in the same column as the difficulties above it.
    out.Put(Blanks(86) + PadRight(label, 8) + PadLeft(total, 8));
}

// The timetable rows of each scheduled event, group, event type and round type as stored.
struct ScheduledRows {
    // A later timetable row with the same group, event and round replaces an earlier one, so the
    // last one counts.
    std::map<std::tuple<std::string, std::string, std::string>, int> last;
    std::map<std::pair<std::string, std::string>, std::set<std::string>> rounds;

    explicit ScheduledRows(const StringGrid& timeTable) {
        for (int row = 2; row < timeTable.RowCount(); ++row) {
            const std::string& group = timeTable.Cell(TimeTableCol::Group, row);
            const std::string& event = timeTable.Cell(TimeTableCol::Event, row);
            const std::string& round = timeTable.Cell(TimeTableCol::Type, row);
            last[{group, event, round}] = row;
            rounds[{group, event}].insert(round);
        }
    }
    // The cells are compared as stored, without trimming or conversion to numbers. No value means
    // that the entry's event is not scheduled.
    std::optional<int> Row(const StringGrid& entries, int entry) const {
        const auto found =
            last.find({entries.Cell(EntryCol::Group, entry), entries.Cell(EntryCol::Event, entry),
                       entries.Cell(EntryCol::Round, entry)});
        if (found == last.end()) return std::nullopt;
        return found->second;
    }
    // The set includes the entry's own round type, so more than one member means that there is
    // another.
    bool HasOtherRound(const StringGrid& entries, int entry) const {
        const auto found = rounds.find(
            {entries.Cell(EntryCol::Group, entry), entries.Cell(EntryCol::Event, entry)});
        return found != rounds.end() && found->second.size() > 1;
    }
};

}  // namespace

void BuildCoachCardsByClub(ReportForms& forms, const Competition& competition) {
    const MainFormStore& store = competition.main;
    const CompetitionSettings& settings = store.Settings;
    const int language = settings.OutputFormat;
    const size_t interfaceLanguage = settings.Language == 1 ? 1 : 0;
    ReportLayout& layout = forms.portrait;
    layout.headingEnglish.caption.clear();
    layout.headingFrench.caption.clear();
    // At least 1, because the page fill at the end of each club takes a remainder by it.
    const int perPage = std::max(1, forms.LinesPerPage(LayoutKind::Portrait));

    const StringGrid& entries = store.GridTeamComposition;
    const StringGrid& timeTable = store.GridTimeTable;
    const ScheduledRows schedule(timeTable);
    // The entries in member-list order, by club text, event type and age group.
    std::vector<int> order;
    for (int row = 1; row < entries.RowCount(); ++row) order.push_back(row);
    // Only row numbers are moved, the grid stays as it is. The sort is stable, so entries with
    // equal member lists keep their grid order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return entries.Cell(EntryCol::Swimmers, a) < entries.Cell(EntryCol::Swimmers, b);
    });
    std::map<std::tuple<std::string, int, int>, std::vector<int>> scheduled;
    for (int row : order) {
        const int group = StrToIntDef(entries.Cell(EntryCol::Group, row), -1);
        const int type = StrToIntDef(entries.Cell(EntryCol::Event, row), -1);
        // The range is tested before the table is indexed. A group that is not a number becomes -1
        // and is left to this test.
        if (!AgeGroupTableType::Contains(group) || !store.AgeGroupTable[group].inUse) continue;
        // The loop below dereferences schedule.Row without asking again; it can do so because
        // unscheduled entries are dropped here.
        if (!schedule.Row(entries, row)) continue;
        scheduled[{entries.Cell(EntryCol::Club, row), type, group}].push_back(row);
    }

    CardLines out(layout.lines);
    for (const CheckItem& item : store.ClubList.items) {
        if (!item.ticked) continue;
        const std::string& club = item.text;
        out.Put(ClubHeader(store, club));
        out.Put({});
        for (int type = 1; type < kEventTypes; ++type) {
            const Events& event = store.EventTable[static_cast<size_t>(type)];
            if (!event.inUse) continue;
            auto groupEntries = [&](int group) -> const std::vector<int>* {
                const auto found = scheduled.find({club, type, group});
                return found == scheduled.end() ? nullptr : &found->second;
            };
            bool any = false;
            // Looks ahead for a group with entries, so that a type without any gets no heading.
            for (int group = 1; group <= AgeGroupTableType::kCount && !any; ++group)
                any = groupEntries(group) != nullptr;
            if (!any) continue;

            const std::string& typeName = event.names[interfaceLanguage];
            out.Put(PadRight(language == ReportLanguage::Chinese && typeName == "Team"
                                 ? std::string(kChineseTeam)
                                 : TranslateLabel(language, typeName),
                             37));
            // The underline takes its length from the name before translation, so it can differ
            // from the width of the printed heading.
            out.Put(PadRight(RepeatString("-", static_cast<int>(typeName.size())), 37));

            // Starts without a value for each event type, so the first group prints its heading
            // even when its name is blank.
            std::optional<std::string> previousGroup;
            for (int group = 1; group <= AgeGroupTableType::kCount; ++group) {
                const std::vector<int>* rows = groupEntries(group);
                if (!rows) continue;
                for (int row : *rows) {
                    const int eventRow = *schedule.Row(entries, row);
                    const std::string& customName =
                        timeTable.Cell(TimeTableCol::ReportingName, eventRow);
                    const JudgeGridPanel cardLayout = EventElementLayout(timeTable, eventRow);

                    // An entry with neither swimmers nor reserves gets none of these heading
                    // lines; its elements are still put out below.
                    if (CountListItems(entries.Cell(EntryCol::Swimmers, row)) +
                            CountListItems(entries.Cell(EntryCol::Reserves, row)) >
                        0) {
                        const std::string groupName = store.AgeGroupTable[group].alternateName;
                        if (groupName != previousGroup)
                            out.Put("*** " + groupName + " ***" +
                                    (Trim(customName).empty() ? std::string()
                                                              : " " + customName + " ***"));
                        previousGroup = groupName;
                        const int round = StrToIntDef(entries.Cell(EntryCol::Round, row), -1);
                        // The round is named only where the group and event have several round
                        // types, as otherwise there is nothing to tell apart. The bounds are
                        // tested before PhaseTable is indexed.
                        if (round != kFiguresRound && schedule.HasOtherRound(entries, row) &&
                            round >= 0 && static_cast<size_t>(round) < store.PhaseTable.size())
                            out.Put("  " + store.PhaseTable[static_cast<size_t>(round)]
                                               .names[interfaceLanguage]);
                        if (std::optional<std::string> team = TeamNameLine(entries, row))
                            out.Put(std::move(*team));
                        out.Put(CutMemberLine(MemberText(entries.Cell(EntryCol::Swimmers, row),
                                                         settings.OtherLanguage)));
                    }
                    CardElementLines(out, cardLayout, competition, row, Variant::ByClub);
                    // A card's block never starts where it cannot end on the same page.
                    if (out.sinceFill + 14 > perPage) {
                        // With 60 lines a page and 47 put out since the last fill, 47 + 14 is more
                        // than 60, so 13 fillers end the page and the count restarts.
                        for (int k = out.sinceFill; k < perPage; ++k) out.Filler();
                        out.sinceFill = 0;
                    }
                }
            }
            out.Put({});
        }
        while (out.total % perPage != 0) out.Filler();
        // The page has just been filled, so the next club's header counts as the first line of a
        // new one.
        out.sinceFill = 0;
    }
}

bool BuildCoachCardsForEvent(ReportForms& forms, Competition& competition, Ui& ui,
                             const EventPicker& pick) {
    MainFormStore& store = competition.main;
    const CompetitionSettings& settings = store.Settings;
    const StringGrid& timeTable = store.GridTimeTable;

    // Both ways to give up, a cancelled picker and an event that is not found, come before the
    // layout is touched, so a false result leaves the forms unchanged.
    const std::optional<EventChoice> choice = pick(EventPickerSetup{});
    if (!choice) return false;
    const std::optional<int> found = ChosenEventRow(timeTable, *choice, ui);
    if (!found) return false;
    const int eventRow = *found;

    ReportLayout& layout = forms.portrait;
    layout.compDates.caption =
        FormatEventDate(timeTable.Cell(TimeTableCol::Day, eventRow),
                        timeTable.Cell(TimeTableCol::Start, eventRow), settings);
    const JudgeGridPanel cardLayout = EventElementLayout(timeTable, eventRow);
    const CurrentElementLayout& elements = cardLayout.elements;
    const int block =
        elements.RequiredElementCount + elements.HybridCount + elements.AcrobaticCount + 3;

    const std::string& mergeGroup = timeTable.Cell(TimeTableCol::MergeGroup, eventRow);
    // A blank cell, a zero or a text that is not a number means that the event is not merged, and
    // no notice appears.
    if (StrToIntDef(mergeGroup, 0) != 0) ShowMergedEventNotice(ui, store, mergeGroup);

    layout.title.caption = FormatEventTitle(timeTable, PickedEventOf(store, *choice), true);
    // Loading comes before sorting, and both before the loop below, which takes the rows of
    // GridResults in the order they then have.
    LoadEventRoutines(store, choice->group, std::to_string(choice->event),
                      std::to_string(choice->round), true);
    SortScoringRowsByOrder(store.GridResults);
    layout.headingEnglish.caption.clear();
    layout.headingFrench.caption.clear();

    const int perPage = std::max(1, forms.LinesPerPage(LayoutKind::Portrait));
    const StringGrid& results = store.GridResults;
    const StringGrid& entries = store.GridTeamComposition;
    CardLines out(layout.lines);
    for (int row = 1; row < results.RowCount(); ++row) {
        // SourceRow leads from the results row to the entry. A cell that is not a number becomes
        // -1 and is skipped, like the header row 0 or a row past the end.
        const int entry = StrToIntDef(results.Cell(ResultsCol::SourceRow, row), -1);
        if (entry < 1 || entry >= entries.RowCount()) continue;
        // Reserves do not count here: an entry with reserves but no swimmers gets no card.
        if (CountListItems(entries.Cell(EntryCol::Swimmers, entry)) == 0) continue;
        if (std::optional<std::string> team = TeamNameLine(entries, entry))
            out.Put(std::move(*team));
        std::string order = entries.Cell(EntryCol::Order, entry);
        // A late entry keeps its number and gains a letter: 7 prints as 7A.
        if (entries.Cell(EntryCol::Late, entry) == "1") order += "A";
        out.Put(CutMemberLine(
            PadRight(order, 4) + entries.Cell(EntryCol::Club, entry) + " - " +
            MemberText(entries.Cell(EntryCol::Swimmers, entry), settings.OtherLanguage)));
        CardElementLines(out, cardLayout, competition, entry, Variant::ForEvent);
        // Put out before the page check, so that the blank line counts toward the page just used.
        out.Put(" ");
        // The next card starts on a new page rather than break across one.
        out.KeepOnPage(block, perPage);
    }
    return true;
}

}  // namespace tw
