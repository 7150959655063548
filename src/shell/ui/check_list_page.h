#pragma once

#include <QWidget>

namespace tw {

// The Check List page: the organising tasks of the competition and their dates.
class CheckListPage : public QWidget {
    Q_OBJECT

public:
    explicit CheckListPage(QWidget* parent = nullptr);
};

}  // namespace tw
