#include "cardeditor/declarations.h"

#include <algorithm>

#include "data/text_helpers.h"
#include "platform/convert/convert.h"

namespace tw::cardeditor {

namespace {
constexpr long double kMostDeclarationsPerMovement = 3;
}

Declared ReadDeclared(std::string_view token) {
    Declared declared{.written = std::string(token), .code = std::string(token)};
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
    const size_t from = familyCodeLength > 0 ? familyCodeLength - 1 : 0;
    return from < declared.size() ? std::string(declared.substr(from)) : std::string();
}

std::string OverDeclaredTechnique(std::vector<Declared> declared) {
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
