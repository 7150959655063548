#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cardeditor/card.h"
#include "cardeditor/coach_card.h"
#include "cardeditor/edition.h"
#include "platform/dialogs/ui.h"
#include "platform/files/atomic_write.h"
#include "platform/grid/string_grid.h"
#include "platform/xlsx/workbook.h"

// The coach card as a workbook, the `CoachCardSheet`: how the editor writes it for printing and
// for the meet manager, and reads it back for editing. One sheet, columns A to H:
//   A1           the title
//   A2:H7        labels (A:C) and values (D:H): club or federation, competition, phase and
//                event, theme, competitors, age group
//   A8           the version marker ("V3.0.5"), white on white
//   A10:H10      the column headings
//   A11:G35      the 25 element rows: TIME, PART, EL, BASE MARK, DECLARED DIFFICULTY, BONUS, DD
//   H11:H35      the row's check value (hidden: silver on silver)
//   A37:A39      the signature lines and the program's version
// Texts are windows-1252 bytes, as the editor keeps them.

namespace tw::cardeditor {

inline constexpr int kCardFirstSheetRow = 11;  // sheet row of element row 1
inline constexpr int kCardCheckColumn = 8;     // H
inline constexpr int kMaxCardPathLength = 218;

// The check value of element text `joined` (EL, BASE MARK, DECLARED DIFFICULTY, BONUS and DD
// run together): its CRC-16 as four upper-case hex digits, low byte first ("abc" gives
// "3897"); empty when `joined` is blank.
std::string CheckValue(std::string_view joined);
// The check value of element row `row` (1..25) of `elements`, from its cells as they stand.
std::string RowCheckValue(const StringGrid& elements, int row);

// "PRELIMS" or "FINALS".
std::string_view PhaseName(bool finals);

// The card's name: [age group "-"] event "-PRELIMS-"|"-FINALS-" club "-" competitors, made
// safe for a file name ("13-15-Women_Solo_Tech-PRELIMS-CLUB_A-JANE_DOE").
std::string CoachCardName(const CoachCard& card, const Edition& edition);
// The sheet's name: the card's name cut to 30 characters, with the characters a sheet name may
// not hold that a file name may ("[" and "]", an apostrophe at either end) made "_".
std::string CardSheetName(std::string_view cardName);

// The folder the editor keeps its cards in: "Sheets" in the program's folder.
std::filesystem::path SheetsFolder(const std::filesystem::path& programFolder);
// The file proposed for a card of that name: the Sheets folder, the name, ".xlsx", cut to its
// first 210 characters before the extension when the whole would be longer than 218.
std::filesystem::path ProposedCardPath(const std::filesystem::path& sheetsFolder,
                                       std::string_view cardName);
// A chosen path longer than 218 characters, cut as above; nothing when it fits.
std::optional<std::filesystem::path> CutCardPath(const std::filesystem::path& chosen);
// What the coach is told when the chosen path had to be cut.
std::string CardPathCutMessage(const std::filesystem::path& cut);

// Called as each element cell is written, for a progress notice: the cell's number (from 1) and
// the number of cells.
using CellWritten = std::function<void(int cell, int cells)>;

// The workbook of the card, ready to save.
Workbook BuildCoachCardSheet(const CoachCard& card, const Edition& edition,
                             const CellWritten& cellWritten = {});
// Builds and saves it at `path` in one go (the file is the new card or stays what it was), and
// creates the Sheets folder on the way when `path` lies in it. The message to show when the
// save failed; nothing when it worked.
std::optional<std::string> SaveCoachCardSheet(const CoachCard& card, const Edition& edition,
                                              const std::filesystem::path& path,
                                              const CellWritten& cellWritten = {});

// A card read from a workbook, or why it could not be.
struct LoadedCard {
    CoachCard card;
    std::string error;  // empty when the card was read whole

    explicit operator bool() const { return error.empty(); }
};

// Reads the card of the workbook at `path`. The phase, event, header fields and element rows
// come from the sheet; the event stays `current`'s when the sheet names none this edition
// knows. A workbook that cannot be read, or one whose DD cell is not a number, gives an error
// and no card: a card is taken whole or not at all.
LoadedCard ReadCoachCardSheet(const std::filesystem::path& path, const Edition& edition,
                              const CoachCard& current);

// Whether loading `path` would replace another card of the same name in the Sheets folder,
// which needs the coach's word first ("Coach Card : <name>\rAlready exists. Replace it?").
bool LoadReplacesSheetsCard(const std::filesystem::path& path,
                            const std::filesystem::path& sheetsFolder);
std::string ReplaceCardQuestion(const std::filesystem::path& path);
// Keeps a copy of a loaded card in the Sheets folder under its own name (nothing to do when it
// already lies there). The message to show when that failed.
std::optional<std::string> CopyCardIntoSheets(const std::filesystem::path& path,
                                              const std::filesystem::path& sheetsFolder);

// What a drop of files on the editor's window does: load the first existing workbook, or (in
// edition 2) import the first existing coach-card text file, whichever comes first.
struct DroppedCard {
    enum Kind { Nothing, Workbook, CardText } kind = Nothing;
    std::filesystem::path file{};
    bool oneAtATime = false;  // a workbook was taken from several: say so before loading it
};
DroppedCard ChooseDroppedCard(const std::vector<std::filesystem::path>& files,
                              const Edition& edition);
inline constexpr std::string_view kOneFileAtATime =
    "One file at a time please. I`ll take the first one.";

}  // namespace tw::cardeditor
