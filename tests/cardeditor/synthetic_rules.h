#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cardeditor/edition2/edition2.h"
#include "cardeditor/rule_tables.h"
#include "platform/text/text_file.h"

// Small rule files written for the tests, with round DDs that make sums easy to check. The real
// tables are not needed: the rules only look codes up.

namespace tw::cardeditor::testing {

using Lines = std::vector<std::string>;

inline const std::string kDeclaration = R"(<?xml version="1.0" encoding="windows-1252"?>)";

// One family of the chart: its closing tag, name, code and levels as code=DD.
inline Lines Family(const std::string& closing, const std::string& name, const std::string& code,
                    const std::vector<std::pair<std::string, std::string>>& levels) {
    Lines lines{"<FAMILY>" + name + "</FAMILY>", "<CODE>" + code + "</CODE>"};
    for (const auto& [level, dd] : levels)
        lines.insert(lines.end(), {"<CATEGORYDESC>" + level + "</CATEGORYDESC>",
                                   "<CATEGORYCODE>" + level + "</CATEGORYCODE>",
                                   "<DESCRIPTION>" + name + " " + level + "</DESCRIPTION>",
                                   "<DD>" + dd + "</DD>", "</CATEGORY>"});
    lines.push_back("</" + closing + ">");
    return lines;
}

inline Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Edition 3: families coded T, S, R, A, F, C and TR; edition 2: F, C, AW, T and R with levels
// named by their number.
inline Lines ChartLines(const Edition& edition) {
    Lines hybrids{"<HYBRIDS>"};
    if (edition.Earlier()) {
        hybrids = hybrids +
                  Family("HYBRID", "Flexibility", "F", {{"1", "0.1"}, {"2", "0.2"}, {"3", "0.3"}}) +
                  Family("HYBRID", "Connection", "C", {{"1", "0.25"}}) +
                  Family("HYBRID", "Airwork", "AW", {{"1", "0.4"}}) +
                  Family("HYBRID", "Thrust", "T",
                         {{"1", "0.3"}, {"2", "0.5"}, {"3", "0.2"}, {"4", "0.1"}, {"5", "0.6"}}) +
                  Family("HYBRID", "Rotation", "R", {{"1", "0.4"}});
    } else {
        hybrids = hybrids +
                  Family("HYBRID", "Thrust", "T",
                         {{"T1", "0.3"},
                          {"T2", "0.5"},
                          {"T3", "0.1"},
                          {"T4", "0.1"},
                          {"T5", "0.1"},
                          {"T6", "0.1"}}) +
                  Family("HYBRID", "Spin", "S", {{"S1", "0.2"}}) +
                  Family("HYBRID", "Twirl", "TR", {{"R2", "0.35"}});
    }
    return Lines{kDeclaration, "<DATE>2024-03-01</DATE>", "<COUNTRY>TST</COUNTRY>"} + hybrids +
           Lines{"</HYBRIDS>", "<BONUSES>"} +
           Family("BONUS", "Pattern", "4P", {{"C", "0.1"}, {"X", "0"}}) +
           Family("BONUS", "Rhythm", "R", {{"1", "0.2"}}) +
           Lines{"</BONUSES>", "<REQUIRED_ELEMENTS_SOLO>"} +
           Family("ELEMENT", "Ballet leg", "TRE1", {{"a", "0.8"}, {"b", "1.1"}}) +
           Lines{"<REQUIRED_ELEMENTS_DUET>"} +
           Family("ELEMENT", "Duet leg", "TRE1", {{"a", "0.85"}}) +
           Lines{"<REQUIRED_ELEMENTS_MIXED_DUET>"} +
           Family("ELEMENT", "Mixed leg", "TRE1", {{"a", "0.9"}}) +
           Lines{"<REQUIRED_ELEMENTS_TEAM>"} +
           Family("ELEMENT", "Team leg", "TRE1", {{"a", "0.95"}});
}

inline Lines AcrobaticsLines() {
    return {kDeclaration,
            "<DATE>2024-03-02</DATE>",
            "<FAMILY>Airborne</FAMILY>",
            "<FAMILYCODE>ACRO-A</FAMILYCODE>",
            "<DESCRIPTION>Airborne acrobatics</DESCRIPTION>",
            "<BASEMARK>0.8</BASEMARK>",
            "<NO>1</NO>",
            "<CODE>A-Sq</CODE>",
            "<DD>1.1</DD>",
            "</ACROBATIC>",
            "</GROUP>",
            "<FAMILY>Balance</FAMILY>",
            "<FAMILYCODE>ACRO-B</FAMILYCODE>",
            "<BASEMARK>0.6</BASEMARK>",
            "</GROUP>"};
}

inline Lines Movement(const std::string& code, const std::string& description,
                      const std::string& dd) {
    return {"<MOVEMENTCODE>" + code + "</MOVEMENTCODE>",
            "<DESCRIPTION>" + description + "</DESCRIPTION>", "<DD>" + dd + "</DD>", "</MOVEMENT>"};
}

inline Lines Kind(const std::string& tag, const std::string& code, const Lines& movements) {
    return Lines{"<" + tag + ">", "<FAMILY>" + tag + "</FAMILY>", "<CODE>" + code + "</CODE>"} +
           movements;
}

// ACRO-A has a movement of every kind but the group (edition 3); ACRO-B only constructions.
inline Lines MovementsLines() {
    return Lines{kDeclaration, "<DATE>2024-03-03</DATE>", "<ACRO-A>"} +
           Kind("GROUP_SUBGROUP", "GS", Movement("A1", "Airborne one", "0.05")) +
           Kind("CONSTRUCTION", "CO",
                Movement("Sq", "Squat", "0.2") + Movement("Bs", "Back stand", "0.3")) +
           Kind("SUPPORT", "SU", Movement("Ft", "Feet", "0.1")) +
           Kind("DIRECTION", "DI", Movement("Fw", "Forward", "0.05")) +
           Kind("POSITIONS", "POS",
                Movement("pk", "Pike", "0.1") + Movement("tk2", "Tuck pos 2", "0.15")) +
           Kind("ROTATION_BASE", "RB", Movement("1", "Half turn of the base", "0.15")) +
           Kind("ROTATION", "ROT", Movement("1S", "Somersault", "0.4")) +
           Kind("BONUS", "BON", Movement("Tw", "Twist", "0.2")) + Lines{"<ACRO-B>"} +
           Kind("CONSTRUCTION", "CO", Movement("Th", "Throw", "0.3")) +
           Lines{"<ACRO-PAIRS>", "<FAMILY>Pairs</FAMILY>"} + Movement("P1", "Pair lift", "0.4") +
           Movement("P2", "Pair throw", "0.6");
}

// A rule file as a server offers it: `lines` with a date of their own, inside a root element.
inline std::string ServedRuleFile(Lines lines, const std::string& date) {
    lines[1] = "<DATE>" + date + "</DATE>";
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text + "</RULES>\n";
}

// The synthetic rules of `edition`.
inline CardRules SyntheticRules(const Edition& edition) {
    CardRules rules{.edition = &edition};
    const RuleFormat& format = edition.ruleFormat;
    ReadRuleLines(RuleFile::DifficultyChart, "chart", ChartLines(edition), rules.tables, format);
    ReadRuleLines(RuleFile::Acrobatics, "acrobatics", AcrobaticsLines(), rules.tables, format);
    ReadRuleLines(RuleFile::Movements, "movements", MovementsLines(), rules.tables, format);
    return rules;
}

// A program folder holding the three rule files of `edition` under its names: `chart`, and the
// synthetic acrobatics and movements.
inline void WriteRuleFiles(const std::filesystem::path& folder, const Edition& edition,
                           const Lines& chart) {
    const RuleFileNames& names = edition.ruleFiles;
    ASSERT_TRUE(WriteTextLines(folder / std::string(names.chart), chart));
    ASSERT_TRUE(WriteTextLines(folder / std::string(names.acrobatics), AcrobaticsLines()));
    ASSERT_TRUE(WriteTextLines(folder / std::string(names.movements), MovementsLines()));
}

// The same with the synthetic chart.
inline void WriteRuleFiles(const std::filesystem::path& folder, const Edition& edition) {
    WriteRuleFiles(folder, edition, ChartLines(edition));
}

}  // namespace tw::cardeditor::testing
