#include "platform/xls/compound_file.h"

#include <cstdint>
#include <vector>

#include "platform/xls/biff_bytes.h"

namespace tw::xls {
namespace {

constexpr std::size_t kSector = 512;
constexpr std::size_t kMiniStreamCutoff = 4096;
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::size_t kHeaderDifat = 109;
constexpr std::size_t kIdsPerSector = kSector / 4;

std::size_t SectorsFor(std::size_t bytes) { return (bytes + kSector - 1) / kSector; }

void PutDirectoryEntry(std::string& out, std::u16string_view name, int type, std::uint32_t child,
                       std::uint32_t start, std::uint32_t size) {
    const std::size_t begin = out.size();
    for (char16_t c : name) Put16(out, c);
    out.resize(begin + 64, '\0');
    Put16(out, name.empty() ? 0 : (name.size() + 1) * 2);
    Put8(out, type);
    Put8(out, type == 0 ? 0 : 1);  // black: a one-node tree needs no balancing
    Put32(out, kNoStream);         // left sibling
    Put32(out, kNoStream);         // right sibling
    Put32(out, child);
    out.append(16 + 4 + 8 + 8, '\0');  // class id, state bits, creation and change times
    Put32(out, start);
    Put32(out, size);
    Put32(out, 0);  // high half of the size: always 0 in version 3
}

}  // namespace

std::string CompoundFile(std::u16string_view streamName, std::string stream) {
    if (stream.size() < kMiniStreamCutoff) stream.resize(kMiniStreamCutoff, '\0');
    const std::size_t streamBytes = stream.size();
    stream.resize(SectorsFor(streamBytes) * kSector, '\0');
    const std::size_t streamSectors = stream.size() / kSector;

    // The FAT describes every sector, its own included; the header lists the first 109 FAT
    // sectors and chained DIFAT sectors list the rest.
    std::size_t fatSectors = 0;
    std::size_t difatSectors = 0;
    for (;;) {
        const std::size_t total = streamSectors + 1 + fatSectors + difatSectors;
        const std::size_t neededFat = (total + kIdsPerSector - 1) / kIdsPerSector;
        const std::size_t neededDifat =
            neededFat > kHeaderDifat
                ? (neededFat - kHeaderDifat + kIdsPerSector - 2) / (kIdsPerSector - 1)
                : 0;
        if (neededFat == fatSectors && neededDifat == difatSectors) break;
        fatSectors = neededFat;
        difatSectors = neededDifat;
    }
    const auto directorySector = static_cast<std::uint32_t>(streamSectors);
    const auto firstFat = directorySector + 1;
    const auto firstDifat = static_cast<std::uint32_t>(firstFat + fatSectors);

    std::vector<std::uint32_t> fat(fatSectors * kIdsPerSector, kFree);
    for (std::size_t i = 0; i < streamSectors; ++i) {
        fat[i] = i + 1 == streamSectors ? kEndOfChain : static_cast<std::uint32_t>(i + 1);
    }
    fat[directorySector] = kEndOfChain;
    for (std::size_t i = 0; i < fatSectors; ++i) fat[firstFat + i] = kFatSector;
    for (std::size_t i = 0; i < difatSectors; ++i) fat[firstDifat + i] = kDifatSector;

    std::string out;
    out.reserve(kSector * (1 + streamSectors + 1 + fatSectors + difatSectors));
    out.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    out.append(16, '\0');  // class id
    Put16(out, 0x003E);    // minor version
    Put16(out, 0x0003);    // major version: 512-byte sectors
    Put16(out, 0xFFFE);    // byte order mark: little-endian
    Put16(out, 9);         // sector size 2^9
    Put16(out, 6);         // mini sector size 2^6
    out.append(6, '\0');
    Put32(out, 0);  // directory sectors: not counted in version 3
    Put32(out, fatSectors);
    Put32(out, directorySector);
    Put32(out, 0);  // transaction signature
    Put32(out, kMiniStreamCutoff);
    Put32(out, kEndOfChain);  // no mini FAT
    Put32(out, 0);
    Put32(out, difatSectors == 0 ? kEndOfChain : firstDifat);
    Put32(out, difatSectors);
    for (std::size_t i = 0; i < kHeaderDifat; ++i) {
        Put32(out, i < fatSectors ? static_cast<std::uint32_t>(firstFat + i) : kFree);
    }

    out += stream;

    PutDirectoryEntry(out, u"Root Entry", 5, 1, kEndOfChain, 0);
    PutDirectoryEntry(out, streamName, 2, kNoStream, 0, static_cast<std::uint32_t>(streamBytes));
    PutDirectoryEntry(out, u"", 0, kNoStream, 0, 0);
    PutDirectoryEntry(out, u"", 0, kNoStream, 0, 0);

    for (std::uint32_t id : fat) Put32(out, id);

    for (std::size_t d = 0; d < difatSectors; ++d) {
        for (std::size_t i = 0; i < kIdsPerSector - 1; ++i) {
            const std::size_t fatIndex = kHeaderDifat + d * (kIdsPerSector - 1) + i;
            Put32(out,
                  fatIndex < fatSectors ? static_cast<std::uint32_t>(firstFat + fatIndex) : kFree);
        }
        Put32(out,
              d + 1 < difatSectors ? static_cast<std::uint32_t>(firstDifat + d + 1) : kEndOfChain);
    }
    return out;
}

}  // namespace tw::xls
