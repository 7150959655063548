/*
 * Tests the commands that carry one event out of the program for scoring elsewhere and bring the
 * marks back. A test calls MakeCommands, chooses an event of the demo competition and triggers a
 * menu action; the results are then read from the workbook, from the competition's entries or from
 * the recorded messages and folder requests. For the paste test, helper scripts fill the exported
 * workbook and copy its sheet into a string that stands in for the clipboard. Choosing an event
 * also decides which actions are enabled, so it has to come before the trigger.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <cstdio>

#include "editor/hint_pages.h"
#include "exchange/ui/exchange_commands.h"
#include "exchange/virtual_scoring.h"
#include "platform/xlsx/workbook_reader.h"
#include "support/demo_scoring_page.h"
#include "scoring/scored_event.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

// Positions handed to Choose. They depend on the demo competition, so a change to its events calls
// for a check of all five.
constexpr int kFiguresTwelveAndUnder = 1;
constexpr int kSoloTwelveAndUnder = 3;   // classic panels: four panels of three judges
constexpr int kThreePanelSolo = 4;       // three panels of three judges
constexpr int kJuniorTechnicalSolo = 5;  // the 2022 system
constexpr int kTechnicalTeam = 8;        // 3-panel technical routine

// Adds scripted clipboard and choice answers to the demo page. The hooks capture this and read the
// fields when called, so a test may change them between two commands.
class ManualScoringWindowTest : public test::DemoScoringPage {
protected:
    void MakeCommands() {
        // Called for its effect, with the result dropped: it comes before the window is
        // dereferenced and before a hook can hand out page.
        Page();
        ExchangeFrame hooks;
        hooks.scoringPage = [this] { return page; };
        hooks.clipboardText = [this] { return clipboard; };
        // Records the question first and then answers it, so a cancelled choice is still visible
        // to the test. An empty answer list means cancel. The parameter page is the number of the
        // hint page and hides the member of the same name inside this lambda.
        hooks.chooseItem = [this](int page, const std::vector<std::string>& items,
                                  int preselected) -> std::optional<int> {
            choices.push_back({page, items, preselected});
            if (answers.empty()) return std::nullopt;
            const int answer = answers.front();
            // Each answer is used once; a second question needs a second entry.
            answers.erase(answers.begin());
            return answer;
        };
        commands = std::make_unique<ExchangeCommands>(*window, competition, ui, std::move(hooks));
    }

    std::unique_ptr<ExchangeCommands> commands;
    std::string clipboard;
    struct Choice {
        int page;
        std::vector<std::string> items;
        int preselected;
    };
    std::vector<Choice> choices;
    std::vector<int> answers;  // the items chosen, from 0, in turn
};

const fs::path kTests = TIDEWELL_TESTS;

// The operator's side, through openpyxl: cells typed into the workbook and saved, then the
// whole sheet copied as the spreadsheet program puts it on the clipboard.
std::string FillAndCopy(const fs::path& file, const std::string& cells) {
    // The cells follow unquoted, so the shell splits " B3=62 C3=67" into one argument for each
    // cell.
    const std::string fill = "/usr/bin/python3 '" + (kTests / "viewer" / "fill_workbook.py").string() +
                             "' '" + file.string() + "' A1 " + cells;
    // EXPECT is used because gtest's ASSERT macros return without a value and so do not compile in
    // a function that returns a string. On failure the command line is printed.
    EXPECT_EQ(std::system(fill.c_str()), 0) << fill;
    const std::string copy = "/usr/bin/python3 '" +
                             (kTests / "exchange" / "ui" / "copy_sheet.py").string() + "' '" +
                             file.string() + "'";
    std::string text;
    if (FILE* pipe = popen(copy.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        // A status of 0 means that the script ended normally; a pipe that cannot be opened leaves
        // the text empty.
        EXPECT_EQ(pclose(pipe), 0);
    }
    return text;
}

// Both menu items export the chosen event, laid out as its scoring system needs, and open the
// folder the workbook went to.
TEST_F(ManualScoringWindowTest, TheMenuItemsExportTheChosenEventInItsLayout) {
    MakeCommands();
    QAction* competitionItem = window->Command("ExportForManualScoring");
    QAction* scoringItem = window->Command("ExportthisEventforManualScoringExcel1");
    // No event is chosen yet, so there is nothing to export.
    EXPECT_FALSE(competitionItem->isEnabled());
    // One line for each layout. The two menu items alternate, so both are exercised, and the
    // advice tells whether a workbook is meant for a whole scoring table or for a single judge.
    const struct {
        int line;
        QAction* item;
        const char* firstHeading;
        const char* lastHeading;
        const char* advice;
    } cases[] = {
        {kSoloTwelveAndUnder, competitionItem, "Judge 1", "Penalty", "each scoring table"},
        {kThreePanelSolo, scoringItem, "Judge ?", "Judge ?", "each judge"},
        {kJuniorTechnicalSolo, competitionItem, "Ele 1", "Major", "each judge"},
        {kTechnicalTeam, scoringItem, "Score 1", "Score 5", "each judge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Choose(c.line);
        ASSERT_TRUE(c.item->isEnabled());
        // The messages pile up over the loop, so the count before the trigger is needed to show
        // that this export added exactly one.
        const size_t messages = ui.Messages().size();
        c.item->trigger();
        ASSERT_EQ(ui.Messages().size(), messages + 1);
        const MessageBox& said = ui.Messages().back();
        EXPECT_EQ(said.kind, MessageKind::Information) << said.text;
        EXPECT_NE(said.text.find(c.advice), std::string::npos) << said.text;

        const ScoringSession& session = Page().Session();
        // The expected name is computed from the session's own title with the same function and
        // code page, which keeps the test free of fixed names.
        const fs::path file = folder.Path() / "Exports" / "XLS" /
                              ManualScoringFileName(session.eventTitle, CodePage::Windows1252);
        const OpenedWorkbook book = ReadWorkbook(file);
        ASSERT_TRUE(book) << book.error;
        const ReadSheet& sheet = book.sheets[0];
        EXPECT_EQ(sheet.Value(2, 2), c.firstHeading);
        // Walks right from the first heading to the last one before an empty cell, so the check
        // does not need the number of columns.
        int last = 2;
        while (!sheet.Value(2, last + 1).empty()) ++last;
        EXPECT_EQ(sheet.Value(2, last), c.lastHeading);
        // Row 0 of the grid is its heading. On the sheet the entries start in row 3, below title
        // and headings: with 8 entries the last is in row 10, and row 11 must be empty.
        const int entries = session.ScoringGrid.RowCount() - 1;
        ASSERT_GT(entries, 0);
        EXPECT_EQ(sheet.Value(2 + entries, 1),
                  session.ScoringGrid.Cell(ScoringCol::Order, entries));
        EXPECT_EQ(sheet.Value(3 + entries, 1), "");
        ASSERT_FALSE(shell.Requests().empty());
        EXPECT_EQ(shell.Requests().back().kind, ShellRequest::Kind::OpenFolder);
        EXPECT_EQ(fs::path(shell.Requests().back().target), file.parent_path());
    }
}

// The virtual scoresheet says where it went the first time of the run only; a classic-panel
// event gets the manual scoring workbook in its place. The start list goes to one file.
TEST_F(ManualScoringWindowTest, VirtualScoresheetAndStartListOfTheChosenEvent) {
    MakeCommands();
    QAction* virtualItem = window->Command("ExportforVirtualScoring");
    QAction* startListItem = window->Command("ExportthisEventasaStartListExcel1");
    const fs::path xls = folder.Path() / "Exports" / "XLS";
    // Three events whose systems have a virtual scoresheet, exported one after the other by the
    // same command object, which remembers that it has spoken.
    for (int line : {kThreePanelSolo, kJuniorTechnicalSolo, kTechnicalTeam}) {
        SCOPED_TRACE(line);
        Choose(line);
        ASSERT_TRUE(virtualItem->isEnabled());
        virtualItem->trigger();
        const ScoringSession& session = Page().Session();
        const OpenedWorkbook book = ReadWorkbook(
            xls / VirtualScoresheetFileName(session.eventTitle, CodePage::Windows1252));
        ASSERT_TRUE(book) << book.error;
        EXPECT_EQ(book.sheets[0].Value(4, 1), session.eventTitle);
    }
    // Three exports, yet one message and one folder request in all. Both counts are taken before
    // the classic event below, whose workbook may add its own.
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_NE(ui.Messages()[0].text.find("virtual chits"), std::string::npos);
    EXPECT_EQ(shell.Requests().size(), 1u);

    Choose(kSoloTwelveAndUnder);
    virtualItem->trigger();
    EXPECT_TRUE(fs::exists(
        xls / ManualScoringFileName(Page().Session().eventTitle, CodePage::Windows1252)));

    startListItem->trigger();
    // A fixed file name, unlike the others, so a later start list takes the place of this one. Row
    // 1 holds the headings and row 2 the first entry of the event still chosen.
    const OpenedWorkbook list = ReadWorkbook(xls / "LiveStream.xlsx");
    ASSERT_TRUE(list) << list.error;
    const ScoringSession& session = Page().Session();
    EXPECT_EQ(list.sheets[0].Value(1, 1), "Event");
    EXPECT_EQ(list.sheets[0].Value(2, 2), session.ScoringGrid.Cell(ScoringCol::Order, 1));
}

// A figures event exported, filled by a scoring table for figure 2 with marks typed without
// their points, copied and pasted back: each swimmer's figure 2 stores the marks as typing them
// on the Scoring page does; the scratched swimmer's line is passed over.
TEST_F(ManualScoringWindowTest, ScoresPastedFromTheFilledWorkbookStoreAsTyped) {
    StringGrid& entries = competition.main.GridTeamComposition;
    // Collects the rows of this figures event in the entries grid. The position in this list, 0 to
    // 8, identifies a swimmer throughout the test.
    std::vector<int> event;
    for (int row = 1; row < entries.RowCount(); ++row)
        if (entries.Cell(EntryCol::Group, row) == "5" && entries.Cell(EntryCol::Event, row) == "0" &&
            entries.Cell(EntryCol::Round, row) == "6")
            event.push_back(row);
    ASSERT_EQ(event.size(), 9u);
    // Scratched before the event is chosen and exported, so that the workbook already carries the
    // status.
    entries.SetCell(EntryCol::Status, event[1], "SCR");
    MakeCommands();
    Choose(kFiguresTwelveAndUnder);
    ASSERT_TRUE(window->Command("ImportScoresfromExcel2")->isEnabled());
    window->Command("ExportForManualScoring")->trigger();
    const fs::path file = folder.Path() / "Exports" / "XLS" /
                          ManualScoringFileName(Page().Session().eventTitle, CodePage::Windows1252);
    ASSERT_TRUE(fs::exists(file));

    // Gives each swimmer different marks, in tenths: 62 for the first, 64 for the second, up to 78
    // for the ninth. A mark stored with the wrong swimmer is therefore noticed.
    auto tenthsOf = [](size_t i) { return 62 + 2 * static_cast<int>(i); };
    std::string cells;
    const ScoringSession& session = Page().Session();
    for (int row = 1; row < session.ScoringGrid.RowCount(); ++row) {
        // The scoring grid may list swimmers in another order than the entries grid, so the
        // position is found through the entry row stored in the line.
        const size_t i = static_cast<size_t>(
            std::find(event.begin(), event.end(),
                      std::stoi(session.ScoringGrid.Cell(ScoringCol::EntryRow, row))) -
            event.begin());
        if (i == 1) continue;
        // Grid row 1 is sheet row 3. If it holds the first swimmer, it adds " B3=62 C3=67 D3=57".
        const std::string r = std::to_string(row + 2);
        cells += " B" + r + "=" + std::to_string(tenthsOf(i)) + " C" + r + "=" +
                 std::to_string(tenthsOf(i) + 5) + " D" + r + "=" + std::to_string(tenthsOf(i) - 5);
    }
    clipboard = FillAndCopy(file, cells);
    // The scratched line must still be in the copied text, or the import would have nothing to
    // pass over.
    ASSERT_NE(clipboard.find("SCR-"), std::string::npos) << clipboard;

    answers = {1};  // figure 2
    ui.QueueAnswer(Answer::Ok);
    const size_t said = ui.Messages().size();
    window->Command("ImportScoresfromExcel2")->trigger();
    ASSERT_EQ(ui.Messages().size(), said + 2) << ui.Messages().back().text;
    EXPECT_EQ(ui.Messages().back().text, "Done!");
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].page, HintPage::SelectFigure);
    EXPECT_EQ(choices[0].items.size(), 4u);
    for (size_t i = 0; i < event.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries.Cell(EntryCol::Panel1Marks, event[i]).find("6."), std::string::npos);
        if (i == 1) {
            // Two separators with nothing between them: three marks, all empty.
            EXPECT_EQ(entries.Cell(EntryCol::Panel2Marks, event[i]), ";;");
            continue;
        }
        const int t = tenthsOf(i);
        // Puts the point back: 62 becomes "6.2". The first swimmer must end up with 6.2, 6.7 and
        // 5.7.
        auto mark = [](int tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); };
        EXPECT_EQ(entries.Cell(EntryCol::Panel2Marks, event[i]),
                  test::Packed({mark(t), mark(t + 5), mark(t - 5)}, "0.0"));
    }

    // A paste whose lines no longer match the event commits nothing.
    const std::string before = entries.Cell(EntryCol::Panel3Marks, event[0]);
    // Tab-separated lines as a spreadsheet copies them: title, headings, then one line numbered
    // 77, which fits no entry of the event.
    clipboard = "title\r\nNo.\tJudge 1\r\n77\t70\t70\t70\r\n";
    // Choice 2, counted from 0, is figure 3, hence the comparison of Panel3Marks. The other import
    // menu item is used this time.
    answers = {2};
    ui.QueueAnswer(Answer::Ok);
    window->Command("ImportScoresfromExcel1")->trigger();
    EXPECT_EQ(ui.Messages().back().kind, MessageKind::Error);
    EXPECT_NE(ui.Messages().back().text.find("Nothing was imported."), std::string::npos);
    EXPECT_EQ(entries.Cell(EntryCol::Panel3Marks, event[0]), before);

    // Nothing on the clipboard.
    clipboard.clear();
    // The answers list is used up by now, so a question for the figure would count as cancelled;
    // the message about the format is expected instead.
    ui.QueueAnswer(Answer::Ok);
    window->Command("ImportScoresfromExcel1")->trigger();
    EXPECT_EQ(ui.Messages().back().text, "invalid format.");
}

// The judge slips come from the 2022 judge grids: their menus open once a 2022 event is set up
// and close again for an event of the other systems. The slips of the routine in hand are made
// from the menu.
TEST_F(ManualScoringWindowTest, TheJudgeSlipMenusOpenForA2022EventAndMakeTheSlipsOfThisRoutine) {
    MakeCommands();
    QAction* thisEvent = window->Command("JudgeSlipsthisevent1");
    QAction* combined = window->Command("JudgeSlipscombined1");
    // Setting up the event is enough to enable both menus; no command has run yet.
    Choose(kJuniorTechnicalSolo);
    EXPECT_TRUE(thisEvent->isEnabled());
    EXPECT_TRUE(combined->isEnabled());
    QAction* thisRoutine = window->Command("DTCCoachCardsSlipsThisRoutine1");
    // Makes sure that the action found by name really hangs in the menu that has just opened.
    ASSERT_TRUE(thisEvent->menu()->actions().contains(thisRoutine));
    EXPECT_EQ(thisRoutine->text(), "DTC Coach Cards Slips - This Routine");
    thisRoutine->trigger();
    ASSERT_EQ(shell.Requests().size(), 1u) << (ui.Messages().empty() ? "" : ui.Messages()[0].text);
    const std::filesystem::path slips = shell.Requests()[0].target;
    EXPECT_EQ(slips, folder.Path() / "Exports" / "Judge Slips");
    // The folder must have received at least one file, since a request to open it proves nothing
    // about its content.
    EXPECT_FALSE(std::filesystem::is_empty(slips));

    // Going back to a classic event matters: menus that merely opened once would stay enabled with
    // judge grids that do not belong to the event.
    Choose(kSoloTwelveAndUnder);
    EXPECT_FALSE(thisEvent->isEnabled());
    EXPECT_FALSE(combined->isEnabled());
}

}  // namespace
}  // namespace tw
