/*
 * Loads the rule files of one edition into a set of tables, and lays families of hybrids out as
 * text in a lookup grid. A load ends refused, complete, or complete with a warning, so callers
 * must look at `loaded` and not at whether there is a message. The grid functions work only on
 * what is handed to them and keep no state.
 */
#include "cardeditor/rule_tables.h"

#include <algorithm>

#include "data/text_helpers.h"
#include "platform/convert/convert.h"

namespace tw::cardeditor {

CardRulesLoad LoadCardRules(const std::filesystem::path& programFolder, const Edition& edition) {
    CardRulesLoad load{.rules = {.edition = &edition}};
    const RuleFileNames& names = edition.ruleFiles;
    if (std::optional<Bilingual> missing = MissingRuleFileMessage(programFolder, names)) {
        load.message = missing->english;
        return load;
    }
    std::vector<RuleFileReport> reports;
    for (RuleFile file : {RuleFile::DifficultyChart, RuleFile::Acrobatics, RuleFile::Movements}) {
        // value() counts on the check above having found each of the three names.
        const auto path = FindRuleFile(programFolder, names.Name(file));
        RuleFileReport report =
            ReadRuleFile(file, path.value(), load.rules.tables, edition.ruleFormat);
        if (report.tooManyRows) {
            // Files read earlier in the loop may already have filled their tables, so all are
            // emptied; the edition pointer stays.
            load.rules.tables = {};
            load.message = report.fileName + " holds " + report.overflow +
                           ": this version of the program has no room for them.\r"
                           "The rule files were not read. Please install the rule files made "
                           "for version " +
                           std::string(edition.version) + ".";
            return load;
        }
        reports.push_back(std::move(report));
    }
    if (std::optional<Bilingual> warning = RuleFilesWarning(reports))
        load.message = warning->english;
    load.loaded = true;
    return load;
}

std::string LookupCell(const HybridCategory& category) {
    if (category.dd <= 0) return {};
    return Trim(category.categoryDesc + " " + FormatFloat("0.000", category.dd));
}

void FillLookupGrid(StringGrid& grid, const std::vector<Hybrids>& families, int rows, int cols) {
    // The constructor takes columns first, the reverse of this function's parameters.
    grid = StringGrid(cols, rows);
    grid.SetFixedRows(0);
    const int filled = std::min(rows, static_cast<int>(families.size()));
    for (int row = 0; row < filled; ++row) {
        const Hybrids& family = families[static_cast<size_t>(row)];
        grid.SetCell(0, row, family.family + " (" + family.code + ")");
        // Column 0 is taken by the family name, so 4 columns show at most 3 levels; further levels
        // are left out.
        const int categories = std::min(cols - 1, static_cast<int>(family.categories.size()));
        for (int col = 1; col <= categories; ++col)
            grid.SetCell(col, row, LookupCell(family.categories[static_cast<size_t>(col - 1)]));
    }
}

}  // namespace tw::cardeditor
