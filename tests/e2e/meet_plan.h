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

// The swimmers pasted from a registration sheet, club by club (the Youth and 12 and Under ones
// entered in figures). A team holds eight swimmers and a free combination ten, the sizes the team
// builder expects: with the typed ones, the Dauphins have eight Youth swimmers for the 2022 team
// and eight 12 and Under swimmers for the 3-panel team, and the Harbour Stars ten Senior swimmers
// for a second free combination.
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
    const char* texts = "Free Routine";  // of a 3-panel routine
    int hybrids = 3;                     // of a 2022 free routine
    int acrobatics = 2;
    const char* mergedWith = nullptr;     // the group whose event this one swims in
    const char* carryOverFrom = nullptr;  // the event whose scores a final carries over
    int carryOverPercent = 0;
    // A 3-panel technical routine's five elements: degree of difficulty (its digits, as typed)
    // and name.
    std::vector<std::pair<const char*, const char*>> elements{};
};

// Figures for both groups, a 2022 solo, a 3-panel team, and a classic preliminary with its final;
// then the 3-panel team's technical routine, a 2022 team, and the 12 and Under solos swum in the
// Youth solo event.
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
    {.code = "6",
     .day = QDate(2031, 6, 8),
     .time = "1000",
     .group = "Senior",
     .event = "Free Combination",
     .round = "Finals",
     .panels = "1 x 5 (World Trophy)",
     .carryOverFrom = "5",
     .carryOverPercent = 50},
    {.code = "7",
     .day = QDate(2031, 6, 6),
     .time = "1500",
     .group = "Age Group 12 and Under",
     .event = "Team",
     .round = "Technical Final",
     .panels = "3 x 5 (3-Panel)",
     .threePanels = true,
     .texts = "Technical Routine",
     .elements = {{"12", "Cadence Action"},
                  {"15", "Thrust"},
                  {"14", "Rocket Split"},
                  {"13", "Combined Spin"},
                  {"16", "Highlight Lift"}}},
    {.code = "8",
     .day = QDate(2031, 6, 8),
     .time = "0830",
     .group = "Youth",
     .event = "Team",
     .round = "Free Final",
     .panels = "2 x 5 + 2 (2022-2025)",
     .new2022 = true,
     .hybrids = 5,
     .acrobatics = 3},
    {.code = "9",
     .day = QDate(2031, 6, 7),
     .time = "0900",
     .group = "Age Group 12 and Under",
     .event = "Women Solo",
     .round = "Free Final",
     .panels = "2 x 5 + 1 (2022-2025)",
     .new2022 = true,
     .mergedWith = "Youth"},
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

// The routine entries, event by event in the order the recorder makes them. The 2022 solo (with
// the 12 and Under solos merged into it) and the free combination's preliminary have entries
// enough for a tie, a scratch and a disqualification; the figures events take every swimmer of
// their group who swims figures. The final gets its entries from the cut.
inline const std::vector<PlannedEntry> kEntries{
    {"3", "DAUPHINS", {"ARSENAULT, Lea"}, "GAUTHIER, Rita"},
    {"3", "HARBOUR STARS", {"DOUCET, Ivy"}},
    {"3", "DAUPHINS", {"BOUDREAU, Mia"}},
    {"3", "DAUPHINS", {"FRASER, Ella"}},
    {"9", "DAUPHINS", {"CORMIER, Zoe"}},
    {"9", "HARBOUR STARS", {"EVANS, Ana"}},
    {"4",
     "DAUPHINS",
     {"ARSENEAU, Anna", "BERNARD, Bea", "COMEAU, Cleo", "CORMIER, Zoe", "DAIGLE, Dora",
      "ETHIER, Elsa", "FOREST, Faye", "GODIN, Gwen"},
     "GAUTHIER, Rita"},
    {"4", "HARBOUR STARS", {"EVANS, Ana"}},
    {"7",
     "DAUPHINS",
     {"ARSENEAU, Anna", "BERNARD, Bea", "COMEAU, Cleo", "CORMIER, Zoe", "DAIGLE, Dora",
      "ETHIER, Elsa", "FOREST, Faye", "GODIN, Gwen"},
     "GAUTHIER, Rita"},
    {"7", "HARBOUR STARS", {"EVANS, Ana"}},
    {"8",
     "DAUPHINS",
     {"ARSENAULT, Lea", "BOUDREAU, Mia", "FRASER, Ella", "GIROUARD, Ines", "HEBERT, Jade",
      "LEGER, Kate", "MARTIN, Lina", "NADEAU, Mila"},
     "GAUTHIER, Rita"},
    {"8", "HARBOUR STARS", {"DOUCET, Ivy"}},
    // The Dauphins' Youth swimmers swim up in the free combination.
    {"5", "DAUPHINS", {"ARSENAULT, Lea", "BOUDREAU, Mia"}, "GAUTHIER, Rita"},
    {"5",
     "HARBOUR STARS",
     {"ALLEN, Amy", "BAKER, Beth", "CARTER, Cara", "DIXON, Dana", "ELLIS, Erin", "FOSTER, Fern",
      "GRANT, Gina", "HAYES, Hope", "IRWIN, Iris", "JONES, June"}},
    {"5",
     "NORTHSHORE AQUATICS",
     {"AUCOIN, Chloe", "BABINEAU, Emma", "CHIASSON, Lea", "DOIRON, Maya", "FOUGERE, Nora",
      "GALLANT, Olivia", "HACHE, Sara", "LANDRY, Tessa", "MELANSON, Alice", "POIRIER, Rose"},
     "LEBLANC, Nadia"},
};

}  // namespace tw::e2e
