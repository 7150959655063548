#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "scoring/entry_panel.h"
#include "scoring/scoring_session.h"

// Choosing an event on the scoring page: the event list, the scoring system an event is scored
// under, and the set-ups that lay the scoring grid, the entry panel and the officials window out
// for it and bring the entries' stored cells to the forms scoring expects.

namespace tw {

enum class ScoringSystem { Classic, ThreePanel, System2022 };
// The 3-panel flag wins over the 2022 flag; an event with neither is scored with classic panels.
ScoringSystem EventScoringSystem(const StringGrid& timeTable, int row);

// Where an event's day lies against today, which colours its line in the event list.
enum class EventDay { Past, Today, Future };
EventDay EventDayOf(std::string_view day, std::string_view today);

// Refused: the event's panels cannot be scored as they are set (the operator was told why).
enum class SetupResult { NoEvent, NoEntries, Ready, Refused };

// The operator's choice between several scores of a swimmer or team carried over from an
// earlier event: the swimmer and club captions and the candidates; the index chosen.
using ScoreChooser = std::function<int(std::string_view swimmer, std::string_view club,
                                       const std::vector<std::string>& candidates)>;

// The set-up of event line `line` by its scoring system. Line 0 leaves the page without an
// event. A Ready event has its first entry that has not scratched selected, shown in the entry
// panel and committed once (which ranks the event); the caller restarts its scoring timer.
SetupResult SetupScoringEvent(ScoringSession& session, Competition& competition, int line,
                              const CommitContext& context, const ScoreChooser& chooseScores);

// The set-ups of the two systems, which the dispatch above calls.
SetupResult SetupFiguresScoring(ScoringSession& session, Competition& competition, int line,
                                const CommitContext& context,
                                const ScoreChooser& chooseScores = {});
SetupResult SetupRoutineScoring(ScoringSession& session, Competition& competition, int line,
                                const CommitContext& context, const ScoreChooser& chooseScores);
// The 2022 set-up: the element layout and factors of the event, its judges, the scoring grid
// with every entry's stored cells brought to form and judges' means shown, carried points, a
// team short of swimmers offered its penalty, and the coach cards checked. An elements or
// impression panel of other than 3 to 5 judges is refused.
SetupResult SetupScoring2022(ScoringSession& session, Competition& competition, int line,
                             const CommitContext& context, const ScoreChooser& chooseScores);

// The title of the routine being scored, as the results feeds print it: the event type's
// English name, " - " and "Technical Routine"; or the round's name (in the interface language)
// unless the text option is "2", which gives "Free Routine Preliminary" or "Free Routine Final"
// by the round, and "Free Combination" alone for a free combination.
std::string RoutineTitle(const MainFormStore& store, std::string_view eventType,
                         std::string_view roundType, std::string_view textOption, bool technical);

}  // namespace tw
