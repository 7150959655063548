/*
 * Turns a score macro into marks for numbered boxes, then writes them into the panel. Reading
 * touches no panel, so a rejected macro changes nothing.
 */
#include "devices/dde_input.h"

#include "data/text_helpers.h"

namespace tw {

namespace {

// The field before `separator` (trimmed, "0" read as "0.0") and `rest` cut after it.
std::string TakeField(std::string_view& rest, size_t separator) {
    // `separator` must be a position found in `rest`.
    std::string field = Trim(rest.substr(0, separator));
    rest.remove_prefix(separator + 1);
    return field == "0" ? "0.0" : field;
}

// These values leave the box as it is, so a macro cannot reset one to zero; an empty field still
// counts as a mark.
bool KeepsBox(const std::string& field) { return field == "-1" || field == "0.0"; }

}  // namespace

std::optional<std::vector<MacroMark>> ReadScoreMacro(std::string_view text) {
    std::string_view rest = text.substr(0, text.find_first_of("\r\n"));
    if (!rest.starts_with('^')) return std::nullopt;
    rest.remove_prefix(1);
    std::vector<MacroMark> marks;
    int n = 0;
    // Skipped fields still advance `n`, keeping later marks in place: the seventh field has n = 6
    // and lands in row 2, slot 2. Unclosed text is no mark.
    for (size_t at; (at = rest.find('^')) != std::string_view::npos; ++n) {
        const std::string field = TakeField(rest, at);
        if (!KeepsBox(field) && n < 5 * ScoreEntryPanel::kRows)
            marks.push_back({{n / 5 + 1, n % 5 + 1}, field});
    }
    const size_t bar = rest.find('|');
    if (bar == std::string_view::npos) return marks;
    rest.remove_prefix(bar + 1);
    int i = 0;
    for (size_t at; (at = rest.find('|')) != std::string_view::npos; ++i) {
        const std::string field = TakeField(rest, at);
        if (!KeepsBox(field) && i < ScoreEntryPanel::kRows)
            marks.push_back({{i + 1, ScoreEntryPanel::kAlternateSlot}, field});
    }
    return marks;
}

std::vector<BoxRef> ApplyScoreMacro(ScoreEntryPanel& panel, const std::vector<MacroMark>& marks) {
    std::vector<BoxRef> set;
    for (const MacroMark& mark : marks) {
        // Hidden eighth boxes are also left out of the returned list.
        if (mark.box.slot == ScoreEntryPanel::kAlternateSlot && !panel.Shown(mark.box)) continue;
        panel.Mark(mark.box) = mark.text;
        set.push_back(mark.box);
    }
    return set;
}

}  // namespace tw
