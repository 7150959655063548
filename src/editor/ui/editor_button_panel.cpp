/*
 * Creates the OK, Delete and Cancel controls, registers their captions, spreads them along a row
 * and ties OK and Cancel to the dialog's result.
 */
#include "editor/ui/editor_button_panel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "platform/text/cp1252_literal.h"

namespace tw {

EditorButtons AddEditorButtons(Dialog& dialog, QBoxLayout& layout, PageCaptions& captions) {
    const EditorButtons buttons{new QPushButton, new QCheckBox, new QPushButton};
    buttons.ok->setObjectName(QStringLiteral("ButtonOK"));
    buttons.deleteBox->setObjectName(QStringLiteral("DeleteBox"));
    buttons.cancel->setObjectName(QStringLiteral("ButtonCancel"));
    captions.Add(buttons.ok, {"OK", "OK"});
    captions.Add(buttons.deleteBox, {"Delete", "Supprimer"});
    captions.Add(buttons.cancel, {"Cancel", "Cancellé"_w});
    auto* panel = new QHBoxLayout;
    // The casts give the braced list one element type; mixed pointer types would not compile.
    for (QWidget* button :
         {static_cast<QWidget*>(buttons.ok), static_cast<QWidget*>(buttons.deleteBox),
          static_cast<QWidget*>(buttons.cancel)}) {
        // With the stretch after the loop, three buttons get four equal gaps.
        panel->addStretch(1);
        panel->addWidget(button);
    }
    panel->addStretch(1);
    // `layout` takes ownership of the row.
    layout.addLayout(panel);
    dialog.SetEnterButton(buttons.ok);
    QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // The Delete box has no handler here; callers reach it through these pointers.
    return buttons;
}

}  // namespace tw
