#pragma once

#include <cstdint>
#include <string_view>

namespace tw::cardeditor {

// CRC-16/ARC (polynomial 0x8005 reflected, initial value 0, no final XOR) over the bytes of
// `bytes`: the check each row of a coach-card workbook carries, so that the meet manager can
// tell a row edited outside the editor from one the editor wrote.
std::uint16_t Crc16Arc(std::string_view bytes);

}  // namespace tw::cardeditor
