// A whole meet run as a recorder runs it: the real meet manager and its windows, offscreen, from
// an empty data folder to the results. Each step leaves the competition where the next one takes
// it up; between steps the program is closed and started again on the same folder, and what it
// saved is compared with the golden files of tests/golden/e2e.
//
// To refresh the golden files on purpose, after a change that alters what a save writes:
//   TIDEWELL_REGENERATE_GOLDEN=1 ./e2e_window_test --gtest_filter='WholeMeet.*'
// then read the difference in git before committing it.

#include "e2e/whole_meet.h"

#include "platform/text/cp1252_literal.h"
#include "support/expected_files.h"

namespace tw::e2e {
namespace {

TEST_F(WholeMeet, FromAnEmptyFolderToTheSavedCompetition) {
    ASSERT_NO_FATAL_FAILURE(FirstUse());
    // The figures of the built-in sets chosen: for 12 and Under the USA set's third option, for
    // Youth the World Aquatics set's section B.
    const std::string figures = GroupFigures();
    EXPECT_EQ(figures,
              std::string("Senior:  0.0 ;  0.0 ;  0.0 ;  0.0 ;\n"
                          "Age Group 12 and Under: 106 1.6 Straight Ballet Leg; 301 1.8 Barracuda; "
                          "311 1.6 Kip; 227d 1.9 Swanita Spinning 180°;\n"
                          "Youth: 356f 3.0 Whip Continuous Spin 720°; 441 2.5 Saturn; 352 3.0 "
                          "Venus; 240i 2.5 Albatross Spin Up 360°;\n"_w));
    ASSERT_NO_FATAL_FAILURE(Restart("set_up"));
    EXPECT_EQ(GroupFigures(), figures);
    // Opened and closed again untouched, the competition is saved as it was.
    ASSERT_NO_FATAL_FAILURE(Restart("set_up_reopened"));
    ASSERT_NO_FATAL_FAILURE(RegistrationFile());
    ASSERT_NO_FATAL_FAILURE(ClubsSwimmersAndCoaches());
    ASSERT_NO_FATAL_FAILURE(PastedRegistration());
    ASSERT_NO_FATAL_FAILURE(Officials());
    ASSERT_NO_FATAL_FAILURE(ExpectMembers());
    ASSERT_NO_FATAL_FAILURE(Restart("members"));
    ExpectMembers();
    ASSERT_NO_FATAL_FAILURE(Timetable());
    ASSERT_NO_FATAL_FAILURE(Restart("timetable"));
    EXPECT_EQ(TimetableCodes(), "1 2 7 3 4 5 9 6 8 ");
    ExpectMergedSolos();
    ASSERT_NO_FATAL_FAILURE(Entries());
    ASSERT_NO_FATAL_FAILURE(Restart("entries"));
    ASSERT_NO_FATAL_FAILURE(CoachCards());
    ASSERT_NO_FATAL_FAILURE(Draw());
    ASSERT_NO_FATAL_FAILURE(Restart("draw"));
    ASSERT_NO_FATAL_FAILURE(StartList("3", "Start List - Draw with Coaches"));
    ASSERT_NO_FATAL_FAILURE(StartList("1", "Start List - Draw"));
    ASSERT_NO_FATAL_FAILURE(StartList("5", "Start List - Draw with Coaches"));
    ASSERT_NO_FATAL_FAILURE(Restart("start_lists"));
    ASSERT_NO_FATAL_FAILURE(ScoreFigures());
    ASSERT_NO_FATAL_FAILURE(ScoreWithConsoles());
    ASSERT_NO_FATAL_FAILURE(ScoreTeam2022());
    ASSERT_NO_FATAL_FAILURE(ScoreThreePanelEvent());
    ASSERT_NO_FATAL_FAILURE(ScoreTechnicalTeam());
    ASSERT_NO_FATAL_FAILURE(ScorePreliminary());
    ASSERT_NO_FATAL_FAILURE(CutToFinal());
    ASSERT_NO_FATAL_FAILURE(ScoreFinal());
    ASSERT_NO_FATAL_FAILURE(Restart("scored"));
    const std::string codes = TimetableCodes();
    std::map<std::string, std::string> results;
    ASSERT_NO_FATAL_FAILURE(ExportResults(results));
    ASSERT_NO_FATAL_FAILURE(Restart("results"));
    const fs::path archive = ArchiveCompetition("Spring_Invitational_2031");
    ASSERT_NO_FATAL_FAILURE(Restart("archived"));
    TempFolder restored;
    ASSERT_NO_FATAL_FAILURE(RestoreIntoAnEmptyFolder(archive, restored.Path()));
    EXPECT_EQ(TimetableCodes(), codes);
    // The restored competition's start lists and results, made again, are the first's.
    std::map<std::string, std::string> restoredResults;
    ASSERT_NO_FATAL_FAILURE(ExportResults(restoredResults));
    for (const auto& [name, text] : results) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(restoredResults.contains(name)) << "not exported";
        EXPECT_EQ(FirstDifference(restoredResults.at(name), text), "");
    }
    EXPECT_EQ(restoredResults.size(), results.size());
    ASSERT_NO_FATAL_FAILURE(ExpectRestoredAsSaved(restored.Path()));
}

}  // namespace
}  // namespace tw::e2e
