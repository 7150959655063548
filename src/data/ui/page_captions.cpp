#include "data/ui/page_captions.h"

#include "platform/text/ui/qt_text.h"

namespace tw {

QString CaptionText(std::string_view bytes) {
    // The program's own texts, whatever the competition's code page.
    return ToQString(bytes, CodePage::Windows1252).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void PageCaptions::Apply(int language) const {
    for (const auto& [set, caption] : entries_)
        if (auto text = CaptionFor(caption, language)) set(CaptionText(*text));
}

}  // namespace tw
