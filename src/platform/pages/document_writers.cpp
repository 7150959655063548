#include "platform/pages/document_writers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace tw {

namespace {

// Joins texts and numbers; the compiler's library has no std::format yet.
void Append(std::string& out, const char* text) { out += text; }
void Append(std::string& out, const std::string& text) { out += text; }
void Append(std::string& out, int value) { out += std::to_string(value); }
void Append(std::string& out, double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    out += buffer;
}

template <typename... Parts>
std::string Cat(const Parts&... parts) {
    std::string out;
    (Append(out, parts), ...);
    return out;
}

const char* CssFamily(Typeface face) {
    switch (face) {
        case Typeface::Arial:
            return "Arial, 'Liberation Sans', sans-serif";
        case Typeface::Verdana:
            return "Verdana, 'DejaVu Sans', sans-serif";
        case Typeface::CourierNew:
        default:
            return "'Courier New', 'Liberation Mono', monospace";
    }
}

const char* RtfFamily(Typeface face) {
    switch (face) {
        case Typeface::Arial:
            return "Arial";
        case Typeface::Verdana:
            return "Verdana";
        case Typeface::CourierNew:
        default:
            return "Courier New";
    }
}

std::string HtmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t chunk = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) chunk |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) chunk |= static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[chunk >> 18 & 63];
        out += kDigits[chunk >> 12 & 63];
        out += i + 1 < bytes.size() ? kDigits[chunk >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[chunk & 63] : '=';
    }
    return out;
}

// RTF is 7-bit text: every character beyond ASCII is written as its Unicode number.
void AppendRtfText(std::string& out, std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        uint32_t code = c;
        int length = 1;
        if (c >= 0xF0 && i + 3 < utf8.size()) {
            length = 4;
            code = (c & 0x07u) << 18 | (utf8[i + 1] & 0x3Fu) << 12 | (utf8[i + 2] & 0x3Fu) << 6 |
                   (utf8[i + 3] & 0x3Fu);
        } else if (c >= 0xE0 && i + 2 < utf8.size()) {
            length = 3;
            code = (c & 0x0Fu) << 12 | (utf8[i + 1] & 0x3Fu) << 6 | (utf8[i + 2] & 0x3Fu);
        } else if (c >= 0xC0 && i + 1 < utf8.size()) {
            length = 2;
            code = (c & 0x1Fu) << 6 | (utf8[i + 1] & 0x3Fu);
        }
        i += static_cast<size_t>(length);
        if (code == '\\' || code == '{' || code == '}') {
            out += '\\';
            out += static_cast<char>(code);
        } else if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code <= 0xFFFF) {
            out += Cat("\\u", static_cast<int16_t>(code), "?");
        } else {
            // Beyond the basic plane: a surrogate pair.
            const uint32_t v = code - 0x10000;
            out += Cat("\\u", static_cast<int16_t>(0xD800 + (v >> 10)), "?\\u",
                       static_cast<int16_t>(0xDC00 + (v & 0x3FF)), "?");
        }
    }
}

constexpr int kTwipsPerPixel = 15;  // 1440 twips an inch, 96 pixels an inch

}  // namespace

std::string WriteHtmlDocument(const PageDocument& document) {
    std::string out =
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" +
        HtmlEscaped(document.info.title) + "</title>\n<meta name=\"author\" content=\"" +
        HtmlEscaped(document.info.author) + "\">\n<meta name=\"generator\" content=\"" +
        HtmlEscaped(document.info.creator) + "\">\n<meta name=\"description\" content=\"" +
        HtmlEscaped(document.info.subject) +
        "\">\n<style>\n.page{position:relative;margin:8px auto;background:#fff;"
        "box-shadow:0 0 4px #888;overflow:hidden}\n.page div{position:absolute;"
        "white-space:pre;line-height:1.15}\n.page img{position:absolute}\n.page hr{position:"
        "absolute;margin:0;border:0;border-top:1px solid #000}\n</style>\n</head>\n"
        "<body style=\"background:#ddd\">\n";
    for (const PrintedPage& page : document.pages) {
        out += Cat("<div class=\"page\" style=\"width:", page.width, "px;height:", page.height,
                   "px\">\n");
        for (const PagePicture& picture : page.pictures) {
            if (!picture.bitmap) continue;
            out += Cat("<img style=\"left:", picture.left, "px;top:", picture.top,
                       "px;width:", picture.width, "px;height:", picture.height,
                       "px\" alt=\"\" src=\"data:image/bmp;base64,", Base64(picture.bitmap->source),
                       "\">\n");
        }
        for (const PageRule& rule : page.rules)
            out += Cat("<hr style=\"left:", rule.left, "px;top:", rule.top, "px;width:", rule.width,
                       "px\">\n");
        for (const PageText& text : page.texts) {
            if (text.text.empty()) continue;
            const char* align = text.align == TextAlign::Centre  ? "center"
                                : text.align == TextAlign::Right ? "right"
                                                                 : "left";
            out += Cat("<div style=\"left:", text.left, "px;top:", text.top,
                       "px;width:", text.width, "px;text-align:", align,
                       ";font-family:", CssFamily(text.font.face), ";font-size:", text.font.points,
                       "pt;font-weight:", text.font.bold ? "bold" : "normal", "\">",
                       HtmlEscaped(text.text), "</div>\n");
        }
        out += "</div>\n";
    }
    out += "</body>\n</html>\n";
    return out;
}

std::string WriteRtfDocument(const PageDocument& document) {
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (Typeface face : {Typeface::Arial, Typeface::CourierNew, Typeface::Verdana})
        out += Cat("{\\f", static_cast<int>(face), " ", RtfFamily(face), ";}");
    out += "}\n{\\info{\\title ";
    AppendRtfText(out, document.info.title);
    out += "}{\\author ";
    AppendRtfText(out, document.info.author);
    out += "}{\\subject ";
    AppendRtfText(out, document.info.subject);
    out += "}{\\doccomm ";
    AppendRtfText(out, document.info.creator);
    out += "}}\n";
    for (size_t n = 0; n < document.pages.size(); ++n) {
        const PrintedPage& page = document.pages[n];
        if (n > 0) out += "\\sect\n";
        out += Cat("\\sectd\\pgwsxn", page.width * kTwipsPerPixel, "\\pghsxn",
                   page.height * kTwipsPerPixel, "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0\n");
        for (const PagePicture& picture : page.pictures) {
            // A DIB is the bitmap file without its 14-byte file header.
            if (!picture.bitmap || picture.bitmap->source.size() <= 14) continue;
            out += Cat("{\\pard\\pvpg\\phpg\\posx", picture.left * kTwipsPerPixel, "\\posy",
                       picture.top * kTwipsPerPixel, "\\absw", picture.width * kTwipsPerPixel,
                       "\\absh-", picture.height * kTwipsPerPixel, "{\\pict\\dibitmap0\\picw",
                       picture.bitmap->width, "\\pich", picture.bitmap->height, "\\picwgoal",
                       picture.width * kTwipsPerPixel, "\\pichgoal",
                       picture.height * kTwipsPerPixel, "\n");
            std::string_view dib = std::string_view(picture.bitmap->source).substr(14);
            static constexpr char kHex[] = "0123456789abcdef";
            for (size_t i = 0; i < dib.size(); ++i) {
                const auto byte = static_cast<unsigned char>(dib[i]);
                out += kHex[byte >> 4];
                out += kHex[byte & 15];
                if (i % 64 == 63) out += '\n';
            }
            out += "}\\par}\n";
        }
        for (const PageRule& rule : page.rules)
            out += Cat("{\\pard\\pvpg\\phpg\\posx", rule.left * kTwipsPerPixel, "\\posy",
                       rule.top * kTwipsPerPixel, "\\absw", rule.width * kTwipsPerPixel,
                       "\\brdrt\\brdrs\\brdrw10\\fs2\\par}\n");
        for (const PageText& text : page.texts) {
            if (text.text.empty()) continue;
            const char* align = text.align == TextAlign::Centre  ? "\\qc"
                                : text.align == TextAlign::Right ? "\\qr"
                                                                 : "\\ql";
            out +=
                Cat("{\\pard\\pvpg\\phpg\\posx", text.left * kTwipsPerPixel, "\\posy",
                    text.top * kTwipsPerPixel, "\\absw", std::max(text.width, 1) * kTwipsPerPixel,
                    align, "\\f", static_cast<int>(text.font.face), "\\fs",
                    static_cast<int>(text.font.points * 2), text.font.bold ? "\\b" : "", " ");
            AppendRtfText(out, text.text);
            out += "\\par}\n";
        }
    }
    out += "}\n";
    return out;
}

}  // namespace tw
