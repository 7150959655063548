#pragma once

// The meet that the whole-meet test runs: its clubs, swimmers and timetable.

#include <QDate>
#include <utility>
#include <vector>

namespace tw::e2e {

// The groups of the meet, by their place in the default age-group table.
constexpr int kTwelveAndUnder = 5;
constexpr int kYouth = 20;

struct Swimmer {
    const char* last;
    const char* first;
    const char* group;
};

// The clubs typed in at the meet and the swimmers each brings.
inline const std::vector<std::pair<const char*, std::vector<Swimmer>>> kClubs{
    {"DAUPHINS",
     {{"ARSENAULT", "Lea", "Youth"},
      {"BOUDREAU", "Mia", "Youth"},
      {"CORMIER", "Zoe", "Age Group 12 and Under"}}},
    {"HARBOUR STARS", {{"DOUCET", "Ivy", "Youth"}, {"EVANS", "Ana", "Age Group 12 and Under"}}},
};

struct ScheduledEvent {
    const char* code;
    QDate day;
    const char* time;
    const char* group;
    const char* event;
    const char* round;
    const char* panels;
    bool new2022 = false;
    bool threePanels = false;
};

// Figures for both groups, a 2022 solo, a 3-panel team, and a classic preliminary with its final.
inline const std::vector<ScheduledEvent> kTimetable{
    {"1", QDate(2031, 6, 6), "0830", "Youth", "Figures", "Figures", "4 x 5 (figures)"},
    {"2", QDate(2031, 6, 6), "1300", "Age Group 12 and Under", "Figures", "Figures",
     "4 x 5 (figures)"},
    {"3", QDate(2031, 6, 7), "0900", "Youth", "Women Solo", "Free Final", "2 x 5 + 1 (2022-2025)",
     true},
    {"4", QDate(2031, 6, 7), "1100", "Age Group 12 and Under", "Team", "Finals", "3 x 5 (3-Panel)",
     false, true},
    {"5", QDate(2031, 6, 7), "1400", "Senior", "Free Combination", "Prelims",
     "1 x 5 (World Trophy)"},
    {"6", QDate(2031, 6, 8), "1000", "Senior", "Free Combination", "Finals",
     "1 x 5 (World Trophy)"},
};

}  // namespace tw::e2e

namespace tw::e2e {

// An entry of a routine event: its club, swimmers and coach, by their names as the lists show
// them.
struct PlannedEntry {
    const char* code;  // the event's
    const char* club;
    std::vector<const char*> swimmers;
    const char* coach = nullptr;
};

// The routine entries, in the order the recorder makes them. Each event that is scored later
// has entries enough for a tie, a scratch and a disqualification besides; the figures events
// take every swimmer of their group who swims figures. The final gets its entries from the cut.
inline const std::vector<PlannedEntry> kEntries{
    {"3", "DAUPHINS", {"ARSENAULT, Lea"}, "GAUTHIER, Rita"},
    {"3", "HARBOUR STARS", {"DOUCET, Ivy"}},
    {"3", "DAUPHINS", {"BOUDREAU, Mia"}},
    {"4", "DAUPHINS", {"CORMIER, Zoe"}},
    {"4", "HARBOUR STARS", {"EVANS, Ana"}},
    {"5", "DAUPHINS", {"ARSENAULT, Lea", "BOUDREAU, Mia"}, "GAUTHIER, Rita"},
    {"5", "HARBOUR STARS", {"DOUCET, Ivy", "EVANS, Ana"}},
    {"5", "DAUPHINS", {"CORMIER, Zoe"}},
};

}  // namespace tw::e2e
