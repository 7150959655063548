/*
 * Works out the difficulty value of a hybrid from its declared movement and bonus codes, and finds
 * the text that describes a required element or an acrobatic. Both rest on the rule tables that
 * LoadDifficultyCharts reads once into the caller's DifficultyCharts. That loader also fills the
 * lookup grids, and these are more than a display: hybrid and bonus searches stop at the grid's
 * row count, and required elements are matched on the cell text. CalculateDifficulty does not load
 * anything, so with unloaded charts it finds no family and adds only the base mark.
 * ElementDescription loads the charts itself before it needs them.
 */
#include "editor/difficulty_calculator.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "cardeditor/declarations.h"
#include "cardeditor/rule_tables.h"
#include "data/name_tables.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/files/data_path.h"

namespace tw {
namespace {

using cardeditor::Declared;
using cardeditor::FillLookupGrid;
using cardeditor::HybridCategory;
using cardeditor::Hybrids;
using cardeditor::ReadDeclarations;
using cardeditor::RuleFile;
using cardeditor::RuleTables;

constexpr std::string_view kCoachCardFolder = "\\Coach Card\\";
constexpr int kRequiredGridCols = 10;

// Added once to each hybrid's total. CalculateDifficulty writes the same amount as the text "0.50"
// at the head of the breakdown, so the two must be changed together.
constexpr long double kHybridBaseMark = 0.50L;

void FillLookupGrids(DifficultyCharts& charts) {
    const RuleTables& tables = charts.tables;
    FillLookupGrid(charts.GridMovement, tables.HybridTable,
                   static_cast<int>(tables.HybridTable.size()),
                   1 + cardeditor::MostCategories(tables.HybridTable));
    FillLookupGrid(charts.GridBonus, tables.BonusTable, static_cast<int>(tables.BonusTable.size()),
                   1 + cardeditor::MostCategories(tables.BonusTable));
    // The order is that of the kinds in RequiredElementTable. RequiredElementDescription lists the
    // grids in the same order, and a change in one place alone would pair a grid with another
    // kind's elements.
    StringGrid* required[] = {&charts.GridSolo, &charts.GridDuet, &charts.GridDuetMixed,
                              &charts.GridTeam};
    for (int kind = 0; kind < cardeditor::kRequiredKinds; ++kind)
        FillLookupGrid(*required[kind], tables.RequiredElementTable[kind],
                       cardeditor::kMaxRequiredElements, kRequiredGridCols);
    // Left without rows here; TechniquesLimit replaces the whole grid at each calculation.
    charts.GridDDElements = StringGrid(2, 0);
    charts.GridDDElements.SetFixedRows(0);
}

// The families a table holds, no more than its lookup grid lists.
std::span<const Hybrids> ListedFamilies(const std::vector<Hybrids>& table, const StringGrid& grid) {
    // A negative row count is raised to 0 before the cast, which would otherwise turn it into a
    // huge size. The span points into `table`, so the table must not be changed while it is in
    // use.
    return std::span(table).first(
        std::min(table.size(), static_cast<size_t>(std::max(grid.RowCount(), 0))));
}

// Any movement declared more than three times over (fractions adding up) exceeds the techniques
// limit; only the first such code, in code order, is named. GridDDElements lists the codes.
std::string TechniquesLimit(StringGrid& work, std::vector<Declared> declared) {
    // The list was passed by value, so sorting it leaves the caller's movements in declared order.
    // Equal codes keep their order among themselves.
    std::ranges::stable_sort(declared, {}, &Declared::code);
    work = StringGrid(2, static_cast<int>(declared.size()));
    work.SetFixedRows(0);
    for (size_t i = 0; i < declared.size(); ++i)
        work.SetRow(static_cast<int>(i), {declared[i].code, FloatToStr(declared[i].factor)});
    // The list is given away here, so the grid rows above have to be filled first.
    const std::string over = cardeditor::OverDeclaredTechnique(std::move(declared));
    return over.empty() ? std::string() : "\r Exceeds techniques (" + over + ")";
}

// Adds up every match rather than stopping at the first. The family's code must begin the bonus
// code, and what remains must equal a category code: family "AB" with category "1" of DD 0.2 gives
// 0.1 for "AB1" at factor 0.5. A bonus that matches nothing adds 0.
long double BonusValue(const RuleTables& tables, const StringGrid& gridBonus,
                       const Declared& bonus) {
    long double value = 0;
    for (const Hybrids& family : ListedFamilies(tables.BonusTable, gridBonus)) {
        const std::string code = Trim(family.code);
        if (!bonus.code.starts_with(code)) continue;
        const std::string_view rest = std::string_view(bonus.code).substr(code.size());
        for (const HybridCategory& category : family.categories)
            if (category.categoryCode == rest && category.dd != 0)
                value += category.dd * bonus.factor;
    }
    return value;
}

// The kinds count from 1, so callers subtract 1 before indexing. An event type that no test
// recognises falls back to 1, the solo grid.
int RequiredKindOfEvent(std::string_view eventType) {
    if (IsIndividualEvent(eventType)) return 1;
    if (IsMixedDuetEvent(eventType)) return 3;
    if (eventType == "2") return 2;
    if (IsTeamEvent(eventType)) return 4;
    return 1;
}

std::string RequiredElementDescription(const DifficultyCharts& charts, std::string_view declared,
                                       std::string_view eventType) {
    const int kind = RequiredKindOfEvent(eventType);
    const StringGrid* grids[] = {&charts.GridSolo, &charts.GridDuet, &charts.GridDuetMixed,
                                 &charts.GridTeam};
    const StringGrid& grid = *grids[kind - 1];
    const std::vector<Hybrids>& elements = charts.tables.RequiredElementTable[kind - 1];
    // A cell shows the level's label and its DD; "TRE" and the label make the declared code.
    for (int row = 0; row < grid.RowCount(); ++row) {
        // Column 0 holds the family's name, so the levels start at column 1.
        for (int col = 1; col < grid.ColCount(); ++col) {
            const std::string& cell = grid.Cell(col, row);
            if (Trim(cell).empty() || "TRE" + TextBeforeLast(' ', cell) != declared) continue;
            // Grid column 1 is category 0. A grid may have more rows than the table has elements,
            // hence the bounds test below; a cell that fails it does not end the search.
            const auto element = static_cast<size_t>(row);
            const auto category = static_cast<size_t>(col - 1);
            if (element < elements.size() && category < elements[element].categories.size())
                return elements[element].categories[category].description;
        }
    }
    return "-- not found --";
}

// An acrobatic's description: a pair acrobatic's own, else the descriptions of the movements it
// is built from, its code cut at each "-" and "/", joined by " - ".
std::string AcrobaticDescription(const RuleTables& tables, std::string_view code) {
    // Pair records without a code are passed over, or an empty declared code would take the first
    // of them.
    for (const cardeditor::Movement& pair : tables.PairAcrobaticTable.movements)
        if (!pair.movementCode.empty() && pair.movementCode == code) return pair.description;

    std::string described;
    // Adds the first movement with this code. A piece found in no table adds nothing, not even a
    // separator.
    auto describe = [&](std::string_view piece) {
        if (piece.empty()) return;
        for (const auto& group : tables.MovementTable)
            for (const cardeditor::ElementsCategory& kind : group)
                for (const cardeditor::Movement& movement : kind.movements)
                    if (movement.movementCode == piece) {
                        if (!described.empty()) described += " - ";
                        described += movement.description;
                        return;  // a twin kind would describe the same movement again
                    }
    };
    auto describeParts = [&](std::string_view piece) {
        for (size_t slash = piece.find('/'); slash != std::string_view::npos;
             slash = piece.find('/')) {
            describe(piece.substr(0, slash));
            piece.remove_prefix(slash + 1);
        }
        describe(piece);
    };
    // Dashes are cut first and slashes within each part, so "A-B/C" is looked up as "A", "B" and
    // "C", in that order.
    for (size_t dash = code.find('-'); dash != std::string_view::npos; dash = code.find('-')) {
        describeParts(code.substr(0, dash));
        code.remove_prefix(dash + 1);
    }
    describeParts(Trim(code));
    return described;
}

}  // namespace

std::optional<Bilingual> LoadDifficultyCharts(DifficultyCharts& charts,
                                              const std::filesystem::path& dataFolder) {
    // Once a run, whatever happens: the operator is told once, and a file put right during the
    // run is read at the next start.
    if (charts.DifficultyChartsLoaded) return std::nullopt;
    charts.DifficultyChartsLoaded = true;
    charts.CoachCardFolder = DataPath(dataFolder, kCoachCardFolder);
    charts.tables = {};
    const cardeditor::RuleFileNames& names = cardeditor::kRuleFiles2024;
    std::optional<Bilingual> message =
        cardeditor::MissingRuleFileMessage(charts.CoachCardFolder, names);
    if (!message) {
        // The acrobatics file only has to be there: the base marks are read with the figures.
        std::vector<cardeditor::RuleFileReport> reports;
        for (RuleFile file : {RuleFile::DifficultyChart, RuleFile::Movements}) {
            const auto path = cardeditor::FindRuleFile(charts.CoachCardFolder, names.Name(file));
            reports.push_back(cardeditor::ReadRuleFile(file, path.value(), charts.tables));
        }
        message = cardeditor::RuleFilesWarning(reports);
    }
    // Also runs when a file was missing, so that the grids always match the tables, even empty
    // ones.
    FillLookupGrids(charts);
    return message;
}

DifficultyResult CalculateDifficulty(DifficultyCharts& charts, std::string_view component,
                                     std::string_view difficulty, std::string_view bonus) {
    const std::string part = Trim(component);
    DifficultyResult result;
    if (!IsHybridPart(part) || part == "ChoHY") return result;

    result.breakdown = "0.50";
    long double total = 0;
    const std::span<const Hybrids> families =
        ListedFamilies(charts.tables.HybridTable, charts.GridMovement);
    const std::vector<Declared> movements = ReadDeclarations(Trim(difficulty));
    // Movements of DD 0.3 in full and 0.4 at factor 0.5 give the breakdown "0.50 0.300 0.200" and,
    // without bonuses, a DD of "1.000". The total adds the unrounded values; rounding happens only
    // in the formatted text.
    for (const Declared& movement : movements) {
        // A code present in several families counts once in each.
        for (const HybridCategory* level : cardeditor::NamedLevels(families, movement.code)) {
            const long double value = level->dd * movement.factor;
            total += value;
            result.breakdown += " " + FormatFloat("0.000", value);
        }
    }
    std::string message = cardeditor::DeclarationsLimitMessage(families, movements);
    // Both limit messages may apply, so the second is appended to the first.
    message += TechniquesLimit(charts.GridDDElements, movements);

    // Bonuses raise the total but do not appear in the breakdown.
    for (const Declared& declared : ReadDeclarations(Trim(bonus)))
        total += BonusValue(charts.tables, charts.GridBonus, declared);

    result.dd = FormatFloat("0.000", total + kHybridBaseMark);
    result.limitMessage = std::move(message);
    return result;
}

std::string ElementDescription(DifficultyCharts& charts, const std::filesystem::path& dataFolder,
                               Ui& ui, std::string_view part, std::string_view declared,
                               std::string_view eventType) {
    if (part == "TRANS-SuConn") return "Transition : Surface Connection";
    if (part == "ReqHY") return "Required Hybrid";
    if (part == "ChoHY") return "Choreography Hybrid";
    const bool acrobatic = part.find("ACRO") != std::string_view::npos;
    // Parts answered up to here need no charts, so asking for them neither reads the rule files
    // nor shows a warning.
    if (!acrobatic && part != "TRE") return "---";

    if (std::optional<Bilingual> message = LoadDifficultyCharts(charts, dataFolder))
        ui.Message(MessageKind::Warning, *message);
    if (eventType == "5") return "-- not valid for Trio --";
    return acrobatic ? AcrobaticDescription(charts.tables, declared)
                     : RequiredElementDescription(charts, declared, eventType);
}

}  // namespace tw
