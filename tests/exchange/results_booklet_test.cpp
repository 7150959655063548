/*
 * Checks the booklet that joins exported report PDFs into one file. The order test works on grids
 * alone; the merge tests export real PDFs, list them with ListBookletFiles, merge them and inspect
 * the result with qpdf and pdftotext, so both tools must be installed. Row order decides page
 * order, and the Include column decides which files take part. The failure tests compare the old
 * booklet's bytes and the folder's contents after a failed write, to show that the booklet is
 * replaced whole or left alone.
 */
#include "exchange/results_booklet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "editor/record_editor.h"
#include "platform/files/failing_calls.h"
#include "platform/files/file_read.h"
#include "platform/files/temp_folder.h"
#include "reports/report_export.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

// Row 0 is the heading and stays blank. The date is made from the file name so that Names can tell
// when a sort moves one column without the other.
StringGrid Listed(const std::vector<std::string>& names) {
    StringGrid files(BookletCol::Count, 1);
    for (const std::string& name : names) {
        const int row = files.RowCount();
        files.SetRowCount(row + 1);
        files.SetCell(BookletCol::Include, row, "1");
        files.SetCell(BookletCol::File, row, name);
        files.SetCell(BookletCol::Date, row, "date of " + name);
    }
    return files;
}

std::vector<std::string> Names(const StringGrid& files) {
    std::vector<std::string> names;
    for (int row = 1; row < files.RowCount(); ++row) {
        EXPECT_EQ(files.Cell(BookletCol::Date, row),
                  "date of " + files.Cell(BookletCol::File, row));
        names.push_back(files.Cell(BookletCol::File, row));
    }
    return names;
}

TEST(ResultsBooklet, FilesAreProposedInReportOrder) {
    struct Case {
        std::vector<std::string> found, proposed;
    };
    // Prelims come before Final within a kind, and Duet before Vevedir Duet. In the two Club lists
    // the last name comes first and the others keep their order: A, B, C gives C, A, B.
    const Case cases[] = {
        {{"Summary 12-15 Solo Final.pdf", "Summary 12-15 Solo Prelims.pdf",
          "Start List 12-15 Solo.pdf", "Cover Sheet.pdf", "Detailed 12-15 Solo Final.pdf"},
         {"Cover Sheet.pdf", "Start List 12-15 Solo.pdf", "Summary 12-15 Solo Prelims.pdf",
          "Summary 12-15 Solo Final.pdf", "Detailed 12-15 Solo Final.pdf"}},
        {{"Club A.pdf", "Club B.pdf"}, {"Club B.pdf", "Club A.pdf"}},
        {{"Club A.pdf", "Club B.pdf", "Club C.pdf"}, {"Club C.pdf", "Club A.pdf", "Club B.pdf"}},
        {{"Zeta.pdf", "Judges.pdf", "Competitors.pdf", "Nation List.pdf", "Alpha.pdf",
          "Start List 12-15 Vevedir Duet.pdf", "Start List 12-15 Duet.pdf", "Cover Sheet.pdf"},
         {"Cover Sheet.pdf", "Nation List.pdf", "Competitors.pdf", "Judges.pdf",
          "Start List 12-15 Duet.pdf", "Start List 12-15 Vevedir Duet.pdf", "Alpha.pdf",
          "Zeta.pdf"}},
        {{"Only.pdf"}, {"Only.pdf"}},
    };
    for (const Case& c : cases) {
        StringGrid files = Listed(c.found);
        OrderBookletFiles(files);
        EXPECT_EQ(Names(files), c.proposed);
    }
}

// Reports exported as the report engine exports them: `pages` pages, outlined by their name.
void ExportReport(const fs::path& data, const std::string& name, int pages) {
    PageDocument document;
    // Each page carries the report's name and its own number, so pdftotext can prove which
    // report's page sits at a given place in the booklet.
    for (int n = 1; n <= pages; ++n)
        document.pages.push_back(PrintedPage{.texts = {PageText{48,
                                                                48,
                                                                700,
                                                                name + " page " + std::to_string(n),
                                                                {Typeface::Arial, 12, false},
                                                                TextAlign::Left}}});
    ASSERT_TRUE(WriteReportFiles(document, name, OutputFormat::Pdf, data));
}

// Standard error is joined to the output so that a failed check shows the tool's own message. The
// pipe is read to its end before pclose gives the exit status. qpdf ends with a status other than
// 0 on mere warnings as well, and those fail the test too.
std::string ToolOutput(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command << "\n" << output;
    return output;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Makes six PDFs afresh for each test: three exported reports of one, two and three pages, a copy
// of the two-page one, and two files that the merge has to skip. The differing page counts make a
// report in the wrong place show up in the outline's page numbers.
class BookletMerge : public testing::Test {
protected:
    void SetUp() override {
        ExportReport(data.Path(), "Cover Sheet", 1);
        ExportReport(data.Path(), "Start List 12-15 Solo", 2);
        ExportReport(data.Path(), "Summary 12-15 Solo Final", 3);
        // A report that carries no outline, one locked with a password and one damaged.
        ToolOutput("qpdf --empty --pages " + Quoted(pdf / "Start List 12-15 Solo.pdf") + " -- " +
                   Quoted(pdf / "Plain Notes.pdf"));
        ToolOutput("qpdf --encrypt user owner 256 -- " + Quoted(pdf / "Start List 12-15 Solo.pdf") +
                   " " + Quoted(pdf / "Locked.pdf"));
        std::ofstream(pdf / "Damaged.pdf") << "%PDF-1.4\nnot really a PDF\n";
    }

    // The outline's root items: "title -> page".
    std::vector<std::string> Outline(const fs::path& file) {
        const std::string json = ToolOutput("qpdf --json --json-key=outlines " + Quoted(file));
        std::vector<std::string> items;
        // The page key with its colon and blank is 20 characters long, the title key with its
        // opening quote 10. The search relies on qpdf writing an item's title after its page
        // number, so the next title found belongs to the same item.
        for (size_t at = 0; (at = json.find("\"destpageposfrom1\": ", at)) != std::string::npos;) {
            at += 20;
            const std::string page = json.substr(at, json.find_first_of(",\n", at) - at);
            const size_t title = json.find("\"title\": \"", at) + 10;
            items.push_back(json.substr(title, json.find('"', title) - title) + " -> " + page);
        }
        return items;
    }

    // Declared first because the two paths below are initialised from it, and members are set up
    // in order of declaration.
    TempFolder data;
    const fs::path pdf = data.Path() / "Exports" / "pdf";
    const fs::path booklet = data.Path() / "Results" / "Booklet" / "Meet.pdf";
};

TEST_F(BookletMerge, TickedReportsFollowTheCoverEachWithItsOutlineItem) {
    StringGrid files = ListBookletFiles(pdf, CodePage::Windows1252);
    ASSERT_EQ(files.RowCount(), 7);
    OrderBookletFiles(files);
    const BookletOutcome outcome = MergeBooklet(pdf, files, booklet, CodePage::Windows1252);
    ASSERT_TRUE(outcome.written) << outcome.written.error;
    EXPECT_EQ(outcome.skipped, (std::vector<std::string>{"Damaged.pdf", "Locked.pdf"}));
    ToolOutput("qpdf --check " + Quoted(booklet));
    // Start pages follow from the lengths: the cover is page 1, the start list 2 and 3, the
    // summary 4 to 6, the notes 7 and 8. The notes bring no outline, so their title comes from the
    // file name.
    EXPECT_EQ(Outline(booklet),
              (std::vector<std::string>{"Cover Sheet -> 1", "Start List 12-15 Solo -> 2",
                                        "Summary 12-15 Solo Final -> 4", "Plain Notes -> 7"}));
    EXPECT_EQ(ToolOutput("qpdf --show-npages " + Quoted(booklet)), "8\n");
    EXPECT_NE(ToolOutput("pdftotext -f 4 -l 4 " + Quoted(booklet) + " -")
                  .find("Summary 12-15 Solo Final page 1"),
              std::string::npos);
    // The three items the merge added are blue, neither bold nor italic.
    std::string objects = ToolOutput("qpdf --json=1 --json-key=objects " + Quoted(booklet));
    std::erase_if(objects, [](char c) { return c == ' ' || c == '\n'; });
    const auto count = [&](std::string_view text) {
        size_t found = 0;
        for (size_t at = 0; (at = objects.find(text, at)) != std::string::npos; ++at) ++found;
        return found;
    };
    EXPECT_EQ(count(R"("/C":[0,0,1])"), 3u);
    EXPECT_EQ(count(R"("/F":0)"), 3u);

    // A second run with the cover left out: the first ticked report is the base and brings its
    // own outline; the old booklet is replaced.
    files.SetCell(BookletCol::Include, 1, "0");
    ASSERT_TRUE(MergeBooklet(pdf, files, booklet, CodePage::Windows1252).written);
    EXPECT_EQ(Outline(booklet).front(), "Start List 12-15 Solo -> 1");
    EXPECT_EQ(ToolOutput("qpdf --show-npages " + Quoted(booklet)), "7\n");
}

TEST_F(BookletMerge, AFullDiskOrAFailingDriveAtAnyCallKeepsTheOldBookletAndSaysWhy) {
    StringGrid files = ListBookletFiles(pdf, CodePage::Windows1252);
    fs::create_directories(booklet.parent_path());
    const std::string old = "the booklet of the last run";
    WriteBytes(booklet, old);
    // The PDF writer's bytes go through the checked writes, which the sweep fails in turn.
    std::atomic<int> writes = 0;
    // Returning 0 lets the call go on, so this pass only counts writes. The hook refers to the
    // local counter and is taken off again before the sweep.
    SetFileCallHook([&](FileCall call) { return call == FileCall::Write ? (++writes, 0) : 0; });
    ASSERT_TRUE(MergeBooklet(pdf, files, booklet, CodePage::Windows1252).written);
    SetFileCallHook({});
    EXPECT_GT(writes, 0);
    // The counting run replaced the booklet, so the old bytes are put back before the sweep
    // compares against them.
    WriteBytes(booklet, old);
    const int calls = FailEachFileCall([&](int error, int call) {
        SCOPED_TRACE(Reason(error) + " at call " + std::to_string(call));
        const BookletOutcome outcome = MergeBooklet(pdf, files, booklet, CodePage::Windows1252);
        EXPECT_EQ(Entries(booklet.parent_path()), std::set<std::string>{"Meet.pdf"});
        if (!outcome.written) {
            EXPECT_EQ(outcome.written.file, booklet);
            EXPECT_EQ(outcome.written.error, error);
            EXPECT_EQ(ReadBytes(booklet), old);
        } else {
            // Only the flush of the folder after the rename is left to fail.
            ToolOutput("qpdf --check " + Quoted(booklet));
            WriteBytes(booklet, old);
        }
    });
    EXPECT_GT(calls, 8);
}

TEST_F(BookletMerge, ABookletThatFindsTheDiskFullLeavesTheOldOneWhole) {
    // 256 << 10 is 262,144 bytes. Only the booklet lies on this small disk; the reports are read
    // from the fixture's own folder, so the shortage hits the writing alone.
    TinyFileSystem disk(256 << 10);
    if (!disk.Mounted()) GTEST_SKIP() << "no file system of its own can be mounted here";
    const fs::path full = disk.Path() / "Meet.pdf";
    const std::string old = ReadBytes(pdf / "Start List 12-15 Solo.pdf");
    WriteBytes(full, old);
    disk.Fill(4096);
    StringGrid files = ListBookletFiles(pdf, CodePage::Windows1252);

    const BookletOutcome outcome = MergeBooklet(pdf, files, full, CodePage::Windows1252);
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.written.file, full);
    EXPECT_EQ(outcome.written.Reason(), "No space left on device");
    EXPECT_EQ(ReadBytes(full), old);
    EXPECT_EQ(Entries(disk.Path()), (std::set<std::string>{"Meet.pdf", "filler"}));
}

TEST_F(BookletMerge, NothingTickedWritesNothing) {
    StringGrid files = ListBookletFiles(pdf, CodePage::Windows1252);
    // Rows come ticked from the listing, so each one is cleared here; row 0 is the heading.
    for (int row = 1; row < files.RowCount(); ++row) files.SetCell(BookletCol::Include, row, "0");
    const BookletOutcome outcome = MergeBooklet(pdf, files, booklet, CodePage::Windows1252);
    EXPECT_TRUE(outcome.nothingToProcess);
    EXPECT_FALSE(fs::exists(booklet));
}

TEST(ResultsBookletTitle, TheQuestionFollowsTheReportLanguage) {
    // The member called english holds the text in the report's language: French for 1, both
    // languages for 2. Number 3 gives the same default title as 0, and 4 the same joining word.
    EXPECT_EQ(BookletTitleQuestionFor(0).defaultTitle, "Results Booklet");
    EXPECT_EQ(BookletTitleQuestionFor(1).caption.english, "Titre du livret");
    EXPECT_EQ(BookletTitleQuestionFor(2).prompt.english, "titre/title");
    EXPECT_EQ(BookletTitleQuestionFor(3).defaultTitle, "Results Booklet");
    EXPECT_EQ(BookletDatesJoin(0), "to");
    EXPECT_EQ(BookletDatesJoin(4), "to");
}

}  // namespace
}  // namespace tw
