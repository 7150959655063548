#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/competition.h"

// The grids refer to clubs, members, officials and age groups by name: a rename in a list
// editor or a window reaches every grid that holds the old name through these. Cells of other
// columns are left alone; names compare exactly.

namespace tw {

// The club's code, name and (in the master club list) region; its name in the member lists,
// the participating swimmers and the entries. Timetable, coach cards and results keep theirs.
void RenameClub(Competition& competition, std::string_view oldName, std::string_view newName,
                std::string_view newCode, std::string_view newRegion);

enum class MemberKind { Swimmer, Coach };

// The member in the ";"-framed member lists of the club's entries: swimmers and reserves for a
// swimmer, coaches for a coach. Entries of other clubs keep the name.
void RenameMemberInEntries(Competition& competition, MemberKind kind, std::string_view club,
                           std::string_view oldName, std::string_view newName);

// The official in the "^"-framed officials list of every timetable event.
void RenameJudgeInPanels(Competition& competition, std::string_view oldName,
                         std::string_view newName);

// The reporting name of age group `group` (1..50) and the swimmers' level that holds it. The
// master list of all swimmers matches it whatever the case of its letters a..z.
void RenameAgeGroup(Competition& competition, int group, std::string_view oldName,
                    std::string_view newName);

// Several groups renamed at once: each swimmer's level is looked up once among the old names
// and takes the new name of the first group it names. A group may take a name another group
// gives up in the same call (a swap), and no swimmer moves twice.
struct AgeGroupRename {
    int group;
    std::string oldName;
    std::string newName;
};
void RenameAgeGroups(Competition& competition, std::span<const AgeGroupRename> renames);

}  // namespace tw
