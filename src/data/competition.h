#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition_settings.h"
#include "data/grid_layouts.h"
#include "data/reference_tables.h"
#include "platform/grid/string_grid.h"

namespace tw {

// The version of the program that the competition files carry.
inline constexpr std::string_view kProgramVersion = "6.7.11";

// A report of the main window's report lists and whether a signature line
// is printed on it.
struct SignatureChoice {
    std::string report;
    bool ticked = false;
};

// Where the figures list in the figure picker stands against its file.
enum class FiguresListState : int { NotLoaded = 0, Unchanged = 1, Changed = 2 };

// An item of a check list box.
struct CheckItem {
    std::string text;
    bool ticked = false;
};

// What the Swimmers page shows besides its grids. The logic decides it; the page applies it.
struct CompetitorPageView {
    std::vector<std::string> groupTabs;  // "All" and the reporting name of each group in use
    int groupTab = 0;                    // the selected age-group tab
    int groupTabsHeight = 22;            // the tab strip grows as the tabs wrap
    int modeTab = 0;                     // 0 swimmers, 1 fees, 2 medals
    int modeTabsWidth = 120;
    // GridCompetitors widths that follow the competition: the event columns, 0 for an event
    // type not in use, and col 2, which shows the club or the nation.
    std::array<int, kEventTypeCount> eventColWidths{};
    int clubColWidth = 130;
    bool teamPreviewShown = false;
    int teamPreviewHeight = 0;
};

// The Reports page's club (or nation) check list; item i belongs to GridClubList row i + 1.
struct ClubListView {
    std::string caption;  // the club-or-nation word
    std::vector<CheckItem> items;
    int notebookHeight = 0;  // set by the window: the page notebook the box has to fit in
    int boxHeight = 0;
    int checkListHeight = 0;
};

// What the main window owns: the competition's grids, tables and settings.
// Windows show these grids through a model adapter; they never copy them.
struct EntryRowIndex;
struct CompetitorNameIndex;
struct FiguresSwimmerIndex;
struct MasterNameHashes;

struct MainFormStore {
    MainFormStore();

    StringGrid GridTimeTable;
    StringGrid GridCheckList;
    StringGrid GridTeamComposition;
    StringGrid GridTeamSheets;
    StringGrid GridCompetitors;  // the Swimmers page: participating swimmers from row 2
    StringGrid GridJudges;       // the Officials page: judges from row 2
    StringGrid GridEvents;       // the Events page: row k is the k-th event of the scoring list
    StringGrid GridJudgeEvents;  // the Officials page: row k is the k-th scoring-list event
    // The Swimmers page's fees view, row for row with GridCompetitors.
    StringGrid GridCompetitorsFinance;
    // The Swimmers page's medals view, row for row with GridCompetitors until it is sorted by
    // points, and the medals of each club (or nation) for the medals-by-club report.
    StringGrid GridCompetitorsMedals;
    StringGrid GridPointList;
    StringGrid GridResults;  // one event's entries, refilled by whatever reads an event
    StringGrid GridClubList;     // the distinct clubs (or nations) of the competitors
    StringGrid GridTeamPreview;  // the entry of the selected competitor cell
    StringGrid GridBaseMarks;    // acrobatic base marks by family, for the 2022 scoring
    StringGrid EditFile;         // the figure picker's figures list
    FiguresListState FiguresState = FiguresListState::NotLoaded;

    AgeGroupTableType AgeGroupTable;
    EventTableType EventTable;
    EventTableType EventShortTable;
    PhaseTableType PhaseTable;
    FeeTableType FeeTable;
    JuryTableType JuryTable;
    ReportImagesType ReportImages;
    CustomAppsType CustomApps;
    DictionaryMessagesType DictionaryMessages;
    CompetitionSettings Settings;

    std::filesystem::path DataFolder;
    std::filesystem::path FiguresListPath;
    std::filesystem::path NotesFilePath;
    std::filesystem::path CountryListPath;
    std::filesystem::path ClubListPath;
    std::string MemberListDate = "never/jamais";
    int CompetitorOrder = 2;  // the Swimmers page's sort column, kept in the meet-info file
    int JudgeSortColumn = 2;
    bool PartJudges = false;  // the Officials page lists participating judges only
    // Data-folder files that exist but could not be read when the competition was opened; a
    // save sets them aside before writing, so that nothing read from them is lost.
    std::set<std::string> UnreadableFiles;
    CompetitorPageView CompetitorPage;
    // The day tabs of the Timetable, Officials and Events pages ("All", then one per day) and
    // the tab each of the three rows shows.
    std::vector<std::string> DayTabs;
    std::array<int, 3> DayTabChoice{};
    ClubListView ClubList;
    // The team builder's instance number: which of a club's teams in an event is being built.
    int TeamInstances = 1;
    bool TeamInstancesEnabled = false;

    // The Settings page's shortcuts and the signature window's two lists.
    std::array<std::string, 3> WebSites{};
    std::array<std::string, 6> FolderShortcuts{};
    std::vector<SignatureChoice> SignatureList;
    std::vector<SignatureChoice> SignatureList2;

    // The rows of GridTeamComposition by age group, event and round, built when an event's
    // entries are first read after the grid changed (see EventEntryRows). A cache of the grid's
    // text: reading an event through a const store may build it.
    mutable std::shared_ptr<const EntryRowIndex> EntryRows;
    // The first row of each participant's name in GridCompetitors, built the same way.
    std::shared_ptr<const CompetitorNameIndex> CompetitorNames;
};

// What the membership window owns: the master lists and the participants.
struct MembershipFormStore {
    MembershipFormStore();

    StringGrid GridAllClubs;
    StringGrid GridPartClubs;
    StringGrid GridClubs;  // the visible club list
    StringGrid GridClubCodes;
    StringGrid GridAllSwimmers;
    StringGrid GridPartSwimmers;
    StringGrid GridSwimmers;  // the visible swimmers of the chosen club
    StringGrid GridAllCoaches;
    StringGrid GridPartCoaches;
    StringGrid GridCoaches;   // the visible coaches of the chosen club
    StringGrid GridAllJudges;
    StringGrid GridPartJudges;
    int SwimmerSortColumn = 2;  // GridSwimmers' sort column: 2 the name, 6 the age group

    // The swimmers of GridAllSwimmers who swim figures and take part, by level, built when a
    // figures event is first counted after the grid changed (see CountEventEntries).
    mutable std::shared_ptr<const FiguresSwimmerIndex> FiguresSwimmers;
    // The hashes of the names of the master list read last, while that list is as read (see
    // master_lists.h): the opening's merge of the participants then reads no name twice.
    std::shared_ptr<const MasterNameHashes> NamesAsRead;
};

// One open competition: the two stores that the operations read and write.
struct Competition {
    MainFormStore main;
    MembershipFormStore members;
};

}  // namespace tw
