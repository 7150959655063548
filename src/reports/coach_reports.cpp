/*
 * Lists coaches and swimmers in three forms: a summary sheet for each ticked club, a printed list
 * of the participating coaches, and that list as tab-separated lines. For the sheet, entries found
 * in the timetable are grouped by club, event type and age group; the builder writes the headings
 * and SheetWriter the numbered member lines. Both write into the same vector and share the
 * writer's counter, which the builder resets and Entry raises. The two coach lists take their rows
 * from ParticipatingCoaches, so a coach has the same number in both. ClubHeader gives the heading
 * of a club's page.
 */
#include "reports/coach_reports.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "data/grid_layouts.h"
#include "data/report_labels.h"
#include "reports/batch_pdf.h"
#include "data/text_helpers.h"
#include "editor/record_editor.h"
#include "platform/convert/convert.h"
#include "reports/event_choice.h"

namespace tw {
namespace {

constexpr int kFiguresEventType = 0;
constexpr int kSoloEvent = 1;
// The width given to number, name and coaches, so that the swimmer's number and birth date start
// at the same column on each member line.
constexpr int kCoachLineWidth = 80;
constexpr std::string_view kChineseTeamWord = "\xBC\xAF\xCC\xE5";  // GBK bytes of the word "team"


// PadRight only has to fill up here, because the text is cut to the width first.
std::string FitTo(std::string_view text, int width) {
    return PadRight(text.substr(0, static_cast<size_t>(width)), width);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first, as std::equal is given no end for b. The casts matter for
    // code-page bytes above 127, which may be negative as char and are then not valid for
    // std::tolower.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The ";"-separated names of a member or reserve list, commas removed, blanks skipped.
std::vector<std::string> ListNames(std::string_view list) {
    std::vector<std::string> names;
    const std::string cleaned = ReplaceAll(",", "", list);
    size_t start = 0;
    // "Aa, Bb;;Cc, Dd;" loses its commas and gives the pieces "Aa Bb", "", "Cc Dd" and "", of
    // which two remain. The condition lets start equal the size, where the last piece is empty;
    // after that start is past the end and the loop stops.
    while (start <= cleaned.size()) {
        size_t end = cleaned.find(';', start);
        if (end == std::string::npos) end = cleaned.size();
        std::string name = cleaned.substr(start, end - start);
        // Trim only decides whether the name is blank. The name itself is kept with any blanks
        // around it, and SheetWriter looks it up in that form.
        if (!Trim(name).empty()) names.push_back(std::move(name));
        start = end + 1;
    }
    return names;
}

// What the timetable says of each scheduled event: group, event type and round type as stored.
struct Schedule {
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, std::string> reportingNames;  // the last non-blank one; scheduled when present
    std::map<std::pair<std::string, std::string>, std::set<std::string>> rounds;

    explicit Schedule(const StringGrid& timeTable) {
        for (int row = 1; row < timeTable.RowCount(); ++row) {
            const std::string& group = timeTable.Cell(TimeTableCol::Group, row);
            const std::string& event = timeTable.Cell(TimeTableCol::Event, row);
            const std::string& round = timeTable.Cell(TimeTableCol::Type, row);
            // operator[] creates the entry even when the row has no reporting name. This is what
            // lets ReportingName tell a scheduled event without a name from one that is not
            // scheduled.
            std::string& name = reportingNames[{group, event, round}];
            const std::string& reportingName = timeTable.Cell(TimeTableCol::ReportingName, row);
            if (!Trim(reportingName).empty()) name = reportingName;
            rounds[{group, event}].insert(round);
        }
    }
    // Null means not scheduled; an empty string means scheduled without a name. The pointer leads
    // into the map, so it must not be kept longer than the Schedule.
    const std::string* ReportingName(const std::string& group, const std::string& event,
                                     const std::string& round) const {
        const auto found = reportingNames.find({group, event, round});
        return found == reportingNames.end() ? nullptr : &found->second;
    }
    // True when the timetable has at least two different round types for the group and event;
    // repeated rows of one type count once.
    bool HasOtherRound(const std::string& group, const std::string& event) const {
        const auto found = rounds.find({group, event});
        return found != rounds.end() && found->second.size() > 1;
    }
};

// The member lines of one club's entries, numbered as the sheet numbers them.
class SheetWriter {
public:
    // The names are indexed with their commas removed, as ListNames removes them from the entries;
    // without the same treatment on both sides the lookups would fail. try_emplace leaves an
    // existing key alone, so the first row wins.
    SheetWriter(const Competition& competition, std::vector<std::string>& lines)
        : store_(competition.main), lines_(lines) {
        const StringGrid& competitors = store_.GridCompetitors;
        // The first swimmer of each club and name in club-and-name order is the first in the
        // grid holding them: the order only matters between different names.
        for (int row = kFirstCompetitorRow; row < competitors.RowCount(); ++row)
            swimmers_.try_emplace({Trim(competitors.Cell(SwimmerCol::Club, row)),
                                   ReplaceAll(",", "", competitors.Cell(SwimmerCol::Name, row))},
                                  row);
    }

    // Writes a line for each swimmer and then each reserve that is found under this club. A name
    // that is not found gives no line and uses up no number.
    void Entry(int row, int eventType, const std::string& club) {
        const StringGrid& entries = store_.GridTeamComposition;
        const std::string& status = entries.Cell(EntryCol::Status, row);
        const bool virtualEntry = entries.Cell(EntryCol::Virtual, row) == "1";
        const std::string& coachCell = entries.Cell(EntryCol::Coaches, row);
        std::string coaches;
        // The first and last characters of the trimmed cell are dropped, so ";Aa;Bb;" becomes
        // "Aa;Bb". A cell of fewer than two characters gives no coaches.
        if (coachCell != ";;") {
            coaches = Trim(coachCell);
            coaches = coaches.size() >= 2 ? coaches.substr(1, coaches.size() - 2) : std::string();
        }
        // In these two types numbering runs on from entry to entry, so a line numbered 1 would
        // show the coaches of the first entry only.
        const bool coachesOnEveryLine = eventType == kFiguresEventType || eventType == kSoloEvent;
        for (const std::string& name : ListNames(entries.Cell(EntryCol::Swimmers, row))) {
            const int swimmer = Find(club, name);
            if (swimmer < 0) continue;
            ++counter;
            std::string line = Number();
            // The first match decides: a scratched entry shows [SCR] whatever its other marks. The
            // tag is taken out of the name's room: 5 + 25 and 3 + 27 both make 30.
            if (status == "SCR")
                line += "[SCR]" + PadRight(name, 25);
            else if (status == "PRE")
                line += "[P]" + PadRight(name, 27);
            else if (virtualEntry)
                line += "[VT]" + PadRight(name, 27);
            else
                line += PadRight(name, 30);
            // Coaches are left out if the line already contains their text. Outside the two types
            // above they appear on the line numbered 1 only.
            if (!coaches.empty() && line.find(coaches) == std::string::npos &&
                (counter == 1 || coachesOnEveryLine))
                line += " " + coaches;
            // With a number below 100 and a plain name of up to 30 bytes, 4 + 30 + 1 are used and
            // 45 bytes remain for the coaches; the rest is cut.
            lines_.push_back(FitTo(line, kCoachLineWidth) + Identity(swimmer));
        }
        // Reserves continue the swimmers' numbering and carry no coaches. Of the status marks only
        // SCR is shown, in place of [R].
        for (const std::string& name : ListNames(entries.Cell(EntryCol::Reserves, row))) {
            const int swimmer = Find(club, name);
            if (swimmer < 0) continue;
            ++counter;
            const std::string line = Number() + (status == "SCR" ? "[SCR]" + PadRight(name, 25)
                                                                 : "[R]" + PadRight(name, 27));
            lines_.push_back(FitTo(line, kCoachLineWidth) + Identity(swimmer));
        }
    }

    // The number of the last line written since the latest reset. Entry only raises it; the sheet
    // sets it to 0 and also reads it to see whether a group printed anything.
    int counter = 0;

private:
    // Returns the competitor's grid row, or -1. The club is trimmed here as it was in the index,
    // while the name has to match exactly.
    int Find(const std::string& club, const std::string& name) const {
        const auto found = swimmers_.find({Trim(club), name});
        return found == swimmers_.end() ? -1 : found->second;
    }
    std::string Number() const { return PadRight(std::to_string(counter) + ". ", 4); }
    std::string Identity(int swimmer) const {
        const StringGrid& competitors = store_.GridCompetitors;
        const std::string& birthDate = competitors.Cell(SwimmerCol::BirthDate, swimmer);
        std::string text = PadRight(competitors.Cell(SwimmerCol::Number, swimmer), 12);
        // Both forms take the same room after the 12 bytes of the number: 3 + 4 + 3 for the year,
        // 10 for the full date. The year is the first four characters of the stored date.
        if (store_.Settings.ReportBirthYear)
            text += Blanks(3) + PadRight(std::string_view(birthDate).substr(0, 4), 4) + Blanks(3);
        else
            text += PadRight(birthDate, 10);
        return text;
    }

    const MainFormStore& store_;
    std::vector<std::string>& lines_;
    std::map<std::pair<std::string, std::string>, int> swimmers_;
};

// The rows of the coaches flagged as taking part, in list order.
std::vector<int> ParticipatingCoaches(const StringGrid& coaches) {
    std::vector<int> rows;
    for (int row = 1; row < coaches.RowCount(); ++row)
        if (coaches.Cell(CoachCol::Participating, row) == "1") rows.push_back(row);
    return rows;
}

}  // namespace

// Works in two passes: the entries are sorted and grouped once, then the ticked clubs are walked
// by event type and age group. A group's heading, round and team name are written here, its
// members by the SheetWriter.
void BuildCoachesSummarySheet(ReportForms& forms, const Competition& competition) {
    const MainFormStore& store = competition.main;
    const CompetitionSettings& settings = store.Settings;
    const int language = settings.OutputFormat;
    const bool chinese = language == ReportLanguage::Chinese;
    const size_t interfaceLanguage = settings.Language == 1 ? 1 : 0;
    ReportLayout& layout = forms.portrait;
    layout.headingEnglish.caption.clear();
    layout.headingFrench.caption.clear();
    // At least 1, as the page fill below takes a remainder by it.
    const int perPage = std::max(1, forms.LinesPerPage(LayoutKind::Portrait));

    const StringGrid& entries = store.GridTeamComposition;
    const Schedule schedule(store.GridTimeTable);
    // The entries of each club, event type and age group, in member-list order.
    std::vector<int> order;
    for (int row = 1; row < entries.RowCount(); ++row) order.push_back(row);
    // Sorts row numbers and leaves the grid alone. Entries with equal member lists stay in grid
    // order because the sort is stable.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return entries.Cell(EntryCol::Swimmers, a) < entries.Cell(EntryCol::Swimmers, b);
    });
    std::map<std::tuple<std::string, std::string, std::string>, std::vector<int>> byClub;
    for (int row : order) {
        // Looked up with the cells as stored, and unscheduled entries are dropped. The heading
        // code below dereferences the result of the same lookup and relies on this.
        if (!schedule.ReportingName(entries.Cell(EntryCol::Group, row),
                                    entries.Cell(EntryCol::Event, row),
                                    entries.Cell(EntryCol::Round, row)))
            continue;
        // Type and group stay text and are later looked up through std::to_string, so a cell has
        // to hold the plain number, such as 3 and not 03, to be found.
        byClub[{Trim(entries.Cell(EntryCol::Club, row)), Trim(entries.Cell(EntryCol::Event, row)),
                Trim(entries.Cell(EntryCol::Group, row))}]
            .push_back(row);
    }

    std::vector<std::string>& lines = layout.lines;
    // Pages are counted from here, so lines already in the layout do not enter into the fill at
    // the end of a club.
    const size_t firstLine = lines.size();
    SheetWriter writer(competition, lines);
    for (const CheckItem& item : store.ClubList.items) {
        if (!item.ticked) continue;
        const std::string& club = item.text;
        const std::string clubKey = Trim(club);
        lines.push_back(ClubHeader(store, club));
        lines.emplace_back();
        for (int type = 0; type < kEventTypeCount; ++type) {
            const Events& event = store.EventTable[static_cast<size_t>(type)];
            if (!event.inUse) continue;
            const std::string typeKey = std::to_string(type);
            auto groupEntries = [&](int group) -> const std::vector<int>* {
                // The entries were grouped without regard to the age group table, so a group that
                // is not in use is held back here.
                if (!store.AgeGroupTable[group].inUse) return nullptr;
                const auto found = byClub.find({clubKey, typeKey, std::to_string(group)});
                return found == byClub.end() ? nullptr : &found->second;
            };
            bool printed = false;
            // Finds out whether the type has entries at all, so that no heading stands without a
            // list.
            for (int group = 1; group <= AgeGroupTableType::kCount && !printed; ++group)
                printed = groupEntries(group) != nullptr;
            if (!printed) continue;

            const std::string& typeName = event.names[interfaceLanguage];
            std::string heading =
                PadRight(chinese && typeName == "Team" ? std::string(kChineseTeamWord)
                                                       : TranslateLabel(language, typeName),
                         37);
            // The coaches column is left blank for figures and in Chinese, but keeps its 44 bytes
            // so that the columns after it stay in place.
            heading += type == kFiguresEventType || chinese
                           ? Blanks(44)
                           : PadRight(TranslateLabel(language, "Coaches"), 44);
            heading +=
                chinese ? Blanks(8) : PadRight(settings.ScoringRules == 0 ? "RIMSA" : "REF #", 8);
            heading += PadRight(TranslateLabel(language, "YOB"), 15);
            lines.push_back(heading);
            // The dashes follow the length of the name before translation, padded to the same 37,
            // 44, 8 and 15 bytes as the heading.
            lines.push_back(
                PadRight(RepeatString("-", static_cast<int>(typeName.size())), 37) +
                (type == kFiguresEventType
                     ? Blanks(44)
                     : PadRight(interfaceLanguage == 1 ? "-----------" : "-------", 44)) +
                PadRight("-----", 8) + PadRight("-------------", 15));

            // Cleared for each event type, so its first entry gets a group heading even if the
            // previous type ended with the same group.
            std::string rememberedGroup;
            std::string rememberedClub;
            for (int group = 1; group <= AgeGroupTableType::kCount; ++group) {
                const std::vector<int>* rows = groupEntries(group);
                if (!rows) continue;
                // Reset before the entries are looked at, so that a group whose entries are all
                // skipped leaves it at 0 and gets no closing blank line.
                writer.counter = 0;
                const std::string groupName = AgeGroupReportName(store, std::to_string(group));
                for (int row : *rows) {
                    if (CountListItems(entries.Cell(EntryCol::Swimmers, row)) +
                            CountListItems(entries.Cell(EntryCol::Reserves, row)) <
                        1)
                        continue;
                    const std::string& groupCell = entries.Cell(EntryCol::Group, row);
                    const std::string& eventCell = entries.Cell(EntryCol::Event, row);
                    const std::string& roundCell = entries.Cell(EntryCol::Round, row);
                    // A new group prints its heading and starts at 1. Within the group, types 0
                    // and 1 number straight through, so three entries of one swimmer give 1, 2, 3.
                    // From type 2 on each entry starts again after a blank line, so two entries of
                    // two swimmers give 1, 2 and 1, 2.
                    if (groupName != rememberedGroup || club != rememberedClub) {
                        writer.counter = 0;
                        const std::string& reportingName =
                            *schedule.ReportingName(groupCell, eventCell, roundCell);
                        lines.push_back("*** " + groupName + " ***" +
                                        (Trim(reportingName).empty()
                                             ? std::string()
                                             : " " + reportingName + " ***"));
                    } else if (type >= 2) {
                        writer.counter = 0;
                        lines.emplace_back();
                    }
                    rememberedGroup = groupName;
                    rememberedClub = club;
                    const int round = StrToIntDef(roundCell, -1);
                    if (round != kFiguresRound) {
                        // The round is named only where the event has several round types, and
                        // only when it is a valid index of PhaseTable.
                        if (schedule.HasOtherRound(groupCell, eventCell) && round >= 0 &&
                            static_cast<size_t>(round) < store.PhaseTable.size())
                            lines.push_back("  " + store.PhaseTable[static_cast<size_t>(round)]
                                                       .names[interfaceLanguage]);
                        const std::string& teamName = entries.Cell(EntryCol::ReportingName, row);
                        if (!teamName.empty()) lines.push_back("Team Name: " + teamName);
                    }
                    writer.Entry(row, type, club);
                }
                if (writer.counter > 0) lines.emplace_back();
            }
            lines.emplace_back();
        }
        while ((lines.size() - firstLine) % static_cast<size_t>(perPage) != 0)
            lines.emplace_back(" ");
    }
}

std::string ClubHeader(const MainFormStore& store, const std::string& club) {
    if (store.Settings.CountryMode != 1) return club;
    // The club's own text remains if no country matches. A country matches when it begins with
    // that text, in either case: "CAN" would take "Can Canada". The loop does not stop at a match,
    // so the last one wins.
    std::string header = club;
    for (const std::string& country : CountryItems(store))
        if (EqualIgnoringCase(std::string_view(country).substr(0, club.size()), club))
            header = country;
    return header;
}

// The result is always true: there is nothing to cancel, and a list without participating coaches
// still gets its headings.
bool BuildCoachesList(ReportForms& forms, const Competition& competition) {
    const CompetitionSettings& settings = competition.main.Settings;
    const bool byNation = settings.CountryMode == 1;
    auto heading = [&](int language) {
        return PadRight("#", 5) + PadRight(TranslateLabel(language, "Coach"), 35) +
               PadRight(TranslateLabel(language, byNation ? "Nation" : "Club"), 34) +
               PadRight(TranslateLabel(language, "Level"), 21) + PadRight("#", 11);
    };
    ReportLayout& layout = forms.portrait;
    layout.headingEnglish.caption = heading(settings.OutputFormat);
    layout.headingFrench.caption = heading(ReportLanguage::French);
    const StringGrid& coaches = competition.members.GridAllCoaches;
    int number = 0;
    for (int row : ParticipatingCoaches(coaches)) {
        // The fields are one byte narrower than in the heading and are followed by a blank, so in
        // both the columns start at 5, 40, 74 and 95.
        layout.lines.push_back(
            PadRight(std::to_string(++number) + ".", 5) +
            PadRight(ReplaceAll(",", "", coaches.Cell(CoachCol::Name, row)), 34) + " " +
            PadRight(coaches.Cell(CoachCol::Club, row), 33) + " " +
            PadRight(coaches.Cell(CoachCol::Level, row), 20) + " " +
            PadRight(coaches.Cell(CoachCol::Certification, row), 10));
    }
    return true;
}

std::vector<std::string> CoachesListExportLines(const Competition& competition) {
    const CompetitionSettings& settings = competition.main.Settings;
    const int language = settings.OutputFormat;
    // A tab inside a text would split it into two columns, so each one becomes a blank.
    auto cell = [](std::string_view text) { return ReplaceAll("\t", " ", text); };
    std::vector<std::string> lines{cell(settings.Title1), cell(settings.Title2),
                                   cell(settings.Pool), cell(settings.Location), ""};
    // Five columns in the order of the rows below; a column added here needs its cell there as
    // well.
    lines.push_back("#\t" + TranslateLabel(language, "Coach") + "\t" +
                    TranslateLabel(language, "Club") + "\t" + TranslateLabel(language, "Level") +
                    "\t#");
    const StringGrid& coaches = competition.members.GridAllCoaches;
    int number = 0;
    for (int row : ParticipatingCoaches(coaches))
        lines.push_back(std::to_string(++number) + "\t" +
                        cell(ReplaceAll(",", "", coaches.Cell(CoachCol::Name, row))) + "\t" +
                        cell(coaches.Cell(CoachCol::Club, row)) + "\t" +
                        cell(coaches.Cell(CoachCol::Level, row)) + "\t" +
                        cell(coaches.Cell(CoachCol::Certification, row)));
    return lines;
}

}  // namespace tw
