#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/string_grid.h"

// The registration file of an online registration service: an XML file of the competition's
// clubs, participants (swimmers and coaches, with the events each swimmer entered) and routines.
// It is read line by line with plain text matching: each element of interest stands alone on its
// line, and a file that declares UTF-8 is first cut into such lines. What it holds is staged in
// three tables and previewed; nothing of the competition changes until it is imported.

namespace tw {

// The staged clubs, from row 1.
namespace RegClubCol {
enum : int { Id = 0, Name, Province, Count };
}
// The staged participants, from row 1. Roles "0" and "1" are swimmers, "2" coaches; any other
// role is neither previewed nor imported. Flags are "1" for an event entered.
namespace RegPersonCol {
enum : int {
    Role = 0,
    LastName,
    FirstName,
    ClubId,
    ClubName,
    Id,
    Level1,
    Level2,
    BirthDate,
    MemberNumber,
    Unused10,
    Figures,
    WomenSolo,
    WomenDuet,
    Team,
    Combination,
    Trio,
    MenSolo,
    MixedDuet,
    Highlight,
    Acrobatic,
    Certification,
    Count
};
}  // namespace RegPersonCol
// The staged routines, from row 1. The three lists are ";" then "Last, First;" per person.
namespace RegRoutineCol {
enum : int { Id = 0, ClubId, Discipline, AgeGroup, Coaches, Swimmers, Alternates, TeamName, Count };
}

// The three staging tables; each starts with its heading row and one empty row, which the first
// record fills.
struct RegistrationStaging {
    RegistrationStaging();
    StringGrid clubs;
    StringGrid people;
    StringGrid routines;

    // Whether the file held routines: the first routine has an id.
    bool HasRoutines() const;
};

// A registration as read: whether the file is one, the staging and the swimmers that a figures
// routine listed without their figures entry (which the reading gives them).
struct RegistrationReading {
    bool found = false;
    size_t lineCount = 0;  // element lines of the file
    RegistrationStaging staging;
    std::vector<std::string> corrections;  // "Figures: Last, First"
};

// The most a registration file may hold; a competition's registration is far smaller.
inline constexpr size_t kMaxRegistrationBytes = 32 * 1024 * 1024;

// The file's bytes cut into element lines: a line ends after each closing tag and after each
// opening tag of a container; what follows the last such end is dropped. Line breaks of the file
// stay inside the lines as ordinary characters.
std::vector<std::string> SplitXmlLines(std::string_view bytes);

// The line with the UTF-8 form of each accented letter of windows-1252 folded to its single
// byte (a capital A with grave accent to a plain "A"; the two bytes C3 3F, a grave A whose second
// byte was lost, to the grave A). Other bytes stay as they are, so a windows-1252 line passes
// through unchanged.
std::string FoldUtf8ToLatin1(std::string line);

// The lines of a registration file, folded: split at CR LF, LF or CR, or by SplitXmlLines when
// its first line declares UTF-8.
std::vector<std::string> RegistrationLines(std::string_view bytes);

// Reads the staging tables from a registration file's bytes. `otherLanguage` is the competition's
// extended character set in names.
RegistrationReading ReadRegistration(std::string_view bytes, bool otherLanguage);

// The name a routine lists for the participant of `id` (compared in capitals): "Last, First;",
// the last such participant among the coaches or among the others; "Not Found;" when none, empty
// for a blank id.
class MemberNames {
public:
    MemberNames(const StringGrid& people, bool otherLanguage);
    std::string MemberNameById(std::string_view id, bool coaches) const;

private:
    const StringGrid& people_;
    bool otherLanguage_;
    std::vector<std::pair<std::string, int>> coaches_;  // capital id and row, sorted
    std::vector<std::pair<std::string, int>> others_;
};

// The preview of what was read, line by line.
std::vector<std::string> RegistrationPreview(const RegistrationReading& reading);

}  // namespace tw
