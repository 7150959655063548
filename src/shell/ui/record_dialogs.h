#pragma once

#include <QDialog>
#include <optional>
#include <string_view>

#include "data/reference_tables.h"
#include "shell/check_list.h"
#include "shell/ui/page_captions.h"

class QBoxLayout;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The pages of the record editor that the Check List and Settings pages and the first use open,
// each as a small dialog of its own until the record editor exists. Like it, each is created
// once, when first needed, and keeps its controls between showings; a caller fills every field
// it reads back. Their captions follow the interface language when it is applied, and the
// language dictionary names them all as the record editor.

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
EditorButtons AddEditorButtons(QDialog& dialog, QBoxLayout& layout, PageCaptions& captions);

// The task page: a task's text, date and state, and whether to delete it.
class TaskDialog : public QDialog {
    Q_OBJECT

public:
    struct Result {
        TaskFields fields;
        bool remove = false;
    };

    explicit TaskDialog(QWidget* parent = nullptr);

    void TranslateCaptions(int language) { captions_.Apply(language); }

    // Shows `fields` and waits for the operator; nothing when he cancels. Delete is offered for
    // an existing task only.
    std::optional<Result> Edit(const TaskFields& fields, bool deletable);

private:
    QLineEdit* task_;
    QRadioButton* notCompleted_;
    QRadioButton* completed_;
    QDateEdit* date_;
    PageCaptions captions_;
    EditorButtons buttons_;
};

// The application page: the program an application button starts and the button's caption.
class AppDialog : public QDialog {
    Q_OBJECT

public:
    explicit AppDialog(QWidget* parent = nullptr);

    void TranslateCaptions(int language) { captions_.Apply(language); }

    // Nothing when the operator cancels.
    std::optional<CustomApp> Edit(const CustomApp& app);

private:
    void BrowseClick();

    QLineEdit* path_;
    QLineEdit* name_;
    PageCaptions captions_;
    EditorButtons buttons_;
};

}  // namespace tw
