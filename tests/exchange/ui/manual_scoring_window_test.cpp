#include <gtest/gtest.h>

#include <QAction>

#include "exchange/ui/exchange_commands.h"
#include "exchange/virtual_scoring.h"
#include "platform/xlsx/workbook_reader.h"
#include "support/demo_scoring_page.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

constexpr int kSoloTwelveAndUnder = 3;   // classic panels: four panels of three judges
constexpr int kThreePanelSolo = 4;       // three panels of three judges
constexpr int kJuniorTechnicalSolo = 5;  // the 2022 system
constexpr int kTechnicalTeam = 8;        // 3-panel technical routine

class ManualScoringWindowTest : public test::DemoScoringPage {
protected:
    void MakeCommands() {
        Page();
        ExchangeFrame hooks;
        hooks.scoringPage = [this] { return page; };
        commands = std::make_unique<ExchangeCommands>(*window, competition, ui, std::move(hooks));
    }

    std::unique_ptr<ExchangeCommands> commands;
};

// Both menu items export the chosen event, laid out as its scoring system needs, and open the
// folder the workbook went to.
TEST_F(ManualScoringWindowTest, TheMenuItemsExportTheChosenEventInItsLayout) {
    MakeCommands();
    QAction* competitionItem = window->Command("ExportForManualScoring");
    QAction* scoringItem = window->Command("ExportthisEventforManualScoringExcel1");
    EXPECT_FALSE(competitionItem->isEnabled());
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
        const size_t messages = ui.Messages().size();
        c.item->trigger();
        ASSERT_EQ(ui.Messages().size(), messages + 1);
        const MessageBox& said = ui.Messages().back();
        EXPECT_EQ(said.kind, MessageKind::Information) << said.text;
        EXPECT_NE(said.text.find(c.advice), std::string::npos) << said.text;

        const ScoringSession& session = Page().Session();
        const fs::path file =
            folder.Path() / "Exports" / "XLS" / ManualScoringFileName(session.eventTitle);
        const OpenedWorkbook book = ReadWorkbook(file);
        ASSERT_TRUE(book) << book.error;
        const ReadSheet& sheet = book.sheets[0];
        EXPECT_EQ(sheet.Value(2, 2), c.firstHeading);
        int last = 2;
        while (!sheet.Value(2, last + 1).empty()) ++last;
        EXPECT_EQ(sheet.Value(2, last), c.lastHeading);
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
    for (int line : {kThreePanelSolo, kJuniorTechnicalSolo, kTechnicalTeam}) {
        SCOPED_TRACE(line);
        Choose(line);
        ASSERT_TRUE(virtualItem->isEnabled());
        virtualItem->trigger();
        const ScoringSession& session = Page().Session();
        const OpenedWorkbook book = ReadWorkbook(xls / VirtualScoresheetFileName(session.eventTitle));
        ASSERT_TRUE(book) << book.error;
        EXPECT_EQ(book.sheets[0].Value(4, 1), session.eventTitle);
    }
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_NE(ui.Messages()[0].text.find("virtual chits"), std::string::npos);
    EXPECT_EQ(shell.Requests().size(), 1u);

    Choose(kSoloTwelveAndUnder);
    virtualItem->trigger();
    EXPECT_TRUE(fs::exists(xls / ManualScoringFileName(Page().Session().eventTitle)));

    startListItem->trigger();
    const OpenedWorkbook list = ReadWorkbook(xls / "LiveStream.xlsx");
    ASSERT_TRUE(list) << list.error;
    const ScoringSession& session = Page().Session();
    EXPECT_EQ(list.sheets[0].Value(1, 1), "Event");
    EXPECT_EQ(list.sheets[0].Value(2, 2), session.ScoringGrid.Cell(ScoringCol::Order, 1));
}

}  // namespace
}  // namespace tw
