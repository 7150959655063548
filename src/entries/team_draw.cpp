// The team builder's side of the draw: accepting a drawn order, and the draw file saved from
// the list or restored into it.

#include <algorithm>
#include <tuple>
#include <system_error>

#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/member_grids.h"
#include "data/text_helpers.h"
#include "entries/team_builder.h"
#include "platform/convert/convert.h"
#include "platform/files/data_path.h"
#include "platform/files/file_read.h"
#include "platform/text/cp1252_literal.h"

namespace tw {

namespace {

namespace fs = std::filesystem;
namespace Col = CompetingTeamsCol;


// Entries with these statuses keep them when a draw is restored, so a scratch made after the draw
// was saved is not undone.
bool Withdrawn(std::string_view status) { return status == "SCR" || status == "DSQ"; }

}  // namespace

// Copies the drawn rows over the list by position, below the heading. The smaller row count sets
// the limit, so rows beyond the shorter grid are neither read nor written. The status display is
// refreshed last because the selected row may now hold a different entry.
void TeamBuilder::AcceptDraw(const StringGrid& drawn) {
    if (alphabetical_) return;
    const int rows = std::min(drawn.RowCount(), GridCompetingTeams.RowCount());
    for (int row = 1; row < rows; ++row) GridCompetingTeams.SetRow(row, drawn.Row(row));
    RenumberStartOrder();
    if (SelectedEntry() > 0) ShowEntryStatus(SelectedEntry());
}

// The folder is ensured on each call, before its path is handed to a file dialog or a save.
fs::path TeamBuilder::DrawsFolder() const {
    constexpr std::string_view kDraws = "\\Exports\\Draws\\";
    EnsureFolder(store().DataFolder, kDraws);
    return DataPath(store().DataFolder, kDraws);
}

std::string TeamBuilder::ProposedDrawName() const {
    return DiskFileName(CardFileName(EventTitle()), ".drw", CompetitionCodePage(store().Settings),
                        ReservedCharacters::AsCleaned);
}

// Writes whichever grid it is given: the draw window passes its drawn order, and RestoreDraw
// passes the current list as a backup. A failure is reported here, so callers need only act on the
// false result.
bool TeamBuilder::SaveDraw(const fs::path& path, const StringGrid& grid) {
    const FileResult written = SaveDrawFile(path, grid);
    if (written) return true;
    const std::string why = std::error_code(written.error, std::generic_category()).message();
    const CodePage codePage = CompetitionCodePage(store().Settings);
    ui_.Message(MessageKind::Error,
                {"The draw could not be saved as\r" + ShownPath(path, codePage) + "\r" + why,
                 std::string("Le tirage n'a pu être enregistré sous\r"_w) +
                     ShownPath(path, codePage) + "\r" + why});
    return false;
}

// Restores a draw in one of two ways: YES re-orders the entries already in the event, NO replaces
// them with the file's. Before that answer the list is not touched, so an unreadable file, a
// failed backup or a cancel leaves it as it was.
void TeamBuilder::RestoreDraw(const fs::path& file, const CardProgress& progress) {
    if (alphabetical_) return;
    // The file is read and checked whole before anything is written.
    int readError = 0;
    const std::optional<std::string> bytes = ReadFileBytes(file, &readError);
    if (!bytes) {
        ui_.Message(MessageKind::Error,
                    "The draw file could not be read:\r" + file.string() + "\r" +
                        std::error_code(readError, std::generic_category()).message());
        return;
    }
    const DrawFileRows read = ReadDrawFile(*bytes);
    if (!read) {
        ui_.Message(MessageKind::Warning, read.error);
        return;
    }
    // The current list must be on disk before it is changed, so a failed save ends the restore.
    // The chosen file is already in memory by now, which lets temp.drw itself be restored although
    // this line overwrites it.
    if (!SaveDraw(DrawsFolder() / "temp.drw", GridCompetingTeams)) return;
    const Answer answer =
        ui_.Ask("Press YES if you are importing a draw for this event.\rPress NO if these "
                "swimmers/teams are from another event.",
                Buttons::YesNoCancel);
    if (answer == Answer::Cancel) return;
    StringGrid& list = GridCompetingTeams;
    if (answer == Answer::Yes) {
        ui_.Message(
            MessageKind::Information,
            {"Only swimmers/teams in the current event will be re-ordered.\rIf you made "
             "scratches, they will stay scratched\rIf you deleted swimmers they will stay deleted",
             "Seulement les nageuses/équipes dans l`épreuve courrant seront remit en "
             "ordre.\rLes nageuses Effacer (N`a pas débuter) vont garder leur status\rSi vous "
             "avez supprimer des nageuses, ils restent supprimer."_w});
        // The event's own entries take the file's order in place: each keeps its scores,
        // status, members and card; those the file does not name follow.
        struct Placed {
            // A list row matched by the file, with the file's start number, its late flag and its
            // position in the file as the last tie-break.
            int row;
            int number;
            bool late;
            size_t order;
        };
        std::vector<Placed> named;
        // Indexed by list row, with the heading's place unused. It stops two lines with the same
        // swimmers from claiming one entry, and later tells which entries the file did not name.
        std::vector<bool> taken(static_cast<size_t>(list.RowCount()), false);
        for (size_t i = 0; i < read.rows.size(); ++i) {
            const auto& fields = read.rows[i];
            for (int row = 1; row < list.RowCount(); ++row) {
                // Entries are matched by the exact text of their swimmers. The first free match
                // wins, and a line of the file without a match is dropped.
                if (taken[static_cast<size_t>(row)] ||
                    list.Cell(Col::Swimmers, row) != fields[Col::Swimmers])
                    continue;
                taken[static_cast<size_t>(row)] = true;
                // A scratched or disqualified entry keeps its status and pre-swimmer flag, but it
                // still takes its late flag and its place from the file.
                if (!Withdrawn(list.Cell(Col::Status, row))) {
                    list.SetCell(Col::PreSwimmer, row, fields[Col::PreSwimmer]);
                    list.SetCell(Col::Status, row,
                                 fields[Col::PreSwimmer] == "1" ? std::string(kPreDrawnStatus) : "OK");
                }
                list.SetCell(Col::Late, row, fields[Col::Late]);
                named.push_back({row, StrToInt(fields[Col::Number]), fields[Col::Late] == "1", i});
                break;
            }
        }
        // Ordered by number, then entries that are not late before late ones, then file order.
        // Lines numbered 3 late, 3 and 1 come out as 1, 3, 3 late.
        std::stable_sort(named.begin(), named.end(), [](const Placed& a, const Placed& b) {
            return std::tie(a.number, a.late, a.order) < std::tie(b.number, b.late, b.order);
        });
        std::vector<int> order;
        // Pre-swimmers go first, then the rest; within each part the entries named by the file
        // precede the others, which keep their list order. If row 3 is the pre-swimmer, the file
        // names 3, 4, 1 and row 2 is unnamed, the order is 3, 4, 1, 2. Each row below the heading
        // lands in the order exactly once.
        for (const bool pre : {true, false}) {
            for (const Placed& placed : named)
                if ((list.Cell(Col::Status, placed.row) == kPreDrawnStatus) == pre) order.push_back(placed.row);
            for (int row = 1; row < list.RowCount(); ++row)
                if (!taken[static_cast<size_t>(row)] && (list.Cell(Col::Status, row) == kPreDrawnStatus) == pre)
                    order.push_back(row);
        }
        // The rows are read from a copy, since writing in place would overwrite rows still to be
        // moved. Index 0 of the order goes to row 1, below the heading.
        const StringGrid before = list;
        for (size_t at = 0; at < order.size(); ++at)
            list.SetRow(static_cast<int>(at) + 1, before.Row(order[at]));
    } else {
        // Entries from another event replace this event's.
        std::vector<int> targets;
        for (int row = 1; row < list.RowCount(); ++row)
            if (const int target = EntryRow(row); target > 0) targets.push_back(target);
        // Deleted from the highest row down, so the remaining targets still point at their own
        // entries.
        std::sort(targets.rbegin(), targets.rend());
        for (const int target : targets) {
            DeleteGridRow(store().GridTeamComposition, target);
            DeleteGridRow(store().GridTeamSheets, target);
        }
        FillTeamBuilder();
        for (const auto& fields : read.rows) {
            const int row = list.RowCount();
            list.SetRowCount(row + 1);
            // Each row of the file must hold at least Col::Count fields; further ones are left
            // out.
            list.SetRow(row, std::vector<std::string>(fields.begin(), fields.begin() + Col::Count));
            // The file's source row and group belong to the event it was saved from. They are
            // replaced before StoreEntry, so the row is not tied to an entry already stored there.
            list.SetCell(Col::SourceRow, row, "0");
            list.SetCell(Col::Group, row, event_.group);
            list.SetCell(Col::SwimmerCount, row,
                         std::to_string(CountListItems(list.Cell(Col::Swimmers, row))));
            StoreEntry(row, false);
        }
        // Sorted in this branch alone, as the other has already put each row in its place.
        SortCompetingTeams(list);
    }
    RenumberStartOrder();
    ReloadAllCoachCards(progress);
    ui_.Message(MessageKind::Information,
                {"Done\rYour old draw was saved as temp.drw if you need to restore it!",
                 "Fini\rLa tirage existante a été sauvegarder sous temp.drw si vous devez le "
                 "restaurer!"_w});
}

}  // namespace tw
