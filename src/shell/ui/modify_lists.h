#pragma once

#include <functional>

#include "data/competition.h"
#include "data/ui/page_captions.h"
#include "platform/dialogs/ui.h"
#include "platform/dialogs/ui/dialog.h"
#include "shell/list_editors.h"

namespace tw {

class StringGridModel;
class StringGridView;
class TEditorForm;

// The list editor of the country code list and of the master club list: the list read from its
// file into a grid, records added and changed through the record editor, and the file written
// whole when the window closes, however it closes. Made once for the whole run.
class TModifyLists : public Dialog {
    Q_OBJECT

public:
    TModifyLists(Competition& competition, Ui& ui, std::function<TEditorForm&()> editor,
                 QWidget* parent = nullptr);

    // The menu commands: the list read, shown, written back, and what depends on it reloaded
    // (the master club grids after the club list). False when the file could not be written;
    // the error box has been shown.
    bool EditList(EditedListKind kind);

    void TranslateCaptions(int language);

    void ButtonAddClick();
    void ButtonModifyClick();
    void ButtonDeleteClick();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void EditRecord(int row);
    int SelectedRow() const;
    void SelectRow(int row);
    void ApplyColumnWidths();

    Competition& competition_;
    Ui& ui_;
    std::function<TEditorForm&()> editor_;
    EditedList list_;
    int language_ = 0;
    PageCaptions captions_;
    StringGridModel* model_ = nullptr;
    StringGridView* view_ = nullptr;
};

}  // namespace tw
