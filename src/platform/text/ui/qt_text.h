#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/text/codepage.h"

// The one crossing between the program's byte texts and Qt's strings:
// windows draw and read QString, the store keeps code-page bytes.

namespace tw {

// The code page of the texts the windows show and take. The meet manager sets it to its
// competition's whenever it loads one or the competition's mode changes; the card editors and the
// viewer keep windows-1252, the start's value.
void SetTextCodePage(CodePage cp);
CodePage TextCodePage();

QString ToQString(std::string_view bytes, CodePage cp = TextCodePage());
std::string FromQString(const QString& text, CodePage cp = TextCodePage());

// Whether the code page has bytes for every character of `text`: FromQString then puts no "?" in.
bool CodePageHolds(const QString& text, CodePage cp);

}  // namespace tw
