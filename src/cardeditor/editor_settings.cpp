/*
 * Carries the window position and the last card from one run to the next through an ini file.
 * ReadEditorSettings builds a complete EditorSettings from it, with a default for each absent key,
 * and WriteEditorSettings stores the values under the same sections and keys, so a key renamed in
 * one must be renamed in the other. Both name the element cells through ElementKey. Loading and
 * saving the file itself is left to the caller.
 */
#include "cardeditor/editor_settings.h"

#include <algorithm>

#include "data/text_helpers.h"
#include "platform/convert/convert.h"

namespace tw::cardeditor {
namespace {

constexpr std::string_view kForm = "Form";
constexpr std::string_view kSettings = "Settings";
constexpr std::string_view kElements = "Elements";

// Turns "1,5" into "1.5" and then "1.500". If the conversion throws, the text comes back as
// stored, with its comma, and not the half-converted copy.
std::string RestoredDD(std::string_view stored) {
    const std::string dd = ReplaceAll(",", ".", stored);
    try {
        return FormatFloat("0.000", StrToFloat(dd));
    } catch (const ConvertError&) {
        return std::string(stored);
    }
}

}  // namespace

std::string_view SettingsFileName(const Edition& edition) {
    return edition.Earlier() ? "Settings.ini" : "Settings2024.ini";
}

std::string ElementKey(int col, int row) {
    return "Row" + std::to_string(col) + "Col" + std::to_string(row);
}

void ReadWindowPosition(const IniFile& ini, EditorSettings& settings) {
    settings.left = ini.ReadInteger(kForm, "Left", kDefaultWindowEdge);
    settings.top = ini.ReadInteger(kForm, "Top", kDefaultWindowEdge);
}

EditorSettings ReadEditorSettings(const IniFile& ini, const Edition& edition) {
    EditorSettings settings;
    ReadWindowPosition(ini, settings);
    CoachCard& card = settings.card;
    card.federation =
        ini.ReadString(kSettings, "Federation", "Replace this with your club / federation name");
    card.competition =
        ini.ReadString(kSettings, "Competition", "Replace this with the competition name");
    card.finals = ini.ReadInteger(kSettings, "Phase", 0) != 0;
    // The upper bound matters as much as the lower: a number above kEventCount becomes the last
    // event, so the card holds an event from 1 to kEventCount.
    card.event = std::clamp(ini.ReadInteger(kSettings, "Event", 1), 1, kEventCount);
    card.theme = ini.ReadString(kSettings, "Theme", "");
    card.competitors = ini.ReadString(kSettings, "Competitors",
                                      edition.Earlier()
                                          ? "Replace this with the names of the competitors"
                                          : "Replace this with the swimmer names");
    card.ageGroup = ini.ReadString(kSettings, "AgeGroup", "");
    for (int row = 1; row <= kCardRows; ++row) {
        for (int col = kColTime; col <= kColDD; ++col)
            card.elements.SetCell(col, row, ini.ReadString(kElements, ElementKey(col, row), ""));
        // A blank DD is left alone, so an unused row stays empty and never reaches the number
        // conversion.
        const std::string& dd = card.elements.Cell(kColDD, row);
        if (!Trim(dd).empty()) card.elements.SetCell(kColDD, row, RestoredDD(dd));
    }
    return settings;
}

void WriteEditorSettings(IniFile& ini, const EditorSettings& settings) {
    const CoachCard& card = settings.card;
    ini.WriteInteger(kForm, "Left", settings.left);
    ini.WriteInteger(kForm, "Top", settings.top);
    ini.WriteString(kSettings, "Federation", card.federation);
    ini.WriteString(kSettings, "Competition", card.competition);
    ini.WriteInteger(kSettings, "Phase", card.finals ? 1 : 0);
    // An event below 1 is not written, which leaves any Event value the ini object already holds.
    if (card.event >= 1) ini.WriteInteger(kSettings, "Event", card.event);
    ini.WriteString(kSettings, "Theme", card.theme);
    ini.WriteString(kSettings, "Competitors", card.competitors);
    ini.WriteString(kSettings, "AgeGroup", card.ageGroup);
    for (int row = 1; row <= kCardRows; ++row)
        for (int col = kColTime; col <= kColDD; ++col)
            ini.WriteString(kElements, ElementKey(col, row), card.elements.Cell(col, row));
}

// With an edge of 1500 and a size of 500 on a screen of 1920, the sum 2000 is too large and the
// result is 20. A window that ends exactly at the screen's edge keeps its place.
int KeptOnScreen(int edge, int size, int screenSize) {
    return edge + size > screenSize ? kDefaultWindowEdge : edge;
}

}  // namespace tw::cardeditor
