/*
 * Turns console messages into changes of the scoring session, and the session into briefings for
 * the consoles. HandleClientMessage answers logins and departures itself and hands marks, moves
 * and connection details to ApplyConsoleData, which picks the place to write from the command, the
 * sender's role and the kind of panel. Score data is checked whole before any of it is written, so
 * a refused field leaves the entry as it was. SendCurrentRoutine goes the other way and describes
 * the routine in hand. Frames, log lines and requested moves are gathered in the ConsoleOutbox for
 * the caller to act on.
 */
#include "devices/console_client.h"

#include <algorithm>
#include <cctype>

#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/text/blanks.h"
#include "scoring/entry_panel.h"
#include "scoring/judge_grids.h"

namespace tw {

namespace {

using namespace ctl;

// A range that runs past the end is refused, so callers may read those characters once this has
// returned true. A count of zero passes.
bool Digits(std::string_view text, size_t from, size_t count) {
    if (from + count > text.size()) return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                       text.begin() + static_cast<std::ptrdiff_t>(from + count),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The text up to `separator`, which is passed; the rest of the data when it runs short.
std::string_view Take(std::string_view& rest, char separator) {
    // Once the data has run out, each further call gives a blank field. Callers rely on this:
    // missing fields read as blanks, and whatever is left after the last expected field is
    // surplus.
    const size_t end = rest.find(separator);
    std::string_view field = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return field;
}

// A field with a character that would break the entry's score strings.
bool Unstorable(std::string_view field) {
    return field.find_first_of(";^|") != std::string_view::npos;
}

// A field that was not accepted, with its place and text for the scores log.
struct Refusal {
    int field = 0;  // 1 for the first field of the data
    std::string text;
};

// The first field of `fields` that `accepts` refuses.
template <typename Check>
std::optional<Refusal> FirstRefused(const std::vector<std::string_view>& fields, Check accepts,
                                    int firstNumber = 1) {
    // The storage check comes first and holds for every kind of field, whatever `accepts` would
    // say. `firstNumber` lets a later group go on counting: the second of the further sync counts
    // is field 5.
    for (size_t i = 0; i < fields.size(); ++i)
        if (Unstorable(fields[i]) || !accepts(fields[i]))
            return Refusal{firstNumber + static_cast<int>(i), std::string(fields[i])};
    return std::nullopt;
}

void Refused(ConsoleOutbox& out, std::string_view sender, const Refusal& refusal) {
    out.scoresLog.push_back(std::string(sender) + " field " + std::to_string(refusal.field) +
                            " refused: \"" + ConsoleLogText(refusal.text) +
                            "\"; the marks were not taken");
}

void Surplus(ConsoleOutbox& out, std::string_view sender) {
    out.scoresLog.push_back(std::string(sender) +
                            " sent more fields than the entry has places; the marks were not taken");
}

// Tells the sender that its data was taken. Callers reach this only after their field checks, so a
// console whose marks were refused gets no "TX".
void Acknowledge(const ConsoleScene& scene, std::string_view sender, ConsoleOutbox& out) {
    std::string data(sender);
    data += DC1;
    out.viaClient.push_back(ManagerFrame(scene.info, "TX", data));
}

// Data without the separator is returned whole, so a console that sends no leading part is still
// read.
std::string_view AfterFirst(std::string_view data, char separator) {
    const size_t at = data.find(separator);
    return at == std::string_view::npos ? data : data.substr(at + 1);
}

// A place the console sent nothing for becomes blank, which clears an older mark there.
std::string Field(std::vector<std::string_view>& fields, size_t i) {
    return i < fields.size() ? std::string(fields[i]) : std::string();
}

// Score data of a 2022 console of role r.
void ApplyScoreData2022(ConsoleScene& scene, const ClientFrame& frame, int r,
                        ConsoleOutbox& out) {
    JudgeGridPanel& panel = scene.session.panel2022;
    StringGrid& grid = panel.JudgeGrid;
    const int n = panel.elements.ElementCount;
    // Judges' columns start at 2, so five judges end at column 6.
    const int lastJudgeCol = panel.judges + 1;
    std::string_view data = frame.data;
    auto refuse = [&](const std::optional<Refusal>& refusal) {
        if (refusal) Refused(out, frame.sender, *refusal);
        return refusal.has_value();
    };
    if (r >= 1 && r <= 10) {
        const bool elements = r <= 5;
        // Roles 1 to 5 mark the elements and 6 to 10 the three rows below them, both in columns 2
        // to 6: with 7 elements, role 8 writes column 4, rows 8 to 10.
        const int col = elements ? r + 1 : r - 4;
        const int rows = elements ? n : 3;
        const int firstRow = elements ? 1 : n + 1;
        std::vector<std::string_view> fields =
            SplitFrameFields(elements ? AfterFirst(data, DC1) : data, DC2);
        if (static_cast<int>(fields.size()) > rows) return Surplus(out, frame.sender);
        if (refuse(FirstRefused(fields, ConsoleMarkField2022))) return;
        // The role may be valid while this event has fewer judges or rows; writing would then fall
        // outside the grid.
        if (col > lastJudgeCol || firstRow + rows > grid.RowCount()) {
            out.scoresLog.push_back(frame.sender + " judges no seat of this event");
            return;
        }
        // From here on nothing can be refused. All rows are written, so a message with three of
        // five marks blanks the last two.
        Acknowledge(scene, frame.sender, out);
        for (int i = 0; i < rows; ++i)
            grid.SetCell(col, firstRow + i, Field(fields, static_cast<size_t>(i)));
    } else if (r >= 11 && r <= 13) {
        const int judge = r - 10;
        // A sync console without a seat gets its acknowledgement, but its counts are not taken and
        // the panel does not count as changed.
        if (judge > panel.elements.SyncJudgeCount) {
            Acknowledge(scene, frame.sender, out);
            return;
        }
        std::string_view rest = AfterFirst(data, DC1);
        std::vector<std::string_view> counts;
        // The first three counts end in three different separators, while the further ones are all
        // divided by DC4.
        counts.push_back(Take(rest, DC2));
        counts.push_back(Take(rest, DC3));
        counts.push_back(Take(rest, DC4));
        const std::vector<std::string_view> further = SplitFrameFields(rest, DC4);
        if (further.size() > 3) return Surplus(out, frame.sender);
        // The further counts are numbered from 4, so the log names their place in the whole
        // message. Both groups must pass before either is written.
        if (refuse(FirstRefused(counts, ConsoleCountField)) ||
            refuse(FirstRefused(further, ConsoleCountField, 4)))
            return;
        Acknowledge(scene, frame.sender, out);
        const int first = panel.FirstSyncRow();
        // All three sync rows must exist; a grid without them is left alone.
        if (first + 2 >= grid.RowCount()) return;
        for (int i = 0; i < 3; ++i)
            grid.SetCell(judge + 1, first + i, Field(counts, static_cast<size_t>(i)));
        // The three further counts are the alternate's, whose column is 7 only with five judges.
        if (panel.AlternateCol() == 7 && grid.ColCount() > 7) {
            std::vector<std::string_view> alternate = further;
            for (int i = 0; i < 3; ++i)
                grid.SetCell(7, first + i, Field(alternate, static_cast<size_t>(i)));
        }
    } else if (r == 17) {
        std::vector<std::string_view> times;
        times.push_back(Take(data, DC1));
        times.push_back(Take(data, DC2));
        times.push_back(Take(data, DC3));
        // Three fields are expected, so anything still unread means the message does not fit.
        if (!data.empty()) return Surplus(out, frame.sender);
        if (refuse(FirstRefused(times, ConsoleTimeField))) return;
        Acknowledge(scene, frame.sender, out);
        for (size_t i = 0; i < 3; ++i) panel.times[i] = times[i];
    } else if (r == 18 || r == 19) {
        std::vector<std::string_view> penalties;
        penalties.push_back(TrimView(Take(data, DC1)));
        penalties.push_back(TrimView(Take(data, DC2)));
        if (!data.empty()) return Surplus(out, frame.sender);
        if (refuse(FirstRefused(penalties, ConsolePenaltyField))) return;
        Acknowledge(scene, frame.sender, out);
        // Two of the panel's penalties come from the console; the third is left as it is.
        for (size_t i = 0; i < 2; ++i) panel.penalties[i] = penalties[i];
    } else {
        return;
    }
    // Reached only by the branches that wrote something; the others have returned.
    out.panelChanged = true;
}

// Score data of a console under three panels: a mark per box, each box written only when shown.
void ApplyScoreData3Panel(ConsoleScene& scene, const ClientFrame& frame, int r,
                          ConsoleOutbox& out) {
    // The roles from 16 up carry no marks on this panel.
    if (r < 1 || r > 15) return;
    ScoreEntryPanel& panel = scene.session.threePanelPanel;
    std::string_view data = frame.data;
    std::vector<std::string_view> fields;
    std::vector<BoxRef> boxes;
    if (r <= 10) {
        fields.push_back(Take(data, DC1));
        // A box is named by its row and judge: role 4 is row 1, judge 4, and role 7 is row 2,
        // judge 2.
        boxes.push_back({r <= 5 ? 1 : 2, r <= 5 ? r : r - 5});
    } else {
        // Roles 11 to 15 send five marks for one judge. The box row comes from the number of boxes
        // so far, so the fields fill rows 3 to 7 in order: role 12 fills them for judge 2.
        for (const char separator : {DC1, DC2, DC3, DC4, NAK}) {
            fields.push_back(Take(data, separator));
            boxes.push_back({static_cast<int>(boxes.size()) + 3, r - 10});
        }
    }
    if (!data.empty()) return Surplus(out, frame.sender);
    if (const auto refusal = FirstRefused(fields, ConsoleMarkField3Panel))
        return Refused(out, frame.sender, *refusal);
    Acknowledge(scene, frame.sender, out);
    // Fields and boxes were filled in step, so one index serves both. A mark for a hidden box is
    // passed over without refusing the rest.
    for (size_t i = 0; i < boxes.size(); ++i)
        if (panel.Shown(boxes[i])) panel.Mark(boxes[i]) = fields[i];
    out.panelChanged = true;
}

void ApplyDifficultyValues(ConsoleScene& scene, const ClientFrame& frame, ConsoleOutbox& out) {
    JudgeGridPanel& panel = scene.session.panel2022;
    std::string_view data = frame.data;
    const std::string_view roleField = TrimView(Take(data, DC1));
    // The text must match exactly; anything else becomes 0, which no controller has, and is turned
    // away below.
    const int role = roleField == "14" ? 14 : roleField == "15" ? 15 : roleField == "16" ? 16 : 0;
    // A controller speaks for its own column only, and only from a seat the event has.
    if (role == 0 || RoleOfCode(frame.sender) != role || role - 13 > panel.elements.DtcCount) {
        out.scoresLog.push_back(frame.sender + " sent difficulty values for role \"" +
                                ConsoleLogText(roleField) + "\"; not taken");
        return;
    }
    // Row 0 is not part of the exchange, so the message holds one pair for each row from 1 up.
    const int rows = panel.BMScoringGrid.RowCount() - 1;
    std::vector<std::string_view> values, dds;
    for (int a = 1; a <= rows; ++a) {
        // Each row is a verdict followed by its difficulty. Rows the message does not reach read
        // as blanks.
        values.push_back(TrimView(Take(data, DC2)));
        dds.push_back(Take(data, DC2));
    }
    if (!data.empty()) return Surplus(out, frame.sender);
    const bool oneController = panel.elements.DtcCount == 1;
    for (size_t i = 0; i < values.size(); ++i) {
        // The role is field 1, so pair `i` holds fields 2 + 2i and 3 + 2i: the third pair is
        // fields 6 and 7.
        const int number = 2 + 2 * static_cast<int>(i);
        if (Unstorable(values[i]) || !ConsoleVerdictField(values[i]))
            return Refused(out, frame.sender, {number, std::string(values[i])});
        // The one controller's DDs replace the judge grid's: a blank one would wipe a DD.
        if (Unstorable(dds[i]) || !ConsoleDifficultyField(dds[i]) ||
            (oneController && TrimView(dds[i]).empty()))
            return Refused(out, frame.sender, {number + 1, std::string(dds[i])});
    }
    for (int a = 1; a <= rows; ++a) {
        // Roles 14, 15 and 16 own columns 1, 2 and 3.
        panel.BMScoringGrid.SetCell(role - 13, a, std::string(values[static_cast<size_t>(a - 1)]));
        // Difficulties go into the judge grid only from a sole controller; with more than one they
        // are checked but not stored. The row test is needed because the two grids may differ in
        // length.
        if (oneController && a < panel.JudgeGrid.RowCount())
            panel.JudgeGrid.SetCell(1, a, std::string(dds[static_cast<size_t>(a - 1)]));
    }
    out.panelChanged = true;
    Acknowledge(scene, frame.sender, out);
}

// One mean for each row, each ended by DC2. The sum is divided by the number of judges, not of
// marks, so a blank counts as zero: 8.00, 7.00 and a blank among three judges give 5.00. When
// `shown` is false the grid is not read and dashes of the same shape stand in.
std::string Means(const StringGrid& grid, int firstRow, int rows, int judges, bool sync,
                  bool shown) {
    std::string data;
    for (int row = firstRow; row < firstRow + rows; ++row) {
        if (!shown) {
            data += sync ? "-.-" : "-.--";
        } else {
            long double sum = 0;
            for (int col = 2; col < judges + 2; ++col) {
                const std::string mark = Trim(grid.Cell(col, row));
                if (!mark.empty()) sum += StrToFloat(mark);
            }
            data += FormatFloat(sync ? "0.0" : "0.00", judges > 0 ? sum / judges : 0);
        }
        data += DC2;
    }
    return data;
}

// The leading role tells the receiving consoles whose data follows.
std::string RoleData(int role, std::string_view rest) {
    std::string data = std::to_string(role);
    data += DC1;
    data += rest;
    return data;
}

// Role 0 is the full briefing, with the marks now in the grid; any other role stands for one
// console that has logged in and gets the elements and the previous entry's means.
void Brief2022(ConsoleScene& scene, int role, int row, int entry, ConsoleOutbox& out) {
    ScoringSession& session = scene.session;
    JudgeGridPanel& panel = session.panel2022;
    const int n = panel.elements.ElementCount;
    auto send = [&](std::string_view command, const std::string& data) {
        out.toAll.push_back(ManagerFrame(scene.info, command, data));
    };

    JudgeGridTwin twin;
    BuildJudgeGrid2Elements(twin, panel, scene.competition, entry);
    std::string records;
    int kept = 0;
    for (int e = 1; e <= TeamSheetCol::kElements; ++e) {
        using enum TeamSheetCol::Field;
        const std::string& part = twin.GridElements.Cell(Part, e);
        // Rows of other kinds are not sent and not counted.
        if (part != "ACRO" && part != "TRE" && !IsHybridPart(part)) continue;
        // Counted before the record is built, because `kept` is also the row of this element in
        // BMScoringGrid, which has no rows for the parts passed over.
        ++kept;
        const std::string& baseMark = twin.GridElements.Cell(BaseMark, e);
        // Six fields make one record. An ACRO with a base mark sends that mark in place of the
        // word "ACRO".
        for (const std::string& field :
             {twin.GridElements.Cell(Time, e),
              part == "ACRO" && !Trim(baseMark).empty() ? baseMark : part,
              twin.GridElements.Cell(DeclaredDifficulty, e), twin.GridElements.Cell(Bonus, e),
              twin.GridElements.Cell(Difficulty, e), panel.BMScoringGrid.Cell(0, kept)}) {
            records += field;
            records += DC2;
        }
    }
    // The number of records goes first, but is known only after the loop has run.
    std::string elements = std::to_string(kept);
    elements += DC1;
    elements += records;
    // The full briefing goes to all; the elements for a single login go out through the client
    // instead.
    if (role == 0) send("AE", elements);
    else out.viaClient.push_back(ManagerFrame(scene.info, "AE", elements));

    // The panel's marks for the entry that swam before.
    const int statusCol = ScoringCol::Status(session.layout.judgesPerPanel);
    // At the end of the event the current row has itself been swum and is the previous one.
    // Scratched entries are stepped over: from row 5, with row 4 "SCR", the means are those of row
    // 3.
    int previous = session.eventAtEnd ? row : row - 1;
    while (previous >= 1 && session.ScoringGrid.Cell(statusCol, previous) == "SCR") --previous;
    // Without an earlier entry, or with feedback hidden, the means still go out, but as dashes.
    const bool feedback = previous >= 1 && !scene.options.hideFeedback;
    JudgeGridTwin before;
    if (feedback)
        BuildJudgeGrid2(before, panel, scene.competition,
                        EntryRowOf(session.ScoringGrid, previous,
                                   scene.competition.main.GridTeamComposition),
                        false);
    // The grid holds the elements in rows 1 to n, then three impression rows, then three sync
    // rows; the three calls follow that layout.
    const std::string elementMeans =
        Means(before.JudgeGrid, 1, n, panel.elementJudges, false, feedback);
    const std::string impressionMeans =
        Means(before.JudgeGrid, n + 1, 3, panel.impressionJudges, false, feedback);
    const std::string syncMeans =
        Means(before.JudgeGrid, n + 4, 3, panel.elements.SyncJudgeCount, true, feedback);
    // Each of the fifteen judge roles gets the means of its own group, not its own marks.
    for (int r = 1; r <= 15; ++r)
        send("FP", RoleData(r, r <= 5 ? elementMeans : r <= 10 ? impressionMeans : syncMeans));

    // The marks in hand go to all consoles, so a single login does not set them off.
    if (role != 0) return;
    const StringGrid& grid = panel.JudgeGrid;
    auto column = [&](int col, int firstRow, int rows) {
        std::string data;
        for (int i = firstRow; i < firstRow + rows; ++i) {
            data += grid.Cell(col, i);
            data += DC2;
        }
        return data;
    };
    // These columns undo the mapping of ApplyScoreData2022: role 3 reads column 4, role 8 column 4
    // and role 12 column 3. A change in one place needs the same change in the other.
    for (int r = 1; r <= 5; ++r) send("FS", RoleData(r, column(r + 1, 1, n)));
    for (int r = 6; r <= 10; ++r) send("FS", RoleData(r, column(r - 4, n + 1, 3)));
    for (int r = 11; r <= 13; ++r) send("FS", RoleData(r, column(r - 9, n + 4, 3)));
    std::string times = panel.times[0] + ".0" + DC2 + panel.times[1] + ".0" + DC3 +
                        panel.times[2] + DC4;
    send("FS", RoleData(17, times));
    std::string penalties = Trim(panel.penalties[0]) + DC2 + Trim(panel.penalties[1]) + DC3 +
                            Trim(panel.penalties[2]) + DC4;
    // Both penalty roles get the same three penalties.
    for (int r = 18; r <= 19; ++r) send("FS", RoleData(r, penalties));
    // The verdict columns 1 to 3 go back under roles 14 to 16, as ApplyDifficultyValues wrote
    // them.
    for (int r = 14; r <= 16; ++r) {
        std::string values;
        for (int a = 1; a < panel.BMScoringGrid.RowCount(); ++a) {
            values += panel.BMScoringGrid.Cell(r - 13, a);
            values += DC2;
        }
        send("FD", RoleData(r, values));
    }
}

// Takes no role: whoever logged in, every box goes to all consoles.
void Brief3Panel(ConsoleScene& scene, ConsoleOutbox& out) {
    const ScoreEntryPanel& panel = scene.session.threePanelPanel;
    auto send = [&](int role, const std::string& data) {
        out.toAll.push_back(ManagerFrame(scene.info, "FS", RoleData(role, data)));
    };
    for (int r = 1; r <= 10; ++r) {
        std::string data = panel.Mark({r <= 5 ? 1 : 2, r <= 5 ? r : r - 5});
        data += DC2;
        data += DC3;
        send(r, data);
    }
    // Row 3 always goes out; rows 4 to 7 follow only if shown, and a hidden row leaves out its
    // separator as well. With rows 4 and 5 shown, the data is three marks ended by DC2, DC3 and
    // DC4.
    for (int judge = 1; judge <= 5; ++judge) {
        std::string data = panel.Mark({3, judge});
        data += DC2;
        const char after[] = {DC3, DC4, NAK, 0};
        for (int row = 4; row <= 7; ++row) {
            if (!panel.Shown({row, judge})) continue;
            data += panel.Mark({row, judge});
            if (after[row - 4]) data += after[row - 4];
        }
        send(judge + 10, data);
    }
    send(16, panel.times[0] + DC2 + panel.times[1] + DC3 + panel.times[2] + DC4);
    // The consoles show penalties without their sign; " 0.0" is the list's "no penalty".
    auto unsigned_ = [](const std::string& penalty) {
        // A penalty of "-0.5" goes out as "0.5".
        return penalty != " 0.0" && penalty.starts_with('-') ? penalty.substr(1) : penalty;
    };
    send(17, unsigned_(panel.penalties[0]) + DC2 + unsigned_(panel.penalties[1]) + DC3);
}

}  // namespace

// Blank, "10.00", or one digit with quarter steps: "7.25" passes, "7.30" and "7.5" do not. Ten
// stands apart because it is the one mark of five characters.
bool ConsoleMarkField2022(std::string_view f) {
    if (f.empty() || f == "10.00") return true;
    if (f.size() != 4 || !Digits(f, 0, 1) || f[1] != '.') return false;
    const std::string_view quarter = f.substr(2);
    return quarter == "00" || quarter == "25" || quarter == "50" || quarter == "75";
}

// Blank or one or two digits, so 0 to 99.
bool ConsoleCountField(std::string_view f) {
    return f.empty() || (f.size() <= 2 && Digits(f, 0, f.size()));
}

// One or two digits, a point and exactly three decimals: "2.350" and "12.000" pass, "2.35" does
// not. Without a point the search result matches neither position and the field is refused.
bool ConsoleDifficultyField(std::string_view f) {
    if (f.empty()) return true;
    const size_t point = f.find('.');
    return (point == 1 || point == 2) && Digits(f, 0, point) && f.size() == point + 4 &&
           Digits(f, point + 1, 3);
}

// Three digits with at most one of them set.
bool ConsoleVerdictField(std::string_view f) {
    return f.empty() || f == "000" || f == "100" || f == "010" || f == "001";
}

bool ConsoleTimeField(std::string_view f) {
    if (f.empty()) return true;
    const size_t colon = f.find(':');
    if (colon != 1 && colon != 2) return false;
    // The digit checks come first, as they prove that two characters follow the colon; only then
    // are the tens of seconds and the tail read. "1:59" passes, "1:60" does not.
    if (!Digits(f, 0, colon) || !Digits(f, colon + 1, 2) || f[colon + 1] > '5') return false;
    const std::string_view tenths = f.substr(colon + 3);
    // A tail is a point with one or two digits: "1:05.3" and "1:05.25" pass, "1:05." does not.
    return tenths.empty() ||
           (tenths.size() >= 2 && tenths.size() <= 3 && tenths[0] == '.' &&
            Digits(tenths, 1, tenths.size() - 1));
}

bool ConsolePenaltyField(std::string_view f) {
    if (f.empty()) return true;
    // The sign is optional, so "-0.5" and "0.5" both pass; a lone "-" fails below for want of a
    // digit.
    if (f.front() == '-') f.remove_prefix(1);
    const size_t point = f.find('.');
    const size_t whole = point == std::string_view::npos ? f.size() : point;
    if (whole < 1 || whole > 2 || !Digits(f, 0, whole)) return false;
    if (point == std::string_view::npos) return true;
    const size_t decimals = f.size() - point - 1;
    return decimals >= 1 && decimals <= 2 && Digits(f, point + 1, decimals);
}

// A blank passes without asking NormaliseScoreEdit, so a console can clear its box.
bool ConsoleMarkField3Panel(std::string_view f) {
    return f.empty() || NormaliseScoreEdit(f).valid;
}

bool System2022(const ScoringSession& session) {
    return session.panelKind == EntryPanelKind::System2022;
}

// Frames built here carry the manager's own discipline and code as their sender.
std::string ManagerFrame(const ClientInfo& info, std::string_view command, std::string_view data) {
    return BuildClientFrame(command, info.discipline, info.code, data);
}

// The entry point for a message from the inbox. While the scene is frozen the message leaves no
// trace, not even in the log.
void HandleClientMessage(ConsoleScene& scene, std::string_view message, ConsoleOutbox& out) {
    if (scene.frozen) return;
    // Logged before parsing, so a message that is no frame can still be seen.
    out.activityLog.push_back(ActivityLogLine(scene.time, 'c', message));
    const std::optional<ClientFrame> frame = ParseClientFrame(message);
    if (!frame) return;
    const std::string& command = frame->command;
    if (command == "CC") {
        const std::string& name = frame->data;
        // A client that logs in again is listed once, but is answered and briefed like a new one.
        if (std::ranges::find(scene.ConnectedClients, name) == scene.ConnectedClients.end())
            scene.ConnectedClients.push_back(name);
        out.viaClient.push_back(ManagerFrame(scene.info, "IP", scene.info.ip));
        out.viaClient.push_back(ManagerFrame(scene.info, "CN", scene.info.computerName));
        out.viaClient.push_back(ManagerFrame(scene.info, "CS", "Active"));
        const int role = RoleOfLogin(name, System2022(scene.session));
        // Only a judging role is briefed. Role 0 must not get through, since SendCurrentRoutine
        // takes it as the full briefing for all.
        if (role >= 1 && role <= kConsoleRoles) SendCurrentRoutine(scene, role, out);
    } else if (command == "CD") {
        std::erase(scene.ConnectedClients, frame->data);
    } else if (command == "TP") {
        out.coloursChanged = true;
    } else if (command == "CE") {
        out.error = frame->data;
    } else {
        ApplyConsoleData(scene, *frame, out);
    }
}

// True for the commands that carry marks, difficulty values or a move, which make sense only for
// the entry that was in hand when they came.
bool BoundToEntry(std::string_view message) {
    const std::optional<ClientFrame> frame = ParseClientFrame(message);
    return frame && (frame->command == "SD" || frame->command == "DS" || frame->command == "MV");
}

// Stands in for HandleClientMessage when such a message came for another entry: it is logged with
// its data, so the marks can be looked up, but nothing is written or acknowledged.
void DropForAnotherEntry(const ConsoleScene& scene, std::string_view message, ConsoleOutbox& out) {
    if (scene.frozen) return;
    out.activityLog.push_back(ActivityLogLine(scene.time, 'c', message));
    const std::optional<ClientFrame> frame = ParseClientFrame(message);
    if (!frame) return;
    out.scoresLog.push_back(frame->sender + " " + frame->command +
                            " for an event or entry no longer in hand, not taken: " +
                            ConsoleLogText(frame->data));
}

void ApplyConsoleData(ConsoleScene& scene, const ClientFrame& frame, ConsoleOutbox& out) {
    const std::string& command = frame.command;
    const int role = RoleOfCode(frame.sender);
    ScoringSession& session = scene.session;
    if (command == "CM") {
        out.scoresLog.push_back(frame.data);
    } else if (command == "IP" || command == "CN" || command == "CS") {
        // The role is also the row in the connections grid, so a sender without one has no place
        // there.
        if (role < 1) return;
        const int col = command == "IP"   ? ConnectionCol::IP
                        : command == "CN" ? ConnectionCol::Name
                                          : ConnectionCol::Status;
        scene.GridConnections.SetCell(col, role, frame.data);
        out.coloursChanged = true;
    } else if (command == "SD") {
        // Logged before the checks, so the scores log shows what a console sent even if it is not
        // taken.
        out.scoresLog.push_back(frame.sender + ConsoleLogText(frame.data));
        // Without an event, or while one is being set up, the grids do not yet belong to an entry.
        if (session.layout.eventRow == 0 || session.layout.setupInProgress) return;
        if (session.panelKind == EntryPanelKind::System2022)
            ApplyScoreData2022(scene, frame, role, out);
        else if (session.panelKind == EntryPanelKind::ThreePanel)
            ApplyScoreData3Panel(scene, frame, role, out);
    } else if (command == "DS") {
        if (session.panelKind != EntryPanelKind::System2022 || session.layout.setupInProgress)
            return;
        ApplyDifficultyValues(scene, frame, out);
    } else if (command == "MV") {
        // The move is the text up to the first DC1, or all the data when there is none.
        const std::string_view move =
            TrimView(std::string_view(frame.data).substr(0, frame.data.find(DC1)));
        if (session.panelKind != EntryPanelKind::System2022 &&
            session.panelKind != EntryPanelKind::ThreePanel) {
            out.activityLog.push_back(scene.time + "c:move ignored: the event is not scored on "
                                                   "a judge grid or the 3-panel panel");
            return;
        }
        // The move is only requested here. A step back from the first row is dropped without a
        // word.
        if (move == "+1") out.move = ConsoleMove::Commit;
        else if (move == "-1" && session.ScoringGrid.CurrentRow() > 1)
            out.move = ConsoleMove::StepBack;
    }
}

// Briefs the consoles on the routine in hand: athlete, previous result and event, then the panel's
// own data. The first three go to all consoles even when one login caused the call.
void SendCurrentRoutine(ConsoleScene& scene, int role, ConsoleOutbox& out) {
    ScoringSession& session = scene.session;
    if (scene.frozen || session.layout.eventRow == 0 || session.layout.setupInProgress) return;
    if (session.layout.entryCount < 1) return;
    // With no row selected yet, the first entry counts as the one in hand.
    const int row = session.ScoringGrid.CurrentRow() >= 1 ? session.ScoringGrid.CurrentRow() : 1;
    auto send = [&](std::string_view command, const std::string& data) {
        out.toAll.push_back(ManagerFrame(scene.info, command, data));
    };
    std::string athletes = "1-" + Trim(session.ScoringGrid.Cell(ScoringCol::Order, row)) + DC1;
    // Hidden swimmers are sent as two blanks, so the field keeps its place.
    athletes += scene.options.hideSwimmers ? std::string("  ")
                                           : Trim(session.ScoringGrid.Cell(ScoringCol::Name, row));
    athletes += DC2;
    athletes += "2";
    send("AI", athletes);
    const AnnouncerScreen& announcer = scene.announcer;
    const std::string& artistic = announcer.Caption(AnnouncerLabel::ArtisticTotal);
    // Only the part after a slash is sent: "80.1/82.3" goes out as "82.3", and a caption without
    // one goes whole.
    const size_t slash = artistic.find('/');
    std::string previous = announcer.Caption(AnnouncerLabel::Swimmerorder) + DC1 +
                           announcer.Caption(AnnouncerLabel::TechnicalTotal) + "^" +
                           announcer.Caption(AnnouncerLabel::MiddleTotal) + "^" +
                           (slash == std::string::npos ? artistic : artistic.substr(slash + 1)) +
                           DC2;
    send("PR", previous);
    // The comparison is the index: discipline 1 takes the second name, any other value the first.
    std::string event = std::string(ConsoleProtocols().disciplines[scene.options.discipline == 1]);
    event += DC1;
    event += Trim(session.eventTitle);
    event += DC2;
    event += "False";
    send("EI", event);
    if (session.panelKind == EntryPanelKind::System2022) {
        // The row in the scoring grid is not the entry's row in the team composition, which the
        // element list is built from.
        const int entry =
            EntryRowOf(session.ScoringGrid, row, scene.competition.main.GridTeamComposition);
        Brief2022(scene, role, row, entry, out);
    } else if (session.panelKind == EntryPanelKind::ThreePanel) {
        Brief3Panel(scene, out);
    }
}

}  // namespace tw
