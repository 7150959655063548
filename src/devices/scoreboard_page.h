#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/atomic_write.h"
#include "platform/text/codepage.h"

// The page the pool scoreboard shows: fifteen lines composed by the controller or the content
// editor, written as "Main.txt" in the data folder for the outside scoreboard software, and the
// ready-made template pages kept in "Templates".

namespace tw {

inline constexpr int kPageLineCount = 15;
inline constexpr int kTemplateRows = 12;     // lines 4 to 15 of a page
inline constexpr int kTemplateColumns = 40;  // characters of a template row

// Lines 1 to 15 of the page at [0] to [14]. Line 1 the routine clock, lines 2-3 blank, line 4 the
// title, line 5 the heading, lines 6-15 the body.
using PageLines = std::array<std::string, kPageLineCount>;

inline constexpr std::string_view kPageFileName = "Main.txt";
inline constexpr std::string_view kTemplateFolder = "Templates";

// A line the scoreboard can show: while the trimmed line is longer than 42 characters, its last
// word goes, at most three times. A line without a blank stays whole.
std::string FitScoreboardLine(std::string_view line);

// The bytes of "Main.txt" for `lines`, each fitted first (the buffer keeps the fitted line):
// the fifteen lines and five lines of ten blanks, each ending in CR LF.
std::string PageFileText(PageLines& lines);

// Puts the page in place as "Main.txt" of `dataFolder`, whole, when `generation` is on; with it
// off nothing is touched and the lines stay as composed.
FileResult WritePage(PageLines& lines, bool generation, const std::filesystem::path& dataFolder);

// The template names of `dataFolder` as the windows show them: each "Templates/*.txt" file
// without ".txt", a text of `codePage` (ShownPath), sorted. No folder: none.
std::vector<std::string> TemplateNames(const std::filesystem::path& dataFolder,
                                       CodePage codePage = CodePage::Windows1252);

// The file of the template that TemplateNames shows as `name` (ShownFile).
std::filesystem::path TemplatePath(const std::filesystem::path& dataFolder, std::string_view name,
                                   CodePage codePage = CodePage::Windows1252);

// The twelve rows of a template or page text: lines 4 to 15, each cut to 40 characters; rows the
// text does not reach are missing.
std::vector<std::string> PageRows(std::string_view fileText);

// A template's text as the page shows it: lines 1-3 blank, lines 4-15 its lines 4-15, each cut
// to 40 characters; a template shorter than 15 lines fills the lines it has.
PageLines TemplatePage(std::string_view fileText);

// The text of a template file holding `rows` (lines 4 to 15): three lines of 40 blanks, then the
// rows, each cut or padded to 40 characters; CR LF after each.
std::string TemplateFileText(const std::array<std::string, kTemplateRows>& rows);

}  // namespace tw
