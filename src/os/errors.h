#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// Platform failures. They carry a Czech message (without diacritics) that names the file and
// the reason; jobs without a window print it on one line and exit with status 1, the window
// shows it in a message box and stays open.
namespace tilvard::os {

class IoError : public std::runtime_error {
public:
    IoError(const std::filesystem::path& file, const std::string& reason);
    const std::filesystem::path& file() const { return file_; }
    // What went wrong, without the file's name.
    const std::string& reason() const { return reason_; }

private:
    std::filesystem::path file_;
    std::string reason_;
};

// A list entry of a file that is no decimal integer.
class ConversionError : public std::runtime_error {
public:
    ConversionError(const std::filesystem::path& file, const std::string& token);
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

// A short Czech reason for an errno value, for IoError messages.
std::string reasonForErrno(int errorNumber);

// Throws IoError(file, reasonForErrno(errno)) with the given action prepended to the reason.
[[noreturn]] void throwLastError(const std::filesystem::path& file, const std::string& action);

} // namespace tilvard::os
