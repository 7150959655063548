#pragma once

#include <vector>

#include "data/dictionary.h"

class QWidget;

// The language dictionary as windows use it. A window's objectName is its name in the
// dictionary's keys, each child's objectName the component's; unnamed children are not spoken
// of. Push buttons, labels, group boxes and menu items (actions) carry a caption entry, every
// widget a hint (tool tip) entry.

namespace tw {

// Gives the window's components the dictionary's non-empty captions and hints for `language`.
void ApplyDictionary(QWidget& window, const LanguageDictionary& dictionary, int language);

// The window's current captions and hints, as BuildDictionaryFile writes them.
std::vector<ComponentTexts> DictionaryTexts(const QWidget& window);

}  // namespace tw
