#include "viewer/ui/main_form.h"

namespace tw::viewer {

TMainForm::TMainForm(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Zor Tidewell Figures Viewer"));
    // A fixed size: the background pictures are drawn for it.
    setFixedSize(584, 562);
}

}  // namespace tw::viewer
