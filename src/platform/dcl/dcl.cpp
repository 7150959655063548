/*
 * Packs and unpacks a byte stream of literals and back-references in a fixed prefix-coded format.
 * A stream is two plain bytes, for the mode and the dictionary size, then items led by one flag
 * bit, then a length code that serves as end mark. Implode pulls input through Lookahead, finds
 * earlier matches by hash chains and writes through BitWriter. Explode reads with BitReader, looks
 * codes up with Decode and rebuilds the bytes in Output. Both directions share the same length and
 * distance tables, so a change to one table changes the format for both. Input and output pass
 * through callbacks in blocks, which bounds the memory held.
 */
#include "platform/dcl/dcl.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace tw::dcl {

namespace {

constexpr int kBinaryLiterals = 0;
constexpr int kMinLength = 2;
constexpr int kMaxLength = 518;
constexpr int kEndLength = 519;  // the length that marks the end of the stream
constexpr std::size_t kBlock = 1 << 16;

// Lengths: a code picks a base, extra bits (LSB-first) add to it.
constexpr std::array<int, 16> kLengthBase = {3,  2,  4,  5,  6,  7,   8,   9,
                                             10, 12, 16, 24, 40, 72, 136, 264};
// Symbol 8, with base 10 and one extra bit, covers lengths 10 and 11. Symbol 15 runs from 264 to
// 264 + 255 = 519, and as 519 is the end mark, 518 is the longest copy.
constexpr std::array<int, 16> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr std::array<int, 16> kLengthBits = {2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7};

// The high six bits of a distance.
constexpr std::array<int, 64> kDistanceBits = [] {
    std::array<int, 64> bits{};
    int s = 0;
    // The position s carries over from call to call, so the counts below must add up to 64.
    // Shorter codes go to the smaller distances.
    auto fill = [&](int count, int length) {
        for (int i = 0; i < count; ++i) bits[s++] = length;
    };
    fill(1, 2);
    fill(2, 4);
    fill(4, 5);
    fill(15, 6);
    fill(26, 7);
    fill(16, 8);
    return bits;
}();

// A prefix code as it stands in the stream: the canonical code (shorter codes first, symbols in
// order within a length) sent from its top bit down with every bit inverted. `stream` is the code
// as the bit reader sees it (first bit lowest), so it can be written and looked up LSB-first.
template <std::size_t N>
struct PrefixCode {
    std::array<std::uint32_t, N> stream{};
    std::array<int, N> bits{};
    // Indexed by the next 8 bits of the stream: symbol and code length (no code is longer).
    std::array<std::int16_t, 256> symbolOf{};
    std::array<std::int8_t, 256> lengthOf{};

    // Fills the writing and the reading tables together. Both sets of lengths used here form
    // complete codes, so each of the 256 lookup entries is filled and no entry is left with length
    // 0.
    explicit PrefixCode(const std::array<int, N>& lengths) {
        bits = lengths;
        std::uint32_t code = 0;
        for (int length = 1; length <= 8; ++length) {
            for (std::size_t s = 0; s < N; ++s) {
                if (lengths[s] != length) continue;
                // In the length code symbol 2 has the canonical code 011: inverted it is 100, and
                // reversed for a reader that takes the lowest bit first it is 001.
                std::uint32_t inverted = ~code & ((1u << length) - 1);
                std::uint32_t reversed = 0;
                for (int i = 0; i < length; ++i) {
                    reversed |= ((inverted >> (length - 1 - i)) & 1u) << i;
                }
                stream[s] = reversed;
                // The bits above a short code belong to whatever follows it, so each of their
                // values must lead to the same symbol. A 2-bit code fills 64 entries.
                for (std::uint32_t high = 0; high < (1u << (8 - length)); ++high) {
                    std::uint32_t index = reversed | (high << length);
                    symbolOf[index] = static_cast<std::int16_t>(s);
                    lengthOf[index] = static_cast<std::int8_t>(length);
                }
                ++code;
            }
            // Moving to the next length appends a zero bit to the next free code, which keeps
            // longer codes from starting with a shorter one.
            code <<= 1;
        }
    }
};

const PrefixCode<16>& LengthCode() {
    // Built on the first call and shared afterwards; the language makes this initialization happen
    // once even with several threads.
    static const PrefixCode<16> code(kLengthBits);
    return code;
}

const PrefixCode<64>& DistanceCode() {
    static const PrefixCode<64> code(kDistanceBits);
    return code;
}

class BitWriter {
public:
    explicit BitWriter(const WriteBlock& write) : write_(write) { out_.reserve(kBlock + 16); }

    // The value must have no bits above `count`, since it is merged by OR and would spoil the bits
    // that follow. Fewer than 8 bits remain after each call, so a 32-bit value fits the 64-bit
    // buffer.
    void Put(std::uint32_t value, int count) {
        buffer_ |= static_cast<std::uint64_t>(value) << filled_;
        filled_ += count;
        while (filled_ >= 8) {
            out_.push_back(static_cast<char>(buffer_ & 0xFF));
            buffer_ >>= 8;
            filled_ -= 8;
        }
        if (out_.size() >= kBlock) Flush();
    }
    // Goes around the bit buffer, so it keeps the order only while no bits are pending. Implode
    // uses it for the two header bytes, before the first Put.
    void PutByte(char byte) {
        out_.push_back(byte);
        if (out_.size() >= kBlock) Flush();
    }
    // Pads the last byte with zero bits and hands everything over.
    bool Finish() {
        if (filled_ > 0) Put(0, 8 - filled_);
        Flush();
        return ok_;
    }
    bool ok() const { return ok_; }

private:
    void Flush() {
        // After one failed write nothing more is handed over, but the buffer is still cleared, so
        // it cannot grow until the caller looks at ok().
        if (ok_ && !out_.empty()) ok_ = write_(out_.data(), out_.size());
        out_.clear();
    }
    // A reference, not a copy: the callback must outlive the writer.
    const WriteBlock& write_;
    std::string out_;
    std::uint64_t buffer_ = 0;
    int filled_ = 0;
    bool ok_ = true;
};

// The length code of every length from 2 to 519.
const std::array<std::int8_t, kEndLength + 1>& LengthSymbols() {
    // Inverts the base and extra-bit tables once, so that PutLength needs no search. Entries 0 and
    // 1 stay 0 and mean nothing; lengths start at 2.
    static const auto table = [] {
        std::array<std::int8_t, kEndLength + 1> symbols{};
        for (int s = 0; s < 16; ++s) {
            for (int extra = 0; extra < (1 << kLengthExtra[s]); ++extra) {
                int length = kLengthBase[s] + extra;
                if (length <= kEndLength) symbols[length] = static_cast<std::int8_t>(s);
            }
        }
        return symbols;
    }();
    return table;
}

// Writes the flag bit of a copy, the length code and its extra bits. Length 11 is symbol 8 with
// the extra bit 1. It also serves for the end mark, which has no distance after it.
void PutLength(BitWriter& out, int length) {
    const auto& code = LengthCode();
    int s = LengthSymbols()[length];
    out.Put(1, 1);
    out.Put(code.stream[s], code.bits[s]);
    if (kLengthExtra[s] > 0) out.Put(length - kLengthBase[s], kLengthExtra[s]);
}

void PutCopy(BitWriter& out, int length, int distance, int dictionaryBits) {
    PutLength(out, length);
    const auto& code = DistanceCode();
    // Explode makes the same choice from the length, so the two must agree. Distance 1000 with 6
    // low bits is stored as 999: high part 15, low part 39. The high part must stay below 64,
    // which limits the distance to 4096 here and to 256 for a copy of two bytes.
    int lowBits = length == 2 ? 2 : dictionaryBits;
    int value = distance - 1;
    int s = value >> lowBits;
    out.Put(code.stream[s], code.bits[s]);
    out.Put(value & ((1 << lowBits) - 1), lowBits);
}

// The input of the compressor: what has been read and not yet dropped, addressed by its
// position in the whole input, with the window before the current position kept for matches.
class Lookahead {
public:
    Lookahead(const ReadBlock& read, std::size_t window) : read_(read), window_(window) {}

    // Reads until `count` bytes from `position` on are there or the input has ended. False when
    // reading failed.
    bool Have(std::int64_t position, std::size_t count) {
        // The loop allows for reads that return less than a block. True does not promise `count`
        // bytes: near the end of the input the caller must compare with End().
        while (!ended_ && End() < position + static_cast<std::int64_t>(count)) {
            std::int64_t keepFrom = position - static_cast<std::int64_t>(window_);
            // Old bytes are dropped only when more than a block of them can go, because each erase
            // moves all the bytes that stay. Erasing and growing both invalidate what Pointer
            // returned earlier.
            if (keepFrom > first_ + static_cast<std::int64_t>(kBlock)) {
                bytes_.erase(0, static_cast<std::size_t>(keepFrom - first_));
                first_ = keepFrom;
            }
            std::size_t old = bytes_.size();
            bytes_.resize(old + kBlock);
            std::ptrdiff_t got = read_(bytes_.data() + old, kBlock);
            if (got < 0) {
                bytes_.resize(old);
                return false;
            }
            bytes_.resize(old + static_cast<std::size_t>(got));
            if (got == 0) ended_ = true;
        }
        return true;
    }
    std::int64_t End() const { return first_ + static_cast<std::int64_t>(bytes_.size()); }
    std::int64_t First() const { return first_; }
    // The position must lie from First() up to but not including End(); nothing here checks it.
    unsigned char At(std::int64_t position) const {
        return static_cast<unsigned char>(bytes_[static_cast<std::size_t>(position - first_)]);
    }
    const char* Pointer(std::int64_t position) const {
        return bytes_.data() + (position - first_);
    }

private:
    const ReadBlock& read_;
    std::size_t window_;
    std::string bytes_;
    std::int64_t first_ = 0;
    bool ended_ = false;
};

constexpr int kHashBits = 15;
// Bounds the candidates tried at one position, so highly repetitive input stays fast at the price
// of sometimes missing a longer match.
constexpr int kChainLimit = 48;

// Reads three bytes, so p + 3 must not pass End(). Different triples may share a hash, which costs
// time but not correctness, because Implode compares the bytes themselves.
std::uint32_t Hash3(const Lookahead& in, std::int64_t p) {
    std::uint32_t v = (static_cast<std::uint32_t>(in.At(p)) << 16) |
                      (static_cast<std::uint32_t>(in.At(p + 1)) << 8) | in.At(p + 2);
    return (v * 2654435761u) >> (32 - kHashBits);
}

}  // namespace

const char* DescribeResult(DclResult result) {
    switch (result) {
        case DclResult::Ok: return "The data was read whole.";
        case DclResult::BadLiteralMode: return "The compressed data is not in the binary mode.";
        case DclResult::BadDictionary:
            return "The compressed data names a dictionary size that does not exist.";
        case DclResult::Truncated: return "The compressed data ends before its end mark.";
        case DclResult::BadDistance:
            return "The compressed data refers to bytes before its beginning.";
        case DclResult::TooLarge: return "The compressed data unpacks to more than it may.";
        case DclResult::ReadFailed: return "The compressed data could not be read.";
        case DclResult::WriteFailed: return "The unpacked data could not be written.";
    }
    return "";
}

DclResult Implode(const ReadBlock& read, const WriteBlock& write, Dictionary dictionary) {
    const int dictionaryBits = static_cast<int>(dictionary);
    // 1024, 2048 or 4096 bytes for 4, 5 or 6 bits. It is a power of two, so p & (window - 1) can
    // serve as a ring index into `previous`.
    const std::int64_t window = std::int64_t{64} << dictionaryBits;
    BitWriter out(write);
    out.PutByte(static_cast<char>(kBinaryLiterals));
    out.PutByte(static_cast<char>(dictionaryBits));

    Lookahead in(read, static_cast<std::size_t>(window));
    std::vector<std::int64_t> head(std::size_t{1} << kHashBits, -1);
    // Links each position to the previous one with the same hash, so that head and this table form
    // chains from newest to oldest. The -1 that ends a chain is below any `oldest`, which is never
    // negative.
    std::vector<std::int64_t> previous(static_cast<std::size_t>(window), -1);
    std::vector<std::int64_t> lastPair(1 << 16, -1);  // the last position of each two bytes

    auto insert = [&](std::int64_t p) {
        if (p + 3 <= in.End()) {
            std::uint32_t h = Hash3(in, p);
            previous[static_cast<std::size_t>(p & (window - 1))] = head[h];
            head[h] = p;
        }
        if (p + 2 <= in.End()) lastPair[(in.At(p) << 8) | in.At(p + 1)] = p;
    };

    std::int64_t p = 0;
    while (true) {
        // The two bytes beyond the longest copy let insert hash its last position: after a match
        // of 518, position p + 517 needs bytes up to p + 519.
        if (!in.Have(p, kMaxLength + 2)) return DclResult::ReadFailed;
        std::int64_t left = in.End() - p;
        if (left <= 0) break;
        int bestLength = 0;
        std::int64_t bestFrom = -1;
        const std::int64_t oldest = std::max(p - window, in.First());
        if (left >= 3) {
            // Capped at 518, because a length of 519 would be read as the end mark.
            int maxLength = static_cast<int>(std::min<std::int64_t>(left, kMaxLength));
            const char* here = in.Pointer(p);
            std::int64_t candidate = head[Hash3(in, p)];
            for (int chain = 0; chain < kChainLimit && candidate >= oldest; ++chain) {
                const char* there = in.Pointer(candidate);
                // A candidate can beat the best match only if it also agrees at the first byte
                // beyond it, so this one comparison skips most of the useless ones. The index
                // stays in range because the loop ends once maxLength is reached.
                if (there[bestLength] == here[bestLength]) {
                    int length = 0;
                    while (length < maxLength && there[length] == here[length]) ++length;
                    if (length > bestLength) {
                        bestLength = length;
                        bestFrom = candidate;
                        if (length == maxLength) break;
                    }
                }
                std::int64_t next = previous[static_cast<std::size_t>(candidate & (window - 1))];
                if (next >= candidate) break;  // the slot was taken by a newer position
                candidate = next;
            }
        }
        if (bestLength < 3 && left >= 2) {
            std::int64_t pair = lastPair[(in.At(p) << 8) | in.At(p + 1)];
            // A copy of two bytes carries only two low distance bits: 256 bytes back at most.
            if (pair >= oldest && pair >= p - 256) {
                bestLength = 2;
                bestFrom = pair;
            } else {
                // Triples that merely share a hash can leave a match of one or two bytes from too
                // far back. Resetting it sends the byte out as a literal instead of a copy whose
                // distance would not fit.
                bestLength = 0;
            }
        }
        if (bestLength >= kMinLength) {
            PutCopy(out, bestLength, static_cast<int>(p - bestFrom), dictionaryBits);
            // Positions inside the copy are entered as well, so later matches can start in the
            // middle of it. This must follow the search, or a position would find itself.
            for (int i = 0; i < bestLength; ++i) insert(p + i);
            p += bestLength;
        } else {
            out.Put(0, 1);
            out.Put(in.At(p), 8);
            insert(p);
            ++p;
        }
        if (!out.ok()) return DclResult::WriteFailed;
    }
    // Empty input gives four bytes in all: the two header bytes, then 1 flag bit, 7 code bits and
    // 8 extra bits.
    PutLength(out, kEndLength);
    return out.Finish() ? DclResult::Ok : DclResult::WriteFailed;
}

namespace {

class BitReader {
public:
    explicit BitReader(const ReadBlock& read) : read_(read), buffer_(kBlock, '\0') {}

    // Makes at least `count` bits (at most 32) ready; false when the input ends first or fails.
    bool Need(int count) {
        // New bytes go in above the bits already held. When the input runs out, the bits gathered
        // so far stay available, which Decode relies on. Reading goes by blocks, so the source may
        // be advanced beyond the end mark.
        while (filled_ < count) {
            if (next_ == size_) {
                if (ended_) return false;
                std::ptrdiff_t got = read_(buffer_.data(), buffer_.size());
                if (got < 0) {
                    failed_ = true;
                    ended_ = true;
                    return false;
                }
                if (got == 0) {
                    ended_ = true;
                    return false;
                }
                next_ = 0;
                size_ = static_cast<std::size_t>(got);
            }
            bits_ |= static_cast<std::uint64_t>(static_cast<unsigned char>(buffer_[next_++]))
                     << filled_;
            filled_ += 8;
        }
        return true;
    }
    std::uint32_t Peek(int count) const {
        // Bits beyond those filled read as zero. Drop and Take check nothing, so a successful Need
        // or a look at Available() must come first.
        return static_cast<std::uint32_t>(bits_ & ((std::uint64_t{1} << count) - 1));
    }
    int Available() const { return filled_; }
    void Drop(int count) {
        bits_ >>= count;
        filled_ -= count;
    }
    std::uint32_t Take(int count) {
        std::uint32_t v = Peek(count);
        Drop(count);
        return v;
    }
    bool failed() const { return failed_; }

private:
    const ReadBlock& read_;
    std::string buffer_;
    std::size_t next_ = 0;
    std::size_t size_ = 0;
    std::uint64_t bits_ = 0;
    int filled_ = 0;
    bool ended_ = false;
    bool failed_ = false;
};

// Decodes one symbol of a prefix code; -1 when the input ends inside it.
template <std::size_t N>
int Decode(BitReader& in, const PrefixCode<N>& code) {
    in.Need(8);  // near the end fewer bits may be left; the code may still fit in them
    // With fewer than 8 bits left the index is padded with zeros. A code that fits whole is still
    // found by its own bits; one that needs more than are left is reported as -1.
    std::uint32_t index = in.Peek(std::min(in.Available(), 8));
    int length = code.lengthOf[index];
    if (length > in.Available()) return -1;
    in.Drop(length);
    return code.symbolOf[index];
}

// The output with the last 4096 bytes kept for copies, handed on a block at a time.
class Output {
public:
    Output(const WriteBlock& write, std::optional<std::size_t> limit)
        : write_(write), limit_(limit) {
        // Spill runs after each item, so the buffer passes its threshold by one copy at most and
        // this capacity is enough without growing.
        bytes_.reserve(kBlock + kKeep + kMaxLength);
    }
    bool Room(std::size_t count) const {
        return !limit_ || total_ + count <= *limit_;
    }
    void Put(char byte) {
        bytes_.push_back(byte);
        ++total_;
    }
    bool Copy(std::size_t distance, int length) {
        // The second test keeps the index within the buffer. Spill keeps 4096 bytes, which is also
        // the largest distance the format can express: 63 * 64 + 63 + 1.
        if (distance > total_ || distance > bytes_.size()) return false;
        std::size_t from = bytes_.size() - distance;
        // Byte by byte on purpose, because the source may overlap what is being written: distance
        // 1 and length 5 after "a" adds five more. A block copy would read bytes not yet there.
        for (int i = 0; i < length; ++i) bytes_.push_back(bytes_[from + i]);
        total_ += static_cast<std::size_t>(length);
        return true;
    }
    // Hands on all but the bytes that later copies may still need.
    bool Spill() {
        // Waits for a full block beyond the kept bytes, so writes are large and the erase, which
        // moves the kept bytes to the front, stays rare.
        if (bytes_.size() < kBlock + kKeep) return true;
        std::size_t give = bytes_.size() - kKeep;
        if (!write_(bytes_.data(), give)) return false;
        bytes_.erase(0, give);
        return true;
    }
    bool Finish() { return bytes_.empty() || write_(bytes_.data(), bytes_.size()); }

private:
    static constexpr std::size_t kKeep = 4096;
    const WriteBlock& write_;
    std::optional<std::size_t> limit_;
    std::string bytes_;
    std::size_t total_ = 0;
};

}  // namespace

DclResult Explode(const ReadBlock& read, const WriteBlock& write,
                  std::optional<std::size_t> outputLimit) {
    BitReader in(read);
    // Tells a failed read from input that simply stopped, since Need returns false for both.
    auto ended = [&] { return in.failed() ? DclResult::ReadFailed : DclResult::Truncated; };
    if (!in.Need(16)) return ended();
    int mode = static_cast<int>(in.Take(8));
    int dictionaryBits = static_cast<int>(in.Take(8));
    if (mode != kBinaryLiterals) return DclResult::BadLiteralMode;
    if (dictionaryBits < 4 || dictionaryBits > 6) return DclResult::BadDictionary;

    Output out(write, outputLimit);
    while (true) {
        if (!in.Need(1)) return ended();
        if (in.Take(1) == 0) {
            if (!in.Need(8)) return ended();
            if (!out.Room(1)) return DclResult::TooLarge;
            out.Put(static_cast<char>(in.Take(8)));
        } else {
            int s = Decode(in, LengthCode());
            if (s < 0) return ended();
            int length = kLengthBase[s];
            if (kLengthExtra[s] > 0) {
                if (!in.Need(kLengthExtra[s])) return ended();
                length += static_cast<int>(in.Take(kLengthExtra[s]));
            }
            // The end mark must be caught before the distance is read, as none follows it.
            if (length == kEndLength) break;
            int high = Decode(in, DistanceCode());
            if (high < 0) return ended();
            int lowBits = length == 2 ? 2 : dictionaryBits;
            if (!in.Need(lowBits)) return ended();
            // Undoes the split made by PutCopy: high part 15 and low part 39 with 6 low bits give
            // 960 + 39 + 1 = 1000.
            std::size_t distance =
                (static_cast<std::size_t>(high) << lowBits) + in.Take(lowBits) + 1;
            // Checked before the copy, so the output never exceeds the limit; reaching it exactly
            // is allowed. Blocks already handed on before an error stay written, and the caller
            // has to discard them.
            if (!out.Room(static_cast<std::size_t>(length))) return DclResult::TooLarge;
            if (!out.Copy(distance, length)) return DclResult::BadDistance;
        }
        if (!out.Spill()) return DclResult::WriteFailed;
    }
    return out.Finish() ? DclResult::Ok : DclResult::WriteFailed;
}

namespace {

// The returned callback keeps a reference to `offset` and a view of the bytes, so both must
// outlive it. Once all is consumed it returns 0, which the readers take as the end of input.
ReadBlock ReadFrom(std::string_view bytes, std::size_t& offset) {
    return [bytes, &offset](char* buffer, std::size_t size) -> std::ptrdiff_t {
        std::size_t n = std::min(size, bytes.size() - offset);
        std::copy_n(bytes.data() + offset, n, buffer);
        offset += n;
        return static_cast<std::ptrdiff_t>(n);
    };
}

}  // namespace

std::string ImplodeBytes(std::string_view bytes, Dictionary dictionary) {
    std::size_t offset = 0;
    std::string out;
    // The result is not looked at because neither callback can report a failure.
    Implode(ReadFrom(bytes, offset),
            [&out](const char* buffer, std::size_t size) {
                out.append(buffer, size);
                return true;
            },
            dictionary);
    return out;
}

// On an error `bytes` holds just the blocks spilled before it, and is empty if the output had not
// yet filled the first one. Check `result` before using the bytes.
Exploded ExplodeBytes(std::string_view stream, std::optional<std::size_t> outputLimit) {
    std::size_t offset = 0;
    Exploded exploded;
    exploded.result = Explode(ReadFrom(stream, offset),
                              [&exploded](const char* buffer, std::size_t size) {
                                  exploded.bytes.append(buffer, size);
                                  return true;
                              },
                              outputLimit);
    return exploded;
}

}  // namespace tw::dcl
