/*
 * Writes laid-out pages either as an HTML page with separate picture files or as a single RTF
 * text, placing pictures, rules and texts at their own coordinates instead of letting them flow.
 * Both writers take the pages in order and, within a page, the pictures, then the rules, then the
 * texts. A picture shown more than once is prepared once, in a map that lives for the one call and
 * is keyed by the bitmap's address, so the document must stay unchanged meanwhile. HTML hands out
 * the picture's original bytes, while RTF embeds its decoded pixels as hex digits.
 */
#include "platform/pages/document_writers.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string_view>
#include <tuple>

#include "platform/pages/page_renderer.h"

namespace tw {

namespace {

// Joins texts and numbers; the compiler's library has no std::format yet.
void Append(std::string& out, const char* text) { out += text; }
void Append(std::string& out, const std::string& text) { out += text; }
void Append(std::string& out, int value) { out += std::to_string(value); }
// "%g" drops needless zeros: 9.0 is written "9" and 8.5 stays "8.5".
void Append(std::string& out, double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    out += buffer;
}

// The parts are appended from left to right, each by the overload for its type; a 16-bit number
// goes in as an int.
template <typename... Parts>
std::string Cat(const Parts&... parts) {
    std::string out;
    (Append(out, parts), ...);
    return out;
}

// The names stand in single quotes because the list goes inside a double-quoted style attribute.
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

}  // namespace

// Goes over the input once, so the "&" of an entity it has just written is not escaped again. The
// single quote is left as it is: the attributes written here use double quotes.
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

namespace {

// A file name as a relative address: every byte but letters, digits and "-._~" as %XX, so
// that a blank, a colon or a "#" in a report's name does not change what the page refers to.
std::string AddressOf(std::string_view fileName) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : fileName) {
        // A plain char may be negative, which isalnum does not accept and which would spoil the
        // shift below. A character of several bytes is escaped byte by byte: "é" in UTF-8 gives
        // %C3%A9.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

// Low byte first whatever the machine, as the bitmap header and its fields need. Put32 follows the
// same order, so 0x01020304 comes out as 04 03 02 01.
void Put16(std::string& out, uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}
void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// A 24-bit device-independent bitmap of the picture, bottom row first, on a white ground where
// the picture is transparent.
std::string Dib(const Bitmap& bitmap) {
    // Rows are padded to four bytes: 5 pixels take 15 bytes and the stride is (15 + 3) / 4 * 4 =
    // 16.
    const size_t stride = (static_cast<size_t>(bitmap.width) * 3 + 3) / 4 * 4;
    std::string out;
    out.reserve(40 + stride * static_cast<size_t>(bitmap.height));
    // The 40-byte header stands alone, with no file header before it, since the result goes into
    // an RTF picture and not into a file. Its positive height is what declares the bottom row
    // first, so it must agree with the loop below.
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(bitmap.width));
    Put32(out, static_cast<uint32_t>(bitmap.height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(stride * static_cast<size_t>(bitmap.height)));
    Put32(out, 3780);  // 96 dots an inch
    Put32(out, 3780);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = bitmap.height - 1; y >= 0; --y) {
        const uint32_t* row =
            &bitmap.pixels[static_cast<size_t>(y) * static_cast<size_t>(bitmap.width)];
        for (int x = 0; x < bitmap.width; ++x) {
            // Premultiplied: what is missing from full alpha is the white showing through.
            const uint32_t pixel = row[x];
            // Half-transparent red, 0x80800000, has white = 127 and gives 127, 127, 255 in the
            // order blue, green, red. A premultiplied channel is at most its alpha, so the sums
            // stay within 255.
            const uint32_t white = 255 - (pixel >> 24);
            out += static_cast<char>((pixel & 0xFF) + white);
            out += static_cast<char>((pixel >> 8 & 0xFF) + white);
            out += static_cast<char>((pixel >> 16 & 0xFF) + white);
        }
        out.append(stride - static_cast<size_t>(bitmap.width) * 3, '\0');
    }
    return out;
}

// RTF is 7-bit text: every character beyond ASCII is written as its Unicode number.
void AppendRtfText(std::string& out, std::string_view utf8) {
    // A lead byte is decoded as a longer sequence only when enough bytes remain, so a text cut off
    // in mid-character is not read past its end. A byte that fits no case is taken as a character
    // number by itself.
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
        // These three are RTF's own syntax: unescaped, a brace in a title or text would open or
        // close a group.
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

// The page refers to its pictures by bare relative names, so the caller has to put the returned
// pictures beside it under exactly those names.
HtmlDocument WriteHtmlDocument(const PageDocument& document, std::string_view pictureName) {
    HtmlDocument written;
    std::map<const Bitmap*, std::string> addresses;
    // The page block is the positioned parent, so the left and top values below count from its
    // corner. "white-space:pre" keeps runs of blanks in the texts.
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
            // The file's bytes are what is handed out, so a bitmap without `source` cannot be
            // shown, even when it has pixels.
            if (!picture.bitmap || picture.bitmap->source.empty()) continue;
            // The entry is added before the name is made, so the size already counts it: for
            // "report" the first picture is "report-1.bmp". A bitmap seen before keeps its address
            // and adds no file.
            auto [address, added] = addresses.try_emplace(picture.bitmap.get());
            if (added) {
                std::string fileName =
                    Cat(std::string(pictureName), "-", static_cast<int>(addresses.size()), ".bmp");
                // The page gets the escaped form and the picture list the plain one, so this must
                // come before the name is moved away.
                address->second = AddressOf(fileName);
                written.pictures.push_back({std::move(fileName), picture.bitmap->source});
            }
            out += Cat("<img style=\"left:", picture.left, "px;top:", picture.top,
                       "px;width:", picture.width, "px;height:", picture.height,
                       "px\" alt=\"\" src=\"", address->second, "\">\n");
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
    written.page = std::move(out);
    return written;
}

std::string WriteRtfDocument(const PageDocument& document) {
    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    // A font's number is the value of its Typeface, and the texts below select fonts by the same
    // cast, so a new face must be added to this list too.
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
    // A picture is stored at the size it prints, made once for all the pages that show it.
    std::map<std::tuple<const Bitmap*, int, int>, std::string> pictures;
    // The size is part of the key because the stored pixels depend on it. The returned reference
    // stays good while more pictures are added, as a map does not move its entries.
    auto pictureHex = [&](const Bitmap& bitmap, int width, int height) -> const std::string& {
        auto [found, added] = pictures.try_emplace(std::tuple(&bitmap, width, height));
        if (!added) return found->second;
        // Pixels are only ever scaled down, each side by itself: 800 x 200 shown at 400 x 300 is
        // stored as 400 x 200. A smaller picture is stored as it is, and the reader of the
        // document enlarges it.
        const std::string dib = Dib(bitmap.width <= width && bitmap.height <= height
                                        ? bitmap
                                        : ScaleBitmap(bitmap, std::min(bitmap.width, width),
                                                      std::min(bitmap.height, height)));
        static constexpr char kHex[] = "0123456789abcdef";
        std::string& hex = found->second;
        // Two digits a byte, with more than enough room for the line break after every 64 bytes.
        hex.reserve(dib.size() * 2 + dib.size() / 32);
        for (size_t i = 0; i < dib.size(); ++i) {
            const auto byte = static_cast<unsigned char>(dib[i]);
            hex += kHex[byte >> 4];
            hex += kHex[byte & 15];
            if (i % 64 == 63) hex += '\n';
        }
        return hex;
    };
    for (size_t n = 0; n < document.pages.size(); ++n) {
        const PrintedPage& page = document.pages[n];
        // A page is a section of its own, which lets it have its own size. The break goes between
        // pages, so none stands before the first.
        if (n > 0) out += "\\sect\n";
        // The margins are zero because everything is placed from the edge of the paper. At 15
        // twips a pixel, a page 800 pixels wide becomes 12000.
        out += Cat("\\sectd\\pgwsxn", page.width * kTwipsPerPixel, "\\pghsxn",
                   page.height * kTwipsPerPixel, "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0\n");
        for (const PagePicture& picture : page.pictures) {
            // Unlike the HTML page, this needs the pixels and not `source`. A size of zero or less
            // is passed over before it can reach the scaling.
            if (!picture.bitmap || picture.width <= 0 || picture.height <= 0) continue;
            const std::string& hex = pictureHex(*picture.bitmap, picture.width, picture.height);
            // "\picw" and "\pich" repeat the minimum taken in pictureHex and must stay equal to
            // it, since they describe the stored pixels; the goal sizes are the printed ones. The
            // minus in "\absh-" asks for an exact height.
            out += Cat("{\\pard\\pvpg\\phpg\\posx", picture.left * kTwipsPerPixel, "\\posy",
                       picture.top * kTwipsPerPixel, "\\absw", picture.width * kTwipsPerPixel,
                       "\\absh-", picture.height * kTwipsPerPixel, "{\\pict\\dibitmap0\\picw",
                       std::min(picture.bitmap->width, picture.width), "\\pich",
                       std::min(picture.bitmap->height, picture.height), "\\picwgoal",
                       picture.width * kTwipsPerPixel, "\\pichgoal",
                       picture.height * kTwipsPerPixel, "\n", hex, "}\\par}\n");
        }
        // A rule is an empty paragraph with a top border; its one-point font keeps the paragraph
        // from taking up height.
        for (const PageRule& rule : page.rules)
            out += Cat("{\\pard\\pvpg\\phpg\\posx", rule.left * kTwipsPerPixel, "\\posy",
                       rule.top * kTwipsPerPixel, "\\absw", rule.width * kTwipsPerPixel,
                       "\\brdrt\\brdrs\\brdrw10\\fs2\\par}\n");
        for (const PageText& text : page.texts) {
            if (text.text.empty()) continue;
            const char* align = text.align == TextAlign::Centre  ? "\\qc"
                                : text.align == TextAlign::Right ? "\\qr"
                                                                 : "\\ql";
            // "\fs" counts half points, so 8.5 points become 17. The final blank ends the last
            // control word: without it, a text starting with "5" would turn "\fs17" into "\fs175",
            // and one starting with "0" would switch "\b" off.
            out +=
                Cat("{\\pard\\pvpg\\phpg\\posx", text.left * kTwipsPerPixel, "\\posy",
                    text.top * kTwipsPerPixel, "\\absw", std::max(text.width, 1) * kTwipsPerPixel,
                    align, "\\f", static_cast<int>(text.font.face), "\\fs",
                    static_cast<int>(text.font.points * 2), text.font.bold ? "\\b" : "", " ");
            AppendRtfText(out, text.text);
            out += "\\par}\n";
        }
    }
    // Closes the group opened by "{\rtf1" at the very start.
    out += "}\n";
    return out;
}

}  // namespace tw
