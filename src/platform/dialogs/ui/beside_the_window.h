#pragma once

#include <functional>

namespace tw {

// Runs `work` on a thread of its own while the window thread goes on with its events (painting,
// a Cancel, a closing window), and returns once the work has ended. The work touches no window:
// what it has to show it posts to the window thread, where it is shown before this returns.
void RunBesideTheWindow(const std::function<void()>& work);

}  // namespace tw
