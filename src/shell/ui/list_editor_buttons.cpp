/*
 * Builds the button row that list dialogs share: three buttons that pass the caller's handlers to
 * RunCommand, a stretch, then an OK button that accepts the dialog. The first three are handed to
 * `captions` with an English and a French text, while OK has one fixed text.
 */
#include "shell/ui/list_editor_buttons.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "platform/dialogs/command.h"

namespace tw {

QHBoxLayout* AddListEditorButtons(QDialog& dialog, PageCaptions& captions, Ui& ui,
                                  ListEditorHandlers handlers) {
    auto* row = new QHBoxLayout;
    auto button = [&](const char* name, Caption caption, std::function<void()> handler) {
        auto* pushed = new QPushButton;
        pushed->setObjectName(QString::fromLatin1(name));
        pushed->setAutoDefault(false);
        captions.Add(pushed, caption);
        // The dialog is the connection's context, so the connection ends with it; `ui` is captured
        // by reference and must outlive the dialog.
        QObject::connect(pushed, &QPushButton::clicked, &dialog,
                         [&ui, handler = std::move(handler)] { RunCommand(ui, handler); });
        row->addWidget(pushed);
    };
    button("ButtonAdd", {"Add", "Ajouter"}, std::move(handlers.add));
    button("ButtonModify", {"Modify", "Modifier"}, std::move(handlers.modify));
    button("ButtonDelete", {"Delete", "Supprimer"}, std::move(handlers.remove));
    row->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("ButtonOK"));
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    row->addWidget(ok);
    return row;
}

}  // namespace tw
