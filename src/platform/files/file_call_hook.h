#pragma once

#include <functional>

namespace tw {

// The system calls through which the atomic writes touch files.
enum class FileCall { Open, Read, Write, Sync, Close, Status, Chmod, Link, Rename, Remove };

// A hook that sees each of those calls before it runs. It returns 0 to let the call run, or an
// error number to make the call fail with it as a full disk or a failing device would; it may
// also end the process there, as a kill or a power cut would. Tests set one to check what the
// files hold at every such point; the programs never do. A save writes several files on threads
// of their own, and the hook sees their calls too, from those threads: it must be safe to call
// from several at once. An empty hook removes it; never while a write runs.
using FileCallHook = std::function<int(FileCall call)>;
void SetFileCallHook(FileCallHook hook);

}  // namespace tw
