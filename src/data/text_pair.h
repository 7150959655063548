#pragma once

#include <string_view>

#include "data/reference_tables.h"

namespace tw {

// A fixed text of the program in English and French, windows-1252 bytes of static storage.
struct TextPair {
    constexpr TextPair(std::string_view both) : english(both), french(both) {}
    constexpr TextPair(std::string_view inEnglish, std::string_view inFrench)
        : english(inEnglish), french(inFrench) {}

    // French for language 1, English for any other: the data has no design-time text to keep.
    constexpr std::string_view In(int language) const {
        return language == kFrench ? french : english;
    }

    std::string_view english;
    std::string_view french;
};

}  // namespace tw
