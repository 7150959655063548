#include "shell/ui/main_form.h"

namespace tw {

TMainForm::TMainForm(std::optional<std::filesystem::path> dataFolder, QWidget* parent)
    : QMainWindow(parent), dataFolderOverride_(std::move(dataFolder)) {
    setWindowTitle(QStringLiteral("Zor Tidewell Artistic Swimming"));
    // The designed client area, and the designed minimum outer size less a usual window frame.
    resize(1021, 585);
    setMinimumSize(824, 561);
}

}  // namespace tw
