#pragma once

// The team builder over a small competition: two age groups (5 and 6), a duet final and
// figures, three clubs; entries, swimmers and coaches added by each test.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "entries/team_builder.h"
#include "platform/dialogs/scripted_ui.h"

namespace tw {

namespace Col = CompetingTeamsCol;

constexpr const char* kDuet = "2";
constexpr const char* kFigures = "0";
constexpr const char* kFinal = "1";
constexpr const char* kFiguresRound = "6";

// A cell that differs between two states of a grid: grid name, column, row.
using Change = std::tuple<std::string, int, int>;

inline void Diff(const char* name, const StringGrid& before, const StringGrid& after,
          std::set<Change>& changes) {
    const int rows = std::max(before.RowCount(), after.RowCount());
    const int cols = std::max(before.ColCount(), after.ColCount());
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            if (before.Cell(col, row) != after.Cell(col, row)) changes.insert({name, col, row});
}

// A competition of two age groups (5 and 6), a duet final and figures, three clubs.
class TeamBuilderTest : public testing::Test {
protected:
    TeamBuilderTest() {
        MainFormStore& store = competition.main;
        FillNameTables(store, false, 0);
        store.AgeGroupTable[5].alternateName = "Age Group 12 and Under";
        store.AgeGroupTable[6].alternateName = "Age Group 13 - 15";
        store.EventTable[0].inUse = store.EventTable[2].inUse = true;
        store.GridEvents = StringGrid(EventsCol::Count, 1);
        AddEvent("5", kDuet, kFinal, "0");
        AddEvent("5", kFigures, kFiguresRound, "0");
        store.GridTeamComposition = StringGrid(EntryCol::Count, 1);
        store.GridTeamSheets = StringGrid(TeamSheetCol::Count, 1);
        MembershipFormStore& members = competition.members;
        members.GridAllSwimmers = StringGrid(SwimmerCol::Count, 1);
        members.GridPartSwimmers = StringGrid(SwimmerCol::Count, 1);
        members.GridAllCoaches = StringGrid(CoachCol::Count, 1);
        members.GridPartClubs = StringGrid(ClubCol::Count, 1);
        for (const char* club : {"PINES", "BAY", "CEDAR"}) {
            const int row = members.GridPartClubs.RowCount();
            members.GridPartClubs.SetRowCount(row + 1);
            members.GridPartClubs.SetRow(row, {"", "1", club});
        }
        builder.SetRandom([this](int count) {
            drawnFrom = count;
            return drawn;
        });
    }

    void AddEvent(const char* group, const char* event, const char* round, const char* merge) {
        StringGrid& events = competition.main.GridEvents;
        const int row = events.RowCount();
        events.SetRowCount(row + 1);
        events.SetCell(EventsCol::Group, row, group);
        events.SetCell(EventsCol::Event, row, event);
        events.SetCell(EventsCol::Type, row, round);
        events.SetCell(EventsCol::MergeGroup, row, merge);
    }
    int AddEntry(const std::string& club, const std::string& swimmers, const char* status = "OK",
                 const char* group = "5", const char* event = kDuet, const char* round = kFinal) {
        StringGrid& entries = competition.main.GridTeamComposition;
        const int row = entries.RowCount();
        entries.SetRowCount(row + 1);
        entries.SetRow(row, {group, event, round, std::to_string(row), "", club, "1", "", "",
                             swimmers, ";COACH, Carol;", ";;", status, "0", "0", "0", "0"});
        entries.SetCell(EntryCol::Penalty1, row, "0.5");  // a score the builder never touches
        StringGrid& sheets = competition.main.GridTeamSheets;
        sheets.SetRowCount(row + 1);
        for (int col = 0; col <= EntryCol::Instance; ++col)
            sheets.SetCell(col, row, entries.Cell(col, row));
        sheets.SetCell(TeamSheetCol::ElementField(1, 2), row, "TRE" + std::to_string(row));
        return row;
    }
    void AddSwimmer(const char* club, const char* name, const char* level, const char* events,
                    const char* participating = "1") {
        for (StringGrid* grid :
             {&competition.members.GridAllSwimmers, &competition.members.GridPartSwimmers}) {
            const int row = grid->RowCount();
            grid->SetRowCount(row + 1);
            grid->SetRow(row, {club, participating, name, "", "", level, level, "CAN", "0"});
            for (int type = 0; events[type]; ++type)
                grid->SetCell(SwimmerCol::FirstEntryFlag + type, row, std::string(1, events[type]));
        }
    }
    void AddCoach(const char* club, const char* name) {
        StringGrid& grid = competition.members.GridAllCoaches;
        const int row = grid.RowCount();
        grid.SetRowCount(row + 1);
        grid.SetRow(row, {club, "1", name, "", "", "", "Level 2"});
    }
    // The entries of the list as the operator reads them: number as drawn, then the club cell.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        const StringGrid& list = builder.GridCompetingTeams;
        for (int row = 1; row < list.RowCount(); ++row)
            shown.push_back(builder.EntryCellLook(list, Col::Number, row).text + " " +
                            list.Cell(Col::Club, row));
        return shown;
    }
    // The cells of the entry grids that changed since `Keep`.
    void Keep() {
        entriesBefore = competition.main.GridTeamComposition;
        sheetsBefore = competition.main.GridTeamSheets;
    }
    std::set<Change> Changes() const {
        std::set<Change> changes;
        Diff("entries", entriesBefore, competition.main.GridTeamComposition, changes);
        Diff("sheets", sheetsBefore, competition.main.GridTeamSheets, changes);
        return changes;
    }
    int RowOf(const std::string& club) const {
        const StringGrid& list = builder.GridCompetingTeams;
        for (int row = 1; row < list.RowCount(); ++row)
            if (list.Cell(Col::Club, row) == club) return row;
        return 0;
    }
    void OpenDuet() { builder.Open("5", kDuet, kFinal, false, false); }

    Competition competition;
    ScriptedUi ui;
    TeamBuilder builder{competition, ui};
    StringGrid entriesBefore, sheetsBefore;
    int drawn = 0, drawnFrom = 0;
};

}  // namespace tw
