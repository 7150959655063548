#pragma once

#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>

namespace tw::test {

// An environment variable set for as long as the object lives, then given back the value it had,
// or unset again where it had none: a test leaves the process's environment as it found it, for
// the tests that run after it in the same program.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(std::string name, const std::string& value) : name_(std::move(name)) {
        if (const char* old = getenv(name_.c_str())) old_ = old;
        Set(value);
    }
    ~ScopedEnvironmentVariable() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

    // Another value, until the object ends.
    void Set(const std::string& value) { setenv(name_.c_str(), value.c_str(), 1); }

private:
    std::string name_;
    std::optional<std::string> old_;
};

}  // namespace tw::test
