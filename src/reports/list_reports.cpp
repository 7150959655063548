/*
 * Writes four short lists into the portrait layout, each as a pair of heading captions followed by
 * plain text lines. Columns are made by padding with blanks alone, so the widths in a heading and
 * in its rows must change together. Lines are appended to the layout as it stands; nothing here
 * empties it first. Two of the reports step a progress callback while they walk their grid, and
 * that callback may be empty.
 */
#include "reports/list_reports.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "data/event_routines.h"
#include "data/figures_list.h"
#include "data/grid_layouts.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "editor/record_editor.h"
#include "platform/convert/convert.h"
#include "platform/text/cp1252_literal.h"

namespace tw {

namespace {


std::string Number(int value) { return std::to_string(value); }

// The check list's status field, 26 characters, by report language: completed, not completed.
struct StatusTexts {
    std::string_view completed;
    std::string_view notCompleted;
};

// The rows add no padding after these texts, so each must bring its own 26 characters; a shorter
// one would pull the date and task to the left. The default also serves plain English.
StatusTexts CheckListStatus(int language) {
    switch (language) {
        case ReportLanguage::French:
            return {"Completé                  "_w, "Pas completé              "_w};
        case ReportLanguage::EnglishAndFrench:
            return {"Completed/Completé        "_w, "Not Completed-Pas completé"_w};
        default:
            // Chinese and Spanish reports have no status words of their own.
            return {"Completed                 ", "Not Completed             "};
    }
}

}  // namespace

void BuildCheckListReport(ReportForms& forms, const Competition& competition,
                          const ReportProgress& progress) {
    const int language = competition.main.Settings.OutputFormat;
    ReportLayout& layout = forms.portrait;
    // The bilingual title is spelled out here; the other languages get theirs from TranslateLabel.
    layout.title.caption = language == ReportLanguage::EnglishAndFrench
                               ? std::string("Check List-Liste de vérification"_w)
                               : TranslateLabel(language, "Check List");
    auto heading = [](int lang) {
        return PadRight(TranslateLabel(lang, "Status"), 27) +
               PadRight(TranslateLabel(lang, "Date"), 12) + TranslateLabel(lang, "Task");
    };
    layout.headingEnglish.caption = heading(language);
    layout.headingFrench.caption = heading(ReportLanguage::French);

    const StringGrid& tasks = competition.main.GridCheckList;
    const StatusTexts status = CheckListStatus(language);
    const int last = tasks.RowCount() - 1;
    for (int row = 2; row <= last; ++row) {
        // Row 2 reports as 1: with RowCount() at 6 the last row is 5, and the steps run from 1 to
        // 4 of 4.
        if (progress) progress(row - 1, std::max(1, last - 1));
        // Only "0" counts as not completed; whatever else the cell holds prints as completed.
        const bool done = tasks.Cell(CheckListCol::Complete, row) != "0";
        layout.lines.push_back(std::string(done ? status.completed : status.notCompleted) +
                               PadRight(tasks.Cell(CheckListCol::Date, row), 12) +
                               tasks.Cell(CheckListCol::Task, row));
    }
}

void BuildFiguresByAgeGroupReport(ReportForms& forms, Competition& competition) {
    ReportLayout& layout = forms.portrait;
    // Group starts at 19, DD at 30, Code at 34 and Figure at 41, where the figure rows put their
    // fields after 30 blanks.
    auto heading = [](std::string_view group) {
        return Blanks(19) + PadRight(group, 11) + PadRight("DD", 4) + PadRight("Code", 7) +
               PadRight("Figure", 12);
    };
    layout.headingEnglish.caption = heading("Group");
    layout.headingFrench.caption = heading("Groupe");
    LoadFiguresList(competition);

    // A group's five lines never straddle a page: blank lines fill the page first.
    const int perPage = std::max(1, forms.LinesPerPage(LayoutKind::Portrait));
    std::vector<std::string>& lines = layout.lines;
    for (const AgeGroups& group : competition.main.AgeGroupTable) {
        KeepBlockOnPage(lines, 5, perPage);
        const bool named = std::ranges::any_of(
            group.figures, [](const GroupFigure& f) { return !TrimView(f.text).empty(); });
        // A group needs its in-use mark and at least one figure with text. Once it qualifies, its
        // blank figures are printed too, which keeps the block at the size reserved above.
        if (!group.inUse || !named) continue;
        lines.push_back(Blanks(19) + PadRight(group.alternateName, 40));
        for (const GroupFigure& figure : group.figures)
            lines.push_back(Blanks(30) + PadRight(figure.degreeOfDifficulty, 4) +
                            PadRight(figure.code, 7) + PadRight(figure.text, 40));
    }
}

void BuildClubListReport(ReportForms& forms, const Competition& competition, bool withCounts) {
    const MainFormStore& store = competition.main;
    const bool byNation = store.Settings.CountryMode == 1;
    ReportLayout& layout = forms.portrait;
    // Both forms start the name at column 19: 11 + 4 + 4 with counts, 19 blanks without. The rows
    // reach it with 9 + 4 + 2 + 4 and 15 + 4.
    const std::string heading =
        (withCounts ? Blanks(11) + " #  " + Blanks(4) : Blanks(19)) + store.ClubList.caption;
    layout.headingEnglish.caption = heading;
    layout.headingFrench.caption = heading;

    // Swimmers by club: a swimmer listed twice counts once, in the last row that lists them.
    std::unordered_map<std::string, int> swimmersOf;
    if (withCounts) {
        const StringGrid& competitors = store.GridCompetitors;
        const int column = byNation ? SwimmerCol::Country : SwimmerCol::Club;
        std::unordered_set<std::string> seen;
        // Going upwards meets a swimmer's last row first, and insert then refuses the earlier
        // ones. Names are compared exactly as stored, while the club is trimmed here and again at
        // the lookup, so that outer blanks don't split a club.
        for (int row = competitors.RowCount() - 1; row >= 2; --row) {
            if (!seen.insert(competitors.Cell(SwimmerCol::Name, row)).second) continue;
            ++swimmersOf[Trim(competitors.Cell(column, row))];
        }
    }
    const std::vector<std::string> countries =
        byNation ? CountryItems(store) : std::vector<std::string>{};
    // Turns a list key into the printed name. For clubs, the short-name setting puts the club's
    // code in front. For nations, the first three characters of an item are matched against the
    // key, and the setting keeps the whole item. A key found nowhere is printed as it is.
    auto displayName = [&](const std::string& entry) -> std::string {
        if (!byNation) {
            if (store.Settings.ShortName) {
                const StringGrid& clubs = competition.members.GridPartClubs;
                for (int row = 1; row < clubs.RowCount(); ++row)
                    if (clubs.Cell(ClubCol::Name, row) == entry)
                        return clubs.Cell(ClubCol::Code, row) + " - " + entry;
            }
            return entry;
        }
        for (const std::string& item : countries) {
            if (std::string_view(item).substr(0, 3) != entry) continue;
            if (store.Settings.ShortName) return item;
            // In "CAN - Canada" the dash is at 4 and the name starts at 6. The size test keeps
            // substr from throwing when the text ends at the dash.
            const size_t dash = item.find('-');
            if (dash != std::string::npos && dash + 2 <= item.size()) return item.substr(dash + 2);
        }
        return entry;
    };

    const StringGrid& list = store.GridClubList;
    int total = 0;
    for (int row = 1; row < list.RowCount(); ++row) {
        const std::string& entry = list.Cell(ClubListCol::Key, row);
        std::string line;
        if (withCounts) {
            auto found = swimmersOf.find(Trim(entry));
            const int count = found == swimmersOf.end() ? 0 : found->second;
            // The total adds up the printed rows, so swimmers whose club isn't in the list are
            // left out of it.
            total += count;
            line = Blanks(9) + PadLeft(Number(count), 4) + "  " + PadRight(Number(row) + ".", 4);
        } else {
            line = Blanks(15) + PadRight(Number(row) + ".", 4);
        }
        layout.lines.push_back(line + displayName(entry));
    }
    // 9 + 4 + 6 puts the word under the names at column 19.
    if (withCounts) layout.lines.push_back(Blanks(9) + PadLeft(Number(total), 4) + "      Total");
}

void BuildEventCountReport(ReportForms& forms, const Competition& competition,
                           const ReportProgress& progress) {
    const MainFormStore& store = competition.main;
    const int language = store.Settings.OutputFormat;
    // Event and round names follow the interface language, French or else English, while the
    // headings and the label of the total follow the report language.
    const int interfaceLanguage = store.Settings.Language == kFrench ? kFrench : kEnglish;
    ReportLayout& layout = forms.portrait;
    auto heading = [](int lang) {
        return Blanks(19) + PadRight("#", 4) + PadRight(TranslateLabel(lang, "Group"), 25) +
               PadRight(TranslateLabel(lang, "Event"), 20) +
               PadRight(TranslateLabel(lang, "Type"), 20);
    };
    layout.headingEnglish.caption = heading(language);
    layout.headingFrench.caption = heading(ReportLanguage::French);
    layout.lines.emplace_back(" ");

    const StringGrid& timetable = store.GridTimeTable;
    const int last = timetable.RowCount() - 1;
    int total = 0;
    for (int row = 2; row <= last; ++row) {
        if (progress) progress(row - 1, std::max(1, last - 1));
        const std::string& group = timetable.Cell(TimeTableCol::Group, row);
        const std::string& event = timetable.Cell(TimeTableCol::Event, row);
        const std::string& round = timetable.Cell(TimeTableCol::Type, row);
        const std::string& reportingName = timetable.Cell(TimeTableCol::ReportingName, row);
        const int count = CountEventEntries(competition, group, event, round);
        total += count;
        std::string line = Blanks(16) + PadLeft(Number(count), 4) + "   ";
        if (!TrimView(reportingName).empty()) {
            line += Blanks(25);
        } else {
            // The number comes from a text cell, so it is range-checked before it indexes the
            // table, as are the event and round codes below; one out of range prints as blanks.
            const int number = StrToInt(group);
            line += PadRight(AgeGroupTableType::Contains(number)
                                 ? store.AgeGroupTable[number].alternateName
                                 : std::string(),
                             25);
        }
        // A reporting name fills the event and type columns together: 39 + 1 takes the place of 20
        // + 20.
        if (!reportingName.empty()) {
            line += PadRight(reportingName, 39) + " ";
        } else {
            const int eventCode = StrToInt(event);
            const int roundCode = StrToInt(round);
            const std::string eventName =
                eventCode >= 0 && eventCode < kEventTypeCount
                    ? store.EventTable[static_cast<size_t>(eventCode)].names[interfaceLanguage]
                    : std::string();
            const std::string roundName =
                roundCode >= 0 && roundCode < kPhaseCount
                    ? store.PhaseTable[static_cast<size_t>(roundCode)].names[interfaceLanguage]
                    : std::string();
            // When event and round have the same name, it is printed once.
            line += PadRight(eventName, 20) +
                    (roundName == eventName ? Blanks(20) : PadRight(roundName, 20));
        }
        layout.lines.push_back(line);
    }
    layout.lines.push_back(Blanks(16) + PadLeft(Number(total), 4) + "      " +
                           TranslateLabel(language, "Total"));
}

}  // namespace tw
