#include "shell/ui/check_list_page.h"

namespace tw {

CheckListPage::CheckListPage(QWidget* parent) : QWidget(parent) {}

}  // namespace tw
