#include "platform/text/codepage.h"

#include <iconv.h>

#include <cerrno>

namespace tw {
namespace {

// One direction of one code page. An iconv handle keeps conversion state, so each thread
// holds its own.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != Invalid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `in` onto the end of `out` up to the first sequence iconv refuses, where `in`
    // is left; `in` is empty when everything was converted.
    void Run(std::string_view& in, std::string& out) {
        if (cd_ == Invalid()) return;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[4096];
        while (!in.empty()) {
            char* inPtr = const_cast<char*>(in.data());
            size_t inLeft = in.size();
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t result = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<size_t>(outPtr - buffer));
            in.remove_prefix(in.size() - inLeft);
            if (result == static_cast<size_t>(-1) && errno != E2BIG) return;
        }
    }

private:
    static iconv_t Invalid() { return reinterpret_cast<iconv_t>(-1); }

    iconv_t cd_;
};

Converter& Decoder(CodePage cp) {
    thread_local Converter windows1252("UTF-8", "WINDOWS-1252");
    thread_local Converter gbk("UTF-8", "GBK");
    return cp == CodePage::Gbk ? gbk : windows1252;
}

Converter& Encoder(CodePage cp) {
    thread_local Converter windows1252("WINDOWS-1252", "UTF-8");
    thread_local Converter gbk("GBK", "UTF-8");
    return cp == CodePage::Gbk ? gbk : windows1252;
}

// The bytes windows-1252 leaves undefined, which Windows maps to U+0081, U+008D, ...
bool IsWindows1252Gap(char32_t c) {
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

unsigned char Byte(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

// How many bytes of a GBK sequence iconv refused make one "?": a lead byte takes its trail
// byte with it when that one could be a trail byte at all.
size_t RefusedGbkLength(std::string_view s) {
    const bool lead = Byte(s, 0) >= 0x81 && Byte(s, 0) <= 0xFE;
    if (!lead || s.size() < 2) return 1;
    const unsigned char trail = Byte(s, 1);
    return trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 1;
}

constexpr char32_t kMalformed = 0xFFFFFFFF;

struct Utf8Char {
    char32_t codePoint;  // kMalformed for a malformed sequence
    size_t length;
};

// The first UTF-8 sequence of `s`. A malformed one spans its lead byte and the continuation
// bytes after it, so that it becomes a single "?".
Utf8Char DecodeUtf8(std::string_view s) {
    const unsigned char lead = Byte(s, 0);
    if (lead < 0x80) return {lead, 1};
    if (lead < 0xC2 || lead > 0xF4) return {kMalformed, 1};
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};  // shorter forms are overlong
    char32_t c = lead & (0x7F >> length);
    size_t i = 1;
    for (; i < length && i < s.size() && (Byte(s, i) & 0xC0) == 0x80; ++i) {
        c = c << 6 | (Byte(s, i) & 0x3F);
    }
    const bool valid =
        i == length && c >= kSmallest[length] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    return {valid ? c : kMalformed, i};
}

}  // namespace

std::string ToUtf8(std::string_view bytes, CodePage cp, int* replaced) {
    std::string out;
    out.reserve(bytes.size());
    int count = 0;
    Converter& decoder = Decoder(cp);
    while (true) {
        decoder.Run(bytes, out);
        if (bytes.empty()) break;
        if (cp == CodePage::Windows1252 && IsWindows1252Gap(Byte(bytes, 0))) {
            out += '\xC2';  // the UTF-8 lead byte of U+0080..U+00BF
            out += bytes[0];
            bytes.remove_prefix(1);
        } else {
            out += '?';
            ++count;
            bytes.remove_prefix(cp == CodePage::Gbk ? RefusedGbkLength(bytes) : 1);
        }
    }
    if (replaced) *replaced = count;
    return out;
}

std::string FromUtf8(std::string_view utf8, CodePage cp, int* replaced) {
    std::string out;
    out.reserve(utf8.size());
    int count = 0;
    Converter& encoder = Encoder(cp);
    while (true) {
        encoder.Run(utf8, out);
        if (utf8.empty()) break;
        const Utf8Char c = DecodeUtf8(utf8);
        if (cp == CodePage::Windows1252 && IsWindows1252Gap(c.codePoint)) {
            out += static_cast<char>(c.codePoint);
        } else {
            out += '?';
            ++count;
        }
        utf8.remove_prefix(c.length);
    }
    if (replaced) *replaced = count;
    return out;
}

bool IsUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const Utf8Char c = DecodeUtf8(bytes);
        if (c.codePoint == kMalformed) return false;
        bytes.remove_prefix(c.length);
    }
    return true;
}

}  // namespace tw
