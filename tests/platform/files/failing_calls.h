#pragma once

#include <stdlib.h>
#include <sys/mount.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <system_error>

#include "platform/files/file_call_hook.h"
#include "platform/files/temp_folder.h"

// Helpers of the tests that make a job meet a full disk or a failing drive at every file call it
// makes, and look at what the folder holds afterwards.

namespace tw {

// Every file under `folder`, by its path below it, with its bytes.
inline std::map<std::string, std::string> TreeBytes(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).string()] = ReadBytes(entry.path());
    }
    return files;
}

// Runs `job` once for each file call it makes and each of ENOSPC and EIO, that call failing
// with that error (the job sees every call before and after it run), until a run makes fewer
// calls than the one failed. `job` gets the error and the call's number and checks what came of
// it. `prepare`, when given, runs before each run with no call failed. Gives the number of calls
// a run made.
inline int FailEachFileCall(const std::function<void(int error, int call)>& job,
                            const std::function<void()>& prepare = {}) {
    int calls = 0;
    for (const int error : {ENOSPC, EIO}) {
        for (int failed = 1;; ++failed) {
            if (prepare) prepare();
            std::atomic<int> seen = 0;
            SetFileCallHook([&](FileCall) { return ++seen == failed ? error : 0; });
            job(error, failed);
            SetFileCallHook({});
            if (seen < failed) break;
            calls = failed;
        }
    }
    return calls;
}

// The system's words for an error, as the messages give them.
inline std::string Reason(int error) { return std::generic_category().message(error); }

// A file system of `bytes` in memory, mounted on a fresh folder for as long as the object lives,
// where the test may mount one (as root); Mounted() says whether it could.
class TinyFileSystem {
public:
    explicit TinyFileSystem(std::size_t bytes) {
        const std::string size = "size=" + std::to_string(bytes);
        mounted_ = mount("tidewell-test", folder_.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                         size.c_str()) == 0;
    }
    ~TinyFileSystem() {
        if (mounted_) umount2(folder_.Path().c_str(), MNT_DETACH);
    }
    TinyFileSystem(const TinyFileSystem&) = delete;
    TinyFileSystem& operator=(const TinyFileSystem&) = delete;

    bool Mounted() const { return mounted_; }
    const std::filesystem::path& Path() const { return folder_.Path(); }

    // Takes the room that is left but `leave` bytes with a file of its own.
    void Fill(std::size_t leave) const {
        const std::filesystem::space_info space = std::filesystem::space(Path());
        if (space.available > leave)
            WriteBytes(Path() / "filler", std::string(space.available - leave, 'x'));
    }

private:
    TempFolder folder_;
    bool mounted_ = false;
};

}  // namespace tw
