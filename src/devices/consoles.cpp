/*
 * Frames console messages and takes them apart, translates role numbers into codes, login names
 * and labels, and works out statuses from the connections grid. The role number ties these
 * together: role 1 to 21 is the place in the code table plus one, the row in the grid and the key
 * to the login names. Which names and labels a role has depends on the `system2022` flag passed
 * in, so callers must use the same flag for a login and for later lookups. TUsers alone keeps
 * changing state, under its own lock; the grid functions take no lock.
 */
#include "devices/consoles.h"

#include <algorithm>
#include <span>

#include "data/text_helpers.h"

namespace tw {

namespace {

constexpr std::string_view kKnownCommands[] = {"CC", "CE", "CD", "CM", "IP", "CN", "CS",
                                               "TP", "TX", "AI", "PR", "EI", "AE", "FP",
                                               "FS", "FD", "SD", "SP", "DS", "MV"};
// Each entry also stands in kKnownCommands; the two lists are searched separately, so listing a
// command here does not make it known.
constexpr std::string_view kManagerCommands[] = {"AI", "PR", "EI", "AE", "FP",
                                                 "FS", "FD", "TX", "CD", "CE"};

bool Listed(std::span<const std::string_view> list, std::string_view command) {
    return std::ranges::find(list, command) != list.end();
}

}  // namespace

// The table is built once, on the first call, even when several threads call together. Its views
// point at string literals, so codes handed out stay valid for the whole run.
const Protocols& ConsoleProtocols() {
    static const Protocols protocols;
    return protocols;
}

std::string_view ConsoleCode(int role) {
    if (role < 1 || role > kManagerRole) return {};
    return ConsoleProtocols().codes[static_cast<size_t>(role - 1)];
}

// The match is exact, padding included: "J1  " gives 1 while "J1" gives 0. One is added because
// roles start at 1, so 0 is free to mean no match.
int RoleOfCode(std::string_view code) {
    const auto& codes = ConsoleProtocols().codes;
    const auto it = std::ranges::find(codes, code);
    return it == codes.end() ? 0 : static_cast<int>(it - codes.begin()) + 1;
}

// The parts are joined as given, with no check. ParseClientFrame takes the result back only when
// command, discipline and sender are 2, 4 and 4 characters long.
std::string BuildClientFrame(std::string_view command, std::string_view discipline,
                             std::string_view sender, std::string_view data) {
    std::string frame;
    frame.reserve(12 + data.size());
    frame += ctl::SOH;
    frame += command;
    frame += discipline;
    frame += sender;
    frame += ctl::STX;
    frame += data;
    frame += ctl::EOT;
    return frame;
}

// Anything before the first SOH is skipped. SOH "csFREEJ1  " STX "5.0" EOT yields command "CS",
// discipline "FREE", sender "J1  " with its padding, and data "5.0". Whether the command,
// discipline and sender are known ones is left to the caller.
std::optional<ClientFrame> ParseClientFrame(std::string_view message) {
    const size_t soh = message.find(ctl::SOH);
    if (soh == std::string_view::npos) return std::nullopt;
    const size_t stx = message.find(ctl::STX, soh + 1);
    if (stx == std::string_view::npos) return std::nullopt;
    const std::string_view header = message.substr(soh + 1, stx - soh - 1);
    // The fixed cuts below rely on this length: 2 for the command, 4 for the discipline, 4 for the
    // sender.
    if (header.size() != 10) return std::nullopt;
    std::string_view data = message.substr(stx + 1);
    // A missing EOT is tolerated, and just one is taken off the end; an EOT elsewhere stays in the
    // data.
    if (!data.empty() && data.back() == ctl::EOT) data.remove_suffix(1);
    ClientFrame frame;
    frame.command = UpperCase1252(header.substr(0, 2));
    frame.discipline = header.substr(2, 4);
    frame.sender = header.substr(6, 4);
    frame.data = data;
    return frame;
}

// Both lookups are case-sensitive, so they expect the upper-cased command that ParseClientFrame
// delivers.
bool KnownConsoleCommand(std::string_view command) { return Listed(kKnownCommands, command); }
bool ManagerOnlyCommand(std::string_view command) { return Listed(kManagerCommands, command); }

// With carriage returns dropped and line feeds spelled out, a message stays on one log line.
// Control characters not listed, such as a tab, pass through unchanged.
std::string ConsoleLogText(std::string_view message) {
    std::string text;
    text.reserve(message.size() + 32);
    for (const char c : message) {
        switch (c) {
            case '\r': break;
            case 0x01: text += "[SOH]"; break;
            case 0x02: text += "[STX]"; break;
            case 0x04: text += "[EOT]"; break;
            case 0x08: text += "[BS]"; break;
            case 0x0A: text += "[LF]"; break;
            case 0x0B: text += "[ERL]"; break;
            case 0x0C: text += "[ERP]"; break;
            case 0x10: text += "[DLE]"; break;
            case 0x11: text += "[DC1]"; break;
            case 0x12: text += "[DC2]"; break;
            case 0x13: text += "[DC3]"; break;
            case 0x14: text += "[DC4]"; break;
            case 0x15: text += "[DC5]"; break;
            case 0x16: text += "[SYN]"; break;
            case 0x17: text += "[ETB]"; break;
            default: text += c;
        }
    }
    return text;
}

std::string ActivityLogLine(std::string_view time, char side, std::string_view message) {
    std::string line(time);
    line += side;
    line += ':';
    line += ConsoleLogText(message);
    return line;
}

// RoleOfLogin compares these texts whole, so changing any letter shuts out consoles that send the
// old spelling. The first name of a role is the one LoginName returns. The same text can mean
// different roles: "Judge 2 (Elements)" is role 2 with `system2022` and role 12 without. Roles 19
// and 20 have no name without it.
std::vector<std::string> LoginNames(int role, bool system2022) {
    const std::string n = std::to_string(role);
    if (system2022) {
        if (role >= 1 && role <= 5) return {"Judge " + n + " (Elements)"};
        if (role >= 6 && role <= 10) return {"Judge " + std::to_string(role - 5) + " (Impression)"};
        if (role >= 11 && role <= 13) return {"STC " + std::to_string(role - 10)};
        if (role >= 14 && role <= 16) return {"DATC " + std::to_string(role - 13)};
        switch (role) {
            case 17: return {"Timer"};
            case 18: return {"Referee"};
            case 19: return {"Referee 2"};
            case 20: return {"DTC"};
        }
    } else {
        if (role >= 1 && role <= 5) return {"Judge " + n + " (Excecution)"};
        if (role >= 6 && role <= 10) {
            const std::string j = std::to_string(role - 5);
            return {"Judge " + j + " (Art. Impression)", "Judge " + j + " (Impression)"};
        }
        if (role >= 11 && role <= 15) {
            const std::string j = std::to_string(role - 10);
            return {"Judge " + j + " (Difficulty)", "Judge " + j + " (Elements)"};
        }
        switch (role) {
            case 16: return {"Timer"};
            case 17: return {"Referee"};
            case 18: return {"Referee 2"};
        }
    }
    if (role == kManagerRole) return {std::string(kManagerUserName)};
    return {};
}

std::string LoginName(int role, bool system2022) {
    std::vector<std::string> names = LoginNames(role, system2022);
    return names.empty() ? std::string() : std::move(names.front());
}

// Tries each role's names in turn, matching case exactly. Within one scoring system no name
// belongs to two roles, so the first hit is the only one. The kNotConnected placeholder matches
// none and gives 0.
int RoleOfLogin(std::string_view name, bool system2022) {
    for (int role = 1; role <= kManagerRole; ++role)
        for (const std::string& login : LoginNames(role, system2022))
            if (login == name) return role;
    return 0;
}

// The two vectors run in parallel, one index per connection, so every change must touch both under
// the lock. Until SetName is called the connection carries the placeholder name.
void TUsers::Add(Connection connection) {
    std::lock_guard lock(lock_);
    connections_.push_back(connection);
    names_.emplace_back(kNotConnected);
}

void TUsers::SetName(Connection connection, std::string name) {
    std::lock_guard lock(lock_);
    const auto it = std::ranges::find(connections_, connection);
    if (it != connections_.end()) names_[static_cast<size_t>(it - connections_.begin())] = name;
}

// Gives back the name the connection had: the placeholder if it never logged in, empty if it was
// not in the table.
std::string TUsers::Remove(Connection connection) {
    std::lock_guard lock(lock_);
    const auto it = std::ranges::find(connections_, connection);
    if (it == connections_.end()) return {};
    // The index is taken before the erase, which invalidates `it`, and then removes the matching
    // name so the vectors stay aligned.
    const auto index = it - connections_.begin();
    std::string name = std::move(names_[static_cast<size_t>(index)]);
    connections_.erase(it);
    names_.erase(names_.begin() + index);
    return name;
}

// Connections not yet logged in share the placeholder, so looking that up finds the first of them.
std::optional<TUsers::Connection> TUsers::FindByName(std::string_view name) const {
    std::lock_guard lock(lock_);
    for (size_t i = 0; i < names_.size(); ++i)
        if (SameUpperCase1252(names_[i], name)) return connections_[i];
    return std::nullopt;
}

// The role is worked out afresh from each stored name, so a change of scoring system can change
// who is found. The meet manager's role 21 is rejected by the range check.
std::optional<TUsers::Connection> TUsers::FindByRole(int role, bool system2022) const {
    if (role < 1 || role > kConsoleRoles) return std::nullopt;
    std::lock_guard lock(lock_);
    for (size_t i = 0; i < names_.size(); ++i)
        if (RoleOfLogin(names_[i], system2022) == role) return connections_[i];
    return std::nullopt;
}

std::string TUsers::GetName(Connection connection) const {
    std::lock_guard lock(lock_);
    const auto it = std::ranges::find(connections_, connection);
    return it == connections_.end() ? std::string()
                                    : names_[static_cast<size_t>(it - connections_.begin())];
}

// Row numbers equal role numbers, with row 0 as the heading. The labels of rows 1 to 20 are left
// to LabelGridConnections.
StringGrid NewGridConnections() {
    StringGrid grid(ConnectionCol::Count, kConnectionRows);
    grid.SetCell(ConnectionCol::Function, 0, "Function");
    grid.SetCell(ConnectionCol::Name, 0, "Name");
    grid.SetCell(ConnectionCol::IP, 0, "IP");
    grid.SetCell(ConnectionCol::Status, 0, "Status");
    grid.SetCell(ConnectionCol::Function, kManagerRole, std::string(kManagerUserName));
    grid.SetFixedRows(1);
    return grid;
}

// Rewrites every console row, so no label of the other system survives a switch; the manager's row
// is not touched. With `system2022`, row 8 becomes "Imp 3" and row 15 "DATC 2".
void LabelGridConnections(StringGrid& grid, bool system2022) {
    for (int row = 1; row <= kConsoleRoles; ++row) {
        std::string label;
        if (system2022) {
            if (row <= 5) label = "Ele " + std::to_string(row);
            else if (row <= 10) label = "Imp " + std::to_string(row - 5);
            else if (row <= 13) label = "STC " + std::to_string(row - 10);
            else if (row <= 16) label = "DATC " + std::to_string(row - 13);
            else label = row == 17 ? "Timer" : row == 18 ? "Ref 1" : row == 19 ? "Ref 2" : "DTC";
        } else {
            // These rows carry the running number, not the judge's number in the login name: role
            // 12 logs in as "Judge 2 (Difficulty)" but is labelled "Judge 12".
            if (row <= 15) label = "Judge " + std::to_string(row);
            else label = row == 16 ? "Timer" : row == 17 ? "Referee" : row == 18 ? "Referee 2"
                                                                                : "Unused";
        }
        grid.SetCell(ConnectionCol::Function, row, std::move(label));
    }
}

// Only the start is compared, so a status with more text after "Active" counts too.
bool StatusActive(std::string_view status) { return status.starts_with("Active"); }
bool StatusPresent(std::string_view status) {
    return StatusActive(status) || status == "Testing";
}

void AgeConsoleStatuses(StringGrid& grid) {
    for (int row = 1; row <= kConsoleRoles; ++row) {
        const std::string& status = grid.Cell(ConnectionCol::Status, row);
        // The `else` keeps a row to one step per call: an active console needs two calls without a
        // fresh "Active" to reach "Off".
        if (status == "Testing") grid.SetCell(ConnectionCol::Status, row, "Off");
        else if (StatusActive(status)) grid.SetCell(ConnectionCol::Status, row, "Testing");
    }
}

// A row at "Testing" is refused until it turns "Active" or "Off", as are the heading and the
// manager's row.
bool CanDisconnectRow(const StringGrid& grid, int row) {
    if (row < 1 || row > kConsoleRoles) return false;
    const std::string& status = grid.Cell(ConnectionCol::Status, row);
    return StatusActive(status) || status == "Off";
}

// The order of the tests decides: absence outranks a penalty, and a penalty outranks the text.
// Only "0.0" and "0:00" count as nothing sent; an empty text shows as a mark.
ConsoleBoxLook ConsoleBoxLookOf(const StringGrid& grid, int consoleRow, std::string_view text,
                                bool connected, bool penalty) {
    if (!connected || !StatusPresent(grid.Cell(ConnectionCol::Status, consoleRow)))
        return ConsoleBoxLook::RedOnWhite;
    if (penalty) return ConsoleBoxLook::WhiteOnGreen;
    return text == "0.0" || text == "0:00" ? ConsoleBoxLook::GreenOnWhite
                                           : ConsoleBoxLook::WhiteOnGreen;
}

// With ';' as separator, "a;;b" gives "a", "" and "b", "a;" gives just "a", and empty data gives
// no fields. The fields are views into `data` and must not outlive it.
std::vector<std::string_view> SplitFrameFields(std::string_view data, char separator) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (start < data.size()) {
        const size_t end = data.find(separator, start);
        if (end == std::string_view::npos) {
            fields.push_back(data.substr(start));
            break;
        }
        fields.push_back(data.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

}  // namespace tw
