#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "data/competition.h"
#include "editor/record_editor.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/ui.h"

// The lists the operator edits by hand: the figures list (held in EditFile), the country code
// list "CountryNames.TWS" and the master club list. Each editor shows its list in a grid of
// three columns with the heading in row 0 and the records from row 1; a grid always keeps one
// record row, which may be empty.

namespace tw {

// ---- Figures list ----

// What an edit of one figure gives: code, degree of difficulty and description.
struct FigureRecord {
    std::string code;
    std::string dd;
    std::string description;
};

// The figures sorted by the text of `column` from row 1.
void SortFigures(StringGrid& figures, int column);
// Adds the figure (row 0) or replaces the figure of `row`, its texts trimmed, and sorts by
// `sortColumn`; the row the figure is on afterwards. Nothing, with "Blanks not permitted" shown,
// when a text is blank. The list is changed.
std::optional<int> StoreFigure(MainFormStore& store, Ui& ui, int row, const FigureRecord& figure,
                               int sortColumn);
// Removes the record of `row`; the last record stays. The list is changed.
void DeleteFigure(MainFormStore& store, int row);
// The row a search text finds from `selected` down, then from row 1 down to `selected`: a text
// beginning with 1, 2, 3 or 4 is sought at the start of the codes, any other at the start of the
// descriptions, letter case aside. Nothing for a blank text or when no row matches.
std::optional<int> SearchFigures(const StringGrid& figures, int selected, std::string_view text);

// ---- Country and club lists ----

inline constexpr std::string_view kCountryListFile = "CountryNames.TWS";
inline constexpr std::string_view kCountryListComment =
    "; Only to be modified by trained personel.";

enum class EditedListKind { Clubs = 3, Countries = 4 };

// A list as its editor holds it. Columns: code, name, region (clubs only).
struct EditedList {
    EditedListKind kind = EditedListKind::Clubs;
    StringGrid rows{3, 2};
    // The club file was missing: row 1 stands in for a club until the operator adds or changes
    // one, and is never written into the master list.
    bool standIn = false;
};

// The list read from its file in the data folder; a missing file gives the one default record.
// A file that is there but cannot be read also gives the default record, and sets `*error` to
// the reason: that list must not be written over the file.
EditedList ReadEditedList(const MainFormStore& store, EditedListKind kind, int* error = nullptr);
// The list's file in the data folder, whatever the case of its name on disk.
std::filesystem::path EditedListPath(const MainFormStore& store, EditedListKind kind);
// The text of the file: for countries the comment line, " - " and one "code - name" line a
// record; for clubs `today` ("yyyy-m-d") and one TAB-ended line of code, name and region a
// record. Texts are trimmed.
std::string EditedListText(const EditedList& list, std::string_view today);
// The file rewritten whole (the club list keeps its ".backup", as every master list does).
// False after the error box; the file is then as it was.
bool WriteEditedList(MainFormStore& store, Ui& ui, const EditedList& list, std::string_view today);
// Today as the club list dates itself: "yyyy-m-d".
std::string ClubListDate(Date today);

// The records sorted: clubs by name, countries by code.
void SortEditedList(EditedList& list);
// Adds (row 0) or changes the record of `row` from the record editor's club page: trimmed code,
// name and, for clubs, region. A participating new club takes part in the competition; a
// changed club is renamed in every grid that names it. False, with "Blanks not permitted"
// shown, for a blank name, and with a message for a country code that holds a "-".
bool StoreListRecord(Competition& competition, Ui& ui, EditedList& list, int row,
                     const ClubFields& fields);
// Removes the record of `row`; the last record stays.
void DeleteListRecord(EditedList& list, int row);

}  // namespace tw
