#pragma once

#include <QWidget>

namespace tw {

// The Reports page: the report lists and what a report is printed or written with.
class ReportsPage : public QWidget {
    Q_OBJECT

public:
    explicit ReportsPage(QWidget* parent = nullptr);
};

}  // namespace tw
