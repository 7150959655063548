/*
 * Builds the start list or entry list of one event, or of all events that start together, as lines
 * in the portrait layout and, when asked, as an Excel workbook. BuildStartList settles the event
 * and its options, finds the timetable row, and fills the captions and a ListLayout; ListWriter
 * then formats each entry by that layout. Entries reach the writer through the store's shared
 * GridResults: loading an event fills that grid and the writer prints what it holds, so each event
 * is loaded and sorted before its entries are written. The workbook receives the same entries as
 * the text and is saved last.
 */
#include "reports/start_list.h"

#include <algorithm>
#include <memory>

#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/name_tables.h"
#include "data/panel_codes.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/files/data_path.h"
#include "platform/text/cp1252_literal.h"
#include "reports/event_choice.h"
#include "reports/report_engine.h"
#include "reports/report_helpers.h"
#include "reports/start_list_workbook.h"
#include "scoring/judge_grids.h"

namespace tw {
namespace {

// The first data row of the timetable and of the participants' grid; the results grid is read from
// row 1.
constexpr int kFirstEntryRow = 2;


// What every entry line of the list shows besides the entry.
struct ListLayout {
    bool figures = false;
    bool mixedGender = false;
    // Adds the abbreviated age group in brackets after the entry's name.
    bool ageGroupShown = false;
    bool birthYears = false;
    // Needs the elements below to be filled, since each entry's difficulty is worked out from
    // them.
    bool dd = false;
    bool withCoaches = false;
    // Leaves out the empty line after each team's roster.
    bool condensed = false;
    // Only changes the visitor mark: 2 prints H, other values V.
    int scoringRules = 0;
    bool otherLanguage = false;
    JudgeGridPanel elements;  // to total an entry's declared difficulty
};

// The first field of an entry's line.
std::string StatusText(const StringGrid& results, int row, int scoringRules) {
    // One mark at most is printed, so the order of the tests ranks them: a status other than OK
    // hides the rest, then virtual, exhibition and visitor.
    const std::string& status = results.Cell(EntryCol::Status, row);
    if (status != "OK") return status;
    if (results.Cell(EntryCol::Virtual, row) == "1") return "[VT]";
    if (results.Cell(EntryCol::Exhibition, row) == "1") return "[EX]";
    // The leading space makes these marks as wide as [VT] and [EX].
    if (results.Cell(EntryCol::Visitor, row) == "1") return scoringRules == 2 ? " [H]" : " [V]";
    return {};
}

// The year of birth column of a figures line: the first participant of that name.
std::string FiguresBirthYear(const StringGrid& competitors, std::string_view name) {
    for (int row = kFirstEntryRow; row < competitors.RowCount(); ++row) {
        // The caller passes a name without commas, so the grid's name has to lose its commas too
        // before the two can match.
        if (Trim(WithoutCommas(competitors.Cell(SwimmerCol::Name, row))) != name) continue;
        const std::string& born = competitors.Cell(SwimmerCol::BirthDate, row);
        // The year is taken as the first four characters. The first match ends the search even
        // when its birth date is empty, and the column then stays blank.
        return born.substr(0, std::min<size_t>(4, born.size()));
    }
    return {};
}

// Formats entries into the portrait lines and, when there is one, the workbook. It owns nothing:
// the forms, competition, layout and workbook must outlive it. The workbook pointer is null when
// no file is wanted.
class ListWriter {
public:
    ListWriter(ReportForms& forms, Competition& competition, const ListLayout& layout,
               StartListWorkbook* workbook)
        : forms_(forms),
          competition_(competition),
          layout_(layout),
          workbook_(workbook),
          perPage_(std::max(1, forms.LinesPerPage(LayoutKind::Portrait))) {}

    void Add(std::string line) { forms_.portrait.lines.push_back(std::move(line)); }

    // The entries now in GridResults.
    void Entries() {
        StringGrid& results = competition_.main.GridResults;
        // Parts the pre-swimmers from the entries after them. PRE, PRE, OK, OK gives one row of
        // asterisks, before the third entry. An entry with another status does not release it, and
        // a list of pre-swimmers alone gets none.
        bool separatorPending = false;
        for (int row = 1; row < results.RowCount(); ++row) {
            const std::string& status = results.Cell(EntryCol::Status, row);
            if (status == "PRE") separatorPending = true;
            if (status == "OK" && separatorPending) {
                Add("**********");
                separatorPending = false;
            }
            Entry(row);
        }
    }

private:
    std::string AgeGroupSuffix(int row) const {
        if (!layout_.ageGroupShown) return {};
        const std::string& group = competition_.main.GridResults.Cell(EntryCol::Group, row);
        return " (" + AbbreviateGroupName(AgeGroupReportName(competition_.main, group)) + ")";
    }

    std::string Difficulty(int row) const {
        // SourceRow leads from the row in the results grid back to the entry it was loaded from,
        // which is the number the judge grid needs.
        const int entry = StrToInt(competition_.main.GridResults.Cell(ResultsCol::SourceRow, row));
        // Scratch space for the call; only the returned total is kept.
        JudgeGridTwin grids;
        return BuildJudgeGrid3(grids, layout_.elements, competition_, entry, true);
    }

    // Fills the workbook's cells and the text line side by side so that both show the same values.
    // The line opens with status in 5 characters, draw in 6 and, with difficulty, 6 + 2 more.
    void Entry(int row) {
        MainFormStore& store = competition_.main;
        StringGrid& results = store.GridResults;
        const bool other = layout_.otherLanguage;
        StartListWorkbook::Entry cells;
        cells.status = StatusText(results, row, layout_.scoringRules);
        // A pre-swimmer shows no draw number. A late entry gets an A after it, so order 7 prints
        // as "7A".
        if (results.Cell(EntryCol::Status, row) != "PRE")
            cells.draw = results.Cell(EntryCol::Order, row) +
                         (results.Cell(EntryCol::Late, row) == "1" ? "A" : "");
        std::string line = PadRight(cells.status, 5) + PadRight(cells.draw, 6);
        if (layout_.dd) {
            cells.difficulty = Difficulty(row);
            line += PadLeft(cells.difficulty, 6) + "  ";
        }
        const std::string club =
            TeamDisplayName(results, row, true, competition_.members.GridAllClubs);
        if (layout_.figures) {
            std::string_view members = results.Cell(EntryCol::Swimmers, row);
            // The cell is a list parted by semicolons that may also begin with one; without this
            // step the first name would come out empty.
            if (!members.empty() && members.front() == ';') members.remove_prefix(1);
            // The name is kept in two forms: with its commas for the gender lookup, and without
            // them for printing and for finding the birth year.
            const std::string raw(members.substr(0, members.find(';')));
            const std::string plain = WithoutCommas(raw);
            std::string name = RemoveSpacesFromChineseName(plain, other);
            if (layout_.mixedGender)
                name = SwimmerGenderLetter(raw + ";", store.GridCompetitors, other) + " " + name;
            name += AgeGroupSuffix(row);
            line += PadRight(name, 40);
            if (layout_.birthYears) {
                cells.birthYear = FiguresBirthYear(store.GridCompetitors, plain);
                // Both forms are 11 wide (4 + 6 + 1), so the club column starts at the same place
                // whether or not a year was found.
                line += cells.birthYear.empty() ? std::string(11, ' ')
                                                : "    " + PadRight(cells.birthYear, 6) + " ";
            }
            line += PadRight(club, 40);
            // Moved only now, after the line has taken its copy of the name.
            cells.name = std::move(name);
            cells.club = club;
            Add(std::move(line));
        } else {
            // The roster is made before the team's own line is added, because its length decides
            // whether the block still fits on the page.
            TeamRosterLines(cells.roster, results.Cell(EntryCol::Swimmers, row),
                            results.Cell(EntryCol::Coaches, row),
                            results.Cell(EntryCol::Reserves, row), store.GridCompetitors,
                            {layout_.withCoaches, layout_.birthYears, layout_.mixedGender, other});
            cells.name =
                RemoveSpacesFromChineseName(WithoutCommas(club), other) + AgeGroupSuffix(row);
            line += PadRight(cells.name, 60);
            // Counts the team's line, its roster and the empty line after it: a roster of 4 makes
            // 6 lines, or 5 when condensed.
            const int block = static_cast<int>(cells.roster.size()) + (layout_.condensed ? 1 : 2);
            // A routine starts on a new page rather than straddle two.
            KeepBlockOnPage(forms_.portrait.lines, block, perPage_);
            // Three characters in from the team's name, which starts after 11 characters, or after
            // 19 when the difficulty column takes 8 more.
            const std::string indent(layout_.dd ? 22 : 14, ' ');
            Add(std::move(line));
            for (const std::string& roster : cells.roster) Add(indent + roster);
            if (!layout_.condensed) Add({});
        }
        // For a team the club is in the name and the club cell stays empty; for figures the two
        // are separate.
        if (workbook_) workbook_->AddEntry(cells);
    }

    ReportForms& forms_;
    Competition& competition_;
    const ListLayout& layout_;
    StartListWorkbook* workbook_;
    int perPage_;
};

// Sorting by club takes precedence over the plain entry list, and the draw title is what remains.
// Only the draw title is put in capitals.
std::string TitleLine(const StartListOptions& options, int language) {
    auto title = [&](std::string_view label, bool upper) {
        if (language == ReportLanguage::EnglishAndFrench) {
            std::string both =
                std::string(label) + " / " + TranslateLabel(ReportLanguage::French, label);
            return "    " + (upper ? UpperCase1252(both) : both);
        }
        std::string text = TranslateLabel(language, label);
        // Chinese labels are double-byte: a byte of one may read as a small letter.
        if (upper && language != ReportLanguage::Chinese) text = UpperCase1252(text);
        return "    " + text + " ";
    };
    if (options.sortedByClub) return title("ENTRY LIST - SORTED", false);
    if (options.entryList) return title("ENTRY LIST", false);
    return language == ReportLanguage::EnglishAndFrench ? title("Draw", true)
                                                        : title("Start List - Draw", true);
}

}  // namespace

// The result can be empty, which BuildStartList treats as a failed save.
std::optional<std::filesystem::path> StartListWorkbookPath(const std::filesystem::path& dataFolder,
                                                           std::string_view title,
                                                           CodePage codePage) {
    return JoinSafeName(DataPath(dataFolder, "Exports\\XLS"),
                        DiskFileName("Draw " + std::string(title), ".xlsx", codePage));
}

// Returns false when the pick is cancelled or the event has no timetable row, in both cases before
// the forms are touched. A workbook that cannot be saved is reported to the operator, but the
// result is still true.
bool BuildStartList(ReportForms& forms, Competition& competition, Ui& ui, const EventPicker& pick,
                    const StartListOptions& options, StartListMarks& marks) {
    MainFormStore& store = competition.main;
    const CompetitionSettings& s = store.Settings;
    const StringGrid& timeTable = store.GridTimeTable;
    const int language = s.OutputFormat;
    auto label = [&](std::string_view english) { return TranslateLabel(language, english); };

    // 1. The event and the picker's options.
    EventChoice choice = options.batchEvent;
    bool includeJudges = options.includeJudges;
    bool workbookWanted = false;
    // A batch run asks nothing: it takes its event from the options, uses the condensed and
    // combined marks as they stand and makes no workbook.
    if (!options.batch) {
        EventPickerSetup setup;
        setup.options[ReportOption::IncludeJudges] = options.includeJudges;
        setup.options[ReportOption::GenerateXLS] = false;
        setup.options[ReportOption::PrintCondensed] = marks.condensed;
        setup.options[ReportOption::PrintCombined] = marks.combined;
        std::optional<EventChoice> picked = pick(setup);
        // Cancelling leaves the marks as they were, since they are stored only after this test.
        if (!picked) return false;
        choice = std::move(*picked);
        marks.includeJudges = includeJudges = choice.options[ReportOption::IncludeJudges];
        marks.condensed = choice.options[ReportOption::PrintCondensed];
        marks.combined = choice.options[ReportOption::PrintCombined];
        workbookWanted = choice.options[ReportOption::GenerateXLS];
    }
    const bool condensed = marks.condensed;
    // A local copy, because an event that starts alone switches it off below while the operator's
    // mark has to survive for the next list.
    bool combined = marks.combined;

    // 2. Its timetable row.
    const std::optional<int> found = ChosenEventRow(timeTable, choice, ui);
    if (!found) return false;
    const int eventRow = *found;

    // 3. The events that start with it.
    auto sameStart = [&](int row) {
        return timeTable.Cell(TimeTableCol::Day, row) ==
                   timeTable.Cell(TimeTableCol::Day, eventRow) &&
               timeTable.Cell(TimeTableCol::Start, row) ==
                   timeTable.Cell(TimeTableCol::Start, eventRow);
    };
    int firstRow = eventRow;
    if (combined) {
        int together = 0;
        // Goes upwards so that firstRow ends at the topmost event with this start. If rows 5, 6
        // and 7 start together and 6 was chosen, together is 3 and firstRow is 5.
        for (int row = timeTable.RowCount() - 1; row >= kFirstEntryRow; --row)
            if (sameStart(row)) {
                ++together;
                firstRow = row;
            }
        // The chosen event counts itself, so 1 means that nothing else starts with it and the list
        // becomes an ordinary one.
        if (together == 1) {
            combined = false;
            firstRow = eventRow;
        }
    }
    // Tested after the count, so an event that turned out to be alone keeps its workbook.
    if (combined && workbookWanted) {
        ui.Message(MessageKind::Information, "Combined Start Lists in Excel are not available");
        workbookWanted = false;
    }

    // 4. The event's settings, from its (first) row.
    ReportLayout& page = forms.portrait;
    const std::string& day = timeTable.Cell(TimeTableCol::Day, firstRow);
    const std::string& start = timeTable.Cell(TimeTableCol::Start, firstRow);
    page.compDates.caption = FormatEventDate(day, start, s);
    // In a combined list the first event's values decide the layout, headings and officials for
    // all of them.
    const std::string group = timeTable.Cell(TimeTableCol::Group, firstRow);
    const std::string eventType = timeTable.Cell(TimeTableCol::Event, firstRow);
    const std::string roundType = timeTable.Cell(TimeTableCol::Type, firstRow);
    const int panelCode = StrToInt(timeTable.Cell(TimeTableCol::Panels, firstRow));
    const bool system2022 = timeTable.Cell(TimeTableCol::AwardSystem2022, firstRow) == "1";
    // A group that shares its event with no other gives just its own number between asterisks; any
    // other text counts as merged.
    const bool merged = MergedGroupList(store, group, eventType, roundType) != "*" + group + "*";
    const std::string& mergeGroup = timeTable.Cell(TimeTableCol::MergeGroup, firstRow);
    // The cell is converted before the batch test, so a value that is not a number throws in a
    // batch too; only the notice is left out there.
    if (StrToInt(mergeGroup) != 0 && !options.batch) ShowMergedEventNotice(ui, store, mergeGroup);
    ListLayout layout;
    layout.figures = eventType == "0";
    layout.mixedGender = IsMixedGenderEvent(eventType);
    layout.ageGroupShown = s.ReportShowAgeGroup && (merged || layout.figures);
    // Birth years and coaches are not shown together; asking for coaches drops the years.
    layout.birthYears = s.ReportShowBirthdate && !options.withCoaches;
    layout.dd = system2022 && s.ReportShowDD;
    layout.withCoaches = options.withCoaches;
    layout.condensed = condensed;
    layout.scoringRules = s.ScoringRules;
    layout.otherLanguage = s.OtherLanguage;
    if (layout.dd) {
        layout.elements = EventElementLayout(timeTable, firstRow);
        // The number of judges comes from the panel code and is set separately from the rest of
        // the element layout.
        layout.elements.judges = JudgesPerPanel(panelCode);
    }

    // 5. Titles.
    auto titleOf = [&](int row) {
        return FormatEventTitle(
            timeTable,
            PickedEventOf(store, EventChoice{timeTable.Cell(TimeTableCol::Group, row),
                                             StrToInt(timeTable.Cell(TimeTableCol::Event, row)),
                                             StrToInt(timeTable.Cell(TimeTableCol::Type, row)),
                                             {}}),
            true);
    };
    // A combined list has no single event to name, so its title is the date and time, with a colon
    // turned into h: 10:30 reads 10h30.
    page.title.caption =
        combined ? Trim("Combined " + ReplaceAll(":", "h", FormatEventDate(day, start, s)))
                 : titleOf(firstRow);

    // 6. The workbook's header.
    std::unique_ptr<StartListWorkbook> workbook;
    // Created only once the page title is known, as the header repeats it.
    if (workbookWanted) {
        workbook = std::make_unique<StartListWorkbook>(ReportCodePage(s), label("Draw"), layout.dd);
        workbook->SetHeader(page.meetName1.caption, page.meetName2.caption, page.title.caption);
    }

    // 7. The entries.
    auto loadEntries = [&](int row) {
        LoadEventRoutines(store, timeTable.Cell(TimeTableCol::Group, row),
                          timeTable.Cell(TimeTableCol::Event, row),
                          timeTable.Cell(TimeTableCol::Type, row), true);
        if (options.sortedByClub)
            SortResultsByClub(store.GridResults);
        else
            SortScoringRowsByOrder(store.GridResults);
    };
    // A combined list loads each event just before printing it, because the grid serves one event
    // at a time.
    if (!combined) loadEntries(firstRow);

    // 8. Headings.
    auto nameHeading = [&](int lang) {
        if (layout.figures || merged) {
            std::string heading = " " + TranslateLabel(lang, "Swimmer");
            if (layout.ageGroupShown) heading += " (" + TranslateLabel(lang, "Age Group") + ")";
            return heading;
        }
        return " " + TranslateLabel(lang, "Team") + " / " + TranslateLabel(lang, "Swimmers");
    };
    bool withCoaches = options.withCoaches;
    // Decided before the headings are built, so that neither they nor the entries make room for
    // coaches.
    if (withCoaches && layout.figures) {
        ui.Message(MessageKind::Information, "Cannot print coaches for figures");
        withCoaches = false;
    }
    const std::string clubLabel = s.CountryMode == 1 ? "Nation" : "Club";
    // The flag is needed because the language alone cannot tell the second, French line from the
    // main line of a French report. A merged event shows the club label on the second line only.
    auto headingLine = [&](int lang, bool frenchLine) {
        std::string line = TranslateLabel(lang, "Code") + " " + TranslateLabel(lang, "Draw") + "  ";
        if (layout.dd) line += PadRight(TranslateLabel(lang, "DD"), 8);
        // 40 is the width of the name in a figures line, and the 8 for DD above matches the 6 + 2
        // written there.
        line += PadRight(nameHeading(lang), 40);
        if (layout.birthYears) {
            const std::string yob = PadRight(" " + TranslateLabel(lang, "YOB"), 6);
            // Both forms come to 11 characters, the width of the year column in a figures line;
            // the Chinese label merely sits two places further left.
            line +=
                !frenchLine && lang == ReportLanguage::Chinese ? "   " + yob + "  " : "     " + yob;
        }
        if (withCoaches) line += "    " + TranslateLabel(lang, "Coaches");
        if (layout.figures || (frenchLine && merged)) {
            // Apart from the coaches' heading, which has no width of its own to end it.
            if (withCoaches) line += "    ";
            line += TranslateLabel(lang, clubLabel);
        }
        return line;
    };
    page.headingEnglish.caption = headingLine(language, false);
    page.headingFrench.caption = headingLine(ReportLanguage::French, true);
    // Headings of columns that this list does not show stay empty.
    if (workbook) {
        StartListWorkbook::Headings headings;
        headings.code = label("Code");
        headings.draw = label("Draw");
        headings.dd = label("DD");
        headings.name = nameHeading(language);
        if (layout.birthYears) headings.birthYear = label("YOB");
        if (withCoaches) headings.coaches = label("Coaches");
        if (layout.figures) headings.club = label(clubLabel);
        workbook->SetHeadings(headings);
    }
    const std::string titleLine = TitleLine(options, language);
    if (workbook) workbook->SetTitleLine(titleLine);

    // 9. The title line and the officials.
    layout.withCoaches = withCoaches;
    // The writer refers to the layout instead of copying it, so the settled coaches flag is stored
    // there first. The workbook stays owned here, for the save at the end.
    ListWriter writer(forms, competition, layout, workbook.get());
    // Left out of a combined list, where each event is headed by its own title.
    if (!combined) writer.Add(titleLine);
    if (includeJudges) {
        const int panels = PanelCount(panelCode);
        const int judges = JudgesPerPanel(panelCode);
        AddOfficialsBlock(page.lines, store, firstRow, panels, judges, layout.figures, false);
    }
    writer.Add({});

    // 10 and 11. The entries, event by event when combined.
    if (!combined) {
        writer.Entries();
    } else {
        // Events with the same start need not be neighbours in the timetable, so the scan runs to
        // the end and skips the others. Starting at firstRow misses none, as it is the topmost.
        for (int row = firstRow; row < timeTable.RowCount(); ++row) {
            if (!sameStart(row)) continue;
            loadEntries(row);
            writer.Add(titleOf(row));
            writer.Entries();
        }
    }

    // 12. The workbook's file.
    if (workbook) {
        // Shown in the message only when no path could be formed.
        const std::string name = "Draw " + page.title.caption + ".xlsx";
        const std::optional<std::filesystem::path> path =
            StartListWorkbookPath(store.DataFolder, page.title.caption, ReportCodePage(s));
        bool saved = false;
        std::string reason;
        // The folder has to exist before the file is written. If there is no path or no folder,
        // the save is not tried and the message gives no reason.
        if (path && EnsureFolder(store.DataFolder, "Exports\\XLS")) {
            try {
                const FileResult written = workbook->SaveAs(*path);
                saved = static_cast<bool>(written);
                if (!saved) reason = "\r" + written.Reason();
            } catch (const WorkbookError&) {
                saved = false;
            }
        }
        if (!saved) {
            const std::string file =
                (path ? ShownPath(*path, ReportCodePage(s)) : SafeFileName(name)) + reason;
            // Both language versions name the same file, followed on a new line by the reason if
            // the save gave one.
            ui.Message(
                MessageKind::Error,
                {"The start list workbook could not be written:\r" + file,
                 std::string("Le classeur de la liste de départ n`a pu être écrit :\r"_w) + file});
        }
    }
    return true;
}

}  // namespace tw
