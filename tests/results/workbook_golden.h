#pragma once

#include <filesystem>
#include <string>

#include "support/golden_text.h"

namespace tw {

// A sheet's dump against its expected file in the golden results folder; a missing file is
// written for the developer to check.
inline void ExpectGoldenDump(const std::string& actual, const std::string& file) {
    ExpectGoldenText(actual, std::filesystem::path(TIDEWELL_GOLDEN) / "results" / file);
}

}  // namespace tw
