#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/text/text_file.h"
#include "support/expected_files.h"

namespace tw {

// `actual` against its expected file at `path`. A missing expected file is written from `actual`
// and the test fails: the developer reads the new file before committing it.
inline void ExpectGoldenText(const std::string& actual, const std::filesystem::path& path) {
    SCOPED_TRACE(path.filename().string());
    if (!std::filesystem::exists(path)) {
        std::filesystem::create_directories(path.parent_path());
        WriteBytes(path, actual);
        ADD_FAILURE() << "no expected file: written " << path << ", check it";
        return;
    }
    const std::string expected = ReadBytes(path);
    EXPECT_EQ(actual, expected) << FirstDifference(actual, expected);
}

}  // namespace tw
