/*
 * Derives what the editor needs from the card: flags from an event button's tag, the kind of
 * required elements from an event's name, and counts and the DD total from the grid. The functions
 * keep no state, and the grid loops start at row 1 to pass over the heading.
 */
#include "cardeditor/card.h"

#include "data/text_helpers.h"
#include "platform/convert/convert.h"

namespace tw::cardeditor {

EventKind EventKindOf(int tag, const Edition& edition) {
    EventKind kind;
    switch (tag) {
        case 1:
        case 2:
            kind = {.solo = true, .technical = true};
            break;
        case 3:
            kind = {.pair = true, .technical = true};
            break;
        case 4:
            kind = {.pair = true, .technical = true, .mixedDuet = true};
            break;
        case 5:
        case 6:
            kind = {.solo = true};
            break;
        case 7:
            kind = {.pair = true};
            break;
        case 8:
            kind = {.pair = true, .mixedDuet = true};
            break;
        case 9:
            kind = {.technical = true};
            break;
        // Other tags, 0 among them, leave all four flags false.
        default:
            break;
    }
    // In edition 2, tags 4 and 8 thus give the same flags as 3 and 7.
    if (edition.Earlier()) kind.mixedDuet = false;
    return kind;
}

int RequiredKindOfEvent(std::string_view eventName) {
    auto has = [&](std::string_view word) {
        return eventName.find(word) != std::string_view::npos;
    };
    if (has("Solo")) return 1;
    // Tested before "Duet", which is also found in "Mixed Duet" and would give 2.
    if (has("Mixed Duet")) return 3;
    if (has("Duet")) return 2;
    if (has("Team")) return 4;
    return 1;
}

bool CardHasElements(const StringGrid& gridElements) {
    for (int row = 1; row <= kCardRows; ++row) {
        if (gridElements.Cell(kColPart, row) == "TRANS") continue;
        for (int col = kColPart; col <= kColDD; ++col)
            if (!Trim(gridElements.Cell(col, row)).empty()) return true;
    }
    return false;
}

CardStats CountCardStats(const StringGrid& gridElements, const Edition& edition) {
    CardStats stats;
    long double total = 0;
    for (int row = 1; row <= kCardRows; ++row) {
        const std::string& part = gridElements.Cell(kColPart, row);
        if (part == "TRE") ++stats.tre;
        if (part == "ACRO") ++stats.acros;
        if (part == "HYBRID" || (!edition.Earlier() && (part == "ReqHY" || part == "ChoHY")))
            ++stats.hybrids;
        const std::string dd = Trim(gridElements.Cell(kColDD, row));
        // Blank cells are passed over, since converting one would throw. Cells of "0.5" and "1.25"
        // give "1.750".
        if (!dd.empty()) total += StrToFloat(dd);
    }
    stats.ddTotal = FormatFloat("0.000", total);
    return stats;
}

}  // namespace tw::cardeditor
