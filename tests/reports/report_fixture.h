/*
 * Fills a caller's Competition in place with one small, fixed set of data that report tests can
 * print or run reports on. The tables are tied together by number: an age group's index is the
 * group number its timetable rows and entries carry, and an entry belongs to a scheduled event
 * when group, event and round all match. Competitors, timetable rows and entries are appended at
 * the current end of their grids, so a second call on the same Competition would list them twice;
 * start from a new one.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/competition.h"
#include "data/name_tables.h"
#include "platform/text/cp1252_literal.h"

// A small competition whose list reports are compared with the expected files: four tasks,
// three age groups (one in use without figures), five swimmers of three clubs (one listed
// twice), three scheduled events with entries.

namespace tw {

inline void FillReportFixture(Competition& competition, const std::filesystem::path& dataFolder) {
    MainFormStore& store = competition.main;
    store.DataFolder = dataFolder;
    FillNameTables(store, true, 0);
    CompetitionSettings& s = store.Settings;
    s.Title1 = "Spring Invitational";
    s.Title2 = "Harbour Pool";
    s.Pool = "Harbour Aquatic Centre";
    s.Location = "Halifax, NS";
    s.Start = "2024-03-07";
    s.End = "2024-03-09";
    s.ReportStyle = 0;
    s.Format = 2;

    // The tasks go to fixed rows from 1 on, and row 0 is left alone. Row 1 has a zero date and no
    // text, so a report also meets a task that is nearly blank.
    StringGrid& tasks = store.GridCheckList;
    tasks.SetRow(1, {"0", "0000-00-00", "", "5"});
    tasks.SetRow(2, {"1", "2024-01-15", "Book the pool", "1"});
    tasks.SetRow(3, {"0", "2024-02-01", "Order medals", "1"});
    tasks.SetRow(4, {"1", "2024-02-20", "Confirm judges", "2"});
    tasks.SetRow(5, {"0", "2024-03-01", "Print start lists", "2"});

    // The indexes matter: "2" and "5" in the timetable and "2", "3" and "5" in the entries below
    // refer to them. Renumber all of them together.
    AgeGroupTableType& groups = store.AgeGroupTable;
    groups[2].alternateName = "12 and Under";
    groups[2].inUse = true;
    groups[2].figures = {{{"Ballet Leg", "1.6", "101"},
                          {"Dolphin", "1.7", "301"},
                          {"Somersub", "2.0", "355"},
                          {"Kip", "1.8", "308"}}};
    groups[3].alternateName = "13-15";
    groups[3].inUse = true;  // no figures chosen yet: not printed
    groups[5].alternateName = "Junior";
    groups[5].inUse = true;
    // The third figure is blank and the fourth is not, so code that stops at the first blank name
    // would lose Ariana.
    groups[5].figures = {{{"Barracuda", "1.9", "342"},
                          {"Catalina", "2.1", "360"},
                          {"", "", ""},
                          {"Ariana", "2.2", "140"}}};

    StringGrid& competitors = store.GridCompetitors;
    auto swimmer = [&](std::string club, std::string name, std::string nation) {
        // Columns not set here stay empty strings, because the row is created at its full width.
        std::vector<std::string> row(SwimmerCol::Count);
        row[SwimmerCol::Club] = std::move(club);
        row[SwimmerCol::Name] = std::move(name);
        row[SwimmerCol::Country] = std::move(nation);
        competitors.SetRow(competitors.RowCount(), row);
    };
    swimmer("Aqua Club", "Smith, Ann", "CAN");
    swimmer("Aqua Club", "Brown, Eve", "CAN");
    swimmer("Dolphins", std::string("Roy, Zoé"_w), "CAN");
    // Equal to the first swimmer in all three columns: five rows, but four different people.
    swimmer("Aqua Club", "Smith, Ann", "CAN");
    swimmer("Seals", "Li, Mei", "CHN");

    StringGrid& clubs = store.GridClubList;
    // Cut to one row first, so that the clubs land in rows 1, 2 and 3.
    clubs.SetRowCount(1);
    for (const char* club : {"Aqua Club", "Dolphins", "Seals"})
        clubs.SetRow(clubs.RowCount(), {club, ""});
    store.ClubList.caption = "Club";

    StringGrid& timetable = store.GridTimeTable;
    auto event = [&](std::string group, std::string type, std::string round, std::string name) {
        std::vector<std::string> row(TimeTableCol::Count);
        row[TimeTableCol::Day] = "2024-03-07";
        row[TimeTableCol::Start] = "09:00";
        row[TimeTableCol::Group] = std::move(group);
        row[TimeTableCol::Event] = std::move(type);
        row[TimeTableCol::Type] = std::move(round);
        row[TimeTableCol::ReportingName] = std::move(name);
        timetable.SetRow(timetable.RowCount(), row);
    };
    event("2", "1", "5", "");
    event("2", "2", "5", "");
    event("5", "3", "3", "Junior Team Showcase");

    StringGrid& entries = store.GridTeamComposition;
    auto entry = [&](std::string group, std::string type, std::string round, std::string status) {
        std::vector<std::string> row(EntryCol::Count);
        row[EntryCol::Group] = std::move(group);
        row[EntryCol::Event] = std::move(type);
        row[EntryCol::Round] = std::move(round);
        row[EntryCol::Status] = std::move(status);
        entries.SetRow(entries.RowCount(), row);
    };
    // With the timetable above, event 1 of group 2 has three entries, two of them OK; event 2 has
    // two, one OK; and group 5 has a single OK entry.
    entry("2", "1", "5", "OK");
    entry("2", "1", "5", "OK");
    entry("2", "1", "5", "SCR");
    entry("2", "2", "5", "OK");
    entry("2", "2", "5", "PRE");
    entry("5", "3", "3", "OK");
    entry("3", "1", "5", "OK");  // another group: counted nowhere above
}

}  // namespace tw
