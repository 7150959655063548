/*
 * Computes a table-driven CRC-16, one lookup for each input byte, and prints it as hex text; the
 * table is built at compile time.
 */
#include "platform/text/check_code.h"

#include <array>
#include <cstdio>

namespace tw {
namespace {

constexpr std::array<std::uint16_t, 256> MakeTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        std::uint16_t crc = static_cast<std::uint16_t>(byte);
        // Runs the eight single-bit shifts in advance for this byte value, so that Crc16Arc needs
        // none.
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>(crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1);
        table[byte] = crc;
    }
    return table;
}

constexpr std::array<std::uint16_t, 256> kTable = MakeTable();

}  // namespace

std::uint16_t Crc16Arc(std::string_view bytes) {
    std::uint16_t crc = 0;
    for (const char c : bytes)
        crc = static_cast<std::uint16_t>((crc >> 8) ^
                                         kTable[(crc ^ static_cast<unsigned char>(c)) & 0xFF]);
    return crc;
}

std::string CheckCode(std::string_view bytes) {
    const std::uint16_t crc = Crc16Arc(bytes);
    // Four digits and the terminating NUL.
    char hex[5];
    // A CRC of 0xBB3D prints 3D, then BB.
    std::snprintf(hex, sizeof hex, "%02X%02X", crc & 0xFF, crc >> 8);
    return hex;
}

}  // namespace tw
