#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::xls {

// A compound document (the container of binary Office files, version 3, 512-byte sectors)
// holding one stream of the given name at its root. A stream shorter than the 4096 bytes
// below which the container would keep it in its mini stream is padded with zero bytes up to
// that size: readers take the workbook's end from its EOF record, and one kind of sector
// chain keeps the container simple.
std::string CompoundFile(std::u16string_view streamName, std::string stream);

// A compound document as read: its directory entries as stored, each stream with its bytes.
// Written back, every entry keeps its name, kind, tree links, class and times; only where its
// bytes lie changes.
struct CompoundDocument {
    struct Entry {
        std::string raw;  // the 128 bytes of the directory entry
        int type = 0;     // 0 unused, 1 storage, 2 stream, 5 root
        std::u16string name;
        std::string stream;  // a stream's bytes
    };
    std::vector<Entry> entries;  // entry 0 is the root

    // The first stream of that name (ignoring the case of ASCII letters); nothing when none.
    Entry* Stream(std::u16string_view name);
};

enum class CompoundError { NotCompound, CutShort };

// Reads a container of 512- or 4096-byte sectors. A file that does not start as a compound
// document is NotCompound; one whose sectors, chains or streams reach past its end, or loop,
// is CutShort.
std::optional<CompoundDocument> ReadCompoundFile(std::string_view bytes, CompoundError* error);

// The document as a version 3 container: streams of 4096 bytes and more in sectors of their
// own, shorter ones in the mini stream.
std::string WriteCompoundFile(const CompoundDocument& document);

}  // namespace tw::xls
