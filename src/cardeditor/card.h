#pragma once

#include <string>
#include <string_view>

#include "cardeditor/edition.h"
#include "platform/grid/string_grid.h"

// The coach card as the element grid `GridElements` holds it: 25 element rows (1..25) under a
// heading row, in the columns below, and what the editor derives from the card's event.

namespace tw::cardeditor {

enum CardColumn : int {
    kColTime = 0,
    kColPart = 1,
    kColElement = 2,
    kColBaseMark = 3,
    kColDeclared = 4,  // DECLARED DIFFICULTY
    kColBonus = 5,
    kColDD = 6,
    kColTC = 7,  // "1" when the row failed its check; never saved
};
inline constexpr int kCardColumns = 8;
inline constexpr int kCardRows = 25;

// What the checked event makes of the card: acrobatics of a pair event are pair acrobatics; the
// other three decide what the selection dialog offers. Edition 2 knows no mixed duet flag.
struct EventKind {
    bool pair = false;
    bool solo = false;
    bool technical = false;
    bool mixedDuet = false;
};

// UpdateEventKindFlags for the event button of `tag` (0: none checked).
EventKind EventKindOf(int tag, const Edition& edition);

// The kind of required elements a TRE row of the event named `eventName` is looked up in: 1 solo,
// 2 duet, 3 mixed duet, 4 team; events of none of these (Acrobatic, Combo) take the solo ones.
int RequiredKindOfEvent(std::string_view eventName);

// Whether changing the event would leave elements behind: a row other than a transition
// ("TRANS") with something in PART to DD. The time alone is no element.
bool CardHasElements(const StringGrid& gridElements);

// The "Coach Card Stats" under the grid.
struct CardStats {
    std::string ddTotal;  // sum of the DD column, "0.000"
    int tre = 0;          // rows whose PART is "TRE"
    int hybrids = 0;      // hybrid rows ("HYBRID", and in edition 3 "ReqHY" and "ChoHY")
    int acros = 0;        // rows whose PART is "ACRO"
};

// UpdateCardStats. A DD cell that is not a number throws ConvertError: no total is shown then.
CardStats CountCardStats(const StringGrid& gridElements, const Edition& edition);

}  // namespace tw::cardeditor
