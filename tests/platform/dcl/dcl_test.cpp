/*
 * Checks the codec both against itself, by round trips through ImplodeBytes and ExplodeBytes, and
 * against streams the encoder had no part in. RandomBytes and SomeText make repeatable input from
 * fixed seeds, the first hard to compress and the second easy. HandStream packs literals and
 * copies bit by bit, so that a mistake shared by encoder and decoder, which a round trip would
 * hide, still shows. The remaining tests cut, alter or damage streams and make the read and write
 * callbacks fail.
 */
#include "platform/dcl/dcl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tw::dcl {
namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// After the two header bytes come the literals 'A' and 'I', one copy of length 11 at distance 2
// and the end code. The copy reads bytes it has itself just written, so 2 + 11 gives the 13
// characters of the text.
const std::string kKnownStream = Bytes({0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80, 0x7f});

TEST(DclTest, KnownStreamReadsAndIsWrittenByteForByte) {
    Exploded exploded = ExplodeBytes(kKnownStream);
    EXPECT_EQ(exploded.result, DclResult::Ok);
    EXPECT_EQ(exploded.bytes, "AIAIAIAIAIAIA");
    EXPECT_EQ(ImplodeBytes("AIAIAIAIAIAIA"), kKnownStream);
}

std::string RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string s(size, '\0');
    for (char& c : s) c = static_cast<char>(random() & 0xFF);
    return s;
}

// The last word is cut to make the size exact. With so few words, repeats lie close together and
// leave the encoder plenty to copy.
std::string SomeText(std::size_t size) {
    static const char* words[] = {"Smith, Ann", "Roy, Eve", "12.5000", "Solo", "Duet",
                                  "\t",         "\r\n",     "Team",    "0.000", "^"};
    std::mt19937 random(7);
    std::string s;
    s.reserve(size);
    while (s.size() < size) s += words[random() % 10];
    s.resize(size);
    return s;
}

TEST(DclTest, RoundTripsKeepEveryByte) {
    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"one byte", "x"},
        {"1023 random", RandomBytes(1023, 1)},
        {"1024 random", RandomBytes(1024, 2)},
        {"1025 random", RandomBytes(1025, 3)},
        {"1024 zeros then text", std::string(1024, '\0') + SomeText(3000)},
        {"1 MB random", RandomBytes(1 << 20, 4)},
        {"10 MB text", SomeText(10 << 20)},
    };
    for (const auto& [name, bytes] : cases) {
        for (Dictionary d : {Dictionary::k1024, Dictionary::k2048, Dictionary::k4096}) {
            std::string stream = ImplodeBytes(bytes, d);
            EXPECT_EQ(stream[0], 0) << name;
            EXPECT_EQ(stream[1], static_cast<char>(d)) << name;
            Exploded back = ExplodeBytes(stream);
            ASSERT_EQ(back.result, DclResult::Ok) << name;
            EXPECT_TRUE(back.bytes == bytes) << name;
            // Only the text cases must shrink to less than half; random bytes hold too few repeats
            // for that.
            if (bytes.size() > 1000 && name.find("text") != std::string::npos) {
                EXPECT_LT(stream.size(), bytes.size() / 2) << name;
            }
            if (bytes.size() < 2000 || bytes.size() > (2 << 20)) break;  // 1 MB tries all three
        }
    }
}

// A stream written token by token from the code lengths of the format, as its public
// descriptions give them; the codes are made here from the lengths, apart from the codec.
class HandStream {
public:
    explicit HandStream(int dictionaryBits) : dictionaryBits_(dictionaryBits) {
        bytes_ = Bytes({0, dictionaryBits});
    }
    void Literal(unsigned char c) {
        Bits(0, 1);
        Bits(c, 8);
    }
    // The distance goes out less one, its upper part as a code and its low bits plain. With
    // dictionaryBits 4, distance 100 is 99: symbol 99 >> 4 = 6, then low bits 99 & 15 = 3. Copies
    // of length 2 keep just two low bits, so they reach no further than 64 * 4 = 256.
    void Copy(int length, int distance) {
        Length(length);
        int low = length == 2 ? 2 : dictionaryBits_;
        Code(DistanceCodes(), (distance - 1) >> low);
        Bits((distance - 1) & ((1 << low) - 1), low);
    }
    // Length 519 ends the stream and has no distance after it. A last byte that is part filled
    // goes out with zeros above. Call this once: a second call would append another end code.
    std::string End() {
        Length(519);
        if (filled_ > 0) bytes_.push_back(static_cast<char>(partial_));
        return bytes_;
    }

private:
    // Canonical codes: ordered by length, then by symbol; each code one more than the last,
    // shifted left when the length grows.
    static std::vector<std::string> Canonical(const std::vector<int>& lengths) {
        std::vector<std::pair<int, int>> order;
        for (int s = 0; s < static_cast<int>(lengths.size()); ++s) order.push_back({lengths[s], s});
        std::sort(order.begin(), order.end());
        std::vector<std::string> codes(lengths.size());
        unsigned code = 0;
        int length = order[0].first;
        for (auto [l, s] : order) {
            // Lengths 2, 3, 3, 3 give the codes 00, 010, 011 and 100: 00 plus one is 01, and the
            // step from two bits to three shifts it to 010.
            code <<= (l - length);
            length = l;
            std::string text;
            for (int i = l - 1; i >= 0; --i) text += ((code >> i) & 1) ? '1' : '0';
            codes[s] = text;
            ++code;
        }
        return codes;
    }
    static const std::vector<std::string>& LengthCodes() {
        static auto codes = Canonical({2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7});
        return codes;
    }
    static const std::vector<std::string>& DistanceCodes() {
        static auto codes = [] {
            // 7 + 15 + 26 + 16 lengths make 64 symbols, the values 0 to 63 that the upper part of
            // a distance can take.
            std::vector<int> lengths = {2, 4, 4, 5, 5, 5, 5};
            lengths.insert(lengths.end(), 15, 6);
            lengths.insert(lengths.end(), 26, 7);
            lengths.insert(lengths.end(), 16, 8);
            return Canonical(lengths);
        }();
        return codes;
    }
    // The ranges join without gaps from 2 to 519, so exactly one symbol fits each length: 11 falls
    // to symbol 8, base 10, with one extra bit of value 1. Length 3 stands before 2 because the
    // table is in symbol order.
    void Length(int length) {
        static const int base[16] = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
        static const int extra[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
        Bits(1, 1);
        for (int s = 0; s < 16; ++s) {
            if (length >= base[s] && length < base[s] + (1 << extra[s])) {
                Code(LengthCodes(), s);
                Bits(length - base[s], extra[s]);
                return;
            }
        }
        FAIL() << "no code for length " << length;
    }
    // A code goes out from its first character on, every bit inverted.
    void Code(const std::vector<std::string>& codes, int symbol) {
        for (char c : codes[symbol]) Bits(c == '1' ? 0 : 1, 1);
    }
    // Bytes fill from their lowest bit up, and the low bit of value goes first. Between calls
    // partial_ holds the 0 to 7 bits, counted by filled_, that do not yet make a byte.
    void Bits(unsigned value, int count) {
        for (int i = 0; i < count; ++i) {
            partial_ |= ((value >> i) & 1) << filled_;
            if (++filled_ == 8) {
                bytes_.push_back(static_cast<char>(partial_));
                partial_ = 0;
                filled_ = 0;
            }
        }
    }
    int dictionaryBits_;
    std::string bytes_;
    unsigned partial_ = 0;
    int filled_ = 0;
};

TEST(DclTest, HandBuiltStreamsUseEveryLengthAndDistanceCode) {
    for (int dictionaryBits : {4, 5, 6}) {
        // 64 distance symbols with dictionaryBits low bits reach exactly this far: 1024, 2048 or
        // 4096. That many literals go first, so that even the largest distance points at written
        // bytes.
        const int window = 64 << dictionaryBits;
        HandStream hand(dictionaryBits);
        std::string expected;
        std::mt19937 random(dictionaryBits);
        for (int i = 0; i < window; ++i) {
            auto c = static_cast<unsigned char>(random() & 0xFF);
            hand.Literal(c);
            expected.push_back(static_cast<char>(c));
        }
        auto copy = [&](int length, int distance) {
            hand.Copy(length, distance);
            // expected grows while it is read, so a copy longer than its distance repeats its own
            // output, as the decoder must.
            for (int i = 0; i < length; ++i) expected.push_back(expected[expected.size() - distance]);
        };
        for (int length = 2; length <= 518; ++length) copy(length, 1 + length % 200);
        for (int distance = 1; distance <= window; ++distance) copy(3, distance);
        for (int distance = 1; distance <= 256; ++distance) copy(2, distance);
        Exploded exploded = ExplodeBytes(hand.End());
        ASSERT_EQ(exploded.result, DclResult::Ok) << dictionaryBits;
        EXPECT_TRUE(exploded.bytes == expected) << dictionaryBits;
    }
}

TEST(DclTest, BadStreamsEndInAnErrorNamedForThem) {
    HandStream far(4);
    far.Literal('a');
    far.Copy(3, 2);  // one byte written, two back
    HandStream ascii(4);
    std::string asciiStream = ascii.End();
    asciiStream[0] = 1;
    std::string bigDictionary = kKnownStream;
    bigDictionary[1] = 7;
    std::vector<std::pair<std::string, DclResult>> cases = {
        {"", DclResult::Truncated},
        {Bytes({0}), DclResult::Truncated},
        {Bytes({0, 4}), DclResult::Truncated},
        {asciiStream, DclResult::BadLiteralMode},
        {bigDictionary, DclResult::BadDictionary},
        {far.End(), DclResult::BadDistance},
    };
    for (const auto& [stream, result] : cases) {
        EXPECT_EQ(ExplodeBytes(stream).result, result) << testing::PrintToString(stream);
    }
    // Every cut of a real stream is refused, however far it got.
    std::string stream = ImplodeBytes(SomeText(2000) + RandomBytes(1000, 9));
    for (std::size_t cut = 0; cut < stream.size(); ++cut) {
        ASSERT_EQ(ExplodeBytes(std::string_view(stream).substr(0, cut)).result,
                  DclResult::Truncated)
            << cut;
    }
    // The limit is inclusive: 13 bytes of output pass a limit of 13 and fail one of 12.
    EXPECT_EQ(ExplodeBytes(kKnownStream, 12).result, DclResult::TooLarge);
    EXPECT_EQ(ExplodeBytes(kKnownStream, 13).result, DclResult::Ok);
}

TEST(DclTest, DamagedStreamsNeverRunAway) {
    std::string good = ImplodeBytes(SomeText(20000));
    std::mt19937 random(11);
    for (int trial = 0; trial < 1000; ++trial) {
        std::string bad = good;
        for (int flips = 0; flips < 1 + trial % 5; ++flips) {
            // The index starts at 2 to keep the header valid, so that the damage lands in the
            // coded data. A flip may undo an earlier one or leave another readable stream, so only
            // the output size is checked.
            bad[2 + random() % (bad.size() - 2)] ^= static_cast<char>(1 << (random() % 8));
        }
        Exploded exploded = ExplodeBytes(bad, 1 << 20);
        EXPECT_LE(exploded.bytes.size(), std::size_t{1} << 20);
    }
}

TEST(DclTest, FailedCallbacksStopTheCodec) {
    auto failingRead = [](char*, std::size_t) -> std::ptrdiff_t { return -1; };
    auto refuse = [](const char*, std::size_t) { return false; };
    auto keep = [](const char*, std::size_t) { return true; };
    EXPECT_EQ(Implode(failingRead, keep), DclResult::ReadFailed);
    EXPECT_EQ(Explode(failingRead, keep), DclResult::ReadFailed);
    std::string text = SomeText(300000);
    std::size_t offset = 0;
    // text and offset are captured by reference: setting them anew below turns the same reader to
    // the compressed stream, from its start. Once text is used up it returns 0.
    auto read = [&](char* buffer, std::size_t size) -> std::ptrdiff_t {
        std::size_t n = std::min(size, text.size() - offset);
        std::copy_n(text.data() + offset, n, buffer);
        offset += n;
        return static_cast<std::ptrdiff_t>(n);
    };
    EXPECT_EQ(Implode(read, refuse), DclResult::WriteFailed);
    std::string stream = ImplodeBytes(text);
    text = stream;
    offset = 0;
    EXPECT_EQ(Explode(read, refuse), DclResult::WriteFailed);
}

}  // namespace
}  // namespace tw::dcl
