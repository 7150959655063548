#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "data/caption.h"
#include "data/data_folders.h"
#include "data/notebook_pages.h"

// The main window's frame as data: its pages, page buttons, tool buttons and menus with their
// texts in both interface languages, and the decisions of its keyboard and resize handlers. The
// window builds its widgets from these tables and only applies what the functions decide.

namespace tw {

// The tag of "Exit / Save", which closes the window instead of choosing a page.
inline constexpr int kExitTag = 8;
// The page shown from the window's creation until the start-up opens the Check List page.
inline constexpr int kFirstPage = Page::Events;

struct PageInfo {
    std::string_view name;  // the page's object name
    Caption title;          // shown in the top strip
    int helpContext;
    bool exportOn;
    bool importOn;
    bool printOn;
};

const std::array<PageInfo, Page::Count>& Pages();

// The buttons of the left column. Each one's tag is the page it opens, as for the items of the
// Main Menu.
struct PageButton {
    int tag;
    std::string_view name;
    Caption caption;
};

const std::array<PageButton, Page::Count + 1>& PageButtons();

// True when choosing `tag` closes the window.
constexpr bool ClosesWindow(int tag) { return tag == kExitTag; }

// The tool buttons of the top strip, left to right.
struct ToolButtonInfo {
    std::string_view name;
    Caption hint;
};

namespace ToolButton {
enum : int { Save = 0, Print, Import, Export, Condensed, Notes };
inline constexpr int Count = 6;
}  // namespace ToolButton

const std::array<ToolButtonInfo, ToolButton::Count>& ToolButtons();

// An entry of the menu bar or of a menu. An entry without a name is a separator; one with
// `items` is a submenu.
struct MenuItem {
    std::string_view name;
    Caption caption;
    int tag = 0;
    std::string_view shortcut = {};  // as key names read it: "F2", "Ctrl+E"
    bool hidden = false;             // not shown; some other part of the program may show it
    bool off = false;                // disabled until an event is chosen for scoring
    std::span<const MenuItem> items = {};

    constexpr bool IsSeparator() const { return name.empty(); }
};

std::span<const MenuItem> MenuBar();

// The entry named `name` anywhere in the menu bar, or null.
const MenuItem* FindMenuItem(std::string_view name);

// Entries that every page change disables again; they belong to the event being scored.
inline constexpr std::array<std::string_view, 2> kEventOnlyItems = {"ExportthisEvent1",
                                                                    "ImportthisEvent1"};
// The Main Menu, whose items choose pages.
inline constexpr std::string_view kMainMenuName = "MainMenuPages";
// The scoring page's own menu, shown only while an event is chosen for scoring.
inline constexpr std::string_view kScoringMenuName = "ScoringMenu";

// The help files of the data folder that the Help menu hands to the desktop.
std::string_view HelpContentsFile(int language);
std::string_view HelpBookProgram(int language);

// The grids of the pages that the frame's keys and resizing reach.
enum class PageGrid { CheckList, TimeTable, Competitors, Judges, JudgeEvents, Events };

// What releasing a key does, whichever control has the focus: the window sees keys first.
enum class FrameKey { Other, F3, Insert, Enter };

struct KeyUpContext {
    int page = 0;
    std::optional<PageGrid> focusedGrid = {};  // the page grid that has the keyboard focus, if any
    bool archiveBeingWritten = false;
    // Whether the key went down in the window. A dialog that closes as the key goes down leaves
    // its release to the window, which must not act on it.
    bool pressedHere = true;
};

struct KeyUpAction {
    enum class Kind { None, SearchSwimmers, OpenGridRow };
    // Which row goes into the grid's tag before its double-click handler would run.
    enum class Row { AddLine, Selected };

    Kind kind = Kind::None;
    PageGrid grid = PageGrid::CheckList;
    Row row = Row::AddLine;
    bool runHandler = false;  // false: only the tag is set

    bool operator==(const KeyUpAction&) const = default;
};

KeyUpAction FormKeyUpAction(FrameKey key, const KeyUpContext& context);

// The two columns of a page grid that share its spare width.
struct StretchedColumns {
    PageGrid grid;
    int first;
    int second;
};

inline constexpr std::array<StretchedColumns, 4> kStretchedColumns = {{
    {PageGrid::Competitors, 0, 2},
    {PageGrid::TimeTable, 3, 4},
    {PageGrid::JudgeEvents, 2, 3},
    {PageGrid::Events, 2, 3},
}};

// The width each stretched column gets: the grid's width less the widths of its other columns
// and 40, halved and truncated. A narrow window gives 0 or less, which hides both columns.
int StretchedColumnWidth(int gridWidth, std::span<const int> colWidths,
                         const StretchedColumns& stretched);

}  // namespace tw
