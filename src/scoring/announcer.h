#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "scoring/scoring_session.h"

// The announcer screen: a window of its own, for the announcer, that shows in large boxes the
// entry that has just swum with its totals and the entry that swims next. It follows the
// scoring grid's selection: the selected row is the entry about to swim, so the one before it
// is the current entry.

namespace tw {

// The announcer screen's labels, in the order the layout places them.
enum class AnnouncerLabel {
    SwimmerTeam,
    SwimmerName,
    LabelOrder,
    Swimmerorder,
    TechnicalTitle,
    TechnicalTotal,
    MiddleTitle,
    MiddleTotal,
    ArtisticTitle,
    ArtisticTotal,
    LabelRoutine,
    RoutineTotal,
    LabelChampionship,
    ChampionshipTotal,
    LabelUpNext,
    NextSwimmerTeam,
    NextSwimmerName,
    Count
};
inline constexpr int kAnnouncerLabels = static_cast<int>(AnnouncerLabel::Count);

// What the screen shows: the captions of its labels, and the state that decides which entry is
// current while the selection stands on the last row.
struct AnnouncerScreen {
    std::array<std::string, kAnnouncerLabels> captions;
    // 2 while the last entry is shown as next but has not been shown as current yet.
    int tag = 0;
    // The start order of the selected row, which the scoring page shows beside its panel.
    std::string whichTeam;
    // The size the name labels are fitted from: 18 after a classic refresh, else 40.
    int nameFitFrom = 40;
    // Totals of the 2022 system in the middle box and the "declared/actual" difficulty.
    bool system2022 = false;

    std::string& Caption(AnnouncerLabel label) { return captions[static_cast<size_t>(label)]; }
    const std::string& Caption(AnnouncerLabel label) const {
        return captions[static_cast<size_t>(label)];
    }
};

// Under the 2022 system: the declared difficulty total and the actual element total of the
// entry in row `entryRow` of the entries grid; none when a value does not convert.
using DifficultyTotals = std::function<std::optional<std::pair<double, double>>(int entryRow)>;

struct AnnouncerRefresh {
    // The classic page's refresh (figures and classic routines); otherwise the refresh of the
    // 3-panel and 2022 pages.
    bool classic = true;
    bool prelims = false;         // the chosen line of the event list contains "Prelims"
    DifficultyTotals difficulty;  // 2022 only
};

// The screen refreshed for scoring-grid row `row`, the selected one.
void UpdateAnnouncerScreen(AnnouncerScreen& screen, const ScoringSession& session, int row,
                           const AnnouncerRefresh& refresh);

// The titles set when the window is shown, by the interface language (0 English, 1 French;
// any other leaves them), and its caption; none for another language.
std::optional<std::string> ApplyAnnouncerTitles(AnnouncerScreen& screen, int language,
                                                bool prelims);

// The titles of the three panel totals and whether they show, by the scoring system of the
// event just set up.
void SetAnnouncerPanels(AnnouncerScreen& screen, const ScoringSession& session,
                        std::array<bool, 3>& panelShown);

struct LabelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Where each label goes in a client area of `width` by `height` pixels, with the size its
// caption is fitted from (40 names and titles, 80 total boxes).
struct AnnouncerPlace {
    LabelRect rect;
    int fitFrom = 40;
};
std::array<AnnouncerPlace, kAnnouncerLabels> LayoutAnnouncerScreen(int width, int height);

// The largest size from `start` down to 1 at which `fits` holds; 1 when none does.
int FitFontSize(int start, const std::function<bool(int size)>& fits);

}  // namespace tw
