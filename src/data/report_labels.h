#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/reference_tables.h"
#include "data/text_pair.h"

// Report labels in the report language, and the names and captions of a routine's panels in
// the interface language.

namespace tw {

// Report languages (the `OutputFormat` setting).
namespace ReportLanguage {
enum : int { English = 0, French, EnglishAndFrench, Chinese, Spanish };
}

// A report label in the four languages it is printed in; the English text is the key. French
// and Spanish are windows-1252 bytes, Chinese GBK bytes.
struct Translations {
    std::string english;
    std::string french;
    std::string chinese;
    std::string spanish;
};

inline constexpr int kTranslationCount = 150;
using TranslationTableType = NumberedTable<Translations, kTranslationCount>;

// The report-label table; built on the first call and never changed after. The competition
// loader calls it at start so that no report pays for building it.
const TranslationTableType& LoadTerminology();

// `label` in French (1), Chinese (3) or Spanish (4) from the first record whose English text is
// `label`; any other language, or a label of no record, gives `label` unchanged. Reports in both
// languages ask for French for their French line.
std::string TranslateLabel(int reportLanguage, std::string_view label);

// The parts of a routine, by item: 0..5 under the 2022 scoring system, 6..8 the panels of a free
// routine and 9..11 those of a technical routine under the 3-panel system.
extern const std::array<TextPair, 12> PanelNameTable;
extern const std::array<TextPair, 12> PanelAbbreviationTable;

inline constexpr std::string_view kNotFound = "not found";

// The captions of an event's panels. `selector` is the event's number of panels (1..3),
// `textOption` its routine text option ("0".."4", timetable col 16), `language` the interface
// language. An unknown selector, option or language gives kNotFound. A `number` other than 0 is
// appended to the caption after a blank.

std::string PanelCaption(int number, int selector, std::string_view textOption, int language);
std::string PanelAbbreviation(int selector, std::string_view textOption, int language);
std::string PanelLongCaption(int selector, std::string_view textOption, int language);

std::string PanelCaption2(int number, int selector, std::string_view textOption, int language);
std::string PanelAbbreviation2(int selector, std::string_view textOption, int language);
std::string PanelLongCaption2(int selector, std::string_view textOption, int language);
std::string PanelLongCaption3(int selector, std::string_view textOption, int language);

}  // namespace tw
