#pragma once

#include <QPushButton>
#include <QString>

// What the scoreboard's two windows make their controls with.

namespace tw {

// The English or the French text (UTF-8) for interface language `language`.
inline QString PickText(int language, const char* english, const char* french) {
    return QString::fromUtf8(language == 1 ? french : english);
}

// A push button named `name` that Enter in another control never presses.
inline QPushButton* MakeScoreboardButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace tw
