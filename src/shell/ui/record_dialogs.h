#pragma once

#include <QDialog>
#include <optional>

#include "data/reference_tables.h"
#include "shell/check_list.h"
#include "shell/ui/page_captions.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;

// The two pages of the record editor that the Check List and Settings pages open, each as a
// small dialog of its own until the record editor exists. Like it, each is created once and
// keeps its controls between showings; a caller fills every field it reads back.

namespace tw {

// The task page: a task's text, date and state, and whether to delete it.
class TaskDialog : public QDialog {
    Q_OBJECT

public:
    struct Result {
        TaskFields fields;
        bool remove = false;
    };

    explicit TaskDialog(QWidget* parent = nullptr);

    // Shows `fields` and waits for the operator; nothing when he cancels. Delete is offered for
    // an existing task only.
    std::optional<Result> Edit(const TaskFields& fields, bool deletable, int language);

private:
    QLineEdit* task_;
    QRadioButton* notCompleted_;
    QRadioButton* completed_;
    QDateEdit* date_;
    QCheckBox* delete_;
    PageCaptions captions_;
};

// The application page: the program an application button starts and the button's caption.
class AppDialog : public QDialog {
    Q_OBJECT

public:
    explicit AppDialog(QWidget* parent = nullptr);

    // Nothing when the operator cancels.
    std::optional<CustomApp> Edit(const CustomApp& app, int language);

private:
    void BrowseClick();

    QLineEdit* path_;
    QLineEdit* name_;
    PageCaptions captions_;
};

}  // namespace tw
