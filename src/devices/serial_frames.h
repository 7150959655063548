#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the keypads, the timing console and the scoreboard have in common on their serial lines:
// frames from SOH to EOT, the block-check byte, the log lines of the traffic, and how received
// bytes are cut into frames.

namespace tw {

// The XOR of every byte of `text`.
char BlockCheck(std::string_view text);
// 0-9 for "0"-"9", 10-15 for "A"-"F"; 0 for anything else (lower case included).
int HexDigitValue(char c);
// The first two characters of `text` as hexadecimal digits; a missing digit reads 0.
int HexPairValue(std::string_view text);
char HexPairToChar(std::string_view text);
// `value` (0-255) as two upper-case hexadecimal digits.
std::string HexPair(int value);

// A frame as the serial log shows it (control characters by name, carriage returns dropped);
// the consoles' log shows their frames the same way.
std::string ReadableFrame(std::string_view frame);
// "nn:ss.zzz" of a time of day given in milliseconds since midnight.
std::string SerialLogTime(std::int64_t msOfDay);
std::string ReceivedLogLine(std::string_view time, std::string_view frame);
std::string SentLogLine(std::string_view time, std::string_view frameWithCheck);

// A port's receive buffer never grows past this: a device that never ends its frames cannot
// fill the memory.
inline constexpr size_t kMaxPendingRx = 4096;

// Bytes received but not yet cut into frames, one buffer per port.
class ReceiveBuffer {
public:
    // The keypads' framing: every frame the buffer now ends (to its first EOT), in order.
    std::vector<std::string> TakeKeypadFrames(std::string_view chunk);
    // The timing console's framing: at most one frame per chunk, the first the buffer ends;
    // a chunk without EOT that holds a SOH starts the buffer afresh.
    std::optional<std::string> TakeConsoleFrame(std::string_view chunk);
    void Clear() { pending_.clear(); }
    const std::string& Pending() const { return pending_; }
    // What the last take dropped to keep the buffer within its size, for the log; empty when
    // nothing was dropped.
    const std::string& Dropped() const { return dropped_; }

private:
    void Bound();

    std::string pending_;
    std::string dropped_;
};

// A received frame cut to the frame the device meant: from its first SOH, or from a second SOH
// that follows it (a block-check byte or stray bytes were in front), the first of two leading
// SOH dropped. None for text without SOH.
std::optional<std::string> CutDeviceFrame(std::string_view frame);

// The character at `position` (1 = the frame's first) or the `count` characters from it; empty
// or shorter where the frame is shorter, never a read past its end.
std::string FrameField(std::string_view frame, size_t position, size_t count);

}  // namespace tw
