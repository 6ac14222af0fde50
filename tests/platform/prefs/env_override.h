/*
 * Overrides one environment variable for the lifetime of a scope, so nested overrides unwind in
 * reverse order.
 */
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace prefs_testing {

// Sets (or, given nullopt, unsets) an environment variable and restores it afterwards.
class EnvOverride {
  public:
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = getenv(name)) {
            // Copied before Apply, since changing the environment may invalidate getenv's pointer.
            // A variable set to empty is kept distinct from an unset one.
            previous_ = old;
        }
        Apply(value);
    }
    ~EnvOverride() { Apply(previous_); }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

  private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace prefs_testing
