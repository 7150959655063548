#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"

// Swimmers with their entries, event entries, officials and coaches read from rows pasted out of
// a spreadsheet program: one record a line, fields separated by TAB. The text comes from the
// window as windows-1252 bytes; a line break is CR LF, a bare CR or a bare LF, and NUL bytes are
// dropped. Fields a line lacks read as empty.

namespace tw {

// The pasted text, a line per worksheet row, without the line ends (CR, LF or both); NUL
// characters are dropped.
std::vector<std::string> PastedLines(std::string_view text);
// Field `n` (from 1) of a line; empty beyond its last field.
std::string PastedField(std::string_view line, int n);
// Blank lines and heading lines ("LAST NAME" in any case) hold no record.
bool IsRecordLine(std::string_view line);

// The master club whose name begins with the text (letter case aside), upper-cased; the text
// trimmed and upper-cased when none does.
std::string MatchClubName(const StringGrid& allClubs, std::string_view text);
// The first item of the country list ("code - name") that begins with the text, letter case
// aside; the trimmed text when none does.
std::string MatchCountryItem(const std::vector<std::string>& countryItems, std::string_view text);
// The age-group slot's name as stored when the trimmed text names one, letter case aside; the
// trimmed text otherwise.
std::string MatchAgeGroupName(const AgeGroupTableType& groups, std::string_view text);
// "1" to "50": the first slot of that name, letter case aside; "0" when none.
std::string AgeGroupNumberByName(const AgeGroupTableType& groups, std::string_view name);

// The entry of `members` (names without the ";" frame) and its empty coach card, as new last
// rows.
void AddEntryRow(MainFormStore& store, std::string_view members, std::string_view groupNumber,
                 std::string_view eventType, std::string_view roundType, std::string_view club);

// What an import read.
struct PasteCounts {
    int records = 0;
    int entries = 0;
};

// Every record line becomes a swimmer of the master list, the participants and the Swimmers
// page, its club taking part; with `autoRegister` figures and solos are entered in their events
// of the timetable. `countryItems` is the record editor's country list.
PasteCounts ImportRegistrationLines(Competition& competition, std::string_view pasted,
                                    const std::vector<std::string>& countryItems,
                                    bool autoRegister);

// The swimmers of the pasted workbook (its first two lines are headings; a record line begins
// with a digit, its membership number in field 7) flagged in swimmer column `column` of the
// three swimmer grids. Each line's number found in no record of a grid adds that grid's message.
struct EventEntriesResult {
    int flagged = 0;
    std::vector<std::string> messages;
};
EventEntriesResult ImportEventEntryLines(Competition& competition, std::string_view pasted,
                                         int column);

// Lines that hold a record: zero leaves the officials or coaches as they are.
int CountRecordLines(std::string_view pasted);

// The officials of the competition become the pasted ones, each taking part; the lists keep
// their headings.
int ReplaceOfficials(Competition& competition, std::string_view pasted);
// The coaches of the competition become the pasted ones, each taking part.
int ReplaceCoaches(Competition& competition, std::string_view pasted,
                   const std::vector<std::string>& countryItems);

}  // namespace tw
