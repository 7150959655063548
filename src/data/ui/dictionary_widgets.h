#pragma once

#include <string_view>
#include <vector>

#include "data/dictionary.h"

class QWidget;

// The language dictionary as windows use it. A window's name in the dictionary's keys is the
// form name it was given (SetDictionaryForm), else its objectName; each child's objectName is
// the component's, and unnamed children are not spoken of. A component belongs to the nearest
// named form above it: the components of a dialog are the dialog's, not those of the window it
// was opened from. Push buttons, labels, group boxes and menu items (actions) carry a caption
// entry, every widget a hint (tool tip) entry.

namespace tw {

// Names `window` in the dictionary's keys: "MainForm", "EditorForm", ...
void SetDictionaryForm(QWidget& window, std::string_view form);

// Gives the components of `part`, a window or a part of one built after it, the dictionary's
// non-empty captions and hints for `language`, under the name of the window they belong to.
void ApplyDictionary(QWidget& part, const LanguageDictionary& dictionary, int language);

// The window's current captions and hints, as BuildDictionaryFile writes them.
std::vector<ComponentTexts> DictionaryTexts(const QWidget& window);

}  // namespace tw
