#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/grid/string_grid.h"
#include "scoring/scoring_session.h"

namespace tw::test {

// A score string as the scoring page's commit packs it: one field per judge, the mark followed
// by three empty sub-fields, then the alternate's field when there is one.
inline std::string Packed(const std::vector<std::string>& marks,
                          const std::optional<std::string>& alternate = std::nullopt) {
    std::string text;
    for (const std::string& mark : marks) text += ";" + mark + "^0.0^0.0^0.0^";
    if (alternate) text += ";" + *alternate + "^0.0^0.0^0.0^";
    return text + ";";
}

// A technical routine's five element groups one after another, as the 3-panel commit packs
// them into the third panel's string: every group has its alternate's field.
inline std::string PackedElements(const std::vector<std::vector<std::string>>& groups,
                                  const std::string& alternate = "0.0") {
    std::string text;
    for (const std::vector<std::string>& group : groups) {
        text += Packed(group, alternate);
        text.pop_back();  // one ";" closes the whole string
    }
    return text + ";";
}

inline std::vector<std::string> Same(int judges, const std::string& mark) {
    return std::vector<std::string>(judges, mark);
}

// The whole text of every cell, to show that a command left a grid as it was.
inline std::vector<std::vector<std::string>> Snapshot(const StringGrid& grid) {
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < grid.RowCount(); ++row) rows.push_back(grid.Row(row));
    return rows;
}

// An event on the scoring page: the page's session, the competition's entries and the operator.
struct ScoredEvent {
    ScoringSession session;
    // Row 1 belongs to another event, so that scoring rows and entry rows differ.
    StringGrid entries{EntryCol::Count, 2};
    ScriptedUi ui;

    // Classic panels: `panels` panels of `judges` judges, four figures per swimmer.
    static ScoredEvent Classic(int panels, int judges) {
        ScoredEvent event(panels, judges);
        event.session.layout.figures = true;
        event.session.layout.figuresCount = 4;
        return event;
    }

    // The 3-panel system with the usual weights: 30/40/30 free, 30/30/40 technical.
    static ScoredEvent ThreePanel(int judges, bool technical) {
        ScoredEvent event(technical ? 2 : 3, judges);
        event.session.layout.threePanel = true;
        event.session.technicalRoutine = technical;
        event.session.settings.weights[2] = {30, 40, 30};
        event.session.settings.weights[3] = {30, 30, 40};
        return event;
    }

    // Adds an entry whose panels hold `scores` in turn; returns its row in the scoring grid.
    int AddEntry(const std::vector<std::string>& scores) {
        const int entry = entries.RowCount();
        entries.SetRowCount(entry + 1);
        for (int panel = 0; panel < 4; ++panel) {
            entries.SetCell(EntryCol::Panel1Marks + panel, entry,
                            panel < static_cast<int>(scores.size()) ? scores[panel] : ";;");
        }
        for (int col :
             {EntryCol::Penalty1, EntryCol::Penalty2, EntryCol::Penalty3, EntryCol::Penalty4})
            entries.SetCell(col, entry, "0.0");
        entries.SetCell(EntryCol::Status, entry, "OK");
        entries.SetCell(EntryCol::Visitor, entry, "0");
        entries.SetCell(EntryCol::Score, entry, "0.0000");
        entries.SetCell(EntryCol::ChampionshipTotal, entry, "0.0000");

        StringGrid& grid = session.ScoringGrid;
        const int row = grid.RowCount();
        const int judges = session.layout.judgesPerPanel;
        grid.SetRowCount(row + 1);
        grid.SetCell(ScoringCol::EntryRow, row, std::to_string(entry));
        grid.SetCell(ScoringCol::CarriedPoints, row, "0.0000");
        grid.SetCell(ScoringCol::Routine(judges), row, "0.0000");
        grid.SetCell(ScoringCol::Championship(judges), row, "0.0000");
        grid.SetCell(ScoringCol::Status(judges), row, "OK");
        session.layout.entryCount = row;
        return row;
    }

    const std::string& Scoring(int col, int row) const {
        return session.ScoringGrid.Cell(col, row);
    }
    const std::string& Routine(int row) const {
        return Scoring(ScoringCol::Routine(session.layout.judgesPerPanel), row);
    }
    const std::string& Totals(int row) const {
        return Scoring(ScoringCol::Totals(session.layout.judgesPerPanel), row);
    }
    const std::string& JudgeTotals(int row) const {
        return Scoring(ScoringCol::JudgeTotals(session.layout.judgesPerPanel), row);
    }
    const std::string& Championship(int row) const {
        return Scoring(ScoringCol::Championship(session.layout.judgesPerPanel), row);
    }

private:
    ScoredEvent(int panels, int judges) {
        CurrentPanelLayout& layout = session.layout;
        layout.eventRow = 2;
        layout.panels = panels;
        layout.judgesPerPanel = judges;
        layout.judgeCounts.fill(judges);
        session.ScoringGrid = StringGrid(ScoringCol::Count(judges), 1);
    }
};

}  // namespace tw::test
