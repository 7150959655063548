#pragma once

#include "platform/convert/convert.h"

namespace tw {

// What the workbook writer refuses while a workbook is being built: a formula it cannot
// store, a cell outside the sheet's 65,536 rows and 256 columns, a text longer than a cell
// holds (CellTextTooLong), a sheet name the format does not allow. The command that builds the
// workbook ends with the standard error box, as for a cell that does not convert, and no file is
// written.
class XlsError : public ConvertError {
public:
    using ConvertError::ConvertError;
};

}  // namespace tw
