#include "scoring/score_typing.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tw {
namespace {

struct TypingCase {
    std::string (*normalise)(std::string_view);
    const char* typed;
    const char* stored;
};

TEST(ScoreTyping, ShapesWhatWasTyped) {
    const auto score = NormaliseTypedScore;
    const auto time = NormaliseTime;
    const auto routine = NormaliseRoutineTime;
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

}  // namespace
}  // namespace tw
