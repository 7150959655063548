#pragma once

#include <functional>
#include <span>

#include "shell/main_frame.h"

namespace tw {

// Visits every command of a menu tree, depth first, skipping separators.
inline void ForEachMenuItem(std::span<const MenuItem> items,
                            const std::function<void(const MenuItem&)>& visit) {
    for (const MenuItem& item : items) {
        if (item.IsSeparator()) continue;
        visit(item);
        ForEachMenuItem(item.items, visit);
    }
}

}  // namespace tw
