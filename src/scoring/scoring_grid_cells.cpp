/*
 * Turns the raw text of one scoring-grid cell into what is drawn for it: text lines, alignment,
 * markers and colour flags. ScoringCell picks a branch by column, working out the columns behind
 * the judges from the judges per panel, and each branch returns a finished cell. The row's line
 * count from LinesPerRow decides how CellItems and TotalLines split a text at its ";". The session
 * is read and left unchanged, so the grid and the layout have to belong to the same event.
 */
#include "scoring/scoring_grid_cells.h"

#include <algorithm>

namespace tw {

// The two special systems are tested before the panel count because their layouts set `panels` to
// 2, while their rows need 3 and 7 lines. Before an event is set up the count is 0, and the row
// still keeps one line.
int LinesPerRow(const ScoringSession& session) {
    if (session.panelKind == EntryPanelKind::System2022) return 3;
    if (session.panelKind == EntryPanelKind::ThreePanel && session.technicalRoutine) return 7;
    return std::max(1, session.layout.panels);
}

// The result has exactly `lines` items, blank ones where the text runs out. "7.5;;8" over 4 lines
// gives "7.5", "", "8", "": a ";" at the very front yields a blank item, and text without one is
// taken whole and leaves nothing for later lines.
std::vector<std::string> CellItems(std::string_view text, int lines) {
    std::vector<std::string> items;
    std::string_view rest = text;
    for (int line = 0; line < lines; ++line) {
        const size_t end = rest.find(';');
        if (end == std::string_view::npos || end == 0) {
            if (end == 0) rest.remove_prefix(1);
            items.emplace_back(end == 0 ? std::string_view() : rest);
            if (end != 0) rest = {};
            continue;
        }
        items.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    return items;
}

namespace {

// The "Total" cell: an event's panels not scored yet read as zero on every line; the last
// item stands on every line left, or for a technical routine once, level with its elements.
std::vector<std::string> TotalLines(std::string_view text, int lines) {
    std::string cell(text);
    if (cell == ";") cell = "0.0000;0.0000";
    if (cell == ";;") cell = "0.0000;0.0000;0.0000";
    if (cell == ";;;") cell = "0.0000;0.0000;0.0000;0.0000";
    std::vector<std::string> result(static_cast<size_t>(lines));
    std::string_view rest = cell;
    for (int line = 0; line < lines; ++line) {
        const size_t end = rest.find(';');
        if (end == std::string_view::npos) {
            if (lines == 7) {
                result[4] = std::string(rest);
            } else {
                for (int k = line; k < lines; ++k)
                    result[static_cast<size_t>(k)] = std::string(rest);
            }
            break;
        }
        result[static_cast<size_t>(line)] = std::string(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    return result;
}

}  // namespace

ScoringCellText ScoringCell(const ScoringSession& session, int col, int row) {
    const StringGrid& grid = session.ScoringGrid;
    const int judges = session.layout.judgesPerPanel;
    const int lines = LinesPerRow(session);
    const std::string& text = grid.Cell(col, row);
    const std::string& status = grid.Cell(ScoringCol::Status(judges), row);
    using Align = ScoringCellText::Align;
    ScoringCellText cell;
    cell.unranked = grid.Cell(ScoringCol::Rank, row) == "0";
    if (col <= ScoringCol::Name) {
        cell.struckOut = status == "SCR";
        cell.redText = status == "DSQ";
    }
    if (col == ScoringCol::Order) {
        cell.align = Align::Centre;
        cell.middle = true;
        // An order holding a "-", or the order "0", is shown as "PRE" and not as its number.
        const bool preSwimmer = text.find('-') != std::string::npos || text == "0";
        cell.lines = {preSwimmer ? std::string("PRE") : text};
        if (status.find("[VT]") != std::string::npos) {
            cell.virtualEntry = true;
            cell.below = "[VT]";
        }
        for (std::string_view marker : {"[EX]", "[V]", "[H]"})
            if (status.find(marker) != std::string::npos) cell.above += marker;
        return cell;
    }
    if (col == ScoringCol::Name) {
        const size_t split = text.find(';');
        if (split == std::string::npos) {
            cell.middle = true;
            cell.lines = {text};
        } else {
            std::string swimmers = text.substr(split + 1);
            // The last character closes the swimmers list, so it is dropped: "Team;A;B;" shows
            // "Team" above "A;B".
            if (!swimmers.empty()) swimmers.pop_back();
            cell.lines = {text.substr(0, split), swimmers};
        }
        return cell;
    }
    if (col == ScoringCol::Rank) {
        cell.align = Align::Centre;
        cell.middle = true;
        cell.lines = {text};
        return cell;
    }
    if (col == ScoringCol::CarriedPoints || col == ScoringCol::Routine(judges) ||
        col == ScoringCol::Championship(judges)) {
        cell.align = Align::Right;
        cell.middle = true;
        cell.lines = {text};
        cell.whiteCell = col != ScoringCol::CarriedPoints;
        return cell;
    }
    if (col == ScoringCol::LineLabels) {
        for (const std::string& item : CellItems(text, lines)) cell.lines.push_back("  " + item);
        return cell;
    }
    if (col >= ScoringCol::FirstJudge && col <= ScoringCol::JudgeTotals(judges)) {
        cell.align = Align::Centre;
        const int judge = col - ScoringCol::FirstJudge + 1;
        const std::vector<std::string> items = CellItems(text, lines);
        for (int line = 0; line < lines; ++line) {
            const std::string& item = items[static_cast<size_t>(line)];
            // The judge totals share this branch as column `judges` + 1, so the first test keeps
            // them from being blanked as an empty seat. Line k + 1 is also the judge-count slot:
            // with counts 5 and 4, judge 5 shows a mark on the first line and " - " on the second.
            const bool seatless = judge <= judges && judge > session.layout.JudgeCount(line + 1);
            // Text from a "^" onwards stays in the cell but is not shown; without one, find gives
            // npos and the whole item is kept.
            cell.lines.push_back(seatless ? " - " : item.substr(0, item.find('^')));
        }
        return cell;
    }
    if (col == ScoringCol::Totals(judges)) {
        cell.align = Align::Right;
        cell.lines = TotalLines(text, lines);
        return cell;
    }
    if (col == ScoringCol::Penalties(judges)) {
        cell.align = Align::Right;
        // Penalties are stored as negative numbers, such as "-1.0", so a minus sign anywhere in
        // the cell means that one was given.
        cell.redCell = text.find('-') != std::string::npos;
        // One panel has room for the second penalty on its own line.
        cell.lines = CellItems(text, std::max(lines, 2));
        if (lines > 1) cell.lines.resize(static_cast<size_t>(lines));
        return cell;
    }
    cell.lines = {text};
    cell.middle = true;
    return cell;
}

}  // namespace tw
