/*
 * Checks the main frame's tables and rules as plain data, without opening a window. The first
 * tests read the page, menu and button tables, with ForEachMenuItem walking the menus and
 * CaptionFor choosing a language. The last two hand FormKeyUpAction and StretchedColumnWidth their
 * whole input as arguments and compare what comes back. The tests share no fixture, so their order
 * does not matter.
 */
#include "shell/main_frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "shell/menu_items.h"

namespace tw {
namespace {

TEST(MainFrame, EachPageHasItsTitlesHelpAndToolButtons) {
    struct Case {
        const char* english;
        const char* french;
        int help;
        bool exportOn, importOn, printOn;
    };
    // Rows are matched to Pages() by position, so they must stand in page number order. A new page
    // needs a row here: a missing one would be zero-filled and leave null texts to compare. The
    // accents are single bytes written as hex escapes, which works only because the letter after
    // each is not itself a hex digit.
    const Case cases[Page::Count] = {
        {"Check List", "Liste de v\xE9rification", 11, true, true, true},
        {"Timetable", "Horaire", 12, true, true, true},
        {"Competitors", "Comp\xE9titrices", 13, true, false, true},
        {"Officials", "Officiels", 19, true, true, true},
        {"Events", "\xC9preuves", 20, false, false, true},
        {"Reports", "Rapports", 21, false, false, true},
        {"Settings", "Dispositions", 22, false, false, false},
        {"Scoring", "Pointage", 29, false, false, false},
    };
    for (int page = 0; page < Page::Count; ++page) {
        SCOPED_TRACE(page);
        const PageInfo& info = Pages()[page];
        const Case& c = cases[page];
        EXPECT_EQ(CaptionFor(info.title, 0), c.english);
        EXPECT_EQ(CaptionFor(info.title, 1), c.french);
        EXPECT_EQ(info.helpContext, c.help);
        EXPECT_EQ(info.exportOn, c.exportOn);
        EXPECT_EQ(info.importOn, c.importOn);
        EXPECT_EQ(info.printOn, c.printOn);
    }
}

TEST(MainFrame, AnotherLanguageLeavesEveryTextAsItStands) {
    // The third text differs from the English one so that Design() can be told apart from language
    // 0.
    const Caption caption{"Competitors", "Comp\xE9titrices", "Swimmers"};
    EXPECT_EQ(caption.Design(), "Swimmers");
    EXPECT_EQ(CaptionFor(caption, 0), "Competitors");
    EXPECT_EQ(CaptionFor(caption, 1), "Comp\xE9titrices");
    // Only 0 and 1 name a language. Any other number, negative ones included, gives nullopt
    // instead of falling back to English, so a caller can tell that there is no text to set.
    EXPECT_EQ(CaptionFor(caption, 2), std::nullopt);
    EXPECT_EQ(CaptionFor(caption, -1), std::nullopt);
}

TEST(MainFrame, EveryTextHasBothLanguagesAndEveryCommandItsOwnName) {
    // Menu commands, page buttons and tool buttons go into one list because their names must be
    // unique across all three, not just within each. The names are held as views, so the text
    // behind them has to outlive this list.
    std::vector<std::pair<std::string_view, Caption>> texts;
    ForEachMenuItem(MenuBar(),
                    [&](const MenuItem& item) { texts.emplace_back(item.name, item.caption); });
    for (const PageButton& button : PageButtons()) texts.emplace_back(button.name, button.caption);
    for (const ToolButtonInfo& button : ToolButtons()) texts.emplace_back(button.name, button.hint);

    std::set<std::string_view> names;
    for (const auto& [name, caption] : texts) {
        SCOPED_TRACE(std::string(name));
        // The second half of insert's result is false when the name was already in the set, which
        // is how a duplicate shows up.
        EXPECT_TRUE(names.insert(name).second) << "name used twice";
        EXPECT_FALSE(caption.english.empty());
        EXPECT_FALSE(caption.french.empty());
        // French writes a backquote where an apostrophe would stand.
        EXPECT_EQ(caption.french.find('\''), std::string_view::npos);
        // Accents are windows-1252 bytes, never UTF-8 ones ("\xC3\xA9" shows as "Ã©").
        EXPECT_EQ(caption.french.find('\xC3'), std::string_view::npos);
    }
    EXPECT_TRUE(names.contains("CreateALLJudgeSlipscombined1"));  // submenus are walked too
}

TEST(MainFrame, MenusCarryTheirTagsShortcutsAndStartingStates) {
    struct Case {
        const char* name;
        const char* english;
        int tag;
        const char* shortcut;
        bool hidden, off;
    };
    // Hidden and off are separate states: Scoring1 is hidden but not off, while ClientConsoles1 is
    // off but still shown. Tags do not identify a command, since several rows carry 0, so the
    // lookup goes by name. Judges1 has a page number as its tag.
    const Case cases[] = {
        {"Save1", "&Save", 0, "F2", false, false},
        {"ExportforVirtualScoring", "Export this Event as a Virtual Scoresheet (Excel)", 0,
         "Ctrl+E", false, true},
        {"ImportthisEvent1", "Import this Event", 0, "", false, true},
        {"ImportComboEntriesfromtheClipboard1", "Import Combo Entries from the Clipboard", 0, "",
         true, false},
        {"ExitSave1", "Exit / Save", kExitTag, "", false, false},
        {"Judges1", "Officials", Page::Judges, "", false, false},
        {"SummaryResults1", "Summary Results (no championship scores)", 1, "", false, false},
        {"CoachCardsOneperClub1", "Coach Cards - One per Club", 8, "", false, false},
        {"CreateALLJudgeSlipscombined1", "ALL Judge Slips (events with this start time)", 10, "",
         false, false},
        {"Scoring1", "Scoring", 0, "", true, false},
        {"VelmarKeypads1", "Velmar Brumo Keypads", 0, "", true, false},
        {"ScoringMenu", "Scoring", 0, "", true, false},
        {"ClientConsoles1", "Tallyo Consoles", 0, "", false, true},
        {"BuildDictionary1", "Build Dictionary", 0, "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MenuItem* item = FindMenuItem(c.name);
        // Stops the test on an unknown name, because the checks below read through the pointer.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->caption.english, c.english);
        EXPECT_EQ(item->tag, c.tag);
        EXPECT_EQ(item->shortcut, c.shortcut);
        EXPECT_EQ(item->hidden, c.hidden);
        EXPECT_EQ(item->off, c.off);
    }
    // The Main Menu holds the pages in tag order and closes with "Exit/Save".
    std::vector<int> tags;
    // Reads the direct children only, unlike ForEachMenuItem, so commands inside a submenu would
    // add no tags here.
    for (const MenuItem& item : FindMenuItem(kMainMenuName)->items)
        if (!item.IsSeparator()) tags.push_back(item.tag);
    EXPECT_EQ(tags, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, kExitTag}));
    EXPECT_EQ(FindMenuItem("ExitSave1")->caption.Design(), "Exit/Save");
    EXPECT_EQ(FindMenuItem("NoSuchItem1"), nullptr);
}

TEST(MainFrame, KeysActOnThePageGridWhateverHasTheFocus) {
    using Kind = KeyUpAction::Kind;
    using Row = KeyUpAction::Row;
    // A default action stands for a key that does nothing.
    const KeyUpAction none{};
    struct Case {
        FrameKey key;
        KeyUpContext context;
        KeyUpAction action;
    };
    // Insert picks the page's grid without needing the focus, and does nothing on Events, Reports,
    // Settings or Scoring. Enter depends on the focus: on Events the last field turns true only
    // when the grid has it, while on Judges it is true either way and the focus decides between
    // the Judges and JudgeEvents grids. Context fields left out keep their defaults; the two
    // Insert rows for Judges show that the trailing false is enough to cancel the action.
    const Case cases[] = {
        {FrameKey::F3, {Page::Scoring}, {.kind = Kind::SearchSwimmers}},
        {FrameKey::Insert,
         {Page::CheckList},
         {Kind::OpenGridRow, PageGrid::CheckList, Row::AddLine, true}},
        {FrameKey::Insert,
         {Page::Judges},
         {Kind::OpenGridRow, PageGrid::Judges, Row::AddLine, true}},
        {FrameKey::Insert, {Page::Events, PageGrid::Events}, none},
        {FrameKey::Insert, {Page::Reports}, none},
        {FrameKey::Insert, {Page::Settings}, none},
        {FrameKey::Insert, {Page::Scoring}, none},
        {FrameKey::Enter,
         {Page::TimeTable, PageGrid::TimeTable},
         {Kind::OpenGridRow, PageGrid::TimeTable, Row::Selected, true}},
        // Without the focus the tag is still set, but nothing opens.
        {FrameKey::Enter,
         {Page::Events},
         {Kind::OpenGridRow, PageGrid::Events, Row::Selected, false}},
        {FrameKey::Enter,
         {Page::Events, PageGrid::Events},
         {Kind::OpenGridRow, PageGrid::Events, Row::Selected, true}},
        {FrameKey::Enter,
         {Page::Judges, PageGrid::JudgeEvents},
         {Kind::OpenGridRow, PageGrid::JudgeEvents, Row::Selected, true}},
        {FrameKey::Enter,
         {Page::Judges},
         {Kind::OpenGridRow, PageGrid::Judges, Row::Selected, true}},
        {FrameKey::Enter, {Page::Competitors, PageGrid::Competitors, true}, none},  // archiving
        {FrameKey::Enter, {Page::Reports}, none},
        // Released after a dialog closed as it went down.
        {FrameKey::Enter, {Page::Judges, PageGrid::Judges, false, false}, none},
        {FrameKey::Insert, {Page::Judges, {}, false, false}, none},
        {FrameKey::Other, {Page::CheckList, PageGrid::CheckList}, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "key " << static_cast<int>(c.key) << " page " << c.context.page);
        EXPECT_EQ(FormKeyUpAction(c.key, c.context), c.action);
    }
}

TEST(MainFrame, StretchedColumnsShareTheSpareWidth) {
    const StretchedColumns timetable{PageGrid::TimeTable, 3, 4};
    // The other columns add up to 40 + 80 + 50 + 60 + 0 = 230. The large 999s would spoil the
    // results at once if the stretched columns were counted too.
    const std::vector<int> widths = {40, 80, 50, 999, 999, 60, 0};  // 3 and 4 do not count
    struct Case {
        int gridWidth;
        int width;
    };
    // The expected widths take off a further 40 and halve the rest: 570 - 230 - 40 = 300 gives 150
    // each. At 571 the odd unit is dropped, and 572 gives 151. The result is not held at zero: 231
    // leaves -39, which integer division cuts towards zero to -19.
    for (const Case& c :
         {Case{570, 150}, Case{571, 150}, Case{572, 151}, Case{270, 0}, Case{231, -19}}) {
        SCOPED_TRACE(c.gridWidth);
        EXPECT_EQ(StretchedColumnWidth(c.gridWidth, widths, timetable), c.width);
    }
}

}  // namespace
}  // namespace tw
