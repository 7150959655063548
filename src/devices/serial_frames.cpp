/*
 * Cuts the byte stream of a serial port into frames and turns frames into field values and log
 * text. Both Take methods add a chunk to the pending bytes, cut at EOT and then let Bound limit
 * what remains. Each take first clears the dropped text, so Dropped must be read before the next
 * one. Frames come out with any stray bytes before their SOH, which CutDeviceFrame removes.
 */
#include "devices/serial_frames.h"

#include <cstdio>

#include "devices/consoles.h"

namespace tw {

char BlockCheck(std::string_view text) {
    // For "AB" this is 0x41 ^ 0x42 = 0x03; empty text gives 0.
    unsigned char check = 0;
    for (const char c : text) check ^= static_cast<unsigned char>(c);
    return static_cast<char>(check);
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// "1A" gives 1 * 16 + 10 = 26. Bad digits count as 0 without any signal, so "ZZ" cannot be told
// from "00".
int HexPairValue(std::string_view text) {
    const int high = text.size() > 0 ? HexDigitValue(text[0]) : 0;
    const int low = text.size() > 1 ? HexDigitValue(text[1]) : 0;
    return high * 16 + low;
}

char HexPairToChar(std::string_view text) { return static_cast<char>(HexPairValue(text)); }

std::string HexPair(int value) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", value & 0xFF);
    return digits;
}

std::string ReadableFrame(std::string_view frame) { return ConsoleLogText(frame); }

std::string SerialLogTime(std::int64_t msOfDay) {
    // Hours are left out, so the time wraps every hour: 3725042 ms gives "02:05.042".
    const std::int64_t minutes = msOfDay / 60000 % 60;
    const std::int64_t seconds = msOfDay / 1000 % 60;
    const std::int64_t ms = msOfDay % 1000;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld.%03lld", static_cast<long long>(minutes),
                  static_cast<long long>(seconds), static_cast<long long>(ms));
    return text;
}

std::string ReceivedLogLine(std::string_view time, std::string_view frame) {
    return "RX:" + std::string(time) + ";" + ReadableFrame(frame);
}

std::string SentLogLine(std::string_view time, std::string_view frameWithCheck) {
    return "TX:" + std::string(time) + ReadableFrame(frameWithCheck);
}

void ReceiveBuffer::Bound() {
    if (pending_.size() <= kMaxPendingRx) return;
    // Keep the frame that may still be coming: from the last SOH on, or nothing.
    size_t keep = pending_.rfind(ctl::SOH);
    // With 5000 bytes pending and the last SOH at 4800, 200 bytes stay. With that SOH at 100 the
    // tail of 4900 is itself too long, so everything goes.
    if (keep == std::string::npos || pending_.size() - keep > kMaxPendingRx) keep = pending_.size();
    // Appended, since TakeConsoleFrame may already have put replaced bytes here.
    dropped_ += pending_.substr(0, keep);
    pending_.erase(0, keep);
}

std::vector<std::string> ReceiveBuffer::TakeKeypadFrames(std::string_view chunk) {
    dropped_.clear();
    pending_ += chunk;
    std::vector<std::string> frames;
    size_t start = 0;
    for (size_t end; (end = pending_.find(ctl::EOT, start)) != std::string::npos; start = end + 1)
        frames.push_back(pending_.substr(start, end + 1 - start));
    // The unfinished tail stays for the next chunk. Bound runs after the complete frames are out,
    // so it cannot drop them.
    pending_.erase(0, start);
    Bound();
    return frames;
}

std::optional<std::string> ReceiveBuffer::TakeConsoleFrame(std::string_view chunk) {
    dropped_.clear();
    if (chunk.find(ctl::EOT) == std::string_view::npos) {
        const size_t soh = chunk.find(ctl::SOH);
        if (soh != std::string_view::npos) {
            dropped_ = pending_;
            pending_ = chunk.substr(soh);
        } else {
            pending_ += chunk;
        }
        Bound();
        return std::nullopt;
    }
    pending_ += chunk;
    // The chunk holds an EOT, so the search always succeeds. Bytes after the first EOT, even a
    // whole second frame, stay pending for a later call.
    const size_t end = pending_.find(ctl::EOT);
    std::string frame = pending_.substr(0, end + 1);
    pending_.erase(0, end + 1);
    Bound();
    return frame;
}

std::optional<std::string> CutDeviceFrame(std::string_view frame) {
    const size_t first = frame.find(ctl::SOH);
    if (first == std::string_view::npos) return std::nullopt;
    frame.remove_prefix(first);
    if (frame.size() > 2) {
        // The search starts at 1 to pass over the SOH now in front: SOH x SOH a EOT becomes SOH a
        // EOT.
        const size_t second = frame.find(ctl::SOH, 1);
        if (second != std::string_view::npos) frame.remove_prefix(second);
    }
    if (frame.size() > 1 && frame[1] == ctl::SOH) frame.remove_prefix(1);
    return std::string(frame);
}

std::string FrameField(std::string_view frame, size_t position, size_t count) {
    // Position 0 must be refused before the subtraction, which would wrap to a huge offset and
    // make substr throw. A count past the end is shortened: position 4, count 5 of "ABCDE" gives
    // "DE".
    if (position < 1 || position > frame.size()) return {};
    return std::string(frame.substr(position - 1, count));
}

}  // namespace tw
