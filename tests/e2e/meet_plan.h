#pragma once

// The meet that the whole-meet test runs: its clubs, swimmers, coaches, officials and timetable.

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

// The club that the registration file tests/fixtures/e2e/registration.xml brings, its Senior
// swimmers (a free combination of ten) and its coach.
inline const char* const kRegisteredClub = "NORTHSHORE AQUATICS";
inline const std::vector<Swimmer> kRegisteredSwimmers{
    {"AUCOIN", "Chloe", "Senior"}, {"BABINEAU", "Emma", "Senior"}, {"CHIASSON", "Lea", "Senior"},
    {"DOIRON", "Maya", "Senior"},  {"FOUGERE", "Nora", "Senior"},  {"GALLANT", "Olivia", "Senior"},
    {"HACHE", "Sara", "Senior"},   {"LANDRY", "Tessa", "Senior"},  {"MELANSON", "Alice", "Senior"},
    {"POIRIER", "Rose", "Senior"},
};
struct Coach {
    const char* last;
    const char* first;
    const char* club;
};
inline const Coach kTypedCoach{"GAUTHIER", "Rita", "DAUPHINS"};
inline const Coach kRegisteredCoach{"LEBLANC", "Nadia", "NORTHSHORE AQUATICS"};

// The swimmers pasted from a registration sheet, club by club: with the typed ones, the
// Dauphins have eight Youth swimmers for a team and eight 12 and Under swimmers for a team, and
// the Harbour Stars ten Senior swimmers for a second free combination.
inline const std::vector<std::pair<const char*, std::vector<Swimmer>>> kPastedClubs{
    {"DAUPHINS",
     {{"FRASER", "Ella", "Youth"},
      {"GIROUARD", "Ines", "Youth"},
      {"HEBERT", "Jade", "Youth"},
      {"LEGER", "Kate", "Youth"},
      {"MARTIN", "Lina", "Youth"},
      {"NADEAU", "Mila", "Youth"},
      {"ARSENEAU", "Anna", "Age Group 12 and Under"},
      {"BERNARD", "Bea", "Age Group 12 and Under"},
      {"COMEAU", "Cleo", "Age Group 12 and Under"},
      {"DAIGLE", "Dora", "Age Group 12 and Under"},
      {"ETHIER", "Elsa", "Age Group 12 and Under"},
      {"FOREST", "Faye", "Age Group 12 and Under"},
      {"GODIN", "Gwen", "Age Group 12 and Under"}}},
    {"HARBOUR STARS",
     {{"ALLEN", "Amy", "Senior"},
      {"BAKER", "Beth", "Senior"},
      {"CARTER", "Cara", "Senior"},
      {"DIXON", "Dana", "Senior"},
      {"ELLIS", "Erin", "Senior"},
      {"FOSTER", "Fern", "Senior"},
      {"GRANT", "Gina", "Senior"},
      {"HAYES", "Hope", "Senior"},
      {"IRWIN", "Iris", "Senior"},
      {"JONES", "June", "Senior"}}},
};

struct Official {
    const char* last;
    const char* first;
    const char* region;
};
// The officials pasted from a list, then those typed in on the Officials page.
inline const std::vector<Official> kPastedOfficials{
    {"ABBOTT", "Carol", "NS"},  {"BOUCHER", "Denise", "NB"}, {"CAMPBELL", "Fiona", "NS"},
    {"DUGUAY", "Helene", "NB"}, {"EATON", "Joan", "PE"},
};
inline const std::vector<Official> kTypedOfficials{
    {"FRASER", "Karen", "NS"},
    {"GOGUEN", "Linda", "NB"},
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
