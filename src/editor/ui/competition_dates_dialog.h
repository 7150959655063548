#pragma once

#include "data/settings_file.h"
#include "data/ui/page_captions.h"
#include "editor/ui/editor_button_panel.h"
#include "platform/dialogs/ui.h"
#include "platform/dialogs/ui/dialog.h"

class QDateEdit;
class QLabel;
class QLineEdit;

namespace tw {

// The record editor's page for a competition's dates, titles, pool and location. The first use
// of a data folder opens it; it is created once, then, and keeps what the operator typed between
// two showings.
class CompetitionDatesDialog : public Dialog {
    Q_OBJECT

public:
    explicit CompetitionDatesDialog(Ui& ui, QWidget* parent = nullptr);

    // Shows the page modally with the start and end dates of `details` and the Delete box
    // disabled; the names keep what the page last held. OK gives every field to `details` and
    // true; Cancel changes nothing.
    bool Ask(CompetitionDetails& details);

    // Captions in the interface language (0 English, 1 French); any other keeps them.
    void TranslateCaptions(int language);

    // OK keeps the dialog open, with a message, while the end comes before the start.
    void done(int result) override;

private:
    QLabel* AddLabel(const char* name);
    QLineEdit* AddEdit(const char* name, const QString& text = {});
    QDateEdit* AddDateEdit(const char* name);

    Ui& ui_;
    PageCaptions captions_;
    QDateEdit* start_ = nullptr;
    QDateEdit* end_ = nullptr;
    QLineEdit* title1_ = nullptr;
    QLineEdit* title2_ = nullptr;
    QLineEdit* pool_ = nullptr;
    QLineEdit* location_ = nullptr;
    EditorButtons buttons_{};
};

}  // namespace tw
