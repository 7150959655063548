#pragma once

// The whole meet the scale benchmarks run on, at a quarter of a large meet, the meet itself
// (3,000 competing swimmers of 150 clubs, 81 events) and four times it: the generated
// competition with its events copied into further age groups and every entry scored and
// ranked. A larger meet has more events, as real meets add age groups and events as they grow,
// so that a cost of events times entries shows as the meet grows. Needs TIDEWELL_DEMO.

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "data/bench/generated_competition.h"
#include "data/grid_layouts.h"
#include "data/settings_file.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"

namespace tw::test {

// 3,000 competing swimmers of 150 clubs, drawn from 12,000 members of 600 clubs, 3,000 entries.
// (The generator's "partClubs" bounds the participating clubs' list; the swimmers' clubs come
// from the master list.)
inline constexpr Size kMeet{600, 12000, 1200, 600, 150, 3000, 300, 60, 3000};
inline constexpr int kFirstTimetableRow = 2;  // below the heading and the add line
inline constexpr int kQuarter = 0;            // the sizes are a quarter, the meet and four times it
constexpr Size MeetSizeOf(int scale) {
    return scale == kQuarter ? Size{150, 3000, 300, 150, 37, 750, 75, 15, 750}
                             : Times(kMeet, scale);
}
// The same sizes counted in quarters of the meet: 1, 4 and 16.
constexpr Size MeetSize(int quarters) { return MeetSizeOf(quarters == 1 ? kQuarter : quarters / 4); }

// The events of a meet of `quarters` quarters: 81 at the meet, in step with its size.
constexpr int MeetEvents(int quarters) { return 81 * quarters / 4; }

// The demo's nine events copied into further age groups, numbered after the demo's own,
// until the timetable holds `events` or the age groups run out (the copied groups' names and
// the events' reporting names numbered too), the entries dealt out over the copies.
inline void SpreadOverEvents(Competition& competition, int wanted) {
    MainFormStore& store = competition.main;
    StringGrid& timetable = store.GridTimeTable;
    StringGrid& entries = store.GridTeamComposition;
    int highest = 0;
    std::vector<int> groups;  // the timetable's groups, each once
    for (int row = kFirstTimetableRow; row < timetable.RowCount(); ++row) {
        const int group = StrToIntDef(timetable.Cell(TimeTableCol::Group, row), 0);
        highest = std::max(highest, group);
        if (group >= 1 && std::ranges::find(groups, group) == groups.end())
            groups.push_back(group);
    }
    const int perCopy = static_cast<int>(groups.size());
    // Group `group`'s number in copy `copy` (copy 0 is the demo's own).
    const auto numbered = [&](int group, int copy) {
        const int index = static_cast<int>(std::ranges::find(groups, group) - groups.begin());
        return copy == 0 ? group : highest + (copy - 1) * perCopy + index + 1;
    };
    const int events = timetable.RowCount() - kFirstTimetableRow;
    int copies = 1;
    while (copies * events < wanted && highest + copies * perCopy <= AgeGroupTableType::kCount)
        ++copies;
    for (int copy = 1; copy < copies; ++copy)
        for (int row = kFirstTimetableRow; row < kFirstTimetableRow + events; ++row) {
            std::vector<std::string> cells = timetable.Row(row);
            const int group = StrToIntDef(cells[TimeTableCol::Group], 0);
            if (group < 1) continue;
            const std::string number = std::to_string(copy + 1);
            AgeGroups& copied = store.AgeGroupTable[numbered(group, copy)];
            copied = store.AgeGroupTable[group];
            // Named apart, so that each event's reports go to files of their own.
            copied.name.append(" ").append(number);
            copied.alternateName.append(" ").append(number);
            cells[TimeTableCol::Group] = std::to_string(numbered(group, copy));
            std::string& reportingName = cells[TimeTableCol::ReportingName];
            if (!reportingName.empty()) reportingName.append(" ").append(number);
            timetable.SetRow(timetable.RowCount(), std::move(cells));
        }
    for (int entry = 1; entry < entries.RowCount(); ++entry) {
        const int group = StrToIntDef(entries.Cell(EntryCol::Group, entry), 0);
        const int copy = entry % copies;
        if (group >= 1 && copy > 0)
            entries.SetCell(EntryCol::Group, entry, std::to_string(numbered(group, copy)));
    }
}

// Every entry given the marks, points and times of a scored demo entry of its kind (figures
// or routine, the same event where the demo scored one), then a total that falls with its
// start order and the rank that follows from it, as a scored event stores them.
inline void ScoreEveryEntry(Competition& competition) {
    StringGrid& entries = competition.main.GridTeamComposition;
    const auto scored = [&](int row) {
        const std::string& score = entries.Cell(EntryCol::Score, row);
        return !score.empty() && StrToFloatDef(score, 0) > 0;
    };
    const auto figures = [&](int row) { return entries.Cell(EntryCol::Round, row) == "6"; };
    std::map<std::string, int> byEvent;
    int anyFigures = 0, anyRoutine = 0;
    for (int row = 1; row < entries.RowCount(); ++row) {
        if (!scored(row)) continue;
        byEvent.try_emplace(entries.Cell(EntryCol::Event, row), row);
        (figures(row) ? anyFigures : anyRoutine) = row;
    }
    std::map<std::tuple<std::string, std::string, std::string>, std::vector<int>> events;
    for (int row = 1; row < entries.RowCount(); ++row) {
        if (!scored(row)) {
            const auto same = byEvent.find(entries.Cell(EntryCol::Event, row));
            const int donor = figures(row)            ? anyFigures
                              : same != byEvent.end() ? same->second
                                                      : anyRoutine;
            for (int col = EntryCol::Panel1Marks; col < EntryCol::CoachCardFile; ++col)
                if (col != EntryCol::ReportingName)
                    entries.SetCell(col, row, entries.Cell(col, donor));
        }
        events[{entries.Cell(EntryCol::Group, row), entries.Cell(EntryCol::Event, row),
                entries.Cell(EntryCol::Round, row)}]
            .push_back(row);
    }
    for (auto& [event, rows] : events) {
        std::ranges::stable_sort(rows, {}, [&](int row) {
            return StrToIntDef(entries.Cell(EntryCol::Order, row), 0);
        });
        for (size_t place = 0; place < rows.size(); ++place) {
            const std::string total = FormatFloat("0.0000", 90.0 - 0.0125 * place);
            entries.SetCell(EntryCol::Score, rows[place], total);
            entries.SetCell(EntryCol::Rank, rows[place], std::to_string(place + 1));
        }
    }
}

// For a meet of `quarters`: the events spread over the age groups, then every entry scored.
inline std::function<void(Competition&)> SpreadAndScore(int quarters) {
    return [quarters](Competition& competition) {
        SpreadOverEvents(competition, MeetEvents(quarters));
        ScoreEveryEntry(competition);
    };
}

// The generated meet of `scale`, opened as the program opens it.
struct GeneratedMeet {
    explicit GeneratedMeet(int scale)
        : generated(MeetSizeOf(scale), SpreadAndScore(scale == kQuarter ? 1 : scale * 4)) {
        competition.main.DataFolder = generated.Folder();
        if (!generated.Error().empty()) error = generated.Error();
        if (LoadCompetition(competition, ui, 1920).outcome != LoadOutcome::Loaded)
            error = "the generated meet did not open";
    }

    GeneratedCompetition generated;
    Competition competition;
    ScriptedUi ui;
    std::string error;
};

}  // namespace tw::test
