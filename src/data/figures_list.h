#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "data/competition.h"

// The figures list file (FiguresListPath), held in the figure picker's grid EditFile, and the
// acrobatic base marks that the 2022 scoring reads from the coach-card editor's rule file.
//
// The file is windows-1252 text: a title line, then one figure a line as code, TAB,
// description, TAB, degree of difficulty.

namespace tw {

inline constexpr std::string_view kFiguresListTitle = "Zor Tidewell Figures List";
inline constexpr std::string_view kAcrobaticsRuleFile = "\\Coach Card\\Acrobatics2024.xml";

// Whether the file reads as a figures list: its first line is the title (blanks around and
// letter case aside), and every further line that is not blank holds a code, a description and
// a degree of difficulty (a number, or nothing) between two TABs. A list of only the title is
// an empty list.
bool IsFiguresListFile(const std::filesystem::path& path);
// The same of a file's bytes.
bool IsFiguresListText(std::string_view text);

// Reads the file into EditFile unless the list is already held, so calling it again costs
// nothing. A missing file leaves the list empty (two rows) and not loaded.
void LoadFiguresList(Competition& competition);

// Rewrites the file from EditFile when the list has changed; otherwise the file is left as it
// is. False when the file could not be written: the old file is then untouched and the list
// stays changed, so that a later save writes it.
[[nodiscard]] bool SaveFiguresList(Competition& competition);

// The code of the first figure whose description, trimmed, equals `description` ignoring
// letter case; empty for a blank description or when none does. `description` itself is not
// trimmed. A figure the list does not hold (or a data folder without a list) takes the code of
// the built-in figure of that name and `degreeOfDifficulty`: groups get their figures from the
// built-in sets, and a competition keeps only their names and degrees.
std::string FigureCodeByDescription(const Competition& competition, std::string_view description,
                                    std::string_view degreeOfDifficulty = {});

// GridBaseMarks: the duet and hybrid marks, then one row per family of the rule file.
void LoadAcrobaticBaseMarks(Competition& competition);

// The value of a line holding exactly the opening `tag`, the value and its closing tag, blanks
// around them aside. The closing tag is taken on trust: only its length counts.
std::string ExtractTagValue(std::string_view tag, std::string_view line);

}  // namespace tw
