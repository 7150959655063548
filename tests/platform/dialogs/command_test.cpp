/*
 * Pins what RunCommand makes of an exception: a failed conversion ends the command with one error
 * box and false, an exception of another kind goes on to the caller, and a run without one returns
 * true and shows no box.
 */
#include "platform/dialogs/command.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"

namespace tw {
namespace {

TEST(RunCommand, AMalformedCellEndsTheCommandWithTheStandardErrorBox) {
    for (int language : {0, 1}) {
        ScriptedUi ui;
        ui.SetLanguage(language);
        bool finished = false;
        EXPECT_FALSE(RunCommand(ui, [&] {
            // StrToInt throws here, so the assignment after it is not reached; the box quotes the
            // bad input under a caption in the interface language.
            StrToInt("abc");
            finished = true;
        }));
        EXPECT_FALSE(finished);
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.Messages()[0].kind, MessageKind::Error);
        EXPECT_EQ(ui.Messages()[0].caption, language == 1 ? "Erreur" : "Error");
        EXPECT_EQ(ui.Messages()[0].text, "'abc' is not a valid integer value");
    }
}

TEST(RunCommand, ACommandThatConvertsRunsToItsEndAndShowsNothing) {
    ScriptedUi ui;
    int value = 0;
    EXPECT_TRUE(RunCommand(ui, [&] { value = StrToInt("42"); }));
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST(RunCommand, OtherFailuresAreNotSwallowed) {
    ScriptedUi ui;
    EXPECT_THROW(RunCommand(ui, [] { throw std::runtime_error("disk full"); }), std::runtime_error);
    EXPECT_TRUE(ui.Messages().empty());
}

}  // namespace
}  // namespace tw
