#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/competition.h"
#include "platform/grid/string_grid.h"
#include "scoring/panel2022.h"

// The judge grids of one 2022 entry, built from its coach card (GridTeamSheets) and its stored
// strings (GridTeamComposition columns 17 to 20). Every grid has the same rows: a heading, one
// row per declared element in card order, three impression rows and three synchronization
// rows; column 0 names the row and column 1 holds its DD. The entry panel's grid is one build;
// the twins fill copies for the feeds, the consoles, the judge slips, the reports and the
// announcer, each with what its reader needs. No build changes the card or the stored strings.

namespace tw {

// The label of an element row that the card has no element for.
inline constexpr std::string_view kUnknownElement = "????";
// The weights of the small, obvious and major synchronization errors.
inline constexpr std::array<long double, 3> kSyncWeights{0.1L, 0.5L, 3.0L};
// The label of synchronization row `i` (0 small, 1 obvious, 2 major) with its weight:
// "STC Small (0.1)".
std::string SyncRowLabel(int i);

// A stored score string without its one leading ";".
std::string_view WithoutFirstSemicolon(std::string_view text);
// Judge field `k` (from 0) of a ";"-separated score string; empty beyond the last.
std::string_view JudgeField(std::string_view text, int k);
// Value `n` (from 0) of a "^"-separated field; one that holds ";" came from a field too short
// and counts as blank.
std::string StoredValue(std::string_view text, int n);

// The base mark of a coach-card element, "0.00" form: a pair acrobatic in a duet, the hybrids'
// mark, or the acrobatic family's (two families separated by a blank add up).
std::string ElementBaseMark(std::string_view part, std::string_view baseMarkField,
                            std::string_view eventType, const StringGrid& baseMarks);

// The rows a slip lists of a coach card copied into `card` (element e at row e): the first
// `ElementCount` plus one more for each surface connection ("TRANS-SuConn") the card holds.
int CountScoredElements(const StringGrid& card, int elementCount);
// One listed row: the card row, and whether it is a surface connection rather than an element.
struct ScoredCardRow {
    int row = 0;
    bool transition = false;
};
// The card rows that fill `rows` listed rows in card order: each numbered element and, in a
// mixed duet, each surface connection; the card rows after the last listed one are left out.
std::vector<ScoredCardRow> ScoredCardRows(const StringGrid& card, int rows, bool mixedDuet);

// How the labels of element and impression rows carry their kind's factor.
enum class FactorSuffix {
    None,    // never: the feeds
    NotOne,  // " (0.5)" when the factor is not 1.0: the entry panel and the practice grid
    Always,  // " (1.0)" too: the results report and the judges' raw data
};

// Fills the entry panel's JudgeGrid, BMScoringGrid and GridElements2 for entry `entry` (its row
// in GridTeamComposition and GridTeamSheets) from its coach card and stored strings: labels,
// DDs, base marks and the difficulty controllers' entries, then every judge's marks with blanks
// as zeros. With `cardDDOnly` the card's DDs stand and the stored ones are ignored. True when
// some DD other than 0 was found (the entry panel says so when none was).
bool BuildJudgeGrid(JudgeGridPanel& panel, const Competition& competition, int entry,
                    std::string_view eventType, bool cardDDOnly,
                    FactorSuffix factors = FactorSuffix::NotOne);

// A twin's grids: its judge grid (JudgeGrid2, JudgeGrid3 or JudgeGridXML, laid out with 11
// columns), the copy of the entry's coach card it was built from (GridElements2, GridElements3
// or GridElementsXML) and, for the feeds only, the base marks and controllers' entries
// (BMScoringGridXML). `layout` in each build is the event's: its element rows, judges, factors
// and whether it is a mixed duet.
struct JudgeGridTwin {
    static constexpr int kColumns = 11;
    StringGrid JudgeGrid{kColumns, 1};
    StringGrid GridElements{8, TeamSheetCol::kElements + 1};
    StringGrid BMScoringGrid{4, 1};
};

// The feeds' grid: as the entry panel's, with no factor in any label, the DDs "0.000".
void BuildJudgeGridXML(JudgeGridTwin& xml, const JudgeGridPanel& layout,
                       const Competition& competition, int entry, std::string_view eventType,
                       bool cardDDOnly);
// Every element labelled by its declared difficulty, the stored marks with blanks left blank.
// Without `useDeclared` each stored DD that is not blank stands. Returns the DD total, "0.000":
// the card's DDs with `useDeclared`, else the stored DDs that are not blank.
std::string BuildJudgeGrid2(JudgeGridTwin& grids, const JudgeGridPanel& layout,
                            const Competition& competition, int entry, bool useDeclared);
// A judge slip's rows: each element labelled by its acrobatic family, declared difficulty or
// part, its card DD and its number in column 2; in a mixed duet each surface connection gets a
// row of its own. The impression and synchronization rows stay empty.
void BuildJudgeGrid2ForSlips(JudgeGridTwin& grids, const JudgeGridPanel& layout,
                             const Competition& competition, int entry);
// Each listed card row whole in columns 0 to 6 (TIME, PART, EL, BASE MARK, DECLARED
// DIFFICULTY, BONUS, DD). Returns the DD total of every element of the card, "0.000".
std::string BuildJudgeGrid2Elements(JudgeGridTwin& grids, const JudgeGridPanel& layout,
                                    const Competition& competition, int entry);
// Element rows with the declared difficulty, the DD and the part in column 2; no impression or
// synchronization labels, no marks. The DD total as BuildJudgeGrid2's.
std::string BuildJudgeGrid3(JudgeGridTwin& grids, const JudgeGridPanel& layout,
                            const Competition& competition, int entry, bool useDeclared);
// Element rows only, each with its part and card DD.
void BuildJudgeGrid3Elements(JudgeGridTwin& grids, const JudgeGridPanel& layout,
                             const Competition& competition, int entry);

// The announcer's difficulty of entry `entry`: its declared DD total and its credited one (the
// stored DDs), from BuildJudgeGrid3; none when a DD is no number.
std::optional<std::pair<double, double>> EntryDifficultyTotals(const JudgeGridPanel& layout,
                                                               const Competition& competition,
                                                               int entry);

}  // namespace tw
