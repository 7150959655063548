#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

// What the record editor's page files share: the includes of its pages and the small helpers
// their controls are built and read with. Private to the editor's ui/ folder.

#include <QAbstractItemDelegate>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

#include "data/name_tables.h"
#include "data/panel_codes.h"
#include "data/text_helpers.h"
#include "data/ui/page_captions.h"
#include "editor/hint_pages.h"
#include "editor/record_editor.h"
#include "editor/ui/flag_grid_model.h"
#include "editor/ui/form_hints.h"
#include "editor/ui/qt_dates.h"
#include "platform/dialogs/command.h"
#include "platform/grid/ui/string_grid_model.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/ui/qt_text.h"

namespace tw::editor_form_controls {

inline const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
// Wide enough for "Frais #10" and a check box under "Payé".
constexpr std::array<int, FeeCol::Count> kFeeWidths{64, 120, 64, 32, 40};
constexpr Caption kNotMerged{"****This is not a merged event****",
                             "***Il ne s`agit pas d`un événement fusionné***"_w};

// A masked edit's text as the operator sees it, mask blanks as blanks.
inline QString MaskedText(const QLineEdit* edit) {
    return edit->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
}

inline std::string Text(const QLineEdit* edit) { return FromQString(edit->text()); }

inline void SetItems(QComboBox* combo, const std::vector<std::string>& items) {
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const std::string& item : items) combo->addItem(ToQString(item));
}

// A radio group of `captions`: the group's box titled `title`, the buttons by index.
inline QButtonGroup* RadioGroup(QGroupBox* box, int columns) {
    auto* group = new QButtonGroup(box);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setProperty("columns", columns);
    return group;
}

inline QRadioButton* AddRadio(QButtonGroup* group, QGroupBox* box) {
    auto* button = new QRadioButton;
    const int index = static_cast<int>(group->buttons().size());
    auto* layout = static_cast<QGridLayout*>(box->layout());
    const int columns = layout->property("columns").toInt();
    layout->addWidget(button, index / columns, index % columns);
    group->addButton(button, index);
    return button;
}

inline void SetChecked(QButtonGroup* group, int index) {
    if (QAbstractButton* button = group->button(index)) button->setChecked(true);
}

// What the operator types into `edit` goes into capitals, while `when` says so.
inline void TypeInCapitals(QLineEdit* edit, std::function<bool()> when = {}) {
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [edit, when = std::move(when)](const QString& text) {
                         if (when && !when()) return;
                         const int caret = edit->cursorPosition();
                         edit->setText(text.toUpper());
                         edit->setCursorPosition(caret);
                     });
}

}  // namespace tw::editor_form_controls
