#pragma once

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace tw::cardeditor {

// The OK and Cancel buttons every editor dialog ends with, centred under its content: OK is the
// default button, so Enter in any field accepts; Cancel never takes Enter.
struct OkCancelRow {
    QPushButton* ok;
    QPushButton* cancel;
};

inline OkCancelRow AddOkCancelRow(QBoxLayout* layout) {
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton("OK");
    ok->setObjectName("ButtonOK");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel");
    cancel->setObjectName("ButtonCancel");
    cancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    return {ok, cancel};
}

}  // namespace tw::cardeditor
