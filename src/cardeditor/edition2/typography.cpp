/*
 * Copies text byte by byte, swapping four windows-1252 signs for plain characters.
 */
#include "cardeditor/edition2/edition2.h"

namespace tw::cardeditor {

std::string NormalizeTypography(std::string_view text) {
    std::string repaired;
    repaired.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed; without the cast 0x91 would be negative and match no case.
        switch (static_cast<unsigned char>(c)) {
            case 0x91:
            case 0x92:
                repaired += '`';
                break;
            case 0xB2:
                repaired += '2';
                break;
            case 0xBB:
                repaired += ">>";
                break;
            default:
                repaired += c;
        }
    }
    return repaired;
}

}  // namespace tw::cardeditor
