#pragma once

#include <string>
#include <vector>

#include "data/competition.h"
#include "devices/scoreboard_page.h"
#include "platform/grid/string_grid.h"
#include "scoring/scoring_session.h"

// The controller's pages as lines of the page buffer, composed from the standings table
// (RebuildStandings) without a window: the start list, the routine and overall ranks with their
// ten-row slices, and the routine clock of line 1.

namespace tw {

// What every page reads besides the standings.
struct PageContext {
    std::string title;             // the event as the scoring event list names it
    int language = 0;              // the report language
    bool officialResults = false;  // "Results are OFFICIAL"
    bool showDD = false;           // "Show DD on Start List", for 2022 events
    bool system2022 = false;
    bool figures = false;
    bool otherLanguage = false;    // names stored in the extended character set
    bool frenchInterface = false;  // the short panel names are French
};

// Which slice of a page of more than ten rows is shown: 0 the first ten rows. A page of more
// than ten rows moves on to the next slice every 8 seconds.
struct Rotation {
    int slice = 0;
    bool Rotates(size_t rows) const { return rows > 10; }
};

// Lines 6 to 15 from slice `rotation.slice` of `rows`, the lines past the last row empty. A slice
// that would start past the last row shows the first one instead, so the body is never empty
// while there are rows.
void FillRotatingBody(PageLines& page, const std::vector<std::string>& rows, Rotation& rotation);

// The start list: standings sorted by start order, each row its order and name (and, for a 2022
// event with showDD, its declared difficulty). Lines 1-3 blank, 4 the title, 5 "START LIST".
void StartListPage(PageLines& page, StringGrid& standings, const PageContext& context,
                   Rotation& rotation);

// The ranks: standings sorted by start order then by `totalColumn` (ScoreboardCol::Routine or
// ScoreboardCol::Final), highest first; equal totals share a rank (1, 1, 3), written to the
// placing column. Line 5 the results heading.
void RanksPage(PageLines& page, StringGrid& standings, const PageContext& context, int totalColumn,
               Rotation& rotation);

// The entry line: "Start No. 3 - name", "Pre -1 - name" for a pre-swimmer; in Chinese the order
// and "No." first.
std::string EntryLine(const PageContext& context, std::string_view order, std::string_view name);

// The name an entry line shows: a figures entry's swimmer, otherwise its team.
std::string EntryName(Competition& competition, int entry, bool figures);

// Lines 1-3 empty, 4 the title, 5 "Start No. " and the order, 6 the name, 7-15 blank.
void PresentTeamPage(PageLines& page, const PageContext& context, std::string_view order,
                     std::string_view name);

// The names a team page lists: each swimmer, then each reserve as "[R]" and the name.
std::vector<std::string> TeamNames(std::string_view swimmers, std::string_view reserves,
                                   bool otherLanguage);

// Lines 1-3 blank, 4 the title, 5 `heading`, 6-15 names 1 to 10, or 11 to 20 on the second
// slice of the rotation; a figures page lists none.
void TeamPage(PageLines& page, const PageContext& context, std::string heading,
              const std::vector<std::string>& names, Rotation& rotation);

// The medal page of place `place` (1 gold, 2 silver, 3 bronze): the `place`-th row of the
// standings sorted by `totalColumn`, labelled by that row's rank so that tied winners share the
// medal, and its team. The medallist's entry row, or 0 and nothing when there is none.
int MedalsPage(PageLines& page, Competition& competition, StringGrid& standings,
               const PageContext& context, int place, int totalColumn, int eventRow,
               Rotation& rotation);

// The penalty a rank line shows: "Pen. 1.50" from the entry's penalty columns (the fourth only
// outside the 2022 system), nothing when they add up to nothing. A cell that is no number counts
// for nothing.
std::string PenaltyText(const StringGrid& entries, int entry, bool system2022, int language);

// The scoring row "Prev. Scores" shows: the closest row above `selected` that is not scratched,
// row 1 at the highest; 0 when `selected` is the first row.
int PreviousScoresRow(const ScoringSession& session, int selected);

// The routine's scores on the scoreboard: the entry of scoring row `row` with its panel totals,
// difficulty totals (2022), penalty, total and rank, in the layout of its scoring system. Panel
// lines past the event's panels keep what the page held.
void ScoresPage(PageLines& page, Competition& competition, const ScoringSession& session,
                const PageContext& context, int row, bool noDeductions);

// The overall column of the scoring grid is shown: the event carries points over.
bool OverallColumnShown(const ScoringSession& session);

// The overall scores: as ScoresPage with the carried points, the final score and the overall
// rank; the routine page itself when the event carries nothing over.
void OverallScoresPage(PageLines& page, Competition& competition, const ScoringSession& session,
                       const PageContext& context, int row, bool noDeductions);

// The judges of panel `panel` (1 to 4) from the officials window, in the layout of the event's
// scoring system: a title on line 5, a judge a line from line 6, the alternate after them; the
// 2022 technical controllers on panel 3.
void JudgePanelPage(PageLines& page, const Competition& competition, const ScoringSession& session,
                    const PageContext& context, int panel);

// The officials of the event (recorder, referee, assistant referee, chief judge) from the
// officials window, each a label line and a name line from line 6; an official without a name
// leaves both lines blank.
void OfficialsPage(PageLines& page, const ScoringSession& session, const PageContext& context);

// The routine clock of line 1, in seconds of the time of day given by the caller.
class RoutineClock {
public:
    // Starts counting; a start after a stop without Reset keeps counting the stopped time.
    void Start(double now);
    // The running line, "TIME: 1:05"; after 5999 s the count starts again at 0.
    std::string Tick(double now, int language);
    // The stopped line with tenths, "TIME: 1:05.3".
    std::string Stop(double now, int language);
    // "TIME: 0:00.0".
    std::string Reset(int language);
    bool Running() const { return running_; }

private:
    double start_ = 0;
    double elapsed_ = 0;
    bool running_ = false;
};

}  // namespace tw
