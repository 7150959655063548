#pragma once

#include <optional>

#include "editor/record_editor.h"
#include "entries/membership_registry.h"

// Adding, changing and deleting clubs, swimmers and coaches from the "Who's Here?" window.
// Each flow fills a page of the record editor, shows it through `MemberDialogs` and stores what
// comes back in the visible, master and participant lists; renames reach the entries.
// Messages go through the registry's Ui; a confirmation proceeds on anything but Cancel.

namespace tw {

// The record editor's pages as these flows use them; nothing when the operator cancels.
class MemberDialogs {
public:
    virtual ~MemberDialogs() = default;
    // The club page, its region field shown while it is open.
    virtual std::optional<ClubFields> EditClub(const ClubFields& club) = 0;
    // The participant page for a swimmer.
    virtual std::optional<SwimmerFields> EditSwimmer(const SwimmerFields& swimmer) = 0;
    // The participant page relabelled for a coach (`number` holds the coach's level);
    // the page's own labels come back however it closes.
    virtual std::optional<SwimmerFields> EditCoach(const SwimmerFields& coach, bool adding) = 0;
};

void ClubsAddClick(MembershipRegistry& registry, MemberDialogs& dialogs);
void ClubsModifyClick(MembershipRegistry& registry, MemberDialogs& dialogs);
void ClubsDeleteClick(MembershipRegistry& registry);
void SwimmerAddClick(MembershipRegistry& registry, MemberDialogs& dialogs);
void SwimmerModifyClick(MembershipRegistry& registry, MemberDialogs& dialogs);
void SwimmerDeleteClick(MembershipRegistry& registry);
void CoachAddClick(MembershipRegistry& registry, MemberDialogs& dialogs);
void CoachModifyClick(MembershipRegistry& registry, MemberDialogs& dialogs);
void CoachDeleteClick(MembershipRegistry& registry);

// The participant page filled for a new coach of `club`, or for GridCoaches row `row`.
SwimmerFields OpenCoachEditor(const Competition& competition, std::string_view club,
                              const StringGrid* coaches, int row,
                              const std::vector<std::string>& countries);

}  // namespace tw
