#pragma once

#include <functional>
#include <optional>

#include "data/competition.h"
#include "data/ui/page_captions.h"
#include "platform/dialogs/ui.h"
#include "platform/dialogs/ui/dialog.h"
#include "shell/list_editors.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tw {

class StringGridModel;
class StringGridView;
class TEditorForm;

// The figures list editor: the figures list (EditFile) in a grid, whose figures the operator
// adds, changes and deletes through the record editor. From the main menu it edits the list;
// as a picker (the setup dialog's Figures page) a double click or OK also chooses a figure.
// Made once, it keeps the list and its sort column for the whole run.
class TModifyFigures : public Dialog {
    Q_OBJECT

public:
    enum class Mode { Menu, Config };

    // `editor` gives the record editor, made when first asked for.
    TModifyFigures(Competition& competition, Ui& ui, std::function<TEditorForm&()> editor,
                   QWidget* parent = nullptr);

    // The main menu's command: the list shown for editing, and written when it changed. Edits
    // reach the file however the window closes: the list shown is the list in use.
    void EditList();
    // The picker: the figure chosen, nothing when cancelled. Edits of the list are written as
    // by EditList.
    std::optional<FigureRecord> PickFigure();

    void TranslateCaptions(int language);

    // Handlers of the buttons and keys.
    void ButtonAddClick();
    void ButtonModifyClick();
    void ButtonDeleteClick();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int Show(Mode mode);
    void SaveList();
    void SelectRow(int row);
    int SelectedRow() const;
    void SearchEditChange(const QString& text);
    void EditFileDblClick();
    void SortBy(int column);

    Competition& competition_;
    Ui& ui_;
    std::function<TEditorForm&()> editor_;
    Mode mode_ = Mode::Menu;
    int sortColumn_ = 0;
    int language_ = 0;
    PageCaptions captions_;
    StringGridModel* model_ = nullptr;
    StringGridView* view_ = nullptr;
    QLineEdit* search_ = nullptr;
};

}  // namespace tw
