#pragma once

#include <QDialog>
#include <functional>

#include "data/ui/page_captions.h"
#include "platform/dialogs/ui.h"

class QHBoxLayout;
class QPushButton;

// The button row of the list editors: Add, Modify and Delete on the left, each running its
// handler as a command, OK on the right.

namespace tw {

struct ListEditorHandlers {
    std::function<void()> add;
    std::function<void()> modify;
    std::function<void()> remove;
};

// The row's layout; OK accepts `dialog`. Add, Modify and Delete are never the default button,
// so that Enter in a search box does not add a record.
QHBoxLayout* AddListEditorButtons(QDialog& dialog, PageCaptions& captions, Ui& ui,
                                  ListEditorHandlers handlers);

}  // namespace tw
