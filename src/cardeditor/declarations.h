#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cardeditor/rule_files.h"

// The declared difficulty and the bonus of a hybrid are codes between single blanks. A code may
// be declared for part of the swimmers: "C2a+*0.5" is C2a+ counted at one half. The coach-card
// editor checks declarations with these, and the meet manager's difficulty calculator reads
// them the same way.

namespace tw::cardeditor {

struct Declared {
    std::string written;       // as declared, fraction included
    std::string code;          // without the fraction
    std::string factorText{};  // the fraction as written, empty for a whole declaration
    long double factor = 1;
};

// A code with "*0.5" or "*0.3" in it counts at the number after its first "*"; any other code
// counts in full. A fraction that is not a number throws ConvertError.
Declared ReadDeclared(std::string_view token);

// The codes of a declaration text. Two blanks in a row would give an empty code, which declares
// nothing and is left out.
std::vector<std::string_view> DeclaredTokens(std::string_view text);
std::vector<Declared> ReadDeclarations(std::string_view text);

// The code a hybrid level is looked up by in a family whose code is `familyCodeLength`
// characters long: the declared code from the family code's last character on, which for the
// one-letter family codes is the whole code ("T5a").
std::string HybridLookupCode(std::string_view declared, size_t familyCodeLength);

// The hybrid levels `code` names: the first level of each family of `families` that its lookup
// code names, in family order. A code too short for a family names none of its levels.
std::vector<const HybridCategory*> NamedLevels(std::span<const Hybrids> families,
                                               std::string_view code);

// A family coded T, S, R, A, F or C may be declared five times over (fractions adding up):
// "Exceeded declarations \r" and " Exceeds declarations (T)" for each family declared more
// often, in that order; empty when none is.
std::string DeclarationsLimitMessage(std::span<const Hybrids> families,
                                     const std::vector<Declared>& movements);

// A movement may be declared three times over (fractions adding up): the first code, in code
// order, declared more often than that; empty when none is.
std::string OverDeclaredTechnique(std::vector<Declared> declared);

}  // namespace tw::cardeditor
