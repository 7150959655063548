#pragma once

#include <string>
#include <string_view>

namespace tw {

// The code pages of competition texts: windows-1252, and GBK for Chinese names and labels.
enum class CodePage { Windows1252, Gbk };

// Bytes of the code page as UTF-8. A byte sequence the page does not define becomes "?";
// `replaced`, when given, receives the number of "?" put in. Every windows-1252 byte is defined:
// the five that the page leaves open stand for the control characters of the same number, so
// that any windows-1252 file survives a trip through UTF-8 byte for byte.
std::string ToUtf8(std::string_view bytes, CodePage cp, int* replaced = nullptr);

// UTF-8 text as bytes of the code page. A character the page lacks, and each malformed UTF-8
// sequence, becomes "?"; `replaced`, when given, receives the number of "?" put in.
std::string FromUtf8(std::string_view utf8, CodePage cp, int* replaced = nullptr);

// Whether `bytes` are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

}  // namespace tw
