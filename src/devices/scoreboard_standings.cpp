/*
 * Builds the standings table from the entries of the time-table row in session.layout.eventRow, as
 * text padded to fixed widths. RebuildStandings drives it: it empties the table, reads the event's
 * settings, writes two layout flags back to the session, then appends a row for each entry it
 * keeps. The mark helpers share one moving view of the stored text: NextJudgeField takes a field
 * off its front, and the next read goes on from there. The duet helper shortens stored names
 * before they reach the Name column.
 */
#include "devices/scoreboard_standings.h"

#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/panel_codes.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "reports/report_helpers.h"
#include "scoring/judge_grids.h"

namespace tw {

namespace {

namespace SB = ScoreboardCol;

// Moves the caller's view forward, so a second call continues with the judge after the last one
// read. When the text runs out the fields come back empty and turn into "0.0", which keeps the
// number of marks at `count` however short the stored list is.
void AppendMarks(std::string& out, std::string_view& text, int count) {
    for (int judge = 0; judge < count; ++judge) {
        std::string mark = ScoreSubField(NextJudgeField(text), 0);
        if (Trim(mark).empty()) mark = "0.0";
        out += PadLeft(mark, 5);
    }
}

// A stored name cut to its surname and the first letter after the comma, with a point.
std::string SurnameAndInitial(std::string_view name) {
    // The cut keeps the comma and two bytes after it, the blank and the initial: in "Smith, Anna"
    // the comma is at 5, so the first 8 bytes give "Smith, A" and the result is "Smith, A.". A
    // name without a comma comes back whole, without a point.
    const size_t comma = name.find(',');
    if (comma == std::string_view::npos) return std::string(name);
    return std::string(name.substr(0, comma + 3)) + ".";
}

}  // namespace

// A field counts only when a ";" closes it: text behind the last ";" is discarded and the view
// becomes empty, so further calls keep returning empty fields.
std::string_view NextJudgeField(std::string_view& text) {
    const size_t semicolon = text.find(';');
    if (semicolon == std::string_view::npos) {
        text = {};
        return {};
    }
    std::string_view field = text.substr(0, semicolon);
    text.remove_prefix(semicolon + 1);
    return field;
}

std::string JudgeMarks(std::string_view panel, int judges) {
    std::string marks;
    std::string_view text = panel;
    // The stored list opens with ";", which would otherwise read as an empty first field and push
    // every mark one judge along. With it gone, ";7.5;8.0;" for three judges gives 7.5, 8.0 and
    // 0.0.
    if (!text.empty()) text.remove_prefix(1);
    AppendMarks(marks, text, judges);
    return marks;
}

std::string Panel3Marks(std::string_view panel3) {
    std::string marks;
    std::string_view text = panel3;
    // Unlike JudgeMarks, nothing is cut off the front: the field skipped by the first group is the
    // empty one before a leading ";". Five rounds of one skipped and five read fields use up 30
    // fields for 25 marks.
    for (int group = 0; group < 5; ++group) {
        NextJudgeField(text);
        AppendMarks(marks, text, 5);
    }
    return marks;
}

std::string DuetScoreboardName(std::string_view members, bool chinese, bool otherLanguage) {
    std::string list = Trim(members);
    // One ";" is taken off each end before the split; a leading one left in place would make the
    // first name empty. Outside Chinese, ";Smith, Anna;Jones, Beth;" becomes "Smith, A." and
    // "Jones, B.".
    if (!list.empty() && list.front() == ';') list.erase(0, 1);
    if (!list.empty() && list.back() == ';') list.pop_back();
    const size_t semicolon = list.find(';');
    std::string first = semicolon == std::string::npos ? list : list.substr(0, semicolon + 1);
    std::string second =
        semicolon == std::string::npos ? std::string() : list.substr(semicolon + 1);
    if (!chinese) {
        // The split leaves the ";" on the first name. It has to go before the shortening, which
        // returns a name without a comma unchanged and would carry it along.
        if (!first.empty() && first.back() == ';') first.pop_back();
        first = SurnameAndInitial(first);
        second = SurnameAndInitial(second);
    }
    return DisplayName(first, otherLanguage) + "  " + DisplayName(second, otherLanguage);
}

void RebuildStandings(Competition& competition, ScoringSession& session, StringGrid& standings) {
    MainFormStore& store = competition.main;
    StringGrid& entries = store.GridTeamComposition;
    // The table is cleared before the event row is checked, so an invalid row leaves just the
    // heading and does not touch the session's flags. Row 0 of the time table counts as no event.
    standings.SetColCount(SB::Count);
    standings.SetRowCount(1);
    const int ttRow = session.layout.eventRow;
    if (ttRow <= 0 || ttRow >= store.GridTimeTable.RowCount()) return;
    auto tt = [&](int col) -> const std::string& { return store.GridTimeTable.Cell(col, ttRow); };
    const std::string group = tt(TimeTableCol::Group);
    const std::string event = tt(TimeTableCol::Event);
    const std::string type = tt(TimeTableCol::Type);
    const int code = StrToIntDef(tt(TimeTableCol::Panels), 0);
    const int panels = PanelCount(code);
    const int judges = JudgesPerPanel(code);
    session.layout.threePanel = tt(TimeTableCol::PanelSystem3) == "1";
    session.layout.system2022 = tt(TimeTableCol::AwardSystem2022) == "1";

    const bool figures = event == "0";
    // The name column tests `individual` first and `duet` only after it, so an event must count as
    // individual or small group here before its names are shortened as a duet.
    const bool individual = figures || IsIndividualEvent(event) || IsSmallGroupEvent(event);
    const bool duet = event == "2" || event == "12";
    const bool chinese = store.Settings.OutputFormat == ReportLanguage::Chinese;
    const bool other = store.Settings.OtherLanguage;
    // The size is compared first because the width list may be shorter than the column number; a
    // width of 0 means the column is hidden.
    const bool overallShown = session.colWidths.size() > ScoringCol::CarriedPoints &&
                              session.colWidths[ScoringCol::CarriedPoints] > 0;
    const std::string merged = MergedGroupList(store, group, event, type);

    for (const int entry : EventEntryRows(store, merged, event, type)) {
        auto cell = [&](int col) -> const std::string& { return entries.Cell(col, entry); };
        if (cell(EntryCol::Status) == "SCR" || cell(EntryCol::Status) == "PRE") continue;
        // Rows are appended at the current end, so entries passed over leave no gap and a table
        // row number is not an entry number.
        const int r = standings.RowCount();
        standings.InsertRow(r);
        auto set = [&](int col, std::string text) { standings.SetCell(col, r, std::move(text)); };

        // With the overall column shown, the championship rank wins unless it is blank; the
        // entry's own rank is the fallback.
        const std::string& rank = overallShown && !Trim(cell(EntryCol::ChampionshipRank)).empty()
                                      ? cell(EntryCol::ChampionshipRank)
                                      : cell(EntryCol::Rank);
        set(SB::Placing, PadLeft(rank, 3));
        const std::string members = cell(EntryCol::Swimmers);
        if (!individual)
            set(SB::Name,
                PadLeft(TeamDisplayName(entries, entry, false, competition.members.GridAllClubs),
                        40));
        else if (duet)
            set(SB::Name, DuetScoreboardName(members, chinese, other));
        else
            set(SB::Name, DisplayName(members, other));
        set(SB::Team80, figures ? DisplayName(members, other)
                                : PadLeft(TeamDisplayName(entries, entry, false,
                                                          competition.members.GridAllClubs),
                                          80));
        set(SB::Nation, PadLeft(CompetitorNation(store, members), 3));
        set(SB::Code, PadLeft(CompetitorCode(store, members), 30));
        set(SB::Order, PadLeft(cell(EntryCol::Order), 3));
        // Panel 2 follows panel 1 without a separator, so a reader finds it by position: with five
        // judges, panel 1 fills characters 0 to 24 and panel 2 starts at 25.
        const std::string marks = JudgeMarks(cell(EntryCol::Panel1Marks), judges) +
                                  JudgeMarks(cell(EntryCol::Panel2Marks), judges);
        set(SB::Marks, marks);
        set(SB::AllMarks, panels == 3 ? marks + Panel3Marks(cell(EntryCol::Panel3Marks)) : marks);
        set(SB::Result1, PadLeft(cell(EntryCol::Panel1Points), 8));
        set(SB::Result2, PadLeft(cell(EntryCol::Panel2Points), 8));
        set(SB::Result3, PadLeft(cell(EntryCol::Panel3Points), 8));
        set(SB::Routine, PadLeft(cell(EntryCol::Score), 8));
        set(SB::CarryOver, PadLeft(cell(EntryCol::CarriedPoints), 8));
        set(SB::Final, PadLeft(cell(EntryCol::ChampionshipTotal), 8));
        set(SB::Members, "##" + (members.empty() ? std::string() : members.substr(1)));
        // Reads the flag set above from this event. The total is built before the cell is written,
        // so a ConvertError leaves just this cell unwritten while the rest of the row stays and
        // the loop goes on.
        if (session.layout.system2022) {
            // A card whose DD is no number is the entry panel's to report; the page shows none.
            try {
                JudgeGridTwin twin;
                set(SB::DeclaredDD,
                    BuildJudgeGrid3(twin, session.panel2022, competition, entry, true));
            } catch (const ConvertError&) {
            }
        }
    }
}

}  // namespace tw
