#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/competition.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/ui.h"
#include "platform/ini/ini_file.h"
#include "platform/xlsx/workbook.h"

// The list pages (Check List, Timetable, Swimmers in its three views, Officials) written out as a
// web page, a workbook, a text file or a list file (".havel"), and a list file read back into the
// check list, the timetable or the officials of this or another competition.

namespace tw {

enum class ListPageKind { CheckList, TimeTable, Competitors, Financial, Medals, Judges };

// The forms of the export dialog, in its order.
enum class ListExportForm : int { Html = 0, Excel, Text, ListFile };

// The list on view: the notebook page and, on the Swimmers page, its view tab. Nothing for a
// page that has no list to export.
std::optional<ListPageKind> ListPageOf(int notebookPage, int competitorModeTab);

// "Checklist", "Timetable", "Competitors", "Financial", "Medals", "Judges": the list file's
// `Output` and the last part of the file's name.
std::string_view OutputWord(ListPageKind kind);
const StringGrid& ListPageGrid(const MainFormStore& store, ListPageKind kind);

std::string_view ExtensionOf(ListExportForm form);
// The name proposed for the form's file: the competition's first title as a file name, "-",
// the output word and the form's extension.
std::string ListFileName(const CompetitionSettings& settings, ListPageKind kind,
                         ListExportForm form);
// The data folder's sub-folder proposed for the form.
std::string_view ExportFolderOf(ListExportForm form);

// The finance and medals views and the officials go out as workbooks and list files only.
bool ExportFormAvailable(ListPageKind kind, ListExportForm form);

// The heading of the membership-number column in the interface language.
std::string MembershipHeading(int language);

// What an export writes besides the grid.
struct ListExportOptions {
    int language = kEnglish;
    bool membershipNumbers = false;  // the Swimmers list view's HTML and text forms
    Date today{};
};

// Every line of the web page. Texts from the grids and the settings are escaped.
std::vector<std::string> ListPageHtml(const MainFormStore& store, ListPageKind kind,
                                      const ListExportOptions& options);
// Every line of the text form, blank-padded columns.
std::vector<std::string> ListPageText(const MainFormStore& store, ListPageKind kind,
                                      const ListExportOptions& options);
// The workbook of every list but the officials, whose workbook is the participating officials'.
Workbook ListPageWorkbook(const MainFormStore& store, ListPageKind kind, int language);
// The sheet's name, which names the workbook's file too.
std::string_view WorkbookSheetName(ListPageKind kind);
// Every line of the list file.
std::vector<std::string> ListFileLines(const MainFormStore& store, ListPageKind kind);

// The finance view's amounts: the fees whose flag is "1" in a due or paid cell, or for the
// balance the due flags (1 to 10) less the paid ones (11 to 20).
long double FeeFlagsAmount(const FeeTableType& fees, std::string_view flags, bool balance);
// "$" + the amount with two decimals; empty for nothing due.
std::string DollarAmount(long double amount);

// ---- Import ----

enum class ListFileTarget { CheckList, TimeTable, Judges };

// A list file read and checked whole: what it fills and with how many rows and columns.
struct ListFileContents {
    ListFileTarget target = ListFileTarget::CheckList;
    std::string word;  // the file's output word
    int rowCount = 0;  // the grid's new row count less one (check list and timetable)
    int colCount = 0;  // the columns the file holds, less one
    // The officials the file names, each its name and nation; one without a name is none.
    std::vector<std::array<std::string, 2>> officials;
    IniFile ini;
};

// The message of a file that is no list file of a list that can be imported.
Bilingual InvalidImportFileText();
// The message of an officials list file that names no official.
Bilingual NoOfficialsInFileText();

// The file checked before anything changes: its output word, and numbers for its counts that a
// list can hold. Nothing when it cannot be read or is not such a file.
std::optional<ListFileContents> ReadListFile(const std::filesystem::path& path);

// The check list or timetable takes the file's rows; cells beyond the grid's columns are
// dropped. The check list is sorted by date and gives the competition its start and end dates;
// the timetable is sorted.
void ApplyListFile(MainFormStore& store, const ListFileContents& contents);
// The officials of the file become the officials of the page, each taking part, and the master
// judge list the heading and these officials. A file that names no official leaves both as they
// are, which the caller says.
void ApplyOfficialsListFile(Competition& competition, const ListFileContents& contents);

// Empties the officials list of every event.
void ClearJudgingPanels(StringGrid& timeTable);
// Moves the events of the first eleven days of the timetable, counted from the first event's
// day, to the same days counted from `start`; each event moves once. False, with nothing
// moved, when either day is no date.
bool MoveEventDays(StringGrid& timeTable, std::string_view start);

}  // namespace tw
