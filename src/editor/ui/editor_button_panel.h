#pragma once

#include <string_view>

#include "data/ui/page_captions.h"
#include "platform/dialogs/ui/dialog.h"

class QBoxLayout;
class QCheckBox;
class QPushButton;

// The button panel of the small dialogs that stand for pages of the record editor. The record
// editor has its own panel of the same three buttons; the dialogs that do not live in it yet
// (the competition dates) use this one, and the language dictionary names them as the editor.

namespace tw {

inline constexpr std::string_view kEditorForm = "EditorForm";

// The record editor's button panel, the same on every page: OK, the Delete box, Cancel, left to
// right. OK and Enter accept the dialog, Cancel and Escape reject it.
struct EditorButtons {
    QPushButton* ok;
    QCheckBox* deleteBox;
    QPushButton* cancel;
};

// Adds the panel at the foot of `layout`, its captions to `captions`.
EditorButtons AddEditorButtons(Dialog& dialog, QBoxLayout& layout, PageCaptions& captions);

}  // namespace tw
