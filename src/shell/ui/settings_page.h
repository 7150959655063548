#pragma once

#include <QWidget>

namespace tw {

// The Settings page: the competition's titles, shortcuts and outside programs.
class SettingsPage : public QWidget {
    Q_OBJECT

public:
    explicit SettingsPage(QWidget* parent = nullptr);
};

}  // namespace tw
