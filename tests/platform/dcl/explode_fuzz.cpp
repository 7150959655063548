// libFuzzer target: any bytes given to Explode end in a result, never a crash, a hang or an
// output past its limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/dcl/dcl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kLimit = 1 << 22;
    auto exploded = tw::dcl::ExplodeBytes(
        std::string_view(reinterpret_cast<const char*>(data), size), kLimit);
    if (exploded.bytes.size() > kLimit) std::abort();
    return 0;
}
