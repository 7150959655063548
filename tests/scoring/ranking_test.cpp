/*
 * Checks that ranking an event turns the score texts of the scoring grid into ranks, written both
 * there and in the competition's entries. The table cases put scores, statuses and championship
 * totals straight into a fresh event through EventOf; another test runs the score computation
 * first and ranks what it wrote. The last two tests cover an event without entries and an
 * unreadable score, which must leave both grids untouched. An entry's row in the entries grid is
 * one below its row in the scoring grid.
 */
#include "scoring/ranking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/convert/convert.h"
#include "scoring/scored_event.h"
#include "scoring/scoring_compute.h"

namespace tw {
namespace {

using test::Packed;
using test::ScoredEvent;
using test::Snapshot;

// One entry in start order: its texts, and the rank it must get.
struct Ranked {
    // The defaults describe an ordinary scored entry, so a case names just the fields that matter
    // to it.
    const char* score = "";
    const char* status = "OK";
    const char* visitor = "0";
    const char* championship = "0.0000";
    const char* rank = "";
};

struct RankCase {
    const char* what;
    // At 0 the expected rank is a single number; with points carried over it is two, score rank
    // then championship rank, as in "1/2".
    int carryOverPercent;
    std::vector<Ranked> entries;
};

ScoredEvent EventOf(const RankCase& c) {
    ScoredEvent event = ScoredEvent::Classic(1, 5);
    event.session.layout.carryOverPercent = c.carryOverPercent;
    for (const Ranked& ranked : c.entries) {
        // The panel strings stay without marks, because ranking is given the finished score text
        // below and not the marks.
        const int row = event.AddEntry({";;"});
        StringGrid& grid = event.session.ScoringGrid;
        // Routine and Championship columns lie behind the judges' columns, so the 5 must match the
        // judge count given to Classic.
        grid.SetCell(ScoringCol::Routine(5), row, ranked.score);
        grid.SetCell(ScoringCol::Championship(5), row, ranked.championship);
        // Status and visitor flag are changed in the entries alone; the scoring grid keeps the
        // "OK" that AddEntry wrote there. The row is one further on because row 1 of the entries
        // belongs to another event.
        event.entries.SetCell(EntryCol::Status, row + 1, ranked.status);
        event.entries.SetCell(EntryCol::Visitor, row + 1, ranked.visitor);
    }
    return event;
}

TEST(RankScoringEvent, RanksEveryCaseOfTheEvent) {
    // Ranks skip the places that tied entries use up: 80.5, 79, 80.5 gives 1, 3, 1. In the
    // carried-over case the visitor with 60 is third and leaves third place open to the 50 below
    // it. By championship total 76 is first, 75 second, the visitor's 70 third and 60 third again,
    // while the pre-swimmer's 99 counts in neither order.
    const RankCase cases[] = {
        {"equal scores share a rank, the next takes its place",
         0,
         {{.score = "80.5000", .rank = "1"},
          {.score = "79.0000", .rank = "3"},
          {.score = "80.5000", .rank = "1"}}},
        {"equal to four decimals is equal",
         0,
         {{.score = "71.0000", .rank = "1"},
          {.score = "71.0000", .rank = "1"},
          {.score = "70.9999", .rank = "3"}}},
        {"equal values in other texts rank apart, in the order the grids' sort leaves them",
         0,
         {{.score = "80.5", .rank = "3"},
          {.score = "80.5000", .rank = "2"},
          {.score = "90.0000", .rank = "1"}}},
        {"a visitor takes its place but none from the entries below",
         0,
         {{.score = "90.0000", .rank = "1"},
          {.score = "85.0000", .visitor = "1", .rank = "2"},
          {.score = "80.0000", .rank = "2"}}},
        {"a visitor tied with an entry",
         0,
         {{.score = "90.0000", .rank = "1"},
          {.score = "85.0000", .visitor = "1", .rank = "2"},
          {.score = "85.0000", .rank = "2"},
          {.score = "80.0000", .rank = "3"}}},
        {"pre-swimmers rank 0 and take no place",
         0,
         {{.score = "0.0000", .status = "PRE", .rank = "0"},
          {.score = "0.0000", .status = "PRE", .rank = "0"},
          {.score = "70.0000", .rank = "3"},
          {.score = "75.0000", .rank = "2"},
          {.score = "60.0000", .rank = "4"},
          {.score = "80.0000", .rank = "1"}}},
        {"entries not scored yet, scratched ones among them, share the last rank",
         0,
         {{.score = "0.0000", .rank = "2"},
          {.score = "0.0000", .status = "SCR", .rank = "2"},
          {.score = "65.0000", .rank = "1"}}},
        {"carried over: the rank by score, then by championship total",
         30,
         {{.score = "80.0000", .championship = "75.0000", .rank = "1/2"},
          {.score = "79.0000", .championship = "76.0000", .rank = "2/1"},
          {.score = "70.0000", .status = "PRE", .championship = "99.0000", .rank = "0"},
          {.score = "60.0000", .visitor = "1", .championship = "70.0000", .rank = "3/3"},
          {.score = "50.0000", .championship = "60.0000", .rank = "3/3"}}},
    };
    for (const RankCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new event for each case keeps ranks of an earlier case from passing a later check.
        ScoredEvent event = EventOf(c);

        RankScoringEvent(event.session, event.entries);

        for (size_t i = 0; i < c.entries.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            EXPECT_EQ(event.Scoring(ScoringCol::Rank, row), c.entries[i].rank) << "row " << row;
            EXPECT_EQ(event.entries.Cell(EntryCol::Rank, row + 1), c.entries[i].rank);
        }
    }
}

TEST(RankScoringEvent, RanksWhatTheComputationsWrote) {
    // The same two panel values in a different order give the same text, and so one rank.
    ScoredEvent event = ScoredEvent::Classic(2, 3);
    // With three judges this panel comes to 21.1 / 3 = 7.0333 and the plain one to 7.0, so two
    // entries total 14.0333 and the middle one 14.0000.
    const std::string lower = Packed({"7.0", "7.1", "7.0"});
    const std::string plain = Packed({"7.0", "7.0", "7.0"});
    const int rows[] = {event.AddEntry({lower, plain}), event.AddEntry({plain, plain}),
                        event.AddEntry({plain, lower})};
    // Scores must be computed before ranking; until then each routine cell holds the "0.0000" from
    // AddEntry.
    for (int row : rows) ComputeFiguresScore(event.session, event.entries, row, event.ui);

    RankScoringEvent(event.session, event.entries);

    EXPECT_EQ(event.Routine(1), "14.0333");
    EXPECT_EQ(event.Routine(3), "14.0333");
    EXPECT_EQ(event.Scoring(ScoringCol::Rank, 1), "1");
    EXPECT_EQ(event.Scoring(ScoringCol::Rank, 2), "3");
    EXPECT_EQ(event.Scoring(ScoringCol::Rank, 3), "1");
}

TEST(RankScoringEvent, AnEmptyEventRanksNothing) {
    ScoredEvent event = ScoredEvent::Classic(1, 5);
    RankScoringEvent(event.session, event.entries);
    // The one row is the heading row, and entry row 1, which belongs to another event, must not
    // receive a rank.
    EXPECT_EQ(event.session.ScoringGrid.RowCount(), 1);
    EXPECT_EQ(event.entries.Cell(EntryCol::Rank, 1), "");
}

TEST(RankScoringEvent, AScoreThatIsNoNumberWritesNoRank) {
    // The second score has a letter O where a zero belongs. The first is valid, so a rank written
    // before all scores were read would show up in the snapshots.
    const RankCase c{"", 0, {{.score = "80.0000"}, {.score = "7O.0000"}}};
    ScoredEvent event = EventOf(c);
    const auto entries = Snapshot(event.entries);
    const auto grid = Snapshot(event.session.ScoringGrid);

    EXPECT_THROW(RankScoringEvent(event.session, event.entries), ConvertError);

    EXPECT_EQ(Snapshot(event.entries), entries);
    EXPECT_EQ(Snapshot(event.session.ScoringGrid), grid);
}

}  // namespace
}  // namespace tw
