#pragma once

namespace tw::test {

// The demo competition's events, by their line in the Scoring page's event list.
constexpr int kFiguresTwelveAndUnder = 1;
constexpr int kSoloTwelveAndUnder = 3;   // classic panels
constexpr int kThreePanelSolo = 4;       // four solos of group 6: three panels of three judges
constexpr int kJuniorTechnicalSolo = 5;  // three technical solos under the 2022 system
constexpr int kTechnicalTeam = 8;        // 3-panel technical routine
constexpr int kThirteenToFifteenTeam = 9;

}  // namespace tw::test
