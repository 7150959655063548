/*
 * Checks what the announcer screen shows as the operator moves through a scoring grid. Most tests
 * build a grid with AnnouncedEvent, refresh an AnnouncerScreen for a selected row and compare its
 * captions; the last two cover titles, label layout and font fitting. The screen remembers earlier
 * refreshes, so the order of the calls on one screen is part of what is tested. The entry shown as
 * current is normally the one above the selected row, which is why many tests select row 2 to see
 * the first entry.
 */
#include "scoring/announcer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scored_event.h"

namespace tw {
namespace {

using test::ScoredEvent;
using L = AnnouncerLabel;

// The default totals add up to the default routine score: 25.1 + 30.2 + 24.3 = 79.6. Each total
// ends with a semicolon, the last one too.
struct EntryRow {
    const char* order;
    const char* name;
    const char* status = "OK";
    const char* rank = "1";
    const char* totals = "25.1000;30.2000;24.3000;";
    const char* routine = "79.6000";
};

// Takes the event by value, fills that copy and returns it. An entry's order text should equal its
// grid row, counted from 1, where a test turns the order back into a row.
ScoredEvent AnnouncedEvent(ScoredEvent event, const std::vector<EntryRow>& rows) {
    // The columns after the marks shift with the number of judges, so their positions must be
    // worked out from the layout of this event.
    const int judges = event.session.layout.judgesPerPanel;
    StringGrid& grid = event.session.ScoringGrid;
    for (const EntryRow& entry : rows) {
        const int row = event.AddEntry({});
        grid.SetCell(ScoringCol::Order, row, entry.order);
        grid.SetCell(ScoringCol::Name, row, entry.name);
        grid.SetCell(ScoringCol::Status(judges), row, entry.status);
        grid.SetCell(ScoringCol::Rank, row, entry.rank);
        grid.SetCell(ScoringCol::Totals(judges), row, entry.totals);
        grid.SetCell(ScoringCol::Routine(judges), row, entry.routine);
        grid.SetCell(ScoringCol::Championship(judges), row, "150.1000");
    }
    // Gives every column a width, because the screen treats a championship column of width 0 as
    // hidden and shows "0" instead of the points.
    event.session.colWidths.assign(static_cast<size_t>(grid.ColCount()), 40);
    return event;
}

// The club comes first in a name, followed by the swimmers. The screen splits them and drops the
// last semicolon: "AQUA;Ann, A;Bea, B;" shows as "AQUA" and "Ann, A;Bea, B".
const std::vector<EntryRow> kDuets = {
    {"1", "AQUA;Ann, A;Bea, B;"},
    {"2", "LAVAL;Cat, C;Dee, D;"},
    {"3", "MTL;Eve, E;Fay, F;"},
    {"4", "NEPEAN;Gil, G;Hal, H;"},
};

// What the screen shows of the current and the next entry.
struct Shown {
    std::string order, team, name, nextTeam, nextName, routine;
    int tag;
    bool operator==(const Shown&) const = default;
};

AnnouncerRefresh Refreshing(bool classic, bool prelims = false, DifficultyTotals difficulty = {}) {
    AnnouncerRefresh refresh;
    refresh.classic = classic;
    refresh.prelims = prelims;
    refresh.difficulty = std::move(difficulty);
    return refresh;
}

// Updates the screen it is given without resetting it, so repeated calls carry its state along.
// The returned list fills Shown by position and must follow the order of its members.
Shown Refresh(AnnouncerScreen& screen, const ScoredEvent& event, int row,
              const AnnouncerRefresh& refresh = Refreshing(false)) {
    UpdateAnnouncerScreen(screen, event.session, row, refresh);
    return {screen.Caption(L::Swimmerorder),
            screen.Caption(L::SwimmerTeam),
            screen.Caption(L::SwimmerName),
            screen.Caption(L::NextSwimmerTeam),
            screen.Caption(L::NextSwimmerName),
            screen.Caption(L::RoutineTotal),
            screen.tag};
}

// Covers the end of the event as well: nobody stands below the last entry, so selecting it once
// still shows the entry before as current, and selecting it again moves the last entry up.
TEST(AnnouncerScreen, TheCurrentEntryIsTheOneBeforeTheSelection) {
    struct Case {
        const char* what;
        std::vector<int> selections;  // refreshed in turn; the last one is checked
        std::vector<const char*> scratched;
        Shown shown;
    };
    // With row 3 selected the current entry is 2; if 2 is scratched the search goes up to 1, and
    // if both are scratched it still settles on 1. Selecting row 4 after row 3 sets the tag to 2,
    // and a second 4 makes entry 4 current and clears the tag. A third 4 changes nothing, and row
    // 2 returns to the normal rule.
    const Case cases[] = {
        {"first entry selected", {1}, {}, {"??", "", "", "AQUA", "Ann, A;Bea, B", "0", 0}},
        {"third selected",
         {3},
         {},
         {"2", "LAVAL", "Cat, C;Dee, D", "MTL", "Eve, E;Fay, F", "79.6000", 0}},
        {"current scratched: the one above",
         {3},
         {"2"},
         {"1", "AQUA", "Ann, A;Bea, B", "MTL", "Eve, E;Fay, F", "79.6000", 0}},
        {"all above scratched: the first",
         {3},
         {"1", "2"},
         {"1", "AQUA", "Ann, A;Bea, B", "MTL", "Eve, E;Fay, F", "79.6000", 0}},
        {"last selected: the one before, the last next",
         {3, 4},
         {},
         {"3", "MTL", "Eve, E;Fay, F", "NEPEAN", "Gil, G;Hal, H", "79.6000", 2}},
        {"last committed: the last, nothing next",
         {3, 4, 4},
         {},
         {"4", "NEPEAN", "Gil, G;Hal, H", "", "", "79.6000", 0}},
        {"and so on", {3, 4, 4, 4}, {}, {"4", "NEPEAN", "Gil, G;Hal, H", "", "", "79.6000", 0}},
        {"elsewhere again",
         {3, 4, 4, 2},
         {},
         {"1", "AQUA", "Ann, A;Bea, B", "LAVAL", "Cat, C;Dee, D", "79.6000", 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, because scratching writes into the grid.
        ScoredEvent event = AnnouncedEvent(ScoredEvent::ThreePanel(5, false), kDuets);
        for (const char* order : c.scratched)
            event.session.ScoringGrid.SetCell(ScoringCol::Status(5), std::stoi(order), "SCR");
        // One screen serves all selections of a case: a run such as 3, 4, 4 only differs from a
        // single 4 through what the screen remembers.
        AnnouncerScreen screen;
        Shown shown{};
        for (int row : c.selections) shown = Refresh(screen, event, row);
        EXPECT_EQ(shown, c.shown);
        // This holds the selected row, not the current entry: after selecting row 3 it is "3"
        // while the order shown is "2".
        EXPECT_EQ(screen.whichTeam, std::to_string(c.selections.back()));
    }
}

TEST(AnnouncerScreen, ASingleEntryIsAlwaysCurrent) {
    ScoredEvent event = AnnouncedEvent(ScoredEvent::ThreePanel(5, false), {kDuets[0]});
    for (int row : {0, 1}) {
        AnnouncerScreen screen;
        EXPECT_EQ(Refresh(screen, event, row),
                  (Shown{"1", "AQUA", "Ann, A;Bea, B", "", "", "79.6000", 0}));
    }
}

TEST(AnnouncerScreen, MarkersStandBeforeTheNamesAndFiguresPutTheSwimmerOnTop) {
    // The markers follow the OK in the status and come out in reverse order: "OK[EX][H]" puts
    // "[H][EX]" before the name.
    ScoredEvent duets = AnnouncedEvent(ScoredEvent::ThreePanel(5, false),
                                       {{"1", "AQUA;Ann, A;Bea, B;", "OK[EX][H]"},
                                        {"2", "LAVAL;Cat, C;", "OK[VT][V]"},
                                        {"3", "MTL;Eve, E;"}});
    AnnouncerScreen screen;
    EXPECT_EQ(Refresh(screen, duets, 2),
              (Shown{"1", "AQUA", "[H][EX]Ann, A;Bea, B", "LAVAL", "[V][VT]Cat, C", "79.6000", 0}));

    // In the classic figures event the swimmer takes the team label and the club the name label.
    // The marker stays with the name label, so it now stands before the club.
    ScoredEvent figures = AnnouncedEvent(
        ScoredEvent::Classic(4, 5),
        {{"1", "AQUA;Ann, A;", "OK[H]"}, {"2", "LAVAL;Cat, C;"}, {"3", "MTL;Eve, E;"}});
    EXPECT_EQ(Refresh(screen, figures, 2, Refreshing(true)),
              (Shown{"1", "Ann, A", "[H]AQUA", "Cat, C", "LAVAL", "79.6000", 0}));
    EXPECT_EQ(screen.nameFitFrom, 18);
}

TEST(AnnouncerScreen, RanksAndTotalsOfTheCurrentEntry) {
    struct Case {
        const char* rank;
        bool prelims;
        const char* routineTitle;
        const char* championshipTitle;
    };
    // The text before the slash is the routine rank and the text after it the championship rank,
    // of which two characters are kept: "3/125" gives 12. Without a slash the second title has no
    // brackets, and in prelims it reads "Combined".
    for (const Case& c : {Case{"3/12", false, "Routine (3)", "Championship (12)"},
                          Case{"3/125", false, "Routine (3)", "Championship (12)"},
                          Case{"3", false, "Routine (3)", "Championship"},
                          Case{"3", true, "Routine (3)", "Combined"}}) {
        SCOPED_TRACE(c.rank);
        ScoredEvent event = AnnouncedEvent(
            ScoredEvent::ThreePanel(5, false),
            {{"1", "AQUA;Ann, A;", "OK", c.rank}, {"2", "LAVAL;Cat, C;"}, {"3", "C;"}});
        AnnouncerScreen screen;
        UpdateAnnouncerScreen(screen, event.session, 2, Refreshing(false, c.prelims));
        EXPECT_EQ(screen.Caption(L::LabelRoutine), c.routineTitle);
        EXPECT_EQ(screen.Caption(L::LabelChampionship), c.championshipTitle);
        EXPECT_EQ(screen.Caption(L::TechnicalTotal), "25.1000");
        EXPECT_EQ(screen.Caption(L::MiddleTotal), "30.2000");
        EXPECT_EQ(screen.Caption(L::ArtisticTotal), "24.3000");
        EXPECT_EQ(screen.Caption(L::ChampionshipTotal), "150.1000");
    }
    // A hidden championship column shows 0; the classic refresh splits two panels' totals.
    ScoredEvent event = AnnouncedEvent(ScoredEvent::Classic(2, 5),
                                       {{"1", "AQUA;Ann, A;", "OK", "1", "25.1000;30.2000;"},
                                        {"2", "LAVAL;Cat, C;"},
                                        {"3", "MTL;Eve, E;"}});
    // In the classic refresh the first total ends at the first semicolon and the rest goes to the
    // artistic label unchanged, which is why "30.2000;" keeps its semicolon.
    AnnouncerScreen screen;
    UpdateAnnouncerScreen(screen, event.session, 2, Refreshing(true));
    EXPECT_EQ(screen.Caption(L::TechnicalTotal), "25.1000");
    EXPECT_EQ(screen.Caption(L::ArtisticTotal), "30.2000;");
    // The cell still holds 150.1000; only the width changes, so the "0" comes from the hidden
    // column and not from missing data.
    event.session.colWidths[static_cast<size_t>(ScoringCol::Championship(5))] = 0;
    UpdateAnnouncerScreen(screen, event.session, 2, Refreshing(false));
    EXPECT_EQ(screen.Caption(L::ChampionshipTotal), "0");
}

TEST(AnnouncerScreen, The2022TotalsAreElementsLessTheThirdPartAndTheDifficulty) {
    struct Case {
        const char* totals;
        const char* elements;
    };
    // The third part is taken from the first: 40.5 - 1.5 = 39. A result below zero is shown as
    // zero, as with 1 - 2, and an empty first part counts as zero.
    for (const Case& c : {Case{"40.5;30.0;1.5;", "39.0000"}, Case{"1.0;30.0;2.0;", "0.0000"},
                          Case{";30.0;2.0;", "0.0000"}}) {
        SCOPED_TRACE(c.totals);
        ScoredEvent event =
            AnnouncedEvent(ScoredEvent::ThreePanel(5, false),
                           {{"1", "AQUA;Ann, A;", "OK", "1", c.totals}, {"2", "B;"}, {"3", "C;"}});
        event.session.layout.system2022 = true;
        AnnouncerScreen screen;
        // The difficulty callback gives a pair of numbers, shown with two decimals and a slash in
        // the artistic label, so 12.3 and 11.85 become "12.30/11.85".
        UpdateAnnouncerScreen(screen, event.session, 2, Refreshing(false, false, [](int) {
                                  return std::pair{12.3, 11.85};
                              }));
        EXPECT_EQ(screen.Caption(L::TechnicalTotal), c.elements);
        EXPECT_EQ(screen.Caption(L::ArtisticTotal), "12.30/11.85");
    }
}

TEST(AnnouncerScreen, TitlesByLanguage) {
    AnnouncerScreen screen;
    // The literal is split because a hex escape takes in every hex digit that follows, and the "c"
    // of the next letters is one.
    EXPECT_EQ(ApplyAnnouncerTitles(screen, 1, true),
              "\xC9"
              "cran de l`annonceur");
    EXPECT_EQ(screen.Caption(L::LabelChampionship), "Combin\xE9");
    EXPECT_EQ(screen.Caption(L::LabelUpNext), "Suivante");
    EXPECT_EQ(ApplyAnnouncerTitles(screen, 0, false), "Announcer Screen");
    EXPECT_EQ(screen.Caption(L::LabelChampionship), "Championship");
    // A language other than 0 and 1 gives no title and leaves the captions alone: the label keeps
    // "Championship" from the call before, although the flag now asks for the combined title.
    EXPECT_EQ(ApplyAnnouncerTitles(screen, 2, true), std::nullopt);
    EXPECT_EQ(screen.Caption(L::LabelChampionship), "Championship");
}

TEST(AnnouncerScreen, TheLayoutKeepsEveryLabelInsideAndApart) {
    for (const auto& [width, height] : {std::pair{1920, 1080}, {1024, 768}, {500, 400}}) {
        SCOPED_TRACE(width);
        const auto places = LayoutAnnouncerScreen(width, height);
        for (size_t a = 0; a < places.size(); ++a) {
            const LabelRect r = places[a].rect;
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.x + r.width, width);
            EXPECT_LE(r.y + r.height, height);
            EXPECT_GT(r.height, 0);
            // Starting at a + 1 checks each pair of labels once and never a label against itself.
            for (size_t b = a + 1; b < places.size(); ++b) {
                const LabelRect s = places[b].rect;
                // Two rectangles are apart when one ends at or before the start of the other in
                // either direction, so labels may touch at an edge.
                const bool apart = r.x + r.width <= s.x || s.x + s.width <= r.x ||
                                   r.y + r.height <= s.y || s.y + s.height <= r.y;
                EXPECT_TRUE(apart) << a << " and " << b;
            }
        }
    }
    // The result is the largest size that fits, at most the first argument: 33 out of 80 here.
    // When no size fits, the answer is 1, so the font size never reaches zero.
    EXPECT_EQ(FitFontSize(80, [](int size) { return size <= 33; }), 33);
    EXPECT_EQ(FitFontSize(40, [](int) { return false; }), 1);
}

}  // namespace
}  // namespace tw
