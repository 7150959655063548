/*
 * Checks the runs that write one PDF per event or per club into Exports/pdf. Batch sets up a
 * timetable with a solo, a duet, a team and a figures round, in that order from row 2, and an
 * engine with a scripted dialog, a recording host and a results builder of its own. A test may
 * first change a cell, a flag or the disk, then calls GeneratePdfDocuments with a mode and reads
 * the outcome from the folder, the messages and the host. A problem with one event must not stop
 * the others, and the folder is opened at the end; a run that fails as a whole opens nothing.
 */
#include "reports/batch_pdf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/text/text_file.h"
#include "reports/report_engine.h"
#include "reports/report_export.h"
#include "reports/report_fixture.h"
#include "support/pdf_text.h"
#include "support/recording_report_host.h"

// The batch of PDF files over the list-report fixture: a solo and a duet of the 12 and under, a
// named junior team, and a figures round added here.

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::Output;
using test::Squeezed;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A host whose notice fails, once asked to, as a setting that does not convert would.
class FailingNoticeHost : public RecordingReportHost {
public:
    // Takes the place of the base class's method. Empty text passes even with the flag on, so only
    // a notice that says something can fail.
    void Notice(std::string_view text) override {
        if (!text.empty() && failNotice) throw ConvertError("'x' is not a valid integer value");
    }

    bool failNotice = false;
};

// The surroundings of one run. The results builder set in the constructor keeps a pointer to this
// object, so a Batch must not be copied or moved once it is made.
struct Batch {
    TempFolder data;
    Competition competition;
    ScriptedUi ui;
    FailingNoticeHost host;
    // Declared after the three objects it is built from, because members are initialised in the
    // order of their declaration.
    ReportEngine engine{competition, ui, host};
    // The events the results builder is asked for, by group and event type, and its answer.
    std::vector<std::string> asked;
    // When false, the builder refuses every event; notBuilt refuses a single one.
    bool resultsBuilt = true;
    size_t notBuilt = 0;  // the 1-based turn of the one event the builder fails, 0 none

    Batch() {
        FillReportFixture(competition, data.Path());
        std::vector<std::string> figures(TimeTableCol::Count);
        figures[TimeTableCol::Day] = "2024-03-07";
        figures[TimeTableCol::Start] = "08:00";
        figures[TimeTableCol::Group] = "2";
        figures[TimeTableCol::Event] = "0";
        figures[TimeTableCol::Type] = "6";
        StringGrid& timetable = competition.main.GridTimeTable;
        timetable.SetRow(timetable.RowCount(), figures);
        // Events begin at row 2. A merge group of "0" keeps an event in the run, so the fixture's
        // rows and the figures round all take part until a test says otherwise.
        for (int row = 2; row < timetable.RowCount(); ++row) {
            timetable.SetCell(TimeTableCol::MergeGroup, row, "0");
            timetable.SetCell(TimeTableCol::Panels, row, "4");
        }
        engine.SetBatchResultsBuilder(
            [this](ReportForms& forms, Ui&, const EventChoice& event, int mode) {
                // Noted before the answer is worked out, so asked.size() is already the turn of
                // this event. With notBuilt = 2 the second call returns false, and 0 never
                // matches.
                asked.push_back(event.group + "/" + std::to_string(event.event) + " mode " +
                                std::to_string(mode));
                forms.portrait.lines.push_back("results of " + event.group);
                return resultsBuilt && asked.size() != notBuilt;
            });
    }

    fs::path Folder() const { return data.Path() / "Exports" / "pdf"; }

    // Lists whatever is in the folder, directories included. A folder that was not made gives an
    // empty set, because directory_iterator would throw on it.
    std::set<std::string> Files() const {
        std::set<std::string> names;
        if (!fs::exists(Folder())) return names;
        for (const auto& entry : fs::directory_iterator(Folder()))
            names.insert(entry.path().filename().string());
        return names;
    }
};

// A file name is the mode's label, then the event's title with underscores for spaces, then "
// Championship" in some modes. The label keeps its own spaces. For figures the start list drops
// "Coaches" from the label, while the entry list with coaches keeps it and is written in spite of
// the message.
TEST(BatchPdf, FileNamesOfEveryPerEventMode) {
    const std::string solo = "12_and_Under_Women_Solo_Free_Final";
    const std::string duet = "12_and_Under_Women_Duet_Free_Final";
    const std::string team = "Junior_Team_Showcase";
    const std::string figures = "12_and_Under_Figures";
    struct Case {
        int mode;
        std::set<std::string> files;
    } cases[] = {
        {PdfBatchMode::Summary,
         {"Summary " + solo + ".pdf", "Summary " + duet + ".pdf", "Summary " + team + ".pdf",
          "Summary " + figures + ".pdf"}},
        {PdfBatchMode::Detailed,
         {"Detailed " + solo + ".pdf", "Detailed " + duet + ".pdf", "Detailed " + team + ".pdf",
          "Detailed " + figures + ".pdf"}},
        {PdfBatchMode::StartLists,
         {"Start List - Draw - Coaches " + solo + ".pdf",
          "Start List - Draw - Coaches " + duet + ".pdf",
          "Start List - Draw - Coaches " + team + ".pdf", "Start List - Draw " + figures + ".pdf"}},
        {PdfBatchMode::Championship,
         {"Summary " + solo + " Championship.pdf", "Summary " + duet + " Championship.pdf",
          "Summary " + team + " Championship.pdf", "Summary " + figures + " Championship.pdf"}},
        {PdfBatchMode::EntryLists,
         {"Entry List " + solo + ".pdf", "Entry List " + duet + ".pdf",
          "Entry List " + team + ".pdf", "Entry List " + figures + ".pdf"}},
        {PdfBatchMode::EntryListsWithCoaches,
         {"Entry List - Coaches " + solo + " Championship.pdf",
          "Entry List - Coaches " + duet + " Championship.pdf",
          "Entry List - Coaches " + team + " Championship.pdf",
          "Entry List - Coaches " + figures + " Championship.pdf"}},
    };
    for (const Case& c : cases) {
        Batch batch;
        batch.ui.QueueAnswer(Answer::No);  // "With judges?", when asked
        batch.engine.GeneratePdfDocuments(c.mode);
        EXPECT_EQ(batch.Files(), c.files) << c.mode;
        // The folder is opened once for the whole run, not once per file.
        EXPECT_THAT(batch.host.opened, ElementsAre(batch.Folder())) << c.mode;
        // The start lists ask once; the entry list with coaches says a figures event has none.
        std::vector<std::string> said;
        // Questions are recorded among the messages too, which shows that the one about judges is
        // asked once for four events. In the other modes the queued answer is simply not used.
        for (const MessageBox& box : batch.ui.Messages()) said.push_back(box.text);
        if (c.mode == PdfBatchMode::StartLists)
            EXPECT_THAT(said, ElementsAre("With judges?"));
        else if (c.mode == PdfBatchMode::EntryListsWithCoaches)
            EXPECT_THAT(said, ElementsAre("Cannot print coaches for figures"));
        else
            EXPECT_THAT(said, IsEmpty()) << c.mode;
    }
}

TEST(BatchPdf, MergedEventsAreSkippedAndResultsAskedPerEvent) {
    Batch batch;
    // Row 3 is the duet. A merge group other than "0" takes it out of the run, so the builder is
    // asked for the solo, the team and the figures, in timetable order, and no file is made for
    // the duet.
    batch.competition.main.GridTimeTable.SetCell(TimeTableCol::MergeGroup, 3, "5");
    batch.engine.GeneratePdfDocuments(PdfBatchMode::Detailed);
    EXPECT_THAT(batch.asked, ElementsAre("2/1 mode 2", "5/3 mode 2", "2/0 mode 2"));
    EXPECT_EQ(batch.Files().count("Detailed 12_and_Under_Women_Duet_Free_Final.pdf"), 0u);
}

TEST(BatchPdf, AnEventNotBuiltGetsNoFile) {
    // A summary that could not be built is named; a championship summary is not wanted for
    // every event, and its builder has said why.
    for (int mode : {PdfBatchMode::Summary, PdfBatchMode::Championship}) {
        Batch batch;
        batch.resultsBuilt = false;
        batch.engine.GeneratePdfDocuments(mode);
        EXPECT_THAT(batch.Files(), IsEmpty()) << mode;
        // The folder is shown even though nothing was written into it.
        EXPECT_EQ(batch.host.opened.size(), 1u);
        if (mode == PdfBatchMode::Summary) {
            // One message for each of the four events. It has the title with its spaces, not the
            // form used in file names.
            ASSERT_EQ(batch.ui.Messages().size(), 4u);
            EXPECT_EQ(
                batch.ui.Messages()[0].text,
                "Could not generate report for\r12 and Under Women Solo Free Final\rContinuing");
        } else {
            EXPECT_THAT(batch.ui.Messages(), IsEmpty());
        }
    }
}

TEST(BatchPdf, AFileThatCannotBeWrittenIsNamedInTheEventsOrder) {
    // A folder stands where the solo's file goes; the duet after it is not built.
    Batch batch;
    // The second call to the builder is for the duet. The solo fails in another way: its report is
    // built, but the folder created next occupies the path of its file.
    batch.notBuilt = 2;
    fs::create_directories(batch.Folder() / "Summary 12_and_Under_Women_Solo_Free_Final.pdf");
    batch.engine.GeneratePdfDocuments(PdfBatchMode::Summary);
    std::vector<std::string> said;
    for (const MessageBox& box : batch.ui.Messages()) said.push_back(box.text);
    // One event fails at writing and the other at building, yet the messages must follow the
    // timetable.
    EXPECT_THAT(
        said, ElementsAre(
                  "Could not generate report for\r12 and Under Women Solo Free Final\rContinuing",
                  "Could not generate report for\r12 and Under Women Duet Free Final\rContinuing"));
    // Files() counts directories, so the solo's name here is the folder made above. Only the team
    // and the figures were written.
    EXPECT_EQ(batch.Files(),
              (std::set<std::string>{"Summary 12_and_Under_Women_Solo_Free_Final.pdf",
                                     "Summary Junior_Team_Showcase.pdf",
                                     "Summary 12_and_Under_Figures.pdf"}));
    // The obstacle must still be a folder: the run may not remove it to make room for the file.
    EXPECT_TRUE(
        fs::is_directory(batch.Folder() / "Summary 12_and_Under_Women_Solo_Free_Final.pdf"));
    EXPECT_THAT(batch.host.opened, ElementsAre(batch.Folder()));
}

TEST(BatchPdf, ABadTimetableRowIsNamedAndTheRunGoesOn) {
    Batch batch;
    StringGrid& timetable = batch.competition.main.GridTimeTable;
    timetable.SetCell(TimeTableCol::Code, 3, "E2");
    // The event column is expected to hold a number, so this row cannot be read as an event. The
    // message then names it by its code, E2, and the other three events still get their files.
    timetable.SetCell(TimeTableCol::Event, 3, "duet");
    batch.engine.GeneratePdfDocuments(PdfBatchMode::Summary);
    ASSERT_EQ(batch.ui.Messages().size(), 1u);
    EXPECT_EQ(batch.ui.Messages()[0].text, "Could not generate report for\rE2\rContinuing");
    EXPECT_EQ(batch.Files().size(), 3u);
}

TEST(BatchPdf, AnEmptyTimetableWritesNothingAndShowsTheFolder) {
    Batch batch;
    // Events begin at row 2, so a count of 2 leaves none. The question about judges is then not
    // asked either, though this mode asks it when there are events.
    batch.competition.main.GridTimeTable.SetRowCount(2);
    batch.engine.GeneratePdfDocuments(PdfBatchMode::StartLists);
    EXPECT_THAT(batch.Files(), IsEmpty());
    EXPECT_THAT(batch.ui.Messages(), IsEmpty());
    EXPECT_THAT(batch.host.opened, ElementsAre(batch.Folder()));
}

TEST(BatchPdf, AFolderThatCannotBeMadeEndsTheRunWithOneMessage) {
    Batch batch;
    fs::create_directories(batch.data.Path() / "Exports");
    // A plain file at this path keeps the folder from being made. That concerns the whole run, so
    // one message is expected rather than one for each of the four events.
    WriteBytes(batch.data.Path() / "Exports" / "pdf", "a file where the folder goes");
    batch.engine.GeneratePdfDocuments(PdfBatchMode::EntryLists);
    EXPECT_EQ(batch.ui.Messages().size(), 1u);
    EXPECT_THAT(batch.host.opened, IsEmpty());
}

// The space and the colon both turn into an underscore, so the two titles share the name
// Solo_Final. The duet in row 3 is written after the solo and replaces it, leaving three files for
// four events.
TEST(BatchPdf, TitlesThatCleanToOneNameLeaveTheLaterEvent) {
    Batch batch;
    StringGrid& timetable = batch.competition.main.GridTimeTable;
    timetable.SetCell(TimeTableCol::ReportingName, 2, "Solo Final");
    timetable.SetCell(TimeTableCol::ReportingName, 3, "Solo:Final");
    batch.engine.GeneratePdfDocuments(PdfBatchMode::Summary);
    const fs::path pdf = batch.Folder() / "Summary Solo_Final.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    // The bookmark keeps the title as typed, colon included, and so tells which of the two events
    // the file holds. The path is quoted for the shell because the file name contains a space.
    const std::string outlines = Output("qpdf --json --json-key=outlines '" + pdf.string() + "'");
    EXPECT_NE(outlines.find("\"title\": \"Solo:Final\""), std::string::npos) << outlines;
    EXPECT_EQ(batch.Files().size(), 3u);
}

// Reads the written file back with the command line tools qpdf and pdftotext, so both must be
// installed. The queued Yes asks for the judges.
TEST(BatchPdf, StartListFilesReadBackWithTheirEventAsBookmark) {
    Batch batch;
    batch.ui.QueueAnswer(Answer::Yes);
    batch.engine.GeneratePdfDocuments(PdfBatchMode::StartLists);
    const fs::path pdf = batch.Folder() / "Start List - Draw - Coaches Junior_Team_Showcase.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_NE(Output("qpdf --check '" + pdf.string() + "' 2>&1")
                  .find("No syntax or stream encoding errors"),
              std::string::npos);
    const std::string outlines = Output("qpdf --json --json-key=outlines '" + pdf.string() + "'");
    EXPECT_NE(outlines.find("\"title\": \"Junior Team Showcase\""), std::string::npos) << outlines;
    // Searches for a second "title" behind the first. None may follow, so the file has exactly one
    // bookmark.
    EXPECT_EQ(outlines.find("\"title\"", outlines.find("\"title\"") + 1), std::string::npos);

    // The lines are those of the same start list asked for by hand.
    Batch byHand;
    ReportForms forms;
    SetupReportPage(forms, byHand.competition, LayoutKind::Portrait, 0);
    StartListMarks marks;
    StartListOptions options;
    // Both options must match the batch run: coaches as in the file's label, judges as in the
    // queued Yes. Otherwise the two reports would not have the same lines.
    options.withCoaches = true;
    options.includeJudges = true;
    const EventPicker pick = [](const EventPickerSetup&) {
        EventChoice choice{"5", 3, 3, {}};
        choice.options[ReportOption::IncludeJudges] = true;
        return std::optional<EventChoice>(choice);
    };
    ASSERT_TRUE(BuildStartList(forms, byHand.competition, byHand.ui, pick, options, marks));
    const std::string text = Squeezed(Output("pdftotext -layout '" + pdf.string() + "' -"));
    // Without this an empty report would pass, because the loop below would check nothing.
    ASSERT_FALSE(forms.portrait.lines.empty());
    for (const std::string& line : forms.portrait.lines) {
        // An empty string is found in any text, so a line that Squeezed leaves empty would prove
        // nothing. Both sides go through Squeezed, so differences it removes cannot cause a
        // mismatch.
        if (!Squeezed(line).empty()) {
            EXPECT_NE(text.find(Squeezed(line)), std::string::npos) << line;
        }
    }
    EXPECT_NE(text.find("Junior Team Showcase"), std::string::npos);
}

// The club modes must write PDF although another format is set, and that setting must be Html
// again afterwards.
TEST(BatchPdf, OneFilePerClubInPdfWhateverTheChosenFormat) {
    for (int mode : {PdfBatchMode::CoachesSummaryByClub, PdfBatchMode::CoachCardsByClub}) {
        Batch batch;
        batch.competition.main.Settings.Format = OutputFormat::Html;
        batch.engine.GeneratePdfDocuments(mode);
        const std::string label =
            mode == PdfBatchMode::CoachesSummaryByClub ? "Coaches Summary Sheet" : "Coach Cards";
        EXPECT_EQ(batch.Files(),
                  (std::set<std::string>{label + " - Aqua Club.pdf", label + " - Dolphins.pdf",
                                         label + " - Seals.pdf"}));
        EXPECT_EQ(batch.competition.main.Settings.Format, OutputFormat::Html);
        std::vector<bool> ticked;
        for (const CheckItem& item : batch.competition.main.ClubList.items)
            ticked.push_back(item.ticked);
        // Pins the state of the club list after the run: of its three items only the last is
        // ticked.
        EXPECT_THAT(ticked, ElementsAre(false, false, true));
        EXPECT_THAT(batch.host.opened, ElementsAre(batch.Folder()));
    }
}

TEST(BatchPdf, NoClubWritesNothingAndShowsTheFolder) {
    Batch batch;
    // A count of 2 leaves no competitors, and without them there is no club to write for. The
    // folder is still made and shown.
    batch.competition.main.GridCompetitors.SetRowCount(2);
    batch.engine.GeneratePdfDocuments(PdfBatchMode::CoachesSummaryByClub);
    EXPECT_THAT(batch.Files(), IsEmpty());
    EXPECT_TRUE(fs::is_directory(batch.Folder()));
    EXPECT_THAT(batch.host.opened, ElementsAre(batch.Folder()));
}

// Here the exception leaves GeneratePdfDocuments, whereas a failing event only gives a message.
// The format has to be put back on this way out as well, or later reports would use the format of
// the batch.
TEST(BatchPdf, AFailedClubRunGivesTheOutputFormatBack) {
    Batch batch;
    batch.competition.main.Settings.Format = OutputFormat::Rtf;
    // Makes the host throw at the first notice that has text, which ends the run before the folder
    // is opened.
    batch.host.failNotice = true;
    EXPECT_THROW(batch.engine.GeneratePdfDocuments(PdfBatchMode::CoachCardsByClub), ConvertError);
    EXPECT_EQ(batch.competition.main.Settings.Format, OutputFormat::Rtf);
    EXPECT_THAT(batch.host.opened, IsEmpty());
}

}  // namespace
}  // namespace tw
