#include "shell/shell_seams.h"

namespace tw {

void MakeSafetyCopies(const Competition&) {}

}  // namespace tw
