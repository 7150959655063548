/*
 * Builds the rows, grids and scripted answers that the membership tests run on. The row builders
 * fill text vectors indexed by the column constants, and the filling function appends them below
 * the heading of each grid, so data starts at row 1. A test fills the competition first and shows
 * the registry afterwards: the master rows are written with participation "0", and the marks stand
 * in the participant grids. Answers for the record pages are queued before a flow runs and taken
 * in that order.
 */
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/competition.h"
#include "data/grid_layouts.h"
#include "entries/membership_records.h"
#include "entries/membership_registry.h"

// A small competition for the "Who's Here?" tests: two clubs, AQUA taking part and BLUE not;
// namesakes in different clubs and age groups; a short name the lists never show; one entry of
// AQUA naming its swimmers and coach.

namespace tw::test {

inline std::vector<std::string> SwimmerRow(const std::string& club, const std::string& flag,
                                           const std::string& name, const std::string& group,
                                           const std::string& gender = "0") {
    // The row starts as "0" throughout, so event cells read as not entered until a test sets one.
    std::vector<std::string> row(SwimmerCol::Count, "0");
    row[SwimmerCol::Club] = club;
    row[SwimmerCol::Participating] = flag;
    row[SwimmerCol::Name] = name;
    // "SMITH, Anna" gets "N-SMI", so namesakes share a number and it cannot tell them apart.
    row[SwimmerCol::Number] = "N-" + name.substr(0, 3);
    row[SwimmerCol::BirthDate] = "2010-05-01";
    // Both level columns take the short group name, as set in AgeGroupTable: "12U" or "13-15".
    row[SwimmerCol::ListLevel] = group;
    row[SwimmerCol::Level] = group;
    row[SwimmerCol::Country] = "CAN";
    row[SwimmerCol::Gender] = gender;
    row[SwimmerCol::FeeFlags] = "00000000000000000000";
    return row;
}

inline std::vector<std::string> CoachRow(const std::string& club, const std::string& flag,
                                         const std::string& name) {
    // Unlike in a swimmer's row, cells left unset here stay empty.
    std::vector<std::string> row(CoachCol::Count);
    row[CoachCol::Club] = club;
    row[CoachCol::Participating] = flag;
    row[CoachCol::Name] = name;
    row[CoachCol::Level] = "L2";
    row[CoachCol::Country] = "CAN";
    row[CoachCol::Gender] = "0";
    return row;
}

inline void Append(StringGrid& grid, std::vector<std::string> row) {
    // Writing at index RowCount() puts the row just past the last one; the callers rely on the
    // grid growing by it.
    grid.SetRow(grid.RowCount(), std::move(row));
}

// The texts of one column from row 1 down.
inline std::vector<std::string> Column(const StringGrid& grid, int col) {
    std::vector<std::string> cells;
    for (int row = 1; row < grid.RowCount(); ++row) cells.push_back(grid.Cell(col, row));
    return cells;
}

inline void FillCompetition(Competition& competition) {
    MainFormStore& main = competition.main;
    for (int type : {0, 1, 2}) main.EventTable[static_cast<size_t>(type)].inUse = true;
    main.EventTable[0].names = {"Figures", "Figures"};
    main.EventShortTable[0].names = {"Fig", "Fig"};
    main.EventShortTable[1].names = {"Solo", "Solo"};
    main.EventShortTable[2].names = {"Duet", "Duo"};
    main.AgeGroupTable[1] = {"12 & Under", "12U", "", true, {}};
    main.AgeGroupTable[2] = {"13-15", "13-15", "", true, {}};
    MembershipFormStore& members = competition.members;
    // Cutting the grid to one row leaves the heading at row 0, so the first append lands on row 1.
    members.GridAllClubs.SetRowCount(1);
    Append(members.GridAllClubs, {"AQ", "0", "AQUA", "ON"});
    Append(members.GridAllClubs, {"BL", "0", "BLUE", "QC"});
    members.GridPartClubs.SetRowCount(1);
    Append(members.GridPartClubs, {"AQ", "1", "AQUA", "ON"});

    StringGrid& swimmers = members.GridAllSwimmers;
    swimmers.SetRowCount(1);
    // The order fixes the master row numbers: " JO " is row 4 and "BROWN, Dee" row 7, and registry
    // tests read these rows by number.
    Append(swimmers, SwimmerRow("AQUA", "0", "SMITH, Anna", "13-15"));
    Append(swimmers, SwimmerRow("AQUA", "0", "SMALL, Beth", "12U"));
    Append(swimmers, SwimmerRow("AQUA", "0", "JONES, Cara", "13-15", "1"));
    Append(swimmers, SwimmerRow("AQUA", "0", " JO ", "13-15"));
    Append(swimmers, SwimmerRow("AQUA", "0", "SMITH, Anna", "12U"));
    Append(swimmers, SwimmerRow("BLUE", "0", "SMITH, Anna", "13-15"));
    Append(swimmers, SwimmerRow("BLUE", "0", "BROWN, Dee", "12U", "7"));
    StringGrid& part = members.GridPartSwimmers;
    part.SetRowCount(1);
    std::vector<std::string> anna = SwimmerRow("AQUA", "1", "SMITH, Anna", "13-15");
    // Entry cells count event types from FirstEntryFlag, so + 1 is the solo. Her master row keeps
    // "0" there, which lets a test see the mark being carried over.
    anna[SwimmerCol::FirstEntryFlag + 1] = "1";
    Append(part, anna);
    Append(part, SwimmerRow("AQUA", "1", "JONES, Cara", "13-15", "1"));

    members.GridAllCoaches.SetRowCount(1);
    Append(members.GridAllCoaches, CoachRow("AQUA", "0", "COACH, Ann"));
    Append(members.GridAllCoaches, CoachRow("AQUA", "0", "TRAINER, Bo"));
    Append(members.GridAllCoaches, CoachRow("BLUE", "0", "COACH, Ann"));
    members.GridPartCoaches.SetRowCount(1);
    Append(members.GridPartCoaches, CoachRow("AQUA", "1", "COACH, Ann"));

    StringGrid& entries = main.GridTeamComposition;
    entries.SetRowCount(1);
    std::vector<std::string> entry(EntryCol::Count);
    entry[0] = "2";
    entry[1] = "2";
    entry[2] = "4";
    entry[5] = "AQUA";
    entry[6] = "1";
    // Names are separated and enclosed by semicolons, and the renaming tests compare this exact
    // text.
    entry[9] = ";SMITH, Anna;JONES, Cara;";
    entry[10] = ";COACH, Ann;";
    entry[11] = ";SMALL, Beth;";
    entry[12] = "OK";
    Append(entries, entry);
}

// The record editor's pages answered in the test's place: each call takes the next answer, which
// changes the page the flow filled (or cancels with nothing). What each page was filled with is
// kept.
class ScriptedDialogs : public MemberDialogs {
public:
    using ClubAnswer = std::function<std::optional<ClubFields>(ClubFields)>;
    using MemberAnswer = std::function<std::optional<SwimmerFields>(SwimmerFields)>;

    void QueueClub(ClubAnswer answer) { clubs_.push_back(std::move(answer)); }
    void QueueMember(MemberAnswer answer) { members_.push_back(std::move(answer)); }

    std::optional<ClubFields> EditClub(const ClubFields& club) override {
        // The page is recorded before the queue is looked at, so a cancelled call counts as shown
        // too.
        shownClubs.push_back(club);
        if (clubs_.empty()) return std::nullopt;
        auto answer = std::move(clubs_.front());
        clubs_.pop_front();
        return answer(club);
    }
    std::optional<SwimmerFields> EditSwimmer(const SwimmerFields& swimmer) override {
        return Member(swimmer);
    }
    std::optional<SwimmerFields> EditCoach(const SwimmerFields& coach, bool adding) override {
        coachPages.push_back(adding);
        return Member(coach);
    }

    std::vector<ClubFields> shownClubs;
    std::vector<SwimmerFields> shownMembers;
    std::vector<bool> coachPages;

private:
    // Swimmer and coach pages draw from one queue, so a test that mixes them has to queue answers
    // in the order the pages will open.
    std::optional<SwimmerFields> Member(const SwimmerFields& fields) {
        shownMembers.push_back(fields);
        if (members_.empty()) return std::nullopt;
        auto answer = std::move(members_.front());
        members_.pop_front();
        return answer(fields);
    }

    std::deque<ClubAnswer> clubs_;
    std::deque<MemberAnswer> members_;
};

}  // namespace tw::test
