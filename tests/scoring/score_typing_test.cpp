/*
 * Checks how typed scores and times are brought into their stored shape, and which shaped texts
 * count as times. The three normalisers run through one table of typed and stored texts.
 * IsTimeText is then tried alone, and CheckTypedTimes shows both steps together: the boxes are
 * shaped first, then judged as they will be stored.
 */
#include "scoring/score_typing.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace tw {
namespace {

struct TypingCase {
    // The three normalisers share this signature, so one table can drive them all.
    std::string (*normalise)(std::string_view);
    const char* typed;
    const char* stored;
};

TEST(ScoreTyping, ShapesWhatWasTyped) {
    const auto score = NormaliseTypedScore;
    const auto time = NormaliseTime;
    const auto routine = NormaliseRoutineTime;
    // Without a colon, time digits fill from the right: "3" is 0:03 and "135" is 1:35. After a
    // colon a lone digit is the tens of seconds, so ":5" is 0:50. Routine times also keep up to
    // two decimals, "34567" being 3:45.67, and six digits come back unchanged. Empty text stays
    // empty in all three.
    const TypingCase cases[] = {
        {score, "10", "10.0"},         {score, "10.", "10.0"},
        {score, "00", "0.0"},          {score, "0", "0.0"},
        {score, "7", "7.0"},           {score, "7.", "7.0"},
        {score, "75", "7.5"},          {score, "7.5", "7.5"},
        {score, "755", "7.5"},         {score, "9.25", "9.2"},
        {score, "10.5", "1.0"},        {score, "", ""},
        {time, "+130", "1:30"},        {time, "1,30", "0:01"},
        {time, "2:5", "2:50"},         {time, "12:30", "12:30"},
        {time, ":5", "0:50"},          {time, ":", "0:00"},
        {time, "3", "0:03"},           {time, "45", "0:45"},
        {time, "1230", "12:30"},       {time, "", ""},
        {time, "1:05", "1:05"},        {time, "10:35", "10:35"},
        {time, "135", "1:35"},         {time, "0:00", "0:00"},
        {time, "+1:35", "1:35"},       {time, "10:35.2", "10:35"},
        {routine, "5", "0:05"},        {routine, "34", "0:34"},
        {routine, "345", "3:45"},      {routine, "3456", "3:45.6"},
        {routine, "34567", "3:45.67"}, {routine, "+345", "3:45"},
        {routine, "3:45.6", "3:45.6"}, {routine, "2,5", "2.5"},
        {routine, "345678", "345678"}, {routine, "", ""},
    };
    for (const TypingCase& c : cases) EXPECT_EQ(c.normalise(c.typed), c.stored) << c.typed;
}

// A shaped time is one only with seconds below 60; the panel's times are checked as they are
// stored, the first that is none named with its box.
TEST(ScoreTyping, OnlyTimesWithSecondsBelowSixtyAreTimes) {
    // An empty box is accepted, and so are bare seconds such as "59" or "2.5". After a colon two
    // digits of seconds are required, and no more than two decimals may follow.
    const std::pair<const char*, bool> cases[] = {
        {"", true},        {"0:00", true},  {"0:00.", true},   {"1:59", true},  {"12:30", true},
        {"3:45.67", true}, {"2.5", true},   {"59", true},      {"0.00", true},  {"1:60", false},
        {"7:67.7", false}, {"0:75", false}, {"1:5", false},    {"a:bc", false}, {"1:30.123", false},
        {"1:3x", false},   {":30", false},  {"3:45.x", false}, {"100", false},  {"1:30:00", false},
    };
    for (const auto& [time, valid] : cases) EXPECT_EQ(IsTimeText(time), valid) << time;

    // Spaces and a trailing plus are dropped, and the third box keeps its tenths: "3456" becomes
    // 3:45.6.
    const TypedTimes good = CheckTypedTimes({" 130 ", "15+", "3456"});
    EXPECT_EQ(good.stored, (std::array<std::string, 3>{"1:30", "0:15", "3:45.6"}));
    // Boxes are numbered from 1, which leaves 0 to mean that none is invalid.
    EXPECT_EQ(good.invalidBox, 0);
    EXPECT_TRUE(good.message.empty());
    // Both the second and third box are wrong here, and the second is reported. The message quotes
    // the shaped text, 1:75, and not the typed 175.
    const TypedTimes deck = CheckTypedTimes({"0:30", "175", "7:67.7"});
    EXPECT_EQ(deck.invalidBox, 2);
    EXPECT_EQ(deck.message,
              "The deck time \"1:75\" is not a time.\rType minutes and seconds, the seconds from "
              "00 to 59: 130 is 1:30.");
    EXPECT_EQ(CheckTypedTimes({"0:30", "0:15", "7:67.7"}).invalidBox, 3);
}

}  // namespace
}  // namespace tw
