/*
 * Builds three workbooks from the competition's grids and saves a finished workbook in the export
 * folder. The registration, officials and coaches functions turn grid rows into rows of texts and
 * hand them to ParticipantWorkbook, which places the frame, headings and records and then formats
 * the table. Nothing reaches the disk until SaveExportWorkbook, which reports a WorkbookError as a
 * message in its result. Solo entries are gathered by swimmer name in SoloRoundCodes before the
 * registration rows look them up. Building the officials' workbook reorders the judge list it
 * reads.
 */
#include "exchange/participant_workbooks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "data/grid_sort.h"
#include "data/name_tables.h"
#include "data/text_helpers.h"
#include "platform/files/data_path.h"

namespace fs = std::filesystem;

namespace tw {

namespace {


// Frame, heading row and records: the one layout of the three workbooks.
Workbook ParticipantWorkbook(const CompetitionSettings& settings, std::string_view sheetName,
                             int headingRow, const std::vector<std::string>& extraFrame,
                             const std::vector<std::string>& headings,
                             const std::vector<std::vector<std::string>>& records) {
    // The frame fills rows 3 to 6 and the extra lines start at row 7, so headingRow must be at
    // least 7 plus the number of extra lines. The registration sheet has six of them in rows 7 to
    // 12 and its heading in row 13; the other two have none and use row 7.
    Workbook book(CompetitionCodePage(settings));
    Worksheet& sheet = book.ActiveSheet();
    sheet.SetName(sheetName);
    WriteWorkbookFrame(sheet, settings, headingRow);
    for (size_t i = 0; i < extraFrame.size(); ++i)
        sheet.SetValue(7 + static_cast<int>(i), 1, extraFrame[i]);
    WriteRowCells(sheet, headingRow, headings);
    // Ends as the last row written: with a heading in row 7 and three records it is 10. Without
    // records it stays on the heading row, and the table is the heading alone.
    int row = headingRow;
    for (const auto& record : records) WriteRowCells(sheet, ++row, record);
    FormatWorkbookTable(sheet, headingRow, static_cast<int>(headings.size()), row);
    return book;
}

}  // namespace

NameParts SplitAtFirstComma(std::string_view name) {
    const size_t comma = name.find(',');
    // The last name comes first in the result. "SMITH, Anna" gives "SMITH" and " Anna", and a
    // second comma stays in the first name.
    if (comma == std::string_view::npos) return {"", std::string(name)};
    return {std::string(name.substr(0, comma)), std::string(name.substr(comma + 1))};
}

void WriteRowCells(Worksheet& sheet, int row, const std::vector<std::string>& cells) {
    // A skipped text still holds its column: "A", "", "C" fill columns 1 and 3.
    for (size_t i = 0; i < cells.size(); ++i)
        if (!cells[i].empty()) sheet.SetValue(row, static_cast<int>(i) + 1, cells[i]);
}

void WriteWorkbookFrame(Worksheet& sheet, const CompetitionSettings& settings, int headingRow) {
    const std::string* frame[] = {&settings.Title1, &settings.Title2, &settings.Pool,
                                  &settings.Location};
    // The leading apostrophe is the spreadsheet mark for literal text, so a title such as "2024"
    // is not taken as a number. Birth dates and certification numbers get it below for the same
    // reason.
    for (int i = 0; i < 4; ++i)
        if (!frame[i]->empty()) sheet.SetValue(3 + i, 1, "'" + *frame[i]);
    // With the heading in row 1 there is no row above it, and the range would end before it
    // starts.
    if (headingRow > 1) sheet.SetFontColor({1, 1, headingRow - 1, 1}, kBlue);
}

void FormatWorkbookTable(Worksheet& sheet, int headingRow, int lastCol, int lastRow) {
    const CellRange heading{headingRow, 1, headingRow, lastCol};
    sheet.SetFontSize(heading, 12);
    sheet.SetBold(heading, true);
    // The lower bound keeps the range valid when lastRow lies above the heading. The frame is left
    // out, so its long texts in column A do not set that column's width.
    const CellRange table{headingRow, 1, std::max(lastRow, headingRow), lastCol};
    sheet.AutoFit(table);
    SetRangeBorders(sheet, table);
}

SavedWorkbook SaveExportWorkbook(const fs::path& dataFolder, const Workbook& book,
                                 std::string_view sheetName) {
    SavedWorkbook saved;
    const fs::path folder = DataPath(dataFolder, kSpreadsheetExportFolder);
    // The sheet's name is one of the program's own texts.
    const std::string name = DiskFileName(sheetName, ".xlsx", CodePage::Windows1252);
    // Set before the first step that can fail, because `failed` reads the path for its message and
    // the caller gets it either way.
    saved.file = JoinSafeName(folder, name).value_or(folder / name);
    auto failed = [&saved](const std::string& reason) {
        saved.error =
            "The workbook could not be written:\r" + ShownPath(saved.file) + "\r" + reason;
    };
    // Whatever kept the folder from being made, the reason shown is that of ENOENT.
    if (!EnsureFolder(dataFolder, kSpreadsheetExportFolder)) {
        failed(std::strerror(ENOENT));
        return saved;
    }
    // A save can fail in two ways, by a false result or by a WorkbookError, and both end in the
    // same message. A false result without an error code is shown as EIO, since the text for code
    // 0 would describe no error.
    try {
        if (const FileResult result = book.SaveAs(saved.file); !result)
            failed(std::strerror(result.error != 0 ? result.error : EIO));
    } catch (const WorkbookError& e) {
        failed(e.what());
    }
    return saved;
}

SoloRoundCodes::SoloRoundCodes(const StringGrid& teamComposition) {
    // Row 0 is the heading.
    for (int row = 1; row < teamComposition.RowCount(); ++row) {
        if (!IsIndividualEvent(teamComposition.Cell(EntryCol::Event, row))) continue;
        const std::string& round = teamComposition.Cell(EntryCol::Round, row);
        // Two round values share each letter, so entries in rounds "2" and "3" together still give
        // one "T". Other rounds add nothing, and a swimmer with no other individual entry then
        // gets "1".
        const char letter = round == "2" || round == "3"   ? 'T'
                            : round == "4" || round == "5" ? 'F'
                                                           : '\0';
        if (letter == '\0') continue;
        // Each name of the ";"-framed list is a swimmer of the entry.
        std::string_view members = teamComposition.Cell(EntryCol::Swimmers, row);
        // For ";SMITH, Anna;LEE, Kim;" the first ";" is dropped and each name is read up to the
        // next one. A name counts only when a ";" closes it, and a list that does not open with
        // ";" is passed over.
        if (members.empty() || members.front() != ';') continue;
        members.remove_prefix(1);
        for (size_t end; (end = members.find(';')) != std::string_view::npos;
             members.remove_prefix(end + 1)) {
            std::string& codes = codes_[std::string(members.substr(0, end))];
            // Letters are added in row order: an entry in round "4" followed by one in round "2"
            // gives "FT".
            if (codes.find(letter) == std::string::npos) codes += letter;
        }
    }
}

std::string SoloRoundCodes::operator()(const std::string& swimmerName) const {
    // The name must be spelled exactly as in the entry's swimmer list; any difference yields "1".
    const auto found = codes_.find(swimmerName);
    return found == codes_.end() ? std::string("1") : found->second;
}

Workbook RegistrationWorkbook(const Competition& competition) {
    const MainFormStore& store = competition.main;
    const StringGrid& grid = store.GridCompetitors;
    std::vector<std::string> headings{"Memb #", "First Name", "Last Name", "Gender",
                                      "Club",   "Country",    "Birthdate", "Age Group"};
    // The event headings come from the grid's own heading row, in the same column order as the
    // flags below, so heading and flag columns stay aligned.
    for (int type = 0; type < kEventTypeCount; ++type)
        headings.push_back(grid.Cell(SwimmerCol::FirstEntryFlag + type, 0));
    const SoloRoundCodes solos(store.GridTeamComposition);
    std::vector<std::vector<std::string>> records;
    // Records start at row 2; rows 0 and 1 are the lines that CutToRecords leaves in this grid.
    for (int row = 2; row < grid.RowCount(); ++row) {
        auto cell = [&](int col) { return grid.Cell(col, row); };
        const NameParts name = SplitAtFirstComma(cell(SwimmerCol::Name));
        std::vector<std::string> record{cell(SwimmerCol::Number),
                                        UpperCase1252(name.firstName),
                                        UpperCase1252(name.lastName),
                                        GenderLetter(cell(SwimmerCol::Gender)),
                                        cell(SwimmerCol::Club),
                                        cell(SwimmerCol::Country),
                                        "'" + cell(SwimmerCol::BirthDate),
                                        cell(SwimmerCol::Level)};
        for (int type = 0; type < kEventTypeCount; ++type) {
            const int col = SwimmerCol::FirstEntryFlag + type;
            std::string flag;
            // Event types 1 and 9 show the solo rounds in place of the plain flag. For any other
            // type the cell's own text is copied, and a flag that is not "1" becomes an empty
            // cell.
            if (Trim(cell(col)) == "1")
                flag = type == 1 || type == 9 ? solos(cell(SwimmerCol::Name)) : cell(col);
            record.push_back(std::move(flag));
        }
        records.push_back(std::move(record));
    }
    return ParticipantWorkbook(
        store.Settings, "Registration", 13,
        {"Gender (0=Female 1=Male 2=Gender inclusive 3=Open  or F / M / G / O)",
         "Events (0 or blank=Not Registered, otherwise Registered). For Solo you can use "
         "T,F,TF,FT (Auto reg for Tech and Free)",
         "Club (Club Short Name - Club Long Name)", "Nation (Nation Short Name 3 chars)",
         "Birthdate (yyyy-mm-dd ex: ''2014-12-25 should start with an apostrophe)",
         "Age Group (must match the setup)"},
        headings, records);
}

Workbook OfficialsWorkbook(Competition& competition) {
    StringGrid& judges = competition.members.GridAllJudges;
    // The sort must come before the rows are read, and it changes the competition's own list,
    // which is why the parameter is not const.
    SortGridRows(judges, JudgeCol::Name, 0);
    std::vector<std::vector<std::string>> records;
    for (int row = 1; row < judges.RowCount(); ++row) {
        if (judges.Cell(JudgeCol::Participating, row) != "1") continue;
        const std::string& stored = judges.Cell(JudgeCol::Name, row);
        // Without a comma the whole name is the first name, so the removal below depends on
        // finding one; otherwise it would take the name's first letter.
        NameParts name = SplitAtFirstComma(stored);
        // The first name without the blank that follows the comma.
        if (stored.find(',') != std::string::npos) name.firstName.erase(0, 1);
        records.push_back({name.firstName, name.lastName, judges.Cell(JudgeCol::Nation, row)});
    }
    return ParticipantWorkbook(competition.main.Settings, "Officials", 7, {},
                               {"First Name", "Last Name", "Club/Country/Region"}, records);
}

Workbook CoachesWorkbook(const Competition& competition) {
    const StringGrid& coaches = competition.members.GridAllCoaches;
    std::vector<std::vector<std::string>> records;
    for (int row = 1; row < coaches.RowCount(); ++row) {
        if (coaches.Cell(CoachCol::Participating, row) != "1") continue;
        auto cell = [&](int col) { return coaches.Cell(col, row); };
        const NameParts name = SplitAtFirstComma(cell(CoachCol::Name));
        // The first name keeps the blank after its comma here, as on the registration sheet.
        records.push_back({name.firstName, name.lastName, cell(CoachCol::Club),
                           cell(CoachCol::Country), "'" + cell(CoachCol::Certification),
                           cell(CoachCol::Level)});
    }
    return ParticipantWorkbook(competition.main.Settings, "Coaches", 7, {},
                               {"First Name", "Last Name", "Club", "Country", "Ref #", "Age Group"},
                               records);
}

}  // namespace tw
