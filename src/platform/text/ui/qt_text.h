#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/text/codepage.h"

// The one crossing between the program's byte texts and Qt's strings:
// windows draw and read QString, the store keeps code-page bytes.

namespace tw {

QString ToQString(std::string_view bytes, CodePage cp = CodePage::Windows1252);
std::string FromQString(const QString& text, CodePage cp = CodePage::Windows1252);

}  // namespace tw
