#include "scoring/speed_entry.h"

namespace tw {

std::string SpeedEntryOrder(std::string_view order) {
    if (order == "0" || order.find('-') != std::string_view::npos) return "PRE";
    return std::string(order);
}

std::vector<std::string> SpeedEntryNameLines(std::string_view name) {
    const size_t semicolon = name.find(';');
    if (semicolon == std::string_view::npos) return {std::string(name)};
    std::string_view members = name.substr(semicolon + 1);
    if (!members.empty()) members.remove_suffix(1);
    return {std::string(name.substr(0, semicolon)), std::string(members)};
}

int SpeedEntryRowBelow(int row, int rows) { return row + 1 < rows ? row + 1 : 0; }

}  // namespace tw
