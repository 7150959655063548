#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

// CRC-16/ARC (polynomial 0x8005 reflected, initial value 0, no final XOR) over the bytes of
// `bytes`: the check each row of a coach-card workbook carries, so that the meet manager can
// tell a row edited outside the editor from one the editor wrote. Both programs link this one
// copy, so the writer and the checker can never disagree.
std::uint16_t Crc16Arc(std::string_view bytes);

// The check as the card's check column holds it: four upper-case hex digits, low byte first
// ("123456789" gives "3DBB").
std::string CheckCode(std::string_view bytes);

}  // namespace tw
