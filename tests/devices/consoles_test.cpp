/*
 * Checks the console conversation without any socket: frames are built and parsed as plain
 * strings, field rules and role tables are called directly, and whole messages are played against
 * a copy of the demo competition. In the fixture tests a frame built for a role goes to
 * HandleClientMessage, which changes the session's panel and fills an outbox with the replies, log
 * lines and moves the test then reads. Setup has to seat an event before anything is received or
 * briefed, and panel, options and login list carry over from one call to the next within a test.
 * The last tests cover the two bounded queues, one that merges events for the window and one that
 * holds incoming messages until they are taken.
 */
#include "devices/console_batches.h"
#include "devices/consoles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "data/grid_layouts.h"
#include "data/settings_file.h"
#include "devices/console_client.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "scoring/event_grids.h"
#include "scoring/scoring_setup.h"

namespace tw {
namespace {

using namespace ctl;

// Joins pieces so that a control character can stand before a letter or digit. A hex escape in C++
// takes in every hex digit after it, so "\x01CC" in one literal would be one oversized escape;
// split as "\x01", "CC" it stays SOH and two letters.
std::string S(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) text += part;
    return text;
}
// One-character strings rather than chars, because adding a char to a literal such as "7.50" would
// move the pointer instead of appending.
const std::string kDC1(1, DC1), kDC2(1, DC2), kDC3(1, DC3), kDC4(1, DC4), kNAK(1, NAK);

// A frame is SOH, a two-letter command, a four-character target, a four-character sender code,
// STX, the data and EOT. The fixed widths put STX at one exact place, which the parser depends on.
TEST(ClientFrame, HeaderDataAndCase) {
    const std::string frame = BuildClientFrame("SD", "FREE", ConsoleCode(10), "7.50" + kDC2);
    EXPECT_EQ(frame, S({"\x01", "SDFREEJ10 \x02", "7.50\x12", "\x04"}));
    struct Case {
        std::string message;
        bool parsed;
        const char* command;
        const char* sender;
        std::string data;
    };
    // The accepted cases show the command raised to capitals, noise before SOH skipped, and a
    // second STX kept as data. The refused ones lack SOH, lack STX, or have a sender of two
    // characters, "J1", which brings STX two places too early.
    for (const Case& c : std::vector<Case>{
             {S({"\x01", "ccTECHJ1  \x02", "Timer\x04"}), true, "CC", "J1  ", "Timer"},
             {S({"noise\x01", "TpFREETIME\x02\x04"}), true, "TP", "TIME", ""},
             {S({"\x01", "SDFREEDTC \x02", "a\x02", "b\x04"}), true, "SD", "DTC ", "a\x02" "b"},
             {S({"SDFREEJ1  \x02", "x\x04"}), false, "", "", ""},
             {S({"\x01", "SDFREEJ1  x\x04"}), false, "", "", ""},
             {S({"\x01", "SDFREEJ1\x02", "x\x04"}), false, "", "", ""},
         }) {
        SCOPED_TRACE(ConsoleLogText(c.message));
        const auto parsed = ParseClientFrame(c.message);
        ASSERT_EQ(parsed.has_value(), c.parsed);
        // The assertion above has already settled whether a result was due; a refused message has
        // no fields to compare, and reading them would dereference an empty optional.
        if (!parsed) continue;
        EXPECT_EQ(parsed->command, c.command);
        EXPECT_EQ(parsed->sender, c.sender);
        EXPECT_EQ(parsed->data, c.data);
    }
}

// Codes are padded with spaces to four characters, and the padding counts: "J1  " is role 1 but
// "J1" is role 0, meaning none. Role 22 is past the last one and gives an empty code, which would
// leave a frame's header short.
TEST(ConsoleCodes, FourCharactersEachAndTheirRoles) {
    EXPECT_EQ(ConsoleCode(1), "J1  ");
    EXPECT_EQ(ConsoleCode(10), "J10 ");
    EXPECT_EQ(ConsoleCode(17), "TIME");
    EXPECT_EQ(ConsoleCode(20), "DTC ");
    EXPECT_EQ(ConsoleCode(21), "Zor ");
    EXPECT_EQ(ConsoleCode(22), "");
    for (int role = 1; role <= 21; ++role) {
        EXPECT_EQ(ConsoleCode(role).size(), 4u);
        EXPECT_EQ(RoleOfCode(ConsoleCode(role)), role);
    }
    EXPECT_EQ(RoleOfCode("J1"), 0);
}

TEST(ConsoleLog, ControlCharactersByName) {
    // The sixteen characters give fifteen names, so a logged line cannot be turned back into its
    // bytes one for one. Character 0x15, used as kNAK in the frames, appears in the log as [DC5].
    EXPECT_EQ(ConsoleLogText(S({"\x01\x02\x04\x08\n\r\x0b\x0c\x10\x11\x12\x13\x14\x15\x16\x17"})),
              "[SOH][STX][EOT][BS][LF][ERL][ERP][DLE][DC1][DC2][DC3][DC4][DC5][SYN][ETB]");
    EXPECT_EQ(ActivityLogLine("10:11:12.013", 's', S({"\x01", "CCFREEZor \x02", "Zor Tidewell\x04"})),
              "10:11:12.013s:[SOH]CCFREEZor [STX]Zor Tidewell[EOT]");
}

TEST(ConsoleLogins, NamesAndRolesUnderBothSystems) {
    struct Case {
        const char* name;
        int role2022;
        int roleOther;
    };
    // The same name can mean a different role under each system: "Judge 1 (Elements)" is 1 under
    // the 2022 system and 11 otherwise. Zero means the login plays no role there, as for "STC 3"
    // outside 2022. Names must match in case, so "timer" is 0 under both, and "Excecution" is the
    // spelling recognised here.
    for (const Case& c : {Case{"Judge 1 (Elements)", 1, 11}, Case{"Judge 5 (Impression)", 10, 10},
                          Case{"Judge 3 (Art. Impression)", 0, 8},
                          Case{"Judge 2 (Excecution)", 0, 2}, Case{"Judge 4 (Difficulty)", 0, 14},
                          Case{"STC 3", 13, 0}, Case{"DATC 1", 14, 0}, Case{"Timer", 17, 16},
                          Case{"Referee", 18, 17}, Case{"Referee 2", 19, 18}, Case{"DTC", 20, 0},
                          Case{"Zor Tidewell", 21, 21}, Case{"Operator", 0, 0},
                          Case{"timer", 0, 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoleOfLogin(c.name, true), c.role2022);
        EXPECT_EQ(RoleOfLogin(c.name, false), c.roleOther);
    }
}

// A user exists from Add onwards but carries the placeholder name until SetName. Remove hands back
// the name it freed, and removing the same user again is harmless and gives an empty string.
TEST(TUsers, NamesFoundWhateverTheirCase) {
    TUsers users;
    users.Add(1);
    users.Add(2);
    EXPECT_EQ(users.GetName(1), "<not connected>");
    users.SetName(1, "Timer");
    EXPECT_EQ(users.FindByName("timer"), 1u);
    EXPECT_FALSE(users.FindByName("Referee"));
    EXPECT_EQ(users.Remove(1), "Timer");
    EXPECT_EQ(users.Remove(1), "");
    EXPECT_FALSE(users.FindByName("Timer"));
}

TEST(GridConnections, PulsesAgeStatusesAndLabelsFollowTheSystem) {
    StringGrid grid = NewGridConnections();
    LabelGridConnections(grid, true);
    EXPECT_EQ(grid.Cell(0, 1), "Ele 1");
    EXPECT_EQ(grid.Cell(0, 17), "Timer");
    EXPECT_EQ(grid.Cell(0, 18), "Ref 1");
    EXPECT_EQ(grid.Cell(0, 21), "Zor Tidewell");
    LabelGridConnections(grid, false);
    EXPECT_EQ(grid.Cell(0, 15), "Judge 15");
    EXPECT_EQ(grid.Cell(0, 20), "Unused");

    grid.SetCell(ConnectionCol::Status, 1, "Active 98%");
    // Each ageing pass moves a silent console one step, from "Active 98%" to "Testing" and then to
    // "Off". A row can be disconnected only after the second pass, so one missed pulse is not
    // enough.
    AgeConsoleStatuses(grid);
    EXPECT_EQ(grid.Cell(ConnectionCol::Status, 1), "Testing");
    EXPECT_FALSE(CanDisconnectRow(grid, 1));
    AgeConsoleStatuses(grid);
    EXPECT_EQ(grid.Cell(ConnectionCol::Status, 1), "Off");
    EXPECT_TRUE(CanDisconnectRow(grid, 1));
    EXPECT_FALSE(CanDisconnectRow(grid, 21));
}

// These checks decide whether a field is stored, so they are strict about form as well as value. A
// 2022 mark is blank or runs from 0 to 10 in quarter steps with two decimals: "9.75" passes,
// "7.30" is off the step and "7.5" is a decimal short. Characters such as ';' and '^' are refused,
// since they separate the marks in an entry's stored text.
TEST(ConsoleFields, WhatTheBoxesAndCellsTake) {
    for (const char* good : {"", "7.50", "0.25", "10.00", "9.75"})
        EXPECT_TRUE(ConsoleMarkField2022(good)) << good;
    for (const char* bad : {"7.5", "10.25", "7.30", "7", "abc", "7;50", "-1.00"})
        EXPECT_FALSE(ConsoleMarkField2022(bad)) << bad;
    EXPECT_TRUE(ConsoleCountField("12"));
    EXPECT_FALSE(ConsoleCountField("123"));
    EXPECT_FALSE(ConsoleCountField("1^"));
    EXPECT_TRUE(ConsoleDifficultyField("23.504"));
    EXPECT_TRUE(ConsoleDifficultyField("2.350"));
    EXPECT_FALSE(ConsoleDifficultyField("2.35"));
    EXPECT_TRUE(ConsoleVerdictField("010"));
    // A verdict may not have two ones: "010" passes and "011" does not.
    EXPECT_FALSE(ConsoleVerdictField("011"));
    EXPECT_TRUE(ConsoleTimeField("0:45"));
    EXPECT_TRUE(ConsoleTimeField("2:59.3"));
    // Seconds stop at 59, so "2:79" is refused although it has the right shape.
    EXPECT_FALSE(ConsoleTimeField("2:79"));
    EXPECT_TRUE(ConsolePenaltyField("-0.50"));
    EXPECT_TRUE(ConsolePenaltyField("1"));
    EXPECT_FALSE(ConsolePenaltyField("-0.5|"));
    EXPECT_TRUE(ConsoleMarkField3Panel("8.5"));
    EXPECT_FALSE(ConsoleMarkField3Panel("12.5"));
}

// The demo competition on the scoring page's session, and the meet manager's side of the
// conversation over it.
class ConsoleClient : public testing::Test {
protected:
    // Lines of the event list built from the demo data, one for each kind of scoring panel. Adding
    // or reordering demo events can shift them, and the tests would then set up the wrong panel.
    static constexpr int kLine2022 = 5;
    static constexpr int kLineThreePanel = 8;
    static constexpr int kLineClassic = 3;

    // Works on a temporary copy, so nothing a test does reaches the demo files. The first loop
    // takes only the top-level files, which is why the "Coach Card" folder is copied separately.
    // The data folder must be set before loading, and the event list is built from what was
    // loaded.
    ConsoleClient() {
        for (const auto& file : std::filesystem::directory_iterator(TIDEWELL_DEMO))
            if (file.is_regular_file())
                std::filesystem::copy(file.path(), folder.Path() / file.path().filename());
        std::filesystem::copy(std::filesystem::path(TIDEWELL_DEMO) / "Coach Card",
                              folder.Path() / "Coach Card",
                              std::filesystem::copy_options::recursive);
        competition.main.DataFolder = folder.Path();
        LoadCompetition(competition, ui, 1920);
        BuildScoringEventList(competition);
        info.ip = "192.168.1.20";
        info.computerName = "RECORDER";
    }
    // Returns void because ASSERT_EQ leaves the function with a plain return. It may be called
    // again within a test to move the same session to another event.
    void Setup(int line) {
        ASSERT_EQ(SetupScoringEvent(session, competition, line, {ui, ClockTime{}}, {}),
                  SetupResult::Ready);
    }
    // The scene is built anew for each message, so a change to the options, the freeze or the
    // panel counts from the next call. The outbox is new too and holds only what this one message
    // caused.
    ConsoleOutbox Receive(const std::string& message) {
        ConsoleScene scene{session, competition, announcer, grid, connected, info, options,
                           frozen, "10:00:00.000"};
        ConsoleOutbox out;
        HandleClientMessage(scene, message, out);
        return out;
    }
    // Role 0 briefs every role; any other number briefs that role alone.
    ConsoleOutbox Brief(int role) {
        ConsoleScene scene{session, competition, announcer, grid, connected, info, options,
                           frozen, "10:00:00.000"};
        ConsoleOutbox out;
        SendCurrentRoutine(scene, role, out);
        return out;
    }
    static std::string From(int role, std::string_view command, const std::string& data) {
        return BuildClientFrame(command, "FREE", ConsoleCode(role), data);
    }
    static std::vector<std::string> Commands(const std::vector<std::string>& frames) {
        std::vector<std::string> commands;
        // The command starts at index 1, behind SOH. An empty frame would make substr throw.
        for (const std::string& frame : frames) commands.push_back(frame.substr(1, 2));
        return commands;
    }
    // An acknowledgement comes from "Zor " and carries the padded code of the console it answers,
    // then DC1; for role 2 the data is "J2  " and DC1.
    static std::string Ack(int role) {
        return BuildClientFrame("TX", "FREE", "Zor ", std::string(ConsoleCode(role)) + DC1);
    }
    // The data of the frames of `command` for `role`, in order.
    static std::vector<std::string> DataOf(const std::vector<std::string>& frames,
                                           std::string_view command, int role) {
        std::vector<std::string> found;
        // DC1 belongs to the prefix so that role 1 does not also pick up the frames of roles 10 to
        // 19: "12" followed by DC1 does not start with "1" followed by DC1.
        const std::string prefix = std::to_string(role) + DC1;
        for (const std::string& frame : frames) {
            const auto parsed = ParseClientFrame(frame);
            if (parsed && parsed->command == command && parsed->data.starts_with(prefix))
                found.push_back(parsed->data.substr(prefix.size()));
        }
        return found;
    }
    JudgeGridPanel& Panel() { return session.panel2022; }

    TempFolder folder;
    Competition competition;
    ScriptedUi ui;
    ScoringSession session;
    AnnouncerScreen announcer;
    StringGrid grid = NewGridConnections();
    // Names now logged in. A CC message adds the name in its data and a CD message takes it out.
    std::vector<std::string> connected;
    ClientInfo info;
    ConsoleOptions options;
    bool frozen = false;
};

TEST_F(ConsoleClient, ElementMarksGoIntoTheJudgesColumnAndAreAcknowledged) {
    Setup(kLine2022);
    const int n = Panel().elements.ElementCount;
    // Three elements are needed so that row 3, for which the frame sends no field, is still an
    // element row.
    ASSERT_GE(n, 3);
    const ConsoleOutbox out = Receive(From(2, "SD", "F" + kDC1 + "7.50" + kDC2 + "10.00" + kDC2));
    // Element judge r writes to column r + 1, so role 2 fills column 3, one row for each element
    // in order.
    EXPECT_EQ(Panel().JudgeGrid.Cell(3, 1), "7.50");
    EXPECT_EQ(Panel().JudgeGrid.Cell(3, 2), "10.00");
    EXPECT_EQ(Panel().JudgeGrid.Cell(3, 3), "") << "fields that run short are empty";
    EXPECT_EQ(out.viaClient, std::vector<std::string>{Ack(2)});
    EXPECT_TRUE(out.panelChanged);
    EXPECT_EQ(out.scoresLog.front(), "J2  F[DC1]7.50[DC2]10.00[DC2]");
}

TEST_F(ConsoleClient, ABadOrSurplusFieldTakesNoneOfTheFrame) {
    Setup(kLine2022);
    const int n = Panel().elements.ElementCount;
    // An earlier mark stands in the cell so that a partly applied frame would show. In the first
    // case "8.00" is good but the second field is not, and the cell must still read "6.00".
    Panel().JudgeGrid.SetCell(2, 1, "6.00");
    std::string surplus = "F" + kDC1;
    // Runs to n inclusive, which gives n + 1 fields, one more than there are elements.
    for (int i = 0; i <= n; ++i) surplus += "7.00" + kDC2;
    struct Case {
        std::string data;
        std::string logged;
    };
    for (const Case& c : {Case{"F" + kDC1 + "8.00" + kDC2 + "7;00" + kDC2, "J1   field 2 refused"},
                          Case{"F" + kDC1 + "8.10" + kDC2, "J1   field 1 refused"},
                          Case{surplus, "J1   sent more fields"}}) {
        const ConsoleOutbox out = Receive(From(1, "SD", c.data));
        EXPECT_EQ(Panel().JudgeGrid.Cell(2, 1), "6.00");
        EXPECT_TRUE(out.viaClient.empty()) << "no acknowledgement";
        ASSERT_EQ(out.scoresLog.size(), 2u);
        EXPECT_TRUE(out.scoresLog[1].starts_with(c.logged)) << out.scoresLog[1];
    }
}

TEST_F(ConsoleClient, ImpressionSynchronizationTimerAndReferees) {
    Setup(kLine2022);
    const int n = Panel().elements.ElementCount;
    // Impression judges share the element judges' columns but use the three rows below the
    // elements: role 7 is the second of them and so writes column 3, rows n + 1 to n + 3.
    Receive(From(7, "SD", "8.25" + kDC2 + "8.50" + kDC2 + "8.75" + kDC2));
    EXPECT_EQ(Panel().JudgeGrid.Cell(3, n + 1), "8.25");
    EXPECT_EQ(Panel().JudgeGrid.Cell(3, n + 3), "8.75");
    // Synchronization counts start at row n + 4, and role 11 is the first such judge, in column 2.
    // Each count is closed by its own separator, DC2, DC3 and DC4 in turn.
    Receive(From(11, "SD", "F" + kDC1 + "2" + kDC2 + "1" + kDC3 + "0" + kDC4));
    EXPECT_EQ(Panel().JudgeGrid.Cell(2, n + 4), "2");
    EXPECT_EQ(Panel().JudgeGrid.Cell(2, n + 5), "1");
    Receive(From(17, "SD", "0:12" + kDC1 + "0:08" + kDC2 + "2:59.5" + kDC3));
    EXPECT_EQ(Panel().times[2], "2:59.5");
    // Spaces around a penalty are trimmed before it is stored, so " -0.50 " becomes "-0.50".
    Receive(From(19, "SD", " -0.50 " + kDC1 + "-1" + kDC2));
    EXPECT_EQ(Panel().penalties[0], "-0.50");
    EXPECT_EQ(Panel().penalties[1], "-1");

    // A synchronization judge the event does not seat is acknowledged and ignored; the
    // controller has no score data to give.
    ASSERT_EQ(Panel().elements.SyncJudgeCount, 1);
    // A full copy, so the row can be compared after the ignored messages; with one seat, role 12
    // has no column of its own.
    const StringGrid before = Panel().JudgeGrid;
    EXPECT_EQ(Receive(From(12, "SD", "F" + kDC1 + "3" + kDC2)).viaClient,
              std::vector<std::string>{Ack(12)});
    EXPECT_TRUE(Receive(From(20, "SD", "F" + kDC1 + "3" + kDC2)).viaClient.empty());
    EXPECT_EQ(Panel().JudgeGrid.Row(n + 4), before.Row(n + 4));
}

TEST_F(ConsoleClient, DifficultyValuesAndTheOneControllersDDs) {
    Setup(kLine2022);
    // Row 0 holds the headings, so the element rows run from 1 to this number.
    const int rows = Panel().BMScoringGrid.RowCount() - 1;
    ASSERT_GE(rows, 2);
    // Every element row, the first with `dd`.
    const auto values = [&](int role, const std::string& dd) {
        // The data names a role of its own besides the sender code in the header. The two can
        // therefore disagree, which the refusal cases below make use of.
        std::string data = std::to_string(role) + kDC1 + "100" + kDC2 + dd + kDC2;
        for (int row = 2; row <= rows; ++row) data += "001" + kDC2 + "2.000" + kDC2;
        return data;
    };
    // With two controllers role 15 fills column 2 and the DD stays "0.900"; with one, role 14
    // fills column 1 and its "1.250" becomes the DD. One comes last on purpose: the refusals below
    // need DtcCount at 1 and the DD at "1.250".
    for (int dtcCount : {2, 1}) {
        const int role = 13 + dtcCount;
        Panel().elements.DtcCount = dtcCount;
        Panel().JudgeGrid.SetCell(1, 1, "0.900");
        const ConsoleOutbox out = Receive(From(role, "DS", values(role, "1.250")));
        EXPECT_EQ(Panel().BMScoringGrid.Cell(role - 13, 1), "100");
        EXPECT_EQ(Panel().BMScoringGrid.Cell(role - 13, 2), "001");
        EXPECT_EQ(Panel().JudgeGrid.Cell(1, 1), dtcCount == 1 ? "1.250" : "0.900");
        EXPECT_EQ(out.viaClient, std::vector<std::string>{Ack(role)});
    }
    // A controller speaks for its own column only; a seat the event does not have is not heard;
    // the one controller's blank DD would wipe the DD and takes nothing.
    Panel().BMScoringGrid.SetCell(2, 1, "010");
    struct Case {
        int sender;
        std::string data;
    };
    for (const Case& c : {Case{14, values(15, "1.250")}, Case{15, values(15, "1.250")},
                          Case{14, values(14, "")}, Case{14, values(14, "  ")}}) {
        const ConsoleOutbox out = Receive(From(c.sender, "DS", c.data));
        EXPECT_TRUE(out.viaClient.empty()) << c.sender;
        EXPECT_EQ(Panel().JudgeGrid.Cell(1, 1), "1.250");
        EXPECT_EQ(Panel().BMScoringGrid.Cell(2, 1), "010");
    }
}

TEST_F(ConsoleClient, MovesDriveThePanelInUse) {
    Setup(kLine2022);
    // The handler only reports the move wanted and leaves the row in hand where it is, so the "-1"
    // that follows still finds itself on the first row.
    EXPECT_EQ(Receive(From(1, "MV", "+1" + kDC1)).move, ConsoleMove::Commit);
    EXPECT_EQ(Receive(From(1, "MV", "-1" + kDC1)).move, ConsoleMove::None) << "no row above";
    session.ScoringGrid.SetCurrentRow(2);
    EXPECT_EQ(Receive(From(1, "MV", "-1" + kDC1)).move, ConsoleMove::StepBack);
    Setup(kLineClassic);
    EXPECT_EQ(Receive(From(1, "MV", "+1" + kDC1)).move, ConsoleMove::None);
}

TEST_F(ConsoleClient, ThreePanelMarksFillShownBoxesOnly) {
    Setup(kLineThreePanel);
    ScoreEntryPanel& panel = session.threePanelPanel;
    Receive(From(1, "SD", "8.5" + kDC1));
    EXPECT_EQ(panel.Mark({1, 1}), "8.5");
    // Role 12 sends five marks, each with its own separator from DC1 to DC4 and then NAK, for rows
    // 3 to 7 of column 2.
    Receive(From(12, "SD", "7.0" + kDC1 + "7.5" + kDC2 + "8.0" + kDC3 + "8.5" + kDC4 + "9.0" +
                               kNAK));
    for (int row = 3; row <= 7; ++row)
        if (panel.Shown({row, 2})) {
            EXPECT_FALSE(panel.Mark({row, 2}).empty()) << row;
        }
    // Timer and referee data stay unapplied under the other systems.
    EXPECT_TRUE(Receive(From(16, "SD", "0:10" + kDC1)).viaClient.empty());
}

// While frozen, a message is neither logged nor applied, and a briefing sends nothing, so whatever
// arrives in that time is lost and not held back.
TEST_F(ConsoleClient, FrozenDisplayLosesEverything) {
    Setup(kLine2022);
    frozen = true;
    const ConsoleOutbox out = Receive(From(1, "SD", "F" + kDC1 + "7.50" + kDC2));
    EXPECT_TRUE(out.activityLog.empty());
    EXPECT_NE(Panel().JudgeGrid.Cell(2, 1), "7.50");
    EXPECT_TRUE(Brief(0).toAll.empty());
}

TEST_F(ConsoleClient, ALoginBriefsItsRoleOnly) {
    Setup(kLine2022);
    // The role comes from the name in the data, not from the sender code: code 21 logs in as
    // "Timer" and gets the timer's briefing, while "Operator" has no role and gets none.
    const ConsoleOutbox timer = Receive(From(21, "CC", "Timer"));
    EXPECT_EQ(Commands(timer.viaClient), (std::vector<std::string>{"IP", "CN", "CS", "AE"}));
    std::vector<std::string> expected{"AI", "PR", "EI"};
    expected.insert(expected.end(), 15, "FP");
    EXPECT_EQ(Commands(timer.toAll), expected);
    EXPECT_EQ(connected, std::vector<std::string>{"Timer"});
    const ConsoleOutbox operatorLogin = Receive(From(21, "CC", "Operator"));
    EXPECT_TRUE(operatorLogin.toAll.empty());
    Receive(From(21, "CD", "Timer"));
    EXPECT_EQ(connected, std::vector<std::string>{"Operator"});

    const ConsoleOutbox all = Brief(0);
    EXPECT_EQ(std::ranges::count(Commands(all.toAll), "FS"), 16);
    EXPECT_EQ(std::ranges::count(Commands(all.toAll), "FD"), 3);
    EXPECT_EQ(std::ranges::count(Commands(all.toAll), "AE"), 1);
}

TEST_F(ConsoleClient, FeedbackPlaceholdersThenThePreviousEntrysMeans) {
    Setup(kLine2022);
    const int n = Panel().elements.ElementCount;
    std::string placeholders;
    // Element feedback has a placeholder for each element, with two decimals; role 12 gets three
    // shorter ones, whatever the number of elements.
    for (int i = 0; i < n; ++i) placeholders += "-.--" + kDC2;
    EXPECT_EQ(DataOf(Brief(0).toAll, "FP", 3), std::vector<std::string>{placeholders});
    EXPECT_EQ(DataOf(Brief(0).toAll, "FP", 12),
              std::vector<std::string>{"-.-" + kDC2 + "-.-" + kDC2 + "-.-" + kDC2});

    // Row 2 in hand: row 1's stored marks come back as the panel's means.
    const int judges = Panel().elementJudges;
    // Stored marks open with ';', end each mark with '^' and each judge with ';'. Only the element
    // judges get "6.00", the rest blanks, and as all the marks are equal the mean is "6.00"
    // however it is taken.
    std::string marks = ";";
    for (int j = 1; j <= Panel().judges; ++j) {
        for (int e = 1; e <= n; ++e) marks += j <= judges ? "6.00^" : "^";
        marks += ";";
    }
    StringGrid& entries = competition.main.GridTeamComposition;
    entries.SetCell(EntryCol::Panel1Marks,
                    EntryRowOf(session.ScoringGrid, 1, entries), marks);
    session.ScoringGrid.SetCurrentRow(2);
    const std::vector<std::string> fp = DataOf(Brief(0).toAll, "FP", 1);
    ASSERT_EQ(fp.size(), 1u);
    EXPECT_TRUE(fp[0].starts_with("6.00" + kDC2)) << ConsoleLogText(fp[0]);

    options.hideFeedback = true;
    // Hiding feedback brings the placeholders back even though row 1 now has marks to average.
    EXPECT_EQ(DataOf(Brief(0).toAll, "FP", 3), std::vector<std::string>{placeholders});
}

TEST_F(ConsoleClient, AthletesHiddenAndDeclaredElements) {
    Setup(kLine2022);
    options.hideSwimmers = true;
    const ConsoleOutbox out = Brief(0);
    const auto ai = ParseClientFrame(out.toAll.front());
    ASSERT_TRUE(ai);
    EXPECT_EQ(ai->command, "AI");
    // Hidden athletes are sent as a field of two spaces, so the fields after it keep their places.
    EXPECT_TRUE(ai->data.ends_with(kDC1 + "  " + kDC2 + "2")) << ConsoleLogText(ai->data);

    // The card's rows: an acrobatic element without a base mark, a transition, a hybrid.
    StringGrid& sheets = competition.main.GridTeamSheets;
    const int entry = EntryRowOf(session.ScoringGrid, 1, competition.main.GridTeamComposition);
    using namespace TeamSheetCol;
    // Clears the entry's whole card first, since any element left from the demo would add to the
    // count in the AE frame.
    for (int e = 1; e <= kElements; ++e)
        for (int f = 0; f < kFieldsPerElement; ++f) sheets.SetCell(ElementField(e, f), entry, "");
    // The time carries the element's number, "0:11", "0:12" or "0:13", so the test can tell which
    // elements were sent.
    auto element = [&](int e, const char* part, const char* baseMark) {
        sheets.SetCell(ElementField(e, Time), entry, "0:1" + std::to_string(e));
        sheets.SetCell(ElementField(e, Part), entry, part);
        sheets.SetCell(ElementField(e, BaseMark), entry, baseMark);
        sheets.SetCell(ElementField(e, Difficulty), entry, "1.000");
    };
    element(1, "ACRO", "");
    element(2, "TRANS-SuConn", "");
    element(3, "ACRO", "ABC");
    // AE follows AI, PR and EI in a briefing, hence index 3.
    const auto ae = ParseClientFrame(Brief(0).toAll[3]);
    ASSERT_TRUE(ae);
    ASSERT_EQ(ae->command, "AE");
    // The fields are views into ae->data, so ae must outlive them. Each element takes six fields:
    // index 1 is the first one's label and index 7 the second's. The label is the base mark, or
    // the part when that is blank, giving "ACRO" and "ABC". The transition is left out, so "0:13"
    // comes next and the count is 2.
    const std::vector<std::string_view> fields = SplitFrameFields(ae->data, DC2);
    EXPECT_TRUE(ae->data.starts_with("2" + kDC1)) << ConsoleLogText(ae->data);
    EXPECT_EQ(fields[1], "ACRO");
    EXPECT_EQ(fields[6], "0:13");
    EXPECT_EQ(fields[7], "ABC");
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

TEST(ConsoleBatches, AFloodReachesTheWindowAsOneBoundedBatch) {
    using Kind = ConsoleServerEvent::Kind;
    ConsoleWindowQueue queue(100);
    // Push answers true only when the queue was empty, which tells the caller to wake the window
    // once; until the next Take further events just join the batch.
    EXPECT_TRUE(queue.Push({Kind::Waiting, "10.0.0.9"}));
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(queue.Push({Kind::ActivityLog, "line " + std::to_string(i)}));
        // Every push is for the same cell, so each replaces the last and only "999" remains.
        queue.Push({Kind::Cell, std::to_string(i), 3, ConnectionCol::Status});
        queue.Push({Kind::Colours, {}});
    }
    queue.Push({Kind::Gone, "10.0.0.9"});
    queue.Push({Kind::Waiting, "10.0.0.8"});
    for (int i = 0; i < 100; ++i) {
        queue.Push({Kind::Gone, "10.0.0.7"});
        queue.Push({Kind::Waiting, "10.0.0.7"});
    }
    // Refused logins of addresses not admitted: a count an address, never a log line; past the
    // bound of addresses, the others share one count.
    for (int i = 0; i < 812; ++i) queue.Push({Kind::LoginRefused, "127.0.7.1"});
    // The address above already holds one of the kMaxRefusedAddresses places, so all but one of
    // them are left for these new addresses. Of the kMaxRefusedAddresses + 5 that come, 6 find no
    // place and go into the shared count.
    for (size_t i = 0; i < kMaxRefusedAddresses + 5; ++i)
        queue.Push({Kind::LoginRefused, "10.1.0." + std::to_string(i)});
    const ConsoleWindowBatch batch = queue.Take();
    ASSERT_EQ(batch.refusedLogins.size(), kMaxRefusedAddresses + 1);
    EXPECT_EQ(RefusedLoginsLine(batch.refusedLogins[0].first, batch.refusedLogins[0].second),
              "127.0.7.1: 812 logins refused");
    EXPECT_EQ(batch.refusedLogins.back().first, kOtherAddresses);
    EXPECT_EQ(batch.refusedLogins.back().second, 6u);
    // The newest 100 lines are kept and one line in front tells how many were dropped: 1000 - 100
    // = 900.
    ASSERT_EQ(batch.activity.size(), 101u);
    EXPECT_EQ(batch.activity.front(), "(900 lines not shown)");
    EXPECT_EQ(batch.activity[1], "line 900");
    EXPECT_EQ(batch.activity.back(), "line 999");
    ASSERT_EQ(batch.cells.size(), 1u);
    EXPECT_EQ(batch.cells[0].text, "999");
    EXPECT_TRUE(batch.colours);
    // Each address in its last state.
    ASSERT_EQ(batch.addresses.size(), 3u);
    EXPECT_EQ(batch.addresses[0].kind, Kind::Gone);
    EXPECT_EQ(batch.addresses[0].text, "10.0.0.9");
    EXPECT_EQ(batch.addresses[1].text, "10.0.0.8");
    EXPECT_EQ(batch.addresses[2].kind, Kind::Waiting);
    EXPECT_EQ(batch.addresses[2].text, "10.0.0.7");
    EXPECT_TRUE(queue.Take().Empty());
    EXPECT_TRUE(queue.Push({Kind::Colours, {}})) << "empty again: the window is called";
}

TEST(ConsoleBatches, TheInboxKeepsEveryMarkInOrderAndLeavesOutChatWhenFull) {
    ConsoleInbox inbox(8);
    const auto chat = [](int i) {
        return BuildClientFrame("CM", "FREE", "J1  ", "chat " + std::to_string(i));
    };
    const auto mark = [](int i) {
        return BuildClientFrame("SD", "FREE", "J1  ", "F\x11" + std::to_string(i) + "\x12");
    };
    bool call = false;
    // The flag is set only by the message that finds the inbox empty, so the taker is called once
    // and not for each message.
    ASSERT_TRUE(inbox.Put(chat(0), call));
    EXPECT_TRUE(call);
    for (int i = 1; i < 10; ++i) {
        ASSERT_TRUE(inbox.Put(chat(i), call));
        EXPECT_FALSE(call);
    }
    // The inbox holds 8, so chats 0 to 7 filled it and 8 and 9 were left out, though Put still
    // returned true. Each mark now pushes out the newest chat, 7, 6 and 5, which makes five left
    // out and keeps chats 0 to 4 ahead of the marks.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(inbox.Put(mark(i), call, 40 + i));
    const std::vector<InboxMessage> taken = inbox.Take(100);
    ASSERT_EQ(taken.size(), 8u) << "five chat lines, then the three marks";
    EXPECT_EQ(taken[4].text, chat(4));
    EXPECT_EQ(taken[5].text, mark(0));
    EXPECT_EQ(taken[7].text, mark(2));
    // Each keeps what was in hand when it came.
    EXPECT_EQ(taken[5].inHand, 40u);
    EXPECT_EQ(taken[7].inHand, 42u);
    EXPECT_EQ(inbox.TakeLeftOut(), 5u);
    // A full inbox makes the reader wait; closing turns it away.
    for (int i = 0; i < 8; ++i) ASSERT_TRUE(inbox.Put(mark(i), call));
    // With eight marks inside there is no chat to give up, so this Put can only wait. It returns
    // false whether Close comes before or during the wait, so the test does not depend on timing.
    std::thread reader([&] { EXPECT_FALSE(inbox.Put(mark(8), call)); });
    inbox.Close();
    reader.join();
    // Closing also lets go of the eight marks that were still waiting, so messages worth keeping
    // have to be taken before it.
    EXPECT_TRUE(inbox.Empty());
}

}  // namespace
}  // namespace tw
