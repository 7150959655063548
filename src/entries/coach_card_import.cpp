/*
 * Reads the active sheet of a coach card workbook into rows of trimmed text and compares each
 * filled row with the check code stored beside it. ReadCoachCardContents does the reading and
 * leaves a message in the card's error when it stops early. The other functions are separate rules
 * on the same data: file names, the form of a DD, and the count of parts with the message for a
 * mismatch.
 */
#include "entries/coach_card_import.h"

#include "data/name_tables.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/text/check_code.h"
#include "platform/xlsx/workbook_reader.h"

namespace tw {

namespace {

// The order is that of the sheet's columns from A: a field's column is its value plus one, so kDD,
// 6, is read from column 7.
enum Field { kTime = 0, kPart, kElement, kBaseMark, kDeclared, kBonus, kDD };

constexpr int kMarkerRow = 8;
constexpr int kFirstElementRow = 11;
constexpr int kCheckCol = 8;  // H

long double DDValue(std::string_view dd) {
    return StrToFloat(ReplaceAll(",", ".", Trim(dd)));
}

}  // namespace

// Puts back the spaces at the places where the name had them. This pairs characters by index, so
// SafeFileName must keep every character's position.
std::string CardFileName(std::string_view name) {
    std::string safe = SafeFileName(name);
    for (size_t i = 0; i < safe.size(); ++i)
        if (name[i] == ' ') safe[i] = ' ';
    return safe;
}

bool IsCardFileName(std::string_view name) {
    return !Trim(name).empty() && name != "." && name != ".." && CardFileName(name) == name;
}

bool IsTransitionPart(std::string_view part) { return part == "TRANS" || part == "TRANS-SuConn"; }

// The text a row's check code is computed from; the alternate form has one space before the
// declared field. The DD goes in as a number with three decimals, so "2,5" and "2.5" give the same
// text.
std::string CardCheckText(const CardElementRow& row, bool alternate) {
    std::string text = row[kElement] + row[kBaseMark] + (alternate ? " " : "") + row[kDeclared] +
                       row[kBonus];
    if (!Trim(row[kDD]).empty()) text += FormatFloat("0.000", DDValue(row[kDD]));
    return text;
}

bool CurrentCardFormat(std::string_view marker) { return marker.substr(0, 3) == "V3."; }

// Rows read before an error stay in the card, so a caller must look at the error before using the
// elements.
CoachCardContents ReadCoachCardContents(const std::filesystem::path& path) {
    CoachCardContents card;
    const std::string name = path.filename().string();
    const OpenedWorkbook book = ReadWorkbook(path);
    if (!book) {
        card.error = "Coach Card : " + name + "\r" + book.error + "\rNothing was loaded.";
        return card;
    }
    const ReadSheet& sheet = book.sheets.at(static_cast<size_t>(book.activeSheet));
    card.marker = Trim(sheet.Text(kMarkerRow, 1));
    for (int e = 0; e < kCardElements; ++e) {
        CardElementRow& row = card.elements[static_cast<size_t>(e)];
        const int sheetRow = kFirstElementRow + e;
        for (int f = 0; f < kCardFields; ++f) row[static_cast<size_t>(f)] = Trim(sheet.Text(sheetRow, f + 1));
        // Clearing comes before the DD test, so stray text in a transition's DD cannot reject the
        // card, and the row's check text is left empty and skipped below.
        if (IsTransitionPart(row[kPart]))
            for (int f = kElement; f <= kDD; ++f) row[static_cast<size_t>(f)].clear();
        if (!Trim(row[kDD]).empty()) {
            try {
                // Only tried for its exception; after it, CardCheckText can convert the same DD
                // without throwing.
                DDValue(row[kDD]);
            } catch (const ConvertError&) {
                card.error = "Coach Card : " + name + "\rThe DD of row " + std::to_string(e + 1) +
                             " (EL " + row[kElement] + ") is not a number: " + row[kDD] +
                             "\rNothing was loaded.";
                return card;
            }
        }
        const std::string text = CardCheckText(row, false);
        // Without a marker no row is checked.
        if (card.marker.empty() || Trim(text).empty()) continue;
        const std::string stored = Trim(sheet.Text(sheetRow, kCheckCol));
        if (CheckCode(text) == stored) continue;
        // A row that fails the plain form is reported even if the alternate one matches; the card
        // counts as modified only when both fail.
        card.reportedElements.push_back(row[kElement]);
        if (CheckCode(CardCheckText(row, true)) != stored) card.modified = true;
    }
    return card;
}

// A blank DD stays as it is on a row without an element and becomes "0.000" with a notice on one
// that has an element. Text that is not a number throws ConvertError to the caller.
StoredDD NormaliseCardDD(std::string_view element, std::string_view dd) {
    if (Trim(dd).empty()) {
        if (Trim(element).empty()) return {std::string(dd), std::nullopt};
        return {"0.000",
                Bilingual("A blank DD has been detected. It will be replace by zero until you "
                          "fix it.")};
    }
    const long double value = DDValue(dd);
    const std::string shown = FormatFloat("0.000", value);
    // From 1000 up the value is divided by 1000 and reported: "2350" becomes "2.350", while "999"
    // is kept as "999.000".
    if (value < 1000) return {shown, std::nullopt};
    const std::string divided = FormatFloat("0.000", value / 1000);
    return {divided, Bilingual("Error in DD : " + shown + "\rChanged to " + divided)};
}

CardPartCounts CountCardParts(const CardElements& elements) {
    CardPartCounts counts;
    for (const CardElementRow& row : elements) {
        const std::string& part = row[kPart];
        if (part.empty()) continue;
        if (part == "TRE") ++counts.required;
        if (IsHybridPart(part)) ++counts.hybrids;
        if (part == "ACRO") ++counts.acrobatics;
    }
    return counts;
}

// Only builds the text; comparing the counts is left to the caller. Five declared and four counted
// give "Elements: 5  Card has 4".
std::string PartCountMessage(const CardPartCounts& declared, const CardPartCounts& counted) {
    auto line = [](const char* label, int declaredCount, int countedCount) {
        return std::string(label) + std::to_string(declaredCount) + "  Card has " +
               std::to_string(countedCount);
    };
    return "The PARTs on the Coach Card do not match the definition of the event.\r" +
           line("Elements: ", declared.required, counted.required) + "\r" +
           line("Hybrids: ", declared.hybrids, counted.hybrids) + "\r" +
           line("Acrobatics: ", declared.acrobatics, counted.acrobatics);
}

}  // namespace tw
