#pragma once

#include <string>
#include <string_view>

namespace tw::xls {

// A compound document (the container of binary Office files, version 3, 512-byte sectors)
// holding one stream of the given name at its root. A stream shorter than the 4096 bytes
// below which the container would keep it in its mini stream is padded with zero bytes up to
// that size: readers take the workbook's end from its EOF record, and one kind of sector
// chain keeps the container simple.
std::string CompoundFile(std::u16string_view streamName, std::string stream);

}  // namespace tw::xls
