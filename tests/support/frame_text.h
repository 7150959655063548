/*
 * Turns readable text back into raw bytes in one pass from left to right: a bracketed name that is
 * recognised becomes one byte, and everything else is copied as it stands.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace tw::test {

// The bytes of a device frame written as the serial log shows it: "[SOH]01AL[EOT]"; a byte with
// no name as "[x5A]".
inline std::string FrameText(std::string_view shown) {
    static constexpr std::array<std::pair<std::string_view, char>, 16> kNames{{
        {"SOH", 0x01},
        {"STX", 0x02},
        {"EOT", 0x04},
        {"BS", 0x08},
        {"LF", 0x0A},
        {"ERL", 0x0B},
        {"ERP", 0x0C},
        {"DLE", 0x10},
        {"DC1", 0x11},
        {"DC2", 0x12},
        {"DC3", 0x13},
        {"DC4", 0x14},
        {"DC5", 0x15},
        {"SYN", 0x16},
        {"ETB", 0x17},
        {"CR", 0x0D},
    }};
    std::string bytes;
    while (!shown.empty()) {
        // A '[' with no ']' after it gives npos as well, so it is copied like an ordinary
        // character.
        const size_t close = shown.front() == '[' ? shown.find(']') : std::string_view::npos;
        if (close != std::string_view::npos) {
            const std::string_view name = shown.substr(1, close - 1);
            bool known = false;
            for (const auto& [text, byte] : kNames)
                if (name == text) {
                    bytes += byte;
                    known = true;
                }
            // Exactly two digits after a small x, so the value fits one byte: "[x5A]" adds 0x5A.
            if (!known && name.size() == 3 && name[0] == 'x') {
                bytes += static_cast<char>(std::stoi(std::string(name.substr(1)), nullptr, 16));
                known = true;
            }
            if (known) {
                shown.remove_prefix(close + 1);
                continue;
            }
        }
        // An unknown name loses nothing: its '[' is copied here and the rest follows in later
        // rounds, so "[AB]" stays four characters.
        bytes += shown.front();
        shown.remove_prefix(1);
    }
    return bytes;
}

}  // namespace tw::test
