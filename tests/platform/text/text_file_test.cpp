/*
 * Checks how text files are split into lines, joined, written and read. Splitting takes either
 * line end, while joining and writing produce CR LF after each line, the last included.
 */
#include "platform/text/text_file.h"

#include <gtest/gtest.h>

#include "platform/files/temp_folder.h"

namespace tw {
namespace {

using Lines = std::vector<std::string>;

TEST(TextFile, SplitAcceptsCrlfAndLfAndAMissingLastLineEnd) {
    struct Case {
        std::string_view content;
        Lines lines;
    };
    // A line end closes a line and does not open another: "\r\n" is one empty line, and empty
    // content is none. A carriage return without a line feed stays in its line.
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\n\nb", {"a", "", "", "b"}},
        {"\r\n", {""}},
        {"a\rb\r\n", {"a\rb"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitTextLines(c.content), c.lines) << c.content;
    }
}

TEST(TextFile, JoinEndsEveryLineWithCrlf) {
    EXPECT_EQ(JoinTextLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(JoinTextLines({}), "");
}

TEST(TextFile, WrittenLinesReadBackAndTheFileHoldsCrlfAfterTheLast) {
    TempFolder temp;
    const auto file = temp.Path() / "figures.tws";
    ASSERT_TRUE(WriteTextLines(file, {"101\tBallet Leg", "Ma\xEFt\xE9"}));
    // The accented bytes reach the file unconverted.
    EXPECT_EQ(ReadBytes(file), "101\tBallet Leg\r\nMa\xEFt\xE9\r\n");
    EXPECT_EQ(ReadTextLines(file), (Lines{"101\tBallet Leg", "Ma\xEFt\xE9"}));
}

TEST(TextFile, MissingOrUnreadableFilesGiveNothingAndFailedWritesKeepTheOldFile) {
    TempFolder temp;
    // No value, unlike the empty list that splitting empty content gives.
    EXPECT_EQ(ReadTextLines(temp.Path() / "missing.tws"), std::nullopt);
    EXPECT_EQ(ReadTextLines(temp.Path()), std::nullopt);
    EXPECT_FALSE(WriteTextLines(temp.Path() / "missing" / "a.tws", {"x"}));
    // The target is an existing folder, which must still be there after the failed write.
    EXPECT_FALSE(WriteTextLines(temp.Path(), {"x"}));
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path()));
}

}  // namespace
}  // namespace tw
