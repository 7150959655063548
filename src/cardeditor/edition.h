#pragma once

#include <string_view>

namespace tw::cardeditor {

// The coach-card editor is built twice from one code base, once for each set of rule tables.
struct Edition {
    std::string_view windowTitle;
};

inline constexpr Edition kEdition2{"Zor Coach Card v2.0.1 International Version"};
inline constexpr Edition kEdition3{"Zor Coach Card 2024-2025 v3.0.5"};

}  // namespace tw::cardeditor
