#pragma once

#include <array>
#include <string_view>

// Column numbers of the competition grids. Every subsystem and every
// competition file addresses cells by these numbers, so they never move.

namespace tw {

// GridTimeTable: one scheduled event a row from row 2; row 1 is the add line.
namespace TimeTableCol {
enum : int {
    Code = 0, Day, Start, Group, Event, Type, ReportingName, Panels, FiguresCount, SecondsDeck,
    MinutesRoutine, SecondsRoutine, MinutesBreak, SecondsBreak, CarryOverCode, CarryOverPercent,
    TextOption, MergeGroup, CarryOverFigures, Judge, SecondsWalkOn, AwardSystem2022, Tech1, Tech2,
    Tech3, Factor1, Factor2, Factor3, PanelSystem3, Free1, Free2, Free3, TechR1, TechR2, TechR3,
    Element1, Element2, Element3, Element4, Element5, CustomFiguresTitles, Panel1, Panel2, Panel3,
    Panel4, EventStatus, Factor4, Factor5, Factor6, DTCCount,
    Count
};
}  // namespace TimeTableCol

// A timetable column as the settings file stores it: its key (followed by the
// row number) and the value a row gets when the key is absent.
struct TimeTableKey {
    std::string_view key;
    std::string_view missing;
};

inline constexpr std::array<TimeTableKey, TimeTableCol::Count> kTimeTableKeys{{
    {"Code", ""}, {"Day", ""}, {"Start", ""}, {"Group", ""}, {"Event", ""}, {"Type", ""},
    {"ReportingName", ""}, {"Panels", "0"}, {"FiguresCount", "2"}, {"SecondsDeck", "15"},
    {"MinutesRoutine", "3"}, {"SecondsRoutine", "00"}, {"MinutesBreak", "3"},
    {"SecondsBreak", "00"}, {"CarryOverCode", ""}, {"CarryOverPercent", "0"},
    {"TextOption", "0"}, {"MergeGroup", "0"}, {"CarryOverFigures", "0"}, {"Judge", ""},
    {"SecondsWalkOn", "30"}, {"3AwardSystem", "0"}, {"3Tech1", "0"}, {"3Tech2", "0"},
    {"3Tech3", "0"}, {"Factor1-", "1.0"}, {"Factor2-", "1.0"}, {"Factor3-", "1.0"},
    {"3PanelSystem", "0"}, {"3Free1", "30"}, {"3Free2", "40"}, {"3Free3", "30"},
    {"3TechR1", "30"}, {"3TechR2", "30"}, {"3TechR3", "40"}, {"Element1", "^"},
    {"Element2", "^"}, {"Element3", "^"}, {"Element4", "^"}, {"Element5", "^"},
    {"CustomFiguresTitles", "0"}, {"Panel1-", ""}, {"Panel2-", ""}, {"Panel3-", ""},
    {"Panel4-", ""}, {"EventStatus", ""}, {"Factor4-", "1.0"}, {"Factor5-", "1.0"},
    {"Factor6-", "1.0"}, {"DTCCount", "1"},
}};

// GridCheckList: one organising task a row from row 2; row 1 is the add line.
namespace CheckListCol {
enum : int { Complete = 0, Date, Task, Fixed, Count };
}
inline constexpr int kFirstTaskRow = 2;
// CheckListCol::Complete of a completed task; "0" otherwise.
inline constexpr std::string_view kTaskCompleted = "1";
// Kinds of task in CheckListCol::Fixed.
namespace TaskKind {
inline constexpr std::string_view BuiltIn = "1", Added = "2", CompetitionStart = "3",
                                  CompetitionEnd = "4", AddLine = "5";
}
// The tasks that hold the competition's own start and end dates.
constexpr bool IsCompetitionDateTask(std::string_view kind) {
    return kind == TaskKind::CompetitionStart || kind == TaskKind::CompetitionEnd;
}

// GridTeamComposition: one entry a row from row 1.
namespace EntryCol {
enum : int {
    Group = 0, Event, Round, Order, Rank, Club, Instance, Unused7, Unused8, Swimmers, Coaches,
    Reserves, Status, PreSwimmer, Exhibition, Late, Visitor, Panel1Marks, Panel2Marks,
    Panel3Marks, Panel4Marks, ObserverMarks, DeckTime, RoutineTime, Penalty1, Penalty2,
    CarriedPoints, Score, Penalty3, Penalty4, Panel1Points, Panel2Points, Panel3Points,
    Panel4Points, ReportingName, ChampionshipTotal, ChampionshipRank, WalkOnTime, Virtual,
    CoachCardFile,
    Count
};
}  // namespace EntryCol

// GridResults: the entries of one event, copied from GridTeamComposition with every column in
// place, from row 1; one column more holds the entry's row in GridTeamComposition.
namespace ResultsCol {
inline constexpr int SourceRow = EntryCol::Count;
inline constexpr int Count = SourceRow + 1;
}  // namespace ResultsCol

// GridTeamSheets: parallel to GridTeamComposition; cols 0..6 repeat the
// entry's identity, then the 25 elements of its coach card, 7 fields each.
namespace TeamSheetCol {
inline constexpr int kElements = 25;
inline constexpr int kFieldsPerElement = 7;
inline constexpr int Count = 185;
enum Field : int { Time = 0, Part, Element, BaseMark, DeclaredDifficulty, Bonus, Difficulty };
// Column of field `field` (0..6) of element `element` (1..25).
constexpr int ElementField(int element, int field) { return 7 * element + field + 3; }
}  // namespace TeamSheetCol

// The team builder's team grid: one member of the entry a row from row 1.
namespace TeamGridCol {
enum : int { Club = 0, Kind, Name };  // Kind "C" for a coach
}

// The team builder's entry list GridCompetingTeams.
namespace CompetingTeamsCol {
enum : int {
    Number = 0, Status, Club, Instance, Swimmers, Coaches, Reserves, PreSwimmer, Exhibition,
    Late,  // "1" for a late entry
    Visitor,
    SourceRow,  // the entry's row in GridTeamComposition, "0" before it is stored
    SwimmerCount, ReportingName, Group, Virtual, CoachCardFile,
    Count
};
}  // namespace CompetingTeamsCol
// CompetingTeamsCol::Status of an entry that keeps its place in the draw.
inline constexpr std::string_view kPreDrawnStatus = "PRE";

// GridStandings, the live standings feeds.
namespace StandingsCol {
enum : int { Exhibition = 18, SavedKey = 19 };  // SavedKey holds the sort key aside
}

// GridEvents: the Events page, one timetable event a row from row 1 (no add line).
namespace EventsCol {
enum : int {
    Day = 0, Start, Group, Event, Type, ReportingName, SwimmersOrder, Entries,
    MergeGroup = 17,  // the age group this event is scored with, "0" for none
    Judge = 19,
    Count = 40
};
}  // namespace EventsCol

// GridJudgeEvents: the Officials page, one timetable event a row from row 1 (no add line).
namespace JudgeEventsCol {
enum : int {
    Day = 0, Start, Group, Event, Type, ReportingName,
    PanelLabel,  // "4 x 5", "2 x 5 + 2"
    Complete,    // "1" once every judge seat that counts is filled
    MergeGroup,
    Count
};
}  // namespace JudgeEventsCol

// Club grids (GridAllClubs, GridPartClubs, GridClubs).
namespace ClubCol {
enum : int { Code = 0, Participating, Name, Region, Count };
}
namespace ClubCodeCol {
enum : int { Code = 0, Name, Count };
}

// Swimmer grids (GridAllSwimmers, GridPartSwimmers, GridSwimmers, GridCompetitors).
namespace SwimmerCol {
enum : int {
    Club = 0, Participating, Name, Number, BirthDate, ListLevel, Level, Country, Gender,
    FirstEntryFlag,       // col 9 + event-type code: entered in that event type
    FeeFlags = 24,
    Count
};
}  // namespace SwimmerCol

// The competitor grids' first participant, below the heading and the add line.
inline constexpr int kFirstCompetitorRow = 2;

// Coach grids (GridAllCoaches, GridPartCoaches; GridCoaches shows cols 0..15).
namespace CoachCol {
enum : int {
    Club = 0, Participating, Name, Number, BirthDate, ListField5, Level, Country, Gender,
    ListField15 = 15, Certification = 16,
    Count
};
}  // namespace CoachCol

// Judge grids (GridAllJudges, GridPartJudges, GridJudges). OnEvent is "1" on the Officials page
// for an official seated on the event chosen there.
namespace JudgeCol {
enum : int { OnEvent = 0, Participating, Name, Nation, Count };
}

// GridCompetitorsFinance: cols 0..7 as GridCompetitors, then the fee flags split three ways.
namespace FinanceCol {
enum : int { Due = 8, Paid, Balance, Count };
}

// GridCompetitorsMedals: cols 0..8 as GridCompetitors; col 9 + event type the places won in its
// medal rounds ("1/*"); the swimmer's points; and per event type the details of its first medal
// round and of the later ones (place, "^", total, "^", event), hidden.
namespace MedalsCol {
enum : int { FirstEvent = 9, Total = 25, FirstDetails = 26, LaterDetails = 41, Count = 56 };
}

// GridPointList: the medals of one club (or nation) a row from row 0, no heading.
namespace PointListCol {
enum : int { Key = 0, Gold, Silver, Bronze, Points, Count = 10 };
}

// GridClubList: one club (or nation) of the competitors a row from row 1; row 0 is empty.
namespace ClubListCol {
enum : int { Key = 0, Other, Count };
}

// GridTeamPreview: one member of the previewed entry a row, by kind ("T" the entry's name,
// "S" swimmer, "R" reserve, "C" coach).
namespace TeamPreviewCol {
enum : int { Kind = 0, Name, Count };
}

// EditFile, the figure picker's grid: one figure a row from row 1.
namespace FigureCol {
enum : int { Code = 0, DD, Description, Count };
}

// GridBaseMarks: one acrobatic family a row from row 0.
namespace BaseMarkCol {
enum : int { Family = 0, Mark, Count };
}

}  // namespace tw
