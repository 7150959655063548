#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "cardeditor/coach_card.h"
#include "platform/ini/ini_file.h"

// The editor's settings file beside the program: where the window stood and the card of the
// last run, which a start without a card to open restores.

namespace tw::cardeditor {

inline constexpr int kDefaultWindowEdge = 20;

struct EditorSettings {
    int left = kDefaultWindowEdge;
    int top = kDefaultWindowEdge;
    CoachCard card{};
};

// "Settings2024.ini", edition 2 "Settings.ini".
std::string_view SettingsFileName(const Edition& edition);

// The key of an element cell: "Row" column "Col" row (column 4 of row 12 is "Row4Col12"); files
// written long ago rely on this order.
std::string ElementKey(int col, int row);

// Reads the window position and the last card. An event below 1 counts as 1. A DD written with
// a decimal comma reads with a point, in the form "0.000"; one that is still no number stays as
// written (the start-up's check then marks its row).
EditorSettings ReadEditorSettings(const IniFile& ini, const Edition& edition);
// Only the window position, for a start that opens a card of its own.
void ReadWindowPosition(const IniFile& ini, EditorSettings& settings);

// Writes the position and the card, every element cell of columns TIME to DD included; the TC
// column is never stored.
void WriteEditorSettings(IniFile& ini, const EditorSettings& settings);

// A window edge that would put the window beyond the screen goes back to 20.
int KeptOnScreen(int edge, int size, int screenSize);

}  // namespace tw::cardeditor
