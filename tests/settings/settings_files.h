#pragma once

#include "support/temp_dir.h" // sortedEntries, readBytes, writeBytes

#include <filesystem>
#include <string>
#include <vector>

// Small helpers shared by the settings tests.
namespace tilvard::testing {

// Creates an empty plain file (and nothing else) at the path.
void touch(const std::filesystem::path& file);

// Sets an environment variable for the life of the object and restores it afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::string& value);
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment();

private:
    std::string name_;
    bool hadValue_ = false;
    std::string oldValue_;
};

} // namespace tilvard::testing
