#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/text/cp1252_literal.h"

// The figures that the rules set for the age groups that swim them, built into the program: the
// international rules' sets and the US rules' sets. The setup dialog fills a group's figures from
// them; a competition keeps only each figure's name and degree of difficulty, so the code of a
// figure that a data folder's figures list does not hold is found here again.

namespace tw {

struct BuiltInFigure {
    std::string_view code;
    std::string_view dd;
    std::string_view name;  // windows-1252
};
using FigureQuartet = std::array<BuiltInFigure, 4>;
using FigurePair = std::array<BuiltInFigure, 2>;

// The code of the built-in figure named `name` (trimmed, ignoring letter case) of degree of
// difficulty `dd`, which tells apart the two codes that two sets give one name; empty when no set
// has that figure.
std::string BuiltInFigureCode(std::string_view name, std::string_view dd);

namespace builtin {

// The youth sections A, B and C; the whole sets; the fixed figures 1 and 2 of the two-step sets
// and the options for their figures 3 and 4.
inline constexpr std::array<FigureQuartet, 3> kYouth{{
    {{{"307e", "2.9", "Flying Fish Spinning 360°"_w},
      {"437", "2.6", "Cyclone Open 180°"_w},
      {"308h", "2.9", "Barracuda Airborne Split Spin Up 180°"_w},
      {"407", "2.6", "Swordfish Straight Leg Ariana Rotation"}}},
    {{{"356f", "3.0", "Whip Continuous Spin 720°"_w},
      {"441", "2.5", "Saturn"},
      {"352", "3.0", "Venus"},
      {"240i", "2.5", "Albatross Spin Up 360°"_w}}},
    {{{"140j", "3.1", "Flamingo Bent Knee Combined Spin (360°+360°)"_w},
      {"421", "2.4", "Walkover Back Closing 360°"_w},
      {"440d", "3.1", "Ipanema Spinning 180°"_w},
      {"154f", "2.4", "London Continuous Spin 720°"_w}}},
}};

inline constexpr FigureQuartet kCollegiateA{{
    {"AE5", "2.5", "Flying Fish Hybrid Spinning 180°"_w},
    {"AE6", "2.6",
     "Vertical - Full Twist to Bent Knee - Full Twist to Vertical - Open 180° - Walkout"_w},
    {"AE7", "2.6", "Two Fouetté Rotations - Vertical - Continuous Spin 720°"_w},
    {"AEX", "2.9", "Butterfly Hybrid"},
}};
inline constexpr FigureQuartet kCollegiateB{{
    {"BE5", "2.3", "Flying Fish Hybrid"},
    {"BE6", "2.3", "Vertical - Half Twist to Bent Knee - Half Twist to Vertical - Split - Walkout"},
    {"BE7", "2.3", "Two Fouetté Rotations - Vertical -Spinning 360°"_w},
    {"AEX", "2.9", "Butterfly Hybrid"},
}};
inline constexpr FigureQuartet kNovice{{
    {"100", "1.0", "Bent Knee Alternate"},
    {"201", "1.4", "Dolphin"},
    {"358", "1.7", "Snapping Turtle"},
    {"316", "1.4", "Kipnus"},
}};
inline constexpr std::array<FigureQuartet, 6> kAwdTiers{{
    {{{"BPA", "0.6", "Back Layout Position"},
      {"460", "1.2", "Oyster"},
      {"BPK", "0.4", "Front Layout"},
      {"BPE", "0.6", "Vertical Position"}}},
    {{{"100", "1.0", "Bent Knee Alternate"},
      {"302", "1.4", "Blossom"},
      {"BMI", "0.7", "Front Pike Position"},
      {"201", "1.4", "Dolphin"}}},
    {{{"101", "1.6", "Ballet Leg Single"},
      {"306", "1.8", "Barracuda Bent Knee"},
      {"344", "1.7", "Neptunus"},
      {"419", "1.7", "Crayfish"}}},
    {{{"106", "1.6", "Straight Ballet Leg"},
      {"301", "1.8", "Barracuda"},
      {"348", "1.9", "Tower"},
      {"420", "1.9", "Walkover Back"}}},
    {{{"140", "2.4", "Flamingo Bent Knee"},
      {"301d", "2.1", "Barracuda Spinning 180°"_w},
      {"355", "1.8", "Porpoise"},
      {"240", "2.2", "Albatross"}}},
    {{{"140e", "2.5", "Flamingo Bent Knee Spinning 360°"_w},
      {"301h", "2.5", "Barracuda Spin Up 180°"_w},
      {"356", "2.3", "Whip"},
      {"204c", "2.3", "Albatross Twirl"}}},
}};

inline constexpr std::array<FigurePair, 3> k12UnderOptions{{
    {{{"359", "2.2", "Front Ariana"}, {"348", "1.9", "Tower"}}},
    {{{"363", "1.8", "Water Drop"}, {"401", "2.1", "Swordfish"}}},
    {{{"311", "1.6", "Kip"}, {"227d", "1.9", "Swanita Spinning 180°"_w}}},
}};
inline constexpr std::array<FigurePair, 3> kCollegiateCOptions{{
    {{{"240", "2.2", "Albatross"}, {"356f", "3.0", "Whip Continuous Spin 720°"_w}}},
    {{{"407", "2.6", "Swordfish Straight Leg Ariana"},
      {"311j", "2.3", "Kip Combined Spin (360°+360°)"_w}}},
    {{{"343", "2.5", "Butterfly"}, {"441", "2.5", "Saturn"}}},
}};
inline constexpr std::array<FigurePair, 2> kIntermediateOptions{{
    {{{"360", "1.9", "Walkover Front"}, {"318", "1.8", "Kip Bent Knee"}}},
    {{{"348", "1.9", "Tower"}, {"420", "1.9", "Walkover Back"}}},
}};
inline constexpr std::array<FigurePair, 2> kMastersAOptions{{
    {{{"154", "1.9", "London"}, {"112f", "2.8", "Ibis Continuous Spin (720°)"_w}}},
    {{{"320", "2.3", "Kipswirl Split Closing 180°"_w}, {"343", "2.5", "Butterfly"}}},
}};
inline constexpr std::array<FigurePair, 2> kMastersBOptions{{
    {{{"315", "2.1", "Seagull"}, {"240", "2.2", "Albatross"}}},
    {{{"319", "1.7", "Kipswirl"}, {"345", "2.1", "Catalina Reverse"}}},
}};
inline constexpr std::array<FigurePair, 2> kMastersCOptions{{
    {{{"363", "1.5", "Water Drop"}, {"324", "1.9", "Somersub"}}},
    {{{"348", "1.9", "Tower"}, {"316", "1.4", "Kipnus"}}},
}};

inline constexpr FigurePair k12UnderFixed{
    {{"106", "1.6", "Straight Ballet Leg"}, {"301", "1.8", "Barracuda"}}};
inline constexpr FigurePair kCollegiateCFixed{
    {{"140e", "2.5", "Flamingo Bent Knee"}, {"308", "2.7", "Barracuda Airborne Split"}}};
inline constexpr FigurePair kIntermediateFixed{
    {{"101", "1.6", "Ballet Leg Single"}, {"301", "1.8", "Barracuda"}}};
inline constexpr FigurePair kMastersAFixed{
    {{"301e", "2.2", "Barracuda Spinning 360°"_w}, {"142", "3.0", "Manta Ray"}}};
inline constexpr FigurePair kMastersBFixed{
    {{"301d", "2.1", "Barracuda Spinning 180°"_w}, {"140", "2.4", "Flamingo Bent Knee"}}};
inline constexpr FigurePair kMastersCFixed{
    {{"301", "1.8", "Barracuda"}, {"101", "1.6", "Ballet Leg Single"}}};

}  // namespace builtin

}  // namespace tw
