#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "platform/files/atomic_write.h"
#include "platform/grid/string_grid.h"
#include "scoring/scoring_session.h"

// The live standings feeds: five files in the data folder that results displays, scoreboard
// software and video graphics read whenever they change. One pass rewrites all five from the
// event being scored on the Scoring page, after every store or show of an entry.

namespace tw {

// The feed files, in the order a pass writes them. Display software reads these names.
inline constexpr std::array<std::string_view, 5> kFeedFiles{
    "STANDINGS.TXT", "STANDINGSDETAILED.TXT", "STANDINGTRICASTER.TXT", "Config.xml",
    "STANDINGS.XML"};

// What a pass is asked to do and what it reads of the page.
struct FeedRequest {
    bool finished = false;  // the entry just stored was the last of the event
    bool frozen = false;    // "Edit Score / Freeze display" is down
    // "Manual Scoring" is checked while the scoring menu is shown: the next entry is the row
    // after the selected one.
    bool manualScoring = false;
    ClockTime now{};
};

enum class FeedOutcome {
    Frozen,      // nothing happened
    NotScoring,  // no event is chosen, or it is a figures event: no file changed
    Written,     // every file of the pass is in place
    Failed,      // a file could not be made or written; it and the later ones keep their text
};

struct FeedResult {
    FeedOutcome outcome = FeedOutcome::NotScoring;
    std::string file;    // the file that failed
    std::string reason;  // why, in words
};

// One file of a pass: its name and its bytes (windows-1252, CRLF).
struct FeedFile {
    std::string_view name;
    std::string text;
};

// The columns of the standings table that the pass fills.
namespace StandingsFeedCol {
enum : int {
    RoutineRank = 0,
    Team40,
    Nation,
    Code,
    Order,
    Marks,
    Result1,
    Result2,
    Result3,
    Routine,
    CarryOver,
    Final,
    Members,
    AllMarks,
    Team80,
    DisplayOrder,
    ClubAbbreviation,
    ClubName,
    Exhibition,
    SavedKey,
    OverallRank,
    DeclaredDD,
    Count
};
}  // namespace StandingsFeedCol

// The feeds of the meet manager: the standings table the last pass built, and the pass.
class ResultsFeeds {
public:
    // One row per ranked entry from row 1, in the order the files list them.
    StringGrid GridStandings{StandingsFeedCol::Count, 1};

    // The whole pass: nothing while frozen or for a figures event; otherwise the table is
    // built and ranked (a start order, total or carry-over cell that is no number throws
    // ConvertError before any file is touched), then each file is made and put in place
    // whole. A file that cannot be made or written ends the pass there: it and the files
    // after it keep what the last pass wrote.
    FeedResult WriteResultsFeeds(Competition& competition, ScoringSession& session,
                                 const FeedRequest& request);

    // The five texts of a pass without writing them; the same rules, but a file that cannot be
    // made ends the list before it and names itself in `failure`.
    std::vector<FeedFile> MakeFeedFiles(Competition& competition, ScoringSession& session,
                                        const FeedRequest& request, FeedResult& failure);
};

// Puts the files of a pass in place in the data folder, in their order, each whole: the first
// that cannot be written ends it, and it and the files after it keep their earlier text.
FeedResult PutFeedFiles(const std::filesystem::path& dataFolder,
                        const std::vector<FeedFile>& files);

// A value made safe between XML tags: "&", "<" and ">" escaped, control bytes other than TAB
// and the five bytes windows-1252 leaves undefined dropped.
std::string XmlText(std::string_view value);
// An element name from a text: blanks, "." and every other byte a name cannot hold become "_";
// a name that would start with a digit or "-" gets a "_" before it.
std::string XmlName(std::string_view text);

// Where the feed file `name` lies: `dataFolder` and the name.
std::string FeedLocation(const std::filesystem::path& dataFolder, std::string_view name);

}  // namespace tw
