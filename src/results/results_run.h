#pragma once

#include <string>
#include <vector>

#include "data/competition.h"
#include "results/results_report.h"
#include "scoring/event_settings.h"
#include "scoring/judge_grids.h"
#include "scoring/scoring_session.h"

// What one build of the results knows of its event, shared by the heading, the routine lines
// and the judges' detail lines.

namespace tw {

struct ResultsRun {
    ResultsFlags flags;
    int language = 0;           // the report language
    int interfaceLanguage = 0;  // messages and the 3-panel labels
    std::string event;          // event-type code
    bool figures = false;
    bool teamKind = false;  // neither figures, nor individual, nor small group
    bool teamLine = false;  // the team's name stands in the main line
    bool threePanel = false;
    bool system2022 = false;
    bool technicalElements = false;  // a 3-panel technical routine: panels 3 to 7 its elements
    bool prelims = false;
    bool l2t = false;  // figures judged by learn-to-train judges
    std::string textOption;
    int figureCount = 0;
    int judges = 0;  // J
    int panels = 0;  // P
    int widthCut = 0;
    CurrentPanelLayout layout;  // J and the judges of each panel
    EventScoringSettings scoring;
    JudgeGridPanel grid2022;  // the 2022 element layout, then each routine's judge grid
    std::string carriedHeading = "????";
    std::string routineHeading;
};

// A 2022 routine's difficulty as its coach card and stored DDs give it; `readable` is false when
// the card could not be read, and the routine prints without its element table.
struct RoutineDifficulty {
    bool readable = false;
    std::string storedTotal;
    std::string declaredTotal;
    JudgeGridTwin declared;  // the declared DD of each element in column 1
};

// The lines under a routine's main and names lines: one per panel with the judges' marks, or
// the blank boxes of the recorder sheet; under the 2022 system the element table.
void AddPanelLines(const ResultsRun& run, const StringGrid& results, int row,
                   const RoutineDifficulty& difficulty, std::vector<std::string>& lines);

// Which figure lines a swimmer's results print: the stations where she was judged. A swimmer
// judged at no station prints the first.
bool FigureLinePrinted(const ResultsRun& run, const StringGrid& results, int row, int panel);

// The label a 3-panel event's panel line starts with, by the event's text option; a technical
// routine's label takes the place of the last two blanks of `line`.
std::string PanelLabel(const ResultsRun& run, int panel, std::string& line);

}  // namespace tw
