#include "cardeditor/edition2/hybrid_rules.h"

#include <algorithm>
#include <array>

#include "data/text_helpers.h"
#include "platform/convert/convert.h"

namespace tw::cardeditor::edition2 {
namespace {

// The limited families, in the order the message names them and the reduction takes them.
enum Label { kF, kC, kAW, kT, kR, kLabelCount };
constexpr std::array<std::string_view, kLabelCount> kLabels = {"(F)", "(C)", "(AW)", "(T)", "(R)"};
constexpr long double kMostDeclarationsPerLabel = 2;
constexpr int kMostMovementsPerLabel = 4;  // thrusts and rotations

// The label a matched code counts under, by its own first characters; kLabelCount for none. A
// thrust or a rotation is a letter and a level of 1 to 4.
int LabelOf(std::string_view code) {
    if (code.starts_with("F")) return kF;
    if (code.starts_with("C")) return kC;
    if (code.starts_with("AW")) return kAW;
    const bool level = code.size() == 2 && code[1] >= '1' && code[1] <= '4';
    if (level && code[0] == 'T') return kT;
    if (level && code[0] == 'R') return kR;
    return kLabelCount;
}

struct Counted {
    long double value = 0;   // DD x fraction
    long double factor = 1;  // the fraction
};

struct LabelCount {
    long double declared = 0;     // the fractions of its matched codes added up
    int count = 0;                // its matched codes
    std::vector<Counted> values;  // one for each
};

std::string Dd(long double value) { return FormatFloat("0.000", value); }

void AddPiece(std::string& sum, std::string_view piece) {
    if (!sum.empty()) sum += "+";
    sum += piece;
}

// Takes the cheapest movement (the first of equal ones) of `label` out of the DD, and its
// fraction out of the label's declarations.
bool TakeOutCheapest(LabelCount& label, ElementCheck& check) {
    if (label.values.empty()) return false;
    const auto cheapest = std::ranges::min_element(label.values, {}, &Counted::value);
    const Counted taken = *cheapest;
    label.values.erase(cheapest);
    check.dd -= taken.value;
    label.declared -= taken.factor;
    --label.count;
    check.explanation.difficulty += "-" + Dd(taken.value);
    return true;
}

}  // namespace

Declared ReadDeclared(std::string_view token) {
    const size_t open = token.find("*(");
    if (open == std::string_view::npos || token.find(')') == std::string_view::npos)
        return cardeditor::ReadDeclared(token);
    Declared declared{.written = std::string(token), .code = std::string(token.substr(0, open))};
    // The fraction runs from after "*(" to the last character, which closes it.
    const size_t from = open + 2;
    declared.factorText =
        std::string(token.substr(from, token.size() - std::min(token.size(), from + 1)));
    declared.factor = StrToFloat(declared.factorText);
    return declared;
}

void CheckHybrid(const RuleTables& tables, const ElementFields& element, ElementCheck& check) {
    if (element.declared.empty()) return;
    std::array<LabelCount, kLabelCount> labels{};
    for (std::string_view token : DeclaredTokens(element.declared)) {
        const Declared movement = ReadDeclared(token);
        if (check.explanation.rows.empty() || !check.explanation.rows.front().code.empty())
            check.explanation.rows.emplace_back();
        DDExplanation::Row& row = check.explanation.rows.back();
        row.code = movement.written;
        const int label = LabelOf(movement.code);
        // Every family whose code begins the declared code, and every level of it that the rest
        // names, counts.
        for (const Hybrids& family : tables.HybridTable) {
            const std::string code = Trim(family.code);
            if (!movement.code.starts_with(code)) continue;
            const std::string_view rest = std::string_view(movement.code).substr(code.size());
            for (const HybridCategory& category : family.categories) {
                if (category.categoryCode != rest) continue;
                const long double value = category.dd * movement.factor;
                check.dd += value;
                row.description = category.description;
                std::string piece = Dd(category.dd);
                if (movement.factor != 1) piece += "*" + movement.factorText;
                AddPiece(check.explanation.difficulty, piece);
                if (label == kLabelCount) continue;
                LabelCount& counted = labels[static_cast<size_t>(label)];
                counted.declared += movement.factor;
                ++counted.count;
                counted.values.push_back({value, movement.factor});
            }
        }
    }

    std::string over;
    for (int label = 0; label < kLabelCount; ++label)
        if (labels[static_cast<size_t>(label)].declared > kMostDeclarationsPerLabel)
            over += kLabels[static_cast<size_t>(label)];
    if (!over.empty()) check.message = "Exceeded movements " + over;

    // The DD keeps the dearest movements within the limits.
    for (int label = 0; label < kLabelCount; ++label) {
        LabelCount& counted = labels[static_cast<size_t>(label)];
        while (counted.declared > kMostDeclarationsPerLabel && TakeOutCheapest(counted, check)) {
        }
        if ((label == kT || label == kR) && counted.count > kMostMovementsPerLabel) {
            check.message +=
                " Exceeded 4 movements " + std::string(kLabels[static_cast<size_t>(label)]);
            while (counted.count > kMostMovementsPerLabel && TakeOutCheapest(counted, check)) {
            }
        }
    }
}

}  // namespace tw::cardeditor::edition2
