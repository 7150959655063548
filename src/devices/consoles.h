#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/string_grid.h"

// The judging consoles' conversation: the frame every message travels in, the consoles' codes
// and login names under both kinds of scoring, the log text, the table of logged-in users and
// the connections grid the operator watches.

namespace tw {

namespace ctl {
inline constexpr char SOH = 0x01;
inline constexpr char STX = 0x02;
inline constexpr char EOT = 0x04;
inline constexpr char DC1 = 0x11;
inline constexpr char DC2 = 0x12;
inline constexpr char DC3 = 0x13;
inline constexpr char DC4 = 0x14;
inline constexpr char NAK = 0x15;
}  // namespace ctl

inline constexpr int kConsolePort = 8963;
// The protocol's messages are short lines of text; a longer one is no console talking.
inline constexpr size_t kMaxConsoleMessage = 4096;
inline constexpr int kConsoleRoles = 20;  // roles 1 to 20 are consoles
inline constexpr int kManagerRole = 21;
inline constexpr std::string_view kManagerUserName = "Zor Tidewell";
inline constexpr std::string_view kManagerCode = "Zor ";
inline constexpr std::string_view kNotConnected = "<not connected>";
inline constexpr std::string_view kNameTaken = " that username is already connected.";
inline constexpr std::string_view kNotAdmitted = " this console was not admitted.";

// The two discipline words, then the code of each role 1 to 21.
struct Protocols {
    std::array<std::string_view, 2> disciplines{"FREE", "TECH"};
    std::array<std::string_view, 21> codes{"J1  ", "J2  ", "J3  ", "J4  ", "J5  ", "J6  ",
                                           "J7  ", "J8  ", "J9  ", "J10 ", "J11 ", "J12 ",
                                           "J13 ", "J14 ", "J15 ", "J16 ", "TIME", "HJ  ",
                                           "HJ2 ", "DTC ", "Zor "};
};
const Protocols& ConsoleProtocols();
// The code of role 1 to 21; empty for any other.
std::string_view ConsoleCode(int role);
// The role whose code is `code`; 0 for none.
int RoleOfCode(std::string_view code);

// One message taken apart. The command is upper-cased, so consoles may send it in any case.
struct ClientFrame {
    std::string command;
    std::string discipline;
    std::string sender;
    std::string data;
};
std::string BuildClientFrame(std::string_view command, std::string_view discipline,
                             std::string_view sender, std::string_view data);
// None for text that is no frame: no SOH, no STX after it, or a header that is not a command,
// a discipline and a code.
std::optional<ClientFrame> ParseClientFrame(std::string_view message);
bool KnownConsoleCommand(std::string_view command);
// Commands only the meet manager sends; from a console they are dropped.
bool ManagerOnlyCommand(std::string_view command);

// Control characters by name, as the logs show them; carriage returns dropped.
std::string ConsoleLogText(std::string_view message);
// "hh:nn:ss.zzz" + side ('s' server, 'c' client) + ":" + the message as the log shows it.
std::string ActivityLogLine(std::string_view time, char side, std::string_view message);

// The login name of role 1 to 20 under each kind of scoring (the first of the two names a role
// may have under the other systems).
std::string LoginName(int role, bool system2022);
// Every name a console of `role` may log in with.
std::vector<std::string> LoginNames(int role, bool system2022);
// The role (1 to 20, 21 for the meet manager) that login name `name` stands for; 0 for none.
int RoleOfLogin(std::string_view name, bool system2022);

// The users logged in on the server, one per connection: used by every connection's thread, so
// every operation holds the table's lock throughout.
class TUsers {
public:
    using Connection = std::uint64_t;

    void Add(Connection connection);
    void SetName(Connection connection, std::string name);
    std::string Remove(Connection connection);
    // The first connection whose name is `name` ignoring case.
    std::optional<Connection> FindByName(std::string_view name) const;
    // The first connection logged in under a name of `role` (1 to 20).
    std::optional<Connection> FindByRole(int role, bool system2022) const;
    std::string GetName(Connection connection) const;

private:
    mutable std::mutex lock_;
    std::vector<Connection> connections_;
    std::vector<std::string> names_;
};

// The connections grid: heading, rows 1 to 20 for the consoles, row 21 for the meet manager;
// columns function, computer name, IP address, status.
namespace ConnectionCol {
enum : int { Function = 0, Name, IP, Status, Count };
}
inline constexpr int kConnectionRows = 22;
StringGrid NewGridConnections();
// The function labels of the scoring system of the event in hand.
void LabelGridConnections(StringGrid& grid, bool system2022);
bool StatusActive(std::string_view status);
// Active or still answering the last pulse.
bool StatusPresent(std::string_view status);
// The test pulse ages each console: "Testing" becomes "Off", then "Active" becomes "Testing".
void AgeConsoleStatuses(StringGrid& grid);
// Whether "Disconnect one Console" may act on row `row`.
bool CanDisconnectRow(const StringGrid& grid, int row);

// How a box of the 3-panel entry panel shows the console that feeds it (row `consoleRow` of the
// connections grid): green text while a present console has sent nothing for it, white on green
// once it holds a mark, red text when the console is absent or the server is down. A penalty
// box of a present referee is white on green whatever it holds.
enum class ConsoleBoxLook { GreenOnWhite, WhiteOnGreen, RedOnWhite };
ConsoleBoxLook ConsoleBoxLookOf(const StringGrid& grid, int consoleRow, std::string_view text,
                                bool connected, bool penalty);

// The fields of `data` ended by `separator`; text after the last separator is one more field.
std::vector<std::string_view> SplitFrameFields(std::string_view data, char separator);

}  // namespace tw
