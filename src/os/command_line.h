#pragma once

#include <string>
#include <vector>

namespace tilvard::os {

// The words of the command line; word 0 is the program's own path. A word that was not given
// reads as empty text.
class CommandLine {
public:
    CommandLine() = default;
    explicit CommandLine(std::vector<std::string> words) : words_(std::move(words)) {}
    CommandLine(int argc, char** argv) : words_(argv, argv + argc) {}

    const std::string& argument(std::size_t index) const {
        static const std::string empty;
        return index < words_.size() ? words_[index] : empty;
    }
    // Every word, the program's path first.
    const std::vector<std::string>& words() const { return words_; }
    // Whether any word follows the program's path.
    bool hasArguments() const { return words_.size() > 1; }

private:
    std::vector<std::string> words_;
};

} // namespace tilvard::os
