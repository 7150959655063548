#include "platform/text/ui/qt_text.h"

namespace tw {

QString ToQString(std::string_view bytes, CodePage cp) {
    return QString::fromStdString(ToUtf8(bytes, cp));
}

std::string FromQString(const QString& text, CodePage cp) {
    return FromUtf8(text.toStdString(), cp);
}

}  // namespace tw
