/*
 * Holds the practice marks of an event from set-up to file. SetupPracticeScores must run first,
 * since it sizes the practice grid and picks the page, which decides how a cell is written and
 * cut. Marks typed into the boxes go into the selected row through CommitPracticeRow, and
 * ShowPracticeMarks brings them back; loading fills the grid from the file's text and saving joins
 * the cells again. The 2022 page keeps its marks in a judge grid of its own, so the box functions
 * here leave it alone.
 */
#include "scoring/practice_scores.h"

#include <algorithm>

#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/ini/ini_file.h"
#include "scoring/entry_panel.h"
#include "scoring/practice2022.h"

namespace tw {

namespace {

constexpr std::string_view kJudgesSection = "Judges";
constexpr std::string_view kScoresSection = "Scores";

// Column of the practice grid that stands for column `col` of a scoring grid of `judges`
// judges a panel: the judges' columns give way to the five practice judges.
int PracticeColOf(int col, int judges) {
    // Columns before the judges keep their place; those after them move by the difference in
    // judges. With 7 judges a panel, the first column after the judges moves two to the left.
    return col < ScoringCol::FirstJudge ? col : col - judges + kPracticeJudges;
}

std::string JudgeKey(int panel, int judge, std::string_view field) {
    // Panel 2, judge 3 and field "name" make "Judge2-3name". Reading and writing both build their
    // keys here, so they cannot drift apart.
    return "Judge" + std::to_string(panel) + "-" + std::to_string(judge) + std::string(field);
}

// A piece of the classic page's cell: one panel's mark and three unused sub-fields.
std::string ClassicPiece(std::string_view mark) {
    std::string piece(mark);
    piece += "^0.0^0.0^0.0^";
    return piece;
}

// The zeros of one piece, in the page's own format and without the closing ";", which the callers
// add.
std::string BlankPiece(const PracticeScores& practice) {
    switch (practice.page) {
        case PracticePage::Classic:
            return ClassicPiece("0.0");
        case PracticePage::ThreePanel:
            return RepeatString("0.0^", PracticeScores::kBoxRows);
        case PracticePage::System2022:
            return DefaultPracticeString(practice.markRows2022 - 3);
    }
    return {};
}

int PiecesPerCell(const PracticeScores& practice) {
    // The classic page stores one piece per panel and the others a single piece per judge. At
    // least one is returned, so each judge takes up a place in the file's line.
    return practice.page == PracticePage::Classic ? std::max(1, practice.panels) : 1;
}

// The next piece of `rest`: the text before its next ";", the rest then cut through it; the
// whole rest when no ";" is left. A blank piece gives `blank`.
std::string TakePiece(std::string& rest, const std::string& blank) {
    // With no ";" left, end is npos and substr takes the whole text, which also covers an empty
    // rest.
    const size_t end = rest.find(';');
    std::string piece = rest.substr(0, end);
    rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
    return Trim(piece).empty() ? blank : piece;
}

// The marks of a stored cell's sub-fields, "^" after "^"; the closing ";" is no part of them.
std::vector<std::string> SubFields(std::string_view cell) {
    // The closing ";" would otherwise stick to the last mark. A closing "^" adds no empty field,
    // because the loop ends once the cell is used up: "7.0^6.5^;" and "7.0^6.5;" both give two
    // fields.
    if (!cell.empty() && cell.back() == ';') cell.remove_suffix(1);
    std::vector<std::string> fields;
    while (!cell.empty()) {
        const size_t end = cell.find('^');
        fields.emplace_back(cell.substr(0, end));
        if (end == std::string_view::npos) break;
        cell.remove_prefix(end + 1);
    }
    return fields;
}

// The ";"-separated pieces of a cell, without its closing ";".
std::vector<std::string> Pieces(std::string_view cell) {
    if (!cell.empty() && cell.back() == ';') cell.remove_suffix(1);
    std::vector<std::string> pieces;
    if (cell.empty()) return pieces;
    // Unlike SubFields, this keeps an empty piece at the end: "a;;" gives "a" and "", so the
    // panels after an empty one keep their numbers.
    while (true) {
        const size_t end = cell.find(';');
        pieces.emplace_back(cell.substr(0, end));
        if (end == std::string_view::npos) break;
        cell.remove_prefix(end + 1);
    }
    return pieces;
}

std::string BeforeCaret(std::string_view text) {
    return std::string(text.substr(0, text.find('^')));
}

// Only the test is trimmed; a text that is not blank comes back as it was, spaces included.
std::string MarkOr0(std::string text) { return Trim(text).empty() ? "0.0" : text; }

// The names over the practice judges' lists: the four figures or panels of a classic event's
// boxes, shown or not; the two panels of a 3-panel event and its third or, for a technical
// routine, "Elements"; the three panels of the 2022 system.
std::array<std::string, PracticeScores::kPanels> PracticePanelNames(const ScoringSession& session) {
    switch (session.panelKind) {
        case EntryPanelKind::ThreePanel: {
            const auto& captions = session.threePanelPanel.rowCaptions;
            return {captions[0], captions[1], session.technicalRoutine ? "Elements" : captions[2],
                    ""};
        }
        case EntryPanelKind::System2022:
            return {"Elem", "A/I", "STC", ""};
        default: {
            const auto& captions = session.classicPanel.rowCaptions;
            return {captions[0], captions[1], captions[2], captions[3]};
        }
    }
}

}  // namespace

void SetupPracticeScores(PracticeScores& practice, const ScoringSession& session) {
    practice.page = session.panelKind == EntryPanelKind::ThreePanel   ? PracticePage::ThreePanel
                    : session.panelKind == EntryPanelKind::System2022 ? PracticePage::System2022
                                                                      : PracticePage::Classic;
    // At least one panel, so that the classic page has a box line to show and a piece to store
    // even when the layout gives none.
    practice.panels = std::max(1, session.layout.panels);
    practice.technicalRoutine = session.technicalRoutine;
    practice.title = session.eventTitle;
    practice.panelNames = PracticePanelNames(session);
    // Names and boxes of an event set up earlier must not show through in this one.
    for (auto& panelJudges : practice.judges) panelJudges.fill({});
    for (auto& line : practice.boxes) line.fill("0.0");

    StringGrid& grid = practice.grid;
    // A fresh grid with as many rows as the scoring grid, so a row number means the same entry in
    // both. It has to exist before the copy, which stays within its bounds.
    grid = StringGrid(ScoringCol::Count(kPracticeJudges), session.ScoringGrid.RowCount());
    CopyScoringCells(practice, session);
    for (int judge = 1; judge <= kPracticeJudges; ++judge)
        grid.SetCell(PracticeScores::JudgeCol(judge), 0, "Prac " + std::to_string(judge));
    // One text per grid row, the heading included, so it can be indexed by the row number
    // directly.
    practice.laterJudges.assign(static_cast<size_t>(grid.RowCount()), {});
    // Without entries the heading row 0 is selected, and CommitPracticeRow refuses to store into
    // it.
    grid.SetCurrentRow(grid.RowCount() > 1 ? 1 : 0);
    grid.SetTopRow(1);
}

void CopyScoringCells(PracticeScores& practice, const ScoringSession& session) {
    const StringGrid& scoring = session.ScoringGrid;
    StringGrid& grid = practice.grid;
    const int judges = session.layout.judgesPerPanel;
    for (int row = 0; row < std::min(scoring.RowCount(), grid.RowCount()); ++row) {
        for (int col = 0; col < scoring.ColCount(); ++col) {
            // The official judges' marks are left out, and the practice judges' columns are not
            // written, so marks already there survive a new copy.
            if (col >= ScoringCol::FirstJudge && col < ScoringCol::FirstJudge + judges) continue;
            const int to = PracticeColOf(col, judges);
            if (to < grid.ColCount()) grid.SetCell(to, row, scoring.Cell(col, row));
        }
    }
}

std::string BlankPracticeCell(const PracticeScores& practice) {
    const std::string piece = BlankPiece(practice);
    std::string cell;
    // A classic event of two panels gets "0.0^0.0^0.0^0.0^;" twice; the other pages get one piece
    // and one ";".
    for (int p = 0; p < PiecesPerCell(practice); ++p) cell += piece + ";";
    return cell;
}

std::filesystem::path PracticeFilePath(const std::filesystem::path& dataFolder,
                                       std::string_view eventTitle, CodePage codePage) {
    return DiskFilePath(dataFolder / "Exports" / "Practice", eventTitle, ".pra", codePage);
}

std::vector<std::string> PracticeFileLines(const PracticeScores& practice,
                                           std::vector<std::string> existing) {
    // Starts from the lines already in the file, so the values below are written into that content
    // and not into an empty file.
    IniFile ini = IniFile::FromLines(std::move(existing));
    for (int judge = 1; judge <= kPracticeJudges; ++judge) {
        for (int panel = 1; panel <= PracticeScores::kPanels; ++panel) {
            const PracticeJudge& who =
                practice.judges[static_cast<size_t>(panel - 1)][static_cast<size_t>(judge - 1)];
            ini.WriteString(kJudgesSection, JudgeKey(panel, judge, "name"), who.name);
            ini.WriteString(kJudgesSection, JudgeKey(panel, judge, "prov"), who.province);
        }
    }
    const StringGrid& grid = practice.grid;
    // This is the number of grid rows with the heading, so 10 entries write 11. Reading goes by
    // the grid's own rows and does not use it.
    ini.WriteInteger(kScoresSection, "Count", grid.RowCount());
    const std::string blank = BlankPracticeCell(practice);
    for (int row = 1; row < grid.RowCount(); ++row) {
        std::string value;
        for (int judge = 1; judge <= kPracticeJudges; ++judge) {
            const std::string& cell = grid.Cell(PracticeScores::JudgeCol(judge), row);
            // A blank cell is written as full zeros. Left empty, it would lose its place when the
            // doubled separators are removed, and the next judge's marks would move into it.
            value += ";" + (Trim(cell).empty() ? blank : cell);
        }
        // Each stored cell ends with the separator that the next one starts with.
        for (size_t pair; (pair = value.find(";;")) != std::string::npos;) value.erase(pair, 1);
        // The later judges' text is added only after the separators have been collapsed, since an
        // empty piece in it must keep its ";". It starts straight with a piece, so the ";" before
        // it has to be there already.
        if (!value.ends_with(';')) value += ";";
        // The judges after the fifth as read, a blank one keeping the place of those after it.
        if (static_cast<size_t>(row) < practice.laterJudges.size())
            value += practice.laterJudges[static_cast<size_t>(row)];
        ini.WriteString(kScoresSection, "Team" + std::to_string(row), value);
    }
    return ini.Lines();
}

void ReadPracticeFileLines(PracticeScores& practice, const std::vector<std::string>& lines) {
    const IniFile ini = IniFile::FromLines(lines);
    for (int judge = 1; judge <= kPracticeJudges; ++judge) {
        for (int panel = 1; panel <= PracticeScores::kPanels; ++panel) {
            PracticeJudge& who =
                practice.judges[static_cast<size_t>(panel - 1)][static_cast<size_t>(judge - 1)];
            who.name = ini.ReadString(kJudgesSection, JudgeKey(panel, judge, "name"), "");
            who.province = ini.ReadString(kJudgesSection, JudgeKey(panel, judge, "prov"), "");
        }
    }
    StringGrid& grid = practice.grid;
    // Emptied before reading, so that later judges of a file read before are not written into this
    // one.
    practice.laterJudges.assign(static_cast<size_t>(grid.RowCount()), {});
    const std::string blank = BlankPiece(practice);
    const int pieces = PiecesPerCell(practice);
    for (int row = 1; row < grid.RowCount(); ++row) {
        // A row without a line in the file reads as ";", which becomes empty below and gives each
        // judge blank pieces.
        std::string rest = ini.ReadString(kScoresSection, "Team" + std::to_string(row), ";");
        // Drops the leading ";" that PracticeFileLines puts before the first judge; left in, it
        // would read as a blank first piece.
        if (!rest.empty()) rest.erase(0, 1);
        for (int judge = 1; judge <= kPracticeJudges; ++judge) {
            std::string cell;
            // Each judge takes as many pieces as a cell has: for a classic event of two panels,
            // judge 1 takes the first two, judge 2 the next two, and ten are used in all.
            for (int p = 0; p < pieces; ++p) cell += TakePiece(rest, blank) + ";";
            grid.SetCell(PracticeScores::JudgeCol(judge), row, std::move(cell));
        }
        // What the five judges did not take is kept as it stands, and PracticeFileLines adds it to
        // the row again.
        practice.laterJudges[static_cast<size_t>(row)] = std::move(rest);
    }
}

bool LoadPracticeFile(PracticeScores& practice, const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::error_code error;
    // A file that does not exist is no error: the lines stay empty, and reading them clears the
    // names and sets the marks to zeros.
    if (std::filesystem::exists(path, error)) {
        IniFile ini;
        // Leaves before anything in practice is touched, so the marks held so far remain.
        if (!ini.Load(path)) return false;
        lines = ini.Lines();
    }
    ReadPracticeFileLines(practice, lines);
    // The boxes are filled from the grid, so this must follow the reading.
    ShowPracticeMarks(practice);
    return true;
}

FileResult SavePracticeFile(const PracticeScores& practice, const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    IniFile existing;
    // A file that cannot be loaded is not written over; its error code and path go back to the
    // caller instead.
    if (int unreadable = 0; !existing.Load(path, &unreadable)) return {unreadable, path};
    return IniFile::FromLines(PracticeFileLines(practice, existing.Lines())).Save(path);
}

void ShowPracticeMarks(PracticeScores& practice) {
    const int row = practice.grid.CurrentRow();
    for (int judge = 1; judge <= kPracticeJudges; ++judge) {
        const std::string& cell = practice.grid.Cell(PracticeScores::JudgeCol(judge), row);
        const size_t j = static_cast<size_t>(judge - 1);
        if (practice.page == PracticePage::Classic) {
            const std::vector<std::string> pieces = Pieces(cell);
            // All four panels' boxes are set, whether or not the event uses them. A piece missing
            // from the cell shows as "0.0", so no mark of the entry shown before stays behind.
            for (size_t p = 0; p < PracticeScores::kPanels; ++p)
                practice.boxes[p][j] = MarkOr0(p < pieces.size() ? BeforeCaret(pieces[p]) : "");
        } else if (practice.page == PracticePage::ThreePanel) {
            const std::vector<std::string> fields = SubFields(cell);
            for (size_t line = 0; line < PracticeScores::kBoxRows; ++line)
                practice.boxes[line][j] = MarkOr0(line < fields.size() ? fields[line] : "");
        }
    }
}

PracticeCommitResult CommitPracticeRow(PracticeScores& practice, bool advance, bool timerRunning) {
    PracticeCommitResult result;
    // On the 2022 page, or while a commit is moving the selection, nothing is stored and the
    // result keeps its defaults.
    if (practice.commitInProgress || practice.page == PracticePage::System2022) return result;
    // While the timer runs the marks are still stored, but the selection stays on the entry.
    if (timerRunning) advance = false;
    // Set before the marks are checked, so a commit refused for an invalid box asks for the timer
    // as well.
    result.restartTimer = true;
    const int lines = practice.BoxLines();
    for (int line = 1; line <= lines; ++line) {
        for (int judge = 1; judge <= kPracticeJudges; ++judge) {
            std::string& box =
                practice.boxes[static_cast<size_t>(line - 1)][static_cast<size_t>(judge - 1)];
            const NormalisedMark mark = NormaliseScoreEdit(box);
            // The normalised text is written back to the box even when the mark is not valid.
            box = mark.text;
            // Only the first invalid box is reported, going through the judges line by line, but
            // the loop runs on so that the remaining boxes are normalised too.
            if (!mark.valid && !result.invalidBox) result.invalidBox = std::pair{line, judge};
        }
    }
    // One invalid mark holds back the whole row, so an entry is never stored half updated.
    if (result.invalidBox) return result;

    StringGrid& grid = practice.grid;
    const int row = grid.CurrentRow();
    const int last = grid.RowCount() - 1;
    // Row 0 is the heading. The boxes are already normalised here, but stored stays unset.
    if (row < 1 || row > last) return result;
    for (int judge = 1; judge <= kPracticeJudges; ++judge) {
        const size_t j = static_cast<size_t>(judge - 1);
        std::string cell;
        if (practice.page == PracticePage::Classic) {
            for (int p = 0; p < practice.panels; ++p)
                cell += ClassicPiece(practice.boxes[static_cast<size_t>(p)][j]) + ";";
        } else {
            // All the box rows are stored, even those the event does not show, so a field's
            // position is its line. No "^" follows the last one, unlike in a blank piece;
            // SubFields reads both alike.
            for (size_t line = 0; line < PracticeScores::kBoxRows; ++line)
                cell += (line > 0 ? "^" : "") + MarkOr0(practice.boxes[line][j]);
            cell += ";";
        }
        grid.SetCell(PracticeScores::JudgeCol(judge), row, std::move(cell));
    }
    result.stored = true;

    // The flag is up only while the selection moves; a commit started in that time returns at the
    // top without storing.
    practice.commitInProgress = true;
    const int statusCol = ScoringCol::Status(kPracticeJudges);
    // Moves past scratched entries, but settles on the last row even if it is scratched.
    if (advance && row < last) {
        int next = row + 1;
        while (next < last && grid.Cell(statusCol, next) == "SCR") ++next;
        grid.SetCurrentRow(next);
    } else if (advance && (practice.page == PracticePage::ThreePanel || practice.panels > 2)) {
        grid.SetCurrentRow(1);
        grid.SetTopRow(1);
    }
    practice.commitInProgress = false;
    // Comes after the move, so the boxes show the entry now selected, or the stored marks again if
    // it did not change.
    ShowPracticeMarks(practice);
    return result;
}

std::pair<int, int> NextPracticeChitBox(const PracticeScores& practice, int line, int judge) {
    const int lines = practice.panels == 2 ? PracticeScores::kBoxRows : 3;
    // From judge 5 the path goes to judge 1 of the next line, and from the last line back to the
    // first box.
    if (judge == kPracticeJudges) return line < lines ? std::pair{line + 1, 1} : std::pair{1, 1};
    // For judges 1 to 4 the path runs down the column and then to the top of the next judge's:
    // with three lines, (3, 2) leads to (1, 3). After judge 4 it returns to judge 1.
    if (line < lines) return {line + 1, judge};
    return {1, judge == 4 ? 1 : judge + 1};
}

void ClearPracticeScores(PracticeScores& practice) {
    if (practice.page == PracticePage::System2022) return;
    StringGrid& grid = practice.grid;
    // Built once for all cells. Zeros are stored rather than empty texts, the same form a file
    // without marks is read into.
    const std::string zero = BlankPracticeCell(practice);
    for (int row = 1; row < grid.RowCount(); ++row)
        for (int judge = 1; judge <= kPracticeJudges; ++judge)
            grid.SetCell(PracticeScores::JudgeCol(judge), row, zero);
    if (grid.RowCount() > 1) grid.SetCurrentRow(1);
    grid.SetTopRow(1);
    // The boxes still hold the marks from before the clearing until they are filled again.
    ShowPracticeMarks(practice);
}

std::vector<std::string> PracticeCellLines(const PracticeScores& practice, std::string_view cell) {
    std::vector<std::string> lines;
    if (practice.page == PracticePage::Classic) {
        for (const std::string& piece : Pieces(cell)) lines.push_back(BeforeCaret(piece));
        // Brings the list to one line per panel: missing panels become empty texts and surplus
        // pieces are cut off.
        lines.resize(static_cast<size_t>(practice.panels));
        return lines;
    }
    const std::vector<std::string> fields = SubFields(cell);
    if (practice.page == PracticePage::ThreePanel) {
        lines = fields;
        lines.resize(static_cast<size_t>(practice.technicalRoutine ? PracticeScores::kBoxRows
                                                                   : practice.panels));
        return lines;
    }
    // 2022: the elements' mean, the impression's mean and the deductions the counts make.
    auto value = [&](int index) -> long double {
        // A short or empty cell counts as zeros for the fields it lacks, so the three lines are
        // returned in any case.
        if (index >= static_cast<int>(fields.size())) return 0;
        return StrToFloatDef(Trim(fields[static_cast<size_t>(index)]), 0);
    };
    const int elements = std::max(0, practice.markRows2022 - 3);
    long double elementSum = 0;
    for (int index = 0; index < elements; ++index) elementSum += value(index);
    long double impressionSum = 0;
    for (int index = elements; index < elements + 3; ++index) impressionSum += value(index);
    // The counts weigh 0.1, 0.5 and 3 points each: counts of 2, 1 and 0 make 0.2 + 0.5 = 0.70.
    const long double deductions = 0.1L * value(elements + 3) + 0.5L * value(elements + 4) +
                                   3 * value(elements + 5);
    // With no elements the mean is given as 0 and not divided. The impression is divided by 3 even
    // when some of its marks are missing.
    return {FormatFloat("0.00", elements > 0 ? elementSum / elements : 0),
            FormatFloat("0.00", impressionSum / 3), FormatFloat("0.00", deductions)};
}

}  // namespace tw
