#pragma once

#include <QWidget>

namespace tw::viewer {

// The figures score viewer's main window: the steps of following a scoring workbook.
class TMainForm : public QWidget {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
};

}  // namespace tw::viewer
