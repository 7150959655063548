#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "cardeditor/rule_files.h"
#include "platform/dialogs/ui.h"
#include "platform/grid/string_grid.h"

// The record editor's difficulty tables and calculator. During scoring under the 2022 system the
// operator may correct the DD of a hybrid on the record editor's base-mark page; the page
// recomputes it from the declared movements and bonuses with the values of the coach-card
// editor's rule files, read once a run from the data folder's "Coach Card" folder. The same
// tables describe declared elements for the judge slips.

namespace tw {

// Owned by the record editor (TEditorForm) for the whole run.
struct DifficultyCharts {
    bool DifficultyChartsLoaded =
        false;  // set by the first LoadDifficultyCharts, even a failed one
    std::filesystem::path CoachCardFolder;
    // HybridTable, BonusTable and RequiredElementTable of the chart; the movements file's
    // MovementTable and PairAcrobaticTable serve as the acrobatic element and pair tables.
    cardeditor::RuleTables tables;

    // The hidden grids of the base-mark page. Row r (from 0) shows family r + 1: column 0 its
    // name and " (" code ")", column c its c-th category's label and DD ("0.000") when the DD is
    // above 0. GridMovement and GridBonus have one row per family read and one column more than
    // the most categories of a family; the four required-element grids 5 rows and 10 columns.
    StringGrid GridMovement;
    StringGrid GridBonus;
    StringGrid GridSolo;
    StringGrid GridDuet;
    StringGrid GridDuetMixed;
    StringGrid GridTeam;
    // The calculator's work grid: one row per declared movement, its code and factor, by code.
    StringGrid GridDDElements;
};

// Reads the difficulty chart and the movements file of `dataFolder`'s "Coach Card" folder into
// `charts` and fills the hidden grids, once a run: later calls do nothing. Returns what to show
// the operator once: the missing-file message when one of the three rule files is not there
// (the tables then stay empty), or the warning of RuleFilesWarning when a file could not be read
// in full (the tables keep what was read).
std::optional<Bilingual> LoadDifficultyCharts(DifficultyCharts& charts,
                                              const std::filesystem::path& dataFolder);

struct DifficultyResult {
    std::string breakdown;     // EditBMDD: "0.50" and the value of each movement matched
    std::string dd = "0.000";  // EditBMDDResults: the DD
    std::string limitMessage;  // when not empty, shown in a message box, in English only
};

// The DD of an element of component `component` (EditCompPart) declaring the movements
// `difficulty` (EditBMDifficulty: codes between single blanks, "*0.5" or "*0.3" after a code
// counted at that fraction) and the bonuses `bonus` (EditBMBonus). Only hybrids other than
// "ChoHY" have one: 0.50 plus each movement's and bonus's DD times its fraction; other
// components give "0.000". A fraction that is not a number throws ConvertError.
DifficultyResult CalculateDifficulty(DifficultyCharts& charts, std::string_view component,
                                     std::string_view difficulty, std::string_view bonus);

// The description of a declared element for the judge slips: `part` is the element's PART
// ("TRE", "ACRO-A", "ReqHY", ...), `declared` its declared difficulty and `eventType` the event's
// type code. The charts are loaded first when they are not yet; what the loader has to say is
// shown through `ui`.
std::string ElementDescription(DifficultyCharts& charts, const std::filesystem::path& dataFolder,
                               Ui& ui, std::string_view part, std::string_view declared,
                               std::string_view eventType);

}  // namespace tw
