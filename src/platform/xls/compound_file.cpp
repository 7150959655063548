/*
 * Reads a compound document into directory entries with their streams' bytes, and writes such
 * entries back as a new container. Reading goes from the header to the FAT, from there to the
 * directory and the root's mini stream, and last to the streams, with Chains following both sector
 * sizes. Writing lays out the body first, then sizes the FAT to describe it, and composes the
 * header once all positions are known. Sector numbers count from the sector after the header in
 * both directions.
 */
#include "platform/xls/compound_file.h"

#include <cstdint>
#include <vector>

#include "platform/xls/biff_bytes.h"

namespace tw::xls {
namespace {

constexpr std::size_t kSector = 512;
constexpr std::size_t kMiniSector = 64;
constexpr std::size_t kMiniStreamCutoff = 4096;
constexpr std::size_t kEntrySize = 128;
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::size_t kHeaderDifat = 109;
constexpr std::size_t kIdsPerSector = kSector / 4;
constexpr std::string_view kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// Where a directory entry keeps its stream's first sector and size.
constexpr std::size_t kEntryStart = 116;
constexpr std::size_t kEntrySize32 = 120;

std::size_t SectorsFor(std::size_t bytes, std::size_t sector = kSector) {
    return (bytes + sector - 1) / sector;
}

// The caller must know that four bytes lie at `at`; nothing is checked here.
std::uint32_t Get32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

unsigned Get16(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::string DirectoryEntry(std::u16string_view name, int type, std::uint32_t child) {
    std::string out;
    for (char16_t c : name) Put16(out, c);
    // The name field is 64 bytes, room for 31 code units and the closing zero.
    out.resize(64, '\0');
    // The size is in bytes and counts the closing zero: "Root Entry" gives (10 + 1) * 2 = 22. An
    // unused entry, which has no name, gets 0.
    Put16(out, name.empty() ? 0 : (name.size() + 1) * 2);
    Put8(out, type);
    Put8(out, type == 0 ? 0 : 1);  // black: a one-node tree needs no balancing
    Put32(out, kNoStream);         // left sibling
    Put32(out, kNoStream);         // right sibling
    Put32(out, child);
    out.resize(kEntrySize, '\0');  // class id, state bits, times, start and size
    return out;
}

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c; }

// The chains of one sector size read out of a table of next-sector numbers.
class Chains {
public:
    // The area is only viewed, so the bytes behind it must outlive the Chains; the table is its
    // own.
    Chains(std::string_view area, std::size_t sector, std::vector<std::uint32_t> table)
        : area_(area), sector_(sector), table_(std::move(table)) {}

    // The bytes of the chain from `start`, `size` of them (all of the chain when nothing);
    // nothing when the chain leaves the table or the area, loops, or is too short.
    std::optional<std::string> Read(std::uint32_t start,
                                    std::optional<std::size_t> size = std::nullopt) const {
        std::string out;
        std::uint32_t at = start;
        for (std::size_t steps = 0; at != kEndOfChain; ++steps) {
            // With a size given, the walk stops once it has enough bytes, so a size of 0 reads no
            // sector and does not look at the start.
            if (size && out.size() >= *size) break;
            // A chain without a loop visits each table entry at most once, so more steps than
            // entries prove a loop. The other special markers, far above the table's size, end
            // here too.
            if (at >= table_.size() || steps > table_.size()) return std::nullopt;
            const std::size_t offset = static_cast<std::size_t>(at) * sector_;
            if (offset + sector_ > area_.size()) return std::nullopt;
            out.append(area_.substr(offset, sector_));
            at = table_[at];
        }
        if (size) {
            if (out.size() < *size) return std::nullopt;
            // Cuts off the padding of the last sector.
            out.resize(*size);
        }
        return out;
    }

private:
    std::string_view area_;
    std::size_t sector_;
    std::vector<std::uint32_t> table_;
};

std::vector<std::uint32_t> Ids(std::string_view bytes) {
    std::vector<std::uint32_t> ids;
    ids.reserve(bytes.size() / 4);
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) ids.push_back(Get32(bytes, at));
    return ids;
}

}  // namespace

CompoundDocument::Entry* CompoundDocument::Stream(std::u16string_view name) {
    for (Entry& entry : entries) {
        if (entry.type != 2 || entry.name.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = AsciiUpper(entry.name[i]) == AsciiUpper(name[i]);
        if (same) return &entry;
    }
    return nullptr;
}

std::optional<CompoundDocument> ReadCompoundFile(std::string_view bytes, CompoundError* error) {
    auto fail = [&](CompoundError why) -> std::optional<CompoundDocument> {
        if (error) *error = why;
        return std::nullopt;
    };
    // The header's fields take 512 bytes even where sectors are larger, so this test covers the
    // fixed offsets read below.
    if (bytes.size() < kSector || bytes.substr(0, 8) != kSignature)
        return fail(CompoundError::NotCompound);
    const unsigned shift = Get16(bytes, 30);
    // Shifts of 9 and 12 give 512- and 4096-byte sectors; the mini sector shift of 6 matches
    // kMiniSector, which the reader takes as fixed.
    if ((shift != 9 && shift != 12) || Get16(bytes, 32) != 6)
        return fail(CompoundError::NotCompound);
    const std::size_t sector = std::size_t{1} << shift;
    if (bytes.size() < sector) return fail(CompoundError::CutShort);
    // Sector n starts after the header's sector.
    const std::string_view area = bytes.substr(sector);
    // A partial sector at the end is not counted, so a number below this has all of its bytes.
    const std::size_t sectorsInFile = area.size() / sector;

    // The FAT's sectors: those the header lists, then those of the DIFAT chain.
    const std::uint32_t fatCount = Get32(bytes, 44);
    if (fatCount > sectorsInFile) return fail(CompoundError::CutShort);
    std::vector<std::uint32_t> fatSectors;
    for (std::size_t i = 0; i < kHeaderDifat && fatSectors.size() < fatCount; ++i)
        fatSectors.push_back(Get32(bytes, 76 + 4 * i));
    std::uint32_t difat = Get32(bytes, 68);
    for (std::size_t steps = 0; fatSectors.size() < fatCount; ++steps) {
        // More steps than there are sectors mean a loop. An end-of-chain marker fails the range
        // test, which catches a chain that lists fewer FAT sectors than the header claims.
        if (difat >= sectorsInFile || steps > sectorsInFile) return fail(CompoundError::CutShort);
        const std::string_view ids = area.substr(difat * sector, sector);
        // The last four bytes hold the next DIFAT sector's number, so a 512-byte sector lists 127
        // FAT sectors.
        for (std::size_t i = 0; i + 1 < sector / 4 && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(Get32(ids, 4 * i));
        difat = Get32(ids, sector - 4);
    }
    std::string fatBytes;
    for (std::uint32_t id : fatSectors) {
        if (id >= sectorsInFile) return fail(CompoundError::CutShort);
        fatBytes.append(area.substr(id * sector, sector));
    }
    const Chains sectors(area, sector, Ids(fatBytes));

    const std::optional<std::string> directory = sectors.Read(Get32(bytes, 48));
    // One whole entry is the least that will do, as the root is taken from the front below.
    if (!directory || directory->size() < kEntrySize) return fail(CompoundError::CutShort);
    const std::size_t cutoff = Get32(bytes, 56);
    CompoundDocument document;
    for (std::size_t at = 0; at + kEntrySize <= directory->size(); at += kEntrySize) {
        CompoundDocument::Entry entry;
        entry.raw = directory->substr(at, kEntrySize);
        entry.type = static_cast<unsigned char>(entry.raw[66]);
        // The stored size is capped to the 64-byte field. A size of 22 covers ten characters and
        // the closing zero, at which the loop stops.
        const std::size_t nameBytes = std::min<std::size_t>(Get16(entry.raw, 64), 64);
        for (std::size_t i = 0; i + 1 < nameBytes; i += 2) {
            const char16_t c = static_cast<char16_t>(Get16(entry.raw, i));
            if (c == 0) break;
            entry.name.push_back(c);
        }
        document.entries.push_back(std::move(entry));
    }
    // Entry 0 must be the root, because its start and size locate the mini stream.
    if (document.entries.front().type != 5) return fail(CompoundError::NotCompound);

    // The mini stream lives in the root's chain; its table in the mini FAT's chain.
    const CompoundDocument::Entry& root = document.entries.front();
    // Without short streams the root's size is 0, which Read answers with no bytes whatever the
    // start.
    std::optional<std::string> miniStream =
        sectors.Read(Get32(root.raw, kEntryStart), Get32(root.raw, kEntrySize32));
    std::optional<std::string> miniFat = std::string();
    // With no mini FAT sectors the table stays empty, and the header's start is not followed.
    if (Get32(bytes, 64) > 0) miniFat = sectors.Read(Get32(bytes, 60));
    if (!miniStream || !miniFat) return fail(CompoundError::CutShort);
    // These chains view miniStream, so it must stay alive and unchanged until the loop below is
    // done.
    const Chains miniSectors(*miniStream, kMiniSector, Ids(*miniFat));

    for (CompoundDocument::Entry& entry : document.entries) {
        if (entry.type != 2) continue;
        const std::size_t size = Get32(entry.raw, kEntrySize32);
        if (size == 0) continue;
        const std::uint32_t start = Get32(entry.raw, kEntryStart);
        // The cutoff comes from the file's header: below it the start is a mini sector number,
        // from it on a regular one.
        std::optional<std::string> stream =
            size < cutoff ? miniSectors.Read(start, size) : sectors.Read(start, size);
        if (!stream) return fail(CompoundError::CutShort);
        entry.stream = std::move(*stream);
    }
    return document;
}

std::string WriteCompoundFile(const CompoundDocument& document) {
    // The regular sectors: the large streams one after the other, the mini stream, the mini
    // FAT, the directory, then the FAT and the DIFAT that describe them all.
    std::vector<std::uint32_t> starts(document.entries.size(), kEndOfChain);
    std::vector<std::uint32_t> chainLengths;  // in sectors, in the order written
    std::string body;
    std::string miniStream;
    std::vector<std::uint32_t> miniFat;
    for (std::size_t i = 0; i < document.entries.size(); ++i) {
        const CompoundDocument::Entry& entry = document.entries[i];
        if (entry.type != 2 || entry.stream.empty()) continue;
        if (entry.stream.size() >= kMiniStreamCutoff) {
            starts[i] = static_cast<std::uint32_t>(body.size() / kSector);
            body += entry.stream;
            // Padding to whole sectors keeps body.size() / kSector the number of the next sector,
            // on which the starts taken here rest.
            body.resize(SectorsFor(body.size()) * kSector, '\0');
            chainLengths.push_back(static_cast<std::uint32_t>(SectorsFor(entry.stream.size())));
        } else {
            // Mini chains are consecutive: a 130-byte stream takes three mini sectors, and if it
            // starts at 5 their entries are 6, 7 and the end marker.
            const auto first = static_cast<std::uint32_t>(miniFat.size());
            starts[i] = first;
            const std::size_t count = SectorsFor(entry.stream.size(), kMiniSector);
            for (std::size_t n = 0; n < count; ++n)
                miniFat.push_back(n + 1 == count ? kEndOfChain
                                                 : static_cast<std::uint32_t>(first + n + 1));
            miniStream += entry.stream;
            // miniFat has one entry per mini sector, so this pads to the end of the stream's last
            // mini sector.
            miniStream.resize(miniFat.size() * kMiniSector, '\0');
        }
    }
    const auto miniStreamStart = static_cast<std::uint32_t>(body.size() / kSector);
    const std::size_t miniStreamSectors = SectorsFor(miniStream.size());
    body += miniStream;
    body.resize(SectorsFor(body.size()) * kSector, '\0');
    const auto miniFatStart = static_cast<std::uint32_t>(body.size() / kSector);
    const std::size_t miniFatSectors = SectorsFor(miniFat.size() * 4);
    std::string miniFatBytes;
    for (std::uint32_t id : miniFat) Put32(miniFatBytes, id);
    // Bytes of 0xFF make the unused entries kFree.
    miniFatBytes.resize(miniFatSectors * kSector, '\xFF');
    body += miniFatBytes;

    const auto directorySector = static_cast<std::uint32_t>(body.size() / kSector);
    std::string directory;
    for (std::size_t i = 0; i < document.entries.size(); ++i) {
        // Starts from the stored bytes and patches location and size. The tree links are entry
        // numbers, so they hold only while the entries are written in their order.
        std::string raw = document.entries[i].raw;
        raw.resize(kEntrySize, '\0');
        const CompoundDocument::Entry& entry = document.entries[i];
        if (entry.type == 2) {
            Set32(raw, kEntryStart, entry.stream.empty() ? kEndOfChain : starts[i]);
            Set32(raw, kEntrySize32, static_cast<std::uint32_t>(entry.stream.size()));
        } else if (entry.type == 5) {
            Set32(raw, kEntryStart, miniStream.empty() ? kEndOfChain : miniStreamStart);
            Set32(raw, kEntrySize32, static_cast<std::uint32_t>(miniStream.size()));
        }
        Set32(raw, kEntrySize32 + 4, 0);  // version 3 has no high half of the size
        directory += raw;
    }
    while (directory.size() % kSector != 0) directory += DirectoryEntry(u"", 0, kNoStream);
    const std::size_t directorySectors = directory.size() / kSector;
    body += directory;
    const std::size_t dataSectors = body.size() / kSector;

    // The FAT describes every sector, its own included; the header lists the first 109 FAT
    // sectors and chained DIFAT sectors list the rest.
    std::size_t fatSectors = 0;
    std::size_t difatSectors = 0;
    // The FAT and DIFAT take up sectors that the FAT must describe too, so the counts are worked
    // out again until they settle. 128 data sectors first ask for one FAT sector; the 129 then ask
    // for two, and the 130 still do.
    for (;;) {
        const std::size_t total = dataSectors + fatSectors + difatSectors;
        const std::size_t neededFat = (total + kIdsPerSector - 1) / kIdsPerSector;
        // Each DIFAT sector lists 127 FAT sectors beside the link to the next: 110 FAT sectors
        // need one of them, 237 need two.
        const std::size_t neededDifat =
            neededFat > kHeaderDifat
                ? (neededFat - kHeaderDifat + kIdsPerSector - 2) / (kIdsPerSector - 1)
                : 0;
        if (neededFat == fatSectors && neededDifat == difatSectors) break;
        fatSectors = neededFat;
        difatSectors = neededDifat;
    }
    const auto firstFat = static_cast<std::uint32_t>(dataSectors);
    const auto firstDifat = static_cast<std::uint32_t>(firstFat + fatSectors);

    std::vector<std::uint32_t> fat(fatSectors * kIdsPerSector, kFree);
    // Links a consecutive run: from 4 with a count of 3, entries 4, 5 and 6 become 5, 6 and the
    // end marker. A count of 0 writes nothing, so empty parts need no test.
    auto chain = [&fat](std::size_t first, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            fat[first + i] =
                i + 1 == count ? kEndOfChain : static_cast<std::uint32_t>(first + i + 1);
    };
    // The large streams were written first, from sector 0 and without gaps, so adding up their
    // lengths in order gives back their starts.
    std::size_t next = 0;
    for (std::uint32_t length : chainLengths) {
        chain(next, length);
        next += length;
    }
    chain(miniStreamStart, miniStreamSectors);
    chain(miniFatStart, miniFatSectors);
    chain(directorySector, directorySectors);
    for (std::size_t i = 0; i < fatSectors; ++i) fat[firstFat + i] = kFatSector;
    for (std::size_t i = 0; i < difatSectors; ++i) fat[firstDifat + i] = kDifatSector;

    std::string out;
    out.reserve(kSector * (1 + dataSectors + fatSectors + difatSectors));
    // The fields up to the list of FAT sectors take 76 bytes, and its 109 numbers 436: together
    // exactly the header's 512.
    out.append(kSignature);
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
    Put32(out, miniFatSectors == 0 ? kEndOfChain : miniFatStart);
    Put32(out, miniFatSectors);
    Put32(out, difatSectors == 0 ? kEndOfChain : firstDifat);
    Put32(out, difatSectors);
    for (std::size_t i = 0; i < kHeaderDifat; ++i)
        Put32(out, i < fatSectors ? static_cast<std::uint32_t>(firstFat + i) : kFree);

    // Body, FAT and DIFAT must follow in this order, because firstFat and firstDifat were counted
    // that way.
    out += body;
    for (std::uint32_t id : fat) Put32(out, id);
    for (std::size_t d = 0; d < difatSectors; ++d) {
        for (std::size_t i = 0; i < kIdsPerSector - 1; ++i) {
            // The first DIFAT sector goes on from FAT sector 109, the second from 236.
            const std::size_t fatIndex = kHeaderDifat + d * (kIdsPerSector - 1) + i;
            Put32(out,
                  fatIndex < fatSectors ? static_cast<std::uint32_t>(firstFat + fatIndex) : kFree);
        }
        Put32(out,
              d + 1 < difatSectors ? static_cast<std::uint32_t>(firstDifat + d + 1) : kEndOfChain);
    }
    return out;
}

std::string CompoundFile(std::u16string_view streamName, std::string stream) {
    if (stream.size() < kMiniStreamCutoff) stream.resize(kMiniStreamCutoff, '\0');
    CompoundDocument document;
    // The root's child link is 1, the number of the one stream entry added next, which has no
    // siblings.
    document.entries.push_back({DirectoryEntry(u"Root Entry", 5, 1), 5, u"Root Entry", {}});
    document.entries.push_back({DirectoryEntry(streamName, 2, kNoStream), 2,
                                std::u16string(streamName), std::move(stream)});
    return WriteCompoundFile(document);
}

}  // namespace tw::xls
