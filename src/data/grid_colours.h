#pragma once

#include <cstdint>

namespace tw {

// A 24-bit colour held as $BBGGRR, the order in which settings and drawing code store it.
struct Colour {
    std::uint32_t bgr = 0;

    friend bool operator==(Colour, Colour) = default;
};

// The colours every grid of the program is drawn with, fixed when the main window is created.
struct GridColours {
    Colour cell{0xE7F7FF};
    Colour heading{0xC2D5FF};
    Colour headingText{0x000056};
    Colour highlight{0x80FFFF};  // marked rows: fixed check-list dates, alternate official rows
    Colour female{0xFF99FF};
    Colour male{0xFFFF80};
    Colour cutsRow{0xE7F7FF};
    Colour cutsRowMarked{0xE7F7FF};  // a row of the cuts grid with a qualification mark
};

}  // namespace tw
