/*
 * Builds a card by looking for key strings in comma-cut pieces of text. A first pass over the
 * opening pieces picks the event; a second gathers values in one Element until its bonus total
 * arrives, writes them as a row and starts afresh. The result depends on the order of the keys,
 * since a bare code joins whichever list is open. A total that cannot be converted hands back the
 * caller's card with an error.
 */
#include "cardeditor/edition2/card_import.h"

#include <array>
#include <utility>

#include "data/text_helpers.h"
#include "platform/convert/convert.h"

namespace tw::cardeditor {
namespace {

// A phase code beyond the first 21 pieces leaves the event as it was.
constexpr size_t kEventSearchPieces = 21;


// The phase codes of the export, each with the event button it selects; a later match wins.
constexpr std::array<std::pair<std::string_view, int>, 12> kPhaseCodes{{
    {"WSOLOTECH", 1},
    {"MSOLOTECH", 2},
    {"WDUETTECH", 3},
    {"XDUETTECH", 4},
    {"WSOLOFREE", 5},
    {"MSOLOFREE", 6},
    {"WDUETFREE", 7},
    {"XDUETFREE", 8},
    {"WTEAMTECH", 9},
    {"WTEAMFREE", 10},
    {"WACRO", 11},
    {"COMBO", 12},
}};

// The element the pieces are building.
struct Element {
    std::string part, baseMark, declared, bonus;
    std::string timeIn, timeOut;
    std::string movementsCode, underwaterCode;
    // Zeros let an element whose totals are absent still be summed.
    std::string baseMarkTotal = "0", movementsTotal = "0", bonusTotal = "0";
    // Set once the bonus list starts; from then until the element ends, bare codes are bonuses and
    // no longer movements.
    bool bonusListOpen = false;
};

// "00:15" is shown "0:15": the characters 2 to 5.
std::string ShortTime(const std::string& time) { return time.size() > 1 ? time.substr(1, 4) : ""; }

}  // namespace

std::string NormalizePairAcroCode(std::string_view code) {
    constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kCodes{{
        {"2PC-S", "PC-2S"},
        {"3PC-S", "PC-3S"},
        {"4PC-S", "PC-4S"},
        {"2PC-C", "PC-2C"},
        {"3PC-C", "PC-3C"},
        {"4PC-C", "PC-4C"},
    }};
    for (const auto& [from, to] : kCodes)
        if (code == from) return std::string(to);
    return std::string(code);
}

std::string JsonFieldValue(std::string_view key, char terminator, std::string_view text) {
    const size_t at = text.find(key);
    if (at == std::string_view::npos) return {};
    const std::string_view rest = text.substr(at + key.size());
    // A value cut in two by a comma has no terminator in its piece and comes back empty, which the
    // import takes, for the first movement, as the sign to join the next piece.
    const size_t end = rest.find(terminator);
    if (end == std::string_view::npos) return {};
    return Trim(rest.substr(0, end));
}

std::vector<std::string> CardTextPieces(std::string_view bytes) {
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : bytes) {
        if (c == '\x1A' || c == '\x04') break;
        if (c == '\r') continue;
        piece += c;
        // The comma stays at the end of its piece, where it terminates the unquoted base mark and
        // movements totals.
        if (c != ',') continue;
        // The export's slips: a UTF-8 left quote read as windows-1252, a level the chart
        // spells without its note, UTF-8 forms of the signs 0xA0 to 0xBF, and the angle quote
        // the chart writes ">>".
        if (const size_t quote = piece.find("\xE2\x80\x98"); quote != std::string::npos)
            piece.replace(quote, 3, "\x91");
        piece = ReplaceAll("Thr (Simple)", "Thr", piece);
        // 0xC2 is the lead byte of the two-byte UTF-8 form; without it "\xC2\xB2" is left as the
        // single windows-1252 byte 0xB2.
        std::erase(piece, '\xC2');
        piece = ReplaceAll("\xBB", ">>", piece);
        pieces.push_back(std::move(piece));
        piece.clear();
    }
    return pieces;
}

ImportedCard ImportCoachCardText(std::string_view bytes, const CoachCard& current) {
    ImportedCard imported;
    std::vector<std::string> pieces = CardTextPieces(bytes);
    for (const std::string& piece : pieces) imported.clipboardText += piece + "\r\n";

    // A new card: the rows and the swimmers' fields emptied, the rest kept.
    CoachCard& card = imported.card;
    card.federation = current.federation;
    card.competition = current.competition;
    card.event = current.event;
    card.ageGroup = current.ageGroup;
    // Stays only when the file holds no complete element; the first one overwrites row 1.
    card.elements.SetCell(kColTime, 1, "0:00-0:01");
    card.finals = true;

    for (size_t i = 0; i < pieces.size() && i < kEventSearchPieces; ++i) {
        if (!Contains(pieces[i], "\"phaseRsc\":\"")) continue;
        const std::string phase = JsonFieldValue("\"phaseRsc\":\"", '"', pieces[i]);
        for (const auto& [code, tag] : kPhaseCodes)
            if (Contains(phase, code)) card.event = tag;
    }

    std::vector<std::string> names;
    Element element;
    int elements = 0;
    int counted = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        std::string piece = pieces[i];
        // The value of a key the piece holds, up to `end`, into `field`.
        auto take = [&piece](std::string_view key, char end, std::string& field) {
            // An absent key leaves the field alone, but a key without its terminator empties it.
            if (Contains(piece, key)) field = JsonFieldValue(key, end, piece);
        };
        if (Contains(piece, "{\"organization\"")) take("{\"name\":\"", '"', card.federation);
        if (Contains(piece, "\"routine\":{\"")) take("{\"theme\":\"", '"', card.theme);
        if (Contains(piece, "\"name\":{\"displayName\":\"") && names.size() < 3)
            names.push_back(JsonFieldValue("{\"displayName\":\"", '"', piece));
        take("elementType\":{\"code\":\"", '"', element.part);
        take("baseMarkGroup\":\"", '"', element.baseMark);
        take("numMovements\":{\"code\":\"", '"', element.movementsCode);
        take("timeUnderwater\":{\"code\":\"", '"', element.underwaterCode);
        if (Contains(piece, "movements\":[{\"code\":\"")) {
            element.declared = JsonFieldValue("movements\":[{\"code\":\"", '"', piece);
            // A code holding a comma goes on in the next piece.
            if (element.declared.empty() && i + 1 < pieces.size()) {
                // Advancing `i` uses up the joined piece, and the checks below see both halves as
                // one. For a code "A,B" the first piece ends in "A," with no closing quote;
                // joined, it reads "A,B".
                piece += pieces[++i];
                element.declared = JsonFieldValue("movements\":[{\"code\":\"", '"', piece);
            }
        }
        if (Contains(piece, "bonuses\":[{\"code\":\"")) {
            element.bonus =
                NormalizePairAcroCode(JsonFieldValue("bonuses\":[{\"code\":\"", '"', piece));
            element.bonusListOpen = true;
        }
        // A further movement, added after a blank: "T1" then "T2" gives "T1 T2". Requiring a
        // non-empty `declared` keeps out the codes of elementType, numMovements and timeUnderwater
        // that come before the first movement.
        if (Contains(piece, "{\"code\":\"") && !Contains(piece, "movements") && !element.bonusListOpen &&
            !element.declared.empty())
            element.declared += " " + JsonFieldValue("{\"code\":\"", '"', piece);
        if (Contains(piece, "{\"code\":\"") && !Contains(piece, "bonuses") && element.bonusListOpen)
            element.bonus +=
                " " + NormalizePairAcroCode(JsonFieldValue("{\"code\":\"", '"', piece));
        take("timeIn\":\"", '"', element.timeIn);
        take("timeOut\":\"", '"', element.timeOut);
        take("baseMarkTotal\":", ',', element.baseMarkTotal);
        take("movementsTotal\":", ',', element.movementsTotal);
        take("bonusTotal\":", '}', element.bonusTotal);
        // Keys that came after the bonus total would fall to the next element.
        if (!Contains(piece, "\"bonusTotal\":")) continue;

        // The element is complete.
        ++elements;
        const bool transition = element.part == "TRANS";
        std::string number;
        // Transitions take a row but no number: HYBRID, TRANS, ACRO are numbered "1", "" and "2"
        // in rows 1 to 3.
        if (!transition) number = std::to_string(++counted);
        // Must come before the sum: an acrobatic with totals 0.5, 1.25 and 0.3 gets 1.550, without
        // its base mark.
        if (element.part == "ACRO") element.baseMarkTotal = "0";
        std::string dd;
        try {
            dd = FormatFloat("0.000", StrToFloat(element.baseMarkTotal) +
                                          StrToFloat(element.movementsTotal) +
                                          StrToFloat(element.bonusTotal));
        } catch (const ConvertError&) {
            // Half a card would pass for the whole routine: nothing of the file is taken.
            imported.error =
                "The Coach Card could not be imported: a total in it is not a "
                "number.\rNothing was changed.\r" +
                piece;
            // Rows already filled are thrown away with the new card; the clipboard text stays.
            imported.card = current;
            return imported;
        }
        // Cleared only after the sum, so a transition's totals must be numbers too.
        if (transition) {
            element.baseMark.clear();
            element.declared.clear();
            element.bonus.clear();
            dd.clear();
        }
        if (Contains(element.declared, "TRE")) element.declared.erase(0, 2);
        if (element.baseMark == "-") element.baseMark.clear();
        if (element.part == "ACRO") {
            element.baseMark = "ACRO-" + element.baseMark;
            if (element.baseMark == "ACRO-PAIR") element.baseMark.clear();
        }
        if (element.part == "HYBRID")
            element.baseMark = element.movementsCode + " " + element.underwaterCode;
        // Elements past the last row are still numbered and their totals checked, but not stored.
        if (elements <= kCardRows) {
            card.elements.SetRow(
                elements,
                {ShortTime(element.timeIn) + "-" + ShortTime(element.timeOut), element.part, number,
                 element.baseMark, element.declared, element.bonus, dd});
        }
        // Otherwise the open bonus list and the old totals would carry over to the next element.
        element = Element{};
    }

    std::string competitors;
    for (const std::string& name : names) competitors += (competitors.empty() ? "" : ";") + name;
    card.competitors = competitors;
    card.ageGroup = "Senior";
    return imported;
}

}  // namespace tw::cardeditor
