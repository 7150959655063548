#pragma once

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "platform/dialogs/ui/dialog.h"

namespace tw::cardeditor {

// The OK and Cancel buttons every editor dialog ends with, centred under its content: OK is the
// button that Enter in the pickers' lists and fields presses; Cancel never takes Enter.
struct OkCancelRow {
    QPushButton* ok;
    QPushButton* cancel;
};

inline OkCancelRow AddOkCancelRow(Dialog& dialog, QBoxLayout* layout) {
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("OK");
    ok->setObjectName("ButtonOK");
    auto* cancel = new QPushButton("Cancel");
    cancel->setObjectName("ButtonCancel");
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    dialog.SetEnterButton(ok);
    return {ok, cancel};
}

}  // namespace tw::cardeditor
