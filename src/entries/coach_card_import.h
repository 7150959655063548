#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/ui.h"

// Reading a coach-card workbook into an entry: the 25 element rows of its active sheet, each
// checked against the check code the editor wrote beside it, and the counts of its PARTs. The
// card is read whole before anything is written, so a card that cannot be taken changes nothing.

namespace tw {

inline constexpr int kCardElements = 25;
inline constexpr int kCardFields = 7;  // TIME, PART, EL, BASE MARK, DECLARED DIFFICULTY, BONUS, DD

using CardElementRow = std::array<std::string, kCardFields>;
using CardElements = std::array<CardElementRow, kCardElements>;

// The text the check code of an element row covers: EL, BASE MARK, DECLARED DIFFICULTY and
// BONUS run together, then the DD as "0.000" when it is not blank ("2,35" counts as 2.35). The
// alternate form has one blank between BASE MARK and DECLARED DIFFICULTY. ConvertError when
// the DD is no number.
std::string CardCheckText(const CardElementRow& row, bool alternate);

// A transition row carries only its TIME and PART.
bool IsTransitionPart(std::string_view part);

// A card's file name as the Sheets folder keeps it: each character that SafeFileName replaces
// made "_", except the blank, which card names have always held.
std::string CardFileName(std::string_view name);
// Whether a name read from a file (meet-info, draw file, cuts) may be taken as a card in the
// Sheets folder: a plain file name, already as CardFileName makes it. Any other counts as a
// missing card.
bool IsCardFileName(std::string_view name);

// What the workbook holds, read and checked.
struct CoachCardContents {
    std::string marker;  // A8
    CardElements elements;
    // The ELs of the rows whose code did not match the first form, in card order.
    std::vector<std::string> reportedElements;
    bool modified = false;  // a row matched neither form
    std::string error;      // why the card cannot be taken; empty when it can

    explicit operator bool() const { return error.empty(); }
};

// Reads the active sheet of the workbook at `path`, cells as they are shown, trimmed. A workbook
// that cannot be read, or a DD cell that is no number, gives an error naming the cause.
CoachCardContents ReadCoachCardContents(const std::filesystem::path& path);

// Whether the marker is of the current card format ("V3.").
bool CurrentCardFormat(std::string_view marker);

// The DD as the entry stores it, with the message the operator gets about it: a blank DD of a
// row with an EL becomes "0.000"; a value of 1000 or more is read as thousandths. ConvertError
// when the DD is no number.
struct StoredDD {
    std::string value;
    std::optional<Bilingual> message;
};
StoredDD NormaliseCardDD(std::string_view element, std::string_view dd);

struct CardPartCounts {
    int required = 0;
    int hybrids = 0;
    int acrobatics = 0;
    bool operator==(const CardPartCounts&) const = default;
};
CardPartCounts CountCardParts(const CardElements& elements);
// The message when the card's counts differ from the event's.
std::string PartCountMessage(const CardPartCounts& declared, const CardPartCounts& counted);

}  // namespace tw
