#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/text/text_file.h"
#include "support/expected_files.h"

namespace tw {

// A sheet's dump against its expected file in the golden results folder; a missing file is
// written for the developer to check.
inline void ExpectGoldenDump(const std::string& actual, const std::string& file) {
    SCOPED_TRACE(file);
    const std::filesystem::path path = std::filesystem::path(TIDEWELL_GOLDEN) / "results" / file;
    if (!std::filesystem::exists(path)) {
        WriteBytes(path, actual);
        ADD_FAILURE() << "no expected file: written " << path << ", check it";
        return;
    }
    const std::string expected = ReadBytes(path);
    EXPECT_EQ(actual, expected) << FirstDifference(actual, expected);
}

}  // namespace tw
