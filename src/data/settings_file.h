#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "data/competition.h"
#include "platform/dialogs/ui.h"

// The settings file "HavelTidewell.Ini" of the data folder: a competition's settings, reference
// tables, timetable and check list. It is read with the ini reader (keys in any order, names in
// any case, a missing key or a number that does not convert gives the default) and written whole,
// line by line in a fixed order, as windows-1252 bytes with CRLF line ends.

namespace tw {

inline constexpr std::string_view kSettingsFileName = "HavelTidewell.Ini";

// The web shortcuts that a blank Site2 or Site3 of the Settings page gets.
inline constexpr std::string_view kFederationSite = "https://www.worldaquatics.com";
inline constexpr std::string_view kMakerSite = "https://www.tidewell.example";
// The address that documents for outside systems give beside the maker's site.
inline constexpr std::string_view kMakerContact = "results@tidewell.example";

// The reports of the main window's two report lists, in list order: the signature window's two
// lists show them, and [Signature] stores each one's tick under its text.
inline constexpr auto kListReports = std::to_array<std::string_view>({
    "Financial : All Clubs",
    "Financial : Selected Clubs",
    "Competitors : All Clubs",
    "Competitors : Selected Clubs",
    "Coaches Summary Sheet",
    "Entry List",
    "Entry List - with Coaches",
    "Entry List - Alphabetical",
    "Officials : Competition",
    "Officials : All Events",
    "Officials : Selected Event",
    "Teams/Nations",
    "Teams/Nations with Particant Count",
    "Events with Participant Count",
    "Coaches : All Clubs",
    "Coach Cards : Selected Clubs",
    "Coach Cards : Selected Event",
});
inline constexpr auto kEventReports = std::to_array<std::string_view>({
    "Start List - Draw",
    "Start List - Draw with Coaches",
    "Announcer Script",
    "Recorder Sheet",
    "Rotation Sheets for Figures",
    "Graph Sheets for Figures (Excel-middle)",
    "Graph Sheets for Figures (Excel-outside)",
    "Results : Detailed",
    "Results : Detailed with Coach",
    "Results : Detailed : Selected Clubs",
    "Results : Summary",
    "Results : Judges Scores",
    "Results : Announcer/Posting/Awards",
    "Results : Announcer/Posting/Awards (Aggregate/Championship)",
    "Aggregate Report",
    "Aggregate Report (no figures)",
    "Figure Rankings",
    "Figures Team Summary Analysis (rank)",
    "Figures Team Summary Analysis (score)",
    "Judge Evaluation",
    "Judge Score Distribution",
    "Judge Raw Data",
});

// What the operator gives a new competition: dates "yyyy-mm-dd", names, pool and place.
struct CompetitionDetails {
    std::string start;
    std::string end;
    std::string title1;
    std::string title2;
    std::string pool;
    std::string location;
};

// Asks for each detail in turn, proposing what `details` holds; a date that is not "yyyy-mm-dd"
// is asked again after an error message. False when the operator cancels, `details` unchanged.
bool AskCompetitionDetails(Ui& ui, CompetitionDetails& details);

enum class LoadOutcome {
    Loaded,
    NewCompetition,  // first use: the operator gave the competition's details
    Cancelled,       // nothing loaded; the program ends (the settings file may be unreadable)
};

struct LoadResult {
    LoadOutcome outcome = LoadOutcome::Cancelled;
    // More than five event types are in use: the main window is made 1024 pixels wide.
    bool wideWindow = false;
};

// How a window asks for a new competition's details, proposing what `details` holds.
// False when the operator cancels.
using CompetitionDetailsQuestion = std::function<bool(CompetitionDetails&)>;

// Opens the competition of store.main.DataFolder: the settings file, then everything that
// depends on it. The main window is placed at Settings.FormLeft and FormTop; a stored Left that
// is negative or beyond `screenWidth` becomes 0. The first use asks for the competition's
// details through `askDetails`, or through AskCompetitionDetails without one; "Version" is
// rewritten in the file at every start.
LoadResult LoadCompetition(Competition& competition, Ui& ui, int screenWidth,
                           const CompetitionDetailsQuestion& askDetails = {});

// Saves the meet data, then rewrites the settings file whole. Without `keepWindowPosition` the
// window's position is stored as 0, 0. False when a file could not be written: the error box
// with the system's message has been shown, the files written before it stay written and the
// settings file is left as it was.
bool SaveCompetition(Competition& competition, Ui& ui, bool keepWindowPosition);

}  // namespace tw
