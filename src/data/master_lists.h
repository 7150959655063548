#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "platform/dialogs/ui.h"

// The federation's master lists in the data folder: every club, swimmer, coach and judge it
// knows, one TAB-ended line each after a first line holding the date of the list's download
// (MemberListDate). Names are stored as surname and given names in fields of their own, the
// given names in capitals. The lists are read when a competition opens and rewritten at every
// save, each after keeping its previous version as its ".backup".

namespace tw {

inline constexpr std::string_view kClubListFile = "clubs.tws";
inline constexpr std::string_view kClubCodesFile = "clubcodes.tws";  // only ever read
inline constexpr std::string_view kSwimmerListFile = "swimmers.tws";
inline constexpr std::string_view kCoachListFile = "coaches.tws";
inline constexpr std::string_view kJudgeListFile = "judges.tws";

// Each reader cuts its master grid to the heading row and, when its file (or, when that is
// missing, its backup) exists, takes line 1 as MemberListDate and appends one row per line that
// is not blank. A file that exists but cannot be read is reported and remembered (see
// competition_files.h).

// GridAllClubs, sorted by name, then the official codes of clubcodes.tws (GridClubCodes) given
// to the clubs of the same name.
void LoadClubLists(Competition& competition, Ui& ui);
// GridAllSwimmers. A line repeated exactly is a duplicate: skipped, and listed to the operator.
void LoadSwimmerList(Competition& competition, Ui& ui);
// GridAllCoaches.
void LoadCoachList(Competition& competition, Ui& ui);
// GridAllJudges. With `takeRegion` (a downloaded list) the nation comes from the tenth field of
// a line, otherwise from the first.
void LoadJudgeList(Competition& competition, Ui& ui, bool takeRegion);

// A list of people begun ahead of its turn, so that an opening reads it on the other cores while
// it reads the rest: the threads kept for slices of work read the file and make the rows; Finish()
// then does in its turn what the list's Load function does (the operator told of the file, the
// grid, the list's date, the duplicates). Meanwhile the competition may change as it will: the
// reading took only its folder and languages. Let go unfinished, it waits for what was begun and
// changes nothing.
class ListReadAhead {
public:
    static ListReadAhead Swimmers(const Competition& competition);
    static ListReadAhead Coaches(const Competition& competition);
    static ListReadAhead Judges(const Competition& competition, bool takeRegion);
    ListReadAhead(ListReadAhead&&) noexcept;
    ~ListReadAhead();
    // Called once.
    void Finish(Competition& competition, Ui& ui);

    struct Reading {
        virtual ~Reading() = default;
        virtual void Finish(Competition& competition, Ui& ui) = 0;
    };

private:
    explicit ListReadAhead(std::unique_ptr<Reading> reading);
    std::unique_ptr<Reading> reading_;
};

// The hash by which members are looked up by name.
size_t MemberNameHash(std::string_view name);

// The MemberNameHash of each row's name of a master grid (row 0, the heading, has 0), made as
// the list was read, alongside its rows. They hold for the grid text of one stamp, in whichever
// grid holds it.
struct MasterNameHashes {
    std::uint64_t stamp = 0;
    std::vector<size_t> hashes;

    bool Hold(const StringGrid& grid) const {
        return stamp == grid.Stamp() && hashes.size() == static_cast<size_t>(grid.RowCount());
    }
};

// A person's name as a master list gives it back once saved: the surname, ", " and the given
// names in proper case ("Bishop,Karen" and "Bishop, KAREN" read back as "Bishop, Karen"), TABs
// and line breaks as blanks. A participant is the member of the list whose name this is.
std::string MasterListName(std::string_view name, bool otherLanguage);

// The text a save writes to each list: MemberListDate and the master grid's rows from row 1, a
// row that gives the same line as one before it only once. Each only reads the competition, so
// that a save makes them while the files before them are written (see AddMeetData), a long
// list's lines in slices on several cores.
std::string ClubListText(const Competition& competition);
std::string SwimmerListText(const Competition& competition);
std::string CoachListText(const Competition& competition);
std::string JudgeListText(const Competition& competition);

}  // namespace tw
