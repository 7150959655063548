/*
 * Checks how scores pasted from a spreadsheet become marks for an event's entries. PastedLines
 * cuts the text into lines, and ReadPastedScores passes over the title and headings, matches each
 * line to the entry at the same place and turns its cells into TypedMark values of row, judge and
 * text. The PastedScoresTarget decides which columns count and where the marks go. A mismatch or
 * an unreadable mark stops the import with an error instead of giving part of the lines.
 */
#include "exchange/pasted_scores.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/scoring_entries.h"

namespace tw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A paste: the title, the headings, then the given rows.
std::vector<std::string> Paste(const std::vector<std::string>& rows) {
    // Title and headings take sheet rows 1 and 2, so the first given row is row 3. That is why
    // "abc" in the second one is reported as cell B4, and the fifth one as row 7.
    std::vector<std::string> lines{"Ballet Leg 1.6", "No.\tJudge 1\tJudge 2\tJudge 3\tPenalty"};
    lines.insert(lines.end(), rows.begin(), rows.end());
    return lines;
}

// Entry rows count from 1, so No. 3 is row 4. The PRE and SCR statuses become part of the number a
// pasted line must carry: PRE-1 and SCR-2.
const StringGrid kEventEntries =
    ScoringEntries({{"-1", "PRE"}, {"1", "OK"}, {"2", "SCR"}, {"3", "OK"}});

PastedScoresTarget Classic(int onlyJudge = 0) {
    return {.kind = ScoringSheetKind::Classic, .judges = 3, .figure = 2, .onlyJudge = onlyJudge};
}

TEST(PastedLines, LineEndsOfEitherKind) {
    EXPECT_THAT(PastedLines("A\r\nB\tC\n\nD"), ElementsAre("A", "B\tC", "", "D"));
    EXPECT_TRUE(PastedLines("").empty());
}

TEST(PastedPenalty, NegativeTenthsWithoutCommas) {
    // "15" is read in tenths and gives -1.5, but "1" is a full point. A comma is not accepted
    // here, so "0,5" gives 0.0, unlike a mark, where "6,5" becomes 6.5.
    const struct {
        const char* typed;
        const char* listed;
    } cases[] = {{"0.5", "-0.5"}, {"0,5", "0.0"}, {"1", "-1.0"}, {"15", "-1.5"},
                 {"", "0.0"},     {"x", "0.0"},   {"0", "0.0"},  {" 2 ", "-2.0"}};
    for (const auto& c : cases) EXPECT_EQ(PastedPenalty(c.typed), c.listed) << c.typed;
}

TEST(ReadPastedScores, ClassicLinesReachTheirEntriesScratchedOnesSkipped) {
    // The scratched line gives no result but still uses up its place, so No. 3 reaches entry row
    // 4. In the first line "75" becomes 7.5 and the blank cell 0.0; the empty last line is
    // ignored.
    const PastedScores pasted = ReadPastedScores(
        Paste({"PRE-1\t7\t75\t\t0.5", "1\t6,5\t7.0\t8\t", "SCR-2\t\t\t\t", "3\t5\t5\t5\t0,5", ""}),
        Classic(), kEventEntries, kStatusCol);
    ASSERT_FALSE(pasted.error) << *pasted.error;
    ASSERT_EQ(pasted.lines.size(), 3u);
    EXPECT_EQ(pasted.lines[0].entryRow, 1);
    EXPECT_THAT(pasted.lines[0].marks,
                ElementsAre(TypedMark{2, 1, "7"}, TypedMark{2, 2, "7.5"}, TypedMark{2, 3, "0.0"}));
    EXPECT_EQ(pasted.lines[0].penalty, "-0.5");
    EXPECT_EQ(pasted.lines[1].marks[0].text, "6.5");
    EXPECT_EQ(pasted.lines[1].penalty, "0.0");
    EXPECT_EQ(pasted.lines[2].entryRow, 4);
    EXPECT_EQ(pasted.lines[2].penalty, "0.0");
}

TEST(ReadPastedScores, OneJudgeLeavesTheOthersAndThePenalty) {
    // Judge 1's lone "abc" does not make that column count as filled, and with onlyJudge 3 it does
    // not stop the import. The penalty cell "1" is left alone too, so penalty stays unset.
    const auto lines = Paste({"PRE-1\t\t\t8.5\t", "1\tabc\t\t9\t1"});
    EXPECT_THAT(FilledJudgeColumns(lines, 3), ElementsAre(3));
    const PastedScores pasted = ReadPastedScores(lines, Classic(3), kEventEntries, kStatusCol);
    ASSERT_FALSE(pasted.error) << *pasted.error;
    EXPECT_THAT(pasted.lines[1].marks, ElementsAre(TypedMark{2, 3, "9"}));
    EXPECT_FALSE(pasted.lines[1].penalty);
    // Every judge: the text in Judge 1's column stops the import before anything is typed.
    const PastedScores all = ReadPastedScores(lines, Classic(), kEventEntries, kStatusCol);
    ASSERT_TRUE(all.error);
    EXPECT_THAT(*all.error, HasSubstr("Cell B4 of the pasted sheet holds \"abc\""));
    EXPECT_TRUE(all.lines.empty());
}

TEST(ReadPastedScores, LinesThatDoNotMatchTheEventStopTheImport) {
    const struct {
        std::vector<std::string> rows;
        const char* said;
    } cases[] = {
        // The export's order changed since: the line names another entry.
        {{"1\t7\t7\t7\t", "PRE-1\t7\t7\t7\t"}, "is for No. 1, but its place in the event is No. PRE-1"},
        // Scratched in the meet manager after the export, not marked in the sheet.
        {{"PRE-1\t7\t7\t7\t", "1\t7\t7\t7\t", "2\t7\t7\t7\t"}, "No. SCR-2"},
        {{"PRE-1\t7\t7\t7", "1\t7\t7\t7", "SCR-2", "3\t7\t7\t7", "4\t7\t7\t7"},
         "Row 7 of the pasted sheet (No. 4) is beyond the last entry"},
    };
    for (const auto& c : cases) {
        const PastedScores pasted =
            ReadPastedScores(Paste(c.rows), Classic(), kEventEntries, kStatusCol);
        ASSERT_TRUE(pasted.error) << c.said;
        EXPECT_THAT(*pasted.error, HasSubstr(c.said));
        EXPECT_THAT(*pasted.error, HasSubstr("Nothing was imported."));
    }
}

TEST(ReadPastedScores, System2022SlotsTakeTheirColumns) {
    // E = 7: seven elements, three impressions, three error counts after the "No." column.
    const std::vector<std::string> lines{
        "title", "headings", "PRE-1\t1\t2\t3\t4\t5\t6\t75\t7,5\t8\t9\t1\t2\t\t"};
    const StringGrid event = ScoringEntries({{"-1", "PRE"}});
    PastedScoresTarget target{.kind = ScoringSheetKind::System2022,
                              .system2022 = true,
                              .judges = 5,
                              .elements = 7};
    // Slots count from 0 in groups of five: 12 is judge 3 of the third group, with marks in rows
    // 11 to 13; 7 is judge 3 of the second; 1 is judge 2 of the first. A blank error count becomes
    // "0", not "0.0", and the element mark "75" stays as typed.
    target.slot = 12;
    PastedScores pasted = ReadPastedScores(lines, target, event, kStatusCol);
    ASSERT_FALSE(pasted.error) << *pasted.error;
    EXPECT_THAT(pasted.lines[0].marks,
                ElementsAre(TypedMark{11, 3, "1"}, TypedMark{12, 3, "2"}, TypedMark{13, 3, "0"}));
    target.slot = 7;
    pasted = ReadPastedScores(lines, target, event, kStatusCol);
    EXPECT_THAT(pasted.lines[0].marks, ElementsAre(TypedMark{8, 3, "7.5"}, TypedMark{9, 3, "8"},
                                                   TypedMark{10, 3, "9"}));
    target.slot = 1;
    pasted = ReadPastedScores(lines, target, event, kStatusCol);
    ASSERT_EQ(pasted.lines[0].marks.size(), 7u);
    EXPECT_EQ(pasted.lines[0].marks[6], (TypedMark{7, 2, "75"}));
}

TEST(ReadPastedScores, TechnicalRoutineElementJudgesFillFiveRows) {
    const std::vector<std::string> lines{"title", "headings", "1\t7\t75\t8\t8,5\t9,0"};
    const StringGrid event = ScoringEntries({{"1", "OK"}});
    PastedScoresTarget target{.kind = ScoringSheetKind::TechnicalRoutine, .judges = 5};
    // Panel 3 spreads its five columns over mark rows 3 to 7, while panel 1 takes only the first
    // column, into row 1.
    target.panel = 3;
    target.judge = 2;
    PastedScores pasted = ReadPastedScores(lines, target, event, kStatusCol);
    ASSERT_FALSE(pasted.error) << *pasted.error;
    EXPECT_THAT(pasted.lines[0].marks,
                ElementsAre(TypedMark{3, 2, "7"}, TypedMark{4, 2, "7.5"}, TypedMark{5, 2, "8"},
                            TypedMark{6, 2, "8.5"}, TypedMark{7, 2, "9.0"}));
    target.panel = 1;
    pasted = ReadPastedScores(lines, target, event, kStatusCol);
    EXPECT_THAT(pasted.lines[0].marks, ElementsAre(TypedMark{1, 2, "7"}));
}

TEST(JudgeChoiceItems, NamedAfterTheirPanels) {
    // Fifteen items make three groups of five, so index 12 is judge 3 of the third group. For a
    // technical routine index 10 reads "ELEM", although "Ele" is passed as the third name.
    const auto items2022 = JudgeChoiceItems(true, false, {});
    ASSERT_EQ(items2022.size(), 15u);
    EXPECT_EQ(items2022[0], "Judge 1 ELEM");
    EXPECT_EQ(items2022[5], "Judge 1 A/I");
    EXPECT_EQ(items2022[12], "Judge 3 STC");
    EXPECT_EQ(items2022[14], "unused");
    const auto technical = JudgeChoiceItems(false, true, {"Exe", "Imp", "Ele"});
    EXPECT_EQ(technical[1], "Judge 2 Exe");
    EXPECT_EQ(technical[10], "Judge 1 ELEM");
}

}  // namespace
}  // namespace tw
