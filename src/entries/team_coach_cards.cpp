// The team builder's coach-card panel: importing, reloading and clearing the selected entry's
// card, and reading every card of the event again after its entries were replaced.

#include <system_error>

#include "cardeditor/card_workbook.h"
#include "data/grid_layouts.h"
#include "data/text_helpers.h"
#include "entries/coach_card_editor.h"
#include "entries/team_builder.h"
#include "platform/files/atomic_write.h"
#include "platform/files/file_read.h"
#include "scoring/scoring2022.h"

namespace tw {

namespace {

namespace fs = std::filesystem;
namespace Col = CompetingTeamsCol;

// A card name read from a file is used as a path under "Sheets" only when it is a plain,
// safe file name; anything else names no card.
std::optional<fs::path> SafeAssignedCard(const fs::path& sheets, std::string_view name) {
    if (!IsCardFileName(name)) return std::nullopt;
    return AssignedCoachCard(sheets, name);
}

// The paths are compared by the file they lead to, not by spelling. A file that does not exist yet
// gives false instead of an exception, so a first import counts as a different file and gets
// copied.
bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

}  // namespace

fs::path TeamBuilder::SheetsFolder() const { return CoachCardSheets(store().DataFolder); }

// Works on the selected entry. Checks and questions come first, then the read, the copy into
// Sheets, the warnings and last the grid writes. Each refusal returns before the first card cell
// is set, so the entry keeps the card it had.
void TeamBuilder::ImportCoachCard(const fs::path& workbook, bool quiet) {
    if (alphabetical_) return;
    const int row = SelectedEntry();
    const int target = EntryRow(row);
    // Row 0 means the list entry has no row in GridTeamComposition yet. It is stored first and its
    // row looked up again, because the card's cells are written by that row number.
    if (target == 0) StoreEntry(row, false);
    const int entry = EntryRow(row);
    const fs::path sheets = SheetsFolder();
    const std::string name = CardFileName(workbook.filename().string());
    const fs::path destination = sheets / name;
    // The length is that of the whole destination path, so a deep data folder leaves less room for
    // the name. A path exactly at the limit passes; one 5 characters over is refused with "5
    // characters too long".
    const int length = static_cast<int>(Trim(destination.string()).size());
    if (length > cardeditor::kMaxCardPathLength) {
        const std::string over = std::to_string(length - cardeditor::kMaxCardPathLength);
        ui_.Message(MessageKind::Warning,
                    {"The file name is " + over + " characters too long.\rPlease rename it "
                                                  "before importing.",
                     "Le nom du fichier est " + over +
                         " characteres trop longue.\rSVP renommer le fichier avant "
                         "l`importation."});
        return;
    }
    // A reload passes the file that already lies in Sheets. It must not ask about replacing
    // itself, nor be written over itself.
    const bool inPlace = SameFile(workbook, destination);
    std::error_code error;
    if (!inPlace && fs::exists(destination, error) &&
        ui_.Ask("Coach Card : " + name + "\rAlready exists. Replace it?", Buttons::YesNo) !=
            Answer::Yes)
        return;

    // The card is taken whole or not at all: read and checked before the copy and the entry
    // change.
    const CoachCardContents card = ReadCoachCardContents(workbook);
    if (!card) {
        ui_.Message(MessageKind::Error, card.error);
        return;
    }
    if (!inPlace) {
        // The result is not looked at here; the write below decides whether the import goes on.
        fs::create_directories(sheets, error);
        int readError = 0;
        // A failed read is turned into the same result type as a failed write, so one branch
        // reports both.
        const std::optional<std::string> bytes = ReadFileBytes(workbook, &readError);
        const FileResult written =
            bytes ? WriteFileAtomic(destination, *bytes) : FileResult{readError, workbook};
        if (!written) {
            ui_.Message(MessageKind::Error, "The Coach Card could not be copied to\r" +
                                                sheets.string() + "\r" +
                                                std::error_code(written.error,
                                                                std::generic_category())
                                                    .message());
            return;
        }
    }

    if (!quiet && !CurrentCardFormat(card.marker))
        ui_.Message(MessageKind::Warning,
                    "This coach card was created using an older version of the Coach Card "
                    "software.\rPlease notify the creator that they should be using version 3.0 "
                    "or higher.");
    if (!quiet && card.modified) {
        std::string elements;
        for (const std::string& element : card.reportedElements) elements += " " + element;
        ui_.Message(MessageKind::Warning,
                    "This Coach Card appears to have been modified.\rPlease check it "
                    "carefully.\rElements: " +
                        elements);
    }
    // A difference from the timetable's counts only warns; the card is still stored.
    const CardPartCounts counted = CountCardParts(card.elements);
    if (!quiet && counted != event_.declaredParts)
        ui_.Message(MessageKind::Warning, PartCountMessage(event_.declaredParts, counted));

    StringGrid& sheetsGrid = store().GridTeamSheets;
    // Element e sits at index e - 1 of the card, in row e of GridElements, and in its own group of
    // columns in the entry's single GridTeamSheets row. Field 0 of element 3 goes from
    // elements[2][0] to column 0, row 3, and to column ElementField(3, 0).
    for (int e = 1; e <= kCardElements; ++e) {
        const CardElementRow& fields = card.elements[static_cast<size_t>(e - 1)];
        for (int f = 0; f < kCardFields; ++f) {
            std::string value = fields[static_cast<size_t>(f)];
            if (f == TeamSheetCol::Difficulty) {
                StoredDD dd = NormaliseCardDD(fields[TeamSheetCol::Element], value);
                // Shown even when quiet, as the value stored may depend on it.
                if (dd.message) ui_.Message(MessageKind::Warning, *dd.message);
                value = std::move(dd.value);
            }
            GridElements.SetCell(f, e, value);
            sheetsGrid.SetCell(TeamSheetCol::ElementField(e, f), entry, value);
        }
    }
    // Only the file name is kept, not the path; a reload looks it up under Sheets again.
    GridCompetingTeams.SetCell(Col::CoachCardFile, row, name);
    store().GridTeamComposition.SetCell(EntryCol::CoachCardFile, entry, name);
    status_.coachCard = name;
    if (!quiet) previewRequested_ = true;
}

// Not quiet, so the warnings and the preview request come as with a first import. When the card is
// not found, the assignment stays, unlike in ReloadAllCoachCards.
void TeamBuilder::ReloadCoachCard() {
    if (alphabetical_ || SelectedEntry() == 0) return;
    const std::string& name = GridCompetingTeams.Cell(Col::CoachCardFile, SelectedEntry());
    if (const std::optional<fs::path> card = SafeAssignedCard(SheetsFolder(), name))
        ImportCoachCard(*card, false);
    else
        ui_.Message(MessageKind::Warning, "Could not find Coach Card: " + name);
}

void TeamBuilder::ReloadAllCoachCards(const CardProgress& progress) {
    if (alphabetical_) return;
    const int count = GridCompetingTeams.RowCount() - 1;
    if (progress) progress(0, count);
    for (int row = 1; row <= count; ++row) {
        // ImportCoachCard takes no row and acts on the selection, so each entry is selected before
        // its card is read.
        SelectEntry(row);
        // A copy, since the import rewrites this very cell.
        const std::string name = GridCompetingTeams.Cell(Col::CoachCardFile, row);
        if (!name.empty()) {
            if (const std::optional<fs::path> card = SafeAssignedCard(SheetsFolder(), name)) {
                ImportCoachCard(*card, true);
            } else {
                ui_.Message(MessageKind::Warning, "Could not find Coach Card: " + name +
                                                      "\rThe assignment will be removed.");
                GridCompetingTeams.SetCell(Col::CoachCardFile, row, "");
                store().GridTeamComposition.SetCell(EntryCol::CoachCardFile, EntryRow(row), "");
                status_.coachCard.clear();
            }
        }
        // Entries without a card count too: three entries report 0, 1, 2 and 3 of 3.
        if (progress) progress(row, count);
    }
    if (count >= 1) SelectEntry(1);
}

void TeamBuilder::ClearCoachCard() {
    const int row = SelectedEntry();
    if (alphabetical_ || row == 0) return;
    const int entry = EntryRow(row);
    GridCompetingTeams.SetCell(Col::CoachCardFile, row, "");
    status_.coachCard.clear();
    // An entry not stored yet has nothing to clear in the competition's grids, only in the list
    // and on screen.
    if (entry > 0) {
        StringGrid& entries = store().GridTeamComposition;
        entries.SetCell(EntryCol::CoachCardFile, entry, "");
        // The element scores of the 2022 system are kept in the fourth panel's cell.
        entries.SetCell(EntryCol::Panel4Marks, entry, "");
        for (int e = 1; e <= kCardElements; ++e)
            for (int f = 0; f < kCardFields; ++f)
                store().GridTeamSheets.SetCell(TeamSheetCol::ElementField(e, f), entry, "");
    }
    // Runs over the grid's own column count, so columns beyond the card's fields are emptied too.
    // Row 0 is left alone.
    for (int e = 1; e <= kCardElements; ++e)
        for (int f = 0; f < GridElements.ColCount(); ++f) GridElements.SetCell(f, e, "");
}

void TeamBuilder::DropFiles(const std::vector<fs::path>& files) {
    if (alphabetical_) return;
    // An empty list gets the same message as several files.
    if (files.size() != 1) {
        ui_.Message(MessageKind::Warning, "One file at a time please.");
        return;
    }
    std::error_code error;
    // A dropped folder, or a path that cannot be examined, is passed over without a message.
    if (fs::is_regular_file(files.front(), error)) ImportCoachCard(files.front(), false);
}

StringGrid TeamBuilder::CoachCardPreview() const {
    // The total comes from the timetable, not from the card: 5 required, 3 hybrids and 1 acrobatic
    // give 9, whatever the card holds.
    const CardPartCounts& parts = event_.declaredParts;
    return CoachCardView(GridElements, parts.required + parts.hybrids + parts.acrobatics,
                         event_.mixedDuet);
}

}  // namespace tw
