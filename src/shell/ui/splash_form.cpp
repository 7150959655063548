#include "shell/ui/splash_form.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "data/competition.h"
#include "platform/text/ui/qt_text.h"

namespace tw {

namespace {

const char* const kSplashStyle = R"(
#SplashForm { background: #24527a; border: 2px solid #80ff80; }
#SplashForm QLabel { color: white; }
#SplashTitle { font-size: 22pt; font-weight: bold; }
#SplashSubtitle { font-size: 13pt; color: #80ff80; }
)";

QLabel* AddLabel(QVBoxLayout* layout, const QString& name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return label;
}

}  // namespace

TSplashForm::TSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("SplashForm"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QString::fromLatin1(kSplashStyle));
    setFixedSize(440, 220);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 28, 24, 20);
    layout->addStretch(1);
    AddLabel(layout, QStringLiteral("SplashTitle"), QStringLiteral("Zor Tidewell"));
    AddLabel(layout, QStringLiteral("SplashSubtitle"), QStringLiteral("Artistic Swimming"));
    layout->addStretch(1);
    AddLabel(layout, QStringLiteral("SplashVersion"),
             QStringLiteral("Version ") + ToQString(kProgramVersion));
}

void TSplashForm::ShowNow() {
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace tw
