/*
 * Converts between code-page bytes and QString by way of UTF-8, with one process-wide atomic code
 * page that callers get as their default.
 */
#include "platform/text/ui/qt_text.h"

#include <atomic>

namespace tw {

namespace {

std::atomic<CodePage> textCodePage{CodePage::Windows1252};

}  // namespace

void SetTextCodePage(CodePage cp) { textCodePage.store(cp, std::memory_order_relaxed); }

CodePage TextCodePage() { return textCodePage.load(std::memory_order_relaxed); }

QString ToQString(std::string_view bytes, CodePage cp) {
    return QString::fromStdString(ToUtf8(bytes, cp));
}

std::string FromQString(const QString& text, CodePage cp) {
    return FromUtf8(text.toStdString(), cp);
}

bool CodePageHolds(const QString& text, CodePage cp) {
    // The converted bytes are dropped; just the count of replacements matters.
    int replaced = 0;
    FromUtf8(text.toStdString(), cp, &replaced);
    return replaced == 0;
}

}  // namespace tw
