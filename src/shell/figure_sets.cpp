#include "shell/figure_sets.h"

#include <algorithm>
#include <string>

#include "data/text_helpers.h"
#include "platform/text/cp1252_literal.h"

namespace tw {

namespace {

constexpr std::array<FigureQuartet, 3> kYouth{{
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

constexpr FigureQuartet kCollegiateA{{
    {"AE5", "2.5", "Flying Fish Hybrid Spinning 180°"_w},
    {"AE6", "2.6",
     "Vertical - Full Twist to Bent Knee - Full Twist to Vertical - Open 180° - Walkout"_w},
    {"AE7", "2.6", "Two Fouetté Rotations - Vertical - Continuous Spin 720°"_w},
    {"AEX", "2.9", "Butterfly Hybrid"},
}};
constexpr FigureQuartet kCollegiateB{{
    {"BE5", "2.3", "Flying Fish Hybrid"},
    {"BE6", "2.3", "Vertical - Half Twist to Bent Knee - Half Twist to Vertical - Split - Walkout"},
    {"BE7", "2.3", "Two Fouetté Rotations - Vertical -Spinning 360°"_w},
    {"AEX", "2.9", "Butterfly Hybrid"},
}};
constexpr FigureQuartet kNovice{{
    {"100", "1.0", "Bent Knee Alternate"},
    {"201", "1.4", "Dolphin"},
    {"358", "1.7", "Snapping Turtle"},
    {"316", "1.4", "Kipnus"},
}};
constexpr std::array<FigureQuartet, 6> kAwdTiers{{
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

struct TwoStepSet {
    FigurePair fixed;
    int page;
    std::span<const FigurePair> options;
};

constexpr std::array<FigurePair, 3> k12UnderOptions{{
    {{{"359", "2.2", "Front Ariana"}, {"348", "1.9", "Tower"}}},
    {{{"363", "1.8", "Water Drop"}, {"401", "2.1", "Swordfish"}}},
    {{{"311", "1.6", "Kip"}, {"227d", "1.9", "Swanita Spinning 180°"_w}}},
}};
constexpr std::array<FigurePair, 3> kCollegiateCOptions{{
    {{{"240", "2.2", "Albatross"}, {"356f", "3.0", "Whip Continuous Spin 720°"_w}}},
    {{{"407", "2.6", "Swordfish Straight Leg Ariana"},
      {"311j", "2.3", "Kip Combined Spin (360°+360°)"_w}}},
    {{{"343", "2.5", "Butterfly"}, {"441", "2.5", "Saturn"}}},
}};
constexpr std::array<FigurePair, 2> kIntermediateOptions{{
    {{{"360", "1.9", "Walkover Front"}, {"318", "1.8", "Kip Bent Knee"}}},
    {{{"348", "1.9", "Tower"}, {"420", "1.9", "Walkover Back"}}},
}};
constexpr std::array<FigurePair, 2> kMastersAOptions{{
    {{{"154", "1.9", "London"}, {"112f", "2.8", "Ibis Continuous Spin (720°)"_w}}},
    {{{"320", "2.3", "Kipswirl Split Closing 180°"_w}, {"343", "2.5", "Butterfly"}}},
}};
constexpr std::array<FigurePair, 2> kMastersBOptions{{
    {{{"315", "2.1", "Seagull"}, {"240", "2.2", "Albatross"}}},
    {{{"319", "1.7", "Kipswirl"}, {"345", "2.1", "Catalina Reverse"}}},
}};
constexpr std::array<FigurePair, 2> kMastersCOptions{{
    {{{"363", "1.5", "Water Drop"}, {"324", "1.9", "Somersub"}}},
    {{{"348", "1.9", "Tower"}, {"316", "1.4", "Kipnus"}}},
}};

const TwoStepSet k12Under{{{{"106", "1.6", "Straight Ballet Leg"}, {"301", "1.8", "Barracuda"}}},
                          HintPage::TwelveUnder,
                          k12UnderOptions};
const TwoStepSet kCollegiateC{
    {{{"140e", "2.5", "Flamingo Bent Knee"}, {"308", "2.7", "Barracuda Airborne Split"}}},
    HintPage::UsaCollegiateC,
    kCollegiateCOptions};
const TwoStepSet kIntermediate{{{{"101", "1.6", "Ballet Leg Single"}, {"301", "1.8", "Barracuda"}}},
                               HintPage::UsaIntermediate,
                               kIntermediateOptions};
const TwoStepSet kMastersA{
    {{{"301e", "2.2", "Barracuda Spinning 360°"_w}, {"142", "3.0", "Manta Ray"}}},
    HintPage::UsaMastersA,
    kMastersAOptions};
const TwoStepSet kMastersB{
    {{{"301d", "2.1", "Barracuda Spinning 180°"_w}, {"140", "2.4", "Flamingo Bent Knee"}}},
    HintPage::UsaMastersB,
    kMastersBOptions};
const TwoStepSet kMastersC{{{{"301", "1.8", "Barracuda"}, {"101", "1.6", "Ballet Leg Single"}}},
                           HintPage::UsaMastersC,
                           kMastersCOptions};

FigureSetMatch Whole(const FigureQuartet& figures) {
    FigureSetMatch match;
    match.whole = figures;
    return match;
}

FigureSetMatch TwoStep(const TwoStepSet& set) {
    FigureSetMatch match;
    match.kind = FigureSetMatch::Kind::TwoStep;
    match.fixed = set.fixed;
    match.page = set.page;
    match.options = set.options;
    return match;
}

FigureSetMatch YouthChoice() {
    FigureSetMatch match;
    match.kind = FigureSetMatch::Kind::YouthChoice;
    match.page = HintPage::Youth;
    return match;
}

bool IsYouth(const std::string& name) {
    auto has = [&](std::string_view text) { return name.find(text) != std::string::npos; };
    return (has("13") && has("15")) || has("YOUTH");
}

}  // namespace

std::optional<FigureSetMatch> MatchFigureSet(std::string_view groupName, FigureRules rules) {
    const std::string name = UpperCase1252(groupName);
    auto has = [&](std::string_view text) { return name.find(text) != std::string::npos; };
    if (rules == FigureRules::WorldAquatics) {
        if (IsYouth(name)) return YouthChoice();
        if (has("12")) return TwoStep(k12Under);
        return std::nullopt;
    }
    if (has("COLLEGIATE A")) return Whole(kCollegiateA);
    if (has("COLLEGIATE B")) return Whole(kCollegiateB);
    if (has("COLLEGIATE C")) return TwoStep(kCollegiateC);
    if (has("COLLEGIATE D")) return TwoStep(k12Under);
    if (has("NOVICE")) return Whole(kNovice);
    if (has("INTERMEDIATE")) return TwoStep(kIntermediate);
    if (has("MASTERS A")) return TwoStep(kMastersA);
    if (has("MASTERS B")) return TwoStep(kMastersB);
    if (has("MASTERS C")) return TwoStep(kMastersC);
    if (IsYouth(name)) return YouthChoice();
    if (has("12")) return TwoStep(k12Under);
    for (size_t tier = 0; tier < kAwdTiers.size(); ++tier)
        if (has("AWD TIER " + std::to_string(tier + 1))) return Whole(kAwdTiers[tier]);
    return std::nullopt;
}

const FigureQuartet& YouthFigureSet(int option) {
    return kYouth[static_cast<size_t>(std::clamp(option, 0, 2))];
}

int OptionCount(int page) {
    switch (page) {
        case HintPage::Youth:
        case HintPage::TwelveUnder:
        case HintPage::UsaCollegiateC:
            return 3;
        case HintPage::UsaIntermediate:
        case HintPage::UsaMastersA:
        case HintPage::UsaMastersB:
        case HintPage::UsaMastersC:
            return 2;
        default:
            return 0;
    }
}

}  // namespace tw
