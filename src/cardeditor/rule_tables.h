#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cardeditor/edition.h"
#include "cardeditor/rule_files.h"
#include "platform/grid/string_grid.h"

// The coach-card editor's rule tables: what its three rule files hold, read once at start from
// the program's folder and never changed afterwards. The pickers, the acrobatic builder and the
// rules engine read them.

namespace tw::cardeditor {

struct CardRules {
    const Edition* edition = &kEdition3;
    RuleTables tables{};

    const Edition& Ed() const { return *edition; }
};

struct CardRulesLoad {
    CardRules rules;
    // What to tell the coach once, in English: a missing file or one the tables have no room
    // for (the tables then stay empty), or a file read only in part (they keep what was read).
    std::optional<std::string> message{};
    bool loaded = false;  // every file was there and fitted; the start-up goes on
};

// Reads `edition`'s three rule files from `programFolder`, chart, acrobatics, movements, after
// making sure all three are there. A file with more rows than a table holds is refused whole:
// rules cut off at an arbitrary row would check cards against tables nobody wrote.
CardRulesLoad LoadCardRules(const std::filesystem::path& programFolder, const Edition& edition);

// The text of a lookup-grid cell for a level: its label and DD ("0.000"), empty for a level of
// DD 0, which is not offered.
std::string LookupCell(const HybridCategory& category);

// Fills a lookup grid of `rows` rows and `cols` columns from `families`: row r (from 0) shows
// family r + 1, column 0 its name and " (" code ")", column c its c-th level's LookupCell.
void FillLookupGrid(StringGrid& grid, const std::vector<Hybrids>& families, int rows, int cols);

}  // namespace tw::cardeditor
