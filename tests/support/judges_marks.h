#pragma once

#include <QString>
#include <string>
#include <vector>

namespace tw::test {

// Three judges' marks around a mean, as typed ("75", "80", "70" for 7.5) and as stored ("7.5",
// "8.0", "7.0").
inline std::vector<QString> Typed(int tenths) {
    auto text = [](int t) { return QString::number(t / 10) + QString::number(t % 10); };
    return {text(tenths), text(tenths + 5), text(tenths - 5)};
}
inline std::vector<std::string> Stored(int tenths) {
    auto text = [](int t) { return std::to_string(t / 10) + "." + std::to_string(t % 10); };
    return {text(tenths), text(tenths + 5), text(tenths - 5)};
}

}  // namespace tw::test
