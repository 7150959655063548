#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The "implode" compression of the Data Compression Library, in which competition archives are
// kept: a two-byte header (literal mode, dictionary size), then one LSB-first bit stream of
// literals and (length, distance) copies ending in an end code. Implode writes the binary literal
// mode; Explode reads binary streams of every dictionary size the format has (1024, 2048, 4096).
namespace tw::dcl {

enum class DclResult {
    Ok,
    BadLiteralMode,   // a header byte other than binary (0); the text mode is not supported
    BadDictionary,    // a dictionary-size byte other than 4, 5 or 6
    Truncated,        // the input ended before the end code
    BadDistance,      // a copy reaching back before the first byte written
    TooLarge,         // the output would pass the limit the caller set
    ReadFailed,       // the read callback reported a failure
    WriteFailed,      // the write callback refused the bytes
};

// One sentence for the operator.
const char* DescribeResult(DclResult result);

// Gives up to `size` bytes into `buffer`: how many it gave, 0 at the end of the input, a negative
// number when reading failed.
using ReadBlock = std::function<std::ptrdiff_t(char* buffer, std::size_t size)>;
// Takes `size` bytes; false when they could not be written.
using WriteBlock = std::function<bool(const char* buffer, std::size_t size)>;

enum class Dictionary { k1024 = 4, k2048 = 5, k4096 = 6 };

// Compresses everything `read` gives into one stream handed to `write`.
DclResult Implode(const ReadBlock& read, const WriteBlock& write,
                  Dictionary dictionary = Dictionary::k1024);

// Decompresses one stream. Bytes after its end code are not read. A stream that ends early or
// does not hold to the format ends in an error, whatever the bytes; with `outputLimit` the output
// may not pass that many bytes.
DclResult Explode(const ReadBlock& read, const WriteBlock& write,
                  std::optional<std::size_t> outputLimit = std::nullopt);

// The same on bytes in memory.
struct Exploded {
    DclResult result = DclResult::Ok;
    std::string bytes;
};
std::string ImplodeBytes(std::string_view bytes, Dictionary dictionary = Dictionary::k1024);
Exploded ExplodeBytes(std::string_view stream,
                      std::optional<std::size_t> outputLimit = std::nullopt);

}  // namespace tw::dcl
