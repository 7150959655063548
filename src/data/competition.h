#pragma once

#include <array>
#include <filesystem>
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

// What the main window owns: the competition's grids, tables and settings.
// Windows show these grids through a model adapter; they never copy them.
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
    std::string CompetitorOrder;
    int JudgeSortColumn = 2;
    bool PartJudges = false;  // the Officials page lists participating judges only

    // The Settings page's shortcuts and the signature window's two lists.
    std::array<std::string, 3> WebSites{};
    std::array<std::string, 6> FolderShortcuts{};
    std::vector<SignatureChoice> SignatureList;
    std::vector<SignatureChoice> SignatureList2;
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
};

// One open competition: the two stores that the operations read and write.
struct Competition {
    MainFormStore main;
    MembershipFormStore members;
};

}  // namespace tw
