#include "shell/ui/reports_page.h"

namespace tw {

ReportsPage::ReportsPage(QWidget* parent) : QWidget(parent) {}

}  // namespace tw
