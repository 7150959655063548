#include "shell/ui/settings_page.h"

namespace tw {

SettingsPage::SettingsPage(QWidget* parent) : QWidget(parent) {}

}  // namespace tw
