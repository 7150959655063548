/*
 * Turns a picked timetable row into a list of cell texts, patches them into the bytes of a
 * template workbook held in memory and writes the result under the event's title.
 * BuildAnnouncerScript does the picking, the checks, the messages and the file work, while
 * AnnouncerSheetCells only reads the store and lays out the cells. That layout draws the
 * officials, judges and alternates from one OfficialsList, which hands out names strictly in
 * sequence, so the order of the calls decides who lands in which cell. Stored texts are in the
 * competition's code page and become UTF-8 as they enter a cell.
 */
#include "reports/announcer_script.h"

#include <cerrno>
#include <optional>

#include "data/competition_files.h"
#include "data/grid_layouts.h"
#include "data/panel_codes.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/files/atomic_write.h"
#include "platform/files/data_path.h"
#include "platform/files/file_read.h"
#include "platform/text/codepage.h"
#include "platform/text/cp1252_literal.h"
#include "platform/xls/xls_patch.h"
#include "reports/report_engine.h"
#include "reports/report_helpers.h"

namespace tw {

namespace {

// The rows the workbooks hold: five judges a panel from row 11, the alternates in row 16, and
// three synchronization judges in column 8 of the 2022 sheet.
constexpr int kJudgeRows = 5;
constexpr int kSynchronizationRows = 3;
constexpr int kFirstJudgeRow = 11;
constexpr int kAlternateRow = 16;

// The officials of an event's `Judge` cell, in their stored order; a name past the list's end
// is blank.
class OfficialsList {
public:
    OfficialsList(std::string_view cell, bool otherLanguage) : otherLanguage_(otherLanguage) {
        if (!cell.empty() && cell.front() == '^') cell.remove_prefix(1);
        // The bound is inclusive so that an empty part after a final '^' still counts as a name.
        // Blank parts keep their slot: "^A^^B" gives "A", "" and "B", and B remains third.
        for (size_t from = 0; from <= cell.size();) {
            const size_t to = std::min(cell.find('^', from), cell.size());
            names_.emplace_back(cell.substr(from, to - from));
            from = to + 1;
        }
    }

    // The next name, as officials are shown.
    std::string Next() {
        const std::string stored = next_ < names_.size() ? names_[next_] : std::string();
        // Moves on for a blank name too, since a blank still stands for one position and the names
        // after it must not shift.
        ++next_;
        return stored.empty() ? std::string() : OfficialDisplayName(stored, otherLanguage_);
    }

private:
    std::vector<std::string> names_;
    size_t next_ = 0;
    bool otherLanguage_;
};

// Indexed by the DayPart value, here and in the French list, so both must keep the order of that
// enum.
constexpr std::string_view kEnglishDayParts[] = {"This mornings event is ",
                                                 "This afternoons event is ",
                                                 "This evenings event is ", "The event is "};
constexpr std::string_view kFrenchDayParts[] = {
    "L’événement de ce matin est: ", "L’événement de cet après midi est: ",
    "L’événement de ce soir est: ", "L’événement est: "};

}  // namespace

DayPart EventDayPart(std::string_view start) {
    std::string time = Trim(start);
    // A start of fewer than two characters becomes hour 0 and so counts as morning.
    if (time.size() < 2) time = "00:00";
    const std::string hourText = time.substr(0, 2);
    // An hour written with one digit ends up here: "9:30" gives "9:", which is not all digits, so
    // the neutral wording is used. "09:30" gives morning.
    if (hourText.find_first_not_of("0123456789") != std::string::npos) return DayPart::Unknown;
    const int hour = StrToInt(hourText);
    return hour < 12 ? DayPart::Morning : hour < 18 ? DayPart::Afternoon : DayPart::Evening;
}

AnnouncerSheet AnnouncerSheetCells(const MainFormStore& store, int row, std::string_view title) {
    const StringGrid& timetable = store.GridTimeTable;
    const CompetitionSettings& settings = store.Settings;
    const CodePage codePage = ReportCodePage(settings);
    auto cell = [&](int col) -> const std::string& { return timetable.Cell(col, row); };
    const bool threePanel = cell(TimeTableCol::PanelSystem3) == "1";
    // The 3-panel system wins when both flags are set, the same choice the command makes for the
    // workbook.
    const bool system2022 = !threePanel && cell(TimeTableCol::AwardSystem2022) == "1";
    const int code = StrToInt(Trim(cell(TimeTableCol::Panels)));
    const int panels = PanelCount(code);
    const int judges = JudgesPerPanel(code);
    // Used below as the number of synchronization judges stored after the panels of a 2022 event.
    const int synchronization = PanelOfSystem(code);

    AnnouncerSheet sheet;
    auto put = [&](int r, int c, std::string text) {
        sheet.cells.push_back({r, c, std::move(text)});
    };
    auto data = [&](std::string_view text) { return ToUtf8(text, codePage); };
    const std::string eventTitle = data(title);

    put(1, 1, eventTitle);
    put(4, 2, "Welcome, Ladies and Gentlemen to the " + data(settings.Title1));
    const auto part = static_cast<size_t>(EventDayPart(cell(TimeTableCol::Start)));
    put(5, 2, std::string(kEnglishDayParts[part]) + eventTitle);
    put(6, 2, "Bienvenue Mesdames et Messieurs aux " + data(settings.Title2));
    put(7, 2, std::string(kFrenchDayParts[part]) + eventTitle);
    // These blanks clear whatever the template holds in the name cells. They go in before the
    // names because the cells are written in list order, so a name for the same cell comes after
    // its blank.
    for (int r = 11; r <= 18; ++r)
        for (int c : {2, 5, 8}) put(r, c, " ");
    for (int r = 22; r <= 25; ++r) put(r, 6, " ");
    for (int r = 20; r <= 25; ++r) put(r, 3, " ");

    if (threePanel) {
        std::array<std::string, 3> titles;
        for (size_t p = 0; p < 3; ++p) {
            // Text option "3" is tested first and so overrides the custom figures titles. The two
            // table ranges are entries 9 to 11 and 6 to 8, one for each panel.
            if (Trim(cell(TimeTableCol::TextOption)) == "3")
                titles[p] = PanelNameTable[9 + p].english;
            else if (cell(TimeTableCol::CustomFiguresTitles) == "1")
                titles[p] = std::array{"Execution", "Artistic Impression", "Synchronization"}[p];
            else
                titles[p] = PanelNameTable[6 + p].english;
        }
        put(10, 1, titles[0]);
        put(10, 4, titles[1]);
        put(10, 7, titles[2]);
    }

    OfficialsList officials(cell(TimeTableCol::Judge), settings.OtherLanguage);
    // The first six stored names are the officials, and the rows are given in stored order, not
    // sheet order: the first name goes to row 24, the second to row 20 and the sixth to row 23.
    for (int r : {24, 20, 21, 22, 25, 23}) put(r, 3, data(officials.Next()));

    // Each panel's judges and alternate; judges beyond the workbook's rows are left off.
    const std::array<int, 3> columns{2, 5, 8};
    auto panelJudges = [&](int column, int count, int rows) {
        // Takes all `count` names even when there are fewer rows, otherwise the next read would
        // return a judge instead of the alternate. With 7 judges and 5 rows, judges 1 to 5 fill
        // rows 11 to 15, and 6 and 7 are reported as left off unless blank.
        for (int k = 1; k <= count; ++k) {
            const std::string name = data(officials.Next());
            if (k <= rows)
                put(kFirstJudgeRow - 1 + k, column, name);
            else if (!Trim(name).empty())
                sheet.leftOff.push_back(name);
        }
    };
    std::array<std::string, 3> alternates;
    // Limited to the three columns there are. Each panel's alternate is stored right after its
    // judges, so it is read here and placed later.
    for (int p = 0; p < std::min(panels, 3); ++p) {
        panelJudges(columns[static_cast<size_t>(p)], judges, kJudgeRows);
        alternates[static_cast<size_t>(p)] = data(officials.Next());
    }
    if (threePanel) {
        for (size_t p = 0; p < 3; ++p) put(kAlternateRow, columns[p], alternates[p]);
    } else if (system2022) {
        // Column 8 serves the synchronization judges in this layout, in rows 11 to 13, which
        // leaves row 14 for their alternate. The reads continue where the panel loop stopped.
        panelJudges(8, synchronization, kSynchronizationRows);
        put(kAlternateRow, 2, alternates[0]);
        put(kAlternateRow, 5, alternates[1]);
        put(14, 8, data(officials.Next()));  // the synchronization judges' alternate
        for (int r : {15, 16, 17, 18}) put(r, 8, data(officials.Next()));  // DTC, DATC 1 to 3
    }

    for (int member = 1; member <= 4; ++member) {
        const JuryMember& jury = store.JuryTable[member];
        std::string text = data(jury.person);
        if (!Trim(jury.nation).empty()) text += " (" + data(jury.nation) + ")";
        // Members 1 to 4 go to rows 22 to 25, over the blanks put there above.
        put(21 + member, 6, text);
    }
    return sheet;
}

bool BuildAnnouncerScript(Competition& competition, Ui& ui, const EventPicker& pick,
                          const AnnouncerHost& host) {
    MainFormStore& store = competition.main;
    const std::filesystem::path& dataFolder = store.DataFolder;
    const std::optional<EventChoice> choice = pick(EventPickerSetup{});
    if (!choice) return false;
    const StringGrid& timetable = store.GridTimeTable;
    const std::optional<int> found = ChosenEventRow(timetable, *choice, ui);
    if (!found) return false;
    const int row = *found;
    const bool threePanel = timetable.Cell(TimeTableCol::PanelSystem3, row) == "1";
    const bool system2022 = timetable.Cell(TimeTableCol::AwardSystem2022, row) == "1";

    // A missing template is offered for download.
    auto templateAt = [&](std::string_view name) -> std::optional<std::filesystem::path> {
        std::filesystem::path path = DataPath(dataFolder, name);
        if (IsFile(path)) return path;
        if (ui.Ask("File : " + path.string() +
                       "\rCould not be found !\rWould you like to download it now?",
                   Buttons::YesNo) != Answer::Yes)
            return std::nullopt;
        // The wizard reports no result, so only a second look for the file tells whether the
        // download worked. Without a wizard the same check leads to the message below.
        if (host.download) host.download();
        path = DataPath(dataFolder, name);
        if (IsFile(path)) return path;
        ui.Message(MessageKind::Information,
                   {"Download was not successful", "Téléchargement infructueux"_w});
        return std::nullopt;
    };
    std::optional<std::filesystem::path> sheet2022, sheet3Panel;
    // A template is sought only for a system the event uses, so past the system check below the
    // one chosen is sure to be set.
    if (system2022 && !(sheet2022 = templateAt(kAnnouncerSheet2022))) return false;
    if (threePanel && !(sheet3Panel = templateAt(kAnnouncerSheet3Panel))) return false;

    if (choice->event == 0) {
        ui.Message(MessageKind::Information, "Sorry, no announcer sheet is available for Figures");
        return false;
    }
    if (!threePanel && !system2022) {
        ui.Message(MessageKind::Information,
                   "Sorry, an announcer sheet is only available for events scored under the "
                   "3-Panel or the 2022-2025 system");
        return false;
    }
    // With both systems set, the 3-panel workbook is the one used.
    const std::filesystem::path& source = threePanel ? *sheet3Panel : *sheet2022;

    const std::string title = FormatEventTitle(timetable, PickedEventOf(store, *choice), true);
    const AnnouncerSheet sheet = AnnouncerSheetCells(store, row, title);

    int error = 0;
    const std::optional<std::string> bytes = ReadFileBytes(source, &error);
    if (!bytes) {
        ShowFileError(ui, "Cannot read", source, error);
        return false;
    }
    std::vector<XlsTextCell> cells;
    // The sheet counts rows and columns from 1 and the patcher from 0: row 4, column 2 becomes 3,
    // 1.
    for (const SheetCell& cell : sheet.cells)
        cells.push_back({cell.row - 1, cell.col - 1, cell.text});
    XlsPatchError patchError{};
    // Works on the bytes in memory, and the export folder is touched only after it succeeds, so a
    // damaged template leaves no output behind.
    const std::optional<std::string> filled = SetFirstSheetTexts(*bytes, cells, &patchError);
    if (!filled) {
        const std::string_view why = patchError == XlsPatchError::CutShort ? "is cut short"
                                     : patchError == XlsPatchError::NoWorksheet
                                         ? "has no worksheet"
                                         : "is not an Excel 97-2003 workbook";
        ui.Message(MessageKind::Error, "The announcer sheet " + source.string() + "\r" +
                                           std::string(why) + ": it was left as it is.");
        return false;
    }

    constexpr std::string_view kFolder = "\\Exports\\xls\\";
    if (!EnsureFolder(dataFolder, kFolder)) {
        ShowFileError(ui, "Cannot create folder", DataPath(dataFolder, kFolder), errno);
        return false;
    }
    // The title is still in the competition's code page, which is why that page is passed along
    // for the file name.
    const std::optional<std::filesystem::path> target = JoinSafeName(
        DataPath(dataFolder, kFolder), DiskFileName(title, ".xls", ReportCodePage(store.Settings)));
    if (!target) {
        ShowFileError(ui, "Cannot write", DataPath(dataFolder, kFolder), EINVAL);
        return false;
    }
    if (FileResult written = WriteFileAtomic(*target, *filled); !written) {
        ShowFileError(ui, "Cannot write", written.file, written.error);
        return false;
    }
    // Only a warning: the workbook is already written at this point, so it is still opened and the
    // command returns true. The names go back from UTF-8 to Windows-1252 for the message.
    if (!sheet.leftOff.empty()) {
        std::string names;
        for (const std::string& name : sheet.leftOff)
            names += "\r" + FromUtf8(name, CodePage::Windows1252);
        ui.Message(MessageKind::Warning,
                   "The announcer sheet has no place for these judges:" + names);
    }
    if (host.open) host.open(*target);
    return true;
}

}  // namespace tw
