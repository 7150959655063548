/*
 * Cuts a text of declared codes at its blanks, splits each code from its fraction, and then
 * matches codes with hybrid levels or adds up fractions against limits. The vector
 * ReadDeclarations returns is the form both limit checks take. NamedLevels and
 * DeclarationsLimitMessage walk the families through one helper, so a movement counts towards a
 * limited family only when its code names a level there.
 */
#include "cardeditor/declarations.h"

#include <algorithm>
#include <array>

#include "data/text_helpers.h"
#include "platform/convert/convert.h"

namespace tw::cardeditor {

namespace {

constexpr long double kMostDeclarationsPerMovement = 3;
constexpr long double kMostDeclarationsPerFamily = 5;
// The hybrid families whose declarations are limited, in the order the message names them.
constexpr std::array<std::string_view, 6> kLimitedFamilies = {"(T)", "(S)", "(R)",
                                                              "(A)", "(F)", "(C)"};

}  // namespace

Declared ReadDeclared(std::string_view token) {
    Declared declared{.written = std::string(token), .code = std::string(token)};
    // The two markers only decide whether there is a fraction; its value is whatever follows the
    // first star. "C2a+*0.5" gives code "C2a+" and factor 0.5, while "C2a+*0.25" holds neither
    // marker and stays whole at factor 1.
    if (token.find("*0.5") == std::string_view::npos &&
        token.find("*0.3") == std::string_view::npos)
        return declared;
    const size_t star = token.find('*');
    declared.code = std::string(token.substr(0, star));
    declared.factorText = Trim(token.substr(star + 1));
    declared.factor = StrToFloat(declared.factorText);
    return declared;
}

std::vector<std::string_view> DeclaredTokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    while (!text.empty()) {
        // Without another blank, find gives npos and the minimum turns that into the rest of the
        // text. The tokens are views into `text`, so its characters must outlive them.
        const size_t blank = std::min(text.find(' '), text.size());
        if (blank > 0) tokens.push_back(text.substr(0, blank));
        text.remove_prefix(std::min(blank + 1, text.size()));
    }
    return tokens;
}

std::vector<Declared> ReadDeclarations(std::string_view text) {
    std::vector<Declared> declared;
    for (std::string_view token : DeclaredTokens(text)) declared.push_back(ReadDeclared(token));
    return declared;
}

std::string HybridLookupCode(std::string_view declared, size_t familyCodeLength) {
    // A length of 0 would wrap below zero, so it starts at 0. For "AW", length 2, "AW3" is looked
    // up as "W3".
    const size_t from = familyCodeLength > 0 ? familyCodeLength - 1 : 0;
    return from < declared.size() ? std::string(declared.substr(from)) : std::string();
}

namespace {

// Calls `f` with each family of `families` and the first of its levels that `code` names.
template <class F>
void ForEachNamedLevel(std::span<const Hybrids> families, std::string_view code, F f) {
    for (const Hybrids& family : families) {
        const std::string lookup = HybridLookupCode(code, Trim(family.code).size());
        // An empty lookup would match a level whose own code is empty.
        if (lookup.empty()) continue;
        const auto level =
            std::ranges::find(family.categories, lookup, &HybridCategory::categoryCode);
        if (level != family.categories.end()) f(family, *level);
    }
}

}  // namespace

std::vector<const HybridCategory*> NamedLevels(std::span<const Hybrids> families,
                                               std::string_view code) {
    // The pointers lead into `families`, which must stay in place while they are used.
    std::vector<const HybridCategory*> levels;
    ForEachNamedLevel(families, code, [&](const Hybrids&, const HybridCategory& level) {
        levels.push_back(&level);
    });
    return levels;
}

std::string DeclarationsLimitMessage(std::span<const Hybrids> families,
                                     const std::vector<Declared>& movements) {
    std::array<long double, kLimitedFamilies.size()> declared{};
    for (const Declared& movement : movements)
        ForEachNamedLevel(families, movement.code,
                          [&](const Hybrids& family, const HybridCategory&) {
                              for (size_t i = 0; i < kLimitedFamilies.size(); ++i)
                                  if (kLimitedFamilies[i] == "(" + family.code + ")")
                                      declared[i] += movement.factor;
                          });
    std::string message;
    for (size_t i = 0; i < kLimitedFamilies.size(); ++i)
        if (declared[i] > kMostDeclarationsPerFamily)
            message += " Exceeds declarations " + std::string(kLimitedFamilies[i]);
    return message.empty() ? message : "Exceeded declarations \r" + message;
}

std::string OverDeclaredTechnique(std::vector<Declared> declared) {
    // Sorting brings equal codes together, so one run holds a code's whole sum; the vector is a
    // copy and the caller keeps its order. Three whole "A" pass, but with one "A*0.5" more the sum
    // is 3.5 and "A" is returned.
    std::ranges::stable_sort(declared, {}, &Declared::code);
    for (size_t first = 0; first < declared.size();) {
        long double sum = 0;
        size_t next = first;
        for (; next < declared.size() && declared[next].code == declared[first].code; ++next) {
            sum += declared[next].factor;
            if (sum > kMostDeclarationsPerMovement) return declared[first].code;
        }
        first = next;
    }
    return {};
}

}  // namespace tw::cardeditor
