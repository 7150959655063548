#include "shell/shell_seams.h"

namespace tw {

void OpenTeamBuilder(Competition&, const std::string&, const std::string&, const std::string&, bool,
                     bool) {}

}  // namespace tw
