#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cardeditor/card_workbook.h"

// Edition 2 takes coach cards that the federation's online entry system exports as text files
// with the extension ".COACHCARD". Those files are JSON, but they are read here as the editor
// has always read them: cut into pieces after each comma, and each piece searched for a fixed
// set of keys, in the order the export writes them. An element ends at its "bonusTotal".

namespace tw::cardeditor {

// A code of a pair acrobatic as the export spells it ("2PC-S") made the chart's ("PC-2S").
std::string NormalizePairAcroCode(std::string_view code);

// The text after the first `key` in `text` up to the next `terminator`, trimmed; empty when the
// key is missing or no terminator follows it.
std::string JsonFieldValue(std::string_view key, char terminator, std::string_view text);

// The pieces the import examines: `bytes` up to the end, an end-of-file mark (0x1A) or 0x04,
// carriage returns left out, cut after every comma (the text after the last one is dropped),
// each with the export's character slips repaired.
std::vector<std::string> CardTextPieces(std::string_view bytes);

struct ImportedCard {
    CoachCard card;
    // The pieces, one a line, for the clipboard: what the coach can paste to see what the
    // import read.
    std::string clipboardText;
    std::string error;  // empty when the card was read whole

    explicit operator bool() const { return error.empty(); }
};

// The card in the coach-card text `bytes`: a new card on `current`'s federation, competition
// and event (the event changes when the file names one), phase FINALS and age group "Senior".
// A total that is not a number refuses the whole file with a message naming the piece.
ImportedCard ImportCoachCardText(std::string_view bytes, const CoachCard& current);

}  // namespace tw::cardeditor
